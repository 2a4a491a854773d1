// Covers: the division settings, the quadrilateral reversal, the R-cover on quarter, half and
// full arcs with their quarter and half cores, rings, domes, the angle cover, renumbering of
// older nodes, output variables, and the refusals that leave the model as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "mesh/cover.h"
#include "script/messages.h"
#include "selection_fixture.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

// The last message of the run before the closing report of a finished run.
std::string last_message(const State& st) {
  auto m = messages(st);
  if (!st.script_error && !m.empty()) m.pop_back();
  return m.empty() ? std::string() : m.back();
}

// Nodes 1..n on an arc of radius r at z = 0 from angle a0 to a1 (degrees), all selected, in a
// cylindrical system about the global z axis; then `lines`.
std::string arc_script(int n, double a0, double a1, double r = 20.0, const std::string& extra = "",
                       const std::string& system = "cyl,0,0,0,0,0,0\n") {
  std::string text;
  for (int k = 0; k < n; ++k) {
    const double a = (a0 + (a1 - a0) * k / (n - 1)) * std::numbers::pi / 180.0;
    text += "node," + std::to_string(k + 1) + "," + std::to_string(r * std::cos(a)) + "," +
            std::to_string(r * std::sin(a)) + ",0\n";
  }
  return text + extra + system + "nodesel,n,n,1," + std::to_string(n) + "\n";
}

std::unique_ptr<State> run_cover(const std::string& script, int capacity = 3000, bool english = true) {
  auto st = make_test_state(capacity, english);
  run_script(*st, script + "end\n");
  return st;
}

// Every node number appears once; every element's four corners are nodes.
void expect_sound_model(State& st, const std::string& what) {
  std::set<int> numbers;
  for (int k = 1; k <= st.model.node_count; ++k)
    EXPECT_TRUE(numbers.insert(st.model.node_num[std::size_t(k)]).second)
        << what << ": number " << st.model.node_num[std::size_t(k)] << " twice";
  for (int e = 1; e <= st.model.elem_count; ++e)
    for (int s = 1; s <= 4; ++s)
      EXPECT_TRUE(numbers.count(st.model.elem_conn[std::size_t(e)][s]))
          << what << ": element " << e << " slot " << s << " node " << st.model.elem_conn[std::size_t(e)][s];
}

// Signed area (global X-Y) of element e: its turning sense seen from +z.
double turning(State& st, int e) {
  double a = 0;
  for (int s = 1; s <= 4; ++s) {
    const int p = core::node_index_of(st, st.model.elem_conn[std::size_t(e)][s]);
    const int q = core::node_index_of(st, st.model.elem_conn[std::size_t(e)][s % 4 + 1]);
    a += st.model.node_xyz[std::size_t(p)][1] * st.model.node_xyz[std::size_t(q)][2] -
         st.model.node_xyz[std::size_t(q)][1] * st.model.node_xyz[std::size_t(p)][2];
  }
  return a / 2;
}

