// The script window's composing of lines from the picker, loading lines back, search and replace
// in the script text, and the English conversion command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm2.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/lost_characters.h"
#include "platform/platform.h"
#include "help/help_window.h"
#include "script/command_picker.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "script/text_search.h"
#include "support/test_state.h"
#include "ui/script_window/compose_line.h"
#include "ui/script_window/script_window.h"
#include "ui/script_window/search_replace.h"

namespace {

class Picker : public ::testing::Test {
 protected:
  void SetUp() override { make(false); }
  void make(bool english) {
    const std::string name = std::string("picker_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    st = make_work_folder_state(name, english);
    app::attach_main_window(*st);
    auto& f = st->forms.form2;
    f.visible = true;
    f.memo_macro.visible = true;
    st->forms.form1_busy.B_teisi.visible = false;
  }
  ui::TForm2& f() { return st->forms.form2; }
  gui::Edit* box(int i) {
    gui::Edit* const b[] = {&f().Edit1, &f().Edit2, &f().Edit3, &f().Edit4,  &f().Edit5,  &f().Edit6,
                            &f().Edit7, &f().Edit8, &f().Edit9, &f().Edit10, &f().Edit11, &f().Edit12};
    return b[i - 1];
  }
  // Picks word, shows its boxes and fills them.
  // Puts a word into the combo as a pick does (no abbreviation scan of typed text).
  void set_word(const std::string& word) {
    auto change = std::move(f().script_combo.on_change);
    f().script_combo.set_text(word);
    f().script_combo.on_change = std::move(change);
  }
  void pick(const std::string& word, const std::vector<std::string>& items) {
    set_word(word);
    script::Text_Box_set(*st);
    for (int i = 1; i <= 12; ++i) box(i)->set_text(i <= int(items.size()) ? items[std::size_t(i - 1)] : "");
  }
  void memo(const std::vector<std::string>& lines) {
    f().memo_macro.lines.assign(lines);
    script::memo_macro_selset_form2(*st);
  }
  void caret_on(int line) {
    script::memo_macro_selset_form2(*st);
    f().memo_macro.sel_start = f().line_top_pos[std::size_t(line)][0];
  }
  std::string status() { return f().StatusBar1.panels[0].text; }
  std::unique_ptr<State> st;
};

TEST_F(Picker, ComposedLines) {
  struct Case {
    const char* word;
    std::vector<std::string> items;
    const char* line;
  } cases[] = {
      {"節点", {"1", "0", "0", "0"}, "節点,1,0,0,0"},
      {"節点", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", ""}, "節点,1,2,3,4,5,6,7,8,9,10,11,"},
      {"節点", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "12"}, "節点,1,2,3,4,5,6,7,8,9,10,,12"},
      // The hidden box 4 still gives an empty item.
      {"節点番号圧縮", {"1", "2", "3", "x", "5", "6"}, "節点番号圧縮,1,2,3,,5,6"},
      {"出力", {"abc"}, "出力,\"abc\""},
      {"出力", {"\"abc"}, "出力,\"abc"},
      {"出力", {""}, "出力,\"\""},
      {"output", {"x\""}, "output,x\""},
  };
  for (const auto& c : cases) {
    pick(c.word, c.items);
    EXPECT_EQ(ui::compose_line(*st), c.line) << c.word;
  }
}

TEST_F(Picker, WriteReplacesTheCaretLineAfterYes) {
  memo({"a", "b", "c", " "});
  caret_on(1);
  pick("節点", {"1", "0", "0", "0"});
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::Form2_Button1Click(*st);
  EXPECT_EQ(f().memo_macro.lines.items(), (std::vector<std::string>{"a", "節点,1,0,0,0", "c", " "}));
  // The box names the line it replaces.
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "節点,1,0,0,0　を、書込んでよいですか？。　\n（2行目の b を置き換えます）");
  EXPECT_TRUE(st->script.run.macro_changed);
  EXPECT_TRUE(f().henkou_keikoku_panel.visible);
  // The last, blank line is filled; No writes nothing; a word outside the vocabulary asks nothing.
  caret_on(3);
  st->plat.dialogs.queued = {platform::Answer::No};
  ui::Form2_Button1Click(*st);
  EXPECT_EQ(f().memo_macro.lines[3], " ");
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::Form2_Button1Click(*st);
  EXPECT_EQ(f().memo_macro.lines[3], "節点,1,0,0,0");
  EXPECT_EQ(f().memo_macro.lines.count(), 4);
  // A blank line is filled without a note.
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "節点,1,0,0,0　を、書込んでよいですか？。　");
  const std::size_t asked = st->plat.dialogs.shown.size();
  pick("endif", {});
  ui::Form2_Button1Click(*st);
  EXPECT_EQ(st->plat.dialogs.shown.size(), asked);
}

