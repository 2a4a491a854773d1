/*
 * Checks what closing the main window asks, deletes, saves and runs, along with the batch file run
 * at the start. closing_state prepares a state in which an ordinary close asks its exit question;
 * a test then changes the part it is about, queues the answers and calls form1_window.close(),
 * which tells whether the window closed. Temporary files and marker folders on disk show whether
 * deletion and the batch files took place. dialogs.shown collects the questions in order, so tests
 * that close more than once either clear it or count across the closes.
 */
#include "app/shutdown.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/info_window.h"
#include "app/main_window.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm17.h"
#include "script/run_state.h"
#include "script/script_state.h"

namespace fs = std::filesystem;

namespace {

// A state after a normal start: the work folder on drive C, every window up, settings savable.
std::unique_ptr<State> closing_state(const std::string& name, bool english = false) {
  auto st = make_work_folder_state(name, english);
  fs::create_directories(st->plat.env.root + "/C/TOLVATEMP/Tolvanrix");
  // The ordinary close in these tests saves to the first of the two names. Its folder is created
  // above, so the file has somewhere to go.
  st->app.setting_file_stem = {"C:\\TOLVATEMP\\Tolvanrix\\Tolva_set_V15J1_64.ini",
                               "C:\\TOLVATEMP\\Tolvanrix\\Tolva_set_V15J1_2T_64.ini"};
  app::info_FormCreate(*st);
  app::attach_main_window(*st);
  auto& fs_ = st->forms;
  // The windows must be up and the priority panel and notice box hidden, or the close would take
  // one of the paths that ask nothing. CasesThatCloseWithoutAsking undoes these settings one at a
  // time.
  fs_.form4.show();
  fs_.form7.show();
  fs_.form1_toprow.yusen_panel.visible = false;
  fs_.form1_busy.Edit11.visible = false;
  fs_.form1_coords.BitBtn_hida.visible = true;
  return st;
}

// The disk path of C:\TOLVATEMP\, with its closing slash so that a file name can be added
// directly.
std::string work(const State& st) { return st.plat.env.root + "/C/TOLVATEMP/"; }

void touch(const std::string& path) { std::ofstream(path) << "x"; }

// A user end batch file that leaves a marker folder when it runs.
void write_end_batch(const State& st) {
  // The batch names its folder by the program's path, C:\TOLVATEMP\end_ran, which end_batch_ran
  // looks for as work(st) + "end_ran".
  std::ofstream(work(st) + "Tolvanrix/batch_end.bat") << "@echo off\r\nmkdir C:\\TOLVATEMP\\end_ran\r\n";
}

// The end batch file runs detached; give it a moment.
bool end_batch_ran(State& st) {
  // Looks up to 100 times, 20 ms apart, so it gives up after about two seconds and returns as soon
  // as the marker appears.
  for (int i = 0; i < 100; ++i) {
    if (fs::exists(work(st) + "end_ran")) return true;
    platform::SystemClock().sleep_ms(20);
  }
  return false;
}

}  // namespace

TEST(Shutdown, TemporaryFilesAreDeletedByExactName) {
  auto st = closing_state("shutdown_temp");
  for (const char* n : {"ktemp.nas", "ktdir.out", "rireki.txt", "rireki_8.txt", "rireki_F8.txt", "rireki_9.txt",
                        "model.nas", "tolva_bat.bat", "FSTR.sta.0"})
    touch(work(*st) + n);
  app::Delete_temp(*st);
  for (const char* gone : {"ktemp.nas", "ktdir.out", "rireki.txt", "rireki_8.txt", "rireki_F8.txt", "tolva_bat.bat",
                           "FSTR.sta.0"})
    EXPECT_FALSE(fs::exists(work(*st) + gone)) << gone;
  // Looks like the deleted rireki_8.txt but is not on the list. A wildcard such as rireki_*.txt
  // would take this file of the user's with it.
  EXPECT_TRUE(fs::exists(work(*st) + "rireki_9.txt"));
  EXPECT_TRUE(fs::exists(work(*st) + "model.nas"));
  const auto list = app::temp_file_list(*st);
  // The list is fixed and does not depend on what is on disk: it has 54 entries even though the
  // files made above are already gone. Entries are program paths on drive C, and the order is part
  // of the check, from list[5] to the last one.
  EXPECT_EQ(list.size(), 5u + 33u + 16u);
  EXPECT_EQ(list[5], "C:\\TOLVATEMP\\ktemp54.dat");
  EXPECT_EQ(list.back(), "C:\\TOLVATEMP\\rireki_F8.txt");
}

