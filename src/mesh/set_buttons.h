// Showing a named set: the set buttons of the main window's set panel, the colouring of the set
// name boxes, and the set pass that a filter slot of the set kind runs on the filter selection.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// Blue (bbtype 1) or red (2) set button: flags the members of the set named in Combo_NE in the
// filter selection (column 1) and shows them; bbtype 0 only resets both buttons.
void NE_SET_Click(State& st, std::int32_t bbtype);

// Colours Combo_NE by the kind of the set it names (light blue nodes, light red elements).
void NE_SET_Click_2(State& st);

// Colours the set box of filter slot m (1..6) and its font (blue node set, red element set: the
// font colour is what the slot's set pass tests), then refreshes the slot's buttons.
void NE_SET_Click_2m(State& st, std::int32_t m);

// Set pass of filter slot m: combines the members of the node (element) set named in the slot's
// set box with column 1 of node_flag (elem_flag) under sel_mode and counts the result. 1 (nodes)
// or 2 (elements) when it did; 0 when the box does not name a set of that kind.
std::int32_t ne_set_click_n(State& st, std::int32_t m, std::int32_t bbtype);
std::int32_t ne_set_click_e(State& st, std::int32_t m, std::int32_t bbtype);

// Attaches the clicks of the set panel's buttons and name box.
void attach_set_buttons(State& st);

}  // namespace mesh