// While script saving is not allowed the write button writes nothing and asks nothing.
TEST_F(Picker, WriteDoesNothingWhileSavingIsNotAllowed) {
  memo({"a", "b", " "});
  caret_on(1);
  pick("節点", {"1", "0", "0", "0"});
  f().macro_save_ok = false;
  // A press in the text offers the write button only while saving is allowed.
  f().Button1.visible = true;
  ui::memo_macroMouseDown(*st);
  EXPECT_FALSE(f().Button1.visible);
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::Form2_Button1Click(*st);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(f().memo_macro.lines[1], "b");
  EXPECT_FALSE(st->script.run.macro_changed);
  f().macro_save_ok = true;
  ui::memo_macroMouseDown(*st);
  EXPECT_TRUE(f().Button1.visible);
  ui::Form2_Button1Click(*st);
  EXPECT_EQ(f().memo_macro.lines[1], "節点,1,0,0,0");
}

TEST_F(Picker, LinesWithThePlusMarkerBeforeTheCommentAreRefused) {
  memo({"x", " "});
  caret_on(0);
  pick("出力", {"\"a}${b\""});
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::Add_Memo(*st);
  EXPECT_EQ(f().memo_macro.lines[0], "x");
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "記述ミスがあります");
  EXPECT_FALSE(f().ListBox_Process.items.empty());
  // After a "!" the same characters are accepted.
  pick("出力", {"\"a\" ! }${"});
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::Add_Memo(*st);
  EXPECT_EQ(f().memo_macro.lines[0], "出力,\"a\" ! }${");
}

TEST_F(Picker, ElfCodeFromTheThreeCombos) {
  memo({"x", " "});
  caret_on(0);
  set_word("SETELF");
  script::Text_Box_set(*st);
  set_word("要素属性ELF");  // a vocabulary word; the combos stay shown
  f().ELF_Real_1.set_text("MMB");
  f().ELF_REAL_2.set_text("8");
  f().ELF_REAL_3.set_text("T");
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::Add_Memo(*st);
  EXPECT_EQ(f().memo_macro.lines[0], "要素属性ELF,MMB8T");
  EXPECT_FALSE(f().Edit1.visible);
  f().ELF_REAL_3.set_text(" ");
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::Add_Memo(*st);
  EXPECT_EQ(f().memo_macro.lines[0], "要素属性ELF,MMB8");
}

TEST_F(Picker, ALongLineLoadedAndWrittenBackKeepsItsItems) {
  const std::string line = "節点,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";
  memo({line, " "});
  caret_on(0);
  ui::memo_to_textbox(*st);
  EXPECT_EQ(f().script_combo.text(), "節点");
  EXPECT_EQ(f().Edit12.text(), "12");
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::Add_Memo(*st);
  EXPECT_EQ(f().memo_macro.lines[0], line);
  // Another word does not carry them.
  pick("要素", {"1", "2"});
  EXPECT_EQ(ui::compose_line(*st), "要素,1,2");
}

TEST_F(Picker, ItemRowShowsTheLine) {
  memo({"要素,1,2,3", "loopend"});
  f().Edit_Num.set_text("5");
  ui::edit_sita_set(*st, 0);
  EXPECT_EQ(f().ec0.text(), "要素");
  EXPECT_EQ(f().ec3.text(), "3");
  EXPECT_EQ(f().ec0.color, f().es2.color);
  ui::edit_sita_set(*st, -1);
  EXPECT_EQ(f().ec0.text(), "loopend");
  EXPECT_EQ(f().ec0.color, f().ec1.color);
}

// ------------------------------------------------------------------------------------------
// Search and replace.