// mihozon_x returns true when the settings must not be saved. In the value boxes a star counts at
// any position, as in 1*2 or a*, but in para_combo just as the first character. The first row is
// the baseline without a star.
TEST(Shutdown, AStarInAValueBoxMeansDoNotSave) {
  struct Case {
    std::function<void(State&)> set;
    bool no_save;
  } cases[] = {
      {[](State&) {}, false},
      {[](State& s) { s.forms.form1_coords.Edit8.set_text("1*2"); }, true},
      {[](State& s) { s.forms.form7.Edit6.set_text("*"); }, true},
      {[](State& s) { s.forms.form17.Edit1.set_text("a*"); }, true},
      {[](State& s) { s.forms.form1_para.para_combo.set_text("*key"); }, true},
      {[](State& s) { s.forms.form1_para.para_combo.set_text("key*"); }, false},  // only at its start
      {[](State& s) { s.forms.form1_coords.Edit9.set_text("*"); }, false},          // not one of the boxes
  };
  for (const Case& c : cases) {
    // A new state for each row, as a star left from an earlier row would make the later ones true.
    auto st = make_test_state();
    c.set(*st);
    EXPECT_EQ(app::mihozon_x(*st), c.no_save);
  }
}

TEST(Shutdown, ConfirmedCloseDeletesAndRunsTheEndBatchOnce) {
  auto st = closing_state("shutdown_yes");
  write_end_batch(*st);
  touch(work(*st) + "ktemp.inp");
  // No first: nothing happens.
  st->plat.dialogs.queued = {platform::Answer::No};
  // The question comes before any work: after No the temporary file is still there and the program
  // has not been terminated, so the same state can be closed again below.
  EXPECT_FALSE(st->forms.form1_window.close());
  EXPECT_TRUE(fs::exists(work(*st) + "ktemp.inp"));
  EXPECT_FALSE(st->gui.terminated);
  // Then Yes.
  st->plat.dialogs.queued = {platform::Answer::Yes};
  EXPECT_TRUE(st->forms.form1_window.close());
  EXPECT_TRUE(st->gui.terminated);
  EXPECT_EQ(st->forms.form1_window.caption, "Finish Tolvanrix");
  EXPECT_FALSE(fs::exists(work(*st) + "ktemp.inp"));
  // One question for each of the two closes. The first entry belongs to the refused one.
  ASSERT_EQ(st->plat.dialogs.shown.size(), 2u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "終了します。よいですか ?");
  EXPECT_TRUE(end_batch_ran(*st));
  // The start-up mode is positive: the settings were saved as the first generation.
  EXPECT_TRUE(fs::exists(work(*st) + "Tolvanrix/Tolva_set_V15J1_64.ini"));
}

