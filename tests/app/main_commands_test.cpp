// The main window's menu commands and small buttons, clicked as a user does on a window set up as
// at start: what each shows, sets or writes.
#include "app/main_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/info_window.h"
#include "app/main_buttons.h"
#include "app/main_window.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1.h"
#include "forms/TForm13.h"
#include "forms/TForm14.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"
#include "forms/TForm7.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "script/messages.h"
#include "script/param_window.h"
#include "script/run_summary.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "ui/colour_scheme_apply.h"
#include "ui/prepost_panel.h"
#include "ui/startup_slots.h"
#include "ui/script_window/script_window.h"

namespace {

// A state whose windows are created and wired as the program's start does.
std::unique_ptr<State> started(const std::string& name, bool english = false) {
  // Order matters here: the forms are created first, and the language flag is written again after
  // FormCreate, so that attach_main_window and the two later window set-ups work with the language
  // the test asked for, whatever the creation left in the flag.
  auto st = make_work_folder_state(name, english);
  app::FormCreate(*st);
  st->english_ui = english;
  app::attach_main_window(*st);
  app::info_FormCreate(*st);
  ui::FormCreate_18(*st);
  return st;
}

// Gives an empty text when no dialog has been shown, so a test that expects a message fails with a
// readable comparison instead of calling back() on an empty list.
std::string last_box(const State& st) {
  return st.plat.dialogs.shown.empty() ? std::string() : st.plat.dialogs.shown.back().text;
}

}  // namespace

// Pins the minutes and seconds between two clock texts, with a leading blank. A negative
// difference gains one day: 00:00:10 less 23:59:50 is 10 - 86390 = -86380 s, and adding 86400
// leaves 20 s.
TEST(RunSummary, ElapsedTimeText) {
  auto st = make_test_state(2000, false);
  struct Case {
    const char *later, *earlier, *text;
  } cases[] = {
      {"10:05:30", "09:59:10", " 06:20"},
      {"00:00:10", "23:59:50", " 00:20"},  // the day wraps
      {"12:00:00", "11:00:00", " 00:00"},  // the hours are not shown
      {"9:05:00", "9:04:01", " 00:59"},
      {"10:5:30", "00:00:00", " 17:36"},   // not well formed: 123456 s, that is 34:17:36
      {"00:01:00", "x", " 01:00"},         // an earlier text not well formed counts 0
  };
  for (const Case& c : cases) EXPECT_EQ(script::Time_Time(*st, c.later, c.earlier), c.text) << c.later << " " << c.earlier;
  // In English the same pair that gave 06:20 above gives a fixed mark, with no time worked out.
  // The English status bar text in the next test relies on this.
  st->english_ui = true;
  EXPECT_EQ(script::Time_Time(*st, "10:05:30", "09:59:10"), "***");
}

// Gives every counter a different value, so that a text which took the wrong counter would show
// the wrong number, and runs the whole check once per language on a fresh state.
TEST(RunSummary, InformationWindowAndStatusBarsAfterARun) {
  for (bool english : {false, true}) {
    auto st = started("summary", english);
    auto& f13 = st->forms.form13;
    st->script.messages.message_calls = 12;
    st->script.names.param_count = 2;
    st->script.names.script_var_count = 5;
    st->script.names.script_array_count = 1;
    st->model.neset_count = 3;
    st->output_plan.out_file_range[0] = 2;
    st->output_plan.out_entry_count = 7;
    // The caption is filled beforehand, so that finding it empty at the end shows that
    // show_info_scrip cleared it.
    st->forms.form2.Sakusei_Start.caption = "_";
    script::show_info_scrip(*st);
    const std::string bar = st->forms.form1.StatusBar1.panels[0].text;
    if (english) {
      EXPECT_EQ(bar, " Processing Script has finished  Total Time=***");
      EXPECT_EQ(f13.Data_Scrip_Model.text(), "  Num. of script processed=12  Parameter=2 temporary=4 array=1 node_elem_set=3");
      EXPECT_EQ(f13.Edit8.text(), "  Number of output Files=2     Number of output process=7");
      EXPECT_EQ(st->forms.form1.StatusBar3.panels[1].text, "  Processing Script has finished");
    } else {
      // rfind with start position 0 is a "begins with" test. Only the beginning is compared
      // because the elapsed time follows it in Japanese, while the English text ends in the fixed
      // mark and can be compared whole.
      EXPECT_EQ(bar.rfind(" 形状作成が完了しました　所要時間 =", 0), 0u) << bar;
      EXPECT_EQ(f13.Data_Scrip_Model.text(), " スクリプト総処理数=12 パラメータ=2 変数=4 配列=1 節点/要素セット=3");
      EXPECT_EQ(f13.Edit8.text(), " ソルバー用データ　出力数=2    　 出力総処理数=7");
    }
    // These boxes are only required to hold something; their wording is not pinned. The name is
    // printed so that a failure tells which box stayed empty.
    for (gui::Edit* e : {&f13.Total_Time, &f13.Edit11, &f13.Edit12, &f13.Edit18, &f13.Edit19, &f13.Edit20})
      EXPECT_FALSE(e->text().empty()) << e->name();
    EXPECT_TRUE(f13.Para_Panel.visible);
    EXPECT_TRUE(st->forms.form2.Sakusei_Start.caption.empty());
  }
}

