#include "script/busy_state.h"

#include <array>
#include <string>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace script {

namespace {

// Greys (false) or restores (true) the Close item of the main window's system menu.
void system_menu(State& st, bool free) { st.forms.form1_window.system_close_enabled = free; }

// The filter bar and the view control window, with their controls and their greyed or ready
// look.
void companions(State& st, bool filter_bar, bool view_window) {
  st.forms.form4.enabled = filter_bar;
  st.forms.form7.enabled = view_window;
  if (st.handlers.Form4_True) st.handlers.Form4_True(st, filter_bar);
  if (st.handlers.Form7_True) st.handlers.Form7_True(st, view_window);
}

// The filter bar and the view control window take input only when free, and not while a busy
// switch still holds them (the filter bar is held by bpal_visi alone).
void companions_free(State& st, bool free) {
  const auto& held = st.script.run.busy_held;
  companions(st, free && !held[1], free && !held[0] && !held[1]);
}

// Records whether switch `which` (0 pal_visi, 1 bpal_visi) holds the window busy, and answers
// whether the controls both switches set may be freed: an inner operation's free switch leaves
// them busy while an operation of the other switch still runs (a stop pressed during a contour
// plot frees the window only when the plot has ended, so that its close button cannot end the
// program under the plot).
bool shared_free(State& st, int which, bool free) {
  auto& held = st.script.run.busy_held;
  held[std::size_t(which)] = !free;
  return free && !held[std::size_t(1 - which)];
}

// The thirteen post-processing controls that the build controls' hide disables.
std::array<gui::Control*, 13> post_controls(State& st) {
  auto& f = st.forms.form11;
  return {&f.b_button, &f.Panel1, &f.Panel2, &f.h_up,   &f.h_down,  &f.BitBtn1,  &f.BitBtn2,
          &f.BitBtn7,  &f.BitBtn8, &f.BitBtn9, &f.BitBtn10, &f.BitBtn11, &f.BitBtn12};
}

// para_combo, Edit1 .. Edit10 and Button1, in the order of build_ctl_saved.
std::array<gui::Control*, 12> build_controls(State& st) {
  auto& f = st.forms;
  return {&f.form1_para.para_combo, &f.form1_coords.Edit1, &f.form1_coords.Edit2, &f.form1_coords.Edit3, &f.form1_coords.Edit4,  &f.form1_coords.Edit5,
          &f.form1_coords.Edit6,      &f.form1_coords.Edit7, &f.form1_coords.Edit8, &f.form1_coords.Edit9, &f.form1_coords.Edit10, &f.form1_build.Button1};
}

// Button4, Button8 and the parameter window's build buttons follow the main build button.
void follow_build_button(State& st, bool also_para_combo) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  const bool v = f1.form1_build.Button1.visible;
  for (gui::Control* c : {&f17.Button1, &f17.Button4, &f17.Button8, &f1.form1_build.Button4, &f1.form1_build.Button8}) c->visible = v;
  if (also_para_combo) f1.form1_para.para_combo.visible = v;
}

// The stop buttons of the parameter window and of the script window follow the main one.
void follow_stop_button(State& st) {
  const bool v = st.forms.form1_busy.Teisi.visible;
  st.forms.form17.Teisi.visible = v;
  st.forms.form2.teisi.visible = v;
}

}  // namespace

bool hyouji_visible(const State& st, bool vis) { return vis && st.forms.form1_window.client_w >= 780; }

bool window_held(const State& st) { return st.script.run.busy_held[0] || st.script.run.busy_held[1]; }

bool sweep_running(const State& st) { return st.forms.form1_panels.kpanel2.font.color == gui::clBlue; }

bool param_1_check(const State& st) {
  const auto ends_with = [](const std::string& t, const char* suffix) {
    const std::string x(suffix);
    if (t.size() < x.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      char c = t[t.size() - x.size() + i];
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      if (c != x[i]) return false;
    }
    return true;
  };
  const auto& e = st.forms.form13.Para_Edit_E;
  return e.color != gui::clWhite && (ends_with(e.text(), ".txt") || ends_with(e.text(), ".csv"));
}

bool result_view(const State& st) {
  return st.forms.form11.visible && st.forms.form4.e_scale.font.color != gui::clRed;
}

