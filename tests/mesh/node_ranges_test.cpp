// Node definition by ranges (two and three nodes), the graded spacing and the named-node list.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_ranges.h"
#include "mesh/node_checks.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"

namespace {

// Each case runs one script on its own model and checks a sample of the placed nodes and the total
// number. After the first point a line gives the second number, its coordinates, the step and the
// ratio; a third number with its own coordinates makes it a three-node range. Node 9 in 1 to 11
// over a length of 10 lies at 10 * (9 - 1) / (11 - 1) = 8.
TEST(NodeRanges, RangesPlaceAndNumberTheNodes) {
  struct Case {
    const char* lines;
    std::vector<At> nodes;
    // Total in the model, not the size of the sample above. Nodes set by earlier lines count too:
    // 50 and 51 plus the range 1 to 3 give 5. The three-node case stays at 11, since walking back
    // from 11 to 5 reuses existing numbers.
    int count;
  } cases[] = {
      {"node,1,0,0,0,11,10,0,0,2", {{1, {0, 0, 0}}, {3, {2, 0, 0}}, {9, {8, 0, 0}}, {11, {10, 0, 0}}}, 6},
      // Descending numbers; a second number below 2 would make it a single-node line.
      {"node,11,0,0,0,3,8,0,0,2", {{11, {0, 0, 0}}, {9, {2, 0, 0}}, {3, {8, 0, 0}}}, 5},
      {"node,5,1,2,3,5,9,9,9", {{5, {1, 2, 3}}}, 1},  // A = B: one node at the first place
      // "m" on the end keeps the start value; "mm" takes the end node's own coordinate.
      {"node,1,4,0,0,5,m,8,0", {{1, {4, 0, 0}}, {3, {4, 4, 0}}, {5, {4, 8, 0}}}, 5},
      {"node,5,0,0,7\nnode,1,0,0,0,5,4,4,mm", {{1, {0, 0, 0}}, {3, {2, 2, 3.5}}, {5, {4, 4, 7}}}, 5},
      // "m" on the first node takes node A's coordinate.
      {"node,1,3,3,3\nnode,1,m,0,M,3,5,0,5", {{1, {3, 0, 3}}, {2, {4, 0, 4}}, {3, {5, 0, 5}}}, 3},
      // Increment mode.
      {"node,1,1,2,3,5,4,k,0", {{1, {1, 2, 3}}, {3, {3, 2, 3}}, {5, {5, 2, 3}}}, 5},
      {"node,1,1,2,3,5,4,K,0,1,3", {{1, {1, 2, 3}}, {5, {5, 2, 3}}}, 5},
      // Coordinates taken from other nodes.
      {"node,50,1,1,1\nnode,51,3,5,7\nnode,1,node,50,,3,node,51", {{1, {1, 1, 1}}, {2, {2, 3, 4}}, {3, {3, 5, 7}}}, 5},
      // Three nodes: 1..11, then 11 down to 5 (moving 10..5 again).
      {"node,1,0,0,0,11,10,0,0,5,10,6,0",
       {{1, {0, 0, 0}}, {11, {10, 0, 0}}, {10, {10, 1, 0}}, {8, {10, 3, 0}}, {5, {10, 6, 0}}}, 11},
      // Items 9 and 10 without 11 and 12: step and ratio of a two-node line.
      {"node,1,0,0,0,5,8,0,0,2,1", {{1, {0, 0, 0}}, {3, {4, 0, 0}}, {5, {8, 0, 0}}}, 3},
  };
  for (const auto& c : cases) {
    // A new state for each case, so that neither nodes nor names left by one script can shift the
    // results of the next.
    auto st = make_test_state(2000, true);
    run_script(*st, std::string(c.lines) + "\nend\n");
    // Ends the test at the first refused script, because the positions checked below would then
    // mean nothing.
    ASSERT_FALSE(st->script_error) << c.lines << ": " << messages(*st).back();
    expect_nodes(*st, c.nodes, c.lines);
    EXPECT_EQ(st->model.node_count, c.count - 0) << c.lines;
  }
}

// Numbers 3 and 7 are set first and so hold indexes 1 and 2. The range 1 to 5 then adds 1, 2, 4
// and 5 and reuses 3, which gives 2 + 4 = 6 nodes with the old indexes unchanged.
TEST(NodeRanges, ExistingNodesAreMovedInPlace) {
  auto st = make_test_state(2000, true);
  run_script(*st, "node,3,9,9,9\nnode,7,9,9,9\nnode,1,0,0,0,5,4,0,0\nend\n");
  EXPECT_EQ(st->model.node_count, 6);
  EXPECT_EQ(core::node_index_of(*st, 3), 1);
  EXPECT_EQ(core::node_index_of(*st, 7), 2);
  // Node 3 lies halfway along 0 to 4 and moves to x = 2; node 7 is outside the range and keeps its
  // place.
  expect_nodes(*st, {{3, {2, 0, 0}}, {7, {9, 9, 9}}}, "moved");
  EXPECT_TRUE(messages(*st)[2].starts_with("Node 1 has been set at (")) << messages(*st)[2];
}

// The end points are given as radius, angle and height and the interpolation runs in those terms,
// so the nodes follow a helix of radius 2 instead of the straight chord.
TEST(NodeRanges, CylindricalRangesFollowTheConversion) {
  auto st = make_test_state(2000, true);
  run_script(*st, "cyl,0,0,0,90,0,0\nnode,1,2,0,0,7,2,90,6\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  constexpr double kRad = 3.141592653589793 / 180.0;
  for (int n = 1; n <= 7; ++n) {
    // For node 4, t = 3 / 6 = 0.5, so the angle is 45 degrees and the height 3, which lands at
    // about (1.414, -3, 1.414) in global coordinates.
    const double t = (n - 1) / 6.0, th = 90 * t * kRad, z = 6 * t;
    // System turned about x by -90: (r cos, r sin, z) -> (r cos, -z, r sin).
    expect_nodes(*st, {{n, {2 * std::cos(th), -z, 2 * std::sin(th)}}}, "node " + std::to_string(n));
  }
  // Index 1, because the cyl line reports first. The text gives the values of the current system,
  // so the end angle reads 90 and not a converted position.
  EXPECT_EQ(messages(*st)[1],
            "Node 1 Cylindrical co.(r,th,z)=(2.000E+00, 0.000E+00, 0.000E+00) Node 7 Cylindrical "
            "co.(r,th,z)=(2.000E+00, 9.000E+01, 6.000E+00)  copy number=7 nadd=1 Ratio=1  Number of Nodes=7  Set_Num=2");
}

// A range line yields one message built from parts, compared here in full. The node count inside
// it is a running one: for 11 down to 3 by 2 it reads 1 after the first node and 5 after the
// range. Set_Num counts the nodes named on the line, so it is 2 even when both numbers are 4 and a
// single node results.
TEST(NodeRanges, ReportsInBothLanguages) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
  } cases[] = {
      {true, "node,11,0,0,0,3,8,0,0,2",
       "Node 11 has been set at (0.000E+00, 0.000E+00, 0.000E+00)　Number of nodes=1  Node 3 has been set at "
       "(8.000E+00, 0.000E+00, 0.000E+00)　Number of nodes=5   copy number=5 nadd=-2 Ratio=1  Number of Nodes=5  "
       "Set_Num=2"},
      {false, "node,1,0,0,0,3,3,0,0,1,0.5",
       "節点1 (0.000E+00, 0.000E+00, 0.000E+00) を設定 節点3 (3.000E+00, 0.000E+00, 0.000E+00) を設定  コピー数=3 "
       "増分=1 間隔比=0.5  節点数=3  補間点を除く設定数=2"},
      {true, "node,1,0,0,0,11,10,0,0,5,10,6,0",
       "Node 1 has been set at (0.000E+00, 0.000E+00, 0.000E+00)　Number of nodes=1  Node 11 has been set at "
       "(1.000E+01, 0.000E+00, 0.000E+00)　Number of nodes=11   copy number=11 Node 5 has been Reset at (1.000E+01, "
       "6.000E+00, 0.000E+00)　Number of nodes=11   copy number=7  Number of Nodes=11  Set_Num=3"},
      {true, "node,4,1,1,1,4,2,2,2", "Node 4 has been set at (1.000E+00, 1.000E+00, 1.000E+00)　Number of nodes=1  "
                                     " copy number=1 nadd=1 Ratio=1  Number of Nodes=1  Set_Num=2"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(c.line) + "\nend\n");
    EXPECT_EQ(messages(*st)[0], c.message) << c.line;
  }
}

