/*
 * Writes the Windows batch files that run a solver for one batch slot, and a separate text file of
 * nodal values per element. Each batch builder takes paths from the slot's row, stores the
 * expected result path back in it, and passes a list of command lines to write_batch_lines. The
 * common pattern is to copy the deck to a ktemp name in the work folder, run there and leave a
 * directory listing in ktdir.out. The element file is independent of the slots and reads the model
 * tables.
 */
#include "solver/stage_two_batch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/messages.h"
#include "solver/run_batch_files.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm13.h"

namespace solver {
namespace {

std::string lower(const std::string& s) { return core::lower_ascii(s); }
// Only s is lowered, so part must be given in lower case; the same holds for the suffix of ends.
bool contains(const std::string& s, std::string_view part) { return lower(s).find(part) != std::string::npos; }
bool ends(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && lower(s.substr(s.size() - suffix.size())) == suffix;
}
// A text of n characters or fewer gives an empty string, which callers use as the sign of an
// unusable path: "a.inp" less 4 is "a", ".inp" less 4 is "".
std::string without_last(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, s.size() - n) : ""; }
std::string q(const std::string& s) { return "\"" + s + "\""; }
// Returns a reference, so assigning through it changes the stored slot. k is used as the index
// without a range check.
core::batch_slot_rec& row(State& st, int k) { return st.solver.runs.batch_slot_files[std::size_t(k)]; }
// Judged by the program path alone, in any case of letters.
bool is_mkl_build(const std::string& exe) { return contains(exe, "212_win64_pard") || contains(exe, "212_win64_mkl"); }

// Positions in Combo_static, compared with its item_index.
constexpr int kSpoolesItem = 2;
constexpr int kPardisoItem = 3;

std::string bat2_path(const State& st) { return st.app.work_folder + "tolva_bat2.bat"; }

// The NISA and NEi Nastran stage-two lines 1 to 6 and 8 to 10 around the solver line.
std::vector<std::string> static_run_lines(State& st, int k, const char* copy_name, const std::string& solver_line) {
  const std::string& work = st.app.work_folder;
  const std::string deck = row(st, k)[3];
  // The result name is stored before the batch runs: deck "C:\m\a.nas" gives "C:\m\a.out".
  row(st, k)[4] = without_last(deck, 4) + ".out";
  const std::string& result = row(st, k)[4];
  // The old ktemp.out is deleted before the solver line, so a run that fails cannot pass off an
  // earlier output as its own.
  return {"CD " + work,
          "del *.PCE",
          "del " + q(work + copy_name),
          "del " + q(work + "ktemp.out"),
          "del " + q(work + "ktdir.out"),
          "copy " + q(deck) + " " + q(work + copy_name),
          solver_line,
          "del " + q(result),
          "copy " + q(work + "ktemp.out") + " " + q(result),
          "dir " + q(result) + "> " + q(work + "ktdir.out"),
          "del dsp*.ses",
          "del dsp*.dbs",
          "del *.TMP"};
}

}  // namespace

