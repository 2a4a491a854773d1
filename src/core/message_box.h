// A message box in the interface language, for the many boxes whose English and Japanese texts
// are given side by side at the call.
#pragma once

#include <string>

struct State;

namespace core {

// Shows `en` or `ja` by the interface language (english_ui).
void message_box(State& st, const std::string& en, const std::string& ja);

// A message box left out of a command-line start, which has no one to close it.
void message_box_unless_command_line(State& st, const std::string& text);
void message_box_unless_command_line(State& st, const std::string& en, const std::string& ja);

}  // namespace core
