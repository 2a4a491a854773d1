// Arc ordering and its start-node search, nearest-node chains, element distances and the fill
// along a run of numbered nodes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_order.h"
#include "mesh/node_row_fill.h"
#include "script/messages.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"

namespace {

using XYZ = std::array<double, 3>;

XYZ on_circle(double deg, double r = 10.0) {
  const double a = deg * std::numbers::pi / 180.0;
  return {r * std::cos(a), r * std::sin(a), 0.0};
}

// Nodes 1..n at the points (index k = number k), all selected by the script, in the arc input
// list in this order; the current system cylindrical about the global z axis.
std::unique_ptr<State> arc_state(const std::vector<XYZ>& points, bool english = true) {
  auto st = make_test_state(2000, english);
  std::string text;
  for (std::size_t k = 0; k < points.size(); ++k)
    text += "node," + std::to_string(k + 1) + "," + std::to_string(points[k][0]) + "," + std::to_string(points[k][1]) +
            "," + std::to_string(points[k][2]) + "\n";
  run_script(*st, text + "end\n");
  EXPECT_FALSE(st->script_error);
  script::reset_messages(*st);
  st->mesh.coord_sys = {11, 0, 0, 0, 0, 0, 0};
  for (std::size_t k = 1; k <= points.size(); ++k) {
    st->model.node_flag[k][2] = 1;
    st->mesh.line_node_list[k][1] = std::int32_t(k);
  }
  st->mesh.line_node_list[mesh::MeshState::kLineListCountRow][1] = std::int32_t(points.size());
  return st;
}

std::string first_message(const State& st) {
  const auto m = messages(st);
  return m.empty() ? std::string() : m.front();
}

std::vector<int> ordered(const State& st, int n) {
  std::vector<int> v;
  for (int k = 1; k <= n; ++k) v.push_back(st.model.node_num[std::size_t(st.model.sort_index[std::size_t(k)])]);
  return v;
}

TEST(NodeOrder, AngleIsMovedIntoTheRangeOfTheCut) {
  auto st = make_test_state(2000, true);
  st->mesh.coord_sys = {0, 0, 0, 0, 0, 0, 0};  // the cylindrical conversion applies whatever the type
  struct Case {
    XYZ p;
    int kijun;
    double want;
  } cases[] = {
      {{-1, -1, 0}, 180, -135}, {{-1, -1, 0}, -90, 225}, {{-1, -1, 0}, 0, 225},    {{-1, -1, 0}, 90, 225},
      {{-1, -1, 0}, -270, -135}, {{-1, -1, 0}, -360, -135}, {{1, 1, 0}, 90, 405},  {{1, 1, 0}, -360, -315},
      {{1, 1, 0}, -270, 45},     {{-1, 0, 0}, -270, -180},  {{-1, 0, 0}, 7, 180}, {{0, 0, 5}, 180, 90},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(mesh::Define_r_the_180(*st, c.p[0], c.p[1], c.p[2], c.kijun));
    EXPECT_NEAR(st->mesh.xyz_work[2], c.want, 1e-9) << c.p[0] << "," << c.p[1] << " kijun " << c.kijun;
  }
  EXPECT_EQ(st->mesh.coord_sys[0], 0.0);
}

TEST(NodeOrder, ArcOrderFromGivenStartNodes) {
  struct Case {
    std::vector<double> angles;
    int kk1, kk2;
    bool ok;
    std::vector<int> order;
  } cases[] = {
      // A quarter circle listed out of order, from its 0-degree node.
      {{45, 0, 90, 22.5, 67.5}, 2, 2, true, {2, 4, 1, 5, 3}},
      // From 90 through 67.5: the forward order breaks, the reverse one holds.
      {{45, 0, 90, 22.5, 67.5}, 3, 5, true, {3, 5, 1, 4, 2}},
      // Across +-180 degrees.
      {{150, 170, -170, -150, -130}, 1, 1, true, {1, 2, 3, 4, 5}},
      // A step of 90 degrees beyond the judgement angle of 75.
      {{45, 0, 90, 22.5, 67.5, 180}, 2, 2, false, {2, 4, 1, 5, 3, 6}},
  };
  for (const auto& c : cases) {
    std::vector<XYZ> pts;
    for (double a : c.angles) pts.push_back(on_circle(a));
    auto st = arc_state(pts);
    const int n = int(c.angles.size());
    EXPECT_EQ(mesh::narabi_node_theat(*st, 1, c.kk1, c.kk2, false), c.ok) << c.kk1;
    EXPECT_EQ(ordered(*st, n), c.order) << c.kk1;
    EXPECT_FALSE(st->script_error) << first_message(*st);
  }
}

TEST(NodeOrder, BrokenArcNamesTheNodesAroundItsGap) {
  auto st = arc_state({on_circle(45), on_circle(0), on_circle(90), on_circle(22.5), on_circle(67.5), on_circle(180)});
  EXPECT_FALSE(mesh::narabi_node_theat(*st, 1, 2, 2, false));
  const auto& si = st->model.sort_index;
  EXPECT_EQ(si[7], 2);  // first
  EXPECT_EQ(si[8], 6);  // last
  EXPECT_EQ(si[9], 3);  // the 90-degree node
  EXPECT_EQ(si[10], 6);
  EXPECT_NEAR(st->mesh.xyz_work[5], 90.0, 1e-9);
  EXPECT_NEAR(st->mesh.xyz_work[4], 180.0, 1e-9);
}

TEST(NodeOrder, NodesAtOneAngleAreReported) {
  auto st = arc_state({on_circle(0), on_circle(30), on_circle(30, 12), on_circle(60)}, true);
  mesh::narabi_node_theat(*st, 1, 1, 1, false);
  EXPECT_TRUE(st->script_error);
  // The two nodes at 30 degrees, in whichever order the angles' last bits put them.
  EXPECT_TRUE(has_message(*st, "ERROR ERROR Try  Node 2,3 Located on same Place.") ||
              has_message(*st, "ERROR ERROR Try  Node 3,2 Located on same Place."))
      << first_message(*st);

  auto ja = arc_state({on_circle(0), on_circle(30), on_circle(30, 12), on_circle(60)}, false);
  mesh::narabi_node_theat(*ja, 1, 1, 1, false);
  EXPECT_TRUE(has_message(*ja, "エラー　同一θ座標に、節点（ 2,3 ) が存在。  円弧を形成できません。") ||
              has_message(*ja, "エラー　同一θ座標に、節点（ 3,2 ) が存在。  円弧を形成できません。"));
}

TEST(NodeOrder, StartNodesMustExistAndBeSelected) {
  auto st = arc_state({on_circle(0), on_circle(30), on_circle(60)}, false);
  EXPECT_TRUE(mesh::narabi_node_theat(*st, 1, 9, 9, false));
  EXPECT_TRUE(has_message(*st, "エラー　節点9が存在しません  k=1"));
  auto unsel = arc_state({on_circle(0), on_circle(30), on_circle(60)}, false);
  unsel->model.node_flag[2][2] = 0;
  EXPECT_TRUE(mesh::narabi_node_theat(*unsel, 1, 1, 2, false));
  EXPECT_TRUE(has_message(*unsel, "エラー　節点2が選択されていません k=2"));
}

TEST(NodeOrder, StartSearchFindsTheArcEnd) {
  struct Case {
    const char* what;
    std::vector<double> angles;
    int start;
    bool axis_node;  // a node on the axis as well (angle 0 in every turned system)
  } cases[] = {
      {"quarter circle", {45, 0, 90, 22.5, 67.5}, 2, false},
      // The cut at 180 degrees lies inside the arc; a later cut succeeds silently.
      {"across 180", {-170, 170, -150, 150, -130}, 4, false},
      // Every cut lies inside the arc (285 degrees): only a turned system finds the end.
      {"all cuts inside", {}, 1, false},
      // The cut tries also find the axis node at the angle of the 0-degree node; the turned
      // system that succeeds does not, and the run goes on.
      {"earlier tries find coincident nodes", {}, 1, true},
  };
  for (auto& c : cases) {
    if (c.angles.empty() && !c.axis_node)
      for (int k = 0; k < 20; ++k) c.angles.push_back(-100.0 + 15.0 * k);
    if (c.angles.empty() && c.axis_node)
      for (int k = 0; k <= 16; ++k) c.angles.push_back(-90.0 + 18.0 * k);
    std::vector<XYZ> pts;
    for (double a : c.angles) pts.push_back(on_circle(a));
    if (c.axis_node) pts.push_back({0, 0, 0});
    auto st = arc_state(pts);
    EXPECT_EQ(mesh::search_Node_thmin(*st, 1), c.start) << c.what;
    EXPECT_FALSE(st->script_error) << c.what << ": " << first_message(*st);
    EXPECT_EQ(st->mesh.coord_sys[6], 0.0) << c.what;  // the turned angle is restored
    const auto order = ordered(*st, int(pts.size()));
    for (std::size_t k = 1; k < order.size() && !c.axis_node; ++k) {
      double step = c.angles[std::size_t(order[k] - 1)] - c.angles[std::size_t(order[k - 1] - 1)];
      if (step < 0) step += 360;
      EXPECT_LT(step, 75.0) << c.what;
    }
  }
}

TEST(NodeOrder, StartSearchFailureSaysWhy) {
  // Four nodes 90 degrees apart: every step is beyond the judgement angle.
  auto st = arc_state({on_circle(0), on_circle(90), on_circle(180), on_circle(270)});
  EXPECT_EQ(mesh::search_Node_thmin(*st, 1), 0);
  EXPECT_TRUE(st->script_error);
  const auto msgs = messages(*st);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_TRUE(msgs[0].starts_with("ERROR.  Angle between node")) << msgs[0];
  EXPECT_NE(msgs[0].find(" is 90 degree. too large. 　Rcover_ij item 7th　Now=75"), std::string::npos) << msgs[0];

  // A wider judgement angle accepts the same nodes.
  auto wide = arc_state({on_circle(0), on_circle(90), on_circle(180), on_circle(270)});
  wide->mesh.bunc[7] = 95;
  EXPECT_EQ(mesh::search_Node_thmin(*wide, 1), 4);  // from -90 degrees through 0 and 90 to 180
  EXPECT_FALSE(wide->script_error);
}

TEST(NodeOrder, ChainsByNearestNode) {
  struct Case {
    const char* what;
    std::vector<XYZ> pts;
    std::vector<int> selected;
    int kk1, kk2;
    std::vector<int> chain;
    const char* message;  // expected message, or nullptr for none
  } cases[] = {
      {"from the middle, lower index first among equals",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {0.5, 0, 0}}, {1, 2, 3, 4, 5}, 3, 0, {3, 2, 1, 4, 5},
       nullptr},
      {"ends at the node named by a negative second number",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {1, 2, 3, 4}, 3, -1, {3, 2, 1}, nullptr},
      {"second start node", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {1, 2, 3, 4}, 2, 4, {2, 4, 3, 1}, nullptr},
      {"one node is no coincidence", {{0, 0, 0}, {1, 0, 0}}, {1}, 1, 0, {1}, nullptr},
      {"coincident neighbours", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0.001}}, {1, 2, 3}, 1, 0, {1, 2, 3},
       "ERROR ERROR Try  doing node merge before sellecting Nodes "},
      {"missing start node", {{0, 0, 0}, {1, 0, 0}}, {1, 2}, 7, 0, {}, "ERROR NO existtence of node 7"},
      {"start node not selected", {{0, 0, 0}, {1, 0, 0}}, {2}, 1, 0, {}, "ERROR NO NODE has sellected"},
  };
  for (const auto& c : cases) {
    auto st = arc_state(c.pts);
    for (std::size_t k = 1; k <= c.pts.size(); ++k) st->model.node_flag[k][2] = 0;
    for (int k : c.selected) st->model.node_flag[std::size_t(k)][2] = 1;
    const int n = mesh::narabi_node_kyori(*st, 1, c.kk1, c.kk2, 0, 2);
    if (!c.chain.empty()) {
      EXPECT_EQ(n, int(c.chain.size())) << c.what;
      EXPECT_EQ(ordered(*st, n), c.chain) << c.what;
    } else {
      EXPECT_EQ(n, 1) << c.what;
    }
    if (c.message)
      EXPECT_TRUE(has_message(*st, c.message)) << c.what;
    else
      EXPECT_FALSE(st->script_error) << c.what << ": " << first_message(*st);
  }
}

