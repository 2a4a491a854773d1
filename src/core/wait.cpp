/*
 * Sleeps on the calling thread in tenths of a second with window messages pumped in between, and
 * turns tick differences into text. Both waits take their step count from one rounding helper and
 * report the seconds left through an optional handler held in State. WaitTime reads stop_flag
 * again at each step, so a stop set while messages are pumped ends the sleeping early. The
 * duration text is built from a signed tick difference, split into units by magnitude.
 */
#include "core/wait.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "core/command_handlers.h"
#include "core/number_format.h"
#include "core/parallel.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "platform/platform.h"

namespace core {
namespace {

constexpr std::uint32_t kStepMs = 100;

// Steps of 0.1 s in |t| seconds, halves to the even neighbour.
std::int64_t step_count(double t) {
  // 0.25 s gives 2.5 and so 2 steps; 0.75 s gives 7.5 and so 8.
  double steps = std::nearbyint(std::fabs(t * 10));
  if (!(steps > 0)) return 0;  // zero, or NaN
  // Capped before the cast, since converting a double beyond the integer's range, infinity
  // included, is undefined.
  return steps >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int64_t>(steps);
}

// The main window counts the seconds down (ui answers).
void show_countdown(State& st, double seconds_left) {
  if (const auto shown = st.handlers.wait_countdown) shown(st, seconds_left);
}

}  // namespace

void WaitTime(State& st, double t) { WaitTime(st, t, {}); }

void WaitTime(State& st, double t, const std::function<void()>& beside) {
  if (const auto started = st.handlers.wait_started) started(st);
  const std::int64_t n = step_count(t);
  if (t > 0) show_countdown(st, t);
  std::optional<SideTask> side;
  if (beside) {
    try {
      side.emplace(beside);
    } catch (const std::system_error&) {
      beside();  // no thread to be had: the work before the wait
    }
  }
  for (std::int64_t i = 1; i <= n; ++i) {
    if (!st.stop_flag) st.plat.clock->sleep_ms(kStepMs);
    side.reset();
    st.gui.process_messages();
    // After step 10 of a 2.5 s wait this reports 1.5.
    if (t > 0 && i % 10 == 0) show_countdown(st, t - static_cast<double>(i) / 10);
  }
  // A wait that rounds to zero steps never enters the loop, so its side task is ended here.
  side.reset();
  if (st.stop_flag && st.handlers.wait_stopped) st.handlers.wait_stopped(st);
}

void WaitTime_2(State& st, double t) {
  const std::int64_t n = step_count(t);
  if (t > 0) show_countdown(st, t);
  for (std::int64_t i = 1; i <= n; ++i) {
    st.plat.clock->sleep_ms(kStepMs);
    // A 2.5 s wait pumps after steps 10 and 20; its last half second only sleeps.
    if (i % 10 != 0) continue;
    st.gui.process_messages();
    if (t > 0) show_countdown(st, t - static_cast<double>(i) / 10);
  }
}

std::int32_t Time_Time_sum(std::uint32_t Time2, std::uint32_t Time1) {
  // Unsigned subtraction wraps: 5 - 0xFFFFFFFB gives 10.
  return static_cast<std::int32_t>(Time2 - Time1);
}

std::string Time_Time_S100(std::int32_t sumx, bool english_ui, std::string_view scheme) {
  // Widened first, because the magnitude of the lowest 32-bit value does not fit in 32 bits.
  const std::int64_t m = std::llabs(static_cast<std::int64_t>(sumx));
  // 83456 ms gives s = 83 and r = 456: 1 minute, 23 seconds, 46 hundredths.
  const std::int64_t s = m / 1000;
  const std::int64_t r = m - 1000 * s;
  const auto hundredths = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(r) * 0.1));
  const auto minutes = static_cast<std::int32_t>(s / 60);
  const auto seconds = static_cast<std::int32_t>(s % 60);

  const char* minute_unit = "min ";
  const char* second_unit = "sec ";
  if (!english_ui) {
    // A colour scheme whose name begins with パ shows the units in English.
    if (scheme.substr(0, std::string_view("パ").size()) == "パ") {
      second_unit = "sec";
    } else {
      minute_unit = " 分 ";
      second_unit = " 秒";
    }
  }
  std::string text;
  if (minutes >= 1) text = Num_keta(minutes, 2) + minute_unit;
  text += Num_keta(seconds, 2) + second_unit;
  // The limit is strict: -60000 still shows hundredths, -60001 does not.
  if (!(sumx < 0 && m > 60000)) text += " " + Num_keta(hundredths, 2);
  return text;
}

std::string Time_Time_d(std::uint32_t Time2, std::uint32_t Time1, bool english_ui, std::string_view scheme) {
  return Time_Time_S100(Time_Time_sum(Time2, Time1), english_ui, scheme);
}

}  // namespace core
