/*
 * Exercises the second editor's panel: numbering its lines, saving its text, and the commands that
 * search, load, hide and drag it. The first tests pass string lists straight to the text functions
 * or set form fields on a state with its own work folder; the Panel tests further down call the
 * click handlers. Results are read back from form fields, from the dialogs recorded as shown and
 * from the files written. Dialog answers and picked files have to be queued before the call that
 * asks for them. The code under test sees C:\TOLVATEMP, which on disk is C/TOLVATEMP below the
 * environment's root.
 */
#include "ui/text_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "app/main_window.h"
#include "core/app_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"

#include "forms/TForm1.h"
#include "forms/forms.h"
#include "gui/lost_characters.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "support/test_state.h"

namespace {

gui::StringList lines_of(std::vector<std::string> v) {
  gui::StringList l;
  l.assign(std::move(v));
  return l;
}

}  // namespace

// A prefix is removed before a new one is put on, so numbering twice does not stack numbers. It is
// recognised only at the very start of a line: "0007| x" becomes "x", while " 0007| x" with its
// leading space stays as it is.
TEST(TextPanel, NumberingAndUnnumbering) {
  using V = std::vector<std::string>;
  struct Case {
    V in;
    bool on;
    V out;
  } cases[] = {
      {{"a", "", "b"}, true, {"0000| a", "0001| ", "0002| b"}},
      {{"12345678"}, true, {"0000| 12345678"}},
      {{"0007| x", " 0007| x"}, false, {"x", " 0007| x"}},
      {{"0005| a", "0009| b", "c"}, true, {"0000| a", "0001| b", "0002| c"}},  // fresh numbers
      {{"a", "b", "", ""}, true, {"0000| a", "0001| b", "", ""}},             // nothing after the last
  };
  for (Case& c : cases) {
    // Built from a copy, so c.in[0] still holds the original first line for the failure message.
    auto l = lines_of(c.in);
    ui::number_lines(l, c.on);
    EXPECT_EQ(l.items(), c.out) << c.in[0];
  }
  // Four digits is the minimum width, not the maximum: 12345 takes five, which makes that prefix
  // one character longer than the usual six.
  EXPECT_EQ(ui::line_prefix(1234), "1234| ");
  EXPECT_EQ(ui::line_prefix(12345), "12345| ");
  auto l = lines_of({"ab", "c"});
  // The returned line starts count from 1 and include two characters for each line break: "ab"
  // starts at 1, "c" at 1 + 2 + 2 = 5, and the last entry, 5 + 1 + 2 = 8, is where a further line
  // would start.
  EXPECT_EQ(ui::number_lines(l, false), (std::vector<int>{1, 5, 8}));
}

// Numbering the shown panel puts the caret at the start of the line its line box names, counted
// over the new prefixes; a box naming a line past the last counting one, an empty box or a hidden
// editor leave the caret where it was.
TEST(TextPanel, NumberingPutsTheCaretOnTheLineOfTheLineBox) {
  struct Case {
    const char* box;
    bool on, shown;
    int caret;
  } cases[] = {{"2", true, true, 18}, {"2", false, true, 6}, {"0", true, true, 0},
               {"3", true, true, 99}, {"", true, true, 99},  {"2", true, false, 99}};
  for (const Case& c : cases) {
    auto st = make_work_folder_state("text_panel_caret", false);
    auto& f = st->forms.form1;
    f.e_panel.visible = true;
    f.Memo_macro_2.visible = c.shown;
    f.Memo_macro_2.lines.assign({"a", "b", "c"});
    // 99 lies beyond the 27 characters of the numbered text, so it can only remain if the caret
    // was not moved.
    f.Memo_macro_2.sel_start = 99;
    f.Edit17.set_text(c.box);
    ui::auto_num_2(*st, "C:\\TOLVATEMP\\a.kzt", c.on);
    EXPECT_EQ(f.Memo_macro_2.sel_start, c.caret) << c.box << " " << c.on << " " << c.shown;
  }
}

