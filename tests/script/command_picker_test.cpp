// The command picker: the rules from a word to its boxes, the row's widths and group markers, the
// word lists and abbreviations, the vocabulary of the write button and the status-bar help.
#include "script/command_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "script/script_window_support.h"
#include "support/test_state.h"

namespace {

// The boxes a word shows, as "1-3,5" style digits of the mask ("" for none, "-" no rule).
std::string boxes(const std::string& word) {
  // A missing rule and a rule that shows no boxes are different results: "endif" gives "-", while
  // "End" gives an empty string. Digit i of the mask, counted from 0, belongs to box i + 1, so the
  // digits 11101 would give "1,2,3,5".
  const auto r = script::box_rule(word);
  if (!r) return "-";
  const std::string d = script::mask_digits(r->mask);
  std::string out;
  for (std::size_t i = 0; i < d.size() && i < 12; ++i)
    if (d[i] == '1') out += (out.empty() ? "" : ",") + std::to_string(i + 1);
  return out;
}

const char* const k1_12 = "1,2,3,4,5,6,7,8,9,10,11,12";

// Narrow rules have to come before the broad ones that would also accept their words: 節点番号圧縮 shows
// five boxes, while plain 節点 shows all twelve. Case is ignored for End and QUIT, but "end " with
// its trailing blank has no rule.
TEST(Picker, RulesInOrderFirstMatchWins) {
  struct Case {
    const char* word;
    std::string shown;
  } cases[] = {
      {"節点座標補間", "1,2,3,4,5,6,7,8,9,12"},  // rule 22
      {"円筒分割数", "1,2,3,4,6"},
      {"Rカバー分割数", "1,2,3,4,6"},
      {"Ｒカバー分割数", "1,2,3,4,6"},
      {"Rカバー", k1_12},
      {"Ｒカバー", k1_12},
      {"円筒カバー", k1_12},
      {"要素属性ELF", "1,2,3"},  // rule 28 before the ELF variant
      {"パラメータ", "1,2,3"},
      {"パラメータ変更", "1,2,3,4,5,6,7,8,9,10,12"},
      {"パラメータ警告", "1,2"},
      {"パラメータ図示", "1,2,3,4,5,6,7,8,9,10,11"},
      {"パラメータファイル名", "1"},
      {"End", ""},
      {"QUIT", ""},
      {"end ", "-"},
      {"endif", "-"},
      {"ボタン名", "-"},
      {"para", "-"},
      {"elemcopy", "1,2,3,4,5,6,7"},
      {"elem_copy", "1,2,3,4,5,6"},
      {"If", k1_12},
      {"節点", k1_12},
      {"NODE", k1_12},
      {"節点番号圧縮", "1,2,3,5,6"},
      {"!comment", "1"},
      {"loopend", "1,2,3"},
      {"桁設定", "1,2,4"},
      {"要素出力カード", "1,2,5"},
      {"選択許容値", "1,3"},
      {"MMBELF", "1,2,3"},
      {"全体系", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(boxes(c.word), c.shown) << c.word;
  // Both words show boxes 1 to 3, so the mask cannot tell which rule matched; the elf flag can.
  EXPECT_TRUE(script::box_rule("MMBELF")->elf);
  EXPECT_FALSE(script::box_rule("要素属性ELF")->elf);
  EXPECT_TRUE(script::box_rule("コメント")->comment);
}

class Row : public ::testing::Test {
 protected:
  // The row of boxes starts at the right edge of the combo, 4 + 160 = 164, and ends at the right
  // edge of the file list, 700 + 200 = 900. The tests compute their expected positions from these
  // two numbers.
  void SetUp() override {
    st = make_test_state(2000, false);
    auto& f = st->forms.form2;
    f.script_combo.left = 4, f.script_combo.width = 160, f.script_combo.height = 21;
    f.List_Shori_File.left = 700, f.List_Shori_File.width = 200;  // right edge 900
    f.Button1.width = 40, f.cbutton.width = 50, f.edit_bnum.width = 20;
    for (gui::Edit* e : {&f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5, &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9,
                         &f.Edit10, &f.Edit11, &f.Edit12})
      e->top = 26;
  }
  // Boxes are counted from 1 as on the form; i must lie in 1 to 12, as nothing checks it.
  gui::Edit* box(int i) {
    auto& f = st->forms.form2;
    gui::Edit* const b[] = {&f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5,  &f.Edit6,
                            &f.Edit7, &f.Edit8, &f.Edit9, &f.Edit10, &f.Edit11, &f.Edit12};
    return b[i - 1];
  }
  std::unique_ptr<State> st;
};

TEST_F(Row, TwelveBoxesShareElevenWidthsAndTheLastReachesTheEnd) {
  auto& f = st->forms.form2;
  f.script_combo.set_text("節点");  // group code 48: gaps after boxes 4 and 8
  script::Text_Box_set(*st);
  // A is the space for the row, 736, and M the two gaps of 12 pixels. The common width is (736 -
  // 24 - 27) / 11 = 62, rounded down; the last box takes up the remainder so that the row still
  // ends at 900.
  const int A = 900 - 164, M = 24;
  const int common = (A - M - 27) / 11;
  for (int i = 1; i <= 11; ++i) {
    EXPECT_TRUE(box(i)->visible) << i;
    EXPECT_EQ(box(i)->width, common) << i;
  }
  EXPECT_EQ(box(1)->left, 164);
  EXPECT_EQ(box(5)->left, box(4)->left + common + 12);
  EXPECT_EQ(box(12)->left + box(12)->width, 900);
  // Markers stand in the gaps after boxes 4 and 8.
  EXPECT_TRUE(f.ej3.visible);
  // A marker shows the number of the box to the left of its gap, not the number in its own member
  // name.
  EXPECT_EQ(f.ej3.text(), "4");
  EXPECT_EQ(f.ej3.left, box(4)->left + common);
  EXPECT_EQ(f.ej6.text(), "8");
  EXPECT_FALSE(f.ej9.visible);
  EXPECT_EQ(f.StatusBar1.panels[0].text, " ");
}

TEST_F(Row, HiddenPlacesKeepTwentyPixelsAndNoRuleChangesNothing) {
  auto& f = st->forms.form2;
  f.script_combo.set_text("節点番号圧縮");  // boxes 1, 2, 3, 5, 6; group code from its word
  script::Text_Box_set(*st);
  EXPECT_FALSE(box(4)->visible);
  EXPECT_EQ(box(4)->width, 20);
  EXPECT_TRUE(box(6)->visible);
  // Each digit of the group code names a box with a gap after it, as 48 does for boxes 4 and 8. If
  // the code holds a 6, the gap also follows the last visible box, which then ends at 888 instead
  // of 900.
  const bool gap6 = std::to_string(script::define_dd("節点番号圧縮")).find('6') != std::string::npos;
  EXPECT_EQ(box(6)->left + box(6)->width, 900 - (gap6 ? 12 : 0));
  box(1)->set_text("kept");
  // "endif" has no rule, so the layout of the previous word and the text typed into box 1 must
  // both survive the call.
  f.script_combo.set_text("endif");
  script::Text_Box_set(*st);
  EXPECT_TRUE(box(6)->visible);
  EXPECT_EQ(box(1)->text(), "kept");
}

TEST_F(Row, ElfWordsShowTheCodeCombosInPlaceOfBoxOne) {
  auto& f = st->forms.form2;
  // The code has to be in box 1 before the layout call, which splits it over the three combos:
  // MAB, 4 and R.
  box(1)->set_text("MAB4R");
  f.script_combo.set_text("SETELF");
  script::Text_Box_set(*st);
  EXPECT_FALSE(box(1)->visible);
  EXPECT_TRUE(f.ELF_Real_1.visible);
  EXPECT_EQ(f.ELF_Real_1.text(), "MAB");
  EXPECT_EQ(f.ELF_REAL_2.text(), "4");
  EXPECT_EQ(f.ELF_REAL_3.text(), "R");
  // The combos are placed from the right: their widths are subtracted from the left edge of box 2,
  // so they end where box 2 begins.
  EXPECT_EQ(f.ELF_Real_1.left, box(2)->left - f.ELF_REAL_2.width - f.ELF_REAL_3.width - f.ELF_Real_1.width);
}

TEST_F(Row, ClickedItemMarkerColours) {
  auto& f = st->forms.form2;
  script::Check_write(*st, 2);
  EXPECT_TRUE(f.Label2.visible);
  EXPECT_FALSE(f.Label1.visible);
  EXPECT_EQ(f.edit_bnum.color, gui::rgb(0, 0, 205));
  EXPECT_EQ(f.edit_bnum.font.color, gui::clWhite);
  // Item 10 is marked by its number in edit_bnum, and the label shown for item 2 has to disappear
  // again.
  script::Check_write(*st, 10);
  for (gui::Label* l : {&f.Label1, &f.Label2, &f.Label8}) EXPECT_FALSE(l->visible);
  EXPECT_TRUE(f.edit_bnum.visible);
  EXPECT_EQ(f.edit_bnum.text(), "10");
  EXPECT_EQ(f.edit_bnum.color, gui::rgb(0, 0, 205));
  script::e_check_c(*st, 10);
  EXPECT_EQ(f.edit_bnum.font.color, gui::rgb(185, 0, 0));
  EXPECT_EQ(f.edit_bnum.color, gui::rgb(255, 255, 195));
  script::e_check_c(*st, 5);
  EXPECT_EQ(f.edit_bnum.font.color, gui::rgb(105, 0, 105));
  EXPECT_EQ(f.edit_bnum.color, gui::rgb(195, 215, 195));
}

TEST(Vocabulary, ListsAndPruning) {
  auto st = make_test_state(2000, false);
  const auto ja = script::japanese_command_list();
  // The positions below are read without a bounds check, so a list of another length must stop the
  // test here.
  ASSERT_EQ(ja.size(), 77u);
  EXPECT_EQ(ja[56], "end ");
  EXPECT_EQ(ja[44], "  ");
  st->forms.form2.script_combo.items.assign(ja);
  // Pruning takes 77 entries down to 71. Combo_replace then installs the English list whole, so
  // nothing of the pruned list remains, and it leaves the combo's text empty.
  script::Combo_refine(*st);
  EXPECT_EQ(st->forms.form2.script_combo.items.count(), 71);  // 重複節点削除 is not in the list
  EXPECT_EQ(st->forms.form2.script_combo.items.index_of("要素属性ELF"), -1);
  script::Combo_replace(*st);
  EXPECT_EQ(st->forms.form2.script_combo.items.items(), script::english_command_list());
  EXPECT_EQ(script::english_command_list().size(), 45u);
  EXPECT_EQ(st->forms.form2.script_combo.text(), "");
}

// A key may stand anywhere in the typed text and in either case: "xsp" and "NO" both find their
// words. A null word means that no abbreviation may be found.
TEST(Vocabulary, AbbreviationsOverBytes) {
  struct Case {
    const char* typed;
    const char* word;
  } cases[] = {
      {"no", "節点"},    {"NO", "節点"},       {"xsp", "節点コピー"}, {"sa", "節点出力カード"},
      {"so", "計算ソフト"}, {"yo", "要素"},     {"if", "if"},          {"sot", "計算ソフト"},
      {"n", nullptr},    {"節点", nullptr},    {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto w = script::abbreviation(c.typed);
    if (c.word) EXPECT_EQ(w.value_or("(none)"), c.word) << c.typed;
    else EXPECT_FALSE(w) << c.typed;
  }
  // The second byte of a double-byte character and a letter after it form a key: ア is 0x83 0x41,
  // so ア followed by t holds the key "at".
  EXPECT_EQ(script::abbreviation("\x83\x41" "t").value_or(""), "節点番号圧縮");
}

TEST(Vocabulary, EveryChangeIsScannedPickedControlWordsToo) {
  auto st = make_test_state(2000, false);
  auto& c = st->forms.form2.script_combo;
  c.items.assign(script::japanese_command_list());
  // The handler must be attached before the first set_text, since the replacement of "no" by 節点
  // happens inside the change event.
  c.on_change = [&] { script::script_comboChange(*st); };
  c.set_text("no");
  EXPECT_EQ(c.text(), "節点");
  struct Case {
    const char* picked;
    const char* becomes;
  } cases[] = {
      {"loop", "出力"},   {"loopend", "出力"}, {"goto", "最短補間"}, {"quit", "アイテム"},
      {"endif", "円筒系"}, {"end ", "円筒系"},  {"If", "if"},         {"要素属性ELF", "要素"},
      {"節点コピー", "節点コピー"},  // no ASCII key: stays
  };
  for (const auto& k : cases) {
    c.items.assign(script::japanese_command_list());
    const int at = c.items.index_of(k.picked);
    ASSERT_GE(at, 0) << k.picked;
    c.select(at);
    EXPECT_EQ(c.text(), k.becomes) << k.picked;
    EXPECT_FALSE(st->forms.form2.Button1.visible) << k.picked;
  }
  // The language is looked up at each change, so the same handler now leaves typed text alone.
  st->english_ui = true;
  c.set_text("no");
  EXPECT_EQ(c.text(), "no");
  c.set_text("loop");
  EXPECT_EQ(c.text(), "loop");
}

// This vocabulary is separate from the box rules: ボタン名 is accepted here although it has no rule,
// and elem_copy is refused although it has one. Of the loop words, loop3 passes, while loop6 and
// loopend do not.
TEST(Vocabulary, WriteButtonWords) {
  for (const char* w : {"節点", "If", "IF", "loop3", "nodecopy", "NodeSel", "elemcopy", "パラメータ変更", "パラ警告",
                        "ほげ変更", "スムージング", "ParaDraw", "change_para", "要素属性ELF", "ボタン名"})
    EXPECT_TRUE(script::Input_Check(w)) << w;
  for (const char* w : {"loopend", "endif", "quit", "end", "!", "loop6", "nodexx", "elem_copy", ""})
    EXPECT_FALSE(script::Input_Check(w)) << w;
}

// パラメータ変更 gets the same text as ほげ変更, so a later row for the ending 変更 overrides the one for
// パラメータ.
TEST(Help, LastMatchingRowWinsAndRowZeroComesFirst) {
  EXPECT_EQ(script::help_text("パラメータ変更"), script::help_text("ほげ変更"));
  EXPECT_NE(script::help_text("パラメータ変更"), script::help_text("パラメータ"));
  EXPECT_EQ(script::help_text("loopend"), script::help_text("LOOPEND"));
  EXPECT_NE(script::help_text("loopend"), script::help_text("loop"));
  // The lengths count bytes, two for each full-width character: one blank and ten characters make
  // 21.
  EXPECT_EQ(script::help_text("パラメータファイル名").substr(0, 21), " パラメータファイル名");
  EXPECT_EQ(script::help_text("ボタン名"), "");
  EXPECT_EQ(script::help_text("Node"), "");
  EXPECT_EQ(script::help_text("節点"), " 節点番号,        X    ,   Y   ,   Z ,　      を入力して下さい。");
  EXPECT_EQ(script::help_text("最短補間").substr(0, 18), "円筒座標系における");
  EXPECT_EQ(script::help_text("節点座標補間").substr(0, 5), " 1～3");
}

TEST(Help, DotsUnderAsciiCommasAtMostEight) {
  // 要素: its first separator is a full-width comma, so dot 1 stands under the first ASCII comma.
  const std::string t = script::help_text("要素");
  // A dot stands at 10 times the comma's byte position, counted from 1, minus 26. The second
  // argument is the largest position allowed: a comma after 100 letters would give 10*101 - 26 =
  // 984 and is held at 500. The 10000 here keeps that limit out of play.
  const auto x = script::dot_positions(t, 10000);
  ASSERT_EQ(x.size(), 6u);
  EXPECT_EQ(x[0], 10 * int(t.find(',') + 1) - 26);
  EXPECT_EQ(script::dot_positions(",,,,,,,,,,,,", 10000).size(), 8u);
  EXPECT_EQ(script::dot_positions(std::string(100, 'a') + ",", 500), std::vector<int>{500});
  auto st = make_test_state(2000, false);
  auto& f = st->forms.form2;
  f.width = 900;
  // With the combo disabled the status text stays empty, but the dots are still placed.
  f.script_combo.enabled = false;
  script::Panel_set_only(*st, "節点");
  EXPECT_EQ(f.StatusBar1.panels[0].text, "");
  EXPECT_EQ(f.Label1.left, 10 * int(script::help_text("節点").find(',') + 1) - 26);
}

TEST(Help, HelpWindowLinesOneForEachSentence) {
  using V = std::vector<std::string>;
  // Each full stop ends a line and is dropped, so the one at the end of this text leaves an empty
  // last line.
  EXPECT_EQ(script::help_window_lines("節点", script::help_text("節点")),
            (V{"節点", "節点番号,        X    ,   Y   ,   Z ,　      を入力して下さい", ""}));
  // A closing remark in brackets joins the heading; one leading blank of each kind is dropped.
  EXPECT_EQ(script::help_window_lines("エラー表示", script::help_text("エラー表示")),
            (V{"エラー表示    【エラー警告をメイン画面に出し、スクリプト実行を停止させます】",
               "エラー警告文をダブルクォテーションで囲み記述します　　　"}));
  // The half-width blank is removed first, then one full-width blank if it now leads. In the next
  // case a second half-width blank leads instead, so the full-width one stays.
  EXPECT_EQ(script::help_window_lines("x", " 　　a"), (V{"x", "　a"}));
  EXPECT_EQ(script::help_window_lines("x", "  　a"), (V{"x", " 　a"}));
  // No status text: the heading and one empty line.
  EXPECT_EQ(script::help_window_lines("ボタン名", ""), (V{"ボタン名", ""}));
  // The trail byte of ａ followed by B is not a full stop.
  EXPECT_EQ(script::help_window_lines("x", "ａB。c"), (V{"x", "ａB", "c"}));
  EXPECT_EQ(script::help_window_lines("変数", "a")[0], "変数" + script::help_window_note("変数"));
  // The status text is only "a", yet five lines come back: this word brings fixed lines of its
  // own.
  const V card = script::help_window_lines("節点出力カード", "a");
  ASSERT_EQ(card.size(), 5u);
  EXPECT_EQ(card[0], "節点出力カード　　　　　　【数値は桁設定に従い出力されます】");
  EXPECT_EQ(card[4], "文字列はダブルクォテーションで囲み、設定します");
}

}  // namespace
