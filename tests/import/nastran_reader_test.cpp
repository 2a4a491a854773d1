#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/import_state.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/title_meta.h"
#include "import/abaqus_reader.h"
#include "import/deck_lines.h"
#include "import/nastran_reader.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "support/source_dir.h"
#include "forms/TForm1_busy.h"
#include "support/run_script.h"

namespace {

std::string write_deck(State& st, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(st.plat.env.root + "/C/model");
  std::ofstream(st.plat.env.root + "/C/model/" + name, std::ios::binary) << bytes;
  return "C:\\model\\" + name;
}

std::string fixture(State& st, const std::string& name) {
  std::filesystem::create_directories(st.plat.env.root + "/C/model");
  std::filesystem::copy_file(std::string(tolva_source_dir()) + "/tests/fixtures/" + name, st.plat.env.root + "/C/model/" + name,
                             std::filesystem::copy_options::overwrite_existing);
  return "C:\\model\\" + name;
}

std::int32_t idx(const State& st, int label) { return importer::node_index(st, label); }

std::vector<std::int32_t> members(const State& st, const std::string& name, int kind) {
  const auto& m = st.model;
  const std::int32_t set = importer::find_set(st, name, kind);
  std::vector<std::int32_t> out;
  if (set == 0) return out;
  const std::int32_t n = kind == 2 ? m.elem_count : m.node_count;
  for (std::int32_t r = 1; r <= n; ++r)
    if (m.set_member[std::size_t(r)][set]) out.push_back(kind == 2 ? m.elem_attr[std::size_t(r)][4] : m.node_num[std::size_t(r)]);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(NastranReader, GmshBulkDataMatchesTheSameMeshAsInp) {
  auto bdf = make_work_folder_state("nas_gmsh", true);
  importer::Read_NEi_file(*bdf, fixture(*bdf, "box.bdf"), false);
  ASSERT_FALSE(bdf->script_error) << bdf->forms.form1_busy.Edit11.text();
  auto inp = make_work_folder_state("nas_gmsh_inp", true);
  importer::Read_aba_file(*inp, fixture(*inp, "box_hex8.inp"), false);
  const auto& a = bdf->model;
  const auto& b = inp->model;
  ASSERT_EQ(a.node_count, 27);
  ASSERT_EQ(a.elem_count, 8);
  for (int i = 1; i <= 27; ++i)
    for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(a.node_xyz[i][k], b.node_xyz[i][k]) << i;
  for (int e = 1; e <= 8; ++e) {
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(a.elem_conn[e][s], b.elem_conn[e][s]) << e;
    EXPECT_EQ(a.elem_attr[e][4], b.elem_attr[e][4]);
    EXPECT_EQ(a.elem_attr[e][1], 1);
  }
  EXPECT_EQ(bdf->import_state.run_node_count, 27);
}

// Element rows 1.. as a deck gives them: number, property, material and the node slots.
struct WantElement {
  int eid, prop, mat;
  std::vector<int> slots;
};
void expect_elements(const State& st, const std::vector<WantElement>& want) {
  const auto& m = st.model;
  for (std::size_t k = 0; k < want.size(); ++k) {
    const auto& w = want[k];
    const std::size_t e = k + 1;
    EXPECT_EQ(m.elem_attr[e][4], w.eid);
    EXPECT_EQ(m.elem_attr[e][1], w.prop) << w.eid;
    EXPECT_EQ(m.elem_attr[e][2], w.mat) << w.eid;
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(m.elem_conn[e][s], s <= int(w.slots.size()) ? w.slots[s - 1] : 0) << w.eid << " slot " << s;
  }
}

constexpr const char* kDeck =
    "$ every form in one deck\n"
    "SOL 101\n"
    "SPC = 1\n"
    "BEGIN BULK\n"
    "GRID    1       0       0.      0.      0.\n"
    "GRID,2,,1.,0.,0.\n"
    "GRID 3 0 1.0 1.0 0.0\n"
    "GRID*   4               0               0.              1.              *G4\n"
    "*G4     0.\n"
    "GRID,5,,2.5-1,0.,1.\n"
    "CQUAD4  11      7       1       2       3       4\n"
    "CQUAD4,12,7,1,2,3,4\n"
    "CTRIA3 13 2 1 2 3\n"
    "GRID    6       0       0.      0.      2.\n"
    "GRID,7,1,2.,90.,5.\n"
    "GRID    8       2       1.      0.      3.\n"
    "CTETRA,14,8,1,2,3,5\n"
    "CHEXA,15,9,1,2,3,4,5,6,+A1\n"
    "+A1,7,8\n"
    "CPENTA  16      9       1       2       3       5       6       7\n"
    "CTRIA6,17,2,1,2,3,4,5,6\n"
    "RBAR    18      1       2       123456\n"
    "CORD2C,1,,10.,0.,0.,10.,0.,1.,+C1\n"
    "+C1,11.,0.,0.\n"
    "CORD2C,2,,0.,0.,0.,0.,0.,1.\n"
    "PSOLID,8,3\n"
    "PSHELL  7       5       0.1\n"
    "SPC,1,1,123,0.,2,123\n"
    "SPC1,1,123,3,THRU,5\n"
    "FORCE,1,6,,1.,0.,0.,1.\n"
    "PLOAD2,1,1.,11,THRU,13\n"
    "PLOAD4,1,14,1.,,,,1,3\n"
    "$ SPC1,1,123,8\n"
    "ENDDATA\n";

TEST(NastranReader, EveryCardFormAndSetAsTheDeckSays) {
  auto st = make_work_folder_state("nas_forms", true);
  importer::Read_NEi_file(*st, write_deck(*st, "forms.nas", kDeck), false);
  ASSERT_FALSE(st->script_error) << st->forms.form1_busy.Edit11.text();
  const auto& m = st->model;
  ASSERT_EQ(m.node_count, 8);
  ASSERT_EQ(m.elem_count, 8);
  EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, 3)][2], 1.0);
  EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, 4)][2], 1.0);  // large field
  EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, 5)][1], 0.25);  // 2.5-1
  EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, 6)][3], 2.0);  // a GRID after element cards, fixed form
  // Cylindrical: axis along z through (10, 0, 0), x towards (11, 0, 0): r 2 at 90 degrees.
  EXPECT_NEAR(m.node_xyz[idx(*st, 7)][1], 10.0, 1e-12);
  EXPECT_NEAR(m.node_xyz[idx(*st, 7)][2], 2.0, 1e-12);
  EXPECT_NEAR(m.node_xyz[idx(*st, 7)][3], 5.0, 1e-12);
  // A fixed-form GRID in a system whose card ends at B3.
  EXPECT_NEAR(m.node_xyz[idx(*st, 8)][1], 1.0, 1e-12);
  EXPECT_NEAR(m.node_xyz[idx(*st, 8)][3], 3.0, 1e-12);
  expect_elements(*st, {
                            {11, 7, 5, {1, 2, 3, 4}},
                            {12, 7, 5, {1, 2, 3, 4}},
                            {13, 2, 1, {1, 2, 3, 3}},
                            {14, -8, 3, {1, 2, 3, 5}},
                            {15, 9, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
                            {16, 9, 1, {1, 2, 3, 3, 5, 6, 7, 7}},
                            {17, 2, 1, {1, 2, 3, 3, 4, 5, 6}},
                            {18, 0, 1, {1, 2}},
                        });
  EXPECT_EQ(members(*st, "SPC", 1), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(members(*st, "Force", 1), (std::vector<std::int32_t>{6}));
  EXPECT_EQ(members(*st, "PLOAD2", 2), (std::vector<std::int32_t>{11, 12, 13}));
  EXPECT_EQ(members(*st, "PLOAD4E", 2), (std::vector<std::int32_t>{14}));
  EXPECT_EQ(members(*st, "PLOAD4N", 1), (std::vector<std::int32_t>{1, 3}));
}

// Writers indent GRID and element cards by a few blanks: each is a card of its own, in comma,
// blank-separated and fixed form, and a blank-led line past those columns or of no such card stays
// the continuation of the card before it. PBARL carries its material as PBAR does, SPCD its grid
// points as SPC does.
TEST(NastranReader, IndentedCardsPropertyAndConstraintVariants) {
  const std::string deck =
      "  GRID,1,,0.,0.,0.\n"
      " GRID 2 0 1.0 0.0 0.0\n"
      "    GRID    3       0       1.      1.      0.\n"
      "GRID,4,,0.,1.,0.\n"
      "     GRID,9,,5.,5.,5.\n"  // past column 5: the continuation of GRID 4, not a node
      "  CQUAD4,11,7,1,2,3,4\n"
      " CTRIAX6,12,3,1,2,3,4,1,2\n"
      "   CBAR    13      8       1       2\n"
      "PBARL,8,6,MSCBML0,ROD\n"
      "PSHELL,7,5,0.1\n"
      "SPCD,1,2,123,0.,4,123,0.\n"
      "SPCADD,3,1,2\n";
  auto st = make_work_folder_state("nas_indented", true);
  importer::Read_NEi_file(*st, write_deck(*st, "ind.nas", deck), false);
  ASSERT_FALSE(st->script_error) << st->forms.form1_busy.Edit11.text();
  const auto& m = st->model;
  ASSERT_EQ(m.node_count, 4);
  EXPECT_EQ(idx(*st, 9), 0);
  EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, 2)][1], 1.0);
  EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, 3)][2], 1.0);
  ASSERT_EQ(m.elem_count, 3);
  expect_elements(*st, {{11, 7, 5, {1, 2, 3, 4}}, {12, 3, 1, {1, 3, 1, 1, 2, 4, 2}}, {13, 8, 6, {1, 2}}});
  // SPCADD names sets, not grid points.
  EXPECT_EQ(members(*st, "SPC", 1), (std::vector<std::int32_t>{2, 4}));
}

