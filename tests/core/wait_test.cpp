#include "core/wait.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/command_handlers.h"
#include "core/number_format.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/test_state.h"

namespace {

platform::ManualClock& clock_of(State& st) { return static_cast<platform::ManualClock&>(*st.plat.clock); }

// What a wait tells the windows, recorded by the handlers that the windows would fill: its
// starts, the seconds left as the countdown box would show them, and its ends by a stop.
struct WaitNews {
  int started = 0;
  std::vector<std::string> left;
  int stopped = 0;
};
WaitNews* news = nullptr;

void listen(State& st, WaitNews& n) {
  news = &n;
  st.handlers.wait_started = [](State&) { ++news->started; };
  st.handlers.wait_countdown = [](State&, double s) { news->left.push_back(core::float_to_str(s)); };
  st.handlers.wait_stopped = [](State&) { ++news->stopped; };
}

TEST(WaitTime, StepsCountdownAndPumps) {
  struct Case {
    double t;
    int steps;
    std::vector<std::string> left;
  } cases[] = {
      {0.6, 6, {"0.6"}},
      {5, 50, {"5", "4", "3", "2", "1", "0"}},
      {2.3, 23, {"2.3", "1.3", "0.3"}},
      {0.25, 2, {"0.25"}},  // halves go to the even neighbour
      {0.35, 4, {"0.35"}},
      {0, 0, {}},
      {-2, 20, {}},  // a negative time waits without a countdown
      {0.04, 0, {"0.04"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    auto st = make_test_state(100, true);
    WaitNews n;
    listen(*st, n);
    core::WaitTime(*st, c.t);
    EXPECT_EQ(clock_of(*st).sleeps, c.steps);
    EXPECT_EQ(clock_of(*st).slept_ms, 100u * static_cast<unsigned>(c.steps));
    EXPECT_EQ(st->gui.pumps, c.steps);
    EXPECT_EQ(n.started, 1);  // the countdown boxes are fitted even for no wait
    EXPECT_EQ(n.left, c.left);
    EXPECT_EQ(n.stopped, 0);
  }
}

TEST(WaitTime, StopRequestEndsTheSleepingButNotTheCountdown) {
  auto st = make_test_state(100, true);
  WaitNews n;
  listen(*st, n);
  // The stop button is clicked while the wait runs: seen at the first pump.
  st->gui.post([&] { st->stop_flag = true; });
  core::WaitTime(*st, 5);
  EXPECT_EQ(clock_of(*st).slept_ms, 100u);
  EXPECT_EQ(st->gui.pumps, 50);
  EXPECT_EQ(n.left.size(), 6u);
  EXPECT_EQ(n.stopped, 1);
}

// Work done beside a wait is over before the wait pumps its first message, and is done once, for
// a wait of no step too; the wait's steps, countdown and pumps are those of the wait alone.
TEST(WaitTime, WorkBesideTheWaitEndsBeforeTheFirstPump) {
  for (const double t : {0.1, 2.0, 0.0}) {
    SCOPED_TRACE(t);
    auto st = make_test_state(100, true);
    WaitNews n;
    listen(*st, n);
    std::atomic<int> done{0};
    int seen_at_pump = -1;
    st->gui.post([&] { seen_at_pump = done.load(); });
    core::WaitTime(*st, t, [&] {
      // Longer than the manual clock's sleep, which returns at once.
      ::usleep(30000);
      ++done;
    });
    EXPECT_EQ(done.load(), 1);
    if (t > 0) EXPECT_EQ(seen_at_pump, 1);
    EXPECT_EQ(st->gui.pumps, t > 0 ? int(t * 10) : 0);
    EXPECT_EQ(n.started, 1);
    EXPECT_EQ(n.left.empty(), t == 0);
  }
}

TEST(WaitTime2, IgnoresStopAndPumpsOnceASecond) {
  struct Case {
    double t;
    int steps, pumps;
    std::vector<std::string> left;
  } cases[] = {
      {5, 50, 5, {"5", "4", "3", "2", "1", "0"}},
      {0.6, 6, 0, {"0.6"}},
      {-1.5, 15, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    auto st = make_test_state(100, true);
    st->stop_flag = true;
    WaitNews n;
    listen(*st, n);
    core::WaitTime_2(*st, c.t);
    EXPECT_EQ(clock_of(*st).sleeps, c.steps);
    EXPECT_EQ(st->gui.pumps, c.pumps);
    EXPECT_EQ(n.left, c.left);
    EXPECT_EQ(n.started + n.stopped, 0);  // neither fits the boxes nor ends a priority run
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
  for (const auto& c : cases) EXPECT_EQ(core::Time_Time_S100(c.ms, c.english, c.scheme), c.want) << c.ms;
  EXPECT_EQ(core::Time_Time_d(83461, 5, true, ""), "01min 23sec  46");
  EXPECT_EQ(core::Time_Time_d(1229, 4294967291u, true, ""), "01sec  23");
}

}  // namespace
