#include <gtest/gtest.h>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/nisa_reader.h"
#include "import/reader_fixture.h"
#include "support/run_script.h"
#include "forms/forms.h"
#include "forms/TForm1_status.h"

namespace {

// Written from the NISA free-format description: *ELTYPE "type, NKTP, NORDR", *NODES "id, 0, 0, 0,
// x, y, z,", *ELEMENTS a header "id, material, type, real constant" and a node line. The
// real-constant table stands first, so the types are not numbered by line.
const char* kDeck =
    "** NISA deck\n"
    "*RCTABLE\n"
    "1, 1, 1, 0,\n"
    "0.5, 0.5, 0.5, 0.5,\n"
    "*ELTYPE\n"
    "1, 20, 2,\n"
    "2, 4, 20,\n"
    "3, 104, 1,\n"
    "*NODES\n"
    "1, 0, 0, 0, 0.0, 0.0, 0.0,\n"
    "2, 0, 0, 0, 1.0, 0.0, 0.0,\n"
    "3, 0, 0, 0, 1.0, 1.0, 0.0,\n"
    "4, 0, 0, 0, 0.0, 1.0, 0.0,\n"
    "5, 0, 0, 0, 0.0, 0.0, 1.0,\n"
    "6, 0, 0, 0, 1.0, 0.0, 1.0,\n"
    "7, 0, 0, 0, 1.0, 1.0, 1.0,\n"
    "8, 0, 0, 0, 0.0, 1.0, 1.5E-1,\n"
    "9, 0, 0, 0, 0.5, 0.5, 2.0,\n"
    "10, 0, 0, 0, 0.5, 0.5, 3.0,\n"
    "*ELEMENTS\n"
    "1, 7, 2, 5,\n"
    "1, 2, 3, 5\n"
    "2, 7, 3, 5,\n"
    "1, 2, 3, 4,\n"
    "3, 7, 3, 5,\n"
    "1, 2, 3,\n"
    "4, 7, 2, 6\n"
    "1, 2, 3, 4, 5, 6, 7, 8, 9, 10,\n"
    "5, 8, 1, 1,\n"
    "1, 2, 3, 4, 5, 6, 7, 8,\n"
    "6, 8, 3, 1,\n"
    "1, 0, 2, 3, 0, 4,\n"
    "*MATERIAL\n"
    "*NODES\n"
    "11, 0, 0, 0, 9.0, 9.0, 9.0,\n";

TEST(NisaReader, ReadsTablesNodesAndEveryElementShape) {
  auto st = make_work_folder_state("nisa", true);
  importer::Read_nisa_file(*st, put_deck(*st, "a.nis", kDeck), false);
  const auto& m = st->model;
  const auto& imp = st->import_state;
  ASSERT_FALSE(imp.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(m.node_count, 10);
  EXPECT_DOUBLE_EQ(m.node_xyz[8][3], 0.15);
  EXPECT_EQ(m.node_num_to_idx[10], 10);
  EXPECT_EQ(imp.run_node_count, 10);
  ASSERT_EQ(m.elem_count, 6);
  struct Row {
    int property, material, type;
    int slots[9];
  } rows[] = {
      {-5, 7, 2, {0, 1, 2, 3, 5, 0, 0, 0, 0}},   // NKTP 4, NORDR 20: a tetrahedron
      {5, 7, 3, {0, 1, 2, 3, 4, 0, 0, 0, 0}},    // NKTP 104: a quadrilateral
      {5, 7, 3, {0, 1, 2, 3, 3, 0, 0, 0, 0}},    // triangle, slot 4 repeats slot 3
      {-6, 7, 2, {0, 1, 3, 5, 10, 0, 0, 0, 0}},  // ten-node tetrahedron by its corners
      {1, 8, 1, {0, 1, 3, 5, 7, 0, 0, 0, 0}},    // eight-node shell of type 1, NORDR 2
      {1, 8, 3, {0, 1, 2, 3, 4, 0, 0, 0, 0}},    // six fields, the zeros left out
  };
  for (int e = 1; e <= 6; ++e) {
    const auto& r = rows[e - 1];
    EXPECT_EQ(m.elem_attr[e][1], r.property) << e;
    EXPECT_EQ(m.elem_attr[e][2], r.material) << e;
    EXPECT_EQ(m.elem_attr[e][3], r.type) << e;
    EXPECT_EQ(m.elem_attr[e][4], e);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(m.elem_conn[e][k], r.slots[k]) << e << " slot " << k;
  }
  ASSERT_GE(imp.eltype_rc_lines.size(), 6u);
  const char* kept[] = {"", "1,1,1,0,", "0.5,0.5,0.5,0.5,", "1,20,1,", "2,4,1,", "3,4,1,"};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(imp.eltype_rc_lines[std::size_t(i)], kept[i]) << i;
  EXPECT_EQ(imp.eltype_rc_count, 0);
  // The read ends with the model's counts in the status bar.
  EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[1].text, "Nodes=10  Elements=6");
}

TEST(NisaReader, NodeOnlyCountsWithoutTouchingTheModel) {
  auto st = make_work_folder_state("nisa_count", false);
  importer::Read_nisa_file(*st, put_deck(*st, "a.nis", kDeck), true);
  EXPECT_EQ(st->model.node_count, 0);
  EXPECT_EQ(st->model.elem_count, 0);
  EXPECT_EQ(st->import_state.run_node_count, 10);
  EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[1].text, "  節点数＝ 10    要素数＝ 6");
}

