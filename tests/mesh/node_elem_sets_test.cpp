// Named sets: the name lookup, temporary names and storing the node selection under a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/node_elem_sets.h"
#include "mesh/selection_fixture.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "ui/forms/forms.h"

namespace {

using namespace selection_test;

std::unique_ptr<State> five_nodes() {
  auto st = empty_model();
  for (int n = 1; n <= 5; ++n) add_node(*st, n * 10, n, 0, 0);
  return st;
}

std::vector<int> members(const State& st, int set) {
  std::vector<int> out;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k)
    if (st.model.set_member[std::size_t(k)][set]) out.push_back(st.model.node_num[std::size_t(k)]);
  return out;
}

TEST(NodeElemSets, NamesAreFoundAsWholeWords) {
  auto st = five_nodes();
  select_nodes(*st, {10});
  run_line(*st, "nodesel,set_to,nset_1");
  run_line(*st, "nodesel,set_to,abc");
  struct Case {
    const char* text;
    int set;
  } cases[] = {{"nset_1", 1}, {"Nset_1", 1}, {"set_from,nset_1", 1}, {"x=nset_1", 1}, {"a nset_1 b", 1},
               {"nset_10", -1}, {"abcd", -1}, {"xabc", -1}, {"ABC", 2}, {"", -1}, {"nset_1x,abc", 2}};
  for (const auto& c : cases) EXPECT_EQ(mesh::NEset_to_n(*st, c.text), c.set) << c.text;
}

TEST(NodeElemSets, TemporaryNames) {
  for (const char* name : {"temp", "Eset_1_temp", "xtemp1", "xtemp12", "TEMP"})
    EXPECT_TRUE(mesh::is_temporary_set_name(name)) << name;
  for (const char* name : {"temp_0005", "tempo123", "tem", "xtemp123"})
    EXPECT_FALSE(mesh::is_temporary_set_name(name)) << name;
}

TEST(NodeElemSets, StoringTheNodeSelection) {
  auto st = five_nodes();
  select_nodes(*st, {20, 30});
  EXPECT_EQ(run_line(*st, "nodesel,set_to,nset_1"), "Node Set has set to nset_1");
  EXPECT_EQ(st->model.neset_count, 1);
  EXPECT_EQ(members(*st, 1), (std::vector<int>{20, 30}));
  EXPECT_EQ(st->model.neset_kind[1], 1);
  EXPECT_EQ(st->mesh.sel.set_max[1], 3);
  EXPECT_EQ(st->forms.form1.Combo_NE.items.items(), std::vector<std::string>{"nset_1"});
  EXPECT_EQ(st->forms.form4.Combo_NE_6.items.items(), std::vector<std::string>{"nset_1"});
  // The same name in other capitals overwrites the set and keeps the latest spelling; 1 in
  // item 3 marks it for later reference.
  select_nodes(*st, {50});
  EXPECT_EQ(run_line(*st, "nodesel,set,NSET_1,1"), "Node Set has set to NSET_1  Reset");
  EXPECT_EQ(st->model.neset_count, 1);
  EXPECT_EQ(st->model.neset_names[1], "NSET_1");
  EXPECT_EQ(members(*st, 1), (std::vector<int>{50}));
  EXPECT_EQ(st->model.neset_post_flag[1], 1);
  run_line(*st, "nodesel,setto,nset_1,sall");
  EXPECT_EQ(st->model.neset_post_flag[1], 0);
  // A temporary set does not raise the highest member index.
  select_nodes(*st, {10, 20, 30, 40, 50});
  EXPECT_EQ(run_line(*st, "nodesel,set_to,x_temp"), "Node Set has set to x_temp  Temporary");
  EXPECT_EQ(st->mesh.sel.set_max[1], 5);  // from the reset of nset_1 to node 50
  // Nodes below the base are no members.
  st->mesh.sel_counters[0] = 30;
  run_line(*st, "nodesel,set_to,based");
  EXPECT_EQ(members(*st, 3), (std::vector<int>{30, 40, 50}));
}

TEST(NodeElemSets, EmptySelectionsNamesAndCapacity) {
  auto st = five_nodes();
  run_line(*st, "nodesel,set_to,empty");
  EXPECT_EQ(st->model.neset_count, 1);  // stored, empty, and the run fails
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(run_line(*st, "nodesel,set_to,empty"), "Error No Nodes sellected ");
  EXPECT_EQ(run_line(*st, "nodesel,set_to,"), "Error Please define Name");
  EXPECT_TRUE(st->script_error);
  // The set table holds node_ele_set sets; a further new name is refused, an old one still works.
  select_nodes(*st, {10});
  for (int k = 2; k <= st->app.node_ele_set; ++k) run_line(*st, "nodesel,set_to,s" + std::to_string(k));
  EXPECT_EQ(st->model.neset_count, st->app.node_ele_set);
  EXPECT_EQ(run_line(*st, "nodesel,set_to,one_more"), "ERROR Exceed limitation of " + std::to_string(st->app.node_ele_set));
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->model.neset_count, st->app.node_ele_set);
  EXPECT_EQ(run_line(*st, "nodesel,set_to,s2"), "Node Set has set to s2  Reset");
  EXPECT_FALSE(st->script_error);
}

TEST(NodeElemSets, RunResetForgetsTheSets) {
  auto st = make_test_state(2000, true);
  run_script(*st, "node,1,0,0,0\nnodesel,all\nnodesel,set_to,aa\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->model.neset_count, 1);
  run_script(*st, "end\n");
  EXPECT_EQ(st->model.neset_count, 0);
}

}  // namespace
