// Node copies on a number range: by count and increments, the one-copy form and the copies
// along a script array; the elements made between the rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_checks.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/model_tables.h"

namespace {

// Callers pass their lines without a closing line break or "end", since both are appended here.
// The result is just the last message, or an empty string when nothing was reported. Earlier
// messages and the changed tables stay in the state, so a test that looks for a message from the
// middle of the script must search the state instead.
std::string run(State& st, const std::string& lines) {
  run_script(st, lines + "\nend\n");
  const auto m = messages(st);
  return m.empty() ? "" : m.back();
}

// A row of 11 nodes along y, numbered 1..11.
const char* kRow = "node,1,0,0,0,11,0,10,0\n";

// The copy count includes the source row: 4 copies of 11 nodes give 44 nodes, so three new rows
// are made. Row r starts at 1 + 100r and x = 10r, which puts node 205 (source 5, y = 4) at (20, 4,
// 0).
TEST(NodeCopy, RowCopiedFourTimesWithElementsBetweenTheRows) {
  auto st = make_test_state(2000, true);
  run(*st, std::string(kRow) + "nodecopy,4,100,1,11,1,10,0,0,,,,1");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->model.node_count, 44);
  expect_nodes(*st, {{101, {10, 0, 0}}, {111, {10, 10, 0}}, {205, {20, 4, 0}}, {311, {30, 10, 0}}}, "copies");
  // Three gaps between four rows, each with 10 intervals, give 30 quadrilaterals. They are
  // numbered gap by gap, so the last one joins the ends of the rows starting at 201 and 301.
  ASSERT_EQ(st->model.elem_count, 30);
  EXPECT_EQ(quad(*st, 1), (std::array<int, 4>{1, 2, 102, 101}));
  EXPECT_EQ(quad(*st, 30), (std::array<int, 4>{210, 211, 311, 310}));
  EXPECT_EQ(st->model.elem_attr[1][1], 1);
  EXPECT_EQ(st->model.elem_conn[1][5], 0);
  EXPECT_TRUE(has_message(*st, "Node copy  =4  Node Number 1 to 11 Step=1　Add=100　 Add at (xyz)=(10, 0, 0) (X,Y,Z) Add ("))
      << messages(*st).back();
}