// A blank line in the element block is a header without fields: it ends the read there, with the
// element count in the status bar, in a full read and in the batch runner's count alike.
TEST(NisaReader, BlankLineEndsTheElementBlock) {
  const std::string deck =
      "*NODES\n1, 0, 0, 0, 0.0, 0.0, 0.0,\n2, 0, 0, 0, 1.0, 0.0, 0.0,\n3, 0, 0, 0, 1.0, 1.0, 0.0,\n"
      "\n"  // a blank line between node lines is passed over
      "4, 0, 0, 0, 0.0, 1.0, 0.0,\n"
      "*ELEMENTS\n1, 7, 3, 5,\n1, 2, 3, 4,\n   \n2, 7, 3, 5,\n1, 2, 3,\n";
  auto st = make_work_folder_state("nisa_blank", true);
  importer::Read_nisa_file(*st, put_deck(*st, "b.nis", deck), false);
  EXPECT_FALSE(st->import_state.read_failed);
  EXPECT_EQ(st->model.node_count, 4);
  EXPECT_EQ(st->model.elem_count, 1);
  EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text, " 要素データ　読込終了　　要素数＝1");
  auto counted = make_work_folder_state("nisa_blank_count", false);
  importer::Read_nisa_file(*counted, put_deck(*counted, "b.nis", deck), true);
  EXPECT_EQ(counted->forms.form1_status.StatusBar1.panels[1].text, "  節点数＝ 4    要素数＝ 1");
}

TEST(NisaReader, BadLinesNameFileAndLine) {
  struct Case {
    const char* name;
    std::string deck;
    int capacity;
    const char* expect;
  } cases[] = {
      {"short node line", "*NODES\n1, 0, 0, 0, 1.0,\n", 0, "c.nis line 2: a node line needs seven comma-ended fields"},
      {"bad coordinate", "*NODES\n1, 0, 0, 0, 1.0, y, 0,\n", 0, "c.nis line 2: \"y\" is not a number"},
      {"no node line", "*ELEMENTS\n1, 1, 1, 1,\n", 0, "c.nis line 2: the element has no node line"},
      {"too many elements", "*ELEMENTS\n1,1,1,1,\n1,2,3,4,\n2,1,1,1,\n1,2,3,4,\n", 2,
       "c.nis line 5: Number of elements exceeds the limitation 2"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("nisa_bad", true);
    if (c.capacity) st->app.node_ele_max = c.capacity;
    importer::Read_nisa_file(*st, put_deck(*st, "c.nis", c.deck), false);
    EXPECT_TRUE(st->import_state.read_failed) << c.name;
    EXPECT_TRUE(has_refusal(*st, c.expect)) << c.name << ": " << (messages(*st).empty() ? "" : messages(*st).back());
  }
}

// A line of exactly `width` characters with `fields` placed at their 1-based columns.
std::string columns(std::size_t width, std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  std::string s(width, ' ');
  for (const auto& [col, text] : fields) s.replace(col - 1, text.size(), text);
  return s + "\n";
}

TEST(NisaReader, HeatTransferTablesBecomeThermalStressLines) {
  std::string out = "  NISA heat transfer output\n";
  out += "        NSRL        NKTP        NORDR\n";
  out += columns(60, {{10, "  1"}, {22, "104"}, {34, "1"}});
  out += columns(60, {{10, "  2"}, {22, "120"}, {34, "1"}});
  out += " INDEXRC   VALUES\n";
  out += columns(61, {{6, "  1"}, {11, " 2.00000E+00"}});
  out += columns(40, {{6, "  2"}, {11, " 3.00000E+00"}});  // not 61 characters: not a row
  out += "1  ***   E M R C\n";
  out += "    NODE     COORD\n";
  out += "        NSRL        NKTP\n";
  auto st = make_work_folder_state("nisa_heat", true);
  importer::Read_real_type_Heat3(*st, put_deck(*st, "h.nso", out));
  const auto& imp = st->import_state;
  ASSERT_EQ(imp.eltype_rc_count, 6);
  const char* lines[] = {"", "*ELTYPE", "1,4,1,", "2,20,1,", "*RCTABLE", "1,4,1,0", "2,2,2,2"};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(imp.eltype_rc_lines[std::size_t(i)], lines[i]) << i;
}

}  // namespace
