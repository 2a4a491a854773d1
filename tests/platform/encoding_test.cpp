#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/utf16_units.h"
#include "platform_fixture.h"

using platform_test::u8s;

namespace {

struct Pair {
  std::string cp932;
  std::string utf8;
};

// Characters where code pages disagree most: the yen/backslash byte, the wave dash, NEC
// specials, half-width katakana, and a second byte equal to '\'.
const Pair kPairs[] = {
    {"plain ASCII 123", "plain ASCII 123"},
    {"\\", "\\"},
    {"表示関連", u8s(u8"表示関連")},
    {"ソ\\", u8s(u8"ソ\\")},
    {"～", u8s(u8"～")},
    {"①", u8s(u8"①")},
    {"ｱｲｳ", u8s(u8"ｱｲｳ")},
    {"節点 を設定　Task-2", u8s(u8"節点 を設定　Task-2")},
};

TEST(Encoding, ConvertsBothWays) {
  for (const Pair& p : kPairs) {
    EXPECT_EQ(platform::cp932_to_utf8(p.cp932), p.utf8) << p.utf8;
    EXPECT_EQ(platform::utf8_to_cp932(p.utf8), p.cp932) << p.utf8;
    EXPECT_EQ(platform::cp932_to_utf8_exact(p.cp932), p.utf8) << p.utf8;
    EXPECT_EQ(platform::utf8_to_cp932_exact(p.utf8), p.cp932) << p.utf8;
  }
}

TEST(Encoding, BadCp932BecomesQuestionMarkAndGoesOn) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"A\x82", "A?"},                         // lead byte cut off at the end
      {"\x82 A", "? A"},                       // lead byte followed by a blank
      {"\x82" "A", "?A"},                      // bad second byte: it is read again on its own
      {"\xFD\xFE\xFF" "b", "???b"},            // bytes that begin nothing
      {"\x95\x5C\x82", u8s(u8"表") + "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::cp932_to_utf8(c.in), c.out);
    EXPECT_FALSE(platform::cp932_to_utf8_exact(c.in).has_value());
  }
}

TEST(Encoding, BadOrForeignUtf8BecomesQuestionMark) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"a\xC3", "a?"},                                  // cut sequence at the end
      {"\xFF" "b", "?b"},                               // not UTF-8 at all
      {"x\xE3\x81" "y", "x?y"},                         // cut in the middle
      {u8s(u8"😀") + "z", "?z"},                        // one character CP932 lacks: one '?'
      {u8s(u8"é表"), "?表"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::utf8_to_cp932(c.in), c.out);
    EXPECT_FALSE(platform::utf8_to_cp932_exact(c.in).has_value());
  }
}

TEST(Encoding, EveryTwoByteInputGivesValidUtf8) {
  // Whatever bytes a file holds, the conversion ends and its result converts back.
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      std::string in{char(a), char(b)};
      std::string out = platform::cp932_to_utf8(in);
      ASSERT_FALSE(out.empty());
      ASSERT_TRUE(platform::utf8_to_cp932_exact(out).has_value()) << a << " " << b;
    }
  }
}

TEST(Encoding, SjisLeadBytes) {
  const std::pair<unsigned char, bool> cases[] = {
      {0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false}, {0xB1, false},
      {0xDF, false}, {0xE0, true}, {0xFC, true}, {0xFD, false}, {0x5C, false}, {'A', false}};
  for (auto [c, lead] : cases) EXPECT_EQ(platform::is_sjis_lead(c), lead) << int(c);
  // Every character of a real text: the first byte is a lead, the second is not examined.
  std::string text = "表示関連";
  for (std::size_t i = 0; i < text.size(); i += 2) EXPECT_TRUE(platform::is_sjis_lead(text[i]));
}

}  // namespace

// The script editor's offsets: UTF-16 units whatever the text's encoding; a character outside
// the basic plane is two units, and a position inside its pair goes to the pair's start.
TEST(Encoding, Utf16UnitsOfBothEncodings) {
  const std::string u8 = "ab\xF0\x9F\x98\x80" "c";
  EXPECT_EQ(platform::utf16_units_utf8(u8), 5);
  EXPECT_EQ(platform::utf16_units_utf8("\xE7\xAF\x80\xE7\x82\xB9"), 2);  // two kanji
  EXPECT_EQ(platform::utf8_offset_of_units(u8, 2), 2u);
  EXPECT_EQ(platform::utf8_offset_of_units(u8, 3), 2u);
  EXPECT_EQ(platform::utf8_offset_of_units(u8, 4), 6u);
  EXPECT_EQ(platform::utf8_offset_of_units(u8, 99), u8.size());
  EXPECT_EQ(platform::utf16_units_cp932("\x90\xDF\x93\x5F" "a"), 3);
  EXPECT_EQ(platform::utf16_units_cp932("a\x90"), 2);  // a lead byte at the end is one character
}
