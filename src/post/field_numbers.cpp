#include "post/field_numbers.h"

#include <charconv>

namespace post {

std::string_view trimmed_field(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return s;
}

namespace {

template <class T>
std::optional<T> parse(std::string_view s) {
  s = trimmed_field(s);
  T v{};
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::int64_t> field_whole(std::string_view s) { return parse<std::int64_t>(s); }
std::optional<double> field_real(std::string_view s) { return parse<double>(s); }

}  // namespace post
