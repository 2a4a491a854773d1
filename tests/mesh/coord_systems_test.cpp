// Coordinate-system commands: global, cylindrical (both forms), spherical, the local-system
// table and its limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_toprow.h"
#include "script/messages.h"
#include "script/script_state.h"

namespace {

// Runs short scripts against a fresh State and checks what they leave in the mesh, the model and
// the message list. The current system sits in mesh.coord_sys: entry 0 is the type (0 global, 11
// cylindrical, 12 spherical), 1 to 3 the origin, 4 to 6 the stored angles. Definitions also fill
// rows of mesh.zahyou_table from row 1, with the count in cyl_sys_count[1]. Node positions are
// read back by node_at and compared through expect_near3, against either literal points or the
// result of cylindrical_to_global.
constexpr double kPi = 3.141592653589793;

// Global point of (r, theta, z) in a system with origin o and stored angles a, b, c (degrees),
// worked out independently of the program: turn about x by a, about y by b, about z by c.
std::array<double, 3> cylindrical_to_global(double r, double th, double z, std::array<double, 3> o, double a,
                                            double b, double c) {
  const double rad = kPi / 180.0;
  double p = r * std::cos(th * rad), q = r * std::sin(th * rad), s = z;
  // The turns must stay in the order x, y, z, since each uses the previous result. For positive
  // stored angles the x and z turns run against the right-hand rule while the y turn follows it,
  // so the signs differ on purpose. With a = -90 and the point (1, 90, 0): q = 1 gives q1 = 0 and
  // s1 = 1, hence global (0, 0, 1).
  const double q1 = q * std::cos(a * rad) + s * std::sin(a * rad);
  const double s1 = -q * std::sin(a * rad) + s * std::cos(a * rad);
  const double p2 = p * std::cos(b * rad) + s1 * std::sin(b * rad);
  const double s2 = -p * std::sin(b * rad) + s1 * std::cos(b * rad);
  return {p2 * std::cos(c * rad) + q1 * std::sin(c * rad) + o[0], -p2 * std::sin(c * rad) + q1 * std::cos(c * rad) + o[1],
          s2 + o[2]};
}

// Global coordinates of node number n.
std::array<double, 3> node_at(State& st, int n) {
  // Maps the node number to its row; rows count from 1, so 0 fails the check. That check does not
  // stop the test, and the read below still happens.
  const int k = st.model.node_num_to_idx[std::size_t(n)];
  EXPECT_GT(k, 0) << "node " << n;
  // Coordinates occupy entries 1 to 3 of the row, not 0 to 2.
  const double* p = st.model.node_xyz[std::size_t(k)];
  return {p[1], p[2], p[3]};
}

void expect_near3(const std::array<double, 3>& got, const std::array<double, 3>& want, const std::string& what) {
  // The axis in a failure message counts from 0, so axis 0 is x.
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[std::size_t(a)], want[std::size_t(a)], 1e-9) << what << " axis " << a;
}

