// Element order, the reorder by attribute values and node-number compression: the mesh stays
// the same, every element keeps its nodes, numbers, flags and set memberships.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/read_file.h"
#include "core/view_state.h"
#include "mesh/element_order.h"
#include "mesh/selection_fixture.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

// Bars e-(e+1) with the given properties; element number 100 + e, set member: element 2.
std::unique_ptr<State> bars(const Nums& properties, bool english = true) {
  // Node k sits at x = k and element e joins e and e + 1, so slot 1 of a row tells which element
  // it was before any move. The order checks rest on this.
  auto st = empty_model(english);
  const int n = int(properties.size());
  for (int k = 1; k <= n + 1; ++k) add_node(*st, k, k, 0, 0);
  for (int e = 1; e <= n; ++e) {
    add_elem(*st, {e, e + 1}, properties[std::size_t(e - 1)]);
    st->model.elem_attr[std::size_t(e)][4] = 100 + e;
  }
  auto& m = st->model;
  m.neset_count = 1;
  m.neset_names[1] = "eset_a";
  m.neset_kind[1] = 2;
  m.set_member[2][1] = 1;
  return st;
}

// Works only on models from bars() whose node numbers are unchanged: slot 1 is read as the old
// index, and the second node, the element number and the set membership must all still belong to
// it.
void expect_rows_follow(const State& st) {
  const auto& m = st.model;
  for (int e = 1; e <= m.elem_count; ++e) {
    const int old = m.elem_conn[std::size_t(e)][1];
    EXPECT_EQ(m.elem_conn[std::size_t(e)][2], old + 1);
    EXPECT_EQ(m.elem_attr[std::size_t(e)][4], 100 + old) << "element number of old " << old;
    EXPECT_EQ(m.set_member[std::size_t(e)][1], old == 2) << "set membership of old " << old;
  }
}

// Chosen elements move as a block and both groups keep their inner order. With properties 3, 5, 2,
// 5, 1 the value 5 picks elements 2 and 4: the top gives 2, 4, 1, 3, 5, the bottom 1, 3, 5, 2, 4.
// The value -5 picks none, which is no error: the order stays and the message is still given.
TEST(ElementOrder, ChosenElementsGoToTheTopOrTheBottom) {
  struct Case {
    const char* line;
    Nums order;
    const char* message;
  } cases[] = {
      {"要素並び替え,real,5,1", {2, 4, 1, 3, 5}, "Elements has reordered under the rule that Real contunt  5　is top"},
      {"要素並び替え,real,5,-1", {1, 3, 5, 2, 4}, "Elements has reordered under the rule that Real contunt  5　is buttom"},
      {"要素並び替え,sall,0,1", {4, 5, 1, 2, 3}, "Elements has reordered under the rule that Sellected Ellements 　is top"},
      {"要素並び替え,real,-5,1", {1, 2, 3, 4, 5}, "Elements has reordered under the rule that Real contunt  -5　is top"},
  };
  for (const auto& c : cases) {
    auto st = bars({3, 5, 2, 5, 1});
    // Selected in every case, but only the sall line orders by it. The other lines must go by the
    // property even with a selection present.
    select_elems(*st, {4, 5});
    EXPECT_EQ(run_line(*st, c.line), c.message);
    EXPECT_EQ(first_slots(*st), c.order) << c.line;
    expect_rows_follow(*st);
    if (std::string(c.line).find("sall") != std::string::npos) {
      EXPECT_EQ(flagged_elems(*st), (Nums{1, 2}));  // the selection moved with its elements
    }
  }
}

TEST(ElementOrder, WrongItemsAreRefused) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {{"要素並び替え,abc,5,1", "Error Etror First isure must be real mat type sall."},
               {"要素並び替え,mat,5,2", "Error Etror 2nd isure must be　-1　or　1."}};
  for (const auto& c : cases) {
    auto st = bars({3, 5, 2});
    EXPECT_EQ(run_line(*st, c.line), c.message);
    // A refused line must both raise the script error and leave the rows in their built order.
    EXPECT_TRUE(st->script_error);
    EXPECT_EQ(first_slots(*st), (Nums{1, 2, 3}));
  }
}

TEST(ElementOrder, TenNodeRowsMoveWhole) {
  auto st = bars({1, 2});
  auto& m = st->model;
  // Element 2 gets 13 to 20 in slots 3 to 10, while element 1 has zeros there. After the swap row
  // 1 must hold all eight numbers and row 2 a zero in slot 3, which shows that old contents do not
  // stay behind.
  for (int s = 3; s <= 10; ++s) m.elem_conn[2][s] = 10 + s;
  run_line(*st, "要素並び替え,real,2,1");
  for (int s = 3; s <= 10; ++s) EXPECT_EQ(m.elem_conn[1][s], 10 + s);
  EXPECT_EQ(m.elem_conn[2][3], 0);
}

