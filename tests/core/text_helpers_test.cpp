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
  // Byte by byte: a trail byte in A..Z is lowered too (the lowered texts only serve comparisons).
  EXPECT_EQ(lower_ascii("AZaz@[\x83\x41"), "azaz@[\x83\x61");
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
