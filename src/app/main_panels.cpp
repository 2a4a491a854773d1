/*
 * Shows, recolours and closes the solver and size settings panels of the main window, and connects
 * the size routines to their callers. attach_main_panels is the entry: it fills handler slots and
 * click events, and the other functions run later through these. The size routines work on a local
 * SizeSettings, so each wrapper loads it from State, calls the routine and copies the result back.
 * The solver panel's colour theme has no variable of its own; it lives in the width of
 * sol_close_panel.
 */
#include "app/main_panels.h"

#include <algorithm>

#include "app/size_settings.h"
#include "core/command_handlers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "gui/widgets.h"
#include "forms/forms.h"
#include "ui/startup_panel.h"
#include "view/picture_state.h"

namespace app {

namespace {

int bottom(const gui::Control& c) { return c.top + c.height; }

}  // namespace

// Width 73 gives theme 3, while 80 has last digit 0 and gives 5. The result stays within 1..5 for
// every input, negative widths included, and the colour table index relies on that.
int solver_panel_theme(int close_width) {
  const int theme = close_width % 10;
  return theme >= 1 && theme <= 5 ? theme : 5;
}

void solve_panel_set(State& st) {
  auto& f = st.forms;
  // 1.-2.
  f.form1_solver.SWork_panel.visible = f.form1_solver.a_panel3.visible = true;
  // The placement runs while either check panel is still disabled, and its last line enables both.
  // Later calls therefore leave the panels where they are and only change the colours.
  if (!f.form1_solver.P_NEi.enabled || !f.form1_solver.P_Nis.enabled) {
    f.form1_solver.sol_close_panel.top = f.form1_solver.sol_Set_panel.top = f.form1_solver.a_panel3.top;
    f.form1_solver.a_panel.left = f.form1_params.Batch_Panel.left;
    // The panel sits 4 above the batch panel but no higher than 3 below i_Panel. With the batch
    // panel at 300 and a height of 200 the top is 96; with a height of 260 it would be 36, so an
    // i_Panel ending at 50 holds it at 53.
    f.form1_solver.a_panel.top = std::max(f.form1_params.Batch_Panel.top - f.form1_solver.a_panel.height - 4, bottom(f.form1_modes.i_Panel) + 3);
    f.form1_solver.P_NEi.enabled = f.form1_solver.P_Nis.enabled = true;
  }
  // 3. The next theme.
  f.form1_solver.sol_close_panel.width += 1;
  // Width 75 becomes 76 and is set to 71, theme 1, so the width runs through 71..75. The test is
  // for exactly 76: a width starting above 75 would never come back into that range.
  if (f.form1_solver.sol_close_panel.width == 76) f.form1_solver.sol_close_panel.width = 71;
  const int theme = solver_panel_theme(f.form1_solver.sol_close_panel.width);
  // 4.
  struct Theme {
    gui::Color panel, panel_m, work, check, close;
  };
  // Rows stand in theme order 1..5, and the values in a row follow the field order of Theme.
  static const Theme kThemes[5] = {
      {gui::rgb(65, 20, 0), gui::rgb(255, 225, 125), gui::rgb(120, 0, 100), gui::rgb(245, 200, 210), gui::rgb(235, 205, 255)},
      {gui::rgb(0, 40, 0), gui::rgb(235, 255, 185), gui::rgb(0, 80, 0), gui::rgb(235, 255, 220), gui::rgb(205, 255, 225)},
      {gui::rgb(0, 10, 75), gui::rgb(155, 235, 255), gui::rgb(25, 0, 80), gui::rgb(205, 230, 255), gui::rgb(185, 225, 255)},
      {gui::rgb(50, 0, 50), gui::rgb(255, 235, 205), gui::rgb(50, 0, 50), gui::rgb(255, 165, 205), gui::rgb(255, 255, 210)},
      {gui::rgb(0, 0, 50), gui::rgb(255, 215, 255), gui::rgb(0, 50, 0), gui::rgb(225, 195, 255), gui::rgb(225, 225, 255)},
  };
  const Theme& t = kThemes[theme - 1];
  f.form1_solver.a_panel.color = t.panel;
  f.form1_solver.a_panelM.color = t.panel_m;
  f.form1_solver.SWork_panel.color = t.work;
  f.form1_solver.P_NEi.color = t.check;
  f.form1_solver.sol_close_panel.color = t.close;
  // 5.
  f.form1_solver.sol_Set_panel.color = f.form1_solver.sol_close_panel.color;
  for (gui::Panel* p : {&f.form1_solver.sol_close_panel, &f.form1_solver.sol_Set_panel}) {
    p->bevel_outer = gui::bvRaised;
    p->font.color = gui::clBlack;
  }
  // These panels copy the colour of P_NEi, so the loop has to stay behind the line that gives
  // P_NEi its theme colour.
  for (gui::Panel* p : {&f.form1_solver.P_blue, &f.form1_solver.P_ELF, &f.form1_solver.P_Nis, &f.form1_solver.P_spooles, &f.form1_solver.P_Marc, &f.form1_solver.P_ABAQ, &f.form1_solver.p_cal, &f.form1_solver.p_front})
    p->color = f.form1_solver.P_NEi.color;
}

void button_panel_set(State& st) {
  auto& f = st.forms;
  auto& p = f.form1_sets.Set_Whole_Style;
  // 1.
  f.form1_filter.Edit20.font.color = gui::rgb(150, 150, 150);
  for (gui::Control* c : {(gui::Control*)&f.form1_panels.View_touroku_win, (gui::Control*)&f.form1_panels.j_onof_p}) {
    c->enabled = false;
    c->font.color = gui::rgb(128, 128, 128);
  }
  for (gui::Control* c : {(gui::Control*)&f.form1_read.Front_Adv_Keikoku, (gui::Control*)&f.form1_panels.Location_Teikei}) {
    c->enabled = true;
    c->font.color = gui::clBlack;
  }
  // 2.-3.
  f.form1_window.height = std::max(f.form1_window.height, p.top + p.height + 150);
  // The solver panel shares its left edge with the batch panel, set in solve_panel_set, so batch
  // left plus solver width plus 6 clears it. With the solver panel hidden the left edge is 60.
  p.left = f.form1_solver.a_panel.visible ? f.form1_params.Batch_Panel.left + f.form1_solver.a_panel.width + 6 : 60;
  p.top = std::max(f.form1_params.Batch_Panel.top - p.height - 30, 60);
  // 4.
  for (gui::Edit* e : {&f.form1_filter.Edit21, &f.form1_panels.Edit24, &f.form1_panels.Edit26, &f.form1_panels.Edit37, &f.form1_panels.Edit38, &f.form1_panels.Edit39, &f.form1_panels.Edit40, &f.form1_panels.Edit41, &f.form1_panels.Edit42})
    e->font.color = f.form1_filter.Edit20.font.color;
  f.form1_panels.Panel41.color = f.form1_panels.Panel27.color = gui::clBtnFace;
  for (gui::Panel* x : {&f.form1_panels.Panel42, &f.form1_panels.Panel43, &f.form1_panels.Panel87, &f.form1_panels.Panel60, &f.form1_panels.teikei_setp, &f.form1_panels.Panel62, &f.form1_panels.Panel63, &f.form1_panels.Panel64,
                        &f.form1_panels.Panel65, &f.form1_panels.Panel66, &f.form1_panels.Panel67, &f.form1_panels.Panel68})
    x->color = f.form1_panels.Panel41.color;
  // Colours are passed on from panel to panel: Panel41 and Panel27 are set first, and the others
  // read them. Moving a line up would hand on the old colour.
  f.form1_panels.Panel31.color = f.form1_panels.Panel34.color = f.form1_panels.Panel27.color;
  f.form1_panels.Panel41.font.color = f.form1_filter.Edit20.font.color;
  for (gui::Panel* x : {&f.form1_panels.Panel42, &f.form1_panels.Panel43, &f.form1_panels.Panel87, &f.form1_panels.Panel60, &f.form1_panels.teikei_setp, &f.form1_panels.Panel62, &f.form1_panels.Panel63, &f.form1_panels.Panel64,
                        &f.form1_panels.Panel65, &f.form1_panels.Panel66, &f.form1_panels.Panel67, &f.form1_panels.Panel68, &f.form1_panels.Panel27, &f.form1_panels.Panel31, &f.form1_panels.Panel34})
    x->font.color = f.form1_panels.Panel41.font.color;
  // 5.
  const int frame_w = f.form1_window.width - f.form1_window.client_w;
  // The frame's share is measured before the client width changes and added back afterwards. A
  // window 816 wide with a client width of 800 has 16 of frame; grown to a client width of 900 it
  // becomes 916 wide.
  f.form1_window.client_w = std::max(f.form1_window.client_w, p.left + p.width + 20);
  f.form1_window.width = f.form1_window.client_w + frame_w;
  p.visible = true;
}

// The start-script, PrePost and item widths of the settings file are the truth; the applying
// routine works on a copy that is written back.
void haba_Size_c_kept(State& st) {
  // Only the four panel widths go in and come back. Whatever haba_Size_c changes in the other
  // fields of this copy is dropped when the function returns.
  SizeSettings s;
  const auto& kept = st.settings.panel_width_set;
  for (std::size_t k = 0; k < 4; ++k) s.panel_width_set[k] = kept[k];
  haba_Size_c(st, s);
  for (std::size_t k = 0; k < 4; ++k) st.settings.panel_width_set[k] = s.panel_width_set[k];
}

void Panel30Click(State& st) {
  auto& f = st.forms;
  Edit20_21_Check(st);
  // A text of two characters or fewer is replaced: "99" becomes "152", "100" stays. This has to
  // come before haba_Size_c_kept, which applies the sizes.
  for (gui::Edit* e : {&f.form1_filter.Edit20, &f.form1_filter.Edit21})
    if (e->text().size() <= 2) e->set_text("152");
  f.form1_panels.Panel30.bevel_outer = gui::bvLowered;
  f.form1_panels.Panel30.color = gui::rgb(55, 25, 25);
  f.form1_panels.Panel30.font.color = gui::clWhite;
  // The pressed look is only set as properties so far; handling the waiting messages here lets the
  // window paint it before the pauses.
  st.gui.process_messages();
  core::WaitTime_2(st, 0.1);
  haba_Size_c_kept(st);
  f.form1_read.Front_Adv_Keikoku.enabled = true;
  f.form1_panels.Set_Whole_Style_drag_auto = true;
  core::WaitTime_2(st, 0.7);
  f.form1_sets.Set_Whole_Style.color = gui::rgb(155, 205, 255);
  f.form1_sets.Set_Whole_Style.visible = false;
}

// The font size's label heights belong to the picture's boxes and the last offered size to the
// settings: the size routines work on a copy that is written back.
namespace {
// Loads the three values that keep_sizes stores again. A field added to one of the two functions
// has to be added to the other, or its change is lost.
SizeSettings kept_sizes(const State& st) {
  SizeSettings s;
  s.saved_font_size = st.settings.saved_font_size;
  s.label_box_h = st.picture.label_box_h;
  s.maxmin_line_h = st.picture.maxmin_line_h;
  return s;
}
void keep_sizes(State& st, const SizeSettings& s) {
  st.settings.saved_font_size = s.saved_font_size;
  st.picture.label_box_h = s.label_box_h;
  st.picture.maxmin_line_h = s.maxmin_line_h;
}
}  // namespace

// The click handlers hold a reference to State, so State has to outlive the controls. The slot
// functions capture nothing and get State as an argument; those that need no number leave the
// second parameter unnamed.
void attach_main_panels(State& st) {
  auto& f = st.forms;
  st.handlers.solve_panel_set = &solve_panel_set;
  f.form1_menus.kidou_mac.on_click = [&st] { ui::kidou_macClick(st, &button_panel_set); };
  f.form1_panels.Panel30.on_click = [&st] { Panel30Click(st); };
  st.settings.slots.Edit20_21_Check = [](State& s, std::int32_t) { Edit20_21_Check(s); };
  st.settings.slots.haba_Size_c = [](State& s, std::int32_t) { haba_Size_c_kept(s); };
  st.settings.slots.panel_size_check = [](State& s, std::int32_t) { panel_size_check(s); };
  st.settings.slots.font_size_set = [](State& s, std::int32_t size) {
    SizeSettings z = kept_sizes(s);
    font_size_set(s, z, size);
    keep_sizes(s, z);
  };
  st.settings.slots.font_size_set_b = [](State& s, std::int32_t size) {
    SizeSettings z = kept_sizes(s);
    font_size_set_b(s, z, size);
    keep_sizes(s, z);
  };
  // The order matters, because the position gives the size: index 0 is 9 and index 3, fsize_12, is
  // 12.
  gui::MenuItem* const sizes[] = {&f.form1_menus.fsize_9,  &f.form1_menus.fsize_10, &f.form1_menus.fsize_11,
                                  &f.form1_menus.fsize_12, &f.form1_menus.fsize_13, &f.form1_menus.fsize_14};
  // Each handler keeps its own copy of the size and looks the slot up at the click, so a slot
  // function replaced later is the one that runs.
  for (int k = 0; k < 6; ++k)
    sizes[k]->on_click = [&st, size = 9 + k] { st.settings.slots.font_size_set_b(st, size); };
  f.form1_menus.FIX1.on_click = [&st] { st.forms.form1_menus.FIX1.checked = !st.forms.form1_menus.FIX1.checked; };
}

}  // namespace app
