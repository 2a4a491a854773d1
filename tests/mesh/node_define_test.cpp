// The node command (single node) and core::node_store.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/model_tables.h"

namespace {

// Each case runs in a fresh state. The end line adds a message of its own, so the confirmation of
// the node line is the second to last one. The cylindrical case shows the stored global place, not
// the typed one: r=10 at 90 degrees gives x = 10*cos(90°), which in doubles is 6.12E-16 rather
// than 0.
TEST(NodeDefine, LinesConfirmThemselvesInBothLanguages) {
  struct Case {
    bool english;
    const char* lines;
    const char* message;  // of the last line before end
  } cases[] = {
      {true, "node,10,1,2,3.5", "Node 10 has been set at (1, 2, 3.5)　Number of nodes=1"},
      {false, "node,10,1,2,3.5", "節点 10 を (1, 2, 3.5)に設定しました。　節点数=1"},
      {true, "node,10,1,2,3\nnode,10,4,5,6", "Node 10 has been Reset at (4, 5, 6)　Number of nodes=1"},
      {false, "node,10,1,2,3\nnode,10,4,5,6", "節点 10 を (4, 5, 6)に再設定しました。　節点数=1"},
      {true, "cyl,0,0,0\nnode,1,10,90,0",
       "Node 1 has been set at (6.12323399573677E-16, 10, 0)    Cylindrical coordinate(r,th,z) =  (10, 90, 0)"},
      {false, "cyl,0,0,0\nnode,1,2,0,1", "節点 1 を  (2, 0, 1) に設定しました。  円筒座標系は（2, 0, 1)　です"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(c.lines) + "\nend\n");
    const auto msgs = messages(*st);
    // Must stop the test here: with fewer than two messages, size() - 2 wraps around as an
    // unsigned value and the next line reads out of bounds.
    ASSERT_GE(msgs.size(), 2u);
    EXPECT_EQ(msgs[msgs.size() - 2], c.message) << c.lines;
  }
}

// A coordinate item can be a number, an expression, empty, or m/MM to keep the old value. With
// h=2, "h*2,h^2,-h" gives (4, 4, -2). The node,20,node,10 form copies the global place, so an
// active sph or cyl system does not change the result.
TEST(NodeDefine, FormsPlaceTheNode) {
  struct Case {
    const char* lines;
    int node;
    std::array<double, 3> at;
    int count;
  } cases[] = {
      {"node,10,1,2", 10, {1, 2, 0}, 1},                       // an empty item is 0
      {"node,10,1,2,3\nnode,10,m,5,MM", 10, {1, 5, 3}, 1},     // retained coordinates
      {"node,10,1,2,3\nnode,20,node,10", 20, {1, 2, 3}, 2},    // at another node
      {"node,10,1,2,3\nsph,5,5,5\nnode,20,node,10", 20, {1, 2, 3}, 2},
      {"node,10,1,2,3\ncyl,4,4,4,10,20,30\nnode,20,NODE,10", 20, {1, 2, 3}, 2},
      {"node,1,0,0,0\nnode,2,1,1,1\nnode,1,7,8,9", 1, {7, 8, 9}, 2},  // keeps its index
      {"temp,h,2\nnode,3,h*2,h^2,-h", 3, {4, 4, -2}, 1},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string(c.lines) + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.lines << ": " << messages(*st).back();
    const auto at = node_at(*st, c.node);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(at[std::size_t(a)], c.at[std::size_t(a)], 1e-12) << c.lines;
    // The count grows by new numbers only: three node lines that name nodes 1, 2 and 1 again give
    // 2.
    EXPECT_EQ(st->model.node_count, c.count) << c.lines;
  }
  // Redefinition keeps the index, so elements using the number see the new place.
  auto st = make_test_state(2000, true);
  run_script(*st, "node,1,0,0,0\nnode,2,1,1,1\nnode,1,7,8,9\nend\n");
  // Rows are counted from 1; 0 in the lookup means that the number has no row.
  EXPECT_EQ(st->model.node_num_to_idx[1], 1);
  EXPECT_EQ(st->model.node_num_to_idx[2], 2);
}

// A refused line must also stop the run. The temp and end lines follow it, yet the error has to
// remain the last message.
TEST(NodeDefine, RefusedLinesStoreNothing) {
  struct Case {
    bool english;
    const char* lines;
    const char* error;
  } cases[] = {
      {true, "node,0,1,1,1", "Error Error Node Number must be greater than 0.　　amd must be less than 6000"},
      {false, "node,6000,1,1,1", "エラー   節点番号は、正の整数でないといけません。 上限値を超えても行けません6000"},
      {true, "node,-4,1,1,1", "Error Error Node Number must be greater than 0.　　amd must be less than 6000"},
      {true, "node,10,m,5,m", "ERROR ERROR Using m is not acceptable"},
      {false, "node,10,1,mm,1", "エラー　m　は利用できません"},
      {true, "node,5,0,0,0,6", "Error noe setting defined."},
      {false, "node,5,0,0,0,6", "エラー　設定されていません"},
      {true, "node,20,node,10", "Error 10 not acceptable."},
      {false, "node,20,node,3+7", "エラー 3+7 未設定の可能性が高いです."},
      {true, "node,7,1,-123456789,0", "Error Error  figure is not correct  at x y or z."},
      {true, "sph,0,0,0\nnode,7,1,2,3", "エラーエラー　球座標系は　サポートされておりません。"},
      {false, "sph,0,0,0\nnode,7,1,2,3", "エラーエラー　球座標系は　サポートされておりません。"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(c.lines) + "\ntemp,after,1\nend\n");
    EXPECT_TRUE(st->script_error) << c.lines;
    EXPECT_EQ(messages(*st).back(), c.error) << c.lines;
    EXPECT_EQ(st->model.node_count, 0) << c.lines;
  }
  // The largest accepted number is node_num_max - 1.
  auto st = make_test_state(2000, true);
  run_script(*st, "node,5999,1,1,1\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(st->model.node_count, 1);
}

// The steps share one table and depend on their order: node 7 takes row 1 and node 8 row 2.
// node_num is the authority and node_num_to_idx only a shortcut into it. Coordinates sit in slots
// 1 to 3, slot 0 being unused.
TEST(NodeDefine, NodeStoreAppendsOrMovesAndRepairsTheLookup) {
  auto st = make_test_state(200, true);
  auto& m = st->model;
  const auto a = core::node_store(*st, 7, {0, 1, 2, 3});
  EXPECT_EQ(a.index, 1);
  EXPECT_FALSE(a.existed);
  // A lost lookup entry is repaired from node_num instead of making a second node.
  m.node_num_to_idx[7] = 0;
  // The flag in slot 2 retains y, so the 5 is ignored and y stays 2 while x becomes 4.
  const auto b = core::node_store(*st, 7, {0, 4, 5, 6}, {false, false, true, false});
  EXPECT_EQ(b.index, 1);
  EXPECT_TRUE(b.existed);
  EXPECT_EQ(m.node_count, 1);
  EXPECT_EQ(m.node_xyz[1][1], 4.0);
  EXPECT_EQ(m.node_xyz[1][2], 2.0) << "retained";
  // A stale entry pointing at another node is not believed.
  core::node_store(*st, 8, {0, 0, 0, 0});
  m.node_num_to_idx[9] = 2;
  // Row 2 holds number 8, not 9, so the entry is rejected and 9 counts as undefined.
  EXPECT_EQ(core::node_index_of(*st, 9), 0);
  // Renumbering code rebuilds the lookup explicitly.
  m.node_num[1] = 17;
  // The rebuild has to drop the old entry for 7 as well as add the one for 17.
  core::node_lookup_rebuild(*st);
  EXPECT_EQ(core::node_index_of(*st, 17), 1);
  EXPECT_EQ(core::node_index_of(*st, 7), 0);
  m.node_num[1] = 7;
  // Puts node 7 back in row 1 for the steps below.
  core::node_lookup_rebuild(*st);
  // Refusals: retained coordinate of a new node, numbers out of range, a full table.
  EXPECT_EQ(core::node_store(*st, 9, {}, {false, true, false, false}).refusal, core::NodeStoreResult::Retained);
  EXPECT_EQ(core::node_store(*st, 0, {}).refusal, core::NodeStoreResult::Number);
  // Both bounds are exclusive: valid numbers run from 1 to node_num_max - 1.
  EXPECT_EQ(core::node_store(*st, st->app.node_num_max, {}).refusal, core::NodeStoreResult::Number);
  // Rows 1 and 2 are taken, so node 100 gets row 3, which the last check relies on.
  for (int n = 100; m.node_count < st->app.node_ele_max; ++n) ASSERT_GT(core::node_store(*st, n, {}).index, 0);
  EXPECT_EQ(core::node_store(*st, 99, {}).refusal, core::NodeStoreResult::Full);
  EXPECT_EQ(m.node_count, st->app.node_ele_max);
  // The search for an existing number must come before the capacity check, or a full table could
  // no longer be edited.
  EXPECT_EQ(core::node_store(*st, 100, {0, 9, 9, 9}).index, 3) << "an existing node still moves when full";
}

TEST(NodeDefine, LinesPastTheCapacityAreRefused) {
  auto st = make_test_state(300, true);
  run_script(*st, "node,1,0,0,0,200,200,0,0\nnode,201,1,1,1\nend\n");
  // Nodes placed before the refusal stay in the model; nothing is rolled back.
  EXPECT_EQ(st->model.node_count, 200);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(messages(*st).back(), "Error Error Total number of nodes exceed limitation ");
}

}  // namespace
