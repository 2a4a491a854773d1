/*
 * Runs the controls that import a second model and place it beside the current one. Ticking the
 * box takes the model through heatx::Buffa_torikomi; a side button then calls place, which joins
 * it with heatx::Buffa_Out or takes it out again with heatx::elem_node_modoshi, as nakaClick also
 * does. State is kept in the controls themselves: the bevels of migi and hida tell which side is
 * placed, and certain colours act as flags. join_colouring derives its colours from that state, so
 * bevels must be set before it runs.
 */
#include "ui/join_panel.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "core/colour_scheme.h"
#include "core/model_tables.h"
#include "core/quiet_check.h"
#include "core/number_format.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "heatx/join_place.h"
#include "heatx/join_rows.h"
#include "heatx/join_store.h"
#include "mesh/filter_bar.h"
#include "mesh/selection_passes.h"
#include "platform/platform.h"
#include "script/expression.h"
#include "script/status_counts.h"
#include "ui/attribute_colour.h"
#include "ui/view_control.h"
#include "view/frames.h"

namespace ui {

namespace {

const gui::Color kPink = gui::rgb(255, 205, 205);
// Used as a flag, not just as paint: a torikomi panel in this colour makes available return false,
// and the import, placement and restore handlers then leave the model alone.
const gui::Color kUnavailable = gui::rgb(128, 128, 128);
const gui::Color kNeverComputed = gui::rgb(0, 128, 0);

bool pressed(const gui::Control& c) { return c.bevel_outer == gui::bvLowered; }

bool available(State& st) { return st.forms.form1_params.torikomi.color != kUnavailable; }


// The font colour tells the released states apart: black after a placement was undone or refused,
// grey when the import box is not ticked. nakaClick tests for black.
void release_both(State& st, gui::Color font) {
  auto& f1 = st.forms.form1_menus;
  for (gui::Panel* p : {&f1.migi, &f1.hida}) {
    p->bevel_outer = gui::bvRaised;
    p->font.color = font;
  }
}

void naka_font(State& st) {
  auto& f1 = st.forms;
  f1.form1_build.naka.font.color = pressed(f1.form1_menus.migi) || pressed(f1.form1_menus.hida) ? gui::clBlack : gui::clGray;
}

void join_colouring(State& st) {
  auto& f1 = st.forms;
  // 1.
  f1.form1_choices.CheckBox1.color = pressed(f1.form1_menus.migi) || pressed(f1.form1_menus.hida) ? f1.form1_panels.torikomi_panel.color : kPink;
  // Pink therefore remains only for a ticked box with neither side placed, the state that waits
  // for a side to be chosen.
  if (!f1.form1_choices.CheckBox1.checked()) f1.form1_choices.CheckBox1.color = f1.form1_panels.torikomi_panel.color;
  // 2.
  const gui::Color accent = core::RColor_P2(f1.form1_modes.ComboBox4.item_index);
  // Runs after the check box has its colour, because a raised button copies it.
  for (gui::Panel* p : {&f1.form1_menus.migi, &f1.form1_menus.hida}) p->color = pressed(*p) ? accent : f1.form1_choices.CheckBox1.color;
  // 3.
  naka_font(st);
}

void redisplay(State& st) {
  auto& m = st.model;
  // 1.
  st.mesh.sel.disp_mode = 11;
  st.mesh.sel.sel_mode = 0;
  st.view.men_sort_req = 1;
  // 2. and 3.
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    // Flags of all nodes and elements go back to 1, so an earlier hiding does not carry over into
    // the changed model.
    m.node_flag[std::size_t(k)][1] = 1;
    m.elem_draw_flag[std::size_t(k)][1] = 1;
  }
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    m.elem_flag[std::size_t(e)][1] = 1;
    m.elem_draw_flag[std::size_t(e)][2] = 1;
  }
  // 4.
  st.view.idou_x = script::Buf_To_Float(st, 0, st.forms.form7.Edit4.text());
  // 5.
  const std::int32_t k = define_kpr(st);
  if (k >= 1 && k <= 3) mesh::define_max_min_e(st, k);
  // 6.
  view::make_waku(st, 0, 0);
  mesh::elem_sellec_n2(st, 0);
  kaiten_Idou(st);
}

