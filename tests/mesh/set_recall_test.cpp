// Selecting from a named set: counts, shifts and repeats, modes, and refusals that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/selection_fixture.h"
#include "mesh/set_recall.h"
#include "core/model_tables.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

// Nodes 1..10 and 101..110, 201..210; set nset_1 holds nodes 1, 2 and 3.
std::unique_ptr<State> with_set() {
  auto st = empty_model();
  for (int base : {0, 100, 200, 300, 400})
    for (int n = 1; n <= 10; ++n) add_node(*st, base + n, n, base, 0);
  select_nodes(*st, {1, 2, 3});
  run_line(*st, "nodesel,set_to,nset_1");
  return st;
}

TEST(SetRecall, NodeSetCountsShiftsAndModes) {
  struct Case {
    const char* line;
    Nums before;
    Nums after;
    const char* message;
  } cases[] = {
      {"nodesel,set_from,nset_1", {50}, {1, 2, 3}, "Node Set has set from nset_1  Number of Nodes sellected =3"},
      {"nodesel,set_from,nset_1,1", {}, {1}, "Node Set has set from nset_1  Number of Nodes sellected =1"},
      {"nodesel,set_from,nset_1,-1", {}, {3}, "Node Set has set from nset_1  Number of Nodes sellected =1"},
      {"nodesel,set_from,nset_1,all-1", {}, {1, 2}, "Node Set has set from nset_1  Number of Nodes sellected =2"},
      {"nodesel,set_from,nset_1,all-5", {}, {2, 3}, "Node Set has set from nset_1  Number of Nodes sellected =2"},
      {"nodesel,set_from,nset_1,0", {5}, {}, "Node Set has set from nset_1  Number of Nodes sellected =0"},
      {"nodesel,set_from,nset_1,shift,100", {}, {101, 102, 103},
       "Node Set has set from nset_1  Number of Nodes sellected =3 Sellect nodes Add 100 at node number of nodeset nset_1"},
      {"nodesel,n,set_from,nset_1,shift,100,5", {}, {1, 2, 3, 101, 102, 103, 201, 202, 203, 301, 302, 303, 401, 402, 403},
       "Node Set has set from nset_1  Number of Nodes sellected =15"},
      // Two members times three windows bound the nodes taken: whole members are taken while
      // at most six nodes are, so the third member comes too.
      {"nodesel,set_from,nset_1,2,shift,100,3", {}, {1, 2, 3, 101, 102, 103, 201, 202, 203},
       "Node Set has set from nset_1  Number of Nodes sellected =9"},
      {"nodesel,set_from,nset_1,1,shift,100,2", {}, {1, 2, 101, 102}, "Node Set has set from nset_1  Number of Nodes sellected =4"},
      {"nodesel,set_from,nset_1,-1,shift,100,2", {}, {2, 3, 102, 103}, "Node Set has set from nset_1  Number of Nodes sellected =4"},
      // The mode form tests the bound before every node, over all members: at most one more.
      // (Item 6, the shift here, is also the repeat count.)
      {"nodesel,a,set_from,nset_1,1,shift,2", {}, {1, 2, 3}, "Node Set has set from nset_1  Number of Nodes sellected =3"},
      {"nodesel,d,set_from,nset_1,1,shift,1", {1, 2, 3, 4, 7}, {1, 4, 7}, "Node Set has set from nset_1  Number of Nodes sellected =2"},
      {"nodesel,a,set_from,nset_1", {7}, {1, 2, 3, 7}, "Node Set has set from nset_1  Number of Nodes sellected =3"},
      {"nodesel,r,set_from,nset_1,2", {2, 3, 7}, {2}, "Node Set has set from nset_1  Number of Nodes sellected =1"},
      {"nodesel,d,set_from,nset_1", {2, 3, 7}, {7}, "Node Set has set from nset_1  Number of Nodes sellected =1"},
      {"nodesel,alld,set_from,nset_1", {}, {}, "Node Set has set from nset_1  Number of Nodes sellected =47"},
      // A shifted reselect keeps the selected nodes that are shifted members.
      {"nodesel,r,set_from,nset_1,shift,100", {1, 101, 102, 7}, {101, 102}, "Node Set has set from nset_1  Number of Nodes sellected =3"},
      {"nodesel,r,set_from,nset_1,shift,1000", {1, 7}, {},
       "Node Set has set from nset_1  Number of Nodes sellected =0 Sellect nodes Add 1000 at node number of nodeset nset_1"},
      {"nodesel,d,set_from,nset_1,shift,100,2", {1, 101, 7}, {7}, "Node Set has set from nset_1  Number of Nodes sellected =6"},
      // A repeat count far beyond the largest node number takes the windows that can hold a node,
      // at once.
      {"nodesel,set_from,nset_1,shift,100,,2000000000", {}, {1, 2, 3, 101, 102, 103, 201, 202, 203, 301, 302, 303, 401, 402, 403},
       "Node Set has set from nset_1  Number of Nodes sellected =15"},
      {"nodesel,n,set_from,nset_1,shift,100,2000000000", {}, {1, 2, 3, 101, 102, 103, 201, 202, 203, 301, 302, 303, 401, 402, 403},
       "Node Set has set from nset_1  Number of Nodes sellected =15"},
      {"nodesel,d,set_from,nset_1,shift,-100,2000000000", {1, 2, 101, 7}, {7, 101}, "Node Set has set from nset_1  Number of Nodes sellected =3"},
      // A count of 0 takes no member, whatever the shift and the repeat would add.
      {"nodesel,set_from,nset_1,0,shift,100,2", {5}, {}, "Node Set has set from nset_1  Number of Nodes sellected =0"},
      {"nodesel,n,set_from,nset_1,0,shift,100,2", {5}, {}, "Node Set has set from nset_1  Number of Nodes sellected =0"},
      {"nodesel,a,set_from,nset_1,0,shift,100", {5}, {5}, "Node Set has set from nset_1  Number of Nodes sellected =0"},
      // Removing none reports the nodes left selected.
      {"nodesel,d,set_from,nset_1,0,shift,100", {1, 101, 7}, {1, 7, 101}, "Node Set has set from nset_1  Number of Nodes sellected =3"},
  };
  for (const auto& c : cases) {
    auto st = with_set();
    select_nodes(*st, c.before);
    const std::string msg = run_line(*st, c.line);
    EXPECT_EQ(msg.substr(0, std::string(c.message).size()), c.message) << c.line;
    EXPECT_FALSE(st->script_error) << c.line << ": " << msg;
    if (std::string(c.line).starts_with("nodesel,alld")) {
      EXPECT_EQ(flagged_nodes(*st).size(), 47u);
      continue;
    }
    EXPECT_EQ(flagged_nodes(*st), c.after) << c.line;
  }
}

