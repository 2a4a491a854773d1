// Conversion of the solid mesh to second-order elements: a mid-side node on every edge of every
// tetrahedron, wedge and hexahedron, then the coincident new nodes merged.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// 2次 / ２次 / 二次: line i. `show` makes the main window's second-order panel visible first;
// with the panel hidden the command does nothing. Once per run, only with a solver chosen.
// Tetrahedra take their mid-side nodes in element slots 5..10, wedges and hexahedra in slots
// 1..12 of their result_table row. Refused before anything is written when the new nodes or
// the side table would not fit the capacity.
void niji_sakusei(State& st, std::int32_t i, bool show);

}  // namespace mesh