TEST(CoverDivision, SettingsAndTheirConfirmation) {
  struct Case {
    const char* line;
    std::array<int, 8> bunc;  // entries 0 and 5 not compared
    const char* message;
  } cases[] = {
      {"rcover_ij", {0, 2, 2, 0, 0, 0, 0, 75},
       "Number of Mesh set to (I,J)= ( 2, 2) Make Circle Shpere  Formar (I,J)=(3,2) Core Square is set to Auto bunc[6]=0"},
      {"rcover_ij,-3,0,AUTO,-45", {0, -3, 0, 0, -450000, 0, 0, 75},
       "Number of Mesh set to (I,J)= ( 3, 0) Make Ring  Formar (I,J)=(3,2) Core Square is set to Auto bunc[6]=0"},
      {"rcover_ij,4,-1,1.2,,,,60", {0, 4, -1, 1200000, 0, 0, 0, 60},
       "Number of Mesh set to (I,J)= ( 4, -1) Make Ring  Formar (I,J)=(3,2)  bunc[6]=0"},
      {"rcover_ij,2,3,0,,,8,59", {0, 2, 8, 0, 0, 0, 8, 75}, "( 2, 8) Make Circle Shpere"},
      {"rcover_ij,2,3,,,,-1", {0, 2, 3, 0, 0, 0, -1, 75}, "bunc[6]=-1"},
      {"rcover_ij,2,-4", {0, 2, -4, 0, 0, 0, 0, 75}, " Formar (I,J)=(3,2) Core Square is set to Auto bunc[6]=0"},
  };
  for (const auto& c : cases) {
    auto st = run_cover(std::string(c.line) + "\n");
    EXPECT_FALSE(st->script_error) << c.line << ": " << last_message(*st);
    for (int k : {1, 2, 3, 4, 6, 7}) EXPECT_EQ(st->mesh.bunc[std::size_t(k)], c.bunc[std::size_t(k)]) << c.line << " entry " << k;
    EXPECT_NE(last_message(*st).find(c.message), std::string::npos) << c.line << ": " << last_message(*st);
  }
  // J = -4 reports the tail alone.
  auto st = run_cover("rcover_ij,2,-4\n");
  EXPECT_EQ(last_message(*st), " Formar (I,J)=(3,2) Core Square is set to Auto bunc[6]=0");
}

TEST(CoverDivision, JapaneseConfirmationAndRunReset) {
  auto st = run_cover("Rカバー分割数,5,3,1.5\n", 3000, false);
  EXPECT_EQ(last_message(*st),
            "分割数　　(I,J)= ( 5, 3 ) に設定しました。　Rカバーでは円筒ドームを作成します 以前の分割数=(3,2)　"
            "中心の田の字　頂点メッシュは　指定=1500000 bunc[6]=0");
  // The next run starts from the defaults again.
  run_script(*st, "end\n");
  EXPECT_EQ(st->mesh.bunc[1], 3);
  EXPECT_EQ(st->mesh.bunc[2], 2);
  EXPECT_EQ(st->mesh.bunc[3], 0);
}

TEST(CoverDivision, RefusalsInTheirOrder) {
  struct Case {
    const char* line;
    bool english;
    const char* message;
  } cases[] = {
      {"rcover_ij,2,2,0.59", true, "ERROR ERROR 3rd item must be set at from 0.6 to 2.0  1.0 is default "},
      {"rcover_ij,2,2,2.01", false, "エラー　0.6～2.0の間に設定願います　デフォルトは1.1程度（ブランク）"},
      {"rcover_ij,2,2,,11.9", false, "エラー　12～78 の間に設定願います　デフォルトは45 程度（ブランク）"},
      {"rcover_ij,2,2,,78.1", true, "ERROR 4th item (angle of core square) must be set at from 12 to 78"},
      {"rcover_ij,0,2", true, "ERROR 、0 is not acceptable"},
      {"rcover_ij,2,-5", true, "Error Illegular setting of number of the Mesh. "},
      {"rcover_ij,101,101", true, "Error exceed limitation please set less than 100"},
      {"rcover_ij,101,101", false, "エラー、軸方向分割数が多すぎます。100　以下に設定して下さい。 "},
      {"rcover_ij,101,100", false, "エラー、周方向分割数が多すぎます。100　以下に設定して下さい。 "},
  };
  for (const auto& c : cases) {
    auto st = run_cover(std::string(c.line) + "\n", 3000, c.english);
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(last_message(*st).rfind(c.message, 0), 0u) << c.line << ": " << last_message(*st);
  }
}