// One call covers both rules: the error text already in the third bar's second panel must not be
// replaced by the finished message, and with macro6 checked the earlier total time must not be
// overwritten.
TEST(RunSummary, AnErrorOfTheRunStaysInViewAndAPostScriptKeepsTheTotal) {
  auto st = started("summary_error");
  auto& bar3 = st->forms.form1.StatusBar3.panels;
  bar3[1].text = "  エラー　節点がありません";
  st->forms.form2.macro6.checked = true;
  st->forms.form13.Total_Time.set_text("kept");
  script::show_info_scrip(*st);
  EXPECT_EQ(bar3[1].text, "  エラー　節点がありません");
  EXPECT_EQ(st->forms.form13.Total_Time.text(), "kept");
}

// The empty list is asked first, since there is then no first file to look at and the answer must
// be false. Afterwards the circuit name stands first and an ordinary name second, so the answer
// has to come from the first entry and not from the last one added.
TEST(RunSummary, CircuitAnalysisIsNamedByTheFirstRegisteredFile) {
  auto st = make_test_state();
  auto& list = st->forms.form2.List_file.items;
  EXPECT_FALSE(script::kantai_kaiseki_check(*st));
  list.add("C:\\w\\回路_1.kzt");
  list.add("C:\\w\\beam.kzt");
  EXPECT_TRUE(script::kantai_kaiseki_check(*st));
}

TEST(MainCommands, InformationWindowFromTheHelpMenuAndTheScriptWindow) {
  for (bool english : {false, true}) {
    auto st = started("info", english);
    auto& f13 = st->forms.form13;
    // The limit is stored with a negative sign, but the window shows its size without it: -4000000
    // must appear as 4000000 in the Japanese text below. The task number of the second state is
    // treated the same way, -2 reading as Task=2.
    st->app.men_max = -4000000;
    // Places the window far to the right, so that opening it has to bring it back to a left edge
    // 200 pixels inside the screen's right border.
    f13.left = 5000;
    st->forms.form1.V_info.on_click();
    EXPECT_TRUE(f13.visible);
    EXPECT_EQ(f13.edit_task.text(), "Task=1");
    EXPECT_EQ(f13.edit4.text(), english ? " Ver.=1.43063" : " バージョン=1.430630");
    EXPECT_EQ(st->forms.form1.StatusBar1.panels[0].text, f13.edit4.text());
    EXPECT_EQ(f13.left, st->plat.screen.width - 200);
    // The first start slot's script is shown with its full path under the work folder, so the
    // expected text is built from the state's own folder and not from a fixed one.
    EXPECT_EQ(f13.Edit24.text(), st->app.work_folder + "START_A\\START_1.kzt");
    if (!english) { EXPECT_NE(f13.Edit6.text().find(" 表面=4000000 "), std::string::npos) << f13.Edit6.text(); }
  }
  // The second task, and the start settings' item that shows the window without its outputs.
  auto st = started("info_task2");
  st->app.task_num_max = -2;
  st->forms.form1.Version_information_Start.on_click();
  EXPECT_EQ(st->forms.form13.edit_task.text(), "Task=2");
  // Coming from the start settings' item, the window leaves out Panel4 and takes a fixed height of
  // 234, unlike the plain showing from the help menu.
  EXPECT_FALSE(st->forms.form13.Panel4.visible);
  EXPECT_EQ(st->forms.form13.client_h, 234);
  // The script window's menu item opens the same window.
  auto other = started("info_script");
  other->forms.form2.Versioninfo.on_click();
  EXPECT_TRUE(other->forms.form13.visible);
  EXPECT_EQ(other->forms.form13.edit_task.text(), "Task=1");
}

TEST(MainCommands, OpeningAPrepostScriptIsRefused) {
  auto st = started("read_prepos");
  // Kept so that the refusal can be shown to leave slot 1 exactly as it was, whatever the start
  // put there.
  const std::string before = st->script.run.macro_file[1];
  // The queued name plays the part of the file the user picks in the open dialog that the click
  // brings up.
  st->gui.queued_open_files.push_back("C:\\TOLVATEMP\\PREPOS.kzt");
  st->forms.form1.Read.on_click();
  EXPECT_EQ(last_box(*st), "Prepost ファイルは 仮実行の、対象外です");
  EXPECT_EQ(st->script.run.macro_file[1], before);
  EXPECT_FALSE(st->forms.form1.Read.checked);
}