// deletes says whether ktemp.inp must be gone, batch whether the end batch must have run, and a
// null message means no dialog at all. The two actions are independent: a command-line start keeps
// the temporary files but runs the batch, while a star in a box does the reverse. The second task
// also has an argument set, yet does not run the batch as the command-line row does.
TEST(Shutdown, CasesThatCloseWithoutAsking) {
  struct Case {
    const char* what;
    std::function<void(State&)> set;
    bool deletes, batch;
    const char* message;
  } cases[] = {
      {"command line", [](State& s) { s.app.args[1] = "C:\\TOLVATEMP\\a.dat"; }, false, true, nullptr},
      {"priority monitor", [](State& s) { s.forms.form1_toprow.yusen_panel.visible = true; }, false, true, nullptr},
      {"windows not up", [](State& s) { s.forms.form7.hide(); }, false, false, nullptr},
      {"notice box shown", [](State& s) { s.forms.form1_busy.Edit11.visible = true; }, false, false, nullptr},
      {"star in a box", [](State& s) { s.forms.form1_coords.Edit1.set_text("*"); }, true, false, "You want Exit Tolvanrix Without Settting"},
      {"bad start", [](State& s) { s.app.startup_ok = 0; }, false, true, nullptr},
      {"second task", [](State& s) { s.app.task_num_max = -2; s.app.args[1] = "x"; }, false, false, nullptr},
  };
  for (const Case& c : cases) {
    // English is chosen here because the star case compares its message with the English text.
    auto st = closing_state("shutdown_cases", true);
    write_end_batch(*st);
    touch(work(*st) + "ktemp.inp");
    c.set(*st);
    EXPECT_TRUE(st->forms.form1_window.close()) << c.what;
    EXPECT_EQ(!fs::exists(work(*st) + "ktemp.inp"), c.deletes) << c.what;
    if (c.batch)
      EXPECT_TRUE(end_batch_ran(*st)) << c.what;
    else
      EXPECT_FALSE(fs::exists(work(*st) + "end_ran")) << c.what;
    if (c.message) {
      ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << c.what;
      EXPECT_EQ(st->plat.dialogs.shown[0].text, c.message);
    } else {
      EXPECT_TRUE(st->plat.dialogs.shown.empty()) << c.what;
    }
  }
}

TEST(Shutdown, StartBatchRunsOnlyInTheFirstTaskAndWhenPresent) {
  auto st = closing_state("shutdown_top");
  app::Execute_Batch_top(*st);  // missing: nothing, no message
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  std::ofstream(work(*st) + "Tolvanrix/batch_top.bat") << "mkdir C:\\TOLVATEMP\\top_ran\r\n";
  // -2 marks the second task, as in the close cases above. The batch file is present by now, so
  // the task number alone keeps it from running.
  st->app.task_num_max = -2;
  app::Execute_Batch_top(*st);
  st->app.task_num_max = 1;
  // The batch runs detached, so a wrongly started one needs this time to leave its marker before
  // the check.
  platform::SystemClock().sleep_ms(200);
  EXPECT_FALSE(fs::exists(work(*st) + "top_ran"));
  app::Execute_Batch_top(*st);
  bool ran = false;
  for (int i = 0; i < 100 && !ran; ++i) {
    ran = fs::exists(work(*st) + "top_ran");
    platform::SystemClock().sleep_ms(20);
  }
  EXPECT_TRUE(ran);
}