TEST(CoverReversal, SwapsCornerPairsOfQuadrilateralsOnly) {
  auto st = make_test_state(200, true);
  st->model.elem_count = 1;
  auto* c = st->model.elem_conn[1];
  const int row[11] = {4, 11, 12, 13, 14, 15, 0, 0, 0, 0, 7};
  std::copy(row, row + 11, c);
  mesh::elem_Rev(*st, 1, 3);
  EXPECT_EQ(std::vector<int>(c, c + 11), std::vector<int>(row, row + 11));
  mesh::elem_Rev(*st, 1, 4);
  EXPECT_EQ(std::vector<int>(c, c + 11), (std::vector<int>{4, 12, 11, 14, 13, 15, 0, 0, 0, 0, 7}));
}

// Counts of nodes and elements that covers of quarter and half arcs make.
TEST(RCover, CountsOfQuarterAndHalfCovers) {
  struct Case {
    const char* what;
    int m;
    double a1;
    std::string lines;
    int nodes, elems;
  } cases[] = {
      // 3 edge rows + 3 inner rows of 7, 5 x 6 band elements, a 4 x 4 quarter core.
      {"quarter SR 5", 7, 90, "rcover_ij,3,2\nrcover,5,100,,,90\n", 42 + 16, 30 + 9},
      // m = 8: kk = 3, a2 = 4.
      {"quarter m 8", 8, 90, "rcover_ij,3,2\nrcover,5,100,,,90\n", 48 + 20, 35 + 12},
      // Item 4 = 2: kk = 5, a2 = 1.
      {"quarter shifted", 7, 90, "rcover_ij,3,2\nrcover,5,100,,2,90\n", 42 + 12, 30 + 5},
      // SR = 0, J = 0, type 0: the copy row is dropped, the core alone remains.
      {"flat quarter", 7, 90, "rcover_ij,3,0\nrcover,0,100\n", 16, 9},
      // Half circle of 8 segments: kk = 2, a3 = 4, a 5 x 3 core; one inner row (J = 0).
      {"half m 9", 9, 180, "rcover_ij,3,0\nrcover,0,100,,,180\n", 9 + 15, 8},
      {"half m 7", 7, 180, "rcover_ij,3,0\nrcover,0,100,,,180\n", 7 + 9, 4},
      {"half m 11", 11, 180, "rcover_ij,3,0\nrcover,0,100,,,180\n", 11 + 21, 12},
      // Three inner rows of 9 (SR = 0), 2 x 8 band elements and the 5 x 3 core.
      {"half with rows", 9, 180, "rcover,0,100,,,180\n", 27 + 15, 16 + 8},
      // Automatic type: the span decides.
      {"automatic half", 9, 170, "rcover,0,100\n", 27 + 15, 16 + 8},
  };
  for (const auto& c : cases) {
    auto st = run_cover(arc_script(c.m, 0, c.a1) + c.lines);
    ASSERT_FALSE(st->script_error) << c.what << ": " << last_message(*st);
    EXPECT_EQ(st->model.node_count - c.m, c.nodes) << c.what;
    EXPECT_EQ(st->model.elem_count, c.elems) << c.what;
    expect_sound_model(*st, c.what);
  }
}

