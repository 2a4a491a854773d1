// A typed expression as the post panel's item: evaluated at the selected nodes into the values
// the contour plot and the list window show.
#pragma once

#include <cstdint>

struct State;

namespace post {

// Evaluates the item text of the post panel as an expression at every selected node (jj = 11:
// the filter bar's selection, otherwise the script's) into node_plot_value. False, with nothing
// written, unless the panel is shown with its full item list, the text names a per-node quantity
// and a node is selected.
bool Enzan_atai_set(State& st, std::int32_t jj);

}  // namespace post
