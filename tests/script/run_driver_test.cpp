// The run driver: quit target, refusals, sequences of slots and the provisional build.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/app_state.h"
#include "core/output_plan.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "script/run_driver.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm2.h"
#include "forms/TForm1_view.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm11.h"
#include "forms/TForm4.h"
#include "forms/TForm3.h"
#include "forms/TForm13.h"
#include "core/command_handlers.h"
#include "forms/TForm17.h"

namespace {

TEST(RunDriver, QuitTargetFromTheTwoBoxes) {
  struct Case {
    const char *tens, *units;
    int target;
    const char *tens_after, *units_after;
  } cases[] = {
      {"0", "0", 1, "0", "1"}, {"2", "5", 25, "2", "5"}, {"x", "", 1, "0", "1"}, {"", "7", 7, "0", "7"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    st->forms.form2.quit_1kt.set_text(c.tens);
    st->forms.form2.quit_2kt.set_text(c.units);
    script::set_karix(*st);
    EXPECT_EQ(st->script.run.quit_count[1], c.target) << c.tens << c.units;
    EXPECT_EQ(st->forms.form2.quit_1kt.text(), c.tens_after);
    EXPECT_EQ(st->forms.form2.quit_2kt.text(), c.units_after);
  }
}

TEST(RunDriver, NoMainScriptRegistered) {
  auto st = make_test_state(2000, true);
  st->forms.form2.tandoku.checked = true;
  script::Macro_jikkou_0(*st);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(messages(*st).back(), "エラー　1つ目に、スクリプトファイルを登録して下さい。");
  EXPECT_EQ(st->script.run.panel_lock, 0);
  EXPECT_FALSE(st->forms.form2.kinkyuu_panel_4.visible);
}

TEST(RunDriver, ChangeWarningRefusesTheBuild) {
  auto st = make_test_state(2000, false);
  auto& f2 = st->forms.form2;
  st->script.run.macro_file_now = "C:\\work\\model.kzt";
  st->script.run.macro_changed = true;
  f2.keikoku_Radio.set_item_index(0);
  f2.henkou_keikoku_panel.visible = true;
  f2.visible = true;
  st->forms.form1_progress.ProgressBar1.visible = false;
  st->forms.form1_busy.B_teisi.visible = false;
  script::Sakusei_StartClick(*st);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text,
            "保存ボタンを押し、スクリプトを保存して下さい　又は model  再読込を行って下さい(右パネルmodel押す　又はメイン画面下 起動パネルmodel押す)");
  EXPECT_EQ(f2.Sakusei_Start.caption, "") << "nothing ran";
  f2.keikoku_Radio.set_item_index(1);
  EXPECT_FALSE(script::Henka_keikoku(*st));
}

class Slots : public ::testing::Test {
 protected:
  void SetUp() override {
    st = make_test_state(2000, true);
    dir = test_temp_dir("run_driver_" + std::to_string(::getpid()));
  }
  void slot(int k, const std::string& text) {
    std::string path = dir + "/slot" + std::to_string(k) + ".kzt";
    std::ofstream(path, std::ios::binary) << text;
    std::string w = "Z:";
    for (char c : path) w += c == '/' ? '\\' : c;
    st->script.run.macro_file[std::size_t(k)] = w;
  }
  std::unique_ptr<State> st;
  std::string dir;
};

TEST_F(Slots, SequenceRunsSlotsOneToThree) {
  slot(1, "temp,a,yomikomi\nend\n");
  slot(2, "temp,b,yomikomi+a\nend\n");
  slot(3, "temp,c,yomikomi+b\nend\n");
  st->forms.form2.renzoku.checked = true;
  script::Macro_jikkou_0(*st);
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "a"), 1.0);
  EXPECT_EQ(var(*st, "b"), 3.0);
  EXPECT_EQ(var(*st, "c"), 6.0);
  EXPECT_EQ(st->script.run.script_line_count, 3 * 2);
  EXPECT_EQ(st->forms.form13.Model_info_LINE.text(), " ライン総数=6");
}

TEST_F(Slots, ErrorInASlotStopsTheSequence) {
  slot(1, "temp,a,1\nend\n");
  slot(2, "err,\"warning broken\"\nend\n");
  slot(3, "temp,c,1\nend\n");
  st->forms.form2.renzoku.checked = true;
  script::Macro_jikkou_0(*st);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(var(*st, "c"), -999.0);
}

TEST_F(Slots, OnlySlotOneRegisteredRunsSingle) {
  slot(1, "temp,a,yomikomi\nend\n");
  script::Kirikae_macro(*st, 1);  // the script shown is the one that runs
  st->forms.form2.renzoku.checked = true;
  script::Macro_jikkou_0(*st);
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "a"), 0.0) << "a single run has yomikomi 0";
}