// The return value tells only whether the batch was written. A solver that does not fit the chosen
// matrix method shows through stop_flag instead.
bool Make_batchfile2_cal_front(State& st, int k) {
  auto& f1 = st.forms;
  const std::string& work = st.app.work_folder;
  const std::string deck = row(st, k)[3];
  const std::string reg = row(st, k)[1];
  const std::string base = without_last(deck, 4);
  // A batch that cannot be made must not leave an earlier one to run.
  platform::delete_file(st.plat, bat2_path(st));
  // The deck must be longer than its four-character extension, or base would be empty, and reg
  // must hold the drive, since its first two characters become a line such as "C:".
  if (deck.size() <= 4 || reg.size() < 2) return false;
  // 1-2.
  const std::string& wait_text = f1.form1_read.bch_wait.text();
  const bool no_copy = wait_text == "Copyしない" || f1.form1_read.bch_wait.font.color == gui::clBlue;
  // Only the first character counts: "5" waits 5 seconds, "12" waits 1, a text without a leading
  // digit waits 2, and "0" is raised to 1 below.
  int wait = !wait_text.empty() && std::isdigit(static_cast<unsigned char>(wait_text[0])) ? wait_text[0] - '0' : 2;
  wait = std::max(wait, 1);
  // 3.
  const double code = st.solver.batch_solver_code[std::size_t(k)];
  // 57.2 has no exact binary form, hence the tolerance; the sign of the code does not matter.
  const bool spooles = lower(f1.form1_solver.batch_label_c.caption.substr(0, 5)) == "spool" || std::fabs(std::fabs(code) - 57.2) < 1e-9;
  const std::string path = define_bexe(st, spooles);
  // 4.
  std::string env, conv;
  if (contains(path, "calculix-ge-oss-")) {
    const std::size_t x64 = lower(path).find("-x64\\");
    if (x64 != std::string::npos) {
      // Adding 5 keeps "-x64\" with its backslash, so the folder can be joined directly. Lowering
      // ASCII letters keeps the length, so the position found in the lowered text fits path too.
      const std::string ge = path.substr(0, x64 + 5);
      env = "Call " + ge + "etc\\CalculiXWindowsEnvironment";
      conv = ge + "utils\\unix2dos " + q(base + ".frd");
    }
  }
  // 5.
  std::string run;
  // CalculiX takes the job name without ".inp", so the deck's base name or plain ktemp is passed.
  const std::string job = no_copy ? q(base) : std::string("ktemp");
  if (ends(path, ".exe")) {
    run = q(path.substr(0, path.size() - 4)) + " " + job;
  } else {
    // A program that is not an .exe may be a batch file. Without "call", control would not come
    // back to the lines after it. A three-letter extension is dropped first: "ccx.bat" becomes
    // "ccx".
    const std::string exe = path.size() >= 4 && path[path.size() - 4] == '.' ? path.substr(0, path.size() - 4) : path;
    run = "call " + q(exe) + " " + job;
  }
  // 6.
  std::vector<std::string> body;
  // Both variants must begin with the drive line and the CD line, because step 8 takes these two
  // entries apart from the rest.
  if (no_copy) {
    body = {reg.substr(0, 2), "CD " + q(core::Dname_EN_nashi(deck)), run, "dir " + q(base + ".frd") + " > " + q(work + "ktdir.out"),
            "del " + q(base + ".dat"), "del " + q(base + ".cvg"), "del " + q(base + ".sta")};
  } else {
    // The previous .frd is deleted only after the run, just before the new one is copied back, and
    // the listing is made only if a result is there.
    body = {work.substr(0, 2),
            "CD " + work,
            "Del ktemp.*",
            "copy " + q(deck) + " " + work + "ktemp.inp",
            "timeout " + std::to_string(wait),
            run,
            "del " + q(base + ".frd"),
            "del " + q(base + ".dat"),
            "del " + q(base + ".dat.ref"),
            "copy " + q(work + "ktemp.frd") + " " + q(base + ".frd"),
            "timeout 1",
            "if exist " + q(base + ".frd") + " dir " + q(base + ".frd") + " > " + q(work + "ktdir.out")};
  }
  // 7.
  std::vector<std::string> lines{"set HOME=" + without_last(work, 1), "set PRINTF_EXPONENT_DIGITS=2"};
  const std::string& cores = f1.form1_sets.d_cal.text();
  // A text such as "auto" adds no line, which leaves the thread count to the environment.
  if (std::all_of(cores.begin(), cores.end(), [](char c) { return c >= '0' && c <= '9'; }))
    lines.push_back("set OMP_NUM_THREADS=" + cores);
  const int matrix = f1.form1_solver.Combo_static.item_index;
  // MKL builds get these limits with every matrix method, the cgx build only when Pardiso is not
  // chosen.
  if (is_mkl_build(path) || (matrix != kPardisoItem && contains(path, "calculix_212_win64_cgx"))) {
    lines.push_back("set CCX_NPROC_RESULTS=1");
    lines.push_back("set CCX_NPROC_STIFFNESS=1");
  }
  // 8.
  lines.push_back(body[0]);
  // CD alone does not change the drive, so the drive line goes first. The environment call follows
  // the folder change and must precede the solver line.
  lines.push_back(body[1]);
  if (!env.empty()) lines.push_back(env);
  lines.insert(lines.end(), body.begin() + 2, body.end());
  if (!conv.empty()) lines.push_back(conv);
  // 9.
  row(st, k)[4] = base + ".frd";
  const bool written = write_batch_lines(st, bat2_path(st), lines);
  // 10.
  std::string en, ja;
  // This check comes after writing, so the batch file exists even when the run is stopped.
  if (is_mkl_build(path) && matrix == kSpoolesItem) {
    en = "Cannot do Spooles because Solver is 12_win64_pard or 12_win64_mkl.";
    ja = "ソルバーが　12_win64_pard 又は 12_win64_mkl です。　Spooles の計算は出来ません";
  } else if (!is_mkl_build(path) && matrix == kPardisoItem) {
    en = "Cannot do Pardiso because Solver is not Pardiso.";
    ja = "ソルバーがPardisoでありません。Pardiso の計算は出来ません";
  }
  if (!en.empty()) {
    // A command-line run gets no dialog to wait on; the status bar still carries the text.
    if (!st.app.command_line()) st.plat.dialogs.message(st.english_ui ? en : ja);
    f1.form1_status.StatusBar2.panels[0].text = st.english_ui ? en : ja;
    if (st.handlers.solve_panel_set) st.handlers.solve_panel_set(st);
    f1.form1_solver.a_panel.visible = true;
    st.stop_flag = true;
  }
  return written;
}