TEST(CoordSystems, CylindricalLinesPlaceNodesByTheConversion) {
  struct Case {
    const char* system;  // lines that make the system current
    std::array<double, 3> origin;
    // As stored, not as typed: cyl flips the signs, so a typed 90 is expected here as -90.
    double a, b, c;  // stored angles
    std::array<double, 3> point;  // r, theta, z of node 1
  } cases[] = {
      {"cyl,0,0,0,90,0,0", {0, 0, 0}, -90, 0, 0, {1, 90, 0}},
      {"cyl,0,0,0,0,0,90", {0, 0, 0}, 0, 0, -90, {1, 0, 0}},
      {"cyl,1,2,3,30,45,60", {1, 2, 3}, -30, -45, -60, {2.5, -135, 4}},
      {"cyl,10,90,0", {10, 90, 0}, 0, 0, 0, {3, 30, 1}},
      // Items 1-3 read as (r, theta, z) of the system current before the line.
      {"cyl,0,0,0\ncyl,10,90,0,0,0,0,entou", {0, 10, 0}, 0, 0, 0, {1, 180, -2}},
      {"cyl,5,0,0,0,0,30\ncyl,2,90,1,0,0,0,CIRCLE", cylindrical_to_global(2, 90, 1, {5, 0, 0}, 0, 0, -30), 0, 0, 0,
       {1, 0, 0}},
      // The old Japanese form at compatibility level 0 stores the angles as written.
      {"円筒座標,0,0,0,0,0,90", {0, 0, 0}, 0, 0, 90, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    // Selects compatibility level 0 before the run, because the 円筒座標 case expects its angles with
    // the typed signs.
    st->forms.form1_toprow.gokan_c.item_index = 0;
    // std::to_string writes six decimals, which represents these table points exactly; a finer
    // value would be rounded in the script and miss the 1e-9 tolerance.
    const std::string p = std::to_string(c.point[0]) + "," + std::to_string(c.point[1]) + "," + std::to_string(c.point[2]);
    run_script(*st, std::string(c.system) + "\nnode,1," + p + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.system << ": " << messages(*st).back();
    const auto& cs = st->mesh.coord_sys;
    EXPECT_EQ(cs[0], 11.0) << c.system;
    expect_near3({cs[1], cs[2], cs[3]}, c.origin, std::string(c.system) + " origin");
    expect_near3({cs[4], cs[5], cs[6]}, {c.a, c.b, c.c}, std::string(c.system) + " angles");
    // The expected point is built from the table's origin and angles, not from coord_sys, so a
    // wrongly stored system cannot hide a wrongly placed node.
    expect_near3(node_at(*st, 1), cylindrical_to_global(c.point[0], c.point[1], c.point[2], c.origin, c.a, c.b, c.c),
                 c.system);
  }
}

// Uses literal points, so an error shared by the program and cylindrical_to_global would still
// show. The same typed 90 about z sends (1, 0, 0) to y = 1 with cyl but to y = -1 with 円筒座標.
TEST(CoordSystems, SimpleCasesGiveTheExpectedGlobalPoints) {
  struct Case {
    const char* lines;
    std::array<double, 3> global;
  } cases[] = {
      {"cyl,0,0,0,90,0,0\nnode,1,1,90,0", {0, 0, 1}},
      {"cyl,0,0,0,0,0,90\nnode,1,1,0,0", {0, 1, 0}},
      {"円筒座標,0,0,0,0,0,90\nnode,1,1,0,0", {0, -1, 0}},
      {"cyl,0,0,0\ncyl,10,90,0,0,0,0,entou\nnode,1,0,0,0", {0, 10, 0}},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    st->forms.form1_toprow.gokan_c.item_index = 0;
    run_script(*st, std::string(c.lines) + "\nend\n");
    expect_near3(node_at(*st, 1), c.global, c.lines);
  }
}

TEST(CoordSystems, EveryDefinitionConfirmsItselfAndIsKeptInTheTable) {
  struct Case {
    bool english;
    const char* line;
    // Compared in full, so spelling, full-width spaces and punctuation all count.
    const char* message;
    double type;
  } cases[] = {
      {true, "cyl,0,0,0,90,0,0",
       "Cyrindrical coordinate 　Center=(0, 0, 0)  Rotation=(-90,0,0)　 Number of Cyrindrical coordinate=1", 11},
      {false, "cyl,1.5,-2,0,10,20,30", "円筒系　中心= (1.5,-2,0)　回転＝(-10,-20,-30)　に設定。円筒座標数=1", 11},
      {true, "円筒座標,1,2,3,4,5,6",
       "Cyrindrical coordinate 　Center=(1, 2, 3)  Rotation=(4, 5, 6)　 Number of Cyrindrical coordinate=1", 11},
      {false, "円筒座標,1,2,3,4,5,6", "円筒系　中心= (1,2,3)　回転=(4,5,6)　に設定。円筒座標数=1　互換レベル=0", 11},
      {true, "sph,1,2,3,4,5,6",
       "Cyrindrical coordinate 　Center=(1, 2, 3)  Rotation=(4, 5, 6)　 Number of Cyrindrical coordinate=1", 12},
      {false, "球座標,1,,3,,5", "球座標 　中心＝ ( 1, 0, 3 )　　回転＝( 0, 5, 0)　に設定しました。円筒座標数＝1", 12},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    st->forms.form1_toprow.gokan_c.item_index = 0;
    run_script(*st, std::string(c.line) + "\nend\n");
    ASSERT_GE(messages(*st).size(), 1u);
    // The definition is the script's first line, so its confirmation is entry 0; later entries may
    // belong to the end of the run.
    EXPECT_EQ(messages(*st)[0], c.message) << c.line;
    const auto& m = st->mesh;
    EXPECT_EQ(m.coord_sys[0], c.type) << c.line;
    EXPECT_EQ(m.cyl_sys_count[1], 1) << c.line;
    EXPECT_EQ(m.cyl_sys_count[3], 1) << c.line;
    EXPECT_EQ(m.cyl_sys_count[2], 1) << c.line;
    // Compares the whole array: table row 1 must equal the current system in type, origin and
    // angles.
    EXPECT_EQ(m.zahyou_table[1], m.coord_sys) << c.line;
    EXPECT_EQ(st->forms.form1_coords.edit36.text(), "1") << c.line;
  }
}

TEST(CoordSystems, CentreOnNodesOrTheirMidpoint) {
  auto st = make_test_state(2000, false);
  // The glo lines return to global between definitions but take no table row, so the four cyl
  // lines fill rows 1 to 4. Nodes (2,4,6) and (4,8,10) give the midpoint (3,6,8).
  run_script(*st,
             "node,5,2,4,6\nnode,6,4,8,10\ncyl,node,5,6\nglo\ncyl,node,5\nglo\ncyl,7,8,9\ncyl,node,5,99\nend\n");
  ASSERT_FALSE(st->script_error);
  const auto& t = st->mesh.zahyou_table;
  expect_near3({t[1][1], t[1][2], t[1][3]}, {3, 6, 8}, "midpoint");
  expect_near3({t[2][1], t[2][2], t[2][3]}, {2, 4, 6}, "one node");
  // A number that names no node leaves the previous centre.
  expect_near3({t[4][1], t[4][2], t[4][3]}, {7, 8, 9}, "missing node");
  // Entries 0 and 1 come from the two node lines, so the first cyl reports at entry 2. Only the
  // start of the text is compared.
  EXPECT_TRUE(messages(*st)[2].starts_with("Average of Node(5 6) 円筒系　中心= (3,6,8)")) << messages(*st)[2];
}

TEST(CoordSystems, GlobalCommandKeepsTheTable) {
  auto st = make_test_state(2000, true);
  run_script(*st, "cyl,1,2,3\nglo\nnode,1,1,2,3\nend\n");
  EXPECT_EQ(messages(*st)[1], "set global coordinate");
  // Going global clears the type alone; the old origin stays in coord_sys and must not be taken as
  // active when entry 0 is 0.
  EXPECT_EQ(st->mesh.coord_sys[0], 0.0);
  EXPECT_EQ(st->mesh.coord_sys[1], 1.0) << "the origin is left alone";
  EXPECT_EQ(st->mesh.cyl_sys_count[1], 1);
  expect_near3(node_at(*st, 1), {1, 2, 3}, "global after glo");
  // Only the new cylindrical command moves the first system of the axis display.
  st->forms.form1_toprow.gokan_c.item_index = 0;
  // Runs on the same State, so a count of 4 rather than 5 also shows that the earlier run's
  // definition was dropped.
  run_script(*st, "cyl,1,2,3\ncyl,1,2,3\nsph,0,0,0\n円筒座標,0,0,0\nend\n");
  EXPECT_EQ(st->mesh.cyl_sys_count[1], 4);
  // Row 2 is the second cyl; the sph and 円筒座標 lines after it raise the other two counts to 4 but
  // leave this one.
  EXPECT_EQ(st->mesh.cyl_sys_count[2], 2);
  EXPECT_EQ(st->mesh.cyl_sys_count[3], 4);
  // A new run starts global with an empty table.
  run_script(*st, "node,2,1,0,0\nend\n");
  EXPECT_EQ(st->mesh.cyl_sys_count[1], 0);
  expect_near3(node_at(*st, 2), {1, 0, 0}, "next run");
}

// The first cylindrical system of a run lays the main window out again; later ones, the
// spherical and the global command do not.
TEST(CoordSystems, FirstCylindricalSystemOfTheRunLaysTheWindowOutAgain) {
  struct Case {
    // Layout calls expected beyond those that an empty script already causes.
    int relayouts;
    const char* lines;
  } cases[] = {
      {1, "cyl,0,0,0\ncyl,1,1,1\nglo\ncyl,2,2,2"},
      {1, "円筒座標,0,0,0\n円筒座標,1,0,0"},
      {0, "sph,0,0,0\ncyl,0,0,0"},  // the cylindrical system is the run's second
      {0, "sph,0,0,0\nglo"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, false);
    st->forms.form1_toprow.gokan_c.item_index = 0;
    int relayouts = 0;
    // The hook holds a reference to a local counter, so it is valid only within this pass of the
    // loop.
    st->script.messages.Form1_resize_je = [&relayouts] { ++relayouts; };
    // An empty run measures the layout calls that come with any run; they are subtracted below.
    run_script(*st, "end\n");
    const int around = relayouts;
    for (int run = 0; run < 2; ++run) {  // a new run starts counting again
      relayouts = 0;
      run_script(*st, std::string(c.lines) + "\nend\n");
      ASSERT_FALSE(st->script_error) << c.lines;
      EXPECT_EQ(relayouts - around, c.relayouts) << c.lines << " run " << run;
    }
  }
}

TEST(CoordSystems, The3201stDefinitionIsRefusedAndChangesNothing) {
  struct Case {
    bool english;
    const char* word;
    const char* error;
    // True where the ordinary confirmation is written just before the refusal, as sph does.
    bool normal_message_first;
  } cases[] = {
      {true, "cyl", "Error Error Exceed Limitation.  Num. of use must be less than 3200", false},
      {false, "cyl", "エラー、円筒系定義数が多すぎです。　最大利用回数=3200", false},
      {false, "sph", "エラー、円筒座標定義回数が多すぎです。　最大利用回数=3200", true},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    std::string text;
    // The first centre item equals the definition's number, so a row can be recognised by its
    // origin: row 3200 has x = 3200.
    for (int k = 1; k <= 3200; ++k) text += std::string(c.word) + "," + std::to_string(k) + ",0,0\n";
    text += std::string(c.word) + ",99999,0,0,1,2,3\ntemp,after,1\nend\n";
    run_script(*st, text);
    EXPECT_TRUE(st->script_error) << c.word;
    const auto msgs = messages(*st);
    ASSERT_FALSE(msgs.empty());
    // Searches the whole list, since the error need not be the last message.
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), c.error), msgs.end()) << c.word << " last: " << msgs.back();
    const auto& m = st->mesh;
    EXPECT_EQ(m.cyl_sys_count[1], 3200);
    EXPECT_EQ(m.cyl_sys_count[3], 3200);
    EXPECT_EQ(m.coord_sys, m.zahyou_table[3200]) << "the refused system is not made current";
    // Together with the comparison above, this shows that row 3200 still holds the 3200th
    // definition and was not overwritten by the one at 99999.
    EXPECT_EQ(m.coord_sys[1], 3200.0);
    if (c.normal_message_first) {
      const auto at = std::find(msgs.begin(), msgs.end(), c.error);
      // Guards the step back to the preceding message, which would be invalid if the error came
      // first.
      ASSERT_NE(at, msgs.begin());
      EXPECT_TRUE((at - 1)->starts_with("球座標 　中心＝ ( 99999, 0, 0 )")) << *(at - 1);
    }
  }
}

}  // namespace
