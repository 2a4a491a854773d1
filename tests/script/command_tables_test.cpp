#include "script/command_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/state.h"
#include "script/dispatch.h"
#include "script/messages.h"
#include "support/test_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm2.h"

namespace {

using script::Action;
using script::CommandWord;
using script::Match;

CommandWord word_of(const std::string& w) { return CommandWord{w, {}, true}; }

struct Case {
  const char* word;
  bool found;
  std::int32_t row;
  Action action;
};

void expect_cases(const Case* begin, const Case* end, bool japanese) {
  for (const Case* c = begin; c != end; ++c) {
    const std::string w = c->word;
    const auto hit = japanese ? script::match_japanese(word_of(w)) : script::match_english(word_of(w));
    EXPECT_EQ(hit.found, c->found) << w;
    if (!hit.found || !c->found) continue;
    EXPECT_EQ(hit.row, c->row) << w;
    EXPECT_EQ(script::action_name(hit.action), script::action_name(c->action)) << w;
  }
}

TEST(CommandTables, EnglishWordsFindTheirRowInOrder) {
  const Case cases[] = {
      {"loopend2", true, 1, Action::LoopEnd},
      {"Group_A", true, 2, Action::Group},
      {"change_file_name", true, 3, Action::OutputFileChange},
      {"!", true, 4, Action::Comment},
      {"para_draw", true, 5, Action::ParaDraw},
      {"drawmetor", true, 6, Action::ParaDraw},
      {"draw", true, 9, Action::Draw},
      {"warning", true, 11, Action::MessageCommand},
      {"ERROR", true, 11, Action::MessageCommand},
      {"input_file", true, 13, Action::InputFile},
      {"cylind_coordinate", true, 17, Action::CylindricalSystem},
      {"fcoordinate", true, 19, Action::InterpolationAxis},
      {"FCOORDINATE", false, 0, {}},  // tested as written
      {"tolerance", true, 28, Action::Tolerance},
      {"Tolerance", false, 0, {}},  // tested as written
      {"set_solver", true, 24, Action::Solver},
      {"changed_para", true, 27, Action::Replace},
      {"para_change", true, 32, Action::ParameterChange},
      {"change_para", true, 33, Action::ParameterChange},
      {"para", true, 34, Action::Parameter},
      {"NODE", true, 35, Action::NodeDefine},
      {"Node", true, 35, Action::NodeDefine},
      {"nodesel", true, 36, Action::NodeSelect},
      {"node_copy", true, 38, Action::NodeCopy},
      {"moveNode", true, 44, Action::NodeMove},
      {"ソリッド要素マージ", true, 45, Action::ElemMerge},
      {"symmcopy", true, 46, Action::SymmetricCopy},
      {"elemcopy_reverse", true, 48, Action::Reverse},  // the reverse row comes first
      {"elemcopy", true, 49, Action::ElemCopy},
      {"real", true, 50, Action::PropertyNumbers},
      {"要素並替", true, 54, Action::ElemOrder},
      {"set_menu", true, 56, Action::OutputMenu},
      {"format", true, 57, Action::DigitFormat},
      {"short_cut", true, 12, Action::ShortCut},
      {"shortcut", true, 58, Action::ShortCut},
      {"data_version", true, 59, Action::DataVersion},
      {"sversion", true, 10, Action::ScriptVersion},
      {"rcover_ij", true, 62, Action::CylinderDivision},
      {"flatsurface", true, 64, Action::FlatSurface},
      {"FlatSurface", false, 0, {}},
      {"output_elem", true, 65, Action::ElementOutput},
      {"output_elem_card", true, 67, Action::ElemCardEntry},
      {"output_node_card", true, 66, Action::NodeCardEntry},
      {"OUTPUT", true, 68, Action::TextOutput},
      {"output_node", true, 69, Action::EnglishNodeOutput},
      {"output_nisa", true, 70, Action::EnglishNisaOutput},
      {"connect", false, 0, {}},
      {"節点", false, 0, {}},
  };
  expect_cases(std::begin(cases), std::end(cases), false);
}

TEST(CommandTables, JapaneseWordsFindTheirRowAndSubTest) {
  const Case cases[] = {
      {"loopend", true, 1, Action::LoopEnd},
      {"LOOP3", true, 2, Action::LoopNothing},
      {"警告表示", true, 3, Action::MessageCommand},
      {"エラー", true, 3, Action::MessageCommand},
      {"パラメーター", true, 6, Action::Parameter},  // 12 bytes
      {"パラメータ", true, 6, Action::Parameter},    // 10 bytes
      {"パラメータ変更", true, 6, Action::ParameterChange},
      {"パラメータ変更_2", true, 6, Action::ParameterChangeNumbered},
      {"パラメータ変更3", true, 6, Action::ParameterChangeNumbered},
      {"パラメータファイル名", true, 6, Action::ParamFile},
      {"パラメータ図示", true, 6, Action::ParaDraw},
      {"パラメーター警告", true, 6, Action::Replace},
      {"ファイル入力", true, 9, Action::InputFile},
      {"ファイル名変更", true, 9, Action::OutputFileChange},
      {"節点拘束", true, 11, Action::Constraint},
      {"全体座標", true, 12, Action::GlobalSystem},
      {"円筒系", true, 14, Action::CylindricalSystem},
      {"円筒座標", true, 14, Action::OldCylindricalSystem},
      {"円筒カバー分割数", true, 14, Action::CylinderDivision},
      {"選択許容値", true, 15, Action::Tolerance},  // third and fourth characters
      {"座標許容値", true, 15, Action::Tolerance},
      {"許容座標値", true, 15, Action::Tolerance},
      {"スムージング", true, 16, Action::Smoothing},
      {"スクリプトバージョン", true, 17, Action::ScriptVersion},
      {"材料番号", true, 18, Action::MaterialNumbers},
      {"定数設定", true, 20, Action::Parameter},
      {"定数置換", true, 20, Action::Replace},
      {"配列並替", true, 21, Action::ArraySort},
      {"変数", true, 22, Action::Variable},
      {"節点選択", true, 23, Action::NodeSelect},
      {"節点", true, 23, Action::NodeDefine},
      {"節点移動", true, 23, Action::NodeMove},
      {"節点のコピー", true, 23, Action::NodeCopy},
      {"elemsel", true, 24, Action::ElemSelect},
      {"ELEM", true, 24, Action::ElemDefine},
      {"要素反転", true, 24, Action::Reverse},
      {"要素属性ELF", true, 24, Action::PropertyNumbers},
      {"要素チェック", true, 24, Action::ElemCheck},
      {"ソリッド要素削除", true, 25, Action::ElemMerge},
      {"輪郭補間", true, 26, Action::ShapeFill},
      {"symmcopy", true, 27, Action::SymmetricCopy},
      {"QV-Ovant入力", true, 30, Action::QvOvantPrep},
      {"部位設定キー", true, 36, Action::ParameterChange},
      {"Rカバー分割数", true, 38, Action::CylinderDivision},
      {"Rカバー", true, 38, Action::RCover},
      {"Ｒカバー", true, 38, Action::RCover},
      {"角カバ", true, 39, Action::CornerCover},
      {"2次要素作成", true, 43, Action::SecondOrder},
      {"２次", true, 43, Action::SecondOrder},
      {"二次要素", true, 43, Action::SecondOrder},
      {"要素出力", true, 44, Action::ElementOutput},
      {"節点出力カード", true, 44, Action::ElementOutput},
      {"出力メニュー表示", true, 45, Action::OutputMenu},
      {"節点出力", true, 46, Action::JapaneseOutputBranch},
      {"出力", true, 46, Action::JapaneseOutputBranch},
      // Alternative spellings known elsewhere, and English words, are not in this table.
      {"節点の選択", false, 0, {}},
      {"要素のコピー", false, 0, {}},
      {"節点の移動", false, 0, {}},
      {"補間座標", false, 0, {}},
      {"定数", false, 0, {}},
      {"パラメーターファイル", false, 0, {}},
      {"重複節点削除", false, 0, {}},  // named in the node row, which needs 節点 first
      {"elemcopy_reverse", false, 0, {}},
      {"node", false, 0, {}},
      {"connect", false, 0, {}},
  };
  expect_cases(std::begin(cases), std::end(cases), true);
}

// After an if line has put its command into the items, the Japanese word w stays "if": the
// tests on w no longer match while the byte tests see the new word.
TEST(CommandTables, JapaneseTestsOnWSeeIfAfterAnIfLine) {
  const CommandWord elem{"elem", "if", false};
  EXPECT_FALSE(script::match_japanese(elem).found);
  const CommandWord kanji{"要素反転", "if", false};
  const auto hit = script::match_japanese(kanji);
  ASSERT_TRUE(hit.found);
  EXPECT_EQ(hit.action, Action::Reverse);
  // A loopend that an if line put there still gets its end test, as in the English table.
  const CommandWord loopend{"loopend", "if", false};
  EXPECT_EQ(script::match_japanese(loopend).action, Action::LoopEnd);
  const CommandWord loop{"loop", "if", false};
  EXPECT_EQ(script::match_japanese(loop).action, Action::LoopNothing);  // first four bytes
}

// A declined action lets the English dispatcher go on after its row.
TEST(CommandTables, EnglishMatchGoesOnFromTheNextRow) {
  const auto first = script::match_english(word_of("output_elem"));
  ASSERT_TRUE(first.found);
  EXPECT_EQ(first.row, 65);
  EXPECT_FALSE(script::match_english(word_of("output_elem"), first.next).found);
  const auto war = script::match_english(word_of("warning"));
  EXPECT_EQ(script::english_table()[war.next].row, 12);  // past both alternatives of row 11
}

// A word that shows a row's test: its word, prefix and suffix joined, or a suffix after a
// letter. No earlier row may catch it.
std::string english_sample(const script::EnglishRow& r) {
  if (r.test.match == Match::PrefixSuffix) return std::string(r.test.a) + std::string(r.test.b);
  if (r.test.match == Match::Suffix) return "x" + std::string(r.test.a);
  return std::string(r.test.a);
}

TEST(CommandTables, EveryEnglishRowIsReachable) {
  for (const auto& r : script::english_table()) {
    const std::string w = english_sample(r);
    const auto hit = script::match_english(word_of(w));
    ASSERT_TRUE(hit.found) << w;
    EXPECT_EQ(hit.row, r.row) << w;
    EXPECT_EQ(hit.action, r.action) << w;
  }
}

// Words of every row and sub-test of the Japanese table.
struct Sample {
  const char* word;
  std::int32_t row;
};
const Sample kJapaneseSamples[] = {
    {"loopend1", 1}, {"loop9", 2}, {"警告", 3}, {"エラ", 3}, {"管の選択", 4}, {"最短補間", 5},
    {"パラメータ", 6}, {"パラメータ変更", 6}, {"パラメータ変更-1", 6},
    {"パラメータファイル名", 6}, {"パラメータ図示", 6}, {"パラメータ警告", 6},
    {"ボタン名", 7}, {"アイテム", 8}, {"ファイル入力", 9}, {"ファイル名_変更", 9},
    {"項目設定", 10}, {"拘束条件", 11}, {"節点拘束", 11}, {"通常座標", 12}, {"全体系", 12},
    {"球座標（暫定）", 13}, {"円筒系", 14}, {"円筒座標", 14}, {"円筒カバー分割数", 14},
    {"選択許容値", 15}, {"許容値", 15}, {"スムージング", 16}, {"バージョン", 17},
    {"材料", 18}, {"属性番号", 19}, {"定数設定", 20}, {"定数置換", 20}, {"配列定義", 21},
    {"配列並べ替え", 21}, {"配列設定", 21}, {"変数設定", 22}, {"節点選択", 23},
    {"節点番号", 23}, {"節点", 23}, {"節点移動", 23}, {"節点削除", 23}, {"節点番号圧縮", 23},
    {"節点コピー", 23}, {"節点のコピー", 23}, {"節点の補間", 23}, {"節点補間", 23},
    {"節点マージ", 23}, {"要素選択", 24}, {"ElemSel", 24}, {"要素", 24}, {"elem", 24},
    {"要素反転", 24}, {"要素コピー", 24}, {"ElemCopy", 24}, {"要素属性番号", 24},
    {"要素属性", 24}, {"要素属性ELF", 24}, {"要素タイプ番号", 24}, {"要素タイプ", 24},
    {"要素角度チェック", 24}, {"要素チェック", 24}, {"要素マージ", 24}, {"要素並替", 24},
    {"要素削除", 24}, {"ソリッド要素削除", 25}, {"ソリッド要素マージ", 25}, {"輪郭補間", 26},
    {"対称コピー", 27}, {"SymmCopy", 27}, {"描画", 28}, {"取込パネル", 29},
    {"QV-Ovant入力", 30}, {"補間座標系", 31}, {"吸熱管", 32}, {"高速処理", 33},
    {"計算ソフト", 34}, {"桁設定", 35}, {"部位設定キー", 36}, {"文字列", 37},
    {"ｒカバー", 38}, {"rカバー分割数", 38}, {"角カバー", 39}, {"面要素作成", 40},
    {"フィン壁設定", 41}, {"フィン作成", 42}, {"2次", 43}, {"要素出力", 44},
    {"要素出力カード", 44}, {"出力メニュー", 45}, {"伝熱条件出力", 46},
};

// Every row of the Japanese table is reached by some word: the word of each of its tests, or
// for the rows with sub-tests a word of each sub-test.
TEST(CommandTables, EveryJapaneseRowAndSubTestIsReachable) {
  // Each sample must reach its row, and together they reach every entry that decides.
  std::map<std::int32_t, int> reached;
  for (const auto& s : kJapaneseSamples) {
    const auto hit = script::match_japanese(word_of(s.word));
    ASSERT_TRUE(hit.found) << s.word;
    EXPECT_EQ(hit.row, s.row) << s.word;
    ++reached[hit.row];
  }
  for (const auto& e : script::japanese_table())
    EXPECT_TRUE(reached.count(e.row)) << "row " << e.row << " reached by no sample";
  // And each distinct action of a row's sub-tests is reached.
  for (const auto& e : script::japanese_table()) {
    if (e.kind != script::Entry::Sub) continue;
    bool found = false;
    for (const auto& s : kJapaneseSamples) {
      const auto hit = script::match_japanese(word_of(s.word));
      if (hit.row == e.row && hit.action == e.action) found = true;
    }
    EXPECT_TRUE(found) << "row " << e.row << " " << script::action_name(e.action);
  }
}

// Every row of both tables is wired: its word, dispatched under the interface language of
// its table, reaches an action (the build's handler or the not-available message naming the
// word), never the unknown-command message.
TEST(CommandTables, EveryRowReachesAnActionWhenDispatched) {
  auto check = [](State& st, const std::string& word) {
    script::reset_messages(st);
    st.script_error = false;
    st.stop_flag = false;
    auto& items = st.script.script_items;
    items = {};
    items[0] = word;
    items[1] = "quad4";  // lets the element output rows choose a form
    if (st.english_ui)
      script::Baai_wake_eng(st, 3);
    else
      script::Baai_wake_jap(st, 3, true);
    for (const auto& m : st.forms.form2.ListBox_Process.items.items()) {
      EXPECT_EQ(m.find("Cannot  Complete process"), std::string::npos) << word << ": " << m;
      EXPECT_EQ(m.find("処理を行うことができません"), std::string::npos) << word << ": " << m;
      if (m.find("is not available") != std::string::npos ||
          m.find("この版では利用できません") != std::string::npos) {
        EXPECT_NE(m.find(word), std::string::npos) << word << ": " << m;
      }
    }
  };
  auto english = make_test_state(2000, true);
  for (const auto& r : script::english_table()) check(*english, english_sample(r));
  auto japanese = make_test_state(2000, false);
  for (const auto& s : kJapaneseSamples) check(*japanese, s.word);
}

}  // namespace