// Each line written ends in CR LF, and an empty line at the end is dropped. The "}" before it has
// one character and must survive, or a script would lose its closing brace.
TEST(TextPanel, SavedTextHasNoNumbersAndKeepsAShortLastLine) {
  auto numbered = lines_of({"0000| node 1 0 0 0", "0001| {", "0002| }"});
  EXPECT_EQ(ui::text_without_numbers(numbered), "node 1 0 0 0\r\n{\r\n}\r\n");
  auto plain = lines_of({"if a then", "}", ""});
  EXPECT_EQ(ui::text_without_numbers(plain), "if a then\r\n}\r\n");
  // Nothing that counts: lines 0 to 10.
  auto empty = lines_of({});
  // An empty list still yields eleven bare line breaks, not an empty string.
  std::string eleven;
  for (int k = 0; k < 11; ++k) eleven += "\r\n";
  EXPECT_EQ(ui::text_without_numbers(empty), eleven);
}

// The switch works one way for each value of whole: true turns latestTime into startTime, false
// turns startTime into latestTime, and a line already holding the wanted value is left alone.
// Letter case and the number of spaces between the words do not matter, but leading spaces prevent
// the match. Number prefixes are gone from the result in either case.
TEST(TextPanel, ControlDictStartFromSwitch) {
  struct Case {
    const char* line;
    bool whole;
    const char* written;
    bool changed;
  } cases[] = {
      {"startFrom       latestTime;", true, "startFrom       startTime;", true},
      {"startFrom       latestTime;", false, "startFrom       latestTime;", false},
      {"startFrom       startTime;", false, "startFrom       latestTime;", true},
      {"STARTFROM LATESTTIME;", true, "startFrom       startTime;", true},
      {"  startFrom       latestTime;", true, "  startFrom       latestTime;", false},
      {"0003| startFrom       latestTime;", true, "startFrom       startTime;", true},  // never a number
  };
  for (const Case& c : cases) {
    auto l = lines_of({"FoamFile", c.line, "endTime 1;"});
    // Starts at a value neither outcome uses, so the check below also proves that the call sets
    // it. The tested line sits at index 1 and a switch reports 1; no switch reports -1.
    int changed = -2;
    std::string new_line;
    const std::string text = ui::controldict_text(l, c.whole, changed, new_line);
    EXPECT_EQ(text, std::string("FoamFile\r\n") + c.written + "\r\nendTime 1;\r\n") << c.line;
    EXPECT_EQ(changed, c.changed ? 1 : -1) << c.line;
  }
}

TEST(TextPanel, SaveWritesTheFileAndClearsTheChangeMark) {
  auto st = make_work_folder_state("text_panel_save", false);
  auto& f = st->forms.form1;
  f.Memo_macro_2.lines.assign({"0000| a", "0001| }"});
  st->script.run.macro_changed = true;
  // The change mark belongs to this file, so saving the panel to the same path is what clears it.
  st->script.run.macro_file_now = "C:\\TOLVATEMP\\panel.kzt";
  ASSERT_TRUE(ui::Save_macro_2(*st, "C:\\TOLVATEMP\\panel.kzt"));
  // The fallback turns a missing file into a failed comparison instead of reading an empty
  // optional.
  EXPECT_EQ(platform::read_file(st->plat, "C:\\TOLVATEMP\\panel.kzt").value_or(""), "a\r\n}\r\n");
  EXPECT_FALSE(st->script.run.macro_changed);
  // The mark is the script window's: another file saved from the panel keeps it; the script's own
  // file, named in other letter case, clears it.
  const struct {
    const char* path;
    bool kept;
  } saves[] = {{"C:\\TOLVATEMP\\other.kzt", true}, {"C:\\TOLVATEMP\\Tolvanrix_64H.ini", true},
               {"c:\\tolvatemp\\PANEL.kzt", false}};
  for (const auto& c : saves) {
    // Set again in each round, because a save to the script's own file clears it.
    st->script.run.macro_changed = true;
    ASSERT_TRUE(ui::Save_macro_2(*st, c.path)) << c.path;
    EXPECT_EQ(st->script.run.macro_changed, c.kept) << c.path;
  }
  st->script.run.macro_changed = true;
  EXPECT_FALSE(ui::Save_macro_2(*st, "Q:\\no\\such\\folder\\x.kzt"));
  EXPECT_TRUE(st->script.run.macro_changed);
  // A settings file is never numbered; a hidden panel is left alone.
  f.e_panel.visible = true;
  f.Memo_macro_2.lines.assign({"eng"});
  // The path decides, not the text: "eng" stays bare under the settings name, even with .INI in
  // capitals, and gets its prefix under a .kzt name just below.
  ui::auto_num_2(*st, "C:\\TOLVATEMP\\Tolvanrix_64H.INI", true);
  EXPECT_EQ(f.Memo_macro_2.lines[0], "eng");
  ui::auto_num_2(*st, "C:\\TOLVATEMP\\a.kzt", true);
  EXPECT_EQ(f.Memo_macro_2.lines[0], "0000| eng");
}

