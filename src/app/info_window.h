// The information window: what the user may want to know about the program's state (paths,
// counts, timings, Windows generation, the user's batch files), with its captions and layout.
#pragma once

#include "script/busy_state.h"

#include <string>

struct State;

namespace app {

// Creation of the window: captions, batch-file paths, work folder, layout.
void info_FormCreate(State& st);
// English captions and sizes.
void info_eng_set(State& st);
// Windows generation labels and the bitness label; true from major version 6.
bool vista_check(State& st);
// The Windows major version.
int vista_check_2(const State& st);
// Parses and colours the main window's window-size text ("900-600"); the width for yokox, else
// the height; 0 when the text is not valid.
int haba_takasa(State& st, bool yokox);
// Summary line after a model deck was imported.
void show_info_Predata(State& st, const std::string& data);
// Replaces the extension of the saved data path by kaku (with its dot).
void edit_save_set(State& st, const std::string& kaku);
// True when a parameter file is in force (the busy switches ask it too).
using script::param_1_check;
// Shows the line count of the last run.
void sver_infDblClick(State& st);
// Close button and close event.
void Panel3Click(State& st);
void info_FormClose(State& st);

}  // namespace app
