// Value-function statements run as script lines: "temp,a,<rest>" and the value a received.
#pragma once

#include <string>

#include "core/state.h"
#include "support/probes.h"
#include "support/run_script.h"

namespace value_test {

// Runs "temp,a,<rest>" as line 1 with the run's error state cleared and returns a.
inline double value_of(State& st, const std::string& rest) {
  st.script_error = false;
  dispatch_line(st, 1, "temp,a," + rest);
  return var(st, "a");
}

// The last message of the list ("" when none).
inline std::string last(const State& st) {
  const auto m = messages(st);
  return m.empty() ? std::string() : m.back();
}

}  // namespace value_test
