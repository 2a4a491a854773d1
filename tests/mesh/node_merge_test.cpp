// Node merge and element merge: groups and survivors, the slots and sets that follow them,
// the refusals that change nothing, the second-order conversion's shared mid-side nodes, and
// the element merge's attribute and delete actions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "core/output_plan.h"
#include "mesh/node_merge.h"
#include "mesh/selection_fixture.h"
#include "script/script_state.h"
#include "support/probes.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

Nums node_numbers(const State& st) {
  Nums v;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) v.push_back(st.model.node_num[std::size_t(k)]);
  return v;
}

Nums slots(const State& st, std::int32_t e, int last = 10) {
  Nums v;
  for (int s = 1; s <= last; ++s) v.push_back(st.model.elem_conn[std::size_t(e)][s]);
  return v;
}

void select_all_nodes(State& st) {
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) st.model.node_flag[std::size_t(k)][2] = 1;
}

TEST(NodeMerge, GroupsKeepTheirLowestNumber) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 4>> nodes;  // number, x, y, z (x, y, z along the key direction)
    Nums selected;
    const char* line;
    Nums left;  // node numbers after the merge, in table order
    const char* message;
  } cases[] = {
      {"three within d: 3 survives",
       {{10, 0, 0, 0}, {3, 0.001, 0, 0}, {7, 0, 0.001, 0}, {5, 4, 0, 0}},
       {10, 3, 7, 5},
       "nodemerge,0.01",
       {3, 5},
       "Number of Nodes deleted(merge)=2 distance=0.01"},
      {"exactly d apart stay", {{1, 0, 0, 0}, {2, 0, 0, 0.5}}, {1, 2}, "nodemerge,0.5", {1, 2},
       "No Nodes Deleted!.　Number of Nodes deleted(merge)=0 distance=0.5"},
      // a-b and b-c closer than d, a-c farther: a leads (lowest key), b joins it, c stays.
      {"chain", {{1, 0, 0, 0}, {2, 0, 0, 0.8}, {3, 0, 0, 1.6}}, {1, 2, 3}, "nodemerge,1", {1, 3},
       "Number of Nodes deleted(merge)=1 distance=1"},
      {"unselected stay", {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}}, {1, 2}, "node_merge,0.1", {1, 3},
       "Number of Nodes deleted(merge)=1 distance=0.1"},
      {"empty distance is the tolerance", {{4, 0, 0, 0}, {2, 0.005, 0, 0}, {9, 0.02, 0, 0}}, {4, 2, 9}, "nodemerge", {2, 9},
       "Number of Nodes deleted(merge)=1 distance=0.01"},
      // More grid cells across the model than 32 bits count: the same groups on the wide grid.
      {"wide span", {{6, -3e6, 0, 0}, {4, 2e6, 5, 0}, {8, 2e6, 5 + 4e-7, 0}, {2, -3e6, 1e-7, 1e-7}}, {6, 4, 8, 2},
       "nodemerge,0.000001", {2, 4}, "Number of Nodes deleted(merge)=2 distance=1E-6"},
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    for (const auto& n : c.nodes) add_node(*st, std::int32_t(n[0]), n[1], n[2], n[3]);
    select_nodes(*st, c.selected);
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.what;
    EXPECT_FALSE(st->script_error) << c.what;
    EXPECT_EQ(node_numbers(*st), c.left) << c.what;
  }
}