TEST_F(Slots, ProvisionalBuildStopsBeforeTheNextSlot) {
  slot(1, "temp,a,1\nquit\ntemp,a2,1\nend\n");
  slot(2, "temp,b,1\nend\n");
  auto& f2 = st->forms.form2;
  f2.renzoku.checked = true;
  f2.quit_combo.item_index = 1;
  f2.quit_1kt.set_text("0");
  f2.quit_2kt.set_text("1");
  st->forms.form1_progress.ProgressBar1.visible = false;
  st->forms.form1_busy.B_teisi.visible = false;
  script::Sakusei_StartClick(*st);
  EXPECT_EQ(var(*st, "a"), 1.0);
  EXPECT_EQ(var(*st, "a2"), -999.0);
  EXPECT_EQ(var(*st, "b"), -999.0);
  // The button marks its runs with "_" while they go on; the run summary clears the mark.
  EXPECT_TRUE(f2.Sakusei_Start.caption.empty());
}

TEST_F(Slots, ParametersAreEmptiedOutsidePostProcessing) {
  slot(1, "end\n");
  script::add_param(*st, "pa", 1.0, script::def_place{});
  st->forms.form2.tandoku.checked = true;
  script::Macro_jikkou_0(*st);
  EXPECT_EQ(st->script.names.param_count, 0);
  EXPECT_EQ(st->script.run.macro_file[0], st->script.run.macro_file[1]);
}

TEST_F(Slots, ABuildRebuildsTheParameterWindowTabs) {
  auto& tabs = st->forms.form17.koumoku.tabs;
  st->forms.form2.tandoku.checked = true;
  // A build without errors: the tabs of a former run go, the first tab stays alone (one group).
  slot(1, "end\n");
  tabs.assign({"old", "Item-1", "Item-2"});
  script::Macro_jikkou_0(*st);
  ASSERT_FALSE(st->script_error);
  EXPECT_EQ(tabs.items(), std::vector<std::string>{"ALL"});
  // Groups 1 and 2 give a tab each.
  st->script.param_window.para_koumoku_num[0] = 2;
  st->handlers.koumoku_set(*st);
  EXPECT_EQ(tabs.items(), (std::vector<std::string>{"ALL", "Item-1", "Item-2"}));
  // A build that stops on an error leaves them.
  slot(1, "err,\"warning broken\"\nend\n");
  tabs.assign({"old"});
  script::Macro_jikkou_0(*st);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(tabs.items(), std::vector<std::string>{"old"});
}

TEST_F(Slots, ExchangerEditionPredefinesItsLoadParameters) {
  slot(1, "temp,a,sui_atu_qqv\ntemp,b,shoki_ondo_qv\ntemp,c,heat_s\nend\n");
  st->forms.form2.tandoku.checked = true;
  st->output_plan.title.stress_pressure = 1.5;
  st->output_plan.title.stress_ldcase_value = 20.0;
  st->settings.sui_atu_value = 8.0;
  st->app.Qz_mode = 1;
  script::Macro_jikkou_0(*st);
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(var(*st, "a"), 1.5);
  EXPECT_EQ(var(*st, "b"), 20.0);
  EXPECT_EQ(var(*st, "c"), 8.0);
  const auto& nm = st->script.names;
  ASSERT_EQ(nm.param_count, 3);
  for (std::size_t k = 1; k <= 3; ++k) EXPECT_EQ(nm.param_origin[k].line, 0) << k;
  // The other edition starts without parameters.
  st->app.Qz_mode = 0;
  script::Macro_jikkou_0(*st);
  EXPECT_EQ(st->script.names.param_count, 0);
}

// What the windows show after a build: node numbers off, the coordinate panel with the axes,
// the parameter boxes in the memo's colours, the view and filter windows locked at the run's
// start and in their ready look at its end unless a sweep still holds the main window.
int view_window_ready_calls = 0;
int view_window_locks = 0;
int filter_bar_locks_after_view = 0;
int filter_bar_ready_after_view = 0;
bool view_steps_greyed_in_run = false;