TEST(MainCommands, OpeningAScriptRunsItAsSlotOne) {
  auto st = started("read_run");
  // The program's C:\TOLVATEMP lies in the folder C/TOLVATEMP under the test's root, so the file
  // is written there and opened by its drive path. Binary mode keeps the \r\n line ends as written
  // on every platform.
  std::ofstream(st->plat.env.root + "/C/TOLVATEMP/beam.kzt", std::ios::binary)
      << "node,1,0,0,0\r\nnode,2,1,0,0\r\nnode,3,2,0,0\r\nend\r\n";
  // An old script in slot 3 shows that opening a file leaves it registered alone: slot 1 takes the
  // new name and slot 3 must come out empty.
  st->script.run.macro_file[3] = "C:\\TOLVATEMP\\old.kzt";
  st->gui.queued_open_files.push_back("C:\\TOLVATEMP\\beam.kzt");
  st->forms.form1.Read.on_click();
  EXPECT_EQ(st->script.run.macro_file[1], "C:\\TOLVATEMP\\beam.kzt");
  EXPECT_EQ(st->forms.form2.read_script_name, "C:\\TOLVATEMP\\beam.kzt");
  EXPECT_TRUE(st->script.run.macro_file[3].empty());
  EXPECT_EQ(st->script.run.macro_slot, 1);
  EXPECT_EQ(st->script.run.kari_mode, 1);
  // Three node lines give three nodes, which shows that the script was really run and not just
  // registered.
  EXPECT_EQ(st->model.node_count, 3);
  EXPECT_EQ(st->forms.form1.StatusBar1.panels[2].text, "スクリプト beam");
  EXPECT_FALSE(st->forms.form1.Read.checked);
  // Nothing happens while a run is in progress.
  st->forms.form1.Teisi.visible = true;
  // The visible Teisi button is what marks a run in progress here. With a new name queued, the
  // click must still leave beam.kzt in slot 1.
  st->gui.queued_open_files.push_back("C:\\TOLVATEMP\\other.kzt");
  st->forms.form1.Read.on_click();
  EXPECT_EQ(st->script.run.macro_file[1], "C:\\TOLVATEMP\\beam.kzt");
}

// Unsaved typing in the script window is asked about before an opened script replaces it: No
// keeps the typing, its mark and the registered scripts as a cancel does; Yes opens and runs.
TEST(MainCommands, OpeningAScriptOverUnsavedTypingAsksFirst) {
  for (bool discard : {false, true}) {
    auto st = started(discard ? "read_typed_yes" : "read_typed_no");
    std::ofstream(st->plat.env.root + "/C/TOLVATEMP/beam.kzt", std::ios::binary)
        << "node,1,0,0,0\r\nnode,2,1,0,0\r\nend\r\n";
    auto& rs = st->script.run;
    // The current script and slot 1 carry the same name, which is the one the question has to
    // quote as unsaved.
    rs.macro_file_now = rs.macro_file[1] = "C:\\TOLVATEMP\\mine.kzt";
    rs.macro_file[3] = "C:\\TOLVATEMP\\third.kzt";
    st->forms.form2.memo_macro.set_text("node,7,0,0,0");
    // The mark is set by hand after the text is filled in, so the question does not depend on
    // whether set_text marks the script as changed.
    rs.macro_changed = true;
    // Read back from the memo and not taken from the literal, so that the later comparison is with
    // the text in the form the control itself returns.
    const std::string typed = st->forms.form2.memo_macro.text();
    const std::size_t boxes = st->plat.dialogs.shown.size();
    st->plat.dialogs.queued = {discard ? platform::Answer::Yes : platform::Answer::No};
    st->gui.queued_open_files.push_back("C:\\TOLVATEMP\\beam.kzt");
    st->forms.form1.Read.on_click();
    // The index used next is the old count, which is the first dialog shown after the click.
    // Stopping here when none was added keeps that index inside the list; the test asks only for
    // more than before, so later dialogs of the run do no harm.
    ASSERT_GT(st->plat.dialogs.shown.size(), boxes);
    EXPECT_EQ(st->plat.dialogs.shown[boxes].text, "スクリプト C:\\TOLVATEMP\\mine.kzt の変更は保存されていません。変更を破棄して "
                                                  "C:\\TOLVATEMP\\beam.kzt を読み込みますか？");
    EXPECT_FALSE(st->forms.form1.Read.checked) << discard;
    EXPECT_EQ(rs.macro_file[1], discard ? "C:\\TOLVATEMP\\beam.kzt" : "C:\\TOLVATEMP\\mine.kzt") << discard;
    // Slot 3 is emptied only after Yes. After No it must keep third.kzt, which shows that the
    // question comes before any slot is cleared, or that the slots are put back.
    EXPECT_EQ(rs.macro_file[3].empty(), discard) << discard;
    if (discard) {
      EXPECT_EQ(st->model.node_count, 2);
    } else {
      EXPECT_EQ(st->forms.form2.memo_macro.text(), typed);
      EXPECT_TRUE(rs.macro_changed);
      // A value of 0 shows that no run was begun; opening a script that does run leaves 1, as the
      // slot one test checks.
      EXPECT_EQ(rs.kari_mode, 0);
    }
  }
  // Without typing nothing is asked.
  auto st = started("read_untyped");
  std::ofstream(st->plat.env.root + "/C/TOLVATEMP/beam.kzt", std::ios::binary) << "node,1,0,0,0\r\nend\r\n";
  const std::size_t boxes = st->plat.dialogs.shown.size();
  st->gui.queued_open_files.push_back("C:\\TOLVATEMP\\beam.kzt");
  st->forms.form1.Read.on_click();
  // The whole count is compared, so a run from an untouched script window may show no dialog of
  // any kind, not just no question about unsaved typing.
  EXPECT_EQ(st->plat.dialogs.shown.size(), boxes);
  EXPECT_EQ(st->model.node_count, 1);
}

