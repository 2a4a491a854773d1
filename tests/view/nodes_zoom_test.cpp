// Node drawing (dots by display mode, the two roundings), the axis triads, zoom and move
// buttons and the drawing interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm18.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "script/interpreter.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/face_list.h"
#include "view/nodes.h"
#include "view/painting.h"
#include "view/projection.h"
#include "view/view_fit.h"
#include "view/zoom.h"
#include "view_fixture.h"

namespace {

using view_fixture::node;

// One node whose projected position is set directly.
std::unique_ptr<State> one_node(double x, double y, std::int32_t disp, bool selected) {
  auto st = make_test_state();
  node(*st, 1, 0, 0, 0);
  auto& m = st->model;
  m.node_xyz[1][4] = x, m.node_xyz[1][5] = y;
  m.node_flag[1][1] = selected ? 1 : 0;
  m.elem_draw_flag[1][1] = 1;
  st->mesh.sel.disp_mode = disp;
  return st;
}

TEST(NodeDrawing, DotsTakeTheirRoundingByMode) {
  // 10.5 is pixel 10 in modes 11 and 12 (halves to even), 11 elsewhere (away from zero).
  struct Case {
    std::int32_t disp;
    int centre;
    gui::Color colour;
  } cases[] = {{11, 10, 0x000000}, {12, 10, 0x0000FF}, {1, 11, 0x000000}, {2, 11, 0x0000FF}};
  for (const Case& c : cases) {
    auto st = one_node(110.5, 100.5, c.disp, true);
    view::Byouga_nmaru(*st);
    const gui::Canvas& pic = st->view.BakBMP;
    // A dot of radius 2 is the box [centre - 2, centre + 2): its pixels centre - 2 .. centre + 1.
    const int cx = c.centre + 100, cy = c.centre + 90;
    EXPECT_EQ(pic.pixel(cx, cy), c.colour) << c.disp;
    EXPECT_EQ(pic.pixel(cx - 1, cy - 1), c.colour) << c.disp;
    EXPECT_EQ(pic.pixel(cx + 2, cy), gui::kWhite) << c.disp;
    EXPECT_EQ(pic.pixel(cx - 3, cy), gui::kWhite) << c.disp;
  }
  // An unselected node: not drawn in modes 11 and 1, black in 12 and 2.
  for (std::int32_t disp : {11, 1}) {
    auto st = one_node(110.5, 100.5, disp, false);
    view::Byouga_nmaru(*st);
    EXPECT_EQ(st->view.BakBMP.pixel(110, 100), gui::kWhite) << disp;
  }
  auto st = one_node(-10.5, 5, 2, false);
  EXPECT_EQ(view::Roun2(-10.5), -11);
  view::Byouga_nmaru(*st);  // partly outside the picture: clipped, no fault
  EXPECT_EQ(st->view.BakBMP.pixel(0, 5), gui::kWhite);
}

// The node-number picture: each node's number at its projected position on a white picture;
// with sel only the filter bar's nodes, otherwise all of them, the selected ones in red.
TEST(NodeDrawing, NumberPictureWritesTheNumbersByTheFilterFlags) {
  // The colours met in the number's cell at (x, y).
  auto colours_at = [](const gui::Canvas& pic, int x, int y) {
    std::vector<gui::Color> seen;
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < 16; ++dx)
        if (const gui::Color c = pic.pixel(x + dx, y + dy); std::find(seen.begin(), seen.end(), c) == seen.end())
          seen.push_back(c);
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  struct Case {
    bool sel;
    std::vector<gui::Color> selected_node, other_node;
  } cases[] = {
      {false, {0x0000FF, gui::kWhite}, {gui::kBlack, gui::kWhite}},
      {true, {gui::kBlack, gui::kWhite}, {gui::kWhite}},
  };
  for (const Case& c : cases) {
    auto st = make_test_state();
    node(*st, 7, 0, 0, 0);
    node(*st, 8, 1, 0, 0);
    auto& m = st->model;
    m.node_xyz[1][4] = 100.4, m.node_xyz[1][5] = 80.4;
    m.node_xyz[2][4] = 200.4, m.node_xyz[2][5] = 80.4;
    m.node_flag[1][1] = 1;
    m.node_flag[2][1] = 0;
    // Whatever the picture held before is gone.
    view::fresh_back_buffer(*st).clear(gui::kBlack);
    const auto serial = st->view.picture_serial;
    view::Setten_byougaz(*st, c.sel);
    const gui::Canvas& pic = st->view.BakBMP;
    EXPECT_EQ(colours_at(pic, 100, 80), c.selected_node) << c.sel;
    EXPECT_EQ(colours_at(pic, 200, 80), c.other_node) << c.sel;
    EXPECT_EQ(pic.pixel(150, 200), gui::kWhite) << c.sel;
    EXPECT_GT(st->view.picture_serial, serial) << c.sel;
  }
}

// While the view is dragged the nodes are projected about the kept centre and drawn in one pass:
// odd modes the filter bar's nodes in black, even modes the displayed nodes, red when selected.
TEST(NodeDrawing, DragDrawsOnePassByTheModesParity) {
  struct Case {
    std::int32_t disp;
    gui::Color a, b, c;  // selected and displayed, displayed only, selected only
  } cases[] = {{1, gui::kBlack, gui::kWhite, gui::kBlack}, {2, 0x0000FF, gui::kBlack, gui::kWhite}};
  for (const Case& k : cases) {
    auto st = make_test_state();
    st->forms.form4.v_zahyou.bevel_outer = gui::bvRaised;
    node(*st, 1, 0, 0, 0);
    node(*st, 2, 5, 0, 0);
    node(*st, 3, 10, 0, 0);
    auto& m = st->model;
    const std::uint8_t selected[] = {1, 0, 1}, displayed[] = {1, 1, 0};
    for (int i = 0; i < 3; ++i) m.node_flag[std::size_t(i + 1)][1] = selected[i], m.elem_draw_flag[std::size_t(i + 1)][1] = displayed[i];
    auto& v = st->view;
    v.idou_x = v.idou_y = 0;
    v.view_para[4] = 300, v.view_para[5] = 300;
    v.view_para[7] = v.view_para[8] = v.view_para[9] = 0;
    auto& rs = st->script.settings;
    rs.kakudai_scale = 10;
    rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
    st->mesh.sel.disp_mode = k.disp;
    view::back_buffer(*st).clear(gui::kWhite);
    view::Byouga_nmaru_c(*st);
    const gui::Canvas& pic = st->view.BakBMP;
    EXPECT_EQ(pic.pixel(300, 300), k.a) << k.disp;  // x = 0
    EXPECT_EQ(pic.pixel(250, 300), k.b) << k.disp;  // x = 5
    EXPECT_EQ(pic.pixel(200, 300), k.c) << k.disp;  // x = 10
  }
}

TEST(Axes, GlobalTriadSizesAndDrawsWhenShown) {
  auto st = make_test_state();
  node(*st, 1, -10, -10, -10);
  view::Jiku_shokika_0(*st);
  EXPECT_DOUBLE_EQ(st->view.jiku_triad_tbl[2][0], 7.0);  // 1.4 x 5
  EXPECT_DOUBLE_EQ(st->view.jiku_tbl[129][0], 7.0);       // row T + 1: the tip
  auto none = make_test_state();
  none->forms.form1_window.set_bounds(0, 0, 1000, 700);
  none->script.settings.kakudai_scale = 2;
  view::Jiku_shokika_0(*none);
  EXPECT_DOUBLE_EQ(none->view.jiku_triad_tbl[2][0], 350.0);
  // Drawn only while the filter bar's axes panel is lowered.
  auto drawn = make_test_state();
  node(*drawn, 1, 100, 100, 100);
  drawn->script.settings.kakudai_scale = 1;
  drawn->script.settings.kaiten_y = 180;  // x to the right
  view::project_current(*drawn);
  view::Byouga_nmaru(*drawn);
  const gui::Canvas& off = drawn->view.BakBMP;
  const view::ScreenPoint o = view::Kaiten_xyz(*drawn, 0, 0, 0), tip = view::Kaiten_xyz(*drawn, 70, 0, 0);
  const int mx = int(std::lround((o.x + tip.x) / 2)), my = int(std::lround((o.y + tip.y) / 2));
  EXPECT_EQ(off.pixel(mx, my), gui::kWhite);
  drawn->forms.form4.v_zahyou.bevel_outer = gui::bvLowered;
  view::Byouga_nmaru(*drawn);
  EXPECT_EQ(drawn->view.BakBMP.pixel(mx, my), drawn->view.axis_color[0]);
  // The axis entries behind the faces.
  drawn->model.face_count = 0;
  ASSERT_TRUE(view::men_make_jiku(*drawn));
  EXPECT_EQ(view::axis_entry_count(*drawn), 3 * 128 + 14);
  EXPECT_EQ(drawn->model.face_list[1][1], 1);
  EXPECT_EQ(drawn->model.face_list[3 * 128 + 14][3], 128 + 7);
}

TEST(ZoomMove, ButtonsChangeTheViewAndRedraw) {
  auto st = make_test_state();
  node(*st, 1, 0, 0, 0);
  node(*st, 2, 10, 0, 0);
  auto& f1 = st->forms;
  view::attach_view_controls(*st);
  f1.form1_busy.Teisi.visible = false, f1.form1_busy.b_teisi_2.visible = false;  // no run in progress
  st->script.settings.kakudai_scale = 2;
  f1.form1_toprow.BitBtn2.click();
  EXPECT_DOUBLE_EQ(st->script.settings.kakudai_scale, 2 * 1.08);
  f1.form1_toprow.BitBtn1.click();
  EXPECT_NEAR(st->script.settings.kakudai_scale, 2, 1e-12);
  f1.form1_solver.BitBtn_migi.click();
  f1.form1_coords.BitBtn_ueue.click();
  EXPECT_DOUBLE_EQ(st->view.idou_x, 8);
  EXPECT_DOUBLE_EQ(st->view.idou_y, -8);
  EXPECT_EQ(st->forms.form7.Edit4.text(), "8");
  EXPECT_EQ(st->forms.form7.Edit5.text(), "-8");
  EXPECT_DOUBLE_EQ(st->view.kaiten_x_prev, st->script.settings.kaiten_x);
  // While a run is in progress a click changes the value but does not project.
  f1.form1_busy.Teisi.visible = true;
  f1.form1_coords.BitBtn_sita.click();
  EXPECT_DOUBLE_EQ(st->view.idou_y, 0);
  EXPECT_EQ(st->forms.form7.Edit5.text(), "-8");
}

// A redraw replaces the picture that pressed buttons stood for: the view window's registration
// button, the input-information button, the post panel's contour button and, unless the object
// is drawn on zoom and move, the attribute panel's draw button show released.
TEST(ZoomMove, ARedrawReleasesTheButtonsOfThePictureItReplaces) {
  struct Case {
    bool object_drawn;  // "対象を描画" ticked
    bool faces;         // an element display instead of nodes
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    auto st = make_test_state();
    node(*st, 1, 0, 0, 0), node(*st, 2, 10, 0, 0), node(*st, 3, 10, 10, 0);
    if (c.faces) view_fixture::elem(*st, {1, 2, 3});
    auto& f = st->forms;
    view::attach_view_controls(*st);
    f.form1_busy.Teisi.visible = f.form1_busy.b_teisi_2.visible = false;
    f.form1_menus.nbyouga.checked = !c.object_drawn, f.form1_menus.tbyouga.checked = c.object_drawn;
    st->mesh.sel.disp_mode = c.faces ? 12 : 2;
    f.form3.d_panel.color = gui::rgb(1, 2, 3);
    f.form1_panels.j_panel2.color = gui::rgb(4, 5, 6);
    auto& p15 = f.form7.Panel15;
    p15.bevel_outer = gui::bvLowered, p15.color = gui::clRed;
    f.form1_params.nyuryoku_but.bevel_outer = gui::bvLowered;
    f.form11.b_button.bevel_outer = gui::bvLowered;
    auto& m = f.form1_modes;
    m.i_Panel_3.bevel_outer = gui::bvLowered, m.i_Panel_3.color = gui::clRed, m.i_Panel_3.font.color = gui::clWhite;
    m.elf_panel.color = m.i_Panel.color = gui::clAqua;
    f.form1_toprow.BitBtn2.click();
    const std::string at = std::to_string(c.object_drawn) + std::to_string(c.faces);
    EXPECT_EQ(p15.bevel_outer, gui::bvRaised) << at;
    EXPECT_EQ(p15.color, gui::rgb(1, 2, 3)) << at;
    EXPECT_EQ(f.form1_params.nyuryoku_but.bevel_outer, gui::bvRaised) << at;
    EXPECT_EQ(f.form11.b_button.bevel_outer, gui::bvRaised) << at;
    EXPECT_EQ(m.i_Panel_3.bevel_outer, c.object_drawn ? gui::bvLowered : gui::bvRaised) << at;
    EXPECT_EQ(m.i_Panel_3.color, c.object_drawn ? gui::clRed : gui::rgb(4, 5, 6)) << at;
    EXPECT_EQ(m.i_Panel_3.font.color, c.object_drawn ? gui::clWhite : gui::clBlack) << at;
    EXPECT_EQ(m.elf_panel.color, c.object_drawn ? gui::clAqua : gui::rgb(70, 70, 70)) << at;
    EXPECT_EQ(m.i_Panel.color, m.elf_panel.color) << at;
  }
}

// Ticking "対象を描画" draws the object as the view window draws it: the face list is built for
// the view (none was built before) and the faces are painted; the other two options only redraw.
TEST(ZoomMove, DrawingTheObjectBuildsItsFaceListForTheView) {
  struct Case {
    int item;  // 0 nodes, 1 the object, 2 the frame
    bool built;
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const Case& c : cases) {
    auto st = make_test_state();
    node(*st, 1, 0, 0, 0), node(*st, 2, 10, 0, 0), node(*st, 3, 10, 10, 0);
    view_fixture::elem(*st, {1, 2, 3});
    auto& f = st->forms;
    view::attach_view_controls(*st);
    f.form1_busy.Teisi.visible = f.form1_busy.b_teisi_2.visible = false;
    st->mesh.sel.disp_mode = 12;
    st->model.face_count = 0;
    gui::MenuItem* items[3] = {&f.form1_menus.nbyouga, &f.form1_menus.tbyouga, &f.form1_menus.fbyouga};
    items[c.item]->click();
    EXPECT_TRUE(items[c.item]->checked) << c.item;
    EXPECT_EQ(st->model.face_count >= 1, c.built) << c.item;
  }
}

// The constraint button is shown while there are constraint rows and the marks are on, hidden
// without rows, left as it is with the marks off, and hidden by the face picture.
TEST(ConstraintMarks, TheButtonFollowsTheRowsAndTheFacePictureHidesIt) {
  auto st = make_test_state();
  node(*st, 1, 0, 0, 0), node(*st, 2, 10, 0, 0), node(*st, 3, 10, 10, 0);
  st->model.node_flag[1][1] = 1;
  auto& button = st->forms.form1_toprow.Panel40;
  struct Case {
    std::int32_t rows;
    bool on, was_visible, visible;
  } cases[] = {{0, true, true, false}, {0, false, true, false}, {1, true, false, true}, {1, false, false, false},
               {1, false, true, true}};
  for (const Case& c : cases) {
    st->output_plan.kousoku_num = c.rows;
    st->model.node_vec[1][1] = 1, st->model.node_vec[1][2] = 123;
    view::kousoku_on(*st, c.on);
    EXPECT_EQ(button.bevel_outer, c.on ? gui::bvLowered : gui::bvRaised);
    button.visible = c.was_visible;
    view::draw_kousoku(*st, false);
    EXPECT_EQ(button.visible, c.visible) << c.rows << c.on << c.was_visible;
  }
  view_fixture::elem(*st, {1, 2, 3});
  st->mesh.sel.disp_mode = 12;
  view::men_make_mac(*st, 1);
  button.visible = true;
  view::Byouga_e(*st, 1);
  EXPECT_FALSE(button.visible);
}

TEST(Interval, ComboAndMenuTickTheInterval) {
  auto st = make_test_state();
  view::attach_view_controls(*st);
  auto& f1 = st->forms;
  EXPECT_EQ(script::Get_kankaku(*st), 100);
  EXPECT_EQ(f1.form1_panels.Combo_kankaku.text(), "100");
  f1.form1_panels.Combo_kankaku.set_text("30");
  EXPECT_TRUE(f1.form1_menus.K30.checked);
  EXPECT_EQ(script::Get_kankaku(*st), 30);
  f1.form1_panels.Combo_kankaku.set_text("1O");  // not digits: nothing changes
  EXPECT_TRUE(f1.form1_menus.K30.checked);
  f1.form1_panels.Combo_kankaku.set_text("7");
  for (auto* item : f1.form1_menus.drawing_interval_items) EXPECT_FALSE(item->checked);
  EXPECT_EQ(script::Get_kankaku(*st), 5);  // nothing ticked: every fifth line, never 0
  view::kankaku_set(*st, 7);
  EXPECT_EQ(f1.form1_panels.Combo_kankaku.text(), "7");
  f1.form1_menus.K500.click();
  EXPECT_TRUE(f1.form1_menus.K500.checked);
  EXPECT_EQ(f1.form1_panels.Combo_kankaku.text(), "500");
}

// A run redraws its nodes every drawing interval of script lines: 14 node lines at interval 5
// redraw at lines 6 and 11 (and nowhere at 2000, where line 1 comes before any node).
TEST(NodeDrawing, ARunRedrawsItsNodesEveryInterval) {
  std::string text;
  for (int n = 1; n <= 14; ++n) text += "node," + std::to_string(n) + "," + std::to_string(10 * n) + ",0,0\n";
  text += "end\n";
  std::int32_t painted[2] = {};
  int k = 0;
  for (const std::int32_t interval : {5, 2000}) {
    auto st = make_test_state();
    view::attach_view_controls(*st);
    view::kankaku_set(*st, interval);
    ASSERT_EQ(script::Get_kankaku(*st), interval);
    const auto before = st->view.picture_serial;
    run_script(*st, text);
    ASSERT_EQ(st->model.node_count, 14) << interval;
    painted[k++] = st->view.picture_serial - before;
  }
  EXPECT_GE(painted[0], painted[1] + 2);
}

// The counting half of the number-range display: elements with a corner, and nodes, whose use
// count lies in the range are flagged and counted in the status bar; nothing is drawn.
TEST(NumberRange, CountsTheElementsAndNodesOfTheRange) {
  auto st = make_test_state();
  for (int n = 1; n <= 8; ++n) node(*st, n, n, 0, 0);
  view_fixture::elem(*st, {1, 2, 3, 4});
  view_fixture::elem(*st, {2, 5, 6, 3});
  view_fixture::elem(*st, {7, 8, 8, 7});
  core::node_lookup_rebuild(*st);
  auto& sel = st->mesh.sel;
  sel.node_use_count.assign(9, 1);
  sel.node_use_count[2] = sel.node_use_count[3] = 2;
  sel.draw_range_lo = sel.draw_range_hi = 2;
  sel.sel_mode = 0;
  auto& bar = st->forms.form1_status.StatusBar3;
  bar.panels[0].width = 300;
  const auto serial = st->view.picture_serial;
  view::Byouga_nmaru_t(*st, false);
  EXPECT_EQ(bar.panels[0].text, " 選択節点数=2 選択要素数=2");
  EXPECT_EQ(st->model.elem_flag[3][1], 0);
  EXPECT_EQ(st->model.node_flag[2][1], 1);
  EXPECT_EQ(st->model.node_flag[1][1], 0);
  EXPECT_EQ(st->view.picture_serial, serial);
}

// The "定型処理パネル" panel re-applies the PrePost layout only while that window shows a layout
// of type 3 or more.
std::vector<std::pair<int, std::int32_t>> layout_calls;
TEST(PrePostLayout, PanelReappliesTypeThreeOrMore) {
  auto st = make_test_state();
  view::attach_view_controls(*st);
  auto& sl = st->settings.slots;
  sl.post_set = [](State&, std::int32_t k) { layout_calls.push_back({1, k}); };
  sl.Bsize_set = [](State&, std::int32_t k) { layout_calls.push_back({2, k}); };
  auto& f18 = st->forms.form18;
  st->forms.form1_sets.Set_Whole_Style.visible = true;  // the size settings panel that holds it, open
  for (const auto& [visible, typ, calls] : {std::tuple{true, 4, 2u}, std::tuple{true, 2, 0u}, std::tuple{false, 5, 0u}}) {
    layout_calls.clear();
    f18.visible = visible;
    f18.post_form_typ = typ;
    st->forms.form1_panels.teikei_setp.click();
    ASSERT_EQ(layout_calls.size(), calls) << typ;
    if (calls == 2) {
      EXPECT_EQ(layout_calls, (std::vector<std::pair<int, std::int32_t>>{{1, 4}, {2, 0}}));
    }
  }
}

// The Z letter reads as Z from either side: turned so that z runs to the left (b = 90) its
// diagonal joins the upper bar's second corner to the lower bar's first (20-21); turned the other
// way (b = -90) it joins 22-19.
TEST(Axes, ZLetterDiagonalFollowsTheScreen) {
  for (const double b : {90.0, -90.0}) {
    auto st = make_test_state();
    node(*st, 1, 10, 10, 10);
    st->forms.form4.v_zahyou.bevel_outer = gui::bvLowered;
    auto& rs = st->script.settings;
    rs.kaiten_x = 0, rs.kaiten_y = b, rs.kaiten_z = 0;
    rs.kakudai_scale = 10;
    view::project_current(*st);
    st->view.BakBMP.clear(gui::kWhite);
    view::Byouga_Jiku_0(*st);
    const auto& v = st->view;
    const view_fixture::P3 c{v.view_para[7], v.view_para[8], v.view_para[9]};
    auto scr = [&](int row) {
      const auto& r = v.jiku_triad_tbl[std::size_t(row)];
      return view_fixture::project(*st, r[3], r[4], r[5], c, 0, b, 0);
    };
    // Whether the Z colour lies within a pixel of the point a quarter of the way along a
    // candidate diagonal (the bars and the other diagonal are several pixels away there).
    auto quarter = [&](int from, int to) {
      const auto p = scr(from), q = scr(to);
      const int x = int(std::lround(p.x + (q.x - p.x) / 4)), y = int(std::lround(p.y + (q.y - p.y) / 4));
      bool found = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) found = found || st->view.BakBMP.pixel(x + dx, y + dy) == v.axis_color[2];
      return found;
    };
    ASSERT_GT(scr(19).y, scr(22).y);  // row 19 lower on the screen in both turns
    const bool twenty_left = scr(20).x < scr(21).x;
    EXPECT_EQ(twenty_left, b > 0);
    EXPECT_EQ(quarter(20, 21), twenty_left) << b;
    EXPECT_EQ(quarter(22, 19), !twenty_left) << b;
  }
}

