#include <gtest/gtest.h>

#include <algorithm>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "import/frontistr_reader.h"
#include "import/reader_fixture.h"
#include "support/run_script.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "platform/platform.h"

namespace {

// Written from the FrontISTR mesh layout: a header and title line, node and element blocks with
// their TYPE codes, node, element and surface groups, and section lines.
const char* kMesh =
    "!HEADER\n"
    " tolva test mesh\n"
    "!NODE\n"
    " 1, 0.0, 0.0, 0.0\n"
    " 2, 1.0, 0.0, 0.0\n"
    " 3, 1.0, 1.0, 0.0\n"
    " 4, 0.0, 1.0, 0.0\n"
    " 5, 0.0, 0.0, 1.0\n"
    " 6, 1.0, 0.0, 1.0\n"
    " 7, 1.0, 1.0, 1.0\n"
    " 8, 0.0, 1.0, 1.0\n"
    " 9, 0.5, 0.5, 2.5E+0\n"
    "!ELEMENT, TYPE=361, EGRP=SOLID_3\n"
    " 1, 1, 2, 3, 4, 5, 6, 7, 8\n"
    "!ELEMENT, TYPE=341\n"
    " 2, 5, 6, 7, 9\n"
    "!ELEMENT, TYPE=741, EGRP=SHELL_105\n"
    " 3, 5, 6, 7, 8\n"
    "!ELEMENT, TYPE=641\n"
    " 4, 8, 9, 7\n"
    "!NGROUP, NGRP=TOP\n"
    " 5, 6\n"
    " 7\n"
    "!NGROUP, NGRP=TOP\n"
    " 8\n"
    "!EGROUP, EGRP=E_ALL, GENERATE\n"
    " 1, 4\n"
    "!SGROUP, SGRP=BOTTOM\n"
    " 1, 1, 2, 1\n"
    "!SECTION, TYPE=SOLID, EGRP=SOLID_3\n"
    "!SECTION, TYPE=SHELL, EGRP=SHELL_105\n"
    " 2.5, 5\n"
    "!SECTION, TYPE=BEAM, EGRP=E_ALL\n"
    " 1.0, 2.0\n"
    "!END\n";

std::vector<int> members(const State& st, int set, int count) {
  std::vector<int> out;
  for (int r = 1; r <= count; ++r)
    if (st.model.set_member[std::size_t(r)][set]) out.push_back(r);
  return out;
}

std::string last_message(const State& st) { return messages(st).empty() ? std::string() : messages(st).back(); }

TEST(FrontistrReader, ReadsBlocksGroupsSurfacesAndSections) {
  auto st = make_work_folder_state("front_mesh", true);
  importer::Read_frontistr_inFile(*st, put_deck(*st, "m.msh", kMesh), false);
  const auto& m = st->model;
  ASSERT_FALSE(st->import_state.read_failed) << last_message(*st);
  ASSERT_EQ(m.node_count, 9);
  EXPECT_DOUBLE_EQ(m.node_xyz[9][3], 2.5);
  EXPECT_EQ(m.node_num_to_idx[9], 9);
  ASSERT_EQ(m.elem_count, 4);
  // An inline solid hexahedron block marks type 2; the group name gives the property.
  EXPECT_EQ(m.elem_conn[1][8], 8);
  EXPECT_EQ(m.elem_attr[1][3], 2);
  EXPECT_EQ(m.elem_attr[1][1], 3);
  // TYPE 341 is a tetrahedron: negative property, slots past 4 empty.
  EXPECT_EQ(m.elem_attr[2][1], -1);
  EXPECT_EQ(m.elem_conn[2][4], 9);
  EXPECT_EQ(m.elem_conn[2][5], 0);
  // A 4-node shell keeps a positive property (105 from its group).
  EXPECT_EQ(m.elem_attr[3][1], 105);
  EXPECT_EQ(m.elem_attr[3][3], 1);
  // A bar given three node numbers keeps two.
  EXPECT_EQ(m.elem_conn[4][2], 9);
  EXPECT_EQ(m.elem_conn[4][3], 0);

  ASSERT_EQ(m.neset_count, 4);
  EXPECT_EQ(m.neset_names[1], "solid_3");
  EXPECT_EQ(m.neset_names[3], "top");
  EXPECT_EQ(m.neset_kind[3], 1);
  EXPECT_EQ(members(*st, 1, 4), (std::vector<int>{1}));
  EXPECT_EQ(members(*st, 2, 4), (std::vector<int>{3}));
  // Two blocks of one name fill one set; a one-digit line is a member too.
  EXPECT_EQ(members(*st, 3, 9), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(members(*st, 4, 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(st->forms.form1_sets.Combo_NE.items.size(), 4u);

  ASSERT_EQ(m.faceset_count, 1);
  EXPECT_EQ(m.faceset_names[1], "bottom");
  EXPECT_EQ(m.faceset_nface[1], 2);
  EXPECT_DOUBLE_EQ(m.faceset_faces[1], 1.01);
  EXPECT_DOUBLE_EQ(m.faceset_faces[2], 2.01);
  EXPECT_EQ(m.faceset_faces[3], 0);

  // Sections: solid_3 (3, 1) with the solid mark, shell_105 (105, 5) 2.5 thick; the beam line
  // names neither and records nothing.
  const auto& rows = st->mesh.line_node_list;
  EXPECT_EQ(rows[1000][1], 2);
  EXPECT_EQ(rows[1][1], 3);
  EXPECT_EQ(rows[1][2], 1);
  EXPECT_EQ(rows[2][1], 105);
  EXPECT_EQ(rows[2][2], 5);
  EXPECT_DOUBLE_EQ(st->import_state.attr_work[1001], 1.0);
  EXPECT_DOUBLE_EQ(st->import_state.attr_work[1], 0.0);
  EXPECT_DOUBLE_EQ(st->import_state.attr_work[2], 2.5);
  EXPECT_DOUBLE_EQ(st->import_state.attr_work[3], 0.0);
}

TEST(FrontistrReader, PartFilesHoldTheDataOfTheirBlocks) {
  auto st = make_work_folder_state("front_parts", true);
  put_deck(*st, "p_nodes.txt", "1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n5,1,1,1\n6,1,0,1\n7,0,1,1\n8,1,1,0\n");
  put_deck(*st, "p_hex.txt", "1,1,2,8,3,4,6,5,7\n");
  put_deck(*st, "p_tet.txt", "2,1,2,3,4\n");
  put_deck(*st, "p_base.txt", "1,2\n3\n");
  put_deck(*st, "p_face.txt", "2,4\n");
  const auto path = put_deck(*st, "p.msh",
                             "!HEADER\n parts\n"
                             "!NODE, INPUT=p_nodes.txt\n"
                             "!ELEMENT, TYPE=361, INPUT=p_hex.txt, EGRP=SOLID_7\n"
                             "!ELEMENT, TYPE=341, INPUT=P_TET.TXT\n"
                             "!NGROUP, NGRP=BASE, INPUT=p_base.txt\n"
                             "!SGROUP, SGRP=S1, INPUT=p_face.txt\n"
                             "!END\n");
  importer::Read_frontistr_inFile(*st, path, false);
  const auto& m = st->model;
  ASSERT_FALSE(st->import_state.read_failed) << last_message(*st);
  EXPECT_EQ(m.node_count, 8);
  ASSERT_EQ(m.elem_count, 2);
  EXPECT_EQ(m.elem_attr[1][3], 1);  // from a part file: no type mark
  EXPECT_EQ(m.elem_attr[1][1], 7);
  EXPECT_EQ(m.elem_attr[2][1], -1);
  EXPECT_EQ(members(*st, 2, 8), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.faceset_nface[1], 1);
  EXPECT_DOUBLE_EQ(m.faceset_faces[1], 2.04);
}

TEST(FrontistrReader, GroupsFindElementsOfLaterBlocks) {
  auto st = make_work_folder_state("front_later", true);
  importer::Read_frontistr_inFile(*st, put_deck(*st, "l.msh",
                                                "!HEADER\n t\n!NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n"
                                                "!ELEMENT, TYPE=641\n20,1,2\n10,2,3\n"
                                                "!EGROUP, EGRP=A\n10\n"
                                                "!ELEMENT, TYPE=641\n30,3,1\n"
                                                "!EGROUP, EGRP=B\n30\n20\n"),
                                  false);
  const auto& m = st->model;
  ASSERT_FALSE(st->import_state.read_failed) << last_message(*st);
  ASSERT_EQ(m.elem_count, 3);
  EXPECT_EQ(m.elem_attr[1][4], 10);  // sorted at the first group line
  EXPECT_EQ(members(*st, 1, 3), (std::vector<int>{1}));
  EXPECT_EQ(members(*st, 2, 3), (std::vector<int>{2, 3}));
}

TEST(FrontistrReader, NodeOnlyStopsAfterTheNodes) {
  auto st = make_work_folder_state("front_nodes", true);
  importer::Read_frontistr_inFile(*st, put_deck(*st, "n.msh", kMesh), true);
  EXPECT_EQ(st->import_state.run_node_count, 9);
  EXPECT_EQ(st->model.node_count, 9);
  EXPECT_EQ(st->model.elem_count, 0);
  EXPECT_EQ(st->model.neset_count, 0);
  EXPECT_FALSE(st->forms.form1_progress.ProgressBar1.visible);
}

// In the heat-exchanger edition the deck's comment lines carry the material slots and the static
// solver the deck was written for; elsewhere they are only comments. Every read there starts the
// material slots afresh.
// In the heat-exchanger edition the title line of an old mesh (field 1 without its code letter) is
// told in a box, and the mesh is read on.
TEST(FrontistrReader, AnOldTitleIsToldAndTheMeshReadOn) {
  auto st = make_work_folder_state("front_old_title", true);
  st->app.Qz_mode = 1;
  const std::string body(kMesh + std::string(kMesh).find("!NODE"));
  importer::Read_frontistr_inFile(*st, put_deck(*st, "o.msh", "!HEADER\n TITLE Tv,$45,,7,\n" + body), false);
  EXPECT_EQ(st->model.node_count, 9) << last_message(*st);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "旧形式のデータです、再計算願います　bbuf[2]=5   TITLE Tv,$45,,7,");
}

TEST(FrontistrReader, ExchangerCommentsGiveMaterialsAndTheStaticSolver) {
  const std::string materials =
      "#youpoaexp#210000.#0.3#1.2e-5#\n#slot2     #70000.#0.33#2.3e-5#\n#slot3     #1.#0.1#1e-6#\n#slot4     #2.#0.2#0.0#\n";
  struct Case {
    const char* what;
    bool qz;
    std::string comments;
    int item;            // Combo_static after the read (-1: as before)
    double young, poisson;  // you_poa_bou[1][1], [2][2] after the read
  } cases[] = {
      {"materials, other edition", false, materials + "#           chol\n", -1, 5, 0},
      {"materials", true, materials, -1, 210000, 0.33},
      {"no materials: the slots start empty", true, "#           scal\n", 0, 0, 0},
      {"scaling, any case", true, "#           SCAL\n", 0, 0, 0},
      {"cholesky", true, "#           chol\n", 1, 0, 0},
      {"spooles", true, "# spoo\n", 2, 0, 0},
      {"pardiso late", true, "#           pald\n", 3, 0, 0},
      {"pardiso early", true, "# pald\n", 3, 0, 0},
      {"the later line wins", true, "#           chol\n# spoo\n", 2, 0, 0},
  };
  const std::string body(kMesh + std::string(kMesh).find("!NODE"));
  for (const auto& c : cases) {
    auto st = make_work_folder_state("front_qz", true);
    st->app.Qz_mode = c.qz;
    auto& solver = st->forms.form1_solver;
    solver.Combo_static.item_index = -1;
    solver.batch_label_c.caption = "before";
    st->import_state.you_poa_bou[1][1] = 5;
    importer::Read_frontistr_inFile(*st, put_deck(*st, "q.msh", "!HEADER\n title\n" + c.comments + body), false);
    ASSERT_EQ(st->model.node_count, 9) << c.what << ": " << last_message(*st);
    EXPECT_EQ(solver.Combo_static.item_index, c.item) << c.what;
    EXPECT_EQ(solver.batch_label_c.caption, c.item < 0 ? "before" : solver.Combo_static.items[c.item]) << c.what;
    EXPECT_DOUBLE_EQ(st->import_state.you_poa_bou[1][1], c.young) << c.what;
    EXPECT_DOUBLE_EQ(st->import_state.you_poa_bou[2][2], c.poisson) << c.what;
    // A zero expansion coefficient is said once.
    const auto& shown = st->plat.dialogs.shown;
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const auto& b) { return b.text == "線膨張係数０は設定できません"; }),
              c.qz && c.young == 210000 ? 1 : 0)
        << c.what;
  }
}

