// The mirror copy command (symcopy / 対称コピー): nodes reflected in a plane x = X, y = Y or
// z = Z of the global system, or in r = R, theta = T or z = Z of the current cylindrical
// system; a range of node numbers or the selected nodes, as new or moved nodes.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// Range form: items 1, 2 the range (both negative: images numbered consecutively from item 3),
// item 3 the number increment, one of items 4-6 the mirror value, item 7 -1 for the global
// system and an empty range passed over.
void Set_Node_SymCopy(State& st, std::int32_t i);

// Selection form (item 1 sall / salln): images numbered by the increment of item 3; increment
// 0 mirrors the selected nodes in place.
void Set_Node_SymCopy_s(State& st, std::int32_t i);

// Whether nodes n1 and n2 are both in use and closer than delt (sum of the axis distances).
bool Node_zahyou_check(State& st, std::int32_t i, std::int32_t n1, std::int32_t n2, double delt);

}  // namespace mesh