// A second run leaves the view control window where the user moved it after the first: only
// the first showing of the filter bar docks the view window beside it; later runs find the bar
// already shown.
TEST(MainCommands, ASecondRunKeepsTheViewWindowWhereTheUserMovedIt) {
  auto st = started("rerun_tools");
  std::ofstream(st->plat.env.root + "/C/TOLVATEMP/beam.kzt", std::ios::binary)
      << "node,1,0,0,0\r\nnode,2,1,0,0\r\nend\r\n";
  // Queues the name anew for each click, so that both runs open the same file and differ only in
  // what the windows look like beforehand.
  const auto open = [&st] {
    st->gui.queued_open_files.push_back("C:\\TOLVATEMP\\beam.kzt");
    st->forms.form1.Read.on_click();
  };
  auto& f = st->forms;
  // Hidden before the first run, so that this run is the one that shows the bar and so docks the
  // view window.
  f.form4.hide();
  f.form4.left = 400, f.form4.top = 70;
  open();
  ASSERT_EQ(st->model.node_count, 2);
  ASSERT_TRUE(f.form4.visible);
  // The view window's right edge meets the bar's left edge, but its own left edge never goes below
  // -8. With a width of 300 it would stand at 400 - 300 = 100; with a width of 450 the -50 would
  // be held at -8.
  EXPECT_EQ(f.form7.left, std::max(400 - f.form7.width, -8));
  EXPECT_EQ(f.form7.top, 70);
  // Stands for the user's move. The position differs from the docked one in both directions, so a
  // second docking would be seen in either value.
  f.form7.left = 900, f.form7.top = 500;
  open();
  EXPECT_EQ(f.form7.left, 900);
  EXPECT_EQ(f.form7.top, 500);
}

// The first click with a demonstration ticked only asks it to stop: it raises the stop flag and
// clears the tick. As the tick is then gone, a second click on the same item ends the program.
TEST(MainCommands, QuitEndsADemonstrationFirst) {
  auto st = started("quit");
  auto& f1 = st->forms.form1;
  f1.Script_Demo.checked = true;
  f1.Exit1.on_click();
  EXPECT_TRUE(st->stop_flag);
  EXPECT_FALSE(f1.Script_Demo.checked);
  EXPECT_FALSE(st->gui.terminated);
  f1.Exit1.on_click();
  EXPECT_TRUE(st->gui.terminated);
}

TEST(MainCommands, DemonstrationWithoutRegisteredSlotsEnds) {
  auto st = started("demo");
  auto& f1 = st->forms.form1;
  // Counted before the click so that exactly one notice can be required, neither silence nor one
  // message for each empty slot.
  const std::size_t boxes = st->plat.dialogs.shown.size();
  f1.Script_Demo.on_click();
  EXPECT_FALSE(f1.Script_Demo.checked);
  EXPECT_FALSE(f1.Teisi.visible);
  EXPECT_EQ(f1.Teisi.width, 45);
  // The user is told why nothing ran.
  ASSERT_EQ(st->plat.dialogs.shown.size(), boxes + 1);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "注意　Script_Demo：スクリプトファイルのある起動スロットがありません。");
}

TEST(MainCommands, FourNodeElementChoice) {
  auto st = started("four_node");
  auto& f1 = st->forms.form1;
  EXPECT_TRUE(f1.Shell_4.checked);
  // Choosing an element kind takes the tens out of the display mode and keeps sign and unit: -11
  // becomes -1 and 13 becomes 3. One negative and one positive value are tried, and the two menu
  // ticks must exclude each other each time.
  st->mesh.sel.disp_mode = -11;
  f1.solid_4.on_click();
  EXPECT_EQ(st->mesh.sel.disp_mode, -1);
  EXPECT_TRUE(f1.solid_4.checked);
  EXPECT_FALSE(f1.Shell_4.checked);
  st->mesh.sel.disp_mode = 13;
  f1.Shell_4.on_click();
  EXPECT_EQ(st->mesh.sel.disp_mode, 3);
  EXPECT_TRUE(f1.Shell_4.checked);
  EXPECT_FALSE(f1.solid_4.checked);
}

