// The wall clock as the run reports show it.
#pragma once

#include <string>

namespace script {

// The local time of day as hh:mm:ss.
std::string time_of_day_text();

}  // namespace script
