// The script window: slots and files, the saved bytes, line offsets and numbers, the loop
// check, run modes, message links, layout clamps and bad input.
#include "ui/script_window/script_window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/main_window.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/messages.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "support/run_script.h"
#include "support/source_dir.h"
#include "support/test_state.h"
#include "ui/script_window/compose_line.h"
#include "ui/script_window/search_replace.h"
#include "ui/prepost_panel.h"
#include "ui/startup_slots.h"

namespace {

namespace fs = std::filesystem;

std::string windows_path(const std::string& linux_path) {
  std::string w = "Z:";
  for (char c : linux_path) w += c == '/' ? '\\' : c;
  return w;
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class Window : public ::testing::Test {
 protected:
  void SetUp() override { make(false);
}
  void make(bool english) {
    const std::string name = std::string("scriptwin_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    st = make_work_folder_state(name, english);
    app::attach_main_window(*st);
    dir = test_temp_dir(name + "_files");
    st->forms.form2.visible = true;
    st->forms.form1_busy.B_teisi.visible = false;
    st->forms.form1_progress.ProgressBar1.visible = false;
  }
  // Writes a file in the test folder; returns its Windows path.
  std::string file(const std::string& name, const std::string& bytes) {
    write_bytes(dir + "/" + name, bytes);
    return windows_path(dir + "/" + name);
  }
  void register_file(int k, const std::string& wpath) {
    st->forms.form2.OpenDialog1.queued_answers.push_back(wpath);
    ui::touroku_macro(*st, k);
  }
  // An empty message list that takes the next error (as after a run reset).
  void clear_messages() {
    st->stop_flag = false;
    st->script_error = false;
    st->forms.form1_busy.Edit11.visible = false;
    st->forms.form2.ListBox_Process.color = gui::clWhite;
    st->forms.form2.ListBox_Process.items.clear();
    script::reset_messages(*st);
  }
  std::vector<std::string> lines() const { return st->forms.form2.memo_macro.lines.items();
}
  std::string last_box() const {
    const auto& shown = st->plat.dialogs.shown;
    return shown.empty() ? std::string() : shown.back().text;
  }
  std::unique_ptr<State> st;
  std::string dir;
};

// ------------------------------------------------------------------------------------------
// Files: the bytes a save writes, reading and bad input.

TEST_F(Window, SaveWritesTheSpecifiedBytes) {
  struct Case {
    const char* what;
    std::vector<std::string> memo;
    bool numbers;
    std::string bytes;
  } cases[] = {
      {"no line of two characters: lines 0..10", {"a", "", "b"}, false, "a\r\n\r\nb\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
      {"a last END gets one empty line", {"node,1", "END", " "}, false, "node,1\r\nEND\r\n\r\n"},
      {"end; gets none", {"node,1", "end;", " "}, false, "node,1\r\nend;\r\n"},
      {"@ dropped while numbers are off", {"@node,1", "end"}, false, "node,1\r\nend\r\n\r\n"},
      {"prefix dropped, @ kept while numbers are on", {"0000| @node,1", "0001| end"}, true, "@node,1\r\nend\r\n\r\n"},
      {"a line without prefix is written whole", {"0000| x1", "  y2"}, true, "x1\r\n  y2\r\n"},
      {"CP932-only characters kept", {"\x81\x60\x87\x40\xFB\xFC", "ab"}, false, "\x81\x60\x87\x40\xFB\xFC\r\nab\r\n"},
  };
  for (const Case& c : cases) {
    st->forms.form2.memo_macro.lines.assign(c.memo);
    script::num_hyouji(*st, c.numbers);
    EXPECT_EQ(script::script_save_bytes(*st), c.bytes) << c.what;
  }
}

// A file loaded into a slot replaces the memo: unsaved typing in it is asked about first, as the
// help window's example run asks; No keeps the memo and the slots, Yes loads the file.
TEST_F(Window, LoadingOverUnsavedEditsAsksFirst) {
  const std::string first = file("first.kzt", "node,1,0,0,0\nend\n");
  const std::string second = file("second.kzt", "node,2,1,0,0\nend\n");
  register_file(1, first);
  ASSERT_FALSE(st->script.run.macro_changed);
  // Unchanged: no question.
  register_file(1, second);
  EXPECT_EQ(st->plat.dialogs.shown.size(), 0u);
  EXPECT_EQ(st->script.run.macro_file[1], second);
  auto typed = lines();
  typed[0] = "node,2,5,0,0";
  st->forms.form2.memo_macro.lines.assign(typed);
  st->script.run.macro_changed = true;
  for (const auto answer : {platform::Answer::No, platform::Answer::Yes}) {
    st->plat.dialogs.queued.push_back(answer);
    register_file(1, first);
    EXPECT_NE(last_box().find("second.kzt の変更は保存されていません。変更を破棄して "), std::string::npos) << last_box();
    if (answer == platform::Answer::No) {
      EXPECT_EQ(lines()[0], "node,2,5,0,0");
      EXPECT_EQ(st->script.run.macro_file[1], second);
    } else {
      EXPECT_EQ(lines()[0], "node,1,0,0,0");
      EXPECT_EQ(st->script.run.macro_file[1], first);
    }
  }
}

// Every command of the window that puts another text in place of the shown one asks first while
// typing is unsaved; No leaves the typing, its mark and the slot shown, Yes replaces it.
TEST_F(Window, ReplacingTheTextOverUnsavedTypingAsksFirst) {
  auto& f2 = st->forms.form2;
  auto& rs = st->script.run;
  file("Part.kzt", "temp,p,1\nerr,\"inside part\"\nend\n");
  const std::string main = file("Main.kzt", "temp,a,1\nファイル入力,Part\nend\n");
  const std::string two = file("Two.kzt", "temp,b,1\nend\n");
  register_file(1, main);
  register_file(2, two);
  script::Kirikae_macro(*st, 1);
  ui::Trace_drawClick(*st);
  int m = -1;
  for (int k = 0; k < f2.ListBox_Process.items.count(); ++k)
    if (f2.ListBox_Process.items[std::size_t(k)].find("inside part") != std::string::npos) m = k;
  ASSERT_GE(m, 0) << f2.ListBox_Process.items.text();
  ASSERT_GE(f2.List_Shori_File.items.count(), 2);
  struct Case {
    const char* what;
    int shown;  // slot shown when the typing is made
    std::function<void()> act;
  };
  const std::vector<Case> cases = {
      {"switch menu", 1, [&] { f2.macrok2.on_click(); }},
      {"registered-file list", 1, [&] { f2.List_file.item_index = 1, f2.List_file.on_click(); }},
      {"used-file list", 1, [&] { f2.List_Shori_File.item_index = 1, f2.List_Shori_File.on_click(); }},
      {"message of another file", 1, [&] { f2.ListBox_Process.item_index = m, f2.ListBox_Process.on_click(); }},
      {"message followed from another window", 1, [&] { script::list_click_i(*st, m); }},
      {"single mode", 2, [&] { f2.tan_rp.on_click(); }},
      {"main window's continuous panel back to single", 2,
       [&] {
         ui::Renzoku_c(*st, 3);
         ASSERT_TRUE(f2.renzoku.checked);
         st->forms.form1_params.renzoku.on_click();
       }},
      {"new template", 1, [&] { f2.Pre.on_click(); }},
      {"unregister the shown slot", 2, [&] { f2.m_saku.on_click(); }},
  };
  for (const Case& c : cases) {
    for (const auto answer : {platform::Answer::No, platform::Answer::Yes}) {
      script::Kirikae_macro(*st, c.shown);
      const std::string shown_file = rs.macro_file_now;
      auto typed = lines();
      typed[0] = "temp,typed,99";
      f2.memo_macro.lines.assign(typed);
      rs.macro_changed = true;
      f2.henkou_keikoku_panel.visible = true;
      st->plat.dialogs.shown.clear();
      st->plat.dialogs.queued.push_back(answer);
      c.act();
      ASSERT_FALSE(st->plat.dialogs.shown.empty()) << c.what;
      EXPECT_NE(last_box().find("の変更は保存されていません。変更を破棄して "), std::string::npos) << c.what << ": " << last_box();
      if (answer == platform::Answer::No) {
        EXPECT_EQ(lines()[0], "temp,typed,99") << c.what;
        EXPECT_TRUE(rs.macro_changed) << c.what;
        EXPECT_TRUE(f2.henkou_keikoku_panel.visible) << c.what;
        EXPECT_EQ(rs.macro_file_now, shown_file) << c.what;
        EXPECT_EQ(rs.macro_slot, c.shown) << c.what;
      } else {
        EXPECT_NE(lines()[0], "temp,typed,99") << c.what;
      }
    }
  }
  // Nothing unsaved: no question.
  register_file(2, two);
  script::Kirikae_macro(*st, 1);
  st->plat.dialogs.shown.clear();
  f2.macrok2.on_click();
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << last_box();
  EXPECT_EQ(rs.macro_file_now, two);
}

// A run reads its scripts from their files over the text shown. While the change warning is on,
// unsaved typing goes only on Yes: the menu run, the build buttons once the window is closed, the
// parameter window's build and a PrePost button ask; No runs nothing and keeps the typing. With
// the warning off ("保存警告なし") they run at once.
TEST_F(Window, ARunReadsOverUnsavedTypingOnlyOnYes) {
  auto& f2 = st->forms.form2;
  auto& rs = st->script.run;
  const std::string main = file("Main.kzt", "node,1,0,0,0\nnode,2,1,0,0\nnode,3,2,0,0\nnode,4,3,0,0\nend\n");
  file("PrePost_1.kzt", "ボタン名称,\"B1\",\nnode,7,0,0,1\nend\n");
  register_file(1, main);
  struct Case {
    const char* what;
    bool window_shown;
    std::function<void()> act;
  };
  const std::vector<Case> cases = {
      {"menu run", true, [&] { f2.Trace_draw.on_click(); }},
      {"build button of the closed window", false, [&] { f2.Sakusei_Start.on_click(); }},
      {"main window's build", false, [&] { st->forms.form1_build.Button1.on_click(); }},
      {"parameter window's build", true, [&] { st->forms.form17.Button1.on_click(); }},
      {"PrePost button", true, [&] { ui::PrePost_jikkou(*st, 1); }},
  };
  auto type = [&] {
    script::Kirikae_macro(*st, 1);
    auto typed = lines();
    typed[0] = "node,1,9,9,9";
    f2.memo_macro.lines.assign(typed);
    rs.macro_changed = true;
    f2.henkou_keikoku_panel.visible = true;
  };
  for (const Case& c : cases) {
    for (const auto answer : {platform::Answer::No, platform::Answer::Yes}) {
      SCOPED_TRACE(std::string(c.what) + (answer == platform::Answer::Yes ? ": Yes" : ": No"));
      f2.keikoku_Radio.set_item_index(0);
      f2.visible = true;
      ui::Renzoku_c(*st, 1);
      type();
      if (!c.window_shown) f2.S_shuryou.on_click();
      ASSERT_EQ(f2.visible, c.window_shown);
      clear_messages();
      st->plat.dialogs.shown.clear();
      st->plat.dialogs.queued = {answer};
      const int runs_before = f2.ListBox_Process.items.count();
      c.act();
      st->plat.dialogs.queued.clear();
      ASSERT_FALSE(st->plat.dialogs.shown.empty());
      EXPECT_NE(st->plat.dialogs.shown[0].text.find("Main.kzt の変更は保存されていません。変更を破棄して実行しますか？"),
                std::string::npos)
          << st->plat.dialogs.shown[0].text;
      if (answer == platform::Answer::No) {
        EXPECT_EQ(lines()[0], "node,1,9,9,9");
        EXPECT_TRUE(rs.macro_changed);
        EXPECT_TRUE(f2.henkou_keikoku_panel.visible);
        EXPECT_EQ(rs.macro_file_now, main);
        EXPECT_EQ(f2.ListBox_Process.items.count(), runs_before) << "nothing ran";
        EXPECT_EQ(rs.panel_lock, 0);
      } else {
        EXPECT_NE(lines()[0], "node,1,9,9,9");
        EXPECT_GE(st->model.node_count, 1) << "the run went";
      }
    }
  }
  // While another long operation shows its progress bar the build button refuses before it asks.
  f2.keikoku_Radio.set_item_index(0);
  ui::Renzoku_c(*st, 1);
  type();
  f2.S_shuryou.on_click();
  st->forms.form1_progress.ProgressBar1.visible = true;
  st->plat.dialogs.shown.clear();
  f2.Sakusei_Start.on_click();
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << last_box();
  EXPECT_EQ(lines()[0], "node,1,9,9,9");
  st->forms.form1_progress.ProgressBar1.visible = false;
  // Nor do the main window's build buttons ask while a run holds the lock.
  st->script.run.panel_lock = 1;
  st->forms.form1_build.Button1.on_click();
  st->forms.form1_build.Button4.on_click();
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << last_box();
  EXPECT_EQ(lines()[0], "node,1,9,9,9");
  st->script.run.panel_lock = 0;
  // Without a main script the menu run reads nothing: it says so and asks nothing, the typing kept.
  f2.visible = true;
  ui::Renzoku_c(*st, 1);
  type();
  const std::string one = rs.macro_file[1];
  rs.macro_file[1].clear();
  clear_messages();
  st->plat.dialogs.shown.clear();
  f2.Trace_draw.on_click();
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << last_box();
  EXPECT_TRUE(has_message(*st, "エラー　1つ目に、スクリプトファイルを登録して下さい。"));
  EXPECT_EQ(lines()[0], "node,1,9,9,9");
  EXPECT_TRUE(rs.macro_changed);
  rs.macro_file[1] = one;
  // The warning off: the menu run goes without a question.
  f2.keikoku_Radio.set_item_index(1);
  f2.visible = true;
  ui::Renzoku_c(*st, 1);
  type();
  st->plat.dialogs.shown.clear();
  f2.Trace_draw.on_click();
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << last_box();
  EXPECT_EQ(lines()[0], "node,1,0,0,0");
  EXPECT_EQ(st->model.node_count, 4);
}

// Typing marks the script changed once the line it went into holds two characters: the line
// last clicked, or the caret's line after the keys moved on from it (an Enter on an empty line
// and a command typed below). One character alone, or a change during a run, marks nothing.
TEST_F(Window, TypingMarksTheScriptChanged) {
  auto& f2 = st->forms.form2;
  auto& rs = st->script.run;
  register_file(1, file("Typed.kzt", "node,1,0,0,0\n\nend\n"));
  ASSERT_FALSE(rs.macro_changed);
  auto click = [&](int line) {
    script::memo_macro_selset_form2(*st);
    f2.memo_macro.sel_start = f2.line_top_pos[std::size_t(line)][0];
    f2.memo_macro.sel_length = 0;
    ui::memo_macroMouseDown(*st);
  };
  // The caret at the start of `line` after typing.
  auto caret_to = [&](int line) {
    script::memo_macro_selset_form2(*st);
    f2.memo_macro.sel_start = f2.line_top_pos[std::size_t(line)][0];
  };
  struct Case {
    const char* what;
    int clicked;
    std::function<void()> type;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"the clicked line edited", 0, [&] { f2.memo_macro.lines.set(0, "node,1,5,0,0"); }, true},
      {"one character on the clicked empty line", 1, [&] { f2.memo_macro.lines.set(1, "a"); }, false},
      {"two characters on the clicked empty line", 1, [&] { f2.memo_macro.lines.set(1, "ab"); }, true},
      {"a new line typed below the clicked empty line", 1,
       [&] {
         caret_to(2);
         f2.memo_macro.lines.insert(2, "node,2,1,0,0");
       },
       true},
      {"typing during a run", 0,
       [&] {
         rs.panel_lock = 1;
         f2.memo_macro.lines.set(0, "node,1,5,0,0");
         rs.panel_lock = 0;
       },
       false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(script::Kirikae_macro(*st, 1).ok) << c.what;
    ASSERT_FALSE(rs.macro_changed) << c.what;
    click(c.clicked);
    ASSERT_EQ(f2.Edit_Num.text(), std::to_string(c.clicked)) << c.what;
    c.type();
    EXPECT_EQ(rs.macro_changed, c.changed) << c.what;
    EXPECT_EQ(f2.henkou_keikoku_panel.visible, c.changed) << c.what;
  }
}

// Copy and paste through the edit menu: the selection goes to the clipboard, a paste puts the
// clipboard at the caret and marks the script changed (also lines pasted after a line break at
// an empty line); a paste into a numbered, read-only text changes nothing.
TEST_F(Window, CopyAndPasteThroughTheMenu) {
  auto& f2 = st->forms.form2;
  auto& rs = st->script.run;
  register_file(1, file("Paste.kzt", "node,1,0,0,0\n\nend\n"));
  script::memo_macro_selset_form2(*st);
  f2.memo_macro.sel_start = 0;
  f2.memo_macro.sel_length = 6;
  f2.Copy1.on_click();
  EXPECT_EQ(st->plat.clipboard.text, "node,1");
  // The caret on the empty line 1, which the click made current.
  f2.memo_macro.sel_start = f2.line_top_pos[1][0];
  f2.memo_macro.sel_length = 0;
  ui::memo_macroMouseDown(*st);
  ASSERT_EQ(f2.Edit_Num.text(), "1");
  ASSERT_FALSE(rs.macro_changed);
  st->plat.clipboard.text = "\r\nnode,2,1,0,0";
  f2.paste1.on_click();
  EXPECT_EQ(lines()[1], "");
  EXPECT_EQ(lines()[2], "node,2,1,0,0");
  EXPECT_EQ(lines()[3], "end");
  EXPECT_TRUE(rs.macro_changed);
  EXPECT_TRUE(f2.henkou_keikoku_panel.visible);
  // Read-only while numbers show.
  ASSERT_TRUE(script::Kirikae_macro(*st, 1).ok);
  ui::line_numbers_click(*st, true);
  const auto numbered = lines();
  f2.paste1.on_click();
  EXPECT_EQ(lines(), numbered);
  EXPECT_FALSE(rs.macro_changed);
  ui::line_numbers_click(*st, false);
}

// The Save button wants a line of three characters among lines 1 to 20: two Japanese characters
// are two, not the four bytes they take.
TEST_F(Window, SaveButtonCountsCharactersOfTheScriptLines) {
  auto& f2 = st->forms.form2;
  const std::string path = file("Short.kzt", "x\n");
  register_file(1, path);
  f2.memo_macro.lines.assign({"スクリプトバージョン,1", "節点", "ab", ""});
  st->script.run.macro_changed = true;
  ui::Macro_Save_Keikoku(*st);
  EXPECT_EQ(last_box(), "スクリプトが、記載されていません");
  EXPECT_EQ(read_bytes(dir + "/Short.kzt"), "x\n");
  f2.memo_macro.lines.set(1, "節点,");
  st->plat.dialogs.shown.clear();
  ui::Macro_Save_Keikoku(*st);
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << last_box();
  EXPECT_EQ(read_bytes(dir + "/Short.kzt").substr(0, 8), "\x83X\x83N\x83\x8A\x83v");
}

// A model script read into slot 1 lays the main window's status-bar panels out again.
TEST_F(Window, RegisteringSlotOneLaysOutTheStatusBar) {
  auto& bar = st->forms.form1_status.StatusBar1;
  ASSERT_GE(bar.panels.size(), 2u);
  st->forms.form1_window.width = 1500;
  const std::string a = file("A.kzt", "temp,a,1\nend\n");
  bar.panels[0].width = bar.panels[1].width = 7;
  register_file(2, a);
  EXPECT_EQ(bar.panels[0].width, 7);
  register_file(1, a);
  EXPECT_EQ(bar.panels[0].width, 560);
  EXPECT_EQ(bar.panels[1].width, 530);
}

// The file-input command takes a script of the model script's folder; another folder is refused
// with both folders as they are compared (lower case, with their trailing separator).
TEST_F(Window, FileInputChooserNamesBothFolders) {
  auto& f2 = st->forms.form2;
  const std::string main = file("Main.kzt", "temp,a,1\nend\n");
  const std::string part = file("Part.kzt", "temp,p,1\nend\n");
  fs::create_directories(dir + "/Other");
  const std::string away = file("Other/Away.kzt", "temp,q,1\nend\n");
  register_file(1, main);
  auto change = std::move(f2.script_combo.on_change);
  f2.script_combo.on_change = nullptr;
  f2.script_combo.set_text("ファイル入力");
  f2.Edit1.set_text("keep");
  auto lower = [](std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string folder = lower(main.substr(0, main.size() - std::string("Main.kzt").size()));
  const std::string away_folder = lower(away.substr(0, away.size() - std::string("Away.kzt").size()));
  for (const bool english : {false, true}) {
    st->english_ui = english;
    f2.OpenDialog1.queued_answers.push_back(away);
    ui::Edit1DblClick(*st);
    EXPECT_EQ(f2.Edit1.text(), "keep");
    const std::string want = english ? "Sellected file is not acceptable  (1)=" + folder + " " + main + "   (2)=" + away_folder + " " + away
                                     : "フォルダー　または　ファイル　が不適切です (1)=" + main + "   (2)=" + away;
    EXPECT_EQ(last_box(), want);
  }
  f2.OpenDialog1.queued_answers.push_back(part);
  ui::Edit1DblClick(*st);
  EXPECT_EQ(f2.Edit1.text(), "Part");
  f2.script_combo.on_change = std::move(change);
}

TEST_F(Window, ReadAndSaveRoundTripByteForByte) {
  // LF-only and CR-only files are read as lines and saved with CR LF; the CP932-only "～"
  // (0x81 0x60), a circled digit and an IBM extension kanji survive.
  const std::string body = "\x81\x60\x87\x40\xFB\xFC,1\n\x90\xDF\x93\x5F,1,0,0,0\nend\n";
  const std::string path = file("round trip.kzt", body);
  register_file(1, path);
  ASSERT_EQ(st->script.run.macro_file[1], path);
  EXPECT_EQ(lines().back(), " ");  // a read appends one blank line
  EXPECT_FALSE(st->script.run.macro_changed);
  ASSERT_TRUE(script::Save_macro(*st));
  EXPECT_EQ(read_bytes(dir + "/round trip.kzt"), "\x81\x60\x87\x40\xFB\xFC,1\r\n\x90\xDF\x93\x5F,1,0,0,0\r\nend\r\n\r\n");
  const std::string cr = file("cr.kzt", "a1\rb2\r");
  register_file(2, cr);
  EXPECT_EQ(lines(), (std::vector<std::string>{"a1", "b2", " "}));
}

TEST_F(Window, BadFilesLeaveTextAndSlotsAsTheyWere) {
  make(true);
  const std::string good = file("good.kzt", "node,1,0,0,0\nend\n");
  register_file(1, good);
  const auto before = lines();
  fs::create_directory(dir + "/folder.kzt");
  struct Case {
    const char* what;
    std::string name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"UTF-8 with a BOM", "bom.kzt", "\xEF\xBB\xBFnode,1\n", "byte-order mark"},
      {"invalid lead byte", "lead.kzt", "node,\x81\x20\n", "CP932"},
      {"NUL bytes", "nul.kzt", std::string("node\0,1\n", 8), "NUL"},
      {"binary", "bin.kzt", std::string("\x7F" "ELF\x02\x01\x01\x00\x00\xff\xfe", 11), "NUL"},
      {"a line of 1 MB", "long.kzt", std::string(1 << 20, 'a') + "\n", "longer than"},
      {"a missing file", "", "", "does not exist"},
      {"a folder", "folder.kzt", "", "not a regular file"},
  };
  for (const Case& c : cases) {
    std::string path = c.name.empty() ? windows_path(dir + "/missing.kzt")
                                      : c.name == "folder.kzt" ? windows_path(dir + "/folder.kzt") : file(c.name, c.bytes);
    for (int k : {1, 2}) {
      register_file(k, path);
      EXPECT_NE(last_box().find(c.says), std::string::npos) << c.what << ": " << last_box();
      EXPECT_NE(last_box().find(c.name.empty() ? "missing.kzt" : c.name), std::string::npos) << c.what;
      EXPECT_EQ(lines(), before) << c.what;
      EXPECT_EQ(st->script.run.macro_file[1], good) << c.what;
      EXPECT_TRUE(st->script.run.macro_file[2].empty()) << c.what;
      EXPECT_EQ(st->script.run.macro_file_now, good) << c.what;
    }
  }
}

TEST_F(Window, AFailedSaveKeepsTheOldFileAndTheChangedFlag) {
  const std::string path = file("kept.kzt", "node,1\nend\n");
  register_file(1, path);
  st->forms.form2.memo_macro.lines.set(0, "node,2");
  st->script.run.macro_changed = true;
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  const bool saved = script::Save_macro(*st);
  fs::permissions(dir, fs::perms::owner_all);
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  EXPECT_FALSE(saved);
  EXPECT_NE(last_box().find("kept.kzt"), std::string::npos);
  EXPECT_EQ(last_box().rfind("エラー", 0), 0u);
  EXPECT_TRUE(st->script.run.macro_changed);
  EXPECT_EQ(read_bytes(dir + "/kept.kzt"), "node,1\nend\n");
}

TEST_F(Window, ASaveOverAFolderFailsWithItsName) {
  // Writable by root too: a folder stands where the file would go.
  fs::create_directory(dir + "/blocked.kzt");
  st->forms.form2.memo_macro.lines.assign({"node,1", "end"});
  st->script.run.macro_file_now = windows_path(dir + "/blocked.kzt");
  st->script.run.macro_changed = true;
  EXPECT_FALSE(script::Save_macro(*st));
  EXPECT_NE(last_box().find("blocked.kzt"), std::string::npos);
  EXPECT_TRUE(st->script.run.macro_changed);
  EXPECT_TRUE(fs::is_directory(dir + "/blocked.kzt"));
}

TEST_F(Window, ADesignDataSlotIsReadByTheModuleFromItsRegisteredPath) {
  register_file(1, file("shown.kzt", "node,1\nend\n"));
  const auto before = lines();
  std::string qui;
  {
    std::ifstream in(std::string(tolva_source_dir()) + "/tests/fixtures/heatx/small.qui", std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    qui = b.str();
  }
  ASSERT_FALSE(qui.empty());
  const std::string path = file("Design.qui", qui);
  register_file(2, path);
  EXPECT_EQ(st->script.run.macro_file[2], path);
  EXPECT_EQ(st->script.run.macro_slot, 2);
  EXPECT_EQ(lines(), before);
  EXPECT_EQ(st->forms.form1_menus.fname_genzai.caption, "Design");
}

TEST_F(Window, NamesWithBlanksAndJapaneseAreReadAndSaved) {
  // The program names files in CP932; the file system holds their UTF-8 names.
  const std::string name = "スクリプト 一 ～.kzt";
  const std::string on_disk = dir + "/" + platform::cp932_to_utf8(name);
  write_bytes(on_disk, "node,1,0,0,0\r\nend\r\n");
  const std::string path = windows_path(dir + "/") + name;
  register_file(1, path);
  EXPECT_EQ(st->script.run.macro_file[1], path);
  EXPECT_EQ(lines()[0], "node,1,0,0,0");
  st->forms.form2.memo_macro.lines.set(0, "node,2,0,0,0");
  ASSERT_TRUE(script::Save_macro(*st));
  EXPECT_EQ(read_bytes(on_disk).substr(0, 14), "node,2,0,0,0\r\n");
}

TEST_F(Window, ScriptPresentCheckAndFilterRanges) {
  auto& memo = st->forms.form2.memo_macro.lines;
  memo.assign({"a", "b", "c", "d"});
  EXPECT_FALSE(ui::keikoku_jikkou_read_para(*st));
  EXPECT_NE(last_box().find("(1)"), std::string::npos);
  memo.add("e");
  EXPECT_TRUE(ui::keikoku_jikkou_read_para(*st));
  auto& f4 = st->forms.form4;
  const char* kinds[] = {"節点番号で選択", "要素番号で選択", "座標で選択　X", "節点番号で選択[2]", "要素番号で選択", "節点番号で選択"};
  for (int k = 0; k < 6; ++k) {
    f4.slot_kind[k]->set_text(kinds[k]);
    f4.slot_min[k]->set_text("5");
    f4.slot_max[k]->set_text("9");
  }
  ui::Edit_max_set(*st);
  const char* expect[] = {"0", "0", "5", "0", "0", "5"};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(f4.slot_min[k]->text(), expect[k]) << k;
    EXPECT_EQ(f4.slot_max[k]->text(), std::string(expect[k]) == "0" ? "0" : "9") << k;
  }
}

// ------------------------------------------------------------------------------------------
// Offsets and line numbers.

TEST_F(Window, OffsetsCountUtf16UnitsAndTwoPerBreak) {
  auto& f2 = st->forms.form2;
  f2.memo_macro.lines.assign({"ab", "c"});
  script::memo_macro_selset_form2(*st);
  ASSERT_EQ(f2.line_top_pos.size(), 3u);
  EXPECT_EQ(f2.line_top_pos[0][0], 0);
  EXPECT_EQ(f2.line_top_pos[1][0], 4);
  EXPECT_EQ(f2.line_top_pos[2][0], 7);
  // A Japanese character is one unit.
  f2.memo_macro.lines.assign({"節点,1", "x"});
  script::memo_macro_selset_form2(*st);
  EXPECT_EQ(f2.line_top_pos[1][0], 6);
  EXPECT_EQ(script::line_of_offset(*st, 5), 0);
  EXPECT_EQ(script::line_of_offset(*st, 6), 1);
  f2.memo_macro.lines.assign({});
  script::memo_macro_selset_form2(*st);
  EXPECT_EQ(f2.line_top_pos[0][0], 0);
}

TEST_F(Window, NumberingIsIdempotentReversibleAndNeverMarksChanged) {
  struct Case {
    int line;
    std::string text, numbered;
  } cases[] = {
      {3, "node", "0003| node"},
      {12, "node", "0012| node"},
      {1234, "node", "1234| node"},
      {12, "", "0012| "},
      {10000, "x", "10000| x"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> memo(std::size_t(c.line + 2), "");
    memo[0] = "first";
    memo[std::size_t(c.line)] = c.text;
    memo.back() = "last";
    st->forms.form2.memo_macro.lines.assign(memo);
    st->script.run.macro_changed = false;
    ui::line_numbers_click(*st, true);
    EXPECT_EQ(lines()[std::size_t(c.line)], c.numbered) << c.line;
    EXPECT_TRUE(st->forms.form2.memo_macro.read_only);
    ui::line_numbers_click(*st, true);
    EXPECT_EQ(lines()[std::size_t(c.line)], c.numbered) << "again " << c.line;
    ui::line_numbers_click(*st, false);
    EXPECT_EQ(lines(), memo) << c.line;
    EXPECT_FALSE(st->script.run.macro_changed);
    EXPECT_FALSE(st->forms.form2.henkou_keikoku_panel.visible);
  }
  // A line that begins with a blank keeps its whole text.
  st->forms.form2.memo_macro.lines.assign({" 0012| x", "y"});
  script::num_hyouji(*st, false);
  script::Auto_Num(*st, 0);
  EXPECT_EQ(lines()[0], " 0012| x");
  // Lines after the last line with text get no prefix.
  st->forms.form2.memo_macro.lines.assign({"a", "", ""});
  ui::line_numbers_click(*st, true);
  EXPECT_EQ(lines(), (std::vector<std::string>{"0000| a", "", ""}));
}

// ------------------------------------------------------------------------------------------
// Loop check.

TEST_F(Window, LoopCheckReportsE1E2OnTheFaultyLine) {
  struct Case {
    std::string script;
    int line;
    const char* word;
    bool e2;
  } cases[] = {
      {"node,1\nloop6,i=1,i=2\nloopend6\nend\n", 1, "loop6", false},
      {"loopx,i=1,i=2\nloopend\nend\n", 0, "loopx", false},
      {"x=1\n\nloop123456,i=1,i=2\nend\n", 2, "loop123456", false},
      {"loop1,i=1,i=2\nloopend2\nend\n", 1, "loopend2", true},
      {"loopend\nend\n", 0, "loopend", true},
      {"loop1,a=1,a=2\nloop2,b=1,b=2\nloop3,c=1,c=2\nloop4,d=1,d=2\nloop5,e=1,e=2\nloop1,f=1,f=2\nend\n", 5, "loop1", false},
  };
  for (const Case& c : cases) {
    const std::string path = file("Loops.kzt", c.script);
    st->script.run.macro_file_now = path;
    clear_messages();
    ASSERT_TRUE(script::Read_macrof(*st).ok);
    const auto& ms = st->script.messages;
    ASSERT_EQ(st->forms.form2.ListBox_Process.items.count(), 1) << c.script;
    const std::string k = std::to_string(c.line);
    const std::string expect =
        c.e2 ? "エラー　入力ファイルLoops　（読込前）事前チェックエラーです。　ファイル Loops " + k + " 行目ループ文　" + c.word +
                   "の対応がとれていません。"
             : "エラー　入力ファイルLoops（読込前）事前チェックエラーです。　ファイル Loops " + k + " 行目ループ文　" + c.word +
                   "　が不適切です";
    EXPECT_EQ(st->forms.form2.ListBox_Process.items[0], expect);
    EXPECT_EQ(ms.List_to_Memo[0], c.line);
    EXPECT_TRUE(st->stop_flag);
  }
  // The loopend misspelling, and nothing checked after an end line.
  st->script.run.macro_file_now = file("Loops.kzt", "loop1,i=1,i=2\nloopendx\nend\n");
  clear_messages();
  script::Read_macrof(*st);
  ASSERT_EQ(st->forms.form2.ListBox_Process.items.count(), 1);
  EXPECT_EQ(st->forms.form2.ListBox_Process.items[0], "エラー　loopendがミスです  loopendx");
  st->script.run.macro_file_now = file("Loops.kzt", "node,1\nend\nloop6\n");
  clear_messages();
  script::Read_macrof(*st);
  EXPECT_EQ(st->forms.form2.ListBox_Process.items.count(), 0);
}

TEST_F(Window, LoopCheckEnglishText) {
  make(true);
  st->script.run.macro_file_now = file("Lp.kzt", "loop6\nend\n");
  script::Read_macrof(*st);
  ASSERT_EQ(st->forms.form2.ListBox_Process.items.count(), 1);
  EXPECT_EQ(st->forms.form2.ListBox_Process.items[0],
            "ERROR ERROR. Macro fileLp error.  File Lp  Line 0 . Loop sentense loop6 is wrong.");
}

// A file refused by the open button or by its slot's line leaves the current file and the name
// field naming the text still shown, so that a save writes that text to its own file.
TEST_F(Window, RefusedLoadKeepsTheShownFilesName) {
  auto& f2 = st->forms.form2;
  const std::string two = file("Two.kzt", "node,2\nend\n"), good = file("Good.kzt", "node,1\nend\n");
  register_file(2, two);
  register_file(1, good);
  ASSERT_EQ(f2.File_Now.text(), "Good");
  const auto shown = lines();
  register_file(3, file("Bad.kzt", "\xEF\xBB\xBFnode,3\n"));
  EXPECT_EQ(f2.File_Now.text(), "Good");
  EXPECT_EQ(st->script.run.macro_file_now, good);
  const std::string bad_bytes("node,2\n\0end\n", 12);  // a NUL byte: refused
  write_bytes(dir + "/Two.kzt", bad_bytes);
  f2.List_file.item_index = 1;
  ui::List_fileClick(*st);
  EXPECT_EQ(f2.File_Now.text(), "Good");
  EXPECT_EQ(st->script.run.macro_file_now, good);
  EXPECT_EQ(lines(), shown);
  st->script.run.macro_changed = true;
  EXPECT_TRUE(script::Save_macro(*st));
  EXPECT_EQ(read_bytes(dir + "/Two.kzt"), bad_bytes);
}

// ------------------------------------------------------------------------------------------
// Re-indent.

TEST_F(Window, ReIndentByBlocks) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"loop1,i=1,i=10,1", "節点,i,0,0,0", "loopend1"}, {"loop1,i=1,i=10,1", "   節点,i,0,0,0", "loopend1"}},
      {{"if,a>1,then,begin", "x=1", "endif"}, {"if,a>1,then,begin", "   x=1", "endif"}},
      {{"　　節点,1,0,0,0,,,", "全体座標,1"}, {"節点,1,0,0,0", "全体系"}},
      // The line after the last re-indented one is kept unless it is blank.
      {{"node,1,0,0,0", "!"}, {"node,1,0,0,0", "!"}},
      {{"node,1,0,0,0", "節"}, {"node,1,0,0,0", "節"}},
      {{"node,1,0,0,0", " "}, {"node,1,0,0,0", ""}},
  };
  for (const Case& c : cases) {
    st->forms.form2.memo_macro.lines.assign(c.in);
    st->script.run.macro_changed = false;
    ui::a_indentClick(*st);
    EXPECT_EQ(lines(), c.out) << c.in[0];
    EXPECT_EQ(st->forms.form2.StatusBar1.panels[0].text, "オートインデント処理を、行いました。");
    EXPECT_FALSE(st->script.run.macro_changed);
  }
  st->forms.form2.memo_macro.lines.assign({"loop1,i=1,i=2", "node,i"});
  ui::a_indentClick(*st);
  EXPECT_EQ(lines()[1], "node,i");
  EXPECT_EQ(st->forms.form2.StatusBar1.panels[0].text, "オートインデント処理を、行いません。");
}

// With line numbers shown the check sees the words behind the prefixes, as the re-indent does:
// unclosed loops are refused, balanced blocks re-indent and keep their numbers.
TEST_F(Window, ReIndentWithNumbersSeesTheWords) {
  auto& memo = st->forms.form2.memo_macro;
  memo.lines.assign({"loop1,i=1,i=2", "node,i", "loop2,j=1,j=2", "node,j"});
  ui::line_numbers_click(*st, true);
  const auto numbered = lines();
  ui::a_indentClick(*st);
  EXPECT_EQ(lines(), numbered);
  EXPECT_EQ(st->forms.form2.StatusBar1.panels[0].text, "オートインデント処理を、行いません。");
  ui::line_numbers_click(*st, false);
  memo.lines.assign({"loop1,i=1,i=2", "node,i", "loopend1"});
  ui::line_numbers_click(*st, true);
  ui::a_indentClick(*st);
  EXPECT_EQ(st->forms.form2.StatusBar1.panels[0].text, "オートインデント処理を、行いました。");
  const auto done = lines();
  EXPECT_EQ(std::vector<std::string>(done.begin(), done.begin() + 3),
            (std::vector<std::string>{"0000| loop1,i=1,i=2", "0001|    node,i", "0002| loopend1"}));
}

// Balanced blocks nested so deep that the re-indent would make a line longer than the window
// takes, or the text larger than a script file, are refused naming the line; the text stays.
TEST_F(Window, ReIndentRefusesWhatTheWindowCouldNotHold) {
  struct Case {
    int depth;
    bool numbers;
    const char* says;  // empty: re-indented
  } cases[] = {
      {21850, false, "21840 行目が 65536 バイトを超えます"},
      {21850, true, "21838 行目が 65536 バイトを超えます"},
      {2400, false, "行目で全体が 16 MB を超えます"},
      {1000, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    std::vector<std::string> text(std::size_t(c.depth), "if,a>1,then,begin");
    text.resize(std::size_t(2 * c.depth), "endif");
    st->forms.form2.memo_macro.lines.assign(text);
    ui::line_numbers_click(*st, c.numbers);
    const auto before = lines();
    clear_messages();
    ui::a_indentClick(*st);
    if (*c.says) {
      EXPECT_TRUE(has_message(*st, c.says)) << st->forms.form2.ListBox_Process.items.text().substr(0, 500);
      EXPECT_EQ(lines(), before);
      EXPECT_EQ(st->forms.form2.StatusBar1.panels[0].text, "オートインデント処理を、行いません。");
    } else {
      const auto after = lines();
      EXPECT_EQ(after[std::size_t(c.depth)], "1000| " + std::string(3 * std::size_t(c.depth - 1), ' ') + "endif");
    }
    ui::line_numbers_click(*st, false);
  }
}

// ------------------------------------------------------------------------------------------
// Run modes.

TEST_F(Window, RenzokuTransitions) {
  auto& f2 = st->forms.form2;
  const std::string one = file("One.kzt", "node,1\nend\n");
  register_file(1, one);
  // Continuous with only slot 1: the memory is set, the single look stays.
  ui::Renzoku_c(*st, 3);
  EXPECT_TRUE(ui::continuous_memory(*st));
  EXPECT_EQ(f2.Edit_Tikan.font.color, gui::clBlue);
  EXPECT_TRUE(f2.tandoku.checked);
  EXPECT_FALSE(f2.renzoku.checked);
  // -1 with slot 2 free: single look, memory cleared.
  ui::Renzoku_c(*st, -1);
  EXPECT_FALSE(ui::continuous_memory(*st));
  EXPECT_EQ(f2.Edit_Tikan.font.color, gui::clBlack);
  // With slot 2 registered: 3 gives the continuous look, -1 keeps it.
  register_file(2, file("Beam.kzt", "node,2\nend\n"));
  st->slots.kidou_step_tbl[0][0] = 4;
  ui::Renzoku_c(*st, 3);
  EXPECT_TRUE(f2.renzoku.checked);
  EXPECT_EQ(f2.ren_RP.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f2.ren_RP.font.color, gui::clBlue);
  EXPECT_EQ(f2.tan_rp.font.color, gui::clGray);
  EXPECT_TRUE(st->forms.form1_params.renzoku.visible);  // Beam does not begin with prepost
  EXPECT_EQ(st->forms.form1_params.renzoku.font.color, gui::clBlue);
  EXPECT_EQ(st->slots.kidou_sub_file[4][1], st->script.run.macro_file[2]);
  ui::Renzoku_c(*st, 1);
  ui::Renzoku_c(*st, 3);
  ui::Renzoku_c(*st, -1);
  EXPECT_TRUE(f2.renzoku.checked) << "-1 after continuous with slot 2 registered";
  // 1 shows slot 1 again.
  EXPECT_EQ(st->script.run.macro_file_now, st->script.run.macro_file[1]);
  ui::Renzoku_c(*st, 1);
  EXPECT_TRUE(f2.tandoku.checked);
  EXPECT_EQ(f2.tan_rp.color, script::scheme_pressed_colour(*st));
  EXPECT_EQ(f2.ren_RP.color, script::scheme_idle_colour(*st));
  // 6 without slot 6 changes nothing beyond step 1.
  ui::Renzoku_c(*st, 6);
  EXPECT_TRUE(f2.tandoku.checked);
  EXPECT_FALSE(f2.PrePost_Panel.visible);
}

TEST_F(Window, QuitTargetFromTheBoxes) {
  auto& f2 = st->forms.form2;
  struct Case {
    const char *tens, *units;
    int target;
  } cases[] = {{"1", "5", 15}, {"0", "0", 1}, {"x", "y", 1}, {"2", "0", 20}};
  for (const Case& c : cases) {
    f2.quit_1kt.set_text(c.tens);
    f2.quit_2kt.set_text(c.units);
    script::set_karix(*st);
    EXPECT_EQ(st->script.run.quit_count[1], c.target) << c.tens << c.units;
  }
}

TEST_F(Window, StopWorksWithFewNodes) {
  const std::string path = file("few.kzt", "node,1,0,0,0\nend\n");
  register_file(1, path);
  ASSERT_LE(st->model.node_count, 100);
  st->stop_flag = false;
  st->script.run.panel_lock = 1;
  ui::teisiClick(*st);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_EQ(st->script.run.panel_lock, 0);
  // The three stop buttons end released.
  for (gui::Panel* p : {&st->forms.form1_busy.Teisi, &st->forms.form2.teisi, &st->forms.form17.Teisi}) {
    EXPECT_EQ(p->bevel_outer, gui::bvRaised);
    EXPECT_EQ(p->color, gui::rgb(255, 220, 220));
    EXPECT_EQ(p->font.color, gui::rgb(255, 0, 0));
  }
}

TEST_F(Window, StopDuringALoopingRunOnFewNodes) {
  // The stop button is pressed while the run pumps messages inside its loop: the run ends there.
  const std::string path = file("spin.kzt", "node,1,0,0,0\nloop1,i=1,i=100000\nx=i\nloopend1\nerr,\"reached the end\"\nend\n");
  register_file(1, path);
  int pressed = 0;
  std::function<void()> press = [&] {
    if (st->script.run.panel_lock == 1 && st->script.run.loop_active[1]) {
      ++pressed;
      ui::teisiClick(*st);
    } else {
      st->gui.post(press);
    }
  };
  st->gui.post(press);
  ui::Trace_drawClick(*st);
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_FALSE(has_message(*st, "reached the end"));
}

// The script window's run controls while a run goes on and after it, for a run that ends well,
// one stopped by an error and one stopped by the stop button: the stop and emergency buttons
// show only during the run; the toolbar's open, save and build buttons, the text, the file lists
// and the menus come back after it.
TEST_F(Window, RunControlsDuringAndAfterARun) {
  auto& f2 = st->forms.form2;
  struct Case {
    const char* what;
    const char* script;
    bool press_stop;
  } cases[] = {
      {"ends well", "node,1,0,0,0\nloop1,i=1,i=3000\nx=i\nloopend1\nend\n", false},
      {"an error", "node,1,0,0,0\nloop1,i=1,i=3000\nx=i\nloopend1\nerr,\"stop here\"\nend\n", false},
      {"the stop button", "node,1,0,0,0\nloop1,i=1,i=100000\nx=i\nloopend1\nend\n", true},
  };
  struct Seen {
    bool taken = false;
    bool teisi, kinkyuu, save, open, build, memo_enabled, list_enabled, draw_menu;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    register_file(1, file("controls.kzt", c.script));
    Seen during;
    std::function<void()> look = [&] {
      if (st->script.run.panel_lock == 1 && st->script.run.loop_active[1]) {
        during = {true,          f2.teisi.visible,        f2.kinkyuu_panel_4.visible, f2.SaveBtn.visible,
                  f2.open_btn.visible, f2.Sakusei_Start.visible, f2.memo_macro.enabled, f2.List_file.enabled,
                  f2.Draw.visible};
        if (c.press_stop) ui::teisiClick(*st);
      } else {
        st->gui.post(look);
      }
    };
    st->gui.post(look);
    f2.Trace_draw.on_click();
    ASSERT_TRUE(during.taken);
    EXPECT_TRUE(during.teisi);
    EXPECT_TRUE(during.kinkyuu);
    EXPECT_FALSE(during.save);
    EXPECT_FALSE(during.open);
    EXPECT_FALSE(during.build);
    EXPECT_FALSE(during.memo_enabled);
    EXPECT_FALSE(during.list_enabled);
    EXPECT_FALSE(during.draw_menu);
    // After the run.
    EXPECT_EQ(st->script.run.panel_lock, 0);
    EXPECT_FALSE(f2.teisi.visible);
    EXPECT_FALSE(f2.kinkyuu_panel_4.visible);
    EXPECT_FALSE(f2.kinkyuu_panel_5.visible);
    EXPECT_TRUE(f2.SaveBtn.visible);
    EXPECT_TRUE(f2.open_btn.visible);
    EXPECT_TRUE(f2.Sakusei_Start.visible);
    EXPECT_TRUE(f2.memo_macro.enabled);
    EXPECT_TRUE(f2.List_file.enabled);
    EXPECT_TRUE(f2.List_Shori_File.enabled);
    EXPECT_TRUE(f2.Draw.visible);
    EXPECT_TRUE(f2.macro0.visible);
    EXPECT_TRUE(f2.top_Migi_panel.visible);
    EXPECT_EQ(f2.teisi.bevel_outer, gui::bvRaised) << "released look";
    // A second run starts from the controls the first left.
    clear_messages();
    f2.Trace_draw.on_click();
    EXPECT_GE(st->model.node_count, 1);
  }
}

// Every stop asks the next element redraw to sort its faces again. The emergency stop places the
// main window's start-script show button again while the start-script panel is hidden, both when
// it stops the run and when it only unlocks the main window (a small model, Button4 shown).
TEST_F(Window, StopResortsFacesAndTheEmergencyStopPlacesTheShowButton) {
  auto& f = st->forms;
  st->view.men_sort_req = 0;
  ui::teisiClick(*st);
  EXPECT_EQ(st->view.men_sort_req, 1);
  struct Case {
    const char* what;
    bool macro_panel_shown, button4_shown, stops;
  } cases[] = {
      {"hidden start-script panel, run stopped", false, false, true},
      {"hidden start-script panel, small model only unlocked", false, true, false},
      {"start-script panel shown: the button stays", true, false, true},
  };
  for (const Case& c : cases) {
    ASSERT_LE(st->model.node_count, 100);
    f.form1_toprow.Macro_Panel.visible = c.macro_panel_shown;
    f.form1_toprow.Macro_Panel.top = 500;
    f.form1_params.Batch_Panel.visible = false;
    f.form1_build.Button4.visible = c.button4_shown;
    auto& show = f.form1_solver.BitBtn_KHYOUJI_1;
    show.top = 7;
    show.height = 22;
    f.form1_view.kinkyuu_panel_ST.top = 9;
    st->stop_flag = false;
    st->view.men_sort_req = 0;
    ui::kinkyuu_panel_4Click(*st);
    EXPECT_EQ(st->stop_flag, c.stops) << c.what;
    EXPECT_EQ(st->view.men_sort_req, c.stops ? 1 : 0) << c.what;
    EXPECT_EQ(show.top, c.macro_panel_shown ? 7 : 500 - 22 - 12) << c.what;
    EXPECT_EQ(f.form1_view.kinkyuu_panel_ST.top, c.macro_panel_shown ? 9 : 500 - 22 - 12 - 35) << c.what;
  }
}

// ------------------------------------------------------------------------------------------
// Message links.

TEST_F(Window, AMessageOfSlotTwoShowsItsFileAtTheLine) {
  auto& f2 = st->forms.form2;
  register_file(1, file("S1.kzt", "temp,a,1\nend\n"));
  register_file(2, file("S2.kzt", "temp,b,1\ntemp,c,2\nwar,\"warning in slot two\"\nend\n"));
  register_file(3, file("S3.kzt", "temp,d,1\nend\n"));
  ui::Renzoku_c(*st, 3);
  script::Kirikae_macro(*st, 1);
  const int slot_before = st->script.run.macro_slot;
  ui::Trace_drawClick(*st);
  ASSERT_TRUE(st->script_error) << f2.ListBox_Process.items.text();
  int m = -1;
  for (int k = 0; k < f2.ListBox_Process.items.count(); ++k)
    if (f2.ListBox_Process.items[std::size_t(k)].find("warning in slot two") != std::string::npos) m = k;
  ASSERT_GE(m, 0);
  script::Kirikae_macro(*st, 1);
  f2.ListBox_Process.item_index = m;
  f2.ListBox_Process.on_click();
  EXPECT_EQ(st->script.run.macro_file_now, st->script.run.macro_file[2]);
  EXPECT_EQ(f2.Edit_Num.text(), "2");
  EXPECT_EQ(f2.List_file.item_index, 1);
  EXPECT_EQ(st->script.run.macro_slot, slot_before);
  EXPECT_TRUE(f2.macrok1.checked);
  script::memo_macro_selset_form2(*st);
  EXPECT_EQ(f2.memo_macro.sel_start, f2.line_top_pos[2][0]);
  // The item row shows that line.
  EXPECT_EQ(f2.ec0.text(), "war");
  EXPECT_EQ(f2.ec1.text(), "\"warning in slot two\"");
  // A one-character message does nothing.
  f2.ListBox_Process.items.set(0, "x");
  const std::string now = st->script.run.macro_file_now;
  script::list_click_i(*st, 0);
  EXPECT_EQ(st->script.run.macro_file_now, now);
  // Out of range: nothing.
  script::list_click_i(*st, 100000);
  script::list_click_i(*st, -5);
}

TEST_F(Window, AMessageOfAnIncludedFileShowsThatFile) {
  auto& f2 = st->forms.form2;
  file("Part.kzt", "temp,p,1\nerr,\"inside part\"\nend\n");
  register_file(1, file("Main.kzt", "temp,a,1\nファイル入力,Part\nend\n"));
  ui::Trace_drawClick(*st);
  int m = -1;
  for (int k = 0; k < f2.ListBox_Process.items.count(); ++k)
    if (f2.ListBox_Process.items[std::size_t(k)].find("inside part") != std::string::npos) m = k;
  ASSERT_GE(m, 0) << "messages: " << f2.ListBox_Process.items.text();
  script::Kirikae_macro(*st, 1);
  f2.ec0.set_text("");
  script::list_click_i(*st, m);
  EXPECT_NE(st->script.run.macro_file_now.find("Part.kzt"), std::string::npos);
  EXPECT_EQ(f2.Edit_Num.text(), "1");
  // The item row shows the message's line whoever follows the message (here the main window).
  EXPECT_EQ(f2.ec0.text(), "err");
}

TEST_F(Window, OutputMessagesSelectTheCardEntryWhileItsTextIsBlack) {
  auto& f1 = st->forms.form1_choices;
  auto& f2 = st->forms.form2;
  register_file(1, file("Out.kzt", "temp,a,1\ntemp,b,2\nend\n"));
  ui::Trace_drawClick(*st);
  f1.out_panel.visible = true;
  f1.Combo_OUT.items.assign(std::vector<std::string>(20, "entry"));
  f1.Combo_OUT.font.color = gui::clBlack;
  f1.Combo_OUT.item_index = 0;
  // A message of line 1 carrying the entry number.
  auto& ms = st->script.messages;
  ASSERT_GE(ms.message_count, 0);
  const std::int32_t m = ms.memo_to_vlist(1, 1);
  ASSERT_GE(m, 0);
  f2.ListBox_Process.items.set(std::size_t(m), "節点出力　出力記述回数=【12】  calc");
  script::Memo_pick(*st, 1);
  EXPECT_EQ(f1.Combo_OUT.item_index, 11);
  f1.Combo_OUT.item_index = 0;
  f1.Combo_OUT.font.color = gui::clBlue;
  script::Memo_pick(*st, 1);
  EXPECT_EQ(f1.Combo_OUT.item_index, 0);
}

TEST_F(Window, AHundredThousandLineScriptIsLoadedSelectedAndLinked) {
  std::string text;
  // Empty lines list nothing: the messages of a run link lines up to 9000 only.
  for (int k = 0; k < 99990; ++k) text += "\n";
  text += "err,\"the last line\"\nend\n";
  register_file(1, file("Big.kzt", text));
  auto& f2 = st->forms.form2;
  ASSERT_EQ(f2.memo_macro.lines.count(), 99993);
  script::memo_macro_selset_form2(*st);
  EXPECT_EQ(f2.line_top_pos.size(), 99994u);
  script::memo_macro_focus(*st, 99989);
  EXPECT_EQ(f2.Edit_Num.text(), "99989");
  EXPECT_EQ(script::line_of_offset(*st, f2.memo_macro.sel_start), 99989);
  ui::Trace_drawClick(*st);
  ASSERT_TRUE(st->script_error);
  const int m = f2.ListBox_Process.items.count() - 1;
  ASSERT_GE(m, 0);
  const std::int32_t line = st->script.messages.List_to_Memo[std::size_t(m)];
  script::memo_macro_focus(*st, 0);
  script::list_click_i(*st, m);
  EXPECT_EQ(f2.Edit_Num.text(), std::to_string(line));
  script::Memo_pick(*st, 99990);  // beyond the linked lines: nothing, and no access outside the links
}

TEST_F(Window, MessagesFromLine9000OnStopTheRunAndStillLeadToTheirLine) {
  auto& f2 = st->forms.form2;
  // Label lines list a comment message each: the one of line 9000 carries the line prefix and
  // stops the run.
  std::string text;
  for (int k = 0; k < 9002; ++k) text += "!\r\n";
  text += "end\r\n";
  register_file(1, file("Long.kzt", text));
  ui::Trace_drawClick(*st);
  ASSERT_TRUE(st->script_error);
  const int m = f2.ListBox_Process.items.count() - 1;
  ASSERT_EQ(m, 9000);
  const std::string prefix = "エラー、処理が多過ぎます。i=9000  メッセージ記述の制限数は 9000 です。";
  EXPECT_EQ(f2.ListBox_Process.items[std::size_t(m)].substr(0, prefix.size()), prefix);
  EXPECT_EQ(st->script.messages.List_to_Memo[std::size_t(m)], 9000);
  // A message of a later line (a run reset keeps the files it processed).
  st->script_error = false;
  st->forms.form1_busy.Edit11.visible = false;
  script::Write_Message(*st, 9001, "later");
  ASSERT_EQ(f2.ListBox_Process.items.count(), 9002);
  EXPECT_EQ(st->script.messages.List_to_Memo[9001], 9001);
  for (const int at : {9000, 9001}) {
    // The message leads to its line.
    script::memo_macro_focus(*st, 0);
    script::list_click_i(*st, at);
    EXPECT_EQ(f2.Edit_Num.text(), std::to_string(at));
    EXPECT_EQ(script::line_of_offset(*st, f2.memo_macro.sel_start), at);
    // The line leads to its message only up to line 9000, the last line the links hold.
    f2.ListBox_Process.item_index = -1;
    script::Memo_pick(*st, at);
    EXPECT_EQ(f2.ListBox_Process.item_index, at == 9000 ? 9000 : -1) << at;
  }
}

// ------------------------------------------------------------------------------------------
// Layout.

TEST_F(Window, LayoutClampsAsIntegers) {
  auto& f2 = st->forms.form2;
  f2.client_w = 900;
  f2.client_h = 400;
  f2.width = 916;
  struct Case {
    int stored, shown;
  } lists[] = {{300, 270}, {100, 120}, {170, 170}};
  for (const Case& c : lists) {
    f2.ihaba[1] = c.stored;
    script::F2_Resize(*st, 0);
    EXPECT_EQ(f2.ihaba[1], c.shown);
    EXPECT_EQ(f2.Edit15.text(), std::to_string(c.shown));
  }
  // Horizontal: the memo width at most W - ihaba[1] - 200 (W = client width - 3).
  ui::set_style(*st, true);
  f2.ihaba = {800, 170};
  script::F2_Resize(*st, 0);
  EXPECT_EQ(f2.ihaba[0], 900 - 3 - 170 - 200);
  EXPECT_EQ(f2.memo_macro.width, 527);
  // Vertical: jhaba within 130 .. client height - 160.
  ui::set_style(*st, false);
  f2.jhaba = 1000;
  script::F2_Resize(*st, 0);
  EXPECT_EQ(f2.jhaba, 240);
  f2.jhaba = 100;
  script::F2_Resize(*st, 0);
  EXPECT_EQ(f2.jhaba, 130);
  EXPECT_EQ(f2.memo_macro.height, 130);
}

TEST_F(Window, SolverPanelWidthByScreenAndOneColumnOfCheckButtons) {
  const struct {
    int screen, width;
  } cases[] = {{1024, 570}, {1200, 570}, {1201, 610}, {1280, 610}, {1300, 610}, {1301, 650}, {1366, 650}};
  auto& f1 = st->forms.form1_solver;
  for (const auto& c : cases) {
    st->plat.screen.width = c.screen;
    ui::apanel2_set(*st);
    EXPECT_EQ(f1.a_panel.width, c.width) << c.screen;
    EXPECT_EQ(f1.a_panelM.width, c.width - 6) << c.screen;
    EXPECT_EQ(f1.sol_close_panel.left, c.width - f1.sol_close_panel.width - 15) << c.screen;
    EXPECT_EQ(f1.sol_Set_panel.left + f1.sol_Set_panel.width, f1.sol_close_panel.left) << c.screen;
    for (const gui::Control* check : {&f1.P_NEi, &f1.P_Nis, &f1.P_ABAQ, &f1.P_Marc, &f1.P_spooles, &f1.p_cal,
                                      &f1.p_front, &f1.P_ELF, &f1.P_blue}) {
      EXPECT_EQ(check->left, c.width - 6 - 33 - 2) << c.screen;
      EXPECT_EQ(check->width, 33);
    }
    // The path boxes reach the column, two pixels short of it.
    EXPECT_EQ(f1.E_Nis.left + f1.E_Nis.width, f1.P_Nis.left - 2) << c.screen;
    EXPECT_EQ(f1.E_CAL.left + f1.E_CAL.width + f1.VE_cal.width, f1.p_cal.left - 2) << c.screen;
  }
}

TEST_F(Window, GroupGapsFromTheCommandCode) {
  auto& f2 = st->forms.form2;
  f2.client_w = 900;
  f2.client_h = 600;
  struct Case {
    const char* word;
    std::vector<std::string> labels;
  } cases[] = {{"節点選択", {"2", "5", "8"}}, {"anything", {"3", "6", "9"}}};
  for (const Case& c : cases) {
    f2.ec0.visible = true;
    f2.ec0.set_text(c.word);
    script::text_resize(*st, 0);
    std::vector<std::string> shown;
    for (gui::Edit* e : {&f2.es2, &f2.es4, &f2.es6, &f2.es8})
      if (e->visible) shown.push_back(e->text());
    EXPECT_EQ(shown, c.labels) << c.word;
    const int k = std::stoi(c.labels[0]);
    EXPECT_EQ(f2.ec[k + 1]->left - (f2.ec[k]->left + f2.ec[k]->width), 13);
  }
}

TEST_F(Window, ClosingColourBySchemeIndex) {
  struct Case {
    int index;
    gui::Color colour;
  } cases[] = {{-1, gui::rgb(255, 255, 225)}, {2, gui::rgb(255, 255, 225)},  {3, gui::rgb(235, 235, 235)},
               {5, gui::rgb(215, 235, 255)},  {7, gui::rgb(255, 235, 225)},  {10, gui::rgb(235, 235, 255)},
               {12, gui::rgb(225, 255, 225)}, {13, gui::rgb(255, 235, 205)}, {14, gui::rgb(255, 235, 205)}};
  for (const Case& c : cases) {
    st->forms.form1_modes.ComboBox4.item_index = c.index;
    EXPECT_EQ(ui::Close_color(*st), c.colour) << c.index;
  }
}

TEST_F(Window, CaptionsOfBothLanguages) {
  auto& f2 = st->forms.form2;
  EXPECT_EQ(f2.renzoku.caption, "連続実行 (登録1～3)");
  EXPECT_EQ(f2.memo_macro.font.name, "ＭＳ ゴシック");
  EXPECT_EQ(f2.List_file.items[0], "登録ファイル");
  make(true);
  auto& e = st->forms.form2;
  EXPECT_EQ(e.memo_macro.font.name, "Times New Roman");
  EXPECT_EQ(e.ghyouji.caption, "Show Num.");
  EXPECT_EQ(e.quit_combo.items[1], "Stop at Quit");
  EXPECT_EQ(e.Style_Radio.items[0], "Up Low");
}

// Showing slot 1 marks the companion scripts of its folder on the PrePost panel; showing slot 6
// presses the button of its companion script, and unregistering that slot releases the button.
TEST_F(Window, SlotsKeepThePrePostButtonsInStep) {
  auto& f18 = st->forms.form18;
  const gui::Color grey = gui::rgb(128, 128, 128);
  const std::string beam = file("beam.kzt", "node,1,0,0,0\nend\n");
  file("PrePost_2.kzt", "button,Two\nend\n");
  const std::string three = file("PrePost_3.kzt", "button,Three\nend\n");
  register_file(1, beam);
  for (int k = 1; k <= 15; ++k) f18.prepost_button[k]->font.color = gui::clRed;
  script::Kirikae_macro(*st, 1);
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(f18.prepost_button[k]->font.color, k == 2 || k == 3 ? gui::clBlack : grey) << k;
  // Slot 6 alone: its button is pressed when it is shown and released when it is unregistered.
  ui::Sakujyo_macro(*st, 1);
  register_file(6, three);
  script::Kirikae_macro(*st, 6);
  EXPECT_EQ(f18.prepost_button[3]->bevel_outer, gui::bvLowered);
  EXPECT_EQ(f18.prepost_button[3]->font.color, gui::clWhite);
  EXPECT_EQ(f18.Label1.caption, "PrePost_3");
  ui::Sakujyo_macro(*st, 6);
  EXPECT_TRUE(st->script.run.macro_file[6].empty());
  EXPECT_EQ(f18.prepost_button[3]->bevel_outer, gui::bvRaised);
  EXPECT_EQ(f18.prepost_button[3]->font.color, grey);
}

// Closing shows the scheme's closing colour for a moment and ends in the colour of the colour
// dialog's post-processing panel.
TEST_F(Window, ClosingEndsInThePostPanelColour) {
  auto& f2 = st->forms.form2;
  st->forms.form3.p_pa2.color = gui::rgb(10, 20, 30);
  st->script.run.quit_count[1] = 7;
  ui::FormClose_2(*st);
  EXPECT_EQ(f2.color, gui::rgb(10, 20, 30));
  EXPECT_FALSE(f2.visible);
  EXPECT_EQ(st->script.run.quit_count[1], 1u);
  EXPECT_EQ(f2.quit_1kt.text(), "0");
}

// The item row's group labels carry their green; the picker boxes take the memo's colours when the
// window is shown; a click on a line colours the row's command box by whether it is a command.
TEST_F(Window, PickerAndItemRowColours) {
  auto& f2 = st->forms.form2;
  for (gui::Edit* e : {&f2.es2, &f2.es4, &f2.es6, &f2.es8, &f2.es10}) EXPECT_EQ(e->color, gui::rgb(155, 255, 205));
  f2.memo_macro.color = gui::rgb(228, 255, 255);
  f2.Edit5.color = gui::clRed;
  f2.Edit10.color = gui::clRed;
  ui::FormShow_2(*st);
  EXPECT_EQ(f2.script_combo.color, gui::rgb(228, 255, 255));
  EXPECT_EQ(f2.Edit5.color, gui::rgb(228, 255, 255));
  EXPECT_EQ(f2.Edit10.color, gui::rgb(225, 255, 255));
  struct Case {
    const char* line;
    bool command;
  } cases[] = {{"節点,1,0,0,0", true}, {"xyzzy,1,2", false}};
  for (const Case& c : cases) {
    f2.memo_macro.lines.assign({c.line, " "});
    f2.memo_macro.sel_start = 1;
    f2.ec1.color = gui::rgb(1, 2, 3);
    ui::memo_macroMouseDown(*st);
    EXPECT_EQ(f2.Edit_Num.text(), "0") << c.line;
    EXPECT_EQ(f2.ec1.text(), "1") << c.line;
    EXPECT_EQ(f2.ec0.color, c.command ? gui::rgb(155, 255, 205) : gui::rgb(1, 2, 3)) << c.line;
  }
}

// The line-number buttons number the main window's second editor too (not a settings file).
TEST_F(Window, LineNumbersReachTheSecondEditor) {
  auto& p = st->forms.form1_panels;
  auto& memo2 = st->forms.form1_solver.Memo_macro_2.lines;
  struct Case {
    const char* file;
    const char* on;
  } cases[] = {{"Z:\\w\\beam.kzt", "0000| node,1"}, {"Z:\\w\\start.ini", "node,1"}};
  for (const Case& c : cases) {
    p.e_panel.visible = true;
    p.macro_file_2 = c.file;
    memo2.assign({"node,1", "end"});
    st->forms.form2.memo_macro.lines.assign({"a", " "});
    ui::line_numbers_click(*st, true);
    EXPECT_EQ(memo2[0], c.on) << c.file;
    ui::line_numbers_click(*st, false);
    EXPECT_EQ(memo2[0], "node,1") << c.file;
  }
}

// The script window's font-size menu and its style dialog set the text size of all windows, as the
// main window's own size menu does; a size outside 9 to 14 in the dialog changes nothing.
TEST_F(Window, FontSizeReachesEveryWindow) {
  auto& f2 = st->forms.form2;
  gui::MenuItem* const main_ticks[] = {&st->forms.form1_menus.fsize_9,  &st->forms.form1_menus.fsize_10,
                                       &st->forms.form1_menus.fsize_11, &st->forms.form1_menus.fsize_12,
                                       &st->forms.form1_menus.fsize_13, &st->forms.form1_menus.fsize_14};
  struct Case {
    const char* what;
    int menu;            // 9..14: the script window's menu item; 0: the style dialog
    const char* typed;   // the dialog's font-size box
    int size;            // the size expected after
  } cases[] = {
      {"menu 12", 12, "", 12}, {"dialog 10", 0, "10", 10}, {"dialog 15 ignored", 0, "15", 10}, {"menu 14", 14, "", 14}};
  for (const Case& c : cases) {
    if (c.menu > 0) {
      f2.fsize_items[c.menu - 9]->on_click();
    } else {
      f2.Edit17.set_text(c.typed);
      ui::Style_Set_MClick(*st);
    }
    EXPECT_EQ(f2.memo_macro.font.size, c.size) << c.what;
    EXPECT_EQ(st->forms.form1_solver.Memo_macro_2.font.size, c.size) << c.what;
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(f2.fsize_items[k]->checked, k + 9 == c.size) << c.what << " " << k;
      EXPECT_EQ(main_ticks[k]->checked, k + 9 == c.size) << c.what << " " << k;
    }
  }
}

// The mode buttons and the line-number buttons take their idle and pressed colours from the
// colour scheme (entries 13 to 15 and 19 to 21), so a new scheme repaints them.
TEST_F(Window, ModeAndNumberButtonsFollowTheColourScheme) {
  auto& f2 = st->forms.form2;
  auto& tbl = st->settings.color_tbl;
  struct Case {
    int idle[3], pressed[3];
  } cases[] = {{{180, 205, 180}, {200, 240, 255}}, {{255, 255, 170}, {90, 100, 110}}};
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) tbl[std::size_t(13 + i)] = c.idle[i], tbl[std::size_t(19 + i)] = c.pressed[i];
    const gui::Color idle = gui::rgb(c.idle[0], c.idle[1], c.idle[2]);
    const gui::Color pressed = gui::rgb(c.pressed[0], c.pressed[1], c.pressed[2]);
    ui::Renzoku_c(*st, 1);
    EXPECT_EQ(f2.tan_rp.color, pressed);
    EXPECT_EQ(f2.ren_RP.color, idle);
    EXPECT_EQ(f2.tan_r6.color, idle);
    script::num_hyouji(*st, true);
    EXPECT_EQ(f2.ghyouji.color, pressed);
    EXPECT_EQ(f2.hihyouji.color, idle);
    script::num_hyouji(*st, false);
    EXPECT_EQ(f2.ghyouji.color, idle);
    EXPECT_EQ(f2.hihyouji.color, pressed);
  }
}

