// The main window and the docked tool windows: the view control window, the selection filter bar
// beside it and the post-processing panel under it form a strip along the top of the screen, and
// the main window keeps below that strip, so that no tool window covers its menu bar, its tool
// rows or the picture.
#pragma once

struct State;

namespace ui {

// Moves the main window down below every tool window of the strip that would cover it, and
// makes it shorter when it would then reach past the screen's bottom (its size rules apply).
// With `reserve` the view window and the filter bar count also while hidden (the start places
// the main window where they will show); otherwise only shown windows count.
void keep_main_below_tools(State& st, bool reserve);

// Runs keep_main_below_tools after every pump, whatever showed or moved a tool window.
void attach_window_dock(State& st);

}  // namespace ui
