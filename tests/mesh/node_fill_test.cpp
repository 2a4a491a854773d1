// The node fill: numbering, spacing, repetitions, the tolerant count, the axis and turning
// settings, cylindrical fills, the row form, the fill between selected nodes and the refusals
// that leave the model as it was.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/select_stand_in.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"

namespace {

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

std::string last_message(const State& st) {
  const auto m = messages(st);
  return m.empty() ? std::string() : m.back();
}

TEST(NodeFill, NumberingSpacingAndRepetitions) {
  struct Case {
    const char* lines;
    std::vector<At> nodes;
    int count;
  } cases[] = {
      // Items 3-5 empty: nine nodes 11..19, evenly spaced.
      {"node,10,0,0,0\nnode,20,10,0,0\nnodefill,10,20", {{11, {1, 0, 0}}, {15, {5, 0, 0}}, {19, {9, 0, 0}}}, 11},
      // Four fill nodes take the numbers 12, 14, 16, 18.
      {"node,10,0,0,0\nnode,20,10,0,0\nnodefill,10,20,4", {{12, {2, 0, 0}}, {18, {8, 0, 0}}}, 6},
      // Ratio 4: intervals 4, 2, 1.
      {"node,1,0,0,0\nnode,4,0,7,0\nnodefill,1,4,2,2,1,4", {{2, {0, 4, 0}}, {3, {0, 6, 0}}}, 4},
      // Ratio -4 with three nodes: intervals 4, 2, 2, 4.
      {"node,1,0,0,0\nnode,5,0,0,12\nnodefill,1,5,3,,,-4", {{2, {0, 0, 4}}, {3, {0, 0, 6}}, {4, {0, 0, 8}}}, 5},
      // Numbers given by items 4 and 5, counting down.
      {"node,1,0,0,0\nnode,2,4,0,0\nnodefill,1,2,3,30,-10", {{30, {1, 0, 0}}, {20, {2, 0, 0}}, {10, {3, 0, 0}}}, 5},
      // Three repetitions 100 apart.
      {"node,10,0,0,0\nnode,20,10,0,0\nnode,110,0,1,0\nnode,120,10,1,0\nnode,210,0,2,0\nnode,220,10,2,0\n"
       "nodefill,10,20,,,,,3,100",
       {{11, {1, 0, 0}}, {115, {5, 1, 0}}, {219, {9, 2, 0}}},
       33},
      // Item 8 empty runs one row whatever item 7 says.
      {"node,10,0,0,0\nnode,20,10,0,0\nnode,110,0,1,0\nnode,120,10,1,0\nnodefill,10,20,,,,,3", {{11, {1, 0, 0}}}, 13},
      // The tolerant count skips the repetition whose ends are missing.
      {"node,10,0,0,0\nnode,20,10,0,0\nnode,210,0,2,0\nnode,220,10,2,0\nnodefill,10,20,-,,,,3,100",
       {{19, {9, 0, 0}}, {211, {1, 2, 0}}},
       22},
      // A later repetition's end made by an earlier repetition counts as in use.
      {"node,10,0,0,0\nnode,20,10,0,0\nnode,25,20,0,0\nnodefill,10,20,,,,,2,5",
       {{15, {5, 0, 0}}, {20, {12.5, 0, 0}}, {24, {18.5, 0, 0}}},
       16},
      // Fill numbers already in use are moved; the count grows by new numbers only.
      {"node,10,0,0,0\nnode,20,10,0,0\nnode,15,7,7,7\nnodefill,10,20", {{15, {5, 0, 0}}}, 11},
      // The axis setting: only y of the existing fill node; a new fill node takes its whole place.
      {"node,1,0,0,0\nnode,3,10,10,0\nnode,2,9,9,9\nfcoordinate,2\nnodefill,1,3", {{2, {9, 5, 9}}}, 3},
      {"node,1,0,0,0\nnode,3,10,10,0\nfcoordinate,2\nnodefill,1,3", {{2, {5, 5, 0}}}, 3},
      // The axis setting lasts for one fill only.
      {"node,1,0,0,0\nnode,3,10,10,0\nnode,2,9,9,9\nfcoordinate,2\nnodefill,1,3\nnodefill,1,3", {{2, {5, 5, 0}}}, 3},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string(c.lines) + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.lines << ": " << last_message(*st);
    expect_nodes(*st, c.nodes, c.lines);
    EXPECT_EQ(st->model.node_count, c.count) << c.lines;
  }
}

TEST(NodeFill, SummaryMessagesInBothLanguages) {
  const std::string lines = "node,10,0,0,0\nnode,20,10,0,0\nnodefill,10,20,4,,,2\nend\n";
  auto en = make_test_state(2000, true);
  run_script(*en, lines);
  EXPECT_TRUE(has_message(*en, "Generate nodes by filling  ( Node10->20  Number of node 4 1st Node num.=12 addition=2 "
                               "ratio=2　Iteration=1　add=0) Global"))
      << last_message(*en);
  auto ja = make_test_state(2000, false);
  run_script(*ja, lines);
  EXPECT_TRUE(has_message(*ja, "補間元節点=10～20 補間数=4 補間先節点=12 増分=2 間隔比=2 繰返数=1 増分=0) Global"))
      << last_message(*ja);
}

TEST(NodeFill, RefusalsLeaveTheModelAsItWas) {
  const std::string ends = "node,10,0,0,0\nnode,20,10,0,0\n";
  struct Case {
    std::string lines;
    const char* message;
    bool error;
  } cases[] = {
      {ends + "nodefill,10,20,3", "number of node filling=3  cannot be divided by 5th input.", true},
      {ends + "nodefill,10,20,,,,0", "Value of the  6th Input  0 is not acceptable", true},
      {ends + "nodefill,10,10", "Skip processing node fill.　Because 1st node number=10 and 2nd node number10", false},
      {ends + "nodefill,10,20,,,,,0,5", "Number of Times =0.  Skip fill process.", false},
      {ends + "nodefill,10,0,4,1,1", "ERROR Value of the 1st Input 10 Value of the 2nd Input 0 4th Input 1", true},
      {ends + "nodefill,10,20,3,30,0", "5rd Input 0 is not aceptable", true},
      {ends + "nodefill,10,30", "Error　Node 10or Node 30 does not set yet.", true},
      // The second repetition's ends are missing: the first row is not placed either.
      {ends + "nodefill,10,20,,,,,2,100",
       "Error　Node 110or Node 120 does not set yet. Setting 3rd input to minus value", true},
      {"node,10,1,1,1\nnode,20,1,1,1\nnodefill,10,20", "location of 1st node and 2nd node are same", true},
      {ends + "nodefill,10,20,3,5998,1", "NODE NUMBER LESS THAN 0 or Greater than 6000 is not acceptable", true},
      {ends + "sph,0,0,0\nnodefill,10,20,,,,,,,j", "Polar coordinate System is not acceptable.", true},
      // More new nodes than the table holds.
      {ends + "nodefill,10,20,2500,100,1", "ERROR ERROR Number of node execeed2000", true},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, c.lines + "\nnode,99,0,0,0\nend\n");
    EXPECT_TRUE(has_message(*st, c.message)) << c.lines << ": " << last_message(*st);
    EXPECT_EQ(st->script_error, c.error) << c.lines;
    // Only the two ends (and, when the run goes on, node 99) exist.
    EXPECT_EQ(st->model.node_count, c.error ? 2 : 3) << c.lines;
  }
}