TEST(NodeOrder, ElementCentreDistance) {
  auto st = arc_state({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 4}, {2, 0, 4}, {0, 2, 4}});
  auto& m = st->model;
  m.elem_count = 2;
  const std::int32_t quad[11] = {0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0};
  const std::int32_t wedge[11] = {0, 1, 2, 4, 4, 5, 6, 7, 7, 0, 0};  // a wedge with repeated corners
  std::copy(quad, quad + 11, m.elem_conn[1]);
  std::copy(wedge, wedge + 11, m.elem_conn[2]);
  struct Case {
    int e, kz1, kz2;
    XYZ p;
    double want;
  } cases[] = {
      {1, 1, 3, {1, 1, 0}, 0.0},  {1, 1, 3, {0, 0, 0}, 2.0},      {1, 1, 1, {0, 5, 5}, 1.0},
      {1, 2, 3, {9, 1, 3}, 9.0},  {2, 1, 3, {2.0 / 3, 2.0 / 3, 2}, 0.0}, {2, 3, 3, {0, 0, 0}, 4.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(mesh::kyori_e(*st, c.e, c.kz1, c.kz2, c.p[0], c.p[1], c.p[2]), c.want, 1e-12) << c.e << " " << c.kz1;
}

TEST(NodeOrder, FillAlongARunWalksDownFromTheHigherNumber) {
  const double q = 1.0 / std::sqrt(2.0);
  struct Case {
    double rm;
    int nfil;
    std::vector<double> steps;  // proportions of the intervals from node 3 on
  } cases[] = {
      {-2, 4, {1, q, 0.5, q, 1}},
      {-2, 3, {1, q, 0.5, 0.5}},
      {4, 2, {1, 0.5, 0.25}},
      {1, 3, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    // The run 3 -> 2 -> 1 bends at node 2: x from 0 to 4, then y from 0 to 6 (length 10).
    auto st = arc_state({{4, 6, 0}, {4, 0, 0}, {0, 0, 0}});
    for (int k = 1; k <= 3; ++k)
      for (int a = 1; a <= 3; ++a) st->model.node_xyz[std::size_t(k)][a + 3] = st->model.node_xyz[std::size_t(k)][a];
    mesh::Set_Node_Fill_Nsour(*st, 1, 3, 1, c.nfil, 101, 1, c.rm);
    ASSERT_FALSE(st->script_error) << first_message(*st);
    double total = 0;
    for (double s : c.steps) total += s;
    double along = 0;
    for (int k = 0; k <= c.nfil + 1; ++k) {
      const XYZ want = along <= 4 ? XYZ{along, 0, 0} : XYZ{4, along - 4, 0};
      const auto got = node_at(*st, 101 + k);
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[std::size_t(a)], want[std::size_t(a)], 1e-9) << c.rm << " node " << 101 + k;
      if (k <= c.nfil) along += 10.0 * c.steps[std::size_t(k)] / total;
    }
    EXPECT_EQ(st->model.node_count, 3 + c.nfil + 2);
    const std::string m = messages(*st).back();
    EXPECT_TRUE(m.starts_with(" (4)節点群3～1の座標に沿って補間。　補間数" + std::to_string(c.nfil) +
                              "　最初の節点番号=101 増分=1　最終節点番号=" + std::to_string(102 + c.nfil) +
                              " 実際の補間数=" + std::to_string(c.nfil) + " リトライ数=0 r="))
        << m;
  }
}

TEST(NodeOrder, FillAlongARunRefusesBeforeWriting) {
  auto st = arc_state({{4, 6, 0}, {4, 0, 0}, {0, 0, 0}});
  const int top = st->app.node_num_max;
  mesh::Set_Node_Fill_Nsour(*st, 1, 3, 1, 3, top - 2, 1, 1.0);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->model.node_count, 3);

  auto gap = arc_state({{4, 6, 0}, {4, 0, 0}, {0, 0, 0}});
  mesh::Set_Node_Fill_Nsour(*gap, 1, 5, 1, 3, 101, 1, 1.0);
  EXPECT_TRUE(has_message(*gap, "Error. Node 5 does not exist."));
  EXPECT_EQ(gap->model.node_count, 3);
}

}  // namespace