// The constraint and load sets take their numbers in the order the deck first names them; a
// PLOAD4 card that stops before its grid-point fields makes no node set.
TEST(NastranReader, SetsAreNumberedAsTheDeckNamesThem) {
  const std::string deck =
      "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\nCTRIA3,5,1,1,2,3\n"
      "PLOAD2,1,1.,5\nFORCE,1,2,,1.,0.,0.,1.\nPLOAD4,1,5,1.\nSPC,1,3,123\nPLOAD2,1,1.,5\n";
  auto st = make_work_folder_state("nas_set_order", true);
  importer::Read_NEi_file(*st, write_deck(*st, "order.nas", deck), false);
  ASSERT_FALSE(st->script_error) << st->forms.form1_busy.Edit11.text();
  const auto& m = st->model;
  ASSERT_EQ(m.neset_count, 4);
  const std::vector<std::string> names = {m.neset_names[1], m.neset_names[2], m.neset_names[3], m.neset_names[4]};
  EXPECT_EQ(names, (std::vector<std::string>{"PLOAD2", "Force", "PLOAD4E", "SPC"}));
  EXPECT_EQ(members(*st, "SPC", 1), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(members(*st, "PLOAD4E", 2), (std::vector<std::int32_t>{5}));
}

// meshio writes large-field GRID* cards and leaves the property field of its element cards
// blank: the property is then the element's own number, as NASTRAN takes it. Its CPYRA card is no
// card of ours and is passed over.
TEST(NastranReader, BlankPropertyFieldsOfAMeshioDeck) {
  auto st = make_work_folder_state("nas_meshio", true);
  importer::Read_NEi_file(*st, fixture(*st, "mixed_meshio.nas"), false);
  ASSERT_FALSE(st->script_error) << st->forms.form1_busy.Edit11.text();
  const auto& m = st->model;
  ASSERT_EQ(m.node_count, 9);
  EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, 9)][1], 0.5);
  EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, 9)][3], 2.0);
  ASSERT_EQ(m.elem_count, 6);
  expect_elements(*st, {
                           {1, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
                           {3, 3, 1, {1, 2, 3, 3}},
                           {4, 4, 1, {1, 2, 3, 4}},
                           {5, -5, 1, {5, 6, 7, 9}},
                           {6, 6, 1, {1, 2, 3, 3, 5, 6, 7, 7}},
                           {7, 7, 1, {1, 2}},
                       });
}

