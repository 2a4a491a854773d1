// What the lines of a run said: the message list without the end-of-run report.
#pragma once

#include <string>
#include <vector>

#include "support/run_script.h"

inline std::vector<std::string> lines_said(const State& st) {
  auto m = messages(st);
  if (!m.empty() && (m.back() == "Processing script has finished." || m.back().rfind("スクリプト処理", 0) == 0)) m.pop_back();
  return m;
}

// The last message of a line, empty when none.
inline std::string last(const State& st) {
  const auto m = lines_said(st);
  return m.empty() ? std::string() : m.back();
}
