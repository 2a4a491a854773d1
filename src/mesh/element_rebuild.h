// The "solidsolid" and "shellshell" forms of the element copy command: elements of one slot count
// rebuilt with a node order given digit by digit and a node-number increment, in place or added
// as new elements.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// Item 1 "solidsolid" or "shellshell" followed by the slot digits (line i).
void Set_Elem_Copy_solid_solid(State& st, std::int32_t i);

}  // namespace mesh
