// The nearest-point value functions: the node (or element) nearest to a point, its coordinate,
// the k-th nearest, one side of the point, and the moves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "mesh/selection_fixture.h"
#include "support/probes.h"
#include "support/run_script.h"

namespace {

using namespace selection_test;

// Nodes 1..10 at x = number on the x axis, node 11 at (4, 5, 0), node 12 at (7, 2, 3).
std::unique_ptr<State> axis_nodes(bool english = false) {
  auto st = empty_model(english);
  for (int n = 1; n <= 10; ++n) add_node(*st, n, n, 0, 0);
  add_node(*st, 11, 4, 5, 0);
  add_node(*st, 12, 7, 2, 3);
  return st;
}

double value_of(State& st, const std::string& rest) {
  run_line(st, "temp,a," + rest);
  return var(st, "a");
}

TEST(NearestValue, NumbersCoordinatesOrdersAndSides) {
  struct Case {
    const char* rest;
    std::vector<std::int32_t> selected;
    double value;
    const char* part;  // of the confirmation
  } cases[] = {
      {"near,3.2,0.1,0", {}, 3, "全体で  座標(3.20E+00,1.00E-01,0.00E+00)　に一番近い節点の 　座標移動なし　順番=1"},
      {"near,3.5,0,0", {}, 3, "順番=1"},  // a tie keeps the lower index
      {"near,3.5,0,0,,2", {}, 4, "順番=2"},
      {"snear,3.5,0,0,,2", {1, 2, 9}, 1, "選択域で 座標("},
      {"nearx,6.8,,,,", {}, 7, "全体で X座標(6.80E+00)"},
      {"neary,0,4", {}, 11, "全体で y座標("},
      {"sneary,0,1.9,0,,3,p", {1, 11, 12}, kUndefined, ""},
      {"sneary,0,1.9,0,,1,p", {1, 11, 12}, 12, "(座標値(を含む)よりも大きい範囲から選択)"},
      {"sneary,0,2,0,,1,pp", {1, 11, 12}, 11, "(座標値(を除く)よりも大きい範囲から選択)"},
      {"sneary,0,2,0,,1,mm", {1, 11, 12}, 1, "(座標値(を除く)よりも小さい範囲から選択)"},
      {"sneary,0,1.9,0,y,,pp", {1, 11, 12}, 2, "Ｙ座標値とする　"},
      {"nearz,0,0,2.5,z", {}, 3, "Ｚ座標値とする　"},
  };
  for (const auto& c : cases) {
    auto st = axis_nodes();
    select_nodes(*st, c.selected);
    const double v = value_of(*st, c.rest);
    if (c.value == kUndefined) {
      EXPECT_TRUE(st->script_error) << c.rest;  // fewer candidates than the order asks for
      continue;
    }
    EXPECT_EQ(v, c.value) << c.rest;
    EXPECT_FALSE(st->script_error) << c.rest << ": " << messages(*st).back();
    EXPECT_TRUE(has_message(*st, c.part)) << c.rest << ": " << messages(*st).back();
    EXPECT_EQ(flagged_nodes(*st), c.selected) << c.rest;  // the selection is left alone
  }
  // The found node gets the variable's name.
  auto st = axis_nodes();
  value_of(*st, "near,9.9,0,0");
  const auto& names = st->mesh.node_name_list;
  ASSERT_EQ(st->mesh.node_name_count, 1);
  EXPECT_EQ(names[1].name, "a");
  EXPECT_EQ(names[1].node_number, 10);
  EXPECT_EQ(names[1].kind, 3);
}

TEST(NearestValue, Moves) {
  auto st = axis_nodes();
  select_nodes(*st, {1, 2, 3, 11});
  EXPECT_EQ(value_of(*st, "sneary,9,0.5,9,1"), 1);  // moves node 1 to y = 0.5
  EXPECT_EQ(node_at(*st, 1)[1], 0.5);
  EXPECT_EQ(node_at(*st, 1)[0], 1);
  EXPECT_TRUE(has_message(*st, "Y座標を移動（ 近い点一点）"));
  EXPECT_EQ(st->mesh.node_name_list[1].kind, 2);
  // Every selected node on the found node's plane, counted.
  EXPECT_EQ(value_of(*st, "snearz,0,0,-0.004,-1"), 1);
  for (int n : {1, 2, 3, 11}) EXPECT_EQ(node_at(*st, n)[2], -0.004) << n;
  EXPECT_EQ(node_at(*st, 5)[2], 0);
  EXPECT_TRUE(has_message(*st, "Z座標を移動 合計4点を移動　（許容値で判定）"));
  // The moved node is found where it went: the index follows the move.
  EXPECT_EQ(value_of(*st, "near,1,0.5,-0.004"), 1);
  auto all = axis_nodes();
  EXPECT_EQ(value_of(*all, "near,4.2,0.1,0.3,1"), 4);
  EXPECT_EQ(node_at(*all, 4), (std::array<double, 3>{4.2, 0.1, 0.3}));
  EXPECT_TRUE(has_message(*all, "X～Z座標を移動"));
  // Move 7: the nearest node onto the line through the second nearest and itself, at x = 6.5.
  auto line = axis_nodes();
  add_node(*line, 20, 5, 2, 2);
  add_node(*line, 21, 6.4, 3, 4);
  select_nodes(*line, {20, 21, 12});
  EXPECT_EQ(value_of(*line, "snearx,6.5,0,0,7"), 21);
  const auto p = node_at(*line, 21);
  // nearest in x node 21 (6.4, 3, 4), second node 12 (7, 2, 3): t = (6.5 - 7) / (6.4 - 7)
  const double t = (6.5 - 7.0) / (6.4 - 7.0);
  EXPECT_DOUBLE_EQ(p[0], 7.0 + (6.4 - 7.0) * t);
  EXPECT_DOUBLE_EQ(p[1], 2.0 + (3.0 - 2.0) * t);
  EXPECT_DOUBLE_EQ(p[2], 3.0 + (4.0 - 3.0) * t);
  EXPECT_EQ(node_at(*line, 12), (std::array<double, 3>{7, 2, 3}));
  // Both at the same x: nothing moves.
  add_node(*line, 22, 7, 9, 9);
  select_nodes(*line, {12, 22});
  EXPECT_EQ(value_of(*line, "snearx,6.5,0,0,7"), 12);
  EXPECT_EQ(node_at(*line, 12), (std::array<double, 3>{7, 2, 3}));

  // The plane moves take a node exactly the tolerance away too; -10 moves as 10 does.
  for (const char* move : {"10", "-10"}) {
    auto plane = axis_nodes();
    add_node(*plane, 13, 20, 0, 0.01);
    select_nodes(*plane, {1, 2, 13});
    EXPECT_EQ(value_of(*plane, std::string("snearz,0,0,-0.5,") + move), 1) << move;
    for (int n : {1, 2, 13}) EXPECT_EQ(node_at(*plane, n)[2], -0.5) << move << " " << n;
    EXPECT_EQ(node_at(*plane, 5)[2], 0) << move;
    EXPECT_EQ(plane->mesh.sel_counters[2], 3) << move;
  }
}

// In a cylindrical system three given coordinates are compared in space; one axis is compared
// in the system, the angle by its arc at the node's radius; a spherical system finds no node
// along one axis.
TEST(NearestValue, CoordinateSystems) {
  auto st = empty_model(true);
  add_node(*st, 1, 10 * std::cos(20 * M_PI / 180), 10 * std::sin(20 * M_PI / 180), 0);  // r 10, 20 degrees
  add_node(*st, 2, 1 * std::cos(60 * M_PI / 180), 1 * std::sin(60 * M_PI / 180), 0);    // r 1, 60 degrees
  add_node(*st, 3, 0, 3, 5);  // r 3, 90 degrees
  st->mesh.coord_sys[0] = 11;
  EXPECT_EQ(value_of(*st, "near,0,3,4.5"), 3);
  EXPECT_FALSE(st->script_error);
  // Angle 0: node 1 is 20 degrees away at radius 10 (arc 3.49), node 2 60 degrees at radius 1
  // (arc 1.05), so node 2 is the nearer; by degrees alone node 1 would be.
  EXPECT_EQ(value_of(*st, "neary,0,0,0"), 2);
  // The angle of the found node in the system.
  EXPECT_NEAR(value_of(*st, "neary,0,0,0,y"), 60.0, 1e-9);
  st->mesh.coord_sys[0] = 12;
  value_of(*st, "nearz,0,0,5");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "ERROR ERROR No Nodes sellected. Z"));
}

