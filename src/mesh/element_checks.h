// The element measures read from the model tables, the turning of inverted solids, the
// selection of inverted solids, the kind checks of a selection and the element check command.
#pragma once

#include <cstdint>

#include "mesh/element_measures.h"

struct State;

namespace mesh {

// The node positions of the model, looked up by node number (the lookup brought up to date).
NodePositions node_positions(State& st);

// Kind of an element as the measures see it: 2 bar, 4 shell, -4 tetrahedron (negative
// property), 5 pyramid, 6 wedge, 8 hexahedron, 10 ten-node element. `negative_property_tetra`
// makes every element with a negative property -4 (the orientation selection and the volume
// total); without it only four-slot rows do.
int measure_kind(const std::int32_t* conn, const std::int32_t* attr, std::int32_t node_slots,
                 bool negative_property_tetra);

// Bar, shell or solid as the kind checks and the area/volume values tell them: no slots 3 and 4
// a bar; slots 9 and 10 a (ten-node) solid; slots 5 and 8 a solid, or a second-order shell when
// the type is negative; otherwise a shell, or a tetrahedron when the property is negative.
enum class ElementClass { Bar, Shell, Solid };
ElementClass classify_element(const std::int32_t* conn, const std::int32_t* attr);

// Twice the area of face f of element e by the hexahedron, wedge, pyramid and tetrahedron face
// tables; six times (tetrahedron) or twice (hexahedron, wedge, pyramid) its signed volume.
double HEX_shell_menseki(const NodePositions& nodes, const State& st, std::int32_t e, int f);
double Tri_menseki(const NodePositions& nodes, const State& st, std::int32_t e, int f);
double Pira_menseki(const NodePositions& nodes, const State& st, std::int32_t e, int f);
double Tetra_menseki(const NodePositions& nodes, const State& st, std::int32_t e, int f);
double tetra_taiseki(const NodePositions& nodes, const State& st, std::int32_t e);
double Hexa_taiseki(const NodePositions& nodes, const State& st, std::int32_t e);
double Pira_taiseki(const NodePositions& nodes, const State& st, std::int32_t e);

// Turns a hexahedron or wedge the other way: e >= 1 exchanges its bottom and top faces;
// e <= 0 reverses the turning of both faces of element -e. Other kinds stay as they are.
void solid_kaiten_rev(State& st, std::int32_t e);

// Selects the inverted solids into elem_flag byte |c| by sel_mode (c < 0), or the solids that
// turn the right way (c > 0); counts the selection in elem_sel_count and shows the status text.
void solid_uraomo_Select(State& st, std::int32_t c);

// Whether the flagged elements (byte 2 for k >= 0, byte 1 for k < 0) are only bars (|k| = 1),
// only shells (2), only solids (3) or of one kind (0 or 100), with the allowances of item 5 of
// line i; 1 when they pass, 0 after writing the error for line i. k = -100 passes unchecked.
int shell_solid_check(State& st, std::int32_t i, std::int32_t k);

// What the model's elements are: solids and no shells, or shells and no solids.
struct SolidShellOnly {
  bool solid_only = false;
  bool shell_only = false;
};
SolidShellOnly solid_only_check(const State& st);
// Colours the post panel's front/back choice white, then, when the elements selected in the
// filter bar include a shell, light red (light green when a solid came first); true then.
bool shell_check(State& st);

// elemcheck / 要素チェック: line i.
void Check_kakudo(State& st, std::int32_t i);

}  // namespace mesh
