#include "core/wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_toprow.h"

namespace {

platform::ManualClock& clock_of(State& st) { return static_cast<platform::ManualClock&>(*st.plat.clock); }

// Records every text the countdown box shows.
std::vector<std::string>& record_countdown(State& st, std::vector<std::string>& texts) {
  auto& edit = st.forms.form1_toprow.Edit35;
  edit.on_change = [&texts, &edit] { texts.push_back(edit.text()); };
  return texts;
}

TEST(WaitTime, StepsCountdownAndPumps) {
  struct Case {
    double t;
    int steps;
    std::vector<std::string> texts;
  } cases[] = {
      {0.6, 6, {"待ち時間 = 0.6"}},
      {5, 50, {"待ち時間 = 5", "待ち時間 = 4", "待ち時間 = 3", "待ち時間 = 2", "待ち時間 = 1", "待ち時間 = 0"}},
      {2.3, 23, {"待ち時間 = 2.3", "待ち時間 = 1.3", "待ち時間 = 0.3"}},
      {0.25, 2, {"待ち時間 = 0.25"}},  // halves go to the even neighbour
      {0.35, 4, {"待ち時間 = 0.35"}},
      {0, 0, {}},
      {-2, 20, {}},  // a negative time waits without texts
      {0.04, 0, {"待ち時間 = 0.04"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    auto st = make_test_state(100, true);
    std::vector<std::string> texts;
    record_countdown(*st, texts);
    st->forms.form1_toprow.yusen_panel.visible = true;  // shown by a priority run
    core::WaitTime(*st, c.t);
    EXPECT_EQ(clock_of(*st).sleeps, c.steps);
    EXPECT_EQ(clock_of(*st).slept_ms, 100u * static_cast<unsigned>(c.steps));
    EXPECT_EQ(st->gui.pumps, c.steps);
    EXPECT_EQ(texts, c.texts);
    EXPECT_TRUE(st->forms.form1_toprow.yusen_panel.visible);
  }
}

TEST(WaitTime, WidensTheCountdownBoxes) {
  auto st = make_test_state(100, true);
  auto& f1 = st->forms.form1_toprow;
  f1.Edit32.set_bounds(300, 5, 120, 20);
  f1.Edit34.set_bounds(100, 5, 50, 20);
  f1.Edit35.set_bounds(200, 5, 50, 20);
  core::WaitTime(*st, 0);
  EXPECT_EQ(f1.Edit34.width, 200);  // ends where Edit32 begins
  EXPECT_EQ(f1.Edit35.width, 220);  // ends where Edit32 ends
}

TEST(WaitTime, StopRequestEndsTheSleepingButNotTheTexts) {
  auto st = make_test_state(100, true);
  std::vector<std::string> texts;
  record_countdown(*st, texts);
  // The stop button is clicked while the wait runs: seen at the first pump.
  st->gui.post([&] { st->stop_flag = true; });
  core::WaitTime(*st, 5);
  EXPECT_EQ(clock_of(*st).slept_ms, 100u);
  EXPECT_EQ(st->gui.pumps, 50);
  EXPECT_EQ(texts.size(), 6u);
  EXPECT_FALSE(st->forms.form1_toprow.yusen_panel.visible);
}

TEST(WaitTime2, IgnoresStopAndPumpsOnceASecond) {
  struct Case {
    double t;
    int steps, pumps;
    std::vector<std::string> texts;
  } cases[] = {
      {5, 50, 5, {"待ち時間 = 5", "待ち時間 = 4", "待ち時間 = 3", "待ち時間 = 2", "待ち時間 = 1", "待ち時間 = 0"}},
      {0.6, 6, 0, {"待ち時間 = 0.6"}},
      {-1.5, 15, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    auto st = make_test_state(100, true);
    st->stop_flag = true;
    std::vector<std::string> texts;
    record_countdown(*st, texts);
    st->forms.form1_toprow.yusen_panel.visible = true;  // shown by a priority run
    core::WaitTime_2(*st, c.t);
    EXPECT_EQ(clock_of(*st).sleeps, c.steps);
    EXPECT_EQ(st->gui.pumps, c.pumps);
    EXPECT_EQ(texts, c.texts);
    EXPECT_TRUE(st->forms.form1_toprow.yusen_panel.visible);
  }
}

TEST(Waits, NotANumberOrHugeTimeStaysDefined) {
  auto st = make_test_state(100, true);
  core::WaitTime(*st, std::numeric_limits<double>::quiet_NaN());
  core::WaitTime_2(*st, -std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(clock_of(*st).sleeps, 0);
  st->stop_flag = true;
  // A stopped wait only pumps, once a step.
  core::WaitTime(*st, 1.5);
  EXPECT_EQ(clock_of(*st).sleeps, 0);
  EXPECT_EQ(st->gui.pumps, 15);
}

TEST(TimeTexts, TickDifferencesAcrossTheWrap) {
  EXPECT_EQ(core::Time_Time_sum(5, 4294967291u), 10);
  EXPECT_EQ(core::Time_Time_sum(1000, 250), 750);
  EXPECT_EQ(core::Time_Time_sum(250, 1000), -750);
  EXPECT_EQ(core::Time_Time_sum(0x80000000u, 0), INT32_MIN);
}

TEST(TimeTexts, MinutesSecondsHundredths) {
  struct Case {
    bool english;
    std::string scheme;
    std::int32_t ms;
    std::string want;
  } cases[] = {
      {true, "", 1234, "01sec  23"},
      {true, "", 83456, "01min 23sec  46"},
      {false, "", 83456, "01 分 23 秒 46"},
      {false, "", 1234, "01 秒 23"},
      {false, "パステル", 83456, "01min 23sec 46"},
      {true, "パステル", 83456, "01min 23sec  46"},
      {true, "", -83456, "01min 23sec "},
      {true, "", -59000, "59sec  00"},
      {true, "", -60000, "01min 00sec  00"},
      {true, "", -60001, "01min 00sec "},
      {true, "", 59996, "59sec  100"},
      {true, "", 7200000, "120min 00sec  00"},
      {true, "", 0, "00sec  00"},
      {true, "", 25, "00sec  02"},  // 2.5 hundredths: to the even neighbour
      {true, "", 15, "00sec  02"},
      {true, "", INT32_MIN, "35791min 23sec "},
      {true, "", INT32_MAX, "35791min 23sec  65"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(100, c.english);
    st->forms.form1_modes.ComboBox4.set_text(c.scheme);
    EXPECT_EQ(core::Time_Time_S100(*st, c.ms), c.want) << c.ms;
  }
  auto st = make_test_state(100, true);
  EXPECT_EQ(core::Time_Time_d(*st, 83461, 5), "01min 23sec  46");
  EXPECT_EQ(core::Time_Time_d(*st, 1229, 4294967291u), "01sec  23");
}

}  // namespace
