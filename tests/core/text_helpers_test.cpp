#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace core;

TEST(TextSearch, FindCountAndLocate) {
  struct Case {
    std::string buf, bufs;
    bool found;  // bufcheck_buf, case ignored
    std::int32_t count, first_of_last, last_of_last;
  } cases[] = {
      {"Nodes", "NODE", true, 0, 0, 0},
      {"abab", "ab", true, 2, 3, 4},
      {"aaaa", "aa", true, 2, 3, 4},  // counted without overlap, located with it
      {"aaa", "aa", true, 1, 2, 3},
      {"abc", "", true, 4, 4, 3},      // an empty text matches at every position
      {"", "", true, 1, 1, 0},
      {"ab", "abc", false, 0, 0, 0},  // longer than the text searched
      {"", "a", false, 0, 0, 0},
      {"xyz", "q", false, 0, 0, 0},
      {"x\x83\x5C" "ab", "\x5C" "a", true, 1, 3, 4},  // may start on a second byte
      {"テスト", "スト", true, 1, 3, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buf + " / " + c.bufs);
    EXPECT_EQ(bufcheck_buf(c.buf, c.bufs), c.found);
    EXPECT_EQ(bufcheck_bufi(c.buf, c.bufs), c.count);
    EXPECT_EQ(bufcheck_bufjs(c.buf, c.bufs), c.first_of_last);
    EXPECT_EQ(bufcheck_bufje(c.buf, c.bufs), c.last_of_last);
  }
}

TEST(TextSearch, CaseIgnoredOnlyForAsciiLetters) {
  EXPECT_TRUE(bufcheck_buf("Copyしない", "COPYしない"));
  EXPECT_FALSE(bufcheck_buf("ＡＢ", "ａｂ"));  // full-width letters keep their case
  EXPECT_EQ(bufcheck_bufi("ABab", "ab"), 1);
}

// Only single-byte letters lose their case: the second byte of a double-byte character (ア is
// 83 41, ヂ 83 61) is no letter and stays, while half-width katakana (A1-DF) and the bytes that
// lead nothing (80, A0, FD-FF) are single characters, so a capital after them is lowered.
TEST(TextSearch, LoweringLeavesDoubleByteCharactersWhole) {
  struct Case {
    std::string text, lowered;
  } cases[] = {
      {"AZaz@[`{", "azaz@[`{"},
      {"\x83\x41\x83\x61", "\x83\x41\x83\x61"},  // アヂ
      {"ABアCD", "abアcd"},
      // the first and last lead bytes of both ranges
      {"\x81\x5A\x9F\x41\xE0\x42\xFC\x43Z", "\x81\x5A\x9F\x41\xE0\x42\xFC\x43z"},
      {"\xB1" "A\xDF" "B\xA1" "C", "\xB1" "a\xDF" "b\xA1" "c"},  // half-width katakana
      {"\x80" "A\xA0" "B\xFD" "C\xFF" "D", "\x80" "a\xA0" "b\xFD" "c\xFF" "d"},
      {"A\x83", "a\x83"},              // a lead byte cut off at the end
      {"\x83\x83" "A", "\x83\x83" "a"},  // ャ then A: a lead byte pairs with one byte only
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(lower_ascii(c.text), c.lowered) << c.text;
  // Two names that differ only in a second byte are different texts to the search.
  EXPECT_FALSE(bufcheck_buf("アセット", "ヂセット"));
  EXPECT_FALSE(bufcheck_buf("ヂセット", "アセット"));
  EXPECT_TRUE(bufcheck_buf("セットAB", "セットab"));
  // The search itself still runs byte by byte and may start on a second byte.
  EXPECT_TRUE(bufcheck_buf("ヂ", "a"));
}

TEST(TextSearch, BufShortDropsOnlySingleByteBlanks) {
  EXPECT_EQ(buf_short(" a b  c "), "abc");
  EXPECT_EQ(buf_short("a　b"), "a　b");
  EXPECT_EQ(buf_short("   "), "");
  EXPECT_EQ(buf_short(""), "");
}

TEST(NumberTextChecks, Table) {
  // Columns: s, s1, 0_9, 1_9, 0_9_M, 0_9_PB, 1_0_9, 1_0_9_P, 1_0_9_PM.
  struct Case {
    std::string text;
    bool s, s1, d09, d19, m, pb, one, one_p, one_pm;
  } cases[] = {
      {"", true, false, false, false, true, false, false, false, false},
      {"0", true, true, true, false, true, true, true, true, true},
      {"000", true, true, true, false, true, true, false, false, false},
      {"19", true, true, true, true, true, true, false, false, false},
      {"10", true, true, true, false, true, true, false, false, false},
      {"05", true, true, true, false, true, true, false, false, false},
      {"--", false, false, false, false, true, false, false, false, false},
      {"5-3", false, false, false, false, true, false, false, false, false},
      {"-5", false, false, false, false, true, true, false, false, false},
      {"-", false, false, false, false, true, true, false, false, true},
      {".", false, false, false, false, false, false, false, true, true},
      {" 12", false, false, false, false, false, true, false, false, false},
      {" +7 ", false, false, false, false, false, true, false, false, false},
      {"1  2", false, false, false, false, false, true, false, false, false},
      {"1 2", false, false, false, false, false, false, false, false, false},
      {"5-", false, false, false, false, true, false, false, false, false},
      {"+-5", false, false, false, false, false, false, false, false, false},
      {"1.5", false, false, false, false, false, false, false, false, false},
      {"   ", false, false, false, false, false, false, false, false, false},
      {" ", false, false, false, false, false, false, false, false, false},
      {"  -3", false, false, false, false, false, true, false, false, false},
      {"１", false, false, false, false, false, false, false, false, false},  // full-width digit
      {std::string("5\0", 2), false, false, false, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    EXPECT_EQ(Intcheck_s(c.text), c.s);
    EXPECT_EQ(Intcheck_s1(c.text), c.s1);
    EXPECT_EQ(Intcheck_0_9(c.text), c.d09);
    EXPECT_EQ(Intcheck_1_9(c.text), c.d19);
    EXPECT_EQ(Intcheck_0_9_M(c.text), c.m);
    EXPECT_EQ(Intcheck_0_9_PB(c.text), c.pb);
    EXPECT_EQ(Intcheck1_0_9(c.text), c.one);
    EXPECT_EQ(Intcheck1_0_9_P(c.text), c.one_p);
    EXPECT_EQ(Intcheck1_0_9_PM(c.text), c.one_pm);
  }
}

}  // namespace