TEST(NodeMerge, EveryFilledSlotFollowsAndSetsPassToTheSurvivor) {
  auto st = empty_model();
  // Two tetrahedral ten-node rows and a pyramid that share their nodes twice over: 101..110
  // duplicate 1..10 one by one.
  for (int k = 1; k <= 10; ++k) {
    add_node(*st, k, k, 0, 0);
    add_node(*st, 100 + k, k + 1e-6, 0, 0);
  }
  add_node(*st, 50, 20, 0, 0);
  add_elem(*st, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, -1);
  add_elem(*st, {101, 102, 103, 104, 105, 106, 107, 108, 109, 110}, -1);
  add_elem(*st, {101, 102, 103, 104, 110});  // pyramid: apex in slot 5
  add_elem(*st, {50, 101});                  // bar
  auto& m = st->model;
  m.neset_count = 1;
  m.neset_names[1] = "ends";
  m.neset_kind[1] = 1;
  // Node set membership of 110 (row 20) and of 50 (row 21).
  m.set_member[20][1] = 1;
  m.set_member[21][1] = 1;
  select_all_nodes(*st);
  m.node_flag[21][2] = 0;  // 50 stays out
  EXPECT_EQ(run_line(*st, "nodemerge,0.001"), "Number of Nodes deleted(merge)=10 distance=0.001  Nochange at Elem. set");
  EXPECT_EQ(node_numbers(*st), (Nums{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50}));
  EXPECT_EQ(slots(*st, 2), (Nums{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(slots(*st, 3), (Nums{1, 2, 3, 4, 10, 0, 0, 0, 0, 0}));
  EXPECT_EQ(slots(*st, 4), (Nums{50, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // 110's membership now belongs to 10 (row 10), 50 kept its own (row 11).
  Nums members;
  for (int k = 1; k <= 21; ++k)
    if (m.set_member[std::size_t(k)][1]) members.push_back(k);
  EXPECT_EQ(members, (Nums{10, 11}));
  // Only the surviving selected nodes stay selected; the lookup is current.
  EXPECT_EQ(flagged_nodes(*st), (Nums{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(m.node_num_to_idx[50], 11);
  EXPECT_EQ(m.node_num_to_idx[110], 0);
}

TEST(NodeMerge, JapaneseReports) {
  auto st = empty_model(false);
  add_node(*st, 1, 0, 0, 0);
  add_node(*st, 2, 0, 0, 0);
  add_node(*st, 3, 5, 0, 0);
  select_all_nodes(*st);
  EXPECT_EQ(run_line(*st, "節点マージ,0.01"), "節点削除しました　削除点数=1 判定距離=0.01  マージ後選択点数=2 総節点数=2");
  select_all_nodes(*st);
  EXPECT_EQ(run_line(*st, "節点マージ,0.01"), "削除節点はありません　削除点数=0 判定距離=0.01 総節点数=2");
}

TEST(NodeMerge, RefusalsLeaveTheModelAsItWas) {
  struct Case {
    const char* what;
    const char* line;
    bool selected, outputs, saving, error;
    const char* message;
  } cases[] = {
      {"zero distance", "nodemerge,0", true, false, false, true, "ERROR ERROR Merge distance must be greater than 0. distance=0"},
      {"negative distance", "nodemerge,-0.5", true, false, false, true,
       "ERROR ERROR Merge distance must be greater than 0. distance=-0.5"},
      {"outputs recorded", "nodemerge,0.1", true, true, false, true,
       "ERROR ERROR Node Merge must be done befor output Nodes irElements"},
      {"deferred", "nodemerge,0.1,1", true, false, false, false,
       "Omit Merge-Node process. Process may active while saving input files.   Merge node all time require inout 2"},
      {"nothing selected", "nodemerge,0.1", false, false, false, true, "ERROR ERROR  Nodes are not selected"},
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    add_node(*st, 7, 0, 0, 0);
    add_node(*st, 4, 0, 0, 0);
    add_elem(*st, {7, 4});
    if (c.selected) select_all_nodes(*st);
    if (c.outputs) st->output_plan.out_plan_counts[0] = 1;
    st->script.run.hozon_flag[0] = c.saving;
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.what;
    EXPECT_EQ(st->script_error, c.error) << c.what;
    EXPECT_EQ(node_numbers(*st), (Nums{7, 4})) << c.what;
    EXPECT_EQ(slots(*st, 1, 2), (Nums{7, 4})) << c.what;
  }
  // The deferred line merges while the model is rebuilt for saving.
  auto st = empty_model();
  add_node(*st, 7, 0, 0, 0);
  add_node(*st, 4, 0, 0, 0);
  select_all_nodes(*st);
  st->script.run.hozon_flag[0] = true;
  EXPECT_EQ(run_line(*st, "nodemerge,0.1,1"), "Number of Nodes deleted(merge)=1 distance=0.1");
  EXPECT_EQ(node_numbers(*st), (Nums{4}));
}

TEST(NodeMerge, AStopBeforeTheEndChangesNothing) {
  auto st = empty_model();
  add_node(*st, 2, 0, 0, 0);
  add_node(*st, 1, 0, 0, 0);
  add_elem(*st, {2, 1});
  select_all_nodes(*st);
  st->script.script_items[1] = "0.1";
  st->stop_flag = true;
  EXPECT_EQ(mesh::node_merge(*st, -123), 0);
  EXPECT_EQ(node_numbers(*st), (Nums{2, 1}));
  EXPECT_EQ(slots(*st, 1, 2), (Nums{2, 1}));
}

TEST(NodeMerge, SecondOrderHexahedraShareTheirMidSideNodes) {
  auto st = empty_model();
  hex_block(*st, 2, 1, 1);  // two hexahedra sharing the face x = 1
  st->forms.form1_read.Output_2.enabled = true;
  run_line(*st, "2次");
  ASSERT_FALSE(st->script_error);
  auto& m = st->model;
  // 12 corners + 20 distinct edges of the two hexahedra.
  EXPECT_EQ(m.node_count, 12 + 20);
  // Edges 2 (2-3), 6 (2-6), 7 (3-7), 10 (6-7) of the first are edges 4, 5, 8, 12 of the second.
  const int shared[][2] = {{2, 4}, {6, 5}, {7, 8}, {10, 12}};
  for (const auto& p : shared) EXPECT_EQ(m.result_table[1][p[0]], m.result_table[2][p[1]]) << p[0];
  // Every mid-side number exists and sits halfway along its edge.
  for (int e = 1; e <= 2; ++e)
    for (int k = 1; k <= 12; ++k) EXPECT_GT(m.node_num_to_idx[std::size_t(m.result_table[std::size_t(e)][k])], 0);
  const auto mid = node_at(*st, int(m.result_table[1][2]));  // edge 2-3 of the first: (1, 0.5, 0)
  EXPECT_EQ(mid, (std::array<double, 3>{1, 0.5, 0}));
}

// Both merges show the progress bar, the node merge last over the elements it rewrites, and
// hide it when they end, on the refusal of an empty selection too.
TEST(NodeMerge, ProgressBarOverTheNodesThenTheElements) {
  for (const char* line : {"nodemerge,0.1", "nodemerge,0.1;none", "elem_merge,0,9,,7"}) {
    auto st = empty_model();
    add_node(*st, 1, 0, 0, 0);
    add_node(*st, 2, 0, 0, 0);
    add_node(*st, 3, 1, 0, 0);
    add_elem(*st, {1, 3});
    add_elem(*st, {2, 3});
    add_elem(*st, {1, 2});
    add_elem(*st, {2, 1});
    const bool none = std::string(line) == "nodemerge,0.1;none";
    if (!none) select_all_nodes(*st);
    auto& bar = st->forms.form1_progress.ProgressBar1;
    bar.max = 100;
    bar.position = 7;
    bar.visible = true;
    const std::string text = std::string(line).substr(0, std::string(line).find(';'));
    run_line(*st, text);
    EXPECT_FALSE(bar.visible) << line;
    EXPECT_EQ(bar.position, 1) << line;
    // The node merge that found nodes ends over the 4 elements; without nodes over the 3 nodes.
    EXPECT_EQ(bar.max, none ? 3 : 4) << line;
  }
}

TEST(ElemMerge, OverlappingPairsByTheList) {
  struct Case {
    const char* what;
    const char* line;
    std::int32_t prop_a, prop_b;
    std::int32_t count;  // elements after
    std::int32_t attr_b;  // property of element 2 after (0: gone)
    const char* message;
  } cases[] = {
      {"attribute", "elem_merge,0,9,,7", 5, 7, 3, 9, "重なり要素の属性番号を。9　に設定しました。重なり数＝1"},
      {"material column", "elem_merge,0,9,材料,7", 5, 7, 3, 7, "重なり要素の材料番号を。9　に設定しました。重なり数＝1"},
      {"delete", "elem_merge,0,0,,7", 5, 7, 2, 0, "重なり要素を削除しました。削除数＝1"},
      {"both listed", "elem_merge,0,9,,5,7", 5, 7, 3, 7, "重なり要素はありませんでした"},
      {"neither listed", "elem_merge,0,9,,3", 5, 7, 3, 7, "重なり要素はありませんでした"},
      {"delete the lone listed", "elem_merge,0,-1,,8", 5, 7, 2, 7, "重なりのない要素を削除しました。削除数＝1"},
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    for (int k = 0; k < 8; ++k) add_node(*st, k + 1, k & 1, (k >> 1) & 1, k >> 2);
    for (int k = 0; k < 8; ++k) add_node(*st, k + 11, 5 + (k & 1), (k >> 1) & 1, k >> 2);
    add_elem(*st, {1, 2, 4, 3, 5, 6, 8, 7}, c.prop_a);
    add_elem(*st, {5, 6, 8, 7, 1, 2, 4, 3}, c.prop_b);   // the same hexahedron, other corner order
    add_elem(*st, {11, 12, 14, 13, 15, 16, 18, 17}, 8);  // alone, property 8
    auto& m = st->model;
    for (int e = 1; e <= 3; ++e) m.elem_attr[std::size_t(e)][4] = 100 + e;
    select_elems(*st, {1, 2, 3});
    // Sets of both kinds: element sets 1 and 3 close up with the elements, node set 2 stays.
    m.neset_count = 3;
    m.neset_names[1] = "solid";
    m.neset_kind[1] = 2;
    m.set_member[3][1] = 1;
    m.neset_names[2] = "corner";
    m.neset_kind[2] = 1;
    m.set_member[2][2] = m.set_member[3][2] = 1;
    m.neset_names[3] = "pair";
    m.neset_kind[3] = 2;
    m.set_member[1][3] = m.set_member[2][3] = 1;
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.what;
    EXPECT_EQ(m.elem_count, c.count) << c.what;
    if (c.attr_b != 0) {
      const int column = std::string(c.what) == "material column" ? 2 : 1;
      EXPECT_EQ(m.elem_attr[2][column], std::string(c.what) == "material column" ? 9 : c.attr_b) << c.what;
    }
    if (c.count == 2 && c.attr_b == 0) {
      // The third element moved down with its slots, number and set membership.
      EXPECT_EQ(slots(*st, 2, 8), (Nums{11, 12, 14, 13, 15, 16, 18, 17})) << c.what;
      EXPECT_EQ(m.elem_attr[2][4], 103) << c.what;
      const auto column = [&](std::size_t s) {
        return Nums{m.set_member[1][s], m.set_member[2][s], m.set_member[3][s], m.set_member[4][s]};
      };
      EXPECT_EQ(column(1), (Nums{0, 1, 0, 0})) << c.what;
      EXPECT_EQ(column(2), (Nums{0, 1, 1, 0})) << c.what;
      EXPECT_EQ(column(3), (Nums{1, 0, 0, 0})) << c.what;
      EXPECT_EQ(slots(*st, 3), (Nums(10, 0))) << c.what;
    }
  }
}

TEST(ElemMerge, DeferredOutsideTheSave) {
  auto st = empty_model();
  add_node(*st, 1, 0, 0, 0);
  add_node(*st, 2, 1, 0, 0);
  add_elem(*st, {1, 2}, 5);
  add_elem(*st, {1, 2}, 7);
  select_elems(*st, {1, 2});
  EXPECT_EQ(run_line(*st, "elem_merge,1,0,,7"), "");
  EXPECT_EQ(st->model.elem_count, 2);
}

}  // namespace