TEST(NearestValue, RefusalsAndTheElementForm) {
  struct Case {
    const char* rest;
    const char* message;
    double value;
  } cases[] = {
      {"snearx,,1,1", "エラー　X座標　（入力3番目）設定して下さい", 1},
      {"neary,1,,1", "エラー　Y座標　（入力4番目）設定して下さい", 1},
      {"snear,1,1,1,7", "エラー　移動は　x,y,z  いずれかのみ可能です", -999},
      {"nearx,1,1,1,7", "エラー　移動は　選択点 のみ可能です", -999},
      {"near,1,1,1,10", "エラー　入力６番目の指定ミス　nearx や　snearx　などにてのみ利用可能です", -999},
      {"snear,1,1,1", "エラー　選択節点がありません。", -999},
  };
  for (const auto& c : cases) {
    auto st = axis_nodes();
    const double v = value_of(*st, c.rest);
    EXPECT_TRUE(st->script_error) << c.rest;
    EXPECT_TRUE(has_message(*st, c.message)) << c.rest;
    if (c.value != -999) {
      EXPECT_EQ(v, c.value) << c.rest;
    }
  }
  // Coincident nodes cannot be ranked.
  auto twin = axis_nodes();
  add_node(*twin, 30, 3, 0, 0);
  value_of(*twin, "near,3,0,0,,2");
  EXPECT_TRUE(has_message(*twin, "エラー　(全体系)同じ座標に点が存在しています 節点=30 3   節点=3 3"));
  // Fewer candidates than the order, and the hint of a side word.
  auto few = axis_nodes(true);
  select_nodes(*few, {1, 2});
  value_of(*few, "snear,1,0,0,,3");
  EXPECT_TRUE(has_message(*few, "ERROR ERROR No Nodes sellected. "));
  value_of(*few, "snearx,5,0,0,,1,pp");
  EXPECT_TRUE(has_message(*few, "ERROR ERROR No Nodes sellected.  Please note 8th input pp No Node Exist at location of larger value of Xcordinate 5.01."));
  value_of(*few, "snearx,0.5,0,0,,1,mm");
  EXPECT_TRUE(has_message(*few, "ERROR ERROR No Nodes sellected.  Please note 8th input mm No Node Exist at location of smaller value of Xcordinate 0.49."));
  // Elements: of two at the same distance the later one.
  auto el = axis_nodes();
  add_elem(*el, {1, 2});
  add_elem(*el, {3, 4});
  add_elem(*el, {5, 6});
  el->model.elem_attr[1][4] = 101;
  el->model.elem_attr[2][4] = 102;
  el->model.elem_attr[3][4] = 103;
  EXPECT_EQ(value_of(*el, "near,3.5,0,0,e"), 102);
  EXPECT_EQ(value_of(*el, "nearx,4.5,0,0,e"), 103);
  select_elems(*el, {1});
  EXPECT_EQ(value_of(*el, "snear,9,0,0,e"), 101);
  EXPECT_FALSE(el->script_error);
}

}  // namespace
