// The element command, the attribute commands (property, material and type numbers: current
// value, ranges, the last elements made, the selection, exchange of two numbers), the way a new
// element row is filled, and the kind derivation over the whole model.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// elem / 要素: appends one element of up to eight node numbers (line i).
void Set_Elem(State& st, std::int32_t i);

// rea / mat / typ and their Japanese words: line i, column 1 property, 2 material, 3 type.
void Set_Elem_Pro(State& st, std::int32_t i, std::int32_t column);

// The exchange form of the attribute commands (item 3 "rev"): swaps two numbers of a column.
void Set_Elem_Pro_rev(State& st, std::int32_t i, std::int32_t column);

// Appends an element row: node numbers nodes[1..k] (k <= 10) into slots 1..k, later slots 0,
// property, material and type from elem_pro_current; kind code, element number and flags are
// left as the row holds them. The caller has checked that the element table has room. Returns
// the new element's index.
std::int32_t elem_append(State& st, const std::int32_t* nodes, std::int32_t k);

// True while the element table has a free row for one more element.
bool elem_table_has_room(const State& st, std::int64_t more = 1);

// Writes every element's kind code (slot 0 of elem_conn, column 0 of elem_attr) from its filled
// slots; ten-node elements get a negative property; slot 0 becomes 4 for elements drawn as one
// four-node face. A wedge, a ten-node element or a negative property turns the font of the
// main window's face-number combo blue.
void define_elem_0(State& st);
// The same for one element row (conn: its elem_conn row, attr: its elem_attr row), for a pass
// over the elements that does it on the way. True when the row is one that marks the combo;
// such a pass hands the result to mark_face_kinds.
bool define_elem_0_row(std::int32_t* conn, std::int32_t* attr);
// Turns the face-number combo's font blue when `marked` (a row of define_elem_0_row said so).
void mark_face_kinds(State& st, bool marked);

// True when the elements are not all of one node count (also for a model without elements).
bool konzai(const State& st);

}  // namespace mesh
