/*
 * Checks the queries that scripts make about nodes and elements: extremes, counts, distances,
 * centres, coordinate conversions, searches and the removal of nodes. The tests fill the one-based
 * model tables through model_with, and set_items supplies the split command line where a query
 * reads its own options from it. Results come back as return values, but also through shared work
 * areas: mesh.xyz_work for points and script.queries for found rows, which later calls overwrite.
 * The first value of mesh.coord_sys selects the system, 11 for cylindrical and 12 for spherical.
 * Failures show as special return values together with a listed message.
 */
#include "script/queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/state.h"
#include "support/probes.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm11.h"

namespace {

// Gives an empty text when nothing was listed, so a table of cases can use "" to mean that no
// message is expected.
std::string last_message(const State& st) {
  return listed(st).empty() ? "" : listed(st)[listed(st).size() - 1];
}

struct NodeSpec {
  std::int32_t number;
  double x, y, z;
  bool selected = true;
};

// A small model: nodes in the given order, their lookup and their script selection.
std::unique_ptr<State> model_with(const std::vector<NodeSpec>& nodes, bool english = true) {
  auto st = make_test_state(1000, english);
  auto& m = st->model;
  for (const auto& n : nodes) {
    // Rows start at 1, so 0 in the lookup can mean that a number has no row.
    const std::int32_t idx = ++m.node_count;
    m.node_num[std::size_t(idx)] = n.number;
    m.node_xyz[std::size_t(idx)][1] = n.x;
    m.node_xyz[std::size_t(idx)][2] = n.y;
    m.node_xyz[std::size_t(idx)][3] = n.z;
    m.node_flag[std::size_t(idx)][2] = n.selected ? 1 : 0;
    // With a repeated number the later row wins the lookup: numbers 5, 6, 5 leave 5 pointing at
    // row 3.
    m.node_num_to_idx[std::size_t(n.number)] = idx;
  }
  return st;
}

void set_items(State& st, std::vector<std::string> items) {
  // Clears the old items first, so a shorter line does not inherit a rank or an option from the
  // line before it.
  for (auto& s : st.script.script_items) s.clear();
  for (std::size_t k = 0; k < items.size(); ++k) st.script.script_items[k] = items[k];
}

// Run after the ranked queries, including those that end in an error, to show that the search left
// no node number at zero or below.
bool all_numbers_positive(const State& st) {
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx)
    if (st.model.node_num[std::size_t(idx)] <= 0) return false;
  return true;
}

TEST(NodeQueries, NumberExtremesWithoutNodes) {
  auto st = make_test_state(100, true);
  EXPECT_EQ(script::Nodemax(*st), 0);
  // Without nodes the minimum stays at a value above the largest allowed number, and the maximum
  // stays at 0. Neither is reported as an error, unlike the query on the selection below.
  EXPECT_EQ(script::Nodemin(*st), st->app.node_num_max + 10000);
  EXPECT_EQ(script::Nodemax_v(*st), 0);
  EXPECT_EQ(script::Nodemin_v(*st), st->app.node_num_max + 10000);
  EXPECT_EQ(script::Nsel_s(*st), 0);
  EXPECT_EQ(script::Nodemax_s(*st, 2), -123456789);
  EXPECT_EQ(last_message(*st), "エラー　選択節点がありません");
  EXPECT_TRUE(st->script_error);
}

