/*
 * Parses text fields as whole or real numbers, an empty optional marking failure; trimming is a
 * separate helper that these parses do not call.
 */
#include "post/field_numbers.h"

#include "core/number_parse.h"

namespace post {

std::string_view trimmed_field(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // Done after the blanks are cut, so " +12 " gives "12"; only one sign goes: "++5" leaves "+5".
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return s;
}

namespace {

template <class T>
std::optional<T> parse(std::string_view s) {
  T v{};
  if (!core::parse_field(s, v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::int64_t> field_whole(std::string_view s) { return parse<std::int64_t>(s); }
std::optional<double> field_real(std::string_view s) { return parse<double>(s); }

}  // namespace post