// Global place of (r, theta, z) in a cylindrical system about the global z axis.
std::array<double, 3> polar(double r, double th, double z) {
  const double a = th / 180.0 * std::numbers::pi;
  return {r * std::cos(a), r * std::sin(a), z};
}

// Item 12 joins the rows of neighbouring repetitions with quadrilaterals in its corner order;
// a repetition skipped by the tolerant count breaks the strip there.
TEST(NodeFill, ElementsBetweenTheRowsOfRepetitions) {
  using Quad = std::array<std::int32_t, 4>;
  struct Case {
    std::string lines;
    std::vector<Quad> quads;
  } cases[] = {
      // Rows 10, 15, 20 and 110, 115, 120; the range runs over the repetitions (a to b is 10 to
      // 110) and the copies along the fill (a to a' is 10 to 15).
      {"node,10,0,0,0\nnode,20,10,0,0\nnode,110,0,5,0\nnode,120,10,5,0\nnodefill,10,20,1,,,,2,100,,,,1",
       {{10, 110, 115, 15}, {15, 115, 120, 20}}},
      {"node,10,0,0,0\nnode,20,10,0,0\nnode,110,0,5,0\nnode,120,10,5,0\nnodefill,10,20,1,,,,2,100,,,,3",
       {{10, 15, 115, 110}, {15, 20, 120, 115}}},
      // Three repetitions, the middle one missing under the tolerant count: no element.
      {"node,10,0,0,0\nnode,20,10,0,0\nnode,210,0,5,0\nnode,220,10,5,0\nnodefill,10,20,-1,,,,3,100,,,,1", {}},
      // A code outside 1..4 and one repetition make none.
      {"node,10,0,0,0\nnode,20,10,0,0\nnode,110,0,5,0\nnode,120,10,5,0\nnodefill,10,20,1,,,,2,100,,,,5", {}},
      {"node,10,0,0,0\nnode,20,10,0,0\nnodefill,10,20,1,,,,1,100,,,,1", {}},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, c.lines + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.lines << ": " << last_message(*st);
    ASSERT_EQ(st->model.elem_count, std::int32_t(c.quads.size())) << c.lines;
    for (std::size_t e = 0; e < c.quads.size(); ++e)
      for (int s = 0; s < 4; ++s)
        EXPECT_EQ(st->model.elem_conn[e + 1][s + 1], c.quads[e][std::size_t(s)]) << c.lines << " element " << e + 1;
  }
}