// The fit of the display mode: the centre by |mode| mod 5 and the size by |mode| mod 10, so mode
// 6 fits the centre of the flagged nodes and leaves the scale; mode 12 fits both to the nodes of
// the displayed elements.
TEST(ViewFit, FocusByModeFiveSizeByModeTen) {
  for (const std::int32_t disp : {6, 12, -12}) {
    auto st = make_test_state();
    node(*st, 1, 0, 0, 0), node(*st, 2, 100, 10, 0), node(*st, 3, 1000, 1000, 0);
    auto& m = st->model;
    m.node_flag[1][1] = m.node_flag[2][1] = 1;                  // flagged: nodes 1, 2
    m.elem_draw_flag[2][1] = m.elem_draw_flag[3][1] = 1;        // displayed: nodes 2, 3
    st->forms.form1_window.width = 1025, st->forms.form1_window.height = 645;
    auto& rs = st->script.settings;
    rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
    rs.kakudai_scale = 3;
    st->mesh.sel.disp_mode = disp;
    view::Auto_Focus(*st);
    view::Auto_Size(*st);
    if (disp == 6) {
      EXPECT_DOUBLE_EQ(st->view.idou_x, 50);
      EXPECT_DOUBLE_EQ(st->view.idou_y, 5);
      EXPECT_DOUBLE_EQ(rs.kakudai_scale, 3);
    } else {
      EXPECT_DOUBLE_EQ(st->view.idou_x, 550) << disp;
      EXPECT_DOUBLE_EQ(st->view.idou_y, 505) << disp;
      EXPECT_DOUBLE_EQ(rs.kakudai_scale, 0.75 * std::min(1000.0 / 900, 600.0 / 990)) << disp;
    }
  }
}

}  // namespace