// The count is 0 except where a valid first line sets node 5 before the refused one. The step must
// divide the difference of the numbers: 10 - 1 = 9 is no multiple of 2, and neither is 3 - 10 =
// -7, where the message shows the step as -2.
TEST(NodeRanges, RefusedLinesAddNoNode) {
  struct Case {
    bool english;
    const char* lines;
    const char* error;
    int count;  // nodes left after the refused line
  } cases[] = {
      {true, "node,1,0,0,0,10,1,0,0,2", "Error Error Node Number 1　To 10 Cannot be devided by2", 0},
      {false, "node,10,0,0,0,3,1,0,0,2", "エラー   節点番号10-3 区切り値(刻み幅)-2で割切れません　　JW=1", 0},
      {true, "node,1,0,0,0,6000,1,0,0", "Error Error Node Number must be greater than 0.　　amd must be less than 6000", 0},
      {false, "node,1,0,0,0,5,1,0,0,0,1,2,3",
       "エラー   節点番号は、正の整数でないといけません。 上限値を超えても行けません6000", 0},
      {true, "node,1,0,0,0,5,1,mm,0", "ERROR ERROR Using mm is not acceptable", 0},
      {false, "node,1,0,0,0,5,1,mm,0", "エラー　mm　は利用できません　　利用する場合は、事前に節点の設定が必要です", 0},
      {true, "node,1,m,0,0,5,1,0,0", "ERROR ERROR Using m is not acceptable", 0},
      {true, "node,1,0,0,0,5,1,k,m", "ERROR ERROR X-Y-Z Additions are wrong. Use of both k and m is not acceptable.", 0},
      {false, "node,5,1,1,1\nnode,1,0,0,0,5,k,mm,0", "エラー　XYZ　設定にミスがあります　k と mm 混在利用", 1},
      {true, "node,1,0,-123456789,0,5,1,0,0", "Error Error  figure is not correct  at x y or z.", 0},
      {true, "node,1,node,77,,5,1,0,0", "Error 77 not acceptable.", 0},
      {false, "node,1,0,0,0,5,node,78", "エラー 78 未設定の可能性が高いです.", 0},
      {true, "sph,0,0,0\nnode,1,0,0,0,5,1,0,0", "Error Error please set to global or cylindrical coordinate ", 0},
      {false, "sph,0,0,0\nnode,1,0,0,0,5,1,0,0", "エラー　球座標系は　サポートされておりません。", 0},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    // Another line follows the refused one, and the error must still be the last message when the
    // script is over.
    run_script(*st, std::string(c.lines) + "\ntemp,after,1\nend\n");
    EXPECT_TRUE(st->script_error) << c.lines;
    EXPECT_EQ(messages(*st).back(), c.error) << c.lines;
    EXPECT_EQ(st->model.node_count, c.count) << c.lines;
  }
}

