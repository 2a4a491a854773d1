// The node selection command: sets the script selection of nodes (flag column 2) by number
// range, coordinate range, the nodes of the selected elements, the nodes of the current script
// file, inversion and the selection base (the "post" form, which chooses the shown result
// quantity, is post's: post/node_select_post.h).
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// nodesel / 節点選択: line i.
void Set_nsel(State& st, std::int32_t i);

// The min-max note of a range read in either order: English " sellect by min max", Japanese
// the note and how the first bound compares with the second.
std::string min_max_suffix(const State& st, double first, double second);

// The pre/post panel's node-selection buttons enabled, as every node selection does first.
void enable_prepost_buttons(State& st);

}  // namespace mesh
