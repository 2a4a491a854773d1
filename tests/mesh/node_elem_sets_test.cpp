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
#include "core/selection_state.h"
#include "forms/forms.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm4.h"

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

// Only the ASCII letters lose their case: the second byte of a double-byte character stays as it
// is, so that two Japanese names differing there (ア and ヂ, 0x8341 and 0x8361) are two sets.
TEST(NodeElemSets, JapaneseNamesKeepTheirSecondBytes) {
  auto st = five_nodes();
  select_nodes(*st, {10});
  run_line(*st, "nodesel,set_to,アセット");
  select_nodes(*st, {20, 30});
  run_line(*st, "nodesel,set_to,ヂセット");
  ASSERT_EQ(st->model.neset_count, 2);
  EXPECT_EQ(members(*st, 1), (std::vector<int>{10}));
  EXPECT_EQ(members(*st, 2), (std::vector<int>{20, 30}));
  struct Case {
    const char* text;
    int set;
  } cases[] = {{"アセット", 1}, {"ヂセット", 2}, {"set_from,ヂセット", 2}, {"Aセット", -1}};
  for (const auto& c : cases) EXPECT_EQ(mesh::NEset_to_n(*st, c.text), c.set) << c.text;
  // A name of ASCII capitals after a double-byte character is still found in any case.
  run_line(*st, "nodesel,set_to,セットAB");
  EXPECT_EQ(mesh::NEset_to_n(*st, "セットab"), 3);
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
  EXPECT_EQ(st->forms.form1_sets.Combo_NE.items.items(), std::vector<std::string>{"nset_1"});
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

// Element rows 1..n of set s.
std::vector<int> elem_members(const State& st, int set) {
  std::vector<int> out;
  for (std::int32_t k = 1; k <= st.model.elem_count; ++k)
    if (st.model.set_member[std::size_t(k)][set]) out.push_back(k);
  return out;
}

TEST(NodeElemSets, StoringTheElementSelection) {
  auto st = empty_model();
  hex_block(*st, 2, 1, 1);  // elements 1, 2
  add_elem(*st, {1, 2, 5, 4});  // a shell, element 3
  select_elems(*st, {1, 2});
  EXPECT_EQ(run_line(*st, "elemsel,set_to,eset_1,,,sol"), "Element Set has set to eset_1");
  EXPECT_EQ(st->model.neset_kind[1], 2);
  EXPECT_EQ(elem_members(*st, 1), (std::vector<int>{1, 2}));
  EXPECT_EQ(st->mesh.sel.set_max[2], 2);
  EXPECT_EQ(st->mesh.sel.set_max[1], 0);
  // Rows from the element base only; a reset keeps the number.
  st->mesh.sel_counters[1] = 2;
  EXPECT_EQ(run_line(*st, "elemsel,setto,ESET_1"), "Element Set has set to ESET_1  Reset");
  EXPECT_EQ(elem_members(*st, 1), (std::vector<int>{2}));
  st->mesh.sel_counters[1] = 1;
  // Solids and a shell selected: the kind check refuses a shell set, and with no kind asked
  // the mixture is refused too; nothing is stored.
  select_elems(*st, {1, 3});
  for (const char* line : {"elemsel,set_to,eset_2,,,she", "elemsel,set_to,eset_2"}) {
    EXPECT_TRUE(run_line(*st, line).starts_with("ERROR Elements has checked")) << line;
    EXPECT_TRUE(st->script_error) << line;
    EXPECT_EQ(st->model.neset_count, 1) << line;
  }
  // -100 checks nothing.
  EXPECT_EQ(run_line(*st, "elemsel,set_to,eset_2,,,-100"), "Element Set has set to eset_2");
  EXPECT_EQ(elem_members(*st, 2), (std::vector<int>{1, 3}));
  // No element selected: the kind check finds no kind and refuses; unchecked, the set is
  // stored empty and the run fails.
  select_elems(*st, {});
  EXPECT_TRUE(run_line(*st, "elemsel,set_to,eset_3").starts_with("ERROR Elements has checked"));
  EXPECT_EQ(st->model.neset_count, 2);
  EXPECT_EQ(run_line(*st, "elemsel,set_to,eset_3,,,-100"), "Error No Elements sellected ");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->model.neset_count, 3);
  EXPECT_TRUE(elem_members(*st, 3).empty());
}

