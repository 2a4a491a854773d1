/*
 * Checks the conversions between cylindrical and global coordinates, and the projection onto a
 * sphere, against a second calculation made with plain rotation matrices. A system record holds a
 * type, an origin and three angles in degrees; the helpers turn it into a local-to-global matrix
 * and an expected point. The forward conversion is compared with that point, and the inverse must
 * lead from such a point back to the starting radius, angle and height, so an error common to both
 * conversions would still show.
 */
#include "core/coord_convert.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using core::coord_sys_rec;
using core::Point3;
using Mat = std::array<std::array<double, 3>, 3>;

constexpr double kTol = 1e-12;
constexpr double kDeg = 3.141592653589793 / 180.0;

Mat mul(const Mat& a, const Mat& b) {
  // The loops add into c, so it has to start at zero.
  Mat c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}
Mat transpose(const Mat& a) {
  Mat t{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = a[j][i];
  return t;
}
Mat rx(double t) { return {{{1, 0, 0}, {0, std::cos(t), -std::sin(t)}, {0, std::sin(t), std::cos(t)}}}; }
Mat ry(double t) { return {{{std::cos(t), 0, std::sin(t)}, {0, 1, 0}, {-std::sin(t), 0, std::cos(t)}}}; }
Mat rz(double t) { return {{{std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}, {0, 0, 1}}}; }

// Local axes to global ones: the stored angles turn about x by -A, then y by B, then z by -C.
Mat local_to_global_matrix(const coord_sys_rec& cs) {
  // The rightmost factor acts first: x, then y, then z. Rotations about different axes do not
  // commute, so the systems with several angles depend on this order.
  return mul(rz(-cs[6] * kDeg), mul(ry(cs[5] * kDeg), rx(-cs[4] * kDeg)));
}

Point3 transform(const Mat& m, const Point3& v) {
  Point3 r{};
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

// The cylindrical triple becomes local x, y, z first, is then turned, and gets the origin last,
// because cs[1] to cs[3] are given along global axes.
Point3 expected_global(const coord_sys_rec& cs, double r, double th, double z) {
  const Point3 g = transform(local_to_global_matrix(cs), {r * std::cos(th * kDeg), r * std::sin(th * kDeg), z});
  return {g[0] + cs[1], g[1] + cs[2], g[2] + cs[3]};
}

void expect_near(const Point3& got, const Point3& want) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], kTol) << "component " << k;
}

// No turn, a shift alone, each angle alone, then all of them together: a wrong sign or axis shows
// in a single-angle row, a wrong order of turns in the last two.
const coord_sys_rec kSystems[] = {
    {11, 0, 0, 0, 0, 0, 0},
    {11, 1.5, -2, 3.25, 0, 0, 0},
    {11, 0, 0, 0, 90, 0, 0},
    {11, 0, 0, 0, 0, -90, 0},
    {11, 0, 0, 0, 0, 0, 90},
    {11, -4, 7, 0.5, 30, -45, 120},
    {11, 10, 20, 30, -17.5, 63, -151},
};

TEST(CoordConvert, CylindricalToGlobalMatchesRotationMatrices) {
  for (const coord_sys_rec& cs : kSystems)
    for (double th : {-170.0, -90.0, -30.0, 0.0, 45.0, 90.0, 135.0, 179.0})
      for (double z : {-2.5, 0.0, 4.0}) {
        SCOPED_TRACE(testing::Message() << "A,B,C=" << cs[4] << "," << cs[5] << "," << cs[6] << " th=" << th);
        expect_near(core::cylindrical_to_global(cs, 2.75, th, z), expected_global(cs, 2.75, th, z));
      }
}

TEST(CoordConvert, KnownPointOfATurnedSystem) {
  // C = 90 turns the local x axis onto global -y.
  expect_near(core::cylindrical_to_global({11, 1, 2, 3, 0, 0, 90}, 1.0, 0.0, 0.0), {1.0, 1.0, 3.0});
  expect_near(core::global_to_local({11, 1, 2, 3, 0, 0, 90}, 1.0, 1.0, 3.0), {1.0, 0.0, 0.0});
}

