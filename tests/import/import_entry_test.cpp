#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <filesystem>
#include <fstream>
#include <vector>

#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "import/import_entry.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "core/app_state.h"
#include "script/script_state.h"
#include "core/solver_state.h"
#include "core/view_state.h"
#include "forms/TForm17.h"
#include "forms/TForm7.h"
#include "forms/TForm4.h"
#include "forms/TForm2.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm13.h"
#include "ui/read_menu.h"
#include "ui/startup_slots.h"

namespace {

std::string write_file(State& st, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(st.plat.env.root + "/C/model");
  std::ofstream(st.plat.env.root + "/C/model/" + name, std::ios::binary) << bytes;
  return "C:\\model\\" + name;
}

void box(State& st, double x, double y, double z) {
  auto& m = st.model;
  m.node_count = 2;
  m.node_num[1] = 1;
  m.node_num[2] = 2;
  for (int k = 1; k <= 3; ++k) m.node_xyz[1][k] = 0;
  m.node_xyz[2][1] = x;
  m.node_xyz[2][2] = y;
  m.node_xyz[2][3] = z;
}

TEST(ImportTolerance, ToleranceAndMoveStepFromTheExtents) {
  struct Case {
    double x, y, z, tol, step;
  } cases[] = {
      {2000, 1000, 0.5, 0.01, 100}, {5, 3, 0.2, 0.001, 0.1}, {0.001, 0.0005, 0.0002, 1e-6, 0.0001}, {10, 20, 0, 0.01, 1},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    box(*st, c.x, c.y, c.z);
    importer::define_Tolerance_idou_post(*st);
    EXPECT_NEAR(st->mesh.sel.sel_tolerance, c.tol, c.tol * 1e-9) << c.x;
    EXPECT_NEAR(st->import_state.idou_step, c.step, c.step * 1e-9) << c.x;
    // The move buttons take the new step.
    EXPECT_NEAR(st->view.idou_step, c.step, c.step * 1e-9) << c.x;
  }
  // No nodes: 0.01 and the move step left alone.
  auto st = make_test_state(2000, true);
  st->import_state.idou_step = 7;
  st->view.idou_step = 7;
  importer::define_Tolerance_idou_post(*st);
  EXPECT_DOUBLE_EQ(st->mesh.sel.sel_tolerance, 0.01);
  EXPECT_EQ(st->import_state.idou_step, 7);
  EXPECT_EQ(st->view.idou_step, 7);
}

// The extent is taken over rows apart on several threads: the tolerance, the move step and
// their texts are those of the one loop, wherever the extreme rows lie (in the first part, a
// middle one, the last) and with NaN coordinates (never an extent) and signed zeros among them.
TEST(ImportTolerance, ExtentOnThreadsGivesTheOneLoopsTolerance) {
  struct Outcome {
    double tol, step, view_step;
    std::string edit1, editk, combo;
  };
  const auto run = [](core::ReadTuning::Threads threads, std::int32_t far_row, double far, bool nans) {
    core::ReadTuning tuning;
    tuning.threads = threads;
    tuning.parallel_parts = 7;
    const core::ScopedReadTuning forced(tuning);
    auto st = make_test_state(2000, true);
    auto& m = st->model;
    m.node_count = 1500;
    for (std::int32_t i = 1; i <= m.node_count; ++i) {
      m.node_num[std::size_t(i)] = i;
      // Within [-0.25, 0.25] x [0, 0.5] x [-0.0, 0.03]: the small extents at the thresholds.
      m.node_xyz[std::size_t(i)][1] = 0.25 * std::sin(0.37 * i);
      m.node_xyz[std::size_t(i)][2] = 0.25 + 0.25 * std::cos(0.11 * i);
      m.node_xyz[std::size_t(i)][3] = i % 2 ? -0.0 : 0.03 * double(i % 7) / 6;
    }
    m.node_xyz[std::size_t(far_row)][2] = far;
    if (nans) {
      for (const std::int32_t i : {1, 700, 1500}) m.node_xyz[std::size_t(i)][1] = std::nan("");
      m.node_xyz[1100][3] = -std::nan("");
    }
    importer::define_Tolerance_idou_post(*st);
    return Outcome{st->mesh.sel.sel_tolerance, st->import_state.idou_step, st->view.idou_step,
                   st->forms.form4.Edit1.text(), st->forms.form1_view.Editk.text(),
                   st->forms.form1_params.idou_combo.text()};
  };
  std::set<double> steps;
  for (const std::int32_t far_row : {1, 2, 640, 1499, 1500})
    for (const double far : {-900.0, 0.5, 4000.0, 60000.0})
      for (const bool nans : {false, true}) {
        const Outcome plain = run(core::ReadTuning::Threads::serial, far_row, far, nans);
        const Outcome fast = run(core::ReadTuning::Threads::parallel, far_row, far, nans);
        const std::string what = "row " + std::to_string(far_row) + " at " + std::to_string(far) + (nans ? " with NaNs" : "");
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.tol), std::bit_cast<std::uint64_t>(plain.tol)) << what;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.step), std::bit_cast<std::uint64_t>(plain.step)) << what;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.view_step), std::bit_cast<std::uint64_t>(plain.view_step)) << what;
        EXPECT_EQ(fast.edit1, plain.edit1) << what;
        EXPECT_EQ(fast.editk, plain.editk) << what;
        EXPECT_EQ(fast.combo, plain.combo) << what;
        steps.insert(plain.step);
      }
  // The far row moves the step (so a part left out of the extent would show).
  EXPECT_GE(steps.size(), 3u);
}

