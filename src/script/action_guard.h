// What becomes of an exception that leaves a user's action (a script command, a menu item, a
// click, a load): memory that could not be had, or a fault of the program, is reported with the
// error word and the session goes on. Every action is guarded at its top: the events of the
// shown windows where the display queues them, the script lines at their dispatch, the steps of
// the window-step driver where it runs them.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

struct State;

namespace script {

// The message of such an exception in the interface language, beginning with the error word.
std::string failed_action_text(const State& st, std::exception_ptr e);
// Reports it as script line `line` (0 for an action outside a run) reports an error: the message
// list, the main window's error box, a message box in a window start; the run stops, and the
// windows an operation left busy are freed.
void report_failed_action(State& st, std::exception_ptr e, std::int32_t line = 0);

}  // namespace script