TEST(RCover, QuarterCoverRowsAndCore) {
  auto st = run_cover(arc_script(7, 0, 90) + "rcover_ij,3,2\nrcover,5,100,,,90,,,s1,l1,f1,l2,r1\n");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  auto& md = st->model;
  // Numbers from S upwards, edge rows first: the first edge row lies on the arc.
  for (int j = 1; j <= 7; ++j)
    for (int a = 1; a <= 3; ++a)
      EXPECT_NEAR(md.node_xyz[std::size_t(7 + j)][a], md.node_xyz[std::size_t(j)][a], 1e-9) << j;
  EXPECT_EQ(md.node_num[8], 100);
  EXPECT_EQ(md.node_num[std::size_t(md.node_count)], 157);
  // Every new node lies inside the arc, on or below the rounded edge's height.
  for (int k = 8; k <= md.node_count; ++k) {
    const double* p = md.node_xyz[std::size_t(k)];
    EXPECT_LE(std::hypot(p[1], p[2]), 20.0 + 1e-5) << k;
    EXPECT_GE(p[1], -1e-9) << k;
    EXPECT_GE(p[2], -1e-9) << k;
    EXPECT_NEAR(p[3], k <= 14 ? 0.0 : k <= 28 ? p[3] : 5.0, 1e-9) << k;
  }
  // The first inner row lies where the edge has turned: radius 15 at height 5.
  for (int k = 29; k <= 35; ++k) {
    EXPECT_NEAR(std::hypot(md.node_xyz[std::size_t(k)][1], md.node_xyz[std::size_t(k)][2]), 15.0, 1e-5);
    EXPECT_NEAR(md.node_xyz[std::size_t(k)][3], 5.0, 1e-9);
  }
  // The grid's centre corner sits on the axis.
  EXPECT_NEAR(md.node_xyz[53][1], 0.0, 1e-9);
  EXPECT_NEAR(md.node_xyz[53][2], 0.0, 1e-9);
  EXPECT_NEAR(md.node_xyz[53][3], 5.0, 1e-9);
  // All band and core elements turn the same way.
  for (int e = 1; e <= md.elem_count; ++e) EXPECT_GT(turning(*st, e) * turning(*st, 1), 0.0) << e;
  EXPECT_EQ(last_message(*st),
            "Rcover location Z=0has generated   R=5 Node Number=100 to 157  start node Num. s1=100 end node Num. l1=157"
            " start elem Num. f1=1 end elem Num. l2=39 end_r node Num. r1=106");
}

TEST(RCover, CoreCornerFollowsRatioAndAngle) {
  // Quarter arc of 7, SR 5, J 2: the core corner Q is the fourth node of the last inner row
  // (index 46); the first inner row has radius 15, h = kk + a2 = 6, nc = 3.
  struct Case {
    const char* division;
    double radius, angle;
  } cases[] = {
      {"rcover_ij,3,2", 15 * 4.5 / 6.5, 45},
      {"rcover_ij,3,2,1.2", 15 * 3.0 / 5.0 * 1.2, 45},
      {"rcover_ij,3,2,,30", 15 * 4.5 / 6.5, 30},
  };
  for (const auto& c : cases) {
    auto st = run_cover(arc_script(7, 0, 90) + c.division + "\nrcover,5,100,,,90\n");
    ASSERT_FALSE(st->script_error) << c.division << ": " << last_message(*st);
    const double* q = st->model.node_xyz[46];
    EXPECT_NEAR(std::hypot(q[1], q[2]), c.radius, 1e-4) << c.division;
    EXPECT_NEAR(std::atan2(q[2], q[1]) * 180 / std::numbers::pi, c.angle, 1e-4) << c.division;
  }
}

TEST(RCover, DiameterThroughTheCentreUnlessType362) {
  // A full circle whose radius runs from 20 at angle 0 to 10 at 180: each half's diameter row
  // passes through the centre, or with type 362 runs straight between the ends.
  std::string nodes;
  for (int k = 0; k < 8; ++k) {
    const double a = k * 45 * std::numbers::pi / 180, r = 15 + 5 * std::cos(a);
    nodes += "node," + std::to_string(k + 1) + "," + std::to_string(r * std::cos(a)) + "," + std::to_string(r * std::sin(a)) + ",0\n";
  }
  nodes += "cyl,0,0,0,0,0,0\nnodesel,n,n,1,8\nrcover_ij,3,0\n";
  struct Case {
    int type;
    double x;
  } cases[] = {{360, 0.0}, {362, 5.0}};
  for (const auto& c : cases) {
    auto st = run_cover(nodes + "rcover,0,100,,," + std::to_string(c.type) + "\n", 3000, false);
    ASSERT_FALSE(st->script_error) << last_message(*st);
    // Column 1, row 1 of the first half's core is node 107.
    const double* p = st->model.node_xyz[std::size_t(core::node_index_of(*st, 107))];
    EXPECT_NEAR(p[1], c.x, 1e-5) << c.type;
    EXPECT_NEAR(p[2], 0.0, 1e-5) << c.type;
    EXPECT_EQ(last_message(*st), "円筒カバー　 Ｚ座標＝0を作成しました。　Ｒの大きさ＝0　　 節点番号は 100～121　選択部における開始点=1");
  }
}

