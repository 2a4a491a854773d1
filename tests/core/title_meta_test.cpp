// The deck-title metadata field: written and read back to the same values, the coded fields,
// missing codes that keep their place, and old or broken titles.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/title_meta.h"

namespace {

using core::TitleMeta;
using core::TitleRead;
using core::TitleScriptValues;

// Each case is written, compared with the exact text, then read into a fresh TitleMeta. Thousands
// and hundreds are shortened (25000 to 25, 4500 to 45), and small codes become a letter after the
// number: pitch 3 with field 3 at 12 gives "12C". A code that has no letter drops only the letter
// or leaves the field empty, so later fields keep their place.
TEST(TitleMeta, WrittenAndReadBackTheSameValues) {
  struct Case {
    const char* name;
    std::int32_t node_k, field2, f8_a;
    double pitch, field3;
    TitleScriptValues v;
    const char* text;
  } cases[] = {
      {"all codes", 25000, 4500, 2, 3, 12, {1, 7, 3400, 0.25, 20.5, 210000, 1.15e-5, 0.3, 0.5, 2, 31000, 8},
       " Tv,25Y,45,12C,7,34,0.25,20.5,7B,2100,115,300,9,0.5B,31B,"},
      {"no pitch, no field-8 code, no MPA, no layout code", 25000, 4500, 0, 0, 0,
       {10001, 7, 3400, 0.25, 20.5, 210000, 1.15e-5, 0.3, 0.5, 7, 31000, 5},
       " Tv,25O,45,,7,34,0.25,20.5,,2100,115,300,9,0.5,31,"},
  };
  for (const auto& c : cases) {
    TitleMeta w;
    w.title_node_k = c.node_k;
    w.title_field2 = c.field2;
    w.title_f8_a = c.f8_a;
    w.qui_pitch_num = c.pitch;
    w.title_field3 = c.field3;
    w.qui_grp3_n = 3;
    w.qui_grp4_n = 4;
    w.qui_ast_count = 9;
    std::int32_t code = 0;
    const std::string text = core::Title_qv_ovant(w, c.v, code);
    EXPECT_EQ(text, c.text) << c.name;
    TitleMeta r;
    const TitleRead read = core::Read_title("TITLE=" + text, r);
    ASSERT_EQ(read.outcome, TitleRead::Outcome::ok) << c.name << " " << read.message;
    EXPECT_EQ(r.title_node_k, 25000) << c.name;
    // The base follows from field 1: the number in thousands, less 1000 for each place of the
    // letter in the alphabet, plus 221. "25Y" gives 25000 - 25000 + 221 = 221, and "25O" gives
    // 25000 - 15000 + 221 = 10221.
    EXPECT_EQ(r.title_node_base, c.v.node_s1 == 1 ? 221 : 10221) << c.name;
    EXPECT_EQ(r.title_field2, 4500) << c.name;
    EXPECT_EQ(r.qui_pitch_num, c.pitch) << c.name;
    EXPECT_EQ(r.title_field3, c.field3) << c.name;
    EXPECT_EQ(r.title_n4, 7) << c.name;
    EXPECT_EQ(r.title_k_tai, 3400) << c.name;
    EXPECT_EQ(r.stress_pressure, 0.25) << c.name;
    EXPECT_EQ(r.stress_ldcase_value, 20.5) << c.name;
    EXPECT_EQ(r.title_f8_a, c.f8_a) << c.name;
    EXPECT_EQ(r.title_f8_b, c.f8_a ? 7 : 0) << c.name;
    EXPECT_DOUBLE_EQ(r.stress_mat[0], 210000) << c.name;  // field 13 scales field 9 back
    EXPECT_DOUBLE_EQ(r.stress_mat[1], 1.15e-5) << c.name;
    EXPECT_DOUBLE_EQ(r.stress_mat[2], 0.3) << c.name;
    EXPECT_EQ(r.stress_mat[3], 0.5) << c.name;
    EXPECT_EQ(r.qui_ast_count, 9.0f) << c.name;
    EXPECT_EQ(r.title_jondo, 31000) << c.name;
    // Code 8 is written as B and comes back. Code 5 has no letter, so it is lost and reads as 0.
    EXPECT_EQ(r.title_jondo_code, c.v.jondo_2 == 8 ? 8 : 0) << c.name;
  }
}

TEST(TitleMeta, RealsKeepThePointWhateverTheLocale) {
  const char* had = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string that the pointer refers to.
  const std::string before = had ? had : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  TitleMeta w;
  w.title_node_k = 25000;
  TitleScriptValues v;
  v.node_s1 = 1;
  v.sui_atu_qqv = 0.25;
  v.MPA = 1;
  v.agousei = 1.5;
  std::int32_t code = 0;
  const std::string text = core::Title_qv_ovant(w, v, code);
  TitleMeta r;
  const auto read = core::Read_title(text, r);
  // Restored before the checks, so that neither their messages nor later tests run under the comma
  // locale.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_NE(text.find(",0.25,"), std::string::npos) << text;
  EXPECT_EQ(read.outcome, TitleRead::Outcome::ok);
  EXPECT_EQ(r.stress_pressure, 0.25);
  EXPECT_EQ(r.stress_mat[3], 1.5);
}

// Short and long forms of a number differ: "45" and "12" count hundreds, while "345" and "1234"
// stand as written. Likewise 115 and 300 are scaled to 0.0000115 and 0.3, but 8 and 0.3 are kept.
// Lower-case letters go on after Z, so "12a" has place 27 and base 12000 - 27000 + 221 = -14779. A
// bad number in field 2 leaves the base already read from field 1.
TEST(TitleMeta, ReaderFieldRules) {
  struct Case {
    const char* line;
    TitleRead::Outcome outcome;
    std::int32_t node_base, field2, k_tai;
    double mat1, mat2;
  } cases[] = {
      {"x,12a,45,,1,12,0,0,,0,115,300,0,", TitleRead::Outcome::ok, -14779, 4500, 1200, 0.0000115, 0.3},
      {"x,12a,345,,1,1234,0,0,,0,8,0.3,0,", TitleRead::Outcome::ok, -14779, 345, 1234, 8, 0.3},
      {" Tv,$45,,7,", TitleRead::Outcome::old_format, 0, 0, 0, 0, 0},  // field 1 written as "$"
      {"x,12A,4.5,", TitleRead::Outcome::bad_number, -14779 + 26000, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TitleMeta r;
    const auto read = core::Read_title(c.line, r);
    EXPECT_EQ(read.outcome, c.outcome) << c.line;
    EXPECT_EQ(r.title_node_base, c.node_base) << c.line;
    EXPECT_EQ(r.title_field2, c.field2) << c.line;
    EXPECT_EQ(r.title_k_tai, c.k_tai) << c.line;
    EXPECT_DOUBLE_EQ(r.stress_mat[1], c.mat1) << c.line;
    EXPECT_DOUBLE_EQ(r.stress_mat[2], c.mat2) << c.line;
  }
  // Field 9 without field 13 stays as written; with it, scaled back; fields 15.. reserved.
  TitleMeta r;
  core::Read_title("x,1A,0,,0,0,0,0,,2100,0,0,0,", r);
  EXPECT_EQ(r.stress_mat[0], 2100);
  core::Read_title("x,1A,0,,0,0,0,0,,2100,0,0,0,0.5A,3C,1,2,3,4,5,6,7,", r);
  EXPECT_EQ(r.stress_mat[0], 210000);
  // The letter's place times four: C is the third letter, so 12, as B gave 8 above.
  EXPECT_EQ(r.title_jondo_code, 12);
  EXPECT_EQ(r.reserved[5], 6);
  // The old-format text names the last character of field 1 and the line.
  core::TitleMeta o;
  EXPECT_EQ(core::Read_title("TITLE= Tv,$45,", o).message, "旧形式のデータです、再計算願います　bbuf[2]=5  TITLE= Tv,$45,");
  // Field 1 out of its range is written "$".
  TitleMeta w;
  std::int32_t code = 0;
  // Only the first member, node_s1, is set here; the rest keep their defaults.
  EXPECT_EQ(core::Title_qv_ovant(w, TitleScriptValues{1}, code).substr(0, 6), " Tv,$0");
  EXPECT_EQ(code, 0);
}

}  // namespace
