// The messages that the script run and the stand-alone post runner both write, worded once:
// their step machines walk the same script rules and must say the same thing.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// The run reached the end of the lines without an end statement (or its line budget ran out).
void say_end_missing(State& st, std::int32_t i);
// The model holds more elements than the capacity allows.
void say_element_limit(State& st, std::int32_t i);
// Line `text` lies inside a loop whose range is empty, so it is passed over.
void say_skipped_by_loop(State& st, std::int32_t i, const std::string& text);
// A pending goto landed on its label line `text`, whose first item is `word`.
void say_jumped(State& st, std::int32_t i, const std::string& word, const std::string& text);
// A loop word names no loop 1..5.
void say_no_such_loop(State& st, std::int32_t i, const std::string& word);

// A loopend of loop n reached: the loop ends when its lines are being skipped (empty range),
// otherwise the run goes back to the loop statement; either way the pass is counted and the
// skip is over. Returns the line the run goes on from (`line` when the loop ended).
std::int32_t pass_loopend(State& st, int n, bool& skip, std::int32_t line);

}  // namespace script