// A reader that puts the elements in another order carries the sets by element number; a
// numbering that no longer spans the recorded numbers, or the same numbers at every index,
// leaves them as they are. The numbers are recorded alike in one pass and in pieces.
TEST(ElementSetsOverAReaderOrder, MembersFollowTheirNumbers) {
  for (const auto threads : {core::ReadTuning::Threads::serial, core::ReadTuning::Threads::parallel}) {
    core::ReadTuning tuning;
    tuning.threads = threads;
    // Three pieces for four elements, so the parallel pass really has to join its parts.
    tuning.parallel_parts = 3;
    const core::ScopedReadTuning forced(tuning);
    struct Case {
      Nums numbers_now;  // element numbers at indices 1..4 after the reader
      Nums members;      // indices in the set afterwards
    } cases[] = {
        {{104, 101, 102, 103}, {3}},  // element 102 (index 2 before) is now at index 3
        {{101, 102, 103, 104}, {2}},  // the same order
        {{105, 101, 102, 103}, {2}},  // another span: no move
    };
    for (const auto& c : cases) {
      auto st = bars({1, 1, 1, 1});
      auto& m = st->model;
      m.faceset_faces[1] = 2.03;  // face 3 of the element at index 2
      st->output_plan.out_plan_counts[12] = 1;
      // The call with -1 records the element numbers and must come before they change; the call
      // with 1 compares them with the new ones and moves the memberships. The loop between them
      // plays the reader by rewriting the numbers only.
      mesh::change_elem_set(*st, 0, -1);
      for (int e = 1; e <= 4; ++e) m.elem_attr[std::size_t(e)][4] = c.numbers_now[std::size_t(e - 1)];
      mesh::change_elem_set(*st, 0, 1);
      Nums members;
      for (int e = 1; e <= 4; ++e)
        if (m.set_member[std::size_t(e)][1]) members.push_back(e);
      EXPECT_EQ(members, c.members) << c.numbers_now[0];
      // The face reference follows the element as the set does: 2.03 becomes 3.03 when element 102
      // moves to index 3, and stays 2.03 otherwise. The recorded numbers are dropped in either
      // case.
      EXPECT_NEAR(m.faceset_faces[1], c.members[0] + 0.03, 1e-12) << c.numbers_now[0];
      EXPECT_TRUE(st->mesh.elem_numbers_before.empty());
    }
  }
}

// The asked values come first in the order given, then the remaining elements in their old order.
// With auto the values run upwards: 1 is element 2, 2 is element 4, and 3 is elements 1 and 3. A
// property of -5 counts as 5 here, and an asked value that no element has, such as 9, is only
// reported.
TEST(ElementReorder, ByAttributeValues) {
  struct Case {
    Nums properties;
    std::vector<const char*> lines;
    Nums order;
    const char* message;
  } cases[] = {
      {{3, 1, 3, 2}, {"real,reorder,auto"}, {2, 4, 1, 3}, "Reorder Using Following ReaL Order(1,2,3,) Reorder of Following Elements Completed(1,2,3,)"},
      {{3, -5, 7, 5}, {"real,reorder,5,9"}, {2, 4, 1, 3},
       "Reorder Using Following ReaL Order(5,9,) No Exist of ReaL(9,) Reorder of Following Elements Completed(5,)"},
      {{10, 19, 20, 1}, {"real,reorder,20,19,conti", "real,reorder,10"}, {3, 2, 1, 4},
       "Reorder Using Following ReaL Order(20,19,10,) Reorder of Following Elements Completed(20,19,10,)"},
  };
  for (const auto& c : cases) {
    auto st = bars(c.properties);
    st->mesh.elem_num_min[1] = 1;
    std::string last;
    for (const char* line : c.lines) {
      last = run_line(*st, line);
      // Compares pointers, which is enough because the last entry is the same pointer as back().
      // Each earlier line ends in conti: it collects values and must not move any row yet.
      if (line != c.lines.back()) {
        EXPECT_EQ(last.rfind(" Process has not completly Finished.", 0), 0u) << last;
        EXPECT_EQ(first_slots(*st), (Nums{1, 2, 3, 4}));
      }
    }
    EXPECT_EQ(last, c.message);
    EXPECT_EQ(first_slots(*st), c.order);
    expect_rows_follow(*st);
  }
}

TEST(ElementReorder, RefusedOnAModelFromADeck) {
  auto st = bars({2, 1});
  // The reorder test sets 1 here and is served; with 2 the same command is refused and the rows
  // stay.
  st->mesh.elem_num_min[1] = 2;
  EXPECT_EQ(run_line(*st, "real,reorder,auto"), "ERROR Cannot use. Reorder is Acceptable only on Pre Processing ");
  EXPECT_EQ(first_slots(*st), (Nums{1, 2}));
}

