// The help window's wiring: its own controls' events and the settings routines it answers, and
// the help commands of the main window and the script window.
#pragma once

#include <string>

struct State;

namespace help {

// Attaches the help window's events and fills the settings routines RENDOU and HELP_color_set.
void register_handlers(State& st);
// The script window's "HELP" item and its link items "ON" and "OFF".
void attach_script_items(State& st);

// The main window's "スクリプHELP" and "HELP例題".
void SHELPClick(State& st);
void HELP_EXClick(State& st);
// The script window's "HELP" item.
void HELP1Click(State& st);
// The script window's link actions: a command chosen in the picker or a script line clicked
// (shown only while HELP1 is ticked, the help is linked and no run goes on), and a click in a
// parameter box (shown whenever the help window is visible).
void picker_chosen(State& st, const std::string& word);
void parameter_box_clicked(State& st);

}  // namespace help
