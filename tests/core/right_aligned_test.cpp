// The eight-byte reading of the 7-character whole number fields of a result file gives what
// plain_int gives for the same seven characters, and takes every field of the form ccx writes
// (blanks, then digits): for every field over an alphabet of the bytes that matter, and for each
// byte of a field replaced by any other, whatever the byte after the field.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/number_parse.h"

namespace {

// right_aligned7 against plain_int on the seven characters at f (f[7] the byte after them);
// false (reported) when they differ.
bool same_as_plain_int(const char* f) {
  std::int64_t fast = -7, plain = -7;
  const bool fast_ok = core::right_aligned7(f, fast);
  const bool plain_ok = core::plain_int({f, 7}, plain);
  std::size_t blanks = 0;
  while (blanks < 7 && f[blanks] == ' ') ++blanks;
  bool form = blanks < 7;
  for (std::size_t k = blanks; k < 7; ++k) form = form && unsigned(f[k] - '0') < 10;
  const std::string text(f, 7);
  EXPECT_EQ(fast_ok, form) << "'" << text << "'";
  if (fast_ok) { EXPECT_TRUE(plain_ok && fast == plain) << "'" << text << "': " << fast << " against " << plain; }
  if (!fast_ok) { EXPECT_EQ(fast, -7) << "'" << text << "'"; }
  return fast_ok == form && (!fast_ok || (plain_ok && fast == plain)) && (fast_ok || fast == -7);
}

TEST(RightAligned7, EveryFieldOverTheBytesThatMatterReadsAsPlainIntReadsIt) {
  const char alphabet[] = {' ', '0', '1', '9', '+', '-', 'x', '\t', '/', ':'};
  constexpr int kSize = sizeof alphabet;
  char f[8];
  for (const char after : {' ', '5', '\n'}) {
    f[7] = after;
    for (int code = 0, last = kSize * kSize * kSize * kSize * kSize * kSize * kSize; code < last; ++code) {
      for (int k = 0, c = code; k < 7; ++k, c /= kSize) f[6 - k] = alphabet[c % kSize];
      if (!same_as_plain_int(f)) return;  // the first differing field tells it
    }
  }
}

TEST(RightAligned7, AnyByteChangedReadsAsPlainIntReadsIt) {
  for (const char* base : {"      1", "9999999", "  12345", "0000100", " 970299"}) {
    for (int at = 0; at < 8; ++at)
      for (int b = 0; b < 256; ++b) {
        char f[8];
        std::memcpy(f, base, 7);
        f[7] = char(255 - b);
        f[at] = char(b);
        if (!same_as_plain_int(f)) return;
      }
  }
}

}  // namespace
