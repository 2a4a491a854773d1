// Routines the script window calls: the stop-number counter, the layout code of a command word
// for the parameter boxes, the save-path check and the command picker's lookup.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// Steps the two-digit stop number of the script window by j (+1 or -1), never below 1.
void quit_up_doun(State& st, std::int32_t j);
// Layout code of a command word: its decimal digits name the parameter boxes (0 = box 10) that
// get extra width.
std::int32_t define_dd(const std::string& word);
// True when the path lies under a "program files" folder on Windows Vista or later.
bool progra_check(const State& st, const std::string& path);
// Index of the picked command (object word + action word) in script_combo's items, -1 for none;
// colours and lays out the picker.
std::int32_t pick_check(State& st);
// Widths of the main window's status-bar panels 0 and 1 from the window width (a new model
// script in slot 1 lays them out again).
void pane_set(State& st);

}  // namespace script
