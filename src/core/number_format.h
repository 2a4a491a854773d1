// Numbers to text, exact to the digit, and colour packing. Every deck writer, settings file and
// message turns numbers into text here, so that widths and roundings are the same everywhere.
// All functions are pure and total: NaN, infinities and extreme values give a defined text.
// Decimal roundings are made on the exact decimal value of the double, half away from zero.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// General format: at most 15 significant digits, trailing zeros and a trailing point removed,
// plain notation for 0 and for 0.0001 <= |v| < 1e15, else mantissa + "E" + exponent without plus
// sign or leading zeros (0.5, 0.333333333333333, 1E-5, 1.5E20, -3). NaN gives "NAN", the
// infinities "INF" and "-INF".
std::string float_to_str(double v);

// Integer n in a field of |k| characters: k > 0 fills with zeros after the sign, k < 0 with
// blanks before the sign; k = 0, a number too wide, or a fill over 15 gives the bare number.
std::string Num_keta(std::int32_t n, std::int32_t k);

// Node number right-aligned in 8 characters (numbers of 8 digits or more keep one leading blank);
// a negative number gives the empty text.
std::string henkan_nnn(std::int32_t nnn);

// Exponent text of 10 characters (6 digits, or 5 and the sign), one-digit exponent; |x| <= 1e-10
// is written as zero.
std::string henkan_xxx(double xxx);

// Exponent text of keta characters with a two-digit exponent; |x| <= 1e-100 is written as zero.
std::string henkan_xxx_k(double xxx, std::int32_t keta);

// Exponent text of keta characters with e2 exponent digits (widened for large magnitudes);
// e2 <= 0 gives the first keta characters of a fixed text with 10 decimals.
std::string henkan_xxx_keta_e2(double xxx, std::int32_t keta, std::int32_t e2);

// Fixed-point text with k decimals for values >= 0 and k - 1 for negative values.
std::string Sishago(double x1, std::int32_t k);

// source followed by a backslash and "n".
std::string change_to_Unix(const std::string& source);

// Colour value 0x00BBGGRR from components clamped to 0..255.
std::uint32_t RColor(std::int32_t r, std::int32_t g, std::int32_t b);
// As RColor from real components, clamped, then rounded half to even.
std::uint32_t RColord(double r, double g, double b);

// 1.0 for zero or positive x1 (and NaN), else -1.0.
double Sgn(double x1);

}  // namespace core
