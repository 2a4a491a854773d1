// What the heat-transfer writers share: the fin values of the design data, the wall layout
// numbers of the exchanger script and finite numbers for the decks.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

struct State;

namespace heatx {

// F1, F2 of the fin profile header and R, the second summary value of the fin segments.
double fin_F1(const State& st);
double fin_F2(const State& st);
double fin_R(const State& st);
// The fin segment count S (elements per fin) and the first fin's first element.
std::int32_t fin_S(const State& st);
std::int32_t fin_first(const State& st);
// Gas velocity and temperature of fin element position b (the fin segment rows).
double gas_speed(const State& st, std::int32_t b);
double gas_temp(const State& st, std::int32_t b);
// The fin weight: 0.9, or interpolated from entries 1035 and 1036 when [1035] >= 0.95 and
// f2 >= 3; capped at 1 when `capped`.
double fin_weight(const State& st, double f2, bool capped);

// A deck number: NaN and infinities are written as 0, so no deck ever holds them.
inline double finite(double v) { return std::isfinite(v) ? v : 0.0; }
// Exponent text of keta characters with e2 exponent digits, of a finite value.
std::string efmt(double v, std::int32_t keta, std::int32_t e2);

}  // namespace heatx
