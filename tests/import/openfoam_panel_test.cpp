#include <gtest/gtest.h>

#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "fixture_files.h"
#include "import/import_entry.h"
#include "import/openfoam_panel.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"
#include "forms/TForm13.h"
#include "ui/read_menu.h"

namespace {

// The cavity case on drive C as C:\cavity (its VTK files are named after that folder).
std::unique_ptr<State> cavity_state(const std::string& name) {
  auto st = make_work_folder_state(name, true);
  copy_fixture(*st, "openfoam/cavity", "cavity");
  return st;
}

TEST(OpenFoamResultEntry, TheChosenFilesPlaceInTheCaseDecidesWhatIsRead) {
  struct Case {
    const char* chosen;
    int nodes, elements;
    bool values;
  } cases[] = {
      // A VTK file: mesh and results from it, not the polyMesh.
      {"C:\\cavity\\VTK\\cavity_2.vtk", 50, 16, true},
      // A time folder's field file, and controlDict with its last time folder: the polyMesh.
      {"C:\\cavity\\0.005\\U", 50, 72, false},
      {"C:\\cavity\\system\\controlDict", 50, 72, false},
      // A time folder that does not exist, and a file in no case: nothing.
      {"C:\\cavity\\0.7\\U", 0, 0, false},
      {"C:\\cavity\\constant\\polyMesh\\points", 0, 0, false},
  };
  for (const auto& c : cases) {
    auto st = cavity_state("foam_result");
    st->post.data_file = c.chosen;
    importer::Read_result_Openfoam(*st);
    EXPECT_FALSE(st->import_state.read_failed) << c.chosen << ": " << last_box(*st);
    EXPECT_EQ(st->model.node_count, c.nodes) << c.chosen;
    EXPECT_EQ(st->model.elem_count, c.elements) << c.chosen;
    EXPECT_EQ(st->model.node_vec[2][4] != 0, c.values) << c.chosen;
  }
}

TEST(OpenFoamResultEntry, ControlDictWithoutATimeFolderReadsNothing) {
  auto st = make_work_folder_state("foam_result_notime", true);
  copy_fixture(*st, "openfoam/cavity/system", "case/system");
  copy_fixture(*st, "openfoam/cavity/constant", "case/constant");
  st->post.data_file = "C:\\case\\system\\controlDict";
  importer::Read_result_Openfoam(*st);
  EXPECT_EQ(st->model.node_count, 0);
  EXPECT_EQ(st->import_state.dtime[5], -1);
}

TEST(OpenFoamPanel, RetrySwitchesTheRunMode) {
  auto st = make_work_folder_state("foam_retry", true);
  auto& f1 = st->forms.form1_solver;
  importer::RetryClick(*st);
  EXPECT_EQ(f1.Retry.font.color, gui::clWhite);
  EXPECT_EQ(f1.vtks_panel.caption, "Do Whole Calcuration");
  EXPECT_EQ(f1.Retry.color, gui::rgb(0, 0, 55));
  importer::RetryClick(*st);
  EXPECT_EQ(f1.Retry.font.color, gui::rgb(155, 155, 255));
  EXPECT_EQ(f1.vtks_panel.caption, "Do from saved time step");
}

TEST(OpenFoamPanel, AFreshMainWindowOpensThePanel) {
  // The solver and size settings panels open only from their menus: at start they are hidden,
  // so the first click of the read item shows the panel instead of asking to finish a setting.
  auto st = make_work_folder_state("foam_fresh", true);
  auto& f1 = st->forms;
  EXPECT_FALSE(f1.form1_solver.a_panel.visible);
  EXPECT_FALSE(f1.form1_sets.Set_Whole_Style.visible);
  importer::SVTKClick(*st);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  EXPECT_TRUE(f1.form1_solver.VTK_PANEL.visible);
  EXPECT_TRUE(f1.form1_solver.foam_mesh_panel.visible);
}

TEST(OpenFoamPanel, OpensLaidOutAndDragsWithinTheWindow) {
  auto st = make_work_folder_state("foam_panel", true);
  auto& f1 = st->forms;
  f1.form1_sets.Set_Whole_Style.visible = false;
  f1.form1_solver.a_panel.visible = true;
  importer::SVTKClick(*st);
  EXPECT_EQ(last_box(*st), "Please Finish Setting");
  EXPECT_FALSE(f1.form1_solver.VTK_PANEL.visible);
  f1.form1_solver.a_panel.visible = false;
  st->plat.screen.width = 1920;
  importer::SVTKClick(*st);
  ASSERT_TRUE(f1.form1_solver.VTK_PANEL.visible);
  EXPECT_TRUE(f1.form1_solver.foam_mesh_panel.visible);
  EXPECT_EQ(f1.form1_solver.VTK_PANEL.left, 30);
  EXPECT_EQ(f1.form1_solver.VTK_PANEL.top, 160);
  // Row 1 from the left: VTK_E1 (62 + 60 + 75), VTK_E2 400, Retry 40, Foa_sol_panel 50, foam_s 68.
  EXPECT_EQ(f1.form1_solver.VTK_E1.width, 197);
  EXPECT_EQ(f1.form1_solver.foam_s.left, 6 + 197 + 400 + 40 + 50);
  EXPECT_EQ(f1.form1_solver.VTK_PANEL.width, f1.form1_solver.foam_s.left + 68 + 6);
  EXPECT_EQ(f1.form1_solver.VTK_S.left, f1.form1_solver.foam_s.left);
  EXPECT_EQ(f1.form1_solver.foam_mesh_panel.left, 30 + f1.form1_solver.VTK_PANEL.width + 3);
  EXPECT_EQ(f1.form1_solver.foam_mesh_panel.width, 132);
  // No application known: the status line reaches to foam_s and the step combo is hidden.
  EXPECT_FALSE(f1.form1_solver.vtk_tcombo.visible);
  EXPECT_EQ(f1.form1_solver.vtks_panel.left + f1.form1_solver.vtks_panel.width, f1.form1_solver.foam_s.left);

  f1.form1_window.client_w = 1600;
  f1.form1_toprow.Macro_Panel.top = 900;
  importer::panel_drag_down(*st, 10, 5, false);
  importer::panel_drag_move(*st, 5000, -5000);
  EXPECT_EQ(f1.form1_solver.VTK_PANEL.left, 1600 - f1.form1_solver.VTK_PANEL.width - f1.form1_solver.foam_mesh_panel.width - 2);
  EXPECT_EQ(f1.form1_solver.VTK_PANEL.top, 26);
  EXPECT_EQ(f1.form1_solver.foam_mesh_panel.left, f1.form1_solver.VTK_PANEL.left + f1.form1_solver.VTK_PANEL.width + 3);
  importer::panel_drag_up(*st);
  const int left = f1.form1_solver.VTK_PANEL.left;
  importer::panel_drag_move(*st, -300, 0);  // no drag under way
  EXPECT_EQ(f1.form1_solver.VTK_PANEL.left, left);
  importer::DEL_VTKClick(*st);
  EXPECT_FALSE(f1.form1_solver.VTK_PANEL.visible);
  EXPECT_FALSE(f1.form1_solver.foam_mesh_panel.visible);
}

TEST(OpenFoamPanel, ReadButtonsFollowTheCaseOnDisk) {
  auto st = cavity_state("foam_buttons");
  auto& f1 = st->forms;
  // Opening the case through the read item fills the panel.
  f1.form1_params.OpenDialog1.queued_answers.push_back("C:\\cavity\\constant\\polyMesh\\points");
  ui::Read_FoamClick(*st);
  EXPECT_FALSE(f1.form1_read.Read_Foam.checked);
  ASSERT_EQ(st->model.elem_count, 72);
  EXPECT_EQ(f1.form1_solver.VTK_E2.text(), "C:\\cavity");
  EXPECT_EQ(f1.form1_solver.foam_mesh_app.caption, "blockmesh");
  EXPECT_TRUE(f1.form1_solver.Foam_mesh_makeB.enabled);
  EXPECT_EQ(f1.form1_solver.Foa_sol_panel.caption, "icofoam");
  importer::show_vtk_button(*st);
  EXPECT_TRUE(f1.form1_solver.Read_VTKG2.visible);
  EXPECT_TRUE(f1.form1_solver.ControlDict_B.enabled);
  EXPECT_TRUE(f1.form1_solver.vtk_tcombo.visible);

  // "メッシュのみ": the model-read dialog opens in the VTK folder and reads the mesh of the file.
  f1.form1_params.OpenDialog1.queued_answers.push_back("C:\\cavity\\VTK\\cavity_2.vtk");
  ui::Read_VTKG2Click(*st);
  EXPECT_EQ(f1.form1_params.OpenDialog1.initial_dir, "C:\\cavity\\VTK\\");
  EXPECT_EQ(st->model.elem_count, 16);
  EXPECT_EQ(st->forms.form13.edit_ver.text(), "VTK File");

  // The mesh button reads the polyMesh again.
  f1.form1_params.OpenDialog1.queued_answers.push_back("C:\\cavity\\constant\\polyMesh\\faces");
  ui::Foam_mesh_ReadBClick(*st);
  EXPECT_EQ(st->model.elem_count, 72);

  // A case without its mesh or VTK folder.
  f1.form1_solver.VTK_E2.set_text("C:\\TOLVATEMP");
  const auto boxes = st->plat.dialogs.shown.size();
  ui::Foam_mesh_ReadBClick(*st);
  ui::Read_VTKG2Click(*st);
  ASSERT_EQ(st->plat.dialogs.shown.size(), boxes + 2);
  EXPECT_EQ(st->plat.dialogs.shown[boxes].text, "Grid File does not exist");
  EXPECT_EQ(st->plat.dialogs.shown[boxes + 1].text, "Vtk File does not exist");
  EXPECT_EQ(st->model.elem_count, 72);
}

TEST(OpenFoamPanel, RunsAndBlueCfdAreCheckedFirst) {
  auto st = cavity_state("foam_runs");
  auto& f1 = st->forms;
  // No blueCFD folder: its message, and no dialog.
  ui::touroku_foam(*st);
  EXPECT_NE(last_box(*st).find("Please install blueCFD"), std::string::npos);
  EXPECT_TRUE(f1.form1_params.OpenDialog1.queued_answers.empty());
  // A run under way: the panel's buttons do nothing.
  f1.form1_busy.Teisi.visible = true;
  const auto boxes = st->plat.dialogs.shown.size();
  ui::Read_VTKG2Click(*st);
  importer::SVTKClick(*st);
  EXPECT_EQ(st->plat.dialogs.shown.size(), boxes);
  EXPECT_FALSE(f1.form1_solver.VTK_PANEL.visible);
}

}  // namespace
