// Selections along lines: the nodes on the straight line through two points or two nodes (a
// segment, the whole line, or its projection onto a coordinate plane), and the boundary of a
// patch of shell elements, whole or traced as the loop through a start node.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// Nodes on the line through nodes a and b (both -1: the points of items 3..8 of line i) within
// delt, combined into the node selection by sel_mode; one message.
void sel_nsel_Nline(State& st, std::int32_t i, std::int32_t a, std::int32_t b, double delt);

// Boundary nodes of the candidate shells into flag column m (all of them, or the loop through
// the start node sel_num_range.num_first), then the shells touching them into element column
// m. Returns the nodes set in column m; -1 when the walk from the start node never returns to
// it (nothing changes then).
std::int32_t sellect_elem_line(State& st, std::int32_t m);

}  // namespace mesh