// The letters in the later coordinate fields decide how the value in the first is read. For a
// source at x = 2 and the value 10, m ends at 10, k ends at 2 + 10 = 12 and i ends at 2 * 10 - 2 =
// 18; the middle of three copies lies halfway, at 6, 7 and 10. Four copies with increment 0 and
// step 1 add 1, then 2, then 3 to the same node, giving 6. With auto the first copy is a new row
// too, so 3 sources, node 40 and 9 new nodes make 13.
TEST(NodeCopy, FormsPlaceTheCopies) {
  struct Case {
    const char* lines;
    std::vector<At> nodes;
    int count;
  } cases[] = {
      // Final coordinate: the last copy at x = 10, the middle halfway.
      {"node,1,2,1,1\nnodecopy,3,10,1,1,1,10,m,m", {{11, {6, 1, 1}}, {21, {10, 1, 1}}}, 3},
      // Final increment and mirror.
      {"node,1,2,1,1\nnodecopy,3,10,1,1,1,10,k,k", {{11, {7, 1, 1}}, {21, {12, 1, 1}}}, 3},
      {"node,1,2,1,1\nnodecopy,3,10,1,1,1,10,i,i", {{11, {10, 1, 1}}, {21, {18, 1, 1}}}, 3},
      // Increment 0 and one copy: the range moves.
      {"node,1,0,0,0,3,2,0,0\nnodecopy,1,0,1,3,1,0,5,0", {{1, {0, 5, 0}}, {3, {2, 5, 0}}}, 3},
      // Increment 0 in the global system: every copy starts where the previous one left the node.
      {"node,1,0,0,0\nnodecopy,4,0,1,,,1,0,0", {{1, {6, 0, 0}}}, 1},
      // Descending sources with a negative step.
      {"node,1,0,0,0,3,2,0,0\nnodecopy,2,10,3,1,-1,0,0,1", {{13, {2, 0, 1}}, {11, {0, 0, 1}}}, 6},
      // Automatic numbering above the largest number in use (40).
      {"node,11,0,0,0,13,2,0,0\nnode,40,9,9,9\nnodecopy,3,auto,11,13,1,0,1,0,,ka,kb",
       {{41, {0, 0, 0}}, {43, {2, 0, 0}}, {44, {0, 1, 0}}, {49, {2, 2, 0}}}, 13},
      // A copy onto a later source moves it before its turn.
      {"node,1,0,0,0\nnode,2,5,5,5\nnodecopy,2,1,1,2,1,1,0,0", {{2, {1, 0, 0}}, {3, {2, 0, 0}}}, 3},
      // Spacing ratio: the first interval twice the last (2 intervals from 0 to 30: 20, 10).
      {"node,1,0,0,0\nnodecopy,3,1,1,,,30,m,m,2", {{2, {20, 0, 0}}, {3, {30, 0, 0}}}, 3},
      // Copy index: final coordinates from kais; copy 1 rewrites the source itself.
      {"node,1,9,9,9\nnodecopy,3,10,1,1,1,kais*2,m,m", {{1, {2, 9, 9}}, {11, {4, 9, 9}}, {21, {6, 9, 9}}}, 3},
      // Source variables: the expressions give the last copy's coordinates.
      {"node,1,1,2,3\nnodecopy,3,10,1,1,1,xsel*3,ysel,zsel+4", {{11, {2, 2, 5}}, {21, {3, 2, 7}}}, 3},
      // Source variables with plain increments.
      {"node,1,1,2,3\nnodecopy,2,10,1,1,1,xsel,0,0", {{11, {2, 2, 3}}}, 2},
  };
  for (const auto& c : cases) {
    // Each case needs its own state, because the node count and the automatic numbers depend on
    // what the tables already hold. The assertion on the script error ends the whole test, so the
    // cases after a failing one do not run.
    auto st = make_test_state(2000, true);
    const std::string last = run(*st, c.lines);
    ASSERT_FALSE(st->script_error) << c.lines << ": " << last;
    expect_nodes(*st, c.nodes, c.lines);
    EXPECT_EQ(st->model.node_count, c.count) << c.lines;
  }
}

// The two names at the end of the command receive the first and last node number of the last copy.
// With auto the rows start at 41, 44 and 47, so ka = 47 and kb = 49. With increment 100 the third
// copy of 1..3 counts from the source row and is 201..203. The temp line then uses both names in
// an expression, which must not raise a script error.
TEST(NodeCopy, ResultVariablesAndNamedNodes) {
  auto st = make_test_state(2000, true);
  run(*st, "node,11,0,0,0,13,2,0,0\nnode,40,9,9,9\nnodecopy,3,auto,11,13,1,0,1,0,,ka,kb\ntemp,r,ka*1000+kb");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_TRUE(has_message(*st, "Temporary-1 ka=47  Temporary-2 kb=49")) << messages(*st)[3];
  EXPECT_TRUE(has_message(*st, "Node Number 41 to 43 Step=1")) << messages(*st)[3];
  auto st2 = make_test_state(2000, true);
  run(*st2, "node,1,0,0,0,3,2,0,0\nnodecopy,3,100,1,3,1,0,1,0,,ka,kb");
  EXPECT_TRUE(has_message(*st2, "Temporary-1 ka=201  Temporary-2 kb=203")) << messages(*st2).back();
}

