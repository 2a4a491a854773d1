/*
 * Checks the reader of ADVENTURE meshes and the function that guesses a mesh file's kind from its
 * first lines. Small meshes are written into a work folder and read into a fresh state, then the
 * tables or the refusal text are compared. The file counts nodes from 0 and the tables from 1, so
 * an expected node number is the file's index plus one.
 */
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/adventure_reader.h"
#include "import/reader_fixture.h"
#include "support/run_script.h"

namespace {

// Written from the ADVENTURE mesh layout: element count, 0-based node indices, node count, x y z.
const char* kMesh =
    "2\n"
    "0 1 2 3\n"
    "\t0 1 2 3 4 5 6 7 8 9\n"
    "10\n"
    "0.0 0.0 0.0\n"
    "1.0\t0.0\t0.0\n"
    "0.0 1.0 0.0\n"
    "0.0 0.0 1.0\n"
    "0.5 0.0 0.0\n"
    "0.5 0.5 0.0\n"
    "0.0 0.5 0.0\n"
    "0.0 0.0 0.5\n"
    "0.5 0.0 0.5\n"
    "0.0 0.5 -2.5e-1\n";

TEST(AdventureReader, ReadsTetrahedraAndNodesInLineOrder) {
  auto st = make_work_folder_state("adv_mesh", true);
  importer::Read_Adventure_inFile(*st, put_deck(*st, "a.msh", kMesh), false);
  const auto& m = st->model;
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(m.elem_count, 2);
  // Index 0 in the file is node 1 here. The first element has four indices, so slot 5 stays empty;
  // the second fills all ten slots.
  EXPECT_EQ(m.elem_conn[1][1], 1);
  EXPECT_EQ(m.elem_conn[1][4], 4);
  EXPECT_EQ(m.elem_conn[1][5], 0);
  EXPECT_EQ(m.elem_conn[2][10], 10);
  // Both the four-node and the ten-node form carry the negative mark of a tetrahedron.
  EXPECT_EQ(m.elem_attr[1][1], -1);
  EXPECT_EQ(m.elem_attr[2][1], -1);
  ASSERT_EQ(m.node_count, 10);
  EXPECT_DOUBLE_EQ(m.node_xyz[2][1], 1.0);
  EXPECT_DOUBLE_EQ(m.node_xyz[10][3], -0.25);
  EXPECT_EQ(m.node_num[10], 10);
  EXPECT_EQ(m.node_num_to_idx[10], 10);
}

TEST(AdventureReader, ElevenIndicesAreCutWithAMessage) {
  auto st = make_work_folder_state("adv_eleven", true);
  importer::Read_Adventure_inFile(*st, put_deck(*st, "e.msh", "1\n0 1 2 3 4 5 6 7 8 9 10\n1\n0 0 0\n"), false);
  const auto& m = st->model;
  ASSERT_EQ(m.elem_count, 1);
  // Index 9 becomes node 10 in the last slot, and the eleventh index is dropped. The element stays
  // in the model without the tetrahedron mark.
  EXPECT_EQ(m.elem_conn[1][10], 10);
  EXPECT_EQ(m.elem_attr[1][1], 0);
  EXPECT_TRUE(has_refusal(*st, "e.msh line 2: ERROR Number of elements Nodes exceed limitation"));
}

TEST(AdventureReader, BadCountsAndTruncationFailWithFileAndLine) {
  // A capacity of 0 keeps the default limit. "2x" is refused as a count, while "two" stands for no
  // elements and fails later, where the node count is missing. The index 2147483647 becomes
  // 2147483648 after adding one, beyond a 32-bit number.
  struct Case {
    const char* name;
    std::string mesh;
    int capacity;
    const char* expect;
  } cases[] = {
      {"element count that only looks like a number", "2x\n", 0, "b.msh line 1: 整数でありません"},
      {"no element count, no node count after it", "two\n", 0, "b.msh line 1: the file ends where a count is expected"},
      {"node count", "1\n0 1 2 3\nfour\n", 0, "b.msh line 3: 整数でありません"},
      {"truncated", "1\n0 1 2 3\n4\n0 0 0\n1 0 0\n", 0, "b.msh line 5: the file ends at line 3 of 4"},
      {"bad index", "1\n0 1 x 3\n", 0, "b.msh line 2: \"x\" is not a number"},
      {"index of no node number", "1\n0 1 2 2147483647\n", 0, "b.msh line 2: the element names node 2147483648, which no node number can be"},
      {"too many elements", "5\n", 6, "b.msh line 1: ERROR Number of elements exceed limitation 6"},
      {"too many nodes", "0\n5\n", 6, "b.msh line 2: ERROR Number of nodes exceed limitation 6"},
      {"binary", std::string("0\n1\n0 0\x00 0\n", 11), 0, "b.msh line 3: binary data"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("adv_bad", true);
    // Has to be set before the read. With a limit of 6 a count of 5 is already refused.
    if (c.capacity) st->app.node_ele_max = c.capacity;
    importer::Read_Adventure_inFile(*st, put_deck(*st, "b.msh", c.mesh), false);
    EXPECT_TRUE(st->import_state.read_failed) << c.name;
    EXPECT_TRUE(has_refusal(*st, c.expect)) << c.name << ": " << (messages(*st).empty() ? "" : messages(*st).back());
  }
}

// A first line that is no whole number is answered with a box and stands for no elements: the
// next line is the node count and the nodes are read. In a command-line start no box is shown.
TEST(AdventureReader, AFirstLineOfNoNumberReadsTheNodesWithoutElements) {
  for (const bool command_line : {false, true}) {
    auto st = make_work_folder_state("adv_no_count", true);
    // A first argument is what makes the state look like a command-line start.
    if (command_line) st->app.args[1] = "job.kzt";
    importer::Read_Adventure_inFile(*st, put_deck(*st, "n.msh", "ADVENTURE mesh\n2\n0 0 0\n1 0.5 0\n"), false);
    const auto& m = st->model;
    EXPECT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
    EXPECT_EQ(m.elem_count, 0);
    ASSERT_EQ(m.node_count, 2);
    EXPECT_DOUBLE_EQ(m.node_xyz[2][2], 0.5);
    EXPECT_EQ(m.node_num_to_idx[2], 2);
    const auto& shown = st->plat.dialogs.shown;
    // The read gives the same model both ways; the message box is the one difference.
    EXPECT_EQ(shown.size(), command_line ? 0u : 1u);
    if (!command_line && !shown.empty()) EXPECT_EQ(shown[0].text, "整数でありません");
  }
}

TEST(AdventureReader, SniffTellsTheThreeMeshKinds) {
  auto st = make_work_folder_state("adv_sniff", true);
  // Verdict 2 is a deck with exclamation-mark keywords, 1 a mesh that starts with a count, 3 a
  // deck with asterisk keywords and 0 none of these. The lines value bounds the search: !NODE on
  // the ninth line is missed with 8 and found with 18. A number of thirteen digits is not taken
  // for a count.
  struct Case {
    const char* text;
    int lines;
    int verdict;
  } cases[] = {
      {"!HEADER\n x\n!NODE\n1,0,0,0\n", 8, 2},
      {"12\n0 1 2 3\n", 8, 1},
      {"** deck\n*Heading\n*NODE\n", 8, 3},
      {"a\nb\nc\nd\ne\nf\ng\nh\n!NODE\n", 8, 0},
      {"a\nb\nc\nd\ne\nf\ng\nh\n!NODE\n", 18, 2},
      {"1234567890123\n", 8, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(importer::adv_check(*st, put_deck(*st, "s.msh", c.text), c.lines), c.verdict) << c.text;
}

}  // namespace
