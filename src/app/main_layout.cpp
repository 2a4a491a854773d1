#include "app/main_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/info_window.h"
#include "app/size_settings.h"
#include "core/app_state.h"
#include "core/exchanger_panels.h"
#include "core/mesh_state.h"
#include "core/post_state.h"
#include "core/state.h"
#include "forms/TForm1.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/forms.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "script/busy_state.h"
#include "script/messages.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "solver/batch_slots.h"

namespace app {

namespace {

int right(const gui::Control& c) { return c.left + c.width; }
int bottom(const gui::Control& c) { return c.top + c.height; }
// The nearest integer, halves to the even neighbour.
int round_even(double v) { return int(std::nearbyint(v)); }
bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void FormCanResize(State& st, int& nw, int& nh) {
  auto& f = st.forms.form1;
  const int frame_w = f.width - f.client_w;
  // 1.
  f.kinkyuu_panel_R1.left = nw - f.kinkyuu_panel_R1.width - frame_w - 6;
  // 2. Only the program's own captions (Tolvanrix, QV-Ovant, QZ-Ovant) get the rest.
  const bool own = !f.caption.empty() && (f.caption[0] == 'T' || f.caption[0] == 'Q');
  if (f.BitBtn_hida.visible && f.Iro_panel.visible && own) {
    const int sb3 = f.StatusBar3.visible ? f.StatusBar3.height : 0;
    // 3.-4.
    if (f.Set_Whole_Style.visible) nw = std::max(nw, right(f.Set_Whole_Style) + 30);
    nw = std::max(nw, st.app.Qz_mode ? 800 : 630);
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
    // 6. The start-script panel never reaches beyond a narrower window.
    if (nw < f.width)
      f.Macro_Panel.width = std::min(f.Macro_Panel.width, nw - f.Macro_Panel.left - frame_w);
    // 7.
    nh = f.Set_Whole_Style.visible ? std::max(nh, bottom(f.Set_Whole_Style) + 150) : std::max(nh, sb3 + 350);
    // 8.
    f.KI_panel_1.visible =
        !(f.j_panel.visible && nh < f.taiseki_1.height + f.KI_panel_1.height + sb3 + 313);
  }
  // 9.
  if (f.Batch_Panel2.visible) solver::BZset_x(st);
}

void FormResize(State& st) {
  auto& f = st.forms.form1;
  Form1_resize_je(st);
  edit_button_location(st);
  if (f.BitBtn_migi.visible) f.hyouji.visible = script::hyouji_visible(st, true);
}

void Form1_resize_je(State& st) {
  auto& f = st.forms.form1;
  const int W = f.width;
  // 1.-3.
  f.BitBtn2.width = W < 1000 ? 36 : 39;
  f.BitBtn1.width = f.BitBtn2.width;
  f.ProgressBar1.width = std::clamp(std::max((W - 700) / 2, 0) + 100, 220, 285);
  if (!f.b_teisi_2.visible) f.Teisi.left = right(f.ProgressBar1) + 20;
  // 4. The language's row layout.
  Form1_resize_lang(st);
  // 5.-6.
  Panel_56_set(st);
  f.Panel51.left = f.client_w - f.Panel51.width - 2;
}

void Form1_resize_lang(State& st) {
  auto& f = st.forms.form1;
  const bool en = st.english_ui;
  const int CW = f.client_w, CH = f.client_h;
  // 2. The view buttons.
  if (en) {
    f.BitBtn_hida.height = f.BitBtn_migi.height = 23;
    f.BitBtn_chuo.height = 19;
    f.BitBtn_ueue.height = f.BitBtn_sita.height = 20;
  }
  f.BitBtn_hida.left = CW - 2 - (f.BitBtn_sita.width + 2 * f.BitBtn_hida.width);
  f.BitBtn_sita.left = f.BitBtn_ueue.left = en ? right(f.BitBtn_hida) : f.BitBtn_hida.left + 30;
  f.BitBtn_migi.left = right(f.BitBtn_sita);
  f.BitBtn_ueue.top = 100;
  f.BitBtn_hida.top = bottom(f.BitBtn_ueue);
  f.BitBtn_migi.top = f.BitBtn_hida.top;
  f.BitBtn_sita.top = bottom(f.BitBtn_hida);
  f.BitBtn_chuo.top = f.BitBtn_migi.top + (en ? 2 : 3);
  f.BitBtn_chuo.left = f.BitBtn_sita.left + 4;
  f.BitBtn_chuo.width = f.BitBtn_ueue.width - 8;
  // 3. The filter-slot buttons.
  for (gui::Panel* p : {&f.Panel_UP, &f.Panel_DN}) p->set_bounds(CW - 1 - 25, p->top, 25, 14);
  f.Panel_UP.top = f.i_Panel.top - 1 - f.Panel_UP.height;
  f.Panel_DN.top = bottom(f.i_Panel) - 1;
  // 4. The top command row.
  f.Teisi.top = 1;
  f.Button1.top = f.Button4.top = f.Button8.top = f.Teisi.top;
  if (en) {
    f.Button1.height = f.Button4.height = f.Button8.height = f.Teisi.height = 21;
    f.BitBtn1.left = CW - f.BitBtn2.width - 130;
    f.BitBtn2.left = right(f.BitBtn1);
  } else if (f.Script_Demo.checked) {
    f.Teisi.left = 1;
    f.Teisi.top = 200;
  }
  // 6.-7.
  solver::BZset_x(st);
  pane_set(st);
  f.out_panel.top = bottom(f.i_Panel) + 4;
  // 8. The registered-view strip.
  f.t_Panel.left = CW - 2 - f.sansho_para_panel.width - f.t_Panel.width - 12;
  f.t_Panel.top = f.BitBtn_sita.top + 30;
  // 9. The start-script panel above the status bars.
  f.Macro_Panel.left = 1;
  f.Macro_Panel.top = CH - (f.StatusBar3.visible ? f.StatusBar3.height : 0) - f.Macro_Panel.height - f.StatusBar1.height - 1;
  if (!en) {
    f.j_panel.left = CW - 2 - f.j_panel.width;
    f.j_panel.top = bottom(f.Macro_Panel) - f.j_panel.height;
  }
  // 10. The message line above the highest of the batch panel, the cylinder and the step panels.
  f.Edit11.left = f.Macro_Panel.left + 1;
  f.Edit11.width = CW - 2 - f.Edit11.left - 2;
  int highest = std::min(f.j_panel.top, f.KI_panel_1.top);
  if (f.Batch_Panel.visible) highest = std::min(highest, f.Batch_Panel.top);
  f.Edit11.top = highest - 2 - f.Edit11.height;
  // 11.-12.
  core::qv_panel_top_set(st);
  f.qv_panel.left = f.Macro_Panel.left;
  f.b_teisi_2.left = f.Edit1.left - 1;
  f.b_teisi_2.width = f.BitBtn1.left - 10 - f.b_teisi_2.left;
  f.smooz.left = right(f.Teisi) + 40;
}

void Panel_56_set(State& st) {
  auto& f = st.forms.form1;
  const int H = f.height, W = f.width, CW = f.client_w;
  constexpr int gap = 6;
  const int R = CW - 1;
  // 1. The cylindrical-system panel's contents.
  if (H > 700) {
    f.zahyou_suu_panel.visible = true;
    f.zahyou_suu_panel.top = bottom(f.entou_small);
    f.edit36.top = f.zahyou_suu_panel.top;
    f.edit36.height = f.zahyou_suu_panel.height;
    f.edit36.left = right(f.zahyou_suu_panel);
    f.zent_hyouji.top = bottom(f.zahyou_suu_panel);
  } else {
    f.zahyou_suu_panel.visible = false;
    f.zent_hyouji.top = bottom(f.entou_small);
    f.edit36.left = right(f.Entou_Large);
    f.edit36.top = f.Entou_Large.top;
    f.edit36.height = f.entou_small.top - f.Entou_Large.top;
  }
  // 2.
  f.Editk.left = right(f.Panel70) + 1;
  f.Editk.width = right(f.ent_hyouji) - f.Editk.left;
  f.edit36.width = right(f.j_Panel_2) - f.edit36.left;
  f.ent_hyouji.top = f.zent_hyouji.top;
  f.j_Panel_2.height = bottom(f.zent_hyouji) - f.j_Panel_2.top;
  f.j_panel.height = f.j_Panel_2.height + 2 * f.j_Panel_2.top;
  // 3. The evaluation strip.
  f.hyouka_panel_1.width = f.j_panel.width;
  f.hyouka_panel_1.height = 15;
  f.hyouka_panel_1B.width = f.hyouka_panel_1.width - 4;
  f.hyouka_panel_1B.top = 1;
  f.hyouka_panel_1B.height = f.hyouka_panel_1.height - 2 * f.hyouka_panel_1B.top;
  int hh = 0;
  if (f.hyouka_panel_1.visible) {
    f.hyouka_panel_1.top = bottom(f.Macro_Panel) - f.hyouka_panel_1.height;
    hh = f.hyouka_panel_1.height + 1;
  }
  // 4. Surface sets.
  f.Combo_men.width = 80;
  f.surface_red.left = right(f.Combo_men) + 2;
  f.surface_blue.left = right(f.surface_red);
  f.men_setp.width = right(f.surface_blue) + 3;
  // 5. Output cards.
  f.out_BT_Blue.left = f.out_panel.width - f.out_BT_Blue.width - 3;
  f.Out_BT_Red.left = f.out_BT_Blue.left - f.Out_BT_Red.width;
  f.Combo_OUT.width = f.Out_BT_Red.left - 2 - f.Combo_OUT.left;
  // 6.
  f.Batch_Panel.left = f.Macro_Panel.left;
  // 7. The top-right buttons.
  f.nyuryoku_but.left = CW - f.nyuryoku_but.width - 2;
  f.Panel40.left = f.nyuryoku_but.left - f.Panel40.width;
  f.BitBtn2.left = CW - (f.Panel40.width + f.nyuryoku_but.width + 2 * f.BitBtn2.width) + 26;
  f.BitBtn1.left = f.BitBtn2.left - f.BitBtn1.width;
  f.Panel44.left = f.BitBtn1.left - 10 - f.Panel44.width;
  f.Panel44.top = f.BitBtn1.top;
  f.torikomi_2.top = bottom(f.BitBtn_sita) + 50;
  // 8. The option row, right to left.
  f.i_Panel.left = f.Panel_UP.left - 7 - f.i_Panel.width;
  f.elf_panel.left = f.i_Panel.left - f.elf_panel.width;
  f.i_Panel_3.left = f.i_Panel.width - f.i_Panel_3.width - 3;
  f.Iro_panel.left = f.elf_panel.left - gap - f.Iro_panel.width;
  f.out_panel.left = f.Iro_panel.left;
  f.out_panel.width = right(f.BitBtn_migi) - f.out_panel.left;
  // 9.
  f.kyoyou_panel.left = R - f.j_panel.width - 2;
  // 10. The selection panels.
  f.NodeElem_setp.left = f.Iro_panel.left - gap - f.NodeElem_setp.width;
  f.face_p.left = (f.NodeElem_setp.visible ? f.NodeElem_setp.left : f.Iro_panel.left) - gap - f.face_p.width;
  f.mesh_h.left = f.face_p.left - gap - f.mesh_h.width;
  const gui::Control* before = &f.Iro_panel;
  for (const gui::Control* c : {(const gui::Control*)&f.NodeElem_setp, (const gui::Control*)&f.face_p,
                                (const gui::Control*)&f.mesh_h})
    if (c->visible) before = c;
  f.men_setp.left = before->left - gap - f.men_setp.width;
  // 11. The right-hand column, bottom up.
  f.kyoyou_panel.top = bottom(f.Macro_Panel) - hh - f.kyoyou_panel.height;
  f.j_panel.left = R - f.j_panel.width - 2;
  f.j_panel.top = f.kyoyou_panel.top - 1 - f.j_panel.height;
  f.hyouka_panel_1.left = f.KI_panel_1.left = f.kpanel.left = f.j_panel.left;
  // 12.-13.
  if (st.mesh.cyl_sys_count[1] == 0) {
    f.j_panel.visible = false;
    f.KI_panel_1.top = f.kyoyou_panel.top - (hh + 1) - f.KI_panel_1.height;
    if (f.taiseki_1.visible) f.kpanel.top = f.Macro_Panel.top - 1 - f.kpanel.height;
  } else {
    f.j_panel.visible = true;
    f.KI_panel_1.top = f.j_panel.top - 1 - f.KI_panel_1.height;
    if (f.taiseki_1.visible) f.kpanel.top = f.KI_panel_1.top;
  }
  if (!f.taiseki_1.visible) {
    f.kpanel.top = f.KI_panel_1.top - 1 - f.kpanel.height;
    f.kpanel.left = f.j_panel.left;
  } else {
    f.kpanel.left = f.j_panel.left - 1 - f.kpanel.width;
  }
  // 14.
  f.torikomi.left = f.out_panel.left - gap - f.torikomi.width;
  f.torikomi.top = f.i_Panel.top - 1 - f.torikomi.height;
  f.torikomi_2.left = f.torikomi.left - gap - f.torikomi_2.width;
  f.torikomi_2.top = f.torikomi.top;
  // 15.
  if (st.app.Qz_mode) core::qv_panel_top_set(st);
  f.Batch_Panel.top = f.Macro_Panel.top - 2 - f.Batch_Panel.height;
  f.Batch_Panel2.top = f.Batch_Panel.top;
  // 16. The CalculiX static-solver combo.
  const double code = st.post.solver_code;
  if (!st.app.Qz_mode && f.rsol_cal.checked() && f.Output_2.enabled && std::fabs(code - 40.2) < 0.3) {
    f.Combo_static.visible = true;
    f.Combo_static.width = 100;
    f.Combo_static.top = bottom(f.Batch_Panel) - f.Combo_static.height;
    f.Combo_static.left = right(f.Macro_Panel) - f.Combo_static.width;
  } else {
    f.Combo_static.visible = false;
  }
  // 17. The area and volume panel.
  f.taiseki_1.left = f.j_panel.left;
  int above = f.j_panel.top;
  if (f.KI_panel_1.visible && f.j_panel.visible) above = std::min(f.KI_panel_1.top, f.j_panel.top);
  else if (f.KI_panel_1.visible) above = f.KI_panel_1.top;
  f.taiseki_1.top = above - 1 - f.taiseki_1.height;
  // 19. The solid-direction panel.
  if (code == 25 && st.forms.form11.visible) {
    f.mesh_h.visible = true;
  } else {
    f.mesh_h.visible = false;
    const int limit = 1070 + (f.NodeElem_setp.visible ? 150 : 0) - (code == 25 ? 65 : 0);
    if (f.face_p.visible && W > limit) f.mesh_h.visible = true;
  }
}

void edit_button_location(State& st) {
  auto& f = st.forms.form1;
  if (!f.Button8.visible) return;
  // 1.-2.
  if (f.width < 800) {
    f.Panel26.visible = false;
    f.para_combo.left = f.Panel26.left + 1;
  } else {
    f.Panel26.visible = true;
    f.para_combo.left = right(f.Panel26) + 1;
  }
  f.para_combo.width = std::max(f.ProgressBar1.width, 150);
  // 3. The ten value boxes in a chain.
  gui::Edit* const boxes[] = {&f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5,
                              &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9, &f.Edit10};
  const int box_w = round_even((f.para_combo.width - 170) / 20.0) + 32;
  int x = right(f.para_combo);
  for (gui::Edit* e : boxes) {
    e->width = box_w;
    e->left = x;
    e->top = f.Edit1.top;
    x += box_w;
  }
  // 4. After the last visible box (Edit1 counts even when hidden).
  int last = 0;
  for (int k = 1; k < 10; ++k)
    if (boxes[k]->visible) last = k;
  static constexpr int kGapAfter[10] = {30, 28, 24, 18, 12, 8, 8, 8, 8, 8};
  f.Button8.left = right(*boxes[last]) + kGapAfter[last];
  // 5.
  f.Button4.left = right(f.Button8);
  f.Button1.left = right(f.Button4);
  f.renzoku.left = right(f.Button1) + 7;
  f.renzoku.top = f.Button1.top + (f.Button1.height - f.renzoku.height) / 2;
  // 6.
  if (f.renzoku.visible) {
    if (f.BitBtn1.left < right(f.renzoku) + 5) f.BitBtn1.left = right(f.renzoku) + 5;
    f.BitBtn2.left = right(f.BitBtn1);
  }
}

void edit_box_place_length(State& st) {
  auto& f = st.forms.form1;
  // 1.
  f.Edit_box.top = f.nryk_hyojyo.top = f.out_panel.top;
  // 2. The right limit.
  int lim = right(f.i_Panel);
  if (f.Edit_box.top < bottom(f.BitBtn_sita) + 5) lim = f.BitBtn_hida.left;
  if (f.Edit_box.top < bottom(f.out_panel)) lim = f.out_panel.left;
  // 3. The length.
  int L = 400;
  if (all_digits(f.Edit45.text()) && f.Edit45.text().size() < 9)
    L = std::min(std::max(std::stoi(f.Edit45.text()), 200), lim - 160);
  else
    f.Edit45.set_text("400");
  // 4.
  f.Panel55.left = 3;
  f.Edit_min_D.left = right(f.Panel55) + 2;
  if (f.Edit_mid_d.visible) {
    f.edit_max_d.width = round_even(0.38 * L);
    f.Edit_mid_d.width = L - 2 * f.edit_max_d.width;
  } else {
    f.edit_max_d.width = round_even(0.5 * L);
    f.Edit_mid_d.width = 100;
  }
  f.Edit_min_D.width = f.edit_max_d.width;
  // 5.
  f.Edit_mid_d.left = f.Edit_min_D.left + L - f.Edit_mid_d.width;
  f.edit_max_d.left = right(f.Edit_min_D);
  f.f4_edit_set.left = right(f.Edit_mid_d) + 3;
  f.Edit_box.width = right(f.f4_edit_set) + 3;
  // 7.-8.
  const int pair_w = f.Edit_box.width + f.nryk_hyojyo.width;
  switch (f.set_min_max_f4.item_index) {
    case 0: f.nryk_hyojyo.left = lim - pair_w - 8; break;
    case 1: f.nryk_hyojyo.left = ((lim - f.Batch_Panel.left) - pair_w) / 2; break;
    case 2: f.nryk_hyojyo.left = f.Batch_Panel.left; break;
    default: break;
  }
  f.Edit_box.left = right(f.nryk_hyojyo);
}

void pane_set(State& st) {
  auto& f = st.forms.form1;
  const int W = f.width;
  if (f.StatusBar1.panels.size() < 2) return;
  f.StatusBar1.panels[0].width = std::max((W - 300) / 2 - 40, 355);
  f.StatusBar1.panels[1].width = std::max((W - 300) / 2 - 70, 285);
}

void attach_main_layout(State& st) {
  st.script.messages.Form1_resize_je = [&st] { Form1_resize_je(st); };
  st.forms.form1.on_can_resize = [&st](int& w, int& h) { FormCanResize(st, w, h); };
  st.forms.form1.on_resize = [&st] { FormResize(st); };
  st.forms.form1.Front_Adv_Keikoku.on_click = [&st] { Front_Adv_KeikokuClick(st); };
}

}  // namespace app