TEST(NodeCopy, CylindricalAndSphericalCopies) {
  // Cylindrical about the global origin: (r, theta, z) = (2, 0, 0) turned by 30 degrees a copy.
  auto st = make_test_state(2000, true);
  // In the cylindrical system the three increments apply to r, theta in degrees and z. Node 2 is
  // therefore at 30 degrees and z = 1, node 3 at 60 degrees and z = 2, both still at radius 2.
  run(*st, "node,1,2,0,0\ncyl,0,0,0,0,0,0\nnodecopy,4,1,1,,,0,30,1");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const double c60 = std::cos(M_PI / 3), s60 = std::sin(M_PI / 3);
  expect_nodes(*st, {{2, {2 * std::cos(M_PI / 6), 2 * std::sin(M_PI / 6), 1}}, {3, {2 * c60, 2 * s60, 2}}}, "cylindrical");
  // Spherical: the last copy on the ray at radius 6.
  auto sp = make_test_state(2000, true);
  // The source (1, 2, 2) has radius 3. The last copy goes to radius 6 with its angles kept, which
  // doubles each coordinate; the middle copy at radius 4.5 scales them by 1.5.
  run(*sp, "node,1,1,2,2\nsph,0,0,0,0,0,0\nnodecopy,3,1,1,,,6,m,m");
  ASSERT_FALSE(sp->script_error) << messages(*sp).back();
  expect_nodes(*sp, {{2, {1.5, 3, 3}}, {3, {2, 4, 4}}}, "spherical");
}

// Node 3 is missing from the range 1..5, so the pairs 2-3 and 3-4 make no element and just 1-2 and
// 4-5 remain. The missing source is skipped without an error. Element code 3 walks from the source
// to its copy first (1, 11, 12, 2), where code 1 walks along the source row first.
TEST(NodeCopy, ElementsOnlyWhereBothSourcesExist) {
  auto st = make_test_state(2000, true);
  run(*st, "node,1,0,0,0\nnode,2,1,0,0\nnode,4,3,0,0\nnode,5,4,0,0\nnodecopy,2,10,1,5,1,0,1,0,,,,3");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  ASSERT_EQ(st->model.elem_count, 2);
  EXPECT_EQ(quad(*st, 1), (std::array<int, 4>{1, 11, 12, 2}));
  EXPECT_EQ(quad(*st, 2), (std::array<int, 4>{4, 14, 15, 5}));
}

// A state of 500 rows has a number limit of 1500, and the limit itself is refused: 1499 + 1 = 1500
// already fails. In the case of 200 copies the highest number is 3 + 199 * 3 = 600, so the numbers
// fit, but the 597 new rows do not. One copy with a non-zero increment has nothing to make and is
// omitted, whereas one copy with increment 0 moves the range.
TEST(NodeCopy, RefusalsLeaveTheModelAsItWas) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"nodecopy,3,10,1,1,2,1,0,0", "Error Error 5th input is wrong.  cannot be step"},
      {"nodecopy,-1,10,1,3,1,1,0,0", "Error Error quit node generation because first input is less than 0"},
      {"nodecopy,2,10,3,1,1,1,0,0", "Error Error value of the 3rd input must be smaller than 4th input."},
      {"nodecopy,2,10,1,3,-1,1,0,0", "Error Error value of the 4th input must be smaller than 3rd input."},
      {"nodecopy,2,10,1,4,2,1,0,0", "Error Error value of the 5th input is wrong.  cannot be divided by step"},
      {"nodecopy,2,10,50,60,1,1,0,0", "Error Error node 50 to 60 step=1 does not exist."},
      {"nodecopy,2,1499,1,3,1,1,0,0", "Error Node Number Excced limitation 1500"},
      {"nodecopy,2,-5,1,3,1,1,0,0", "Error error node number must be greater than zer0"},
      {"nodecopy,200,3,1,3,1,1,0,0", "Error Number of then Nodes Excced limitation 500"},
      {"nodecopy,3,10,1,3,1,1,m,k", "ERROR ERROR X-Y-Z Additions are wrong"},
      {"nodecopy,3,10,1,3,1,xsel,xmot,0", "error error. Use of both xmot and xsel is not acceptable"},
      {"nodecopy,3,10,1,3,1,kais,0,0", "error error. Input item 6to7 must be m or k"},
      {"nodecopy,3,10,1,3,1,1,n,n", "Error Please set cylindrcal coordinate."},
      {"nodecopy,3,10,1,3,1,1,qq,0", "qq"},
      {"nodecopy,1,10,1,3,1,1,0,0", "Omit Copy process because copy number eq. to 1"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(500, true);
    const std::string last = run(*st, std::string("node,1,0,0,0,3,2,0,0\n") + c.line);
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << last;
    EXPECT_EQ(st->model.node_count, 3) << c.line;
    expect_nodes(*st, {{1, {0, 0, 0}}, {3, {2, 0, 0}}}, c.line);
    EXPECT_EQ(st->model.elem_count, 0) << c.line;
  }
}

