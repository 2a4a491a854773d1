// Showing a named set: the main window's set buttons, the colouring of the set-name boxes and the
// set pass of a filter slot on the filter selection (flag column 1).
#include "mesh/set_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "mesh/selection_fixture.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_status.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

// What the set buttons asked of the drawing and the windows, in order.
std::string g_calls;
void node_drawing(State&) { g_calls += "nodes "; }
void face_list(State&, std::int32_t mode) { g_calls += "faces" + std::to_string(mode) + " "; }
void elem_drawing(State&, std::int32_t mode) { g_calls += "elements" + std::to_string(mode) + " "; }
void list_window(State&) { g_calls += "list "; }
void view_again(State&) { g_calls += "view "; }
void slot_buttons(State&, std::int32_t m) { g_calls += "slot" + std::to_string(m) + " "; }
void buttons_at_rest(State&) { g_calls += "buttons "; }
void panel_fonts(State&, std::int32_t) { g_calls += "fonts "; }

// 2 x 1 x 1 hexahedra (nodes 1..12), node set "ns" of nodes 1, 2, 3 and element set "es" of
// element 2; the drawing and window hooks record their calls.
struct SetButtons : ::testing::Test {
  std::unique_ptr<State> st = empty_model(true);
  core::CommandHandlers hooks = build_handlers();
  void SetUp() override {
    hex_block(*st, 2, 1, 1);
    make_set(*st, 1, "ns", 1, {1, 2, 3});
    make_set(*st, 2, "es", 2, {2});
    st->forms.form1_sets.Combo_NE.items.set_text("ns\nes");
    st->forms.form1_sets.NodeElem_setp.visible = true;  // as the set command shows it
    // All six filter slots shown, as after the slot count is raised: a hidden box takes no click.
    auto& f4 = st->forms.form4;
    for (gui::ComboBox* box : {&f4.Combo_NE_1, &f4.combo_NE_2, &f4.Combo_NE_3, &f4.Combo_NE_4, &f4.Combo_NE_5, &f4.Combo_NE_6})
      box->visible = true;
    hooks.Byouga_nmaru = &node_drawing;
    hooks.men_make_mac = &face_list;
    hooks.Byouga_e = &elem_drawing;
    hooks.jyouhou_list = &list_window;
    hooks.kakudai_Idou_e = &view_again;
    hooks.but_set = &slot_buttons;
    hooks.set_shown = &buttons_at_rest;
    st->handlers = hooks;
    st->settings.slots.all_font_panel_set = &panel_fonts;
    // The main window's scheme colours as the start-up gives them.
    st->forms.form1_para.Btn_ble = core::RColor(210, 210, 255);
    st->forms.form1_para.btn_red = core::RColor(255, 210, 210);
    mesh::attach_set_buttons(*st);
    g_calls.clear();
  }
  std::string status() const { return st->forms.form1_status.StatusBar3.panels[1].text; }
};

TEST_F(SetButtons, BlueAndRedButtonsShowTheNamedSet) {
  auto& f1 = st->forms.form1_sets;
  st->model.node_flag[5][1] = 1;  // an old filter flag that the set replaces
  f1.Combo_NE.set_text("NS");
  f1.NE_set_byouga_but_blue.click();
  EXPECT_EQ(flagged_nodes(*st, 1), (Nums{1, 2, 3}));
  EXPECT_EQ(status(), "選択節点数 = 3 J=1");
  EXPECT_EQ(st->mesh.sel.last_sel_count, 3);
  EXPECT_EQ(st->mesh.sel.disp_mode, 1);
  EXPECT_EQ(f1.Combo_NE.color, core::RColor(200, 200, 255));
  EXPECT_EQ(f1.NE_set_byouga_but_blue.bevel_outer, 1);
  EXPECT_EQ(f1.NE_set_byouga_but_blue.color, gui::clBlue);
  EXPECT_EQ(f1.NE_set_byouga_but_blue.font.color, gui::clWhite);
  EXPECT_EQ(f1.NE_set_byouga_but_Red.bevel_outer, 2);
  EXPECT_EQ(f1.NE_set_byouga_but_Red.color, core::RColor(255, 210, 210));
  EXPECT_EQ(st->mesh.men_no_tbl[7], -1);
  EXPECT_EQ(st->mesh.sel.junbanx[6], 1);
  EXPECT_EQ(st->mesh.sel.junbanx[4], 3);
  EXPECT_EQ(g_calls, "nodes list buttons ");

  g_calls.clear();
  f1.Combo_NE.set_text("es");
  st->forms.form6.visible = false;
  f1.NE_set_byouga_but_Red.click();
  EXPECT_EQ(flagged_elems(*st, 1), (Nums{2}));
  EXPECT_EQ(st->mesh.sel.elem_sel_count, 1);
  EXPECT_EQ(status(), "選択要素数 = 1 J=2");
  EXPECT_EQ(st->mesh.sel.disp_mode, 12);
  EXPECT_EQ(st->mesh.sel.junbanx[6], 6);
  EXPECT_EQ(st->mesh.sel.junbanx[5], 1);
  EXPECT_EQ(f1.Combo_NE.color, core::RColor(255, 200, 200));
  EXPECT_EQ(f1.NE_set_byouga_but_Red.bevel_outer, 1);
  EXPECT_EQ(f1.NE_set_byouga_but_blue.bevel_outer, 2);
  EXPECT_EQ(f1.NE_set_byouga_but_blue.color, core::RColor(210, 210, 255));
  EXPECT_EQ(g_calls, "faces1 elements1 list buttons ");
  // With the list window shown the view is re-projected too.
  g_calls.clear();
  st->forms.form6.visible = true;
  f1.NE_set_byouga_but_Red.click();
  EXPECT_EQ(g_calls, "faces1 elements1 list buttons view ");

  // A name of no set: the enabled box turns white and nothing else changes; bbtype 0 only
  // resets the buttons.
  g_calls.clear();
  f1.Combo_NE.set_text("nothing");
  f1.NE_set_byouga_but_blue.click();
  EXPECT_EQ(f1.Combo_NE.color, gui::clWhite);
  EXPECT_EQ(flagged_nodes(*st, 1), (Nums{1, 2, 3}));
  EXPECT_EQ(g_calls, "");
  f1.Combo_NE.set_text("ns");
  mesh::NE_SET_Click(*st, 0);
  EXPECT_EQ(f1.NE_set_byouga_but_Red.bevel_outer, 2);
  EXPECT_EQ(f1.NE_set_byouga_but_Red.color, core::RColor(255, 210, 210));
  EXPECT_EQ(status(), "選択要素数 = 1 J=2");
  // The buttons rest in the scheme's colours, whatever the scheme holds.
  st->forms.form1_para.Btn_ble = core::RColor(0, 120, 255);
  st->forms.form1_para.btn_red = core::RColor(255, 90, 0);
  f1.NE_set_byouga_but_Red.click();
  mesh::NE_SET_Click(*st, 0);
  EXPECT_EQ(f1.NE_set_byouga_but_blue.color, core::RColor(0, 120, 255));
  EXPECT_EQ(f1.NE_set_byouga_but_Red.color, core::RColor(255, 90, 0));
  EXPECT_EQ(f1.NE_set_byouga_but_Red.bevel_outer, 2);
}