bool Make_batchfile2_front(State& st, int k) {
  const std::string& work = st.app.work_folder;
  const std::string regbase = without_last(row(st, k)[1], 4);
  platform::delete_file(st.plat, bat2_path(st));
  if (regbase.empty()) return false;
  const auto& ext = st.solver.batch_slot_result_ext[std::size_t(k)];
  // 1-2.
  row(st, k)[3] = regbase + "_f.msh";
  // With no extension set for the slot, registered file "a.inp" gives "a.res.0.1".
  const std::string e1 = ext[1].empty() ? std::string(".res.0.1") : ext[1];
  row(st, k)[4] = regbase + e1;
  // 3.
  auto listing = [&](const std::string& e) {
    return "if exist " + q(work + "ktemp" + e) + " dir " + q(work + "ktemp" + e) + " > " + q(work + "ktdir.out");
  };
  std::vector<std::string> lines{"CD " + work, "copy " + q(regbase + "_f.msh") + " " + work + "ktemp.msh",
                                 "copy " + q(regbase + "_f.cnt") + " " + work + "ktemp.cnt",
                                 q(st.forms.form1_solver.E_Front.text()) + " hecmw_ctrl.dat", listing(e1)};
  // A single ">" replaces ktdir.out, so when both result files exist the listing kept is that of
  // the second.
  if (!ext[2].empty()) lines.push_back(listing(ext[2]));
  // 4.
  if (k <= 8 && !ext[2].empty()) row(st, k)[5] = regbase + ext[2];
  return write_batch_lines(st, bat2_path(st), lines);
}

bool Make_BatchFile2_NIS(State& st, int k) {
  if (row(st, k)[1].size() <= 3) return false;
  const std::string& work = st.app.work_folder;
  const std::string deck = row(st, k)[3];
  platform::delete_file(st.plat, bat2_path(st));
  // The program text is not quoted, so it can be a bare command name such as NISA2-V14.
  const std::string solver = st.forms.form1_solver.E_Nis.text() + " " + q(work + "ktemp.nis") + " " + q(work + "ktemp.out") + " return";
  // This call also stores the .out path in the slot's row.
  std::vector<std::string> lines = static_run_lines(st, k, "ktemp.nis", solver);
  // The shared lines clean the work folder; these two remove temporary files from the deck's
  // folder.
  lines.push_back("cd " + q(core::Dname_EN_nashi(deck)));
  lines.push_back("del *.TMP");
  return write_batch_lines(st, bat2_path(st), lines);
}

bool Make_BatchFile2_Nei(State& st, int k) {
  if (row(st, k)[1].size() <= 3) return false;
  platform::delete_file(st.plat, bat2_path(st));
  std::string line = define_buf6f(st, k);
  const bool marked = !line.empty() && line[0] == '*';
  // The first character is a marker and is dropped whatever it is: "*run x" becomes "run x" and
  // turns the slot's box blue.
  if (!line.empty()) line.erase(0, 1);
  if (k >= 1 && k <= 8) st.forms.form1_solver.slot_stage2_file_boxes[k]->font.color = marked ? gui::clBlue : gui::clBlack;
  return write_batch_lines(st, bat2_path(st), static_run_lines(st, k, "ktemp.nas", line));
}

