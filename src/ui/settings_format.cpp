/*
 * Turns numbers into column-width settings text and parses such text back. The writers pad with
 * blanks or zeros, and some cut what is too long. The optional-returning readers give nullopt for
 * text they reject, leaving the fallback to the caller.
 */
#include "ui/settings_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "script/item_checks.h"

namespace ui {

namespace {

std::string magnitude_text(std::int32_t v) {
  // Widened before negating, since -2147483648 has no positive 32-bit counterpart.
  const long long m = v < 0 ? -static_cast<long long>(v) : v;
  return std::to_string(m);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string three_col(std::int32_t v) {
  std::string t = std::to_string(v);
  if (t.size() < 3) return std::string(3 - t.size(), ' ') + t;
  // Keeps the leading characters, sign included: 1234 gives "123", -1234 gives "-12".
  return t.substr(0, 3);
}

std::string four_col(std::int32_t v) {
  std::string t = magnitude_text(v);
  t = t.size() < 4 ? std::string(4 - t.size(), '0') + t : t.substr(0, 4);
  // The sign replaces the first character, keeping four columns: -5 gives "-005", but -1234 gives
  // "-234".
  if (v < 0) t[0] = '-';
  return t;
}

std::string int_to_buf(std::int32_t i, std::int32_t keta) {
  const std::string d = magnitude_text(i);
  // The sign counts towards keta, so -5 at 3 gives "-05"; longer numbers are never cut.
  long long pad = static_cast<long long>(keta) - static_cast<long long>(d.size()) - (i < 0 ? 1 : 0);
  pad = std::clamp(pad, 0LL, 64LL);
  return (i < 0 ? "-" : "") + std::string(std::size_t(pad), '0') + d;
}

std::string real10(double x) {
  if (!std::isfinite(x)) x = 0;
  x = std::clamp(x, -9.999e99, 9.9999e99);
  return core::henkan_xxx_k(x, 10);
}

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::int32_t> digits_value(std::string_view s) {
  if (!digits(s)) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    v = v * 10 + (c - '0');
    // Saturates at the 32-bit maximum; stopping here also keeps v from overflowing on long digit
    // runs.
    if (v > 2147483647LL) return 2147483647;
  }
  return std::int32_t(v);
}

std::optional<std::int32_t> whole_value(std::string_view s) {
  if (!script::Intcheck(std::string(s))) return std::nullopt;
  return int_value(s);
}

std::optional<double> real_value(std::string_view s) {
  if (!script::Floatcheck(std::string(s))) return std::nullopt;
  double v = 0;
  if (!core::parse_field(trimmed(s), v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::int32_t> int_value(std::string_view s) {
  std::int32_t v = 0;
  if (!core::parse_field(trimmed(s), v)) return std::nullopt;
  return v;
}

std::string_view cols(std::string_view s, std::size_t from, std::size_t n) {
  // from counts from 1; a range running past the end is shortened, and the result views s's own
  // characters.
  if (from < 1 || from > s.size()) return {};
  return s.substr(from - 1, n);
}

}  // namespace ui
