/*
 * Builds, for sides 8 and 9, a temperature profile over height at a given distance from the wall,
 * and answers lookups on it by height. Define_kabe_ondo_r lays out a near-wall grid with Grid_fill
 * and interpolates across it, or uses a coarser grid when the distance falls outside. The result
 * stays in st.heatx.kondo, so it has to run before the define_Kondo lookups, which only read it.
 */
#include "heatx/wall_temps.h"

#include <algorithm>
#include <cmath>

#include "core/heatx_tables.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "heatx/design_values.h"

namespace heatx {

namespace {

using Side = core::HeatxTables::KabeSide;

// Both grid sources fill the same arrays, so the larger one sets the size; rows count from 1 and
// index 0 stays unused.
constexpr std::int32_t kProfileRows = std::max(core::HeatxTables::kGridNk, core::HeatxTables::kBlkPts) + 1;

Side& side(State& st, std::int32_t s) { return st.heatx.kondo[std::size_t(s == 8 ? 0 : 1)]; }
const Side& side(const State& st, std::int32_t s) { return st.heatx.kondo[std::size_t(s == 8 ? 0 : 1)]; }

// Row-major with cols + 1 entries per row, so the grid must already be sized for the current cols.
std::array<double, 2>& point(Side& sd, std::int32_t i, std::int32_t j) {
  return sd.grid[std::size_t(i) * std::size_t(sd.cols + 1) + std::size_t(j)];
}

// The near-wall grid value of side s at row i (a point of the block), column j (a line).
double near(State& st, std::int32_t s, std::int32_t i, std::int32_t j) { return st.heatx.blk_grid(i, j, s)[0]; }

double lookup(const Side& sd, double yp) {
  const std::int32_t c = sd.count;
  if (c <= 0) return sd.temp.empty() ? 0 : sd.temp[1];  // no profile yet: the seed of row 1
  // Outside the profile a positive height takes the top row, any other height row 1. Inside, two
  // rows are blended: heights -10 and -8 with 100 and 200 give (100 * 1.5 + 200 * 0.5) / 2 = 125
  // at -9.5.
  double r = yp > 0 ? sd.temp[std::size_t(c)] : sd.temp[1];
  for (std::int32_t i = 1; i <= c - 1; ++i) {
    const double h0 = sd.height[std::size_t(i)], h1 = sd.height[std::size_t(i + 1)];
    if (h0 <= yp && yp <= h1)
      r = (sd.temp[std::size_t(i)] * (h1 - yp) + sd.temp[std::size_t(i + 1)] * (yp - h0)) / std::max(std::fabs(h0 - h1), 1e-5);
  }
  return r;
}

// x of the node numbered 1 (0 when there is none).
double node1_x(State& st) {
  const auto& m = st.model;
  if (m.node_num_to_idx.size() < 2) return 0;
  const std::int32_t v = m.node_num_to_idx[1];
  return v >= 1 && v <= m.node_count ? m.node_xyz[std::size_t(v)][1] : 0;
}

}  // namespace

void Grid_fill(State& st, std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2, std::int32_t m, double r) {
  Side& sd = side(st, m);
  const auto A = point(sd, i1, j1), B = point(sd, i2, j2);
  const double L = std::hypot(B[0] - A[0], B[1] - A[1]) + 1e-10;
  // N counts steps, columns taking precedence over rows. A descending index range makes it
  // negative and, like neighbouring points, leaves the grid alone.
  const std::int32_t N = std::abs(j2 - j1) > 1 ? j2 - j1 : std::abs(i2 - i1) > 1 ? i2 - i1 : 0;
  if (N <= 1) return;
  // r is the ratio of the last step to the first. With N = 3 and r = 0.5, q is 0.707 and the steps
  // 1, 0.707 and 0.5 put the two points at 0.453 and 0.773 of the way.
  const double q = std::pow(r, 1.0 / (N - 1));
  double sum = 0;
  for (std::int32_t k = 0; k < N; ++k) sum += std::pow(q, k);
  const double s1 = L / sum;
  double dist = 0;
  for (std::int32_t k = 1; k <= N - 1; ++k) {
    dist += s1 * std::pow(q, k - 1);
    const double f = dist / L;
    auto& p = std::abs(j2 - j1) > 1 ? point(sd, i1, j1 + k) : point(sd, i1 + k, j1);
    p = {A[0] + f * (B[0] - A[0]), A[1] + f * (B[1] - A[1])};
  }
}

void Define_kabe_ondo_r(State& st, double kyori) {
  auto& t = st.heatx;
  const double W = qv(st, 0), n = qv(st, 12), p = qv(st, 13);
  // Puts x = 0 at the first of n positions of pitch p centred in W: W = 10, n = 4, p = 2 gives xL
  // = -2 and xR = 8.
  const double xL = -(W - (n - 1) * p) / 2, xR = xL + W;
  const std::int32_t sta = std::clamp(t.qui_grid_ni, 0, core::HeatxTables::kGridNi);
  const std::int32_t rows_c = std::clamp(t.qui_grid_nk, 0, core::HeatxTables::kGridNk);
  for (std::int32_t s = 8; s <= 9; ++s) {
    Side& sd = side(st, s);
    if (sd.temp.empty()) sd.temp.assign(kProfileRows, 0.0f), sd.height.assign(kProfileRows, 0.0);
    // 1. Seeds.
    for (std::int32_t i = 1; i <= rows_c; ++i) sd.temp[std::size_t(i)] = t.temp_grid(s == 8 ? 1 : sta, i)[0];
    // 2.-3. The wall section grid.
    sd.rows = std::clamp(t.qui_blk[std::size_t(s)].pts, 0, core::HeatxTables::kBlkPts);
    sd.cols = std::clamp(t.qui_blk[std::size_t(s)].lines, 0, core::HeatxTables::kBlkLines);
    sd.grid.assign(std::size_t(sd.rows + 1) * std::size_t(sd.cols + 1), {0, 0});
    // The near-wall grid reaches 4.2 from the wall, so a larger kyori matches no column pair and
    // goes to the coarse grid.
    const double inner = s == 8 ? xL + 4.2 : xR - 4.2, wall = s == 8 ? xL : xR;
    const double top = t.qui_blk_val[std::size_t(s)], bottom = -qv(st, 3);
    bool found = false;
    const double xt = s == 8 ? xL + kyori : xR - kyori;
    if (sd.rows >= 1 && sd.cols >= 1) {
      point(sd, 1, 1) = {inner, bottom};
      point(sd, sd.rows, 1) = {inner, top};
      point(sd, 1, sd.cols) = {wall, bottom};
      point(sd, sd.rows, sd.cols) = {wall, top};
      // The two upright edges come first because the row fills take their end points from them.
      // The ratio 0.5 halves the step from the inner edge to the wall.
      Grid_fill(st, 1, 1, sd.rows, 1, s, 1.0);
      Grid_fill(st, 1, sd.cols, sd.rows, sd.cols, s, 1.0);
      for (std::int32_t k = 1; k <= sd.rows; ++k) Grid_fill(st, k, 1, k, sd.cols, s, 0.5);
      // 4. Near-wall interpolation.
      for (std::int32_t j = 1; j <= sd.cols - 1; ++j) {
        const double x0 = point(sd, 1, j)[0], x1 = point(sd, 1, j + 1)[0];
        if (xt < std::min(x0, x1) || xt > std::max(x0, x1)) continue;
        const double w = std::fabs(x0 - x1) > 0 ? std::fabs(xt - x1) / std::fabs(x0 - x1) : 1;
        for (std::int32_t i = 1; i <= sd.rows; ++i) {
          sd.temp[std::size_t(i)] = float(w * near(st, s, i, j) + (1 - w) * near(st, s, i, j + 1));
          sd.height[std::size_t(i)] = point(sd, i, 1)[1];
        }
        sd.count = sd.rows;
        found = true;
      }
    }
    // 5. Coarse interpolation.
    if (!found) {
      const double x1 = t.qui_blk_val[1], d = t.qui_blk_val[3];
      for (std::int32_t b = 1; b <= sta - 1 && d != 0; ++b) {
        const double xb = x1 + (b - 1) * d;
        if (!(xb <= xt && xt <= xb + d)) continue;
        for (std::int32_t i = 1; i <= rows_c; ++i) {
          sd.temp[std::size_t(i)] = float(((xb + d - xt) * t.temp_grid(b, i)[0] + (xt - xb) * t.temp_grid(b + 1, i)[0]) / d);
          sd.height[std::size_t(i)] = t.qui_blk_val[2] + (i - 1) * d;
        }
        sd.count = rows_c;
      }
    }
    // 6. Clean-up.
    sd.temp[1] = sd.temp[2];
    std::int32_t start = sd.rows;
    for (std::int32_t i = 1; i <= sd.count; ++i)
      if (sd.temp[std::size_t(i)] >= 10.0f) start = i;
    // Rows above the last one that reaches 10 take its temperature: 300, 320, 0, 0 has become 320,
    // 320, 0, 0 by now and ends as 320 throughout.
    for (std::int32_t i = std::max(start, 1); i <= sd.count; ++i) sd.temp[std::size_t(i)] = sd.temp[std::size_t(start)];
  }
}

double define_Kondo_hida_x(const State& st, double yp) { return lookup(side(st, 8), yp); }
double define_Kondo_migi_x(const State& st, double yp) { return lookup(side(st, 9), yp); }

// The sign of node 1's x decides which side answers. Without a node 1 the x is 0, which selects
// side 9 here and side 8 in define_Kondo_migi.
double define_Kondo_hida(State& st, double yp) {
  return node1_x(st) < 0 ? define_Kondo_hida_x(st, yp) : define_Kondo_migi_x(st, yp);
}

double define_Kondo_migi(State& st, double yp) {
  return node1_x(st) < 0 ? define_Kondo_migi_x(st, yp) : define_Kondo_hida_x(st, yp);
}

}  // namespace heatx
