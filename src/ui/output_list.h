// The main window's output list (Combo_OUT with its two draw panels), which shows what an output
// command of the script recorded, and the run-history option offered in the menu rireki_set and
// in the radio group Rireki_group.
#pragma once

struct State;

namespace ui {

// An item of Combo_OUT chosen: shows its script line, colours the combo, sets the display flags.
void Combo_OUTClick(State& st);
// Out_BT_Red / out_BT_Blue: draws the chosen description with that panel pressed.
void Out_BT_RedClick(State& st);
void out_BT_BlueClick(State& st);
// Both draw panels back to their normal look.
void rireki_up(State& st);
// Captions of the output list and the run-history controls in the interface language.
void output_list_captions(State& st);

// Attaches the handlers (the run-history ones are the solver's) and sets the captions.
void attach_output_list(State& st);

}  // namespace ui
