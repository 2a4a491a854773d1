// Design tables of the heat-exchanger module that other subsystems read: filled by the design
// data reader, kept from one design data read to the next (a script run does not clear them).
// Only the tables that a reader outside the module uses are here.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace core {

// One point of the fin profile: x, y, z (words 0 to 2) and three further single-precision words.
struct fin_prof_rec {
  std::array<float, 6> w{};
};

struct HeatxTables {
  // Points 1..2999 of the fin profile; point 3000 is the header: word 0 the point count (a
  // single-precision real, rounded on use), words 1 and 2 the fin values F1 and F2.
  static constexpr std::size_t fin_prof_header = 3000;
  std::array<fin_prof_rec, fin_prof_header + 1> fin_prof_pts{};

  // P, the number of fin profile points, rounded to the nearest whole number.
  std::int32_t fin_prof_count() const {
    return std::int32_t(std::lround(double(fin_prof_pts[fin_prof_header].w[0])));
  }
};

}  // namespace core
