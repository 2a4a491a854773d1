// The surface-element commands: a chain of the selected nodes swept along a straight
// translation, the swept band filled with four-node shells.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// flatsurface on line i: item 1 the divisions n, item 2 the number base b (copy j numbered
// b+1.. plus (j-1)*m), items 3..5 the whole translation, item 7 the optional chain axis.
// Refused before anything is written when a new number is in use or out of range, or when
// the nodes or elements would not fit the capacity.
void Set_men(State& st, std::int32_t i);

// 面要素作成 on line i: as Set_men, the new nodes numbered from b (b.. plus (j-1)*m), entries
// closer than the tolerance (not at it) counted as coincident, messages by the interface
// language.
void Set_men_mk(State& st, std::int32_t i);

}  // namespace mesh
