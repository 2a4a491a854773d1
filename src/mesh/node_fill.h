// The node fill command (nodefill / 節点補間): nodes between two end nodes with a spacing
// ratio, straight in global coordinates or along the current cylindrical system, repeated over
// shifted numbers; its fill between pairs of selected nodes (item 1 "sall"); and the two
// settings that steer the next fills (fcoordinate / 補間座標系, short_cut / 最短補).
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// nodefill / 節点補間: line i. Two negative end numbers re-space a node row (the row fill);
// item 1 "sall" fills between pairs of selected nodes. Every path ends with all three fill
// axes set again.
void Set_Node_Fill(State& st, std::int32_t i);

// The fill between each selected node and the node a fixed number offset away (item 2
// "sall+N" / "sall-N"), evenly spaced, straight in global coordinates.
void set_node_fill_sall(State& st, std::int32_t i);

// fcoordinate / 補間座標系: the next node fill writes only the global axis of item 1 (1..3).
void Set_Hokan_Z(State& st, std::int32_t i);

// short_cut / 最短補: item 1 = 1 makes cylindrical fills take the shorter way round; any
// other value turns them in the direction of increasing angle.
void Define_short(State& st, std::int32_t i);

}  // namespace mesh
