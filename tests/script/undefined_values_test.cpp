// Value functions that cannot determine a value, run as scripts: the value is the undefined
// -123456789 (or the stand-in slope and angle of a vertical line), the confirmation says why,
// and the run goes on so that the script can branch on the value.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

constexpr double kUndef = -123456789.0;

// Runs `lines`, then a branch on a (r = 1 when a is undefined) and a last line that must run.
void run_and_branch(State& st, const std::string& lines) {
  run_script(st, lines + "temp,r,0\nif,a=-123456789,then,begin\ntemp,r,1\nendif\ntemp,done,1\nend\n");
}

TEST(UndefinedValues, MissingEntitiesAndEmptyModelsLeaveTheRunGoing) {
  struct Case {
    bool english;
    const char* lines;  // the statement sets a
    const char* note;   // part of the confirmation of the statement
  } cases[] = {
      {true, "temp,a,nodex,10\n", " Node 10 Does not Exist  set to -123456789"},
      {false, "temp,a,nodey,10\n", "Node 10 does not exist so set to -123456789"},
      {true, "temp,a,nodez,1,10,9\n", " Node 1 Does not Exist  set to -123456789"},
      {true, "temp,a,elemx,3\n", " Elem 3 Does not Exist  set to -123456789"},
      {false, "temp,a,elemy,3\n", "elem 3 does not exist so set to -123456789"},
      {false, "temp,a,elemz,3,5\n", "Elem 3 does not exist so set to -123456789"},
      // A node range in a spherical system has no coordinates of its own.
      {true, "node,2,0,1,0\nsph,0,0,0\ntemp,a,nodey,1,2\n", " Node 1 Does not Exist  set to -123456789"},
      // No element in the model: no attribute range.
      {true, "temp,a,matmax_s\n", "Maxmum Material Number at sellected element"},
      {false, "temp,a,realmin_s\n", "選択要素の最小属性値"},
      // A line x=c beside the circle: no intersection.
      {false, "temp,a,kouten_ry,x=6,,,0,0,5,,ymax\n", "エラー　円に交差しません"},
      {true, "temp,a,kouten_rx,y=-7,,,0,0,5,,xmax\n", "エラー　円に交差しません"},
      // A second line x=c asked for its first coordinate, or y=c for its second.
      {true, "temp,a,kouten_x,0,0,1,x=4\n", "　 直線Ⅰ("},
      {false, "temp,a,kouten_y,0,0,1,y=4,,,z-x\n", "傾=1.00E+00  z-x"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_and_branch(*st, std::string("node,1,0,0,0\n") + c.lines);
    EXPECT_FALSE(st->script_error) << c.lines << messages(*st).back();
    EXPECT_EQ(var(*st, "a"), kUndef) << c.lines;
    EXPECT_EQ(var(*st, "r"), 1.0) << c.lines;
    EXPECT_EQ(var(*st, "done"), 1.0) << c.lines;
    EXPECT_TRUE(has_message(*st, c.note)) << c.lines;
  }
}

TEST(UndefinedValues, VerticalLinesGiveTheStandInSlopeAndAngle) {
  struct Case {
    const char* keyword;
    double value;
  } cases[] = {
      {"tan", 1e20}, {"-tan", 1e20}, {"tang", 1e20}, {"-abstan", 1e20}, {"kaku", 90}, {"-kaku", -90},
      {"btan", 0},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    // Nodes 1 and 2 share x: the line is parallel to the y axis.
    run_script(*st, std::string("node,1,3,0,0\nnode,2,3,4,0\ntemp,a,") + c.keyword + ",node,1,2\ntemp,done,1\nend\n");
    EXPECT_FALSE(st->script_error) << c.keyword;
    EXPECT_EQ(var(*st, "a"), c.value) << c.keyword;
    EXPECT_EQ(var(*st, "done"), 1.0) << c.keyword;
    EXPECT_TRUE(has_message(*st, "LINE 1-2")) << c.keyword;
  }
  // A line parallel to the first axis has no finite inverse slope either.
  auto st = make_test_state(2000, true);
  run_script(*st, "node,1,0,2,0\nnode,2,5,2,0\ntemp,a,-btan,node,1,2\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "a"), 1e20);
}

TEST(UndefinedValues, DegenerateGeometryGivesTheStandInNumbers) {
  struct Case {
    bool english;
    const char* lines;  // the statement sets a
    double value;
    const char* note;  // part of the confirmation of the statement
  } cases[] = {
      // Two nodes at one place: a zero denominator, so the stand-in slope and angle.
      {true, "node,2,0,0,0\ntemp,a,tan,node,1,2\n", 1e20, "LINE 1-2"},
      {false, "node,2,0,0,0\ntemp,a,-kaku,node,1,2\n", -90, "直線1-2"},
      // A line that misses the circle: both points are the foot of the perpendicular, (0, 6).
      {true, "temp,a,kouten_rx,0,6,0,0,0,5,min\n", 0, "交点X値小 "},
      {false, "temp,a,kouten_rypp,0,6,0,0,0,5\n", 6, "Yが大きい方の　交点Y値 "},
      // An equation without a real root: its discriminant counts as 0.
      {true, "temp,a,quadm,1,0,1\n", 0, "（次の方程式の解（小さい方）を変数化します 1*x*x　0　*x1=0"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string("node,1,0,0,0\n") + c.lines + "temp,done,1\nend\n");
    EXPECT_FALSE(st->script_error) << c.lines << messages(*st).back();
    EXPECT_EQ(var(*st, "a"), c.value) << c.lines;
    EXPECT_EQ(var(*st, "done"), 1.0) << c.lines;
    EXPECT_TRUE(has_message(*st, c.note)) << c.lines;
    EXPECT_FALSE(has_message(*st, "エラー")) << c.lines;
  }
}

}  // namespace