// Large-field cards hold four fields a line in free form too, with or without a continuation
// mark after the fourth: a GRID* keeps the z it gives on its continuation line. A comment line
// between a card and its continuation is passed over.
TEST(NastranReader, LargeFieldFreeFormCardsTakeFourFieldsALine) {
  const std::string deck =
      "GRID*,1,,0.5,0.25\n*,0.75\n"
      "GRID*,2,,1.5,1.25,*G2\n*G2,1.75\n"
      "GRID* 3 0 2.5 2.25\n* 2.75\n"
      "GRID,4,,0.,0.,0.\n"
      "$youpoaexp#210000.#0.3#1.2e-5#\n$ slot2   #70000.#0.33#2.3e-5#\n$ slot3   #1.#0.1#1e-6#\n$ slot4   #2.#0.2#1e-6#\n"
      "CTRIA3*,7,3,1,2\n$ a comment between the card and its continuation\n*,4\n";
  auto st = make_work_folder_state("nas_large_free", true);
  importer::Read_NEi_file(*st, write_deck(*st, "large.nas", deck), false);
  ASSERT_FALSE(st->script_error) << st->forms.form1_busy.Edit11.text();
  const auto& m = st->model;
  ASSERT_EQ(m.node_count, 4);
  for (int n = 1; n <= 3; ++n) {
    const double base = n - 0.5;
    EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, n)][1], base) << n;
    EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, n)][2], base - 0.25) << n;
    EXPECT_DOUBLE_EQ(m.node_xyz[idx(*st, n)][3], base + 0.25) << n;
  }
  ASSERT_EQ(m.elem_count, 1);
  expect_elements(*st, {{7, 3, 1, {1, 2, 4, 4}}});
  // The material block after a card is still the material block.
  EXPECT_DOUBLE_EQ(st->import_state.you_poa_bou[1][1], 210000.);
  EXPECT_DOUBLE_EQ(st->import_state.you_poa_bou[2][2], 0.33);
}

