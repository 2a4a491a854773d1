/*
 * Runs the OpenFOAM import on small mesh folders and checks what it leaves in the program state:
 * node, face-element and set tables, message boxes, and the solver form's controls. Each test
 * builds its own state with a work folder, puts case files on its C: drive, calls the importer,
 * and reads the results from that same state. Meshes go in directly through Read_Foam_file or,
 * where an earlier model has to be in place, through Read_aba_Draw with a path ending in
 * "points**". Within a test the state carries over from call to call, so the order of calls
 * matters.
 */
#include <gtest/gtest.h>

#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/import_entry.h"
#include "import/openfoam_case.h"
#include "import/openfoam_mesh.h"
#include "fixture_files.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "support/run_script.h"

namespace {

using importer::check_polymesh;

TEST(OpenFoamMesh, ReadsTheBlockMeshCavityWithItsFaceSets) {
  auto st = make_work_folder_state("foam_cavity", true);
  copy_fixture(*st, "openfoam/cavity", "cav");
  // Any case of the folder names finds the mesh.
  importer::Read_Foam_file(*st, "C:\\CAV\\Constant\\Polymesh\\");
  const auto& m = st->model;
  EXPECT_FALSE(st->import_state.read_failed) << last_box(*st);
  // The counts are asserted rather than expected because the checks below index rows as far as
  // element 72, which mean nothing in a shorter table.
  ASSERT_EQ(m.node_count, 50);
  ASSERT_EQ(m.elem_count, 72);
  EXPECT_EQ(m.node_num[2], 2);
  EXPECT_DOUBLE_EQ(m.node_xyz[2][1], 0.025);
  // First face 4(1 6 31 26), last 4(43 44 49 48).
  EXPECT_EQ(m.elem_conn[1][1], 2);
  // OpenFOAM labels start at 0 and the tables at 1, so a label is stored one higher: the first
  // face's last label 26 becomes node 27, and label 43 of the last face becomes node 44.
  EXPECT_EQ(m.elem_conn[1][4], 27);
  EXPECT_EQ(m.elem_conn[72][1], 44);
  EXPECT_EQ(m.elem_conn[72][4], 49);
  ASSERT_EQ(m.neset_count, 2);
  EXPECT_EQ(m.neset_names[1], "nInternalFaces");
  EXPECT_EQ(m.neset_names[2], "nBoundaryFaces");
  EXPECT_EQ(m.neset_kind[1], 2);
  EXPECT_EQ(m.neset_kind[2], 2);
  // Members are indexed by element, then set. Elements 24 and 25 sit on either side of the border:
  // 24 internal faces come first, and the other 48 of the 72 are boundary faces.
  EXPECT_EQ(m.set_member[24][1], 1);
  EXPECT_EQ(m.set_member[25][1], 0);
  EXPECT_EQ(m.set_member[25][2], 1);
  EXPECT_EQ(m.set_member[72][2], 1);
  EXPECT_EQ(st->forms.form1_sets.Combo_NE.items.count(), 2);
}

const char* kHeader =
    "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       faceList;\n}\n\n";

std::string points_file(int n) {
  std::string s = std::string(kHeader) + std::to_string(n) + "\n(\n";
  for (int i = 0; i < n; ++i) s += "(" + std::to_string(i) + " 0 1.5)\n";
  return s + ")\n";
}

// The internal face count stands in the header's note, so this file has a header of its own
// instead of kHeader. The other counts in the note and the one-entry list stay the same whatever
// faces file is written beside it.
std::string owner_file(int internal) {
  return "FoamFile\n{\n    format      ascii;\n    note        \"nPoints:10  nCells:1  nFaces:6  nInternalFaces:" +
         std::to_string(internal) + "\";\n}\n\n1\n(\n0\n)\n";
}

// A pentagon is reported yet still counts as an element and both sets are made. A face of 2, 9 or
// 10 nodes gives the message with a star, adds no element and leaves no sets, but a quad read
// before it stays. None of these sets read_failed; a label outside the points does.
TEST(OpenFoamMesh, FaceShapesAndBadFilesAsTheFacesSay) {
  struct Case {
    const char* name;
    std::string faces;
    int elems;
    int sets;
    const char* message;  // last message box ("" for none)
    bool failed;
  } cases[] = {
      {"triangle", "2\n(\n3(4 5 6)\n4(0 1 2 3)\n)\n", 2, 2, "", false},
      {"pentagon", "1\n(\n5(0 1 2 3 4)\n)\n", 1, 2, "can only read triangle or quad shell.", false},
      {"nine", "2\n(\n4(0 1 2 3)\n9(0 1 2 3 4 5 6 7 8)\n)\n", 1, 0, "* can only read triangle or quad shell.", false},
      {"two", "1\n(\n2(0 1)\n)\n", 0, 0, "* can only read triangle or quad shell.", false},
      {"ten", "1\n(\n10(0 1 2 3 4 5 6 7 8 9)\n)\n", 0, 0, "* can only read triangle or quad shell.", false},
      {"label past the points", "1\n(\n4(0 1 2 10)\n)\n", 0, 0, "faces line 10: bad face", true},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("foam_faces", true);
    // Paths given to write_file are relative to the work folder's C: drive, so this file is what
    // the importer opens as C:\c\constant\polyMesh\points.
    write_file(*st, "c/constant/polyMesh/points", points_file(10));
    write_file(*st, "c/constant/polyMesh/faces", std::string(kHeader) + c.faces);
    write_file(*st, "c/constant/polyMesh/owner", owner_file(1));
    importer::Read_Foam_file(*st, "C:\\c\\constant\\polyMesh\\");
    EXPECT_EQ(st->model.node_count, 10) << c.name;
    // For the refused row the element count is left open; its 0 in the table is not compared.
    if (!c.failed) {
      EXPECT_EQ(st->model.elem_count, c.elems) << c.name;
    }
    EXPECT_EQ(st->model.neset_count, c.sets) << c.name;
    EXPECT_TRUE(last_box(*st).find(c.message) != std::string::npos || is_refusal(last_box(*st), c.message)) << c.name << ": " << last_box(*st);
    EXPECT_EQ(st->import_state.read_failed, c.failed) << c.name;
    if (std::string(c.name) == "triangle") {
      // A triangle fills the four node columns by repeating its last node: 3(4 5 6) becomes 5, 6,
      // 7, 7.
      const auto* e = st->model.elem_conn[1];
      EXPECT_EQ((std::vector<int>{e[1], e[2], e[3], e[4]}), (std::vector<int>{5, 6, 7, 7}));
    }
  }
}

TEST(OpenFoamMesh, BinaryAndMissingFilesAreRefused) {
  auto st = make_work_folder_state("foam_binary", true);
  std::string binary = points_file(4);
  // Only the format word changes and the body stays text, so the refusal has to come from the
  // header. Replacing five characters takes out exactly "ascii".
  binary.replace(binary.find("ascii"), 5, "binary");
  write_file(*st, "c/constant/polyMesh/points", binary);
  write_file(*st, "c/constant/polyMesh/faces", std::string(kHeader) + "1\n(\n4(0 1 2 3)\n)\n");
  write_file(*st, "c/constant/polyMesh/owner", owner_file(0));
  importer::Read_Foam_file(*st, "C:\\c\\constant\\polyMesh\\");
  // Faces without their points would name nodes that are not there.
  EXPECT_EQ(st->model.elem_count, 0);
  EXPECT_EQ(last_box(*st), "cannot Read Binary File. (points)");
  EXPECT_TRUE(st->import_state.read_failed);

  auto st2 = make_work_folder_state("foam_missing", true);
  // The message for a missing points file ends with this caption, so it must be set before the
  // read.
  st2->forms.form1_solver.foam_mesh_app.caption = "blockMesh";
  importer::Read_Foam_file(*st2, "C:\\none\\constant\\polyMesh\\");
  // The gap before "Please" is a full-width space, not an ordinary one; the comparison fails if an
  // editor replaces it.
  EXPECT_EQ(last_box(*st2), "Node File C:\\none\\constant\\polyMesh\\points Does not Exist　Please make Mesh using blockMesh");
  EXPECT_TRUE(st2->import_state.read_failed);

  // A point line of 60 KB is quoted cut, as long messages are.
  auto st3 = make_work_folder_state("foam_long", true);
  // The x after the digits makes the word no number, so the read fails on this line and has the
  // whole line to quote.
  write_file(*st3, "c/constant/polyMesh/points", std::string(kHeader) + "1\n(\n(" + std::string(60000, '7') + "x 0 0)\n)\n");
  write_file(*st3, "c/constant/polyMesh/faces", std::string(kHeader) + "1\n(\n4(0 1 2 3)\n)\n");
  write_file(*st3, "c/constant/polyMesh/owner", owner_file(0));
  importer::Read_Foam_file(*st3, "C:\\c\\constant\\polyMesh\\");
  EXPECT_TRUE(st3->import_state.read_failed);
  EXPECT_LT(last_box(*st3).size(), 3000u);
  EXPECT_NE(last_box(*st3).find("message cut"), std::string::npos) << last_box(*st3).substr(0, 200);
}

// A missing or binary faces or owner file is reported and passes over its part only: the nodes
// (and the faces) read before it stay, also through the import, which keeps them instead of
// the model it found.
TEST(OpenFoamMesh, MissingOrBinaryFacesAndOwnerKeepWhatWasRead) {
  const std::string faces = std::string(kHeader) + "1\n(\n4(0 1 2 3)\n)\n";
  // The text is taken by value, so the shared faces string stays ascii for the other rows. replace
  // returns a reference, but the lambda's deduced return type is a plain string, so the result is
  // a copy that outlives the parameter.
  auto binary = [](std::string text) { return text.replace(text.find("ascii"), 5, "binary"); };
  // The two faces rows differ in their sets: with no faces file none are made, while a binary one
  // still lets the owner file give both.
  struct Case {
    const char* name;
    const char* faces;  // "" none, "b" binary, else ascii
    const char* owner;
    int elems, sets;
    const char* box;
  } cases[] = {
      {"faces missing", "", "a", 0, 0, "Face File C:\\c\\constant\\polyMesh\\faces Does not Exist"},
      {"owner missing", "a", "", 1, 0, "owner File C:\\c\\constant\\polyMesh\\owner Does not Exist"},
      {"faces binary", "b", "a", 0, 2, "cannot Read Binary File. (faces)"},
      {"owner binary", "a", "b", 1, 0, "cannot Read Binary File. (owner)"},
  };
  for (const auto& c : cases)
    for (const bool through_import : {false, true}) {
      auto st = make_work_folder_state("foam_kept", true);
      write_file(*st, "c/constant/polyMesh/points", points_file(10));
      if (*c.faces) write_file(*st, "c/constant/polyMesh/faces", *c.faces == 'b' ? binary(faces) : faces);
      if (*c.owner) write_file(*st, "c/constant/polyMesh/owner", *c.owner == 'b' ? binary(owner_file(1)) : owner_file(1));
      if (through_import) {
        // A model of two nodes is loaded first, so that the ten nodes found afterwards show the
        // import replaced it even though a file was reported.
        write_file(*st, "m.inp", "*NODE\n1,0,0,0\n2,1,0,0\n");
        importer::Read_aba_Draw(*st, "C:\\m.inp");
        ASSERT_EQ(st->model.node_count, 2);
        importer::Read_aba_Draw(*st, "C:\\c\\constant\\polyMesh\\points**");
      } else {
        importer::Read_Foam_file(*st, "C:\\c\\constant\\polyMesh\\");
      }
      const std::string what = std::string(c.name) + (through_import ? ", import" : "");
      EXPECT_FALSE(st->import_state.read_failed) << what;
      EXPECT_EQ(st->model.node_count, 10) << what;
      EXPECT_EQ(st->model.elem_count, c.elems) << what;
      EXPECT_EQ(st->model.neset_count, c.sets) << what;
      EXPECT_TRUE(has_message(*st, c.box)) << what << ": " << last_box(*st);
    }
}

// A points or faces file that ends before the count of its header (a copy cut off, a disk that
// filled up) is refused at its last line, and the import keeps the model it found.
TEST(OpenFoamMesh, FilesCutOffBeforeTheirCountAreRefused) {
  std::string cut_points = points_file(10);
  cut_points.resize(cut_points.find("(7 0 1.5)"));
  struct Case {
    const char* name;
    std::string points, faces;
    const char* message;
  } cases[] = {
      {"points cut off", cut_points, std::string(kHeader) + "1\n(\n4(0 1 2 3)\n)\n",
       "ERROR the file ends after 7 of its 10 points: C:\\c\\constant\\polyMesh\\points line 16"},
      {"faces cut off", points_file(10), std::string(kHeader) + "3\n(\n4(0 1 2 3)\n3(4 5 6)\n",
       "ERROR the file ends after 2 of its 3 faces: C:\\c\\constant\\polyMesh\\faces line 11"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("foam_cut", true);
    write_file(*st, "c/constant/polyMesh/points", c.points);
    write_file(*st, "c/constant/polyMesh/faces", c.faces);
    write_file(*st, "c/constant/polyMesh/owner", owner_file(1));
    write_file(*st, "c/constant/polyMesh/neighbour", std::string(kHeader) + "0\n(\n)\n");
    write_file(*st, "c/constant/polyMesh/boundary", std::string(kHeader) + "0\n(\n)\n");
    // One element between two nodes, and no sets: the counts checked after the refused import are
    // these, not the seven or ten points of the mesh folder.
    write_file(*st, "m.inp", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n1,1,2\n");
    importer::Read_aba_Draw(*st, "C:\\m.inp");
    ASSERT_EQ(st->model.node_count, 2);
    importer::Read_aba_Draw(*st, "C:\\c\\constant\\polyMesh\\points**");
    EXPECT_TRUE(st->import_state.read_failed) << c.name;
    EXPECT_TRUE(has_message(*st, c.message)) << c.name << ": " << last_box(*st);
    EXPECT_EQ(st->model.node_count, 2) << c.name;
    EXPECT_EQ(st->model.elem_count, 1) << c.name;
    EXPECT_EQ(st->model.neset_count, 0) << c.name;
    EXPECT_DOUBLE_EQ(st->model.node_xyz[2][1], 1.0) << c.name;
  }
}

// The one return value carries either a code for the kind of place or, for a file in a time
// folder, the time itself, as 0.005 for a file in folder 0.005. A path that fits no place gives 0.
TEST(OpenFoamCase, CheckPolymeshTellsWhereTheFileLies) {
  auto st = make_work_folder_state("foam_check", true);
  copy_fixture(*st, "openfoam/cavity", "case");
  auto& f1 = st->forms.form1_solver;
  EXPECT_EQ(check_polymesh(*st, "C:\\case\\constant\\polyMesh\\points"), importer::kFoamPolyMesh);
  EXPECT_TRUE(f1.foam_s.enabled && f1.VTK_S.enabled && f1.Foam_mesh_ReadB.enabled && f1.vtk_combo.visible);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(check_polymesh(*st, "C:\\case\\Allrun"), importer::kFoamRunScript);
  EXPECT_TRUE(f1.foam_s.enabled);
  EXPECT_EQ(check_polymesh(*st, "C:\\case\\constant\\polyMesh\\"), importer::kFoamPolyMesh);
  EXPECT_EQ(check_polymesh(*st, "C:\\case\\0.005\\U"), 0.005);
  EXPECT_EQ(check_polymesh(*st, "C:\\case\\system\\controlDict"), importer::kFoamSystem);
  // The controls were on after the first calls. Both the time folder and the system file were
  // checked since, and this line does not tell which of them turned the controls off.
  EXPECT_FALSE(f1.foam_s.enabled || f1.VTK_S.enabled || f1.vtk_combo.visible);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());

  // The work folder's C directory stands for the C: drive, so the files are deleted there
  // directly, behind the importer's back.
  std::filesystem::remove(std::filesystem::path(st->plat.env.root) / "C/case/constant/polyMesh/faces");
  std::filesystem::remove(std::filesystem::path(st->plat.env.root) / "C/case/constant/polyMesh/owner");
  // The path is still recognised as a mesh folder although files are gone; the loss shows only in
  // the message and in the disabled controls.
  EXPECT_EQ(check_polymesh(*st, "C:\\case\\constant\\polyMesh\\points"), importer::kFoamPolyMesh);
  EXPECT_EQ(last_box(*st), "Files ,faces,owner does not exist");
  EXPECT_FALSE(f1.foam_s.enabled || f1.VTK_S.enabled || f1.Foam_mesh_ReadB.enabled || f1.vtk_combo.visible);

  EXPECT_EQ(check_polymesh(*st, "C:\\other\\file.txt"), 0);
  // Two messages run together without a space, and the spelling is part of the text compared.
  EXPECT_EQ(last_box(*st), "polymesh folda does not exist.construct folda does not exist.");
}

TEST(OpenFoamCase, ControlDictGivesApplicationTimesAndLastFolder) {
  auto st = make_work_folder_state("foam_dict", true);
  copy_fixture(*st, "openfoam/cavity", "case");
  auto& f1 = st->forms.form1_solver;
  // A reference into the state, so it shows what the latest read left there.
  const auto& dt = st->import_state.dtime;
  // The path is written in other letter case than the folder and file, and must still find them.
  EXPECT_EQ(importer::Read_controlDict(*st, "C:\\case\\System\\controldict"), 70);
  EXPECT_EQ(f1.Foa_sol_panel.caption, "icofoam");
  EXPECT_EQ(f1.Foa_sol_panel.font.color, gui::clBlue);
  EXPECT_EQ(dt[1], 0);
  EXPECT_EQ(dt[2], 0.01);
  EXPECT_EQ(dt[3], 0.005);
  EXPECT_EQ(dt[4], 1);
  EXPECT_EQ(dt[5], 0.01);  // folders 0.005 and 0.01 exist

  // A solver that is not known gives code 0 and the caption "***". Known names are expected in
  // lower case, except nonNewtonianIcoFoam, which keeps its capitals.
  struct Case {
    const char* application;
    double code;
    const char* caption;
  } cases[] = {{"pimpleFoam", 70.3, "pimplefoam"}, {"nonNewtonianIcoFoam", 70.6, "nonNewtonianIcoFoam"}, {"myFoam", 0, "***"}};
  for (const auto& c : cases) {
    std::string dict(15, '\n');
    dict += std::string("application     ") + c.application + ";\nstartTime 0;\nendTime         0.5;\n";
    write_file(*st, "d/system/controlDict", dict);
    EXPECT_EQ(importer::Read_controlDict(*st, "C:\\d\\system\\controlDict"), c.code) << c.application;
    EXPECT_EQ(f1.Foa_sol_panel.caption, c.caption);
  }
  std::string bad(15, '\n');
  bad += "endTime         0.5x;\n";
  write_file(*st, "d/system/controlDict", bad);
  importer::Read_controlDict(*st, "C:\\d\\system\\controlDict");
  EXPECT_TRUE(st->import_state.read_failed);
  EXPECT_NE(last_box(*st).find("controlDict line 16"), std::string::npos) << last_box(*st);
}

TEST(OpenFoamMesh, InstalledBlueCfdOffersTheLaidOutPanel) {
  auto st = make_work_folder_state("foam_panel", true);
  copy_fixture(*st, "openfoam/cavity", "cav");
  auto& f1 = st->forms.form1_solver;
  importer::Read_Foam_file(*st, "C:\\cav\\constant\\polyMesh\\");
  EXPECT_FALSE(f1.VTK_PANEL.visible);  // no blueCFD folder
  // The file is empty and only serves to create the folder. The folder and the text of E_Blue are
  // both in place before the second read, which is otherwise the same as the first.
  write_file(*st, "BlueCFD/blueCFD-Core-2016/x", "");
  f1.E_Blue.set_text("C:\\BlueCFD\\blueCFD-Core-2016");
  importer::Read_Foam_file(*st, "C:\\cav\\constant\\polyMesh\\");
  ASSERT_TRUE(f1.VTK_PANEL.visible);
  // The panel is laid out as its menu entry lays it out: the folder shown, the rows placed.
  EXPECT_EQ(f1.VTK_E1.text(), "C:\\BlueCFD\\blueCFD-Core-2016");
  EXPECT_EQ(f1.VTK_E1.width, f1.DEL_VTK.width + f1.Read_VTKG2.width + f1.vtk_combo.width);
  // The panel ends 6 past the right edge of foam_s, so foam_s must have its final place before
  // this width is worked out.
  EXPECT_EQ(f1.VTK_PANEL.width, f1.foam_s.left + f1.foam_s.width + 6);
  EXPECT_GT(f1.VTK_PANEL.height, 0);
}

TEST(OpenFoamCase, AllrunSystemFilesAndBlueCfd) {
  auto st = make_work_folder_state("foam_misc", true);
  copy_fixture(*st, "openfoam/cavity", "case");
  EXPECT_EQ(importer::check_allrun(*st, "C:\\case\\Allrun"), "blockmesh");
  write_file(*st, "x/Allrun", "#!/bin/sh\nfluentMeshToFoam a.msh\n");
  // The result is the mesh command in lower case without its arguments: "fluentMeshToFoam a.msh"
  // gives "fluentmeshtofoam".
  EXPECT_EQ(importer::check_allrun(*st, "C:\\x\\Allrun"), "fluentmeshtofoam");
  auto& f1 = st->forms.form1_solver;
  // check_3files takes no path; it reads the case folder from this edit field, so the field must
  // be set before each change of case.
  f1.VTK_E2.set_text("C:\\case");
  EXPECT_TRUE(importer::check_3files(*st));
  std::filesystem::remove(std::filesystem::path(st->plat.env.root) / "C/case/system/fvSchemes");
  EXPECT_FALSE(importer::check_3files(*st));
  EXPECT_EQ(last_box(*st), "File  \\system\\fvSchemes does not Exist");
  // A case without its system folder gets a message about the folder, not one about a single file.
  f1.VTK_E2.set_text("C:\\nocase");
  EXPECT_FALSE(importer::check_3files(*st));
  EXPECT_EQ(last_box(*st), "Directry C:\\nocase\\system does not Exist");

  EXPECT_FALSE(importer::blue_check(*st));
  EXPECT_EQ(last_box(*st), "Please install blueCFD to the folda C:\\blueCFD and set Solver blueCFD");
  // The same check now succeeds, with the folder's creation as the only change in between.
  write_file(*st, "BlueCFD/blueCFD-Core-2016/x", "");
  EXPECT_TRUE(importer::blue_check(*st));
}

}  // namespace
