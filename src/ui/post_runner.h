// The stand-alone post-processing runner: runs the script of slot 6 over the model in memory,
// with its own handling of if blocks, forward goto, loops, quit, end and one included file;
// every other line goes to the command dispatchers.
#pragma once

#include <cstdint>

struct State;

namespace ui {

// Deepest nesting of if blocks the runner keeps; a deeper block is refused.
constexpr std::int32_t post_if_depth_max = 10;

// Runs the script named by macro_file_now (the slot-6 script after the switch to slot 6), with
// no model reset before it. Messages go to the script window's message list.
void Trace_Memo_4(State& st);

}  // namespace ui
