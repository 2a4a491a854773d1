#include "solver/solver_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/command_handlers.h"
#include "import/import_state.h"
#include "core/message_box.h"
#include "core/number_format.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "core/calculix_version.h"
#include "solver/install_search.h"
#include "solver/solver_command.h"
#include "solver/solver_paths.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm1_solver.h"

namespace solver {
namespace {

using core::SolverRadio;

std::array<gui::Panel*, 9> check_buttons(ui::TForm1& f) {
  return {&f.P_blue, &f.P_ELF, &f.P_NEi, &f.P_Nis, &f.p_cal, &f.P_Marc, &f.P_ABAQ, &f.p_front, &f.P_spooles};
}

// The row layout belongs to the main window's settings; without it the rows keep their places.
void layout(State& st) {
  if (st.handlers.solve_panel_set) st.handlers.solve_panel_set(st);
}

// Step 1 of saving: the typed own-program paths are kept for the next start.
void keep_own_paths(State& st, bool with_abaqus) {
  auto& f1 = st.forms.form1;
  auto& s = st.solver;
  if (own_program_text(f1.c_NEi.text())) s.solver_path_hint = f1.e_NEi.text();
  if (f1.C_NIS.text() == "その他") s.nisa_path_hint = f1.E_Nis.text();
  if (with_abaqus && own_program_text(f1.C_ABAQ.text())) s.abaqus_path_hint = f1.E_ABAQ.text();
}

// Pressed look of a bottom button: the panel tinted, the button lowered with a white caption.
void press(State& st, gui::Panel& button, gui::Color colour) {
  auto& f1 = st.forms.form1;
  f1.a_panel.color = core::RColor(200, 200, 255);
  button.bevel_outer = gui::bvLowered;
  button.color = colour;
  button.font.color = gui::clWhite;
  st.gui.process_messages();
  core::WaitTime_2(st, -0.1);
  st.gui.process_messages();
}

// The manual end-detection button is offered unless the copy wait is "*".
void shudou_visibility(State& st) {
  auto& f1 = st.forms.form1;
  f1.shudou.visible = f1.bch_wait.text().rfind("*", 0) != 0;
}

// A click on a radio button chooses its solver, except in auto mode, where it starts a drag.
void radio_click(State& st, SolverRadio radio, bool follows_auto_mode) {
  if (follows_auto_mode && st.solver.radio_auto_drag) return;
  st.solver.radio = radio;
  solve_color_set(st);
}

// A combo click chooses the row's solver and applies the choices.
void choose_and_set(State& st, SolverRadio radio) {
  st.solver.radio = radio;
  solve_set(st);
}

// The run time limit box: hours, "0" or the no-limit item for none (a run then waits for the
// stop button). The wait counts milliseconds in 32 bits, so at most 1000 hours.
constexpr double kMaxLimitHours = 1000.0;

const char* no_limit_text(const State& st) { return st.english_ui ? "No limit" : "制限なし"; }

void show_run_limit(State& st) {
  auto& box = st.forms.form1.run_limit;
  const std::uint32_t ms = st.solver.runs.run_timeout_ms;
  box.set_text(ms == 0 ? no_limit_text(st) : core::float_to_str(double(ms) / 3600000.0));
}

// Takes the typed limit; a text that is no such number is refused with a message and the limit
// in force stays (and is shown again).
void apply_run_limit(State& st) {
  std::string t = st.forms.form1.run_limit.text();
  const auto trim = [&t] {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  };
  trim();
  if (t == "No limit" || t == "制限なし") t = "0";
  if (!t.empty() && (t.back() == 'h' || t.back() == 'H')) t.pop_back();
  trim();
  char* end = nullptr;
  const double hours = t.empty() ? -1.0 : std::strtod(t.c_str(), &end);
  if (t.empty() || end != t.c_str() + t.size() || !(hours >= 0.0 && hours <= kMaxLimitHours)) {
    core::message_box(st, "ERROR the run time limit must be a number of hours from 0 (no limit) to 1000: " + st.forms.form1.run_limit.text(),
                      "エラー　計算時間の上限は 0（制限なし）から 1000 までの時間数で指定してください: " + st.forms.form1.run_limit.text());
  } else {
    st.solver.runs.run_timeout_ms = std::uint32_t(std::llround(hours * 3600000.0));
  }
  show_run_limit(st);
}

bool starts_auto(const std::string& t) { return core::lower_ascii(t.substr(0, 4)) == "auto"; }

bool confirmed(State& st, const std::string& en, const std::string& ja) {
  return st.plat.dialogs.ask(st.english_ui ? en : ja, "", platform::Buttons::YesNo, platform::Answer::No) ==
         platform::Answer::Yes;
}

}  // namespace

void y_solveClick(State& st) {
  auto& f1 = st.forms.form1;
  // 1.
  if (f1.Set_Whole_Style.visible) {
    f1.Set_Whole_Style.visible = false;
    core::WaitTime(st, -0.6);
  }
  // 2-3.
  solver_panel_captions(st);
  show_run_limit(st);
  layout(st);
  f1.a_panel.visible = true;
  f1.Set_Whole_Style.left = 120;
}

void sol_Set_panelClick(State& st, SettingsSave save) {
  auto& f1 = st.forms.form1;
  // 1-2.
  keep_own_paths(st, true);
  press(st, f1.sol_Set_panel, f1.sol_Set_panel.color);
  // 3. With the solver choices, the run time limit.
  solve_set(st);
  apply_run_limit(st);
  // 4. A build without the settings file writer says so: the choices hold until the program ends.
  if (!save)
    core::message_box(st, "Saving the settings file is not available in this build: the settings hold until Tolvanrix ends.",
                      "この版では設定ファイルを保存できません。設定は Tolvanrix の終了まで有効です。");
  else
    save(st);
  // 5.
  shudou_visibility(st);
  // 6.
  core::WaitTime_2(st, -0.6);
  f1.sol_Set_panel.bevel_outer = gui::bvRaised;
  f1.sol_Set_panel.color = f1.sol_close_panel.color;
  f1.sol_Set_panel.font.color = gui::clBlack;
  layout(st);
}

void sol_close_panelClick(State& st) {
  auto& f1 = st.forms.form1;
  // 1.
  press(st, f1.sol_close_panel, f1.sol_Set_panel.color);
  // 2. A run time limit typed in is not dropped by closing: it holds from now, as the typed
  // program paths do (a text that is no limit is refused with the message of saving).
  keep_own_paths(st, false);
  apply_run_limit(st);
  // 3.
  shudou_visibility(st);
  f1.BitBtn_KHYOUJI_1.visible = true;
  // 4.
  f1.Set_Whole_Style.left = f1.a_panel.visible ? f1.Macro_Panel.left + f1.a_panel.width + 6 : 120;
  f1.T_Other.width = f1.E_Nis.left + f1.E_Nis.width - f1.T_Other.left;
  // 5.
  core::WaitTime_2(st, -0.6);
  f1.a_panel.visible = false;
}

void a_panelMMouseDown(State& st, int x, int y) { st.import_state.panel_drag.press(x, y); }

void a_panelMMouseMove(State& st, int x, int y) {
  const auto& d = st.import_state.panel_drag;
  if (!d.active()) return;
  auto& f1 = st.forms.form1;
  auto& p = f1.a_panel;
  int left = std::min(p.left + x + d.x, f1.BitBtn_migi.left + f1.BitBtn_migi.width - p.width);
  left = std::max(left, f1.Macro_Panel.left);
  int top = std::min(p.top + y + d.y, f1.Macro_Panel.top - p.height - 6);
  if (f1.Batch_Panel.visible) top = std::min(top, f1.Batch_Panel.top - p.height - 6);
  top = std::max(top, 26);
  p.left = left;
  p.top = top;
}

void a_panelMMouseUp(State& st) {
  st.import_state.panel_drag.release();
  layout(st);
}

void c_NEiClick(State& st) { choose_and_set(st, SolverRadio::nei); }
void C_NISClick(State& st) { choose_and_set(st, SolverRadio::nis); }
void C_ABAQClick(State& st) { choose_and_set(st, SolverRadio::abaq); }

void c_calClick(State& st) {
  if (!starts_auto(st.forms.form1.c_cal.text())) {
    choose_and_set(st, SolverRadio::cal);
    return;
  }
  if (!confirmed(st, "Set Automaticcally using bCconverged at Program files OK ?", "自動設定を行います　良いですか ?"))
    return;
  cal_set_bConv(st);
  core::calc_2_8_check(st, 1, st.forms.form1.E_CAL.text());
}

void show_calculix_version(State& st, std::int32_t row, double v, bool from_startup) {
  auto& f1 = st.forms.form1_solver;
  if (from_startup && v >= 2.799999) f1.VE_cal.color = core::RColor(225, 255, 255);
  std::string t = core::float_to_str(v);
  if (t.size() <= 3) t += "0";
  gui::Edit& box = row == 2 ? f1.VE_cal2 : f1.VE_cal;
  if (v >= 2.1) {
    box.set_text(" " + t);
    box.font.color = row == 2 ? core::RColor(0, 128, 0) : core::RColor(255, 0, 0);
    box.color = row == 2 ? core::RColor(220, 255, 220) : core::RColor(255, 220, 220);
  } else {
    box.set_text("**");
    box.font.color = core::RColor(0, 0, 0);
    box.color = core::RColor(200, 200, 200);
  }
}

void C_SpoolesClick(State& st) {
  if (!starts_auto(st.forms.form1.C_Spooles.text())) return;
  if (!confirmed(st, "Set Automaticcally OK ?", "自動設定を行います　良いですか ?")) return;
  Cal_Set_SPooles(st, true, 2);
  core::calc_2_8_check(st, 2, st.forms.form1.E_Spooles.text());
}

void c_elfClick(State& st) {
  if (st.forms.form1.c_elf.item_index != 1) return;
  st.plat.dialogs.message("自動設定を実行します");
  elf_set_m(st);
}

void C_BlueClick(State& st) {
  if (st.forms.form1.C_Blue.item_index != 1) return;
  st.plat.dialogs.message("自動設定を実行します");
  blue_set_m(st);
}

void Rsol_NisClick(State& st) { radio_click(st, SolverRadio::nis, true); }
// The other-solver button does not follow the drag mode of the others.
void Rsol_otherClick(State& st) { radio_click(st, SolverRadio::other, false); }
void E_ELFClick(State& st) { solve_color_set(st); }
void rsol_neiClick(State& st) { radio_click(st, SolverRadio::nei, true); }
void Rsol_FrontClick(State& st) { radio_click(st, SolverRadio::front, true); }
void Rsol_MarcClick(State& st) { radio_click(st, SolverRadio::marc, true); }
void Rsol_ABAQClick(State& st) { radio_click(st, SolverRadio::abaq, true); }
void rsol_calClick(State& st) {
  if (st.app.Qz_mode) return;
  radio_click(st, SolverRadio::cal, true);
}
void rsol_elfClick(State& st, bool blue) { radio_click(st, blue ? SolverRadio::blue : SolverRadio::elf, true); }

void Combo_staticClick(State& st) {
  const double code = st.solver.solver_code();
  // Nearest integer with halves to the even neighbour, as the tenths were rounded when set.
  const double f = std::fabs(code - std::nearbyint(code));
  for (int j = 0; j < 5; ++j) {
    if (std::fabs(f - 0.1 * j) <= 0.001) {
      st.forms.form1.Combo_static.select(j);
      return;
    }
  }
}

void auto_mode(State& st, bool on) {
  auto& f1 = st.forms.form1;
  // 1-2. The drag mode of rsol_nei, which the other radio buttons (not Rsol_other) copy.
  st.solver.radio_auto_drag = on;
  if (on) {
    for (gui::Panel* b : check_buttons(f1)) {
      b->bevel_outer = gui::bvRaised;
      b->bevel_width = 1;
    }
    layout(st);
  }
  // 3.
  for (gui::Panel* b : check_buttons(f1))
    if (b->bevel_outer == gui::bvLowered) b->bevel_width = 2;
}

void solver_panel_captions(State& st) {
  auto& f1 = st.forms.form1;
  const struct {
    gui::Control* control;
    const char* ja;
    const char* en;
  } captions[] = {
      {&f1.a_panel3, "ソルバー設定", "Set Solver"},
      {&f1.sol_Set_panel, "設定(保存)", "Set"},
      {&f1.sol_close_panel, "閉じる", "Close"},
      {&f1.panel37, "ワークフォルダ", "WORK FOLDER"},
      {&f1.panel38, "バッチファイル", "Batch File"},
      {&f1.panel39, "バッチ編集ファイル", "Batch Making File"},
      {&f1.run_limit_label, "計算時間の上限（時間）", "Run time limit (hours)"},
      {&f1.y_solve, "ポストデータ（ソルバー指定）　&", "Select Solver"},
  };
  for (const auto& c : captions) c.control->caption = st.english_ui ? c.en : c.ja;
  // The rows' label boxes; only the other-solver row has a text of each language.
  const struct {
    gui::Edit* box;
    const char* text;
  } labels[] = {
      {&f1.T_Nei, "NEi-Nastran"}, {&f1.T_Nis, "NISA-II"},     {&f1.T_Spooles, "CalculiX-2"},
      {&f1.T_Marc, "Marc"},       {&f1.t_ABAQ, "ABAQUS"},     {&f1.t_Cal, "CalculiX-1"},
      {&f1.T_Front, "FrontISTR"}, {&f1.T_Blue, "blueCFD"},    {&f1.T_elf, "ELF"},
  };
  for (const auto& l : labels) l.box->set_text(l.text);
  f1.T_Other.set_text(st.english_ui ? "Using Batch making Script" : "Other　バッチ編集ファイルを用いてバッチファイルを設定");
  for (gui::Panel* b : check_buttons(f1)) b->caption = st.english_ui ? "Check" : "確認";
  f1.run_limit.items.assign({"1", "6", "24", "72", no_limit_text(st)});
  // The batch-editing box says "not used" in the interface language until a template is chosen.
  if (f1.Edit23.text() == "未使用" || f1.Edit23.text() == "No use") f1.Edit23.set_text(st.english_ui ? "No use" : "未使用");
}

void attach_solver_panel(State& st, SettingsSave save) {
  auto& f = st.forms.form1;
  solver_panel_captions(st);
  show_run_limit(st);
  f.y_solve.on_click = [&st] { y_solveClick(st); };
  f.sol_Set_panel.on_click = [&st, save] { sol_Set_panelClick(st, save); };
  f.sol_close_panel.on_click = [&st] { sol_close_panelClick(st); };
  f.a_panelM.on_mouse_down = [&st](int, unsigned, int x, int y) { a_panelMMouseDown(st, x, y); };
  f.a_panelM.on_mouse_move = [&st](unsigned, int x, int y) { a_panelMMouseMove(st, x, y); };
  f.a_panelM.on_mouse_up = [&st](int, unsigned, int, int) { a_panelMMouseUp(st); };
  f.c_NEi.on_click = [&st] { c_NEiClick(st); };
  f.C_NIS.on_click = [&st] { C_NISClick(st); };
  f.C_ABAQ.on_click = [&st] { C_ABAQClick(st); };
  f.c_cal.on_click = [&st] { c_calClick(st); };
  f.d_cal.on_click = [&st] { c_calClick(st); };
  f.C_Spooles.on_click = [&st] { C_SpoolesClick(st); };
  f.c_elf.on_click = [&st] { c_elfClick(st); };
  f.C_Blue.on_click = [&st] { C_BlueClick(st); };
  f.Rsol_Nis.on_click = [&st] { Rsol_NisClick(st); };
  f.Rsol_other.on_click = [&st] { Rsol_otherClick(st); };
  f.rsol_nei.on_click = [&st] { rsol_neiClick(st); };
  f.Rsol_Front.on_click = [&st] { Rsol_FrontClick(st); };
  f.Rsol_Marc.on_click = [&st] { Rsol_MarcClick(st); };
  f.Rsol_ABAQ.on_click = [&st] { Rsol_ABAQClick(st); };
  f.rsol_cal.on_click = [&st] { rsol_calClick(st); };
  f.rsol_elf.on_click = [&st] { rsol_elfClick(st, false); };
  f.Rsol_Blue.on_click = [&st] { rsol_elfClick(st, true); };
  f.E_ELF.on_click = [&st] { E_ELFClick(st); };
  f.Combo_static.on_click = [&st] { Combo_staticClick(st); };
}

}  // namespace solver