void Make_BatchFile_Elf(State& st, int k, bool rev) {
  const std::string& work = st.app.work_folder;
  const std::string regbase = without_last(row(st, k)[1], 4);
  if (regbase.empty()) return;
  // Drops the extension, so "C:\p\e.exe" runs as "C:\p\e".
  const std::string elf = without_last(st.forms.form1_solver.E_ELF.text(), 4);
  if (k <= 8) row(st, k)[2] = regbase + ".mag";
  write_batch_lines(st, batch_target(st, rev),
                    {work.substr(0, 2), "CD " + work, "del " + q(work + "ktemp.*"),
                     "copy " + q(regbase + ".meg") + " " + q(work + "ktemp.meg"),
                     "copy " + q(regbase + ".mai") + " " + q(work + "ktemp.mai"), elf + " ktemp.mai",
                     "copy ktemp.mag " + regbase + ".mag", "copy ktemp.mao " + regbase + ".mao",
                     "dir " + q(regbase + ".mag") + " > " + q(work + "ktdir.out")});
}

// With "S1" as the first two characters of stress_name, "job.vis_psf.0000.inp" and "job.inp" both
// become "jobS1.tmp". A stress_name shorter than two characters adds nothing.
std::string elem_temp_name(State& st, const std::string& D) {
  const std::string& sn = st.forms.form13.stress_name.text();
  const std::string P = sn.size() >= 2 ? sn.substr(0, 2) : std::string();
  const std::string low = lower(D);
  if (low.size() >= 17 && (low.ends_with(".vis_psf.0000.inp") || low.ends_with(".vis_psf.0001.inp")))
    return D.substr(0, D.size() - 17) + P + ".tmp";
  // A name that already ends in the prefix does not get it twice: "jobS1.inp" gives "jobS1.tmp".
  // The test dot >= 2 keeps dot - 2 from wrapping below zero.
  const std::size_t dot = D.rfind('.');
  if (dot != std::string::npos && dot >= 2 && !P.empty() && lower(D.substr(dot - 2, 2)) == lower(P))
    return without_last(D, 4) + ".tmp";
  return without_last(D, 4) + P + ".tmp";
}

// False means the file could not be opened or committed. Nodes without an index set script_error
// but still return true, so that flag has to be read as well.
bool Output_elem_temp(State& st, const std::string& D, const std::string& T) {
  auto& m = st.model;
  // 1.
  const std::string file = elem_temp_name(st, D);
  // 2.
  st.script_error = false;
  // A negative element count is taken as zero; cast directly, it would ask for a huge vector.
  std::vector<std::int32_t> order(std::size_t(std::max(m.elem_count, 0)));
  for (std::int32_t e = 1; e <= m.elem_count; ++e) order[std::size_t(e - 1)] = e;
  // Sorts element indices, not the tables, by the number written at the start of each line; equal
  // numbers keep their table order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::int32_t a, std::int32_t b) { return m.elem_attr[std::size_t(a)][4] < m.elem_attr[std::size_t(b)][4]; });
  // 3.
  core::node_lookup_refresh(st);
  platform::LineWriter w;
  if (!w.open(st.plat, file)) {
    script::say(st, 0, "ERROR The element temperature file cannot be written: " + file,
                "エラー　要素温度ファイルを作成できません：" + file);
    return false;
  }
  w.write_line(D + "," + T + ",");
  w.write_line(core::Num_keta(m.elem_count, 7) + ",");
  std::string line;
  for (std::int32_t e : order) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    // Eight slots are read only when slots 7 and 8 both hold a node; otherwise the first four.
    const int slots = c[7] >= 1 && c[8] >= 1 ? 8 : 4;
    line = core::Num_keta(m.elem_attr[std::size_t(e)][4], 7) + ",";
    for (int s = 1; s <= slots; ++s) {
      const std::int32_t idx = c[s] >= 1 ? core::node_index_of(st, c[s]) : 0;
      // Index 0 also stands for an empty slot. Its value is left out, so the line gets shorter
      // rather than holding a placeholder.
      if (idx == 0) {
        st.script_error = true;
        continue;
      }
      line += core::henkan_xxx_keta_e2(m.node_vec[std::size_t(idx)][4], 9, 1) + ",";
    }
    w.write_line(line);
  }
  // Writing can still fail here, so success is reported only after the commit.
  if (!w.commit()) {
    script::say(st, 0, "ERROR The element temperature file cannot be written: " + file,
                "エラー　要素温度ファイルを作成できません：" + file);
    return false;
  }
  return true;
}

}  // namespace solver