namespace {

// The chain equals the plain scan over all nodes (smallest squared distance, lowest index among
// equals) on point sets with many ties: lattice points, a flat set and a set with a far outlier.
TEST(NodeOrder, ChainMatchesTheScanOverAllNodes) {
  struct Case {
    const char* what;
    int n;
    int spread[3];
    bool outlier;
  } cases[] = {{"lattice", 400, {7, 7, 7}, false}, {"flat", 300, {20, 20, 0}, false}, {"line with outlier", 200, {50, 0, 0}, true}};
  for (const auto& c : cases) {
    std::uint32_t seed = 12345;
    auto next = [&](int m) {
      seed = seed * 1664525u + 1013904223u;
      return m == 0 ? 0 : int((seed >> 8) % std::uint32_t(m + 1));
    };
    std::vector<XYZ> pts;
    for (int k = 0; k < c.n; ++k) pts.push_back({double(next(c.spread[0])), double(next(c.spread[1])), double(next(c.spread[2]))});
    if (c.outlier) pts.push_back({1e4, 5e3, -2e3});
    auto st = arc_state(pts);
    st->mesh.sel.sel_tolerance = 0;  // lattice duplicates are not the point here
    const int n = int(pts.size());
    const int got = mesh::narabi_node_kyori(*st, 1, 7, 0, 0, 2);
    ASSERT_EQ(got, n) << c.what;
    // The scan.
    std::vector<char> taken(std::size_t(n) + 1, 0);
    std::vector<int> want{7};
    taken[7] = 1;
    for (int cur = 7; int(want.size()) < n;) {
      int pick = 0;
      double best = 1e19;
      for (int k = 1; k <= n; ++k) {
        if (taken[std::size_t(k)]) continue;
        double d = 0;
        for (int a = 0; a < 3; ++a)
          d += (pts[std::size_t(k - 1)][std::size_t(a)] - pts[std::size_t(cur - 1)][std::size_t(a)]) *
               (pts[std::size_t(k - 1)][std::size_t(a)] - pts[std::size_t(cur - 1)][std::size_t(a)]);
        if (d < best) pick = k, best = d;
      }
      want.push_back(pick);
      taken[std::size_t(pick)] = 1;
      cur = pick;
    }
    EXPECT_EQ(ordered(*st, n), want) << c.what;
  }
}

}  // namespace