// The controlDict as the panel saves it is read by OpenFOAM's own dictionary reader (Debian's
// openfoam package): the switched startFrom entry is the one it finds.
TEST(TextPanel, SavedControlDictIsReadByOpenFoam) {
  const char* const etc = "/usr/share/openfoam/etc";
  // Both the tool and its etc folder are needed, as the command below points FOAM_ETC at that
  // folder. If either is absent the test is skipped, not failed.
  if (std::system("command -v foamDictionary > /dev/null 2>&1") != 0 || !std::filesystem::exists(etc))
    GTEST_SKIP() << "OpenFOAM's foamDictionary is not installed (package openfoam)";
  auto st = make_work_folder_state("text_panel_foam", false);
  auto& f = st->forms.form1;
  f.Memo_macro_2.lines.assign({"FoamFile", "{", "    version     2.0;", "    format      ascii;",
                               "    class       dictionary;", "    object      controlDict;", "}",
                               "application     simpleFoam;", "startFrom       latestTime;", "startTime       0;",
                               "endTime         100;"});
  for (const bool whole : {true, false}) {
    // The font colour of Retry carries the choice: white means a whole recalculation, which makes
    // the save write startTime.
    f.Retry.font.color = whole ? gui::clWhite : gui::clBlack;
    // The name is passed with a trailing asterisk, but the file is written without it, as the path
    // read next shows.
    ASSERT_TRUE(ui::Save_macro_2Con(*st, "C:\\TOLVATEMP\\controlDict*"));
    const std::string file = st->plat.env.root + "/C/TOLVATEMP/controlDict";
    const std::string out = file + ".entry";
    // Both output streams go into the .entry file, so an error text from the tool would land there
    // and fail the comparison.
    const std::string cmd = std::string("FOAM_ETC=") + etc + " WM_PROJECT_DIR=/usr/share/openfoam foamDictionary '" + file +
                            "' -entry startFrom -value > '" + out + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out);
    std::string value;
    std::getline(in, value);
    // A whole recalculation starts from startTime; otherwise the saved latestTime stays.
    EXPECT_EQ(value, whole ? "startTime" : "latestTime");
    // Index 8 is the startFrom line. Putting latestTime back gives the second round the same
    // starting text, whatever the first save did to the memo.
    f.Memo_macro_2.lines.set(8, "startFrom       latestTime;");
  }
}

// ------------------------------------------------------------------------------------------
// The panel's commands on the main window.

namespace {

// Gives each test a state with the main window attached and a folder of its own. The reference
// from f() points into st, so it is valid only while the fixture lives.
class Panel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name contains the test's name, which keeps files of one test from showing up in
    // another.
    const std::string name = std::string("epanel_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    st = make_work_folder_state(name, false);
    app::attach_main_window(*st);
    dir = st->plat.env.root + "/C/TOLVATEMP";
  }
  ui::TForm1& f() { return st->forms.form1; }
  // Reads in binary so that CR LF can be compared exactly. A missing file gives an empty string,
  // the same as an empty file.
  std::string read(const std::string& name) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the next call reads them.
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  }
  std::unique_ptr<State> st;
  std::string dir;
};

