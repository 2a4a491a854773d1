/*
 * Picks the English or Japanese text by the interface language and hands it to the platform's
 * dialogs; the command-line check sits in the single-text overload, which the two-text one calls.
 */
#include "core/message_box.h"

#include "core/app_state.h"
#include "core/state.h"
#include "platform/platform.h"

namespace core {

void message_box(State& st, const std::string& en, const std::string& ja) { st.plat.dialogs.message(st.english_ui ? en : ja); }

void message_box_unless_command_line(State& st, const std::string& text) {
  if (!st.app.command_line()) st.plat.dialogs.message(text);
}

void message_box_unless_command_line(State& st, const std::string& en, const std::string& ja) {
  message_box_unless_command_line(st, st.english_ui ? en : ja);
}

}  // namespace core
