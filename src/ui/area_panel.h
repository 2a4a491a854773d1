// The main window's area, volume and weight panel: measures the displayed elements (area of one
// face number, or volume and weight) scaled by a dimension factor, and gives the panel its ready
// and computed looks.
#pragma once

#include <string>

struct State;

namespace ui {

// Volume for "体積" or a text beginning with "vol", area otherwise.
bool volume_chosen(const std::string& quantity);
// The compute button.
void keisan_voLClick(State& st);
// The computed look (on) or the ready look and layout of the chosen quantity (off).
void taiseki_on(State& st, bool on);
// The ready look as a run reset gives it (the quantity box's font red meanwhile).
void area_panel_off(State& st);
void taiseki_panelClick(State& st);
// Any click into an input returns the panel to its ready look.
void attach_area_panel(State& st);

}  // namespace ui