void pal_visi(State& st, int k) {
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  // The priority-script monitor keeps the window busy, with the stop button.
  if (k == 1 && f1.form1_toprow.yusen_panel.visible) k = 2;
  const bool v = k == 1;
  if (k == 1) {
    f1.form1_params.nyuryoku_but.bevel_outer = gui::bvRaised;
    st.view.nyuryoku_on = false;
    core::call(st, st.settings.slots.nyuryoku_color);
  }
  if (v && sweep_running(st)) return;
  const bool shared = shared_free(st, 0, v);
  if (v) {
    f1.form1_progress.ProgressBar1.visible = false;
    f1.form1_params.Batch_Panel.enabled = true;
  }
  system_menu(st, shared);
  for (gui::Control* c : {static_cast<gui::Control*>(&f1.form1_view.j_panel), static_cast<gui::Control*>(&f1.form1_menus.Dread),
                          static_cast<gui::Control*>(&f1.form1_menus.y_solve)})
    c->enabled = v;
  for (gui::Control* c : {static_cast<gui::Control*>(&f1.form1_menus.settei), static_cast<gui::Control*>(&f1.form1_read.hyouji_k),
                          static_cast<gui::Control*>(&f1.form1_read.Output), static_cast<gui::Control*>(&f1.form1_menus.File1),
                          static_cast<gui::Control*>(&f1.form1_read.Version_info)})
    c->visible = shared;
  for (gui::Control* c : {static_cast<gui::Control*>(&f1.form1_toprow.BitBtn1), static_cast<gui::Control*>(&f1.form1_toprow.BitBtn2),
                          static_cast<gui::Control*>(&f1.form1_panels.Panel_UP), static_cast<gui::Control*>(&f1.form1_panels.Panel_DN)})
    c->visible = v;
  // The script window.
  f2.memo_macro.enabled = v;
  for (gui::Control* c : {static_cast<gui::Control*>(&f2.SaveBtn), static_cast<gui::Control*>(&f2.open_btn),
                          static_cast<gui::Control*>(&f2.Sakusei_Start), static_cast<gui::Control*>(&f2.ken_b1),
                          static_cast<gui::Control*>(&f2.ken_b2), static_cast<gui::Control*>(&f2.script_combo),
                          static_cast<gui::Control*>(&f2.kensaku_combo_2), static_cast<gui::Control*>(&f2.quit_combo),
                          static_cast<gui::Control*>(&f2.quit_1kt)})
    c->visible = v;
  f2.Button1.visible = false;
  if (f2.quit_combo.items.size() > 0 && f2.quit_combo.text() == f2.quit_combo.items[0]) f2.quit_1kt.visible = false;
  for (gui::Control* c : {static_cast<gui::Control*>(&f2.Edit_Num), static_cast<gui::Control*>(&f2.Edit_Tikan),
                          static_cast<gui::Control*>(&f2.top_Migi_panel)})
    c->visible = v;
  f2.List_file.enabled = v;
  f2.List_Shori_File.enabled = v;
  for (gui::Control* c : {static_cast<gui::Control*>(&f2.edit_bnum), static_cast<gui::Control*>(&f2.N2),
                          static_cast<gui::Control*>(&f2.macro0), static_cast<gui::Control*>(&f2.macrok0),
                          static_cast<gui::Control*>(&f2.henshuu), static_cast<gui::Control*>(&f2.Draw),
                          static_cast<gui::Control*>(&f2.Font2)})
    c->visible = v;
  // The view control window, and the run-time controls of the main window it locks. The zoom
  // buttons stay hidden while busy, as the first steps left them: the emergency button reads
  // them hidden as the sign of a window left busy.
  st.forms.form7.enabled = shared;
  if (st.handlers.batch_panel_true) st.handlers.batch_panel_true(st, v);
  if (!v) f1.form1_toprow.BitBtn1.visible = f1.form1_toprow.BitBtn2.visible = false;
  // Parameter-read menus.
  f1.form1_coords.RfOvant.visible = false;
  f1.form1_coords.Read_Para.visible = false;
  if (v && st.app.Qz_mode) f1.form1_coords.RfOvant.visible = f1.form1_panels.read_para_QZ_Nomi.enabled;
  if (v && f1.form1_coords.Read_para_Tolva.enabled) {
    // After a stop the read is offered only while a parameter file is in force.
    f1.form1_coords.Read_Para.visible = st.stop_flag ? param_1_check(st) : true;
    f1.form1_coords.RfOvant.visible = false;
  }
  f2.m_saku.enabled = v;
  f2.m_sakua.enabled = v;
  // The build button stays hidden in the result view.
  f1.form1_build.Button1.visible = result_view(st) ? false : v;
  follow_build_button(st, true);
  // Stop button.
  if (k == 1) {
    f1.form1_busy.Teisi.visible = false;
    f1.form1_view.hyouji.visible = hyouji_visible(st, shared);
  } else {
    f1.form1_busy.Teisi.visible = k == 2;
  }
  if (f1.form1_toprow.yusen_panel.visible) f1.form1_busy.Teisi.visible = false;
  follow_stop_button(st);
}

