// Bar tubes: the octagon template, tube rings across the bar and the faces that replace the bar.
#include <gtest/gtest.h>

#include <cmath>

#include "core/bar_tubes.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "support/test_state.h"

namespace {

// Two nodes (numbers 11 and 12) and one face row for the bar, key 5, mark 1.
void bar_model(core::ModelTables& m, const double a[3], const double b[3]) {
  m.node_count = 2;
  for (int j = 0; j < 3; ++j) {
    m.node_xyz[1][j + 1] = a[j];
    m.node_xyz[2][j + 1] = b[j];
  }
  m.node_num[1] = 11;
  m.node_num[2] = 12;
  m.node_num_to_idx[11] = 1;
  m.node_num_to_idx[12] = 2;
  m.face_count = 1;
  m.face_list[1][0] = 5;
  m.face_flag[1][1] = 1;
}

TEST(BarTubes, RingsStandAcrossTheBarAndFacesReplaceIt) {
  struct Case {
    double b[3];
    int along;  // axis of the bar
  } cases[] = {{{0, 0, 10}, 2}, {{10, 0, 0}, 0}, {{0, 10, 0}, 1}, {{6, 8, 0}, -1}};
  const auto tube = core::Define_Barr_Moto(1000.0);  // radius 0.1
  for (const auto& c : cases) {
    auto st = make_test_state();
    auto& m = st->model;
    const double a[3] = {0, 0, 0};
    bar_model(m, a, c.b);
    std::int32_t points = 0;
    ASSERT_TRUE(core::Define_Barr(m, tube, 11, 12, 10.0, points));  // 100 pixels long
    EXPECT_EQ(points, 18);
    EXPECT_EQ(m.face_count, 8);
    const double len = std::hypot(c.b[0], c.b[1], c.b[2]);
    for (int k = 1; k <= 18; ++k) {
      const double* p = m.node_xyz[std::size_t(2 + k)];
      // Each ring point lies at the radius from the bar's axis, in a plane across it.
      const double along = (p[1] * c.b[0] + p[2] * c.b[1] + p[3] * c.b[2]) / len;
      const double r2 = p[1] * p[1] + p[2] * p[2] + p[3] * p[3] - along * along;
      // Along an axis the octagon keeps the template's radius; the rotations of an oblique bar
      // are not normalised and draw it thinner, still across the bar.
      if (c.along >= 0) {
        EXPECT_NEAR(std::sqrt(r2), 0.1, 1e-9) << k;
      } else {
        EXPECT_GT(std::sqrt(r2), 0.0) << k;
        EXPECT_LE(std::sqrt(r2), 0.1 + 1e-9) << k;
      }
      // Two pixels in from each end: 0.2 model units of a 10 long bar.
      EXPECT_NEAR(k <= 9 ? std::min(along, len - along) : std::min(along, len - along), 0.2, 1e-9) << k;
      if (c.along >= 0) {
        const double* first = m.node_xyz[std::size_t(k <= 9 ? 3 : 12)];
        EXPECT_NEAR(p[c.along + 1], first[c.along + 1], 1e-12) << "ring in a plane across axis " << c.along;
      }
    }
    for (int i = 1; i <= 8; ++i) {
      const std::int32_t* row = m.face_list[std::size_t(i)];
      EXPECT_EQ(row[0], 5);
      EXPECT_EQ(row[1], 2 + i);
      EXPECT_EQ(row[2], 3 + i);
      EXPECT_EQ(row[3], 12 + i);
      EXPECT_EQ(row[4], 11 + i);
      EXPECT_EQ(m.face_flag[std::size_t(i)][1], 1);
    }
  }
}

TEST(BarTubes, ShortAndZeroLengthBarsAndFullTables) {
  const auto tube = core::Define_Barr_Moto(1000.0);
  auto st = make_test_state();
  auto& m = st->model;
  const double a[3] = {0, 0, 0}, b[3] = {0, 0, 1};
  bar_model(m, a, b);
  std::int32_t points = 0;
  ASSERT_TRUE(core::Define_Barr(m, tube, 11, 12, 10.0, points));  // 10 pixels: the middle 60 %
  EXPECT_NEAR(m.node_xyz[3][3], 0.2, 1e-12);
  EXPECT_NEAR(m.node_xyz[12][3], 0.8, 1e-12);
  // A bar of no length: a degenerate tube at its point.
  bar_model(m, a, a);
  points = 0;
  ASSERT_TRUE(core::Define_Barr(m, tube, 11, 12, 10.0, points));
  EXPECT_NEAR(m.node_xyz[3][3], 0.0, 1e-12);
  // No room for the ring points: nothing changes.
  bar_model(m, a, b);
  points = std::int32_t(m.node_xyz.rows()) - 10;
  const std::int32_t before = points;
  EXPECT_FALSE(core::Define_Barr(m, tube, 11, 12, 10.0, points));
  EXPECT_EQ(points, before);
  EXPECT_EQ(m.face_count, 1);
}

}  // namespace
