// The element copy command: copies of a range of elements, of the last elements made or of the
// selected elements with a node-number increment (option digits reorder the slots), in-place
// node shifts and reorders, and the element-number shift.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// Range form (item 3 a first element or -n for the last n); shift: item 1 is "nshift".
void Set_Elem_Copy(State& st, std::int32_t i, bool shift);

// Selection form (item 3 "sall").
void Set_Elem_Copys(State& st, std::int32_t i, bool shift);

// Item 1 "eshift": raises element numbers.
void Set_Elem_Copy_eshift(State& st, std::int32_t i);

}  // namespace mesh
