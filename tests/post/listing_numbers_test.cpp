// The quick reading of listing numbers gives the value from_chars gives, to the bit, for every
// field it takes, and refuses what from_chars refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "post/listing_file.h"

namespace {

void expect_as_from_chars(const std::string& field) {
  double quick = 0, careful = 0;
  const bool quick_ok = post::to_real(field, quick);
  const bool careful_ok = core::from_chars_field(field, careful);
  ASSERT_EQ(quick_ok, careful_ok) << "'" << field << "'";
  if (quick_ok) { ASSERT_EQ(std::memcmp(&quick, &careful, sizeof quick), 0) << "'" << field << "' " << quick << " " << careful; }
}

TEST(ListingNumbers, RealsReadAsFromCharsReadsThem) {
  for (const char* f : {" 1.00000E+00", "-5.99681E-02", "12.5", "1.", ".5", "-0.0", "+3.5", "1E5", "1e+05", "  7  ",
                        "0.1", "9007199254740993", "90071992547409930.5", "1234567890123456789", "12345678901234567890",
                        "0000000000000000000001.5", "1.5E-23", "1.5E+22", "4.5E+300", "1.5E", "1.5E+", "E5", ".", "-",
                        "", "   ", "1.2.3", "1,5", "--1", "0x1p3", "nan", "1.5E+0005", "1.5D+05", "1 5"})
    expect_as_from_chars(f);
  // Fields as listings print them: fixed and exponent forms of random values, padded.
  std::mt19937_64 gen(17);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-30, 30), digits(0, 17), form(0, 2);
  char buf[64];
  for (int k = 0; k < 200000; ++k) {
    const double x = mantissa(gen) * std::pow(10.0, exponent(gen));
    const int d = digits(gen);
    switch (form(gen)) {
      case 0: std::snprintf(buf, sizeof buf, "%14.*E", d, x); break;
      case 1: std::snprintf(buf, sizeof buf, "%13.*f", d % 9, std::fmod(x, 1e6)); break;
      default: std::snprintf(buf, sizeof buf, " %.*g", d + 1, x); break;
    }
    expect_as_from_chars(buf);
    if (::testing::Test::HasFailure()) return;  // the first differing field tells it
  }
}

// A column test by the bytes reads as the compare of the columns did, at every column and width
// on lines shorter than, as long as and longer than the text.
TEST(ListingNumbers, ColumnTestsReadAsTheColumnCompare) {
  const std::string texts[] = {"  ***", "E       UX", "X"};
  int checked = 0;
  for (const std::string& line : {std::string(), std::string("  ***"), std::string("    E       UX   "),
                                  std::string("X"), std::string("  ** "), std::string("abc  ***E       UXX")}) {
    for (std::size_t c = 1; c <= line.size() + 2; ++c)
      for (std::size_t w = 0; w <= 12; ++w) {
        const std::string_view l = line;
        EXPECT_EQ(post::cols_are(l, c, w, "  ***"), post::cols(l, c, w) == texts[0]) << line << " " << c << " " << w;
        EXPECT_EQ(post::cols_are(l, c, w, "E       UX"), post::cols(l, c, w) == texts[1]) << line << " " << c << " " << w;
        EXPECT_EQ(post::cols_are(l, c, w, "X"), post::cols(l, c, w) == texts[2]) << line << " " << c << " " << w;
        checked += post::cols(l, c, w) == texts[0] || post::cols(l, c, w) == texts[1] || post::cols(l, c, w) == texts[2];
      }
  }
  EXPECT_GT(checked, 5);  // the lines do hold the texts at some columns
}

}  // namespace
