#include "core/spacing.h"

#include <cmath>

namespace core {

std::vector<double> graded_points(std::int32_t n, double x1, double x2, double r) {
  std::vector<double> out;
  if (n <= 0) return out;
  if (r == -1.0) r = 1.0;
  const double a = std::fabs(r);
  if (r > 0) {
    // n + 1 intervals d, dq, ..., dq^n; the first is r times the last.
    out.resize(std::size_t(n));
    const double q = 1.0 / std::pow(a, 1.0 / n);
    double total = 0.0, term = 1.0;
    for (std::int32_t k = 0; k <= n; ++k, term *= q) total += term;
    const double d = (x2 - x1) / total;
    double sum = 0.0;
    term = 1.0;
    for (std::int32_t k = 1; k <= n; ++k, term *= q) {
      sum += d * term;
      out[std::size_t(k - 1)] = x1 + sum;
    }
  } else if (r < 0) {
    // Mirrored halves; with n odd the middle point is written last from the x2 side.
    out.resize(std::size_t(n));
    const bool odd = n % 2 == 1;
    const std::int32_t h = odd ? (n + 1) / 2 : n / 2;
    const double q = 1.0 / std::pow(a, 1.0 / h);
    double series = 0.0, term = 1.0;
    for (std::int32_t k = 0; k < h; ++k, term *= q) series += term;
    const double d = (x2 - x1) / (odd ? 2.0 * series : 2.0 * series + std::pow(q, h));
    double sum = 0.0;
    term = 1.0;
    for (std::int32_t k = 1; k <= h; ++k, term *= q) {
      sum += d * term;
      out[std::size_t(k - 1)] = x1 + sum;
      out[std::size_t(n - k)] = x2 - sum;
    }
  }
  return out;
}

}  // namespace core
