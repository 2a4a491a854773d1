// The save commands of the main window and the parameter window: the save under a new name with
// its name dialog, the overwrite of the previous save's files, and the line-end menu pair.
// Both saves rebuild the model first, so that the decks always match the current parameters.
#pragma once

struct State;

namespace ui {

// Save under a new name (Output_2 and the parameter window's save button). uwagaki is false for
// every caller: the name comes from SaveDialog1, or after a thermal-stress read from
// save_file_name[1].
void save_rename(State& st, bool uwagaki);
// Overwrite of the files of the last save (Output_1 and the parameter window's overwrite button);
// refused when the rebuilt plan has another number of output files or other name endings.
void save_rewrite(State& st);
// Output_1: the overwrite, refused for a model read from a heat-transfer result and before a
// script has been built.
void Output_1Click(State& st);
// Output_2: needs a script in the script window.
void Output_2Click(State& st);
// The line-end pair of the Output menu: only the check mark moves.
void Unix1Click(State& st);
void Unix2Click(State& st);

// Attaches the save items of the Output menu and the parameter window's save buttons.
void attach_save_commands(State& st);

}  // namespace ui
