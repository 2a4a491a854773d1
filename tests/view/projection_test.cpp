// The view projection: screen points and depths computed here from the formulas (pan, scale,
// rotation about the centre of the named nodes), the texts of the view control window and the
// highlight reset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/view_state.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "view/projection.h"

namespace {

void add_node(State& st, double x, double y, double z) {
  auto& m = st.model;
  double* p = m.node_xyz[std::size_t(++m.node_count)];
  p[1] = x, p[2] = y, p[3] = z;
  m.node_num[std::size_t(m.node_count)] = m.node_count;
}

TEST(Projection, FullProjectionTurnsAboutTheCentreOfAllNodes) {
  auto st = make_test_state();
  auto& rs = st->script.settings;
  rs.kakudai_scale = 2.0;
  st->view.idou_x = 1.0, st->view.idou_y = -1.0;
  st->view.view_para[4] = 400, st->view.view_para[5] = 300;
  add_node(*st, 0, 0, 0);
  add_node(*st, 4, 2, 6);
  add_node(*st, -2, 1, 3);
  rs.kaiten_x = 30, rs.kaiten_y = -20, rs.kaiten_z = 50;
  view::Kaiten(*st, 30, -20, 50);
  // Expected: translation, centre of the translated box, then the three turns.
  const double k = std::numbers::pi / 180;
  const double sa = std::sin(30 * k), ca = std::cos(30 * k), sb = std::sin(-20 * k), cb = std::cos(-20 * k),
               sc = std::sin(50 * k), cc = std::cos(50 * k);
  double t[4][3];
  const double xyz[4][3] = {{0, 0, 0}, {0, 0, 0}, {4, 2, 6}, {-2, 1, 3}};
  for (int i = 1; i <= 3; ++i)
    t[i][0] = 400 + (1.0 - xyz[i][0]) * 2, t[i][1] = 300 + (-1.0 - xyz[i][1]) * 2, t[i][2] = xyz[i][2] * 2;
  double c[3];
  for (int a = 0; a < 3; ++a) {
    double lo = 1e10, hi = -1e10;
    for (int i = 1; i <= 3; ++i) lo = std::min(lo, t[i][a]), hi = std::max(hi, t[i][a]);
    c[a] = (lo + hi) / 2;
  }
  for (int i = 1; i <= 3; ++i) {
    const double X = t[i][0] - c[0], Y = t[i][1] - c[1], Z = t[i][2] - c[2];
    const double y1 = Y * ca + Z * sa, z1 = -Y * sa + Z * ca;
    const double x2 = X * cb - z1 * sb, d = X * sb + z1 * cb;
    const double* p = st->model.node_xyz[std::size_t(i)];
    EXPECT_NEAR(p[4], x2 * cc - y1 * sc + c[0], 1e-9) << i;
    EXPECT_NEAR(p[5], x2 * sc + y1 * cc + c[1], 1e-9) << i;
    EXPECT_NEAR(p[6], d, 1e-9) << i;
  }
  EXPECT_NEAR(st->view.view_para[7], c[0], 1e-12);
  // The single point agrees with the node projection.
  const view::ScreenPoint q = view::Kaiten_xyz(*st, 4, 2, 6);
  EXPECT_NEAR(q.x, st->model.node_xyz[2][4], 1e-9);
  EXPECT_NEAR(q.y, st->model.node_xyz[2][5], 1e-9);
  EXPECT_EQ(st->forms.form7.Edit3.text(), "50");
}

TEST(Projection, CentreComesFromSelectedNodesAndFallsBackToAll) {
  auto st = make_test_state();
  st->script.settings.kakudai_scale = 1.0;
  add_node(*st, 0, 0, 0);
  add_node(*st, 10, 0, 0);
  add_node(*st, 30, 0, 0);
  st->mesh.sel.disp_mode = 11;  // |11| mod 5 = 1: the filter bar's nodes
  st->model.node_flag[3][1] = 1;
  view::Kaiten(*st, 0, 0, 0);
  EXPECT_DOUBLE_EQ(st->view.view_para[7], st->view.view_para[4] - 30);
  st->model.node_flag[3][1] = 0;  // nothing selected: all nodes
  view::Kaiten(*st, 0, 0, 0);
  EXPECT_DOUBLE_EQ(st->view.view_para[7], st->view.view_para[4] - 15);
  // No nodes: the untouched bounds average to 0.
  st->model.node_count = 0;
  view::Kaiten(*st, 0, 0, 0);
  EXPECT_DOUBLE_EQ(st->view.view_para[7], 0.0);
  EXPECT_DOUBLE_EQ(st->view.view_para[9], 0.0);
}

TEST(Projection, ViewWindowShowsFiveCharactersAndResetsHighlightAboveATenthOfADegree) {
  auto st = make_test_state();
  auto& f7 = st->forms.form7;
  st->view.idou_x = 12345.678;
  st->view.idou_y = -0.5;
  st->script.settings.kakudai_scale = 1.23456789;
  view::Kaiten(*st, 0, 0, 0);
  EXPECT_EQ(f7.Edit4.text(), "12345");
  EXPECT_EQ(f7.Edit5.text(), "-0.5");
  EXPECT_EQ(f7.Edit6.text(), "1.234");
  struct Case {
    double change;
    bool cleared;
  } cases[] = {{0.1, false}, {0.11, true}, {0.0, false}};
  for (const Case& c : cases) {
    f7.Panel13.bevel_outer = gui::bvLowered;
    st->script.settings.kaiten_y = st->view.kaiten_y_prev + c.change;
    view::project_current(*st);
    EXPECT_EQ(f7.Panel13.bevel_outer == gui::bvRaised, c.cleared) << c.change;
  }
  // A move click (prev angle far away) always clears it.
  f7.Panel13.bevel_outer = gui::bvLowered;
  st->view.kaiten_x_prev = -10000000;
  view::project_current(*st);
  EXPECT_EQ(f7.Panel13.bevel_outer, gui::bvRaised);
}

TEST(Projection, RoundingsOfPixelCoordinates) {
  struct Case {
    double v;
    int away, even;
  } cases[] = {{10.5, 11, 10}, {-10.5, -11, -10}, {2.5, 3, 2}, {-2.5, -3, -2}, {-0.4, 0, 0}, {11.5, 12, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(view::Roun2(c.v), c.away) << c.v;
    EXPECT_EQ(gui::pixel_round_even(c.v), c.even) << c.v;
  }
  EXPECT_GT(std::abs(view::Roun2(std::nan(""))), gui::kCoordinateLimit);  // refused by the canvas
}

TEST(Projection, ModelBoxStartsAtAMillion) {
  auto st = make_test_state();
  add_node(*st, 2000000, -5, 1);
  add_node(*st, 3000000, -7, 2);
  view::define_max_min_xyz(*st);
  EXPECT_DOUBLE_EQ(st->view.xyz_min[1], 1000000);
  EXPECT_DOUBLE_EQ(st->view.xyz_max[1], 3000000);
  EXPECT_DOUBLE_EQ(st->view.xyz_max[2], -5);
  EXPECT_DOUBLE_EQ(st->view.xyz_size_max, 2000000);
}

// The node-merge keys: the view centred on the displayed nodes, then each node's depth along the
// direction of the first two angles from that centre; the third angle plays no part.
TEST(Projection, MergeKeysFromTheDisplayedCentre) {
  auto st = make_test_state();
  add_node(*st, 0, 0, 0);
  add_node(*st, 4, 2, 1);
  add_node(*st, 100, 100, 100);  // not displayed: no part in the centre
  auto& m = st->model;
  m.elem_draw_flag[1][1] = m.elem_draw_flag[2][1] = 1;
  const double kDeg = std::numbers::pi / 180;
  for (const double c : {2.0, 77.0}) {
    m.sort_index[2] = 0;
    ASSERT_TRUE(view::Kaiten_Zbuf(*st, 2, 2, c));
    EXPECT_DOUBLE_EQ(st->view.idou_x, 2);
    EXPECT_DOUBLE_EQ(st->view.idou_y, 1);
    const double sa = std::sin(2 * kDeg), ca = std::cos(2 * kDeg);
    for (int i = 1; i <= 3; ++i) {
      const double* p = m.node_xyz[std::size_t(i)];
      const double X = p[1] - 2, Y = p[2] - 1, Z = p[3];
      EXPECT_NEAR(m.sort_key[std::size_t(i)], X * sa + (-Y * sa + Z * ca) * ca, 1e-12) << i;
      EXPECT_EQ(m.sort_index[std::size_t(i)], i);
    }
  }
  // Key tables that cannot hold every node: refused, the view left alone.
  st->view.idou_x = 9;
  m.node_count = std::int32_t(m.sort_key.size());
  EXPECT_FALSE(view::Kaiten_Zbuf(*st, 2, 2, 2));
  EXPECT_EQ(st->view.idou_x, 9);
}

}  // namespace