// With two characters for each line break the lines start at 0, 5, 13, 18 and 26. A hit selects
// the line without its break, here 5 to 11, puts its number in Edit17 and turns the button of that
// direction red. Upper and lower case match each other.
TEST_F(Panel, SearchesSelectTheWholeLineFoundInBothDirections) {
  f().Memo_macro_2.lines.assign({"abc", "node,1", "xyz", "node,2", "q"});
  f().kensaku_combo.set_text("NODE");
  f().Memo_macro_2.sel_start = 0;
  ui::e_panel_search(*st, true);
  EXPECT_EQ(f().Edit17.text(), "1");
  EXPECT_EQ(f().Memo_macro_2.sel_start, 5);
  EXPECT_EQ(f().Memo_macro_2.sel_length, 6);
  EXPECT_EQ(f().ken_b2.font.color, gui::clRed);
  EXPECT_EQ(f().kensaku_combo.items[0], "NODE");
  // Upward from line 4: line 3, at the same offsets as downward (counted from 0).
  f().Memo_macro_2.sel_start = 5 + 8 + 5 + 8;
  ui::e_panel_search(*st, false);
  EXPECT_EQ(f().Edit17.text(), "3");
  EXPECT_EQ(f().Memo_macro_2.sel_start, 5 + 8 + 5);
  EXPECT_EQ(f().ken_b1.font.color, gui::clRed);
  // Up from line 0 and a placeholder find nothing and change nothing.
  f().Memo_macro_2.sel_start = 0;
  ui::e_panel_search(*st, false);
  EXPECT_EQ(f().Edit17.text(), "3");
  // After three searches for the same text the second history entry is still the placeholder, so a
  // repeated text is not added again.
  EXPECT_EQ(f().kensaku_combo.items[1], " ");
}

TEST_F(Panel, ASearchTextWithCharactersCp932CannotHoldIsRefused) {
  f().Memo_macro_2.lines.assign({"abc", "n?de", "q"});
  f().kensaku_combo.set_text("n?de");
  gui::note_lost_characters(f().kensaku_combo, "n?de");
  f().Memo_macro_2.sel_start = 0;
  f().Edit17.set_text("");
  ui::e_panel_search(*st, true);
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "エラー　検索文字列に Shift-JIS (CP932) で表せない文字があります。検索は行いません。");
  EXPECT_EQ(f().Edit17.text(), "");
  EXPECT_EQ(f().Memo_macro_2.sel_start, 0);
  gui::clear_lost_characters(f().kensaku_combo);
  ui::e_panel_search(*st, true);
  EXPECT_EQ(f().Edit17.text(), "1");
}

TEST_F(Panel, RangeSelectionStartsAtTheColumn) {
  f().Memo_macro_2.lines.assign({"abc", "node,1"});
  f().Edit17.set_text("1");
  f().Edit18.set_text("3");
  f().Edit19.set_text("2");
  ui::Panel24Click(*st);
  EXPECT_EQ(f().Memo_macro_2.sel_start, 5 + 2);
  EXPECT_EQ(f().Memo_macro_2.sel_length, 2);
  f().Edit18.set_text("");
  f().Edit19.set_text("x");
  ui::Panel24Click(*st);
  EXPECT_EQ(f().Memo_macro_2.sel_start, 5);
  EXPECT_EQ(f().Memo_macro_2.sel_length, 1);
}

