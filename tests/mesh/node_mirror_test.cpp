// The mirror copy: range and selection forms, global and cylindrical planes, numbering of the
// images and the refusals that leave the model as it was.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_mirror.h"
#include "mesh/select_stand_in.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace {

// An expected node, looked up by number rather than by table row. The coordinates are global
// Cartesian, also for the cylindrical cases.
struct At {
  int node;
  std::array<double, 3> xyz;
};

// Each number is first turned into a table row, where 0 means the number is not defined. The
// ASSERT returns from this helper only, so the calling test goes on to its next checks. Row
// coordinates are stored from index 1, hence the a + 1.
void expect_nodes(State& st, const std::vector<At>& want, const std::string& what) {
  for (const auto& w : want) {
    const int k = core::node_index_of(st, w.node);
    ASSERT_GT(k, 0) << what << ": node " << w.node;
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(st.model.node_xyz[std::size_t(k)][a + 1], w.xyz[std::size_t(a)], 1e-9)
          << what << ": node " << w.node << " axis " << a;
  }
}

// Nodes 1..10 at x = n, y = 1, z = 2, except node 5.
std::string row() {
  std::string s;
  // Nine nodes come out of ten numbers. The gap at 5 lets the cases show that a missing number is
  // passed over and its image number stays free.
  for (int n = 1; n <= 10; ++n)
    if (n != 5) s += "node," + std::to_string(n) + "," + std::to_string(n) + ",1,2\n";
  return s;
}

// Takes theta in degrees and returns global coordinates, so cylindrical expectations can be
// compared with the node table directly.
std::array<double, 3> polar(double r, double th, double z) {
  const double a = th / 180.0 * std::numbers::pi;
  return {r * std::cos(a), r * std::sin(a), z};
}

// An image lies at twice the plane value minus the old coordinate: with the plane x = 5, node 1
// goes to 2*5 - 1 = 9 and node 10 to 0. In the forward form item 3 is added to the number, in the
// negative form it is the first image number. In a cylindrical system the same rule acts on r and
// theta: 2*5 - 4 = 6 and 2*30 - 10 = 50 degrees.
TEST(NodeMirror, RangeForm) {
  struct Case {
    std::string lines;
    std::vector<At> nodes;
    int count;
    std::vector<int> absent;
  } cases[] = {
      {row() + "symcopy,1,10,100,5", {{101, {9, 1, 2}}, {110, {0, 1, 2}}, {1, {1, 1, 2}}}, 18, {105}},
      // Walk from 10: node 10's image is 51, node 1's is 60; the missing node 5 leaves 56 free.
      {row() + "symcopy,-1,-10,51,,3", {{51, {10, 5, 2}}, {60, {1, 5, 2}}, {57, {4, 5, 2}}}, 18, {56}},
      // Increment 0 mirrors in place.
      {row() + "symcopy,1,10,,,,1", {{3, {3, 1, 0}}}, 9, {}},
      // Images onto numbers in use move those nodes.
      {row() + "symcopy,1,4,6,0", {{7, {-1, 1, 2}}, {10, {-4, 1, 2}}, {6, {6, 1, 2}}}, 9, {}},
      // None of items 4-6: reflected in the origin.
      {row() + "symcopy,2,2,100", {{102, {-2, -1, -2}}}, 10, {}},
      // Item 7 = -1: the global plane in a cylindrical system, and an empty range passes.
      {"node,1,1,0,0\ncyl,5,5,0\nsymcopy,1,1,10,3,,,-1\nsymcopy,20,30,10,3,,,-1", {{11, {5, 0, 0}}}, 2, {}},
      // Cylindrical: theta mirrored in 30.
      {"cyl,0,0,0\nnode,1,4,10,7\nsymcopy,1,1,1,,30", {{2, polar(4, 50, 7)}}, 2, {}},
      // Cylindrical: r mirrored in 5.
      {"cyl,0,0,0\nnode,1,4,10,7\nsymcopy,1,1,1,5", {{2, polar(6, 10, 7)}}, 2, {}},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, c.lines + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.lines << ": " << messages(*st).back();
    expect_nodes(*st, c.nodes, c.lines);
    // Tells added images from overwritten nodes: nine images with new numbers give 18, while
    // images onto existing numbers leave 9.
    EXPECT_EQ(st->model.node_count, c.count) << c.lines;
    for (int n : c.absent) EXPECT_EQ(core::node_index_of(*st, n), 0) << c.lines << " node " << n;
    EXPECT_FALSE(st->forms.form1_progress.ProgressBar1.visible);
  }
}

