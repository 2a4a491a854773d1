// Graded spacing: where the points of a fill fall between two values.
#pragma once

#include <cstdint>
#include <vector>

namespace core {

// Positions of the n points strictly between x1 and x2 (element k-1 is point k, k = 1..n) for
// the spacing ratio r:
//   r > 0  n + 1 intervals shrinking (or growing) geometrically, the first r times the last;
//   r < 0  graded from both ends towards the middle: with h = ceil(n / 2) each half's intervals
//          shrink by |r|^(-1/h); for even n the end intervals are |r| times the middle one, for
//          odd n the middle point is the midpoint;
//   r = -1 counts as 1 (equal intervals); r = 0 defines no grading and gives an empty list.
// An empty list too for n <= 0. The sums run in a fixed order so that the same inputs always
// give the same bits.
std::vector<double> graded_points(std::int32_t n, double x1, double x2, double r);

}  // namespace core