TEST(ImportEntry, WrappersReadOrLeaveTheModelAsItWas) {
  auto st = make_work_folder_state("entry_wrappers", true);
  const auto good = write_file(*st, "good.inp", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=T3D2,ELSET=SOLID_4\n1,1,2\n");
  importer::Read_aba_Draw(*st, good);
  ASSERT_EQ(st->model.node_count, 2);
  EXPECT_EQ(st->model.elem_attr[1][1], 4);  // the group name gives the property
  EXPECT_EQ(st->forms.form13.edit_ver.text(), "Abaqus CalculiX");

  struct Case {
    const char* what;
    void (*wrapper)(State&, std::string);
    std::string file;
  } cases[] = {
      {"bad deck", importer::Read_aba_Draw, write_file(*st, "bad.inp", "*NODE\n1,0,0,0\n*ELEMENT,TYPE=T3D2\n1,1,5\n")},
      {"mesh file of no known format", importer::Read_aba_Draw, write_file(*st, "a.msh", "hello\n")},
      {"mesh file of no known format, batch runner", importer::Read_Nei_Draw, write_file(*st, "a.msh", "hello\n")},
      {"OpenFOAM case", importer::Read_aba_Draw, good + "**"},
      {"NASTRAN deck that fails", importer::Read_Nei_Draw, write_file(*st, "bad.nas", "GRID,1,,x,0.,0.\n")},
      {"a .dat that is no Marc deck", importer::Read_Marc_Draw, write_file(*st, "listing.dat", "title\ncoordinates\n1 0 0 0\n")},
  };
  for (const auto& c : cases) {
    c.wrapper(*st, c.file);
    EXPECT_EQ(st->model.node_count, 2) << c.what;
    EXPECT_EQ(st->model.elem_count, 1) << c.what;
    EXPECT_EQ(st->model.node_num[2], 2) << c.what;
    EXPECT_EQ(st->forms.form1_sets.Combo_NE.items.size(), 1u) << c.what;
  }
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "Marc 入力ファイル形式でありません");
}

TEST(ImportEntry, AFailedReadPutsBackTheSurfaceSetsOfAModelWithoutNodeSets) {
  auto st = make_work_folder_state("entry_surfaces", true);
  const std::string mesh = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n*ELEMENT,TYPE=C3D4\n1,1,2,3,5\n2,1,3,4,5\n";
  importer::Read_aba_Draw(*st, write_file(*st, "good.inp", mesh + "*SURFACE,NAME=UP\n1,S1\n2,S2\n*SURFACE,NAME=DOWN\n2,S3\n"));
  auto& m = st->model;
  ASSERT_EQ(m.neset_count, 0);
  ASSERT_EQ(m.faceset_count, 2);
  const std::vector<std::string> names(m.faceset_names.begin() + 1, m.faceset_names.begin() + 3);
  const std::vector<std::int32_t> counts(m.faceset_nface.begin() + 1, m.faceset_nface.begin() + 3);
  const std::vector<double> faces(m.faceset_faces.begin(), m.faceset_faces.begin() + 6);
  ASSERT_EQ(counts, (std::vector<std::int32_t>{2, 1}));
  // A deck that writes other surface sets before it fails.
  importer::Read_aba_Draw(*st, write_file(*st, "bad.inp", mesh + "*SURFACE,NAME=A\n2,S4\n1,S4\n*SURFACE,NAME=B\n1,S2\n*NODE\n6,x,0,0\n"));
  EXPECT_EQ(m.faceset_count, 2);
  EXPECT_EQ(std::vector<std::string>(m.faceset_names.begin() + 1, m.faceset_names.begin() + 3), names);
  EXPECT_EQ(std::vector<std::int32_t>(m.faceset_nface.begin() + 1, m.faceset_nface.begin() + 3), counts);
  EXPECT_EQ(std::vector<double>(m.faceset_faces.begin(), m.faceset_faces.begin() + 6), faces);
}

