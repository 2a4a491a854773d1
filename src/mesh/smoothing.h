// Node smoothing: the inner nodes of a patch whose node numbers form a regular grid are moved
// towards the mean of their four grid neighbours, in two chosen coordinates.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// smoo / スムージング: line i.
void set_poason(State& st, std::int32_t i);

// The grid of nodes A + s*c + d*r (columns c = 0..|B-A| div |s|, rows r = 0..g-1) given K Jacobi
// sweeps with relaxation factor w in the plane axes a1, a2 (1..3). Reports for line i; false
// after the missing-node error (nothing moved then).
bool poason_mesh(State& st, std::int32_t i, std::int32_t A, std::int32_t B, std::int32_t s, std::int32_t d,
                 std::int32_t g, std::int32_t K, double w, int a1, int a2);

}  // namespace mesh
