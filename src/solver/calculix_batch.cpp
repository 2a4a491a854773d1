// The CalculiX run batch file: the executable of the two configured on the settings panel, the
// environment its build needs, and a run in the deck's folder or on a copy in the work folder.
#include <cctype>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/system_info.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "solver/run_batch_files.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"

namespace solver {
namespace {

std::string lower(const std::string& s) { return core::lower_ascii(s); }
// Only s is lowered, so the part, prefix or suffix passed to these helpers must already be in
// lower case or it will not match.
bool contains(const std::string& s, std::string_view part) { return lower(s).find(part) != std::string::npos; }
bool begins(const std::string& s, std::string_view prefix) { return lower(s).rfind(prefix, 0) == 0; }
bool ends(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && lower(s.substr(s.size() - suffix.size())) == suffix;
}
// The build is recognised by text anywhere in the path, so renaming the solver's folder changes
// the result.
bool is_mkl_build(const std::string& exe) { return contains(exe, "212_win64_pard") || contains(exe, "212_win64_mkl"); }

// Matrix solver items of the main window's CalculiX box.
constexpr int kSpoolesItem = 2;
constexpr int kPardisoItem = 3;

}  // namespace

std::string define_bexe(State& st, bool spooles) {
  auto& f1 = st.forms.form1_solver;
  const std::string cal = f1.E_CAL.text();
  const std::string second = f1.E_Spooles.text();
  // 1-2.
  std::string exe = cal;
  // The second solver is considered only when its box is enabled, it is not set to "no", and it is
  // an existing .exe or .bat that differs from the first.
  if (f1.E_Spooles.enabled && !begins(f1.C_Spooles.text(), "no") && second.size() > 5 &&
      platform::file_exists(st.plat, second) && lower(second) != lower(cal) &&
      (ends(second, ".exe") || ends(second, ".bat"))) {
    // These two settings put the second solver first in every case. Otherwise it is taken when the
    // caller asks for Spooles or the first file is missing, and never if it is an MKL build.
    if (f1.C_Spooles.text().rfind("優", 0) == 0 || begins(f1.C_Spooles.text(), "al")) {
      exe = second;
    } else if ((spooles || !platform::file_exists(st.plat, cal)) && !is_mkl_build(second)) {
      exe = second;
    }
  }
  // 3.
  if (st.solver.combo_static == kPardisoItem && !is_mkl_build(exe)) {
    if (is_mkl_build(second)) exe = second;
    else if (is_mkl_build(cal)) exe = cal;
  }
  // 4.
  f1.T_Spooles.set_text("CalculiX 2");
  f1.t_Cal.set_text("CalculiX 1");
  // Both labels were reset just above, so a mark from an earlier choice does not remain.
  if (exe == second) f1.T_Spooles.set_text("* CalculiX-2");
  if (exe == cal) f1.t_Cal.set_text("* CalculiX-1");
  return exe;
}

void Make_BatchFile_CalculiX(State& st, int k, bool spooles, bool rev) {
  auto& f1 = st.forms;
  // row is a reference, so setting row[2] below records the result file in the slot itself, while
  // deck is a copy. The base name assumes a three-letter extension: D:\job\a.inp gives D:\job\a
  // and the result D:\job\a.frd.
  auto& row = st.solver.runs.batch_slot_files[std::size_t(k)];
  const std::string deck = row[1];
  const std::string base = deck.size() > 4 ? deck.substr(0, deck.size() - 4) : "";
  const std::string frd = base + ".frd";
  const std::string& work = st.app.work_folder;
  // 1-3.
  const bool inplace = !core::cal_copy(f1.form1_read.bch_wait.text());
  if (k <= 8) row[2] = frd;
  if (begins(f1.form1_solver.c_cal.text(), "no") && begins(f1.form1_solver.C_Spooles.text(), "no")) {
    Make_BatchFile_Marc(st, k, false);
    return;
  }
  // 4-5.
  platform::delete_file(st.plat, work + "tolva_bat2.bat");
  const std::string exe = define_bexe(st, spooles);
  // The extension is dropped only when a dot stands fourth from the end, so ccx.exe becomes ccx.
  const std::string cmd0 = exe.size() >= 4 && exe[exe.size() - 4] == '.' ? exe.substr(0, exe.size() - 4) : exe;
  const bool mfront = contains(cmd0, "_mfront");
  // 6. A ge-oss build brings its environment script and a line-end conversion of the result.
  std::string env, conv, msg_en, msg_ja;
  const int matrix = st.solver.combo_static;
  if (contains(exe, "calculix-ge-oss-")) {
    const std::size_t x64 = lower(exe).find("-x64\\");
    if (x64 != std::string::npos) {
      // The marker "-x64\" has five characters, so root keeps its closing backslash:
      // D:\calculix-ge-oss-1-x64\bin\ccx.exe gives D:\calculix-ge-oss-1-x64\. Without the marker
      // env and conv stay empty and their lines are left out.
      const std::string root = exe.substr(0, x64 + 5);
      env = "Call " + root + "etc\\CalculiXWindowsEnvironment";
      conv = root + "utils\\unix2dos \"" + frd + "\"";
    }
    if (matrix == kPardisoItem) {
      msg_en = "Cannot do Pardiso  because Solver is CalculiX-ge-oss.";
      msg_ja = "ソルバーが　CalculiX-ge-oss　です。　Pardisoの計算は出来ません";
    }
  }
  // These checks only prepare a message; the batch is still written, and the refusal takes effect
  // at the end.
  if (is_mkl_build(exe) && matrix == kSpoolesItem) {
    msg_en = "Cannot do Spooles because Solver is 12_win64_pard or 12_win64_mkl.";
    msg_ja = "ソルバーが　12_win64_pard 又は 12_win64_mkl です。　Spooles の計算は出来ません";
  }
  if (!is_mkl_build(exe) && matrix == kPardisoItem) {
    msg_en = "Cannot do Pardiso because Solver is not Pardiso.";
    msg_ja = "ソルバーがPardisoでありません。Pardiso の計算は出来ません";
  }
  // 7.
  std::string command = inplace ? "\"" + cmd0 + "\" " + (mfront ? base : "\"" + base + "\"") : "\"" + cmd0 + "\" ktemp";
  // Without "call", a batch file started from another batch does not return, and the lines after
  // the solver would not run.
  if (!ends(exe, ".exe")) command = "call " + command;
  // 8.
  const std::string& cores = f1.form1_sets.d_cal.text();
  // "08" gives 8 and "12" gives 12. If what is taken holds anything but digits, such as "4 ", the
  // thread line is left out.
  std::string n = !cores.empty() && cores[0] == '0' ? cores.substr(1, 1) : cores.substr(0, 2);
  const std::string& wait_text = f1.form1_read.bch_wait.text();
  // The wait is the first digit of the text, 0 to 9 seconds; text that starts with anything else
  // gives 0.
  const int w = !wait_text.empty() && std::isdigit(static_cast<unsigned char>(wait_text[0])) ? wait_text[0] - '0' : 0;
  const bool vista = platform::windows_version().major > 5;
  const bool env_call = begins(env, "call");
  // 9.
  std::vector<std::string> lines;
  lines.push_back("set HOME=" + work.substr(0, work.empty() ? 0 : work.size() - 1));
  if (env_call) lines.push_back("set PRINTF_EXPONENT_DIGITS=2");
  bool digits = true;
  for (char c : n) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (digits) lines.push_back("set OMP_NUM_THREADS=" + n);
  if (is_mkl_build(exe) || (matrix != kPardisoItem && contains(exe, "calculix_212_win64_cgx"))) {
    lines.push_back("set CCX_NPROC_RESULTS=1");
    lines.push_back("set CCX_NPROC_STIFFNESS=1");
  }
  if (inplace) {
    // The drive is changed first because a plain CD does not switch drives. The environment script
    // must come before the solver command that relies on it.
    lines.push_back(deck.substr(0, 2));
    lines.push_back("CD \"" + core::Dname_EN_nashi(deck) + "\"");
    if (env_call) lines.push_back(env);
    lines.push_back(command);
    lines.push_back("dir \"" + frd + "\" > \"" + work + "ktdir.out\"");
    lines.push_back("del \"" + base + ".dat\"");
    lines.push_back("del \"" + base + ".cvg\"");
    lines.push_back("del \"" + base + ".sta\"");
  } else {
    lines.push_back(work.substr(0, 2));
    lines.push_back("CD " + work);
    if (env_call) lines.push_back(env);
    // The old ktemp files go before the deck is copied in, as the pattern would also delete
    // ktemp.inp. It also means that a solver that fails leaves no earlier ktemp.frd to be taken
    // for its result.
    lines.push_back("del \"" + work + "ktemp.*\"");
    lines.push_back("copy \"" + deck + "\" \"" + work + "ktemp.inp\"");
    if (vista && w >= 1) lines.push_back("timeout " + std::to_string(w));
    lines.push_back(command);
    // The old result is removed before the copy, so if the solver wrote no ktemp.frd, the deck's
    // folder holds no outdated one.
    lines.push_back("del \"" + frd + "\"");
    lines.push_back("del \"" + base + ".dat\"");
    lines.push_back("del \"" + base + ".dat.ref\"");
    lines.push_back("copy \"" + work + "ktemp.frd\" \"" + frd + "\"");
    if (vista) lines.push_back("timeout " + std::to_string(w));
    lines.push_back("dir \"" + frd + "\" > \"" + work + "ktdir.out\"");
  }
  // The conversion works on the result beside the deck, so it has to follow the solver and the
  // copy. It is added only for a path with a drive letter.
  if (conv.size() >= 2 && conv[1] == ':') lines.push_back(conv);
  const bool written = write_batch_lines(st, batch_target(st, rev), lines);
  // 10. A refused matrix solver stops an interactive batch run.
  if (written && !msg_en.empty() && !st.app.command_line()) {
    st.plat.dialogs.message(st.english_ui ? msg_en : msg_ja);
    f1.form1_solver.a_panel.visible = true;
    st.stop_flag = true;
  }
}

}  // namespace solver
