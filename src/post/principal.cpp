#include "post/principal.h"

#include <cmath>

#include "core/model_tables.h"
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

void Mises_calculix(State& st, std::int32_t kx) {
  if (kx < 0 || kx > 3) return;
  auto& m = st.model;
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    const auto c = m.result_cube[std::size_t(i)];
    const StressComponents s{c[1][1], c[2][1], c[3][1], c[4][1], c[5][1], c[6][1]};
    const auto p = principal_stresses(s);
    const double v = kx == 0 ? mises_from_principal(p) : principal_by_magnitude(p, kx);
    m.node_plot_value[std::size_t(i)] = float(v);
  }
}

}  // namespace post