TEST_F(Panel, SettingsFileSavedOnYesAndKeptWholeWhenTheWriteFails) {
  write("start.ini", "old\r\n");
  st->app.startup_ini_path = "C:\\TOLVATEMP\\start.ini";
  // Loads the settings text and also makes the settings path the panel's current file, which the
  // save button then writes to.
  ui::Read_s_set(*st);
  EXPECT_EQ(f().macro_file_2, st->app.startup_ini_path);
  f().Memo_macro_2.lines.assign({"new line", "b"});
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::BitBtn3Click(*st);
  EXPECT_EQ(read("start.ini"), "new line\r\nb\r\n");
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "設定変更には　Tolvanrix　再起動が必要です");
  // No: the ordinary overwrite question follows for the same file.
  st->plat.dialogs.shown.clear();
  f().Memo_macro_2.lines.assign({"x", "abc"});
  // Answers are used in order: No to the settings question, then Yes to the overwrite question
  // that follows it.
  st->plat.dialogs.queued = {platform::Answer::No, platform::Answer::Yes};
  ui::BitBtn3Click(*st);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, st->app.startup_ini_path + "　　に、上書きしてよいですか？。　");
  EXPECT_EQ(read("start.ini"), "x\r\nabc\r\n");
  // A folder that takes no file: the write fails and the old file stays whole.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  f().Memo_macro_2.lines.assign({"lost?"});
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::BitBtn3Click(*st);
  // Access is restored before the checks and the skip, so leaving early does not leave a locked
  // folder behind.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  EXPECT_EQ(read("start.ini"), "x\r\nabc\r\n");
  EXPECT_EQ(f().StatusBar4.panels[0].text.substr(0, 6), "エラー");
}

// Hiding the panel empties the shown settings text; saving that empty text over the settings
// file is refused, by both save buttons, and the file stays whole.
TEST_F(Panel, AnEmptiedSettingsTextIsNotWrittenOverTheSettingsFile) {
  write("start.ini", "lang=1\r\nsize=2\r\n");
  st->app.startup_ini_path = "C:\\TOLVATEMP\\start.ini";
  ui::Read_s_set(*st);
  ASSERT_EQ(f().Memo_macro_2.lines[0], "lang=1");
  f().e_panel.visible = true;
  f().macro_h2.checked = true;
  // The first click hides the panel and the second shows it again; the text is emptied on the way.
  ui::macro_h2Click(*st);
  ui::macro_h2Click(*st);
  ASSERT_TRUE(f().e_panel.visible);
  ASSERT_EQ(f().Memo_macro_2.lines[0], "");
  for (auto* save : {&ui::BitBtn3Click, &ui::BitBtn8Click}) {
    st->plat.dialogs.shown.clear();
    // Yes is queued for any question that might come, so a file left intact is due to the refusal
    // and not to a No. The single dialog checked below shows that no question was asked at all.
    st->plat.dialogs.queued = {platform::Answer::Yes, platform::Answer::Yes};
    save(*st);
    ASSERT_FALSE(st->plat.dialogs.shown.empty());
    EXPECT_EQ(st->plat.dialogs.shown.back().text, "エラー　起動設定の内容が空です。設定ファイルは書き込みません。");
    EXPECT_EQ(st->plat.dialogs.shown.size(), 1u);
    EXPECT_EQ(read("start.ini"), "lang=1\r\nsize=2\r\n");
  }
}