// The heat-exchanger edition lets a range without nodes pass, as item 7 does.
TEST(NodeMirror, HeatEditionPassesAnEmptyRange) {
  auto st = make_test_state(2000, true);
  // Must be set before the script runs. In the refusals test, where this mode is not set, the same
  // symcopy line ends in an error.
  st->app.Qz_mode = 1;
  run_script(*st, row() + "symcopy,20,30,100,5\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  // The report appears although nothing was copied, so the count has to show that the table did
  // not grow.
  EXPECT_EQ(st->model.node_count, 9);
  EXPECT_TRUE(has_message(*st, "Symmetric Copy  (Node number20-->30 add=100　 X=5)")) << messages(*st).back();
}

// The second argument of make_test_state picks the language. The report names the axis whose item
// was filled: item 5 gives Y=2.5, the last item of the selection form gives Z＝1.
TEST(NodeMirror, ReportsInBothLanguages) {
  auto en = make_test_state(2000, true);
  run_script(*en, row() + "symcopy,1,10,100,,2.5\nend\n");
  EXPECT_TRUE(has_message(*en, "Symmetric Copy  (Node number1-->10 add=100　 Y=2.5)")) << messages(*en).back();
  auto ja = make_test_state(2000, false);
  // Built before the script and kept alive through it, because this script selects nodes; the
  // tests that only use ranges go without it.
  SelectStandIn stand_in(*ja);
  run_script(*ja, row() + "対称コピー,1,10,100,5\n節点選択,1,2\n対称コピー,sall,,0,,,1\nend\n");
  EXPECT_TRUE(has_message(*ja, "節点対称コピー（節点=1～10 節点増分＝100  対称軸 X= 5　) で、コピー")) << messages(*ja).back();
  EXPECT_TRUE(has_message(*ja, "節点対称コピー   （節点番号　　節点増分＝0　 対称軸 Z＝ 1　) で、コピーしました。"))
      << messages(*ja).back();
}

// Item 3 is added to each selected number, so increment 1000 makes 1002 and 1003, and 0 mirrors
// nodes 2 and 3 in place. The case with -1 depends on the walk going down the table: node 3 first
// writes x = -3 into node 2, then node 2 is read with that value and gives node 1 x = 3. The
// opposite order would leave node 1 at -2.
TEST(NodeMirror, SelectionForm) {
  struct Case {
    const char* line;
    std::vector<At> nodes;
    int count;
  } cases[] = {
      {"symcopy,sall,,0,,,0", {{2, {2, 1, -2}}, {3, {3, 1, -2}}, {4, {4, 1, 2}}}, 9},
      {"symcopy,SALLN,,1000,0", {{1002, {-2, 1, 2}}, {1003, {-3, 1, 2}}, {2, {2, 1, 2}}}, 11},
      // An image onto a selected node of a lower index: that node is read with its new place.
      {"symcopy,sall,,-1,0", {{2, {-3, 1, 2}}, {1, {3, 1, 2}}}, 9},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    SelectStandIn stand_in(*st);
    run_script(*st, row() + "nodesel,2,3\n" + c.line + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    expect_nodes(*st, c.nodes, c.line);
    // Nine rows come from the setup, so new images start at row 10. The loop below has work only
    // in the case with increment 1000; the other two overwrite existing rows.
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
    // Images are not selected.
    for (int k = 10; k <= st->model.node_count; ++k) EXPECT_EQ(st->model.node_flag[std::size_t(k)][2], 0) << c.line;
  }
}

// Several ranges are only partly out of bounds. With 5995 added, node 1 would become 5996, which
// fits, but node 10 would become 6005, above 6000. With 5998, node 3 would reach 6001. The whole
// copy must be refused before the first image is written.
TEST(NodeMirror, RefusalsLeaveTheModelAsItWas) {
  struct Case {
    std::string lines;
    const char* message;
  } cases[] = {
      {"symcopy,-1,-10,0,5", "3rd figue must be greater than 1"},
      {"symcopy,1,-10,100,5", "ERROR ERROR  Value of the 1 st 2nd  Input is wrong "},
      {"symcopy,-1,10,100,5", "ERROR ERROR  Value of 1st 2nd  Input is wrong "},
      {"symcopy,1,10,100,5,5", "ERROR ERROR  2 of 4th 5th 6th Input must be blunk "},
      {"nodesel,1,3\nsymcopy,sall,,100,5,,5", "ERROR ERROR  2 of 4th 5th 6th Input must be blunk "},
      {"symcopy,20,30,100,5", "エラー　コピー元、節点20～30が存在しません。 入力7番目が-1なら、コピーせず処理を飛ばします"},
      {"symcopy,1,10,5995,5", "エラー　節点番号上限 6000 を超えました"},
      {"symcopy,1,10,-5,5", "Error Error   Node Number must be greater than 1"},
      {"nodesel,1,3\nsymcopy,sall,,-2,5", "エラー　節点番号は正の整数でなくてはなりません。"},
      {"nodesel,1,3\nsymcopy,sall,,5998,5", "エラー　節点番号上限 6000 を超えました"},
      {"sph,0,0,0\nsymcopy,1,10,100,5", "ERROR ERROR Polar coordinate System is not acceptable."},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    SelectStandIn stand_in(*st);
    run_script(*st, row() + c.lines + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.lines;
    EXPECT_TRUE(has_message(*st, c.message)) << c.lines << ": " << messages(*st).back();
    // The count alone would miss a node moved in place, so two original positions are compared as
    // well.
    EXPECT_EQ(st->model.node_count, 9) << c.lines;
    expect_nodes(*st, {{1, {1, 1, 2}}, {4, {4, 1, 2}}}, c.lines);
  }
}

// The nodes differ by 0.1 in x and in y. Their straight-line distance is about 0.141, yet a limit
// of 0.2 must give false; the sum of the differences, 0.2, fits both results when the comparison
// is strict. An undefined node 3 gives false however large the limit is, and leaves a message.
TEST(NodeMirror, ZahyouCheck) {
  auto st = make_test_state(2000, true);
  run_script(*st, "node,1,0,0,0\nnode,2,0.1,0.1,0\nend\n");
  EXPECT_TRUE(mesh::Node_zahyou_check(*st, 1, 1, 2, 0.3));
  EXPECT_FALSE(mesh::Node_zahyou_check(*st, 1, 1, 2, 0.2));
  EXPECT_FALSE(mesh::Node_zahyou_check(*st, 1, 1, 3, 10.0));
  EXPECT_TRUE(has_message(*st, "is node defined yet.")) << messages(*st).back();
}

}  // namespace
