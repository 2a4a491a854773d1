// Row fills: nodes redistributed along the polyline through a row of consecutively numbered
// nodes, and the outline fill command (shapefill / 輪郭補間) built on them.
#pragma once

#include "mesh/node_order.h"

#include <cstdint>

struct State;

namespace mesh {

// Places copies of the row's end nodes nm1 < nm2 and nfil interior nodes along the polyline
// through the nodes nm1, nm1+1, ..., nm2, numbered nstart, nstart+zoub, ...; the interval next
// to nm1 is rm times the one next to nm2 (rm < 0: graded from both ends). Every number of the
// row must be in use; the row's geometry is taken before anything moves, so the targets may be
// the row's own numbers. Writes its own message and refusals for line i.
void Set_Node_Fill_Nsou(State& st, std::int32_t i, std::int32_t nm1, std::int32_t nm2, std::int32_t nfil,
                        std::int32_t nstart, std::int32_t zoub, double rm);

// shapefill / 輪郭補間: line i. A row fill with defaults for numbering and ratio that can hand
// the numbers of the first and last placed nodes to script variables (items 10 and 11).
void Set_Node_Fill_Rinkaku(State& st, std::int32_t i);

}  // namespace mesh
