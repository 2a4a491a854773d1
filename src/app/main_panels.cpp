#include "app/main_panels.h"

#include <algorithm>

#include "app/size_settings.h"
#include "core/command_handlers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1.h"
#include "forms/forms.h"
#include "ui/startup_panel.h"

namespace app {

namespace {

int bottom(const gui::Control& c) { return c.top + c.height; }

}  // namespace

int solver_panel_theme(int close_width) {
  const int theme = close_width % 10;
  return theme >= 1 && theme <= 5 ? theme : 5;
}

void solve_panel_set(State& st) {
  auto& f = st.forms.form1;
  // 1.-2.
  f.SWork_panel.visible = f.a_panel3.visible = true;
  if (!f.P_NEi.enabled || !f.P_Nis.enabled) {
    f.sol_close_panel.top = f.sol_Set_panel.top = f.a_panel3.top;
    f.a_panel.left = f.Batch_Panel.left;
    f.a_panel.top = std::max(f.Batch_Panel.top - f.a_panel.height - 4, bottom(f.i_Panel) + 3);
    f.P_NEi.enabled = f.P_Nis.enabled = true;
  }
  // 3. The next theme.
  f.sol_close_panel.width += 1;
  if (f.sol_close_panel.width == 76) f.sol_close_panel.width = 71;
  const int theme = solver_panel_theme(f.sol_close_panel.width);
  // 4.
  struct Theme {
    gui::Color panel, panel_m, work, check, close;
  };
  static const Theme kThemes[5] = {
      {gui::rgb(65, 20, 0), gui::rgb(255, 225, 125), gui::rgb(120, 0, 100), gui::rgb(245, 200, 210), gui::rgb(235, 205, 255)},
      {gui::rgb(0, 40, 0), gui::rgb(235, 255, 185), gui::rgb(0, 80, 0), gui::rgb(235, 255, 220), gui::rgb(205, 255, 225)},
      {gui::rgb(0, 10, 75), gui::rgb(155, 235, 255), gui::rgb(25, 0, 80), gui::rgb(205, 230, 255), gui::rgb(185, 225, 255)},
      {gui::rgb(50, 0, 50), gui::rgb(255, 235, 205), gui::rgb(50, 0, 50), gui::rgb(255, 165, 205), gui::rgb(255, 255, 210)},
      {gui::rgb(0, 0, 50), gui::rgb(255, 215, 255), gui::rgb(0, 50, 0), gui::rgb(225, 195, 255), gui::rgb(225, 225, 255)},
  };
  const Theme& t = kThemes[theme - 1];
  f.a_panel.color = t.panel;
  f.a_panelM.color = t.panel_m;
  f.SWork_panel.color = t.work;
  f.P_NEi.color = t.check;
  f.sol_close_panel.color = t.close;
  // 5.
  f.sol_Set_panel.color = f.sol_close_panel.color;
  for (gui::Panel* p : {&f.sol_close_panel, &f.sol_Set_panel}) {
    p->bevel_outer = gui::bvRaised;
    p->font.color = gui::clBlack;
  }
  for (gui::Panel* p : {&f.P_blue, &f.P_ELF, &f.P_Nis, &f.P_spooles, &f.P_Marc, &f.P_ABAQ, &f.p_cal, &f.p_front})
    p->color = f.P_NEi.color;
}

void button_panel_set(State& st) {
  auto& f = st.forms.form1;
  auto& p = f.Set_Whole_Style;
  // 1.
  f.Edit20.font.color = gui::rgb(150, 150, 150);
  for (gui::Control* c : {(gui::Control*)&f.View_touroku_win, (gui::Control*)&f.j_onof_p}) {
    c->enabled = false;
    c->font.color = gui::rgb(128, 128, 128);
  }
  for (gui::Control* c : {(gui::Control*)&f.Front_Adv_Keikoku, (gui::Control*)&f.Location_Teikei}) {
    c->enabled = true;
    c->font.color = gui::clBlack;
  }
  // 2.-3.
  f.height = std::max(f.height, p.top + p.height + 150);
  p.left = f.a_panel.visible ? f.Batch_Panel.left + f.a_panel.width + 6 : 60;
  p.top = std::max(f.Batch_Panel.top - p.height - 30, 60);
  // 4.
  for (gui::Edit* e : {&f.Edit21, &f.Edit24, &f.Edit26, &f.Edit37, &f.Edit38, &f.Edit39, &f.Edit40, &f.Edit41, &f.Edit42})
    e->font.color = f.Edit20.font.color;
  f.Panel41.color = f.Panel27.color = gui::clBtnFace;
  for (gui::Panel* x : {&f.Panel42, &f.Panel43, &f.Panel87, &f.Panel60, &f.teikei_setp, &f.Panel62, &f.Panel63, &f.Panel64,
                        &f.Panel65, &f.Panel66, &f.Panel67, &f.Panel68})
    x->color = f.Panel41.color;
  f.Panel31.color = f.Panel34.color = f.Panel27.color;
  f.Panel41.font.color = f.Edit20.font.color;
  for (gui::Panel* x : {&f.Panel42, &f.Panel43, &f.Panel87, &f.Panel60, &f.teikei_setp, &f.Panel62, &f.Panel63, &f.Panel64,
                        &f.Panel65, &f.Panel66, &f.Panel67, &f.Panel68, &f.Panel27, &f.Panel31, &f.Panel34})
    x->font.color = f.Panel41.font.color;
  // 5.
  const int frame_w = f.width - f.client_w;
  f.client_w = std::max(f.client_w, p.left + p.width + 20);
  f.width = f.client_w + frame_w;
  p.visible = true;
}

// The start-script, PrePost and item widths of the settings file are the truth; the applying
// routine works on a copy that is written back.
void haba_Size_c_kept(State& st) {
  SizeSettings s;
  const auto& kept = st.settings.panel_width_set;
  for (std::size_t k = 0; k < 4; ++k) s.panel_width_set[k] = kept[k];
  haba_Size_c(st, s);
  for (std::size_t k = 0; k < 4; ++k) st.settings.panel_width_set[k] = s.panel_width_set[k];
}

void Panel30Click(State& st) {
  auto& f = st.forms.form1;
  Edit20_21_Check(st);
  for (gui::Edit* e : {&f.Edit20, &f.Edit21})
    if (e->text().size() <= 2) e->set_text("152");
  f.Panel30.bevel_outer = gui::bvLowered;
  f.Panel30.color = gui::rgb(55, 25, 25);
  f.Panel30.font.color = gui::clWhite;
  st.gui.process_messages();
  core::WaitTime_2(st, 0.1);
  haba_Size_c_kept(st);
  f.Front_Adv_Keikoku.enabled = true;
  f.Set_Whole_Style_drag_auto = true;
  core::WaitTime_2(st, 0.7);
  f.Set_Whole_Style.color = gui::rgb(155, 205, 255);
  f.Set_Whole_Style.visible = false;
}

void attach_main_panels(State& st) {
  auto& f = st.forms.form1;
  st.handlers.solve_panel_set = &solve_panel_set;
  f.kidou_mac.on_click = [&st] { ui::kidou_macClick(st, &button_panel_set); };
  f.Panel30.on_click = [&st] { Panel30Click(st); };
  st.settings.slots.Edit20_21_Check = [](State& s, std::int32_t) { Edit20_21_Check(s); };
  st.settings.slots.haba_Size_c = [](State& s, std::int32_t) { haba_Size_c_kept(s); };
  f.FIX1.on_click = [&st] { st.forms.form1.FIX1.checked = !st.forms.form1.FIX1.checked; };
}

}  // namespace app
