// The element copy variants that change the kind of elements: shells extruded into solids,
// solid faces turned into shells, and shells on the faces of hexahedra whose corners are selected.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// elemcopy,shellsolid,d,(sall|f),(l|auto),...: each shell becomes the solid between its nodes and
// the nodes numbered d higher, in place or added ("a"/"add"); "auto" turns inverted solids. The
// node order comes from the option the dispatcher put into ecopy_opt. `unused` is the
// dispatcher's flag, which this variant does not read.
void Set_Elem_Copy_shell_solid(State& st, std::int32_t i, bool unused);

// elemcopy,solidshellABCD,d,(sall|f),l,...: each solid's face on slots A, B, C, D (or, with
// "nnnn", its face whose nodes are all selected) becomes a shell on the nodes numbered d higher,
// in place or added.
void Set_Elem_Copy_solid_shell(State& st, std::int32_t i);

// elemcopy,nodeshell: a shell on every face of a hexahedron whose four corners are selected.
void set_elemcopy_nodeshell(State& st, std::int32_t i);

// The face of element k whose slots hold selected nodes (the last of faces 1..6 of the solid face
// table): its p-th slot (p = 1..4), or its face number (p = 0); 0 when no face is selected.
std::int32_t elem_node_sel(State& st, std::int32_t k, std::int32_t p);

}  // namespace mesh
