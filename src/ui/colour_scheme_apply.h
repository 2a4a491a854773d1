// Applying the colour scheme: loading a theme, recording edits into it and repainting every
// window from color_tbl.
#pragma once

struct State;

namespace ui {

// Loads the theme of color_tbl entry 0 (0 or less: the installation values) and repaints.
void c_set(State& st);
// Records the seven theme targets into the current theme's column and repaints.
void c_set_rev(State& st);
// Repaints every window from the colour scheme, in its 34 steps.
void color_set(State& st);

}  // namespace ui