TEST_F(Slots, ABuildLeavesTheWindowsReady) {
  slot(1, "node,1,1,0,0\nend\n");
  auto& f = st->forms;
  const auto filter_bar = st->handlers.Form4_True;
  const auto view_window = st->handlers.Form7_True;
  static core::LineHandler inner_view;
  inner_view = view_window;
  st->handlers.Form7_True = [](State& s, std::int32_t on) {
    (on == 1 ? view_window_ready_calls : view_window_locks) += 1;
    if (inner_view) inner_view(s, on);
  };
  // The filter bar's lock and ready look count only when they follow the view window's.
  static core::LineHandler inner;
  inner = filter_bar;
  st->handlers.Form4_True = [](State& s, std::int32_t on) {
    if (view_window_ready_calls > 0 && on == 1) ++filter_bar_ready_after_view;
    if (view_window_locks > 0 && view_window_ready_calls == 0 && on == 0) ++filter_bar_locks_after_view;
    if (inner) inner(s, on);
    // While the run lasts the main window's view steps are greyed with the bar.
    if (on == 0)
      view_steps_greyed_in_run = !s.forms.form1_filter.kakudai_combo.enabled && !s.forms.form1_filter.BitBtn13.enabled &&
                                 s.forms.form1_coords.Kakudai_label.font.color == gui::rgb(128, 128, 128);
  };
  for (bool sweep : {false, true}) {
    f.form2.tandoku.checked = true;
    f.form4.v_bangou.bevel_outer = gui::bvLowered;
    f.form1_panels.kpanel2.font.color = sweep ? gui::clBlue : gui::clBlack;
    f.form2.Edit10.color = gui::clRed;
    view_window_ready_calls = view_window_locks = filter_bar_locks_after_view = filter_bar_ready_after_view = 0;
    view_steps_greyed_in_run = false;
    script::Macro_jikkou_0(*st);
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    EXPECT_EQ(f.form4.v_bangou.bevel_outer, gui::bvRaised) << "node numbers off";
    EXPECT_EQ(f.form2.Edit10.color, gui::rgb(225, 255, 255));
    EXPECT_EQ(view_window_locks, 1) << "the run's start locks the view window";
    EXPECT_GE(filter_bar_locks_after_view, 1) << "and the filter bar after it";
    EXPECT_TRUE(view_steps_greyed_in_run);
    // A sweep keeps the view window held between its runs; the model's refresh after the run
    // gives the filter bar and the view steps back either way.
    EXPECT_EQ(view_window_ready_calls, sweep ? 0 : 1);
    EXPECT_EQ(filter_bar_ready_after_view >= 1, !sweep);
    EXPECT_TRUE(f.form1_filter.kakudai_combo.enabled);
    EXPECT_EQ(f.form1_coords.Kakudai_label.font.color, gui::clBlack);
  }
}

// After a build the script window's lower boxes show the current line again, read afresh.
int lower_boxes_line = 0;

TEST_F(Slots, ABuildShowsTheCurrentLineInTheLowerBoxes) {
  slot(1, "node,1,1,0,0\nend\n");
  st->forms.form2.tandoku.checked = true;
  st->forms.form2.jmemo = 1;
  lower_boxes_line = 99;
  st->handlers.edit_sita_set = [](State&, std::int32_t j) { lower_boxes_line = j; };
  script::Macro_jikkou_0(*st);
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(lower_boxes_line, -1);
}

// The coordinate-system panel goes with the axes at a run's end: hidden when they are off (their
// button in the colour of the second view bank) or while a result is shown (a post-processing
// run on the result; a build closes the result's panel with the model). Inside a sweep no fresh
// layout places it again.
TEST_F(Slots, TheCoordinatePanelGoesWithTheAxes) {
  slot(1, "cylind_coordinate,0,0\nnode,1,1,0,0\nend\n");
  slot(6, "end\n");
  st->handlers.Trace_Memo_4 = [](State&) {};
  auto& f = st->forms;
  struct Case {
    bool axes_on, post_run, panel_after;
  } cases[] = {{true, false, true}, {true, true, false}, {true, false, true}, {false, false, false}};
  for (const auto& c : cases) {
    f.form2.tandoku.checked = !c.post_run;
    f.form2.tandoku_post.checked = c.post_run;
    f.form1_panels.kpanel2.font.color = gui::clBlue;
    f.form4.v_zahyou.bevel_outer = c.axes_on ? gui::bvLowered : gui::bvRaised;
    f.form4.v_zahyou.color = c.axes_on ? gui::clBlue : f.form3.p_ve2.color;
    f.form11.visible = true;  // a result is shown when the run starts
    script::Macro_jikkou(*st);
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    EXPECT_EQ(f.form11.visible, c.post_run) << "a build closes the result's panel";
    EXPECT_EQ(f.form1_view.j_panel.visible, c.panel_after) << c.axes_on << c.post_run;
  }
}

// The end of a run lays the main window out again for what the run left shown, except inside a
// sweep (the progress panel's font not black), whose runs keep the window as the sweep has it.
TEST_F(Slots, TheRunEndLaysTheMainWindowOut) {
  slot(1, "node,1,1,0,0\nend\n");
  static int layouts = 0;
  st->script.messages.Form1_resize_je = [] { ++layouts; };
  for (bool sweep : {false, true}) {
    layouts = 0;
    st->forms.form2.tandoku.checked = true;
    st->forms.form1_panels.kpanel2.font.color = sweep ? gui::clBlue : gui::clBlack;
    script::Macro_jikkou(*st);
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    EXPECT_EQ(layouts, sweep ? 0 : 1) << sweep;
  }
}

}  // namespace