// The room is the capacity less 100, so a state made for 300 nodes takes 200. The check covers the
// whole line before a node is added: 1 to 201 leaves 0 nodes, not 200.
TEST(NodeRanges, RangePastTheCapacityIsRefusedWhole) {
  struct Case {
    const char* line;
    int count;
    bool refused;
  } cases[] = {
      {"node,1,0,0,0,200,1,0,0", 200, false},  // reaches capacity - 100 exactly
      {"node,1,0,0,0,201,1,0,0", 0, true},
      {"node,1,0,0,0,301,1,0,0,101,1,0,0", 0, true},
      {"node,1,0,0,0,199,1,0,0,200,1,0,0", 200, false},  // three nodes: 1..199, 199..200
  };
  for (const auto& c : cases) {
    auto st = make_test_state(300, true);
    run_script(*st, std::string(c.line) + "\nend\n");
    EXPECT_EQ(st->script_error, c.refused) << c.line;
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
    if (c.refused) {
      EXPECT_EQ(messages(*st).back(), "Error Error Total number of nodes exceed limitation ") << c.line;
    }
  }
  // Existing numbers do not count against the room.
  auto st = make_test_state(300, true);
  // The second range spans 151 numbers, but 50 to 150 exist already, so only 50 are new and 150 +
  // 50 = 200 just fits.
  run_script(*st, "node,1,0,0,0,150,1,0,0\nnode,50,0,0,0,200,5,0,0\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(st->model.node_count, 200);
  // One number more makes 51 new nodes and 201 in total. The expected 150 also shows that a run
  // starts from an empty model, as the run before ended with 200.
  run_script(*st, "node,1,0,0,0,150,1,0,0\nnode,50,0,0,0,201,5,0,0\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->model.node_count, 150);
}

TEST(NodeRanges, GradedSpacing) {
  // Positive ratio q over N nodes: intervals shrink by q^(-1/(N-2)); the first is q times the last.
  auto st = make_test_state(2000, true);
  // Three ranges with separate numbers, each of six nodes and so five intervals, with the ratios
  // 4, -1 and -3.
  run_script(*st, "node,1,0,0,0,6,10,0,0,1,4\nnode,11,0,0,0,16,10,0,0,1,-1\nnode,21,0,0,0,26,12,0,0,1,-3\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  // Goes from number to table index first, because they differ here: node 11 is the seventh node
  // added. Column 1 holds x.
  auto x = [&](int n) { return st->model.node_xyz[std::size_t(core::node_index_of(*st, n))][1]; };
  // With q = 4 and N = 6 the factor is about 0.7071. Four such steps lie between the first and the
  // fifth interval, which makes the last one a quarter of the first.
  const double f = std::pow(4.0, -1.0 / 4.0);
  for (int n = 2; n <= 5; ++n) EXPECT_NEAR((x(n + 1) - x(n)) / (x(n) - x(n - 1)), f, 1e-12) << n;
  EXPECT_NEAR((x(2) - x(1)) / (x(6) - x(5)), 4.0, 1e-12);
  EXPECT_NEAR(x(6), 10.0, 1e-12);
  for (int n = 12; n <= 16; ++n) EXPECT_NEAR(x(n) - x(n - 1), 2.0, 1e-12) << "ratio -1 is uniform";
  // Negative ratio: symmetric from both ends, the end intervals 3 times the middle one.
  for (int n = 22; n <= 26; ++n) EXPECT_NEAR(x(n) - x(n - 1), x(48 - n) - x(47 - n), 1e-12) << n;
  // Nodes 21 to 26 bound five intervals, and the one from 23 to 24 is the middle.
  EXPECT_NEAR((x(22) - x(21)) / (x(24) - x(23)), 3.0, 1e-12);
}

// Calls the routine directly. The first number picks the coordinate, and its values go to the
// column three further on (1 to column 4, 2 to column 5); then come the count of interior values,
// the start, the end and the ratio. Rows count from 1, and the end value follows the interior
// ones.
TEST(NodeRanges, SpacingRoutineWritesTheScratchSlots) {
  auto st = make_test_state(100, true);
  auto& xyz = st->model.node_xyz;
  // Two interior values make N = 4, so the factor is 4^(-1/2) = 0.5 and the intervals 4 + 2 + 1
  // fill the length 7.
  mesh::Fill_Node_Fill_KX(*st, 2, 2, 0.0, 7.0, 4.0);  // intervals 4, 2, 1
  EXPECT_NEAR(xyz[1][5], 4.0, 1e-12);
  EXPECT_NEAR(xyz[2][5], 6.0, 1e-12);
  EXPECT_EQ(xyz[3][5], 7.0);
  // A marker that a call with no interior value must leave alone, the end value included.
  xyz[1][4] = 99.0;
  mesh::Fill_Node_Fill_KX(*st, 1, 0, 0.0, 7.0, 4.0);
  EXPECT_EQ(xyz[1][4], 99.0) << "no interior value: nothing written";
  // Three interior values make four intervals of 8 / 4 = 2; the loop runs to 4 to include the end
  // value.
  mesh::Fill_Node_Fill_KX(*st, 1, 3, 0.0, 8.0, -1.0);
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(xyz[std::size_t(k)][4], 2.0 * k, 1e-12);
}

// Names that differ only in case count as equal, so the second one gets "(2)". Four node lines
// leave three entries, as node 5 is set twice.
TEST(NodeRanges, NamesOfNodes) {
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,nA,1\nnode,nA,0,0,0\ntemp,na,3\nnode,na,1,0,0\nnode,5,1,1,1\nnode,5,2,2,2\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto& m = st->mesh;
  ASSERT_EQ(m.node_name_count, 3);
  EXPECT_EQ(m.node_name_list[1].name, "nA");
  EXPECT_EQ(m.node_name_list[1].node_number, 1);
  EXPECT_EQ(m.node_name_list[2].name, "na(2)");
  EXPECT_EQ(m.node_name_list[2].node_number, 3);
  EXPECT_EQ(m.node_name_list[3].name, "5(2)") << "naming node 5 again replaces its entry";
  EXPECT_EQ(m.node_name_list[3].node_number, 5);
  EXPECT_EQ(m.node_name_list[3].kind, 1);

  // A spherical system refuses the line before any name is registered; a new run empties the list.
  run_script(*st, "sph,0,0,0\nnode,1,0,0,0,5,1,0,0\nend\n");
  EXPECT_EQ(st->mesh.node_name_count, 0);

  // At most 1000 entries; a further node replaces the last.
  auto big = make_test_state(2000, true);
  // Two calls go past the limit: 1001 takes over entry 1000, and 1002 then takes it over again.
  for (int n = 1; n <= 1002; ++n) mesh::set_node_string(*big, 0, n, 5, "p" + std::to_string(n));
  EXPECT_EQ(big->mesh.node_name_count, 1000);
  EXPECT_EQ(big->mesh.node_name_list[1000].name, "p1002");
  EXPECT_EQ(big->mesh.node_name_list[1000].node_number, 1002);
}

}  // namespace