void bpal_visi(State& st, int k) {
  auto& f1 = st.forms;
  auto& f11 = st.forms.form11;
  const bool free = k == 1;
  const bool shared = shared_free(st, 1, free);
  system_menu(st, shared);
  f1.form1_solver.batch_Panel_n2.enabled = free;
  for (gui::Control* c : {&f1.form1_menus.File1, &f1.form1_read.Output, &f1.form1_menus.settei, &f1.form1_read.hyouji_k, &f1.form1_read.Version_info}) c->visible = shared;
  if (free) {
    f1.form1_view.hyouji.visible = hyouji_visible(st, shared);
  } else {
    f1.form1_view.hyouji.visible = false;
    f1.form1_coords.Read_Para.visible = false;
  }
  if (st.app.Qz_mode)
    f1.form1_coords.RfOvant.visible = f1.form1_panels.read_para_QZ_Nomi.enabled;
  else
    f1.form1_coords.Read_Para.visible = f1.form1_coords.Read_para_Tolva.enabled;
  for (gui::Control* c : {static_cast<gui::Control*>(&f11.BitBtn1), static_cast<gui::Control*>(&f11.BitBtn2),
                          static_cast<gui::Control*>(&f11.BitBtn7), static_cast<gui::Control*>(&f11.BitBtn8),
                          static_cast<gui::Control*>(&f11.BitBtn9), static_cast<gui::Control*>(&f11.BitBtn10),
                          static_cast<gui::Control*>(&f11.BitBtn11), static_cast<gui::Control*>(&f11.BitBtn12),
                          static_cast<gui::Control*>(&f11.BitBtn16), static_cast<gui::Control*>(&f11.CheckBox1),
                          static_cast<gui::Control*>(&f11.CheckBox2), static_cast<gui::Control*>(&f11.b_button),
                          static_cast<gui::Control*>(&f11.Bpanel2), static_cast<gui::Control*>(&f11.h_up),
                          static_cast<gui::Control*>(&f11.h_down)})
    c->enabled = free;
  companions(st, free, shared);
}

void Button_shoukyo(State& st) {
  auto saved = build_controls(st);
  auto& remembered = st.script.run.build_ctl_saved;
  for (std::size_t i = 0; i < saved.size(); ++i) remembered[i] = saved[i]->visible;
  Button_shoukyo_x(st);
}

void Button_shoukyo_x(State& st) {
  if (sweep_running(st)) return;
  auto& f1 = st.forms.form1_build;
  for (gui::Control* c : build_controls(st)) c->visible = false;
  f1.Button4.visible = false;
  f1.Button8.visible = false;
  for (gui::Control* c : post_controls(st)) c->enabled = false;
  companions_free(st, false);
}

void Button_Draw(State& st) {
  if (sweep_running(st)) return;
  const auto& remembered = st.script.run.build_ctl_saved;
  auto controls = build_controls(st);
  const bool build_was_shown = remembered[11];
  for (std::size_t i = 0; i < controls.size(); ++i) controls[i]->visible = build_was_shown && remembered[i];
  follow_build_button(st, false);
  // A contour plot stopped from its own pump still holds the post-processing panel.
  for (gui::Control* c : post_controls(st)) c->enabled = !st.script.run.busy_held[1];
  companions_free(st, true);
  st.forms.form2.memo_macro.enabled = true;
}

void all_button_del(State& st) {
  auto& f1 = st.forms;
  f1.form1_read.Output_2.enabled = false;
  for (gui::Control* c : {static_cast<gui::Control*>(&f1.form1_para.para_combo), static_cast<gui::Control*>(&f1.form1_build.Button1),
                          static_cast<gui::Control*>(&f1.form1_build.Button4), static_cast<gui::Control*>(&f1.form1_build.Button8),
                          static_cast<gui::Control*>(&f1.form1_coords.Edit1), static_cast<gui::Control*>(&f1.form1_coords.Edit2),
                          static_cast<gui::Control*>(&f1.form1_coords.Edit3), static_cast<gui::Control*>(&f1.form1_coords.Edit4),
                          static_cast<gui::Control*>(&f1.form1_coords.Edit5), static_cast<gui::Control*>(&f1.form1_coords.Edit6),
                          static_cast<gui::Control*>(&f1.form1_coords.Edit7), static_cast<gui::Control*>(&f1.form1_params.renzoku),
                          static_cast<gui::Control*>(&st.forms.form17.renzoku)})
    c->visible = false;
}