TEST(RCover, ReversalsTurnTheCover) {
  const std::string arc = arc_script(7, 0, 90);
  auto plain = run_cover(arc + "rcover_ij,3,2\nrcover,5,100,,,90\n");
  struct Case {
    const char* what;
    std::string lines;
    bool band_reversed, core_reversed;
  } cases[] = {
      {"rev item 3", "rcover_ij,3,2\nrcover,5,100,rev,,90\n", true, true},
      {"rev item 5", "rcover_ij,3,2\nrcover,5,100,,,rev\n", true, true},
      {"element reversal request", "rcover_ij,3,2\nreverse\nrcover,5,100,,,90\n", false, true},
  };
  for (const auto& c : cases) {
    auto st = run_cover(arc + c.lines);
    ASSERT_FALSE(st->script_error) << c.what << ": " << last_message(*st);
    ASSERT_EQ(st->model.elem_count, plain->model.elem_count) << c.what;
    for (int e = 1; e <= st->model.elem_count; ++e) {
      const bool reversed = e <= 9 ? c.core_reversed : c.band_reversed;  // the core comes first
      EXPECT_NEAR(turning(*st, e), reversed ? -turning(*plain, e) : turning(*plain, e), 1e-9) << c.what << " " << e;
    }
  }
  // "-0" as SR reverses the flat cover.
  auto flat = run_cover(arc + "rcover_ij,3,0\nrcover,0,100\n");
  auto flat_rev = run_cover(arc + "rcover_ij,3,0\nrcover,-0,100\n");
  ASSERT_EQ(flat->model.elem_count, 9);
  for (int e = 1; e <= 9; ++e) EXPECT_NEAR(turning(*flat_rev, e), -turning(*flat, e), 1e-9) << e;
  EXPECT_NE(last_message(*flat_rev).find("  Reverse"), std::string::npos);
}

TEST(RCover, NodeOnlyFormKeepsElementVariables) {
  auto st = run_cover(arc_script(7, 0, 90) + "rcover_ij,3,2\nrcover,5,100,x,,90,,,,,f1,l2\n");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  EXPECT_EQ(st->model.elem_count, 0);
  EXPECT_EQ(st->model.node_count, 7 + 58);
  EXPECT_EQ(last_message(*st), "Rcover location Z=0has generated   R=5 Node Number=100 to 157 Compose Node Only"
                               "  start elem Num. f1=1 end elem Num. l2=39");
}

TEST(RCover, FullCircleInTwoHalves) {
  auto even = run_cover(arc_script(8, 0, 315) + "rcover_ij,3,0\nrcover,0,100,,,360\n");
  ASSERT_FALSE(even->script_error) << last_message(*even);
  // Each half: a copy row of 5 and a 3 x 2 core (kk = 1, a3 = 2) with 2 quadrilaterals; the
  // second half numbered on from the first.
  EXPECT_EQ(even->model.node_count, 8 + 2 * (5 + 6));
  EXPECT_EQ(even->model.elem_count, 4);
  EXPECT_EQ(even->model.node_num[20], 111);
  EXPECT_EQ(even->mesh.bunc[5], 121);
  expect_sound_model(*even, "full circle");
  // The two halves cover opposite sides of the diameter through the start node.
  double y_first = 0, y_second = 0;
  for (int k = 9; k <= 19; ++k) y_first += even->model.node_xyz[std::size_t(k)][2];
  for (int k = 20; k <= 30; ++k) y_second += even->model.node_xyz[std::size_t(k)][2];
  EXPECT_GT(y_first, 1.0);
  EXPECT_LT(y_second, -1.0);

  auto odd = run_cover(arc_script(9, 0, 320) + "rcover_ij,3,0\nrcover,0,100,,,360\n");
  EXPECT_EQ(last_message(*odd), "ERROR ERROR Nubmer of nodes are not good 9");
  EXPECT_EQ(odd->model.node_count, 9);
}