// The heat-exchanger edition copies a single source with any step.
TEST(NodeCopy, HeatEditionTakesASingleSourceWithAStep) {
  auto st = make_test_state(500, true);
  // The mode must be set before the script runs. The command below is the one refused for its step
  // in the ordinary mode; here the range 1..1 with step 2 is accepted and adds nodes 11 and 21 to
  // the three existing ones.
  st->app.Qz_mode = 1;
  run(*st, "node,1,0,0,0,3,2,0,0\nnodecopy,3,10,1,1,2,1,0,0");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->model.node_count, 5);
  expect_nodes(*st, {{11, {1, 0, 0}}, {21, {2, 0, 0}}}, "single source");
}

// With increment 0 no new row or number is needed, so the node limits cannot refuse the command
// first. The 19 * 49 = 931 elements exceed the 500 available, and node 50 must still be at x = 49,
// which shows that the check comes before the first move.
TEST(NodeCopy, ElementCapacityIsCheckedBeforeAnyNodeIsWritten) {
  auto st = make_test_state(500, true);
  // Increment 0 moves the row 19 times; the 19 x 49 elements would not fit.
  run(*st, "node,1,0,0,0,50,49,0,0\nnodecopy,20,0,1,50,1,0,1,0,,,,1");
  EXPECT_TRUE(has_message(*st, "Error Error Number of elements exceed limitation 500")) << messages(*st).back();
  EXPECT_EQ(st->model.node_count, 50);
  expect_nodes(*st, {{50, {49, 0, 0}}}, "unmoved");
  EXPECT_EQ(st->model.elem_count, 0);
}

TEST(NodeCopy, JapaneseSummary) {
  auto st = make_test_state(2000, false);
  run(*st, "node,1,0,0,0,3,2,0,0\n節点コピー,2,10,1,3,1,0,1,0");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  // The expected text stops before the increments, so their number format is not tested. It
  // contains full-width characters and a full-width space, which must be kept when the text is
  // edited.
  EXPECT_TRUE(has_message(*st, "節点コピー（コピー数=2 節点増分=10 節点番号1～3　選択区切=1)  座標増分=(")) << messages(*st).back();
}

