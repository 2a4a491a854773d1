/*
 * Checks the StarCD import by writing small vertex, cell and boundary decks into a state's work
 * folder and looking at the model tables after the read. Read_Star_file gets only the path of
 * m.cel and looks for m.vrt and m.bnd of the same stem, so a test has to write those two before
 * the call. Boundary faces become elements in the rows after the cells, and their names become
 * element sets. A missing vertex file or too many vertices fails the read, while a missing
 * boundary file only leaves a message.
 */
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/reader_fixture.h"
#include "import/starcd_reader.h"
#include "support/run_script.h"

namespace {

// Written from the StarCD version 3 layout: vertex number and x y z; cell number, vertices and two
// further fields; boundary number, four vertices, two further fields and the boundary name.
const char* kVrt =
    "       1   0.0        0.0        0.0\n"
    "       2   1.0        0.0        0.0\n"
    "       3   1.0        1.0        0.0\n"
    "       4   0.0        1.0        0.0\n"
    "       5   0.0        0.0        1.0\n"
    "       6   1.0        0.0        1.0\n"
    "       7   1.0        1.0        1.0\n"
    "      88  -2.5        1.0        1.5\n";
// Cell 1 uses vertex label 88, which sits in row 8, so a mix-up of labels and rows would show.
// Cell 2 is a wedge written as a brick with vertices 3 and 7 doubled. Cell 3 lists four vertices
// and becomes a tetrahedron.
const char* kCel =
    "       1       1       2       3       4       5       6       7      88       1       1\n"
    "       2       1       2       3       3       5       6       7       7       1       1\n"
    "       3       1       2       3       5       1       1\n"
    "  comment line\n";
const char* kBnd =
    "       1       1       2       3       4       1       1 WALL\n"
    "       2       5       6       7      88       1       1 WALL\n"
    "       3       1       2       6       5       1       2 INLET\n"
    "       4       2       3       7       6       1       1 WALL\n"
    "       5       2       3       7       6       1       1 OUTLET \n";

TEST(StarcdReader, ReadsVerticesCellsAndBoundarySets) {
  auto st = make_work_folder_state("star", true);
  put_deck(*st, "m.vrt", kVrt);
  put_deck(*st, "m.bnd", kBnd);
  importer::Read_Star_file(*st, put_deck(*st, "m.cel", kCel), false);
  const auto& m = st->model;
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(m.node_count, 8);
  EXPECT_EQ(m.node_num[8], 88);
  EXPECT_DOUBLE_EQ(m.node_xyz[8][1], -2.5);
  EXPECT_DOUBLE_EQ(m.node_xyz[8][3], 1.5);
  // Three cells, four boundary faces (the last line's name is empty and makes no element).
  ASSERT_EQ(m.elem_count, 7);
  EXPECT_EQ(m.elem_conn[1][8], 88);
  EXPECT_EQ(m.elem_conn[2][3], m.elem_conn[2][4]);
  EXPECT_EQ(m.elem_conn[2][7], m.elem_conn[2][8]);
  EXPECT_EQ(m.elem_attr[3][1], -1);
  EXPECT_EQ(m.elem_conn[3][5], 0);
  // A set is opened wherever the name changes from the line before, and the property is 100 plus
  // the set number. WALL, WALL, INLET, WALL gives sets 1, 1, 2, 3: the last WALL does not rejoin
  // the first.
  const int property[] = {101, 101, 102, 103};
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(m.elem_attr[4 + b][1], property[b]) << b;
    EXPECT_EQ(m.elem_attr[4 + b][4], 4 + b);
  }
  EXPECT_EQ(m.elem_conn[5][4], 88);
  ASSERT_EQ(m.neset_count, 4);
  EXPECT_EQ(m.neset_names[1], "WALL");
  EXPECT_EQ(m.neset_names[2], "INLET");
  EXPECT_EQ(m.neset_names[3], "WALL");
  EXPECT_EQ(m.neset_names[4], "");
  EXPECT_EQ(m.neset_kind[2], 2);
  EXPECT_EQ(m.set_member[4][1] + m.set_member[5][1], 2);
  EXPECT_EQ(m.set_member[6][2], 1);
  EXPECT_EQ(m.set_member[7][3], 1);
  EXPECT_EQ(m.set_member[7][1], 0);
}

TEST(StarcdReader, MissingFilesAndOverflow) {
  {
    auto st = make_work_folder_state("star_nov", true);
    importer::Read_Star_file(*st, put_deck(*st, "m.cel", kCel), false);
    EXPECT_TRUE(st->import_state.read_failed);
    EXPECT_TRUE(has_message(*st, "Node File C:\\TOLVATEMP\\m.vrt Does not Exist"));
    EXPECT_EQ(st->model.elem_count, 0);
  }
  {
    auto st = make_work_folder_state("star_nob", false);
    put_deck(*st, "m.vrt", kVrt);
    importer::Read_Star_file(*st, put_deck(*st, "m.cel", kCel), false);
    EXPECT_FALSE(st->import_state.read_failed);
    EXPECT_TRUE(has_message(*st, "境界条件データ C:\\TOLVATEMP\\m.bnd が存在しません"));
    EXPECT_EQ(st->model.elem_count, 3);
  }
  {
    auto st = make_work_folder_state("star_cap", true);
    // The refusal comes at the fourth vertex line, before the limit of 6 is reached.
    st->app.node_ele_max = 6;
    put_deck(*st, "m.vrt", kVrt);
    importer::Read_Star_file(*st, put_deck(*st, "m.cel", kCel), false);
    EXPECT_TRUE(st->import_state.read_failed);
    EXPECT_TRUE(has_refusal(*st, "m.vrt line 4: Number of Nodes Exceed limitation 6"));
  }
}

}  // namespace
