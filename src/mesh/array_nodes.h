// Array assignments that work on the node selection: name[nsel] stores the numbers or the
// coordinates of the selected nodes into a one-dimensional array; name[-nsel] gives the array's
// values to the selected nodes as one coordinate (from the front and the back of an order, to
// the nearest node, or outside-in) or as new node numbers.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// The store statement of line i into the array `name` (lower-cased).
void nsel_to_Hairetu(State& st, std::int32_t i, const std::string& name);

// The replacement statement of line i from the array `name`: checks, then one of the modes.
void Hairetu_to_nsel(State& st, std::int32_t i, const std::string& name);

}  // namespace mesh
