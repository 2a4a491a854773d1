#include "post/deformed_shape.h"

#include <algorithm>

#include "core/colour_scheme.h"
#include "core/number_format.h"
#include "core/command_handlers.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "post/post_panel.h"
#include "script/expression.h"
#include "script/item_checks.h"
#include "script/terms.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "view/painting.h"
#include "view/projection.h"
#include "forms/forms.h"
#include "forms/TForm11.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm3.h"

namespace post {

namespace {

// Pressed: the accent of the colour scheme chosen in the main window; released: the colour
// dialog's button colour.
void look(State& st, gui::Panel& p, bool lowered) {
  p.bevel_outer = lowered ? gui::bvLowered : gui::bvRaised;
  p.color = lowered ? gui::Color(core::RColor_P(st.forms.form1_modes.ComboBox4.item_index)) : st.forms.form3.p_ve3.color;
  p.font.color = lowered ? gui::clWhite : gui::clBlack;
}

void show_factor(State& st) { st.forms.form11.heni_e.set_text(core::float_to_str(st.post.heni_bai)); }

// The steps both shape buttons share: the contour is gone and the faces are to be sorted again,
// for this drawing and, the nodes having moved, for the next one too.
void switch_shape(State& st, bool hen) {
  auto& v = st.view;
  st.post.bunpu_drawn = 0;
  v.men_sort_req = 1;
  v.faces_drawn = 0;
  Henkei(st, hen);
  v.men_sort_req = 1;
  v.faces_drawn = 0;
}

}  // namespace

void Henkei_nb(State& st, bool hen) {
  auto& f = st.forms.form11;
  if (f.Panel5.font.color == gui::clGray) {
    // No step set: the undeformed shape, whatever was asked.
    f.Panel1.bevel_outer = gui::bvRaised;
    f.Panel2.bevel_outer = gui::bvLowered;
  } else {
    look(st, f.Panel1, hen);
    look(st, f.Panel2, !hen);
  }
  if (script::Floatcheck(f.heni_e.text())) st.post.heni_bai = script::Buf_To_Float(st, 0, f.heni_e.text());
  show_factor(st);
}

void Henkei(State& st, bool hen) {
  Henkei_nb(st, hen);
  // The shape switched: projected again at the current angles, the faces built again by the
  // display mode, the picture redrawn.
  const auto& rs = st.script.settings;
  view::Kaiten_no_Scale(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  if (st.handlers.byouga_byouga) st.handlers.byouga_byouga(st);
  view::byouga_x(st);
}

void Panel1Click(State& st) {
  // ELF results hold field components in the displacement columns.
  if (std::int32_t(st.post.solver_code) == 25) return;
  if (!iter_ok(st)) return;
  switch_shape(st, true);
}

void Panel2Click(State& st) {
  auto& f = st.forms.form11;
  if (f.BPanel4.visible && f.Panel5.bevel_outer == gui::bvRaised) return;
  switch_shape(st, false);
}

void h_upClick(State& st) {
  st.post.heni_bai = script::round_half_even(st.post.heni_bai + 2);
  show_factor(st);
}

void h_downClick(State& st) {
  st.post.heni_bai = std::max(0, script::round_half_even(st.post.heni_bai - 2));
  show_factor(st);
}

double deformed_view_factor(const State& st) {
  const auto& f = st.forms.form11;
  return f.visible && f.Panel1.bevel_outer == gui::bvLowered ? st.post.heni_bai : 0.0;
}

}  // namespace post
