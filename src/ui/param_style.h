// The parameter window's drawing style, Modern or Classic (ui::modern_set): the style box's
// text, which the settings file keeps, and the colours of the key grid.
#pragma once

struct State;

namespace ui {

// The window starts Classic; the settings reader restores Modern through its slot.
void attach_param_style(State& st);

}  // namespace ui
