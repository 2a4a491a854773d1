// The summary of a finished script run: counts and stage times in the information window, the
// finish message in the status bars.
#pragma once

#include <string>

struct State;

namespace script {

// Elapsed time of two clock texts "h:mm:ss" (later, earlier) as " mm:ss" (the hours are not
// shown); "***" in English. A later text that is not well formed counts 123456 s, an earlier
// one 0 s; a negative difference wraps the day.
std::string Time_Time(const State& st, const std::string& later, const std::string& earlier);
// True when the first registered file of the script window names a circuit analysis ("回路").
bool kantai_kaiseki_check(const State& st);
// Fills the information window and the status bars with the summary of the run just ended.
void show_info_scrip(State& st);

}  // namespace script
