// Selecting from a named set: the set-recalling forms of the node and element selection
// commands, wholly or in part, optionally shifted by a node-number offset in repeated windows.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// Short form (item 1 "set_from"): replaces the selection of nodes (ib 1) or elements (ib 2).
void Set_NEset_from(State& st, std::int32_t i, std::int32_t ib);

// Mode form (item 2 "set_from"): combines the members with the selection by the mode of item 1.
void Set_NEset_from_2(State& st, std::int32_t i, std::int32_t ib);

// Selects the first unselected element whose node numbers are those of element e plus shift (in
// order, or reversed within each four-node face).
void esel_shift(State& st, std::int32_t e, std::int32_t shift);

}  // namespace mesh