TEST_F(Window, NameFieldColours) {
  auto& f2 = st->forms.form2;
  register_file(1, file("xx.kzt", "temp,a,1\nend\n"));
  ui::Trace_drawClick(*st);
  EXPECT_EQ(f2.File_Now.text(), "xx");
  EXPECT_EQ(f2.File_Now.font.color, gui::rgb(255, 0, 0));
  fs::create_directory(dir + "/other");
  st->script.run.macro_file_now = file("other/xx.kzt", "end\n");
  script::edit10check(*st);
  EXPECT_EQ(f2.File_Now.font.color, gui::rgb(0, 128, 0));
  st->script.run.macro_file_now = file("yy.kzt", "end\n");
  script::edit10check(*st);
  EXPECT_EQ(f2.File_Now.font.color, gui::rgb(0, 0, 255));
  st->script.run.macro_file_now = file("PrePost_3.kzt", "end\n");
  script::edit10check(*st);
  EXPECT_EQ(f2.File_Now.color, gui::rgb(230, 235, 250));
}


// Bad input through every operation of the window: read, search, replace, re-indent, save and
// run. Each gives a clear message or a defined result, never hangs, and loses no text: a file
// refused leaves the text and slots as they were; the other operations act on the text as
// pasted (the case's lines in the memo, its file registered).
TEST_F(Window, BadInputThroughEveryOperation) {
  auto& f2 = st->forms.form2;
  const std::string mb(1 << 20, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    bool reads;                  // the file is read into the window
    std::string word;            // searched from line 0
    const char* found;           // Edit_Num after it ("0" as set before: nothing found)
    std::string from, to;        // replaced in every line
    std::int64_t replaced;
    bool saves;
    const char* run_says;        // part of a message of the run
    int nodes;                   // after the run
  } cases[] = {
      {"tabs", "\t節点,1,0,0,0\t\nloop1,i=1,i=2\t\n\tnode,10+i,\t0,0,0\nloopend1\t\nend\n", true, "\tNODE", "2", "\t",
       " ", 6, true, "節点 12 を", 3},
      {"1 MB line", "node,1,0,0,0\nerr,\"" + mb + "\"\nend\n", false, "AAA", "1", "a", "bb", 1 << 20, false, "aaaaaaaa", 1},
      {"empty", "", true, "node", "0", "a", "b", 0, true, "エラー", 0},
      {"open quote", "node,1,0,0,0\nerr,\"no end\nwar,\"abc,1\nend\n", true, "\"abc", "2", "abc", "xyz", 1, true,
       "no end", 1},
      {"mixed", "node,1,0,0,0\n節点,2,1,0,0\nloop1,i=1,i=2\n  node,10+i,i,0,0\n  節点,20+i,i,1,0\nloopend1\nend\n", true,
       "節点", "1", "node", "節点", 2, true, "節点 22 を", 6},
  };
  register_file(1, file("before.kzt", "node,9,0,0,0\nend\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string(c.what) + ".kzt", path = file(name, c.bytes);
    std::vector<std::string> pasted = platform::split_lines(c.bytes);
    pasted.push_back(" ");
    // Read.
    const auto before = lines();
    const std::string slot1 = st->script.run.macro_file[1];
    st->plat.dialogs.shown.clear();
    register_file(1, path);
    if (c.reads) {
      EXPECT_EQ(lines(), pasted);
      EXPECT_EQ(st->script.run.macro_file[1], path);
    } else {
      EXPECT_EQ(last_box().rfind("エラー", 0), 0u) << last_box();
      EXPECT_NE(last_box().find(name), std::string::npos);
      EXPECT_EQ(lines(), before);
      EXPECT_EQ(st->script.run.macro_file[1], slot1);
    }
    f2.memo_macro.lines.assign(pasted);
    st->script.run.macro_file[1] = st->script.run.macro_file_now = path;
    // Search, for a word already in the history (a new word leaves the message list's row).
    ui::push_search_history(f2.kensaku_combo_2, c.word);
    f2.kensaku_combo_2.set_text(c.word);
    f2.Edit_Num.set_text("0");
    f2.i_search = 0;
    ui::ken_b2Click(*st);
    EXPECT_EQ(f2.Edit_Num.text(), c.found) << f2.StatusBar1.panels[0].text;
    // Replace: all or nothing, the line count kept.
    std::string expect_text;
    for (const std::string& line : pasted) {
      std::size_t p = 0;
      for (std::size_t hit; line.size() >= 2 && (hit = line.find(c.from, p)) != std::string::npos; p = hit + c.from.size())
        expect_text.append(line, p, hit - p).append(c.to);
      expect_text.append(line, p).append("\r\n");
    }
    f2.kensaku_combo_2.set_text(c.from);
    f2.Edit_Tikan.set_text(c.to);
    st->plat.dialogs.queued = {platform::Answer::Yes};
    ui::Replace_bClick(*st);
    st->plat.dialogs.queued.clear();
    if (c.replaced > 0) {
      EXPECT_NE(f2.StatusBar1.panels[0].text.find("置換数＝" + std::to_string(c.replaced)), std::string::npos)
          << f2.StatusBar1.panels[0].text;
    }
    EXPECT_EQ(f2.memo_macro.lines.text(), expect_text);
    // Re-indent: only the blanks in front of a line change.
    auto bare = [](std::vector<std::string> v) {
      for (auto& line : v) line.erase(0, std::min(line.size(), line.find_first_not_of(" \t")));
      return v;
    };
    const auto replaced = lines();
    ui::a_indentClick(*st);
    EXPECT_EQ(bare(lines()), bare(replaced));
    // Save, then read back; a line the window could not read back is not saved.
    const std::string on_disk = read_bytes(dir + "/" + name);
    st->plat.dialogs.shown.clear();
    st->script.run.macro_changed = true;
    EXPECT_EQ(script::Save_macro(*st), c.saves) << last_box();
    if (c.saves) {
      const auto saved = lines();
      register_file(2, path);
      auto trim = [](std::vector<std::string> v) {
        while (!v.empty() && v.back().find_first_not_of(' ') == std::string::npos) v.pop_back();
        return v;
      };
      EXPECT_EQ(trim(lines()), trim(saved));
    } else {
      EXPECT_EQ(last_box().rfind("エラー", 0), 0u);
      EXPECT_NE(last_box().find(name), std::string::npos);
      EXPECT_TRUE(st->script.run.macro_changed);
      EXPECT_EQ(read_bytes(dir + "/" + name), on_disk);
    }
    // Run (the slot's file as it stands on disk).
    script::Kirikae_macro(*st, 1);
    clear_messages();
    // Typing the window could not save is still unsaved: the run reads the file over it on Yes.
    if (st->script.run.macro_changed) st->plat.dialogs.queued = {platform::Answer::Yes};
    ui::Trace_drawClick(*st);
    st->plat.dialogs.queued.clear();
    EXPECT_TRUE(has_message(*st, c.run_says)) << f2.ListBox_Process.items.text().substr(0, 2000);
    EXPECT_EQ(st->model.node_count, c.nodes);
  }
}

}  // namespace
