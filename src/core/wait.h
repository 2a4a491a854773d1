// Waits on the one GUI thread that keep the windows alive by pumping pending messages, and the
// texts of durations measured in millisecond ticks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct State;

namespace core {

// Waits |t| seconds in steps of 0.1 s, pumping messages at every step; once stop_flag is set the
// remaining steps only pump. It tells the windows as it starts (wait_started), every second for
// t > 0 (wait_countdown, the seconds left) and, after a stopped wait, wait_stopped.
void WaitTime(State& st, double t);
// The same with `beside` run on a thread of its own while the first step sleeps, and finished
// before that step pumps messages: work an action does anyway after the wait, done meanwhile,
// with no message's handler running beside it. `beside` must not throw.
void WaitTime(State& st, double t, const std::function<void()>& beside);

// Waits |t| seconds in steps of 0.1 s whatever stop_flag says, pumping messages once a second;
// for t > 0 it tells the seconds left as WaitTime does.
void WaitTime_2(State& st, double t);

// Time2 - Time1 modulo 2^32 as signed milliseconds (right across the wrap of the tick counter).
std::int32_t Time_Time_sum(std::uint32_t Time2, std::uint32_t Time1);

// Minutes, seconds and hundredths of sumx milliseconds ("01min 23sec  46"); a negative sumx
// drops the hundredths when the duration exceeds one minute. The units are English in an
// English interface and under a colour scheme whose name (scheme) begins with パ, Japanese
// otherwise; the caller gives both, as the windows show them.
std::string Time_Time_S100(std::int32_t sumx, bool english_ui, std::string_view scheme);

// Time_Time_S100 of Time_Time_sum(Time2, Time1).
std::string Time_Time_d(std::uint32_t Time2, std::uint32_t Time1, bool english_ui, std::string_view scheme);

}  // namespace core