TEST(LineMatch, FastPathEqualsTheCharacterByCharacterRule) {
  const std::vector<std::string> lines = {"Node,1", "abab", "節点NODE", "ノード", "0012| 00 x", "a", "", "xx\x83\x41" "A",
                                          "ｱｲｳ node", "\x83\x41\x83\x41"};
  const std::vector<std::string> keys = {"node", "a", "NO", "点n", "00", "ab", "A", "\x83\x41", "ｲｳ", "x"};
  for (const auto& t : lines)
    for (const auto& s : keys)
      for (int c0 : {1, 7})
        EXPECT_EQ(script::match_column(t, script::search_text(s), c0), script::match_column_plain(t, s, c0))
            << t << " / " << s << " / " << c0;
  // A trail byte that is an ASCII letter is no letter: "A" is not found inside ア (0x83 0x41).
  EXPECT_EQ(script::match_column("\x83\x41", script::search_text("a"), 1), 0);
}

TEST_F(Picker, SearchDownFromAFreshWindowAndTheZeroZeroStep) {
  memo({"Node,1", "x", "NODE,2", " "});
  f().kensaku_combo_2.set_text("node");
  ui::ken_b2Click(*st);
  EXPECT_EQ(status(), "　　文字列　node　が　0　行目に見つかりました。");
  EXPECT_EQ(f().kensaku_combo_2.items[0], "node");
  EXPECT_EQ(f().Edit_Num.text(), "-1");  // a new word: the message list's row, none selected
  // The word is in the history now: the found line stays.
  ui::ken_b2Click(*st);
  EXPECT_EQ(f().Edit_Num.text(), "00");
  ui::ken_b2Click(*st);
  EXPECT_EQ(f().Edit_Num.text(), "2");
  EXPECT_EQ(f().ken_b2.font.color, gui::clRed);
  // Upward from line 2 finds line 0; from "00" nothing is searched.
  ui::ken_b1Click(*st);
  EXPECT_EQ(f().Edit_Num.text(), "0");
  EXPECT_EQ(f().ken_b1.font.color, gui::clRed);
  f().Edit_Num.set_text("00");
  ui::Search_UP(*st);
  EXPECT_EQ(f().Edit_Num.text(), "00");
}

TEST_F(Picker, ANewWordTakesTheMessageListRowAKnownWordTheFoundLine) {
  memo({"a", "target", "b", "target", "b", " "});
  f().kensaku_combo_2.set_text("target");
  ui::ken_b2Click(*st);
  EXPECT_EQ(status(), "　　文字列　target　が　1　行目に見つかりました。");
  EXPECT_EQ(f().Edit_Num.text(), "-1");
  f().ListBox_Process.items.assign({"m0", "m1", "m2"});
  f().ListBox_Process.item_index = 2;
  f().kensaku_combo_2.set_text("b");
  ui::ken_b2Click(*st);
  EXPECT_EQ(status(), "　　文字列　b　が　2　行目に見つかりました。");
  EXPECT_EQ(f().Edit_Num.text(), "2");  // the selected message row
  ui::ken_b2Click(*st);
  EXPECT_EQ(f().Edit_Num.text(), "4");  // known word: the next match from line 3
}

TEST_F(Picker, RestartFromTheFirstLineOnTheSecondFruitlessPress) {
  memo({"target", "b", "target", "c", " "});
  f().kensaku_combo_2.set_text("target");
  ui::ken_b2Click(*st);  // a new word: line 0, Edit_Num -1
  ui::ken_b2Click(*st);  // line 0
  ui::ken_b2Click(*st);  // line 2
  EXPECT_EQ(f().Edit_Num.text(), "2");
  ui::ken_b2Click(*st);
  EXPECT_EQ(status(), "　　文字列　target　が見つかりませんでした。");
  EXPECT_EQ(f().Edit_Num.text(), "2");
  ui::ken_b2Click(*st);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "最初の行から検索を行います");
  EXPECT_EQ(f().Edit_Num.text(), "00");
  EXPECT_EQ(f().i_search, 0);
}

// Upward, the second fruitless press starts again at the last line; only the English window
// says so in a message box.
TEST_F(Picker, RestartFromTheLastLineOnTheSecondFruitlessPressUpward) {
  for (bool english : {false, true}) {
    make(english);
    memo({"c", "target", "b", "target", " "});
    f().kensaku_combo_2.set_text("target");
    ui::ken_b2Click(*st);  // a new word into the history
    f().Edit_Num.set_text("1");
    ui::ken_b1Click(*st);  // nothing above line 1
    EXPECT_EQ(f().Edit_Num.text(), "1") << english;
    const std::size_t boxes = st->plat.dialogs.shown.size();
    ui::ken_b1Click(*st);  // restart from the bottom: line 3
    EXPECT_EQ(f().Edit_Num.text(), "3") << english;
    EXPECT_EQ(f().i_search, 0) << english;
    ASSERT_EQ(st->plat.dialogs.shown.size(), boxes + (english ? 1 : 0)) << english;
    if (english) EXPECT_EQ(st->plat.dialogs.shown.back().text, "Start Searching from the buttom line");
  }
}

