// The main window's surface-set draw buttons: flagging and drawing a chosen element-surface set,
// and the looks of the option row's draw buttons.
#pragma once

#include <cstdint>

struct State;

namespace ui {

// btyp 0 resets the draw buttons and refreshes the face-number tables; 1 (blue) and 2 (red)
// flag and draw the set chosen in Combo_men as combo_me asks; 100 flags it and refreshes the
// entity list without touching the buttons or the picture.
void push_surface(State& st, std::int32_t btyp);
// After a surface set was drawn with a draw button: the node/element set buttons rest again.
void push_ne_set(State& st);
// Pressed or raised colours of the option row's draw buttons.
void all_font_panel_set(State& st);
// Attaches the surface-set draw buttons.
void attach_surface_sets(State& st);

}  // namespace ui
