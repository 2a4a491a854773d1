/*
 * Shows the face, mesh and set buttons of the main window as pressed or raised, and switches the
 * display when one is clicked. attach_face_buttons comes first: it sets the fixed button colours,
 * fills the face colours and ties the clicks to their handlers. men_color_hyouji_j and
 * mesh_butClick then store the choice in men_disp_mode and disp_mode, restyle the buttons, and
 * call the slots of st.settings to build the list and draw.
 */
#include "ui/face_colours.h"

#include <cstdlib>

#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/forms.h"
#include "script/script_state.h"
#include "ui/colour_scheme_apply.h"

namespace ui {

namespace {

// Rows are indexed by face number. Row 0 only keeps the numbering aligned, since men_color_set
// starts at 1.
constexpr std::int32_t kFaceRgb[7][3] = {{0, 0, 0},    {0, 80, 215}, {80, 155, 0}, {255, 80, 0},
                                         {255, 0, 255}, {80, 80, 80}, {0, 0, 105}};

// 0 gives me_all and 1 to 6 give me1 to me6. Any other number gives null, so callers must keep to
// 0 to 6 before they dereference the result.
gui::Panel* face_page(State& st, int j) {
  auto& f = st.forms;
  gui::Panel* pages[7] = {&f.form1_panels.me_all, &f.form1_view.me1, &f.form1_view.me2, &f.form1_view.me3, &f.form1_view.me4, &f.form1_view.me5, &f.form1_view.me6};
  return j >= 0 && j <= 6 ? pages[j] : nullptr;
}

void face_list_and_draw(State& st) {
  auto& sl = st.settings.slots;
  auto& disp = st.mesh.sel.disp_mode;
  // Kinds 27, 28 and 29 go through Men_make_px3; 26 or 30 goes through men_make_px2f and leaves
  // the display mode alone.
  if (std::abs(st.settings.filter_draw_kind - 28) <= 1.01) {
    // Keeps the last digit and adds ten, so 1, -1 and 21 all become 11.
    disp = std::abs(disp) % 10 + 10;
    core::call(st, sl.Men_make_px3);
  } else {
    core::call(st, sl.men_make_px2f);
  }
  core::call(st, sl.byouga_x);
}

}  // namespace

void men_color_set(State& st) {
  auto& s = st.settings;
  for (int j = 1; j <= 6; ++j) {
    // The colour is stored both as three numbers and as one colour value; a change must reach
    // both, and the page button too.
    for (int c = 0; c < 3; ++c) s.men_rgb[std::size_t(j)][std::size_t(c)] = kFaceRgb[j][c];
    s.men_color[std::size_t(j)] = core::RColor(kFaceRgb[j][0], kFaceRgb[j][1], kFaceRgb[j][2]);
    face_page(st, j)->color = s.men_color[std::size_t(j)];
  }
}

void color_button_bevel(State& st, std::int32_t j) {
  auto& f = st.forms;
  // All pages are raised first, so at most one ends up pressed. A j outside 0 to 6, such as the -1
  // of mesh_butClick, leaves none pressed.
  for (int k = 0; k <= 6; ++k) face_page(st, k)->bevel_outer = gui::bvRaised;
  f.form1_panels.para_blue.bevel_outer = f.form1_panels.Para_red.bevel_outer = gui::bvRaised;
  f.form1_panels.me_all.color = f.form1_coords.KI_panel_2.color;
  f.form1_modes.mesh_but.color = f.form1_coords.KI_panel_2.color;
  f.form1_panels.me_all.font.color = f.form1_modes.mesh_but.font.color = gui::clBlack;
  f.form1_panels.para_blue.font.color = gui::clBlue;
  f.form1_panels.para_blue.color = f.form1_para.Btn_ble;
  f.form1_panels.Para_red.font.color = gui::clRed;
  f.form1_panels.Para_red.color = f.form1_para.btn_red;
  // Page 0 shows its pressed state by colour and white text as well as bevel; pages 1 to 6 keep
  // their face colour and change only the bevel.
  if (j == 0) {
    f.form1_panels.me_all.bevel_outer = gui::bvLowered;
    f.form1_panels.me_all.color = f.form1_panels.j_panel4.color;
    f.form1_panels.me_all.font.color = gui::clWhite;
  } else if (j >= 1 && j <= 6) {
    face_page(st, j)->bevel_outer = gui::bvLowered;
  }
}

// Lowering raises the mesh button too, while releasing leaves the mesh button as it is. color_set
// comes last, so wherever it paints the same panels its colours replace the grey set here.
void Pro_button_low(State& st, bool lower) {
  auto& f = st.forms.form1_modes;
  if (lower) {
    f.i_Panel_3.bevel_outer = gui::bvLowered;
    f.mesh_but.bevel_outer = gui::bvRaised;
  } else {
    f.i_Panel_3.bevel_outer = gui::bvRaised;
    f.elf_panel.color = f.i_Panel.color = gui::rgb(70, 70, 70);
  }
  color_set(st);
}

void Mesh_button_low(State& st, bool lower) {
  auto& f = st.forms.form1_modes;
  if (lower) {
    f.i_Panel_3.bevel_outer = gui::bvRaised;
    f.mesh_but.bevel_outer = gui::bvLowered;
  } else {
    f.mesh_but.bevel_outer = gui::bvRaised;
  }
  color_set(st);
}

void mesh_set_up(State& st) {
  auto& f = st.forms;
  f.form1_sets.NE_set_byouga_but_blue.bevel_outer = f.form1_sets.NE_set_byouga_but_Red.bevel_outer = gui::bvRaised;
  f.form1_sets.NE_set_byouga_but_blue.font.color = gui::clBlue;
  f.form1_sets.NE_set_byouga_but_blue.color = f.form1_para.Btn_ble;
  f.form1_sets.NE_set_byouga_but_Red.font.color = gui::clRed;
  f.form1_sets.NE_set_byouga_but_Red.color = f.form1_para.btn_red;
  // A disabled box keeps its present colour instead of turning white.
  if (f.form1_sets.Combo_NE.enabled) f.form1_sets.Combo_NE.color = gui::clWhite;
  f.form1_panels.keisan_voL.color = f.form1_panels.omosa_panel.color;
  f.form1_panels.keisan_voL.bevel_outer = gui::bvRaised;
  f.form1_panels.keisan_voL.font.color = gui::clBlack;
}

void men_color_hyouji_j(State& st, std::int32_t j) {
  auto& sl = st.settings.slots;
  auto& disp = st.mesh.sel.disp_mode;
  disp = std::abs(disp) % 10 + 10;
  st.script.settings.men_disp_group = -1;
  // Face pages store 0 to 6 here and the mesh button stores -2, -3 or -4, so the sign tells the
  // two kinds of display apart.
  st.script.settings.men_disp_mode = j;
  color_button_bevel(st, j);
  st.forms.form1_modes.mesh_but.bevel_outer = gui::bvRaised;
  core::call(st, sl.face_no_set);
  color_set(st);
  core::call(st, sl.rireki_up);
  mesh_set_up(st);
  core::call(st, sl.push_surface, 0);
  face_list_and_draw(st);
  Pro_button_low(st, false);
}

void mesh_butClick(State& st) {
  auto& sl = st.settings.slots;
  auto& f = st.forms;
  auto& disp = st.mesh.sel.disp_mode;
  Pro_button_low(st, false);
  color_button_bevel(st, -1);
  core::call(st, sl.rireki_up);
  mesh_set_up(st);
  // Magnitudes 1 and 2 move to 11 and 12; other modes pass unchanged to the branches below.
  if (std::abs(disp) == 1) disp = 11;
  else if (std::abs(disp) == 2) disp = 12;
  st.script.settings.men_disp_group = -1;
  core::call(st, sl.face_no_set);
  // Items 0, 1 and 2 store modes -4, -2 and -3. Any other item draws nothing and keeps the old
  // men_disp_mode, though the face pages are already raised.
  const int item = f.form1_filter.solid_check.item_index;
  if (item == 0) {
    st.script.settings.men_disp_mode = -4;
    Mesh_button_low(st, true);
    // Drops the tens, so the 11 set above is 1 again for this drawing.
    disp = std::abs(disp) % 10;
    color_set(st);
    core::call(st, sl.byouga_men_vec);
    f.form1_status.StatusBar3.panels[0].text = st.english_ui ? "Bottom-->Top 　S-->N" : " 底面-上面  磁場解析 S→N に対応";
  } else if (item == 1 || item == 2) {
    st.script.settings.men_disp_mode = item == 1 ? -2 : -3;
    Mesh_button_low(st, true);
    // Drops only the sign: 11 stays 11 and -12 becomes 12.
    disp = std::abs(disp);
    color_set(st);
    core::call(st, sl.Men_make_px2t);
    core::call(st, sl.byouga_x);
  }
}

void face_labelClick(State& st) {
  color_button_bevel(st, -1);
  color_set(st);
  core::call(st, st.settings.slots.face_no_set);
}

void Pset_FMClick(State& st, int k) {
  auto& f = st.forms.form1_panels;
  gui::MenuItem* items[4] = {&f.Pset_FM0, &f.Pset_FM1, &f.Pset_FM2, &f.Pset_FM3};
  for (int i = 0; i < 4; ++i) items[i]->checked = i == k;
  core::call(st, st.settings.slots.form18_idou);
}

void attach_face_buttons(State& st) {
  auto& f = st.forms;
  // color_button_bevel and mesh_set_up read these two colours at each click, so they are set
  // before any handler is attached.
  f.form1_para.btn_red = gui::rgb(255, 210, 210);
  f.form1_para.Btn_ble = gui::rgb(210, 210, 255);
  men_color_set(st);
  // j is captured by value because the loop variable is gone when the click comes; st is captured
  // by reference and must outlive the buttons.
  for (int j = 0; j <= 6; ++j) face_page(st, j)->on_click = [&st, j] { men_color_hyouji_j(st, j); };
  for (int j = 1; j <= 6; ++j) face_page(st, j)->caption = std::to_string(j);
  f.form1_modes.mesh_but.on_click = [&st] { mesh_butClick(st); };
  f.form1_choices.face_label.on_change = [&st] { face_labelClick(st); };
  const char* captions[4] = {"そのまま", "1減", "2減", "3減"};
  gui::MenuItem* items[4] = {&f.form1_panels.Pset_FM0, &f.form1_panels.Pset_FM1, &f.form1_panels.Pset_FM2, &f.form1_panels.Pset_FM3};
  for (int k = 0; k < 4; ++k) {
    items[k]->caption = captions[k];
    items[k]->on_click = [&st, k] { Pset_FMClick(st, k); };
  }
}

}  // namespace ui