TEST(RCover, RingOfEqualAngles) {
  auto st = run_cover(arc_script(7, 0, 90) + "rcover_ij,3,-2\nrcover,3,100,,,90\n");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  // Three edge rows and one inner row of 7, 3 x 6 band elements, no core.
  EXPECT_EQ(st->model.node_count, 7 + 28);
  EXPECT_EQ(st->model.elem_count, 18);
  for (int k = 29; k <= 35; ++k) EXPECT_NEAR(std::hypot(st->model.node_xyz[std::size_t(k)][1], st->model.node_xyz[std::size_t(k)][2]), 17.0, 1e-5);
  EXPECT_NE(last_message(*st).find(" Nodes on the Arc Edge Line are arranged to equal distance"), std::string::npos);
}

TEST(RCover, DomeRisesToSR) {
  auto st = run_cover(arc_script(7, 0, 90) + "rcover_ij,3,2\nrcover,15,100,,,90\n");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  double top = -1;
  for (int k = 8; k <= st->model.node_count; ++k) {
    const double z = st->model.node_xyz[std::size_t(k)][3];
    EXPECT_GE(z, -1e-9) << k;
    EXPECT_LE(z, 15.0 + 1e-9) << k;
    top = std::max(top, z);
  }
  EXPECT_NEAR(top, 15.0, 1e-6);
  expect_sound_model(*st, "dome");
}

TEST(RCover, OlderNodesGiveWayToNewNumbers) {
  // Node 8 lies away from the arc and is not selected; the cover's numbers start at 8.
  auto st = run_cover(arc_script(7, 0, 90, 20.0, "node,8,0,0,50\nnode,200,1,1,50\n") + "rcover_ij,3,0\nrcover,0,8\n");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  EXPECT_EQ(st->model.node_count, 7 + 1 + 16);
  expect_sound_model(*st, "renumbered");
  const int k200 = core::node_index_of(*st, 200);
  ASSERT_GT(k200, 0);
  EXPECT_EQ(st->model.node_xyz[std::size_t(k200)][3], 50.0);
  EXPECT_NE(st->model.node_xyz[std::size_t(core::node_index_of(*st, 8))][3], 50.0);
}

TEST(RCover, RenumberedNodesKeepTheirSetsAndFlags) {
  using namespace selection_test;
  auto st = empty_model();
  for (int k = 1; k <= 7; ++k) {
    const double a = (k - 1) * 15 * std::numbers::pi / 180;
    add_node(*st, k, 20 * std::cos(a), 20 * std::sin(a), 0);
  }
  add_node(*st, 8, 0, 0, 50);
  add_node(*st, 200, 1, 1, 50);
  make_set(*st, 1, "ends", 1, {8, 9});
  select_nodes(*st, {1, 2, 3, 4, 5, 6, 7});
  st->model.node_flag[9][1] = 7;  // a mark that travels with node 200
  st->mesh.coord_sys = {11, 0, 0, 0, 0, 0, 0};
  st->mesh.bunc[2] = 0;
  run_line(*st, "rcover,0,8");
  ASSERT_FALSE(st->script_error);
  // Node 8 gave way to the cover's node 8; node 200 moved down to row 8 with its set and flag.
  const int k200 = core::node_index_of(*st, 200), k8 = core::node_index_of(*st, 8);
  EXPECT_EQ(k200, 8);
  EXPECT_EQ(st->model.node_flag[8][1], 7);
  EXPECT_EQ(member_rows(*st, 1, st->model.node_count), (std::vector<std::int32_t>{std::min(k8, k200), std::max(k8, k200)}));
  expect_sound_model(*st, "sets");
}

