// Set upkeep: element sets over a renumbering, export texts and reading them back, the kind
// summary of flagged elements and the removal of unused nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/selection_fixture.h"
#include "support/run_script.h"
#include "mesh/set_upkeep.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

TEST(SetUpkeep, ElementSetsFollowARenumbering) {
  auto st = empty_model();
  for (int n = 1; n <= 11; ++n) add_node(*st, n, n, 0, 0);
  for (int e = 1; e <= 10; ++e) add_elem(*st, {e, e + 1});
  make_set(*st, 1, "eset_a", 2, {4, 5, 6, 7, 8});
  make_set(*st, 2, "eset_b", 2, {1, 2, 3});
  // Elements 5 to 7 deleted: 8..10 become 5..7.
  Nums to{0, 1, 2, 3, 4, 0, 0, 0, 5, 6, 7};
  mesh::elem_sakujyo_fromset(*st, 10, to);
  EXPECT_EQ(member_rows(*st, 1, 10), (Nums{4, 5}));
  EXPECT_EQ(member_rows(*st, 2, 10), (Nums{1, 2, 3}));
  EXPECT_EQ(st->mesh.sel.buf_atai, "   Element set  eset_a has changed");
}

// Node sets follow the renumbering in every case; a set that lost a member then fails the run
// unless the guard code is 2 or a node set is named temp at either end.
TEST(SetUpkeep, NodeSetsFollowARenumberingAndGuardTheirMembers) {
  struct Case {
    const char* line;       // the delete line whose item 3 is the guard code
    const char* second;     // name of the second set
    bool allowed;
  } cases[] = {{"nodedel,1,x", "nset_2", false}, {"nodedel,1,x,2", "nset_2", true},
               {"nodedel,1,x", "temp_a", true},  {"nodedel,1,x", "a_temp", true}};
  for (const auto& c : cases) {
    auto st = empty_model();
    for (int n = 1; n <= 6; ++n) add_node(*st, n * 10, n, 0, 0);
    make_set(*st, 1, "nset_1", 1, {1, 2});
    make_set(*st, 2, c.second, 1, {3, 4});
    run_line(*st, c.line);  // only to fill the line's items; the command itself is not built
    st->script_error = false;
    // The delete: node 30 gone, 40..60 move down one index.
    auto& m = st->model;
    for (int k = 3; k <= 5; ++k) m.node_num[std::size_t(k)] = m.node_num[std::size_t(k + 1)];
    m.node_count = 5;
    m.node_num_to_idx[30] = 0;
    for (int k = 1; k <= 5; ++k) m.node_num_to_idx[std::size_t(m.node_num[std::size_t(k)])] = k;
    mesh::node_sakujyo_fromset(*st, 6, {0, 10, 20, 0, 40, 50, 60}, 1);
    EXPECT_EQ(member_rows(*st, 1, 6), (Nums{1, 2})) << c.line << " " << c.second;
    EXPECT_EQ(member_rows(*st, 2, 6), (Nums{3})) << c.line << " " << c.second;
    EXPECT_EQ(st->mesh.sel.buf_atai, std::string(" Elem. set  ") + c.second + "has changed");
    EXPECT_EQ(st->script_error, !c.allowed) << c.line << " " << c.second;
    if (!c.allowed) EXPECT_TRUE(has_message(*st, "ERROR ERROR Node Delete of node set is not adomitted")) << c.line;
  }
  // Without a line (a merge, the cover mesh) nothing is refused.
  auto st = empty_model();
  for (int n = 1; n <= 2; ++n) add_node(*st, n * 10, n, 0, 0);
  make_set(*st, 1, "nset_1", 1, {1, 2});
  st->model.node_count = 1;
  st->model.node_num_to_idx[20] = 0;
  mesh::node_sakujyo_fromset(*st, 2, {0, 10, 20});
  EXPECT_EQ(member_rows(*st, 1, 2), (Nums{1}));
  EXPECT_FALSE(st->script_error);
}

