// Element and node deletion: compaction in order, what travels with an element and a node,
// the sets following, and the refusals that leave the model as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "mesh/selection_fixture.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm4.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

// Ten bars 1-2, 2-3, ... 10-11; element numbers 101..110; before-file mark on even rows.
std::unique_ptr<State> bars() {
  // Each bar gets values that depend on its own number: property e, element number 100 + e and
  // first node e. After a deletion any row therefore tells which bar it used to be, and a column
  // that failed to move with the rest stands out.
  auto st = empty_model();
  for (int n = 1; n <= 11; ++n) add_node(*st, n, n, 0, 0);
  for (int e = 1; e <= 10; ++e) {
    add_elem(*st, {e, e + 1}, e);
    st->model.elem_attr[std::size_t(e)][4] = 100 + e;
    st->model.elem_flag[std::size_t(e)][4] = e % 2 == 0;
  }
  return st;
}

// Rows 3 to 5 go, so old rows 6 to 10 become 3 to 7, and the set's members 2 and 8 become 2 and 5.
// The 1 as third input is needed because the set reaches up to row 8, above the deleted rows;
// without it such a delete is refused.
TEST(ElementDelete, KeptElementsMoveDownWithEverythingTheyCarry) {
  auto st = bars();
  make_set(*st, 1, "eset_a", 2, {2, 8});
  // The highest element row held by a set is kept apart from the set's member list, so the test
  // states it by hand. The delete guard looks at this value.
  st->mesh.sel.set_max[2] = 8;
  select_elems(*st, {3, 4, 5});
  EXPECT_EQ(run_line(*st, "edel,sall,,1"), "Selected elements has deleted. 3 of element has deleted     Number of element=7");
  const auto& m = st->model;
  EXPECT_EQ(m.elem_count, 7);
  EXPECT_EQ(first_slots(*st), (Nums{1, 2, 6, 7, 8, 9, 10}));
  for (int e = 1; e <= 7; ++e) {
    // Bar e starts at node e, so the first slot of a row doubles as the bar's old number.
    const int old = first_slots(*st)[std::size_t(e - 1)];
    EXPECT_EQ(m.elem_conn[std::size_t(e)][2], old + 1) << e;
    EXPECT_EQ(m.elem_attr[std::size_t(e)][1], old) << e;        // property
    EXPECT_EQ(m.elem_attr[std::size_t(e)][4], 100 + old) << e;  // element number
    EXPECT_EQ(m.elem_flag[std::size_t(e)][4], old % 2 == 0) << e;
  }
  EXPECT_TRUE(flagged_elems(*st).empty());
  EXPECT_EQ(member_rows(*st, 1, 10), (Nums{2, 5}));  // old 8 is now row 5
  // The rows freed at the end must be emptied as well, or old connectivity would linger above
  // elem_count.
  for (int e = 8; e <= 10; ++e) EXPECT_EQ(m.elem_conn[std::size_t(e)][1], 0);
}

// With the base at 5, selected row 7 is deleted but selected row 2 survives. Its mark is cleared
// all the same, so no selection is left afterwards.
TEST(ElementDelete, SelectionBaseKeepsTheRowsBelowIt) {
  auto st = bars();
  st->mesh.sel_counters[1] = 5;
  select_elems(*st, {2, 7});
  run_line(*st, "要素削除,sall");
  EXPECT_EQ(first_slots(*st), (Nums{1, 2, 3, 4, 5, 6, 8, 9, 10}));
  EXPECT_TRUE(flagged_elems(*st).empty());
  EXPECT_FALSE(st->script_error);
}

// An empty selection is an error unless the second input is 1 or the heat-exchanger edition is on;
// then it is a skip that lets the run go on. A recorded output blocks the delete even with a
// proper selection, and "all" is not taken in place of "sall".
TEST(ElementDelete, RefusalsChangeNothing) {
  struct Case {
    const char* line;
    Nums selected;
    int outputs;
    bool with_set;
    const char* message;
    bool error;
    bool heat_edition = false;  // the heat-exchanger edition skips an empty selection
  } cases[] = {
      {"edel,sall", {}, 0, false,
       "Error Cannot Delete Elements because Number of sellected element=0   quit delete process require 2'nd input setto 1", true},
      {"edel,sall,1", {}, 0, false, "Skip Delete Elements because Number of sellected element=0", false},
      {"edel,sall", {}, 0, false, "Skip Delete Elements because Number of sellected element=0", false, true},
      {"edel,sall", {2}, 1, false, "ERROR ERROR Elemment Delete must be done befor output Nodes irElements", true},
      {"edel,all", {2}, 0, false, "ERROR ERROR 1st Input must be sall", true},
      {"edel,sall", {3}, 0, true, "ERROR ERROR Elements held by element sets would be deleted", true},
  };
  for (const auto& c : cases) {
    auto st = bars();
    if (c.with_set) {
      make_set(*st, 1, "eset_a", 2, {8});
      st->mesh.sel.set_max[2] = 8;  // reaches above the deleted element, though it loses no member
    }
    select_elems(*st, c.selected);
    st->output_plan.out_plan_counts[0] = c.outputs;
    st->app.Qz_mode = c.heat_edition;
    const std::string msg = run_line(*st, c.line);
    // Compares just the opening of the report, cut to the length of the expected text, so details
    // printed after it do not matter here.
    EXPECT_EQ(msg.substr(0, std::string(c.message).size()), c.message) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
    EXPECT_EQ(st->model.elem_count, 10) << c.line;
    // The selection has to survive too, not just the element count.
    EXPECT_EQ(flagged_elems(*st), c.selected) << c.line;
  }
}

