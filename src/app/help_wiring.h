// The help window's creation and what it asks of the main window and the script window.
#pragma once

struct State;

namespace app {

// Creates the help window (after the settings have chosen the language), wires the main
// window's help items and gives the help window the script window's and main window's routines.
void attach_help_window(State& st);
// The main window's full build of slot 1 from another window (the examples' one-click run).
void Kari_jikkou(State& st);

}  // namespace app
