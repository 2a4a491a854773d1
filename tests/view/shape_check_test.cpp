// The element shape check: angle, length and shape failures computed from the corner geometry,
// the report byte for byte in both languages, and the command's paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "forms/TForm1_busy.h"
#include "gui/widgets.h"
#include "forms/forms.h"
#include "script/script_state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "mesh/shape_check.h"
#include "view_fixture.h"

namespace {

using view_fixture::elem;
using view_fixture::node;

// One shell on four (or three) corners, chosen for the check in byte 2.
std::unique_ptr<State> shell(bool english, std::initializer_list<std::array<double, 2>> corners) {
  auto st = make_test_state(2000, english);
  std::int32_t n = 0;
  for (const auto& c : corners) node(*st, ++n, c[0], c[1], 0);
  if (n == 3)
    elem(*st, {1, 2, 3, 3});
  else
    elem(*st, {1, 2, 3, 4});
  core::node_lookup_rebuild(*st);
  st->model.elem_flag[1][2] = 1;
  return st;
}

TEST(ShapeCheck, UnitSquarePassesAndFailsTheLength) {
  auto st = shell(true, {{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 1}}});
  mesh::elem_check_from_eok(*st, 1, -2, 30, 0.5);
  EXPECT_EQ(messages(*st).back(),
            " Sellected Elements=1 Illegal Angle=0 Illegal Length=0  Illegal=0   【 許容角度=30　許容辺長さ=0.5 】");
  EXPECT_EQ(st->model.elem_flag[1][2], 0);
  st->model.elem_flag[1][2] = 1;
  mesh::elem_check_from_eok(*st, 1, -2, 30, 2);
  EXPECT_EQ(messages(*st).back(),
            " Sellected Elements=1 Illegal Angle=0 Illegal Length=1  Illegal=1   【 許容角度=30　許容辺長さ=2 】");
  EXPECT_EQ(st->model.elem_flag[1][2], 1);  // the failed element stays chosen
  EXPECT_EQ(st->model.face_flag[1][1], 1);
  EXPECT_FALSE(st->script_error);  // mode -2 reports only
}

TEST(ShapeCheck, TriangleOfTenDegreesFailsAtFifteenAndPassesAtFive) {
  const double k = std::numbers::pi / 180;
  // Angles 10 at the first corner, 90 at the second, 80 at the third.
  const double b = 1.0, h = std::tan(10 * k);
  for (bool english : {true, false}) {
    auto st = shell(english, {{{0, 0}}, {{b, 0}}, {{b, h}}});
    mesh::elem_check_from_eok(*st, 1, 2, 15, 0.01);
    EXPECT_EQ(messages(*st).back(),
              english ? "ERROR   Sellected Elements=1 Illegal Angle=1 Illegal Length=0  Illegal=1   【 許容角度=15　許容辺長さ=0.01 】"
                      : "エラー   選択要素【調査対象】=1 角度不適格=1　長さ不適格=0　不適格合計=1   【 許容角度=15　許容辺長さ=0.01 】");
    EXPECT_TRUE(st->script_error);  // mode 2: failures are errors of the run
    EXPECT_EQ(st->view.elem_check_ng, 1);
    auto again = shell(english, {{{0, 0}}, {{b, 0}}, {{b, h}}});
    mesh::elem_check_from_eok(*again, 1, 2, 5, 0.01);
    EXPECT_FALSE(again->script_error);
    EXPECT_EQ(again->mesh.sel.elem_sel_count, 0);
  }
}

TEST(ShapeCheck, ConcaveQuadInAPlaneFailsOnlyTheTotal) {
  auto flat = shell(true, {{{0, 0}}, {{2, 0}}, {{0.5, 0.5}}, {{0, 2}}});  // concave at corner 3
  mesh::elem_check_from_eok(*flat, 1, -2, 5, 0.01);
  EXPECT_EQ(flat->mesh.sel.elem_sel_count, 1);
  EXPECT_NE(messages(*flat).back().find("Illegal Angle=0 Illegal Length=0  Illegal=1"), std::string::npos);
}

TEST(ShapeCheck, SingleElementIsCheckedAndNoneChosenIsReported) {
  // A model of one element is checked (a failing one is found).
  auto st = shell(false, {{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 1}}});
  mesh::elem_check_from_eok(*st, 1, -2, 30, 5);
  EXPECT_NE(messages(*st).back().find("不適格合計=1"), std::string::npos);
  st->model.elem_flag[1][2] = 0;
  mesh::elem_check_from_eok(*st, 1, -2, 30, 5);
  EXPECT_EQ(messages(*st).back(), "選択要素　（要素調査対象）   がありません");
  // The filter bar's form: the report goes into Edit11.
  st->model.elem_flag[1][3] = 1;
  mesh::elem_check_from_eok(*st, 0, 3, 30, 5);
  EXPECT_TRUE(st->forms.form1_busy.Edit11.visible);
  EXPECT_NE(st->forms.form1_busy.Edit11.text().find("不適格合計=1"), std::string::npos);
}

