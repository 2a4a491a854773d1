#include "solver/batch_loop.h"

#include <algorithm>
#include <cmath>

#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/input_type.h"
#include "core/model_tables.h"
#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/command_handlers.h"
#include "import/import_state.h"
#include "core/text_helpers.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/run_state.h"
#include "script/load_refresh.h"
#include "script/busy_state.h"
#include "script/queries.h"
#include "script/script_window_text.h"
#include "script/script_state.h"
#include "solver/batch_hooks.h"
#include "solver/batch_slots.h"
#include "solver/completion_monitor.h"
#include "solver/frontistr_batch.h"
#include "solver/nei_settings.h"
#include "solver/run_batch_files.h"
#include "solver/run_start.h"
#include "solver/solver_install.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm1.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm14.h"
#include "forms/TForm17.h"
#include "forms/TForm6.h"
#include "forms/TForm18.h"
#include "import/abaqus_reader.h"
#include "import/frontistr_reader.h"
#include "import/nastran_reader.h"
#include "import/nisa_reader.h"
#include "mesh/filter_bar.h"
#include "view/picture_save.h"
#include "view/picture_state.h"

namespace solver {
namespace {

using core::RunOutcome;

// The running banner by the slot's code; a later match overwrites an earlier one.
struct Banner {
  double low, high;
  bool exact;  // the code itself, not its magnitude
  const char* text;
};
constexpr Banner kBanners[] = {
    {1, 3, false, "** NISA **"},          {11, 12, false, "** NEiNASTRAN **"},
    {54.5, 58.5, false, "** FrontISTR **"}, {40, 40, true, "** CalculiX **"},
    {40.1, 40.1, true, "* CalculiX Cholesky *"}, {40.2, 40.2, true, "* CalculiX Spooles *"},
    {40.3, 40.3, true, "* CalculiX Pardiso *"},  {30, 30, true, "** ABAQUS **"},
    {20, 20, true, "** MARC **"},
};

void set_banners(State& st, double code) {
  auto& f1 = st.forms.form1_busy;
  for (const Banner& b : kBanners) {
    const double v = b.exact ? code : std::fabs(code);
    if (v >= b.low - 1e-9 && v <= b.high + 1e-9 && (b.exact || b.low != 54.5 || v < 58.5)) f1.B_teisi.caption = b.text;
  }
  f1.b_teisi_2.caption = "*****   " + f1.B_teisi.caption + "   *****";
}

void report_missing_solver(State& st, int s) {
  auto& f1 = st.forms;
  std::string name;
  if (st.solver.radio == core::SolverRadio::nei) name = f1.form1_solver.T_Nei.text() + f1.form1_solver.c_NEi.text();
  if (st.solver.radio == core::SolverRadio::nis) name = f1.form1_solver.T_Nis.text() + f1.form1_solver.C_NIS.text();
  const std::string text =
      st.english_ui ? " Solver " + name + " Does not exist."
                    : " 計算ソフト " + name + " がインストールされていません。ソルバー設定に問題があります。" +
                          core::float_to_str(st.solver.batch_solver_code[std::size_t(s)]);
  f1.form1_status.StatusBar2.panels[0].text = text;
  f1.form1_status.StatusBar3.panels[1].text = text;
  f1.form1_solver.slot_file_boxes[s]->color = core::RColor(0, 128, 0);
  touroku_font_color_set(st, 0);
  // The settings panel opens laid out, clear of the import panel, for the setting to be put right.
  if (st.handlers.solve_panel_set) st.handlers.solve_panel_set(st);
  auto& a_panel = f1.form1_solver.a_panel;
  a_panel.visible = true;
  const auto& import_panel = st.forms.form1.torikomi;
  if (import_panel.visible) a_panel.top = std::max(a_panel.top, import_panel.top + import_panel.height + 3);
}

// The parameter boxes and the build buttons, hidden while the solvers run.
std::vector<gui::Control*> pass_hidden_controls(State& st) {
  auto& f1 = st.forms;
  auto& c1 = f1.form1_coords;
  return {&f1.form1_para.para_combo, &c1.Edit1, &c1.Edit2, &c1.Edit3, &c1.Edit4, &c1.Edit5, &c1.Edit6, &c1.Edit7,
          &c1.Edit8, &c1.Edit9, &c1.Edit10, &f1.form1_build.Button1, &f1.form1_build.Button4, &f1.form1_build.Button8};
}

// The post-processing panel, the parameter picture and the parameter display button go.
void hide_result_windows(State& st) {
  st.forms.form11.hide();
  st.forms.form14.hide();
  st.forms.form1_view.Panel26.visible = false;
}

void end_of_pass(State& st) {
  auto& f1 = st.forms;
  // 1.
  f1.form1_solver.batch_Panel_n.enabled = true;
  for (int k = 1; k <= 8; ++k) f1.form1_solver.slot_ticks[k]->enabled = true;
  f1.form1_coords.B_shokyo.visible = true;
  f1.form1_coords.button7.visible = true;
  f1.form1_coords.B_Start.visible = true;
  f1.form1_busy.Teisi.visible = false;
  f1.form1_busy.B_teisi.visible = false;
  f1.form1_busy.b_teisi_2.visible = false;
  // 2. The window's Close command comes back.
  f1.form1_window.system_close_enabled = true;
  for (gui::Control* c : {(gui::Control*)&f1.form1_menus.settei, (gui::Control*)&f1.form1_read.hyouji_k, (gui::Control*)&f1.form1_view.hyouji,
                          (gui::Control*)&f1.form1_read.Output, (gui::Control*)&f1.form1_menus.File1, (gui::Control*)&f1.form1_read.Version_info,
                          (gui::Control*)&f1.form1_coords.RfOvant, (gui::Control*)&f1.form1_coords.Read_Para, (gui::Control*)&f1.form1_para.para_combo})
    c->enabled = true;
  f1.form1_read.Output.enabled = f1.form1_read.Output_2.enabled;
  f1.form1_menus.out_kinkyuu.enabled = f1.form1_read.Output_2.enabled;
  f1.form1_toprow.BitBtn1.visible = true;
  f1.form1_toprow.BitBtn2.visible = true;
  st.forms.form1.Panel_UP.visible = st.forms.form1.Panel_DN.visible = f1.form1_toprow.BitBtn1.visible;
  // 3. The node numbers of the model and of the decks the pass read lead to no node now.
  const auto& peak = st.solver.runs.batch_peak;
  auto& lookup = st.model.node_num_to_idx;
  const std::int32_t last = std::max(script::Nodemax(st), peak[0]);
  for (std::int32_t n = 1; n <= last && std::size_t(n) < lookup.size(); ++n) lookup[std::size_t(n)] = 0;
  // 4. The model in memory is marked as left by a batch; the next run's reset sizes from the peaks.
  std::int32_t mark = std::min(peak[0], peak[1]) >= 100 ? -2 : -1;
  if (f1.form1_solver.a_panel.visible || st.stop_flag) mark = -1;
  st.model.node_count = mark;
  // 5. No build is offered on what the batch left in memory.
  for (gui::Control* c : {(gui::Control*)&f1.form1_build.Button1, (gui::Control*)&f1.form1_build.Button4,
                          (gui::Control*)&f1.form1_build.Button8, (gui::Control*)&f1.form1_para.para_combo})
    c->visible = false;
  // 7. (6, the registered views, follows in batch_Start, which kept them.)
  f1.form1_busy.Teisi.left = f1.form1_progress.ProgressBar1.left + f1.form1_progress.ProgressBar1.width + 20;
  // A pass that ends for any reason leaves nothing marked as running.
  st.solver.runs.calc_running = false;
  st.script.run.panel_lock = 0;
}

// The stage-two solver code of a slot's code after stage one: 1 NISA, 11 NEi Nastran, 40
// CalculiX, 0 none.
int stage_two_code(double code) {
  const int icode = int(std::lround(std::fabs(code)));
  if (icode == 2 || icode == 3) return 1;
  if (icode == 12 || icode == 58) return 11;
  if (icode == 57) return 40;
  return 0;
}

// Step 16, the thermal-stress stage of slot s after its heat-transfer stage. False when the pass
// ends here (a stop, or a stage two that did not leave a sound result).
bool thermal_stress_stage(State& st, int s) {
  auto& f1 = st.forms;
  auto& runs = st.solver.runs;
  const auto& row = runs.batch_slot_files[std::size_t(s)];
  const double code = st.solver.batch_solver_code[std::size_t(s)];
  // a.
  const int k2 = stage_two_code(code);
  // A slot without a thermal-stress deck (no heat run has written one) has nothing to check.
  if (k2 == 40 && !row[3].empty()) {
    st.model.node_count = 0;
    importer::Read_aba_file(st, row[3], true);
    runs.run_node_count = st.import_state.run_node_count;
    f1.form1_busy.B_teisi.caption = "** CalculiX **";
    if (std::fabs(std::fabs(code) - 57.1) < 1e-9) f1.form1_busy.B_teisi.caption = "* CalculiX Cholesky *";
    if (std::fabs(std::fabs(code) - 57.2) < 1e-9) f1.form1_busy.B_teisi.caption = "* CalculiX Spooles *";
  }
  // b.
  if (st.stop_flag) {
    st.plat.dialogs.message("熱応力計算を停止させました");
    return false;
  }
  // c. Only the heat-exchanger edition chains a thermal-stress stage.
  const bool runs_stage_two = f1.form1_params.Batch_Panel2.visible && f1.form1_solver.slot_ticks[s]->visible && f1.form1_solver.slot_ticks[s]->checked() &&
                              platform::file_exists(st.plat, st.app.work_folder + "tolva_bat2.bat") &&
                              st.app.Qz_mode && k2 >= 1;
  if (!runs_stage_two) return true;
  f1.form1_busy.Teisi.visible = true;
  st.forms.form17.Teisi.visible = f1.form1_busy.Teisi.visible;
  f1.form1_busy.b_teisi_2.caption = "*****   " + f1.form1_busy.B_teisi.caption + "   *****";
  runs.run_start_tick = st.plat.clock->now_ms();
  // The start-up scripts stay greyed through stage two, as through stage one.
  script::bpanel_gray(st);
  runs.result_stamp_before = platform::file_modified_ns(st.plat, row[4]).value_or(-1);
  keisan_2(st, s, k2);
  if (st.stop_flag) {
    st.plat.dialogs.message("熱応力計算を停止させました");
    return false;
  }
  if (runs.last_outcome != RunOutcome::completed) return false;
  f1.form1_params.Batch_Panel.enabled = false;
  const bool sound = ktemp_check2(st, s, k2);
  f1.form1_params.Batch_Panel.enabled = true;
  if (!sound) return false;
  view::jpeg_make_2(st, s);
  st.mesh.sel.disp_mode = 11;
  script::kekka_hyouji(st);
  return true;
}

}  // namespace

BatchWindowHooks& batch_window_hooks() {
  static BatchWindowHooks hooks;
  return hooks;
}

bool teisi_kenti(State& st) {
  if (!st.forms.form1_busy.Teisi.visible) return true;
  st.plat.dialogs.message(st.english_ui ? "Please Push Stop Button. Before Processing Script."
                                        : "計算ジョブ実行中の可能性があります　停止ボタンを押して下さい");
  return false;
}

namespace {

// Set-up 2-7 of a pass: the result windows go, the batch panel and the model's menus are locked,
// the script and parameter windows are hidden.
void lock_for_pass(State& st) {
  auto& f1 = st.forms;
  auto& s = st.solver;
  // 2.
  hide_result_windows(st);
  st.forms.form1.para_Panel.visible = false;
  // 3. Lock the batch panel.
  f1.form1_solver.batch_Panel_n.enabled = false;
  for (int k = 1; k <= 8; ++k) f1.form1_solver.slot_ticks[k]->enabled = false;
  f1.form1_coords.B_shokyo.visible = false;
  f1.form1_coords.button7.visible = false;
  f1.form1_coords.B_Start.visible = false;
  // The parameter boxes and the build buttons go while the solvers run (a stop button that
  // finds the provisional build shown on a small model would do nothing).
  for (gui::Control* c : pass_hidden_controls(st)) c->visible = false;
  f1.form1_busy.Teisi.visible = true;
  f1.form1_busy.B_teisi.bevel_outer = 1;
  f1.form1_busy.B_teisi.height = 15;
  // 4. The running labels name the NEi Nastran or NISA program.
  if (s.radio == core::SolverRadio::nei) {
    const std::string& folder = f1.form1_solver.e_NEi.text();
    const std::string name = folder.substr(folder.find_last_of('\\') == std::string::npos ? 0 : folder.find_last_of('\\') + 1);
    f1.form1_busy.b_teisi_2.caption = "*****   " + name + "   *****";
    f1.form1_busy.B_teisi.caption = "***  " + name + "  ***";
  }
  if (s.radio == core::SolverRadio::nis) {
    f1.form1_busy.b_teisi_2.caption = "*****   " + f1.form1_solver.E_Nis.text() + "   *****";
    f1.form1_busy.B_teisi.caption = "***   " + f1.form1_solver.E_Nis.text() + "   ***";
  }
  // 5.
  for (int k = 1; k <= 8; ++k) {
    if (f1.form1_solver.slot_ticks[k]->checked()) f1.form1_solver.slot_file_boxes[k]->color = gui::clWhite;
  }
  // 6. A close from the title bar is refused while the solvers run.
  f1.form1_window.system_close_enabled = false;
  f1.form1_params.batch_inf.visible = false;
  for (gui::Control* c : {(gui::Control*)&f1.form1_menus.settei, (gui::Control*)&f1.form1_read.hyouji_k, (gui::Control*)&f1.form1_view.hyouji,
                          (gui::Control*)&f1.form1_read.Output, (gui::Control*)&f1.form1_menus.File1, (gui::Control*)&f1.form1_read.Version_info,
                          (gui::Control*)&f1.form1_coords.RfOvant, (gui::Control*)&f1.form1_coords.Read_Para, (gui::Control*)&f1.form1_para.para_combo})
    c->enabled = false;
  auto& f17 = st.forms.form17;
  f17.Button1.visible = f17.Button4.visible = f17.Button8.visible = f1.form1_build.Button1.visible;
  f17.hide();
  st.forms.form2.hide();
  // 7.
  s.runs.batch_peak = {0, 0};
}

// Slot steps 2-4: the slot's solver code, recognised again from its deck where it must be, and
// the matrix solver a FrontISTR heat slot's stage two shows.
double read_slot_code(State& st, int slot) {
  auto& f1 = st.forms;
  auto& s = st.solver;
  const auto& row = s.runs.batch_slot_files[std::size_t(slot)];
  // 2. Decks without a code, and CalculiX decks for their matrix solver, are recognised again.
  double& code = s.batch_solver_code[std::size_t(slot)];
  if (code <= 0 || st.app.Qz_mode || code == 40) code = core::Input_type(st, row[1]);
  if (st.app.Qz_mode && code == 55) code = 57;
  // 3.
  if (st.app.Qz_mode) {
    const std::string deck = core::lower_ascii(row[1]);
    if (deck.ends_with(".msh") || deck.ends_with("ih.nas")) f1.form1_params.Batch_Panel2.visible = true;
  }
  // 4. The matrix solver of a FrontISTR heat slot's CalculiX stage two, from the code's tenths.
  if (code >= 55 && code <= 57.4 + 1e-9) {
    const double f = std::fabs(code - std::nearbyint(code));
    for (int j = 0; j < 5; ++j)
      if (std::fabs(f - 0.1 * j) <= 0.001) {
        f1.form1_solver.Combo_static.select(j);
        s.combo_static = j;
      }
    f1.form1_solver.batch_label_c.caption = f1.form1_solver.Combo_static.text();
    f1.form1_solver.batch_label_c.visible = true;
  } else if (code == 58) {
    f1.form1_solver.batch_label_c.caption = "Nei-Nastran";
    f1.form1_solver.batch_label_c.visible = true;
  }
  return code;
}

// Slot steps 5-10: the deck and its solver are there, the run batch is written and the deck
// check-read for the capacity. False when the pass ends here (said where it was found).
bool write_slot_run(State& st, int slot, bool rev, double code) {
  auto& f1 = st.forms;
  auto& s = st.solver;
  const auto& row = s.runs.batch_slot_files[std::size_t(slot)];
  // 5.
  hide_result_windows(st);
  if (row[1].empty() || !platform::file_exists(st.plat, row[1])) {
    const std::string en = "ERROR The deck of slot " + std::to_string(slot) + " does not exist: " + row[1];
    const std::string ja = "エラー　スロット " + std::to_string(slot) + " の入力ファイルが存在しません: " + row[1];
    f1.form1_status.StatusBar2.panels[0].text = st.english_ui ? en : ja;
    f1.form1_solver.slot_file_boxes[slot]->color = core::RColor(255, 0, 0);
    return false;
  }
  // 6.
  if (!solver_ex_check(st, code)) {
    report_missing_solver(st, slot);
    return false;
  }
  // 7. The NEi Nastran settings file, unless it is not to be used.
  const auto& vsn = f1.form1_solver.vsn_use;
  if (s.radio == core::SolverRadio::nei && vsn.item_index != 1 && core::lower_ascii(vsn.text()).find("no") == std::string::npos)
    auto_vss_hozon(st);
  // 8. A refused matrix solver stops the batch before anything starts.
  Make_BatchFile(st, slot, rev);
  if (st.stop_flag) {
    st.plat.dialogs.message("計算を停止させました");
    return false;
  }
  // 9-10. NISA, NEi Nastran and FrontISTR decks are check-read for the capacity; a FrontISTR
  // deck also needs its run control file. Other decks are not read. An error left by the last
  // script run is not this read's: only the read's own error ends the pass.
  st.script_error = false;
  const int icode = int(std::lround(std::fabs(code)));
  const double acode = std::fabs(code);
  const core::DeckReader check_read = acode >= 1 && acode <= 3     ? &importer::Read_nisa_file
                                      : acode >= 11 && acode <= 12 ? &importer::Read_NEi_file
                                                                   : nullptr;
  if (check_read != nullptr) {
    st.model.node_count = 0;
    st.model.elem_count = 0;
    check_read(st, row[1], true);
    s.runs.run_node_count = st.import_state.run_node_count;
  }
  if (icode >= 55 && icode <= 58) {
    if (!hecmw_ex_check(st, code, row[1])) {
      const std::string en = "ERROR The FrontISTR run control file of slot " + std::to_string(slot) + " could not be made";
      const std::string ja = "エラー　スロット " + std::to_string(slot) + " の FrontISTR 制御ファイルを作成できません";
      f1.form1_status.StatusBar2.panels[0].text = st.english_ui ? en : ja;
      f1.form1_solver.slot_file_boxes[slot]->color = core::RColor(255, 0, 0);
      return false;
    }
    st.model.node_count = 0;
    st.model.elem_count = 0;
    importer::Read_frontistr_inFile(st, row[1], true);
    s.runs.run_node_count = st.import_state.run_node_count;
  }
  set_banners(st, code);
  // 10. A deck that is not read leaves the model in memory as the peak's measure.
  s.runs.batch_peak[0] = std::max(s.runs.batch_peak[0], script::Nodemax(st));
  s.runs.batch_peak[1] = std::max({s.runs.batch_peak[1], st.model.node_count, st.model.elem_count});
  return true;
}

// A deck read that reported an error ends the pass; the batch panel's status bar says which of
// the model's capacities the deck came near (the reader's own message has been shown).
void report_read_error(State& st) {
  const auto& m = st.model;
  const auto& a = st.app;
  std::string text = "エラーです";
  if (m.node_count >= a.node_ele_max - 500)
    text += "       節点数=" + std::to_string(m.node_count) + " 上限=" + std::to_string(a.node_ele_max);
  const std::int32_t highest = script::Nodemax(st);
  if (highest >= a.node_num_max - 500)
    text += " 最大節点番号=" + std::to_string(highest) + " 上限=" + std::to_string(a.node_num_max);
  if (m.elem_count >= a.node_ele_max - 500)
    text += "　     要素数=" + std::to_string(m.elem_count) + " 上限=" + std::to_string(a.node_ele_max);
  st.forms.form1_status.StatusBar2.panels[0].text = text;
}

// Slot steps 11-16: the window locked, the run started and waited for, its end reported and its
// result loaded, then the thermal-stress stage. False when the pass ends here.
bool run_and_report_slot(State& st, int slot, bool rev) {
  auto& f1 = st.forms;
  auto& s = st.solver;
  const auto& row = s.runs.batch_slot_files[std::size_t(slot)];
  // 11. The rest of the window is locked.
  mesh::Form4_True(st, false);
  if (const auto lock_view = batch_window_hooks().Form7_True) lock_view(st, false);
  f1.form1_toprow.BitBtn1.visible = false;
  f1.form1_toprow.BitBtn2.visible = false;
  st.forms.form1.Panel_UP.visible = false;
  st.forms.form1.Panel_DN.visible = false;
  f1.form1_busy.B_teisi.visible = true;
  script::bpanel_gray(st);
  s.runs.run_start_tick = st.plat.clock->now_ms();
  s.runs.result_stamp_before = platform::file_modified_ns(st.plat, row[2]).value_or(-1);
  // 12.
  if (st.script_error) {
    report_read_error(st);
    return false;
  }
  // 13.
  s.runs.started_in_pass = true;
  keisan(st, slot, rev);
  if (st.stop_flag) {
    st.plat.dialogs.message("計算を停止させました");
    return false;
  }
  // A stage that was refused, not started or ended without its listing ends the batch.
  if (s.runs.last_outcome != RunOutcome::completed) return false;
  // 14.
  f1.form1_params.Batch_Panel.enabled = false;
  const bool sound = ktemp_check(st, slot);
  f1.form1_params.Batch_Panel.enabled = true;
  view::jpeg_make(st, slot);
  // 15. (The monitor has said in the status bar what went wrong.)
  if (st.script_error) return false;
  if (!sound) {
    // 16b. A heat result the monitor found unfit stops the batch as a thermal-stress stop.
    if (st.stop_flag && f1.form1_solver.radio_Stress.checked()) st.plat.dialogs.message("熱応力計算を停止させました");
    return false;
  }
  // 16.
  return !f1.form1_solver.radio_Stress.checked() || thermal_stress_stage(st, slot);
}

}  // namespace

void batch_Start(State& st, bool rev) {
  auto& f1 = st.forms;
  // Set-up 1. No comparison runs on; the registered views come back after the pass.
  if (const auto clear = batch_window_hooks().sansho_clear) clear(st);
  const auto views = st.picture.view_table;
  lock_for_pass(st);
  for (int k = 1; k <= 8; ++k) {
    const int slot = rev ? 9 - k : k;
    // 1.
    f1.form1_solver.batch_label_c.visible = false;
    if (st.stop_flag || !f1.form1_solver.slot_ticks[slot]->visible || !f1.form1_solver.slot_ticks[slot]->checked()) continue;
    const double code = read_slot_code(st, slot);
    if (!write_slot_run(st, slot, rev, code) || !run_and_report_slot(st, slot, rev)) break;
  }
  end_of_pass(st);
  // 6.
  st.picture.view_table = views;
}

void B_StartClick(State& st) {
  auto& f1 = st.forms;
  auto& w = st.forms.form1;
  // 1. The design data panel's title no longer marks heat-transfer conditions for a new run.
  f1.form1_toprow.Qv_PANEL_TOP.font.color = gui::clBlack;
  const bool batch_inf_visible = f1.form1_params.batch_inf.visible;
  // 2.
  bool wanted = false, ran_nothing = false;
  for (int k = 1; k <= 8; ++k) wanted = wanted || (f1.form1_solver.slot_file_boxes[k]->visible && f1.form1_solver.slot_ticks[k]->checked());
  if (wanted && !f1.form1_busy.B_teisi.visible && teisi_kenti(st)) {
    // 3. The stop buttons released; the continuous-run and input buttons and the import panel go quiet.
    script::Teisi_Push(st, false);
    f1.form1_params.renzoku.visible = false;
    f1.form1_params.nyuryoku_but.visible = false;
    if (w.torikomi.visible) {
      w.torikomi.enabled = false;
      w.torikomi_2.color = w.torikomi.color;
      w.Label5.font.color = gui::rgb(128, 128, 128);
      for (gui::Font* font : {&w.label27.font, &w.Edit43.font, &w.ComboBox10.font}) font->color = w.Label5.font.color;
      w.ComboBox10.enabled = false;
      core::WaitTime_2(st, 0.6);
    }
    // 4. A script of two output files is not overwritten from the last batch's names.
    if (st.output_plan.out_file_range[0] >= 2) w.Output_1.enabled = false;
    // 5. The file menu as it was, for after the batch.
    const bool kept_visible[2] = {w.RfOvant.visible, w.Read_Para.visible};
    gui::MenuItem* const enabled_items[6] = {&w.read_para_QZ_Nomi, &w.Read_Para_And_QV, &w.Read_para_Tolva,
                                             &w.Output,            &w.Output_1,         &w.Output_2};
    bool kept_enabled[6];
    for (int i = 0; i < 6; ++i) kept_enabled[i] = enabled_items[i]->enabled;
    // 6.
    st.stop_flag = false;
    st.output_plan.kousoku_num = 0;
    f1.form1_params.b_start_rev.visible = false;
    st.forms.form17.cancel_1.enabled = st.forms.form17.cancel_2.enabled = false;
    st.forms.form6.hide();
    w.jyouhou_h.checked = false;
    // A start that runs nothing gives back the windows and controls the pass hid for its run.
    const bool script_shown = st.forms.form2.visible, parameters_shown = st.forms.form17.visible;
    std::vector<std::pair<gui::Control*, bool>> hidden_for_run;
    for (gui::Control* c : pass_hidden_controls(st)) hidden_for_run.emplace_back(c, c->visible);
    for (gui::Control* c : {(gui::Control*)&w.para_Panel, (gui::Control*)&w.Panel26, (gui::Control*)&st.forms.form17.Button1,
                            (gui::Control*)&st.forms.form17.Button4, (gui::Control*)&st.forms.form17.Button8})
      hidden_for_run.emplace_back(c, c->visible);
    st.solver.runs.started_in_pass = false;
    // 7.
    batch_Start(st, false);
    if (f1.form1_params.b_start_rev.checked()) {
      core::WaitTime_2(st, -3);
      batch_Start(st, true);
    }
    // 8.
    st.forms.form18.hide();
    w.RfOvant.visible = kept_visible[0];
    w.Read_Para.visible = kept_visible[1];
    for (int i = 0; i < 6; ++i) enabled_items[i]->enabled = kept_enabled[i];
    f1.form1_menus.out_kinkyuu.enabled = f1.form1_read.Output_2.enabled;
    if (w.para_combo.left > 10) w.Panel26.visible = w.Button4.visible;
    if (!st.solver.runs.started_in_pass) {
      // Nothing ran: only the failure's own message, slot colour and solver panel are new; the
      // parameter-read menu stays as it was (step 9 would take it from the parameter file).
      ran_nothing = true;
      for (auto& [c, shown] : hidden_for_run) c->visible = shown;
      if (script_shown) st.forms.form2.show();
      if (parameters_shown) st.forms.form17.show();
    }
    if (st.app.Qz_mode) {
      w.torikomi.color = w.torikomi_2.color = gui::rgb(128, 128, 128);
      w.torikomi.enabled = false;
      st.post.Qv_data_on = false;
      w.RfOvant.caption = "QV-Ovantデータ読込";
    }
  }
  // 9.
  f1.form1_params.batch_inf.visible = batch_inf_visible;
  if (ran_nothing) {
    f1.form1_solver.CheckBox2.visible = batch_inf_visible;
    return;
  }
  f1.form1_solver.CheckBox2.visible = batch_inf_visible;
  if (st.app.Qz_mode) {
    w.Read_Para.visible = false;
    w.RfOvant.visible = false;
  } else {
    // Offered while a parameter file is in force (its ending shown on a coloured box).
    const auto& e = st.forms.form13.Para_Edit_E;
    const std::string ending = core::lower_ascii(e.text());
    w.Read_Para.visible = e.color != gui::clWhite && (ending.ends_with(".txt") || ending.ends_with(".csv"));
  }
}

}  // namespace solver
