// Shells extruded into solids, solid faces turned into shells, shells on selected faces.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "element_fixture.h"
#include "mesh/element_checks.h"
#include "mesh/node_define.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"

namespace {

using Slots = std::array<std::int32_t, 8>;

// The unit square 1..4 at z = 0 with copies numbered 100 and 1000 higher at z = 1 and z = 2.
std::unique_ptr<State> plate(bool english = true) {
  auto st = make_test_state(2000, english);
  // The corners run counter-clockwise seen from +z, so a shell {1, 2, 3, 4} extruded upwards gives
  // a solid of positive volume. The tests get inverted solids by reversing this order.
  const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Node numbers have gaps (4 to 101, 104 to 1001) although only twelve nodes exist. The node
  // arrays are addressed by index, so tests that flag node 101 look its index up first. An offset
  // of 100 or 1000 on nodes 1 to 4 lands on a defined layer, while 200 lands on nothing, which the
  // refusal tests use.
  for (int layer = 0; layer < 3; ++layer)
    for (int k = 0; k < 4; ++k) fixture::node(*st, (layer == 0 ? 0 : layer == 1 ? 100 : 1000) + k + 1, xy[k][0], xy[k][1], layer);
  return st;
}

// Elements are counted from 1 but the rows from 0, so rows[0] is element 1. Comparing two results
// checks the element count and the connectivity together; attributes and selection flags are not
// covered.
std::vector<Slots> all_slots(const State& st) {
  std::vector<Slots> rows;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) rows.push_back(fixture::slots(st, e));
  return rows;
}

// The expected slots show how the options combine. A leading minus reverses the shell's order, and
// .1 or .2 then rotates it: 4,3,2,1 rotated by two gives 2,1,4,3. With .5 the two layers change
// places and each is reversed, so 1,2,3,4 over 101 to 104 becomes 104,103,102,101 followed by
// 4,3,2,1.
TEST(ShellSolid, ShellsBecomeSolidsInTheOrderOfTheOption) {
  struct Case {
    const char* line;
    // A triangle is a shell whose third node is repeated in slot 4. The repeat must survive in
    // both layers of the solid, as 3,3 and 1003,1003.
    bool triangle;
    Slots solid;
  } cases[] = {
      {"elemcopy,shellsolid,100,1,1", false, {1, 2, 3, 4, 101, 102, 103, 104}},
      {"elemcopy,shellsolid.1,100,1,1", false, {2, 3, 4, 1, 102, 103, 104, 101}},
      {"elemcopy,shellsolid.5,100,1,1", false, {104, 103, 102, 101, 4, 3, 2, 1}},
      {"elemcopy,-shellsolid,100,1,1", false, {4, 3, 2, 1, 104, 103, 102, 101}},
      {"elemcopy,-shellsolid.2,100,1,1", false, {2, 1, 4, 3, 102, 101, 104, 103}},
      {"elemcopy,-shellsolid.5,100,1,1", false, {101, 102, 103, 104, 1, 2, 3, 4}},
      // "auto" turns the inverted solid by exchanging bottom and top.
      {"elemcopy,-shellsolid,100,1,auto", false, {104, 103, 102, 101, 4, 3, 2, 1}},
      {"elemcopy,shellsolid,1000,1,1", true, {1, 2, 3, 3, 1001, 1002, 1003, 1003}},
  };
  for (const auto& c : cases) {
    auto st = plate();
    // The 7 and 3 are read back below from attribute columns 1 and 3, to show that the conversion
    // keeps the attributes of the element.
    const std::int32_t e = c.triangle ? fixture::elem(*st, {1, 2, 3, 3}, 7, 3) : fixture::elem(*st, {1, 2, 3, 4}, 7, 3);
    dispatch_line(*st, 1, c.line);
    // The streamed text is evaluated only when the assertion fails, so back() is not called on the
    // message list of a good run. A failure here leaves the whole test, and the remaining cases
    // are not run.
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    // Without the add option the shell is converted in place, so its old element number now holds
    // the solid.
    EXPECT_EQ(fixture::slots(*st, e), c.solid) << c.line;
    EXPECT_EQ(st->model.elem_attr[1][1], 7) << c.line;
    EXPECT_EQ(st->model.elem_attr[1][3], 3) << c.line;
  }
}

