// Line geometry value functions: intersections of two lines, shifted lines and fillets, the foot
// of a perpendicular, and the intersections of a line with a circle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/node_table.h"
#include "core/state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "value_statement.h"

namespace {

constexpr double kUndef = -123456789.0;

// Nodes 1 (0,0), 2 (10,10), 3 (0,10), 4 (10,0), 5 (0,5), 6 (0,8).
std::unique_ptr<State> square() {
  auto st = make_test_state(2000, false);
  const double xy[6][2] = {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {0, 5}, {0, 8}};
  for (int n = 1; n <= 6; ++n) core::node_store(*st, n, {0, xy[n - 1][0], xy[n - 1][1], 0});
  return st;
}

using value_test::last;
using value_test::value_of;

TEST(ValueLines, IntersectionsOfTwoLines) {
  struct Case {
    const char* rest;
    double value;
  } cases[] = {
      {"kouten_x,node,1,2,node,3,4", 5},
      {"kouten_y,node,1,2,node,3,4", 5},
      {"kouten_x,0,0,1,0,10,-1", 5},
      {"kouten_x,nk,1,1,nk,3,-1", 5},
      {"kowten_x,0,0,45,0,10,-45", 5},
      // Angle 0 stands for a line parallel to the second axis, in either line and in the koutem
      // forms; 180 is a horizontal line, 90 only a very steep one (tan of 90 degrees).
      {"kowten_x,0,0,0,0,3,45", 0},
      {"kowten_y,5,0,0,0,0,45", 5},
      {"kowten_y,0,0,45,3,0,0", 3},
      {"koutem_x,0,2,180,4,0,0", 4},
      {"kowten_y,5,0,90,0,0,45", 5},
      {"kouten_y,0,0,1,x=4", 4},
      {"kouten_x,0,0,2,y=4", 2},
      {"kouten_x,x=3,,,0,1,1", 3},
      {"kouten_y,node,5,6,0,2,1", 2},      // line 1 through two nodes of one x
      {"kouten_x,node,1,1,0,5,2", -2.5},   // two nodes at one place: slope 0 through the node
      {"kouten_y,0,5,2,node,2,2", 10},
      {"kowten_x,10,0,180,0,10,0,1,1", 1},    // corner of the two axes, both shifted by 1 inwards
      {"kouten_x,node,4,1,node,3,1,1,1", 1},  // the same corner through nodes
      {"sessen_rx,node,4,1,node,3,1,2,cen", 2},
      {"sessen_ry,node,4,1,node,3,1,2,cen", 2},
      {"sessen_rx,node,4,1,node,3,1,2", 2},    // the fillet touches the x axis at (2, 0)
      {"sessen_ry,node,4,1,node,3,1,2", 0},
      {"sewsen_rx,0,5,0,5,0,180,2,2", 2},
      // Equal slopes: a second coordinate is still given, with line 1 turned to slope 2.
      {"kouten_y,0,0,1,0,5,1", 10},
      {"kouten_py,nk,1,1,nk,3,1", 20},

  };
  for (const auto& c : cases) {
    auto st = square();
    EXPECT_NEAR(value_of(*st, c.rest), c.value, 1e-6) << c.rest << ": " << last(*st);
    EXPECT_FALSE(st->script_error) << c.rest << ": " << last(*st);
  }
  // Line 2 x=c against a vertical line 1: the stand-in slope gives a number, and the run goes on.
  auto vertical = square();
  EXPECT_EQ(value_of(*vertical, "kouten_y,x=3,,,x=5"), 2 * 1.05e20) << last(*vertical);
  EXPECT_FALSE(vertical->script_error) << last(*vertical);
  auto st = square();
  value_of(*st, "kouten_x,node,1,2,node,3,4");
  const std::string m = last(*st);
  EXPECT_NE(m.find("直線1-2　 直線Ⅰ("), std::string::npos) << m;
  EXPECT_NE(m.find("　直線3-4 　直線Ⅱ("), std::string::npos) << m;
  EXPECT_NE(m.find("正負認識あり 交点X値=5.000E+00 交点X値=5.000E+00 "), std::string::npos) << m;
}

TEST(ValueLines, ParallelLinesAndOtherFaults) {
  struct Case {
    const char* rest;
    const char* message;
  } cases[] = {
      {"kouten_x,0,0,1,0,5,1", "エラー　２直線の傾きが同じです"},
      {"kowten_y,0,0,0,5,0,0", "エラー　２直線の傾きが同じです"},  // 1.05e20 + 1 is 1.05e20
      {"kouten_y,node,5,6,node,1,3", "エラー　２直線の傾きが同じです"},  // two lines of one x
      {"kouten_x,0,0,0,y=4", "エラー　傾きが０では計算できません"},
      {"kouten_q,0,0,1,0,5,2", "エラー　記述命令 kouten_q が不適切です"},
      {"sessen_q,0,0,1,0,5,2", "エラー　記述命令 sessen_q が不適切です 　　　sessen_rx sessen_rp　が記述可能です"},
      {"kouten_x,nk,9,1,0,5,2", "エラー　　節点9が存在しません"},
      {"kouten_x,node,1,9,0,5,2", "エラー　　節点9が存在しません"},
      {"kouten_x,0,0,1,node,0,2", "エラー　節点0　または　2が存在しません"},
  };
  for (const auto& c : cases) {
    auto st = square();
    value_of(*st, c.rest);
    EXPECT_TRUE(st->script_error) << c.rest;
    EXPECT_EQ(last(*st), c.message) << c.rest;
  }
}

TEST(ValueLines, TangentPointsAndCircles) {
  struct Case {
    const char* rest;
    double value;
  } cases[] = {
      {"sessen_px,0,0,0,3,4", 3},
      {"sessen_py,0,0,0,3,4", 0},
      {"sessen_px,0,0,0,3,4,hankei", 4},
      {"sessen_px,0,0,1,node,3", 5},
      {"kouten_rx,0,0,0,0,0,5,,xmin", -5},
      {"kouten_rx,0,0,0,0,0,5,xmax", 5},
      {"kouten_rxm,0,0,0,0,0,5", -5},
      {"kouten_rxp,0,0,0,0,0,5", 5},
      {"kouten_ry,x=3,,,0,0,5,,ymax", 4},
      {"kouten_ry,x=3,,,0,0,5,ymin", -4},
      {"kouten_ry,x=3,,,0,0,5,ymax,ymin", 4},  // ymax is looked for in both items first
      {"kouten_rx,y=3,,,0,0,5,,xmin", -4},
      {"kouten_ry,y=3,,,0,0,5", 3},
      {"kouten_rypp,0,0,1,0,0,5", 5 / std::sqrt(2.0)},
      {"kouten_rymm,0,0,1,0,0,5", -5 / std::sqrt(2.0)},
      {"kouten_rx,0,0,1,0,0,5,ymax", 5 / std::sqrt(2.0)},
      {"kouten_ry,0,0,-1,0,0,5,xmin", 5 / std::sqrt(2.0)},
      {"kouten_rx,0,5,0,0,0,5,min", 0},  // a tangent line
      // A line that misses the circle counts as touching it, at the foot of the perpendicular from
      // the centre; so does a radius of 0, and a negative radius is its size.
      {"kouten_rx,0,6,0,0,0,5,min", 0},
      {"kouten_rxp,0,0,1,4,0,1", 2},
      {"kouten_rym,0,0,1,4,0,1", 2},
      {"kouten_rx,0,0,0,0,0,0,min", 0},
      {"kouten_rxp,0,0,0,0,0,-5", 5},
  };
  for (const auto& c : cases) {
    auto st = square();
    EXPECT_NEAR(value_of(*st, c.rest), c.value, 1e-6) << c.rest << ": " << last(*st);
    EXPECT_FALSE(st->script_error) << c.rest << ": " << last(*st);
  }
  struct Fault {
    const char* rest;
    const char* message;
  } faults[] = {
      {"sessen_px,0,0,0,3,0", "エラー　円弧中心は直線Ⅰの線上にあり　接線を作成できません(円弧径０)"},
      {"kouten_rx,0,0,0,0,0,5", "エラー  xmin ymin 　記述がない可能性があります" "kouten_rx"},
      {"kouten_rx,x=3,,,0,0,5,,ymax", "エラー  ymin ymax 　記述がない可能性があります" "kouten_rx"},
      {"kouten_rx,0,0,0,node,9,5,min", "エラー　節点9が存在しません"},
  };
  for (const auto& c : faults) {
    auto st = square();
    value_of(*st, c.rest);
    EXPECT_TRUE(st->script_error) << c.rest;
    EXPECT_EQ(last(*st), c.message) << c.rest;
  }
  auto st = square();
  value_of(*st, "kouten_rx,0,0,0,0,0,5,,xmin");
  EXPECT_NE(last(*st).find("交点X値小 　 直線Ⅰ("), std::string::npos) << last(*st);
  EXPECT_NE(last(*st).find("  2つ目 円弧-0,0 半径=5"), std::string::npos) << last(*st);
}

}  // namespace
