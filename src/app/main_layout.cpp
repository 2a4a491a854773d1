#include "app/main_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/info_window.h"
#include "app/size_settings.h"
#include "core/app_state.h"
#include "heatx/exchanger_place.h"
#include "core/mesh_state.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/THELP.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "gui/canvas.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/forms.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "script/busy_state.h"
#include "script/messages.h"
#include "script/script_window_support.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "solver/batch_slots.h"
#include "ui/param_compare.h"
#include "ui/startup_panel.h"
#include "view/back_buffer.h"
#include "view/painting.h"

namespace app {

namespace {

int right(const gui::Control& c) { return c.left + c.width; }
int bottom(const gui::Control& c) { return c.top + c.height; }
// The nearest integer, halves to the even neighbour.
int round_even(double v) { return int(std::nearbyint(v)); }
bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A panel a user opens over the picture (the batch slots, the solver settings, the size settings,
// the text panel) keeps the window large enough to show it whole, left of the right-hand column
// of view buttons and tool panels and above the start-script panel and the status bars: a
// smaller window would put the panel over those controls or cut it.
// The controls the rule looks at, found by name once: the pump runs the rule once per face while a
// contour is painted, and fifteen name searches a face were a twentieth of a million-face contour.
struct FitControls {
  std::array<const gui::Control*, 8> column{};
  std::array<const gui::Control*, 3> rows{};
  std::array<const gui::Control*, 4> panels{};
  explicit FitControls(const gui::Form& w) {
    std::size_t k = 0;
    for (const char* name : {"BitBtn_hida", "Panel_UP", "Panel_DN", "j_panel", "KI_panel_1", "kyoyou_panel", "taiseki_1", "kpanel"})
      column[k++] = &w.control(name);
    k = 0;
    for (const char* name : {"Macro_Panel", "StatusBar1", "StatusBar3"}) rows[k++] = &w.control(name);
    k = 0;
    // The batch panel first: it is itself one of the bottom rows.
    for (const char* name : {"Batch_Panel", "a_panel", "Set_Whole_Style", "e_panel"}) panels[k++] = &w.control(name);
  }
};

void opened_panels_fit(const gui::Form& w, const FitControls& fit, int& nw, int& nh) {
  const int frame_w = w.width - w.client_w, frame_h = w.height - w.client_h;
  // The right-hand column stands at fixed distances from the client's right edge.
  int column = 0;
  for (const gui::Control* c : fit.column)
    if (c->visible) column = std::max(column, w.client_w - c->left);
  // The bottom rows stand at fixed distances from the client's bottom edge.
  int rows = 0;
  for (const gui::Control* c : fit.rows)
    if (c->visible) rows = std::max(rows, w.client_h - c->top);
  for (std::size_t k = 0; k < fit.panels.size(); ++k) {
    const gui::Control& p = *fit.panels[k];
    if (!p.visible) continue;
    nw = std::max(nw, right(p) + column + 2 + frame_w);
    if (k != 0) nh = std::max(nh, bottom(p) + rows + 2 + frame_h);
  }
}

}  // namespace

void FormCanResize(State& st, int& nw, int& nh) {
  auto& f = st.forms;
  const int frame_w = f.form1_window.width - f.form1_window.client_w;
  // 1.
  f.form1_view.kinkyuu_panel_R1.left = nw - f.form1_view.kinkyuu_panel_R1.width - frame_w - 6;
  // 2. Only the program's own captions (Tolvanrix, QV-Ovant, QZ-Ovant) get the rest.
  const bool own = !f.form1_window.caption.empty() && (f.form1_window.caption[0] == 'T' || f.form1_window.caption[0] == 'Q');
  if (f.form1_coords.BitBtn_hida.visible && f.form1_modes.Iro_panel.visible && own) {
    const int sb3 = f.form1_status.StatusBar3.visible ? f.form1_status.StatusBar3.height : 0;
    // 3.-4.
    if (f.form1_sets.Set_Whole_Style.visible) nw = std::max(nw, right(f.form1_sets.Set_Whole_Style) + 30);
    nw = std::max(nw, st.app.Qz_mode ? 800 : 630);
    opened_panels_fit(f.form1_window, FitControls(f.form1_window), nw, nh);
    // 5. A fixed size, unless a script set the width (the size text then shows silver).
    auto& info = st.forms.form13;
    if (info.Edit32.color != gui::clSilver) {
      const int fixed_h = haba_takasa(st, false);
      const int fixed_w = haba_takasa(st, true);
      const gui::Color shown = info.Edit32.font.color;
      const std::string& now = st.script.run.macro_file_now;
      const std::string& prio = info.Edit24.text();
      // No script shown is no priority script: two empty paths do not fix the size (else every
      // start with the default size text "900-600" could not be resized).
      const bool same_script = !now.empty() && (prio == now || platform::names_equal_ignoring_case(
                                                                    platform::cp932_to_utf8(prio), platform::cp932_to_utf8(now)));
      if ((shown == gui::clBlue && same_script) || shown == gui::clRed) {
        nh = fixed_h;
        nw = fixed_w;
      }
    }
    // 6. The start-script panel never reaches beyond a narrower window and spreads again in a
    // wider one; a panel update in progress keeps it as it is.
    if (!st.script.run.panel_lock) {
      if (nw < f.form1_window.width)
        f.form1_toprow.Macro_Panel.width = std::min(f.form1_toprow.Macro_Panel.width, nw - f.form1_toprow.Macro_Panel.left - frame_w);
      else if (nw > f.form1_window.width)
        ui::Macro_panel_size_set(st);
    }
    // 7.
    nh = f.form1_sets.Set_Whole_Style.visible ? std::max(nh, bottom(f.form1_sets.Set_Whole_Style) + 150) : std::max(nh, sb3 + 350);
    // 8.
    f.form1_toprow.KI_panel_1.visible =
        !(f.form1_view.j_panel.visible && nh < f.form1_panels.taiseki_1.height + f.form1_toprow.KI_panel_1.height + sb3 + 313);
  }
  // 9.
  if (f.form1_params.Batch_Panel2.visible) solver::BZset_x(st);
}

void FormResize(State& st) {
  auto& f = st.forms;
  Form1_resize_je(st);
  edit_button_location(st);
  ui::Macro_panel_size_set(st);
  ui::macro_panel_place(st);
  if (f.form1_solver.BitBtn_migi.visible) f.form1_view.hyouji.visible = script::hyouji_visible(st, true);
}

void Form1_resize_je(State& st) {
  auto& f = st.forms;
  const int W = f.form1_window.width;
  // 1.-3.
  f.form1_toprow.BitBtn2.width = W < 1000 ? 36 : 39;
  f.form1_toprow.BitBtn1.width = f.form1_toprow.BitBtn2.width;
  f.form1_progress.ProgressBar1.width = std::clamp(std::max((W - 700) / 2, 0) + 100, 220, 285);
  if (!f.form1_busy.b_teisi_2.visible) f.form1_busy.Teisi.left = right(f.form1_progress.ProgressBar1) + 20;
  // 4. The language's row layout.
  Form1_resize_lang(st);
  // 5.-6.
  Panel_56_set(st);
  f.form1_menus.Panel51.left = f.form1_window.client_w - f.form1_menus.Panel51.width - 2;
  // The start-script show button stays above the panel it shows (or the batch panel) wherever the
  // layout has moved them, so that it never stands on their buttons.
  ui::macro_panel_place(st);
}

void Form1_resize_lang(State& st) {
  auto& f = st.forms;
  const bool en = st.english_ui;
  const int CW = f.form1_window.client_w, CH = f.form1_window.client_h;
  // 2. The view buttons.
  if (en) {
    f.form1_coords.BitBtn_hida.height = f.form1_solver.BitBtn_migi.height = 23;
    f.form1_coords.BitBtn_chuo.height = 19;
    f.form1_coords.BitBtn_ueue.height = f.form1_coords.BitBtn_sita.height = 20;
  }
  f.form1_coords.BitBtn_hida.left = CW - 2 - (f.form1_coords.BitBtn_sita.width + 2 * f.form1_coords.BitBtn_hida.width);
  f.form1_coords.BitBtn_sita.left = f.form1_coords.BitBtn_ueue.left = en ? right(f.form1_coords.BitBtn_hida) : f.form1_coords.BitBtn_hida.left + 30;
  f.form1_solver.BitBtn_migi.left = right(f.form1_coords.BitBtn_sita);
  f.form1_coords.BitBtn_ueue.top = 100;
  f.form1_coords.BitBtn_hida.top = bottom(f.form1_coords.BitBtn_ueue);
  f.form1_solver.BitBtn_migi.top = f.form1_coords.BitBtn_hida.top;
  f.form1_coords.BitBtn_sita.top = bottom(f.form1_coords.BitBtn_hida);
  f.form1_coords.BitBtn_chuo.top = f.form1_solver.BitBtn_migi.top + (en ? 2 : 3);
  f.form1_coords.BitBtn_chuo.left = f.form1_coords.BitBtn_sita.left + 4;
  f.form1_coords.BitBtn_chuo.width = f.form1_coords.BitBtn_ueue.width - 8;
  // 3. The filter-slot buttons.
  for (gui::Panel* p : {&f.form1_panels.Panel_UP, &f.form1_panels.Panel_DN}) p->set_bounds(CW - 1 - 25, p->top, 25, 14);
  f.form1_panels.Panel_UP.top = f.form1_modes.i_Panel.top - 1 - f.form1_panels.Panel_UP.height;
  f.form1_panels.Panel_DN.top = bottom(f.form1_modes.i_Panel) - 1;
  // 4. The top command row.
  f.form1_busy.Teisi.top = 1;
  f.form1_build.Button1.top = f.form1_build.Button4.top = f.form1_build.Button8.top = f.form1_busy.Teisi.top;
  if (en) {
    f.form1_build.Button1.height = f.form1_build.Button4.height = f.form1_build.Button8.height = f.form1_busy.Teisi.height = 21;
    f.form1_toprow.BitBtn1.left = CW - f.form1_toprow.BitBtn2.width - 130;
    f.form1_toprow.BitBtn2.left = right(f.form1_toprow.BitBtn1);
  } else if (f.form1_params.Script_Demo.checked) {
    f.form1_busy.Teisi.left = 1;
    f.form1_busy.Teisi.top = 200;
  }
  // 1., 5. The picture and the view centre follow the window.
  view::picture_follow_window(st);
  // 6.-7.
  solver::BZset_x(st);
  script::pane_set(st);
  f.form1_choices.out_panel.top = bottom(f.form1_modes.i_Panel) + 4;
  // 8. The registered-view strip.
  f.form1_view.t_Panel.left = CW - 2 - f.form1_para.sansho_para_panel.width - f.form1_view.t_Panel.width - 12;
  f.form1_view.t_Panel.top = f.form1_coords.BitBtn_sita.top + 30;
  // 9. The start-script panel above the status bars.
  f.form1_toprow.Macro_Panel.left = 1;
  f.form1_toprow.Macro_Panel.top = CH - (f.form1_status.StatusBar3.visible ? f.form1_status.StatusBar3.height : 0) - f.form1_toprow.Macro_Panel.height - f.form1_status.StatusBar1.height - 1;
  if (!en) {
    f.form1_view.j_panel.left = CW - 2 - f.form1_view.j_panel.width;
    f.form1_view.j_panel.top = bottom(f.form1_toprow.Macro_Panel) - f.form1_view.j_panel.height;
  }
  // 10. The message line above the highest of the batch panel, the cylinder and the step panels.
  f.form1_busy.Edit11.left = f.form1_toprow.Macro_Panel.left + 1;
  f.form1_busy.Edit11.width = CW - 2 - f.form1_busy.Edit11.left - 2;
  int highest = std::min(f.form1_view.j_panel.top, f.form1_toprow.KI_panel_1.top);
  if (f.form1_params.Batch_Panel.visible) highest = std::min(highest, f.form1_params.Batch_Panel.top);
  f.form1_busy.Edit11.top = highest - 2 - f.form1_busy.Edit11.height;
  // 11.-12.
  heatx::qv_panel_top_set(st);
  f.form1_view.qv_panel.left = f.form1_toprow.Macro_Panel.left;
  f.form1_busy.b_teisi_2.left = f.form1_coords.Edit1.left - 1;
  f.form1_busy.b_teisi_2.width = f.form1_toprow.BitBtn1.left - 10 - f.form1_busy.b_teisi_2.left;
  f.form1_coords.smooz.left = right(f.form1_busy.Teisi) + 40;
}

void Panel_56_set(State& st) {
  auto& f = st.forms;
  const int H = f.form1_window.height, W = f.form1_window.width, CW = f.form1_window.client_w;
  constexpr int gap = 6;
  const int R = CW - 1;
  // 1. The cylindrical-system panel's contents.
  if (H > 700) {
    f.form1_coords.zahyou_suu_panel.visible = true;
    f.form1_coords.zahyou_suu_panel.top = bottom(f.form1_coords.entou_small);
    f.form1_coords.edit36.top = f.form1_coords.zahyou_suu_panel.top;
    f.form1_coords.edit36.height = f.form1_coords.zahyou_suu_panel.height;
    f.form1_coords.edit36.left = right(f.form1_coords.zahyou_suu_panel);
    f.form1_panels.zent_hyouji.top = bottom(f.form1_coords.zahyou_suu_panel);
  } else {
    f.form1_coords.zahyou_suu_panel.visible = false;
    f.form1_panels.zent_hyouji.top = bottom(f.form1_coords.entou_small);
    f.form1_coords.edit36.left = right(f.form1_coords.Entou_Large);
    f.form1_coords.edit36.top = f.form1_coords.Entou_Large.top;
    f.form1_coords.edit36.height = f.form1_coords.entou_small.top - f.form1_coords.Entou_Large.top;
  }
  // 2.
  f.form1_view.Editk.left = right(f.form1_view.Panel70) + 1;
  f.form1_view.Editk.width = right(f.form1_filter.ent_hyouji) - f.form1_view.Editk.left;
  f.form1_coords.edit36.width = right(f.form1_coords.j_Panel_2) - f.form1_coords.edit36.left;
  f.form1_filter.ent_hyouji.top = f.form1_panels.zent_hyouji.top;
  f.form1_coords.j_Panel_2.height = bottom(f.form1_panels.zent_hyouji) - f.form1_coords.j_Panel_2.top;
  f.form1_view.j_panel.height = f.form1_coords.j_Panel_2.height + 2 * f.form1_coords.j_Panel_2.top;
  // 3. The evaluation strip.
  f.form1_params.hyouka_panel_1.width = f.form1_view.j_panel.width;
  f.form1_params.hyouka_panel_1.height = 15;
  f.form1_params.hyouka_panel_1B.width = f.form1_params.hyouka_panel_1.width - 4;
  f.form1_params.hyouka_panel_1B.top = 1;
  f.form1_params.hyouka_panel_1B.height = f.form1_params.hyouka_panel_1.height - 2 * f.form1_params.hyouka_panel_1B.top;
  int hh = 0;
  if (f.form1_params.hyouka_panel_1.visible) {
    f.form1_params.hyouka_panel_1.top = bottom(f.form1_toprow.Macro_Panel) - f.form1_params.hyouka_panel_1.height;
    hh = f.form1_params.hyouka_panel_1.height + 1;
  }
  // 4. Surface sets.
  f.form1_choices.Combo_men.width = 80;
  f.form1_panels.surface_red.left = right(f.form1_choices.Combo_men) + 2;
  f.form1_panels.surface_blue.left = right(f.form1_panels.surface_red);
  f.form1_choices.men_setp.width = right(f.form1_panels.surface_blue) + 3;
  // 5. Output cards.
  f.form1_menus.out_BT_Blue.left = f.form1_choices.out_panel.width - f.form1_menus.out_BT_Blue.width - 3;
  f.form1_menus.Out_BT_Red.left = f.form1_menus.out_BT_Blue.left - f.form1_menus.Out_BT_Red.width;
  f.form1_choices.Combo_OUT.width = f.form1_menus.Out_BT_Red.left - 2 - f.form1_choices.Combo_OUT.left;
  // 6.
  f.form1_params.Batch_Panel.left = f.form1_toprow.Macro_Panel.left;
  // 7. The top-right buttons.
  f.form1_params.nyuryoku_but.left = CW - f.form1_params.nyuryoku_but.width - 2;
  f.form1_toprow.Panel40.left = f.form1_params.nyuryoku_but.left - f.form1_toprow.Panel40.width;
  f.form1_toprow.BitBtn2.left = CW - (f.form1_toprow.Panel40.width + f.form1_params.nyuryoku_but.width + 2 * f.form1_toprow.BitBtn2.width) + 26;
  f.form1_toprow.BitBtn1.left = f.form1_toprow.BitBtn2.left - f.form1_toprow.BitBtn1.width;
  f.form1_toprow.Panel44.left = f.form1_toprow.BitBtn1.left - 10 - f.form1_toprow.Panel44.width;
  f.form1_toprow.Panel44.top = f.form1_toprow.BitBtn1.top;
  f.form1_params.torikomi_2.top = bottom(f.form1_coords.BitBtn_sita) + 50;
  // 8. The option row, right to left.
  f.form1_modes.i_Panel.left = f.form1_panels.Panel_UP.left - 7 - f.form1_modes.i_Panel.width;
  f.form1_modes.elf_panel.left = f.form1_modes.i_Panel.left - f.form1_modes.elf_panel.width;
  f.form1_modes.i_Panel_3.left = f.form1_modes.i_Panel.width - f.form1_modes.i_Panel_3.width - 3;
  f.form1_modes.Iro_panel.left = f.form1_modes.elf_panel.left - gap - f.form1_modes.Iro_panel.width;
  f.form1_choices.out_panel.left = f.form1_modes.Iro_panel.left;
  f.form1_choices.out_panel.width = right(f.form1_solver.BitBtn_migi) - f.form1_choices.out_panel.left;
  // 9.
  f.form1_view.kyoyou_panel.left = R - f.form1_view.j_panel.width - 2;
  // 10. The selection panels.
  f.form1_sets.NodeElem_setp.left = f.form1_modes.Iro_panel.left - gap - f.form1_sets.NodeElem_setp.width;
  f.form1_choices.face_p.left = (f.form1_sets.NodeElem_setp.visible ? f.form1_sets.NodeElem_setp.left : f.form1_modes.Iro_panel.left) - gap - f.form1_choices.face_p.width;
  f.form1_view.mesh_h.left = f.form1_choices.face_p.left - gap - f.form1_view.mesh_h.width;
  const gui::Control* before = &f.form1_modes.Iro_panel;
  for (const gui::Control* c : {(const gui::Control*)&f.form1_sets.NodeElem_setp, (const gui::Control*)&f.form1_choices.face_p,
                                (const gui::Control*)&f.form1_view.mesh_h})
    if (c->visible) before = c;
  f.form1_choices.men_setp.left = before->left - gap - f.form1_choices.men_setp.width;
  // 11. The right-hand column, bottom up.
  f.form1_view.kyoyou_panel.top = bottom(f.form1_toprow.Macro_Panel) - hh - f.form1_view.kyoyou_panel.height;
  f.form1_view.j_panel.left = R - f.form1_view.j_panel.width - 2;
  f.form1_view.j_panel.top = f.form1_view.kyoyou_panel.top - 1 - f.form1_view.j_panel.height;
  f.form1_params.hyouka_panel_1.left = f.form1_toprow.KI_panel_1.left = f.form1_params.kpanel.left = f.form1_view.j_panel.left;
  // 12.-13.
  if (st.mesh.cyl_sys_count[1] == 0) {
    f.form1_view.j_panel.visible = false;
    f.form1_toprow.KI_panel_1.top = f.form1_view.kyoyou_panel.top - (hh + 1) - f.form1_toprow.KI_panel_1.height;
    if (f.form1_panels.taiseki_1.visible) f.form1_params.kpanel.top = f.form1_toprow.Macro_Panel.top - 1 - f.form1_params.kpanel.height;
  } else {
    f.form1_view.j_panel.visible = true;
    f.form1_toprow.KI_panel_1.top = f.form1_view.j_panel.top - 1 - f.form1_toprow.KI_panel_1.height;
    if (f.form1_panels.taiseki_1.visible) f.form1_params.kpanel.top = f.form1_toprow.KI_panel_1.top;
  }
  if (!f.form1_panels.taiseki_1.visible) {
    f.form1_params.kpanel.top = f.form1_toprow.KI_panel_1.top - 1 - f.form1_params.kpanel.height;
    f.form1_params.kpanel.left = f.form1_view.j_panel.left;
  } else {
    f.form1_params.kpanel.left = f.form1_view.j_panel.left - 1 - f.form1_params.kpanel.width;
  }
  // 14.
  f.form1_params.torikomi.left = f.form1_choices.out_panel.left - gap - f.form1_params.torikomi.width;
  f.form1_params.torikomi.top = f.form1_modes.i_Panel.top - 1 - f.form1_params.torikomi.height;
  f.form1_params.torikomi_2.left = f.form1_params.torikomi.left - gap - f.form1_params.torikomi_2.width;
  f.form1_params.torikomi_2.top = f.form1_params.torikomi.top;
  // 15.
  if (st.app.Qz_mode) heatx::qv_panel_top_set(st);
  f.form1_params.Batch_Panel.top = f.form1_toprow.Macro_Panel.top - 2 - f.form1_params.Batch_Panel.height;
  f.form1_params.Batch_Panel2.top = f.form1_params.Batch_Panel.top;
  // 16. The CalculiX static-solver combo.
  const double code = st.post.solver_code;
  if (!st.app.Qz_mode && f.form1_solver.rsol_cal.checked() && f.form1_read.Output_2.enabled && std::fabs(code - 40.2) < 0.3) {
    f.form1_solver.Combo_static.visible = true;
    f.form1_solver.Combo_static.width = 100;
    f.form1_solver.Combo_static.top = bottom(f.form1_params.Batch_Panel) - f.form1_solver.Combo_static.height;
    f.form1_solver.Combo_static.left = right(f.form1_toprow.Macro_Panel) - f.form1_solver.Combo_static.width;
  } else {
    f.form1_solver.Combo_static.visible = false;
  }
  // 17. The area and volume panel.
  f.form1_panels.taiseki_1.left = f.form1_view.j_panel.left;
  int above = f.form1_view.j_panel.top;
  if (f.form1_toprow.KI_panel_1.visible && f.form1_view.j_panel.visible) above = std::min(f.form1_toprow.KI_panel_1.top, f.form1_view.j_panel.top);
  else if (f.form1_toprow.KI_panel_1.visible) above = f.form1_toprow.KI_panel_1.top;
  f.form1_panels.taiseki_1.top = above - 1 - f.form1_panels.taiseki_1.height;
  // 18. The comparison columns beside the value boxes. (The start-panel toggle keeps the place
  // its own show and hide give it: placed here it would stand over the picture.)
  ui::para_style_x(st);
  // 19. The solid-direction panel.
  if (code == 25 && st.forms.form11.visible) {
    f.form1_view.mesh_h.visible = true;
  } else {
    f.form1_view.mesh_h.visible = false;
    const int limit = 1070 + (f.form1_sets.NodeElem_setp.visible ? 150 : 0) - (code == 25 ? 65 : 0);
    if (f.form1_choices.face_p.visible && W > limit) f.form1_view.mesh_h.visible = true;
  }
}

void edit_button_location(State& st) {
  auto& f = st.forms;
  if (!f.form1_build.Button8.visible) return;
  // 1.-2.
  if (f.form1_window.width < 800) {
    f.form1_view.Panel26.visible = false;
    f.form1_para.para_combo.left = f.form1_view.Panel26.left + 1;
  } else {
    f.form1_view.Panel26.visible = true;
    f.form1_para.para_combo.left = right(f.form1_view.Panel26) + 1;
  }
  f.form1_para.para_combo.width = std::max(f.form1_progress.ProgressBar1.width, 150);
  // 3. The ten value boxes in a chain.
  gui::Edit* const boxes[] = {&f.form1_coords.Edit1, &f.form1_coords.Edit2, &f.form1_coords.Edit3, &f.form1_coords.Edit4, &f.form1_coords.Edit5,
                              &f.form1_coords.Edit6, &f.form1_coords.Edit7, &f.form1_coords.Edit8, &f.form1_coords.Edit9, &f.form1_coords.Edit10};
  const int box_w = round_even((f.form1_para.para_combo.width - 170) / 20.0) + 32;
  int x = right(f.form1_para.para_combo);
  for (gui::Edit* e : boxes) {
    e->width = box_w;
    e->left = x;
    e->top = f.form1_coords.Edit1.top;
    x += box_w;
  }
  // 4. After the last visible box (Edit1 counts even when hidden).
  int last = 0;
  for (int k = 1; k < 10; ++k)
    if (boxes[k]->visible) last = k;
  static constexpr int kGapAfter[10] = {30, 28, 24, 18, 12, 8, 8, 8, 8, 8};
  f.form1_build.Button8.left = right(*boxes[last]) + kGapAfter[last];
  // 5.
  f.form1_build.Button4.left = right(f.form1_build.Button8);
  f.form1_build.Button1.left = right(f.form1_build.Button4);
  f.form1_params.renzoku.left = right(f.form1_build.Button1) + 7;
  f.form1_params.renzoku.top = f.form1_build.Button1.top + (f.form1_build.Button1.height - f.form1_params.renzoku.height) / 2;
  // 6.
  if (f.form1_params.renzoku.visible) {
    if (f.form1_toprow.BitBtn1.left < right(f.form1_params.renzoku) + 5) f.form1_toprow.BitBtn1.left = right(f.form1_params.renzoku) + 5;
    f.form1_toprow.BitBtn2.left = right(f.form1_toprow.BitBtn1);
  }
}

void edit_box_place_length(State& st) {
  auto& f = st.forms;
  // 1.
  f.form1_view.Edit_box.top = f.form1_view.nryk_hyojyo.top = f.form1_choices.out_panel.top;
  // 2. The right limit.
  int lim = right(f.form1_modes.i_Panel);
  if (f.form1_view.Edit_box.top < bottom(f.form1_coords.BitBtn_sita) + 5) lim = f.form1_coords.BitBtn_hida.left;
  if (f.form1_view.Edit_box.top < bottom(f.form1_choices.out_panel)) lim = f.form1_choices.out_panel.left;
  // 3. The length.
  int L = 400;
  if (all_digits(f.form1_panels.Edit45.text()) && f.form1_panels.Edit45.text().size() < 9)
    L = std::min(std::max(std::stoi(f.form1_panels.Edit45.text()), 200), lim - 160);
  else
    f.form1_panels.Edit45.set_text("400");
  // 4.
  f.form1_filter.Panel55.left = 3;
  f.form1_filter.Edit_min_D.left = right(f.form1_filter.Panel55) + 2;
  if (f.form1_filter.Edit_mid_d.visible) {
    f.form1_filter.edit_max_d.width = round_even(0.38 * L);
    f.form1_filter.Edit_mid_d.width = L - 2 * f.form1_filter.edit_max_d.width;
  } else {
    f.form1_filter.edit_max_d.width = round_even(0.5 * L);
    f.form1_filter.Edit_mid_d.width = 100;
  }
  f.form1_filter.Edit_min_D.width = f.form1_filter.edit_max_d.width;
  // 5.
  f.form1_filter.Edit_mid_d.left = f.form1_filter.Edit_min_D.left + L - f.form1_filter.Edit_mid_d.width;
  f.form1_filter.edit_max_d.left = right(f.form1_filter.Edit_min_D);
  f.form1_filter.f4_edit_set.left = right(f.form1_filter.Edit_mid_d) + 3;
  f.form1_view.Edit_box.width = right(f.form1_filter.f4_edit_set) + 3;
  // 6. The help window's picture of the strip shows the same boxes.
  f.help.Edit_min_D.width = f.form1_filter.Edit_min_D.width;
  f.help.edit_max_d.width = f.form1_filter.edit_max_d.width;
  f.help.Edit_mid_d.width = f.form1_filter.Edit_mid_d.width;
  // 7.-8.
  const int pair_w = f.form1_view.Edit_box.width + f.form1_view.nryk_hyojyo.width;
  switch (f.form1_filter.set_min_max_f4.item_index) {
    case 0: f.form1_view.nryk_hyojyo.left = lim - pair_w - 8; break;
    case 1: f.form1_view.nryk_hyojyo.left = ((lim - f.form1_params.Batch_Panel.left) - pair_w) / 2; break;
    case 2: f.form1_view.nryk_hyojyo.left = f.form1_params.Batch_Panel.left; break;
    default: break;
  }
  f.form1_view.Edit_box.left = right(f.form1_view.nryk_hyojyo);
}

void redraw_at_new_size(State& st) {
  const gui::Canvas& shown = st.view.BakBMP;
  // Nothing drawn yet, or the size the picture already has: nothing to redraw. While a run or a
  // contour holds the window, its own drawing ends with the picture at the new size.
  if (shown.width() < 1 || shown.height() < 1) return;
  if (shown.width() == view::picture_width(st) && shown.height() == view::picture_height(st)) return;
  if (st.script.run.panel_lock || script::window_held(st)) return;
  // The picture fills the window again at once, drawn as the view's own redraw draws it (a
  // held contour stays a contour), instead of a margin until the user presses a draw button.
  view::byouga_x(st);
}

void attach_main_layout(State& st) {
  st.script.messages.Form1_resize_je = [&st] { Form1_resize_je(st); };
  // A panel just opened in a window too small for it (the batch slots, the solver settings, the
  // size settings, the text panel): the window grows through the admission of a resize, which
  // may keep another size (a fixed size), and the resize lays it out.
  st.gui.arrange = [&st, fit = FitControls(st.forms.form1_window)] {
    gui::Form& w = st.forms.form1_window;
    if (!w.visible) return;
    int nw = w.width, nh = w.height;
    opened_panels_fit(w, fit, nw, nh);
    if (nw > w.width || nh > w.height) w.resize(nw, nh);
  };
  st.forms.form1_window.on_can_resize = [&st](int& w, int& h) { FormCanResize(st, w, h); };
  st.forms.form1_window.on_resize = [&st] {
    FormResize(st);
    redraw_at_new_size(st);
  };
  st.forms.form1_read.Front_Adv_Keikoku.on_click = [&st] { Front_Adv_KeikokuClick(st); };
}

}  // namespace app
