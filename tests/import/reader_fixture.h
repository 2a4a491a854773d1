// Small decks for the reader tests: written into the test's own work folder and named by the
// Windows path the readers take.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "core/state.h"
#include "platform/platform.h"
#include "support/test_state.h"

inline std::string put_deck(State& st, const std::string& name, const std::string& bytes) {
  std::ofstream(st.plat.env.root + "/C/TOLVATEMP/" + name, std::ios::binary) << bytes;
  return "C:\\TOLVATEMP\\" + name;
}