TEST_F(Picker, HistoryHoldsTwelveWords) {
  memo({"x", " "});
  for (int k = 1; k <= 13; ++k) {
    f().kensaku_combo_2.set_text("w" + std::to_string(k));
    ui::ken_b2Click(*st);
  }
  const auto& items = f().kensaku_combo_2.items;
  EXPECT_EQ(items[0], "w13");
  EXPECT_EQ(items[11], "w2");
  EXPECT_EQ(items.index_of("w1"), -1);
  f().kensaku_combo_2.set_text("w5");
  ui::ken_b2Click(*st);
  EXPECT_EQ(items[0], "w13");
}

TEST_F(Picker, NumbersOnSearchesFromColumnSeven) {
  memo({"0000| x", "0001| y", "0012| z00", " "});
  script::num_hyouji(*st, true);
  f().kensaku_combo_2.set_text("00");
  ui::ken_b2Click(*st);
  EXPECT_EQ(status(), "　　文字列　00　が　2　行目に見つかりました。");
  ui::ken_b2Click(*st);
  EXPECT_EQ(f().Edit_Num.text(), "2");
}

TEST_F(Picker, ReplaceAllGoesOnAfterTheInsertedText) {
  memo({"abab", "x", "A", " "});
  f().kensaku_combo_2.set_text("a");
  f().Edit_Tikan.set_text("aa");
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::Replace_bClick(*st);
  EXPECT_EQ(f().memo_macro.lines.items(), (std::vector<std::string>{"aabaab", "x", "A", " "}));
  EXPECT_EQ(status(), "　　文字列　a　を　aa　に変換しました。置換数＝2");
  EXPECT_EQ(f().Edit_Num.text(), "0");
}

// A replace that changed the text marks it changed, with the caret on a short line too; one that
// found nothing, or was answered No, leaves the mark clear.
TEST_F(Picker, ReplaceMarksTheTextChanged) {
  struct Case {
    const char* what;
    const char* s;
    platform::Answer answer;
    bool changed;
  } cases[] = {
      {"replaced", "ab", platform::Answer::Yes, true},
      {"nothing found", "zz", platform::Answer::Yes, false},
      {"answered No", "ab", platform::Answer::No, false},
  };
  for (const Case& c : cases) {
    memo({"abab", "x", " "});
    caret_on(1);
    f().Edit_Num.set_text("1");
    st->script.run.macro_changed = false;
    f().henkou_keikoku_panel.visible = false;
    f().kensaku_combo_2.set_text(c.s);
    f().Edit_Tikan.set_text("cd");
    st->plat.dialogs.queued = {c.answer};
    ui::Replace_bClick(*st);
    st->plat.dialogs.queued.clear();
    EXPECT_EQ(f().memo_macro.lines[0], c.changed ? "cdcd" : "abab") << c.what;
    EXPECT_EQ(st->script.run.macro_changed, c.changed) << c.what;
    EXPECT_EQ(f().henkou_keikoku_panel.visible, c.changed) << c.what;
  }
}

TEST_F(Picker, ReplaceRefusesPlaceholdersAndBadTexts) {
  memo({"abab", " "});
  struct Case {
    const char* s;
    const char* r;
    bool asks;
    const char* said;  // message shown, "" for none
  } cases[] = {
      {"ab", "置換", false, ""},
      {"検索", "x", false, ""},
      {"ab", "Replace", false, ""},
      {"Search", "x", false, ""},
      {"ab", "x置", true, "スペルを誤っている可能性があります。置換は行いません"},
      {"ab", "x\r\ny", true, "エラー　検索文字列または置換文字列に改行が含まれています。置換は行いません。"},
  };
  for (const auto& c : cases) {
    st->plat.dialogs.shown.clear();
    f().kensaku_combo_2.set_text(c.s);
    f().Edit_Tikan.set_text(c.r);
    st->plat.dialogs.queued = {platform::Answer::Yes};
    ui::Replace_bClick(*st);
    EXPECT_EQ(f().memo_macro.lines[0], "abab") << c.s << c.r;
    EXPECT_EQ(st->plat.dialogs.shown.empty(), !c.asks) << c.s << c.r;
    if (*c.said) {
      EXPECT_EQ(st->plat.dialogs.shown.back().text, c.said);
    }
    st->plat.dialogs.queued.clear();
  }
}

