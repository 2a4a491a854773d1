// The main window's smaller buttons and boxes: the size settings panel's apply button and the
// choices that forward to the routine that applies them, the parameter boxes' clicks, the
// CalculiX copy-wait box and the manual end detection, the result step mode, and the command
// picker's set button and the help window's tab frame.
#pragma once

#include <string>

struct State;

namespace app {

// The size settings panel's "設定".
void Panel35Click(State& st);
void e_zokusei_matClick(State& st);
void solid_checkClick(State& st);
void gokan_setClick(State& st);
void StatusBar1Click(State& st);
// A click on value box c (1..10) of the parameter entry.
void EditcClick(State& st, int c);
// The selection tolerance from Editk.
void EditkClick(State& st);
// A double click on a parameter text: its first 12 bytes become the script window's search text.
void para_text_to_search(State& st, const std::string& text);
void para_jyouhouClick(State& st);
// The notice for the older multi-threaded CalculiX when "*" is chosen and it is missing.
void bch_waitClick(State& st);
// Manual end detection: the button's look is the only record of the choice.
void shudouClick(State& st);
// The command picker's set button: the command word the two pick boxes name.
void Pick_buttonClick(State& st);
void attach_main_buttons(State& st);

}  // namespace app
