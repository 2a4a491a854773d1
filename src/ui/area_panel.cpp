/*
 * Measures the area of one surface or the volume of the model, and shows the result in a panel
 * whose layout follows the chosen quantity. The panel has two states: coloured with a lowered
 * button while a result stands, white with zeroed results once an input is clicked, so an old
 * number is not left beside inputs being changed. A red font on the quantity box is a flag between
 * functions: it tells the reset that the quantity itself was chosen anew, and it is set just
 * before the reset and cleared just after.
 */
#include "ui/area_panel.h"

#include <algorithm>

#include "core/command_handlers.h"
#include "core/number_format.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/forms.h"
#include "mesh/area_volume.h"
#include "platform/platform.h"
#include "script/expression.h"
#include "ui/face_colours.h"

namespace ui {

namespace {

int bottom(const gui::Control& c) { return c.top + c.height; }
std::string ten_chars(double v) { return core::henkan_xxx_keta_e2(v, 10, 2); }

}  // namespace

// Accepts the Japanese caption exactly, or a text starting with vol in either case, such as
// Volume. Any other text, an empty one included, counts as area.
bool volume_chosen(const std::string& q) { return q == "体積" || core::lower_ascii(q.substr(0, 3)) == "vol"; }

// A scale below zero is refused with a message, while zero passes. A negative measurement ends the
// run quietly, leaving the previous texts and colours as they were.
void keisan_voLClick(State& st) {
  auto& f = st.forms;
  const double s = script::Buf_To_Float(st, 0, f.form1_params.Edit_sunpouhi.text());
  if (s < 0) {
    st.plat.dialogs.message("入力（寸法倍率）が不適切です");
    return;
  }
  // The density field is visible only in the volume layout, and only the volume branch below uses
  // g; the area branch takes its surface from the list index instead.
  const double g = script::Buf_To_Float(st, 0, f.form1_params.edit_Hijyuu.visible ? f.form1_params.edit_Hijyuu.text() : f.form1_view.men_panel.text());
  if (!volume_chosen(f.form1_params.taiseki_panel.text())) {
    // The list index starts at 0 and surfaces at 1, so index 5 is surface 6; an index of -1 gives
    // 0 and stops here.
    const int n = f.form1_view.men_panel.item_index + 1;
    if (n < 1 || n > 6) return;
    const double a = mesh::solid_shell_menseki_all(st, 0, 1, n, s);
    if (a < 0) return;
    f.form1_params.taiseki_hyouji.set_text(ten_chars(a));
    men_color_hyouji_j(st, n);  // the measured faces in colour
    taiseki_on(st, true);
    return;
  }
  const double v = mesh::solid_taiseki_all(st, 0, 1, s);
  if (v < 0) return;
  f.form1_params.taiseki_hyouji.set_text(ten_chars(v));
  if (st.handlers.ipanel_push) st.handlers.ipanel_push(st);
  // The scale has already gone into v, so the weight is just density times volume: 2.5 and 4 give
  // 10.
  f.form1_params.Omosa_hyouji.set_text(ten_chars(g * v));
  taiseki_on(st, true);
}

// With on true it only recolours and returns, keeping the results just written. With on false it
// rebuilds the layout and clears the results, so it must not be called that way after filling them
// in.
void taiseki_on(State& st, bool on) {
  auto& f = st.forms;
  const bool volume = volume_chosen(f.form1_params.taiseki_panel.text());
  if (on) {
    const gui::Color c = volume ? gui::rgb(205, 255, 205) : gui::rgb(255, 205, 255);
    f.form1_panels.keisan_voL.color = gui::clBlack;
    f.form1_panels.keisan_voL.bevel_outer = gui::bvLowered;
    f.form1_params.Edit_sunpouhi.color = c;
    f.form1_panels.keisan_voL.font.color = c;
    for (gui::Control* x : {(gui::Control*)&f.form1_params.edit_Hijyuu, (gui::Control*)&f.form1_view.men_panel, (gui::Control*)&f.form1_params.taiseki_panel,
                            (gui::Control*)&f.form1_params.taiseki_hyouji, (gui::Control*)&f.form1_params.Omosa_hyouji, (gui::Control*)&f.form1_panels.omosa_panel})
      x->color = c;
    return;
  }
  // 1.-3. The layout of the chosen quantity.
  f.form1_panels.taiseki_2.top = 2;
  if (volume) {
    f.form1_params.taiseki_label_1.caption = st.english_ui ? "Scale  Density" : "寸法倍率    比重";
    if (st.english_ui) f.form1_panels.omosa_panel.caption = "Weight", f.form1_panels.keisan_voL.caption = "cal.";
    f.form1_panels.omosa_panel.visible = f.form1_params.edit_Hijyuu.visible = true;
    f.form1_view.men_panel.visible = false;
    f.form1_panels.taiseki_2.height = bottom(f.form1_panels.omosa_panel);
  } else {
    f.form1_params.taiseki_label_1.caption = st.english_ui ? "Scale Surface Num." : "寸法倍率  面番号";
    if (st.english_ui) f.form1_panels.keisan_voL.caption = "cal.";
    f.form1_panels.omosa_panel.visible = f.form1_params.edit_Hijyuu.visible = false;
    f.form1_view.men_panel.visible = true;
    f.form1_panels.taiseki_2.height = bottom(f.form1_params.taiseki_hyouji);
    // Leaves a right margin equal to the left position of taiseki_panel: width 200, field at 90
    // and margin 5 give 105, so the field ends at 195.
    const int wide = f.form1_panels.taiseki_2.width - f.form1_params.edit_Hijyuu.left - f.form1_params.taiseki_panel.left;
    f.form1_params.edit_Hijyuu.width = f.form1_params.taiseki_hyouji.width = wide;
    f.form1_view.men_panel.set_bounds(f.form1_params.edit_Hijyuu.left, f.form1_params.edit_Hijyuu.top, f.form1_params.edit_Hijyuu.width, f.form1_view.men_panel.height);
    // Replaces the width set above so that the result box ends level with the surface list, even
    // if the two start at different left positions.
    f.form1_params.taiseki_hyouji.width = f.form1_view.men_panel.left + f.form1_view.men_panel.width - f.form1_params.taiseki_hyouji.left;
    f.form1_params.Omosa_hyouji.width = f.form1_params.taiseki_hyouji.width;
  }
  // 4. Both.
  f.form1_panels.keisan_voL.color = f.form1_panels.taiseki_2.color;
  f.form1_panels.omosa_panel.color = f.form1_panels.keisan_voL.color;
  for (gui::Control* x : {(gui::Control*)&f.form1_view.men_panel, (gui::Control*)&f.form1_params.edit_Hijyuu, (gui::Control*)&f.form1_params.Omosa_hyouji,
                          (gui::Control*)&f.form1_params.Edit_sunpouhi, (gui::Control*)&f.form1_params.taiseki_panel, (gui::Control*)&f.form1_params.taiseki_hyouji})
    x->color = gui::clWhite;
  // The old height is kept for the comparison in step 5, which moves the panel only if its height
  // really changed.
  const int old_h = f.form1_panels.taiseki_1.height;
  f.form1_panels.taiseki_1.height = 2 * f.form1_panels.taiseki_2.top + f.form1_panels.taiseki_2.height;
  f.form1_params.Omosa_hyouji.visible = f.form1_panels.omosa_panel.visible;
  f.form1_panels.keisan_voL.bevel_outer = gui::bvRaised;
  f.form1_panels.keisan_voL.font.color = gui::clBlack;
  f.form1_params.taiseki_hyouji.set_text("0");
  f.form1_params.Omosa_hyouji.set_text("0");
  // Going back to 1 makes the next weight equal the volume until a density is typed. The scale is
  // not reset.
  f.form1_params.edit_Hijyuu.set_text("1");
  // 5. After a new choice of quantity.
  if (f.form1_params.taiseki_panel.font.color == gui::clRed) {
    f.form1_view.men_panel.item_index = 0;
    f.form1_view.men_panel.set_text("1");
    if (f.form1_panels.taiseki_1.height != old_h) {
      // A smaller top is higher on the screen, so the minimum finds the upper neighbour. With tops
      // of 600 and 560 and a height of 64 the panel goes to 495, ending one pixel above it.
      int above = f.form1_toprow.KI_panel_1.top;
      if (f.form1_view.j_panel.visible) above = std::min(above, f.form1_view.j_panel.top);
      f.form1_panels.taiseki_1.top = above - 1 - f.form1_panels.taiseki_1.height;
    }
  }
}

void area_panel_off(State& st) {
  gui::ComboBox& quantity = st.forms.form1_params.taiseki_panel;
  quantity.font.color = gui::clRed;
  taiseki_on(st, false);
  // Back to black at once; if it stayed red, a later click on the scale would also put the surface
  // choice back to 1.
  quantity.font.color = gui::clBlack;
}

void taiseki_panelClick(State& st) {
  auto& f = st.forms.form1_params;
  f.taiseki_panel.font.color = gui::clRed;
  taiseki_on(st, false);
  f.taiseki_panel.font.color = gui::clBlack;
}

// The handlers hold st by reference, so it must outlive the controls.
void attach_area_panel(State& st) {
  auto& f = st.forms;
  f.form1_panels.keisan_voL.on_click = [&st] { keisan_voLClick(st); };
  f.form1_params.taiseki_panel.on_click = [&st] { taiseki_panelClick(st); };
  // No red flag is set before this reset, so the surface just picked survives; with the flag it
  // would return to the first.
  f.form1_view.men_panel.on_click = [&st] {
    taiseki_on(st, false);
    st.forms.form1_params.taiseki_panel.font.color = gui::clBlack;
  };
  f.form1_params.Edit_sunpouhi.on_click = [&st] { taiseki_on(st, false); };
  f.form1_params.edit_Hijyuu.on_click = [&st] { taiseki_on(st, false); };
}

}  // namespace ui