// Text typed or pasted with characters CP932 lacks arrives with a '?' for each, noted by the
// display: searches and replaces refuse it with a message and change nothing.
TEST_F(Picker, TextsWithCharactersCp932CannotHoldAreRefused) {
  memo({"a?b", "ab", " "});
  auto& combo = f().kensaku_combo_2;
  combo.set_text("a?b");
  gui::note_lost_characters(combo, "a?b");
  f().Edit_Num.set_text("0");
  ui::ken_b2Click(*st);
  EXPECT_EQ(status(), "エラー　検索文字列に Shift-JIS (CP932) で表せない文字があります。検索は行いません。");
  EXPECT_EQ(f().Edit_Num.text(), "0") << "nothing was searched";
  EXPECT_EQ(combo.items.index_of("a?b"), -1) << "the refused text does not enter the history";
  // Another text set afterwards carries no note: a '?' meant as such is searched like any other.
  combo.set_text("?b");
  ui::ken_b2Click(*st);
  EXPECT_EQ(status(), "　　文字列　?b　が　0　行目に見つかりました。");
  // Replace: either box noted refuses the whole replace; the text stays as it was.
  struct Case {
    bool search_lost, replacement_lost;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    st->plat.dialogs.shown.clear();
    combo.set_text("ab");
    f().Edit_Tikan.set_text("c?");
    if (c.search_lost) gui::note_lost_characters(combo, "ab");
    if (c.replacement_lost) gui::note_lost_characters(f().Edit_Tikan, "c?");
    st->plat.dialogs.queued = {platform::Answer::Yes};
    ui::Replace_bClick(*st);
    EXPECT_EQ(f().memo_macro.lines.items(), (std::vector<std::string>{"a?b", "ab", " "}));
    ASSERT_FALSE(st->plat.dialogs.shown.empty());
    EXPECT_EQ(st->plat.dialogs.shown.back().text,
              "エラー　検索文字列または置換文字列に Shift-JIS (CP932) で表せない文字があります。置換は行いません。");
    gui::clear_lost_characters(combo);
    gui::clear_lost_characters(f().Edit_Tikan);
  }
}

TEST(ReplaceLines, TooLargeAResultChangesNoLine) {
  std::vector<std::string> lines = {"aaaa", "aaaa", "bb"};
  const auto before = lines;
  const ui::ReplaceCount c = ui::replace_all_lines(lines, "a", "xxxxxxxx", 1, 40);
  EXPECT_FALSE(c.fits);
  EXPECT_EQ(lines, before);
  const ui::ReplaceCount ok = ui::replace_all_lines(lines, "A", "b", 2, 1000);
  EXPECT_EQ(ok.n, 6);
  EXPECT_EQ(lines, (std::vector<std::string>{"abbb", "abbb", "bb"}));
  EXPECT_EQ(ok.last_line, 1);
  // A line that shrinks below two characters is left there; a longer one goes on.
  std::vector<std::string> shrink = {"aa", "xaax", "\x90\xDF" "a\x90\xDF"};
  EXPECT_EQ(ui::replace_all_lines(shrink, "a", "", 1, 1000).n, 4);
  EXPECT_EQ(shrink, (std::vector<std::string>{"a", "xx", "\x90\xDF\x90\xDF"}));
}

TEST_F(Picker, OfferOfTheReplaceButtonAndTheEnglishItem) {
  f().kensaku_combo_2.set_text("ab");
  f().Edit_Tikan.set_text("置換");
  EXPECT_FALSE(f().Replace_b.visible);
  f().Edit_Tikan.set_text("x");
  ui::tikan_visible(*st);
  EXPECT_TRUE(f().Replace_b.visible);
  EXPECT_FALSE(f().translate_eng.enabled);
  f().Edit_Tikan.set_text("ENG");
  ui::tikan_visible(*st);
  EXPECT_TRUE(f().translate_eng.enabled);
}

