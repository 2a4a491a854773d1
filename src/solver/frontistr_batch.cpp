/*
 * Writes the Windows batch file that runs FrontISTR on a slot's deck and sees to the control file
 * the solver is started with. A run works either on copies named ktemp in the work folder, with
 * results copied back, or directly in the deck's folder when the slot's solver code is -1 or
 * below. Both writers take the deck and result names from the same helpers and record the result
 * paths in the slot table. The solver gets hecmw_ctrl.dat by bare name, so the batch must first
 * change to the folder that holds it.
 */
#include "solver/frontistr_batch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/system_info.h"
#include "script/messages.h"
#include "solver/run_batch_files.h"
#include "solver/solver_install.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "heatx/frontistr_heat.h"

namespace solver {
namespace {

constexpr const char* kDefaultResult = ".vis_psf.0001.inp";
constexpr std::string_view kStepPrefix = ".vis_psf.";

// Empty when nothing would remain, so a name of exactly four characters also gives an empty base.
std::string without_last(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, s.size() - n) : ""; }

// The slot's deck: column 1 of its row for the batch slots, output file 1 for the current run.
std::string slot_deck(const State& st, int k) {
  if (k >= 1 && k <= 8) return st.solver.runs.batch_slot_files[std::size_t(k)][1];
  if (k == 10) return st.app.save_file_name[1];
  return "";
}

// The slot's extra result names: e1 (the default stored when empty) and e2 when given.
std::vector<std::string> extra_names(State& st, int k) {
  auto& ext = st.solver.batch_slot_result_ext[std::size_t(k)];
  // Stored in the state as well as returned, because step 7 of the work-folder writer reads it
  // again. The returned list thus has at least one name, which front() and back() rely on.
  if (ext[1].empty()) ext[1] = kDefaultResult;
  std::vector<std::string> names{ext[1]};
  if (!ext[2].empty()) names.push_back(ext[2]);
  return names;
}

// The step number of a ".vis_psf.NNNN..." name (characters 10 to 13); 0 when it has none.
int step_number(const std::string& e) {
  // The prefix takes 9 characters and the digits 4, hence the minimum of 13: ".vis_psf.0012.inp"
  // gives 12. Step 0000 also gives 0 and is then handled like a name without a step.
  if (e.compare(0, kStepPrefix.size(), kStepPrefix) != 0 || e.size() < 13) return 0;
  const std::string digits = e.substr(9, 4);
  return core::Intcheck_s1(digits) ? std::stoi(digits) : 0;
}

std::string four_digits(int i) {
  // 7 becomes "0007"; the size test keeps the unsigned subtraction from wrapping at five digits or
  // more.
  std::string s = std::to_string(i);
  return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
}

}  // namespace

void Make_BatchFile_Front_Tolvatemp(State& st, int k, bool rev) {
  auto& f1 = st.forms;
  // 1.
  if (!front_exe_check(st)) {
    const std::string en = "The FrontISTR program " + f1.form1_solver.E_Front.text() + " does not exist; no batch file was written.";
    const std::string ja = "FrontISTR のプログラム " + f1.form1_solver.E_Front.text() + " が存在しません。バッチファイルは作成されません。";
    f1.form1_status.StatusBar2.panels[0].text = st.english_ui ? en : ja;
    script::say(st, 0, en, ja);
    return;
  }
  // 2.
  if (st.solver.batch_solver_code[std::size_t(k)] <= -1) {
    Make_BatchFile_Front_Nyuuryoku(st, k, rev);
    return;
  }
  // 3-4.
  const std::string deck = slot_deck(st, k);
  if (deck.size() <= 3) return;
  const std::vector<std::string> extra = extra_names(st, k);
  const std::string& work = st.app.work_folder;
  const std::string base = without_last(deck, 4);
  const std::string deckdir_bs = core::Dname_path_ya(deck);
  const std::string dname = core::Aname(deck);
  const std::string& last = extra.back();
  // 5.
  std::vector<std::string> lines{"cd " + work};
  // Leftovers are deleted first, so that the listing made after the solver shows a result of this
  // run and not of an earlier one.
  for (const std::string& e : extra)
    lines.push_back("if exist \"" + work + "ktemp" + e + "\" del \"" + work + "ktemp" + e + "\"");
  lines.push_back("copy \"" + deck + "\" " + work + "ktemp.msh");
  lines.push_back("copy \"" + base + ".cnt\" " + work + "ktemp.cnt");
  lines.push_back(platform::windows_version().major >= 6 ? "timeout 2" : "Dir /w");
  lines.push_back("\"" + f1.form1_solver.E_Front.text() + "\" hecmw_ctrl.dat");
  // Each dir overwrites ktdir.out, so with two results present the listing that stays is the
  // second one's.
  for (const std::string& e : extra)
    lines.push_back("if exist \"" + work + "ktemp" + e + "\" dir \"" + work + "ktemp" + e + "\" > \"" + work +
                    "ktdir.out\"");
  // 6. Copy back: the last name alone, or every step up to the highest named.
  int max_step = 0;
  for (const std::string& e : extra) max_step = std::max(max_step, step_number(e));
  if (max_step == 0) {
    lines.push_back("copy " + work + "ktemp" + last + " " + deckdir_bs + dname + last);
  } else {
    // With a highest step of 10 the batch tries 0000 to 0010, and the exist test skips steps that
    // were not written.
    for (int i = 0; i <= max_step; ++i) {
      const std::string from = work + "ktemp.vis_psf." + four_digits(i) + ".inp";
      // When the highest step is 1, both 0000 and 0001 are copied to 0001; 0001 comes second and
      // wins if both exist.
      const std::string to = deckdir_bs + dname + ".vis_psf." + four_digits(max_step == 1 ? 1 : i) + ".inp";
      lines.push_back("if exist \"" + from + "\" copy \"" + from + "\" \"" + to + "\"");
    }
  }
  write_batch_lines(st, batch_target(st, rev), lines);
  // 7.
  if (k <= 8) {
    auto& row = st.solver.runs.batch_slot_files[std::size_t(k)];
    auto& row10 = st.solver.runs.batch_slot_files[10];
    const auto& ext = st.solver.batch_slot_result_ext[std::size_t(k)];
    for (std::size_t j : {1u, 2u}) {
      if (ext[j].empty()) continue;
      // Column 2 takes the first result and column 5 the second: the slot's row names the copy
      // beside the deck, row 10 the ktemp original in the work folder.
      row[j == 1 ? 2 : 5] = base + ext[j];
      row10[j == 1 ? 2 : 5] = work + "ktemp" + ext[j];
    }
  }
}