TEST(ShellSolid, ReportsInBothLanguages) {
  struct Case {
    bool english;
    const char* line;
    // Only the first of the two shells is turned. The triangle made after it keeps its
    // counter-clockwise order, so "auto" has to decide element by element instead of flipping the
    // whole range.
    bool invert;  // the shell turns clockwise, so its solid is inverted
    const char* message;
  } cases[] = {
      {true, "elemcopy,shellsolid,100,1,2", false,
       "Shell element number 1 to 2 has changed to solid element.　 Num. of transported elements=2"},
      {false, "elemcopy,shellsolid,100,1,2,auto", true,
       "シェル要素を、要素番号1～2 を、ソリッド要素に変換しました　（底面-上面　自動反転）  変換要素数=2"},
      // Added solids are turned as well.
      {true, "elemcopy,shellsolid,100,1,2,auto,a", true,
       "Shell element number 1 to 2 has changed to solid element.　 Num. of transported elements=2 2 of Elements has added"},
      {false, "elemcopy,shellsolid,100,-2,,add", false,
       "最後に生成された要素から順に、　シェル要素を、ソリッド要素に変換しました。変換個数＝-2　ソリッドに変換した要素を元のモデルに追加 追加要素数=2"},
      {true, "elemcopy,shellsolid,100,sall,,add", false,
       "Selected Shell element has change to solid element.   Excanget to Solid Elements and add to Original model Num. of transported elements=2 2 of Elements has added"},
      {false, "elemcopy,shellsolid,100,sall", false, "選択されたシェル要素を、ソリッド要素に変換しました。　  変換要素数=2"},
  };
  for (const auto& c : cases) {
    auto st = plate(c.english);
    fixture::elem(*st, c.invert ? std::initializer_list<std::int32_t>{1, 4, 3, 2} : std::initializer_list<std::int32_t>{1, 2, 3, 4});
    fixture::elem(*st, {1, 2, 3, 3});
    // The sall lines take the selected elements, so both shells must be flagged; the other lines
    // name their elements by a range or by a count from the end.
    fixture::select_all(*st);
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(messages(*st).back(), c.message) << c.line;
    EXPECT_FALSE(st->script_error) << c.line;
    // Every solid made turns the right way when "auto" was asked for or the shell turned so.
    for (std::int32_t e = 1; e <= st->model.elem_count; ++e) {
      // Slot 8 is filled only in a solid; a shell leaves slots 5 to 8 at zero. With the add option
      // the source shells are still in the table, and this test passes over them.
      if (st->model.elem_conn[std::size_t(e)][8] > 0) {
        // The volume is signed, so a positive value proves the orientation as well as a non-flat
        // shape. The wedge made from the triangle is measured by the same function, with its
        // repeated nodes.
        EXPECT_GT(mesh::Hexa_taiseki(mesh::node_positions(*st), *st, e), 0.0) << c.line << " element " << e;
      }
    }
  }
}

// A count of -3 takes elements 4, 3 and 2 in that order, so solids 5, 6 and 7 come from 4, 3 and
// 2. The different attributes 5, 6 and 7 on the sources make the reversal visible: solid 5 carries
// 7 and solid 7 carries 5.
TEST(ShellSolid, AddModeAppendsTheLastElementsLastOneFirst) {
  auto st = plate();
  fixture::elem(*st, {1, 2});  // not among the last three
  fixture::elem(*st, {1, 2, 3, 4}, 5);
  fixture::elem(*st, {2, 3, 4, 4}, 6);
  fixture::elem(*st, {3, 4, 1, 1}, 7);
  st->model.elem_flag[4][2] = 1;
  dispatch_line(*st, 1, "elemcopy,shellsolid,100,-3,,add");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  // Four sources plus three solids. This has to stop the test on failure, since the checks below
  // read rows up to 7.
  ASSERT_EQ(st->model.elem_count, 7);
  const std::vector<Slots> expected = {
      {1, 2, 0, 0, 0, 0, 0, 0},           {1, 2, 3, 4, 0, 0, 0, 0},
      {2, 3, 4, 4, 0, 0, 0, 0},           {3, 4, 1, 1, 0, 0, 0, 0},
      {3, 4, 1, 1, 103, 104, 101, 101},   {2, 3, 4, 4, 102, 103, 104, 104},
      {1, 2, 3, 4, 101, 102, 103, 104}};
  // The first four rows are the sources, so this also checks that adding leaves their connectivity
  // alone.
  EXPECT_EQ(all_slots(*st), expected);
  EXPECT_EQ(st->model.elem_attr[5][1], 7);
  EXPECT_EQ(st->model.elem_attr[7][1], 5);
  EXPECT_EQ(st->model.elem_flag[4][2], 1);  // the source keeps its selection
  EXPECT_EQ(st->model.elem_flag[5][2], 0);  // the new solid is not selected
}