TEST_F(Picker, EnglishConversionCommand) {
  memo({"0000| 節点,1,0,0,0", "0001| loop,i=1,i=2,1", "0002| 要素,1,2", "0003| loopend", "0004| end"});
  script::num_hyouji(*st, true);
  st->script.run.macro_changed = true;
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::translate_engClick(*st);
  EXPECT_EQ(f().memo_macro.lines.items(),
            (std::vector<std::string>{"node,1,0,0,0", "loop,i=1,i=2,1", "   elem,1,2", "loopend", "end"}));
  EXPECT_FALSE(script::numbers_shown(*st));
  EXPECT_EQ(f().script_combo.items.count(), 45);
  // The converted text is not in its file: it stays marked changed, whether typing came before
  // it or not; a text the conversion leaves as it was keeps its clear mark.
  struct Case {
    const char* what;
    std::vector<std::string> text;
    bool typed_before, changed;
  } cases[] = {
      {"typed, then converted", {"節点,1,0,0,0", "end"}, true, true},
      {"converted only", {"節点,1,0,0,0", "end"}, false, true},
      {"already English", {"node,1,0,0,0", "end"}, false, false},
  };
  for (const Case& c : cases) {
    memo(c.text);
    st->script.run.macro_changed = c.typed_before;
    st->plat.dialogs.queued = {platform::Answer::Yes};
    ui::translate_engClick(*st);
    EXPECT_EQ(f().memo_macro.lines[0], "node,1,0,0,0") << c.what;
    EXPECT_EQ(st->script.run.macro_changed, c.changed) << c.what;
    EXPECT_EQ(f().henkou_keikoku_panel.visible, c.changed) << c.what;
  }
  // No keeps the text and its mark.
  memo({"節点,1,0,0,0", "end"});
  st->script.run.macro_changed = false;
  st->plat.dialogs.queued = {platform::Answer::No};
  ui::translate_engClick(*st);
  EXPECT_EQ(f().memo_macro.lines[0], "節点,1,0,0,0");
  EXPECT_FALSE(st->script.run.macro_changed);
}


// --- The help window following the picker and the script text ------------------------------

class PickerHelp : public Picker {
 protected:
  void SetUp() override {
    make(false);
    f().HELP1.click();  // the help window shown at the command tab, HELP1 ticked
  }
  ui::THELP& h() { return st->forms.help; }
  std::string heading() { return h().list_top.lines.count() ? h().list_top.lines[0] : ""; }
  std::string chosen() {
    const int i = h().ListBox2.item_index;
    return i >= 0 && i < h().ListBox2.items.count() ? h().ListBox2.items[std::size_t(i)] : "";
  }
  void pick_from_list(const std::string& word) { f().script_combo.select(f().script_combo.items.index_of(word)); }
};

TEST_F(PickerHelp, APickIsExplainedOnlyWhileTheHelpIsLinked) {
  ASSERT_TRUE(h().visible);
  ASSERT_TRUE(f().HELP1.checked);
  const std::string before = heading();
  f().HELP_REN_OF.click();
  pick_from_list("節点選択");
  EXPECT_EQ(heading(), before);
  EXPECT_TRUE(f().Edit9.visible);  // the picker itself followed the pick
  f().HELP_REN_ON.click();
  pick_from_list("円筒系");
  EXPECT_EQ(heading(), "円筒系");
  EXPECT_EQ(chosen(), "円筒系");
  // Another tab showing: a pick brings the command tab back.
  help::HELP_SET(*st, 3);
  ASSERT_FALSE(h().ListBox2.visible);
  pick_from_list("節点コピー");
  EXPECT_TRUE(h().ListBox2.visible);
  EXPECT_EQ(chosen(), "節点コピー");
  // The command's title line leads its text.
  const std::string copy_heading = heading();
  EXPECT_EQ(copy_heading.rfind("節点コピー", 0), 0u) << copy_heading;
  // Unticked script help, or a run going on: nothing follows.
  f().HELP1.checked = false;
  pick_from_list("要素");
  EXPECT_EQ(heading(), copy_heading);
  f().HELP1.checked = true;
  st->script.run.panel_lock = 1;
  pick_from_list("要素");
  EXPECT_EQ(heading(), copy_heading);
}