namespace {

// The first entry at `from` or later whose test holds, trying every entry in order.
std::size_t first_matching_entry(const CommandWord& word, std::size_t from) {
  const auto table = script::english_table();
  for (std::size_t k = from; k < table.size(); ++k)
    if (script::matches(table[k].test, word)) return k;
  return table.size();
}

std::string upper_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace

// The English lookup skips the entries that cannot match the word's first byte; it must find
// what trying every entry in order finds, for every starting position, in either case.
TEST(CommandTables, EnglishLookupAgreesWithTryingEveryEntry) {
  std::vector<std::string> words = {"x", "T", "!", "!x", "Temp", "tEMP_1", "1", "_", "\x83\x5c", ""};
  for (const auto& r : script::english_table()) {
    const std::string a(r.test.a), b(r.test.b);
    for (const std::string& w : {a, a + "x", "x" + a, a + b, b, b + "x", "xx" + a + "y"}) {
      words.push_back(w);
      words.push_back(upper_ascii(w));
    }
  }
  const std::size_t n = script::english_table().size();
  for (const std::string& w : words) {
    const CommandWord word = word_of(w);
    for (std::size_t from = 0; from <= n; ++from) {
      const std::size_t expected = first_matching_entry(word, from);
      const auto hit = script::match_english(word, from);
      ASSERT_EQ(hit.found, expected < n) << "'" << w << "' from " << from;
      if (!hit.found) continue;
      const auto& e = script::english_table()[expected];
      ASSERT_EQ(hit.row, e.row) << "'" << w << "' from " << from;
      ASSERT_EQ(hit.action, e.action) << "'" << w << "' from " << from;
    }
  }
}
