// Coordinate-system commands: back to global, local cylindrical (two forms) and spherical. Each
// local system of a run is also kept, numbered from 1, in the local-system table.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// glo / 通常 / 全体: the global system becomes current; origin, angles and table are kept.
void Set_Tuujyou(State& st, std::int32_t i);

// cyl / 円筒系: cylindrical system by centre (or the mean of one or two nodes) and angles; the
// items 4-6 are stored negated.
void Set_Entou_2(State& st, std::int32_t i);

// 円筒座 at compatibility level 0: cylindrical system, angles stored as written.
void Set_Entou(State& st, std::int32_t i);

// sph / 球座標: spherical system by centre and angles.
void Set_kyuu(State& st, std::int32_t i);

}  // namespace mesh