TEST_F(SetButtons, NameBoxesTakeTheColourOfTheSetKind) {
  auto& f1 = st->forms;
  auto& box = st->forms.form4.Combo_NE_3;
  f1.form1_status.StatusBar3.panels[1].text = "old";
  f1.form1_sets.Combo_NE.set_text("es");
  f1.form1_sets.Combo_NE.click();
  EXPECT_EQ(f1.form1_sets.Combo_NE.color, core::RColor(255, 200, 200));
  EXPECT_EQ(status(), "");
  box.set_text("ns");
  box.click();
  EXPECT_EQ(box.color, core::RColor(200, 200, 255));
  EXPECT_EQ(box.font.color, gui::clBlue);
  box.set_text("es");
  box.click();
  EXPECT_EQ(box.font.color, gui::clRed);
  box.set_text("none");
  box.click();
  EXPECT_EQ(box.color, gui::clWhite);
  EXPECT_EQ(box.font.color, gui::clBlack);
  // A name that was found refreshes the main window's panel fonts.
  EXPECT_EQ(g_calls, "fonts fonts slot3 fonts slot3 slot3 ");
}

TEST_F(SetButtons, FilterSetPassCombinesByMode) {
  auto& box = st->forms.form4.combo_NE_2;
  box.set_text("ns");
  // The font colour comes only from a click on the box: before it the pass does nothing.
  EXPECT_EQ(mesh::ne_set_click_n(*st, 2, 1), 0);
  EXPECT_TRUE(flagged_nodes(*st, 1).empty());
  box.click();
  EXPECT_EQ(mesh::ne_set_click_e(*st, 2, 1), 0);  // a node set is no element set
  struct Case {
    std::int32_t mode;
    Nums result;
  } cases[] = {{0, {1, 2, 3}}, {1, {3}}, {2, {1, 2, 3, 4, 5}}, {-1, {4, 5}}, {-2, {4, 5, 6, 7, 8, 9, 10, 11, 12}}};
  for (const auto& c : cases) {
    for (std::int32_t k = 1; k <= st->model.node_count; ++k) st->model.node_flag[std::size_t(k)][1] = k >= 3 && k <= 5;
    st->mesh.sel.sel_mode = c.mode;
    EXPECT_EQ(mesh::ne_set_click_n(*st, 2, 1), 1) << c.mode;
    EXPECT_EQ(flagged_nodes(*st, 1), c.result) << c.mode;
    EXPECT_EQ(st->mesh.sel.last_sel_count, std::int32_t(c.result.size())) << c.mode;
    EXPECT_EQ(status(), "選択節点数 = " + std::to_string(c.result.size())) << c.mode;
  }
  // The element pass rebuilds the face list.
  auto& ebox = st->forms.form4.Combo_NE_6;
  ebox.set_text("es");
  ebox.click();
  g_calls.clear();
  st->mesh.sel.sel_mode = 2;
  st->model.elem_flag[1][1] = 1;
  EXPECT_EQ(mesh::ne_set_click_e(*st, 6, 2), 2);
  EXPECT_EQ(flagged_elems(*st, 1), (Nums{1, 2}));
  EXPECT_EQ(st->mesh.sel.elem_sel_count, 2);
  EXPECT_EQ(st->mesh.sel.junbanx[5], 2);
  EXPECT_EQ(status(), "選択要素数 = 2");
  EXPECT_EQ(g_calls, "faces1 ");
  // A box whose set has gone: white, nothing changed.
  st->model.neset_count = 0;
  EXPECT_EQ(mesh::ne_set_click_e(*st, 6, 2), 0);
  EXPECT_EQ(ebox.color, gui::clWhite);
  EXPECT_EQ(flagged_elems(*st, 1), (Nums{1, 2}));
}

}  // namespace
