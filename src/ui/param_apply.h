// The parameter values of the main window's change entries back into the script's parameter
// table, and the build buttons that run the script again with them: build, provisional build and
// value set (also the rebuild of both save commands).
#pragma once

struct State;

namespace ui {

// Applies the value edits Edit1..Edit10 of the entry shown in para_combo to the parameters that
// the entry names (integer names rounded, halves to even), marks the items that left their basic
// value, keeps an undo record of a change, and lets a steering parameter of the solver command
// choose the data file extension.
void Combo_to_jyousuu(State& st);
// Rebuilds the parameter table from the change entries: their parameters only, once each, with
// their current values, change marks and no definition line, so that the next run keeps them;
// and the deck title " Tolva (..) (..) ".
void Combo_jyousuu_Shoki(State& st, bool fint_read);
// Clears the change mark of every item of the parameter-change entries (the end of a run).
void para_item_marks_clear(State& st);
// Puts entry i into Edit1..Edit10 (nothing with fewer than two items or during a sweep).
void Combo_set2(State& st, int i);
// Combo_set2 with para_combo's item index.
void Combo_set(State& st);
// Runs the script again with the parameter values of the main window, as the save commands
// need it (the PrePost buttons and the parameter window are not refreshed); a failed or stopped
// run leaves script_error or stop_flag set. Loaded heat-exchanger design data get their wall
// temperature tables rebuilt after the run.
void Set_Click(State& st);
// After a run that ended well with design data and the whole exchanger built, a main script whose
// name begins with 12 offers the join of a second exchanger (the placement buttons and the
// import panel); without design data the import panel goes.
void offer_join(State& st);
// The build buttons of the main window (and their twins in the parameter window).
void Button1Click(State& st);
void Button4Click(State& st);
void Button8Click(State& st);
// The combustion zone of the exchanger edition after a value set: by the filter slot whose kind
// is the combustion zone, or by the zone bounds of the script along the third axis.
void nen_set(State& st);
// Attaches the build buttons, para_combo and the value edits.
void attach_param_apply(State& st);

}  // namespace ui