// No element is flagged here, so sall finds nothing. The trailing -1 turns that into a normal
// report of 0 elements; the same line without it is an error. The tolerated line runs first,
// before the other one raises script_error.
TEST(ShellSolid, EmptySelectionIsAnErrorUnlessAllowed) {
  auto st = plate();
  fixture::elem(*st, {1, 2, 3, 4});
  dispatch_line(*st, 1, "elemcopy,shellsolid,100,sall,auto,-1");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(messages(*st).back(), "Selected Shell element has change to solid element.  Num. of transported elements=0");
  dispatch_line(*st, 2, "elemcopy,shellsolid,100,sall,auto");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(messages(*st).back(), "Error No elements sellected");
}

// A refusal must come before the first change, even when the fault lies late in the range. In
// "1,3" the shells 1 and 2 could be converted and only element 3 is a solid, yet elements 1 and 2
// must still be shells afterwards.
TEST(ShellSolid, RefusedLinesLeaveTheModelAsItWas) {
  struct Case {
    bool english;
    const char* line;
    const char* error;
  } cases[] = {
      {true, "elemcopy,shellsolid,0,1,2", "ERROR ERROR 2nd Item must be Greater than 1"},
      {false, "elemcopy,shellsolid,100,0,2", "エラー、3番目の設定値が不適切です。"},
      {true, "elemcopy,shellsolid,100,2,1", "Error value of 3rd and 4th inputis wrong."},
      {true, "elemcopy,shellsolid,100,1,9", "Error value of 3rd and 4th inputis wrong."},   // past the last element
      {true, "elemcopy,shellsolid,100,-4", "Error value of 3rd input is wrong."},           // more than were made
      {true, "elemcopy,shellsolid,100,1,3", "ERROR Original element must be shell but not shell Element. Element Number=3"},
      {false, "elemcopy,shellsolid,100,sall", "エラー、コピー元要素がシェル要素でありません。要素番号＝3"},
      {true, "elemcopy,shellsolid,200,1,2", "ERROR ERROR  Node201 is not defined"},
      {false, "elemcopy,shellsolid,200,1,2", "エラー、節点番号 201 が定義されていません"},
      {false, "elemcopy,shellsolid,200,sall", "エラー、ソリッド構築に必要な節点番号 201 が定義されていません"},
  };
  for (const auto& c : cases) {
    auto st = plate(c.english);
    fixture::elem(*st, {1, 2, 3, 4});
    fixture::elem(*st, {2, 3, 4, 4});
    fixture::elem(*st, {1, 2, 3, 4, 101, 102, 103, 104});
    // Selecting everything puts the solid, element 3, among the sources of the sall lines, which
    // is what the Japanese refusal naming element 3 relies on.
    fixture::select_all(*st);
    const auto before = all_slots(*st);
    dispatch_line(*st, 1, c.line);
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(messages(*st).back(), c.error) << c.line;
    EXPECT_EQ(all_slots(*st), before) << c.line;
  }
}

