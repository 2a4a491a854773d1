// English command words: the shared table, the comma form of every line, the line-by-line
// conversion with its indentation, and a converted Japanese script writing the same deck.
#include "script/english_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "script/script_state.h"
#include "support/saved_deck.h"
#include "support/test_state.h"

namespace {

std::string commas(int n) { return std::string(std::size_t(n), ','); }

TEST(EnglishWords, TableRowsAndTheFirstRowThatNamesAWordDecides) {
  EXPECT_EQ(script::henkanh(), 63);
  EXPECT_EQ(script::henkan().size(), 63u);
  struct Case {
    const char* ja;
    const char* en;
  } cases[] = {
      {"節点補間", "nodefill"},         {"輪郭補間", "shapefill"},       {"パラメータ変更_2", "change_para"},
      {"パラメーター変更", "change_para"}, {"警告表示", "warning"},       {"拘束条件", "DISP"},
      {"エラー表示", "ERROR"},          {"円筒系", "cylind_coordinate"}, {"Ｒカバー分割数", "rcover_ij"},
      {"要素のコピー", "elemcopy"},     {"節点", "node"},                {"要素", "elem"},
      // No working English form: the word stays, so the line still runs.
      {"要素属性ELF", "要素属性ELF"},   {"接続要素作成", "接続要素作成"},
      // Words no row names, and English words, stay.
      {"節点拘束", "節点拘束"},         {"node", "node"},                {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(script::english_word(c.ja), c.en) << c.ja;
}

TEST(EnglishWords, CommaFormOfEveryLine) {
  auto st = make_test_state();
  struct Case {
    const char* line;
    std::string out;
  } cases[] = {
      {"節点補間,1,2,5", "nodefill,1,2,5" + commas(10)},
      {"node,1,0,0,0", "node,1,0,0,0" + commas(9)},
      {"if,a>1,then,b=2", "if,a>1,then,b=2"},  // a command word of two bytes: as it was
      {"", ""},
      {"要素属性ELF,5", "要素属性ELF,5" + commas(12)},
      // A quoted plus comes back as a plus, not as the marker the check refuses.
      {"出力,\"a+b\"", "output,\"a+b\"" + commas(12)},
      // Items after the thirteenth are kept.
      {"要素,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "elem,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"},
  };
  for (const auto& c : cases) EXPECT_EQ(script::henkan_line(*st, 0, c.line), c.out) << c.line;
}

TEST(EnglishWords, OneLineToEnglish) {
  auto st = make_test_state();
  struct Case {
    const char* line;
    const char* out;
  } cases[] = {
      {"変数,x,5", "x=5"},
      {"x=5", "x=5"},
      {"変数,x,5,3", "temp,x,5,3"},
      {"節点,1,0,0,0,,,", "node,1,0,0,0"},
      {"節点,1,,0", "node,1,,0"},
      {"出力,\"a+b\"", "output,\"a+b\""},
      // Items 0 to 13 are joined: the arguments after the thirteenth are dropped.
      {"要素,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "elem,1,2,3,4,5,6,7,8,9,10,11,12,13"},
      {"要素,1,2,3,4,5,6,7,8,9,10,11,12,13", "elem,1,2,3,4,5,6,7,8,9,10,11,12,13"},
      {"if,n>=1,then,B=2", "if,n>=1,then,B=2"},
      {"if,n>=1,then,節点,1,0,0,0", "if,n>=1,then,node,1,0,0,0"},
      {"ab", "ab"},
      {"接続要素作成,1,2", "接続要素作成,1,2"},
  };
  for (const auto& c : cases) EXPECT_EQ(script::translate_english_buf(*st, c.line), c.out) << c.line;
}

// Only a loop and an if with begin as item 3 raise the level; every endif lowers it, so an if
// joined with and lowers the level below its own, and a level below 1 indents nothing.
TEST(EnglishWords, LoopsAndBeginBlocksAreIndentedCommentsStay) {
  auto st = make_test_state();
  std::vector<std::string> lines = {
      "loop,i=1,i=3,1",
      "  節点,i,0,0,0",
      "! label here",
      "if,a>1,and,b>1,then,begin",
      "変数,x,1",
      "endif",
      "loopend",
      "if,a>1,then,begin",
      "節点,9,0,0,0",
      "endif",
      "loop,j=1,j=2",
      "if,a>1,then,begin",
      "変数,y,1",
      "endif",
      "loopend",
      "end",
  };
  script::translate_english_lines(*st, lines);
  const std::vector<std::string> expect = {
      "loop,i=1,i=3,1",
      "   node,i,0,0,0",
      "! label here",
      "   if,a>1,and,b>1,then,begin",  // opens nothing
      "   x=1",
      "endif",                         // level 0
      "loopend",                       // level -1: no indentation
      "if,a>1,then,begin",             // opens: level 0
      "node,9,0,0,0",
      "endif",                         // level -1
      "loop,j=1,j=2",                  // opens: level 0
      "if,a>1,then,begin",             // opens: level 1
      "   y=1",
      "endif",
      "loopend",
      "end",
  };
  EXPECT_EQ(lines, expect);
}

// A Japanese example and its two English conversions write the same deck, byte for byte. (Kept
// under 20 lines: a run's node redraw at line 21 overflows in the headless view.)
TEST(EnglishWords, ConvertedExampleWritesTheSameDeck) {
  const std::string japanese =
      "計算ソフト,calculix,.inp\n"
      "変数,d,1\n"
      "節点,7,0,0,0\n節点,3,d,0,0\n節点,5,1,1,0\n節点,1,0,1,0\n"
      "節点,2,0,0,1\n節点,4,1,0,1\n節点,6,1,1,1\n節点,8,0,1,1\n"
      "要素属性番号,2\n"
      "要素,7,3,5,1,2,4,6,8\n"
      "! a comment\n"
      "節点選択,n,z,0\n"
      "節点出力カード,1,n_num+\",1,3\"\n"
      "要素選択,all\n"
      "要素出力カード,1,e_num+\",\"+elemn+\",\"+e_real,,,solid\n"
      "出力,\"** a+b\"\n"
      "end\n";
  auto convert = [&japanese](bool comma_form) {
    auto st = make_test_state();
    std::vector<std::string> lines;
    std::string text;
    for (std::size_t p = 0, q; p < japanese.size(); p = q + 1) {
      q = japanese.find('\n', p);
      lines.push_back(japanese.substr(p, q - p));
    }
    if (comma_form) {
      st->forms.form2.memo_macro.lines.assign(lines);
      script::henkan_text(*st);
      lines = st->forms.form2.memo_macro.lines.items();
    } else {
      script::translate_english_lines(*st, lines);
    }
    for (const auto& l : lines) text += l + "\n";
    return text;
  };
  const std::string comma = convert(true), english = convert(false);
  EXPECT_EQ(english.find("節点"), std::string::npos) << english;
  EXPECT_EQ(comma.find("要素"), std::string::npos) << comma;
  const SavedDeck original = save_deck("english_jp", japanese);
  const SavedDeck by_line = save_deck("english_en", english);
  const SavedDeck by_comma = save_deck("english_comma", comma);
  ASSERT_TRUE(original.result.ok);
  EXPECT_FALSE(original.deck.empty());
  EXPECT_EQ(by_line.deck, original.deck) << english;
  EXPECT_EQ(by_comma.deck, original.deck) << comma;
}

}  // namespace