// The set's highest element is 1 and the deleted one is 3, so no member moves. The delete passes
// without the guard input, and the report says that the sets are unchanged.
TEST(ElementDelete, JapaneseReportCarriesTheSetNote) {
  auto st = empty_model(false);
  for (int n = 1; n <= 4; ++n) add_node(*st, n, n, 0, 0);
  for (int e = 1; e <= 3; ++e) add_elem(*st, {e, e + 1});
  make_set(*st, 1, "eset_a", 2, {1});
  st->mesh.sel.set_max[2] = 1;
  select_elems(*st, {3});
  EXPECT_EQ(run_line(*st, "要素削除,sall"),
            "選択要素を削除しました。　削除要素数＝1　　要素セットで使用された最大要素番号=1  消去する要素の最小要素番号3"
            "  消去する要素の最大要素番号3   要素セット変化なし  処理後の要素数=2");
}

// From 1000 in steps of 10 the range meets 1000, 1010 and 2000, but passes by 1005, and 2005 lies
// beyond its end. A range that meets no node reports 0 deleted, and a reversed one is skipped;
// neither is an error.
TEST(NodeDelete, SteppedRangeAndTheSkip) {
  struct Case {
    const char* line;
    Nums left;
    const char* message;
  } cases[] = {
      {"nodedel,1000,2000,10", {1005, 2005}, "Node has been deleted. Number of nodes Deleted=3"},
      {"nodedel,3000,4000", {1000, 1005, 1010, 2000, 2005}, "Node has been deleted. Number of nodes Deleted=0"},
      {"nodedel,2000,1000", {1000, 1005, 1010, 2000, 2005}, "Skip delete Nodes 2000 to 1000"},
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    for (int n : {1000, 1005, 1010, 2000, 2005}) add_node(*st, n, n, 0, 0);
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(node_numbers(*st), c.left) << c.line;
    // The lookup from node number to row must follow: 0 stands for a number that no longer exists.
    EXPECT_EQ(st->model.node_num_to_idx[1000], c.left[0] == 1000 ? 1 : 0) << c.line;
  }
}

// A shell 1-2-3-4, a pyramid 5..9 with apex 9 and a six-node triangle 10..15: every filled slot
// keeps its element's nodes.
TEST(NodeDelete, NodesInUseAreRefusedOrGoWithTheirElements) {
  // The 2 as fourth input lets the elements that use a deleted node go with it; without it the
  // line is refused. Connectivity holds node numbers, not rows: after node 3 is gone the others
  // move down a row, yet the remaining elements still start with 5 and 10.
  struct Case {
    const char* line;
    Nums selected;
    bool error;
    Nums elements_left;  // slot 1 of the rows left
  } cases[] = {
      {"nodedel,sall", {3}, true, {1, 5, 10}},
      {"nodedel,sall,,,2", {3}, false, {5, 10}},
      {"nodedel,sall", {9}, true, {1, 5, 10}},  // the pyramid's apex
      {"nodedel,sall,,,2", {9}, false, {1, 10}},
      {"nodedel,sall,,,2", {15}, false, {1, 5}},  // a mid-side node of the triangle
      {"nodedel,sall", {16}, false, {1, 5, 10}},  // used by no element
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    for (int n = 1; n <= 16; ++n) add_node(*st, n, n, n % 3, 0);
    add_elem(*st, {1, 2, 3, 4});
    add_elem(*st, {5, 6, 7, 8, 9});
    add_elem(*st, {10, 11, 12, 12, 0, 0, 0, 0, 13, 14});
    // The finished row is 10 11 12 12 15 0 0 0 13 14. Node 15 appears in slot 5 alone, with empty
    // slots after it, so a search that looked at the corners only would take it for unused.
    st->model.elem_conn[3][5] = 15;  // triangle slots as the conversion fills them
    st->model.elem_conn[3][8] = 0;
    select_nodes(*st, c.selected);
    run_line(*st, c.line);
    EXPECT_EQ(st->script_error, c.error) << c.line << " " << c.selected[0];
    EXPECT_EQ(first_slots(*st), c.elements_left) << c.line << " " << c.selected[0];
    // One node goes in the passing cases: the other nodes of a deleted element stay in the model.
    EXPECT_EQ(st->model.node_count, c.error ? 16 : 15) << c.line;
    if (c.error) {
      EXPECT_EQ(flagged_nodes(*st), c.selected);
    } else {
      EXPECT_TRUE(flagged_nodes(*st).empty());
    }
  }
}

