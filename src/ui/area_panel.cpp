#include "ui/area_panel.h"

#include <algorithm>

#include "core/command_handlers.h"
#include "core/number_format.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1.h"
#include "forms/forms.h"
#include "mesh/area_volume.h"
#include "platform/platform.h"
#include "script/expression.h"

namespace ui {

namespace {

int bottom(const gui::Control& c) { return c.top + c.height; }
std::string ten_chars(double v) { return core::henkan_xxx_keta_e2(v, 10, 2); }

}  // namespace

bool volume_chosen(const std::string& q) { return q == "体積" || core::lower_ascii(q.substr(0, 3)) == "vol"; }

void keisan_voLClick(State& st) {
  auto& f = st.forms.form1;
  const double s = script::Buf_To_Float(st, 0, f.Edit_sunpouhi.text());
  if (s < 0) {
    st.plat.dialogs.message("入力（寸法倍率）が不適切です");
    return;
  }
  const double g = script::Buf_To_Float(st, 0, f.edit_Hijyuu.visible ? f.edit_Hijyuu.text() : f.men_panel.text());
  if (!volume_chosen(f.taiseki_panel.text())) {
    const int n = f.men_panel.item_index + 1;
    if (n < 1 || n > 6) return;
    const double a = mesh::solid_shell_menseki_all(st, 0, 1, n, s);
    if (a < 0) return;
    f.taiseki_hyouji.set_text(ten_chars(a));
    taiseki_on(st, true);
    return;
  }
  const double v = mesh::solid_taiseki_all(st, 0, 1, s);
  if (v < 0) return;
  f.taiseki_hyouji.set_text(ten_chars(v));
  if (st.handlers.ipanel_push) st.handlers.ipanel_push(st);
  f.Omosa_hyouji.set_text(ten_chars(g * v));
  taiseki_on(st, true);
}

void taiseki_on(State& st, bool on) {
  auto& f = st.forms.form1;
  const bool volume = volume_chosen(f.taiseki_panel.text());
  if (on) {
    const gui::Color c = volume ? gui::rgb(205, 255, 205) : gui::rgb(255, 205, 255);
    f.keisan_voL.color = gui::clBlack;
    f.keisan_voL.bevel_outer = gui::bvLowered;
    f.Edit_sunpouhi.color = c;
    f.keisan_voL.font.color = c;
    for (gui::Control* x : {(gui::Control*)&f.edit_Hijyuu, (gui::Control*)&f.men_panel, (gui::Control*)&f.taiseki_panel,
                            (gui::Control*)&f.taiseki_hyouji, (gui::Control*)&f.Omosa_hyouji, (gui::Control*)&f.omosa_panel})
      x->color = c;
    return;
  }
  // 1.-3. The layout of the chosen quantity.
  f.taiseki_2.top = 2;
  if (volume) {
    f.taiseki_label_1.caption = st.english_ui ? "Scale  Density" : "寸法倍率    比重";
    if (st.english_ui) f.omosa_panel.caption = "Weight", f.keisan_voL.caption = "cal.";
    f.omosa_panel.visible = f.edit_Hijyuu.visible = true;
    f.men_panel.visible = false;
    f.taiseki_2.height = bottom(f.omosa_panel);
  } else {
    f.taiseki_label_1.caption = st.english_ui ? "Scale Surface Num." : "寸法倍率  面番号";
    if (st.english_ui) f.keisan_voL.caption = "cal.";
    f.omosa_panel.visible = f.edit_Hijyuu.visible = false;
    f.men_panel.visible = true;
    f.taiseki_2.height = bottom(f.taiseki_hyouji);
    const int wide = f.taiseki_2.width - f.edit_Hijyuu.left - f.taiseki_panel.left;
    f.edit_Hijyuu.width = f.taiseki_hyouji.width = wide;
    f.men_panel.set_bounds(f.edit_Hijyuu.left, f.edit_Hijyuu.top, f.edit_Hijyuu.width, f.men_panel.height);
    f.taiseki_hyouji.width = f.men_panel.left + f.men_panel.width - f.taiseki_hyouji.left;
    f.Omosa_hyouji.width = f.taiseki_hyouji.width;
  }
  // 4. Both.
  f.keisan_voL.color = f.taiseki_2.color;
  f.omosa_panel.color = f.keisan_voL.color;
  for (gui::Control* x : {(gui::Control*)&f.men_panel, (gui::Control*)&f.edit_Hijyuu, (gui::Control*)&f.Omosa_hyouji,
                          (gui::Control*)&f.Edit_sunpouhi, (gui::Control*)&f.taiseki_panel, (gui::Control*)&f.taiseki_hyouji})
    x->color = gui::clWhite;
  const int old_h = f.taiseki_1.height;
  f.taiseki_1.height = 2 * f.taiseki_2.top + f.taiseki_2.height;
  f.Omosa_hyouji.visible = f.omosa_panel.visible;
  f.keisan_voL.bevel_outer = gui::bvRaised;
  f.keisan_voL.font.color = gui::clBlack;
  f.taiseki_hyouji.set_text("0");
  f.Omosa_hyouji.set_text("0");
  f.edit_Hijyuu.set_text("1");
  // 5. After a new choice of quantity.
  if (f.taiseki_panel.font.color == gui::clRed) {
    f.men_panel.item_index = 0;
    f.men_panel.set_text("1");
    if (f.taiseki_1.height != old_h) {
      int above = f.KI_panel_1.top;
      if (f.j_panel.visible) above = std::min(above, f.j_panel.top);
      f.taiseki_1.top = above - 1 - f.taiseki_1.height;
    }
  }
}

void taiseki_panelClick(State& st) {
  auto& f = st.forms.form1;
  f.taiseki_panel.font.color = gui::clRed;
  taiseki_on(st, false);
  f.taiseki_panel.font.color = gui::clBlack;
}

void attach_area_panel(State& st) {
  auto& f = st.forms.form1;
  f.keisan_voL.on_click = [&st] { keisan_voLClick(st); };
  f.taiseki_panel.on_click = [&st] { taiseki_panelClick(st); };
  f.men_panel.on_click = [&st] {
    taiseki_on(st, false);
    st.forms.form1.taiseki_panel.font.color = gui::clBlack;
  };
  f.Edit_sunpouhi.on_click = [&st] { taiseki_on(st, false); };
  f.edit_Hijyuu.on_click = [&st] { taiseki_on(st, false); };
}

}  // namespace ui