void bpanel_bw(State& st, bool bw) {
  auto& f1 = st.forms;
  const gui::Color marked = bw ? gui::clWhite : core::RColor(110, 175, 175);
  const gui::Color other = bw ? gui::clBlack : core::RColor(128, 128, 128);
  if (!bw) {
    f1.form1_params.renzoku.visible = false;
    st.forms.form17.renzoku.visible = false;
  }
  for (int i = 1; i <= 30; ++i) {
    auto& b = f1.form1_window.control<gui::Panel>("e_mac_" + std::to_string(i));
    b.font.color = b.bevel_outer == gui::bvLowered ? marked : other;
  }
}

void bpanel_gray(State& st) {
  bpanel_bw(st, false);
  // The model shown is no longer the current start-up slot's: the slot number turns negative, so
  // that steps and mark sizes chosen now are not kept as that slot's.
  core::call(st, st.settings.slots.current_slot_off);
}

void hide_emergency_buttons(State& st) {
  auto& f1 = st.forms.form1_view;
  for (gui::Control* c : {static_cast<gui::Control*>(&f1.kinkyuu_panel_R1), static_cast<gui::Control*>(&f1.kinkyuu_panel_L1),
                          static_cast<gui::Control*>(&f1.kinkyuu_panel_ST),
                          static_cast<gui::Control*>(&st.forms.form2.kinkyuu_panel_4),
                          static_cast<gui::Control*>(&st.forms.form2.kinkyuu_panel_5),
                          static_cast<gui::Control*>(&st.forms.form17.kinkyuu_panel_3)})
    c->visible = false;
}

namespace {

// The stop sequence shared by the stop button and the emergency buttons.
void stop_sequence(State& st) {
  auto& f1 = st.forms.form1_busy;
  Teisi_Push(st, true);
  st.stop_flag = true;
  st.script.run.hozon_flag[0] = false;
  st.view.men_sort_req = 1;
  st.solver.runs.calc_running = false;
  st.script.run.panel_lock = 0;
  f1.B_teisi.visible = false;
  f1.b_teisi_2.visible = false;
  pal_visi(st, 1);
  Button_Draw(st);
}

}  // namespace

void TeisiClick(State& st) {
  if (st.model.node_count <= 100 && st.forms.form1_build.Button4.visible) return;
  stop_sequence(st);
}

void kinkyuu_panel_R1Click(State& st) {
  auto& f1 = st.forms;
  if (st.model.node_count > 100 || !f1.form1_build.Button4.visible) {
    stop_sequence(st);
    return;
  }
  const bool teisi = f1.form1_busy.Teisi.visible;
  const bool bitbtn_off = !f1.form1_toprow.BitBtn1.enabled || !f1.form1_toprow.BitBtn1.visible;
  const bool build_off = !f1.form1_build.Button1.enabled || !f1.form1_build.Button1.visible;
  if (bitbtn_off && build_off) {
    // Nothing runs on this path: a switch left holding the window busy lets go of it too.
    st.script.run.busy_held = {};
    pal_visi(st, 1);
    Button_Draw(st);
    f1.form1_busy.Teisi.visible = teisi;
  }
}

void statusbar3_top_set(State& st) {
  auto& f1 = st.forms;
  auto& sb3 = f1.form1_status.StatusBar3;
  bool show = true;
  if (f1.form1_menus.spanel_2.checked) show = false;
  if (f1.form1_menus.spanel_3.checked) show = true;
  if (sb3.visible || !show) return;
  f1.form1_toprow.Macro_Panel.top = f1.form1_window.client_h - sb3.height - f1.form1_toprow.Macro_Panel.height - f1.form1_status.StatusBar1.height - 1;
  f1.form1_view.j_panel.top = f1.form1_view.kyoyou_panel.top - f1.form1_view.j_panel.height - 1;
  f1.form1_toprow.KI_panel_1.top = f1.form1_toprow.Macro_Panel.top + f1.form1_toprow.Macro_Panel.height - f1.form1_toprow.KI_panel_1.height;
  sb3.visible = true;
  if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
}

void statusbar3_end_set(State& st) {
  auto& f1 = st.forms;
  // A sweep's builds keep the bar until the sweep ends.
  if (st.forms.form17.Edit12.font.color == gui::clBlue) return;
  if (!f1.form1_status.StatusBar3.visible || !(f1.form1_menus.spanel_2.checked || f1.form1_menus.spanel_3.checked)) return;
  f1.form1_status.StatusBar3.visible = false;
  if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
}

}  // namespace script