TEST(ShellSolid, AddModeStopsAtTheElementCapacity) {
  auto st = make_test_state(300, true);
  fixture::unit_cube_nodes(*st);
  // Adding one solid per shell would need 190 + 190 = 380 elements against a capacity of 300. The
  // count must still be 190 afterwards, so the command may not fill the table up to the limit
  // before it refuses.
  for (int k = 0; k < 190; ++k) fixture::elem(*st, {1, 2, 3, 4});
  fixture::select_all(*st);
  dispatch_line(*st, 1, "elemcopy,shellsolid,4,sall,,add");
  EXPECT_EQ(messages(*st).back(), "ERROR Number of Elements Exceed 300");
  EXPECT_EQ(st->model.elem_count, 190);
  // Six shells on each of 45 hexahedra would pass the capacity as well.
  auto h = make_test_state(300, true);
  fixture::unit_cube_nodes(*h);
  for (int k = 0; k < 45; ++k) fixture::elem(*h, {1, 2, 3, 4, 5, 6, 7, 8});
  // With all eight cube nodes selected, each of the six faces of a hexahedron qualifies, so 45
  // elements ask for 270 shells, and 45 + 270 = 315 exceeds 300.
  for (std::int32_t k = 1; k <= 8; ++k) h->model.node_flag[std::size_t(k)][2] = 1;
  dispatch_line(*h, 1, "elemcopy,nodeshell");
  EXPECT_EQ(messages(*h).back(), "ERROR Number of Elements Exceed 300");
  EXPECT_EQ(h->model.elem_count, 45);
}

// The digits after solidshell name the slots of the face, 1234 for the bottom and 5678 for the
// top, and a leading minus reverses the shell. An offset of 0 replaces the solid unless add is
// given, while the offset of 1000 appends the shell and keeps the solid without add.
TEST(SolidShell, FacesBecomeShells) {
  struct Case {
    const char* line;
    std::int32_t count;
    // For a count of 1 both fields describe the same row, because the solid itself has become the
    // shell.
    Slots first, last;
  } cases[] = {
      {"elemcopy,solidshell5678,0,sall", 1, {101, 102, 103, 104, 0, 0, 0, 0}, {101, 102, 103, 104, 0, 0, 0, 0}},
      {"elemcopy,-solidshell5678,0,1,1", 1, {104, 103, 102, 101, 0, 0, 0, 0}, {104, 103, 102, 101, 0, 0, 0, 0}},
      {"elemcopy,solidshell1234,1000,1,1", 2, {1, 2, 3, 4, 101, 102, 103, 104}, {1001, 1002, 1003, 1004, 0, 0, 0, 0}},
      {"elemcopy,solidshell5678,0,-1,,add", 2, {1, 2, 3, 4, 101, 102, 103, 104}, {101, 102, 103, 104, 0, 0, 0, 0}},
      // The face whose four nodes are selected.
      {"elemcopy,solidshellnnnn,0,sall", 1, {101, 102, 103, 104, 0, 0, 0, 0}, {101, 102, 103, 104, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto st = plate();
    fixture::elem(*st, {1, 2, 3, 4, 101, 102, 103, 104}, 4, 2);
    fixture::select_all(*st);
    // Only the nnnn form looks for selected nodes. The selection is made for the other cases too,
    // where it must have no effect on the face named by the digits.
    for (int n : {101, 102, 103, 104}) st->model.node_flag[std::size_t(core::node_index_of(*st, n))][2] = 1;
    dispatch_line(*st, 1, c.line);
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    EXPECT_EQ(st->model.elem_count, c.count) << c.line;
    EXPECT_EQ(fixture::slots(*st, 1), c.first) << c.line;
    EXPECT_EQ(fixture::slots(*st, c.count), c.last) << c.line;
    EXPECT_EQ(st->model.elem_attr[std::size_t(c.count)][1], 4) << c.line;
  }
}

// Element 1 is a solid and element 2 a shell, and only element 1 is selected. So sall succeeds
// where the range 1,2 is refused at element 2. In the offset 5 case the first missing node is 101
// + 5 = 106, taken from slot 5 of element 1.
TEST(SolidShell, RefusalsAndReports) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
    bool error;
  } cases[] = {
      {false, "elemcopy,solidshell5678,0,sall", "ソリッド要素を、シェル要素に変換しました。　 （追加しない） 　節点増分=0　総数=1", false},
      {false, "elemcopy,solidshell1234,1000,sall", "ソリッド要素を、シェル要素に変換しました。　 （追加） 　節点増分=1000　総数=1", false},
      {true, "elemcopy,solidshell567,0,sall", "ERROR Error urong usage of solidshell", true},
      {false, "elemcopy,-solidshell567,0,sall", "エラー、記述が不適切です -solidshell567", true},
      {true, "elemcopy,solidshell5679,0,sall", "ERROR Error urong usage of solidshell", true},
      {true, "elemcopy,solidshell5678,0,1,2", "ERROR Original element must be solid but not solid Element. Element Number=2", true},
      {false, "elemcopy,solidshell5678,5,sall", "エラー、ソリッド構築に必要な節点番号 106 が定義されていません  要素節点番号=5 要素番号=1", true},
      {true, "elemcopy,solidshellnnnn,0,1,1", "ERROR No face of element 1 has all its nodes selected", true},
      // A first index of 0, or above the last: nothing changes and nothing is written.
      {true, "elemcopy,solidshell5678,0,0,1", nullptr, false},
      {true, "elemcopy,solidshell5678,0,2,1", nullptr, false},
  };
  for (const auto& c : cases) {
    auto st = plate(c.english);
    fixture::elem(*st, {1, 2, 3, 4, 101, 102, 103, 104});
    fixture::elem(*st, {1, 2, 3, 4});
    st->model.elem_flag[1][2] = 1;
    const auto before = all_slots(*st);
    const std::size_t said = messages(*st).size();
    dispatch_line(*st, 1, c.line);
    // A null message stands for a line that must stay silent. It needs its own branch because a
    // null pointer cannot be compared with a string.
    if (c.message == nullptr) {
      EXPECT_EQ(messages(*st).size(), said) << c.line;
      EXPECT_EQ(all_slots(*st), before) << c.line;
    } else {
      // This makes sure that the last message was written by the line under test and is not left
      // over from the setup.
      ASSERT_GT(messages(*st).size(), said) << c.line;
      EXPECT_EQ(messages(*st).back(), c.message) << c.line;
    }
    EXPECT_EQ(st->script_error, c.error) << c.line;
    // The unchanged model is required only for errors; an accepted line with offset 0 does change
    // element 1.
    if (c.error) {
      EXPECT_EQ(all_slots(*st), before) << c.line;
    }
  }
}

