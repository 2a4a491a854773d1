// The attribute-range step after a model was built or read: the node-number lookup rebuilt, the
// ranges of the property, material and type numbers and of the element numbers, and consecutive
// element numbers when the numbers the elements hold cannot serve.
#pragma once

struct State;
namespace mesh {
struct MeshState;
}

namespace core {

struct ModelTables;

// The whole step, told to the windows as it begins and when it ended (numbering_shown).
void Define_EPmax(State& st);

// The ranges and the numbering of Define_EPmax on the tables alone: mesh.elem_attr_max (largest
// absolute property, material and type numbers in 0..2, smallest in 6..8) and mesh.elem_num_min
// (smallest and largest absolute element number); the element numbers become 1..elem_count when
// the largest does not exceed the count and they are not already 1..elem_count in some order.
void attribute_ranges(ModelTables& m, mesh::MeshState& mesh);

}  // namespace core
