// Numbers of the result readers' text fields: blanks (and tabs) around them allowed, a leading
// "+" allowed, nothing else after the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace post {

std::string_view trimmed_field(std::string_view s);
std::optional<std::int64_t> field_whole(std::string_view s);
std::optional<double> field_real(std::string_view s);

}  // namespace post