TEST_F(PickerHelp, ClickedAndDoubleClickedLinesAreExplained) {
  f().HELP_REN_ON.click();
  memo({"節点,1,0,0,0", "要素コピー,1,2,3", "", "円筒系,0,0,0"});
  f().Edit1.color = gui::clWhite;
  caret_on(1);
  ui::memo_macroMouseDown(*st);
  EXPECT_EQ(heading(), "要素コピー");
  // An empty line names no command: the help stays.
  caret_on(2);
  ui::memo_macroMouseDown(*st);
  EXPECT_EQ(heading(), "要素コピー");
  // A coloured box 1 (not the plain look) keeps the help where it is.
  f().Edit1.color = gui::rgb(225, 255, 255);
  caret_on(0);
  ui::memo_macroMouseDown(*st);
  EXPECT_EQ(heading(), "要素コピー");
  // A double click loads the line; the help follows when the picker is not white, and the
  // picker then takes the memo's colours.
  f().memo_macro.color = gui::clWhite;
  f().script_combo.color = gui::rgb(255, 255, 230);
  caret_on(3);
  f().memo_macro.dbl_click();
  EXPECT_EQ(f().script_combo.text(), "円筒系");
  EXPECT_EQ(heading(), "円筒系");
  EXPECT_EQ(f().script_combo.color, gui::clWhite);
  caret_on(0);
  f().memo_macro.dbl_click();
  EXPECT_EQ(f().script_combo.text(), "節点");
  EXPECT_EQ(heading(), "円筒系");
  // A loaded word that is no command stays as written (typed text would be expanded).
  memo({"nox,1"});
  caret_on(0);
  f().memo_macro.dbl_click();
  EXPECT_EQ(f().script_combo.text(), "nox");
}

TEST_F(PickerHelp, ParameterBoxClicksExplainTheWordWhileTheHelpIsShown) {
  set_word("変数");
  script::Text_Box_set(*st);
  f().Edit1.color = gui::clWhite;
  f().Edit2.click();
  EXPECT_EQ(heading(), "変数");
  EXPECT_EQ(chosen(), "変数");
  EXPECT_EQ(status(), script::help_text("変数"));
  EXPECT_TRUE(f().Label2.visible);
  // The dot has the size of its caption, so that it shows on the screen.
  EXPECT_GT(f().Label2.width, 0);
  EXPECT_GT(f().Label2.height, 0);
  // Box 7 only marks its item; a coloured box 1 keeps the help window as it is.
  set_word("節点");
  f().Edit7.click();
  EXPECT_EQ(heading(), "変数");
  f().Edit1.color = gui::rgb(225, 255, 255);
  f().Edit3.click();
  EXPECT_EQ(heading(), "変数");
  EXPECT_EQ(status(), script::help_text("節点"));
}

TEST_F(PickerHelp, TheTextAreaTakesTheStatusTextSentenceBySentence) {
  ui::Panel_set(*st, "ファイル入力");
  EXPECT_EQ(status(), script::help_text("ファイル入力"));
  const auto& l = h().list_top.lines;
  ASSERT_GE(l.count(), 4);
  EXPECT_EQ(l[0], "ファイル入力");
  EXPECT_EQ(l[1], "入力ファイル名  ,　を指定して下さい");
  EXPECT_EQ(l[2], "本コマンドは、1番目のスクリプトファイルにのみ利用できます");
  EXPECT_EQ(l[3], "");
  for (int k = 4; k < l.count(); ++k) EXPECT_EQ(l[std::size_t(k)], " ") << k;
  // Unticked script help: only the status bar changes.
  f().HELP1.checked = false;
  ui::Panel_set(*st, "節点");
  EXPECT_EQ(status(), script::help_text("節点"));
  EXPECT_EQ(l[0], "ファイル入力");
}

TEST_F(PickerHelp, AWordChosenInTheHelpListGoesToThePicker) {
  help::HELP_SET(*st, 1);
  auto& list = h().ListBox2;
  ASSERT_GT(list.items.count(), 0);
  list.item_index = list.items.index_of("節点");
  ASSERT_GE(list.item_index, 0);
  list.click();
  EXPECT_EQ(f().script_combo.text(), "節点");
  EXPECT_TRUE(f().Edit12.visible);
  // The status text was shown (the refreshed picker then leaves one blank there): its dots stand
  // under its commas.
  EXPECT_EQ(f().Label1.left, 10 * int(script::help_text("節点").find(',') + 1) - 26);
  list.item_index = list.items.index_of("ファイル入力");
  list.click();
  EXPECT_EQ(f().script_combo.text(), "ファイル入力");
  EXPECT_TRUE(f().Edit2.visible);
  EXPECT_FALSE(f().Edit3.visible);
}

}  // namespace
