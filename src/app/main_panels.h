// How the main window presents its solver settings panel and its size settings panel, and the
// small menu commands that only switch a tick.
#pragma once

struct State;

namespace app {

// Shows the solver settings panel in the next colour theme; the theme (1..5) is kept as the
// last digit of the close button's width, which steps by one at each call (75 -> 71).
void solve_panel_set(State& st);
// Shows the size settings panel beside the batch panel, the main window grown to hold it.
void button_panel_set(State& st);
// The theme a width of the close button gives: its last digit, 5 outside 1..5.
int solver_panel_theme(int close_width);
// Closes the size settings panel: widths checked and applied, the close button shown pressed
// through two pauses, the panel hidden.
void Panel30Click(State& st);
// The start-script, PrePost and item widths applied to the settings' widths.
void haba_Size_c_kept(State& st);
// Attaches the menu commands of this file and fills the solver panel's layout slot.
void attach_main_panels(State& st);

}  // namespace app
