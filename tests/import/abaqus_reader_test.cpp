/*
 * Drives the Abaqus deck reader end to end: a deck is written or copied into a scratch model
 * folder, read into a fresh state, and the resulting model tables, set lists and message text are
 * compared with what the deck says. The later tests call the line parsers directly and check the
 * step that turns set names into property and material numbers, which runs on a model that is
 * already filled. Tables are 1-based with slot 0 unused, so most expectations have to keep row,
 * number and slot apart. Element numbers sit in column 4 of the element attributes, and set names
 * are looked up in lower case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/abaqus_reader.h"
#include "import/deck_lines.h"
#include "platform/huge_pages.h"
#include "platform/memory_pages.h"
#include "platform/platform.h"
#include "support/sized_state.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "support/source_dir.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_sets.h"
#include "support/run_script.h"
#include "script/script_state.h"

namespace {

// Binary mode keeps the bytes as given, so a deck may hold a zero byte or a cut multibyte
// character. The file lands under the state's own root, in the folder that stands for drive C,
// while the returned path is the Windows form the reader expects. An existing file of the same
// name is replaced, which lets a test rewrite a deck between two reads.
std::string write_deck(State& st, const std::string& name, const std::string& bytes) {
  const auto p = std::filesystem::path(st.plat.env.root + "/C/model/" + name);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
  std::string win = "C:\\model\\" + name;
  // A name with a subfolder comes in with forward slashes: "Parts/Mesh.INP" is returned as
  // C:\model\Parts\Mesh.INP.
  for (char& c : win)
    if (c == '/') c = '\\';
  return win;
}

// Copies a fixture next to the written decks, so a deck can include it by its bare name. Slashes
// in the name are not converted here, unlike in write_deck, so pass a plain file name.
std::string fixture(State& st, const std::string& name) {
  const auto dest = std::filesystem::path(st.plat.env.root + "/C/model/" + name);
  std::filesystem::create_directories(dest.parent_path());
  std::filesystem::copy_file(std::string(tolva_source_dir()) + "/tests/fixtures/" + name, dest,
                             std::filesystem::copy_options::overwrite_existing);
  return "C:\\model\\" + name;
}

// Kind 1 asks for a node set and kind 2 for an element set. The kind is part of the lookup,
// because a node set and an element set may share one name.
std::int32_t set_no(const State& st, const std::string& name, int kind) {
  return importer::find_set(st, name, kind);
}

// Returns the numbers from the deck, not the rows, in row order. In kDeck node number 10 is in row
// 9, so comparing rows by mistake would show up. The elements flag must agree with the kind the
// set was looked up with, since it decides which table the membership rows are read against.
std::vector<std::int32_t> members(const State& st, std::int32_t set, bool elements) {
  std::vector<std::int32_t> out;
  const auto& m = st.model;
  const std::int32_t n = elements ? m.elem_count : m.node_count;
  for (std::int32_t r = 1; r <= n; ++r)
    if (m.set_member[std::size_t(r)][set]) out.push_back(elements ? m.elem_attr[std::size_t(r)][4] : m.node_num[std::size_t(r)]);
  return out;
}

std::vector<double> faces(const State& st, std::int32_t k) {
  const auto& m = st.model;
  std::size_t start = 1;
  for (std::int32_t s = 1; s < k; ++s) start += std::size_t(m.faceset_nface[std::size_t(s)]);
  return {m.faceset_faces.begin() + long(start), m.faceset_faces.begin() + long(start) + m.faceset_nface[std::size_t(k)]};
}

TEST(AbaqusReader, GmshBoxReadsAsTheFileSays) {
  auto st = make_work_folder_state("aba_gmsh", true);
  importer::Read_aba_file(*st, fixture(*st, "box_hex8.inp"), false);
  const auto& m = st->model;
  ASSERT_FALSE(st->script_error);
  EXPECT_EQ(m.node_count, 27);
  EXPECT_EQ(m.elem_count, 8);
  EXPECT_EQ(m.node_num[27], 27);
  // Coordinates are 1-based as well: column 2 is y and column 3 is z.
  EXPECT_DOUBLE_EQ(m.node_xyz[10][2], 0.5);  // "10, 0, 0.5, 1"
  EXPECT_DOUBLE_EQ(m.node_xyz[10][3], 1.0);
  // "1, 21, 9, 2, 12, 27, 23, 17, 25": gmsh numbers its hexahedra from 1 here.
  const std::int32_t want[] = {21, 9, 2, 12, 27, 23, 17, 25, 0, 0};
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(m.elem_conn[1][s], want[s - 1]) << s;
  EXPECT_EQ(m.elem_attr[1][4], 1);
  EXPECT_EQ(m.elem_attr[1][1], 1);
  // The name solid_1 counts twice, once as an element set and once as a node set; with volume1
  // that makes three.
  EXPECT_EQ(m.neset_count, 3);
  EXPECT_EQ(members(*st, set_no(*st, "volume1", 2), true).size(), 8u);
  EXPECT_EQ(members(*st, set_no(*st, "solid_1", 2), true).size(), 8u);
  EXPECT_EQ(members(*st, set_no(*st, "solid_1", 1), false).size(), 27u);
  EXPECT_EQ(st->import_state.run_node_count, 27);
  // The form's list has to follow the model, one entry for each of the three sets.
  EXPECT_EQ(st->forms.form1_sets.Combo_NE.items.size(), 3u);
}

TEST(AbaqusReader, SecondOrderHexahedraKeepEightCornersAndTwoMidNodes) {
  auto st = make_work_folder_state("aba_gmsh20", true);
  importer::Read_aba_file(*st, fixture(*st, "box_hex20.inp"), false);
  const auto& m = st->model;
  ASSERT_FALSE(st->script_error);
  EXPECT_EQ(m.node_count, 81);
  EXPECT_EQ(m.elem_count, 8);
  // Twenty nodes on two lines; slots 9 and 10 are cleared for the eight-node form.
  for (std::int32_t e = 1; e <= 8; ++e) {
    // Zero marks an empty node slot, so a corner above zero shows that the eighth corner arrived
    // too.
    for (int s = 1; s <= 8; ++s) EXPECT_GT(m.elem_conn[e][s], 0);
    EXPECT_EQ(m.elem_conn[e][9], 0);
    EXPECT_EQ(m.elem_conn[e][10], 0);
  }
}

TEST(AbaqusReader, IncludedMeshAndLoadSetsOfTheCalculixJob) {
  auto st = make_work_folder_state("aba_job", true);
  // The returned path is dropped on purpose: the mesh must lie in the model folder because the job
  // deck includes it.
  fixture(*st, "box_hex8.inp");
  importer::Read_aba_file(*st, fixture(*st, "box_job.inp"), false);
  const auto& m = st->model;
  ASSERT_FALSE(st->script_error);
  EXPECT_EQ(m.node_count, 27);
  EXPECT_EQ(m.elem_count, 8);
  // Boundary and load cards that list nodes directly get sets of their own. Their names start with
  // an asterisk and stay in upper case, unlike names taken from the deck.
  EXPECT_EQ(members(*st, set_no(*st, "*BOUND_1", 1), false), (std::vector<std::int32_t>{2, 4, 6, 8}));
  EXPECT_EQ(members(*st, set_no(*st, "*CLOAD_1", 1), false), (std::vector<std::int32_t>{7}));
}

// Number 9 is left out, so nodes 10 and 11 stand in rows 9 and 10 and a mix-up of number and row
// shows. Elements come as 12, 30, 20 to force a sort. The sets hold traps too: the generated range
// 1, 5, 9 names a missing node, SOME holds a word, and SPOS and BX are labels that yield no face.
// The nodes after *END STEP must not be read.
constexpr const char* kDeck = R"(** deck with every kind of set
*NODE, NSET=NALL
1, 0., 0., 0.
2, 1., 0., 0.
3, 1., 1., 0.
4, 0., 1., 0.
5, 0., 0., 1.
6, 1., 0., 1.
7, 1., 1., 1.
8, 0., 1., 1.
10, 2., 0., 0.
11, 2., 1., 0.
*ELEMENT, TYPE=C3D8, ELSET=EALL
12, 1, 2, 3, 4, 5, 6, 7, 8
*Element, type=S3, ELSET=PSHELL_3
30, 2, 10, 11
*ELEMENT, TYPE=C3D6, ELSET=EALL
20, 1, 2, 3, 5, 6, 7
*NSET, NSET=N1, GENERATE
1, 10, 4
*ELSET, ELSET=SOME
12, abc, 20
*ELSET, ELSET=ALL
30
*SURFACE, NAME=TOP, TYPE=ELEMENT
EALL, S2
12, S6
12, SPOS
*MATERIAL, NAME=ST
*SOLID SECTION, ELSET=EALL, MATERIAL=ST
*STEP
*DLOAD
EALL, GRAV, 9.81, 0., 0., -1.
12, P3, 1.5
12, BX, 1.
*END STEP
*NODE
99, 5., 5., 5.
)";

TEST(AbaqusReader, SetsSurfacesAndLoadsAsTheDeckSays) {
  auto st = make_work_folder_state("aba_sets", true);
  importer::Read_aba_file(*st, write_deck(*st, "job.inp", kDeck), false);
  const auto& m = st->model;
  ASSERT_FALSE(st->script_error) << st->forms.form1_busy.Edit11.text();
  EXPECT_EQ(m.node_count, 10);  // the read ends at END STEP
  ASSERT_EQ(m.elem_count, 3);
  // Sorted by number at the first element set: 12, 20, 30.
  EXPECT_EQ(m.elem_attr[1][4], 12);
  EXPECT_EQ(m.elem_attr[2][4], 20);
  EXPECT_EQ(m.elem_attr[3][4], 30);
  // The wedge as a degenerate hexahedron, the triangle as a degenerate quadrilateral.
  const std::int32_t wedge[] = {1, 2, 3, 3, 5, 6, 7, 7};
  // Corners 3 and 6 of the wedge are repeated, which turns 1,2,3,5,6,7 into 1,2,3,3,5,6,7,7. The
  // slots hold node numbers, not rows.
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(m.elem_conn[2][s], wedge[s - 1]) << s;
  // The triangle 2, 10, 11 repeats its last node in slot 4. Node 11 is in row 10, so the value 11
  // also proves that numbers are stored.
  EXPECT_EQ(m.elem_conn[3][4], 11);
  // Two *ELEMENT blocks name EALL, and the second adds to the set of the first.
  EXPECT_EQ(members(*st, set_no(*st, "eall", 2), true), (std::vector<std::int32_t>{12, 20}));
  // Start 1, end 10, step 4 gives 1, 5 and 9; the deck has no node 9, so two members remain.
  EXPECT_EQ(members(*st, set_no(*st, "n1", 1), false), (std::vector<std::int32_t>{1, 5}));
  // The word abc is passed over and the numbers on both sides of it still count.
  EXPECT_EQ(members(*st, set_no(*st, "some", 2), true), (std::vector<std::int32_t>{12, 20}));
  // "all" is a set of its own, not the listed "eall".
  EXPECT_EQ(members(*st, set_no(*st, "all", 2), true), (std::vector<std::int32_t>{30}));
  ASSERT_EQ(m.faceset_count, 2);
  EXPECT_EQ(m.faceset_names[1], "top");
  // EALL stands for rows 1 and 2, so S2 gives 1.02 and 2.02. The next line adds face 6 of element
  // 12, which is row 1, and SPOS has face value 0 and adds nothing.
  EXPECT_EQ(faces(*st, 1), (std::vector<double>{1.02, 2.02, 1.06}));
  EXPECT_EQ(m.faceset_names[2], "*DLOAD_1_GRAV");
  // Gravity acts on the whole element, so its entries are bare rows without a face part; P3 on
  // element 12 gives 1.03, and BX adds nothing.
  EXPECT_EQ(faces(*st, 2), (std::vector<double>{1, 2, 1.03}));
  // Six codes are in use, 3 for each surface, so slot 7 must still be empty.
  EXPECT_EQ(m.faceset_faces[7], 0);
  // The form's list counts from 0, so item 1 is the second surface set.
  EXPECT_EQ(st->forms.form1_choices.Combo_men.items[1], "*DLOAD_1_GRAV");

  // Numbers hidden in set names reach the attributes in this separate step, not in the read
  // itself, so the checks on column 1 have to come after it.
  importer::qz_group_to_real_msh(*st);
  EXPECT_EQ(m.elem_attr[3][1], 3);   // pshell_3
  EXPECT_EQ(m.elem_attr[3][3], 1);  // a three-node shell is no second-order shell
}

TEST(AbaqusReader, NodesOnlyStopsAfterTheFirstNodeBlock) {
  auto st = make_work_folder_state("aba_nodes", true);
  // The last argument limits the read to nodes. The ten nodes of the first block arrive, and the
  // run's node count is set although no element was read.
  importer::Read_aba_file(*st, write_deck(*st, "job.inp", kDeck), true);
  EXPECT_EQ(st->model.elem_count, 0);
  EXPECT_EQ(st->model.node_count, 10);
  EXPECT_EQ(st->import_state.run_node_count, 10);
}

// NISA-style element-type and real-constant blocks are kept for a thermal-stress deck: a
// real-constant line in its normal form, an element-type line as the script line's first item,
// the stress deck's type for the line's type (an unlisted type keeps the one before) and 1;
// a material or section keyword ends both blocks, and the kept count stays as it was.
TEST(AbaqusReader, ElementTypeAndRealConstantLinesAreKept) {
  auto st = make_work_folder_state("aba_kept", true);
  // This item is put in front of the kept element-type lines, which is why they start with 7
  // below.
  st->script.script_items[1] = "7";
  // A value other than zero, so that a reader that reset or advanced the count would be noticed.
  st->import_state.eltype_rc_count = 2;
  importer::Read_aba_file(*st, write_deck(*st, "kept.inp",
                                          "*NODE\n1,0,0,0\n2,1,0,0\n*ELTYPE\n1, 4, 1\n2, 31, 1\n3, 104, 1\n4, 120\n5, 20, 1\n"
                                          "*RCTABLE\n1, 2, 0.5 ,\n*MATERIAL, NAME=S\n9, 20, 1\n*ELEMENT, TYPE=T3D2\n1, 1, 2\n"),
                          false);
  ASSERT_EQ(st->model.elem_count, 1);
  // Five element-type lines, the one without a third field included, give five entries that end in
  // 1. The real-constant line loses its blanks and ends in one comma. The line "9, 20, 1" stands
  // after *MATERIAL, where both blocks are closed, and must not appear.
  const std::vector<std::string> expected = {"7,20,1,", "7,20,1,", "7,4,1,", "7,4,1,", "7,4,1,", "1,2,0.5,"};
  const auto& kept = st->import_state.eltype_rc_lines;
  // Slot 0 is unused, so six kept lines need at least seven slots.
  ASSERT_GE(kept.size(), expected.size() + 1);
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(kept[k + 1], expected[k]) << k + 1;
  if (kept.size() > expected.size() + 1) EXPECT_EQ(kept[expected.size() + 1], "");
  EXPECT_EQ(st->import_state.eltype_rc_count, 2);
}

TEST(AbaqusReader, NestedIncludesWithCaseInsensitiveNames) {
  // The files are created as Parts/Mesh.INP but included as parts/mesh.inp, so the lookup has to
  // ignore case on a file system that does not.
  auto st = make_work_folder_state("aba_inc", true);
  write_deck(*st, "Parts/Mesh.INP", "*NODE\n1,0,0,0\n2,1,0,0\n*INCLUDE, INPUT=elems.inp\n3,0,1,0\n");
  write_deck(*st, "Parts/elems.inp", "*ELEMENT, TYPE=T3D2\n1, 1, 2\n");
  write_deck(*st, "main.inp", "*Include, Input=parts/mesh.inp\n*NODE\n4, 0, 0, 1\n");
  importer::Read_aba_file(*st, "C:\\model\\main.inp", false);
  // The inner include is relative to the main deck's folder.
  EXPECT_TRUE(st->script_error);
  EXPECT_NE(st->forms.form1_busy.Edit11.text().find("C:\\model\\elems.inp"), std::string::npos) << st->forms.form1_busy.Edit11.text();

  // Now the inner include names its folder as seen from the main deck, parts/elems.inp. Mesh.INP
  // also opens a new *NODE block after the include, because the included file leaves an *ELEMENT
  // block behind.
  write_deck(*st, "main.inp", "*Include, Input=parts/mesh.inp\n*NODE\n4, 0, 0, 1\n");
  write_deck(*st, "Parts/Mesh.INP", "*NODE\n1,0,0,0\n2,1,0,0\n*INCLUDE, INPUT=parts/elems.inp\n*NODE\n3,0,1,0\n");
  // A new run: the refusal above stopped the last one.
  st->script_error = st->stop_flag = false;
  importer::Read_aba_file(*st, "C:\\model\\main.inp", false);
  ASSERT_FALSE(st->script_error) << st->forms.form1_busy.Edit11.text();
  // Every file to its end: node 3 after the inner include, then node 4 of the main deck.
  EXPECT_EQ(st->model.node_count, 4);
  EXPECT_EQ(st->model.node_num[3], 3);
  EXPECT_EQ(st->model.elem_count, 1);
}

TEST(AbaqusReader, BadDecksAreRefusedWithFileAndLineAndTheModelKept) {
  // Each deck holds one fault, and the expected text gives the file name and the 1-based line
  // where the reader notices it. For a missing continuation that is the last line the element was
  // read from.
  struct Case {
    const char* name;
    // A std::string rather than a char pointer, because the binary case holds a zero byte and
    // passes its length explicitly; a plain literal would end at that byte.
    std::string deck;
    const char* expect;
  } cases[] = {
      {"missing node", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n1, 1, 99\n", "bad.inp line 5: the element names node 99"},
      {"truncated continuation", "*NODE\n1,0,0,0\n*ELEMENT,TYPE=C3D8\n1, 1, 1, 1, 1\n", "bad.inp line 4: the element's continuation line is missing"},
      {"missing include", "*NODE\n1,0,0,0\n*INCLUDE,INPUT=nothere.inp\n", "bad.inp line 3: the included file C:\\model\\nothere.inp does not exist"},
      {"binary", std::string("*NODE\n1,0,0,0\n2,\x00,0,0\n", 21), "bad.inp line 3: binary data"},
      {"bad coordinate", "*NODE\n1,0,x,0\n", "bad.inp line 2: a coordinate is not a number"},
      {"nan coordinate", "*NODE\n1,0,0,0\n2,0,nan,0\n", "bad.inp line 3: a coordinate is not a number"},
      {"inf coordinate", "*NODE\n1,-inf,0,0\n", "bad.inp line 2: a coordinate is not a number"},
      {"node label limit", "*NODE\n1,0,0,0\n99999999,0,0,0\n", "bad.inp line 3: 99999999,0,0,0,Num. of Node Exceed limutation"},
      {"element number limit", "*NODE\n1,0,0,0\n*ELEMENT,TYPE=T3D2\n999999999, 1, 1\n", "bad.inp line 4: エラー　要素番号が　上限"},
      {"cut CP932", "*NODE\n1,0,0,0 \x93\n", "bad.inp line 2: the text is cut inside"},
      {"text node", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n1, 1, two\n", "bad.inp line 5: ERROR the element line holds a field that is not a whole number"},
      {"fractional label", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n1.5, 1, 2\n", "bad.inp line 5: ERROR the element line holds a field that is not a whole number"},
      {"nan node", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n1, nan, 2\n", "bad.inp line 5: ERROR the element line holds a field that is not a whole number"},
      {"huge label", "*NODE\n1,0,0,0\n*ELEMENT,TYPE=T3D2\n99999999999999999999, 1, 1\n", "bad.inp line 4: ERROR the element line holds a field that is not a whole number"},
      {"huge node", "*NODE\n1,0,0,0\n*ELEMENT,TYPE=T3D2\n1, 1, 4294967297\n", "bad.inp line 4: ERROR the element names node 4294967297, outside 1.."},
      {"negative node", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n1, 1, 2\n2, -1, 2\n", "bad.inp line 6: ERROR the element names node -1, outside 1.."},
      {"negative node continued", "*NODE\n1,0,0,0\n*ELEMENT,TYPE=C3D8\n1, 1, 1, 1, 1,\n1, 1, -1, 1\n", "bad.inp line 5: the continuation line holds a field that is not a node number"},
      {"third line missing", "*NODE\n1,0,0,0\n*ELEMENT,TYPE=C3D20\n1, 1, 1, 1, 1, 1, 1, 1,\n1, 1, 1, 1, 1, 1, 1, 1,\n", "bad.inp line 5: the element's continuation line is missing"},
      {"third line a keyword", "*NODE\n1,0,0,0\n*ELEMENT,TYPE=C3D20\n1, 1, 1, 1, 1, 1, 1, 1,\n1, 1, 1, 1, 1, 1, 1, 1,\n*END STEP\n", "bad.inp line 6: the continuation line holds a field that is not a node number"},
      {"node again, moved", "*NODE\n1,0,0,0\n2,1,0,0\n1,0,0,5\n", "bad.inp line 4: ERROR node 1 is given again with other coordinates (first at C:\\model\\bad.inp line 2)"},
      {"element again, other nodes", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n7,1,2\n*ELEMENT,TYPE=T3D2\n7,2,1\n",
       "bad.inp line 7: ERROR element 7 is given again with other nodes or attributes (first at C:\\model\\bad.inp line 5)"},
      {"label 0", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n0, 1, 2\n", "bad.inp line 5: ERROR the element number 0 is not a positive integer"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("aba_bad", true);
    // A good model is loaded first, so that a failed read has something to damage. The bad decks
    // hold one or two nodes, so a partly stored read would change the count of 27.
    importer::Read_aba_file(*st, fixture(*st, "box_hex8.inp"), false);
    ASSERT_EQ(st->model.node_count, 27);
    importer::Read_aba_file(*st, write_deck(*st, "bad.inp", c.deck), false);
    EXPECT_TRUE(st->script_error) << c.name;
    EXPECT_TRUE(st->import_state.read_failed) << c.name;
    EXPECT_TRUE(is_refusal(st->forms.form1_busy.Edit11.text(), c.expect)) << c.name << ": " << st->forms.form1_busy.Edit11.text();
    EXPECT_EQ(st->model.node_count, 27) << c.name;
    EXPECT_EQ(st->model.elem_count, 8) << c.name;
    // Counts alone could survive an overwritten table, so one stored number is checked as well.
    EXPECT_EQ(st->model.node_num[1], 1) << c.name;
    EXPECT_EQ(st->model.neset_count, 3) << c.name;
    EXPECT_EQ(st->forms.form1_sets.Combo_NE.items.size(), 3u) << c.name;
  }
  // A number given again with the same values is one node or element, in every set it is named in.
  auto again = make_work_folder_state("aba_again", true);
  // Node 1 and element 1 are repeated with equal values. Three nodes and two elements must remain,
  // while the repeats still join the sets B and E2.
  importer::Read_aba_file(*again, write_deck(*again, "again.inp",
                                             "*NODE,NSET=A\n1,0,0,0\n2,1,0,0\n*NODE,NSET=B\n1,0,0,0\n3,2,0,0\n"
                                             "*ELEMENT,TYPE=T3D2,ELSET=E1\n1,1,2\n2,2,3\n*ELEMENT,TYPE=T3D2,ELSET=E2\n1,1,2\n"), false);
  EXPECT_FALSE(again->import_state.read_failed) << again->forms.form1_busy.Edit11.text();
  EXPECT_EQ(again->model.node_count, 3);
  EXPECT_EQ(again->model.elem_count, 2);
  EXPECT_EQ(members(*again, set_no(*again, "b", 1), false), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(members(*again, set_no(*again, "e2", 2), true), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(members(*again, set_no(*again, "e1", 2), true), (std::vector<std::int32_t>{1, 2}));
  // The data of an output request are no elements.
  auto st = make_work_folder_state("aba_output", true);
  // The keyword *ELEMENT OUTPUT begins like *ELEMENT, and its data line "S, E" would be refused as
  // element numbers if it were taken for an element line.
  importer::Read_aba_file(*st, write_deck(*st, "out.inp", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n1,1,2\n*ELEMENT OUTPUT\nS, E\n"), false);
  EXPECT_FALSE(st->import_state.read_failed) << st->forms.form1_busy.Edit11.text();
  EXPECT_EQ(st->model.elem_count, 1);
}

// Decks of the field: a fluid network's inlet and outlet elements name node 0 for the outside
// (kept as an empty slot), and a C3D20 goes on over three lines (7 + 8 + 5 node numbers), read
// as the same elements written one line each.
TEST(AbaqusReader, NetworkEndsAndElementsOverSeveralLinesAsTheDeckSays) {
  const std::string data = std::string(tolva_source_dir()) + "/tests/data/";
  auto st = make_work_folder_state("aba_network", true);
  std::ifstream in(data + "network_d.inp", std::ios::binary);
  importer::Read_aba_file(*st, write_deck(*st, "net.inp", std::string(std::istreambuf_iterator<char>(in), {})), false);
  const auto& m = st->model;
  ASSERT_FALSE(st->import_state.read_failed) << st->forms.form1_busy.Edit11.text();
  EXPECT_EQ(m.node_count, 7);
  ASSERT_EQ(m.elem_count, 4);
  // A row is the element number followed by its three nodes. The numbers run from 1 to 4, so r[0]
  // serves as the table row too. Elements 1 and 4 carry the 0 of the open end in their first and
  // last node slot.
  const std::int32_t rows[4][4] = {{1, 0, 1, 2}, {2, 2, 3, 4}, {3, 4, 5, 6}, {4, 6, 7, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(m.elem_attr[std::size_t(r[0])][4], r[0]);
    // Slots past the third must be empty. The zeros inside the first three are data and must keep
    // their place instead of being closed up.
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(m.elem_conn[std::size_t(r[0])][s], s <= 3 ? r[s] : 0) << r[0] << " " << s;
  }
  EXPECT_EQ(members(*st, set_no(*st, "eout", 2), true), (std::vector<std::int32_t>{4}));

  std::ifstream deck(data + "ccx/c3d20_corner.inp", std::ios::binary);
  const std::string three(std::istreambuf_iterator<char>(deck), {});
  // The same deck with each element on one line.
  std::string one;
  for (std::size_t a = 0, b; a < three.size(); a = b + 1) {
    b = three.find('\n', a);
    std::string line = three.substr(a, b - a);
    one += line;
    // A data line that ends in a comma goes on, so it is joined to the next with a blank. Keyword
    // lines are left alone even if they end in a comma.
    one += !line.empty() && line.back() == ',' && line[0] != '*' ? " " : "\n";
  }
  auto st3 = make_work_folder_state("aba_three_lines", true);
  auto st1 = make_work_folder_state("aba_one_line", true);
  importer::Read_aba_file(*st3, write_deck(*st3, "three.inp", three), false);
  importer::Read_aba_file(*st1, write_deck(*st1, "one.inp", one), false);
  ASSERT_FALSE(st3->import_state.read_failed) << st3->forms.form1_busy.Edit11.text();
  ASSERT_FALSE(st1->import_state.read_failed) << st1->forms.form1_busy.Edit11.text();
  ASSERT_EQ(st3->model.elem_count, 4);
  ASSERT_EQ(st1->model.elem_count, 4);
  // Slot 0 is compared as well, so the two tables must agree over the full row.
  for (std::size_t e = 1; e <= 4; ++e)
    for (int s = 0; s <= 10; ++s) EXPECT_EQ(st3->model.elem_conn[e][s], st1->model.elem_conn[e][s]) << e << " " << s;
  // Element 2 of the file: "2, 4, 3, 21, 22, 8, 7, 23," then "24, ...": its eight corners.
  const std::int32_t corners[] = {4, 3, 21, 22, 8, 7, 23, 24, 0, 0};
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(st3->model.elem_conn[2][s], corners[s - 1]) << s;
  // The nodes after the elements were read as nodes (set FIX, loads), not as element lines.
  EXPECT_EQ(st3->model.node_count, 56);
  EXPECT_EQ(members(*st3, set_no(*st3, "fix", 1), false).size(), 8u);
}

TEST(AbaqusReader, SetAndSurfaceLimitsAreChecked) {
  auto st = make_work_folder_state("aba_limits", true);
  // The limit must be lowered before the read. E1 and S1 to S4 make five sets against room for
  // three.
  st->app.node_ele_set = 3;
  std::string deck = "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2,ELSET=E1\n1,1,2\n";
  for (int k = 1; k <= 4; ++k) deck += "*NSET,NSET=S" + std::to_string(k) + "\n1\n";
  importer::Read_aba_file(*st, write_deck(*st, "sets.inp", deck), false);
  EXPECT_NE(st->forms.form1_busy.Edit11.text().find("ERROR EXCEED LIMITATION LIMITATIO=3"), std::string::npos) << st->forms.form1_busy.Edit11.text();
  EXPECT_EQ(st->model.node_count, 0);  // refused whole

  // Surface codes past the end of faceset_faces are refused, never written.
  auto st2 = make_work_folder_state("aba_faces", true);
  const std::int32_t C = st2->app.node_ele_max;
  std::string big = "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2,ELSET=EALL\n";
  // Two surfaces over the same elements need twice as many codes as there are elements. With a
  // limit of 10000 the loop writes 5010 elements, which fit, and the surfaces ask for 10020 codes,
  // which do not. The second bound keeps the element count itself well under the limit.
  for (int e = 1; e <= C / 2 + 10 && e < C - 500; ++e) big += std::to_string(e) + ",1,2\n";
  big += "*SURFACE,NAME=A\nEALL,S1\n*SURFACE,NAME=B\nEALL,S2\n";
  importer::Read_aba_file(*st2, write_deck(*st2, "faces.inp", big), false);
  EXPECT_NE(st2->forms.form1_busy.Edit11.text().find("faces.inp line"), std::string::npos);
  EXPECT_NE(st2->forms.form1_busy.Edit11.text().find("ERROR EXCEED LIMITATION LIMITATION of Surface Set"), std::string::npos);
  // The elements were valid, yet none is stored: the refusal of a surface drops the whole deck.
  EXPECT_EQ(st2->model.elem_count, 0);

  // A surface set past the set limit is left out with a message that names its line.
  auto st3 = make_work_folder_state("aba_surfaces", true);
  st3->app.node_ele_set = 1;
  importer::Read_aba_file(*st3, write_deck(*st3, "surf.inp", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2,ELSET=EALL\n1,1,2\n"
                                                             "*SURFACE,NAME=A\nEALL,S1\n*SURFACE,NAME=B\nEALL,S1\n*SURFACE,NAME=C\nEALL,S1\n"), false);
  EXPECT_TRUE(has_refusal(*st3, "surf.inp line 10: ERROR EXCEED LIMITATION LIMITATION=1"))
      << st3->forms.form1_busy.Edit11.text();
}

TEST(DeckLines, ElementTypeNodeCounts) {
  // The lines are given in lower case. The node count does not tell solids from shells, as c3d8
  // and s8r both have 8, so the solid flag is a second answer.
  struct Case {
    const char* line;
    int nodes;
    bool solid;
  } cases[] = {
      {"*element,type=c3d8,elset=parts4", 8, true}, {"*element,type=c3d8r", 8, true}, {"*element,type=c3d20r", 20, true},
      {"*element,type=c3d10", 10, true},           {"*element,type=c3d15", 15, true}, {"*element,type=c3d6", 6, true},
      {"*element,type=c3d4", 4, true},              {"*element,type=s4r", 4, false},   {"*element,type=s8r", 8, false},
      {"*element,type=s3", 3, false},               {"*element,type=s6", 6, false},    {"*element,type=b21", 2, false},
      {"*element,type=cax4", 4, false},             {"*element,type=b31", 2, false},   {"*element,type=t3d2", 2, false},
      {"*element,type=b32", 3, false},              {"*element,type=stri3", 3, false}, {"*element,type=c3d27", 27, true},
      {"*element,type=m3d4", 4, true},              {"!element,type=362,egrp=a", 20, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(importer::youso_setten_checkx(c.line), c.nodes) << c.line;
    // The last row is an element line of the other deck style, starting with an exclamation mark.
    // It is used for the node count alone, and its solid value is not compared.
    if (c.line[0] == '*') {
      EXPECT_EQ(importer::solid_check_cal(c.line), c.solid) << c.line;
    }
  }
}

TEST(DeckLines, RealsIncludePathsAndFaceLabels) {
  double v = 0;
  // An exponent may come without its letter: 2.5-1 means 2.5 times ten to the power -1, that is
  // 0.25. A sign at the very start belongs to the number, so -2.0+4 is -20000.
  EXPECT_TRUE(importer::parse_deck_real("2.5-1", v));
  EXPECT_DOUBLE_EQ(v, 0.25);
  EXPECT_TRUE(importer::parse_deck_real("-2.0+4", v));
  EXPECT_DOUBLE_EQ(v, -2.0e4);
  EXPECT_TRUE(importer::parse_deck_real("+1.5E-3", v));
  EXPECT_DOUBLE_EQ(v, 1.5e-3);
  EXPECT_FALSE(importer::parse_deck_real("abc", v));
  // A relative name is joined to the folder of the deck passed as first argument. Blanks are
  // removed and the name is lowered, so "Sub Dir" becomes "subdir", while the deck's folder keeps
  // its spelling. A path with a drive is not joined, and a line without INPUT gives "*".
  EXPECT_EQ(importer::Input_file_front_check("C:\\model\\job.inp", "*INCLUDE, INPUT=mesh.inp"), "C:\\model\\mesh.inp");
  EXPECT_EQ(importer::Input_file_front_check("C:\\model\\job.inp", "*INCLUDE, INPUT=Sub Dir\\part.inp"), "C:\\model\\subdir\\part.inp");
  EXPECT_EQ(importer::Input_file_front_check("C:\\model\\job.inp", "*INCLUDE, INPUT=D:\\lib\\m.inp"), "d:\\lib\\m.inp");
  EXPECT_EQ(importer::Input_file_front_check("C:\\model\\job.inp", "*INCLUDE"), "*");
  // The face number comes back in hundredths, ready to be added to an element row: row 2 with s2
  // gives 2.02. A label without a face number gives 0.
  EXPECT_DOUBLE_EQ(importer::define_men_calx_aba("s2"), 0.02);
  EXPECT_DOUBLE_EQ(importer::define_men_calx_aba("spos"), 0);
}

TEST(GroupNumbers, PatternsGiveSignedPropertyAndMaterial) {
  auto st = make_work_folder_state("aba_groups", true);
  // Each element gets one usable property or material name and a decoy. SOLID_A1 has no plain
  // number after the underscore, and MAT_4 is a node set, so neither may change an attribute.
  importer::Read_aba_file(*st, write_deck(*st, "g.inp",
                                           "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n"
                                           "*ELEMENT,TYPE=C3D4,ELSET=SOLID_12\n1,1,2,3,4\n"
                                           "*ELEMENT,TYPE=T3D2,ELSET=MATERIAL_5\n2,1,2\n"
                                           "*ELSET,ELSET=SOLID_A1\n2\n*ELSET,ELSET=MAT_2\n1\n*NSET,NSET=MAT_4\n1\n"),
                         false);
  ASSERT_FALSE(st->script_error);
  importer::qz_group_to_real_msh(*st);
  const auto& m = st->model;
  // The sign of the attribute marks the tetrahedron and has to survive: -1 becomes -12, not 12.
  EXPECT_EQ(m.elem_attr[1][1], -12);  // tetrahedron keeps its mark
  EXPECT_EQ(m.elem_attr[1][2], 2);
  // Still 1, because SOLID_A1 gave no number.
  EXPECT_EQ(m.elem_attr[2][1], 1);
  EXPECT_EQ(m.elem_attr[2][2], 5);
}

// The group walk reads only the pages of a set's column that marks were written to: on a model
// of more rows than a huge page holds, with marks far apart (and a set with none), every
// attribute comes out as the walk of every row gives it, and pages of the column between the
// marks are still untouched after it.
TEST(GroupNumbers, WalkOfWrittenPagesEqualsTheWalkOfEveryRow) {
  constexpr int kRows = 2200000;
  auto st = make_sized_state(kRows + 10);
  auto& m = st->model;
  m.elem_count = kRows;
  // Mixes the three cases the walk must tell apart: row 3 gives -1, row 7 gives 0 and row 1 gives
  // 1.
  const auto attr = [](int e) { return e % 3 == 0 ? -1 : (e % 7 == 0 ? 0 : 1); };
  // Gives rows outside the sets a value as well, so that a change to a row without a mark would
  // show in the comparison.
  for (int e = 1; e <= kRows; e += 997) m.elem_attr[std::size_t(e)][1] = attr(e);
  // The rows are chosen for their places: neighbours at the start, 4095 and 4096 on both sides of
  // a multiple of 4096, two far into the table, and the last row, which a loop ending too early
  // would miss.
  const struct {
    const char* name;
    std::int32_t kind;
    std::vector<std::int32_t> rows;
  } sets[] = {{"SOLID_12", 2, {1, 2, 14, 4095, 4096, 1500001, 1500003, kRows}},
              {"Mat_3", 2, {7, 9, 2000000, kRows - 1}},
              {"shell_5", 1, {10, 20}},  // a node set: no attributes change
              {"material_x", 2, {30}},   // no number: no attributes change
              {"pshell_4", 2, {}}};      // no member: its column is not read
  for (const auto& g : sets) {
    // Sets are numbered in list order from 1, so SOLID_12 is column 1, Mat_3 is column 2 and the
    // empty pshell_4 is column 5. The checks below rely on these numbers.
    const std::int32_t s = ++m.neset_count;
    m.neset_names[std::size_t(s)] = g.name;
    m.neset_kind[std::size_t(s)] = g.kind;
    for (std::int32_t e : g.rows) {
      m.set_member[std::size_t(e)][s] = 1;
      m.elem_attr[std::size_t(e)][1] = attr(e);
      // The material column gets both signs too: row 2000000 is a multiple of 5 and starts at -2,
      // row 7 starts at 2.
      m.elem_attr[std::size_t(e)][2] = e % 5 == 0 ? -2 : 2;
    }
  }
  // The walk of every row, on a copy of the attributes.
  std::vector<std::int32_t> want(m.elem_attr.data.begin(), m.elem_attr.data.begin() + (kRows + 1) * core::elem_attr_row);
  // Replaces the size of a value and keeps its sign: with 12, a 1 becomes 12, a -1 becomes -12 and
  // a 0 stays 0.
  const auto set_to = [&](std::int32_t e, int column, std::int32_t n) {
    std::int32_t& v = want[std::size_t(e) * core::elem_attr_row + std::size_t(column)];
    v = v > 0 ? n : (v < 0 ? -n : 0);
  };
  // Reads columns 1 and 2 alone, the two sets that can change an attribute. Going through column 5
  // here would touch its pages and spoil the check at the end.
  for (std::int32_t e = 1; e <= kRows; ++e) {
    if (m.set_member[std::size_t(e)][1]) set_to(e, 1, 12);
    if (m.set_member[std::size_t(e)][2]) set_to(e, 2, 3);
  }
  importer::qz_group_to_real_msh(*st);
  // Compares the whole table at once, so an unwanted change in a row or column without marks fails
  // too.
  ASSERT_EQ(std::memcmp(want.data(), m.elem_attr.data.data(), want.size() * sizeof(std::int32_t)), 0);
  EXPECT_EQ(m.elem_attr[14][1], 0);  // neither sign: kept
  EXPECT_EQ(m.elem_attr[4096][1], 12);
  EXPECT_EQ(m.elem_attr[1500003][1], -12);
  EXPECT_EQ(m.elem_attr[2000000][2], -3);
  EXPECT_EQ(m.elem_attr[10][1], 1);
  // The column of the set without members was not read (a read would have mapped its pages in).
  std::vector<std::uint8_t> pages;
  // The check is skipped where the platform cannot report pages. The first huge page of the column
  // is left out, and the length is shortened by the same amount to stay inside the column. A flag
  // of 0 means the page was not touched, so the zeros must equal the number of flags.
  if (platform::written_pages(m.set_member.column(5) + platform::kHugePage, kRows - platform::kHugePage, pages)) {
    EXPECT_EQ(std::count(pages.begin(), pages.end(), 0), std::ptrdiff_t(pages.size()));
  }
}

}  // namespace