// The angles stay between -170 and 179, so the result can be compared with th directly, with no
// wrap by 360 degrees.
TEST(CoordConvert, GlobalToLocalInvertsTheIndependentTransform) {
  for (const coord_sys_rec& cs : kSystems)
    for (double th : {-170.0, -90.0, -30.0, 0.0, 45.0, 90.0, 135.0, 179.0}) {
      SCOPED_TRACE(testing::Message() << "A,B,C=" << cs[4] << "," << cs[5] << "," << cs[6] << " th=" << th);
      const Point3 g = expected_global(cs, 3.5, th, -1.25);
      const Point3 l = core::global_to_local(cs, g[0], g[1], g[2]);
      EXPECT_NEAR(l[0], 3.5, kTol);
      EXPECT_NEAR(l[1], th, 1e-10);  // acos near 0 and 180 loses a few digits
      EXPECT_NEAR(l[2], -1.25, kTol);
      // And the local triple agrees with the transposed (inverse) matrix directly.
      const Point3 d{g[0] - cs[1], g[1] - cs[2], g[2] - cs[3]};
      const Point3 u = transform(transpose(local_to_global_matrix(cs)), d);
      EXPECT_NEAR(l[2], u[2], kTol);
      EXPECT_NEAR(l[0], std::hypot(u[0], u[1]), kTol);
    }
}

// At radius 0 the angle 77 cannot be recovered. In the turned system rounding may leave a tiny
// radius with an arbitrary angle, so only radius and height are checked there; the unturned system
// at the origin gives exact zeros, and the angle must be exactly 0.
TEST(CoordConvert, PointOnTheAxisHasAngleZero) {
  const coord_sys_rec cs{11, 1, 1, 1, 20, 30, 40};
  const Point3 g = core::cylindrical_to_global(cs, 0.0, 77.0, 5.0);
  const Point3 l = core::global_to_local(cs, g[0], g[1], g[2]);
  EXPECT_NEAR(l[0], 0.0, kTol);
  EXPECT_NEAR(l[2], 5.0, kTol);
  const Point3 exact = core::global_to_local({11, 0, 0, 0, 0, 0, 0}, 0.0, 0.0, 5.0);
  EXPECT_EQ(exact[1], 0.0);
}

TEST(CoordConvert, OtherSystemsLeaveThePointAsItIs) {
  for (double type : {0.0, 12.0, 10.4})
    expect_near(core::global_to_local({type, 5, 6, 7, 10, 20, 30}, 1.5, -2.5, 3.5), {1.5, -2.5, 3.5});
  // The type is rounded: 10.6 is cylindrical.
  expect_near(core::global_to_local({10.6, 0, 0, 0, 0, 0, 0}, 0.0, 2.0, 1.0), {2.0, 90.0, 1.0});
}

TEST(CoordConvert, OntoSphereKeepsTheDirectionFromTheOrigin) {
  const coord_sys_rec cs{12, 1, -2, 3, 0, 0, 0};
  for (const Point3& p : {Point3{4, 2, -9}, Point3{1, -2, 3.5}, Point3{-7, 0.25, 3}}) {
    const Point3 s = core::onto_sphere(cs, p[0], p[1], p[2], 2.5);
    const Point3 d{s[0] - cs[1], s[1] - cs[2], s[2] - cs[3]};
    EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 2.5, kTol);
    // For the first point the offset is (3, 4, -12) with length 13, so each component is scaled by
    // 2.5 / 13.
    const Point3 e{p[0] - cs[1], p[1] - cs[2], p[2] - cs[3]};
    const double len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(d[k], e[k] / len * 2.5, kTol);
  }
  // The centre itself has no direction to keep; the expected point lies one radius along +x, 1 + 2
  // = 3.
  expect_near(core::onto_sphere(cs, 1, -2, 3, 2.0), {3.0, -2.0, 3.0});
}

}  // namespace