// Unsaved typing in the script window is asked about by every close a person makes, also one
// before the windows are all up (which then closes without the exit question).
TEST(Shutdown, UnsavedScriptTypingIsAskedAboutBeforeAnyClose) {
  // Each row is closed twice on the same state, first refused with No and then confirmed with Yes.
  struct Case {
    const char* what;
    std::function<void(State&)> set;
    std::size_t questions_after_yes;  // the unsaved question, then the exit question if any
  } cases[] = {
      {"ordinary close", [](State&) {}, 2},
      {"windows not up", [](State& s) { s.forms.form7.hide(); }, 1},
  };
  for (const Case& c : cases) {
    auto st = closing_state("shutdown_unsaved");
    c.set(*st);
    st->script.run.macro_changed = true;
    st->script.run.macro_file_now = "C:\\TOLVATEMP\\beam.kzt";
    st->plat.dialogs.queued = {platform::Answer::No};
    EXPECT_FALSE(st->forms.form1_window.close()) << c.what;
    EXPECT_FALSE(st->gui.terminated) << c.what;
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << c.what;
    EXPECT_EQ(st->plat.dialogs.shown[0].text,
              "スクリプト C:\\TOLVATEMP\\beam.kzt の変更は保存されていません。変更を破棄して終了しますか？")
        << c.what;
    // The refusal must come before the settings are saved, so no settings file may exist yet.
    EXPECT_FALSE(fs::exists(work(*st) + "Tolvanrix/Tolva_set_V15J1_64.ini")) << c.what;
    // Cleared so that the count after the second close leaves out the refused question.
    st->plat.dialogs.shown.clear();
    // Two answers are queued for both rows. With a window hidden just the first is needed, as the
    // exit question is not asked.
    st->plat.dialogs.queued = {platform::Answer::Yes, platform::Answer::Yes};
    EXPECT_TRUE(st->forms.form1_window.close()) << c.what;
    EXPECT_EQ(st->plat.dialogs.shown.size(), c.questions_after_yes) << c.what;
  }
  // Typing in the main window's second editor is asked about as well, after the script window's.
  {
    auto st = closing_state("shutdown_unsaved_second");
    st->forms.form1_panels.typed_2 = true;
    st->forms.form1_panels.macro_file_2 = "C:\\TOLVATEMP\\dict.kzt";
    st->plat.dialogs.queued = {platform::Answer::No};
    EXPECT_FALSE(st->forms.form1_window.close());
    EXPECT_FALSE(st->gui.terminated);
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
    EXPECT_EQ(st->plat.dialogs.shown[0].text,
              "第２エディタのテキスト（C:\\TOLVATEMP\\dict.kzt）の変更は保存されていません。変更を破棄して終了しますか？");
    // Now both editors hold unsaved typing, since the refused close above left typed_2 set. Yes
    // passes the script window's question and No stops at the second editor's, which proves their
    // order.
    st->script.run.macro_changed = true;
    st->plat.dialogs.shown.clear();
    st->plat.dialogs.queued = {platform::Answer::Yes, platform::Answer::No};
    EXPECT_FALSE(st->forms.form1_window.close()) << "No to the second question keeps both texts";
    ASSERT_EQ(st->plat.dialogs.shown.size(), 2u);
    EXPECT_NE(st->plat.dialogs.shown[1].text.find("第２エディタのテキスト"), std::string::npos);
    st->plat.dialogs.shown.clear();
    // Three answers for three questions: the script window, the second editor, then the exit
    // question.
    st->plat.dialogs.queued = {platform::Answer::Yes, platform::Answer::Yes, platform::Answer::Yes};
    EXPECT_TRUE(st->forms.form1_window.close());
    EXPECT_EQ(st->plat.dialogs.shown.size(), 3u);
  }
  // A command-line start closes by itself: nobody is there to answer.
  auto st = closing_state("shutdown_unsaved_cmd");
  st->script.run.macro_changed = true;
  // The argument alone marks a command-line start; the unsaved flag set just before must not bring
  // up a question.
  st->app.args[1] = "C:\\TOLVATEMP\\a.dat";
  EXPECT_TRUE(st->forms.form1_window.close());
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
}

// The question at close comes after the filter bar's element-number kinds are trimmed as the
// settings keep them, and the trimming stays when the close is refused.
TEST(Shutdown, TheCloseTrimsElementNumberKindsEvenWhenRefused) {
  auto st = closing_state("shutdown_trim");
  auto& kinds = st->forms.form4.slot_kind;
  // Both kinds end in the same （範囲） suffix, but just the element-number one loses it. The
  // node-number one is there to show that the trimming does not touch other kinds.
  kinds[0]->set_text("要素番号で選択（範囲）");
  kinds[1]->set_text("節点番号で選択（範囲）");
  st->plat.dialogs.queued = {platform::Answer::No};
  EXPECT_FALSE(st->forms.form1_window.close());
  EXPECT_EQ(kinds[0]->text(), "要素番号で選択");
  EXPECT_EQ(kinds[1]->text(), "節点番号で選択（範囲）");
}