TEST(MainCommands, EntityListWindowNeedsNodesAndAFreeFilterBar) {
  auto st = started("entity_list");
  auto& f1 = st->forms.form1;
  // Hidden at first, so that each refused click can be seen to leave it so. The conditions are
  // then met one at a time: no nodes, then a node with the filter bar's combo disabled, then both
  // in order.
  st->forms.form6.visible = false;
  f1.jyouhou_h.on_click();
  EXPECT_FALSE(st->forms.form6.visible);
  st->model.node_count = 1;
  st->model.node_num[1] = 7;
  st->forms.form4.ComboBox_1.enabled = false;
  f1.jyouhou_h.on_click();
  EXPECT_FALSE(st->forms.form6.visible);
  st->forms.form4.ComboBox_1.enabled = true;
  f1.jyouhou_h.on_click();
  EXPECT_TRUE(st->forms.form6.visible);
  EXPECT_TRUE(f1.jyouhou_h.checked);
  EXPECT_EQ(st->forms.form6.Panel10.color, gui::rgb(255, 205, 205));
  EXPECT_EQ(st->forms.form6.Panel6.color, gui::rgb(0, 65, 100));
}

TEST(MainCommands, StartupSettingsInTheTextPanel) {
  auto st = started("scrip_sets");
  auto& f1 = st->forms.form1;
  // While macro_h2 is ticked the click ends in a notice and the panel stays closed. The tick is
  // removed before any answer is queued, so the No and the Yes below go to the question of the
  // later clicks.
  f1.macro_h2.checked = true;
  f1.scrip_sets.on_click();
  EXPECT_EQ(last_box(*st), "スクリプト編集中なので、設定できません。編集を終えて下さい。");
  EXPECT_FALSE(f1.e_panel.visible);
  f1.macro_h2.checked = false;
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  f1.scrip_sets.on_click();
  EXPECT_FALSE(f1.e_panel.visible);
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  f1.scrip_sets.on_click();
  EXPECT_TRUE(f1.e_panel.visible);
  EXPECT_TRUE(f1.BitBtn3.enabled);
  EXPECT_FALSE(f1.BitBtn8.visible);
}

TEST(MainCommands, EmergencyParameterSave) {
  auto st = started("kinkyuu");
  auto& f1 = st->forms.form1;
  // Sets the parameter item shown and usable first, so that the first click, which does nothing,
  // is stopped by the short ending alone.
  f1.Read_Para.visible = f1.Read_Para.enabled = true;
  const std::size_t boxes = st->plat.dialogs.shown.size();
  st->script.param_window.para_file_ext[0] = "txt";  // too short: nothing at all
  f1.out_kinkyuu.on_click();
  EXPECT_EQ(st->plat.dialogs.shown.size(), boxes);
  st->script.param_window.para_file_ext[0] = "_Pam.txt";
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  f1.out_kinkyuu.on_click();
  const std::string target = st->app.work_folder + "temp_Pam.txt";
  EXPECT_EQ(last_box(*st), target + " に書込みます　良いですか？");
  // Two names come from the same stem: the parameter file is temp with the parameter ending, while
  // the saved name is temp with the solver's data ending. Only Yes may put the latter into
  // save_file_name[1].
  const std::string name = st->app.work_folder + "temp" + st->solver.data_ext;
  EXPECT_NE(st->app.save_file_name[1], name);
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  f1.out_kinkyuu.on_click();
  EXPECT_EQ(st->app.save_file_name[1], name);
  // A file that cannot be written is reported once, with its name.
  const std::string real = st->plat.env.root + "/C/TOLVATEMP/temp_Pam.txt";
  // Puts a folder where the file should go, so that opening it for writing fails. The file of the
  // previous Yes has to be removed first, as a folder cannot be made under a name already taken by
  // a file.
  std::filesystem::remove(real);
  std::filesystem::create_directory(real);
  const std::size_t before = st->plat.dialogs.shown.size();
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  f1.out_kinkyuu.on_click();
  int errors = 0;
  // Goes through just the dialogs added by the last click. The question about writing is among
  // them and also names the target, so error messages are told apart by how they begin, in either
  // language.
  for (std::size_t k = before; k < st->plat.dialogs.shown.size(); ++k) {
    const std::string& t = st->plat.dialogs.shown[k].text;
    if (t.rfind("ERROR", 0) == 0 || t.rfind("エラー", 0) == 0) {
      ++errors;
      EXPECT_NE(t.find(target), std::string::npos) << t;
    }
  }
  EXPECT_EQ(errors, 1);
}

TEST(MainCommands, ParameterPictureComesToTheFrontOnlyWhenShown) {
  auto st = started("p_param");
  // The click may only raise a window that is already open; on a hidden one it must not act as a
  // way to show it.
  st->forms.form1.p_param.on_click();
  EXPECT_FALSE(st->forms.form14.visible);
  st->forms.form14.show();
  st->forms.form1.p_param.on_click();
  EXPECT_TRUE(st->forms.form14.visible);
}

