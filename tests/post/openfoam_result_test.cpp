// OpenFOAM results through the one result load: the VTK file of a case becomes the model and
// its values, and a broken file ends the load with a message and a free window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "post/post_panel.h"
#include "post/result_load.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "support/source_dir.h"
#include "forms/TForm1_busy.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"

namespace {

namespace fs = std::filesystem;

// The fixture case is copied below the C folder of the test's own root, which the C:\cavity paths
// refer to, so a test can add files to the case without touching the source tree.
std::unique_ptr<State> cavity_state(const std::string& name) {
  auto st = make_work_folder_state(name, true);
  st->handlers = build_handlers();
  post::attach_post_panel(*st);
  st->forms.form1_window.client_w = 1000;
  fs::copy(fs::path(tolva_source_dir()) / "tests/fixtures/openfoam/cavity", fs::path(st->plat.env.root) / "C/cavity",
           fs::copy_options::recursive);
  return st;
}

TEST(OpenFoamResult, VtkFileOfACaseLoadsMeshAndValues) {
  auto st = cavity_state("foam_result_load");
  st->post.data_file = "C:\\cavity\\VTK\\cavity_2.vtk";
  post::Read_Result(*st);
  const auto& m = st->model;
  // A failure prints the last dialog's text; the empty check is needed because back() on an empty
  // list is undefined.
  EXPECT_FALSE(st->script_error) << (st->plat.dialogs.shown.empty() ? "" : st->plat.dialogs.shown.back().text);
  EXPECT_EQ(st->post.solver_code, 70);
  // This one stops the test on a mismatch, since the value check below reads row 2 of the loaded
  // nodes.
  ASSERT_EQ(m.node_count, 50);
  EXPECT_EQ(m.elem_count, 16);
  EXPECT_DOUBLE_EQ(m.node_vec[2][4], 0.0263717);
  EXPECT_EQ(st->forms.form13.Data_Type.text(), "OpenFoam");
  EXPECT_TRUE(st->forms.form11.visible);
}

TEST(OpenFoamResult, BrokenVtkFileEndsTheLoadWithAMessage) {
  auto st = cavity_state("foam_result_bad");
  // The header announces two points but only one follows, so the data runs out early. The
  // temporary stream closes at the end of the statement, which completes the file before the load
  // opens it.
  std::ofstream(fs::path(st->plat.env.root) / "C/cavity/VTK/cavity_3.vtk", std::ios::binary)
      << "# vtk DataFile Version 2.0\nbad\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 2 float\n0 0 0\n";
  st->post.data_file = "C:\\cavity\\VTK\\cavity_3.vtk";
  post::Read_Result(*st);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "Error: the OpenFOAM result C:\\cavity\\VTK\\cavity_3.vtk was not loaded");
  // The one point that was readable must not stay behind as a partial model.
  EXPECT_EQ(st->model.node_count, 0);
  EXPECT_FALSE(st->forms.form1_busy.Teisi.visible);
}

}  // namespace
