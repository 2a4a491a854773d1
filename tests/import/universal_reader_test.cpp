/*
 * Checks the universal file import on a Gmsh fixture and on files built line by line, by reading
 * them into a fresh state and looking at its model tables or its last message box. The helpers
 * node and record write the label lines of the node and element data sets, and the tests add the
 * section marks and the remaining lines themselves. Refusals name the file and line, so adding or
 * removing a line in a built file shifts the expected numbers. The last test covers the exponent
 * rewriting on its own.
 */
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/universal_reader.h"
#include "fixture_files.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "support/run_script.h"

namespace {

// Gives the first n connectivity slots of element row e. Tables and slots count from 1, so slot 0
// is left out.
std::vector<int> slots(const State& st, int e, int n) {
  std::vector<int> v;
  for (int k = 1; k <= n; ++k) v.push_back(st.model.elem_conn[e][k]);
  return v;
}

TEST(UniversalReader, GmshBoxNodesHexahedraAndGroups) {
  auto st = make_work_folder_state("unv_gmsh", true);
  importer::Read_Univ_file(*st, copy_fixture(*st, "gmsh/box.unv", "box.unv"));
  const auto& m = st->model;
  EXPECT_FALSE(st->import_state.read_failed) << last_box(*st);
  ASSERT_EQ(m.node_count, 27);
  EXPECT_DOUBLE_EQ(m.node_xyz[2][1], 1.0);  // written 1.0000000000000000D+00
  // The shell quadrilaterals (type 94) are passed over; the eight bricks stay.
  ASSERT_EQ(m.elem_count, 8);
  EXPECT_EQ(slots(*st, 1, 8), (std::vector<int>{1, 9, 21, 12, 17, 22, 27, 25}));
  EXPECT_EQ(m.elem_attr[1][1], 115);
  EXPECT_EQ(m.elem_attr[1][2], 1);
  // Rows are packed while the file's label is kept in attribute 4: the first brick has label 5 but
  // sits in row 1.
  EXPECT_EQ(m.elem_attr[1][4], 5);
  ASSERT_EQ(m.neset_count, 2);
  EXPECT_EQ(m.neset_names[1], "bottom");
  EXPECT_EQ(m.neset_names[2], "block");
  for (int e = 1; e <= 8; ++e) EXPECT_EQ(m.set_member[e][2], 1) << e;
  // The group "bottom" keeps its set and its number although brick 1 is no member of it.
  EXPECT_EQ(m.set_member[1][1], 0);
}

std::string node(int n, const char* xyz) {
  char b[100];
  std::snprintf(b, sizeof b, "%10d%10d%10d%10d\n", n, 1, 1, 11);
  return b + std::string(xyz) + "\n";
}

// Writes only the first line of an element record. The caller has to add the node labels, eight to
// a line, and for a beam one more line before them.
std::string record(int label, int type, int nodes) {
  char b[100];
  std::snprintf(b, sizeof b, "%10d%10d%10d%10d%10d%10d\n", label, type, 1, 1, 7, nodes);
  return b;
}

TEST(UniversalReader, HandWrittenTypesGroupsAndFlags) {
  std::string f = "    -1\n  2411\n";
  for (int n = 1; n <= 20; ++n) f += node(n, n == 12 ? "   1.5D+00   2.0E+00  -3.0d-01" : "   1.0   2.0   3.0");
  f += "    -1\n    -1\n  24121\n";  // one character after the code
  // Label k stands at place k of the list, so the slots expected below also tell which places of
  // the record the reader takes. Twenty nodes need three lines, and all three must be consumed for
  // the next record to start at the right line.
  f += record(1, 116, 20) + "1 2 3 4 5 6 7 8\n9 10 11 12 13 14 15 16\n17 18 19 20\n";
  f += record(2, 118, 10) + "1 2 3 4 5 6 7 8\n9 10\n";
  f += record(3, 21, 2) + "         0         1         1\n         1         2\n";  // a beam: skipped
  f += record(4, 42, 6) + "1 2 3 4 5 6\n";
  f += "    -1\n    -1\n  2467\n";
  // The last field is the member count, 3. Members stand two to a line, four numbers each with the
  // label second, so the labels here are 1, 2 and 4.
  f += "         1         0         0         0         0         0         0         3\n";
  f += "A group name that is longer than twenty\n";
  f += "         8         1         0         0         8         2         0         0\n";
  f += "         8         4         0         0\n";
  f += "    -1\n    -1\n   791\nunused\nflags 1\n";
  // A node label, one further field and three flags, followed by three lines that are passed over.
  // Node 1 has the flags 111 and node 2 has 110.
  f += "         1         0         1         1         1\nx\nx\nx\n";
  f += "         2         0         1         1         0\nx\nx\nx\n";
  f += "    -1\n";
  auto st = make_work_folder_state("unv_hand", true);
  importer::Read_Univ_file(*st, write_file(*st, "h.unv", f));
  const auto& m = st->model;
  EXPECT_FALSE(st->import_state.read_failed) << last_box(*st);
  ASSERT_EQ(m.node_count, 20);
  EXPECT_DOUBLE_EQ(m.node_xyz[12][1], 1.5);  // D exponents after the tenth node too
  EXPECT_DOUBLE_EQ(m.node_xyz[12][3], -0.3);
  ASSERT_EQ(m.elem_count, 3);
  // The corners of the 20-node brick stand at places 1, 3, 5, 7 and 13, 15, 17, 19, with midside
  // nodes between them.
  EXPECT_EQ(slots(*st, 1, 8), (std::vector<int>{1, 3, 5, 7, 13, 15, 17, 19}));
  EXPECT_EQ(slots(*st, 2, 4), (std::vector<int>{1, 3, 5, 10}));
  // A negative type marks a tetrahedron.
  EXPECT_EQ(m.elem_attr[2][1], -118);
  // The six-node triangle is stored as a quadrilateral with its last corner doubled: corners 1, 3,
  // 5, 5, then midside nodes 2, 4, 6, 6.
  EXPECT_EQ(slots(*st, 3, 8), (std::vector<int>{1, 3, 5, 5, 2, 4, 6, 6}));
  EXPECT_EQ(m.elem_attr[3][3], -1);
  EXPECT_EQ(m.elem_attr[3][4], 4);
  // A long group name keeps its elements; the set after the groups is still read.
  ASSERT_EQ(m.neset_count, 4);
  EXPECT_EQ(m.neset_names[1], "Agroupnamethatislongerthantwenty");
  // Members are found by label: label 4 is in row 3, because the skipped beam took no row.
  EXPECT_EQ((std::vector<int>{m.set_member[1][1], m.set_member[2][1], m.set_member[3][1]}), (std::vector<int>{1, 1, 1}));
  // One set holds all the flagged nodes, and one more is made for each flag pattern, named with
  // the pattern as suffix. Blanks stay in these names, while group names lose theirs.
  EXPECT_EQ(m.neset_names[2], "flags 1");
  EXPECT_EQ(m.neset_names[3], "flags 1_111");
  EXPECT_EQ(m.neset_names[4], "flags 1_110");
  EXPECT_EQ(m.neset_kind[2], 1);
  // In a set of kind 1 the first index of set_member is a node row, not an element row. Node 1 is
  // in sets 2 and 3, node 2 in sets 2 and 4.
  EXPECT_EQ((std::vector<int>{m.set_member[1][2], m.set_member[2][2], m.set_member[1][3], m.set_member[2][3], m.set_member[2][4]}),
            (std::vector<int>{1, 1, 1, 0, 1}));
}

TEST(UniversalReader, BadNumbersAndCapacity) {
  auto st = make_work_folder_state("unv_bad", true);
  importer::Read_Univ_file(*st, write_file(*st, "b.unv", "    -1\n  2411\n" + node(1, "   1.0   x.0   3.0")));
  EXPECT_TRUE(st->import_state.read_failed);
  EXPECT_TRUE(is_refusal(last_box(*st), "b.unv line 4: \"x.0\" is not a valid number")) << last_box(*st);
  // The C library's number parsing accepts these words, so a check that the whole word was parsed
  // would let them through.
  for (const char* value : {"nan", "inf"}) {
    auto nf = make_work_folder_state("unv_nonfinite", true);
    importer::Read_Univ_file(*nf, write_file(*nf, "n.unv", "    -1\n  2411\n" + node(1, (std::string("1.0 ") + value + " 3.0").c_str())));
    EXPECT_TRUE(nf->import_state.read_failed) << value;
    EXPECT_TRUE(is_refusal(last_box(*nf), "n.unv line 4: \"" + std::string(value) + "\" is not a valid number")) << last_box(*nf);
  }

  auto small = make_test_state(40, true);
  small->plat.env.root = test_temp_dir("unv_capacity");
  std::string f = "    -1\n  2411\n";
  // Five nodes more than the limit, so the reader has to stop by itself before the file ends.
  for (int n = 1; n <= small->app.node_ele_max + 5; ++n) f += node(n, "0 0 0");
  importer::Read_Univ_file(*small, write_file(*small, "c.unv", f));
  EXPECT_TRUE(small->import_state.read_failed);
  EXPECT_LT(small->model.node_count, small->app.node_ele_max);
  EXPECT_NE(last_box(*small).find("Number of Nodes Exceed limitation"), std::string::npos) << last_box(*small);
}

// A label beyond what a table row holds is refused at its line: cut to 32 bits, 4294967297
// would be node or element 1.
TEST(UniversalReader, LabelsBeyondTheRowsAreRefused) {
  std::string nodes = "    -1\n  2411\n";
  for (int n = 1; n <= 4; ++n) nodes += node(n, "   0.0   0.0   0.0");
  nodes += "    -1\n";
  const std::string elements = "    -1\n  2412\n";
  const std::string group = "    -1\n  2467\n"
                            "         1         0         0         0         0         0         0         1\n"
                            "grp\n";
  struct Case {
    const char* name;
    std::string file;
    const char* expect;
  } cases[] = {
      {"element label", nodes + elements + "99999999999        94         1         1         7         4\n1 2 3 4\n    -1\n",
       "u.unv line 15: the label 99999999999 is larger than a label can be"},
      {"node label of an element", nodes + elements + record(1, 115, 8) + "4294967297 2 3 4 1 2 3 4\n    -1\n",
       "u.unv line 15: the label 4294967297 is larger than a label can be"},
      {"group member", nodes + elements + record(1, 94, 4) + "1 2 3 4\n    -1\n" + group +
                           "         8 4294967297         0         0\n    -1\n",
       "u.unv line 21: the label 4294967297 is larger than a label can be"},
      {"flagged node", nodes + "    -1\n   791\nunused\nflags 1\n         4294967297         0         1         1         1\nx\nx\nx\n    -1\n",
       "u.unv line 16: the label 4294967297 is larger than a label can be"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("unv_labels", true);
    importer::Read_Univ_file(*st, write_file(*st, "u.unv", c.file));
    EXPECT_TRUE(st->import_state.read_failed) << c.name;
    EXPECT_TRUE(is_refusal(last_box(*st), c.expect)) << c.name << ": " << last_box(*st);
  }
}

// A file cut off inside the lines of a node or element record is refused at its last line;
// the record is not dropped without a word. A file that ends between records reads on as before.
TEST(UniversalReader, RecordsCutOffByTheFileEndAreRefused) {
  std::string nodes = "    -1\n  2411\n";
  for (int n = 1; n <= 3; ++n) nodes += node(n, "   0.0   0.0   0.0");
  const std::string node4 = node(4, "   1.0   0.0   0.0");
  const std::string elements = nodes + "    -1\n    -1\n  2412\n";
  struct Case {
    const char* name;
    std::string file;
    const char* expect;  // nullptr: read without a failure
  } cases[] = {
      {"node without its coordinates", nodes + node4.substr(0, node4.find('\n') + 1), "u.unv line 9: the file ends inside the record of node 4"},
      {"element without its nodes", elements + record(7, 115, 8), "u.unv line 12: the file ends inside the record of element 7"},
      {"brick without its third label line", elements + record(8, 116, 20) + "1 2 3 1 2 3 1 2\n1 2 3 1 2 3 1 2\n",
       "u.unv line 14: the file ends inside the record of element 8"},
      {"file ending after a whole record", elements + record(9, 111, 4) + "1 2 3 1\n", nullptr},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("unv_cut", true);
    importer::Read_Univ_file(*st, write_file(*st, "u.unv", c.file));
    if (!c.expect) {
      EXPECT_FALSE(st->import_state.read_failed) << c.name << ": " << last_box(*st);
      EXPECT_EQ(st->model.elem_count, 1) << c.name;
      continue;
    }
    EXPECT_TRUE(st->import_state.read_failed) << c.name;
    EXPECT_TRUE(is_refusal(last_box(*st), c.expect)) << c.name << ": " << last_box(*st);
  }
}

// Only the last D or d becomes E, and only with a character on both sides of it. In "1d2d3" the
// first d stays, and a word that starts or ends with the letter is left alone.
TEST(UniversalReader, BufToBufed) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"1.0D+00", "1.0E+00"}, {"d1", "d1"}, {"D12", "D12"}, {"1.5d", "1.5d"}, {"1d2d3", "1d2E3"}};
  for (const auto& c : cases) EXPECT_EQ(importer::buf_to_bufed(c.in), c.out) << c.in;
}

}  // namespace
