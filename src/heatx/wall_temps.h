// Gas temperature profiles over height at a distance from each side wall, built from the design
// data's near-wall grids (or the coarse section grid), and their lookups by height.
#pragma once

#include <cstdint>

struct State;

namespace heatx {

void Define_kabe_ondo_r(State& st, double kyori);
// Points of side m strictly between (i1, j1) and (i2, j2), spaced with the ratio r.
void Grid_fill(State& st, std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2, std::int32_t m, double r);
double define_Kondo_hida_x(const State& st, double yp);
double define_Kondo_migi_x(const State& st, double yp);
double define_Kondo_hida(State& st, double yp);
double define_Kondo_migi(State& st, double yp);

}  // namespace heatx