TEST(RCover, RefusalsLeaveTheModelAsItWas) {
  const std::string arc = arc_script(7, 0, 90);
  struct Case {
    const char* what;
    std::string script;
    const char* message;
    int nodes = 7;
  } cases[] = {
      {"global system", arc_script(7, 0, 90, 20.0, "", "") + "rcover,5,100\n", "ERROR coordinate must be cylindrical"},
      {"two nodes", arc + "nodesel,n,n,1,2\nrcover,5,100\n", "ERROR Number of sellected nodes are not sufficient. Num. of Nodes= 2"},
      {"not level", arc + "node,3,10,10,1\nrcover,5,100\n", "ERROR sellected Nodes must be locate at same z coordinate"},
      {"SR with J 0", arc + "rcover_ij,3,0\nrcover,5,100\n",
       "ERROR Both SR greater than 0 and Dvision Input 2nd Item 0 are not acceptable"},
      {"ring without SR", arc + "rcover_ij,3,-1\nrcover,0,100\n",
       "ERROR ERROR SR 0 is not acceptable. Minus setting of 2nd item at Rcover Bunkatu  (3,-1)"},
      // The split point past the arc: kk = 7, and kk = 6 (a core side without a segment).
      {"quarter split 4", arc + "rcover,5,100,,4,90\n", "ERROR ERROR 4th item at Rcover is ordinary 0"},
      {"quarter split 3", arc + "rcover,5,100,,3,90\n", "ERROR ERROR 4th item at Rcover is ordinary 0"},
      {"half split", arc_script(5, 0, 180) + "rcover,5,100,,2,180\n", "ERROR ERROR 4th item at Rcover is ordinary 0", 5},
      {"node capacity", arc_script(20, 0, 90) + "rcover_ij,100,100\nrcover,5,100,,,90\n",
       "Error Error Total number of nodes exceed limitation ", 20},
      {"node numbers", arc + "rcover,5,8990,,,90\n", "ERROR ERROR Exceed limitation node number"},
  };
  for (const auto& c : cases) {
    auto st = run_cover(c.script);
    EXPECT_TRUE(st->script_error) << c.what;
    EXPECT_EQ(last_message(*st).rfind(c.message, 0), 0u) << c.what << ": " << last_message(*st);
    EXPECT_EQ(st->model.node_count, c.nodes) << c.what;
    EXPECT_EQ(st->model.elem_count, 0) << c.what;
    expect_sound_model(*st, c.what);
  }
  auto ja = run_cover(arc_script(5, 0, 180) + "rcover,5,100,,2,180\n", 3000, false);
  EXPECT_EQ(last_message(*ja), "エラー、(180) Rカバー中間点位置に問題があります。Rカバー4番目は通常0を指定願います。k1=3 KPP=2  pt3) kk1=3");
}