// A first input of -2 makes one copy under new numbers, and the second input is then the start
// number instead of an increment. Left blank, it continues above the largest number in use: 500
// gives 501..505. With start 100 and number step 10, sources 1, 2 and 4 become 100, 110 and 120,
// because the gap at 3 takes no number. Here m and k keep the source coordinate, so k,k,k puts the
// copies on their sources.
TEST(NodeCopyFinalIncrements, OneCopyIntoANewBlock) {
  struct Case {
    const char* lines;
    std::vector<At> nodes;
    int count;
    const char* message;
  } cases[] = {
      {"node,1,0,0,0,5,4,0,0\nnode,500,9,9,9\nnodecopy,-2,,1,5,1,0,1,0", {{501, {0, 1, 0}}, {505, {4, 1, 0}}}, 11,
       "Node copy     Node Number 1 to 5 Step=1　　StartNumber = 501　Add=1"},
      // A missing source uses no number; inc from item 9.
      {"node,1,0,0,0\nnode,2,1,0,0\nnode,4,3,0,0\nnodecopy,-2,100,1,4,1,m,5.0,m,10,ka,kb",
       {{100, {0, 5, 0}}, {110, {1, 5, 0}}, {120, {3, 5, 0}}}, 6, "ka=100  Temporary kb=120"},
      {"node,1,0,0,0\nnode,2,1,0,0\nnodecopy,-2,20,1,2,1,k,k,k", {{20, {0, 0, 0}}, {21, {1, 0, 0}}}, 4, "set to original"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    const std::string last = run(*st, c.lines);
    ASSERT_FALSE(st->script_error) << c.lines << ": " << last;
    expect_nodes(*st, c.nodes, c.lines);
    EXPECT_EQ(st->model.node_count, c.count) << c.lines;
    EXPECT_TRUE(has_message(*st, c.message)) << last;
  }
}

// A refused line leaves the nodes as they were, except after an error in the copying: the copies
// made before it stay (with the copy that lies on its predecessor).
TEST(NodeCopyFinalIncrements, Refusals) {
  // Sources 3 and 4 share the place (2, 0, 0), so with zero increments copy 103 falls on copy 102
  // and stops the run with 4 + 4 = 8 nodes. Copies lying on their own sources do not stop it, as
  // 100 to 102 show. With 1000 rows the number limit is 3000: the first source gets 2999, the
  // second would get 3000, and 5 nodes remain.
  struct Case {
    const char* line;
    const char* message;
    int count;
  } cases[] = {
      {"nodecopy,-2,100,1,3,1,kais,0,0", "ERROR ERROR X-Y-Z Additions are wrong", 4},
      {"nodecopy,-2,100,1,3,1,1,m,k", "ERROR ERROR X-Y-Z Additions are wrong", 4},
      {"nodecopy,-2,100,1,3,1,xsel,ymot,0", "error error. Use of both xmot and xsel is not acceptable", 4},
      {"nodecopy,-2,100,1,4,2,1,0,0", "Error Error 5th input is wrong.  cannot be step", 4},
      {"sph,0,0,0,0,0,0\nnodecopy,-2,100,1,3,1,1,0,0", "ERROR ERROR should  be use on golobal coordinate", 4},
      // Two sources at one place: copies 100..103 stay, 103 on 102.
      {"nodecopy,-2,100,1,4,1,0,0,0", "ERROR ERROR 2 Nodes Exist on same place103 節点102", 8},
      // Number 3000 is past the limit: copy 2999 stays.
      {"nodecopy,-2,2999,1,4,1,1,0,0", "Error Error Exceed Limitation 3000", 5},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(1000, true);
    const std::string last = run(*st, std::string("node,1,0,0,0,3,2,0,0\nnode,4,2,0,0\n") + c.line);
    // The refusal must be the last message of the run, which is stricter than finding it somewhere
    // in the list.
    EXPECT_NE(last.find(c.message), std::string::npos) << c.line << ": " << last;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
  }
  auto st = make_test_state(1000, true);
  run(*st, "node,1,0,0,0,3,2,0,0\nnode,4,2,0,0\nnodecopy,-2,100,1,4,1,0,0,0");
  expect_nodes(*st, {{100, {0, 0, 0}}, {102, {2, 0, 0}}, {103, {2, 0, 0}}}, "coinciding copies");
  // 300 sources and room for 198 new rows (up to row 998 of 1000): the first 198 copies stay.
  auto full = make_test_state(1000, true);
  auto& m = full->model;
  // The rows are filled directly, with the sources 1..300 first and numbers 1301..1800 after them,
  // clear of the target block from 2001. Column 1 of the coordinates is x. The number lookup is
  // not filled here, so the command has to find the sources from the rows themselves.
  for (std::int32_t k = 1; k <= 800; ++k) {
    m.node_num[std::size_t(k)] = k <= 300 ? k : 1000 + k;
    m.node_xyz[std::size_t(k)][1] = k;
  }
  m.node_count = 800;
  // The line is dispatched on its own because the tables are already prepared. Rows 801 to 998
  // take 198 copies, numbered 2001 to 2198; number 2199 must have no row, which the lookup reports
  // as 0.
  dispatch_line(*full, 1, "nodecopy,-2,2001,1,300,1,0,1,0");
  EXPECT_TRUE(full->script_error);
  EXPECT_EQ(messages(*full).back(), "Error Error Total number of nodes exceed limitation ");
  EXPECT_EQ(m.node_count, 998);
  expect_nodes(*full, {{2001, {1, 1, 0}}, {2198, {198, 1, 0}}}, "copies before the full table");
  EXPECT_EQ(core::node_index_of(*full, 2199), 0);
}

TEST(NodeCopyArrays, CopiesFollowTheArray) {
  // The array holds 0, 1, 3, 6, one value per copy, and the source is copy 1. With m the value
  // replaces the coordinate, so node 2 moves from x = 1 to 0; with k it is added, so node 302 is
  // at 1 + 6 = 7. With mm the values are taken from the end, so node 1 gets 6 and node 301 gets 0.
  // With increment 0 they go to the sources instead: starting at index 2, node 1 gets 1 and node 2
  // gets 3.
  const std::string setup = "node,1,0,5,0\nnode,2,1,6,0\ndefine_dimension,a,4\ndim,a[1],0\ndim,a[2],1\ndim,a[3],3\ndim,a[4],6\n";
  struct Case {
    const char* line;
    std::vector<At> nodes;
    int count;
  } cases[] = {
      {"nodecopy,4,100,1,2,1,a[],m,m", {{1, {0, 5, 0}}, {2, {0, 6, 0}}, {101, {1, 5, 0}}, {302, {6, 6, 0}}}, 8},
      {"nodecopy,4,100,1,2,1,a[],k,k", {{1, {0, 5, 0}}, {2, {1, 6, 0}}, {101, {1, 5, 0}}, {302, {7, 6, 0}}}, 8},
      {"nodecopy,4,100,1,2,1,a[],mm,mm", {{1, {6, 5, 0}}, {101, {3, 5, 0}}, {301, {0, 5, 0}}}, 8},
      {"nodecopy,4,100,1,2,1,-a[],k,k", {{101, {-1, 5, 0}}, {301, {-6, 5, 0}}}, 8},
      {"nodecopy,4,100,1,2,1,m,a[],m", {{101, {0, 1, 0}}, {302, {1, 6, 0}}}, 8},
      // Increment 0: one value per source.
      {"nodecopy,4,0,1,2,1,a[],m,m,2", {{1, {1, 5, 0}}, {2, {3, 6, 0}}}, 2},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    const std::string last = run(*st, setup + c.line);
    ASSERT_FALSE(st->script_error) << c.line << ": " << last;
    expect_nodes(*st, c.nodes, c.line);
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
  }
}

// As the plain copy does, the automatic form names in its summary the new rows it numbered.
TEST(NodeCopyArrays, AutomaticSummaryNamesTheNewRows) {
  // Node 40 is the largest number, so the three new rows are 41-42, 43-44 and 45-46, and the
  // summary names the first of them, not the source range. Three copies read a[1] to a[3], so a[4]
  // can stay unset. Node 46 is source 2 with the third value added: x = 1 + 3 = 4.
  const std::string setup = "node,1,0,5,0\nnode,2,1,6,0\nnode,40,9,9,9\ndefine_dimension,a,4\ndim,a[1],0\ndim,a[2],1\ndim,a[3],3\n";
  auto en = make_test_state(2000, true);
  run(*en, setup + "nodecopy,3,auto,1,2,1,a[],k,k");
  ASSERT_FALSE(en->script_error) << messages(*en).back();
  EXPECT_TRUE(has_message(*en, "Node copy  =3  Node Number 41 to 42 Step=1　Add=2) Xcoordinate has add by array start=1"))
      << messages(*en).back();
  expect_nodes(*en, {{43, {1, 5, 0}}, {46, {4, 6, 0}}}, "automatic");
  auto ja = make_test_state(2000, false);
  run(*ja, setup + "節点コピー,3,auto,1,2,1,a[],m,m");
  ASSERT_FALSE(ja->script_error) << messages(*ja).back();
  EXPECT_TRUE(has_message(*ja, "節点コピー（コピー数=3 節点番号41～42　節点区切1 節点増分=2 符号=1） Ｘ座標を配列値に置換えました"))
      << messages(*ja).back();
}

TEST(NodeCopyArrays, Refusals) {
  // Array a has four rising values, so five copies, or four copies from start index 2, run out of
  // values. Array b repeats the value 2, which is refused because each value must exceed the one
  // before it.
  const std::string setup = "node,1,0,5,0\nnode,2,1,6,0\ndefine_dimension,a,4\ndim,a[1],0\ndim,a[2],1\ndim,a[3],3\ndim,a[4],6\ndefine_dimension,b,4\ndim,b[1],0\ndim,b[2],2\ndim,b[3],2\ndim,b[4],5\n";
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"nodecopy,5,100,1,2,1,a[],m,m", "ERROR ERROR ARRAY a must be greater than  5"},
      {"nodecopy,4,100,1,2,1,b[],m,m", "ERROR ERROR ARRAY b must be　greater"},
      {"nodecopy,4,100,1,2,1,a[],m,m,2", "ERROR ERROR use of ARRAY Number "},
      {"nodecopy,4,100,1,2,1,a[],mm,mm,3", "ERROR ERROR use of ARRAY Number "},
      {"nodecopy,4,100,1,2,1,a[],m,k", "ERROR ERROR array should be set at 1-direction"},
      {"nodecopy,4,100,1,2,1,a[],kk,kk", "ERROR ERROR array should be set at 1-direction"},
      {"nodecopy,4,100,1,2,1,zz[],m,m", "に誤りがあります-1 dimension=-1"},
      {"cyl,0,0,0,0,0,0\nsph,0,0,0,0,0,0\nnodecopy,4,100,1,2,1,a[],m,m", "ERROR ERROR should  be use on golobal coordinate"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    const std::string last = run(*st, setup + c.line);
    EXPECT_NE(last.find(c.message), std::string::npos) << c.line << ": " << last;
    EXPECT_EQ(st->model.node_count, 2) << c.line;
    expect_nodes(*st, {{1, {0, 5, 0}}, {2, {1, 6, 0}}}, c.line);
  }
}

