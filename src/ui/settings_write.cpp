// The writer of the positional settings file: every kind of line of the table in
// settings_lines.cpp, as many lines of each as the state holds.
#include <string>
#include <vector>

#include "ui/settings_fields.h"
#include "ui/settings_positional.h"

namespace ui {

std::vector<std::string> settings_lines(State& st) {
  std::vector<std::string> out;
  out.reserve(160);
  for (const SettingsLine& kind : settings_line_kinds()) {
    const int n = kind.written ? kind.written(st) : 1;
    for (int k = 1; k <= n; ++k) out.push_back(kind.write(st, k));
  }
  return out;
}

}  // namespace ui