TEST(MainButtons, SizeSettingsApplyButton) {
  auto st = started("panel35");
  auto& f1 = st->forms.form1;
  // The button writes corrected values back into the boxes: 300 and 150 both end at 240, and 157
  // comes down to 156.
  f1.Edit20.set_text("300");
  f1.Edit21.set_text("150");
  f1.Edit42.set_text("157");
  f1.Panel35.on_click();
  EXPECT_EQ(f1.Edit20.text(), "240");
  EXPECT_EQ(f1.Edit21.text(), "240");
  EXPECT_EQ(f1.Edit42.text(), "156");
  EXPECT_EQ(f1.Panel35.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.Panel35.color, gui::rgb(205, 220, 255));
  EXPECT_TRUE(f1.Dread.visible);
}

TEST(MainButtons, StatusBarSwitchesTheThirdBarsMode) {
  auto st = started("statusbar");
  auto& f1 = st->forms.form1;
  f1.spanel_1.checked = true;
  // The click swaps the two modes, moving the tick from spanel_1 to spanel_3 and, on the second
  // click, back again.
  f1.StatusBar1.on_click();
  EXPECT_TRUE(f1.spanel_3.checked);
  EXPECT_FALSE(f1.spanel_1.checked);
  f1.StatusBar1.on_click();
  EXPECT_TRUE(f1.spanel_1.checked);
}

TEST(MainButtons, ToleranceAndParameterTexts) {
  auto st = started("tolerance");
  auto& f1 = st->forms.form1;
  const double before = st->mesh.sel.sel_tolerance;
  // A text that is no number must leave the tolerance alone and not turn it into 0.
  f1.Editk.set_text("abc");
  f1.Editk.on_click();
  EXPECT_EQ(st->mesh.sel.sel_tolerance, before);
  f1.Editk.set_text("0.25");
  f1.Editk.on_click();
  // Exact comparison is fine here, because 0.25 has an exact binary form.
  EXPECT_EQ(st->mesh.sel.sel_tolerance, 0.25);
  EXPECT_EQ(f1.Editk.color, gui::rgb(225, 245, 255));
  f1.para_jyouhou.caption = "L=12";
  f1.para_jyouhou.on_click();
  EXPECT_EQ(f1.StatusBar3.panels[1].text, "** L=12 **");
  // A double click hands the text to the script window's search box while that is shown.
  f1.para_edit.set_text("width_of_the_flange");
  f1.para_edit.on_dbl_click();
  // With the script window hidden the double click hands over nothing, which is why the same click
  // is repeated after the window is made visible.
  EXPECT_NE(st->forms.form2.kensaku_combo_2.text(), "width_of_the");
  st->forms.form2.visible = true;
  f1.para_edit.on_dbl_click();
  // Only the first twelve characters arrive: width_of_the_flange becomes width_of_the. The shorter
  // L=12 below goes over whole.
  EXPECT_EQ(st->forms.form2.kensaku_combo_2.text(), "width_of_the");
  f1.para_jyouhou.on_dbl_click();
  EXPECT_EQ(st->forms.form2.kensaku_combo_2.text(), "L=12");
}

TEST(MainButtons, CopyWaitNoticeAndManualEndDetection) {
  auto st = started("bch_wait");
  auto& f1 = st->forms.form1;
  const std::size_t boxes = st->plat.dialogs.shown.size();
  // A text with a waiting time gives no notice; only "*" does.
  f1.bch_wait.set_text("1 sec");
  f1.bch_wait.on_click();
  EXPECT_EQ(st->plat.dialogs.shown.size(), boxes);
  f1.bch_wait.set_text("*");
  f1.bch_wait.on_click();
  // The first two characters of the work folder are the drive letter and its colon, so the notice
  // names the folder on the drive in use.
  EXPECT_EQ(last_box(*st), "完全　PowerShell のみ利用時は、ccx_2.8p2_MT フォルダーを　" + st->app.work_folder.substr(0, 2) +
                               "\\Tolvatemp　設置願います　シングルコアになります");
  // With "*" the button toggles; otherwise it stays raised.
  f1.shudou.on_click();
  EXPECT_EQ(f1.shudou.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f1.shudou.color, gui::rgb(100, 0, 0));
  f1.shudou.on_click();
  EXPECT_EQ(f1.shudou.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.shudou.font.color, gui::rgb(155, 105, 105));
  f1.bch_wait.set_text("2 sec");
  f1.shudou.on_click();
  EXPECT_EQ(f1.shudou.bevel_outer, gui::bvRaised);
}