void enable_windows(State& st, bool on) {
  auto& fs = st.forms;
  fs.form1_window.enabled = fs.form4.enabled = fs.form7.enabled = fs.form11.enabled = on;
}

void hide_emergency(State& st) {
  auto& fs = st.forms;
  for (gui::Panel* p : {&fs.form1_view.kinkyuu_panel_ST, &fs.form1_view.kinkyuu_panel_R1, &fs.form1_view.kinkyuu_panel_L1,
                        &fs.form2.kinkyuu_panel_4, &fs.form2.kinkyuu_panel_5, &fs.form17.kinkyuu_panel_3})
    p->visible = false;
}

const char* const kNotComputed =
    "QV-Ovantにて計算実行されておりません。(計算回数0回) 　データ保存＆計算はできません。良いですか？";

// P is the clicked button and Q the other one. A raised P places the model and a lowered P removes
// it; with Q lowered, the click switches sides in one step. When the opening condition fails, the
// closing steps still run, so the windows are enabled and the emergency panels hidden in that case
// too.
void place(State& st, gui::Panel& P, gui::Panel& Q, bool right) {
  auto& fs = st.forms;
  auto& f1 = fs;
  // 1.
  if (f1.form1_choices.CheckBox1.checked() && heatx::buffa_check(st, true) && available(st)) {
    // 2.
    const bool panel26 = f1.form1_view.Panel26.visible, nyuryoku = f1.form1_params.nyuryoku_but.visible;
    // A left placement hides these two for its duration; the saved values are put back at the end
    // for either side, so a control that was hidden before stays hidden.
    if (!right) f1.form1_view.Panel26.visible = f1.form1_params.nyuryoku_but.visible = false;
    // 3.
    f1.form1_view.kinkyuu_panel_R1.visible = true;
    f1.form1_view.kinkyuu_panel_L1.visible = fs.form2.kinkyuu_panel_4.visible = fs.form2.kinkyuu_panel_5.visible =
        fs.form17.kinkyuu_panel_3.visible = f1.form1_view.kinkyuu_panel_R1.visible;
    // 4.
    bool ok = true;
    enable_windows(st, false);
    // 5.
    if (!pressed(P)) {
      // A notice only: the placement goes on after it, whereas CheckBox1Click lets the user
      // refuse.
      if (f1.form1_params.qv_time.font.color == kNeverComputed) st.plat.dialogs.message(kNotComputed);
      ok = heatx::Buffa_Out(st, right, 0);
      P.bevel_outer = gui::bvLowered;
      Q.bevel_outer = gui::bvRaised;
      P.font.color = gui::clWhite;
      Q.font.color = gui::clBlack;
      // The import cannot be unticked while the model stands on a side; releasing both buttons
      // enables the box again.
      f1.form1_choices.CheckBox1.enabled = false;
    } else {
      release_both(st, gui::clBlack);
      f1.form1_choices.CheckBox1.enabled = true;
    }
    // 6. A refused placement leaves the box usable again.
    if (!ok) {
      release_both(st, gui::clBlack);
      f1.form1_choices.CheckBox1.enabled = true;
    }
    // 7.
    if (!pressed(f1.form1_menus.migi) && !pressed(f1.form1_menus.hida)) heatx::elem_node_modoshi(st);
    // 8. - 10.
    join_colouring(st);
    redisplay(st);
    f1.form1_view.Panel26.visible = panel26;
    f1.form1_params.nyuryoku_but.visible = nyuryoku;
  }
  // 11.
  enable_windows(st, true);
  script::show_en(st);
  hide_emergency(st);
  naka_font(st);
}

}  // namespace