TEST(SetUpkeep, ExportTextsAndReadingBack) {
  auto st = empty_model();
  for (int n = 1; n <= 4; ++n) add_node(*st, n, n, 0, 0);
  add_elem(*st, {1, 2});
  add_elem(*st, {2, 3});
  make_set(*st, 1, "n1", 1, {1, 3});
  make_set(*st, 2, "e1", 2, {2});
  make_set(*st, 3, "unmarked", 1, {4}, false);
  make_set(*st, 4, "e2", 2, {1, 2});
  EXPECT_EQ(mesh::NEset_to_NE(*st), "122");
  EXPECT_EQ(mesh::E_OK_buf(*st, 1), "101");
  EXPECT_EQ(mesh::E_OK_buf(*st, 2), "011");
  EXPECT_EQ(mesh::E_OK_buf(*st, 3), "100");
  // Reading back into fresh sets 5 and 6 (a node and an element set) after the four above.
  make_set(*st, 5, "n2", 1, {});
  make_set(*st, 6, "e3", 2, {});
  const Nums elem_index{0, 2, 1};  // the reader's element numbers 1, 2 are indices 2, 1
  mesh::Set_NE_OKS(*st, 1, 4, "11", elem_index);
  mesh::Set_NE_OKS(*st, 3, 4, "1x", elem_index);
  mesh::Set_NE_OKS(*st, 2, 4, "0000000000000000000000000001", elem_index);  // past the table: ignored
  EXPECT_EQ(member_rows(*st, 5, 4), (Nums{1, 3}));
  EXPECT_EQ(member_rows(*st, 6, 4), (Nums{2}));
  // The second reader takes its offset from the kind entry of set 0: 4 makes position 1 set 5.
  st->model.neset_kind[0] = 4;
  mesh::Set_NE_OKS2(*st, 2, "1", elem_index);
  mesh::Set_NE_OKS2(*st, 2, "01", elem_index);
  EXPECT_EQ(member_rows(*st, 5, 4), (Nums{1, 2, 3}));
  EXPECT_EQ(member_rows(*st, 6, 4), (Nums{1, 2}));
}

TEST(SetUpkeep, KindSummaryOfFlaggedElements) {
  struct Case {
    Nums flagged;
    int answer;
  } cases[] = {{{}, 0}, {{1}, 0}, {{1, 2}, 1}, {{3}, 2}, {{3, 4}, 2}, {{2, 3}, 3}, {{1, 3}, 3}, {{5}, 1}};
  auto st = empty_model();
  for (int n = 1; n <= 12; ++n) add_node(*st, n, n, n % 3, n % 5);
  add_elem(*st, {1, 2});                               // 1 bar
  add_elem(*st, {1, 2, 3, 4});                         // 2 shell
  add_elem(*st, {1, 2, 3, 4, 5, 6, 7, 8});             // 3 hexahedron
  add_elem(*st, {1, 2, 3, 4}, -1);                     // 4 tetrahedron
  add_elem(*st, {1, 2, 3, 4, 5, 6, 7, 8}, 1, 1, -2);   // 5 eight-node shell
  for (const auto& c : cases) {
    select_elems(*st, c.flagged);
    EXPECT_EQ(mesh::shell_only_check(*st, 2), c.answer) << c.flagged.size();
  }
}

TEST(SetUpkeep, UnusedNodesGoAndDataMovesWithTheKeptOnes) {
  auto st = empty_model();
  for (int n = 1; n <= 5; ++n) add_node(*st, n * 10, n, 0, 0);
  add_elem(*st, {20, 40});
  select_nodes(*st, {40});
  st->model.node_vec[4][1] = 7.5;
  make_set(*st, 1, "nset", 1, {4});
  make_set(*st, 2, "eset", 2, {1});
  mesh::node_from_elem(*st);
  EXPECT_EQ(st->model.node_count, 2);
  EXPECT_EQ(st->model.node_num[1], 20);
  EXPECT_EQ(st->model.node_num[2], 40);
  EXPECT_EQ(st->model.node_xyz[2][1], 4.0);
  EXPECT_EQ(flagged_nodes(*st), (Nums{40}));
  EXPECT_EQ(st->model.node_vec[2][1], 7.5);
  EXPECT_EQ(member_rows(*st, 1, 5), (Nums{2}));
  EXPECT_EQ(member_rows(*st, 2, 5), (Nums{1}));     // element rows stay
  EXPECT_EQ(st->model.node_num_to_idx[40], 2);
  EXPECT_EQ(st->model.node_num_to_idx[30], 0);
}

}  // namespace