TEST(MainButtons, PickerSetButtonPicksTheNamedCommand) {
  auto st = started("picker");
  auto& f2 = st->forms.form2;
  int k = -1;
  // Looks up the command in the picker's own list first. If it were missing, k would stay -1 and
  // the test stops, since the button could then find nothing to pick.
  for (int i = 0; i < f2.script_combo.items.count(); ++i)
    if (f2.script_combo.items[i] == "節点コピー") k = i;
  ASSERT_GE(k, 0);
  // The name is split over the two boxes, 節点 and コピー, and the button has to join them into 節点コピー.
  // The first box's colour tells the outcome: tinted when the command was found, white when not.
  f2.ComboBo_1.set_text("節点");
  f2.ComboBo_2.set_text("コピー");
  f2.script_combo.set_text("");
  f2.Pick_button.on_click();
  EXPECT_EQ(f2.script_combo.text(), "節点コピー");
  EXPECT_EQ(f2.ComboBo_1.color, gui::rgb(210, 210, 255));
  // Words that name no command leave the picker as it is.
  f2.ComboBo_2.set_text("何か");
  f2.Pick_button.on_click();
  EXPECT_EQ(f2.script_combo.text(), "節点コピー");
  EXPECT_EQ(f2.ComboBo_1.color, gui::clWhite);
}

TEST(MainButtons, SurfaceSetDrawButtons) {
  auto st = started("surface");
  auto& m = st->model;
  // A hexahedron, element 1 with nodes 11..18.
  m.node_count = 8;
  // Places 1 to 8 hold the numbers 11 to 18, with the way back from number to place filled in as
  // well. As the two never agree, code that mixed up place and number would flag the wrong nodes.
  for (int k = 1; k <= 8; ++k) {
    m.node_num[std::size_t(k)] = 10 + k;
    m.node_num_to_idx[std::size_t(10 + k)] = k;
  }
  m.elem_count = 1;
  // The element's first attribute is its number of nodes, and its connections below hold node
  // numbers, not places.
  m.elem_attr[1][0] = 8;
  for (int s = 1; s <= 8; ++s) m.elem_conn[1][std::size_t(s)] = 10 + s;
  // One set naming the face that the current solver numbers as the hexahedron's sixth.
  st->settings.slots.face_no_set(*st, 0);
  // A face is stored as one number, the element before the decimal point and the face in
  // hundredths: element 1 with face 6 is 1.06. The table is read only after face_no_set has filled
  // it for the solver, so the two steps must keep this order.
  m.faceset_faces[1] = 1 + st->mesh.men_no_tbl[6] / 100.0;
  m.faceset_faces[2] = 0;
  m.faceset_nface[1] = 1;
  m.faceset_count = 1;
  auto& f1 = st->forms.form1;
  f1.Combo_men.items.assign({"TOP"});
  f1.Combo_men.item_index = 0;
  f1.combo_me.set_text("面");
  f1.surface_blue.on_click();
  EXPECT_EQ(m.elem_flag[1][1], 1);
  // Places 5 to 8, that is nodes 15 to 18, are the corners of the named face; the other four must
  // stay unflagged although they belong to the same flagged element.
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(m.node_flag[std::size_t(k)][1], k >= 5 ? 1 : 0) << k;
  EXPECT_EQ(f1.surface_blue.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f1.surface_blue.color, gui::rgb(0, 0, 255));
  EXPECT_EQ(st->mesh.sel.disp_mode, 11);
  EXPECT_EQ(st->settings.filter_draw_kind, 27);
  // The red button with the nodes kind draws nodes; the blue one rests again.
  f1.combo_me.set_text("節点");
  f1.surface_red.on_click();
  EXPECT_EQ(st->mesh.sel.disp_mode, 2);
  EXPECT_EQ(f1.surface_red.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f1.surface_blue.bevel_outer, gui::bvRaised);
  // "*", the kind list's third item, shows nothing: the flags stay as they were.
  f1.combo_me.select(2);
  EXPECT_EQ(f1.combo_me.text(), "*");
  // Cleared by hand, because the earlier click had set it; a click that still flagged the set
  // would bring it back to 1.
  m.elem_flag[1][1] = 0;
  f1.surface_blue.on_click();
  EXPECT_EQ(m.elem_flag[1][1], 0);
  EXPECT_EQ(f1.surface_blue.bevel_outer, gui::bvRaised);
  // The list window's surface refresh flags the set without drawing or pressing.
  f1.combo_me.set_text("要素");
  // Set to a mode other than the 11 that the face drawing gave, so that drawing by the refresh
  // would show as a change.
  st->mesh.sel.disp_mode = 1;
  st->settings.slots.push_surface(*st, 100);
  EXPECT_EQ(m.elem_flag[1][1], 1);
  EXPECT_EQ(st->mesh.sel.disp_mode, 1);
}

TEST(MainButtons, DrawingWhileMovingMenuSetsItsCombo) {
  auto st = started("ik_idou");
  auto& f1 = st->forms.form1;
  // Two menus feed two combos. The first menu's items give entries 0 and 2 of ik_idou, while those
  // ending in m give 1 and 0 of m_idou.
  f1.nbyouga.on_click();
  EXPECT_EQ(f1.ik_idou.item_index, 0);
  EXPECT_TRUE(f1.nbyouga.checked);
  f1.fbyouga.on_click();
  EXPECT_EQ(f1.ik_idou.item_index, 2);
  f1.fbyougam.on_click();
  EXPECT_EQ(f1.m_idou.item_index, 1);
  f1.nbyougam.on_click();
  EXPECT_EQ(f1.m_idou.item_index, 0);
}

