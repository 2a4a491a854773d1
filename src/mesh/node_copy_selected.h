// The node copy commands on the script selection (item 3 "sall", "salln" or "snall"): copies of
// every selected node in rows, their array form, and the one-copy renumbering.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// nodecopy,N,d,sall,...: N rows of the selected nodes (or, with "sunpou"/"scale", scaling).
void Set_Node_Copy_s(State& st, std::int32_t i);
// The same with a script array in one of items 6 to 8 (global system).
void Set_Node_copy_sh(State& st, std::int32_t i);
// The same with item 1 = -2: one new node per list entry, numbered first, first + step, ...
void Set_Node_Copy_s2(State& st, std::int32_t i, std::int32_t N);

}  // namespace mesh
