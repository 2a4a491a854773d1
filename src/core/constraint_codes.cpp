/*
 * Turns a card template's text into a decimal constraint code, and such a code into six direction
 * flags. define_ux_buf strips blanks, lets the solver code and the start of the line choose the
 * pattern, then scans the line; pair_code joins the two numbers found. define_ux reads the digits
 * back in any order.
 */
#include "core/constraint_codes.h"

#include <cmath>

namespace core {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }

// Whether s holds `pattern` at position p (0-based), letters compared in lower case.
bool holds_at(const std::string& s, std::size_t p, const std::string& pattern) {
  if (p + pattern.size() > s.size()) return false;
  for (std::size_t k = 0; k < pattern.size(); ++k)
    if (lower(s[p + k]) != lower(pattern[k])) return false;
  return true;
}

// j = 1 with k = 3 gives 31, which define_ux reads as directions 1 and 3; k = 0 adds nothing, so j
// = 123 stays 123.
std::int32_t pair_code(std::int32_t j, std::int32_t k) { return j == k ? j : 10 * k + j; }

}  // namespace

std::int32_t define_ux_buf(const std::string& buf, double solver_code, std::int32_t abaqus_bound_flag) {
  // 1. Blanks out.
  std::string s;
  s.reserve(buf.size());
  for (char c : buf)
    if (c != ' ') s += c;
  const long code = std::lround(std::fabs(solver_code));
  const bool nisa = code <= 5 && holds_at(s, 0, "n_num");
  const bool abaqus = code == 30 && abaqus_bound_flag == 1 && holds_at(s, 0, "n_num");
  const bool nei = code >= 10 && code <= 15 && holds_at(s, 0, "\"spc");
  if (!nisa && !abaqus && !nei) return 0;
  // 2-3. Positions 1 .. n - 3; the last match in scan order is the result.
  std::int32_t result = 0;
  // This bound keeps s[p + 1] readable; longer patterns are bounded in holds_at.
  for (std::size_t p = 0; p + 4 <= s.size(); ++p) {
    if (nisa) {
      if (holds_at(s, p, ",ux,")) result = 1;
      if (holds_at(s, p, ",uy,")) result = 2;
      if (holds_at(s, p, ",uz,")) result = 3;
      continue;
    }
    if (s[p] != '"' || s[p + 1] != ',') continue;
    const std::int32_t j_last = abaqus ? 3 : 321;
    const std::int32_t k_first = abaqus ? 1 : 0;
    // The comma after j stops 1 from matching 12, so at most one pair fits at a position.
    for (std::int32_t j = 1; j <= j_last; ++j)
      for (std::int32_t k = k_first; k <= 3; ++k)
        if (holds_at(s, p, "\"," + std::to_string(j) + "," + std::to_string(k))) result = pair_code(j, k);
  }
  return result;
}

std::array<std::uint8_t, 6> define_ux(std::int32_t nux) {
  std::array<std::uint8_t, 6> flags{};
  std::int64_t rest = nux;
  std::int64_t c = 1;
  for (int p = 1; p <= 6; ++p) {
    const std::int64_t lower_part = rest % (c * 10);
    const std::int64_t digit = lower_part / c;  // the p-th digit from the right
    rest -= lower_part;
    c *= 10;
    // Digits 0 and 7 to 9 name no direction, and a repeated digit sets its flag once.
    if (digit >= 1 && digit <= 6) flags[std::size_t(digit - 1)] = 1;
  }
  return flags;
}

}  // namespace core
