// The main window's picture follows the window's size: the back buffer's size and the screen
// point at which the view centre is drawn, after a resize of the window as the window system
// makes it (the layout runs on it).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "app/main_layout.h"
#include "core/view_state.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_toprow.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/back_buffer.h"

namespace {

// A main window with the layout attached and the given frame around its client area.
std::unique_ptr<State> framed_window_state(int frame_w, int frame_h) {
  auto st = make_work_folder_state("picture_window", false);
  auto& f = st->forms;
  app::attach_main_layout(*st);
  f.form1_window.width = frame_w;
  f.form1_window.height = frame_h;
  f.form1_window.client_w = f.form1_window.client_h = 0;
  f.form1_sets.ToolBar1.height = 24;
  f.form1_toprow.Macro_Panel.height = 61;
  return st;
}

struct RedBox {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  double cx() const { return (x0 + x1 + 1) / 2.0; }
  double cy() const { return (y0 + y1 + 1) / 2.0; }
};

// The box of the pure red pixels of the picture (a marked element at full brightness).
RedBox red_box(const gui::Canvas& c) {
  RedBox b;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) == 0x0000FFu) {
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
      }
  return b;
}

}  // namespace

TEST(PictureWindow, ResizeSizesTheBackBufferAndPlacesTheViewCentre) {
  struct Case {
    int w, h, frame_h;
    int pic_w, pic_h;
    double ofs_x, ofs_y;
  } cases[] = {
      // 1000 x 700 with a client height of 640: 1000 x 653, centre at 510 and 320 + 24 - 61 + 20.
      {1000, 700, 60, 1000, 653, 510, 303},
      {1201, 901, 60, 1201, 854, 610, 403},
      // Without a frame the client is the window.
      {640, 400, 0, 640, 353, 330, 183},
      // A window no higher than the status bars' room keeps a picture of one row.
      {300, 40, 0, 300, 1, 160, 3},
      {1, 1, 0, 1, 1, 10, -17},
  };
  for (const Case& c : cases) {
    auto st = framed_window_state(16, c.frame_h);
    st->forms.form1_window.resize(c.w, c.h);
    const std::string at = std::to_string(c.w) + " x " + std::to_string(c.h);
    ASSERT_EQ(st->forms.form1_window.width, c.w) << at;
    EXPECT_EQ(view::back_buffer(*st).width(), c.pic_w) << at;
    EXPECT_EQ(view::back_buffer(*st).height(), c.pic_h) << at;
    EXPECT_EQ(view::picture_width(*st), c.pic_w) << at;
    EXPECT_EQ(view::picture_height(*st), c.pic_h) << at;
    EXPECT_EQ(st->view.view_para[4], c.ofs_x) << at;
    EXPECT_EQ(st->view.view_para[5], c.ofs_y) << at;
  }
}

TEST(PictureWindow, AFittedModelIsDrawnAtTheViewCentreAfterEachResize) {
  auto st = framed_window_state(16, 60);
  // A 2 x 2 plate at scale 50 seen from behind, centred by the focus command, drawn marked red.
  const std::string plate =
      "node,1,0,0,0\nnode,2,2,0,0\nnode,3,2,2,0\nnode,4,0,2,0\nelem,1,2,3,4\nelemsel,all\n"
      "draw,scale,50\ndraw,angle,0,180,0\ndraw,focus,auto\ndraw,4\nend\n ";
  for (const auto& [w, h] : {std::pair{1000, 700}, std::pair{1300, 900}, std::pair{700, 500}}) {
    // The view centre stands above the start-script panel as high as the panel was when the
    // resize began (the resize lays the panel out again after placing the centre).
    const int mh = st->forms.form1_toprow.Macro_Panel.height;
    st->forms.form1_window.resize(w, h);
    run_script_raw(*st, plate);  // the picture as the draw command leaves it, without the end steps' refresh
    ASSERT_FALSE(st->script_error) << (messages(*st).empty() ? "" : messages(*st).back());
    const gui::Canvas& c = st->view.BakBMP;
    ASSERT_EQ(c.width(), w);
    ASSERT_EQ(c.height(), h - 47);
    const RedBox b = red_box(c);
    ASSERT_GE(b.x1, 0) << "no plate in the picture at " << w << " x " << h;
    EXPECT_NEAR(b.x1 - b.x0 + 1, 100, 1);
    EXPECT_NEAR(b.y1 - b.y0 + 1, 100, 1);
    // The plate's centre at the view centre: 10 right of the picture's middle and, with this
    // frame, 23.5 above it for a panel 61 high (half the client height + 24 - 61 + 20 against
    // half of h - 47).
    EXPECT_NEAR(b.cx(), w / 2 + 10, 1) << w << " x " << h;
    EXPECT_NEAR(b.cy(), (h - 60) / 2 + 24 - mh + 20, 1) << w << " x " << h;
    EXPECT_NEAR(b.cx(), c.width() / 2.0 + 10, 1);
    EXPECT_NEAR(b.cy(), c.height() / 2.0 - 23.5 + (61 - mh), 1);
  }
}
