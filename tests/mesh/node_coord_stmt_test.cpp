// Node-coordinate statements (xxn(5)=..., xyzj(7)=...) and period references (10.xy).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_coord_stmt.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"

namespace {

// `want` is in global x, y, z even when the script has switched to a cylindrical system. The 1e-9
// tolerance absorbs the rounding of the sine and cosine conversions.
void expect_at(State& st, int n, std::array<double, 3> want, const std::string& what) {
  const auto got = node_at(st, n);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[std::size_t(a)], want[std::size_t(a)], 1e-9) << what << " axis " << a;
}

// Script angles are in degrees. In the cylindrical xyzn(3),1,2,3 case the values are radius 1,
// angle 2 degrees and height 3, so the global point is (cos 2°, sin 2°, 3).
constexpr double kRad = 3.141592653589793 / 180.0;

// The n forms follow the active system and the j forms stay global. Node 5 at (0, 5, 2) is radius
// 5 at 90 degrees in `cyl`, so xxn(5)=10 moves it to (0, 10, 2), while xxj(5)=10 gives (10, 5, 2).
TEST(NodeCoordStatements, StatementsSetCoordinates) {
  struct Case {
    const char* lines;
    int node;
    std::array<double, 3> at;
    // Total nodes after the script, which tells a changed node from a created one: yyj(7) beside
    // an existing node 1 must give 2.
    int count;
  } cases[] = {
      {"node,5,1,2,3\ntemp,xxn(5),2.5", 5, {2.5, 2, 3}, 1},
      {"node,5,1,2,3\nXXN(5)=7", 5, {7, 2, 3}, 1},
      {"node,5,1,2,3\ntemp,k,5\ntemp,zzn(k),k*2", 5, {1, 2, 10}, 1},
      {"node,5,0,5,2\ncyl,0,0,0\ntemp,xxn(5),10", 5, {0, 10, 2}, 1},  // radius 10, same angle and height
      {"node,5,0,5,2\ncyl,0,0,0\ntemp,yyn(5),180", 5, {-5, 0, 2}, 1},
      {"node,5,0,5,2\ncyl,0,0,0\ntemp,xxj(5),10", 5, {10, 5, 2}, 1},
      {"node,1,0,0,0\ntemp,yyj(7),4", 7, {0, 4, 0}, 2},  // creates the node
      {"temp,xyzj(7),1,2,3", 7, {1, 2, 3}, 1},
      {"node,3,9,9,9\ncyl,0,0,0\ntemp,xyzn(3),1,2,3", 3, {std::cos(2 * kRad), std::sin(2 * kRad), 3}, 1},
      {"node,3,9,9,9\nsph,0,0,0\ntemp,xyzj(3),1,2,3", 3, {1, 2, 3}, 1},  // always-global forms work there
      // Period references.
      {"node,10,1,1,1\ntemp,10.xy,4,5", 10, {4, 5, 1}, 1},
      {"node,10,1,1,1\ntemp,10.XZ,4,5", 10, {4, 1, 5}, 1},
      {"temp,n,4\ntemp,n*2+2.xyz,7,8,9", 10, {7, 8, 9}, 1},  // creates node 10
      {"node,10,0,5,0\ncyl,0,0,0\ntemp,10.x,2", 10, {0, 2, 0}, 1},
  };
  // A fresh state per case keeps nodes, variables and the coordinate system of one script out of
  // the next.
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string(c.lines) + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.lines << ": " << messages(*st).back();
    expect_at(*st, c.node, c.at, c.lines);
    EXPECT_EQ(st->model.node_count, c.count) << c.lines;
  }
}

TEST(NodeCoordStatements, ReportsAreTheSameInBothLanguages) {
  // The expected text is one string for both languages. In the xyzn case it names only x and its
  // value 1, though the coordinates at its end show that all three were set.
  struct Case {
    const char* lines;
    const char* message;
  } cases[] = {
      {"node,5,1,2,3\ntemp,xxn(5),2.5", "節点5　xxn　座標を修正します節点番号=5　節点数=1  座標 (2.50E+00, 2.00E+00, 3.00E+00)"},
      {"temp,yyj(7),4", "節点7　yyj　座標を新規で設定します 節点番号=7　節点数=1  座標 (0.00E+00, 4.00E+00, 0.00E+00)"},
      {"node,3,9,9,9\ntemp,xyzn(3),1,2,3", "節点3　x　座標設定を 1.000E+00 修正します節点番号=3　節点数=1  座標 (1.00E+00, 2.00E+00, 3.00E+00)"},
  };
  for (bool english : {true, false}) {
    for (const auto& c : cases) {
      auto st = make_test_state(2000, english);
      run_script(*st, std::string(c.lines) + "\nend\n");
      const auto msgs = messages(*st);
      // Guards the unsigned `size() - 2` below, which would wrap with fewer than two messages. The
      // report is second to last because one more message follows it.
      ASSERT_GE(msgs.size(), 2u);
      EXPECT_EQ(msgs[msgs.size() - 2], c.message) << c.lines;
    }
  }
  // The statement names the node after its item.
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,yyj(7),4\nend\n");
  // Stops before entry 1 is read if no name was recorded; the name list is used from index 1.
  ASSERT_EQ(st->mesh.node_name_count, 1);
  EXPECT_EQ(st->mesh.node_name_list[1].name, "yyj(7)");
  EXPECT_EQ(st->mesh.node_name_list[1].node_number, 7);
}

