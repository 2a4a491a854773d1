// A command-line start shows its picture to nobody: its node pictures leave the node marks owed,
// and whatever reads or paints on the picture gets it with the marks, as a window start has it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "gui/canvas.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "script/run_settings.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/forms.h"
#include "view/back_buffer.h"
#include "view/nodes.h"

namespace node_marks_test {

// A grid of 20 x 20 nodes, drawn, then drawn again into a picture file.
const char* kScript =
    "loop1,i=0,i=19\nloop2,j=0,j=19\nnode,i*20+j+1,i,j,0\nloopend2\nloopend1\ndraw,1\n";

std::unique_ptr<State> start(const char* folder, bool command_line) {
  auto st = make_work_folder_state(folder, true);
  st->forms.form1_toprow.yusen_panel.visible = false;
  if (command_line) st->app.args[1] = "C:\\TOLVATEMP\\out.dat";
  return st;
}

bool same_pixels(const gui::Canvas& a, const gui::Canvas& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.row(y)[x] != b.row(y)[x]) return false;
  return true;
}

TEST(NodeMarks, OwedWhereUnseenAndPaintedWhenThePictureIsRead) {
  auto shown = start("marks_shown", false);
  auto unseen = start("marks_unseen", true);
  run_script(*shown, std::string(kScript) + "end\n");
  run_script(*unseen, std::string(kScript) + "end\n");
  ASSERT_FALSE(shown->script_error) << messages(*shown).back();
  ASSERT_FALSE(unseen->script_error) << messages(*unseen).back();
  EXPECT_FALSE(shown->view.node_marks_owed);
  EXPECT_TRUE(unseen->view.node_marks_owed);
  // Without the marks the pictures differ; read, the unseen one is the shown one.
  EXPECT_FALSE(same_pixels(shown->view.BakBMP, unseen->view.BakBMP));
  // The parameter list, which the run's end draws over the picture, draws nothing without
  // parameters: the marks stay owed (the run's end paints the faces over them anyway).
  ASSERT_NE(unseen->handlers.Para_out, nullptr);
  unseen->handlers.Para_out(*unseen);
  EXPECT_TRUE(unseen->view.node_marks_owed);
  view::back_buffer(*unseen);
  EXPECT_FALSE(unseen->view.node_marks_owed);
  EXPECT_TRUE(same_pixels(shown->view.BakBMP, unseen->view.BakBMP));
  // A picture saved by the script holds the marks, byte for byte as a window start saves it.
  auto saved_shown = start("marks_saved_shown", false);
  auto saved_unseen = start("marks_saved_unseen", true);
  const std::string save = std::string(kScript) + "draw,1,,\"pic.jpg\"\nend\n";
  run_script(*saved_shown, save);
  run_script(*saved_unseen, save);
  const auto a = platform::read_file(saved_shown->plat, "C:\\TOLVATEMP\\pic.jpg");
  const auto b = platform::read_file(saved_unseen->plat, "C:\\TOLVATEMP\\pic.jpg");
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  EXPECT_TRUE(*a == *b);
  // A picture painted whole anew drops what the old one owed.
  view::Byouga_nmaru(*unseen);
  EXPECT_TRUE(unseen->view.node_marks_owed);
  view::fresh_back_buffer(*unseen).clear(gui::kWhite);
  EXPECT_FALSE(unseen->view.node_marks_owed);
}

// The end of a command-line run owes its faces and picture: read, they are the window start's,
// pixel for pixel and row for row, and a picture saved after the run is the same file.
TEST(NodeMarks, TheRunEndsFacesAndPictureAreOwedWhereUnseen) {
  const std::string block =
      "loop1,k=0,k=3\nloop2,j=0,j=4\nnode,(k*5+j)*7+1,0,j,k,(k*5+j)*7+7,6,j,k\nloopend2\nloopend1\n"
      "elem,1,2,9,8,36,37,44,43\nelemcopy,6,1,1,1\nelemcopy,4,7,1,6\nelemcopy,3,35,1,24\ndraw,angle,30,20,10\nend\n";
  auto shown = start("faces_shown", false);
  auto unseen = start("faces_unseen", true);
  run_script(*shown, block);
  run_script(*unseen, block);
  ASSERT_FALSE(shown->script_error) << messages(*shown).back();
  ASSERT_FALSE(unseen->script_error) << messages(*unseen).back();
  ASSERT_EQ(unseen->model.elem_count, 72);
  EXPECT_EQ(shown->view.picture_owed, nullptr);
  EXPECT_NE(unseen->view.picture_owed, nullptr);
  EXPECT_FALSE(same_pixels(shown->view.BakBMP, unseen->view.BakBMP));
  // A saved picture pays what is owed first.
  ASSERT_TRUE(script::jpeg_Save_all(*shown, "C:\\TOLVATEMP\\end.jpg"));
  ASSERT_TRUE(script::jpeg_Save_all(*unseen, "C:\\TOLVATEMP\\end.jpg"));
  EXPECT_EQ(unseen->view.picture_owed, nullptr);
  const auto a = platform::read_file(shown->plat, "C:\\TOLVATEMP\\end.jpg");
  const auto b = platform::read_file(unseen->plat, "C:\\TOLVATEMP\\end.jpg");
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  EXPECT_TRUE(*a == *b);
  const auto& m = shown->model;
  const auto& n = unseen->model;
  EXPECT_TRUE(same_pixels(shown->view.BakBMP, unseen->view.BakBMP));
  EXPECT_GT(m.face_count, 0);
  ASSERT_EQ(n.face_count, m.face_count);
  for (std::int32_t f = 1; f <= m.face_count; ++f)
    for (int c = 0; c < 5; ++c) ASSERT_EQ(n.face_list[std::size_t(f)][c], m.face_list[std::size_t(f)][c]) << f;
  EXPECT_EQ(unseen->view.faces_drawn, shown->view.faces_drawn);
  EXPECT_EQ(unseen->mesh.sel.disp_mode, shown->mesh.sel.disp_mode);
  EXPECT_EQ(unseen->mesh.sel.elem_sel_count, shown->mesh.sel.elem_sel_count);
  EXPECT_EQ(unseen->forms.form1_status.StatusBar1.panels[0].text, shown->forms.form1_status.StatusBar1.panels[0].text);
  // A run that follows pays the last run's picture first and owes its own.
  auto again = start("faces_again", true);
  run_script(*again, block);
  run_script(*again, block);
  EXPECT_NE(again->view.picture_owed, nullptr);
  view::back_buffer(*again);
  run_script(*shown, block);
  EXPECT_TRUE(same_pixels(shown->view.BakBMP, again->view.BakBMP));
}

}  // namespace node_marks_test
