// Deletion of the selected elements and of nodes (selected or by a stepped number range), with
// the tables compacted in place and the named sets following their entities.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// Highest filled node slot of element e (0 for an empty row): every filled slot is examined and
// rewritten by the mesh-editing commands, so no node of a pyramid, wedge or six-node triangle
// is overlooked.
std::int32_t filled_slot_count(const State& st, std::int32_t e);

// Removes every element from the element selection base up whose flag byte `flag_col` is set;
// the kept elements move down in order with their nodes, attributes, numbers, flags and element
// set memberships. Returns the number removed.
std::int32_t set_elem_del_eokf(State& st, std::int32_t flag_col);

// The element deletion command: deletes the script-selected elements.
void set_elem_del(State& st, std::int32_t i);

// The node deletion command: the selected nodes ("sall"/"snall") or a stepped number range, on
// request with the elements that use them.
void Set_Node_Del(State& st, std::int32_t i);

}  // namespace mesh
