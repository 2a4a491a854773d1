// The nearest-point value functions: the node (or element) nearest to a point, its coordinate,
// the k-th nearest, one side of the point, and the moves.
#include <gtest/gtest.h>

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
  // Move 7: onto x = 5.5 and onto the line through the next two nodes.
  auto line = axis_nodes();
  add_node(*line, 20, 5, 2, 2);
  add_node(*line, 21, 6.4, 3, 4);
  select_nodes(*line, {20, 21, 12});
  EXPECT_EQ(value_of(*line, "snearx,6.5,0,0,7"), 21);
  const auto p = node_at(*line, 21);
  EXPECT_DOUBLE_EQ(p[0], 6.5);
  // next nearest in x: node 12 (7, 2, 3), then node 20 (5, 2, 2): at x = 6.5, y = 2, z = 2.75
  EXPECT_DOUBLE_EQ(p[1], 2.0);
  EXPECT_DOUBLE_EQ(p[2], 2.75);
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
      {"near,1,1,1,10", "エラー　節点移動は　XYZいずれか一つの座標についてのみ実施できます　Nearxなど", -999},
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
  EXPECT_TRUE(has_message(*twin, "エラー　(全体系)同じ座標に点が存在しています 節点=3,30"));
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