TEST(FrontistrReader, ShellSectionTakesUpToThreeDigits) {
  struct Case {
    const char* line;
    int kx;
    int expect;
    bool ok;
  } cases[] = {
      {"!SECTION, TYPE=SHELL, EGRP=shell_105", 1, 105, true},
      {"!SECTION, EGRP=Solid_3", 1, -3, true},
      {"!SECTION, EGRP=beam", 1, 0, true},
      {"!SECTION, EGRP=shell_7,5", 1, 0, false},
      {"!SECTION, EGRP=shell_12, MATERIAL=mat_201", 2, 201, true},
      {"!SECTION, EGRP=shell_12, MATERIAL=mat4", 2, 4, true},
  };
  for (const auto& c : cases) {
    bool ok = true;
    EXPECT_EQ(importer::shell_section(c.line, c.kx, ok), c.expect) << c.line;
    EXPECT_EQ(ok, c.ok) << c.line;
  }
}

TEST(FrontistrReader, BadMeshesFailWithFileAndLineAndLeaveTheModel) {
  const std::string head = "!HEADER\n t\n!NODE\n1,0,0,0\n2,1,0,0\n";
  struct Case {
    const char* name;
    std::string mesh;
    int capacity;
    const char* expect;
  } cases[] = {
      {"missing part file", "!HEADER\n t\n!NODE, INPUT=none.txt\n", 0, "b.msh line 3: File C:\\TOLVATEMP\\none.txt does not exiist."},
      {"element field", head + "!ELEMENT, TYPE=641\n1,1,x\n", 0, "b.msh line 7: the element line holds a field that is not a number"},
      {"node coordinate", head + "3,0,zero,0\n", 0, "b.msh line 6: a coordinate is not a number"},
      {"nan coordinate", head + "3,0,nan,0\n", 0, "b.msh line 6: a coordinate is not a number"},
      {"unknown node", head + "!ELEMENT, TYPE=641\n1,1,7\n", 0, "b.msh line 7: the element names node 7"},
      {"thickness", head + "!SECTION, EGRP=shell_2\nthick, 1\n", 0, "b.msh line 7: the shell thickness is not a number"},
      {"section number", head + "!SECTION, EGRP=shell_7,5\n", 0, "b.msh line 6: the section's group number is not a whole number"},
      {"surface field", head + "!ELEMENT, TYPE=641\n1,1,2\n!SGROUP, SGRP=S\n1,s1\n", 0, "b.msh line 9: the surface line holds a field"},
      {"binary", head + std::string("4,0\0,0,0\n", 9), 0, "b.msh line 6: binary data"},
      {"elements over capacity", head + "!ELEMENT, TYPE=641\n1,1,2\n2,1,2\n3,1,2\n4,1,2\n", 3, "b.msh line 10: Number of elements exceed limitation 3"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("front_bad", true);
    if (c.capacity) st->app.node_ele_max = c.capacity;
    auto& m = st->model;
    m.node_count = 1;
    m.node_num[1] = 42;
    importer::Read_frontistr_inFile(*st, put_deck(*st, "b.msh", c.mesh), false);
    EXPECT_TRUE(st->import_state.read_failed) << c.name;
    EXPECT_TRUE(has_refusal(*st, c.expect)) << c.name << ": " << last_message(*st);
    EXPECT_EQ(m.node_count, 1) << c.name;
    EXPECT_EQ(m.node_num[1], 42) << c.name;
    EXPECT_EQ(m.elem_count, 0) << c.name;
  }
}

TEST(FrontistrReader, SetAndSectionLimitsAreErrors) {
  auto st = make_work_folder_state("front_sets", true);
  st->app.node_ele_set = 1;
  importer::Read_frontistr_inFile(*st, put_deck(*st, "s.msh", "!HEADER\n t\n!NODE\n1,0,0,0\n!NGROUP, NGRP=A\n1\n!NGROUP, NGRP=B\n1\n"), false);
  EXPECT_TRUE(st->import_state.read_failed);
  EXPECT_TRUE(has_refusal(*st, "s.msh line 7: ERROR EXCEED LIMITATION LIMITATIO=1"));
  EXPECT_EQ(st->model.neset_count, 0);

  std::string many = "!HEADER\n t\n";
  for (int k = 0; k < 1000; ++k) many += "!SECTION, EGRP=solid_1\n";
  auto st2 = make_work_folder_state("front_sections", true);
  importer::Read_frontistr_inFile(*st2, put_deck(*st2, "c.msh", many), false);
  EXPECT_TRUE(st2->import_state.read_failed);
  EXPECT_TRUE(has_refusal(*st2, "c.msh line 1002: ERROR more than 999 sections")) << last_message(*st2);
}

// Two elements short of the table the reader says so once, in a start without command-line
// arguments, and reads on: the mesh that still fits is read whole.
TEST(FrontistrReader, NearlyFullElementTableIsToldOnceAndTheReadGoesOn) {
  struct Case {
    int elements;
    bool english, command_line;
    const char* box;
  } cases[] = {
      {9, true, false, "Number of elements exceed limitation"},
      {9, false, false, "要素数が上限 11 を越えています  FrontISTR　読込中…"},
      {9, true, true, nullptr},
      {8, true, false, nullptr},
  };
  for (const auto& c : cases) {
    std::string mesh = "!HEADER\n t\n!NODE\n1,0,0,0\n2,1,0,0\n!ELEMENT, TYPE=611\n";
    for (int e = 1; e <= c.elements; ++e) mesh += std::to_string(e) + ",1,2\n";
    auto st = make_work_folder_state("front_nearly_full", c.english);
    st->app.node_ele_max = 11;
    if (c.command_line) st->app.args[1] = "job";
    importer::Read_frontistr_inFile(*st, put_deck(*st, "n.msh", mesh), false);
    EXPECT_FALSE(st->import_state.read_failed) << last_message(*st);
    EXPECT_EQ(st->model.elem_count, c.elements);
    const auto& shown = st->plat.dialogs.shown;
    ASSERT_EQ(shown.size(), c.box ? 1u : 0u) << c.english;
    if (c.box) EXPECT_EQ(shown[0].text, c.box);
  }
}

}  // namespace
