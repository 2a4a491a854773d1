// Node definition by ranges (the node command with a second and third node) and the named-node
// list that labels nodes in the input-information picture.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

namespace ranges {
// The multi-node form of the node command: the nodes between two (or through three) given
// nodes, numbered by a step and placed by linear or graded interpolation.
void Set_setten(State& st, std::int32_t i);
}  // namespace ranges

// Registers `name` as the name of node number n (kind: 1 node definition and coordinate
// statements, 2/3 value functions, 5 node copies and fills). A name already used c times gets
// "(c+1)" appended; an existing entry of n is replaced; at most 1000 entries.
void set_node_string(State& st, std::int32_t i, std::int32_t n, std::int32_t kind,
                     const std::string& name);

// Graded spacing of one coordinate kx (1..3) from x1 to x2 with nfil interior values: writes
// slot kx+3 of node_xyz rows 1..nfil (interior values) and nfil+1 (x2). rb: the first interval
// is rb times the last (rb > 0), or graded symmetrically from both ends (rb < 0); -1 is 1.
void Fill_Node_Fill_KX(State& st, std::int32_t kx, std::int32_t nfil, double x1, double x2,
                       double rb);

}  // namespace mesh