// The settings slots that the colour scheme calls repaint their windows.
TEST(SettingsSlots, ColourThemeRepaintsTheParameterAndScriptWindows) {
  auto st = started("theme");
  auto& f17 = st->forms.form17;
  auto& f2 = st->forms.form2;
  // An odd colour is put in first, so that any repaint is seen as a change. Which colour the theme
  // chooses is left open.
  f17.color = f17.Panel5.color = gui::rgb(1, 2, 3);
  f2.tan_rp.color = f2.ren_RP.color = gui::rgb(1, 2, 3);
  st->settings.slots.Close_color(*st, 3);
  EXPECT_EQ(st->forms.form3.color, ui::Close_color(*st));
  ui::color_set(*st);
  EXPECT_NE(f17.color, gui::rgb(1, 2, 3));
  EXPECT_NE(f17.Panel5.color, gui::rgb(1, 2, 3));
  EXPECT_NE(f2.tan_rp.color, gui::rgb(1, 2, 3));
  EXPECT_NE(f2.ren_RP.color, gui::rgb(1, 2, 3));
}

TEST(MainButtons, ForwardingChoicesReachWhatTheyName) {
  auto st = started("forwarding");
  auto& f = st->forms;
  auto& f1 = f.form1;
  // Gives the place of the last ticked item counted from 1, or 0 when none is ticked; it is not a
  // count of ticks. With only the third item ticked it returns 3.
  const auto slots = [&] {
    int n = 0;
    for (int k = 0; k < 6; ++k)
      if (f1.slot_count_items[k]->checked) n = k + 1;
    return n;
  };
  // One filter slot more or fewer, while the filter bar and the view window are shown.
  f.form4.visible = f.form7.visible = true;
  // The combo counts from 0, so entry 2 means three slots. Up then gives 4, and two clicks down
  // give 2, one below the start.
  f1.combo_sentaku_num.item_index = 2;
  f1.combo_sentaku_num.on_click();
  EXPECT_EQ(slots(), 3);
  f1.Panel_UP.on_click();
  EXPECT_EQ(slots(), 4);
  f1.Panel_DN.on_click();
  f1.Panel_DN.on_click();
  EXPECT_EQ(slots(), 2);
  // The theme combo: the scheme's theme, the colour dialog's list and the settings mark.
  st->slots.setting_changed = false;
  f1.ComboBox4.item_index = 3;
  f1.ComboBox4.on_click();
  EXPECT_EQ(st->settings.color_tbl[0], 3);
  EXPECT_EQ(f.form3.color_ListBox.item_index, 3);
  EXPECT_TRUE(st->slots.setting_changed);
  // The compatibility item ends the arrangement mode and shows the size settings panel again.
  f1.Set_Whole_Style_drag_auto = true;
  // Both values start opposite to what the click must leave, so neither check can pass without it.
  f1.Set_Whole_Style.visible = false;
  f1.gokan_set.on_click();
  EXPECT_FALSE(f1.Set_Whole_Style_drag_auto);
  EXPECT_TRUE(f1.Set_Whole_Style.visible);
  // The settings menu's solver item shows the solver panel and hides the OpenFOAM panel.
  f1.VTK_PANEL.visible = true;
  f1.s_set.on_click();
  EXPECT_TRUE(f1.a_panel.visible);
  EXPECT_FALSE(f1.VTK_PANEL.visible);
  // The solid bottom choice raises the mesh button.
  f1.mesh_but.bevel_outer = gui::bvLowered;
  f1.solid_check.on_click();
  EXPECT_EQ(f1.mesh_but.bevel_outer, gui::bvRaised);
}

TEST(MainButtons, HelpTabFrameAndFilterBarShowing) {
  auto st = started("help_tabs");
  auto& h = st->forms.help;
  // With the button strip shown the frame's change does nothing; without it the tab index
  // names the help page.
  h.ListBox4.visible = false;
  h.top_bpanel.visible = true;
  // Tab indices count from 0, so index 3 belongs to the fourth page, ListBox4. The same index is
  // used for both tries, and only the button strip differs.
  h.TabControl1.tab_index = 3;
  h.TabControl1.on_change();
  EXPECT_FALSE(h.ListBox4.visible);
  h.top_bpanel.visible = false;
  h.TabControl1.on_change();
  EXPECT_TRUE(h.ListBox4.visible);
  // The filter bar docks the view control window at its left and shows the view buttons.
  auto& f = st->forms;
  f.form4.left = 300;
  f.form4.top = 40;
  // Hidden beforehand so that showing the bar is what must bring it back. The docking follows the
  // same limit of -8 as after a script run, here reached by showing the bar directly.
  f.form1.BitBtn_chuo.visible = false;
  f.form4.show();
  EXPECT_EQ(f.form7.left, std::max(300 - f.form7.width, -8));
  EXPECT_EQ(f.form7.top, 40);
  EXPECT_TRUE(f.form1.BitBtn_chuo.visible);
}