// Refusals of the name, the mode and the kind change nothing; a count refused after the column
// was prepared leaves it prepared (cleared by the short form and mode new, kept by add).
TEST(SetRecall, Refusals) {
  struct Case {
    const char* line;
    const char* message;
    Nums after;
  } cases[] = {
      {"nodesel,set_from,nosuch", "Error Please define Name", {5}},
      {"nodesel,q,set_from,nset_1", "Error 1st Item must be ｎ or a", {5}},
      {"elemsel,set_from,nset_1", "Error Please define Correct Name", {5}},
      {"nodesel,set_from,nset_1,4", "ERROR　Exceed　sellected nodes or elements 3 .", {}},
      {"nodesel,n,set_from,nset_1,-4", "ERROR　Exceed　sellected nodes or elements 3 .", {}},
      {"nodesel,a,set_from,nset_1,-4", "ERROR　Exceed　sellected nodes or elements 3 .", {5}},
  };
  for (const auto& c : cases) {
    auto st = with_set();
    select_nodes(*st, {5});
    select_elems(*st, {});
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(flagged_nodes(*st), c.after) << c.line;
  }
}

TEST(SetRecall, ShiftedElements) {
  auto st = empty_model();
  for (int n = 1; n <= 12; ++n) add_node(*st, n, n, 0, 0);
  add_elem(*st, {1, 2, 3, 4});
  add_elem(*st, {9, 8, 7, 6});   // element 1 shifted by 5, reversed
  add_elem(*st, {6, 7, 8, 9});   // element 1 shifted by 5, in order
  add_elem(*st, {1, 2});
  // An element set written straight into the tables (element sets come from readers).
  auto& m = st->model;
  m.neset_count = 1;
  m.neset_names[1] = "eset_1";
  m.neset_kind[1] = 2;
  m.set_member[1][1] = 1;
  EXPECT_EQ(run_line(*st, "elemsel,a,set_from,eset_1,shift,5"),
            "Element Set has set from eset_1  Number of elements sellected =1 Sellect nodes Add 5 at node number of nodeset eset_1");
  EXPECT_EQ(flagged_elems(*st), (Nums{2}));
  mesh::esel_shift(*st, 1, 5);
  EXPECT_EQ(flagged_elems(*st), (Nums{2, 3}));
  EXPECT_EQ(run_line(*st, "elemsel,r,set_from,eset_1,shift,5"), "Error first input item must be n");
  EXPECT_EQ(run_line(*st, "elemsel,n,set_from,eset_1,shift,5,2"),
            "ERROR Please do Nodesel,n,setfrom,shift,  after that Please do elemsel,salln ");
  EXPECT_EQ(flagged_elems(*st), (Nums{2, 3}));
  EXPECT_EQ(run_line(*st, "elemsel,set_from,eset_1"), "Element Set has set from eset_1  Number of elements sellected =1");
  EXPECT_EQ(flagged_elems(*st), (Nums{1}));
}

}  // namespace