// Typing into the panel is asked about before another text takes its place (an opened file, the
// start-up settings, the case's controlDict, a hand-over from the script window); No keeps the
// typing and the file it belongs to. A save ends the question, and typed settings text is not
// emptied by hiding the panel.
TEST_F(Panel, TypingIsAskedAboutBeforeAnotherTextReplacesIt) {
  write("a.kzt", "node,1,0,0,0\r\nnode,3,0,0,0\r\n");
  write("b.kzt", "node,2,0,0,0\r\n");
  write("s.ini", "lang=1\r\n");
  std::filesystem::create_directories(dir + "/case/System");
  write("case/System/controldict", "startFrom startTime;\r\n");
  st->app.startup_ini_path = "C:\\TOLVATEMP\\s.ini";
  f().VTK_E2.set_text("C:\\TOLVATEMP\\case");
  st->script.run.macro_file_now = "C:\\TOLVATEMP\\b.kzt";
  st->forms.form2.memo_macro.lines.assign({"node,2,0,0,0", "end"});
  const std::string a = "C:\\TOLVATEMP\\a.kzt";
  // Queues the file name first, because the open command takes it from the dialog during the call.
  auto open_a = [&] {
    f().OpenDialog1.queued_answers.push_back(a);
    ui::read_mac_2Click(*st);
  };
  // Changing the line is not a key press by itself, so the key handler is called as well to have
  // the text count as typed.
  auto type = [&] {
    f().Memo_macro_2.lines.set(0, "typed");
    char c = 'x';
    f().Memo_macro_2.on_key_press(c);
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* loads;
  };
  const std::vector<Case> cases = {
      {"open", [&] { f().OpenDialog1.queued_answers.push_back("C:\\TOLVATEMP\\b.kzt"), ui::read_mac_2Click(*st); }, "node,2,0,0,0"},
      {"start-up settings", [&] { ui::Read_s_set(*st); }, "lang=1"},
      {"controlDict", [&] { ui::ControlDict_BClick(*st); }, "startFrom startTime;"},
      {"hand-over", [&] { ui::trans_form1Click(*st); }, "node,2,0,0,0"},
  };
  for (const Case& c : cases) {
    for (const auto answer : {platform::Answer::No, platform::Answer::Yes}) {
      open_a();
      type();
      // Cleared after open_a, since typing kept by an earlier No can raise a question there too.
      // The count below must cover c.act alone.
      st->plat.dialogs.shown.clear();
      st->plat.dialogs.queued = {answer};
      c.act();
      ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << c.what;
      // Compares the beginning only: rfind with position 0 returns 0 when the text starts with the
      // given string. The message has to name the file the typing belongs to, not the one about to
      // be loaded.
      EXPECT_EQ(st->plat.dialogs.shown.back().text.rfind("第２エディタのテキスト（" + a + "）の変更は保存されていません。", 0), 0u)
          << c.what << ": " << st->plat.dialogs.shown.back().text;
      if (answer == platform::Answer::No) {
        EXPECT_EQ(f().Memo_macro_2.lines[0], "typed") << c.what;
        EXPECT_EQ(f().macro_file_2, a) << c.what;
      } else {
        EXPECT_EQ(f().Memo_macro_2.lines[0], c.loads) << c.what;
      }
    }
  }
  // Saved: no question before the next open.
  open_a();
  type();
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::BitBtn3Click(*st);
  EXPECT_EQ(read("a.kzt"), "typed\r\nnode,3,0,0,0\r\n");
  st->plat.dialogs.shown.clear();
  open_a();
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  // Typed settings text stays through a hide and a show; untyped, it is emptied.
  write("x.ini", "k=1\r\n");
  f().OpenDialog1.queued_answers.push_back("C:\\TOLVATEMP\\x.ini");
  ui::read_mac_2Click(*st);
  type();
  f().e_panel.visible = true;
  f().macro_h2.checked = true;
  ui::macro_h2Click(*st);
  ui::macro_h2Click(*st);
  EXPECT_EQ(f().Memo_macro_2.lines[0], "typed");
  // Taking the typed mark away leaves the same text open to being emptied, so the next click,
  // which hides the panel, clears it.
  f().typed_2 = false;
  ui::macro_h2Click(*st);
  EXPECT_EQ(f().Memo_macro_2.lines[0], "");
}

// A long first line is not enough: the lines after it have at most two characters, so the save
// reports that there is no script and creates no file.
TEST_F(Panel, NotScriptWithoutALongLine) {
  f().macro_file_2 = "C:\\TOLVATEMP\\s.kzt";
  f().Memo_macro_2.lines.assign({"node,1,0,0,0", "ab", "", "x"});
  ui::BitBtn3Click(*st);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "スクリプトが、記載されていません");
  EXPECT_FALSE(std::filesystem::exists(dir + "/s.kzt"));
}

