// Value functions that measure: distances, coordinate gaps, arc centres, selection extremes and
// attribute ranges, roots, digits, the node at a length along a chain, slopes and angles, and
// the parameter-change test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "script/names.h"
#include "script/script_state.h"
#include "script/terms.h"
#include "script/value_functions.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "value_statement.h"

namespace {

constexpr double kUndef = -123456789.0;

// Nodes 1..10 at x = 2(n-1) on the x axis, node 11 at (0, 0, 0)... (4, 2, 0) as node 12,
// node 13 at (4, 5, 0).
std::unique_ptr<State> chain(bool english = true) {
  auto st = make_test_state(2000, english);
  for (int n = 1; n <= 10; ++n) core::node_store(*st, n, {0, 2.0 * (n - 1), 0, 0});
  core::node_store(*st, 12, {0, 4, 2, 0});
  core::node_store(*st, 13, {0, 4, 5, 0});
  return st;
}

// Runs "temp,a,<rest>" and returns a.
using value_test::last;
using value_test::value_of;

TEST(ValueMeasures, DistancesGapsAndTheirFaults) {
  struct Case {
    const char* rest;
    double value;
    const char* part;  // part of the last message
    bool error;
  } cases[] = {
      {"kyori,1,4", 6, "Distance between node(1)  Node(4)　(2Points)", false},
      {"kyori,1,4,1", 6, "Distance between node(1)  Node(4)   Step=1", false},
      {"kyori,-1,-4", 6, "Step=0", false},
      {"kyorix,1,13", 4, "x coordinate ", false},
      {"disty,13,1", 5, "y coordinate ", false},
      {"kyori,xy,3,2,1,4", std::sqrt(8.0), ") Distance Between 2 nodes", false},
      {"kyori,xyz,5,6,7,node,1", std::sqrt(25.0 + 36 + 49), "(5.000E+00,6.000E+00,7.000E+00,) (0.000E+00,0.000E+00,0.000E+00,)", false},
      {"kyori,xy,node,1,node,20", kUndef, "ERROR Node20 Does not Eexist", true},
      {"kyori,xy,node,0,node,1", kUndef, "Error Node 0 Exceed Limitation otherwise not collect", true},
      {"kyori,1,20", kUndef, "Error  Node 1 or 20 exceed limitation of Max node Number", true},
      {"zahyoy,13,1", 5, "Gap between node(13)  Node(1)　(2Points)y coordinate ", false},
      {"coordinatex,node,13,2", 2, "Gap between node(13)  Node(2)", false},
      {"zahyo,13,1", kUndef, "Error coordinate xyz is acceptable", true},
      {"zahyox,13,20", kUndef, "Error  Node 20 is not defined", true},
  };
  for (const auto& c : cases) {
    auto st = chain();
    const double v = value_of(*st, c.rest);
    if (c.value == kUndef) {
      EXPECT_TRUE(v == kUndef || v == -999) << c.rest;
    } else {
      EXPECT_NEAR(v, c.value, 1e-9) << c.rest;
    }
    EXPECT_TRUE(has_message(*st, c.part)) << c.rest << ": " << last(*st);
    EXPECT_EQ(st->script_error, c.error) << c.rest;
  }
  // zahyo without a component names the fault first.
  auto st = chain();
  value_of(*st, "zahyo,13,1");
  EXPECT_TRUE(has_message(*st, "Error coordinate xyz is acceptable"));
}

TEST(ValueMeasures, GapInACylindricalSystemAndGlobalWithANegativeFirstNode) {
  auto st = chain();
  auto& cs = st->mesh.coord_sys;
  cs[0] = 11;  // cylindrical about the origin
  EXPECT_NEAR(script::skyori_get_2(*st, 1, 13, 1, 2), std::atan2(5.0, 4.0) * 180 / M_PI, 1e-9);
  EXPECT_NEAR(script::skyori_get_2(*st, 1, -13, 1, 2), 5.0, 1e-12);
  cs[0] = 12;
  EXPECT_EQ(script::skyori_get_2(*st, 1, 13, 1, 2), kUndef);
  EXPECT_TRUE(has_message(*st, "Error　node setting is wrong"));
}

TEST(ValueMeasures, ArcCentres) {
  auto st = chain();
  struct Case {
    std::int32_t kx;
    double x1, y1, x2, y2, value;
  } cases[] = {
      {1, 0, 0, 0, 6, 4}, {-1, 0, 0, 0, 6, -4}, {2, 0, 0, 0, 6, 3}, {102, -3, 0, 3, 0, 4}, {-102, -3, 0, 3, 0, -4},
      {101, -3, 0, 3, 0, 0}, {3, 0, 0, 0, 6, kUndef},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(script::chusin_rxy(*st, 1, c.kx, 5, c.x1, c.y1, c.x2, c.y2), c.value, 1e-12) << c.kx;
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(script::chusin_rxy(*st, 1, 1, 2, 0, 0, 0, 6), kUndef);
  EXPECT_EQ(last(*st), "Error too small R.  R must me greater than 3");
  EXPECT_EQ(script::chusin_rxy(*st, 1, 1, 2, 1, 1, 1, 1), kUndef);  // one point twice

  // The statement: nodes 1 (0,0) and 4 (6,0), radius 5, plane xy.
  struct Line {
    const char* rest;
    double value;
    const char* part;
  } lines[] = {
      {"rx,5,node,1,node,4", 3, "Node 1 Node 4 kx=1 ii=1"},
      {"ry,5,node,1,node,4", 4, "kx=2 ii=1"},
      {"ry,5,node,1,node,4,,ym", -4, "kx=-102 ii=-2"},
      {"ry,5,node,1,node,4,ym", -4, "kx=-102 ii=-2"},
      {"rx,5,0,0,0,6,,xm", -4, "(0,0)(0,6) kx=-1 ii=-1"},
      {"rx,5,0,0,0,6,,yp", 4, "kx=101 ii=2"},  // both centres at y = 3: the first
  };
  for (const auto& c : lines) {
    auto s = chain();
    EXPECT_NEAR(value_of(*s, c.rest), c.value, 1e-12) << c.rest;
    EXPECT_TRUE(has_message(*s, c.part)) << c.rest << ": " << last(*s);
    EXPECT_FALSE(s->script_error) << c.rest;
  }
  auto s = chain();
  value_of(*s, "ry,5,node,1,node,4,xz");
  EXPECT_TRUE(has_message(*s, "Error Please set xy or yz or blunc to 8th input"));
  auto m = chain();
  value_of(*m, "rx,5,node,1,node,44");
  EXPECT_TRUE(has_message(*m, "Error  Node 44 does not exist "));
}

TEST(ValueMeasures, SelectionExtremesAndAttributeRanges) {
  auto st = chain(false);
  for (int n : {1, 12, 13}) st->model.node_flag[std::size_t(core::node_index_of(*st, n))][2] = 1;
  EXPECT_NEAR(value_of(*st, "ymai_s"), 5, 1e-12);
  // The extent names no node: its node number stays empty at the end of the explanation.
  EXPECT_TRUE(last(*st).ends_with("選択節点の最大-最小中間 y 座標  節点番号=")) << last(*st);
  EXPECT_NEAR(value_of(*st, "ymax_s,2"), 2, 1e-12);
  EXPECT_NEAR(value_of(*st, "ymax_s,1,node"), 13, 1e-12);
  EXPECT_TRUE(has_message(*st, "選択節点で y 座標が最大の  節点番号=13"));
  // Attributes keep their sign.
  auto& m = st->model;
  const int attrs[3][3] = {{-4, 2, 1}, {2, 7, 1}, {3, 3, 2}};
  for (int e = 1; e <= 3; ++e) {
    m.elem_conn[std::size_t(e)][1] = 1;
    m.elem_conn[std::size_t(e)][2] = 2;
    for (int c = 1; c <= 3; ++c) m.elem_attr[std::size_t(e)][c] = attrs[e - 1][c - 1];
    m.elem_flag[std::size_t(e)][2] = 1;
  }
  m.elem_count = 3;
  EXPECT_EQ(value_of(*st, "matmax_s"), 7);
  EXPECT_TRUE(has_message(*st, "選択要素の最大材料値"));
  EXPECT_EQ(value_of(*st, "realmin_s"), -4);
  EXPECT_EQ(value_of(*st, "typemax_s"), 2);
  // The attribute words are known by their length and first three letters.
  EXPECT_EQ(value_of(*st, "REAXMIN_S"), -4);
  EXPECT_TRUE(last(*st).ends_with("選択要素の最小属性値")) << last(*st);
  EXPECT_EQ(value_of(*st, "typomax_s"), 2);
  EXPECT_TRUE(last(*st).ends_with("選択要素の最大TYPE値")) << last(*st);
  value_of(*st, "matxmax_s");  // nine letters: no material word, so an unknown name
  EXPECT_TRUE(st->script_error);
  EXPECT_FALSE(last(*st).ends_with("選択要素の最大材料値")) << last(*st);
  st->script_error = false;
  // The same names as terms of an expression (combined left to right).
  EXPECT_EQ(script::Buf_To_Float_2x(*st, 1, "matmax_s+realmin_s*10-typemin_s"), (7 - 4) * 10 - 1);
  EXPECT_FALSE(st->script_error);
  // Elements in the model, none selected: each form gives its start value, explained, no error.
  for (int e = 1; e <= 3; ++e) m.elem_flag[std::size_t(e)][2] = 0;
  struct Case {
    const char* word;
    double value;
    const char* expl;
  } cases[] = {
      {"realmax_s", -1000000, "選択要素の最大属性値"}, {"matmax_s", -1000000, "選択要素の最大材料値"},
      {"typemax_s", -1000000, "選択要素の最大TYPE値"}, {"realmin_s", 1000000, "選択要素の最小属性値"},
      {"matmin_s", 1000000, "選択要素の最小材料値"},   {"typemin_s", 1000000, "選択要素の最小TYPE値"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value_of(*st, c.word), c.value) << c.word;
    EXPECT_FALSE(st->script_error) << c.word;
    EXPECT_TRUE(has_message(*st, c.expl)) << c.word;
    EXPECT_FALSE(has_message(*st, "エラー　選択要素がありません。")) << c.word;
  }
}

TEST(ValueMeasures, RootsAndDigits) {
  struct Case {
    const char* rest;
    double value;
    bool error;
  } cases[] = {
      {"quadm,1,-3,2", 1, false},   {"quadp,1,-3,2", 2, false},   {"quadm,0,2,-4", 2, false},
      {"quadp,0,2,-4", 2, false},   {"quadp,1,2,1", -1, false},
      // No real root: the discriminant counts as 0; a = b = 0 gives 1. No message, the run goes on.
      // (so not the complex roots' real parts: the second root comes from the product).
      {"quadm,1,0,1", 0, false},    {"quadp,1,0,1", 0, false},    {"quadm,1,2,5", -5, false},
      {"quadp,1,2,5", -1, false},   {"quadp,-2,4,-3", 1.5, false}, {"quadm,-2,4,-3", 1, false},
      {"quadp,0,0,5", 1, false},    {"quadm,0,0,0", 1, false},
      {"digi_n,1392,3", 9, false},  {"digi_n,1392,1", 1, false},
      {"digi_n,91234,0", 5, false}, {"digi_n,00123,0", 5, false}, {"digi_n,1392", 4, false},
      {"digi_n,1392,5", kUndef, true}, {"digi_n,,1", kUndef, true},
  };
  for (const auto& c : cases) {
    auto st = chain();
    const double v = value_of(*st, c.rest);
    if (!c.error) {
      EXPECT_NEAR(v, c.value, 1e-12) << c.rest;
    }
    EXPECT_EQ(st->script_error, c.error) << c.rest << ": " << last(*st);
  }
  auto st = chain();
  dispatch_line(*st, 1, "temp,i,47.6");
  EXPECT_EQ(value_of(*st, "digi_n,i,1"), 4);
  value_of(*st, "digi_n,1392,5");
  EXPECT_EQ(last(*st), "ERROR 4th Input must be between 1 to 4 Otherwise 3th input is too small.");
  auto ja = chain(false);
  value_of(*ja, "quadm,1,-3,2");
  EXPECT_TRUE(has_message(*ja, "（次の方程式の解（小さい方）を変数化します 1*x*x　-3　*x2=0"));
  // The routines behind them: the same numbers, the smaller and the larger root.
  EXPECT_EQ(script::Eqa2am(1, 0, 1), 0.0);
  EXPECT_EQ(script::Eqa2ap(1, 0, 1), 0.0);
  EXPECT_EQ(script::Eqa2am(0, 0, 7), 1.0);
  EXPECT_EQ(script::Eqa2am(2, 2, -12), -3.0);
  EXPECT_EQ(script::Eqa2ap(2, 2, -12), 2.0);
  // The confirmation of an equation without a real root is the ordinary one.
  value_of(*ja, "quadp,1,0,1");
  EXPECT_FALSE(ja->script_error);
  EXPECT_NE(last(*ja).find("（次の方程式の解（大きい方）を変数化します 1*x*x　0　*x1=0"), std::string::npos) << last(*ja);
}

TEST(ValueMeasures, NodeAtALengthAlongAChain) {
  auto st = chain(false);
  EXPECT_EQ(value_of(*st, "nkyori,15,1,10"), 9);  // 14 <= 15 < 16, equal gaps take the later node
  EXPECT_TRUE(has_message(*st, "（節点において　距離で設定)  9"));
  EXPECT_EQ(value_of(*st, "nkyori,14.5,1,10"), 8);
  EXPECT_EQ(value_of(*st, "nkyori,15,-1,10"), 9);
  EXPECT_TRUE(has_message(*st, " 起点からショートカット距離"));
  EXPECT_EQ(value_of(*st, "ndis,5,10,1"), 7);  // downwards: 4 <= 5 < 6, equal gaps
  EXPECT_EQ(value_of(*st, "nkyori,99,1,10"), 0);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(st->model.node_flag[std::size_t(n)][2], 0);  // selection left alone
  // The walk ends at the first gap in the chain, however far the end number lies.
  value_of(*st, "nkyori,30,9,2000000000");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last(*st), "エラー節点が存在しません10 11");
  // A selection line with nkyori in item 1 selects the node found.
  st->script.script_items[1] = "nkyori";
  st->script.script_items[3] = "15";
  st->script.script_items[4] = "1";
  st->script.script_items[5] = "10";
  for (int k : {6, 7}) st->script.script_items[std::size_t(k)].clear();
  st->script_error = false;
  EXPECT_EQ(script::set_nsel_nkyori(*st, 1), 9);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(st->model.node_flag[std::size_t(n)][2], n == 9 ? 1 : 0);
}

TEST(ValueMeasures, SlopesAndAngles) {
  auto st = chain();
  // Node 1 (0,0,0), node 12 (4,2,0), node 3 (4,0,0).
  EXPECT_NEAR(value_of(*st, "tan,node,1,12"), 0.5, 1e-12);
  EXPECT_TRUE(has_message(*st, "LINE 1-12"));
  EXPECT_NEAR(value_of(*st, "tan,node,1,12,y-x"), 2, 1e-12);
  EXPECT_NEAR(value_of(*st, "-tang,node,1,12"), -0.5, 1e-12);
  EXPECT_NEAR(value_of(*st, "btan,node,1,12"), 2, 1e-12);
  EXPECT_NEAR(value_of(*st, "kaku,node,1,12"), std::atan(0.5) * 180 / M_PI, 1e-12);
  EXPECT_NEAR(value_of(*st, "-kaku,node,1,12"), -std::atan(0.5) * 180 / M_PI, 1e-12);
  EXPECT_NEAR(value_of(*st, "abstan,node,12,13,y-x"), 0, 1e-12);
  EXPECT_NEAR(value_of(*st, "kaku,node,3,12"), 90, 1e-12);
  EXPECT_NEAR(value_of(*st, "-kaku,node,3,12"), -90, 1e-12);
  // A zero denominator gives the stand-in slope, whatever the form's sign.
  EXPECT_EQ(value_of(*st, "tan,node,3,12"), 1e20);
  EXPECT_EQ(value_of(*st, "-tan,node,3,12"), 1e20);
  EXPECT_FALSE(st->script_error);
  // Two nodes at one place: both gaps are 0, so every form has a zero denominator.
  core::node_store(*st, 14, {0, 4, 2, 0});  // where node 12 is
  struct Same {
    const char* keyword;
    double value;
  } same[] = {{"tan", 1e20},    {"-tan", 1e20}, {"tang", 1e20}, {"-tang", 1e20}, {"abstan", 1e20},
              {"-abstan", 1e20}, {"btan", 1e20}, {"-btan", 1e20}, {"kaku", 90},    {"-kaku", -90}};
  for (const auto& c : same) {
    EXPECT_EQ(value_of(*st, std::string(c.keyword) + ",node,12,14"), c.value) << c.keyword;
    EXPECT_FALSE(st->script_error) << c.keyword << ": " << last(*st);
    EXPECT_TRUE(last(*st).ends_with("LINE 12-14")) << c.keyword << ": " << last(*st);
  }
  value_of(*st, "tan,1,12");
  EXPECT_EQ(last(*st), "エラー　node と　2節点を　設定願います　tan");
  value_of(*st, "tan,node,0,12");
  EXPECT_EQ(last(*st), "Error　Node0 or 12 does not Exist.");
}

TEST(ValueMeasures, ParameterChange) {
  auto st = chain(false);
  dispatch_line(*st, 1, "param,p,3");
  auto& nm = st->script.names;
  const std::int32_t j = script::jtarget_j(*st, "p", 0);
  ASSERT_GE(j, 1);
  struct Case {
    bool changed, startup;
    const char* rest;
    double value;
  } cases[] = {
      {false, false, "p,change", 0}, {true, false, "p,change", 1},          {false, true, "p,change,kido", 1},
      {false, false, "p,change,kido", 0}, {true, false, "p,change,kido_only", 0}, {false, true, "P,change,kido_only", 1},
  };
  for (const auto& c : cases) {
    nm.para_changed[std::size_t(j)] = c.changed ? 1 : 0;
    st->script.values.startup_run_flag = c.startup;
    EXPECT_EQ(value_of(*st, c.rest), c.value) << c.rest;
  }
  EXPECT_TRUE(has_message(*st, "（パラメータp 起動検知で決定  初回起動時=1 それ以外=0)  1"));
}

}  // namespace