TEST(ImportEntry, DispatchRefusesUnknownKindsAndMissingFiles) {
  auto st = make_work_folder_state("entry_dispatch", true);
  ui::read_nisa_nas_rr(*st, ".xyz");
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, ".xyz は不適切な拡張子です。ファイルを正しく指定してください。");

  st->forms.form1_params.OpenDialog1.queued_answers.push_back("C:\\model\\none.inp");
  ui::read_nisa_nas_rr(*st, ".inpc");
  EXPECT_EQ(st->forms.form1_params.OpenDialog1.filter, "CalculiX files (*.inp)|*.inp|Data files (*.frd)|*.frd");
  ASSERT_EQ(st->plat.dialogs.shown.size(), 2u);
  EXPECT_EQ(st->plat.dialogs.shown[1].text, "none.inp が存在しません。");
  EXPECT_EQ(st->import_state.dname_last, "C:\\model\\");

  const auto nas = write_file(*st, "m.nas", "GRID,1,,0.,0.,0.\nGRID,2,,0.,0.,4.\nCROD,1,1,1,2\n");
  st->forms.form1_params.OpenDialog1.queued_answers.push_back(nas);
  st->slots.kidou_step_tbl[0][0] = 3;
  ui::read_nisa_nas_rr(*st, ".nas");
  EXPECT_EQ(st->slots.kidou_step_tbl[0][0], -3);  // the model no longer matches start-up slot 3
  EXPECT_EQ(st->model.node_count, 2);
  EXPECT_EQ(st->model.elem_count, 1);
  EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[2].text, "Nastran Input File  m.nas");
  EXPECT_FALSE(st->forms.form1_view.kinkyuu_panel_ST.visible);
  EXPECT_EQ(st->script.run.panel_lock, 0);
  EXPECT_FALSE(st->forms.form17.visible);  // the parameter window is hidden for the read

  // In the heat-exchanger edition the design-data menu follows its parameter-only item.
  st->app.Qz_mode = 1;
  for (bool enabled : {true, false}) {
    st->forms.form1_panels.read_para_QZ_Nomi.enabled = enabled;
    st->forms.form1_coords.RfOvant.visible = !enabled;
    st->forms.form1_params.OpenDialog1.queued_answers.push_back(nas);
    ui::read_nisa_nas_rr(*st, ".nas");
    EXPECT_EQ(st->forms.form1_coords.RfOvant.visible, enabled);
  }
}