// A node delete that takes a member of a node set still deletes, carries the set over and then
// fails the run; the guard code 2 or a set named temp lets it pass.
TEST(NodeDelete, NodeSetsLoseDeletedMembersAndFailTheRun) {
  struct Case {
    const char* name;
    const char* line;
    bool error;
  } cases[] = {{"nset_a", "nodedel,sall", true}, {"nset_a", "nodedel,sall,,2", false}, {"temp_a", "nodedel,sall", false}};
  for (const auto& c : cases) {
    auto st = empty_model();
    for (int n = 1; n <= 5; ++n) add_node(*st, n * 10, n, 0, 0);
    // The set is given by rows, so 2 and 4 mean nodes 20 and 40, whereas the selection below is
    // given by node numbers. Deleting 20 and 30 takes one member and moves the other down by two.
    make_set(*st, 1, c.name, 1, {2, 4});
    select_nodes(*st, {20, 30});
    run_line(*st, c.line);
    EXPECT_EQ(st->script_error, c.error) << c.name << c.line;
    EXPECT_EQ(node_numbers(*st), (Nums{10, 40, 50})) << c.name << c.line;
    EXPECT_EQ(member_rows(*st, 1, 5), (Nums{2})) << c.name << c.line;  // node 40, now at index 2
  }
}

TEST(NodeDelete, NodeRowsTravelWithTheirNodes) {
  auto st = empty_model(false);
  // The three coordinates use different factors, so swapped columns or rows would show: node 4
  // lies at 6, 8, 12.
  for (int n = 1; n <= 4; ++n) add_node(*st, n, n * 1.5, n * 2.0, n * 3.0);
  auto& m = st->model;
  for (int k = 1; k <= 4; ++k) m.node_vec[std::size_t(k)][1] = 10.0 * k;
  m.node_flag[4][4] = 1;
  m.node_flag[4][1] = 1;
  select_nodes(*st, {2});
  EXPECT_EQ(run_line(*st, "節点削除,sall,,temp"),
            "節点を削除しました。　削除節点数＝1   伴って削除される要素数=0");
  EXPECT_TRUE(st->mesh.node_data_mode);
  EXPECT_EQ(st->forms.form4.e_scale.font.color, gui::clRed);
  EXPECT_EQ(node_numbers(*st), (Nums{1, 3, 4}));
  // Row 3 now belongs to node 4, hence 4 * 1.5 and 4 * 3.0, and row 2 to node 3 with its vector
  // entry 30.
  EXPECT_EQ(m.node_xyz[3][1], 6.0);
  EXPECT_EQ(m.node_xyz[3][3], 12.0);
  EXPECT_EQ(m.node_vec[2][1], 30.0);
  EXPECT_EQ(m.node_flag[3][4], 1);
  EXPECT_EQ(m.node_flag[3][1], 1);
  // Row 4 is free after the move, so the mark copied down to row 3 must not remain here as well.
  EXPECT_EQ(m.node_flag[4][4], 0);
  EXPECT_EQ(m.node_num_to_idx[4], 3);
  EXPECT_EQ(m.node_num_to_idx[2], 0);
  // The progress bar must be hidden again by the time the command returns.
  EXPECT_FALSE(st->forms.form1_progress.ProgressBar1.visible);
}

// As with elements, an empty selection fails unless the second input is 1 or the heat-exchanger
// edition is on. The second case also shows that "snall" is accepted as the selection keyword.
TEST(NodeDelete, EmptySelectionAndRecordedOutput) {
  struct Case {
    const char* line;
    Nums selected;
    int outputs;
    const char* message;
    bool error;
    bool heat_edition = false;
  } cases[] = {
      {"nodedel,sall", {}, 0, "ERROR Number of sellected Node=0   2'nd setto 1 then quit Delete process", true},
      {"nodedel,snall,1", {}, 0, "Skip Delete Nodes because Number of sellected Node=0", false},
      {"nodedel,sall", {}, 0, "Skip Delete Nodes because Number of sellected Node=0", false, true},
      {"nodedel,sall", {2}, 1, "ERROR ERROR Node Delete must be done before output Nodes", true},
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    for (int n = 1; n <= 3; ++n) add_node(*st, n, n, 0, 0);
    select_nodes(*st, c.selected);
    st->output_plan.out_plan_counts[0] = c.outputs;
    st->app.Qz_mode = c.heat_edition;
    EXPECT_EQ(run_line(*st, c.line), c.message);
    EXPECT_EQ(st->script_error, c.error);
    // The skips are held to the same standard as the errors: no node may be lost in either.
    EXPECT_EQ(node_numbers(*st), (Nums{1, 2, 3}));
  }
}

}  // namespace