TEST(NodeElemSets, JapaneseStoreMessages) {
  auto st = empty_model(false);
  hex_block(*st, 1, 1, 1);
  select_nodes(*st, {1, 2});
  EXPECT_EQ(run_line(*st, "節点選択,set_to,nset_1,1"),
            "節点セットを設定しました　セット名=nset_1　セット数=1  選択節点数=2  ポストで参照可能に設定 J=1");
  EXPECT_EQ(run_line(*st, "節点選択,set_to,nset_1_temp"),
            "節点セットを設定しました　セット名=nset_1_temp　セット数=2  Temporary  選択節点数=2  ");
  select_elems(*st, {1});
  EXPECT_EQ(run_line(*st, "要素選択,set_to,Nset_1"),
            "要素セットを設定しました　セット名 = Nset_1　セット数=1  【 再設定 】  選択要素数=1  ");
  EXPECT_EQ(st->model.neset_kind[1], 2);
  select_elems(*st, {});
  EXPECT_EQ(run_line(*st, "要素選択,set_to,e0,,,-100"), "エラー　選択要素がありません");
  EXPECT_EQ(run_line(*st, "節点選択,set_to,"), "エラー　名称を指定して下さい");
}

// Every store and every refusal of a name lays the main window's tool panels out again (the set
// panel may have appeared); the frame form does not.
int g_layouts = 0;
void count_layout(State&) { ++g_layouts; }

TEST(NodeElemSets, StoringLaysOutTheToolPanels) {
  auto st = empty_model();
  hex_block(*st, 2, 1, 1);
  add_elem(*st, {1, 2, 5, 4});
  st->handlers.Panel_56_set = &count_layout;
  struct Case {
    const char* line;
    int layouts;
  } cases[] = {
      {"nodesel,set_to,nset_1", 1},                // stored
      {"nodesel,set_to,empty_one", 1},             // stored empty, refused after
      {"nodesel,set_to,", 1},                      // no name
      {"nodesel,set_to,\"\"", 1},                  // an empty quoted name
      {"elemsel,set_to,eset_2,,,she", 1},          // the kind check fails
      {"nodesel,set_to,frame", 0},                 // the drawing frame, no set
  };
  for (const auto& c : cases) {
    select_nodes(*st, std::string(c.line).find("empty") == std::string::npos ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{});
    select_elems(*st, {1, 3});
    g_layouts = 0;
    run_line(*st, c.line);
    EXPECT_EQ(g_layouts, c.layouts) << c.line;
  }
  // The capacity refusal too.
  select_nodes(*st, {1});
  for (int k = st->model.neset_count + 1; k <= st->app.node_ele_set; ++k) run_line(*st, "nodesel,set_to,s" + std::to_string(k));
  g_layouts = 0;
  EXPECT_EQ(run_line(*st, "nodesel,set_to,one_more"), "ERROR Exceed limitation of " + std::to_string(st->app.node_ele_set));
  EXPECT_EQ(g_layouts, 1);
}

TEST(NodeElemSets, QuotedNames) {
  auto st = five_nodes();
  select_nodes(*st, {10});
  EXPECT_EQ(run_line(*st, "nodesel,set_to,\"a+b\""), "Node Set has set to a+b");
  EXPECT_EQ(st->model.neset_names[1], "a+b");
  EXPECT_EQ(mesh::NEset_to_n(*st, "A+B"), 1);
  EXPECT_EQ(run_line(*st, "nodesel,set_from,\"a+b\""), "Node Set has set from a+b  Number of Nodes sellected =1");
  // Refused: an odd quote count, an empty quoted name, and a joined form naming an undefined
  // value; nothing stored.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {{"nodesel,set_to,\"abc", "ERROR ERRR at Input 1st item"},
               {"nodesel,set_to,\"\"", "Error Please define Name"},
               {"nodesel,set_to,\"temp_\"+keta4",
                "Error Error   Parametor or Temporary keta4　is not defined. ,nodesel,set_to,\"temp_\"+keta4,,,,,, keta4"}};
  for (const auto& c : cases) {
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(st->model.neset_count, 1) << c.line;
  }
}

}  // namespace
