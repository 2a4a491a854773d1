/*
 * Pins down, as exact text, how the number formatting functions round, pad and choose between
 * fixed and exponent form. Most tests walk a local table of inputs and expected strings, and a
 * failing row prints its inputs. The width-bound exponent form is also compared with a slow
 * reference that rounds the full decimal expansion, over seeded random values at or beside a tie
 * and over small fractions that are exact ties. The general format is further checked by reading
 * its text back. Colour packing, sign and line-end helpers are covered by single expectations.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using core::float_to_str;
using core::henkan_nnn;
using core::henkan_xxx;
using core::henkan_xxx_k;
using core::henkan_xxx_keta_e2;
using core::Num_keta;
using core::Sishago;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A positive width fills with zeros after the sign, a negative one with spaces before it, and the
// sign counts towards the width: -42 at 5 gives "-0042". Text already as wide stays whole, and
// widths beyond 16 either way (20, -17) fill nothing.
TEST(NumKeta, FillsBySignOfWidth) {
  struct Case {
    std::int32_t n, k;
    const char* want;
  } cases[] = {
      {42, 5, "00042"},
      {42, -5, "   42"},
      {-42, 5, "-0042"},
      {-42, -5, "  -42"},
      {-5, 3, "-05"},
      {-5, 1, "-5"},
      {-5, -1, "-5"},
      {-5, -2, "-5"},
      {-5, -3, " -5"},
      {123456, 3, "123456"},
      {-123456, 3, "-123456"},
      {7, 16, "0000000000000007"},
      {7, -16, "               7"},
      {7, 20, "7"},
      {7, -17, "7"},
      {7, 0, "7"},
      {0, 3, "000"},
      {0, 1, "0"},
      {12345678, 8, "12345678"},
      {12345678, 7, "12345678"},
      {12345678, -8, "12345678"},
      {INT32_MIN, 12, "-02147483648"},
      {INT32_MIN, INT32_MIN, "-2147483648"},
      {INT32_MAX, INT32_MAX, "2147483647"},
      {INT32_MAX, -11, " 2147483647"},
  };
  for (const auto& c : cases) EXPECT_EQ(Num_keta(c.n, c.k), c.want) << c.n << " " << c.k;
}

// The field of eight always keeps one leading space, so an eight-digit number comes out nine wide
// instead of losing a digit. Negative numbers give an empty string.
TEST(HenkanNnn, RightAlignsInEight) {
  struct Case {
    std::int32_t n;
    const char* want;
  } cases[] = {
      {0, "       0"},        {5, "       5"},        {10, "      10"},
      {9999, "    9999"},     {1000000, " 1000000"},  {9999999, " 9999999"},
      {12345678, " 12345678"}, {INT32_MAX, " 2147483647"}, {-1, ""},
      {INT32_MIN, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(henkan_nnn(c.n), c.want) << c.n;
}

// Magnitudes as small as 1e-10 are written as zero without a sign. The exponent takes only the
// digits it needs, so 1e200 makes the text longer than the usual ten characters, while NAN and INF
// are right-aligned in ten.
TEST(HenkanXxx, SixDigitsOrFiveWithSign) {
  struct Case {
    double x;
    const char* want;
  } cases[] = {
      {123.456, "1.23456E+2"},
      {-0.000123, "-1.2300E-4"},
      {1e-11, "0.00000E+0"},
      {-1e-10, "0.00000E+0"},
      {0, "0.00000E+0"},
      {-0.0, "0.00000E+0"},
      {100.0625, "1.00063E+2"},  // exact tie, kept digit even: away from zero
      {-100.125, "-1.0013E+2"},
      {9.999996, "1.00000E+1"},  // carry raises the exponent
      {1e200, "1.00000E+200"},
      {-2.5e-300, "0.00000E+0"},
      {kNaN, "       NAN"},
      {-kInf, "      -INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(henkan_xxx(c.x), c.want) << c.x;
}

// Point, E, exponent sign and two exponent digits take five of the width, and a minus takes one
// more: 12 leaves seven digits for 1.5 and six for -1.5. A three-digit exponent is not paid for
// from the digits, so 1.1e-100 comes out 13 wide.
TEST(HenkanXxxK, WidthWithTwoDigitExponent) {
  struct Case {
    double x;
    std::int32_t keta;
    const char* want;
  } cases[] = {
      {1.5, 12, "1.500000E+00"},
      {-1.5, 12, "-1.50000E+00"},
      {1e-100, 12, "0.000000E+00"},
      {1.1e-100, 12, "1.100000E-100"},
      {2.675, 8, "2.67E+00"},  // stored as 2.67499999...: below the tie
      {2.675, 9, "2.675E+00"},
      {12345.678, 6, "1.2E+04"},  // fewer than two digits left: two are written
      {3.0, -50, "3.0E+00"},
      {kInf, 12, "         INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(henkan_xxx_k(c.x, c.keta), c.want) << c.x << " " << c.keta;
}

// With e2 above zero the mantissa gets what the width leaves after sign, point, E, exponent sign
// and exponent digits, so a longer exponent costs digits: 9.9996e9 at width 8 first has four
// digits, carries to exponent 10 and is written with three. With e2 at zero or below, the fixed
// text is cut to the width, not rounded again: 3.14159265 at 8 gives "3.141592".
TEST(HenkanXxxKetaE2, ExponentAndFixedForms) {
  struct Case {
    double x;
    std::int32_t keta, e2;
    const char* want;
  } cases[] = {
      {1234.5678, 8, 2, "1.23E+03"},
      {-1234.5678, 8, 2, "-1.2E+03"},
      {0, 8, 2, "0.00E+00"},
      {5e-100, 8, 2, "0.00E+00"},
      {2.5e-99, 8, 2, "2.50E-99"},
      {1e100, 8, 2, "1.0E+100"},
      {-1e100, 16, 2, "-1.00000000E+100"},
      {1.5e10, 8, 1, "1.50E+10"},
      {-1.5e10, 8, 1, "-1.5E+10"},
      {1.5, 8, 1, "1.500E+0"},
      {1e-9, 8, 1, "0.000E+0"},
      {1.1e-9, 8, 1, "1.100E-9"},
      {9.9996, 8, 2, "1.00E+01"},
      // A carry into the next exponent width widens the exponent and keeps the field width.
      {9.9996e9, 8, 1, "1.00E+10"},
      {-9.9996e9, 8, 1, "-1.0E+10"},
      {9.9996e99, 8, 2, "1.0E+100"},
      {9.9994e9, 8, 1, "9.999E+9"},
      {3.0e-5, 16, 3, "3.000000000E-005"},
      {1e-300, 16, 3, "1.000000000E-300"},
      {3.14159265358979, 8, 0, "3.141592"},
      // Exact ties go away from zero; values stored just below a tie go down.
      {0.0625, 7, 2, "6.3E-02"},
      {-0.0625, 8, 2, "-6.3E-02"},
      {1.125, 8, 2, "1.13E+00"},
      {2.675, 8, 2, "2.67E+00"},
      {1.005, 8, 2, "1.00E+00"},
      {1.115, 8, 2, "1.11E+00"},
      {1000000000000005.0, 20, 2, "1.00000000000001E+15"},
      {999999999999999.9, 20, 2, "1.00000000000000E+15"},
      // The fixed form: 10 significant digits and 10 decimals at most.
      {3.14159265358979, 20, 0, "3.1415926540"},
      {-3.14159265358979, 20, -1, "-3.1415926540"},
      {-3.14159265358979, 8, 0, "-3.14159"},
      {0.000123456789012345, 20, 0, "0.0001234568"},
      {4.9e-11, 20, 0, "0.0000000000"},
      {5e-11, 20, 0, "0.0000000001"},  // the double 5e-11 lies above the tie
      {-4e-11, 20, 0, "0.0000000000"},
      {1234567890.4, 30, 0, "1234567890.0000000000"},
      {9999999999.6, 30, 0, "1E10"},
      {12345678901.0, 30, 0, "1.23456789E10"},
      {0, 5, 0, "0.000"},
      {2.5, 0, 0, ""},
      {2.5, -3, 0, ""},
      {kNaN, 8, 0, "NAN"},
      {kNaN, 8, 2, "     NAN"},
      {-kInf, 8, 1, "    -INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(henkan_xxx_keta_e2(c.x, c.keta, c.e2), c.want) << c.x << " " << c.keta << " " << c.e2;
}

// Reference rounding on the full exact expansion, independent of the guard-digit shortcut.
std::string reference_exponent_form(double v, int p, int exp_digits) {
  // A double has at most 767 significant decimal digits, so 780 places after the point hold the
  // exact value, and the buffer has room for them with the exponent. The value must be finite,
  // since the loop below runs until it meets the 'e'.
  char buf[1000];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 780);
  std::string all;
  const char* q = buf;
  for (; *q != 'e'; ++q)
    if (*q != '.') all += *q;
  // to_chars writes no terminating null, so the exponent's text ends at res.ptr; stoi takes its
  // sign along.
  int exp = std::stoi(std::string(q + 1, static_cast<const char*>(res.ptr)));
  std::string d = all.substr(0, static_cast<std::size_t>(p));
  // One digit decides because the expansion is exact: 5 or more means half or above. Working on
  // the magnitude sends ties away from zero, so 0.0625 with p = 2 has digits 62 and then 5, and
  // becomes 63.
  if (all[static_cast<std::size_t>(p)] >= '5') {
    int i = p - 1;
    while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') d[static_cast<std::size_t>(i--)] = '0';
    // Every kept digit was a 9 and is now 0. A leading 1 with the exponent raised keeps the length
    // at p: 9.96 with p = 2 goes from 99 to 00 to 10, read as 1.0E+1.
    if (i < 0) {
      d[0] = '1';
      ++exp;
    } else {
      ++d[static_cast<std::size_t>(i)];
    }
  }
  // The exponent is padded to exp_digits but not cut when it is longer.
  std::string e = std::to_string(std::abs(exp));
  while (static_cast<int>(e.size()) < exp_digits) e.insert(0, "0");
  return std::string(v < 0 ? "-" : "") + d[0] + "." + d.substr(1) + "E" + (exp < 0 ? "-" : "+") + e;
}

TEST(HenkanXxxKetaE2, MatchesExactExpansionNearTies) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 rng(12345);
  std::uniform_int_distribution<int> exp10(-320, 300);
  std::uniform_int_distribution<int> digits(2, 17);
  std::uniform_int_distribution<std::int64_t> mant(1, 999999999999999999);
  for (int n = 0; n < 20000; ++n) {
    int p = digits(rng);
    // A decimal with p + 1 digits ending in 5 (a tie), or its neighbours in binary.
    std::int64_t m = mant(rng);
    // When m has fewer than p digits, substr returns them all and the closing 5 simply falls on an
    // earlier digit.
    std::string text = std::to_string(m).substr(0, static_cast<std::size_t>(p)) + "5e" +
                       std::to_string(exp10(rng));
    double v = std::strtod(text.c_str(), nullptr);
    // Long mantissas with exponents near 300 overflow to infinity, which the reference cannot
    // expand.
    if (!std::isfinite(v) || v == 0) continue;
    // By n % 3 the value is the double nearest the tie, the next one towards zero or the next one
    // up. The sign is flipped last, because a step towards kInf from a negative value would shrink
    // its magnitude.
    if (n % 3 == 1) v = std::nextafter(v, 0.0);
    if (n % 3 == 2) v = std::nextafter(v, kInf);
    if (n % 2) v = -v;
    // The width that leaves exactly p digits: three for point, E and exponent sign, three for the
    // exponent, one for a minus. With p = 2 and a negative value it is 9, as in "-6.3E-002". Three
    // exponent digits are enough for any double, so none widens the exponent.
    int keta = p + 3 + 3 + (v < 0);
    ASSERT_EQ(henkan_xxx_keta_e2(v, keta, 3), reference_exponent_form(v, p, 3)) << text << " p=" << p;
  }
  // Exactly representable ties: small dyadic values.
  for (int num = 1; num < 4000; num += 2) {
    // Dividing by 1024 is exact, and an odd numerator gives ten decimals ending in 5. The value is
    // therefore a true tie at one of the p tried: 1/1024 is 9.765625E-4, a tie at p = 6.
    double v = num / 1024.0;
    for (int p = 2; p <= 12; ++p)
      ASSERT_EQ(henkan_xxx_keta_e2(v, p + 6, 3), reference_exponent_form(v, p, 3)) << num << " p=" << p;
  }
}

// Fifteen significant digits with trailing zeros dropped, in fixed form from 0.0001 up to below
// 1E15. The form follows the rounded value: 999999999999999.9 rounds up to 1E15 and so takes an
// exponent.
TEST(FloatToStr, GeneralFormat) {
  struct Case {
    double x;
    const char* want;
  } cases[] = {
      {0.5, "0.5"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1e-5, "1E-5"},
      {-1.25e-7, "-1.25E-7"},
      {1.5e20, "1.5E20"},
      {-3, "-3"},
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {123456789012345.0, "123456789012345"},
      {123456789012345.6, "123456789012346"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E15"},
      {1e15, "1E15"},
      {1000000000000005.0, "1.00000000000001E15"},  // exact tie at the 16th digit
      {0.1 + 0.2, "0.3"},
      {1.005, "1.005"},
      {-123456.789, "-123456.789"},
      {1e300, "1E300"},
      {5e-324, "4.94065645841247E-324"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {kNaN, "NAN"},
      {kInf, "INF"},
      {-kInf, "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(float_to_str(c.x), c.want) << c.x;
}

TEST(FloatToStr, ReadsBackToFifteenDigits) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mant(-10.0, 10.0);
  std::uniform_int_distribution<int> exp10(-30, 30);
  for (int n = 0; n < 5000; ++n) {
    double v = mant(rng) * std::pow(10.0, exp10(rng));
    std::string s = float_to_str(v);
    double back = std::strtod(s.c_str(), nullptr);
    // Rounding to 15 digits is off by at most 5e-15 of the value, so 1e-14 leaves room for the
    // reading back.
    ASSERT_LE(std::fabs(back - v), std::fabs(v) * 1e-14) << s;
    // A double keeps 15 significant decimal digits, so formatting the value read back must give
    // the same text.
    ASSERT_EQ(float_to_str(back), s);
  }
}

TEST(Sishago, DecimalsGiveWayToSign) {
  struct Case {
    double x;
    std::int32_t k;
    const char* want;
  } cases[] = {
      {1.23456, 3, "1.235"},
      {1.2345, 3, "1.235"},
      {5, 3, "5.000"},
      {-5, 3, "-5.00"},
      {-1.23456, 3, "-1.23"},
      {-0.125, 3, "-0.13"},
      {0.05, 3, "0.050"},
      {9.9996, 3, "10.000"},
      {0, 3, "0.000"},
      {-0.001, 3, "0.00"},
      {0.0004, 3, "0.000"},
      {0.0005, 3, "0.001"},
      {2147483.647, 3, "2147483.647"},
      {5e9, 3, "5000000000.000"},  // beyond the 32-bit product: still the right text
      {-7.4, 1, "-7"},
      {7.45, 1, "7.5"},
      {7.5, 0, "8"},
      {-7.5, 0, "-8"},
      {kNaN, 3, "NAN"},
      {-kInf, 3, "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sishago(c.x, c.k), c.want) << c.x << " " << c.k;
}

TEST(ColourAndSign, PackClampAndRound) {
  // Each channel is clamped to 0..255 and the first argument lands in the lowest byte: 300, -5,
  // 128 become FF, 00, 80 and pack as 0x8000FF.
  EXPECT_EQ(core::RColor(300, -5, 128), 0x8000FFu);
  EXPECT_EQ(core::RColor(1, 2, 3), 0x030201u);
  EXPECT_EQ(core::RColor(INT32_MIN, INT32_MAX, 0), 0x00FF00u);
  // Here ties go to the even number, unlike in the text functions: 127.5 and 128.5 both give 128,
  // and 0.5 gives 0.
  EXPECT_EQ(core::RColord(127.5, 128.5, 0.5), 0x008080u);
  EXPECT_EQ(core::RColord(255.4, -3, 254.5), 0xFE00FFu);
  EXPECT_EQ(core::RColord(kNaN, kInf, -kInf), 0x00FF00u);
  // Zero of either sign counts as positive, so the result is never 0.
  EXPECT_EQ(core::Sgn(0), 1.0);
  EXPECT_EQ(core::Sgn(-0.0), 1.0);
  EXPECT_EQ(core::Sgn(-1e-300), -1.0);
  EXPECT_EQ(core::Sgn(3), 1.0);
  // What is appended is a backslash and the letter n, two characters, not a line feed.
  EXPECT_EQ(core::change_to_Unix("ab"), "ab\\n");
  EXPECT_EQ(core::change_to_Unix(""), "\\n");
}

}  // namespace

// Short fields take the shortest digits of the value; an exact tie still rounds away from zero,
// and a value just off a tie rounds to its side.
TEST(NumberFormat, ShortFieldsRoundTiesAwayFromZero) {
  struct Case {
    double v;
    int keta, e2;
    const char* text;
  };
  // Width 6 with a one-digit exponent leaves two digits. 9.95 is stored just below the tie and
  // gives 9.9, while 99.5 is exact, goes up and carries into 1.0E+2.
  const Case cases[] = {
      {1.25, 6, 1, "1.3E+0"},  {-1.25, 7, 1, "-1.3E+0"}, {0.125, 6, 1, "1.3E-1"},
      {1.2500000000000002, 6, 1, "1.3E+0"}, {1.2499999999999998, 6, 1, "1.2E+0"},
      {0.15, 6, 1, "1.5E-1"},  {9.95, 6, 1, "9.9E+0"},    {99.5, 6, 1, "1.0E+2"},
  };
  for (const Case& c : cases) EXPECT_EQ(core::henkan_xxx_keta_e2(c.v, c.keta, c.e2), c.text) << c.v;
}