TEST(NodeQueries, NumberExtremesAndTheSelectionBase) {
  auto st = model_with({{600, 0, 0, 0}, {20, 0, 0, 0}, {250, 0, 0, 0, false}, {900, 0, 0, 0}});
  // Nodemax_v leaves this node out and answers 600, while Nodemax still finds its 900.
  st->model.node_flag[4][4] = 1;  // existed before the current script file
  // The base limits the queries on the selection to larger numbers: 20 is selected but drops out,
  // so the smallest is 600, the largest 900 and the span 300. Nsel_s ignores the base and counts
  // three nodes.
  st->mesh.sel_counters[0] = 500;
  EXPECT_EQ(script::Nodemax(*st), 900);
  EXPECT_EQ(script::Nodemin(*st), 20);  // the base counts only from 1000 on
  EXPECT_EQ(script::Nodemax_v(*st), 600);
  EXPECT_EQ(script::Nodemin_s(*st, 1), 600);
  EXPECT_EQ(script::Nodemax_s(*st, 1), 900);
  EXPECT_EQ(script::Nodemaxmin_s(*st, 1), 300);
  EXPECT_EQ(script::Nsel_s(*st), 3);
  EXPECT_EQ(listed(*st).count(), 0);
  st->mesh.sel_counters[0] = 1000;
  EXPECT_EQ(script::Nodemin(*st), st->app.node_num_max + 10000);
  // The span has its own failure value, one above the -123456789 of Nodemax_s, so a test for one
  // value does not catch the other.
  EXPECT_EQ(script::Nodemaxmin_s(*st, 1), -123456788);
  EXPECT_EQ(last_message(*st), "エラー　選択節点がありません");
}

TEST(NodeQueries, SmallestSelectedNumberMayBeTheLargestAllowed) {
  auto st = make_test_state(100, true);
  const std::int32_t top = st->app.node_num_max;
  auto& m = st->model;
  m.node_count = 1;
  m.node_num[1] = top;
  m.node_flag[1][2] = 1;
  // The search must start above the largest allowed number, or a lone node carrying that number
  // would look like an empty selection. The lookup is left unfilled here, so the answer comes from
  // the node rows and their flags.
  EXPECT_EQ(script::Nodemin_s(*st, 1), top);
}

