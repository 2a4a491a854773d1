// Surface elements: the chain of the selected nodes copied along the translation with the
// numbering of each command word, shells between neighbouring copies, coincident nodes counted
// once, the chain axis, the reverse request, and the refusals that change nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "mesh/selection_fixture.h"
#include "script/script_state.h"
#include "support/probes.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

// Reads the first four connection slots of element row e in stored order. The slots count from 1.
// Comparing the ordered list checks which way round a shell runs as well as which nodes it joins.
Nums slots(const State& st, std::int32_t e) {
  Nums v;
  for (int s = 1; s <= 4; ++s) v.push_back(st.model.elem_conn[std::size_t(e)][s]);
  return v;
}

// Five selected nodes 1..5 at x = 0..4.
std::unique_ptr<State> five_in_a_row(bool english = true) {
  auto st = empty_model(english);
  // Node k lies at x = k - 1, so a chain that starts at the largest x runs against the node
  // numbers.
  for (int k = 1; k <= 5; ++k) add_node(*st, k, k - 1, 0, 0);
  select_nodes(*st, {1, 2, 3, 4, 5});
  return st;
}

// The typed number is 100 for both words, but flatsurface gives 101 to its first copy and 面要素作成
// gives it 100. The language changes only the message, and only for the second word.
TEST(SurfaceElements, ChainCopiesAndShellsOfEachWord) {
  struct Case {
    bool english;
    const char* line;
    std::int32_t first;  // number of the copy of the first chain node
    const char* message;
  } cases[] = {
      {true, "flatsurface,2,100,0,0,10", 101, "面要素作成。座標=0,0,10 節点番号＝100～"},
      {false, "flatsurface,2,100,0,0,10", 101, "面要素作成。座標=0,0,10 節点番号＝100～"},
      {true, "面要素作成,2,100,0,0,10", 100, "Surface has cleated"},
      {false, "面要素作成,2,100,0,0,10", 100, "面要素作成。座標=0,0,10 節点番号＝100～"},
  };
  for (const auto& c : cases) {
    auto st = five_in_a_row(c.english);
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_FALSE(st->script_error) << c.line;
    // Two divisions need three copies of the five chain nodes, the first at zero offset, hence 15
    // new nodes. Four gaps along the chain times two divisions give 8 shells.
    ASSERT_EQ(st->model.node_count, 5 + 15) << c.line;
    ASSERT_EQ(st->model.elem_count, 8) << c.line;
    // The chain starts at the largest x; copy j lies 5 (j - 1) higher.
    const std::int32_t b = c.first;
    // Numbers run along the chain first, then from copy to copy. With b = 101, p = 2 and j = 3 the
    // node is 112, at x = 3 and z = 10.
    for (int p = 1; p <= 5; ++p)
      for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(node_at(*st, b + (j - 1) * 5 + p - 1), (std::array<double, 3>{double(5 - p), 0, 5.0 * (j - 1)}))
            << c.line << " p=" << p << " j=" << j;
    // Shells go the other way: all divisions of one chain gap, then the next gap. Shells 1 and 2
    // therefore stand on the first pair, and shell 8 is the upper one on the last pair.
    EXPECT_EQ(slots(*st, 1), (Nums{b + 1, b, b + 5, b + 6})) << c.line;
    EXPECT_EQ(slots(*st, 2), (Nums{b + 6, b + 5, b + 10, b + 11})) << c.line;
    EXPECT_EQ(slots(*st, 8), (Nums{b + 9, b + 8, b + 13, b + 14})) << c.line;
    for (std::int32_t e = 1; e <= 8; ++e) {
      EXPECT_EQ(st->model.elem_attr[std::size_t(e)][1], 1);
      EXPECT_EQ(st->model.elem_flag[std::size_t(e)][2], 0);
    }
    EXPECT_EQ(flagged_nodes(*st), (Nums{1, 2, 3, 4, 5})) << "new nodes are not selected";
  }
}

