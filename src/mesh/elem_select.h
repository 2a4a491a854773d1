// The element selection command: sets the script selection of elements (flag column 2) by
// kind, orientation, node numbers, coordinates, faces, sections, element numbers and attribute
// ranges, from the selected nodes, by shared nodes, and by inversion and the whole model.
#pragma once

#include "mesh/element_checks.h"

#include <cstdint>

struct State;

namespace mesh {

// elemsel / 要素選択: line i.
void Set_esel_new(State& st, std::int32_t i);

// Selection by element kind (solid, shell, bar ...) or of the left-handed solids, with items 1
// to 4 of line i (the deck writer fills them itself and passes line 0).
void Set_esel_solid(State& st, std::int32_t i);

// Range pass over element numbers (kind 0) or the absolute property, material or type (1..3)
// with the range of sel_num_range; reads items 8 and 9 of line i. False when refused.
bool set_eselm(State& st, std::int32_t i, std::int32_t kind);

// Signed volume of the hexahedron or wedge at element index |e| (negative: left-handed).
double Hexa_taiseki(const State& st, std::int32_t e);
// Signed measure of the first four corners of element |e|; 0 when one of them is missing.
double tetra_taiseki(const State& st, std::int32_t e);

}  // namespace mesh
