#include "post/principal.h"

#include <algorithm>
#include <cmath>

#include "core/model_tables.h"
#include "core/parallel.h"
#include "core/post_state.h"
#include "core/state.h"

namespace post {

std::array<double, 3> principal_stresses(const StressComponents& s) {
  const double sx = s[0], sy = s[1], sz = s[2], txy = s[3], tyz = s[4], tzx = s[5];
  const double i1 = sx + sy + sz;
  const double i2 = sx * sy + sy * sz + sz * sx - txy * txy - tyz * tyz - tzx * tzx;
  const double i3 = sx * sy * sz + 2 * txy * tyz * tzx - sx * tyz * tyz - sy * tzx * tzx - sz * txy * txy;
  const double a = -i1, b = i2, c = -i3;
  const double p = (3 * b - a * a) / 9;
  const double q = (2 * a * a * a - 9 * a * b + 27 * c) / 27;
  double r = -q / 2;
  const double h = std::sqrt(std::fabs(-(4 * p * p * p + q * q))) / 2;
  if (std::fabs(r) < 1e-20) r = r > 0 ? 1e-20 : -1e-20;
  constexpr double pi = 3.141592653589793;
  const double theta = std::atan(h / r) * 180.0 / pi;
  const double rho = std::sqrt(r * r + h * h);
  const double m = std::pow(rho, 1.0 / 3.0);
  double c1 = m * std::cos(theta / 3 * pi / 180.0);
  double s1 = m * std::sin(theta / 3 * pi / 180.0);
  if (theta < 0) c1 = -c1, s1 = -s1;
  const double sq3 = std::sqrt(3.0);
  return {2 * c1 + i1 / 3, -c1 - sq3 * s1 + i1 / 3, -c1 + sq3 * s1 + i1 / 3};
}

double mises_from_principal(const std::array<double, 3>& p) {
  const double a = p[0] - p[1], b = p[0] - p[2], c = p[1] - p[2];
  return std::sqrt((a * a + b * b + c * c) * 0.5);
}

double mises_from_components(const StressComponents& s) {
  const double a = s[0] - s[1], b = s[0] - s[2], c = s[2] - s[1];
  return std::sqrt((a * a + b * b + c * c) * 0.5 + 3 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]));
}

double principal_by_magnitude(const std::array<double, 3>& p, std::int32_t kx) {
  const double a1 = std::fabs(p[0]), a2 = std::fabs(p[1]), a3 = std::fabs(p[2]);
  int k = 1;
  if (kx == 1) {
    k = a1 > a2 ? 1 : 2;
    if (a3 > std::fabs(p[std::size_t(k - 1)])) k = 3;
  } else if (kx == 3) {
    k = a1 < a2 ? 1 : 2;
    if (a3 < std::fabs(p[std::size_t(k - 1)])) k = 3;
  } else {
    // Six tests, a later match overriding an earlier one.
    if (a1 <= a2 && a2 <= a3) k = 2;
    if (a1 <= a3 && a3 <= a2) k = 3;
    if (a2 <= a1 && a1 <= a3) k = 1;
    if (a2 <= a3 && a3 <= a1) k = 3;
    if (a3 <= a1 && a1 <= a2) k = 1;
    if (a3 <= a2 && a2 <= a1) k = 2;
  }
  return p[std::size_t(k - 1)];
}

double signed_maximum(double a, double b) { return a > b ? a : b; }
double signed_maximum(double a, double b, double c) {
  const double t = signed_maximum(a, b);
  return c > t ? c : t;
}
double signed_minimum(double a, double b) { return a < b ? a : b; }
double signed_minimum(double a, double b, double c) {
  const double t = signed_minimum(a, b);
  return c < t ? c : t;
}
double extreme_by_magnitude(double a, double b, double c) {
  const double mx = signed_maximum(a, b, c), mn = signed_minimum(a, b, c);
  return std::fabs(mx) >= std::fabs(mn) ? mx : mn;
}
double largest_magnitude(double a, double b) { return signed_maximum(std::fabs(a), std::fabs(b)); }
double largest_magnitude(double a, double b, double c) {
  return signed_maximum(std::fabs(a), std::fabs(b), std::fabs(c));
}

namespace {

// Nodes a thread from this many on: each node solves a cubic (a few hundred nanoseconds).
constexpr std::size_t kParallelNodes = 16384;

bool principal_current(const State& st) {
  const auto& pv = st.post.principal;
  const auto& m = st.model;
  return pv.result_serial == st.post.result_serial && pv.node_generation == m.node_generation &&
         pv.node_count == m.node_count && pv.source == m.result_cube.data.data();
}

}  // namespace

const std::array<float, 4>* principal_values(State& st) {
  auto& pv = st.post.principal;
  if (principal_current(st)) return pv.values.get();
  const auto& m = st.model;
  const std::size_t n = std::size_t(std::max(m.node_count, 0));
  // The rows of the last derivation are written over (a load of the same size or smaller
  // allocates nothing).
  if (pv.size < n + 1) {
    pv.values.reset(new std::array<float, 4>[n + 1]);
    pv.size = n + 1;
  }
  auto* out = pv.values.get();
  // Small ranges taken as the threads free up: every node costs the same, and a thread the
  // machine delays then holds up one small range.
  core::parallel_small_ranges(n, kParallelNodes, kParallelNodes, [&](std::size_t b, std::size_t e) {
    for (std::size_t i = b + 1; i <= e; ++i) {
      const auto c = m.result_cube[i];
      const auto p = principal_stresses({c[1][1], c[2][1], c[3][1], c[4][1], c[5][1], c[6][1]});
      out[i] = {float(mises_from_principal(p)), float(principal_by_magnitude(p, 1)), float(principal_by_magnitude(p, 2)),
                float(principal_by_magnitude(p, 3))};
    }
  });
  pv.result_serial = st.post.result_serial;
  pv.node_generation = m.node_generation;
  pv.node_count = m.node_count;
  pv.source = m.result_cube.data.data();
  return pv.values.get();
}

void Mises_calculix(State& st, std::int32_t kx) {
  if (kx < 0 || kx > 3) return;
  const auto* v = principal_values(st);
  auto& m = st.model;
  float* plot = m.node_plot_value.data();
  core::parallel_ranges(std::size_t(std::max(m.node_count, 0)), kParallelNodes * 8, [&](std::size_t b, std::size_t e) {
    for (std::size_t i = b + 1; i <= e; ++i) plot[i] = v[i][std::size_t(kx)];
  });
}

}  // namespace post