// The Abaqus item of the read menu opens the Abaqus dialog when Abaqus is the chosen solver,
// except in the heat-exchanger edition, which reads CalculiX decks.
TEST(ImportEntry, AbaqusItemFollowsTheSolverOutsideTheExchangerEdition) {
  struct Case {
    core::SolverRadio radio;
    bool qz;
    const char* filter;
  } cases[] = {
      {core::SolverRadio::abaq, false, "Abacus Input files (*.inp)|*.Inp"},
      {core::SolverRadio::cal, false, "CalculiX files (*.inp)|*.inp|Data files (*.frd)|*.frd"},
      {core::SolverRadio::abaq, true, "CalculiX files (*.inp)|*.inp|Data files (*.frd)|*.frd"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("entry_abaq", true);
    ui::attach_import_menu(*st);
    st->solver.radio = c.radio;
    st->app.Qz_mode = c.qz;
    st->forms.form1_read.Read_ABAQ.on_click();  // the dialog is cancelled
    EXPECT_EQ(st->forms.form1_params.OpenDialog1.filter, c.filter) << int(c.radio) << " " << c.qz;
  }
}

// A read asked for while a run is under way opens no dialog; it only frees the stop panel and
// every window's emergency button.
TEST(ImportEntry, DispatchDuringARunOnlyFreesTheButtons) {
  auto st = make_work_folder_state("entry_busy", true);
  auto& f = st->forms;
  f.form1_busy.Teisi.visible = true;
  st->script.run.panel_lock = 1;
  for (gui::Control* c : {(gui::Control*)&f.form1_view.kinkyuu_panel_R1, (gui::Control*)&f.form1_view.kinkyuu_panel_ST,
                          (gui::Control*)&f.form1_view.kinkyuu_panel_L1, (gui::Control*)&f.form2.kinkyuu_panel_4,
                          (gui::Control*)&f.form2.kinkyuu_panel_5, (gui::Control*)&f.form17.kinkyuu_panel_3})
    c->visible = true;
  f.form1_params.OpenDialog1.queued_answers.push_back("C:\\model\\none.inp");
  ui::read_nisa_nas_rr(*st, ".inpc");
  EXPECT_EQ(f.form1_params.OpenDialog1.queued_answers.size(), 1u);  // no dialog
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  EXPECT_FALSE(f.form1_busy.Teisi.visible);
  EXPECT_EQ(st->script.run.panel_lock, 0);
  for (const gui::Control* c : {(gui::Control*)&f.form1_view.kinkyuu_panel_R1, (gui::Control*)&f.form1_view.kinkyuu_panel_ST,
                                (gui::Control*)&f.form1_view.kinkyuu_panel_L1, (gui::Control*)&f.form2.kinkyuu_panel_4,
                                (gui::Control*)&f.form2.kinkyuu_panel_5, (gui::Control*)&f.form17.kinkyuu_panel_3})
    EXPECT_FALSE(c->visible) << c->name();
}

// Every wrapper shows what it read: the filter bar and the view control window come up, the
// output menu is disabled and the model is drawn, fitted to the view. The NASTRAN wrapper keeps
// the script's variables, the others start them over; a deck opened from the continuous-run list
// keeps the script state.
TEST(ImportEntry, CompletionShowsTheModelAndTheResetFollowsItsVariant) {
  auto st = make_work_folder_state("entry_completion", true);
  const auto inp = write_file(*st, "q.inp", "*NODE\n1,0,0,0\n2,10,0,0\n3,10,10,0\n4,0,10,0\n*ELEMENT,TYPE=S4,ELSET=P_1\n1,1,2,3,4\n");
  const auto nas = write_file(*st, "q.nas", "GRID,1,,0.,0.,0.\nGRID,2,,10.,0.,0.\nGRID,3,,10.,10.,0.\nGRID,4,,0.,10.,0.\n"
                                            "CQUAD4,1,1,1,2,3,4\nENDDATA\n");
  struct Case {
    const char* what;
    void (*wrapper)(State&, std::string);
    std::string file;
    bool list_shown;
    std::int32_t vars_after;  // of 3 before
    double draw_kind_after;   // of 27 (a surface set's faces) before
  } cases[] = {
      {"Abaqus deck", importer::Read_aba_Draw, inp, false, 0, 6},
      {"NASTRAN deck", importer::Read_Nei_Draw, nas, false, 3, 27},
      {"Abaqus deck from the continuous-run list", importer::Read_aba_Draw, inp, true, 3, 6},
  };
  for (const auto& c : cases) {
    auto& f = st->forms;
    f.form4.visible = f.form7.visible = false;
    f.form1_read.Output.enabled = true;
    f.form1_panels.e_panel.visible = f.form1_panels.list_renzoku.visible = c.list_shown;
    st->script.names.script_var_count = 3;
    st->settings.filter_draw_kind = 27;
    st->model.face_count = 0;
    const double scale_before = st->script.settings.kakudai_scale;
    c.wrapper(*st, c.file);
    ASSERT_EQ(st->model.node_count, 4) << c.what;
    EXPECT_EQ(st->script.names.script_var_count, c.vars_after) << c.what;
    // What a view change redraws: the elements after the Abaqus variant of the completion.
    EXPECT_EQ(st->settings.filter_draw_kind, c.draw_kind_after) << c.what;
    EXPECT_TRUE(f.form4.visible) << c.what;
    EXPECT_TRUE(f.form7.visible) << c.what;
    EXPECT_FALSE(f.form1_read.Output.enabled) << c.what;
    EXPECT_GE(st->model.face_count, 1) << c.what;
    if (&c == &cases[0]) EXPECT_NE(st->script.settings.kakudai_scale, scale_before) << c.what;
  }
}

}  // namespace
