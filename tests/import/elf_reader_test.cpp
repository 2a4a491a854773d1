/*
 * Runs the ELF .meg reader on decks built in memory and written to a work folder, then checks the
 * node, attribute and connectivity tables or the refusal message. The cases cover two node groups
 * merged into one numbering, both field separators, the layout without a material, and numbers
 * that must be refused. In the attribute rows, column 1 holds the element kind, 2 the material and
 * 4 the element number.
 */
#include <gtest/gtest.h>

#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/elf_reader.h"
#include "import/reader_fixture.h"
#include "support/run_script.h"

namespace {

// Written from the ELF .meg layout: MGR1/MGR2 node lines "number, 0, x, y, z" and element lines
// "number, 0, material, nodes" (the older layout has no material), ended by BOOKEND.
std::string node(const char* key, int n, double x, double y, double z) {
  char line[160];
  std::snprintf(line, sizeof line, "%s %7d     0 %.12E %.12E %.12E\n", key, n, x, y, z);
  return line;
}

// Both groups number their nodes from 1, so the reader has to shift the second. The groups lie
// along different axes, x and y, so a row shows which one it came from.
std::string two_groups() {
  std::string s = "* ELF mesh\n";
  for (int n = 1; n <= 8; ++n) s += node("MGR1", n, n, 0, 0);
  for (int n = 1; n <= 4; ++n) s += node("MGR2", n, 0, n, 0);
  s += "MMB8       1     0     3     1     2     3     4     5     6     7     8\n";
  s += "MCO4       2     0     5     1     2     3     4\n";
  s += "MWL8       3     0     2     1     2     3     0     4     5     6     0\n";
  s += "mmp6       4     0     4     1     2     3     4     5     6\n";
  s += "BOOKEND\n";
  // This node follows BOOKEND and must be ignored; reading it would make the node count 13.
  s += "MGR1     99     0 1.0 1.0 1.0\n";
  return s;
}

TEST(ElfReader, NumbersTheSecondGroupBehindTheFirst) {
  auto st = make_work_folder_state("elf", true);
  importer::Read_meg_file(*st, put_deck(*st, "a.meg", two_groups()), false);
  const auto& m = st->model;
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(m.node_count, 12);
  // Node 1 of the second group lands behind the eight of the first, as 8 + 1 = 9, with its y of 1.
  EXPECT_EQ(m.node_num[9], 9);
  EXPECT_DOUBLE_EQ(m.node_xyz[9][2], 1.0);
  EXPECT_EQ(m.node_num_to_idx[12], 12);
  ASSERT_EQ(m.elem_count, 4);
  EXPECT_EQ(m.elem_attr[1][1], 1);
  EXPECT_EQ(m.elem_attr[1][2], 3);
  EXPECT_EQ(m.elem_conn[1][8], 8);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(m.elem_conn[2][k], 8 + k);  // MCO refers to the second group
  EXPECT_EQ(m.elem_attr[3][1], 3);  // MW: kind 3
  // A zero between node numbers keeps its slot, so the nodes after it do not move up.
  EXPECT_EQ(m.elem_conn[3][4], 0);
  // A six-node wedge fills eight slots by repeating the third node of each triangle.
  const int wedge[9] = {0, 1, 2, 3, 3, 4, 5, 6, 6};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(m.elem_conn[4][k], wedge[k]);
  EXPECT_EQ(m.elem_attr[4][4], 4);
}

TEST(ElfReader, CommaAndBlankFilesGiveTheSameModel) {
  auto blank = make_work_folder_state("elf_blank", true);
  auto comma = make_work_folder_state("elf_comma", true);
  importer::Read_meg_file(*blank, put_deck(*blank, "b.meg", "MGR1 1 0 1.0 2.0 3.0\nMGR 2 0 4 5 6\nMMB8 7 0 2 1 2 1 2 1 2 1 2\n"), false);
  importer::Read_meg_file(*comma, put_deck(*comma, "c.meg", "MGR1,1,0,1.0,2.0,3.0\nMGR,2,0,4,5,6\nMMB8,7,0,2,1,2,1,2,1,2,1,2,\n"), false);
  // Each model is held to the same fixed values, so an error common to both separators would still
  // show.
  for (const auto* st : {blank.get(), comma.get()}) {
    ASSERT_EQ(st->model.node_count, 2);
    EXPECT_DOUBLE_EQ(st->model.node_xyz[2][3], 6.0);
    ASSERT_EQ(st->model.elem_count, 1);
    EXPECT_EQ(st->model.elem_attr[1][2], 2);
    EXPECT_EQ(st->model.elem_conn[1][8], 2);
  }
}

TEST(ElfReader, OlderLayoutRereadsTheWholeFile) {
  // Here the MMB8 line has eight numbers after "2 0", one short of a material plus eight nodes,
  // which marks the older layout.
  auto st = make_work_folder_state("elf_old", true);
  const std::string deck =
      "MGR1 1 0 0 0 0\nMGR1 2 0 1 0 0\nMGR1 2 0 1 1 0\n"
      "MCO4 1 0 1 2 1 2\n"  // never the older layout: its type is -4
      "MMB8 2 0 1 2 1 2 1 2 1 2\n";
  importer::Read_meg_file(*st, put_deck(*st, "o.meg", deck), false);
  const auto& m = st->model;
  // Three node lines give two rows, since a repeated number updates its row.
  ASSERT_EQ(m.node_count, 2);
  EXPECT_DOUBLE_EQ(m.node_xyz[2][2], 1.0);  // the later coordinates of a repeated number
  ASSERT_EQ(m.elem_count, 2);
  EXPECT_EQ(m.elem_conn[2][1], 1);
  EXPECT_EQ(m.elem_conn[2][8], 2);
  // Without a material in the line, the element gets material 1.
  EXPECT_EQ(m.elem_attr[2][2], 1);
}

TEST(ElfReader, ElementTypeOfKeywords) {
  // The digit gives the node count, and the minus sign sets MCO apart; 0 means no element keyword.
  EXPECT_EQ(importer::elf_elem_type("MMB8"), 8);
  EXPECT_EQ(importer::elf_elem_type("MCO4"), -4);
  // Lower case is not matched here, although the mmp6 line of two_groups is read as an element.
  EXPECT_EQ(importer::elf_elem_type("mmb8"), 0);
  EXPECT_EQ(importer::elf_elem_type("MGRX"), 0);
}

TEST(ElfReader, BadNumberFails) {
  struct Case {
    const char* name;
    const char* deck;
    const char* expect;
  } cases[] = {
      {"coordinate", "MGR1 1 0 0 0 0\nMGR1 2 0 1 zz 0\n", "x.meg line 2: \"zz\" is not a number"},
      // The second group's offset (2) would carry the label past 32 bits.
      {"second-group label past 32 bits", "MGR1 1 0 0 0 0\nMGR1 2 0 1 0 0\nMGR2 1 0 0 1 0\nMCO4 1 0 5 1 2 2 2147483647\n",
       "x.meg line 4: the element names node 2147483649, which no node number can be"},
  };
  for (const auto& c : cases) {
    // A fresh state for each case keeps an earlier refusal from satisfying a later one.
    auto st = make_work_folder_state("elf_bad", true);
    importer::Read_meg_file(*st, put_deck(*st, "x.meg", c.deck), false);
    EXPECT_TRUE(st->import_state.read_failed) << c.name;
    EXPECT_TRUE(has_refusal(*st, c.expect)) << c.name << ": " << (messages(*st).empty() ? "" : messages(*st).back());
  }
}

}  // namespace