// Nodes 1..4 at y = 2, 1, 2, 0 (numbers 10, 20, 30, 100); a shell on them and a ten-slot row.
std::unique_ptr<State> four_nodes(bool english = true) {
  // x rises with the index while z falls, so ordering by z reverses the nodes, and y has a tie
  // between 10 and 30. The second element fills ten slots with repeats, to show that every slot is
  // renumbered.
  auto st = empty_model(english);
  const double y[] = {2, 1, 2, 0};
  const int number[] = {10, 20, 30, 100};
  for (int k = 0; k < 4; ++k) add_node(*st, number[k], k, y[k], -k);
  add_elem(*st, {10, 20, 30, 100});
  add_elem(*st, {100, 30, 20, 10, 10, 20, 30, 100, 20, 30});
  return st;
}

// Without a start number, or with 0, numbering begins after the highest existing one, here 101. By
// y, node 20 (y = 1) gets 101; of the tied nodes 30 gets 102 and 10 gets 103. Node 100 is not
// selected and keeps its number.
TEST(NodeCompress, NewNumbersInTheAskedOrder) {
  struct Case {
    const char* line;
    Nums after;  // numbers of indices 1..4
  } cases[] = {
      {"nodecomp,,,y", {103, 101, 102, 100}},      // equal y: the later node first
      {"node_compress,,,-node", {103, 102, 101, 100}},
      {"nodecomp,1,,z", {3, 2, 1, 100}},
      {"nodecomp,comp,1", {1, 2, 3, 100}},
      {"nodecomp,0", {101, 102, 103, 100}},
  };
  for (const auto& c : cases) {
    auto st = four_nodes();
    select_nodes(*st, {10, 20, 30});
    st->view.men_sort_req = 0;
    run_line(*st, c.line);
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(node_numbers(*st), c.after) << c.line;
    EXPECT_EQ(st->view.men_sort_req, 1) << c.line;  // the faces are sorted again before the next drawing
    // Every filled slot refers to the same node as before.
    const auto& m = st->model;
    const Nums shell{c.after[0], c.after[1], c.after[2], 100};
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(m.elem_conn[1][s], shell[std::size_t(s - 1)]) << c.line;
    EXPECT_EQ(m.elem_conn[2][9], c.after[1]) << c.line;
    EXPECT_EQ(m.elem_conn[2][10], c.after[2]) << c.line;
    EXPECT_EQ(m.elem_conn[2][5], c.after[0]) << c.line;
    // Nodes keep their indices and only their numbers change, so the table from number to index
    // must lead from each new number to the old place.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(m.node_num_to_idx[std::size_t(c.after[std::size_t(k - 1)])], k) << c.line;
    // Sorted because the new numbers need not rise with the index, as in 103, 101, 102.
    Nums still_selected{c.after[0], c.after[1], c.after[2]};
    std::sort(still_selected.begin(), still_selected.end());
    EXPECT_EQ(flagged_nodes(*st), still_selected) << c.line;
  }
}

TEST(NodeCompress, JapaneseWordReportAndVariables) {
  auto st = four_nodes(false);
  select_nodes(*st, {10, 20, 30});
  EXPECT_EQ(run_line(*st, "節点番号,ncomp,201,node,,n_first,n_last"),
            "選択域節点番号を圧縮しました。圧縮前の最大値=100　圧縮後の最大値203です。　番号増分：節点番号順に実施 変数-1 n_first=201 変数-2 n_last=203");
  EXPECT_EQ(node_numbers(*st), (Nums{201, 202, 203, 100}));
  // The variables outlive their line: n_last is 203, so the start is 204. The same three nodes are
  // renumbered again, so the selection has survived the first run.
  run_line(*st, "節点番号,ncomp,n_last+1");
  EXPECT_EQ(node_numbers(*st), (Nums{204, 205, 206, 100}));
}

// Each refusal must come before anything is written. Starting at 99, three nodes would take 99 to
// 101 and meet the unselected node 100. Starting at 5999 they would reach 6001, beyond the limit.
TEST(NodeCompress, RefusalsChangeNothing) {
  struct Case {
    const char* line;
    Nums selected;
    int outputs;
    const char* message;
  } cases[] = {
      {"nodecomp,99", {10, 20, 30}, 0,
       "ERROR   Compressd Node numbers are from 99 to 101 but already used at unsellected area ,100"},
      {"nodecomp,-3", {10, 20, 30}, 0, "ERROR wrong Start Node Number"},
      {"nodecomp,1", {}, 0, "ERROR.   No node sellected"},
      {"nodecomp,1", {10}, 1, "ERROR ERROR Node Compresion must be done before output Nodes or Elements"},
      {"nodecomp,5999", {10, 20, 30}, 0, "ERROR   Compressed Node numbers up to 6001 exceed the limit 5999"},
  };
  for (const auto& c : cases) {
    auto st = four_nodes();
    select_nodes(*st, c.selected);
    st->output_plan.out_plan_counts[0] = c.outputs;
    st->view.men_sort_req = 0;
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(node_numbers(*st), (Nums{10, 20, 30, 100})) << c.line;
    // No new face sort may be requested either, as nothing has changed.
    EXPECT_EQ(st->view.men_sort_req, 0) << c.line;
    EXPECT_EQ(st->model.elem_conn[1][2], 20) << c.line;
  }
}

}  // namespace
