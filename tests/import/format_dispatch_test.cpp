#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "fixture_files.h"
#include "import/import_entry.h"
#include "platform/platform.h"
#include "support/source_dir.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm13.h"
#include "ui/read_menu.h"

namespace {

const char* kFrontistr =
    "!HEADER\n title\n!NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n!ELEMENT, TYPE=341, EGRP=solid_2\n1,1,2,3,4\n!END\n";
const char* kAdventure = "1\n0 1 2 3\n4\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n";

// One model read through the read menu's dispatch, the dialog answering `file`.
void read(State& st, const std::string& kaku, const std::string& file) {
  st.forms.form1_params.OpenDialog1.queued_answers.push_back(file);
  ui::read_nisa_nas_rr(st, kaku);
}

TEST(FormatDispatch, EveryMenuFormatReachesItsReader) {
  struct Case {
    const char* kaku;
    std::string from;  // fixture, or "" for the text below
    std::string text;
    std::string to;
    std::string choose;  // file chosen in the dialog
    int nodes, elements;
    const char* label;
  } cases[] = {
      {".vtk", "gmsh/box.vtk", "", "m/box.vtk", "C:\\m\\box.vtk", 27, 12, "VTK File"},
      {".vtk", "mixed_meshio_51.vtk", "", "m/mixed.vtk", "C:\\m\\mixed.vtk", 9, 7, "VTK File"},
      {".unv", "gmsh/box.unv", "", "m/box.unv", "C:\\m\\box.unv", 27, 8, "Ideas UniversalFile"},
      {".msh", "", kFrontistr, "m/f.msh", "C:\\m\\f.msh", 4, 1, "FrontISTR"},
      {".msh", "", kAdventure, "m/a.msh", "C:\\m\\a.msh", 4, 1, "Adventure"},
      // An OpenFOAM case by a mesh file, and by a VTK file of the case (its mesh is read).
      {".**", "openfoam/cavity", "", "cavity", "C:\\cavity\\constant\\polyMesh\\points", 50, 72, ""},
      {".**", "openfoam/cavity", "", "cavity", "C:\\cavity\\VTK\\cavity_2.vtk", 50, 72, ""},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("dispatch", true);
    if (c.from.empty()) {
      write_file(*st, c.to, c.text);
    } else {
      copy_fixture(*st, c.from, c.to);
    }
    read(*st, c.kaku, c.choose);
    EXPECT_FALSE(st->import_state.read_failed) << c.choose << ": " << last_box(*st);
    EXPECT_EQ(st->model.node_count, c.nodes) << c.choose;
    EXPECT_EQ(st->model.elem_count, c.elements) << c.choose;
    if (*c.label) {
      EXPECT_EQ(st->forms.form13.edit_ver.text(), c.label) << c.choose;
    }
  }
}

// The Gmsh and OpenFOAM files of the fixtures, cut off inside their elements as by a copy that
// broke off: each read is refused at the file's end and the model read before stays whole.
TEST(FormatDispatch, RealFilesCutOffInsideTheirElementsKeepTheModel) {
  // The first `lines` lines of a fixture, and `part` of the line after them.
  auto cut = [](const std::string& from, int lines, const std::string& part) {
    std::ifstream in(std::string(tolva_source_dir()) + "/tests/fixtures/" + from, std::ios::binary);
    std::string out, line;
    for (int k = 0; k < lines && std::getline(in, line); ++k) out += line + "\n";
    return out + part;
  };
  struct Case {
    const char* kaku;
    std::string to, text;  // the cut file; the other files of a case come whole
    std::string choose;
    const char* message;
  } cases[] = {
      {".vtk", "m/box.vtk", cut("gmsh/box.vtk", 40, "8 16 21"), "C:\\m\\box.vtk", "the file ends after 41 of the 92 numbers of the cell list"},
      // meshio's offset and connectivity lists, cut inside each.
      {".vtk", "m/mixed.vtk", cut("mixed_meshio_51.vtk", 12, ""), "C:\\m\\mixed.vtk", "the file ends after 4 of the 8 offsets"},
      {".vtk", "m/mixed.vtk", cut("mixed_meshio_51.vtk", 30, ""), "C:\\m\\mixed.vtk", "the file ends after 13 of the 32 point indices"},
      {".unv", "m/box.unv", cut("gmsh/box.unv", 82, ""), "C:\\m\\box.unv", "the file ends inside the record of element 12"},
      {".**", "cavity/constant/polyMesh/faces", cut("openfoam/cavity/constant/polyMesh/faces", 40, ""),
       "C:\\cavity\\constant\\polyMesh\\points", "the file ends after 20 of its 72 faces"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("dispatch_cut", true);
    copy_fixture(*st, "openfoam/cavity", "cavity");
    write_file(*st, c.to, c.text);
    // The whole Gmsh box first.
    copy_fixture(*st, "gmsh/box.vtk", "m/whole.vtk");
    read(*st, ".vtk", "C:\\m\\whole.vtk");
    ASSERT_EQ(st->model.elem_count, 12) << last_box(*st);
    read(*st, c.kaku, c.choose);
    EXPECT_TRUE(st->import_state.read_failed) << c.choose;
    EXPECT_NE(last_box(*st).find(c.message), std::string::npos) << c.choose << ": " << last_box(*st);
    EXPECT_EQ(last_box(*st).rfind("ERROR", 0), 0u) << last_box(*st);
    EXPECT_EQ(st->model.node_count, 27) << c.choose;
    ASSERT_EQ(st->model.elem_count, 12) << c.choose;
    const auto* brick = st->model.elem_conn[5];
    EXPECT_EQ((std::vector<int>(brick + 1, brick + 9)), (std::vector<int>{1, 9, 21, 12, 17, 22, 27, 25})) << c.choose;
    EXPECT_DOUBLE_EQ(st->model.node_xyz[27][3], 0.5) << c.choose;
  }
}

TEST(FormatDispatch, StarcdCellFileWithItsVertices) {
  auto st = make_work_folder_state("dispatch_star", true);
  std::string vrt;
  const char* corners[] = {"0.0 0.0 0.0", "1.0 0.0 0.0", "1.0 1.0 0.0", "0.0 1.0 0.0",
                           "0.0 0.0 1.0", "1.0 0.0 1.0", "1.0 1.0 1.0", "0.0 1.0 1.0"};
  for (int k = 0; k < 8; ++k) vrt += "       " + std::to_string(k + 1) + "   " + corners[k] + "\n";
  write_file(*st, "m/s.vrt", vrt);
  read(*st, ".cel", write_file(*st, "m/s.cel", "       1       1       2       3       4       5       6       7       8       1       1\n"));
  EXPECT_FALSE(st->import_state.read_failed) << last_box(*st);
  EXPECT_EQ(st->model.node_count, 8);
  EXPECT_EQ(st->model.elem_count, 1);
  EXPECT_EQ(st->forms.form13.edit_ver.text(), "Ideas UniversalFile");
}

// A deck of tests/data, its bytes.
std::string data_file(const std::string& name) {
  std::ifstream in(std::string(tolva_source_dir()) + "/tests/data/" + name, std::ios::binary);
  std::stringstream b;
  b << in.rdbuf();
  return b.str();
}

// Every way through the menu's dialog ends with the model's counts in status panel 1: a deck
// read, a fluid-network deck (node 0 kept as an empty slot), a C3D20 deck whose elements go
// over three lines, a NASTRAN deck, a mesh format, a refused deck and a cancelled dialog.
TEST(FormatDispatch, EveryReadOfTheMenuEndsWithTheCounts) {
  auto st = make_work_folder_state("dispatch_counts", false);
  std::string& counts = st->forms.form1_status.StatusBar1.panels[1].text;
  read(*st, ".inpc", write_file(*st, "m/network_d.inp", data_file("network_d.inp")));
  EXPECT_EQ(counts, "節点=7 最大番号=7 要素=4") << last_box(*st);
  EXPECT_EQ(st->forms.form13.Model_info_NE.text(), "節点数=7 要素数=4  最大節点番号=7 節点/要素セット=5");
  EXPECT_EQ(st->model.elem_conn[1][1], 0);
  EXPECT_EQ(st->model.elem_conn[4][3], 0);

  read(*st, ".inpa", write_file(*st, "m/c3d20.inp", data_file("ccx/c3d20_corner.inp")));
  EXPECT_EQ(counts, "節点=56 最大番号=56 要素=4") << last_box(*st);

  read(*st, ".nas", write_file(*st, "m/q.nas", "GRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\nGRID,4,,0.,1.,0.\n"
                                               "CQUAD4,1,1,1,2,3,4\nENDDATA\n"));
  EXPECT_EQ(counts, "節点=4 最大番号=4 要素=1") << last_box(*st);

  copy_fixture(*st, "gmsh/box.vtk", "m/box.vtk");
  read(*st, ".vtk", "C:\\m\\box.vtk");
  EXPECT_EQ(counts, "節点=27 最大番号=27 要素=12");

  // A refused deck keeps the model, and the counts say so.
  counts.clear();
  read(*st, ".inpc", write_file(*st, "m/bad.inp", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n1,1,-2\n"));
  EXPECT_EQ(st->model.node_count, 27);
  EXPECT_EQ(counts, "節点=27 最大番号=27 要素=12");

  counts.clear();
  ui::read_nisa_nas_rr(*st, ".inpc");  // no file queued: the dialog is cancelled
  EXPECT_EQ(counts, "節点=27 最大番号=27 要素=12");
}

TEST(FormatDispatch, MshFilesAreToldApartAndMayBeDeclined) {
  auto st = make_work_folder_state("dispatch_msh", true);
  auto& f1 = st->forms;
  const auto front = write_file(*st, "m/f.msh", kFrontistr);
  read(*st, ".msh", front);
  ASSERT_EQ(st->model.elem_count, 1);
  EXPECT_EQ(st->model.elem_attr[1][1], -2);  // tetrahedron of group solid_2
  EXPECT_EQ(f1.form1_choices.face_label.text(), "FrontISTR 面番号");
  EXPECT_EQ(f1.form1_status.StatusBar1.panels[2].text, "FrontISTR Input File  f.msh");

  // Asked first, and declined: the model stays.
  f1.form1_read.Front_Adv_Keikoku.item_index = 1;
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  read(*st, ".msh", write_file(*st, "m/a.msh", kAdventure));
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "Adventure フォーマットです 読込みますか  (形式 判別)");
  EXPECT_EQ(st->model.node_count, 4);
  EXPECT_EQ(st->model.elem_attr[1][1], -2);

  // No known format: refused, model kept; under the CalculiX item an Abaqus-style mesh reads.
  f1.form1_read.Front_Adv_Keikoku.item_index = 0;
  const auto abaqus = write_file(*st, "m/c.msh", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2\n7,1,2\n");
  read(*st, ".msh", write_file(*st, "m/x.msh", "nothing\nhere\n"));
  EXPECT_EQ(last_box(*st), "不適切な ファイル　です");
  EXPECT_EQ(st->model.node_count, 4);
  read(*st, ".cmsh", abaqus);
  EXPECT_EQ(st->model.node_count, 2);
  EXPECT_EQ(st->model.elem_attr[1][4], 7);
  EXPECT_EQ(f1.form1_solver.E_CAL.font.color, gui::clBlack);

  // The batch runner's wrapper asks for every .msh it recognises.
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  importer::Read_Nei_Draw(*st, front);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "FontISTR  フォーマットです 読込みますか  (Adventure-FontISTR 判別)");
  EXPECT_EQ(st->model.node_count, 4);
}

}  // namespace
