// State of the script interpreter: items of the current line, messages, names and values.
#pragma once

#include <array>
#include <string>

namespace script {

struct ScriptState {
  std::array<std::string, 21> script_items;
};

}  // namespace script
