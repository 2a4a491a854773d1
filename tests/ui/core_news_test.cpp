// What the main window shows of core's own steps, through the program's wiring: core computes
// and waits and tells; these controls are the windows' answer.
#include "ui/core_news.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attribute_ranges.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "support/test_state.h"

namespace {

TEST(CoreNews, AWaitFitsItsBoxesCountsDownAndAStopHidesThePriorityPanel) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    auto st = make_test_state(100, true);
    auto& f1 = st->forms.form1_toprow;
    f1.Edit32.set_bounds(300, 5, 120, 20);
    f1.Edit34.set_bounds(100, 5, 50, 20);
    f1.Edit35.set_bounds(200, 5, 50, 20);
    std::vector<std::string> texts;
    f1.Edit35.on_change = [&] { texts.push_back(f1.Edit35.text()); };
    f1.yusen_panel.visible = true;  // shown by a priority run
    if (stop) st->gui.post([&] { st->stop_flag = true; });
    core::WaitTime(*st, 2.3);
    EXPECT_EQ(f1.Edit34.width, 200);  // ends where Edit32 begins
    EXPECT_EQ(f1.Edit35.width, 220);  // ends where Edit32 ends
    EXPECT_EQ(texts, (std::vector<std::string>{"待ち時間 = 2.3", "待ち時間 = 1.3", "待ち時間 = 0.3"}));
    EXPECT_EQ(f1.yusen_panel.visible, !stop);
  }
}

TEST(CoreNews, TheOtherWaitCountsDownAndLeavesThePriorityPanel) {
  auto st = make_test_state(100, true);
  auto& f1 = st->forms.form1_toprow;
  f1.Edit34.set_bounds(100, 5, 50, 20);
  f1.yusen_panel.visible = true;
  st->stop_flag = true;
  core::WaitTime_2(*st, 0.25);
  EXPECT_EQ(f1.Edit35.text(), "待ち時間 = 0.25");
  EXPECT_EQ(f1.Edit34.width, 50);
  EXPECT_TRUE(f1.yusen_panel.visible);
}

TEST(CoreNews, TheNumberingSaysSoAsItBeginsAndHidesTheProgressBarWhenItEnded) {
  auto st = make_test_state(100, true);
  auto& f = st->forms;
  f.form1_status.StatusBar1.panels.resize(2);
  f.form1_status.StatusBar3.panels.resize(2);
  f.form1_progress.ProgressBar1.visible = true;  // shown by the read before it
  ui::numbering_shown(*st, 1);
  // The main status bar says it; the third one, which other work uses, is left alone.
  EXPECT_EQ(f.form1_status.StatusBar1.panels[0].text, " 節点データの作成");
  EXPECT_EQ(f.form1_status.StatusBar3.panels[0].text, "");
  EXPECT_TRUE(f.form1_progress.ProgressBar1.visible);  // still shown while the numbering runs
  f.form1_status.StatusBar1.panels[0].text.clear();
  core::Define_EPmax(*st);
  EXPECT_EQ(f.form1_status.StatusBar1.panels[0].text, " 節点データの作成");
  EXPECT_FALSE(f.form1_progress.ProgressBar1.visible);
}

}  // namespace
