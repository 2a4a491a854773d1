// A message box in the interface language, for the many boxes whose English and Japanese texts
// are given side by side at the call.
#pragma once

#include <string>

struct State;

namespace core {

// Shows `en` or `ja` by the interface language (english_ui).
void message_box(State& st, const std::string& en, const std::string& ja);

}  // namespace core
