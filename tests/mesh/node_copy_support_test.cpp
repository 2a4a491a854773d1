// The helpers of the node copies: keyword codes, word counts outside comments, ordered lists of
// the selection, start nodes and the elements between copied rows; the planning pass on bare
// tables (the numbers a copy would add, those it refuses, the room left for new rows), and the
// same planning of the node-generating commands (mesh/node_numbers.h).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/state.h"
#include "mesh/node_copy_common.h"
#include "mesh/node_copy_support.h"
#include "mesh/node_define.h"
#include "mesh/node_numbers.h"
#include "support/bare_tables.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"

namespace {

using mesh::copy::Planner;

TEST(NodeCopySupport, KeywordCodes) {
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"", 0},          {"1,0,0", 0},       {"xsel*2", 1001},        {"XSEL+ysel+ZSEL", 1111},
      {"ymot", 2010},   {"xsel*2ymotkais", -3011}, {"kais", -1000}, {"zmot+kais", -2100},
      {"sel", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(mesh::spell_check_i(c.text), c.code) << c.text;
  EXPECT_TRUE(mesh::spell_check("a+Ysel"));
  EXPECT_FALSE(mesh::spell_check("ymot"));
  EXPECT_TRUE(mesh::spell_check2("zMot"));
  EXPECT_FALSE(mesh::spell_check2("mot"));
}

TEST(NodeCopySupport, WordCountStopsAtTheComment) {
  auto st = make_test_state(200, true);
  struct Case {
    const char* line;
    const char* word;
    int count;
  } cases[] = {
      {"x=xsel+1 ! sel", "sel", 2}, {"! x=xsel", "sel", 0}, {"xmot+ymot+Zmot", "mot", 3}, {"x=1", "sel", 0}, {"aaa", "aa", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(mesh::num_buf(*st, 1, c.line, c.word), c.count) << c.line;
}

// Selected nodes 1..n at the given coordinates (node number k+1 for entry k).
std::unique_ptr<State> selection(const std::vector<std::array<double, 3>>& at, const std::string& extra = "") {
  auto st = make_test_state(200, true);
  std::string text;
  for (std::size_t k = 0; k < at.size(); ++k)
    text += "node," + std::to_string(k + 1) + "," + std::to_string(at[k][0]) + "," + std::to_string(at[k][1]) + "," +
            std::to_string(at[k][2]) + "\n";
  run_script(*st, text + extra + "end\n");
  for (std::size_t k = 1; k <= at.size(); ++k) st->model.node_flag[k][2] = 1;
  return st;
}

std::vector<int> listed_numbers(const State& st, int n) {
  std::vector<int> out;
  for (int k = 1; k <= n; ++k) out.push_back(st.model.node_num[std::size_t(st.model.sort_index[std::size_t(k)])]);
  return out;
}

TEST(NodeCopySupport, OrderedSelection) {
  auto st = selection({{1, 0, 0}, {0, 5, 0}, {2, 1, 0}});
  struct Case {
    int kx;
    std::vector<int> order;
  } cases[] = {{1, {2, 1, 3}}, {-1, {3, 1, 2}}, {2, {1, 3, 2}}, {4, {1, 2, 3}}, {-4, {3, 2, 1}}, {0, {1, 2, 3}}};
  for (const auto& c : cases) {
    ASSERT_EQ(mesh::line_get_all(*st, 1, 0, c.kx, true), 3);
    EXPECT_EQ(listed_numbers(*st, 3), c.order) << c.kx;
  }
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(mesh::define_ntarget(*st, 1, 0, 1), 2);
  EXPECT_EQ(mesh::define_ntarget(*st, 1, 0, -2), 2);
  EXPECT_EQ(mesh::define_ntarget(*st, 1, 0, 3), 1);  // all equal: the first in index order
  EXPECT_EQ(mesh::num_nsel(*st, 1), 3);
}

TEST(NodeCopySupport, EqualKeysAreReported) {
  auto st = selection({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
  EXPECT_EQ(mesh::line_get_all(*st, 1, 0, 1, true), 3);
  // Equal keys come out in reverse index order; the first pair stops the run.
  EXPECT_TRUE(has_message(*st, "ERROR Node3 and Node2 exists on same coordinate.Global")) << messages(*st).back();
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(listed_numbers(*st, 3), (std::vector<int>{3, 2, 1}));
}

TEST(NodeCopySupport, CylindricalOrderJoinsThetaAtTheSeam) {
  // theta = 180 is counted as -180, so it sits next to -179.995 within the tolerance.
  const double t = -179.995 * M_PI / 180;
  auto st = selection({{-1, 0, 0}, {std::cos(t), std::sin(t), 0}, {1, 0, 0}}, "cyl,0,0,0,0,0,0\n");
  EXPECT_EQ(mesh::line_get_all(*st, 1, 11, 2, true), 3);
  EXPECT_TRUE(has_message(*st, "exists on same coordinate. if 5th input is j node order at global cordinate"))
      << messages(*st).back();
}

TEST(NodeCopySupport, ElementsBetweenRows) {
  struct Case {
    int ngen, code;
    std::vector<std::array<int, 4>> quads;
  } cases[] = {
      {2, 1, {{1, 2, 12, 11}, {2, 3, 13, 12}}},
      {2, 3, {{1, 11, 12, 2}, {2, 12, 13, 3}}},
      {2, 2, {{2, 1, 11, 12}, {3, 2, 12, 13}}},
      {2, 4, {{11, 1, 2, 12}, {12, 2, 3, 13}}},
      {-3, 1, {{11, 12, 22, 21}, {12, 13, 23, 22}, {21, 22, 32, 31}, {22, 23, 33, 32}}},
      {2, 5, {}},
      {1, 1, {}},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(200, true);
    st->mesh.elem_pro_current = {0, 7, 8, 9};
    mesh::elem_set_node_copy(*st, 1, c.ngen, 10, 1, 3, 1, c.code);
    ASSERT_EQ(st->model.elem_count, int(c.quads.size())) << c.ngen << " " << c.code;
    for (std::size_t e = 0; e < c.quads.size(); ++e) {
      const auto* r = st->model.elem_conn[e + 1];
      EXPECT_EQ((std::array<int, 4>{r[1], r[2], r[3], r[4]}), c.quads[e]) << c.ngen << " " << c.code << " " << e;
      EXPECT_EQ(st->model.elem_attr[e + 1][3], 9);
    }
  }
  auto one = make_test_state(200, true);
  mesh::elem_set_node_copy(*one, 1, 3, 10, 5, 5, 1, 1);
  EXPECT_EQ(one->model.elem_count, 0);
}

// Tables of 20 rows and node numbers below 60, holding nodes 5 (row 1) and 7 (row 2).
core::ModelTables two_nodes() {
  core::ModelTables m = bare_tables(20, 60);
  m.node_count = 2;
  m.node_num[1] = 5;
  m.node_num[2] = 7;
  m.node_num_to_idx[5] = 1;
  m.node_num_to_idx[7] = 2;
  return m;
}

TEST(CopyPlanner, ExistingFollowsTheLookupOnlyWhereTheRowAgrees) {
  auto m = two_nodes();
  EXPECT_EQ(mesh::copy::existing(m, 5), 1);
  EXPECT_EQ(mesh::copy::existing(m, 7), 2);
  EXPECT_EQ(mesh::copy::existing(m, 6), 0);
  m.node_num_to_idx[9] = 2;  // a stale entry: row 2 bears 7
  EXPECT_EQ(mesh::copy::existing(m, 9), 0);
  m.node_num_to_idx[11] = 3;  // a row past the count
  EXPECT_EQ(mesh::copy::existing(m, 11), 0);
  for (std::int64_t n : {0LL, -5LL, 61LL, 1LL << 40}) EXPECT_EQ(mesh::copy::existing(m, n), 0) << n;
}

TEST(CopyPlanner, CountsEachNewNumberOnceAndLeavesTheLookupAsItFoundIt) {
  auto m = two_nodes();
  {
    Planner plan(m, 60);
    EXPECT_EQ(plan.add(8), Planner::Ok);
    EXPECT_EQ(plan.add(8), Planner::Ok);  // made by an earlier copy of the same command
    EXPECT_EQ(plan.add(5), Planner::Ok);  // an existing node moves
    EXPECT_EQ(plan.add(59), Planner::Ok);
    EXPECT_EQ(plan.fresh(), 2);
    EXPECT_TRUE(plan.exists(8));
    EXPECT_TRUE(plan.exists(5));
    EXPECT_FALSE(plan.exists(9));
    EXPECT_EQ(plan.add(60), Planner::TooLarge);  // node_num_max itself
    EXPECT_EQ(plan.add(1LL << 40), Planner::TooLarge);
    EXPECT_EQ(plan.add(0), Planner::NotPositive);
    EXPECT_EQ(plan.add(-3), Planner::NotPositive);
    EXPECT_EQ(plan.fresh(), 2);
  }
  // Nothing was written: the planned numbers have no entry, the nodes keep theirs.
  EXPECT_EQ(m.node_num_to_idx[8], 0);
  EXPECT_EQ(m.node_num_to_idx[59], 0);
  EXPECT_EQ(m.node_num_to_idx[5], 1);
  EXPECT_EQ(m.node_count, 2);
  // A lower limit than the table's refuses below it.
  Planner low(m, 10);
  EXPECT_EQ(low.add(10), Planner::TooLarge);
  EXPECT_EQ(low.add(9), Planner::Ok);
}

TEST(CopyPlanner, RowsFitBelowTheLimitAndTheTable) {
  auto m = two_nodes();  // rows 1..20, two in use
  struct Case {
    std::int64_t fresh, last_row;
    bool fits;
  } cases[] = {
      {18, 20, true}, {19, 20, false},  // the table's last row
      {16, 18, true}, {17, 18, false},  // a limit below the table
      {18, 99, true}, {19, 99, false},  // a limit beyond the table
      {0, 2, true},   {1, 2, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mesh::copy::rows_fit(m, c.fresh, c.last_row), c.fits) << c.fresh << " " << c.last_row;
}

TEST(PlannedNumbers, CountsEachNewNumberOnceAndLeavesTheLookupAsItFoundIt) {
  auto m = two_nodes();
  std::int32_t synced = -1;
  {
    mesh::PlannedNumbers planned(m, core::NodeTable(m, 60, 20, synced), 60);
    planned.plan(8);
    planned.plan(8);   // planned twice by the same command: one new node
    planned.plan(5);   // a node bears it: it moves
    planned.plan(59);
    EXPECT_EQ(planned.fresh(), 2);
    EXPECT_TRUE(planned.in_use(8));
    EXPECT_TRUE(planned.in_use(7));
    EXPECT_FALSE(planned.in_use(9));
    for (std::int32_t n : {0, -4, 60, 61}) EXPECT_FALSE(planned.in_use(n)) << n;  // outside 1..59
  }
  EXPECT_EQ(m.node_num_to_idx[8], 0);
  EXPECT_EQ(m.node_num_to_idx[59], 0);
  EXPECT_EQ(m.node_num_to_idx[5], 1);
  EXPECT_EQ(m.node_num_to_idx[7], 2);
  EXPECT_EQ(m.node_count, 2);
}

TEST(PlannedNumbers, ANodeMissingFromTheLookupIsFoundAndNotNew) {
  auto m = two_nodes();
  m.node_count = 3;
  m.node_num[3] = 9;  // added without its lookup entry
  std::int32_t synced = 2;
  mesh::PlannedNumbers planned(m, core::NodeTable(m, 60, 20, synced), 60);
  planned.plan(8);
  planned.plan(9);
  EXPECT_EQ(planned.fresh(), 1);
  EXPECT_EQ(m.node_num_to_idx[9], 3);   // the lookup was brought up to date
  EXPECT_TRUE(planned.in_use(8));       // the mark of the planned number stays through it
}

TEST(PlannedNumbers, RoomStaysBelowTheGeneratingLimitAndTheTable) {
  auto m = two_nodes();  // rows 1..20, two in use
  struct Case {
    std::int32_t node_ele_max;
    std::int64_t fresh;
    bool room;
  } cases[] = {
      {20, 16, true}, {20, 17, false},  // below node_ele_max - 1
      {99, 18, true}, {99, 19, false},  // the table's last row
      {3, 0, false},  {4, 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mesh::node_room_for(m, c.node_ele_max, c.fresh), c.room) << c.node_ele_max << " " << c.fresh;
}

}  // namespace
