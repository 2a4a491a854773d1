// The priority-script monitor: scripts that other programs drop into the watch folders
// START_A .. START_Z of the work folder are run, one per cycle, through the run after start;
// their pictures and a copy go to an output folder beside them, and the file is deleted.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace platform {
class FolderWatch;
}

namespace ui {

// Without notification a file counts as complete once two scans in a row saw it unchanged.
struct PollMemory {
  std::string path;
  std::int64_t size = -1, modified = -1;
};

// The scan of one cycle: shows the priority panel and looks for the first priority script of
// the watch folders in the scan order: folders A to Z, n = 1 to 1000, "Start_n.kzt" before
// "Start-n.kzt"; names are case-blind. Only complete regular files owned by the user count: no
// links, no folders, none half written (by `watch`, or without it by `memory`). A found
// script gets its output folder with Gazou, Files and Script. Returns 1 when a script was found
// and its folders are ready, 0 when none was found, -1 when its output folder could not be
// created (the script stays in place).
int yusen_check(State& st, const platform::FolderWatch* watch, PollMemory* memory);

// Copies the found script byte for byte into the output folder's Script subfolder and shows
// it in the main window's script text panel; false (with a message box) when it could not be
// copied.
bool yusen_hozon(State& st, const std::string& path);

// For the slot run: whether a found priority script is in hand (the panel is shown and Edit31
// blue), and what the run does after it: a run that ended with an error leaves its messages
// in the output folder; the script file is deleted.
bool priority_script_found(const State& st);
void priority_after_run(State& st);
// Saves the model a priority run built; a failed save is reported.
void save_priority_model(State& st);

// The monitor window.
void yusenClick(State& st);
void Panel3Click_16(State& st);
// The watch cycles; `notify` false forces the polling of the cycles without the kernel's
// notification.
void kansi_start(State& st, bool notify = true);
void Panel2Click_16(State& st);
void Panel4Click_16(State& st);
void Panel5Click_16(State& st);
void FormShow_16(State& st);
void FormClose_16(State& st);

void attach_priority_monitor(State& st);

}  // namespace ui
