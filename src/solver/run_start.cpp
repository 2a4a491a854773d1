#include "solver/run_start.h"

#include <algorithm>
#include <cmath>

#include "core/app_state.h"
#include "core/batch_files.h"
#include "core/batch_run_state.h"
#include "core/input_type.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "platform/batch.h"
#include "platform/files.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "solver/batch_slots.h"
#include "solver/run_history.h"
#include "solver/run_listing.h"
#include "solver/solver_command.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm14.h"
#include "forms/TForm18.h"

namespace solver {
namespace {

using core::RunOutcome;
using core::SolverRadio;

struct SolverWordRow {
  int code;
  const char* word;
};
constexpr SolverWordRow kSolverWords[] = {
    {1, " NISA2-STATIC"}, {2, " NISA2-HEAT"}, {3, " NiSA2-HEAT3"}, {11, " NEiNastran"},
    {12, " NEiNastran(Heat)"}, {20, " Marc"}, {25, " ELF"}, {30, " ABAQUS"},
    {40, " CalculiX"}, {55, " FrontISTR"}, {56, " FrontISTR"},
};

struct RadioOfCode {
  int first, last;
  SolverRadio radio;
};
constexpr RadioOfCode kRadioOfCode[] = {
    {1, 3, SolverRadio::nis}, {11, 12, SolverRadio::nei}, {20, 20, SolverRadio::marc}, {25, 25, SolverRadio::elf},
    {30, 30, SolverRadio::abaq}, {40, 40, SolverRadio::cal}, {55, 56, SolverRadio::front},
};

// Ends a stage that did not complete: the run flags and the lock are cleared, so that a failed
// or refused batch never leaves the window locked or shown as running.
void end_failed_stage(State& st, RunOutcome outcome, const std::string& en, const std::string& ja) {
  auto& f1 = st.forms.form1;
  st.solver.runs.last_outcome = outcome;
  st.solver.runs.calc_running = false;
  st.script.run.panel_lock = 0;
  if (!en.empty()) f1.StatusBar2.panels[0].text = st.english_ui ? en : ja;
  f1.kinkyuu_panel_R1.visible = false;
  f1.kinkyuu_panel_L1.visible = false;
}

// Starts the batch and waits for its end, pumping messages; a stop or the time-out ends it.
// False, with the outcome set and the run flags cleared as the case needs, unless the batch
// ended and left its listing.
bool start_and_wait(State& st, const platform::BatchRun& run, const std::string& deck) {
  auto& f1 = st.forms.form1;
  auto& runs = st.solver.runs;
  const core::BatchWaitEnd end = core::run_batch_and_wait(st, run);
  if (end == core::BatchWaitEnd::not_started) {
    end_failed_stage(st, RunOutcome::not_started, "ERROR The batch file " + run.path + " could not be started.",
                     "エラー　バッチファイル " + run.path + " を起動できませんでした。");
    return false;
  }
  if (end != core::BatchWaitEnd::ended) {
    // A stop leaves the flags to the stop handling.
    runs.last_outcome = RunOutcome::stopped;
    if (end == core::BatchWaitEnd::timed_out) {
      f1.StatusBar2.panels[0].text = st.english_ui
                                         ? "ERROR The run did not end within its time limit and was stopped: " + deck
                                         : "エラー　計算が制限時間内に終わらないため停止しました: " + deck;
    }
    f1.kinkyuu_panel_R1.visible = false;
    f1.kinkyuu_panel_L1.visible = false;
    return false;
  }
  const std::string listing = ktdir_path(st);
  if (!platform::file_exists(st.plat, listing)) {
    end_failed_stage(st, RunOutcome::no_listing,
                     "ERROR The run ended without writing its listing " + listing + ": the solver failed.",
                     "エラー　計算が終了しましたが " + listing + " が作成されていません。計算に失敗しました。");
    return false;
  }
  return true;
}

// A stage one that did not run to its end no longer shows as running: the row gives back its
// deck's name and size box, white after a stop (the slot stays ticked, to be started again),
// grey when the batch could not be started, red when it ended without its listing; the main
// window's status bar says the same as the batch panel's.
void show_unfinished_row(State& st, int k) {
  auto& f1 = st.forms.form1;
  const auto& runs = st.solver.runs;
  gui::Edit& file_box = *f1.slot_file_boxes[k];
  gui::Edit& size_box = *f1.slot_size_boxes[k];
  gui::Edit& time_box = *f1.slot_time_boxes[k];
  gui::Color colour = gui::clWhite;
  if (runs.last_outcome == RunOutcome::not_started) colour = core::RColor(100, 100, 100);
  if (runs.last_outcome == RunOutcome::no_listing) colour = core::RColor(255, 0, 0);
  for (gui::Edit* c : {&file_box, &size_box, &time_box}) c->color = colour;
  for (gui::Edit* c : {f1.slot_stage2_file_boxes[k], f1.slot_stage2_size_boxes[k], f1.slot_stage2_time_boxes[k]})
    c->color = gui::clWhite;
  file_box.set_text(core::Aname_A(runs.batch_slot_files[std::size_t(k)][1]));
  size_box.visible = true;
  file_box.width = std::min(f1.jika1.left, f1.you1.left) - f1.bfe1.left;
  f1.StatusBar3.panels[1].text =
      runs.last_outcome == RunOutcome::stopped ? "  計算を停止させました。" : f1.StatusBar2.panels[0].text;
}

}  // namespace

std::string run_solver_word(int code) {
  for (const SolverWordRow& r : kSolverWords) {
    if (r.code == code) return r.word;
  }
  return "";
}

void wait_signal(State& st) {
  auto& f1 = st.forms.form1;
  for (int i = 1; i <= 10; ++i) {
    if (i <= 6) {
      f1.Teisi.caption = f1.batch_label_1.caption = "** " + std::to_string(i) + " **";
    } else {
      f1.Teisi.caption = st.english_ui ? "Stop" : "停止";
      f1.batch_label_1.caption = st.english_ui ? "File Name" : "ファイル名";
    }
    core::WaitTime_2(st, -1.5);
    st.gui.process_messages();
  }
}

void keisan(State& st, int k, bool rev) {
  auto& f1 = st.forms.form1;
  auto& runs = st.solver.runs;
  const auto& slot = runs.batch_slot_files[std::size_t(k)];
  const double code = st.solver.batch_solver_code[std::size_t(k)];
  const int icode = int(std::lround(std::fabs(code)));
  // 1.
  f1.Teisi.visible = true;
  f1.b_teisi_2.visible = true;
  f1.Teisi.left = f1.b_teisi_2.left - f1.Teisi.width - 30;
  // 2.
  for (const RadioOfCode& r : kRadioOfCode) {
    if (icode >= r.first && icode <= r.last) st.solver.radio = r.radio;
  }
  // 3.
  std::string label = core::Aname_A(slot[1]) + (st.english_ui ? "   Solver  " : "　 計算ソフト") + run_solver_word(icode);
  if (std::fabs(std::fabs(code) - 40.1) < 1e-9) label += " Cholesky";
  if (std::fabs(std::fabs(code) - 40.2) < 1e-9) label += " Spooles";
  // 4.
  f1.StatusBar2.panels[0].text = slot[1];
  solve_color_set(st);
  // 5.
  gui::Edit& file_box = *f1.slot_file_boxes[k];
  gui::Edit& size_box = *f1.slot_size_boxes[k];
  gui::Edit& time_box = *f1.slot_time_boxes[k];
  if (file_box.font.color == gui::clBlue) {
    if (icode == 11) label += " VSN";
    if (icode == 12) label += " VSS";
  }
  // 6.
  const gui::Color running = core::RColor(255, 255, 155);
  for (gui::Control* c : {(gui::Control*)&file_box, (gui::Control*)&size_box,
                          (gui::Control*)f1.slot_stage2_file_boxes[k], (gui::Control*)f1.slot_stage2_size_boxes[k],
                          (gui::Control*)f1.slot_stage2_time_boxes[k]})
    c->color = running;
  file_box.set_text(label);
  touroku_font_color_set(st, -k);
  size_box.visible = false;
  file_box.width = f1.you1.left + f1.you1.width - f1.bfe1.left;
  // 7.
  st.forms.form18.hide();
  runs.calc_running = true;
  st.script.run.panel_lock = 1;
  f1.StatusBar3.panels[1].text = "  計算を開始しました。";
  // 8-9. The check is never bypassed: a batch that does not write the listing is not started.
  const std::string batch = rev ? runs.run_bat_rev_file : runs.run_bat_file;
  const std::string refusal = KTDir_check_B(st, batch);
  if (refusal.size() >= 3) {
    const gui::Color grey = core::RColor(100, 100, 100);
    file_box.color = grey;
    size_box.color = grey;
    time_box.color = grey;
    file_box.set_text(refusal);
    end_failed_stage(st, RunOutcome::refused, "", "");
    return;
  }
  // 10.
  f1.kinkyuu_panel_R1.visible = true;
  f1.kinkyuu_panel_L1.visible = true;
  for (int j = 1; j <= 8; ++j) {
    f1.slot_time_boxes[j]->visible = f1.slot_size_boxes[j]->visible;
    f1.slot_time_boxes[j]->color = f1.slot_size_boxes[j]->color;
  }
  // 11. A stale listing would end the wait at once.
  Delete_KTDir(st);
  const std::string teisi_caption = f1.Teisi.caption;
  const std::string label_caption = f1.batch_label_1.caption;
  f1.VISTA_XP.font.color = core::RColor(0, 0, 20);
  // 12-15. No PowerShell here: the batch runs in a process group of its own, so that a stop ends
  // the solver with it; with run history on, its console output goes to the history file.
  if (!start_and_wait(st, {batch, {}, stage_one_history(st, batch, k), runs.run_folder}, slot[1])) {
    show_unfinished_row(st, k);
    return;
  }
  // 16. The batch has ended, so the listing is complete and closed.
  f1.Teisi.caption = teisi_caption;
  f1.batch_label_1.caption = label_caption;
  f1.vista_xp2.caption = f1.VISTA_XP.caption;
  f1.StatusBar3.panels[1].text = "  計算を完了しました。";
  runs.calc_running = false;
  st.script.run.panel_lock = 0;
  f1.CheckBox1.enabled = true;
  f1.CheckBox1.set_checked(false);
  solve_color_set(st);
  runs.last_outcome = RunOutcome::completed;
  // 17.
  f1.kinkyuu_panel_R1.visible = false;
  f1.kinkyuu_panel_L1.visible = false;
}

void keisan_2(State& st, int k, int k10) {
  auto& f1 = st.forms.form1;
  auto& runs = st.solver.runs;
  const auto& slot = runs.batch_slot_files[std::size_t(k)];
  const auto place_teisi_by_progress_bar = [&f1] {
    // 13.
    f1.Teisi.left = f1.ProgressBar1.left + f1.ProgressBar1.width + 20;
    f1.kinkyuu_panel_R1.visible = false;
    f1.kinkyuu_panel_L1.visible = false;
  };
  // 1.
  st.forms.form14.hide();
  // 2.
  const std::string batch = st.app.work_folder + "tolva_bat2.bat";
  if (!platform::file_exists(st.plat, batch)) {
    f1.StatusBar2.panels[0].text = "計算できません。伝熱計算に問題があります。";
    runs.last_outcome = RunOutcome::refused;
    place_teisi_by_progress_bar();
    return;
  }
  // 3.
  f1.Teisi.left = f1.b_teisi_2.left - f1.Teisi.width - 30;
  st.forms.form18.hide();
  // 4.
  st.solver.batch_solver_code[std::size_t(k)] = core::Input_type(st, slot[3]);
  // 5. The solver word takes the place of the "Solver" word.
  std::string word = st.english_ui ? "    Solver  " : "　　計算ソフト ";
  if (k10 == 1) word = " NISA2-STATIC";
  if (k10 == 11 || k10 == 12) word = " NEiNastran";
  if (k10 == 40) word = " CalculiX";
  // 6.
  f1.StatusBar2.panels[0].text = slot[3];
  // 7.
  gui::Edit& file_box = *f1.slot_stage2_file_boxes[k];
  gui::Edit& size_box = *f1.slot_stage2_size_boxes[k];
  gui::Edit& time_box = *f1.slot_stage2_time_boxes[k];
  for (gui::Edit* c : {&file_box, &size_box, &time_box}) c->color = core::RColor(255, 255, 155);
  file_box.set_text(core::Aname_A(slot[3]) + word);
  size_box.visible = false;
  time_box.visible = false;
  file_box.width = f1.syou1.left + f1.syou1.width - f1.Static_1.left;
  // The check of stage one holds here too: a batch that never writes the listing would keep the
  // wait going until the stop button.
  const std::string refusal = KTDir_check_B(st, batch);
  if (refusal.size() >= 3) {
    file_box.set_text(refusal);
    for (gui::Edit* c : {&file_box, &size_box, &time_box}) c->color = core::RColor(100, 100, 100);
    runs.last_outcome = RunOutcome::refused;
    place_teisi_by_progress_bar();
    return;
  }
  // 8.
  Delete_KTDir(st);
  runs.calc_running = true;
  st.script.run.panel_lock = 1;
  f1.StatusBar3.panels[1].text = "  熱応力計算を開始しました。";
  f1.B_teisi.visible = true;
  f1.b_teisi_2.visible = true;
  f1.VISTA_XP.font.color = core::RColor(0, 0, 20);
  // 9-12. Started through the runner as stage one is; with run history on the console output
  // goes to Rireki_F<k>.txt.
  f1.kinkyuu_panel_R1.visible = true;
  f1.kinkyuu_panel_L1.visible = true;
  if (start_and_wait(st, {batch, {}, stage_two_history(st, batch, k), st.app.work_folder}, slot[3])) {
    core::WaitTime(st, -1);
    runs.calc_running = false;
    f1.StatusBar3.panels[1].text = "  熱応力計算を完了しました。";
    st.script.run.panel_lock = 0;
    runs.last_outcome = RunOutcome::completed;
  }
  place_teisi_by_progress_bar();
}

}  // namespace solver
