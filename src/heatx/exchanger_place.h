// The main window's heat-exchanger panels that several folders place or offer: the two
// design-data panels above the script or batch panel, and the join panel offered after a heat
// result whose burner case sits low enough.
#pragma once

struct State;

namespace heatx {

// Places Qv_panel_B right-aligned with j_panel just above the higher of j_panel and KI_panel_1,
// and qv_panel just above the batch panel (the script text panel while that is hidden).
void qv_panel_top_set(State& st);
// Shows the join panel (torikomi, torikomi_2 following it) when elements of property 100 exist
// and the lowest y of their first four nodes is below 60; always true.
bool case_check(State& st);

}  // namespace heatx
