/*
 * Checks the two readers of an array reference such as ab[2][3]: Hai_to_Float gives the element's
 * value, Hai_to_Floatj the number of its slot. The tests run on a fixture whose slots hold 100
 * plus their own number, so a value read tells which slot it came from. Good references must leave
 * the error flag clear, also when they are reached through Buf_To_Float. Faulty ones must raise it
 * and list a message, whose wording depends on the reader and on the language of the state.
 */
#include "script/array_values.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "script/expression.h"
#include "script/names.h"
#include "support/probes.h"
#include "support/test_state.h"
#include "script/script_state.h"

namespace {

using script::Hai_to_Float;
using script::Hai_to_Floatj;

// Array "ab" with sizes 3 and 4 (two dimensions), every slot s holding 100 + s; array "c" of
// ten entries; array "big" of 15100 entries.
struct Arrays {
  std::unique_ptr<State> st;
  std::int32_t ab = 0, c = 0, big = 0;

  explicit Arrays(bool english = true) : st(make_test_state(100, english)) {
    auto& n = st->script.names;
    ab = script::add_script_array(*st, "ab");
    // Sizes come first and the last entry is the number of dimensions in use, so {3, 4, 0, 2} is 3
    // by 4 with the third size unused.
    n.script_array_dims[std::size_t(ab)] = {3, 4, 0, 2};
    c = script::add_script_array(*st, "c");
    n.script_array_dims[std::size_t(c)] = {10, 0, 0, 1};
    big = script::add_script_array(*st, "Big");
    n.script_array_dims[std::size_t(big)] = {15100, 0, 0, 1};
    // The fill covers the whole storage, slot 0 and the slots past the declared size included, so
    // a misplaced read shows up as a wrong number.
    for (std::int32_t a : {ab, c, big})
      for (std::size_t s = 0; s < n.script_array_values[std::size_t(a)].size(); ++s)
        n.script_array_values[std::size_t(a)][s] = 100.0 + double(s);
  }
};

// The slot in ab is first index * 4 + second index, without taking 1 off the first: ab[2][3] is 2
// * 4 + 3 = 11 and ab[1][1] is 5, so valid references start at slot 5. The index 2.5 counts as 2,
// giving 2 * 4 + 1 = 9.
TEST(ArrayValues, SlotsOfTwoDimensions) {
  Arrays t;
  struct Case {
    const char* ref;
    std::int32_t slot;
  };
  const Case cases[] = {{"ab[2][3]", 11}, {"ab[1][1]", 5}, {"ab[3][4]", 16}, {"ab[2.5][1]", 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(Hai_to_Float(*t.st, 1, t.ab, c.ref), 100.0 + c.slot) << c.ref;
    // Fractional indices are checked through the value reader alone.
    if (std::string(c.ref).find('.') == std::string::npos) {
      EXPECT_EQ(Hai_to_Floatj(*t.st, 1, t.ab, c.ref), c.slot) << c.ref;
    }
  }
  EXPECT_EQ(Hai_to_Float(*t.st, 1, t.big, "big[15100]"), 100.0 + 15100);
  EXPECT_EQ(Hai_to_Floatj(*t.st, 1, t.big, "big[15100]"), 15100);
  EXPECT_FALSE(t.st->script_error);
  EXPECT_EQ(listed(*t.st).count(), 0);
}

// One index text can name two elements: the value reader takes 1+2*3 as 9, the slot reader
// multiplies first and gets 7. Only with the inner brackets does the slot reader reach 9 too.
TEST(ArrayValues, IndexTextsFlatForValuesFullForSlots) {
  Arrays t;
  EXPECT_EQ(Hai_to_Float(*t.st, 1, t.c, "c[1+2*3]"), 109);  // (1+2)*3, left to right
  EXPECT_EQ(Hai_to_Floatj(*t.st, 1, t.c, "c[1+2*3]"), 7);
  EXPECT_EQ(Hai_to_Floatj(*t.st, 1, t.c, "c[(1+2)*3]"), 9);
  EXPECT_FALSE(t.st->script_error);
}

// With i = 2 the first text reads ab[2][3], 111, and adds 1. Names match whatever their case: AB
// finds "ab", and big finds the array added as "Big".
TEST(ArrayValues, ExpressionsReachElementsThroughTheTermEvaluator) {
  Arrays t;
  script::add_script_var(*t.st, "i", 2, {});
  EXPECT_EQ(script::Buf_To_Float(*t.st, 1, "ab[i][i+1]+1"), 112);
  EXPECT_EQ(script::Buf_To_Float(*t.st, 1, "AB[1][1]*2"), 210);
  EXPECT_EQ(script::Buf_To_Float(*t.st, 1, "big[15100]"), 15200);
  EXPECT_FALSE(t.st->script_error);
}

TEST(ArrayValues, FaultsOfTheValueReader) {
  struct Case {
    const char* ref;
    bool english;
    const char* message;
  };
  const Case cases[] = {
      {"ab", true, "ERROR、Wrong array definition"},
      {"ab", false, "エラー、配列に問題があります。ディメンジョンが、０です。"},
      {"ab[1][2][3][4]", true, "ERROR、Wrong array definition  Number of array exceed limitation."},
      {"ab[1][2][3][4]", false, "エラー、配列に問題があります。ディメンジョンが、４以上です。"},
      {"ab[2]", true, "ERROR、Wrong array definition"},
      {"ab[1][1][1]", false, "エラー、配列に問題があります。定義された配列数と不一致です。"},
      {"ab[0][1]", true, "ERROR、Wrong array definition0ab[0][1]"},
      {"ab[1][-2]", false, "エラー、配列に問題があります。-2ab[1][-2]"},
      {"ab[4][1]", true, "ERROR、Wrong array definition Number of array exceed limitation."},
      {"ab[1][5]", false,
       "エラー、配列に問題があります。定義した容量を越えています。k,jdim=2,2 ab[1][5]"},
  };
  for (const auto& c : cases) {
    // A new fixture for each case, since the flags and the listed message of one fault would
    // otherwise carry over and spoil the count of exactly one.
    Arrays t(c.english);
    EXPECT_EQ(Hai_to_Float(*t.st, 3, t.ab, c.ref), kUndefined) << c.ref;
    EXPECT_TRUE(t.st->script_error && t.st->stop_flag) << c.ref;
    ASSERT_EQ(listed(*t.st).count(), 1) << c.ref;
    EXPECT_EQ(listed(*t.st)[0], c.message) << c.ref;
  }
}

TEST(ArrayValues, FaultsOfTheSlotReader) {
  struct Case {
    const char* ref;
    bool english;
    const char* message;
  };
  const Case cases[] = {
      {"ab", true, "ERROR ERROR Wrong dimention ab"},
      {"ab", false, "エラー、配列に問題があります。ab"},
      {"ab[1][2][3][4]", true, "ERROR ERROR Wrong dimention ab[1][2][3][4]"},
      {"ab[2]", true, "ERROR ERROR Wrong dimention "},
      {"ab[2]", false, "エラー、配列に問題があります。定義された配列数と不一致です。"},
      {"ab[0][1]", true, "ERROR ERROR Wrong dimention Dimention=0"},
      {"ab[1][0]", false, "エラー、配列に問題があります。配列数＝0"},
      {"ab[4][1]", true, "ERROR ERROR Wrong dimention Dimention=3 Dimention=4"},
      {"ab[1][9]", false, "エラー、配列数が不足です。宣言数＝4 使用配列数＝9"},
  };
  for (const auto& c : cases) {
    Arrays t(c.english);
    const std::int32_t s = Hai_to_Floatj(*t.st, 3, t.ab, c.ref);
    // No particular number is promised after a fault, only one outside 1..15100, the range of the
    // largest array here, so a caller can tell it from a slot.
    EXPECT_TRUE(s < 1 || s > 15100) << c.ref;
    EXPECT_TRUE(t.st->script_error) << c.ref;
    ASSERT_EQ(listed(*t.st).count(), 1) << c.ref;
    EXPECT_EQ(listed(*t.st)[0], c.message) << c.ref;
  }
}

TEST(ArrayValues, FaultyIndexTextIsReportedByTheEvaluator) {
  Arrays t;
  EXPECT_EQ(Hai_to_Float(*t.st, 3, t.c, "c[zz]"), kUndefined);
  ASSERT_GE(listed(*t.st).count(), 1);
  // Only the start of the first message is compared, and more messages may follow it, unlike the
  // faults above that list exactly one.
  EXPECT_EQ(listed(*t.st)[0].rfind("Error Error   Parametor or Temporary zz", 0), 0u);
}

}  // namespace