// Both solids contain the face 101 to 104, as the top of element 1 and the bottom of element 2.
// The command works per solid and does not merge equal faces, so elements 4 and 5 are two shells
// on the same nodes.
TEST(NodeShell, ShellsOnFullySelectedFaces) {
  auto st = plate();
  fixture::elem(*st, {1, 2, 3, 4, 101, 102, 103, 104}, 3);
  fixture::elem(*st, {101, 102, 103, 104, 1001, 1002, 1003, 1004});
  fixture::elem(*st, {1, 2, 3, 4});  // a shell makes none
  for (int n : {101, 102, 103, 104}) st->model.node_flag[std::size_t(core::node_index_of(*st, n))][2] = 1;
  dispatch_line(*st, 1, "elemcopy,nodeshell");
  EXPECT_EQ(messages(*st).back(), "Number of Nodes sellected = 4 Number of Elements generateded = 2");
  ASSERT_EQ(st->model.elem_count, 5);
  EXPECT_EQ(fixture::slots(*st, 4), (Slots{101, 102, 103, 104, 0, 0, 0, 0}));
  EXPECT_EQ(fixture::slots(*st, 5), (Slots{101, 102, 103, 104, 0, 0, 0, 0}));
  EXPECT_EQ(st->model.elem_attr[4][1], 3);

  // Every node of the wedge selected: a shell on each of its six faces, two of them degenerate.
  auto w = plate(false);
  fixture::elem(*w, {1, 2, 3, 3, 101, 102, 103, 103});
  // This flags all twelve plate nodes, though the wedge uses only six of them. The report
  // therefore says 12: it counts the selected nodes, not those that lie on a new shell.
  for (std::int32_t k = 1; k <= w->model.node_count; ++k) w->model.node_flag[std::size_t(k)][2] = 1;
  dispatch_line(*w, 1, "要素コピー,nodeshell");
  EXPECT_EQ(messages(*w).back(), "選択節点数 = 12 作成要素数 = 6");
  EXPECT_EQ(fixture::slots(*w, 2), (Slots{1, 2, 3, 3, 0, 0, 0, 0}));
  // Elements 2 to 7 are the new shells, so this is the fifth face. It has collapsed to the edge
  // between nodes 3 and 103 and is still written, not skipped.
  EXPECT_EQ(fixture::slots(*w, 6), (Slots{3, 3, 103, 103, 0, 0, 0, 0}));
}