// Code 2 needs the continuous box and slot 2 ticked; code 3 needs slot 3 as well. Both output menu
// entries and the save control of form17 follow the same result.
TEST_F(Panel, OutputMenuByStageCodeAndSlots) {
  auto& f2 = st->forms.form2;
  struct Case {
    int code;
    bool continuous, slot2, slot3;
    bool enabled;
  } cases[] = {
      {2, true, true, false, true},  {3, true, true, false, false}, {3, true, true, true, true},
      {2, false, true, true, false}, {2, true, false, false, false},
  };
  for (const auto& c : cases) {
    st->solver.continuous_runs = c.code;
    f2.renzoku.checked = c.continuous;
    f2.macro2.checked = c.slot2;
    f2.macro3.checked = c.slot3;
    ui::ren_check(*st);
    EXPECT_EQ(f().Output_2.enabled, c.enabled) << c.code << c.continuous << c.slot2 << c.slot3;
    EXPECT_EQ(f().Output.enabled, c.enabled);
    EXPECT_EQ(st->forms.form17.save.visible, c.enabled);
  }
  // A code below 2 changes nothing.
  st->solver.continuous_runs = 1;
  // Set against what the unticked box would give at code 2, so that a changed value would show.
  f().Output_2.enabled = true;
  f2.renzoku.checked = false;
  ui::ren_check(*st);
  EXPECT_TRUE(f().Output_2.enabled);
}

// Moving is limited at both ends: the top stops at 26, and the bottom stays 6 above Macro_Panel,
// 700 - 300 - 6 = 394. Releasing the button stores that top in e_panel_top.
TEST_F(Panel, DragsStayInsideTheWindow) {
  f().e_panel.left = 100, f().e_panel.top = 100, f().e_panel.width = 500, f().e_panel.height = 300;
  f().Memo_macro_2.left = 5, f().Memo_macro_2.top = 30, f().Memo_macro_2.width = 450, f().Memo_macro_2.height = 200;
  f().Macro_Panel.top = 700;
  f().client_w = 1000;
  f().width = 1016;
  ui::e_panelMouseDown(*st, 50, 10);
  ui::e_panelMouseMove(*st, 50, -500);
  EXPECT_EQ(f().e_panel.top, 26);
  ui::e_panelMouseMove(*st, 50, 5000);
  EXPECT_EQ(f().e_panel.top, 700 - 300 - 6);
  ui::e_panelMouseUp(*st);
  EXPECT_EQ(f().e_panel_top, 394);
  ui::e_panelMouseDown(*st, 480, 290);  // right of the text, near the bottom: resize
  // The mouse goes back by 470 and 280, which would leave a panel of 30 by 20; the size stops at
  // 400 by 200.
  ui::e_panelMouseMove(*st, 10, 10);
  EXPECT_EQ(f().e_panel.width, 400);
  EXPECT_EQ(f().e_panel.height, 200);
  ui::e_panelMouseUp(*st);
}

TEST_F(Panel, HandOverFromTheScriptWindowAndIniMarker) {
  write("a.kzt", "node,1,0,0,0\r\nend\r\n");
  st->script.run.macro_file_now = "C:\\TOLVATEMP\\a.kzt";
  st->forms.form2.memo_macro.lines.assign({"node,1,0,0,0", "end"});
  ui::trans_form1Click(*st);
  EXPECT_TRUE(f().e_panel.visible);
  EXPECT_EQ(f().macro_file_2, "C:\\TOLVATEMP\\a.kzt");
  EXPECT_EQ(f().Memo_macro_2.lines.items(), (std::vector<std::string>{"node,1,0,0,0", "end"}));
  EXPECT_TRUE(f().BitBtn3.enabled);
  // The marker vssz accepts the extension in capitals, while the emptying on hide does not, so
  // here the marker goes and the text stays.
  write("X.INI", "k=1\r\n");
  f().OpenDialog1.queued_answers.push_back("C:\\TOLVATEMP\\X.INI");
  ui::read_mac_2Click(*st);
  EXPECT_TRUE(f().vssz.visible);
  ui::macro_h2Click(*st);
  EXPECT_FALSE(f().vssz.visible);
  EXPECT_EQ(f().Memo_macro_2.lines[0], "k=1");  // ".INI" in capitals: not emptied
}

}  // namespace
