/*
 * Turns a press on the blue or red surface-set button into a flagged and drawn set, and keeps the
 * option row's button colours in step with their bevels. attach_surface_sets routes both clicks to
 * push_surface, which rests the buttons, renews the face numbers, flags the set picked in
 * Combo_men, refills the entity list and then draws faces, elements or nodes by the text of
 * combo_me. Flagging runs before the list refill and the drawing.
 */
#include "ui/surface_sets.h"

#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/settings_state.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1.h"
#include "forms/TForm6.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "mesh/entity_list.h"
#include "mesh/face_numbers.h"
#include "mesh/set_buttons.h"
#include "script/script_state.h"
#include "ui/face_colours.h"
#include "ui/output_list.h"
#include "view/face_list.h"
#include "view/nodes.h"
#include "view/painting.h"
#include "view/surface_sets.h"

namespace ui {

namespace {

void look(gui::Panel& p, gui::Color colour, gui::Color font, bool lowered) {
  p.color = colour;
  p.font.color = font;
  p.bevel_outer = lowered ? gui::bvLowered : gui::bvRaised;
}

// The Japanese word is matched as a prefix, the English one by the first two letters in any case,
// so en must be exactly two lower-case letters: "Face" is cut and lowered to "fa".
bool begins(const std::string& text, const char* ja, const char* en) {
  return text.rfind(ja, 0) == 0 || core::lower_ascii(text.substr(0, 2)) == en;
}

}  // namespace

void push_surface(State& st, std::int32_t btyp) {
  auto& f1 = st.forms.form1;
  // 1.
  if (btyp <= 99) {
    look(f1.surface_blue, f1.Btn_ble, gui::rgb(0, 0, 255), false);
    look(f1.surface_red, f1.btn_red, gui::rgb(255, 0, 0), false);
  }
  // 2-4.
  const bool mentat = view::mentat_numbering(st);
  // 5.
  mesh::face_no_set(st);
  // 6.
  const std::int32_t j = f1.Combo_men.item_index + 1;
  // Item 0 of Combo_men is set 1, so j below 1 means that nothing is chosen. For btyp up to 99 the
  // buttons already rest by now.
  if (btyp == 0 || j < 1 || f1.combo_me.text().rfind("*", 0) == 0) return;
  // 7.
  if (btyp == 1) look(f1.surface_blue, gui::rgb(0, 0, 255), gui::clWhite, true);
  if (btyp == 2) look(f1.surface_red, gui::rgb(255, 0, 0), gui::clWhite, true);
  // 8-9.
  view::flag_surface_set(st, j, mentat);
  // 10. The list window's refresh button is red while the lists fill.
  auto& refresh = st.forms.form6.Panel10;
  // Widened to 64 bits so that doubling the node count cannot overflow.
  if (2 * std::int64_t(st.model.node_count) < st.app.node_ele_max) refresh.font.color = gui::rgb(255, 0, 0);
  mesh::jyouhou_list(st);
  refresh.font.color = gui::clBlack;
  if (btyp == 100) return;
  // 11.
  auto& rs = st.script.settings;
  rs.men_disp_mode = -1;
  rs.men_disp_group = -1;
  auto& disp = st.mesh.sel.disp_mode;
  const std::string& kind = f1.combo_me.text();
  if (begins(kind, "面", "fa")) {
    // Faces and elements store btyp + 10, nodes btyp alone: red gives 12 or 2.
    disp = btyp + 10;
    st.settings.filter_draw_kind = 27;
    view::Men_make_px3(st);
    view::Byouga_e(st, 1);
  } else if (begins(kind, "要素", "el")) {
    disp = btyp + 10;
    st.settings.filter_draw_kind = 6;
    view::men_make_mac(st, 1);
    view::Byouga_e(st, 1);
  } else if (begins(kind, "節点", "no")) {
    disp = btyp;
    st.settings.filter_draw_kind = 1;
    view::Byouga_nmaru(st);
  }
  Pro_button_low(st, false);
  Mesh_button_low(st, false);
  color_button_bevel(st, -1);
  rireki_up(st);
  if (btyp == 1 || btyp == 2) push_ne_set(st);
}

void push_ne_set(State& st) { mesh::NE_SET_Click(st, 0); }

void all_font_panel_set(State& st) {
  auto& f1 = st.forms.form1;
  // The bevel is the state and the colours follow it, so a caller changes the bevels before
  // calling this.
  const gui::Color pressed = f1.j_panel4.color, resting = f1.j_panel2.color;
  for (gui::Panel* p : {&f1.i_Panel_3, &f1.mesh_but, &f1.me_all}) {
    const bool down = p->bevel_outer == gui::bvLowered;
    p->color = down ? pressed : resting;
    p->font.color = down ? gui::clWhite : gui::clBlack;
  }
  for (gui::Panel* p : {&f1.Out_BT_Red, &f1.NE_set_byouga_but_Red}) {
    const bool up = p->bevel_outer == gui::bvRaised;
    p->color = up ? f1.btn_red : pressed;
    p->font.color = up ? gui::rgb(255, 0, 0) : gui::clWhite;
  }
  for (gui::Panel* p : {&f1.out_BT_Blue, &f1.NE_set_byouga_but_blue}) {
    const bool up = p->bevel_outer == gui::bvRaised;
    p->color = up ? f1.Btn_ble : pressed;
    p->font.color = up ? gui::rgb(0, 0, 255) : gui::clWhite;
  }
}

void attach_surface_sets(State& st) {
  auto& f1 = st.forms.form1;
  f1.surface_blue.on_click = [&st] { push_surface(st, 1); };
  f1.surface_red.on_click = [&st] { push_surface(st, 2); };
}

}  // namespace ui
