// The smallest and largest coordinates of a set of nodes, taken on several threads for a large
// model with the result of one loop over the rows.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace core {
struct ModelTables;
}

namespace view {

// The smallest and largest of three values over the rows a loop takes, from no value on: a value
// replaces the one kept only when strictly beyond it (of equal values the first row's stays; a
// value that is not a number never enters), so that pieces of rows joined in row order give what
// one loop gives, and onto() gives what the loop gives from other start values.
struct Extremes3 {
  double lo[3] = {kNone, kNone, kNone}, hi[3] = {-kNone, -kNone, -kNone};
  bool any = false;  // whether a row was taken
  void take(const double* v) { take(v[0], v[1], v[2]); }
  // Written out without a loop, so that a loop over rows keeps the six in registers.
  void take(double x, double y, double z) {
    any = true;
    lo[0] = x < lo[0] ? x : lo[0], hi[0] = x > hi[0] ? x : hi[0];
    lo[1] = y < lo[1] ? y : lo[1], hi[1] = y > hi[1] ? y : hi[1];
    lo[2] = z < lo[2] ? z : lo[2], hi[2] = z > hi[2] ? z : hi[2];
  }
  void join(const Extremes3& later) {
    any = any || later.any;
    for (int k = 0; k < 3; ++k) {
      if (later.lo[k] < lo[k]) lo[k] = later.lo[k];
      if (later.hi[k] > hi[k]) hi[k] = later.hi[k];
    }
  }
  // lo0 and hi0 as the loop leaves them when it starts from them.
  void onto(double lo0[3], double hi0[3]) const {
    for (int k = 0; k < 3; ++k) {
      if (lo[k] < lo0[k]) lo0[k] = lo[k];
      if (hi[k] > hi0[k]) hi0[k] = hi[k];
    }
  }

 private:
  static constexpr double kNone = std::numeric_limits<double>::infinity();
};

// The extremes of the nodes a pass chooses and of all of them, taken in one pass.
struct ChosenAndAll {
  Extremes3 chosen, all;
  void join(const ChosenAndAll& later) {
    chosen.join(later.chosen);
    all.join(later.all);
  }
};

// The smallest and largest of node_xyz columns [column, column + 3) over the rows 1..rows that
// `take` accepts, from `lo` and `hi` on. A value replaces the one kept only when strictly beyond
// it (of equal values the first row's stays, as one loop in row order keeps it); the pieces of
// a large model are taken side by side and combined in row order. Whether any row was taken.
bool node_extremes(const core::ModelTables& m, std::int32_t rows, int column,
                   const std::function<bool(std::int32_t)>& take, double lo[3], double hi[3]);
// The same over every row.
bool node_extremes(const core::ModelTables& m, std::int32_t rows, int column, double lo[3], double hi[3]);

}  // namespace view
