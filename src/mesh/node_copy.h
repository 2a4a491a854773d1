// The node copy commands on a range of node numbers: copies by count and increments (with
// final coordinates, final increments, mirror planes, expressions of the source and the copy
// index), the one-copy form into a new block of numbers, and copies along a script array.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// nodecopy / 節点コピー on a number range: line i.
void Set_Node_Copy(State& st, std::int32_t i);
// The same line with item 1 = -2: one copy of each source into numbers start, start + inc, ...
void Set_Node_Copy_m2(State& st, std::int32_t i);
// The same line with a script array in one of items 6 to 8.
void Set_Node_copy_h(State& st, std::int32_t i);

}  // namespace mesh