TEST(NodeCopy, RadialCopiesOffsetTheChainTowardsTheCentre) {
  // A bent chain in the plane z = 0 (cylinder axis z): the ends move by 2 across their segment,
  // the middle node by the mean of its two segments' offsets; the middle copy goes half way.
  auto st = make_test_state(2000, true);
  // The segment from node 1 to node 2 runs along (1, 1), so an offset of 2 towards the axis is
  // (r2, -r2) with r2 the root of 2; the other segment gives (-r2, -r2). Their mean (0, -r2) moves
  // the middle node to y = 11 - r2. Nodes 11 to 13 get half of these offsets.
  run(*st, "node,1,-1,10,0\nnode,2,0,11,0\nnode,3,1,10,0\ncyl,0,0,0,0,0,0\nnodecopy,3,10,1,3,1,2,n,n,,,,1");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const double r2 = std::sqrt(2.0);
  expect_nodes(*st, {{11, {-1 + r2 / 2, 10 - r2 / 2, 0}}, {21, {-1 + r2, 10 - r2, 0}}, {22, {0, 11 - r2, 0}}, {23, {1 - r2, 10 - r2, 0}}},
               "radial");
  // Two gaps between the three rows times two segments of the chain.
  EXPECT_EQ(st->model.elem_count, 4);
  EXPECT_TRUE(has_message(*st, "Add at Normal Sence2")) << messages(*st).back();
  // The offset needs an unbroken chain of at least two nodes in one plane across the cylinder
  // axis. The cases break this in turn: node 2 is absent from the range, the second node lies at z
  // = 1 while the first is at z = 0, and a single node has no segment to take a direction from.
  struct Case {
    const char* lines;
    const char* message;
  } cases[] = {
      {"node,1,0,10,0\nnode,3,1,10,0\ncyl,0,0,0,0,0,0\nnodecopy,3,10,1,3,1,2,n,n", "ERROR Node 2 Does not exist."},
      {"node,1,0,10,0,2,1,10,1\ncyl,0,0,0,0,0,0\nnodecopy,3,10,1,2,1,2,n,n", "ERROR local cylindrical coordinate is not correct."},
      {"node,1,0,10,0\ncyl,0,0,0,0,0,0\nnodecopy,3,10,1,1,1,2,n,n", "ERROR coordinate eatch nodes are not correct."},
  };
  for (const auto& c : cases) {
    auto s2 = make_test_state(2000, true);
    run(*s2, c.lines);
    EXPECT_TRUE(has_message(*s2, c.message)) << c.lines << ": " << messages(*s2).back();
    EXPECT_EQ(s2->model.elem_count, 0);
  }
}

}  // namespace
