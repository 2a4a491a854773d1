// The node selection command: number and coordinate ranges, the whole-model forms, the base,
// and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mesh/selection_fixture.h"
#include "mesh/selection_model.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

// Both ends are included, and b below a gives an empty list.
Nums range(int a, int b) {
  Nums v;
  for (int k = a; k <= b; ++k) v.push_back(k);
  return v;
}
// Appends without sorting or removing duplicates, and the results are compared element by element,
// so the parts must be passed in ascending order.
Nums join(Nums a, const Nums& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Nodes 1..300 along x (x = number).
std::unique_ptr<State> numbered_line() {
  auto st = empty_model();
  for (int n = 1; n <= 300; ++n) add_node(*st, n, n, 0, 0);
  return st;
}

// The items after "n" are first number, last number, step, repeat count, increment, and then an
// outer repeat count with its increment. Step -1 has two meanings: with ascending bounds it
// becomes their difference, so 1 to 10 selects only 1 and 10; with descending bounds it swaps them
// and selects all of 1 to 10. Descending bounds without it select nothing.
TEST(NodeSelect, NumberRangesSelectByStepWindowAndMode) {
  struct Case {
    const char* line;
    Nums before;
    Nums after;
    const char* message;  // the message begins with it
  } cases[] = {
      {"nodesel,n,n,5", {50}, {5}, "Select nodes by node number from5 to 5　Step=1 Number of nodes selected=1"},
      {"nodesel,n,n,1,10,4", {}, {1, 5, 9}, "Select nodes by node number from1 to 10"},
      {"nodesel,a,n,1,10,3", {50}, {1, 4, 7, 10, 50}, "Select nodes by node number from1 to 10　Step=3"},
      {"nodesel,n,n,1,10,-1", {}, {1, 10}, "Select nodes by node number from1 to 10　Step=9"},
      {"nodesel,n,n,1,10,*", {}, {1, 10}, "Select nodes by node number from1 to 10　Step=9"},
      {"nodesel,n,n,10,1,-1", {}, range(1, 10),
       "Select nodes by node number from10 to 1　Step=-1 Number of nodes selected=10 sellect by min max"},
      {"nodesel,n,n,10,1", {3}, {}, "Select nodes by node number from10 to 1　Step=1 Number of nodes selected=0"},
      {"nodesel,n,n,1,10,1,3,100", {50}, join(join(range(1, 10), range(101, 110)), range(201, 210)),
       "Select nodes by node number from1 to 10"},
      {"nodesel,d,n,1,5", range(1, 10), range(6, 10), "Select nodes by node number"},
      {"nodesel,r,n,5,20", range(1, 10), range(5, 10), "Select nodes by node number"},
      {"nodesel,alld,n,1,290", {}, range(291, 300), "Select nodes by node number"},
      // An outer repetition shifts the whole set of windows.
      {"nodesel,n,n,1,2,1,2,10,2,100", {}, {1, 2, 11, 12, 101, 102, 111, 112}, "Select nodes by node number"},
  };
  for (const auto& c : cases) {
    auto st = numbered_line();
    // The earlier selection shows what each mode does with it: n drops it, a adds to it, d takes
    // away from it, r keeps only what is also in the range, and alld starts from the whole model.
    select_nodes(*st, c.before);
    const std::string msg = run_line(*st, c.line);
    EXPECT_EQ(flagged_nodes(*st), c.after) << c.line;
    EXPECT_TRUE(msg.starts_with(c.message)) << c.line << ": " << msg;
    EXPECT_FALSE(st->script_error) << c.line;
    // The count covers the whole selection and not just the nodes the line matched: adding 1, 4, 7
    // and 10 to node 50 gives 5.
    EXPECT_EQ(st->mesh.sel.last_sel_count, std::int32_t(c.after.size())) << c.line;
    // The step is back at 1 after each line, so a step of 4 can't carry over to a later line that
    // gives none.
    EXPECT_EQ(st->mesh.sel.sel_num_range.num_step, 1) << c.line;
  }
}

// Refused lines report and fail the run. The number, coordinate and nearest forms prepare the
// flags first (mode new clears them, remove-from-whole sets them from the base), so a refusal of
// their items comes after it; a wrong first item and the other modes leave every flag.
TEST(NodeSelect, RefusalsLeaveTheFlags) {
  struct Case {
    const char* line;
    const char* message;
    // Shows how far the line got: empty where mode new had cleared the flags, 50 and 60 where
    // nothing was touched, and all 300 where remove-from-whole had set them.
    Nums after;
  } cases[] = {
      {"nodesel,n,n,1,10,1,3", "ERROR ERROR　Number of Operation =3 Step=0", {}},
      {"nodesel,n,n,1,10,1,10001,1000", "ERROR ERROR　Number of Operation =10001 Step=1000 number from1 to 10", {}},
      {"nodesel,n,n,1,10,1,20,100000000", "ERROR ERROR　Number of Operation =20 Step=100000000 number from1 to 10", {}},
      {"nodesel,r,n,1,10,1,2,100", "ERROR ERROR 1st Item must be \"n\" oterwise 6th Item must be blunk", {50, 60}},
      {"nodesel,n,n,1,10,1,2,5", "Error 　8th Item muset be greter than 10", {}},
      {"nodesel,x,0", "Error error.  n,r,a,d,all,mall,seall,rev　shoud be set at begginng of line.  x", {50, 60}},
      {"nodesel,n,q", "Error Error Sentence is wrong. n,x,y,z must be set at second input", {}},
      {"nodesel,a,q", "Error Error Sentence is wrong. n,x,y,z must be set at second input", {50, 60}},
      {"nodesel,r,seall", "Error Error Sentence is wrong. n,x,y,z must be set at second input", {50, 60}},
      {"nodesel,alld,n,1,10,1,3", "ERROR ERROR　Number of Operation =3 Step=0", range(1, 300)},
      {"nodesel,alld,x,5", nullptr, {}},  // accepted: the control case of the table
  };
  for (const auto& c : cases) {
    auto st = numbered_line();
    select_nodes(*st, {50, 60});
    const std::string msg = run_line(*st, c.line);
    // The control case has no message to compare. It removes only node 5, at x = 5, from the 300
    // nodes, which leaves 299.
    if (c.message == nullptr) {
      EXPECT_FALSE(st->script_error) << msg;
      EXPECT_EQ(flagged_nodes(*st).size(), 299u);
      continue;
    }
    EXPECT_EQ(msg, c.message) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(flagged_nodes(*st), c.after) << c.line;
  }
  // The largest repeat count accepted.
  auto st = numbered_line();
  // The windows sit at 1, 1001, 2001 and so on. Only the first meets a node, so the count is
  // accepted although the other windows are empty.
  run_line(*st, "nodesel,n,n,1,1,1,10000,1000");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(flagged_nodes(*st), (Nums{1}));
}

TEST(NodeSelect, CoordinateRangesInEachSystem) {
  struct Case {
    const char* line;
    double system;
    Nums after;
    const char* message;
  } cases[] = {
      {"nodesel,n,x,0", 0, {1, 2, 3, 7}, "sellct node by X coordinate from0 to 0　tolerance=0.01 Number of nodes selected=4 全体系"},
      {"nodesel,alld,x,0", 0, {4, 5, 6}, "sellct node by X coordinate from0 to 0"},
      {"nodesel,n,x,10,-10,-1", 0, {1, 2, 3, 4, 5, 6, 7},
       "sellct node by X coordinate from10 to -10　tolerance=0.01 Number of nodes selected=7 全体系 sellect by min max"},
      {"nodesel,n,x,10,-10", 0, {}, "sellct node by X coordinate from10 to -10"},
      // Cylindrical: radius 5, and an angle window across 180 degrees that takes the axis too.
      {"nodesel,n,x,5", 11, {5, 6}, "sellct node by X coordinate from5 to 5　tolerance=0.01 Number of nodes selected=2 円筒系"},
      {"nodesel,n,y,170,190", 11, {1, 2, 3, 6}, "sellct node by Y coordinate from170 to 190"},
      {"nodesel,n,xj,5", 11, {5}, "sellct node by X coordinate from5 to 5"},
      {"nodesel,n,x,4.99,5.01", 12, {5, 6}, "sellct node by X coordinate from4.99 to 5.01"},
      // Repeated windows move by the increment.
      {"nodesel,n,z,0,0,,3,3", 0, {1, 2, 3, 4, 5, 6}, "sellct node by Z coordinate from0 to 0"},
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    add_node(*st, 1, 0, 0, 0);
    add_node(*st, 2, -0.01, 0, 3);
    add_node(*st, 3, 0.01, 0, 0);
    add_node(*st, 4, 0.02, 0, 6);
    add_node(*st, 5, 5, 0, 0);
    // Radius 5 at -175 degrees, the same direction as 185, so the window 170 to 190 must look
    // across the cut at 180 to find it. Its global x is about -4.98, which keeps it out of the xj
    // case.
    add_node(*st, 6, 5 * std::cos(-175 * M_PI / 180), 5 * std::sin(-175 * M_PI / 180), 0);
    // At z = 9.5 it lies beyond the repeated windows at 0, 3 and 6.
    add_node(*st, 7, 0, 7, 9.5);
    st->mesh.coord_sys[0] = c.system;
    const std::string msg = run_line(*st, c.line);
    EXPECT_EQ(flagged_nodes(*st), c.after) << c.line;
    EXPECT_TRUE(msg.starts_with(c.message)) << c.line << ": " << msg;
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(st->mesh.sel.last_sel_count, std::int32_t(c.after.size())) << c.line;
  }
}

// In system 12 the y item would be an angle, and such a line is refused with the stop flag set as
// well as the script error. Mode add leaves node 1 selected.
TEST(NodeSelect, SphericalAnglesAreRefusedAsAnError) {
  auto st = empty_model();
  add_node(*st, 1, 0, 0, 0);
  select_nodes(*st, {1});
  st->mesh.coord_sys[0] = 12;
  EXPECT_EQ(run_line(*st, "nodesel,a,y,0,90"), "ERRPR ERROR iregal use");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_EQ(flagged_nodes(*st), (Nums{1}));
  // Under mode new the flags were prepared (cleared) before the pass refused.
  EXPECT_EQ(run_line(*st, "nodesel,n,y,0,90"), "ERRPR ERROR iregal use");
  EXPECT_EQ(flagged_nodes(*st), Nums{});
}

// Works through one model step by step, so the order of the lines matters: each expected list
// depends on the base, the flags and the selected elements left by the lines before. Indexes and
// numbers differ here, as index 1 is node 50.
TEST(NodeSelect, WholeModelFormsAndTheBase) {
  auto st = empty_model();
  for (int n = 1; n <= 6; ++n) add_node(*st, n * 50, 0, 0, 0);  // 50, 100, ..., 300
  add_elem(*st, {100, 150});
  add_elem(*st, {250, 300});
  // Nodes 50..150 existed before the script file.
  for (int k = 1; k <= 3; ++k) st->model.node_flag[std::size_t(k)][4] = 1;

  EXPECT_EQ(run_line(*st, "nodesel,all"), "Select all nodes. number of nodes selected=6");
  EXPECT_EQ(flagged_nodes(*st).size(), 6u);
  // From here on node 50 is below the base, and the whole-model forms leave it out: all gives 5
  // nodes instead of 6.
  EXPECT_EQ(run_line(*st, "nodesel,kijun,100,1"), "Node Select Base=100 Element Select Base1");
  run_line(*st, "nodesel,all");
  EXPECT_EQ(flagged_nodes(*st), (Nums{100, 150, 200, 250, 300}));
  EXPECT_EQ(st->mesh.sel.last_sel_count, 5);

  select_nodes(*st, {50, 200});
  run_line(*st, "nodesel,rev");
  // Reversal works on the nodes from the base up and also clears the ones below it. Node 50 is
  // therefore lost, and the second reversal brings back 200 alone.
  EXPECT_EQ(flagged_nodes(*st), (Nums{100, 150, 250, 300}));
  run_line(*st, "nodesel,rev");
  EXPECT_EQ(flagged_nodes(*st), (Nums{200}));

  run_line(*st, "nodesel,mall");
  // Takes the nodes without the mark set above, which are 200, 250 and 300; ball further down
  // takes the marked ones, less node 50 below the base.
  EXPECT_EQ(flagged_nodes(*st), (Nums{200, 250, 300}));
  select_nodes(*st, {100});
  run_line(*st, "nodesel,a,mall");
  EXPECT_EQ(flagged_nodes(*st), (Nums{100, 200, 250, 300}));
  run_line(*st, "nodesel,ball");
  EXPECT_EQ(flagged_nodes(*st), (Nums{100, 150}));

  select_elems(*st, {2});
  // The whole count in the text is 6, as it ignores the base; only the selected count respects it.
  EXPECT_EQ(run_line(*st, "nodesel,seall"),
            "Nodes  whitch belonging to selected elements are sellcted.  Number of whole nodes=6  Number of nodes selllected=2");
  EXPECT_EQ(flagged_nodes(*st), (Nums{250, 300}));
  run_line(*st, "nodesel,seall_rev");
  EXPECT_EQ(flagged_nodes(*st), (Nums{100, 150, 200}));
  run_line(*st, "nodesel,all");
  run_line(*st, "nodesel,d,seall");
  EXPECT_EQ(flagged_nodes(*st), (Nums{100, 150, 200}));
  // The mode word of these forms stays the mode after the line.
  EXPECT_EQ(st->mesh.sel.sel_mode, -1);
  run_line(*st, "nodesel,n,rev");
  EXPECT_EQ(st->mesh.sel.sel_mode, 0);
  run_line(*st, "nodesel,alld,seall");
  EXPECT_EQ(st->mesh.sel.sel_mode, -2);
  run_line(*st, "nodesel,all");
  EXPECT_EQ(st->mesh.sel.sel_mode, -2);  // no mode word: the mode stays
  // Below the base nothing is ever flagged by the nodes-of-elements pass.
  select_elems(*st, {1});
  // Raises the node base directly. Element 1 joins nodes 100 and 150, so only 150 passes and the
  // call returns 1. The flags left by the line before are gone, because the pass replaces the
  // selection.
  st->mesh.sel_counters[0] = 150;
  EXPECT_EQ(mesh::setten_sel_seall(*st, 0, 2, 0), 1);
  EXPECT_EQ(flagged_nodes(*st), (Nums{150}));
}

TEST(NodeSelect, JapaneseMessagesCarryTheModeCaption) {
  auto st = empty_model(false);
  for (int n = 1; n <= 12; ++n) add_node(*st, n, n, 0, 0);
  EXPECT_EQ(run_line(*st, "nodesel,n,n,10,1,-1"),
            "全体から選択  節点番号で節点選択　番号=10～1　中間増分=-1　(繰返数,増分)=(1,0)  選択節点数10"
            "　③>④　でも選択とする　　**現在③>④である");
  // Node 3 is already among the ten selected by the line before, so adding it leaves the count at
  // 10.
  EXPECT_EQ(run_line(*st, "nodesel,a,x,3"),
            "追加選択 X座標値で節点選択　座標値=3～3　判定距離=0.01　(繰返数,増分)=(1,0)　選択節点数＝10 a_mode=2 k2=1 全体系");
  // The script-file form without a mode word keeps the mode, and names it.
  select_nodes(*st, {});
  // The word xyz is no mode, so the add mode of the previous line stays in force and its caption
  // appears.
  EXPECT_EQ(run_line(*st, "nodesel,xyz,mall"), "現在のスクリプトファイルで作成された節点を 追加選択 スクリプト作成節点数= 12");
  // With mall as the first item the caption is that of a new selection, although the line before
  // was captioned as an addition.
  EXPECT_EQ(run_line(*st, "nodesel,mall"), "現在のスクリプトファイルで作成された節点を 全体から選択 スクリプト作成節点数= 12");
  EXPECT_EQ(run_line(*st, "nodesel,n,q"), "エラー、項目　２番目の指定が誤りです。n,x,y,z,near,seall　　いずれかを指定ください。");
  EXPECT_TRUE(st->script_error);
}

// When the bounds are array elements, the increment moves the index and not the coordinate. Adding
// 1 to the values would give the windows 1 to 2, 2 to 3 and 3 to 4, and so only nodes 1 to 4.
TEST(NodeSelect, ArrayElementBoundsStepThroughTheArray) {
  // Nodes 1..10 at x = 1..10; aa[1..4] = 1, 2, 5, 8 give the windows 1..2, 2..5 and 5..8.
  auto st = make_test_state(2000, true);
  run_script(*st,
             "node,1,1,0,0,10,10,0,0\ndefine_dimension,aa,4\ndim,aa[1],1\ndim,aa[2],2\ndim,aa[3],5\ndim,aa[4],8\n"
             "nodesel,n,x,aa[1],aa[2],,3,1\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(flagged_nodes(*st), range(1, 8));
  // The text names the first window only, but the count covers all three. They hit 2 + 4 + 4 = 10
  // times, and nodes 2 and 5, which lie in two windows each, count once, which gives 8.
  EXPECT_TRUE(has_message(*st, "sellct node by X coordinate from1 to 2　tolerance=0.01 Number of nodes selected=8"));
}

}  // namespace
