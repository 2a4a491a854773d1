// The number encodings and form tests of the positional settings file: fixed-width integers,
// ten-column reals (always with a period) and the digits / whole-number / real tests by which
// the reader decides whether a field is applied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Right-aligned in 3 characters with leading blanks; 1000 and more keep their first three digits.
std::string three_col(std::int32_t v);
// Magnitude zero-padded to 4 (10000 and more keep the first four digits); a negative value has
// "-" as its first character ("-008").
std::string four_col(std::int32_t v);
// Zero-padded to keta characters; a negative value is "-" and the magnitude padded to keta-1.
std::string int_to_buf(std::int32_t i, std::int32_t keta);
// Ten-column exponent text ("1.2346E+02", "-1.235E+02", 0.0000E+00 for |x| <= 1e-100); a
// magnitude that would need three exponent digits is held at 9.9999E+99 so the columns stay.
std::string real10(double x);

// Not empty and every character a decimal digit.
bool digits(std::string_view s);
// The value of a digits text (saturated at the 32-bit maximum); nothing when not digits.
std::optional<std::int32_t> digits_value(std::string_view s);
// A whole number: optional blanks, an optional sign and digits, within 32 bits.
std::optional<std::int32_t> whole_value(std::string_view s);
// A real as the script's number test accepts it, converted without regard to the locale.
std::optional<double> real_value(std::string_view s);
// An integer where the writer always puts one: the number when the text holds one, else nothing.
std::optional<std::int32_t> int_value(std::string_view s);

// Characters [from, from + n) of s counted from 1, shorter or empty past the end.
std::string_view cols(std::string_view s, std::size_t from, std::size_t n);

}  // namespace ui
