// The run-history option: whether a run's console output is kept in a history file of the work
// folder, the two-line logging wrapper that does it on Windows through PowerShell, and the run
// drive that decides whether the wrapper is used at all.
#pragma once

#include <string>

#include "core/batch_files.h"

struct State;

namespace solver {

// The wrapper's first line, the PowerShell test and the run drive, shared with the OpenFOAM runs.
using core::kWrapperFirstLine;
using core::rireki_enable;
using core::run_drive;

// The menu items and the settings panel's group that switch the option.
void rireki_set_noClick(State& st);
void rireki_set_yesClick(State& st);
void Rireki_groupClick(State& st);
// Run history is on: rireki_set_yes carries its check mark.
bool run_history_on(const State& st);
// Attaches the option's menu items and group.
void attach_run_history(State& st);

// Writes the wrapper `wrapper` (an old one is deleted first) that runs `command` and copies its
// console output to `history`; false after saying why when it could not be written.
bool write_history_wrapper(State& st, const std::string& wrapper, const std::string& command,
                           const std::string& history);

// Stage one of slot k started from `batch`: with run history on, writes the wrapper beside the
// batch and answers the history file Rireki_<k>.txt that the run's console output goes to; ""
// when run history is off, the wrapper could not be written, or the batch is not the work
// drive's own tolva_bat.bat (then the wrapper is written but not used, as on Windows).
std::string stage_one_history(State& st, const std::string& batch, int k);
// The same for stage two started from `batch` (the work drive's tolva_bat2.bat, drives c..g):
// the wrapper tolva_bas2.bat and the history file Rireki_F<k>.txt.
std::string stage_two_history(State& st, const std::string& batch, int k);

}  // namespace solver
