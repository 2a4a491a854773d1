// What the main window shows of core's own steps (core/notifications.h): core computes and
// waits, and these write the controls, so that core and the tests built on it need no window.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace ui {

// StatusBar2 shows `text`.
void status_line(State& st, const std::string& text);
// The numbering after a model was built or read: StatusBar3 says so as it begins (1); the
// progress bar is hidden when it ended (0).
void numbering_shown(State& st, std::int32_t begins);
// The run-history group greyed and disabled: no PowerShell on the work folder's drive.
void history_unavailable(State& st);
// A wait: Edit34 and Edit35 widened to the row as it starts, Edit35 counting down the seconds
// left ("待ち時間 = 3"), and the priority-script panel hidden after a stopped wait.
void wait_started(State& st);
void wait_countdown(State& st, double seconds_left);
void wait_stopped(State& st);

}  // namespace ui
