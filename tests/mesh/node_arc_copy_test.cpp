// The arc copy of a node row: width kept, angle steps, extra opening, graded rows, automatic
// numbering, elements, result variables and the refusals that leave the model unchanged.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/state.h"
#include "mesh/node_arc_copy.h"
#include "mesh/node_define.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/not_available.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "core/node_table.h"

namespace {


// A row of five nodes 1..5 along y at x = x0 (y = -4, -2, 0, 2, 4), a cylindrical system about
// the global z axis, then `line`.
std::unique_ptr<State> run_row(const std::string& line, double x0 = 5.0, bool english = true,
                               const std::string& system = "cyl,0,0,0,0,0,0") {
  auto st = make_test_state(2000, english);
  std::string text;
  for (int k = 1; k <= 5; ++k)
    text += "node," + std::to_string(k) + "," + std::to_string(x0) + "," + std::to_string(-6 + 2 * k) + ",0\n";
  run_script(*st, text + system + "\n" + line + "\nend\n");
  return st;
}

std::string last_message(const State& st) {
  const auto m = messages(st);
  return m.empty() ? std::string() : m.back();
}

struct At {
  int node;
  std::array<double, 3> xyz;
};

void expect_nodes(State& st, const std::vector<At>& want, const std::string& what) {
  for (const auto& w : want) {
    const int k = core::node_index_of(st, w.node);
    ASSERT_GT(k, 0) << what << ": node " << w.node;
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(st.model.node_xyz[std::size_t(k)][a + 1], w.xyz[std::size_t(a)], 1e-9)
          << what << ": node " << w.node << " axis " << a;
  }
}

const double r84 = std::sqrt(84.0), r96 = std::sqrt(96.0);
double deg(double d) { return d * std::acos(-1.0) / 180.0; }

TEST(NodeArcCopy, RowIsBentOntoTheArcWithItsWidthKept) {
  struct Case {
    const char* line;
    double x0;
    std::vector<At> nodes;
    int count;
  } cases[] = {
      // Each node keeps its distance from the middle line (y); the middle node lands at TH3 = 0.
      {"nodecopy,2,10,1,5,1,10,j,j", 5, {{11, {r84, -4, 0}}, {12, {r96, -2, 0}}, {13, {10, 0, 0}}, {15, {r84, 4, 0}}}, 10},
      // Three rows: the middle one halfway.
      {"nodecopy,3,10,1,5,1,10,j,j", 5, {{13, {7.5, 0, 0}}, {11, {(5 + r84) / 2, -4, 0}}, {23, {10, 0, 0}}}, 15},
      // Graded rows: the first interval twice the second.
      {"nodecopy,3,10,1,5,1,10,j,j,2", 5, {{13, {5 + 5 * 2.0 / 3, 0, 0}}, {21, {r84, -4, 0}}}, 15},
      // A row straddling 180 degrees: the middle angle lies between its ends, not opposite.
      {"nodecopy,2,10,1,5,1,10,j,j", -5, {{11, {-r84, -4, 0}}, {13, {-10, 0, 0}}, {15, {-r84, 4, 0}}}, 10},
      // Twelve angle steps: 30 degrees apart, centred on TH3.
      {"nodecopy,2,10,1,5,1,10,12,jw", 5,
       {{11, {10 * std::cos(deg(-60)), 10 * std::sin(deg(-60)), 0}}, {13, {10, 0, 0}}, {14, {10 * std::cos(deg(30)), 5, 0}}},
       10},
      // An extra opening of 10 degrees at each end, nothing at the middle.
      {"nodecopy,2,10,1,5,1,10,10,j", 5,
       {{11, {10 * std::cos(std::asin(-0.4) - deg(10)), 10 * std::sin(std::asin(-0.4) - deg(10)), 0}}, {13, {10, 0, 0}},
        {14, {10 * std::cos(std::asin(0.2) + deg(5)), 10 * std::sin(std::asin(0.2) + deg(5)), 0}}},
       10},
      // Automatic numbering: every row above the largest number, row 1 a copy of the source.
      {"nodecopy,2,auto,1,5,1,10,j,j", 5, {{6, {5, -4, 0}}, {10, {5, 4, 0}}, {11, {r84, -4, 0}}, {13, {10, 0, 0}}}, 15},
      // The middle angle given at the first node's angle: the first node is the centre of the
      // spread, and the extra opening (10 degrees) grows towards the last node only.
      {"nodecopy,2,auto-38.6598,1,5,1,10,10,j", 5,
       {{11, {50 / std::sqrt(41.0), -40 / std::sqrt(41.0), 0}},
        {15, {10 * std::cos(std::atan2(-4, 5) + std::asin(std::sqrt(41.0) * 1.6 / 1.64 / 10) + deg(20)),
              10 * std::sin(std::atan2(-4, 5) + std::asin(std::sqrt(41.0) * 1.6 / 1.64 / 10) + deg(20)), 0}}},
       15},
      // Automatic numbering with the middle angle after "auto": the row is centred on 90 degrees.
      // the middle node, 5 from the y axis, stays 5 from it.
      {"nodecopy,2,auto90,1,5,1,10,j,j", 5, {{13, {5, 10 * std::sin(deg(60)), 0}}}, 15},
  };
  for (const auto& c : cases) {
    auto st = run_row(c.line, c.x0);
    ASSERT_FALSE(st->script_error) << c.line << ": " << last_message(*st);
    expect_nodes(*st, c.nodes, c.line);
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
  }
}

TEST(NodeArcCopy, SummaryElementsAndVariables) {
  auto st = run_row("nodecopy,2,10,1,5,1,10,j,j,,first,last,1");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const auto& m = st->model;
  ASSERT_EQ(m.elem_count, 4);
  const std::array<std::int32_t, 4> want[] = {{1, 2, 12, 11}, {2, 3, 13, 12}, {3, 4, 14, 13}, {4, 5, 15, 14}};
  for (int e = 1; e <= 4; ++e)
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(m.elem_conn[std::size_t(e)][s], want[e - 1][std::size_t(s - 1)]) << e;
  EXPECT_EQ(var(*st, "first"), 11);
  EXPECT_EQ(var(*st, "last"), 15);
  std::string msg;
  for (const auto& m : messages(*st))
    if (m.starts_with("節点1～5")) msg = m;
  EXPECT_TRUE(msg.starts_with("節点1～5を、幅そのままで、円弧コピー　　コピー先のＲ=10 TH1=-38.6598082540901 TH2=38.6598082540901 "
                              "TH3=0 naka=3 dami=1 kizami=0 kakud=-23.5781784782018 追加開き角度=0 "))
      << msg;
  EXPECT_NE(msg.find("  Temporary-1 first=11  Temporary-2 last=15"), std::string::npos) << msg;

  // A radius not above 0 starts the elements one row further: only between rows that exist.
  auto neg = run_row("nodecopy,3,10,1,5,1,-10,j,j,,,,3");
  ASSERT_FALSE(neg->script_error) << last_message(*neg);
  ASSERT_EQ(neg->model.elem_count, 4);
  const std::array<std::int32_t, 4> first = {11, 21, 22, 12};
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(neg->model.elem_conn[1][s], first[std::size_t(s - 1)]);
}

TEST(NodeArcCopy, MissingNumbersOfTheRangeAreSkipped) {
  auto st = make_test_state(2000, true);
  run_script(*st, "node,1,5,-4,0\nnode,2,5,-2,0\nnode,4,5,2,0\nnode,5,5,4,0\ncyl,0,0,0,0,0,0\n"
                  "nodecopy,2,10,1,5,1,10,j,j,,,,1\nend\n");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  EXPECT_EQ(st->model.node_count, 8);
  EXPECT_EQ(core::node_index_of(*st, 13), 0);
  expect_nodes(*st, {{11, {r84, -4, 0}}, {14, {r96, 2, 0}}}, "gap");
  // Only the positions whose two source nodes exist make elements.
  ASSERT_EQ(st->model.elem_count, 2);
  EXPECT_EQ(st->model.elem_conn[1][1], 1);
  EXPECT_EQ(st->model.elem_conn[2][1], 4);
}

TEST(NodeArcCopy, SelectedRowInTheOrderOfItsKeyword) {
  auto st = run_row("");
  for (int k = 1; k <= 5; ++k) st->model.node_flag[std::size_t(k)][2] = 1;
  script::reset_messages(*st);
  dispatch_line(*st, 20, "nodecopy,2,auto,sall,-y,,10,j,j,,,,1");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  // Descending y: node 5 first; row 1 copies are 6..10, the arc row 11..15.
  expect_nodes(*st, {{6, {5, 4, 0}}, {10, {5, -4, 0}}, {11, {r84, 4, 0}}, {15, {r84, -4, 0}}}, "sall");
  EXPECT_EQ(st->model.node_flag[std::size_t(core::node_index_of(*st, 11))][2], 0);
  ASSERT_EQ(st->model.elem_count, 4);
  EXPECT_EQ(st->model.elem_conn[1][1], 6);
  EXPECT_EQ(st->model.elem_conn[1][3], 12);
  EXPECT_TRUE(last_message(*st).starts_with("選択点の幅そのまま、円弧コピー　　コピー先のＲ=10 TH1=38.6598082540901 "
                                            "TH2=-38.6598082540901 TH3=0 naka=3 追加開き角度=0"))
      << last_message(*st);
}

TEST(NodeArcCopy, RefusalsLeaveTheModelAsItWas) {
  struct Case {
    const char* line;
    const char* system;
    bool select;
    const char* message;
  } cases[] = {
      {"nodecopy,2,10,1,5,1,10,j,j", "glo", false, "ERROR ERROR please set to  cylind coordinate.  "},
      {"nodecopy,2,10,1,5,1,0.001,j,j", "cyl,0,0,0,0,0,0", false, "ERROR ERROR R is not deined. "},
      {"nodecopy,1,10,1,5,1,10,j,j", "cyl,0,0,0,0,0,0", false, "ERROR ERROR number of rows (item 1) must be 2 or more"},
      {"nodecopy,2,10,1,5,1,3,j,j", "cyl,0,0,0,0,0,0", false, "ERROR ERROR Width of the nodes 4 exceeds R=3"},
      {"nodecopy,2,10,1,5,1,10,4,jw", "cyl,0,0,0,0,0,0", false, "ERROR ERROR 5 nodes do not fit 4 angle steps"},
      {"nodecopy,2,999999,1,5,1,10,j,j", "cyl,0,0,0,0,0,0", false, "ERROR ERROR Exceed limitation node number "},
      {"nodecopy,2,10,9,12,1,10,j,j", "cyl,0,0,0,0,0,0", false, "Error Error Node 9 does not exist."},
      {"nodecopy,2,10,sall,nodes,,10,j,j", "cyl,0,0,0,0,0,0", true,
       "ERROR ERROR sellected Nodes numbers are not good for constructing elements"},
      {"nodecopy,2,10,sall,x,,10,j,j", "cyl,0,0,0,0,0,0", true, " exists on same coordinate.Global"},
      {"nodecopy,2,10,1,99999,1,10,j,j", "cyl,0,0,0,0,0,0", false, "ERROR ERROR Exceed limitation node number "},
      {"nodecopy,3000,0,1,5,1,10,j,j", "cyl,0,0,0,0,0,0", false, "Error Error Total number of nodes exceed limitation "},
      {"nodecopy,500,5,1,5,1,10,j,j", "cyl,0,0,0,0,0,0", false, "Error Error Total number of nodes exceed limitation "},
  };
  for (const auto& c : cases) {
    auto st = run_row("", 5.0, true, c.system);
    if (c.select)
      for (int k = 1; k <= 5; ++k) st->model.node_flag[std::size_t(k)][2] = 1;
    script::reset_messages(*st);
    dispatch_line(*st, 20, c.line);
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << last_message(*st);
    EXPECT_EQ(st->model.node_count, 5) << c.line;
    EXPECT_EQ(st->model.elem_count, 0) << c.line;
  }
}

}  // namespace
