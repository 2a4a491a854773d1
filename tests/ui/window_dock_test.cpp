#include "ui/window_dock.h"

#include <gtest/gtest.h>

#include "forms/TForm11.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/test_state.h"

namespace {

// The strip as a first start on a 1600 x 1000 screen lays it out: the view window at (5, 70),
// the filter bar beside it, the post panel under the view window; the main window at (100, 20).
struct Strip {
  std::unique_ptr<State> st = make_test_state(2000, false);
  gui::Form& main = st->forms.form1_window;
  Strip() {
    st->plat.screen = {1600, 1000};
    auto& fs = st->forms;
    main.left = 100, main.top = 20;
    main.resize(1000, 700);
    for (gui::Form* f : {static_cast<gui::Form*>(&fs.form7), static_cast<gui::Form*>(&fs.form4), static_cast<gui::Form*>(&fs.form11)}) {
      f->client_w = f == &fs.form4 ? 800 : f == &fs.form7 ? 314 : 450;
      f->client_h = f == &fs.form11 ? 63 : 66;
      f->width = f->client_w, f->height = f->client_h;
    }
    fs.form7.left = 5, fs.form7.top = 70;
    fs.form4.left = 319, fs.form4.top = 70;
    fs.form11.left = 5, fs.form11.top = 136;
  }
};

}  // namespace

TEST(WindowDock, TheMainWindowKeepsBelowTheToolWindowsThatCoverIt) {
  struct Case {
    const char* what;
    bool view, bar, panel, reserve;
    int main_left, want_top;
  };
  const Case cases[] = {
      {"nothing shown: the main window stays", false, false, false, false, 100, 20},
      {"a start reserves the view window's and filter bar's strip", false, false, false, true, 100, 136},
      {"the view window and filter bar shown", true, true, false, false, 100, 136},
      {"the post panel under the view window", true, true, true, false, 100, 199},
      {"the post panel alone", false, false, true, false, 100, 199},
      {"a main window right of every tool window stays", true, true, true, false, 1250, 20},
  };
  for (const Case& c : cases) {
    Strip s;
    auto& fs = s.st->forms;
    fs.form7.visible = c.view, fs.form4.visible = c.bar, fs.form11.visible = c.panel;
    s.main.left = c.main_left;
    ui::keep_main_below_tools(*s.st, c.reserve);
    EXPECT_EQ(s.main.top, c.want_top) << c.what;
    EXPECT_EQ(s.main.height, 700) << c.what << ": it fits below the strip at its size";
  }
}

TEST(WindowDock, AMainWindowPushedPastTheScreensBottomBecomesShorter) {
  Strip s;
  s.st->plat.screen = {1600, 768};
  s.st->forms.form7.visible = s.st->forms.form4.visible = s.st->forms.form11.visible = true;
  ui::keep_main_below_tools(*s.st, false);
  EXPECT_EQ(s.main.top, 199);
  EXPECT_EQ(s.main.height, 768 - 199);
}

TEST(WindowDock, ThePumpKeepsTheMainWindowBelowThePostPanelWhateverShowsIt) {
  Strip s;
  ui::attach_window_dock(*s.st);
  auto& fs = s.st->forms;
  fs.form7.visible = fs.form4.visible = true;
  s.st->gui.process_messages();
  EXPECT_EQ(s.main.top, 136);
  // A result load shows the post panel under the view window: the main window makes room.
  fs.form11.show();
  s.st->gui.process_messages();
  EXPECT_EQ(s.main.top, 199);
  // The tool windows dock elsewhere (the view window moved down): the main window follows.
  fs.form7.top = fs.form4.top = 300;
  fs.form11.top = 366;
  s.st->gui.process_messages();
  EXPECT_EQ(s.main.top, 429);
}
