/*
 * Feeds small Marc decks to the reader and checks the model tables, status bar and messages it
 * leaves in the state. Each test builds a fresh state, writes its deck with put_deck, runs
 * Read_Marc_file on the returned path and looks at read_failed before trusting the tables, or
 * expects it to be set. Together the decks cover fixed-width and blank-separated or
 * comma-separated lists, blocks in either order, and refusals that name the file and line.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/marc_reader.h"
#include "import/reader_fixture.h"
#include "support/run_script.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_status.h"

namespace {

// Written from the Marc input description: fixed fields of 10 (integers) and 14 (reals with the
// exponent letter left out), comment lines starting with "$".
const char* kDeck =
    "title marc reader test\n"
    "sizing 0 3 11\n"
    "alloc 10\n"
    "elements 7 136 134\n"
    "solver 8\n"
    "end option\n"
    "connectivity\n"
    "$ a comment between the keyword and its parameter line\n"
    "         0         0         1\n"
    "         1         7         1         2         3         4         5         6         7         8\n"
    "         2       136         5         6         7         9        10        11\n"
    "         3       134         1         2         3         5\n"
    "coordinates\n"
    "         3        11         0         1\n"
    "         1 0.000000000+0 0.000000000+0 0.000000000+0\n"
    "         2 1.000000000+0 0.000000000+0 0.000000000+0\n"
    "         3 1.000000000+0 1.000000000+0 0.000000000+0\n"
    "         4 0.000000000+0 1.000000000+0 0.000000000+0\n"
    "         5 0.000000000+0 0.000000000+0 1.000000000+0\n"
    "         6 1.000000000+0 0.000000000+0 1.000000000+0\n"
    "         7 1.000000000+0 1.000000000+0 1.000000000+0\n"
    "         8 0.000000000+0 1.000000000+0 1.000000000+0\n"
    "         9 0.000000000+0 0.000000000+0 2.000000000+0\n"
    "        10-1.500000000-1 2.50000000E+0 2.000000000+0\n"
    "        11 1.000000000+0 1.000000000+0 2.000000000+0\n"
    "define element set hexes\n"
    "         1 to         2 c\n"
    "         3\n"
    "DEFINE NODE SET BASE\n"
    "1, 2, 4,\n"
    "define face set top\n"
    "1:6 2:4\n"
    "isotropic\n"
    "         2\n"
    "         2         0         0         0         0MAT2\n"
    " 2.000000000+5 3.000000000-1 7.800000000-9\n"
    " 0.0 0.0\n"
    "         1 to         2\n"
    "         3         0         0         0         0MAT3\n"
    " 7.000000000+4 3.000000000-1 2.700000000-9\n"
    " 0.0 0.0\n"
    "$ the list of the second material\n"
    "         3\n"
    "initial state\n"
    "define element set late\n"
    "1\n";

TEST(MarcReader, ReadsNodesElementsSetsAndEveryMaterial) {
  auto st = make_work_folder_state("marc_deck", true);
  const auto path = put_deck(*st, "a.dat", kDeck);
  EXPECT_TRUE(importer::check_Marc(*st, path));
  importer::Read_Marc_file(*st, path, false);
  const auto& m = st->model;
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(m.node_count, 11);
  EXPECT_DOUBLE_EQ(m.node_xyz[7][3], 1.0);
  // The node number fills its ten columns and the minus sign follows directly, so
  // "10-1.500000000-1" splits only by column: node 10, then -1.5 with exponent -1, which is -0.15.
  EXPECT_DOUBLE_EQ(m.node_xyz[10][1], -0.15);  // missing exponent letter
  // A written exponent letter is accepted as well: "2.50000000E+0" gives 2.5.
  EXPECT_DOUBLE_EQ(m.node_xyz[10][2], 2.5);
  EXPECT_EQ(m.node_num_to_idx[11], 11);
  ASSERT_EQ(m.elem_count, 3);
  // Column 3 keeps the Marc element type, column 1 the property and column 2 the material.
  EXPECT_EQ(m.elem_attr[1][3], 7);
  EXPECT_EQ(m.elem_attr[1][1], 1);
  EXPECT_EQ(m.elem_conn[1][8], 8);
  // The wedge as a collapsed brick, the four-node tetrahedron with property -1.
  const int wedge[9] = {0, 5, 6, 7, 7, 9, 10, 11, 11};
  // Six nodes spread over eight slots by repeating the third and the sixth: 5 6 7 9 10 11 becomes
  // 5 6 7 7 9 10 11 11.
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(m.elem_conn[2][k], wedge[k]) << k;
  EXPECT_EQ(m.elem_attr[3][1], -1);
  EXPECT_EQ(m.elem_conn[3][4], 5);
  EXPECT_EQ(m.elem_conn[3][5], 0);
  // Both materials apply.
  EXPECT_EQ(m.elem_attr[1][2], 2);
  EXPECT_EQ(m.elem_attr[2][2], 2);
  // A "$" line stands between this material's values and its element list; the list must still be
  // found.
  EXPECT_EQ(m.elem_attr[3][2], 3);
  // Sets: the element set continued over two lines, the node set in capitals, the face set.
  ASSERT_EQ(m.neset_count, 2);
  EXPECT_EQ(m.neset_names[1], "hexes");
  EXPECT_EQ(m.neset_kind[1], 2);
  // The trailing "c" on "1 to 2 c" carries the list on to the next line, which adds element 3.
  for (int e = 1; e <= 3; ++e) EXPECT_EQ(m.set_member[e][1], 1) << e;
  // The keyword matches in capitals and the set name keeps its own case.
  EXPECT_EQ(m.neset_names[2], "BASE");
  EXPECT_EQ(m.neset_kind[2], 1);
  EXPECT_EQ(m.set_member[1][2] + m.set_member[2][2] + m.set_member[3][2] + m.set_member[4][2], 3);
  // Together with the sum of 3 above, this leaves nodes 1, 2 and 4 as the marked ones.
  EXPECT_EQ(m.set_member[3][2], 0);
  ASSERT_EQ(st->model.faceset_count, 1);
  EXPECT_EQ(m.faceset_names[1], "top");
  EXPECT_EQ(m.faceset_nface[1], 2);
  // A face is stored as one number, element plus face / 100, so "1:6" becomes 1 + 0.06 = 1.06.
  EXPECT_DOUBLE_EQ(m.faceset_faces[1], 1.06);
  EXPECT_DOUBLE_EQ(m.faceset_faces[2], 2.04);
  // Two entries for the element and node sets. The set "late" comes after the "initial state" line
  // and is not taken.
  EXPECT_EQ(st->forms.form1_sets.Combo_NE.items.count(), 2);
  EXPECT_EQ(st->forms.form1_choices.Combo_men.items.count(), 1);
}

// While it reads, the status bar says which block is being read and how far; at the end it shows
// the model's counts.
TEST(MarcReader, StatusBarFollowsTheBlocksAndEndsWithTheCounts) {
  std::string coordinates = "coordinates\n         3      1003         0         1\n";
  for (int n = 1; n <= 1003; ++n) {
    char b[80];
    // Keeps the fixed columns: ten for the number, then fourteen for each real including its
    // leading blank. Node 1003 gets y = " 1.003000000+0", still fourteen wide.
    std::snprintf(b, sizeof b, "%10d 0.000000000+0 %.9f+0 0.000000000+0\n", n, n / 1000.0);
    coordinates += b;
  }
  const std::string connectivity =
      "connectivity\n         0         0         1\n"
      "         1         7         1         2         3         4         5         6         7         8\n"
      "         2         7         2         3         4         5         6         7         8         9\n";
  struct Case {
    const char* what;
    std::string deck;
    // Text the block read last leaves in the first panel. Its number stands one below the final
    // count: 1002 for 1003 nodes, 1 for 2 elements.
    const char* panel0;
  } cases[] = {
      {"elements, then nodes", connectivity + coordinates, " 節点データ　読み込み中　　節点数＝1002"},
      {"nodes, then elements", coordinates + connectivity, " 要素データ　読み込み中　　要素数＝1"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("marc_status", true);
    importer::Read_Marc_file(*st, put_deck(*st, "s.dat", c.deck), false);
    ASSERT_FALSE(st->import_state.read_failed) << c.what;
    ASSERT_EQ(st->model.node_count, 1003) << c.what;
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text, c.panel0) << c.what;
    // The totals are the same in both orders, so elements may name nodes whose coordinates come
    // later in the deck.
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[1].text, "Nodes=1003  Elements=2") << c.what;
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[2].text, "MARC入力ファイル 　s.dat") << c.what;
  }
}

TEST(MarcReader, SetRangesAndMaterialRanges) {
  // Ten elements; "5 1 to 10" is element 5 and the range 1 to 10; a comma line without its last
  // comma marks only what stands before a comma.
  std::string deck = "connectivity\n         0         0         1\n";
  for (int e = 1; e <= 10; ++e) {
    char line[80];
    // Each element is of type 3 with nodes e to e + 3. The deck has no coordinates block, and the
    // elements are counted all the same.
    std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d\n", e, 3, e, e + 1, e + 2, e + 3);
    deck += line;
  }
  deck +=
      "define element set some\n"
      "1, 2, 3\n"
      "define element set all\n"
      "5 1 to 10\n"
      "isotropic\n"
      "         1\n"
      "         4         0         0         0         0MAT4\n"
      " 1.0 0.3\n"
      " 0.0\n"
      "         5         1 to        10\n";
  auto st = make_work_folder_state("marc_ranges", true);
  importer::Read_Marc_file(*st, put_deck(*st, "r.dat", deck), false);
  const auto& m = st->model;
  ASSERT_EQ(m.elem_count, 10);
  // "1, 2, 3" has no comma after the 3, so two of the three marks are set.
  EXPECT_EQ(m.set_member[1][1] + m.set_member[2][1] + m.set_member[3][1], 2);
  for (int e = 1; e <= 10; ++e) {
    // Element 5 is named alone and again inside 1 to 10, and its mark is still 1, not 2.
    EXPECT_EQ(m.set_member[e][2], 1) << e;
    // The material list starts on element 5 and goes on with a range on the same line; both parts
    // must be applied to reach all ten.
    EXPECT_EQ(m.elem_attr[e][2], 4) << e;
  }
}

TEST(MarcReader, BadInputNamesFileAndLine) {
  struct Case {
    const char* name;
    std::string deck;
    int capacity_nodes;
    // Lines count from 1 with the keyword line included, and the rejected field is quoted without
    // its padding. "2to3" is refused as one word because the range word needs blanks around it.
    const char* expect;
  } cases[] = {
      {"bad node number", "coordinates\n 3 1 0 1\n         x 0.000000000+0 0.000000000+0 0.000000000+0\n", 0,
       "b.dat line 3: \"x\" is not a number"},
      {"bad coordinate", "coordinates\n 3 1 0 1\n         1 0.000000000+0 0.0000a0000+0 0.000000000+0\n", 0,
       "b.dat line 3: \"0.0000a0000+0\" is not a number"},
      {"bad set member", "define node set s\n1 2to3\n", 0, "b.dat line 2: \"2to3\" is not a number"},
      {"too many nodes",
       "coordinates\n 3 1 0 1\n         1 0.000000000+0 0.000000000+0 0.000000000+0\n"
       "         2 0.000000000+0 0.000000000+0 0.000000000+0\n"
       "         3 0.000000000+0 0.000000000+0 0.000000000+0\n",
       3, "b.dat line 5: Number of nodes exceeds the limitation 3"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("marc_bad", true);
    // The limit has to be lowered before the read, which checks it as nodes arrive.
    if (c.capacity_nodes) st->app.node_ele_max = c.capacity_nodes;
    importer::Read_Marc_file(*st, put_deck(*st, "b.dat", c.deck), false);
    EXPECT_TRUE(st->import_state.read_failed) << c.name;
    EXPECT_TRUE(st->script_error) << c.name;
    // The fallback text guards back() against an empty message list, which would be undefined
    // behaviour.
    EXPECT_TRUE(has_refusal(*st, c.expect)) << c.name << ": " << (messages(*st).empty() ? "" : messages(*st).back());
  }
}

TEST(MarcReader, FullFaceStoreIsReported) {
  auto st = make_work_folder_state("marc_faces", false);
  st->app.node_ele_max = 12;  // room for one face below the reserve of ten
  // Two faces are given where one fits, so the second one overflows the store.
  importer::Read_Marc_file(*st, put_deck(*st, "f.dat", "define face set f\n1:1 2:2\n"), false);
  EXPECT_TRUE(st->import_state.read_failed);
  // The message quotes the full limit of 12, not the smaller number of faces that can really be
  // stored.
  EXPECT_TRUE(has_message(*st, "エラー　要素表面セットが　上限を超えています  上限総数=12"));
  EXPECT_TRUE(st->forms.form1_busy.Edit11.visible);
}

TEST(MarcReader, CheckNeedsFourKeywordLines) {
  auto st = make_work_folder_state("marc_check", true);
  EXPECT_FALSE(importer::check_Marc(*st, put_deck(*st, "c.dat", "sizing 1\nalloc 2\nsolver 8\n")));
  // Four keyword lines are enough even when one keyword repeats, capitals count, and the "$" line
  // between them does no harm. The deck before it has three and fails.
  EXPECT_TRUE(importer::check_Marc(*st, put_deck(*st, "d.dat", "SIZING 1\n$\nsolver\nsolver\nsolver\n")));
  // A file that does not exist is answered with false, just like a deck of another kind.
  EXPECT_FALSE(importer::check_Marc(*st, "C:\\TOLVATEMP\\none.dat"));
}

}  // namespace
