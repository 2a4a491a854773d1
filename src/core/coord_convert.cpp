/*
 * Moves points between global axes and a local system by plane rotations and a shift of origin.
 * cylindrical_to_global turns by A, B, C and then adds the origin; global_to_local subtracts the
 * origin and undoes the turns in reverse order, so the two must change together.
 */
#include "core/coord_convert.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;
}  // namespace

int coord_type(const coord_sys_rec& cs) { return int(std::lround(cs[0])); }

Point3 cylindrical_to_global(const coord_sys_rec& cs, double r, double theta, double z) {
  const double a = cs[4] * kDegree, b = cs[5] * kDegree, g = cs[6] * kDegree;
  const double u = r * std::cos(theta * kDegree);
  const double v = r * std::sin(theta * kDegree);
  const double w = z;
  const double p = v * std::cos(a) + w * std::sin(a);
  const double q = -v * std::sin(a) + w * std::cos(a);
  const double s = u * std::cos(b) + q * std::sin(b);
  const double t = -u * std::sin(b) + q * std::cos(b);
  // With A = B = 0 and C = 90, the local point r = 1, theta = 0 lands at (0, -1, 0) from the
  // origin.
  const double X = s * std::cos(g) + p * std::sin(g);
  const double Y = -s * std::sin(g) + p * std::cos(g);
  return {X + cs[1], Y + cs[2], t + cs[3]};
}

Point3 global_to_local(const coord_sys_rec& cs, double x, double y, double z) {
  if (coord_type(cs) != 11) return {x, y, z};
  const double a = cs[4] * kDegree, b = cs[5] * kDegree, g = cs[6] * kDegree;
  const double X = x - cs[1], Y = y - cs[2], t = z - cs[3];
  const double s = X * std::cos(g) - Y * std::sin(g);
  const double p = X * std::sin(g) + Y * std::cos(g);
  const double u = s * std::cos(b) - t * std::sin(b);
  const double q = s * std::sin(b) + t * std::cos(b);
  const double v = p * std::cos(a) - q * std::sin(a);
  const double w = p * std::sin(a) + q * std::cos(a);
  const double r = std::sqrt(u * u + v * v);
  double theta = 0.0;
  if (r != 0.0) {
    // Rounding can push the ratio just past 1, where acos gives NaN. As acos yields 0..180, the
    // side comes from the sign of v.
    theta = std::acos(std::clamp(u / r, -1.0, 1.0)) / kDegree;
    if (v < -0.00001) theta = -theta;
  }
  return {r, theta, w};
}

Point3 onto_sphere(const coord_sys_rec& cs, double x, double y, double z, double r) {
  const double dx = x - cs[1], dy = y - cs[2], dz = z - cs[3];
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Avoids 0 / 0 at the centre. Elsewhere the offset is scaled: (3, 4, 0) with r = 10 becomes (6,
  // 8, 0).
  if (d == 0.0) return {cs[1] + r, cs[2], cs[3]};
  return {cs[1] + dx * r / d, cs[2] + dy * r / d, cs[3] + dz * r / d};
}

}  // namespace core
