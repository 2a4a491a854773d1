/*
 * Checks how a script line is cut into the items of script_items, how shorthand such as a=1 is
 * rewritten into a command, and which lines are refused beforehand. Define_buf2x leaves its result
 * in the State, where check_cases compares the items, the emptiness of the slots after them and
 * the length of item 0. The slots are filled with old text before each case, since the same State
 * serves many lines in turn. Line_check is tested apart, by its return value, the error flag and
 * the message list.
 */
#include "script/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "support/test_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm2.h"

namespace {

using Items = std::vector<std::string>;

// The items the line left filled; every later item must be empty.
Items items_of(const State& st) {
  const auto& it = st.script.script_items;
  // Item 0 is kept even when it is empty, so a blank line compares equal to one empty item.
  int last = 20;
  while (last > 0 && it[std::size_t(last)].empty()) --last;
  return Items(it.begin(), it.begin() + last + 1);
}

// Old text in every slot exposes a slot that the tokenizer fails to clear.
void fill_items(State& st) {
  for (auto& s : st.script.script_items) s = "stale";
}

struct Case {
  const char* line;
  Items expected;
};

// The default index lets shorthand be rewritten; a negative one turns that off.
void check_cases(State& st, const std::vector<Case>& cases, std::int32_t index = 3) {
  for (const auto& c : cases) {
    fill_items(st);
    script::Define_buf2x(st, index, c.line);
    EXPECT_EQ(items_of(st), c.expected) << "line: " << c.line;
    for (int k = int(c.expected.size()); k <= 20; ++k)
      EXPECT_TRUE(st.script.script_items[std::size_t(k)].empty()) << c.line << " item " << k;
    EXPECT_EQ(st.script.len_buf[0], std::int32_t(st.script.script_items[0].size())) << c.line;
  }
}

// The mark chooses the inserted command: = gives temp, == gives para, << or >> gives changed_para.
// A single = wins over an arrow pair, so a<<b=1 assigns to a<<b, while a==b=c and a<<1<<2 stay
// uncut. A line that already starts with a command such as temp or if keeps its = as text.
TEST(Tokenizer, CutsCleansAndRewritesShorthandInEnglish) {
  auto st = make_test_state(100, true);
  check_cases(*st, {
      {"node, 1, 0.0, 0.0, 0.0", {"node", "1", "0.0", "0.0", "0.0"}},
      {"\tnode ,1", {"node", "1"}},
      {"a = b + 1", {"temp", "a", "b+1"}},
      {"a == 2", {"para", "a", "2"}},
      {"len << 5", {"changed_para", "len", "5"}},
      {"x>>3", {"changed_para", "x", "3"}},
      {"a　=　1", {"temp", "a", "1"}},
      {"a=1,2", {"temp", "a", "1", "2"}},
      {"a<<b=1", {"temp", "a<<b", "1"}},
      {"a==b=c", {"a==b=c"}},
      {"a<<1<<2", {"a<<1<<2"}},
      {"temp,a,b=1", {"temp", "a", "b=1"}},
      {"TEMP,a,b=1", {"TEMP", "a", "b=1"}},
      {"if,a=1,then,begin", {"if", "a=1", "then", "begin"}},
      {"変数,a,b=1", {"変数", "a", "b=1"}},
      {"node,1,0,0,0 ! first node", {"node", "1", "0", "0", "0"}},
      {"a=1 ! b=2", {"temp", "a", "1"}},
      // An = only after the first comma has no split position: an ordinary command line.
      {"x,y=1", {"x", "y=1"}},
      {"要素の選択,1", {"要素選択", "1"}},
      {"定数設定,a,1", {"パラメータ", "a", "1"}},
      {"パラの選択,1", {"パラの選択", "1"}},
      {"inputの選択,1", {"inputの選択", "1"}},
      {"", {""}},
      {"      ", {""}},
      {"　　", {""}},
  });
}

TEST(Tokenizer, JapaneseInterfaceInsertsJapaneseCommandWords) {
  auto st = make_test_state(100, false);
  check_cases(*st, {
      {"a = b + 1", {"変数", "a", "b+1"}},
      {"a == 2", {"パラメータ", "a", "2"}},
      {"len << 5", {"パラメーター警告", "len", "5"}},
  });
}

TEST(Tokenizer, NegativeIndexNeverRewrites) {
  auto st = make_test_state(100, true);
  check_cases(*st, {{"a = 1", {"a=1"}}, {"a==2", {"a==2"}}, {"x<<3", {"x<<3"}}}, -1);
}

// These functions may carry an = inside their arguments. Without the adjustment a=sessen,b=1 would
// count two = and stay unsplit, as a=foo,b=1 does. The function names match in either case.
TEST(Tokenizer, IntersectionAndTangentFunctionsAdjustTheEqualsCount) {
  auto st = make_test_state(100, true);
  check_cases(*st, {
      // Two = with one comma before the last count as one.
      {"a=sessen,b=1", {"temp", "a", "sessen", "b=1"}},
      {"a=foo,b=1", {"a=foo", "b=1"}},
      // One = after six commas counts as none, so the arrow pair decides.
      {"a<<kouten,1,2,3,4,5,b=1", {"changed_para", "a", "kouten", "1", "2", "3", "4", "5", "b=1"}},
      {"a<<koutx,1,2,3,4,5,b=1", {"a<<koutx", "1", "2", "3", "4", "5", "b=1"}},
      {"A=KOWTEN,b=1", {"temp", "A", "KOWTEN", "b=1"}},
  });
}

// A comma inside quotes is held as | while the line is cut and turned back afterwards, which is
// why a typed a|b comes out as a,b. A quoted + becomes the marker }${, and use_p records that.
TEST(Tokenizer, QuotedTextKeepsBlanksCommasAndMarksPlus) {
  auto st = make_test_state(100, true);
  check_cases(*st, {
      {"war,\"a, b + c\"", {"war", "\"a, b }${ c\""}},
      {"war,\"ポンプ,a|b\"", {"war", "\"ポンプ,a,b\""}},
      // A typed | at the end of an item stays.
      {"war,\"a\"|", {"war", "\"a\"|"}},
      // No shorthand for a line with quotes.
      {"a=\"x\"", {"a=\"x\""}},
      // A comment mark inside quotes is text; outside it ends the line.
      {"war,\"a!b\" ! note", {"war", "\"a!b\""}},
      {"要素の選択,\"a\"", {"要素選択", "\"a\""}},
  });
  script::Define_buf2x(*st, 0, "war,\"a + b\"");
  EXPECT_TRUE(st->script.use_p);
  // use_p describes the latest line: a + outside quotes has to clear the value left by the line
  // before.
  script::Define_buf2x(*st, 0, "war,a+b");
  EXPECT_FALSE(st->script.use_p);
}

TEST(Tokenizer, CommentLinesSetOnlyTheFirstTwoItems) {
  auto st = make_test_state(100, true);
  fill_items(*st);
  // The comment text loses its blanks but is not cut at the comma. Item 2 still holds old text
  // afterwards, so item 0 must be checked for ! before later items are used.
  script::Define_buf2x(*st, 4, "   ! Label 1, x");
  EXPECT_EQ(st->script.script_items[0], "!");
  EXPECT_EQ(st->script.script_items[1], "Label1,x");
  EXPECT_EQ(st->script.script_items[2], "stale");
  EXPECT_EQ(st->script.len_buf[0], 1);
}

TEST(Tokenizer, TwentyOneItemsAtMost) {
  auto st = make_test_state(100, true);
  // The line gets 26 fields, w and 1 to 25. Items 0 to 20 take the first 21; the rest is dropped,
  // not joined to the last item.
  std::string line = "w";
  Items expected{"w"};
  for (int k = 1; k <= 25; ++k) {
    line += "," + std::to_string(k);
    if (k <= 20) expected.push_back(std::to_string(k));
  }
  check_cases(*st, {{line.c_str(), expected}});
}

// In Shift-JIS 0x81 0x40 is the full-width blank, but here 0x82 0x81 is one character and 0x40 the
// next. The pair is taken out all the same, which leaves 0x82 before z.
TEST(Tokenizer, ByteTestsIgnoreCharacterBoundaries) {
  auto st = make_test_state(100, true);
  // 0x81 0x40 is dropped wherever it stands, also across a character boundary.
  check_cases(*st, {{"a,\x82\x81\x40z", {"a", "\x82z"}}});
}

TEST(Tokenizer, AnyBytesGiveADefinedResult) {
  auto st = make_test_state(100, true);
  // The text with a zero byte is built with its length 5, since a plain literal would end at the
  // zero.
  const std::vector<std::string> hostile = {
      "\"unbalanced, quote + here",
      "a=1\x83",
      "\x81",
      "\"",
      std::string(10000, ','),
      std::string(1 << 20, 'a'),
      std::string(1 << 20, '"'),
      std::string("a\0b,c", 5),
      "<<<<<<=====>>>>>>",
      "!!!!",
      "||||,\"|||\"",
  };
  for (const auto& line : hostile) {
    script::Define_buf2x(*st, 1, line);
    // A quoted + grows from one byte to the three of }${, hence the limit of three times the line.
    for (const auto& item : st->script.script_items) EXPECT_LE(item.size(), 3u * line.size());
  }
  script::Define_buf2x(*st, 1, std::string(10000, ','));
  EXPECT_EQ(items_of(*st), Items{""});
  script::Define_buf2x(*st, 1, std::string(1 << 20, 'a'));
  EXPECT_EQ(st->script.script_items[0].size(), std::size_t(1) << 20);
  EXPECT_EQ(st->script.len_buf[0], 1 << 20);
  // The quote stays open to the end: blanks stay, + is a marker, the comma is not a cut, and
  // item 0 gets no comma back.
  script::Define_buf2x(*st, 1, "\"a + b, c");
  EXPECT_EQ(items_of(*st), Items{"\"a }${ b| c"});
}

// The tokenizer writes }${ for a quoted +, so a typed one could not be told apart later. Behind !
// it is comment text and passes, as does the incomplete }$.
TEST(LineCheck, RefusesATypedPlusMarkerBeforeTheComment) {
  struct Check {
    const char* line;
    bool ok;
  };
  const Check checks[] = {
      {"war,}${", false},
      {"}${", false},
      {"node,1 ! }${", true},
      {"node,}${ ! x", false},
      {"ab", true},
      {"}$", true},
      {"node,1,2", true},
  };
  for (const auto& c : checks) {
    auto st = make_test_state(100, true);
    EXPECT_EQ(script::Line_check(*st, 7, c.line), c.ok) << c.line;
    EXPECT_EQ(st->script_error, !c.ok) << c.line;
    const auto& list = st->forms.form2.ListBox_Process.items;
    if (c.ok) {
      EXPECT_EQ(list.count(), 0) << c.line;
    } else {
      ASSERT_EQ(list.count(), 1) << c.line;
      // The message ends with the line index 7 passed to Line_check, and it is Japanese even
      // though the State is English.
      EXPECT_EQ(list[0], "エラー　}${　は利用できません。7");
    }
  }
}

}  // namespace