// Corners that the fill does not make, and more elements than the table holds: refused before
// any node is placed.
TEST(NodeFill, ElementsBetweenTheRowsAreRefusedBeforeAnythingIsPlaced) {
  struct Case {
    std::string line;
    int capacity;
    const char* message;
  } cases[] = {
      // Numbered fill 31..33 / 131..133: the corners 11.. between 10 and 20 are no nodes.
      {"nodefill,10,20,3,31,1,,2,100,,,,1", 2000, "Error Error node 11 of the elements between the rows does not exist."},
      // 2 * 109 new nodes fit 300 rows; 110 elements do not fit beside 190 made before.
      {"nodefill,10,120,,,,,2,200,,,,1", 300, "Error Error Number of elements exceed limitation 300"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(c.capacity, true);
    const int shift = c.capacity == 300 ? 100 : 0;  // the second end and the second repetition
    run_script(*st, "node,10,0,0,0\nnode," + std::to_string(20 + shift) + ",10,0,0\nnode," + std::to_string(110 + shift) +
                        ",0,5,0\nnode," + std::to_string(120 + 2 * shift) + ",10,5,0\nend\n");
    if (c.capacity == 300) st->model.elem_count = 190;
    dispatch_line(*st, 10, c.line);
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << last_message(*st);
    EXPECT_EQ(st->model.node_count, 4) << c.line;
  }
}

TEST(NodeFill, CylindricalFillsTurnAsSet) {
  struct Case {
    const char* setting;
    double from, to;
    const char* count;  // item 3
    double mid;  // angle of the fill node halfway
  } cases[] = {
      {"", -170, 170, "", 0},                // right-hand rotation: +340 degrees
      {"short_cut,1\n", -170, 170, "", 180},  // the shorter way: -20 degrees, through 180
      {"", 170, -170, "", 180},              // +20 degrees
      {"short_cut,1\n", 170, -170, "", 180},
      {"", 30, 30, "-", 210},                // coincident ends, tolerant count: a full turn
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    const std::string text = std::string("cyl,0,0,0\n") + c.setting + "node,1,10," + std::to_string(c.from) +
                             ",0\nnode,3,10," + std::to_string(c.to) + ",0\nnodefill,1,3," + c.count + ",,,,,,j\nend\n";
    run_script(*st, text);
    ASSERT_FALSE(st->script_error) << text << last_message(*st);
    const auto want = polar(10, c.mid, 0);
    expect_nodes(*st, {{2, want}}, text);
  }
  // Ends at one angle but different heights: a straight line along the axis.
  auto st = make_test_state(2000, true);
  run_script(*st, "cyl,0,0,0\nnode,1,5,40,0\nnode,5,5,40,8\nnodefill,1,5,,,,,,,j\nend\n");
  expect_nodes(*st, {{3, polar(5, 40, 4)}}, "axial");
  EXPECT_TRUE(has_message(*st, ") Cylindrical"));

  // A moved and turned system (stored angle C = -90): (r, theta, z) lies at global
  // (1 - r sin theta, 2 + r cos theta, 3 + z).
  auto turned = make_test_state(2000, true);
  run_script(*turned, "cyl,1,2,3,0,0,90\nnode,1,10,0,0\nnode,3,10,90,4\nnodefill,1,3,,,,,,,j\nend\n");
  const double h = 10.0 * std::sqrt(0.5);
  expect_nodes(*turned, {{2, {1 - h, 2 + h, 5}}, {3, {-9, 2, 7}}}, "turned system");
}

TEST(NodeFill, RowFormReSpacesARowAlongItsPolyline) {
  const std::string row = "node,1,0,0,0\nnode,2,1,0,0\nnode,3,5,0,0\nnode,4,6,0,0\nnode,5,10,0,0\n";
  struct Case {
    std::string line;
    std::vector<At> nodes;
    int count;
  } cases[] = {
      {"nodefill,-1,-5,3,1,1", {{1, {0, 0, 0}}, {2, {2.5, 0, 0}}, {3, {5, 0, 0}}, {4, {7.5, 0, 0}}, {5, {10, 0, 0}}}, 5},
      // Given high to low: the node at 5 takes item 4.
      {"nodefill,-5,-1,3,101,1", {{101, {10, 0, 0}}, {102, {7.5, 0, 0}}, {105, {0, 0, 0}}}, 10},
      // Ratio 4: the interval next to node 1 is four times the one next to node 5.
      {"nodefill,-1,-5,1,11,1,4", {{11, {0, 0, 0}}, {12, {8, 0, 0}}, {13, {10, 0, 0}}}, 8},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, row + c.line + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.line << ": " << last_message(*st);
    expect_nodes(*st, c.nodes, c.line);
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
  }
  // Around a corner: (0,0) -> (3,0) -> (3,4), length 7, two interior nodes.
  auto st = make_test_state(2000, false);
  run_script(*st, "node,1,0,0,0\nnode,2,3,0,0\nnode,3,3,4,0\nnodefill,-1,-3,2,11,1\nend\n");
  expect_nodes(*st, {{12, {7.0 / 3, 0, 0}}, {13, {3, 14.0 / 3 - 3, 0}}, {14, {3, 4, 0}}}, "corner");
  EXPECT_TRUE(has_message(*st, " (2) 節点群1～3の座標に沿って補間。　補間数2　最初の節点番号=11 増分=1　最終節点番号=14 実際の補間数=2"))
      << last_message(*st);
}

TEST(NodeFill, RowFormRefusals) {
  struct Case {
    const char* lines;
    const char* message;
  } cases[] = {
      {"node,1,0,0,0\nnode,3,1,0,0\nnodefill,-1,-3,1,11,1", "Error. Node 2 does not exist."},
      {"node,1,0,0,0\nnode,2,0,0,0\nnodefill,-1,-2,1,11,1", "A row without length cannot be filled."},
      // Items 4 and 5 empty derive negative numbers from the negative ends.
      {"node,1,0,0,0\nnode,2,1,0,0\nnode,3,2,0,0\nnodefill,-1,-3,1", "NODE NUMBER LESS THAN 0"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string(c.lines) + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.lines;
    EXPECT_TRUE(has_message(*st, c.message)) << c.lines << ": " << last_message(*st);
    EXPECT_LE(st->model.node_count, 3) << c.lines;
  }
}

TEST(NodeFill, FillBetweenSelectedNodes) {
  // Nodes 100, 200 and their partners 110, 210; node 300 has none.
  const std::string base =
      "node,100,0,0,0\nnode,200,1,0,0\nnode,300,2,0,0\nnode,110,0,10,0\nnode,210,1,10,0\nnodesel,100,300\n";
  struct Case {
    const char* line;
    std::vector<At> nodes;
    int count;
    const char* message;
  } cases[] = {
      {"nodefill,sall,sall+10", {{105, {0, 5, 0}}, {109, {0, 9, 0}}, {204, {1, 4, 0}}}, 23,
       "Generate nodes by filling.  Num. of sellected nodes=5　Num. of generated Nodes =18　Add=1  Global"},
      {"nodefill,sall,sall+10,4", {{102, {0, 2, 0}}, {108, {0, 8, 0}}, {206, {1, 6, 0}}}, 13, "Add=2"},
      {"nodefill,SALL,sall+10,1", {{105, {0, 5, 0}}, {205, {1, 5, 0}}}, 7, "generated Nodes =2"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    SelectStandIn stand_in(*st);
    run_script(*st, base + c.line + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.line << ": " << last_message(*st);
    expect_nodes(*st, c.nodes, c.line);
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << last_message(*st);
  }
  // Downwards: 110 pairs with 100 and 210 with 200; 200 has no partner 190.
  auto st = make_test_state(2000, false);
  SelectStandIn stand_in(*st);
  run_script(*st, base + "nodesel,110,210\nnodefill,sall,sall-10,1\nend\n");
  expect_nodes(*st, {{105, {0, 5, 0}}, {205, {1, 5, 0}}}, "sall-");
  EXPECT_TRUE(has_message(*st, "選択点の補間処理を行いました　選択点数=3 処理点数=2　新規作成点数=2　増分=-5  全体系"))
      << last_message(*st);

  struct Refusal {
    const char* line;
    const char* message;
  } refusals[] = {
      {"nodefill,sall,sall*10", "エラー　入力２番目が不適切です"},
      {"nodefill,sall,sall+10,3", "エラー　入力２番目が　補間数+1で、割切れません"},
      {"nodefill,sall,sall+10,-1", "gives no fill"},
      {"nodefill,sall,sall+0", "gives no fill"},
  };
  for (const auto& r : refusals) {
    auto s = make_test_state(2000, true);
    SelectStandIn in(*s);
    run_script(*s, base + r.line + "\nend\n");
    EXPECT_TRUE(s->script_error) << r.line;
    EXPECT_TRUE(has_message(*s, r.message)) << r.line << ": " << last_message(*s);
    EXPECT_EQ(s->model.node_count, 5) << r.line;
  }
}

TEST(NodeFill, FillBetweenSelectedNodesIsRefusedBeyondTheTable) {
  auto st = make_test_state(200, true);
  SelectStandIn stand_in(*st);
  run_script(*st, "node,1,0,0,0\nnode,301,0,10,0\nnodesel,1,1\nnodefill,sall,sall+300\nend\n");
  EXPECT_TRUE(has_message(*st, "ERROR ERROR Number of node execeed200")) << last_message(*st);
  EXPECT_EQ(st->model.node_count, 2);
}

TEST(NodeFill, SettingCommands) {
  struct Case {
    const char* lines;
    const char* message;
    bool error;
  } cases[] = {
      {"fcoordinate,3", "座標系Ｚ，を補間します。　補間を一度実行すると取り消されます。", false},
      {"fcoordinate,4", "エラー。項目１番目の値は、１～３で指定して下さい。", true},
      {"short_cut,1", "円筒座標における節点補間を、最短で実施します右ねじ回転方向（以前の設定）　Changed", false},
      {"short_cut,1\nshort_cut,1", "最短で実施します最短補間（以前の設定）　No Change", false},
      {"short_cut,1\nshortcut,0", "（右ねじ）回転方向に、実施します最短補間（以前の設定）　Changed", false},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string(c.lines) + "\nend\n");
    EXPECT_EQ(st->script_error, c.error) << c.lines;
    EXPECT_TRUE(has_message(*st, c.message)) << c.lines << ": " << last_message(*st);
  }
  auto st = make_test_state(2000, false);
  run_script(*st, "最短補間,1\nend\n");
  EXPECT_TRUE(has_message(*st, "最短補間（以前の設定）") || has_message(*st, "　変化あり")) << last_message(*st);
  EXPECT_EQ(st->mesh.hokan_short, 1);
}

TEST(NodeFill, OutlineFill) {
  const std::string row = "node,1,0,0,0\nnode,2,1,0,0\nnode,3,5,0,0\nnode,4,6,0,0\nnode,5,10,0,0\n";
  struct Case {
    std::string line;
    std::vector<At> nodes;
    int count;
  } cases[] = {
      {"shapefill,1,5,3,1,1", {{2, {2.5, 0, 0}}, {3, {5, 0, 0}}, {4, {7.5, 0, 0}}}, 5},
      // Item 4 empty: numbered from the largest number + 1.
      {"shapefill,1,5,1", {{6, {0, 0, 0}}, {7, {5, 0, 0}}, {8, {10, 0, 0}}}, 8},
      // High to low: the node placed at 5 takes item 4.
      {"shapefill,5,1,1,21,1", {{21, {10, 0, 0}}, {22, {5, 0, 0}}, {23, {0, 0, 0}}}, 8},
      // Ratio 1/4 next to node 1: intervals 2, 8.
      {"shapefill,1,5,1,31,1,0.25", {{31, {0, 0, 0}}, {32, {2, 0, 0}}, {33, {10, 0, 0}}}, 8},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, row + c.line + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.line << ": " << last_message(*st);
    expect_nodes(*st, c.nodes, c.line);
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
  }
  // Items 10 and 11 name script variables for the first and last numbers.
  auto st = make_test_state(2000, true);
  run_script(*st, row + "shapefill,1,5,1,,,,,,,n_first,n_last\nend\n");
  EXPECT_EQ(var(*st, "n_first"), 6);
  EXPECT_EQ(var(*st, "n_last"), 8);
  EXPECT_TRUE(has_message(*st, "  Temporary-1 n_first=6  Temporary-2 n_last=8")) << last_message(*st);

  struct Refusal {
    const char* line;
    const char* message;
  } refusals[] = {
      {"shapefill,0,5,1", "ERROR ERROR  Value of the 1st input is not acceptable"},
      {"shapefill,1,0,1", "ERROR ERROR  Value of the 2nd input is not acceptable"},
      {"shapefill,1,5,0", "ERROR ERROR  Value of the 3rd input is not acceptable"},
      {"shapefill,1,5,1,-3", "ERROR ERROR  Value of the  4th input is not acceptable"},
      {"shapefill,1,5,1,1,1,0", "ERROR ERROR  Value of the 6th input 0 is not acceptable"},
      {"shapefill,1,5,1,1,0", "ERROR ERROR  Value of the 5th input 0 is not acceptable"},
      {"shapefill,1,6,1,1", "Error. Node 6 does not exist."},
  };
  for (const auto& r : refusals) {
    auto s = make_test_state(2000, true);
    run_script(*s, row + r.line + "\nend\n");
    EXPECT_TRUE(s->script_error) << r.line;
    EXPECT_TRUE(has_message(*s, r.message)) << r.line << ": " << last_message(*s);
    expect_nodes(*s, {{2, {1, 0, 0}}, {4, {6, 0, 0}}}, r.line);
  }
}

}  // namespace
