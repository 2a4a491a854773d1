// Small choices of the main window that only switch a tick or close a panel: the displacement
// items of the file menu and the length panel's close button.
#pragma once

struct State;

namespace ui {

// Ticks one of the pair 変位を考慮 / 変位を未考慮 (on: displacements count when the view is fitted to a
// shown result) and fits the view again, so that the choice shows at once.
void displacement_choice(State& st, bool on);
void attach_menu_choices(State& st);

}  // namespace ui