// The heat-exchanger edition starts the rounded edge at the angle of item 3: the first edge row
// still lies on the arc, and the inner rows rise only SR - SR sin K above it. Other editions, and
// "rev", leave the angle at 0; above 80 degrees is refused before anything is made.
TEST(RCover, EdgeStartAngleOfTheHeatExchangerEdition) {
  const std::string arc = arc_script(7, 0, 90);
  struct Case {
    const char* what;
    bool qz;
    const char* item3;
    double top;  // highest new node (SR 5)
    int elems;
  } cases[] = {
      {"edition, 30 degrees", true, "30", 2.5, 39},
      {"edition, no angle", true, "", 5.0, 39},
      {"edition, rev", true, "rev", 5.0, 39},
      {"edition, 30 degrees, nodes only", true, "30x", 2.5, 0},
      {"other edition", false, "30", 5.0, 39},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(3000, true);
    st->app.Qz_mode = c.qz;
    run_script(*st, arc + "rcover_ij,3,2\nrcover,5,100," + c.item3 + ",,90\nend\n");
    ASSERT_FALSE(st->script_error) << c.what << ": " << last_message(*st);
    double top = -1e9;
    for (int k = 8; k <= st->model.node_count; ++k) top = std::max(top, st->model.node_xyz[std::size_t(k)][3]);
    EXPECT_NEAR(top, c.top, 1e-6) << c.what;
    EXPECT_EQ(st->model.elem_count, c.elems) << c.what;
    for (int j = 1; j <= 7; ++j)  // the first edge row on the arc
      EXPECT_NEAR(st->model.node_xyz[std::size_t(7 + j)][3], 0.0, 1e-9) << c.what;
  }
  for (bool english : {true, false}) {
    auto st = make_test_state(3000, english);
    st->app.Qz_mode = 1;
    run_script(*st, arc + "rcover_ij,3,2\nrcover,5,100,80.5,,90\nend\n");
    EXPECT_TRUE(st->script_error);
    EXPECT_EQ(last_message(*st), english ? "Error Error third Item must be widtin 0 from 80"
                                         : "エラー　３番目の項目（角度）は０～８０までの値を指定願います。通常０です。");
    EXPECT_EQ(st->model.node_count, 7);
  }
}

// An outline along two sides of a square, corner at its fifth node.
std::string square_outline() {
  const double p[9][2] = {{10, 0}, {10, 2.5}, {10, 5}, {10, 7.5}, {10, 10}, {7.5, 10}, {5, 10}, {2.5, 10}, {0, 10}};
  std::string text;
  for (int k = 0; k < 9; ++k)
    text += "node," + std::to_string(k + 1) + "," + std::to_string(p[k][0]) + "," + std::to_string(p[k][1]) + ",0\n";
  return text + "cyl,0,0,0,0,0,0\nnodesel,n,n,1,9\nrcover_ij,3,0\n";
}

TEST(AngleCover, SquareOutlineGivesStraightGrid) {
  // Start found by angle, or given with its second node, or with the node that ends the chain.
  for (const char* line : {"角カバー", "角カバー,,,0,,,1,2", "角カバ,,,,,,1,-9"}) {
    auto st = run_cover(square_outline() + line + "\n", 3000, false);
    ASSERT_FALSE(st->script_error) << line << ": " << last_message(*st);
    auto& md = st->model;
    // kk = 4 from the corner: a 5 x 5 grid, the copy row dropped, numbers from 10 on.
    ASSERT_EQ(md.node_count, 9 + 25) << line;
    EXPECT_EQ(md.elem_count, 16) << line;
    EXPECT_EQ(md.node_num[10], 10) << line;
    EXPECT_EQ(md.node_num[34], 34) << line;
    std::set<std::pair<long, long>> grid;
    for (int k = 10; k <= 34; ++k)
      grid.insert({std::lround(md.node_xyz[std::size_t(k)][1] * 1000), std::lround(md.node_xyz[std::size_t(k)][2] * 1000)});
    std::set<std::pair<long, long>> want;
    for (int a = 0; a <= 4; ++a)
      for (int b = 0; b <= 4; ++b) want.insert({2500L * a, 2500L * b});
    EXPECT_EQ(grid, want) << line;
    expect_sound_model(*st, line);
  }
}

TEST(AngleCover, RefusesTakenNumbersAndShortOutlines) {
  auto st = run_cover(square_outline() + "角カバー,,,3\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last_message(*st), "ERROR Node Number 3 to 27 are already used. Node=3");
  EXPECT_EQ(st->model.node_count, 9);
  EXPECT_EQ(st->model.elem_count, 0);
  auto few = run_cover(arc_script(3, 0, 90) + "角カバー\n");
  EXPECT_EQ(last_message(*few), "ERROR no Nodes sellected  Num. of Nodes= 3");
}

}  // namespace
