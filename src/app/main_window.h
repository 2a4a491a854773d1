// Creation of the main window: the process's initial state, the start-up settings, the instance
// check; and the window titles and the start-script button-height box.
#pragma once

struct State;

namespace app {

// The creation event of the main window; runs once, before any other window is created.
void FormCreate(State& st);
// Attaches the handlers of the main window's controls that the start-up owns (capacity panel,
// close, button-height box).
void attach_main_window(State& st);
// Window titles for the current language and instance.
void caption_set(State& st);
// Change of the start-script button height box Edit49.
void Edit49Change(State& st);

}  // namespace app