// A bar among the checked elements is drawn as its tube in the check's face list (eight faces on
// its eighteen tube points, keyed by its number) without being tested: its faces are not among the
// failed ones and its choice stays.
TEST(ShapeCheck, ABarIsDrawnAsItsTubeAndNotTested) {
  auto st = shell(true, {{{0, 0}}, {{2, 0}}, {{2, 2}}, {{0, 2}}});
  node(*st, 5, 0, 0, 5);
  elem(*st, {1, 5});
  st->model.elem_attr[2][4] = 7;
  core::node_lookup_rebuild(*st);
  st->model.elem_flag[2][2] = 1;
  mesh::elem_check_from_eok(*st, 1, -2, 30, 3);  // the square's edges are too short
  const auto& m = st->model;
  EXPECT_NE(messages(*st).back().find("Sellected Elements=2 Illegal Angle=0 Illegal Length=1  Illegal=1"),
            std::string::npos);
  ASSERT_EQ(m.face_count, 9);
  EXPECT_EQ(m.face_flag[1][1], 1);  // the square failed
  EXPECT_EQ(st->view.barr_point_count, 18);
  for (std::int32_t f = 2; f <= 9; ++f) {
    EXPECT_EQ(m.face_list[std::size_t(f)][0], 7) << f;
    EXPECT_GT(m.face_list[std::size_t(f)][1], m.node_count) << f;
    EXPECT_EQ(m.face_flag[std::size_t(f)][1], 0) << f;
  }
  EXPECT_EQ(m.elem_flag[2][2], 1);  // the bar's choice stays
}

TEST(ShapeCheck, HexahedronWithOneBadFaceCountsOnce) {
  auto st = make_test_state();
  const double xyz[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0.05, 0, 1}};
  for (int k = 0; k < 8; ++k) node(*st, k + 1, xyz[k][0], xyz[k][1], xyz[k][2]);
  elem(*st, {1, 2, 3, 4, 5, 6, 7, 8});
  core::node_lookup_rebuild(*st);
  st->model.elem_flag[1][2] = 1;
  mesh::elem_check_from_eok(*st, 1, -2, 10, 0.001);
  EXPECT_NE(messages(*st).back().find("Illegal=1 "), std::string::npos) << messages(*st).back();
  EXPECT_EQ(st->model.face_count, 6);
}

TEST(ShapeCheck, CommandRunsTheCheckAndRefusesANonNumericLimit) {
  const std::string model = "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,1,0\nnode,4,0,1,0\nelem,1,2,3,4\n";
  auto st = make_test_state(2000, true);
  run_script(*st, model + "elemsel,all\nelemcheck,30,2,3\nend\n");
  EXPECT_TRUE(has_message(*st, " Sellected Elements=1 Illegal Angle=0 Illegal Length=1  Illegal=1"));
  EXPECT_FALSE(st->script_error);
  // A non-numeric angle or length: the run's error, no report, the selection as it was.
  for (const char* limits : {"abc,2", "30,xyz"}) {
    auto bad = make_test_state(2000, true);
    run_script(*bad, model + "elemsel,all\nelemcheck," + limits + ",3\nend\n");
    EXPECT_TRUE(bad->script_error) << limits;
    EXPECT_FALSE(has_message(*bad, "Sellected Elements=")) << limits;
    EXPECT_EQ(bad->model.elem_flag[1][2], 1) << limits;
  }
}

// The error form shows the element display fitted to the drawn elements' nodes; the report-only
// form leaves the view alone.
TEST(ShapeCheck, ErrorFormFitsTheViewToTheDrawnElements) {
  for (const bool report_only : {false, true}) {
    auto st = make_test_state(2000, true);
    node(*st, 1, 0, 0, 0), node(*st, 2, 10, 0, 0), node(*st, 3, 10, 2, 0), node(*st, 4, 0, 2, 0);
    node(*st, 5, 20, 2, 0), node(*st, 6, 20, 0, 0);
    elem(*st, {1, 2, 3, 4});
    elem(*st, {2, 6, 5, 3});
    core::node_lookup_rebuild(*st);
    auto& m = st->model;
    for (std::int32_t n = 1; n <= 4; ++n) m.elem_draw_flag[std::size_t(n)][1] = 1;  // nodes 5, 6 not shown
    m.elem_flag[1][2] = m.elem_flag[2][2] = 1;  // the check examines the selected elements
    st->forms.form1_window.set_bounds(0, 0, 1025, 645);
    auto& rs = st->script.settings;
    rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
    rs.kakudai_scale = 3;
    st->view.idou_x = st->view.idou_y = 7;
    dispatch_line(*st, 1, report_only ? "elemcheck,30,0.1,3" : "elemcheck,30,0.1");
    EXPECT_TRUE(has_message(*st, " Sellected Elements=2 Illegal Angle=0 Illegal Length=0  Illegal=0")) << report_only;
    if (report_only) {
      EXPECT_EQ(rs.kakudai_scale, 3);
      EXPECT_EQ(st->view.idou_x, 7);
      continue;
    }
    EXPECT_EQ(st->mesh.sel.disp_mode, 12);
    EXPECT_DOUBLE_EQ(st->view.idou_x, 5);  // nodes 1..4: x 0..10, y 0..2
    EXPECT_DOUBLE_EQ(st->view.idou_y, 1);
    EXPECT_DOUBLE_EQ(rs.kakudai_scale, 0.75 * std::min(1000.0 / 10, 600.0 / 2));
  }
}

}  // namespace
