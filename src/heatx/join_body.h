// The integral join of two exchanger bodies: the current model (the kept copy) and the imported
// model (the import store) trimmed at their seams, set side by side a pipe distance apart,
// their seam rows made to meet, the seam filled, the elements renumbered and the coincident
// nodes merged. Direct join (mode text ending in 1, a or A) or gap join (any other text).
#pragma once

#include <cstdint>

struct State;

namespace heatx {

// The join on the right (migi true) or left side; i is passed on unused. False, with a
// message and the current model restored, when the joined model would pass the capacity.
bool Buffa_out_ittai(State& st, bool migi, std::int32_t i);

// Seam node number: of the current model (kept copy) for i = -1 (smallest) and 1 (largest),
// of the imported model (import store, its own numbers) for i = -2 and 2.
std::int32_t define_i1(State& st, bool migi, std::int32_t i);
// Node-number offset from the lower to the upper seam row: current model i = 1, imported 2.
std::int32_t define_k_tai(State& st, std::int32_t i);
// Smallest node spacing in x next to the seams of both models on the placement side.
double define_Ghaba(State& st, bool migi, std::int32_t i);
// Smallest (migi) or largest x of the live model's seam reference band.
double define_migi(State& st, bool migi);
// Largest plus smallest x of the live model's pipe band.
double define_pipe(State& st);
// Removes the nodes that no element uses (marks in the projected-x slot).
void refine_node(State& st);
// Every node selected by the script, then merged with nodes closer than 0.1.
void merge_kantai(State& st);

}  // namespace heatx
