// The arc form of the node copy commands: a row of nodes (a number range or the script
// selection) is copied in rows onto a circular arc of the current cylindrical system, each node
// keeping its distance from the row's middle line, optionally joined by four-node elements.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// Line i of a node copy command whose item 8 is "j" or "jw". Refused before anything is
// written when the row cannot be placed (no cylindrical system, no radius, fewer than two
// rows, a row wider than the radius, angle steps that pass a full turn, numbers or rows beyond
// the capacity).
void Set_Node_copy_r(State& st, std::int32_t i);

}  // namespace mesh