TEST(SurfaceElements, CoincidentNodesAxisAndReverse) {
  // Two selected nodes at one place count once; the higher number leaves the chain.
  {
    auto st = empty_model();
    add_node(*st, 7, 0, 0, 0);
    add_node(*st, 3, 1, 0, 0);
    add_node(*st, 2, 1, 0, 0.005);
    select_nodes(*st, {7, 3, 2});
    run_line(*st, "flatsurface,3,100,0,6,0");
    EXPECT_FALSE(st->script_error);
    // With node 3 dropped the chain has two nodes: one gap times three divisions is 3 shells, and
    // four copies of two nodes are 8 new nodes.
    EXPECT_EQ(st->model.elem_count, 3);
    EXPECT_EQ(st->model.node_count, 3 + 8);
    EXPECT_EQ(node_at(*st, 101), (std::array<double, 3>{1, 0, 0.005})) << "node 2 stays, node 3 leaves";
    EXPECT_EQ(node_at(*st, 102), (std::array<double, 3>{0, 0, 0}));
  }
  // Item 7 = -2 starts at the smallest y, 2 at the largest; by itself the axis is y here.
  for (const char* item7 : {"-2", "2", ""}) {
    auto st = empty_model();
    add_node(*st, 1, 0, 1, 0);
    add_node(*st, 2, 0, 0, 0);
    add_node(*st, 3, 0, 2, 0);
    // The y values 1, 0, 2 are out of step with the node numbers, so the order found below can
    // come only from the coordinates.
    select_nodes(*st, {1, 2, 3});
    run_line(*st, std::string("flatsurface,1,10,1,0,0,,") + item7);
    // The middle node is second from either end, so only the first copy tells the two directions
    // apart.
    const double y0 = std::string(item7) == "-2" ? 0 : 2;
    EXPECT_EQ(node_at(*st, 11), (std::array<double, 3>{0, y0, 0})) << item7;
    EXPECT_EQ(node_at(*st, 12), (std::array<double, 3>{0, 1, 0})) << item7;
  }
  // The reverse request turns every new shell and is clear after the command.
  {
    auto st = five_in_a_row();
    st->script.dispatch.nshift_flag = 1;
    run_line(*st, "flatsurface,2,100,0,0,10");
    // Slots 1 and 2 change places, and so do 3 and 4: 102, 101, 106, 107 becomes 101, 102, 107,
    // 106. The corners stay the same and the normal flips.
    EXPECT_EQ(slots(*st, 1), (Nums{101, 102, 107, 106}));
    EXPECT_EQ(slots(*st, 8), (Nums{109, 110, 115, 114}));
    // A request left set would also turn the shells of the next command.
    EXPECT_EQ(st->script.dispatch.nshift_flag, 0);
  }
}

TEST(SurfaceElements, NotesAndRefusals) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
    // False marks a line that is skipped with a note while the script may go on; true marks a
    // refusal that sets script_error.
    bool error;
    // Changes the model before the command runs; null leaves the five selected nodes as they are.
    // It is a plain function pointer, so its lambdas can't capture.
    void (*prepare)(State&);
  } cases[] = {
      {true, "flatsurface,0,100,0,0,10", "エラー、分割数は、１以上を指定して下さい。", true, nullptr},
      {true, "面要素作成,0,100,0,0,10", "Error Ist Item nbumber of division must be greater than 1 ", true, nullptr},
      {true, "flatsurface,2,100,0,0,0", "面が作成できません。　面要素作成処理を飛ばします", false, nullptr},
      {true, "面要素作成,2,100,0,0.01,0", "Cannot make surface. omit processing", false, nullptr},
      {true, "flatsurface,-2,100,0,0,10", "面要素作成。座標=0,0,10 節点番号＝100～", false, nullptr},
      {true, "flatsurface,2,100,0,0,10", "エラー、節点が選択されておりません。　選択節点数=1",
       true, [](State& st) { select_nodes(st, {3}); }},
      {false, "面要素作成,2,100,0,0,10", "エラー、節点が選択さあれておりません。　選択節点数=0", true,
       [](State& st) { select_nodes(st, {}); }},
      {true, "面要素作成,2,100,0,0,10,,4", "ERROR 7th item (chain axis) must be 1, 2, 3, -1, -2 or -3. item=4", true,
       nullptr},
      {true, "flatsurface,2,100,0,0,10,,0", "エラー、7番目（並びの軸）は 1, 2, 3, -1, -2, -3 のいずれかを指定して下さい。 入力=0",
       true, nullptr},
      {true, "面要素作成,2,100,0,0,10", "ERROR Node number 107 is in use. The surface needs the free numbers 100 to 114",
       true, [](State& st) { add_node(st, 107, 9, 9, 9); }},
      {true, "flatsurface,2,100,0,0,10", "エラー、節点番号 107 は既に使われています。面要素作成には未使用の節点番号 101～115 が必要です。",
       true, [](State& st) { add_node(st, 107, 9, 9, 9); }},
      {false, "面要素作成,2,100,0,0,10", "エラー、節点番号 107 は既に使われています。面要素作成には未使用の節点番号 100～114 が必要です。",
       true, [](State& st) { add_node(st, 107, 9, 9, 9); }},
      {true, "flatsurface,2,5990,0,0,10", "Error Error Node Number must be greater than 0.　　amd must be less than 6000", true,
       nullptr},
  };
  for (const auto& c : cases) {
    auto st = five_in_a_row(c.english);
    if (c.prepare) c.prepare(*st);
    // Taken after prepare, so an added node 107 belongs to the expected state.
    const auto nodes = node_numbers(*st);
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
    EXPECT_EQ(node_numbers(*st), nodes) << c.line;
    // This matters most for -2 divisions, whose message is the one a successful run gives.
    EXPECT_EQ(st->model.elem_count, 0) << c.line;
  }
}

}  // namespace