TEST(NodeQueries, ExtentAndMidpointOfTheSelection) {
  auto st = model_with({{1, 2, 10, 0}, {2, 8, 20, 0}, {3, 100, 0, 0, false}});
  EXPECT_DOUBLE_EQ(script::xyzmax_min_s(*st, 1, 1), 6.0);
  // A negative axis asks for the midpoint instead of the extent: x runs from 2 to 8, which gives 6
  // for axis 1 and 5 for -1. Node 3 at x = 100 is not selected and has no influence.
  EXPECT_DOUBLE_EQ(script::xyzmax_min_s(*st, 1, -1), 5.0);
  EXPECT_DOUBLE_EQ(script::xyzmax_min_s(*st, 1, 2), 10.0);
  // In a cylindrical system the axes are r, theta and z.
  st->mesh.coord_sys = {11, 0, 0, 0, 0, 0, 0};
  EXPECT_NEAR(script::xyzmax_min_s(*st, 1, 1), std::hypot(8, 20) - std::hypot(2, 10), 1e-12);
  EXPECT_EQ(listed(*st).count(), 0);

  st->mesh.coord_sys = {12, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(script::xyzmax_min_s(*st, 1, 1), 0.0);
  EXPECT_EQ(last_message(*st), "エラー 球座標では利用できません");

  auto none = model_with({{1, 2, 10, 0, false}}, false);
  // The values fit limits that begin at -1e20 and 1e20 and meet no node: their difference is -2e20
  // and their mean 0. The midpoint 0 looks like a real coordinate, so the message is what tells
  // the failure.
  EXPECT_EQ(script::xyzmax_min_s(*none, 1, 1), -2e20);
  EXPECT_EQ(script::xyzmax_min_s(*none, 1, -1), 0.0);
  EXPECT_EQ(last_message(*none), "エラー節点が選択されていません。");
  auto none_en = model_with({{1, 2, 10, 0, false}}, true);
  script::xyzmax_min_s(*none_en, 1, 3);
  EXPECT_EQ(last_message(*none_en), "ERROR ERROR No nodes are selected.");
}

// The rank counts nodes, not distinct values. For 5, 3, 3 the second largest is 3, but rank 3
// would have to step past the tied value and is refused. An empty rank or 0 means the first. Ranks
// above 10 are refused, and a rank beyond the number of nodes gives -1e10 with the message for an
// empty selection.
TEST(NodeQueries, KthLargestAndSmallestCoordinate) {
  struct Case {
    std::vector<double> xs;
    bool largest;
    const char* rank;
    // The word node, in either letter case, asks for the node instead of its coordinate. Of the
    // two nodes at 3 the earlier one, node 2, is given.
    const char* item4;
    double result;
    const char* message;  // "" when none
  };
  const Case cases[] = {
      {{5, 3, 3}, true, "", "", 5, ""},
      {{5, 3, 3}, true, "2", "", 3, ""},
      {{5, 3, 3}, true, "2", "NODE", 2, ""},
      {{5, 3, 3}, false, "", "node", 2, ""},
      {{5, 3, 3}, false, "1", "", 3, ""},
      {{5, 3, 3}, true, "3", "", -123456789,
       "エラー　同じ座標に点が存在しています　　xyzmax_s zmax=3"},
      {{5, 3, 3}, false, "2", "", -123456789,
       "エラー　同じ座標に点が存在しています　xyzmin_s　zmin=3"},
      {{5, 4, 3}, true, "3", "", 3, ""},
      {{5, 4, 3}, true, "4", "", -1e10, "ERROR ERROR No nodes are selected."},
      {{5, 4, 3}, true, "11", "", -123456789, "エラー　順番設定は10以下として下さい"},
      {{5, 4.5, 3}, true, "0", "", 5, ""},
      // A third item that names another extreme query is not a rank.
      {{5, 4, 3}, true, "xmax_s", "", 5, ""},
      {{5, 4, 3}, false, "ymin_s", "", 3, ""},
  };
  for (const auto& c : cases) {
    std::vector<NodeSpec> nodes;
    for (std::size_t k = 0; k < c.xs.size(); ++k) nodes.push_back({std::int32_t(k + 1), c.xs[k], 0, 0});
    auto st = model_with(nodes);
    // The items stand as in a split script line: command, variable, query, rank, option. The query
    // reads rank and option from here and not from its arguments.
    set_items(*st, {"temp", "b", c.largest ? "xmax_s" : "xmin_s", c.rank, c.item4});
    const double v = c.largest ? script::xyzmax_s(*st, 1, 1) : script::xyzmin_s(*st, 1, 1);
    const std::string what = std::string(c.largest ? "max " : "min ") + c.rank + " " + c.item4;
    EXPECT_EQ(v, c.result) << what;
    EXPECT_EQ(last_message(*st), c.message) << what;
    EXPECT_TRUE(all_numbers_positive(*st)) << what;
  }
}

TEST(NodeQueries, KthRuleOnlyReadsTheRankOfAVariableLine) {
  auto st = model_with({{1, 5, 0, 0}, {2, 4, 0, 0}});
  // The command word is node, so the 2 in fourth place is not taken as a rank and the largest
  // value 5 is returned. With 変数 the same 2 gives the second largest, 4.
  set_items(*st, {"node", "b", "xmax_s", "2"});
  EXPECT_EQ(script::xyzmax_s(*st, 1, 1), 5.0);
  set_items(*st, {"変数", "b", "xmax_s", "2"});
  EXPECT_EQ(script::xyzmax_s(*st, 1, 1), 4.0);
  // Besides the coordinate, the query leaves the node it found in slot 4 of the work area: node 2,
  // which lies at x = 4.
  EXPECT_EQ(st->mesh.xyz_work[4], 2.0);
}

TEST(NodeQueries, KthRuleInACylindricalSystem) {
  // The radii are 3, 3 and 2. From the small end rank 2 reaches 3 without trouble, while rank 3
  // would have to step past the two equal radii.
  auto st = model_with({{1, 3, 0, 1}, {2, 0, 3, 2}, {3, 2, 0, 3}});
  st->mesh.coord_sys = {11, 0, 0, 0, 0, 0, 0};
  set_items(*st, {"temp", "b", "xmin_s", "2"});
  EXPECT_EQ(script::xyzmin_s(*st, 1, 1), 3.0);
  EXPECT_EQ(listed(*st).count(), 0);
  set_items(*st, {"temp", "b", "xmin_s", "3"});
  EXPECT_EQ(script::xyzmin_s(*st, 1, 1), -123456789.0);
  EXPECT_EQ(last_message(*st), "エラー　同じ座標に点が存在しています　xyzmin_s  zmin=3");
  EXPECT_TRUE(all_numbers_positive(*st));
  set_items(*st, {"temp", "b", "xmax_s", "1"});
  // Axis 2 is the angle in degrees. Node 2 at x = 0, y = 3 lies at 90, the other two at 0.
  EXPECT_NEAR(script::xyzmax_s(*st, 1, 2), 90.0, 1e-12);
}

TEST(NodeQueries, DistancesBetweenNodesAndAlongNumberSequences) {
  // Nodes 1..8 on a parabola, so each segment has its own length.
  std::vector<NodeSpec> nodes;
  for (int n = 1; n <= 8; ++n) nodes.push_back({n, double(n), double(n * n), double(2 * n)});
  // Works out the expected length apart from the tested code. The z values are twice the node
  // numbers, so their squared difference is 4 times that of the numbers.
  auto seg = [](int a, int b) {
    return std::sqrt(double((a - b) * (a - b)) + double((a * a - b * b) * (a * a - b * b)) +
                     4.0 * (a - b) * (a - b));
  };
  struct Case {
    // n3 is the step between node numbers along the path, with 0 for the straight distance: 2, 8,
    // 3 goes over node 5. A negative n1 asks for the path in steps of one. ii picks one axis and
    // gives an unsigned difference: for z between nodes 2 and 8 that is 16 - 4 = 12.
    std::int32_t n1, n2, n3, ii;
    double result;
  };
  const Case cases[] = {
      {-1, 4, 0, 0, seg(1, 2) + seg(2, 3) + seg(3, 4)},
      {2, 8, 3, 0, seg(2, 5) + seg(5, 8)},
      {8, 2, -3, 0, seg(8, 5) + seg(5, 2)},
      {2, 8, 0, 0, seg(2, 8)},
      {2, 8, 0, 3, 12.0},
      {8, 2, 0, 1, 6.0},
      {3, 3, 0, 0, 0.0},
  };
  for (const auto& c : cases) {
    auto st = model_with(nodes);
    EXPECT_NEAR(script::skyori_get(*st, 1, c.n1, c.n2, c.n3, c.ii), c.result, 1e-9)
        << c.n1 << " " << c.n2 << " " << c.n3 << " " << c.ii;
    EXPECT_EQ(listed(*st).count(), 0);
  }
}

TEST(NodeQueries, DistanceFaults) {
  // Number 3 is left out, so paths in steps of one break in the middle, while the step of 4 from 1
  // to 5 passes over the gap. A step of 3 is refused, because 4 is no multiple of it.
  std::vector<NodeSpec> nodes = {{1, 0, 0, 0}, {2, 1, 0, 0}, {4, 3, 0, 0}, {5, 4, 0, 0}};
  struct Case {
    std::int32_t n1, n2, n3;
    bool english;
    double result;
    const char* message;
  };
  const Case cases[] = {
      {0, 2, 0, true, -123456789, "Error.　Node number 0 is not acceptable"},
      {0, 2, 0, false, -123456789, "エラー　節点指定が誤りです"},
      {1, 9, 0, true, -123456789, "Error  Node 1 or 9 exceed limitation of Max node Number"},
      {-9, 1, 0, false, -123456789, "エラー　節点番号が大き過ぎます"},
      {1, 3, 0, true, -123456789, "ERROR.  Node 3 is not defined."},
      {1, 3, 0, false, -123456789, "エラー 節点 3 未設定です"},
      {1, 5, 4, true, 4.0, ""},
      {1, 5, 3, true, -123456789, "Error.  Step number 3 is not correct."},
      {1, 5, 3, false, -123456789, "エラー　ステップ数 3 が不適切です"},
      // The path stops at the first missing number with the sum so far.
      {1, 5, 1, true, 1.0, "ERROR.  Node 3 is not defined."},
      {5, 1, -1, false, 1.0, "エラー 節点 3 未設定です"},
  };
  for (const auto& c : cases) {
    auto st = model_with(nodes, c.english);
    // A missing end node gives -123456789, but a gap on the way gives a plausible length: from 1
    // towards 5 the sum stops at 1 after node 2. The value alone does not show that the path was
    // cut short; the message does.
    EXPECT_NEAR(script::skyori_get(*st, 1, c.n1, c.n2, c.n3, 0), c.result, 1e-12) << c.message;
    EXPECT_EQ(last_message(*st), c.message);
  }
}

TEST(NodeQueries, DistanceRebuildsAStaleLookup) {
  auto st = model_with({{1, 0, 0, 0}, {2, 3, 4, 0}});
  // Breaks the lookup while node 2 still stands in its row. The distance query must find the node
  // anyway and also put the entry right, as the check after it shows.
  st->model.node_num_to_idx[2] = 0;
  EXPECT_DOUBLE_EQ(script::skyori_get(*st, 1, 1, 2, 0, 0), 5.0);
  EXPECT_EQ(st->model.node_num_to_idx[2], 2);
  EXPECT_DOUBLE_EQ(script::bkyori_get(0, 0, 0, 3, 4, 12), 13.0);
}

TEST(NodeQueries, FindingANodeByNumber) {
  auto st = model_with({{5, 1, 2, 3}, {6, 0, 0, 0}, {5, 7, 8, 9}});
  EXPECT_TRUE(script::Node_To_Zahyou(*st, 1, 5));
  // Number 5 stands in rows 1 and 3 and the later row answers, so the point read is 7, 8, 9.
  EXPECT_EQ(st->script.queries.ktarget, 3);
  EXPECT_EQ(st->mesh.xyz_work[1], 7.0);
  EXPECT_EQ(st->mesh.xyz_work[3], 9.0);
  EXPECT_FALSE(script::Node_To_Zahyou_2(*st, 1, 44));
  // A failed search clears the point. Otherwise the coordinates of the node found before would
  // still stand there and could pass for an answer.
  EXPECT_EQ(st->mesh.xyz_work[1], 0.0);
  EXPECT_EQ(last_message(*st), "ERROR ERROR Node44is node defined yet.");

  auto ja = model_with({{5, 1, 2, 3}}, false);
  EXPECT_FALSE(script::Node_To_Zahyou(*ja, 1, 44));
  EXPECT_EQ(last_message(*ja), "エラー　節点番号 44が定義されていません。");
  auto empty = make_test_state(100, true);
  EXPECT_FALSE(script::Node_To_Zahyou(*empty, 1, 1));
  EXPECT_EQ(last_message(*empty), "Error No node definition yet.");
}

TEST(ElementQueries, CentresAndCountsOfTheSelection) {
  auto st = model_with({{1, 0, 0, 0}, {2, 2, 0, 0}, {3, 2, 2, 0}, {4, 0, 2, 0}, {5, 0, 0, 4},
                        {6, 2, 0, 4}, {7, 2, 2, 4}, {8, 0, 2, 4}});
  auto& m = st->model;
  const std::vector<std::vector<std::int32_t>> elements = {
      {1, 2, 3, 4, 5, 6, 7, 8},  // hexahedron
      {1, 2, 3, 3, 5, 6, 7, 7},  // wedge: slots 4 and 8 repeat 3 and 7
      {1, 2, 3, 3},              // triangle
      {1, 2},                    // bar
      {1, 99, 3, 4},             // a slot without a node adds nothing
  };
  for (const auto& e : elements) {
    const std::int32_t idx = ++m.elem_count;
    // Slots are one-based; those an element does not fill keep the table's initial value.
    for (std::size_t s = 0; s < e.size(); ++s) m.elem_conn[std::size_t(idx)][s + 1] = e[s];
    m.elem_attr[std::size_t(idx)][4] = 100 + idx;
  }
  // The wedge's repeated slots are recognised and it counts 6 nodes, but the triangle written as
  // 1, 2, 3, 3 still counts 4. The last element counts 4 although node 99 does not exist.
  const std::int32_t counts[] = {8, 6, 4, 2, 4};
  for (std::int32_t k = 1; k <= 5; ++k) EXPECT_EQ(script::define_nm(*st, k), counts[k - 1]) << k;
  EXPECT_DOUBLE_EQ(script::Elem_xyz(*st, 1, 3), 2.0);
  EXPECT_DOUBLE_EQ(script::Elem_xyz(*st, 2, 1), (0 + 2 + 2 + 0 + 2 + 2) / 6.0);
  // Since the triangle counts four nodes, its third corner weighs double: the y centre is (0 + 0 +
  // 2 + 2) / 4 = 1, not the 4/3 of three corners.
  EXPECT_DOUBLE_EQ(script::Elem_xyz(*st, 3, 2), (0 + 0 + 2 + 2) / 4.0);
  EXPECT_DOUBLE_EQ(script::Elem_xyz(*st, 4, 1), 1.0);
  // The missing node adds nothing to the sum but stays in the divisor, so the centre is 4 / 4 = 1.
  EXPECT_DOUBLE_EQ(script::Elem_xyz(*st, 5, 1), (0 + 2 + 0) / 4.0);

  EXPECT_EQ(script::Elemmax_s(*st), 0);
  EXPECT_EQ(script::Elem_sel(*st), 0);
  m.elem_flag[2][2] = 1;
  m.elem_flag[4][2] = 1;
  EXPECT_EQ(script::Elem_sel(*st), 2);
  // Element numbers below the count are not usable: the indices answer.
  st->mesh.elem_num_min = {1, 1};
  EXPECT_EQ(script::Elemmax_s(*st), 4);
  EXPECT_EQ(script::Elemmin_s(*st), 2);
  // With five elements the smallest number 101 lies above the count, so the numbers answer: the
  // selected rows 2 and 4 give 102 and 104.
  st->mesh.elem_num_min = {101, 105};
  EXPECT_EQ(script::Elemmax_s(*st), 104);
  EXPECT_EQ(script::Elemmin_s(*st), 102);
  st->mesh.elem_num_min = {1, 1};
  // With this form shown the element number 102 answers, although the same minimum values gave the
  // row 2 before.
  st->forms.form11.show();
  EXPECT_EQ(script::Elemmin_s(*st), 102);
}

TEST(CoordinateConversions, CylindricalRoundTrip) {
  auto st = make_test_state(100, true);
  // The origin is shifted and all three angles differ from zero, so a wrong order or sign of the
  // turns in one direction would spoil the round trip.
  st->mesh.coord_sys = {11, 1.5, -2, 3, 30, -45, 60};
  // The angles lie on both sides of the half turn: 180 must come back as 180 and -179 as -179, so
  // results run from just above -180 up to 180.
  const double points[][3] = {{1, 0, 0}, {2.5, 179.5, -1}, {3, -90, 4}, {0.5, 180, 0}, {7, -179, 2}};
  for (const auto& p : points) {
    script::Define_xyz(*st, p[0], p[1], p[2]);
    const auto g = st->mesh.xyz_work;
    EXPECT_TRUE(script::Define_r_the(*st, g[1], g[2], g[3]));
    EXPECT_NEAR(st->mesh.xyz_work[1], p[0], 1e-9);
    EXPECT_NEAR(st->mesh.xyz_work[2], p[1], 1e-7);
    EXPECT_NEAR(st->mesh.xyz_work[3], p[2], 1e-9);
  }
}

TEST(CoordinateConversions, AnglesAndTheSignThreshold) {
  auto st = make_test_state(100, true);
  auto& w = st->mesh.xyz_work;
  st->mesh.coord_sys = {11, 0, 0, 0, 0, 0, 0};
  script::Define_r_the(*st, -2, 0, 5);
  EXPECT_DOUBLE_EQ(w[2], 180.0);
  EXPECT_DOUBLE_EQ(w[3], 5.0);
  // A y this little below zero still counts as not negative, so the angle stays just under 180.
  // Without that margin, rounding would make points on the half turn jump to nearly -180. At
  // -0.001 the side does change.
  script::Define_r_the(*st, -2, -0.000005, 0);
  EXPECT_GT(w[2], 179.99);
  EXPECT_LT(w[2], 180.0);
  script::Define_r_the(*st, -2, -0.001, 0);
  EXPECT_LT(w[2], -179.9);
  // On the axis itself no angle is defined; the result is radius 0 and angle 0.
  script::Define_r_the(*st, 0, 0, 1);
  EXPECT_EQ(w[1], 0.0);
  EXPECT_EQ(w[2], 0.0);
  // The turns: alpha about the local u axis turns v towards w.
  st->mesh.coord_sys = {11, 10, 0, 0, 90, 0, 0};
  script::Define_xyz(*st, 1, 90, 0);
  EXPECT_NEAR(w[1], 10.0, 1e-12);
  EXPECT_NEAR(w[2], 0.0, 1e-12);
  EXPECT_NEAR(w[3], -1.0, 1e-12);
  // Any other system copies the point.
  st->mesh.coord_sys = {12, 5, 5, 5, 10, 20, 30};
  script::Define_r_the(*st, 1, 2, 3);
  EXPECT_EQ(w[1], 1.0);
  EXPECT_EQ(w[2], 2.0);
  EXPECT_EQ(w[3], 3.0);
}

TEST(CoordinateConversions, PointOntoASphere) {
  auto st = make_test_state(100, true);
  auto& w = st->mesh.xyz_work;
  st->mesh.coord_sys = {12, 1, 1, 1, 0, 0, 0};
  // The point is moved along its ray from the centre to the given radius. From the centre 1, 1, 1
  // the offset is 0, 3, 4 with length 5, so radius 10 doubles it to 0, 6, 8 and the point becomes
  // 1, 7, 9.
  script::Define_xyz_kyuu(*st, 1, 4, 5, 10);
  EXPECT_NEAR(w[1], 1.0, 1e-12);
  EXPECT_NEAR(w[2], 7.0, 1e-12);
  EXPECT_NEAR(w[3], 9.0, 1e-12);
  script::Define_xyz_kyuu(*st, 1, 1, 1, 2);  // the centre itself: a defined point on the sphere
  // The centre gives no direction to follow, so the test asks for the right distance and leaves
  // the direction open.
  EXPECT_NEAR(std::hypot(w[1] - 1, w[2] - 1, w[3] - 1), 2.0, 1e-12);
}

TEST(NodeSearches, NearestNodesAndBands) {
  auto st = model_with({{1, 10, 0, 0}, {2, 0, 10, 0}, {3, 0, 10, 5}, {4, 10.05, 0, 5},
                        {5, -10, 0, 5}, {6, 0, 10, 2}, {7, 300, 300, 300}});
  st->mesh.coord_sys = {11, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(script::node_search(*st, 0, 9, 0), 2);
  // Node 7 is the nearest but lies about 1212 away, so the search has a limit on distance and does
  // not return the nearest node at any price.
  EXPECT_EQ(script::node_search(*st, 1000, 1000, 1000), -1000000);
  // The target is given as radius, angle and height. Node 3 at z = 5 is 1 away and node 6 at z = 2
  // is 2 away.
  EXPECT_EQ(script::node_search_th1(*st, 10, 90, 4), 3);
  EXPECT_EQ(script::node_search_th1(*st, 50, 0, 0), -1000000);

  // A band at one angle is ordered by z, equal keys in node order.
  script::node_search_th(*st, 10, 90, 90, -1, 6);
  const auto& q = st->script.queries;
  // Slot 0 holds the number of nodes found and the list starts at slot 1. atai holds the sort keys
  // in the same order, here the z values 0, 2 and 5.
  ASSERT_EQ(q.ibuf[0], 3);
  EXPECT_EQ(q.ibuf[1], 2);
  EXPECT_EQ(q.ibuf[2], 6);
  EXPECT_EQ(q.ibuf[3], 3);
  EXPECT_EQ(q.atai[3], 5.0);
  // A band at one height is ordered by angle.
  script::node_search_th(*st, 10, -10, 200, 5, 5);
  ASSERT_EQ(q.ibuf[0], 3);
  EXPECT_EQ(q.ibuf[1], 4);
  EXPECT_EQ(q.ibuf[2], 3);
  EXPECT_EQ(q.ibuf[3], 5);
}

TEST(NodeSearches, BandListHoldsAtMost199Nodes) {
  std::vector<NodeSpec> nodes;
  // z falls as the number rises, so the nodes are met in the reverse of the sorted order and the
  // sort has to turn the whole list round.
  for (int n = 1; n <= 250; ++n) nodes.push_back({n, 10, 0, 250.0 - n});
  auto st = model_with(nodes);
  st->mesh.coord_sys = {11, 0, 0, 0, 0, 0, 0};
  script::node_search_th(*st, 10, 0, 0, 0, 300);
  const auto& q = st->script.queries;
  ASSERT_EQ(q.ibuf[0], 199);
  // The list is cut before it is sorted: nodes 200 to 250 lie lower still but are not taken in. A
  // full list therefore holds the first nodes found and not the lowest ones.
  EXPECT_EQ(q.ibuf[1], 199);  // the smallest z among the first 199 nodes
  EXPECT_EQ(q.ibuf[199], 1);
}

TEST(NodeRemoval, RowsMoveDownAndTheLookupFollows) {
  auto st = model_with({{5, 1, 0, 0}, {6, 2, 0, 0}, {5, 3, 0, 0}, {8, 4, 0, 0}});
  auto& m = st->model;
  m.node_flag[4][1] = 1;
  // Removes one row, the first with this number: 5, 6, 5, 8 becomes 6, 5, 8. Coordinates and flags
  // must move with the numbers, which the last row shows with x = 4 and its flag.
  script::Node_Seiri_1(*st, 5);
  ASSERT_EQ(m.node_count, 3);
  EXPECT_EQ(m.node_num[1], 6);
  EXPECT_EQ(m.node_num[2], 5);
  EXPECT_EQ(m.node_xyz[3][1], 4.0);
  EXPECT_EQ(m.node_flag[3][1], 1);
  // An unknown number leaves the table as it is.
  script::Node_Seiri_1(*st, 77);
  EXPECT_EQ(m.node_count, 3);

  auto st2 = model_with({{5, 1, 0, 0}, {6, 2, 0, 0}, {8, 4, 0, 0}});
  // Besides closing the gap, this keeps the lookup in step: 6 goes to 0, 8 moves from row 3 to row
  // 2, and 5 in front of the gap keeps row 1.
  script::Node_Seiri_2(*st2, 6);
  ASSERT_EQ(st2->model.node_count, 2);
  EXPECT_EQ(st2->model.node_num_to_idx[6], 0);
  EXPECT_EQ(st2->model.node_num_to_idx[8], 2);
  EXPECT_EQ(st2->model.node_num_to_idx[5], 1);
  // The number is already gone, so a second removal must not take another row.
  script::Node_Seiri_2(*st2, 6);
  EXPECT_EQ(st2->model.node_count, 2);
}

}  // namespace
