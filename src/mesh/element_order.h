// Element order (chosen elements to the top or the bottom), the reorder by a list of attribute
// values, and node-number compression of the selected nodes.
#pragma once

#include <cstdint>
#include <vector>

struct State;

namespace mesh {

// Moves every element e = 1..elem_count to row new_index[e] (a permutation of 1..elem_count)
// with its whole row (nodes, kind, attributes, number, flags); element sets and surface sets
// follow their elements.
void apply_element_order(State& st, const std::vector<std::int32_t>& new_index);

// Carries the element sets and the surface sets over a new element order that a reader made:
// b = -1 records the element number of every element index; b = 1 moves the set members and
// the surface faces from the recorded numbering to the current one (nothing when the two
// numberings do not span the same numbers). Both calls do nothing without element or surface
// sets. a is unused (0 from every caller).
void change_elem_set(State& st, std::int32_t a, std::int32_t b);

// The element order command: key in item 1, value in item 2, direction in item 3.
void Set_elem_order(State& st, std::int32_t i);
// Moves the chosen elements (key k 1..3: attribute column k equal to v; k 5: the selected
// elements) to the top (d = 1) or the bottom (d = -1), both groups keeping their order.
void Set_elem_orderx(State& st, std::int32_t i, std::int32_t k, std::int32_t v, std::int32_t d);

// The reorder form of the property (k 1), material (2) and type (3) commands.
void set_elem_order(State& st, std::int32_t i, std::int32_t k);

// Node-number compression of the selected nodes.
void Set_Ncompress(State& st, std::int32_t i);
// The Japanese node number command: compression when item 1 begins with "comp" or "ncomp".
void set_node_num(State& st, std::int32_t i);

}  // namespace mesh
