/*
 * Turns the text of the attribute combo into a numeric key, draws the model coloured by that key,
 * and repaints the coordinate panels for the checked axis item. A click passes i_Panel_3Click,
 * which can refuse it, and reaches ipanel_push, which derives the new display mode from the key
 * and the old mode, prepares the value range, draws, and then updates the buttons and the colour
 * panels. The steps share the display mode, attr_combo_range and the combo's tag, which remembers
 * the last element attribute for the boundary pictures.
 */
#include "ui/attribute_colour.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/colour_scheme.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm11.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "mesh/filter_bar.h"
#include "mesh/selection_model.h"
#include "mesh/selection_passes.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "ui/face_colours.h"
#include "ui/info_picture.h"
#include "ui/output_list.h"
#include "ui/view_commands.h"
#include "view/axes.h"
#include "view/face_list.h"
#include "view/nodes.h"
#include "view/painting.h"
#include "view/projection.h"

namespace ui {

namespace {

bool starts(const std::string& t, const char* p) { return t.rfind(p, 0) == 0; }
bool ends(const std::string& t, const std::string& p) {
  return t.size() >= p.size() && t.compare(t.size() - p.size(), p.size(), p) == 0;
}

// The element surfaces are shown by the filter bar (its drawing code about 28).
bool surface_state(const State& st, double within) { return std::abs(st.mesh.sel.junbanx[6] - 28) <= within; }

// The attribute the element colours use, the last of keys 1..3 chosen; kept in the combo's tag.
std::int32_t& elem_color_key(State& st) { return st.forms.form1_choices.e_zokusei_mat.tag; }

void draw_faces(State& st, bool surfaces_only) {
  // The face list is rebuilt in one of its two forms before Byouga_e draws.
  if (surfaces_only)
    view::Men_make_px3(st);
  else
    view::men_make_mac(st, 1);
  view::Byouga_e(st, 1);
}

}  // namespace

// The tests run in order and a later match overwrites an earlier one, so a text that starts with
// 材料 and ends with 共有 gives 2, not 10. The longer Japanese names are tried only outside the
// English interface; the rest are tried in both.
std::int32_t attribute_key(const std::string& text, bool english) {
  std::int32_t k = 0;
  if (!english) {
    if (starts(text, "材料番号")) k = 2;
    if (starts(text, "要素属性")) k = 1;
    if (starts(text, "要素タイ")) k = 3;
    if (ends(text, "共有")) k = 10;
    if (starts(text, "材料")) k = 2;
    if (starts(text, "属性")) k = 1;
    if (starts(text, "タイ")) k = 3;
  }
  // Three bytes, not three characters, are compared, so "Material" becomes "mat" and gives 2. The
  // cast to unsigned char is needed because tolower is undefined for negative values, which bytes
  // of Japanese text can be.
  std::string low = text.substr(0, 3);
  for (char& c : low) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (low == "mat") k = 2;
  if (low == "rea") k = 1;
  if (low == "typ") k = 3;
  if (low == "con") k = 10;
  // Reached only when nothing matched above. The last byte picks the kind: "Surface2" gives 12 and
  // "Surface" gives 11.
  if (k == 0 && (starts(text, "要") || starts(text, "輪") || starts(text, "メ") || starts(text, "境") ||
                 low.substr(0, 2) == "su"))
    k = !text.empty() && text.back() == '2' ? 12 : 11;
  return k;
}

// When the text equals any item, the index decides, not the text: with index 1 and the text of
// item 0 still showing, item 1 is returned. A typed text that is no item wins over the index, and
// an empty one falls back to the indexed item.
std::string attribute_text(const State& st) {
  const auto& c = st.forms.form1_choices.e_zokusei_mat;
  const std::string& t = c.text();
  if (c.item_index < 0 || c.item_index >= c.items.count()) return t;
  for (const auto& item : c.items.items())
    if (item == t) return c.items[std::size_t(c.item_index)];
  return t.empty() ? c.items[std::size_t(c.item_index)] : t;
}

// Only keys 1 to 3 are remembered in the tag, so choosing node sharing or a boundary keeps the
// last element attribute. For these keys the filter bar is refreshed only when attr_combo_range[0]
// holds another key; for key 10 it is refreshed on each call.
std::int32_t define_kpr(State& st) {
  const std::int32_t k = attribute_key(attribute_text(st), st.english_ui);
  if (k >= 1 && k <= 3) {
    elem_color_key(st) = k;
    if (st.mesh.sel.attr_combo_range[0] != k) mesh::define_elf_Panel(st, -k);
  } else if (k == 10) {
    mesh::define_elf_Panel(st, -10);
  }
  // An unrecognised text (key 0) is treated as property, without touching the tag.
  return k < 1 ? 1 : k;
}

void ipanel_push(State& st) {
  auto& f1 = st.forms;
  {
    // Only the full build of the faces takes over the rows whose reduction a run-end build left
    // owed; any other way it is done before the view and the display mode change.
    const std::string text = attribute_text(st);
    const std::int32_t k = attribute_key(text, st.english_ui);
    const std::int32_t d = std::abs(st.mesh.sel.disp_mode);
    // This must stay in step with the branches below that call draw_faces with false. A text of
    // two bytes or fewer draws nothing and key 12 draws surfaces only, so both have the owed work
    // done here.
    const bool full_build =
        text.size() > 2 && ((k >= 1 && k <= 3 && !surface_state(st, 1.01)) || (k == 10 && d >= 10) || k == 11);
    if (!full_build) view::pay_owed_face_reduction(st);
  }
  if (attribute_text(st).size() <= 2) return;
  auto& rs = st.script.settings;
  view::size_axes_and_project(st);
  rs.men_disp_mode = -1;
  color_button_bevel(st, -1);
  rs.men_disp_group = 0;
  f1.form1_params.nyuryoku_but.bevel_outer = gui::bvRaised;
  st.view.nyuryoku_on = false;
  auto& sel = st.mesh.sel;
  // define_kpr compares the new key with the old attr_combo_range[0], so it has to run before the
  // next line overwrites that value.
  const std::int32_t k = define_kpr(st);
  sel.attr_combo_range[0] = k;
  st.forms.form11.b_button.bevel_width = 2;
  const std::int32_t d = std::abs(sel.disp_mode);
  // The tag can hold something outside 1 to 3 before an element attribute has been chosen;
  // property is used then.
  const std::int32_t colour_key = elem_color_key(st) >= 1 && elem_color_key(st) <= 3 ? elem_color_key(st) : 1;
  if (k >= 1 && k <= 3) {
    // The last digit of the old mode is kept and the tens become 1; the sign tells whole faces
    // (negative) from surfaces only (positive). Mode 62 becomes -12, or 12 with surfaces.
    sel.disp_mode = -(d % 10 + 10);
    mesh::define_max_min_e(st, k);
    const bool surfaces = surface_state(st, 1.01);
    if (surfaces) sel.disp_mode = d % 10 + 10;
    draw_faces(st, surfaces);
  } else if (k == 10) {
    // An old mode of 10 or more means faces are on view, so they are redrawn in the fifties (12
    // becomes 52). Below 10 only nodes are drawn, in modes 5 to 9 (3 becomes 8).
    if (d >= 10) {
      sel.disp_mode = d % 5 + 50;
      mesh::define_max_min_e(st, 10);
      draw_faces(st, false);
    } else {
      sel.disp_mode = d % 5 + 5;
      mesh::define_max_min_e(st, 10);
      sel.draw_range_lo = 1;
      sel.draw_range_hi = sel.attr_combo_range[2];
      view::Byouga_nmaru_t(st, true);
    }
  } else if (k == 11 || k == 12) {
    sel.disp_mode = d % 5 + (k == 11 ? 60 : 70);
    mesh::define_max_min_e(st, colour_key);
    // Key 11 or 12 was stored here above; the element attribute replaces it because the faces are
    // coloured by that attribute.
    sel.attr_combo_range[0] = colour_key;
    draw_faces(st, k == 12);
  }
  // Lowered before elf_panel_color_set, which gives no colour while this button is raised.
  f1.form1_modes.i_Panel_3.bevel_outer = gui::bvLowered;
  rireki_up(st);
  Pro_button_low(st, true);
  mesh_set_up(st);
  elf_panel_color_set(st);
  core::call(st, st.settings.slots.push_surface, 0);
}

void i_Panel_3Click(State& st) {
  if (st.script.run.panel_lock) return;
  const std::int32_t k = attribute_key(attribute_text(st), st.english_ui);
  // Keys 1 to 3 pass because ipanel_push can draw them on surfaces alone; an unrecognised text is
  // refused with the node and boundary kinds.
  if (st.forms.form1_choices.face_p.visible && surface_state(st, 1.05) && !(k >= 1 && k <= 3)) {
    st.plat.dialogs.message(st.english_ui ? "Cannot be use at Surface seletct mode" : "要素の表面抽出状態では利用できません");
    return;
  }
  ipanel_push(st);
}

void elf_panel_color_set(State& st) {
  auto& f1 = st.forms;
  auto& c = f1.form1_params.elf_real;
  // An empty box is filled even when the check below then stops the colouring.
  if (c.text().empty()) c.set_text(c.items.count() > 0 && !c.items[0].empty() ? c.items[0] : "1");
  const std::string& t = c.text();
  if (!core::Intcheck_s1(t) || t.size() > 9 || f1.form1_modes.i_Panel_3.bevel_outer != gui::bvLowered) return;
  f1.form1_modes.elf_panel.color = f1.form1_modes.i_Panel.color = view::BColor_Pro(st, std::atof(t.c_str()));
}

// First gives the panels their inactive look, then overrides it for the chosen axis item, so each
// branch sets only what differs.
void zahyou_marc(State& st) {
  auto& f1 = st.forms;
  auto& f4 = st.forms.form4;
  const gui::Color button2 = st.forms.form3.p_ve2.color;
  const auto look = [](gui::Control& c, int bevel, gui::Color colour, gui::Color text) {
    c.bevel_outer = bevel;
    c.color = colour;
    c.font.color = text;
  };
  look(f1.form1_panels.zent_hyouji, gui::bvRaised, gui::rgb(255, 215, 215), gui::rgb(150, 120, 100));
  look(f1.form1_filter.ent_hyouji, gui::bvRaised, gui::rgb(215, 215, 255), gui::rgb(100, 120, 150));
  f1.form1_coords.zahyou_suu_panel.font.color = f1.form1_coords.edit36.font.color = gui::rgb(128, 128, 128);
  // Read before the three checks are cleared. Item 3 wins over item 2, and with neither checked
  // the result is 1.
  const int m = f1.form1_menus.h_zahyou_3.checked ? 3 : f1.form1_menus.h_zahyou_2.checked ? 2 : 1;
  f1.form1_menus.h_zahyou_1.checked = f1.form1_menus.h_zahyou_2.checked = f1.form1_menus.h_zahyou_3.checked = false;
  if (m == 1) {
    look(f4.v_zahyou, gui::bvRaised, button2, gui::clBlack);
    f1.form1_menus.h_zahyou_1.checked = true;
  } else if (m == 2) {
    look(f1.form1_panels.zent_hyouji, gui::bvLowered, gui::rgb(120, 0, 0), gui::rgb(255, 255, 0));
    look(f4.v_zahyou, gui::bvLowered, core::RColor_P2(f1.form1_modes.ComboBox4.item_index), gui::clWhite);
    f1.form1_menus.h_zahyou_2.checked = true;
  } else {
    look(f4.v_zahyou, gui::bvLowered, gui::clBlack, gui::clYellow);
    f1.form1_coords.zahyou_suu_panel.font.color = f1.form1_coords.edit36.font.color = gui::rgb(0, 0, 155);
    look(f1.form1_filter.ent_hyouji, gui::bvLowered, gui::clBlack, gui::rgb(0, 255, 255));
    f1.form1_menus.h_zahyou_3.checked = true;
  }
  view::j_onof(st);
  auto& b = f4.v_bangou;
  // This button follows its own bevel, not the axis item, and is recoloured here to match the
  // current theme.
  if (b.bevel_outer == gui::bvLowered)
    b.color = core::RColor_P(f1.form1_modes.ComboBox4.item_index), b.font.color = gui::clWhite;
  else
    b.color = button2, b.font.color = gui::clBlack;
}

void attach_attribute_colour(State& st) {
  auto& f1 = st.forms;
  f1.form1_modes.i_Panel_3.on_click = [&st] { i_Panel_3Click(st); };
  f1.form1_params.elf_real.on_click = [&st] { elf_panel_color_set(st); };
  // The axis dialog's Set button reaches zahyou_marc through this slot; the number passed is
  // ignored.
  st.settings.slots.zahyou_marc = [](State& s, std::int32_t) { zahyou_marc(s); };
}

}  // namespace ui
