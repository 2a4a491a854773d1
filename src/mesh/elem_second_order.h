// Conversion of the selected four-node shells, triangles or tetrahedra into second-order
// elements (a new node halfway along every edge, the duplicates on shared edges merged), and
// the swap of the mid-side nodes of second-order shells into their corner slots.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// The second-order forms of the element copy command on line i (i = -10: the call of the
// thermal-stress deck writer, which fills items 1..4 itself). Item 1 the form, item 2 the merge
// distance, item 3 "sall", items 4..6 the merge option and the solver word. Only selected
// elements of the form's kind are converted. Refused before anything is written when the
// mid-side nodes would not fit the capacity, a corner node is missing, or the merge that
// follows would refuse.
void Set_Elem_Copy_shell_shell_2(State& st, std::int32_t i);

// Whether a merged conversion of shells or triangles may place its mid-side nodes at once
// (the default) instead of one by one with a merge every so many; a test turns it off to
// compare the two on one model.
void second_order_at_once(bool on);

// jj = 1: every element with a negative type number shows its mid-side nodes (slots 5..8) in
// its corner slots, the corners kept aside; jj = 2: the corners come back. A second jj = 1
// before jj = 2 changes nothing, so the corners are never lost.
void shell_shell_change(State& st, std::int32_t jj);

}  // namespace mesh