TEST(NastranReader, NodeOnlyStopsAtTheFirstElementCard) {
  auto st = make_work_folder_state("nas_nodes", true);
  importer::Read_NEi_file(*st, write_deck(*st, "forms.nas", kDeck), true);
  EXPECT_EQ(st->model.node_count, 5);
  EXPECT_EQ(st->model.elem_count, 0);
  EXPECT_EQ(st->import_state.run_node_count, 5);
}

TEST(NastranReader, MaterialBlockFillsTheSlots) {
  auto st = make_work_folder_state("nas_mat", true);
  importer::Read_NEi_file(*st, write_deck(*st, "m.nas",
                                           "$youpoaexp#210000.#0.3#1.2e-5#\n"
                                           "$ slot2   #70000.#0.33#2.3e-5#\n"
                                           "$ slot3   #1.#0.1#0.0#\n"
                                           "$ slot4   #2.#0.2#1e-6#\n"
                                           "GRID,1,,0.,0.,0.\n"),
                         false);
  EXPECT_DOUBLE_EQ(st->import_state.you_poa_bou[1][1], 210000.);
  EXPECT_DOUBLE_EQ(st->import_state.you_poa_bou[2][2], 0.33);
  EXPECT_DOUBLE_EQ(st->import_state.you_poa_bou[3][4], 1e-6);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "線膨張係数０は設定できません");
  EXPECT_EQ(st->model.node_count, 1);
}

// The deck's title line gives the heat-exchanger edition its model values (the first title line
// only, in any letter case); elsewhere it is an ordinary line. Every read starts the field-8
// values and, in that edition, the material slots afresh, and ends in the global system.
TEST(NastranReader, TitleLineAndWhatEveryReadStartsAndEndsWith) {
  const std::string deck =
      "title= tV,25Y,45,12C,7,34,0.25,20.5,7B,2100,115,300,9,0.5B,31B,\n"
      "TITLE= Tv,30Y,46,12C,7,34,0.25,20.5,7B,2100,115,300,9,0.5B,31B,\n"
      "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nCROD,1,1,1,2\n";
  for (const bool qz : {false, true}) {
    auto st = make_work_folder_state("nas_title", true);
    st->app.Qz_mode = qz;
    auto& title = st->output_plan.title;
    title.title_f8_a = title.title_f8_b = 9;
    st->import_state.you_poa_bou[1][1] = 5;
    st->mesh.coord_sys[0] = 11;
    importer::Read_NEi_file(*st, write_deck(*st, "t.nas", deck), false);
    ASSERT_EQ(st->model.elem_count, 1) << qz;
    EXPECT_EQ(title.title_node_k, qz ? 25000 : 0) << qz;
    EXPECT_EQ(title.title_field2, qz ? 4500 : 0) << qz;
    EXPECT_EQ(title.title_f8_a, qz ? 2 : 0) << qz;
    EXPECT_EQ(title.title_f8_b, qz ? 7 : 0) << qz;
    EXPECT_EQ(st->import_state.you_poa_bou[1][1], qz ? 0 : 5) << qz;
    EXPECT_EQ(st->mesh.coord_sys[0], 0) << qz;
  }
}

// A title line the heat-exchanger edition cannot decode is told in a box, and the deck is read on:
// an old title (field 1 without its code letter) and a field that is no number.
TEST(NastranReader, AnUndecodableTitleIsToldAndTheDeckReadOn) {
  struct Case {
    const char* title;
    const char* box;
  } cases[] = {
      {"TITLE= Tv,$45,,7,", "旧形式のデータです、再計算願います　bbuf[2]=5  TITLE= Tv,$45,,7,"},
      {"TITLE= Tv,25Y,4x5,", "\"4x5\" is not a valid number"},
  };
  for (const Case& c : cases) {
    auto st = make_work_folder_state("nas_old_title", true);
    st->app.Qz_mode = 1;
    importer::Read_NEi_file(*st, write_deck(*st, "t.nas", std::string(c.title) + "\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\n"), false);
    EXPECT_EQ(st->model.node_count, 2) << c.title;
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << c.title;
    EXPECT_EQ(st->plat.dialogs.shown[0].text, c.box);
  }
}