// The node limit in the messages is 6000 for a state built with 2000, and 6000 itself is already
// refused. A lone `10.y` is refused as a target, although the reading test below accepts it.
TEST(NodeCoordStatements, RefusedStatementsChangeNothing) {
  struct Case {
    bool english;
    const char* lines;
    const char* error;
    // Nodes left afterwards: 1 where the script defines node 5 first, otherwise 0, so a refused
    // statement must not create its node.
    int count;
  } cases[] = {
      {true, "temp,xyzn(7),1,2,3", "Error Error 7 has not defined yet", 0},
      {false, "temp,xyzn(7),1,2,3", "エラー　節点7が未定義です", 0},
      {true, "node,5,1,1,1\nsph,0,0,0\ntemp,xxn(5),3", "エラー　球座標など　利用できません", 1},
      {true, "sph,0,0,0\ntemp,yyn(8),3", "エラー　球座標など　利用できません", 0},
      {true, "temp,xxj(0),3", "Error Error Node Number must be greater than 0.　　amd must be less than 6000", 0},
      {false, "temp,6000.x,3", "エラー   節点番号は、正の整数でないといけません。 上限値を超えても行けません6000", 0},
      {true, "temp,10.y,3", "Error Error illegal usage of period", 0},
      {false, "temp,1.2.x,3", "エラー　ピリオドは一度しか利用できません", 0},
      {true, "sph,0,0,0\ntemp,10.x,3", "Error Error illegal usage of period", 0},
      {true, "temp,sin(a),3", "ERROR ERROR temporary sin(a) is wrong", 0},
      {false, "temp,sin(a),3", "エラー　変数 sin(a) に問題があります。", 0},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(c.lines) + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.lines;
    // The error must be the very last message, so the `end` line after it may not list anything
    // more.
    EXPECT_EQ(messages(*st).back(), c.error) << c.lines;
    EXPECT_EQ(st->model.node_count, c.count) << c.lines;
  }
  // The node count cannot show a moved node, so the spherical case runs again to compare the
  // coordinates of node 5.
  auto st = make_test_state(2000, true);
  run_script(*st, "node,5,1,1,1\nsph,0,0,0\ntemp,xxn(5),3\nend\n");
  expect_at(*st, 5, {1, 1, 1}, "spherical");
}

TEST(NodeCoordStatements, ReadingPeriodReferences) {
  auto st = make_test_state(2000, true);
  run_script(*st, "node,10,0,5,2\nend\n");
  // Failures return the same number whether or not they are reported, so only the message count
  // against this baseline shows that a refusal was silent.
  const std::size_t listed = messages(*st).size();
  EXPECT_EQ(mesh::period_check_get(*st, 1, "10.x"), 0.0);
  EXPECT_EQ(mesh::period_check_get(*st, 1, "10.Z"), 2.0);
  // Sets the system directly instead of running a script line. With 11 in the first entry, node 10
  // at (0, 5, 2) reads as radius 5 and angle 90 degrees; 12 below is spherical and 0 global.
  st->mesh.coord_sys = {11, 0, 0, 0, 0, 0, 0};
  EXPECT_NEAR(mesh::period_check_get(*st, 1, "10.x"), 5.0, 1e-12);
  EXPECT_NEAR(mesh::period_check_get(*st, 1, "10.y"), 90.0, 1e-12);
  st->mesh.coord_sys[0] = 12;
  // -123456789 is the "no value" result, so a caller has to compare with it before using the
  // number as a coordinate.
  EXPECT_EQ(mesh::period_check_get(*st, 1, "10.x"), -123456789.0);
  EXPECT_EQ(messages(*st).size(), listed) << "no message in a spherical system";
  EXPECT_EQ(mesh::period_check_get(*st, 1, "abc"), -123456789.0);
  EXPECT_EQ(messages(*st).size(), listed) << "no period: no message";

  struct Case {
    const char* ref;
    const char* error;
  } cases[] = {
      {"11.x", "Error Error 11 has not defined yet"},
      {"10.w", "Error Error illegal usage of period"},
      {"1.0.x", "Error Error illegal usage of period"},
  };
  st->mesh.coord_sys[0] = 0;
  for (const auto& c : cases) {
    st->forms.form1_busy.Edit11.visible = false;  // let every error be listed
    // All cases share one state, so both flags are cleared to keep the previous case's error from
    // carrying over.
    st->script_error = st->stop_flag = false;
    EXPECT_EQ(mesh::period_check_get(*st, 1, c.ref), -123456789.0) << c.ref;
    EXPECT_EQ(messages(*st).back(), c.error) << c.ref;
  }
}

// Words are replaced in either letter case by the node's coordinate as text, with nothing put
// between neighbours: `zmotymot` becomes -2.2500 directly followed by 12345.7000. The text is
// rounded: 0.0004 becomes 0.0, -0.0002 keeps its sign as -0.0, and 12345.678 becomes 12345.7000.
TEST(NodeCoordStatements, CoordinateWordsInAText) {
  auto st = make_test_state(2000, true);
  run_script(*st, "node,1,1.5,0.0004,0\nnode,2,-0.0002,12345.678,-2.25\nend\n");
  EXPECT_EQ(mesh::henkan_from_xmot_z(*st, 1, "2*XMOT+ymot"), "2*1.5000+0.0");
  EXPECT_EQ(mesh::henkan_from_xmot_z(*st, 2, "xmot,ymot,zmot,zmotymot"), "-0.0,12345.7000,-2.2500,-2.250012345.7000");
  EXPECT_EQ(mesh::henkan_from_xmot_z(*st, 2, "no words"), "no words");
}

}  // namespace