void CheckBox1Click(State& st) {
  auto& fs = st.forms;
  auto& f1 = fs;
  auto& m = st.model;
  auto& box = f1.form1_choices.CheckBox1;
  std::int32_t p = 0;
  // The do block runs once and serves as a jump target: each break skips to the recolouring in
  // step 7.
  do {
    // 1.
    if (!available(st) || m.node_count < 1 || m.elem_count < 1) break;
    // 2.
    if (f1.form1_busy.Teisi.visible || f1.form1_busy.B_teisi.visible) {
      core::untick_quietly(box);
      break;
    }
    // 3.
    if (fs.form11.visible)
      for (std::int32_t e = 1; e <= m.elem_count; ++e) {
        const std::int32_t pr = m.elem_attr[std::size_t(e)][1];
        // p becomes the largest attribute not above 30. Attributes 3, 24 and 40 give 24, which
        // step 4 refuses; 3 and 21 give 21, which passes. With form11 hidden p stays 0 and the
        // limit is not applied.
        if (pr <= 30 && pr > p) p = pr;
      }
    // 4.
    if (p >= 22) {
      core::untick_quietly(box);
      st.plat.dialogs.message("パイプ数が多過ぎです。給湯熱交取込は、できません");
    } else if (!pressed(f1.form1_menus.migi) && !pressed(f1.form1_menus.hida)) {
      // The question comes up only on ticking. Unticking goes straight to Buffa_torikomi, which is
      // thus called for both directions.
      if (box.checked() && f1.form1_params.qv_time.font.color == kNeverComputed) {
        if (st.plat.dialogs.ask(kNotComputed, "", platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes)
          heatx::Buffa_torikomi(st);
        else
          core::untick_quietly(box);
      } else {
        heatx::Buffa_torikomi(st);
      }
    }
    // 5.
    if (box.checked()) {
      f1.form1_build.fname_torikomi.caption = f1.form1_menus.fname_genzai.caption;
      f1.form1_params.torikomi_2.visible = true;
    } else {
      release_both(st, gui::clGray);
      f1.form1_build.fname_torikomi.caption.clear();
      for (int slot : {1, 2, 3, 4, 5, 7}) heatx::set_bcount(st, 1, slot, 0);
      // The caption doubles as a switch: with any other text the control stays visible after the
      // import is dropped.
      if (f1.form1_params.torikomi_2.caption == "no_show") f1.form1_params.torikomi_2.visible = false;
    }
    // 6.
    if (p >= 22) {
      // Has to follow step 5, which has just cleared the caption for the unticked box.
      f1.form1_build.fname_torikomi.caption = "(ポスト時)給湯熱交取込不可";
      f1.form1_build.fname_torikomi.font.color = gui::clWhite;
      f1.form1_build.fname_torikomi.color = core::RColor(105, 0, 0);
    } else {
      f1.form1_build.fname_torikomi.color = f1.form1_menus.fname_genzai.color;
      f1.form1_build.fname_torikomi.font.color = f1.form1_menus.fname_genzai.font.color;
    }
  } while (false);
  // 7.
  join_colouring(st);
}

void migiClick(State& st) { place(st, st.forms.form1_menus.migi, st.forms.form1_menus.hida, true); }

void hidaClick(State& st) { place(st, st.forms.form1_menus.hida, st.forms.form1_menus.migi, false); }

void nakaClick(State& st) {
  auto& f1 = st.forms;
  // A placed side has a white font and a released one black, so this holds after a placement.
  const bool some_font = f1.form1_menus.migi.font.color != gui::clBlack || f1.form1_menus.hida.font.color != gui::clBlack;
  if (!(f1.form1_choices.CheckBox1.checked() && available(st) && some_font && (pressed(f1.form1_menus.migi) || pressed(f1.form1_menus.hida)))) return;
  // 1. - 3.
  heatx::elem_node_modoshi(st);
  release_both(st, gui::clBlack);
  f1.form1_menus.migi.color = f1.form1_choices.CheckBox1.checked() ? kPink : f1.form1_panels.torikomi_panel.color;
  f1.form1_menus.hida.color = f1.form1_menus.migi.color;
  // 4. - 6.
  redisplay(st);
  f1.form1_choices.CheckBox1.enabled = true;
  enable_windows(st, true);
  script::show_en(st);
  hide_emergency(st);
  naka_font(st);
}

void ComboBox10Click(State& st) {
  auto& f1 = st.forms.form1_build;
  f1.Edit43.visible = f1.ComboBox10.text() != "分離";
}

void smoozClick(State& st) {
  auto& f1 = st.forms.form1_coords;
  auto& p = f1.smooz;
  if (p.color != gui::clRed) {
    p.color = gui::clRed;
  } else {
    const auto& c = st.settings.color_tbl;
    // Blends two table colours component by component: entries 100 and 120 give 0.4 * 100 + 120 =
    // 160. Rounding is to the nearest integer, halves to even in the default mode.
    const auto mix = [&](int a) { return std::int32_t(std::nearbyint(0.4 * c[std::size_t(22 + a)] + c[std::size_t(34 + a)])); };
    p.color = core::RColor(mix(0), mix(1), mix(2));
  }
  p.caption = p.color == gui::clRed ? "パイプ部スムージング有り" : "パイプ部スムージングなし";
}

void attach_join_panel(State& st) {
  auto& f1 = st.forms;
  f1.form1_menus.migi.caption = "右配置";
  f1.form1_menus.hida.caption = "左配置";
  f1.form1_build.naka.caption = "戻す";
  f1.form1_build.Label5.caption = "取込 (基準設定)";
  f1.form1_params.Label_gyakunen.caption = "逆燃";
  f1.form1_build.label27.caption = "管距離";
  f1.form1_build.fname_t.caption = "ファイル名";
  f1.form1_build.ComboBox10.items.clear();
  for (const char* item : {"一体", "分離", ""}) f1.form1_build.ComboBox10.items.add(item);
  f1.form1_build.ComboBox10.set_text("一体");
  f1.form1_build.Edit43.set_text("30");
  f1.form1_coords.smooz.caption = "パイプ部スムージングなし";
  f1.form1_menus.migi.bevel_outer = f1.form1_menus.hida.bevel_outer = gui::bvRaised;
  f1.form1_build.StringGrid2.set_size(10, 3);
  f1.form1_build.StringGrid2.fixed_cols = f1.form1_build.StringGrid2.fixed_rows = 0;
  f1.form1_build.StringGrid2.default_col_width = 35;
  f1.form1_build.StringGrid2.default_row_height = 15;
  // The panel's own controls show with it, once a script's import-panel command shows it; the
  // fin thickness panels of the comparison panel, once a model is taken. The comparison grid and
  // its name panels show whenever their panel does.
  for (gui::Control* c : {static_cast<gui::Control*>(&f1.form1_build.naka), static_cast<gui::Control*>(&f1.form1_build.ComboBox10),
                          static_cast<gui::Control*>(&f1.form1_build.Edit43), static_cast<gui::Control*>(&f1.form1_build.label27),
                          static_cast<gui::Control*>(&f1.form1_build.Label5), static_cast<gui::Control*>(&f1.form1_build.Fname_FT),
                          static_cast<gui::Control*>(&f1.form1_build.fin_FT2)})
    c->visible = false;
  // Handlers are hooked up after the texts and items, so on the first call none of the settings
  // above can set one off. They hold st by reference, so it must outlive them.
  f1.form1_choices.CheckBox1.on_click = [&st] { CheckBox1Click(st); };
  f1.form1_menus.migi.on_click = [&st] { migiClick(st); };
  f1.form1_menus.hida.on_click = [&st] { hidaClick(st); };
  f1.form1_build.naka.on_click = [&st] { nakaClick(st); };
  f1.form1_build.ComboBox10.on_click = [&st] { ComboBox10Click(st); };
  f1.form1_build.ComboBox10.on_change = [&st] { ComboBox10Click(st); };
}

}  // namespace ui
