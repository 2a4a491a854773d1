// The reading of the 12-character E12.5 fields of a result file gives what to_real gives for the
// same twelve characters, to the bit, and refuses what it refuses: for every mantissa under a set
// of exponents, for random fields of the form, and for each byte of a field replaced by any other.
// The sixteen-byte reading of the form (e12_plain) takes the fields the plain reading (e12_form)
// takes, with the same value to the bit, whatever the four bytes after the field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/e12_plain.h"
#include "core/number_parse.h"

namespace {

// e12_plain against e12_form on the twelve characters at f, followed by bytes of several kinds;
// false (reported) when they differ.
bool plain_same_as_form(const char* f) {
  double form = 0;
  const bool form_ok = core::e12_form(f, form);
  for (const char* tail : {"    ", "9E-9", "\xff\x80\x00\x01", "-.+E"}) {
    char g[16];
    std::memcpy(g, f, 12);
    std::memcpy(g + 12, tail, 4);
    double plain = -7.0;
    const bool plain_ok = core::e12_plain(g, plain);
    EXPECT_EQ(plain_ok, form_ok) << "'" << std::string(f, 12) << "'";
    if (plain_ok != form_ok) return false;
    if (plain_ok ? std::memcmp(&plain, &form, sizeof plain) != 0 : plain != -7.0) {
      ADD_FAILURE() << "'" << std::string(f, 12) << "': " << plain << " against " << form;
      return false;
    }
  }
  return true;
}

// e12_real against to_real on the twelve characters at f (and e12_plain against e12_form); false
// (reported) when they differ.
bool same_as_to_real(const char* f) {
  if (!plain_same_as_form(f)) return false;
  double fast = 0, plain = 0;
  const bool fast_ok = core::e12_real(f, fast);
  const bool plain_ok = core::to_real({f, 12}, plain);
  EXPECT_EQ(fast_ok, plain_ok) << "'" << std::string(f, 12) << "'";
  if (fast_ok && plain_ok) {
    EXPECT_EQ(std::memcmp(&fast, &plain, sizeof fast), 0) << "'" << std::string(f, 12) << "'";
  }
  return fast_ok == plain_ok && (!fast_ok || std::memcmp(&fast, &plain, sizeof fast) == 0);
}

TEST(E12Real, EveryMantissaReadsAsToRealReadsIt) {
  char f[16];
  for (const char* e : {"E+00", "E-01", "E-17", "E-18", "E+09", "E+27", "E+28", "E-99"})
    for (int m = 0; m < 1000000; ++m) {
      for (const char lead : {' ', '-'}) {
        std::snprintf(f, sizeof f, "%c%d.%05d%s", lead, m / 100000, m % 100000, e);
        if (!same_as_to_real(f)) return;  // the first differing field tells it
      }
    }
}

TEST(E12Real, RandomFieldsOfTheFormReadAsToRealReadsThem) {
  std::mt19937_64 gen(84);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-97, 97);
  char f[32];
  for (int k = 0; k < 300000; ++k) {
    std::snprintf(f, sizeof f, "%12.5E", mantissa(gen) * std::pow(10.0, exponent(gen)));
    ASSERT_EQ(std::strlen(f), 12u) << f;
    if (!same_as_to_real(f)) return;
  }
}

// Each byte of a field of the form replaced by every other byte: the form's checks refuse what is
// not of it (to_real then decides), with the bytes beside the field of any value.
TEST(E12Real, AnyByteChangedReadsAsToRealReadsIt) {
  for (const char* base : {" 1.00000E+00", "-5.99681E-02", " 9.99999E+22", "-0.00000E-99", " 3.14159E+05"}) {
    for (int at = 0; at < 12; ++at)
      for (int b = 0; b < 256; ++b) {
        char f[13];
        std::memcpy(f, base, 12);
        f[at] = char(b);
        f[12] = char(255 - b);
        if (!same_as_to_real(f)) return;
      }
  }
}

}  // namespace
