// The wall clock as the run reports show it.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// A duration of ms milliseconds as core::Time_Time_S100 writes it, in the units that the
// interface language and the colour scheme chosen in the main window call for.
std::string duration_text(const State& st, std::int32_t ms);

// The local time of day as hh:mm:ss.
std::string time_of_day_text();

}  // namespace script