// As with sall, an empty selection is an error unless the line ends in -1. The report then has the
// same text without the error word, and no element is added.
TEST(NodeShell, NoSelectedNode) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
    bool error;
  } cases[] = {
      {true, "elemcopy,nodeshell", "ERROR Number of Nodes sellected = 0 ", true},
      {false, "elemcopy,node_shell", "エラー  選択節点数 = 0 ", true},
      {true, "elemcopy,nodeshell,,-1", "Number of Nodes sellected = 0 ", false},
  };
  for (const auto& c : cases) {
    auto st = plate(c.english);
    fixture::elem(*st, {1, 2, 3, 4, 101, 102, 103, 104});
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(messages(*st).back(), c.message) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
    EXPECT_EQ(st->model.elem_count, 1) << c.line;
  }
}

}  // namespace

namespace {

TEST(ShellSolid, PlateExtrudedThreeLayersHasItsExactVolume) {
  // Four layers of an 11 x 11 node grid (step 0.5 in x and y, 0.3 in z) made by a script, the
  // 10 x 10 shells of the bottom layer, then three layers of hexahedra by element copy lines.
  auto st = make_test_state(2000, true);
  // Each grid row i fills eleven numbers from k*1000 + i*20 + 1 to +11, with x running from 0 to
  // 5. A step of 1 therefore moves in x, 20 in y and 1000 up one layer, and four layers of 121
  // nodes give 484.
  run_script(*st,
             "loop1,k=0,k=3\nloop2,i=0,i=10\n"
             "node,k*1000+i*20+1,0,i*0.5,k*0.3,k*1000+i*20+11,5,i*0.5,k*0.3\n"
             "loopend2\nloopend1\nend\n");
  ASSERT_EQ(st->model.node_count, 484) << messages(*st).back();
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      const std::int32_t n = i * 20 + j + 1;
      // The order x, then y, is counter-clockwise from above, so adding 1000 upwards gives solids
      // of positive volume without "auto".
      fixture::elem(*st, {n, n + 1, n + 21, n + 20});
    }
  const char* lines[] = {
      "elemcopy,shellsolid,1000,1,100",              // layer 1 in place
      "elemcopy,solidshell5678,0,-100,,add",         // its top faces as shells
      "elemcopy,shellsolid,1000,-100",               // layer 2
      "elemcopy,solidshell5678,0,-100,,add",
      "elemcopy,shellsolid,1000,-100",               // layer 3
  };
  // The lines depend on their order, as -100 means the last hundred elements. Shells 101 to 200
  // are added on top of layer 1 and converted in place, then 201 to 300 likewise. A failed line
  // would make the next one work on the wrong hundred, so the loop stops at once.
  std::int32_t line = 1;
  for (const char* text : lines) {
    dispatch_line(*st, line++, text);
    ASSERT_FALSE(st->script_error) << text << ": " << messages(*st).back();
  }
  ASSERT_EQ(st->model.elem_count, 300);
  // The selection is made after the last conversion so that the volume sum covers the elements
  // added by the lines above.
  fixture::select_all(*st);
  dispatch_line(*st, line++, "temp,v,taiseki,sall");
  // The exact volume is 22.5, which is 300 hexahedra of 0.5 * 0.5 * 0.3 = 0.075. One lost or
  // doubled element would be off by 0.075, while the tolerance leaves room for rounding only.
  EXPECT_NEAR(var(*st, "v"), 5.0 * 5.0 * 0.9, 1e-12);
  // No hexahedron is inverted.
  dispatch_line(*st, line++, "elemcheck,left");
  EXPECT_EQ(messages(*st).back(), "Rotation of element is not collect.   Num. of illegurar Elements =0");
}

}  // namespace
