// The parameter values of the main window's change entries back into the script's parameter
// table, and the build sequence that runs the script again with them (the rebuild of both save
// commands).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct State;

namespace ui {

// Per change entry r (1..100) and item 1..10: 1 when the value applied moved the parameter away
// from the value the last run ended with. The next run's value function reads them through the
// parameter table; every run ends with none set, so they live from an apply to its rebuild.
using ChangeMarks = std::vector<std::array<std::uint8_t, 11>>;

// Applies the value edits Edit1..Edit10 of the entry shown in para_combo to the parameters that
// the entry names (integer names rounded, halves to even), and lets a steering parameter of the
// solver command choose the data file extension. Returns the change marks of the items.
ChangeMarks Combo_to_jyousuu(State& st);
// Rebuilds the parameter table from the change entries: their parameters only, with their
// current values, change marks and no definition line, so that the next run keeps them.
void Combo_jyousuu_Shoki(State& st, const ChangeMarks& marks);
// Puts the entry of para_combo's item index into Edit1..Edit10 (nothing with fewer than two
// items or during a sweep).
void Combo_set(State& st);
// Runs the script again with the parameter values of the main window, as the save commands
// need it (the PrePost buttons and the parameter window are not refreshed); a failed or stopped
// run leaves script_error or stop_flag set. Loaded heat-exchanger design data get their wall
// temperature tables rebuilt after the run.
void Set_Click(State& st);

}  // namespace ui
