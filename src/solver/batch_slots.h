// The batch panel's slot rows: registering decks into slots, the rows' colours and layout, the
// compaction of unticked slots and the panel's show and hide controls.
#pragma once

#include <string>

struct State;

namespace solver {

// Registers a deck chosen in the open dialog into slot k.
void touroku_bfile_Dyomi(State& st, int k);
// Registers the deck already put into column 1 of slot k (after a save).
void touroku_bfile_a(State& st, int k);
// Colours the slot rows: 0 reset, 1..8 a save's slot, 101..108 a dialog registration,
// 201..208 and 301..308 a loaded result, -1..-8 a run start.
void touroku_font_color_set(State& st, int k);
// Lays out the rows and shows those up to one beyond batch_slot_count.
void BZset_x(State& st);
// Shows rows 1..n and sizes the two panels.
void BZset(State& st, int n);
void batch_panel2_visible(State& st);

// True when some slot is in use, the plan does not write two output files and the last used
// slot holds the file name.
bool bcheck(const State& st, const std::string& name);

// Asks, then deletes the unticked slots and moves the kept ones up; true when agreed.
bool t_sakujyo(State& st);
void Button7Click(State& st);
void B_shokyoClick(State& st);
void bpanel_hClick(State& st);
void CheckBox2Click(State& st);
void batch_infClick(State& st);
void Radio_netu_nomiClick(State& st);
void radio_StressClick(State& st);

// Attaches the batch panel's handlers (slot rows, buttons, start and stop) to the main window.
void attach_batch_panel(State& st);

}  // namespace solver
