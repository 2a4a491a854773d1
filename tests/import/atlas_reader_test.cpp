/*
 * Feeds small decks to the atlas grid importer and compares the model tables, the failure flag and
 * the refusal messages it leaves in the state. Every test makes its own state and writes its deck
 * to a work folder before a read, so no rows carry over between tests. Node and element rows,
 * coordinates and connectivity slots count from 1, while attribute columns start at 0 with the
 * node count. The last test goes on from the import to the filter bar, which lists the attribute
 * numbers the elements hold.
 */
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/atlas_reader.h"
#include "import/import_entry.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "mesh/filter_bar.h"
#include "forms/forms.h"
#include "forms/TForm4.h"
#include "import/reader_fixture.h"
#include "support/run_script.h"

namespace {

// Written from the atlas grid layout: "grid" and "conc" headers with a Fortran format, data lines
// of blank- or comma-separated fields, -1 closing a section; type codes end in the node count.
const char* kGrid =
    "atlas grid of the reader test\n"
    "GRID (i5,3f10.3)\n"
    "    1     0.000     0.000     0.000\n"
    "2,1.0,0.0,0.0\n"
    "    3     1.000     1.000\n"
    "    7       1.0\n"
    "    4     0.000     1.000     0.000\n"
    "    5     0.000     0.000     1.000\n"
    "    6     1.000     0.000     1.000\n"
    "   -1\n"
    "conc (3i5,8i5)\n"
    "   10  308    2    1    2    3    4\n"
    "    5    6    7    3\n"
    "   11  304\n"
    "    5    1    2    3    5\n"
    "   12  204    5    1    2    3    4\n"
    "   13  306    1    1    2    3    1    5    6\n"
    "   14  306    1    1    2    3    4    5    6\n"
    "   15  203    3    1    2    3\n"
    "   -1\n";

// Rows follow the order of the file, not the node numbers: node 7 stands on the fourth data line
// and so gets row 4. Connectivity keeps node numbers rather than rows, which is why slot 7 of
// element 10 must hold 7.
TEST(AtlasReader, ReadsNodesAndElementsOfEveryShape) {
  auto st = make_work_folder_state("atlas", true);
  const auto path = put_deck(*st, "g.atl", kGrid);
  EXPECT_TRUE(importer::check_atlas(*st, path));
  importer::Read_atlas_file(*st, path, false);
  const auto& m = st->model;
  // The list is tested first because back() on an empty vector is undefined.
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(m.node_count, 7);
  EXPECT_EQ(m.node_num[2], 2);
  EXPECT_DOUBLE_EQ(m.node_xyz[2][1], 1.0);  // comma form reads like blanks
  // Coordinates left off the end of a line read as 0: row 3 has no z, row 4 neither y nor z.
  EXPECT_DOUBLE_EQ(m.node_xyz[3][3], 0.0);
  EXPECT_EQ(m.node_num[4], 7);
  EXPECT_DOUBLE_EQ(m.node_xyz[4][1], 1.0);
  EXPECT_DOUBLE_EQ(m.node_xyz[4][2], 0.0);
  // Collapsed shapes repeat nodes to fill the slots: the triangle 1 2 3 becomes 1 2 3 3, the wedge
  // 1 to 6 becomes 1 2 3 3 4 5 6 6. Element 13 names node 1 in both triangles, so it is stored as
  // the four others, 2 3 6 5, then the shared 1, and its node count stays 6. Types 304 and 204
  // both have four nodes; the property of the 304 is stored negated, 5 as -5.
  ASSERT_EQ(m.elem_count, 6);
  struct Row {
    int number, type, nodes, property;
    int slots[11];
  } rows[] = {
      {10, 308, 8, 2, {0, 1, 2, 3, 4, 5, 6, 7, 3, 0, 0}},
      {11, 304, 4, -5, {0, 1, 2, 3, 5, 0, 0, 0, 0, 0, 0}},
      {12, 204, 4, 5, {0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}},
      {13, 306, 6, 1, {0, 2, 3, 6, 5, 1, 0, 0, 0, 0, 0}},
      {14, 306, 6, 1, {0, 1, 2, 3, 3, 4, 5, 6, 6, 0, 0}},
      {15, 203, 3, 3, {0, 1, 2, 3, 3, 0, 0, 0, 0, 0, 0}},
  };
  for (int e = 1; e <= 6; ++e) {
    const auto& r = rows[e - 1];
    EXPECT_EQ(m.elem_attr[e][4], r.number);
    EXPECT_EQ(m.elem_attr[e][3], r.type);
    EXPECT_EQ(m.elem_attr[e][0], r.nodes);
    EXPECT_EQ(m.elem_attr[e][1], r.property) << r.number;
    // Slots past the last node are compared too, so they must be 0.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(m.elem_conn[e][k], r.slots[k]) << r.number << " slot " << k;
  }
}

TEST(AtlasReader, CheckCountsParenthesesOfHeaderLinesOnly) {
  auto st = make_work_folder_state("atlas_check", true);
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"title (x)\ngrid (i5,3f10.3)\n", true},
      {"grid (i5,3f10.3\n", false},
      {"grid ((i5,3f10.3)\n", false},
      {"(a)\nb\nc\nd\ne\nf\ng\nh\ni\nj\ngrid (i5)\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(importer::check_atlas(*st, put_deck(*st, "c.atl", c.text)), c.ok) << c.text;
}

TEST(AtlasReader, UnclosedSectionAndCapacityFail) {
  {
    auto st = make_work_folder_state("atlas_open", true);
    // With no -1 after the node, the conc header is taken as one more node line and fails as a
    // number.
    importer::Read_atlas_file(*st, put_deck(*st, "o.atl", "grid (i5)\n 1 0 0 0\nconc (i5)\n"), false);
    EXPECT_TRUE(st->import_state.read_failed);
    EXPECT_TRUE(has_refusal(*st, "o.atl line 3: \"conc\" is not a number"));
    // The node read before the failure stays in the table.
    EXPECT_EQ(st->model.node_count, 1);
  }
  // A file cut off inside the lines of an element: the element would lack its last nodes.
  for (const char* tail : {"   10  308    2    1    2    3    4\n", "   10  308\n"}) {
    auto st = make_work_folder_state("atlas_cut", true);
    importer::Read_atlas_file(*st, put_deck(*st, "t.atl", std::string("grid (i5)\n 1 0 0 0\n -1\nconc (i5)\n") + tail), false);
    EXPECT_TRUE(st->import_state.read_failed) << tail;
    EXPECT_TRUE(has_refusal(*st, "t.atl line 5: the file ends inside the node numbers of element 10")) << tail;
  }
  {
    auto st = make_work_folder_state("atlas_cap", true);
    st->app.node_ele_max = 3;
    importer::Read_atlas_file(*st, put_deck(*st, "c.atl", "grid (i5)\n1 0 0 0\n2 0 0 0\n3 0 0 0\n"), false);
    EXPECT_TRUE(st->import_state.read_failed);
    EXPECT_TRUE(has_refusal(*st, "c.atl line 4: Number of nodes exceeds the limitation 3"));
  }
}

// Attribute numbers up to the largest whole number a field holds come in through the import
// and its filter bar: the choice lists name each number the elements hold, as for small ones.
TEST(AtlasReader, AttributeNumbersNearTheIntegerLimitAreListed) {
  auto st = make_work_folder_state("atlas_large", true);
  // The large type code ends in 3 because its last digit gives the node count, and three nodes
  // follow it.
  const auto path = put_deck(*st, "l.atl",
                             "atlas grid\ngrid (i5,3f10.3)\n 1 0 0 0\n 2 1 0 0\n 3 1 1 0\n 4 0 1 0\n 5 0 0 1\n"
                             " 6 1 0 1\n 7 1 1 1\n 8 0 1 1\n -1\n"
                             "conc (3i5,8i5)\n 10 203 2147483647 1 2 3\n 11 2147483643 2000000000 1 2 3\n"
                             " 12 203 5 1 2 3\n 13 2147483643 5 1 2 3\n -1\n");
  importer::Read_aba_Draw(*st, path + "*");
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(st->model.elem_count, 4);
  // kpr is the attribute column to list: 1 for the property, 3 for the type. Repeated numbers
  // appear once, in numeric order; sorted as text, "5" would come last.
  struct Case {
    int kpr;
    std::vector<std::string> listed;
  } cases[] = {
      {1, {"5", "2000000000", "2147483647"}},
      {3, {"203", "2147483643"}},
  };
  for (const auto& c : cases) {
    // Both passes fill the same list, so entries of the first choice must be gone after the
    // second.
    mesh::define_elf_Panel(*st, c.kpr);
    EXPECT_EQ(st->forms.form4.elf_real_4.items.items(), c.listed) << c.kpr;
    EXPECT_EQ(st->mesh.sel.attr_combo_range[2], std::stoi(c.listed.back())) << c.kpr;
  }
}

}  // namespace
