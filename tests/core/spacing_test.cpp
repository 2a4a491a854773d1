/*
 * Checks how graded_points spreads n points between x1 and x2, mostly through the n + 1 intervals
 * that they leave. A positive ratio grades from one end to the other and a negative one from both
 * ends towards the middle. A ratio of zero, or a count below one, gives no points.
 */
#include "core/spacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using core::graded_points;

// Intervals between x1, the points and x2.
std::vector<double> intervals(double x1, const std::vector<double>& p, double x2) {
  std::vector<double> d;
  double prev = x1;
  for (double v : p) d.push_back(v - prev), prev = v;
  d.push_back(x2 - prev);
  return d;
}

TEST(GradedPoints, RatioOneGivesEqualIntervals) {
  for (double r : {1.0, -1.0}) {
    const std::vector<double> p = graded_points(4, 2.0, 12.0, r);
    ASSERT_EQ(p.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(p[std::size_t(k)], 2.0 + 2.0 * (k + 1), 1e-12);
  }
}

TEST(GradedPoints, PositiveRatioIsGeometricWithFirstOverLast) {
  struct Case { std::int32_t n; double x1, x2, r; };
  // Three points leave 4 intervals, so ratio 4 makes each 4^(-1/3), about 0.63, of the one before.
  // The range from 10 down to 0 has negative intervals, but their quotients stay positive.
  for (const Case& c : {Case{3, 0.0, 10.0, 4.0}, Case{7, -5.0, 1.0, 0.2}, Case{1, 1.0, 2.0, 9.0}, Case{10, 10.0, 0.0, 3.0}}) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " r=" << c.r);
    const std::vector<double> d = intervals(c.x1, graded_points(c.n, c.x1, c.x2, c.r), c.x2);
    ASSERT_EQ(d.size(), std::size_t(c.n + 1));
    EXPECT_NEAR(d.front() / d.back(), c.r, 1e-12);
    for (std::size_t k = 1; k < d.size(); ++k) EXPECT_NEAR(d[k] / d[k - 1], d[1] / d[0], 1e-12);
  }
}

TEST(GradedPoints, NegativeRatioIsSymmetricAboutTheMiddle) {
  for (std::int32_t n : {1, 2, 5, 6}) {
    SCOPED_TRACE(testing::Message() << "n=" << n);
    const std::vector<double> p = graded_points(n, 1.0, 9.0, -3.0);
    ASSERT_EQ(p.size(), std::size_t(n));
    for (std::int32_t k = 0; k < n; ++k)
      EXPECT_NEAR(p[std::size_t(k)] - 1.0, 9.0 - p[std::size_t(n - 1 - k)], 1e-12);
    const std::vector<double> d = intervals(1.0, p, 9.0);
    for (std::size_t k = 1; k < d.size(); ++k) EXPECT_GT(d[k - 1], 0.0);
    const std::int32_t h = (n + 1) / 2;
    if (n % 2 == 0) {
      EXPECT_NEAR(d.front() / d[d.size() / 2], 3.0, 1e-12);
    } else {
      EXPECT_NEAR(p[std::size_t(h - 1)], 5.0, 1e-12);
      // An odd n has a point, not an interval, at the middle, so the full ratio is not reached.
      // For n = 5, h is 3 and the quotient is 3^(2/3), about 2.08.
      EXPECT_NEAR(d.front() / d[std::size_t(h - 1)], std::pow(3.0, double(h - 1) / h), 1e-12);
    }
  }
}

TEST(GradedPoints, NoGradingOrNoPoints) {
  EXPECT_TRUE(graded_points(5, 0.0, 1.0, 0.0).empty());
  EXPECT_TRUE(graded_points(0, 0.0, 1.0, 2.0).empty());
  EXPECT_TRUE(graded_points(-3, 0.0, 1.0, 2.0).empty());
}

}  // namespace