TEST(NastranReader, BadDecksAreRefusedWithFileAndLineAndTheModelKept) {
  struct Case {
    const char* name;
    std::string deck;
    const char* expect;
  } cases[] = {
      {"missing node", "GRID,1,,0.,0.,0.\nCROD,1,1,1,99\n", "bad.nas line 2: the element names node 99"},
      {"unknown system", "GRID,1,3,0.,0.,0.\n", "bad.nas line 1: the GRID card names coordinate system 3"},
      {"bad coordinate", "GRID,1,,0.,x,0.\n", "bad.nas line 1: a coordinate of the GRID card is not a number"},
      {"nan coordinate", "GRID,1,,0.,0.,0.\nGRID,2,,0.,NaN,0.\n", "bad.nas line 2: a coordinate of the GRID card is not a number"},
      {"inf coordinate", "GRID    1               inf     0.      0.\n", "bad.nas line 1: a coordinate of the GRID card is not a number"},
      {"short element", "GRID,1,,0.,0.,0.\nCQUAD4,1,1,1,1\n", "bad.nas line 2: データ形式に問題があります fixi=2 cquad4,1,1,1,1"},
      {"short hexahedron", "GRID,1,,0.,0.,0.\nCHEXA,1,1,1,1,1,1\n", "bad.nas line 2: データ形式に問題がありますchexa,1,1,1,1,1,1"},
      {"short tetrahedron, fixed", "GRID,1,,0.,0.,0.\nCTETRA         1       1       1       1\n",
       "bad.nas line 2: データ形式に問題がありますctetra         1       1       1       1"},
      {"node label limit", "GRID,99999999,,0.,0.,0.\n", "bad.nas line 1: エラー　節点番号上限"},
      // Cut to 32 bits these would be node 2 and property 1.
      {"element node past 32 bits", "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nCROD,1,1,1,4294967298\n",
       "bad.nas line 3: ERROR the element names node 4294967298, outside 1..5999"},
      {"property past 32 bits", "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nCROD,1,4294967297,1,2\n",
       "bad.nas line 3: データ形式に問題があります fixi=0 crod,1,4294967297,1,2"},
      {"material block cut", "$youpoaexp#1.#0.3#1e-5#\n$ x        #1.#0.3#1e-5#\n", "bad.nas line 2: the material block ends"},
      {"binary", std::string("GRID,1,,0.,0.,0.\nGRID,2\x00\n", 25), "bad.nas line 2: binary data"},
      {"node again, moved", "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,1,,0.,0.,1.\n",
       "bad.nas line 3: ERROR node 1 is given again with other coordinates (first at C:\\model\\bad.nas line 1)"},
      {"element again, other nodes", "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nCROD,5,1,1,2\nCROD,5,1,2,1\n",
       "bad.nas line 4: ERROR element 5 is given again with other nodes or attributes (first at C:\\model\\bad.nas line 3)"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("nas_bad", true);
    importer::Read_NEi_file(*st, fixture(*st, "box.bdf"), false);
    ASSERT_EQ(st->model.node_count, 27);
    importer::Read_NEi_file(*st, write_deck(*st, "bad.nas", c.deck), false);
    EXPECT_TRUE(st->script_error) << c.name;
    EXPECT_TRUE(is_refusal(st->forms.form1_busy.Edit11.text(), c.expect)) << c.name << ": " << st->forms.form1_busy.Edit11.text();
    EXPECT_EQ(st->model.node_count, 27) << c.name;
    EXPECT_EQ(st->model.elem_count, 8) << c.name;
  }
  // A number given again with the same values is one node or element.
  auto again = make_work_folder_state("nas_again", true);
  importer::Read_NEi_file(*again, write_deck(*again, "again.nas",
                                             "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,1,,0.,0.,0.\nCROD,5,1,1,2\nCROD,5,1,1,2\n"), false);
  EXPECT_FALSE(again->import_state.read_failed) << again->forms.form1_busy.Edit11.text();
  EXPECT_EQ(again->model.node_count, 2);
  EXPECT_EQ(again->model.elem_count, 1);
}

}  // namespace
