// The reading of four node number fields of an element record at once (right_aligned7_four)
// takes them when right_aligned7 takes each of them, with the same values, and refuses them
// when it refuses any: for every form of a field in each of the four places, for numbers of
// every width, and whatever the bytes between and after the fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/e12_plain.h"
#include "core/number_parse.h"

#if defined(__SSE2__)
namespace {

// The four 7-character fields `f` ten apart, the bytes between and after them `gap`; false
// (reported) when the four-field read and right_aligned7 differ.
bool four_as_each(const std::string (&f)[4], char gap) {
  char line[48];
  std::memset(line, gap, sizeof line);
  for (int j = 0; j < 4; ++j) std::memcpy(line + 10 * j, f[j].data(), 7);
  bool each = true;
  std::int32_t want[4] = {};
  for (int j = 0; j < 4; ++j) {
    std::int64_t v = 0;
    each = core::right_aligned7(line + 10 * j, v) && each;
    want[j] = std::int32_t(v);
  }
  __m128i got = _mm_set1_epi32(-7);
  const bool four = core::right_aligned7_four(line, got);
  std::int32_t lanes[4];
  std::memcpy(lanes, &got, sizeof lanes);
  const bool same = four == each && (four ? std::memcmp(lanes, want, sizeof want) == 0
                                          : lanes[0] == -7 && lanes[1] == -7 && lanes[2] == -7 && lanes[3] == -7);
  if (!same)
    ADD_FAILURE() << "'" << f[0] << "' '" << f[1] << "' '" << f[2] << "' '" << f[3] << "' gap '" << gap << "': " << four << " "
                  << lanes[0] << " " << lanes[1] << " " << lanes[2] << " " << lanes[3] << " against " << each;
  return same;
}

TEST(RightAlignedFour, EachFormInEachPlaceReadsAsEachFieldReadsIt) {
  const char* forms[] = {"      1", "9999999", " 960394", "0000012", "1234567", "      0", "   12  ", "  12   ", "    -12",
                         "    +12", "       ", " 12 345", "\t    12", "    12\t", "   12x4", "    :12", "    /12", "   \xb1" "12",
                         "  1\0" "23", "-     1", "1      "};
  for (const char* form : forms)
    for (int at = 0; at < 4; ++at)
      for (const char gap : {' ', '9', '-', '\0'}) {
        std::string f[4] = {"    101", "   9802", "1000000", "      7"};
        f[at] = std::string(form, 7);
        if (!four_as_each(f, gap)) return;
      }
}

// Every field over an alphabet of the bytes that matter, in each place in turn.
TEST(RightAlignedFour, EveryFieldOverTheBytesThatMatterReadsAsEachFieldReadsIt) {
  const char alphabet[] = {' ', '0', '1', '9', '+', '-', 'x', '\t', '/', ':'};
  constexpr int kSize = sizeof alphabet;
  std::string f[4] = {"    101", "   9802", "1000000", "      7"};
  for (int code = 0, last = kSize * kSize * kSize * kSize * kSize * kSize * kSize; code < last; ++code) {
    std::string& at = f[code % 4];
    const std::string kept = at;
    for (int k = 0, c = code; k < 7; ++k, c /= kSize) at[std::size_t(6 - k)] = alphabet[c % kSize];
    if (!four_as_each(f, alphabet[code % kSize])) return;  // the first differing field tells it
    at = kept;
  }
}

TEST(RightAlignedFour, NumbersOfEveryWidthReadAsEachFieldReadsThem) {
  std::mt19937 gen(86);
  std::uniform_int_distribution<int> width(1, 7);
  for (int k = 0; k < 200000; ++k) {
    std::string f[4];
    for (auto& s : f) {
      long top = 1;
      for (int w = width(gen); w > 0; --w) top *= 10;
      char b[16];
      std::snprintf(b, sizeof b, "%7ld", std::uniform_int_distribution<long>(0, top - 1)(gen));
      s = b;
    }
    if (!four_as_each(f, char('0' + k % 10))) return;
  }
}

}  // namespace
#endif