void Make_BatchFile_Front_Nyuuryoku(State& st, int k, bool rev) {
  auto& r = st.solver.runs;
  // 1-2.
  const std::string deck = slot_deck(st, k);
  if (deck.size() <= 3) return;
  const std::vector<std::string> extra = extra_names(st, k);
  const std::string& work = st.app.work_folder;
  const std::string base = without_last(deck, 4);
  const std::string& e1 = extra.front();
  const std::string& last = extra.back();
  // 3.
  r.run_bat_file = core::Dname_path_ya(deck) + "run_front.bat";
  r.run_bat_rev_file = without_last(r.run_bat_file, 4) + "_rev.bat";
  // 4.
  std::vector<std::string> lines{"cd " + core::Dname_EN_nashi(deck),
                                 "if exist \"" + base + e1 + "\" del \"" + base + e1 + "\""};
  for (const std::string& e : extra) lines.push_back("if exist \"" + base + e + "\" del \"" + base + e + "\"");
  lines.push_back(st.forms.form1_solver.E_Front.text() + " hecmw_ctrl.dat");
  lines.push_back("if exist \"" + base + last + "\" dir \"" + base + last + "\" > \"" + work + "ktdir.out\"");
  for (const std::string& e : extra)
    lines.push_back("if exist \"" + base + e + "\" dir \"" + base + e + "\" > \"" + work + "ktdir.out\"");
  write_batch_lines(st, batch_target(st, rev), lines);
  // 5.
  auto& row = r.batch_slot_files[std::size_t(k)];
  // Nothing is copied in this mode, so the path recorded is the one the solver writes to; slot 10
  // gets it too.
  row[2] = base + e1;
  if (k <= 8 && extra.size() > 1) row[5] = base + extra[1];
}

bool hecmw_ex_check(State& st, double k, const std::string& deck) {
  std::string message;
  std::string path;
  if (!front_exe_check(st)) {
    message = "FrontISTR　ソルバーのパス設定に問題があります";
  } else if (k >= 1) {
    path = st.app.work_folder + "hecmw_ctrl.dat";
    // An existing control file is kept, since the work-folder batch gives each deck the same ktemp
    // name.
    if (!platform::file_exists(st.plat, path)) heatx::Make_HECMW_Ktemp_CTRL(st, deck);
  } else {
    path = core::Dname_path_ya(deck) + "hecmw_ctrl.dat";
    // A file naming another deck would run that deck: it is written anew.
    const auto lines = platform::read_lines(st.plat, path);
    // The third line must be the deck's file name, in any letter case; an unreadable or shorter
    // file is replaced as well.
    if (!lines || lines->size() < 3 || core::lower_ascii((*lines)[2]) != core::lower_ascii(core::Aname_A(deck)))
      heatx::Make_HECMW_NYUUR_CTRL(st, deck);
  }
  // The path is still empty when the program check failed, and the file is looked for again
  // because writing it may have failed.
  if (path.empty() || !platform::file_exists(st.plat, path)) {
    message += "  HECMW_CTRL.DAT　を 作成できません";
    if (!st.app.command_line()) st.plat.dialogs.message(message);
    return false;
  }
  return front_exe_check(st);
}

}  // namespace solver
