#include "core/panel_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/number_format.h"

namespace core::panel {

namespace {

double trunc_toward_zero(double y) { return std::trunc(y); }
double nearest_even(double y) { return std::nearbyint(y); }

std::string head(const std::string& s, std::int64_t n) {
  return n <= 0 ? std::string() : s.substr(0, std::size_t(n));
}

bool has_exponent(const std::string& s) { return s.find_first_of("eE") != std::string::npos; }

// Pads a cut general text to `length` the way the panel's boxes show decimals.
std::string pad(std::string t, std::int64_t d, std::int64_t length) {
  if (has_exponent(t)) return t;
  while (std::int64_t(t.size()) < length) t += std::int64_t(t.size()) == d ? ".0" : "0";
  return t;
}

}  // namespace

std::string Sishago(double x, std::int32_t k) {
  // NaN and infinities have no digits to count: their general text.
  if (!std::isfinite(x)) return core::float_to_str(x);
  if (x == 0) return "0." + std::string(std::size_t(std::max(k, 0)), '0');
  std::int64_t d = std::llabs(std::int64_t(trunc_toward_zero(std::log10(std::fabs(x)))) + 1);
  if (d == 0) d = 1;
  if (x < 0) ++d;
  // A fraction whose digit count reaches the decimals shows as zero: the boxes and the legend
  // keep their width instead of switching to an exponent text.
  if (std::fabs(x) < 1 && d >= k) return "0." + std::string(std::size_t(std::max(k, 0)), '0');
  const double p = std::pow(10.0, k);
  if (k == 0) return head(core::float_to_str(nearest_even(10 * x) / 10), d);
  const double r = p == 0 ? nearest_even(x) : nearest_even(x * p) / p;
  const std::string t = core::float_to_str(r);
  if (has_exponent(t)) return t;
  return pad(head(t, d + k + 1), d, d + k + 1);
}

std::string Sishagoxx(double x, std::int32_t k, std::int32_t m) {
  if (!std::isfinite(x)) return core::float_to_str(x);
  const std::int64_t d = std::fabs(x) <= 9 ? 1 : std::int64_t(trunc_toward_zero(std::log10(std::fabs(x)))) + 1;
  std::string prefix;
  if (x >= 0) {
    if (m - d > 0) prefix.assign(std::size_t(m - d), '0');
  } else {
    prefix = "-";
    if (m - d - 1 > 0) prefix.append(std::size_t(m - d - 1), '0');
  }
  return prefix + Sishago(std::fabs(x), k);
}

std::string Kirisute(double x, std::int32_t k) {
  if (!std::isfinite(x)) return core::float_to_str(x);
  std::int64_t d = 1;
  if (x != 0) {
    d = std::int64_t(trunc_toward_zero(std::log10(std::fabs(x)))) + 1;
    if (d < 1) d = 1;
    if (x < 0) ++d;
  }
  double r;
  std::int64_t length;
  if (k == 0) {
    r = trunc_toward_zero(10 * x) / 10;
    length = d;
  } else {
    const double p = std::pow(10.0, k);
    r = trunc_toward_zero(x * p) / p;
    length = d + k + 1;
  }
  return pad(head(core::float_to_str(r), length), d, length);
}

}  // namespace core::panel
