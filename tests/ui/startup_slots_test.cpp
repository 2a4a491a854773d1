#include "ui/startup_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/main_window.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/settings_state.h"
#include "ui/startup_panel.h"
#include "script/script_state.h"
#include "solver/batch_loop.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "script/script_window_text.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<State> slot_state(const std::string& name, bool english = false) {
  auto st = make_work_folder_state(name, english);
  app::attach_main_window(*st);
  st->forms.form1_busy.Teisi.visible = false;
  st->forms.form1_busy.B_teisi.visible = false;
  st->forms.form1_toprow.yusen_panel.visible = false;
  return st;
}

// Writes a script into the work folder and returns its Windows path.
std::string script_file(const State& st, const std::string& name, const std::string& text) {
  std::ofstream(st.plat.env.root + "/C/TOLVATEMP/" + name, std::ios::binary) << text;
  return "C:\\TOLVATEMP\\" + name;
}

}  // namespace

TEST(StartupSlots, PressedSlotIsTheHighestLoweredButton) {
  auto st = slot_state("slots_pressed");
  EXPECT_EQ(ui::pressed_slot(*st), 1);  // none pressed at start
  ui::slot_button(*st, 7).bevel_outer = 1;
  ui::slot_button(*st, 22).bevel_outer = 1;
  EXPECT_EQ(ui::pressed_slot(*st), 22);
}

TEST(StartupSlots, CompatibilityLevelFromTheScriptName) {
  struct Case {
    const char* path;
    gui::Color colour;
    int item;
  } cases[] = {
      {"C:\\w\\連鋳ノ型.kzt", gui::clYellow, 0},
      {"C:\\w\\model.kzt", gui::clYellow, 1},
      {"C:\\w\\model.kzt", gui::clWhite, 0},
  };
  for (const Case& c : cases) {
    auto st = slot_state("slots_gokan");
    st->forms.form1_toprow.gokan_c.color = c.colour;
    ui::gokan_ren_set(*st, c.path);
    EXPECT_EQ(st->forms.form1_toprow.gokan_c.item_index, c.item) << c.path;
  }
}

TEST(StartupSlots, CaptionsFollowTheFiles) {
  auto st = slot_state("slots_captions");
  st->slots.kidou_file[3] = script_file(*st, "beam.kzt", "end\r\n");
  st->slots.kidou_file[4] = "C:\\TOLVATEMP\\gone.kzt";
  ui::Tvx_pane_text_set(*st);
  EXPECT_EQ(ui::slot_button(*st, 3).caption, "beam");
  EXPECT_EQ(ui::slot_button(*st, 4).caption, "");
  EXPECT_TRUE(st->forms.form1_coords.mp3.enabled);
  EXPECT_FALSE(st->forms.form1_coords.mp4.enabled);
}

TEST(StartupSlots, RegisteringAndUnregistering) {
  // Slot 5: no question, no restart.
  auto st = slot_state("slots_register");
  const std::string beam = script_file(*st, "beam.kzt", "end\r\n");
  st->forms.form1_params.OpenDialog1.queued_answers = {beam};
  int layouts = 0;
  st->script.messages.Form1_resize_je = [&layouts] { ++layouts; };
  ui::kidou_touroku(*st, 5);
  EXPECT_EQ(layouts, 1) << "the main window is laid out again after the panel";
  EXPECT_EQ(st->slots.kidou_file[5], beam);
  EXPECT_TRUE(st->slots.setting_changed);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  EXPECT_FALSE(st->gui.terminated);
  EXPECT_EQ(ui::slot_button(*st, 5).caption, "beam");
  EXPECT_EQ(ui::slot_button(*st, 5).color, gui::clBtnFace);  // the yellow look is undone
  // The panel returns to its compact layout: one row of five columns now that slot 5 holds a script.
  EXPECT_TRUE(ui::slot_button(*st, 5).visible);
  EXPECT_FALSE(ui::slot_button(*st, 6).visible);
  EXPECT_FALSE(ui::slot_button(*st, 11).visible);
  // A cancelled dialog changes nothing, but the window is laid out again all the same.
  ui::kidou_touroku(*st, 6);
  EXPECT_TRUE(st->slots.kidou_file[6].empty());
  EXPECT_EQ(layouts, 2);

  // Unregistering: English empties the continuous-run scripts, Japanese keeps them.
  for (bool english : {true, false}) {
    auto u = slot_state("slots_unregister", english);
    u->slots.kidou_file[2] = script_file(*u, "frame.kzt", "end\r\n");
    u->slots.kidou_sub_file[2][1] = "C:\\TOLVATEMP\\b.kzt";
    u->plat.dialogs.queued = {platform::Answer::Yes};
    ui::k_sakujyo(*u, 2);
    EXPECT_TRUE(u->slots.kidou_file[2].empty());
    EXPECT_TRUE(ui::slot_button(*u, 21).visible) << "no slot beyond the first: three rows of two";
    EXPECT_EQ(u->slots.kidou_sub_file[2][1].empty(), english);
    EXPECT_EQ(u->plat.dialogs.shown[0].text,
              english ? "Remove script frame OK? " : "起動スクリプト frame を登録解除します。よろしいですか");
  }
  auto no = slot_state("slots_unregister_no");
  no->slots.kidou_file[2] = "C:\\TOLVATEMP\\a.kzt";
  no->plat.dialogs.queued = {platform::Answer::No};
  ui::k_sakujyo(*no, 2);
  EXPECT_EQ(no->slots.kidou_file[2], "C:\\TOLVATEMP\\a.kzt");
}

TEST(StartupSlots, ASlotRunResetsTheWindowsAndRunsItsScript) {
  auto st = slot_state("slots_run");
  st->slots.kidou_file[4] = script_file(*st, "four.kzt", "node, 1, 1, 2, 3\r\nend\r\n");
  st->slots.kidou_step_tbl[2][4] = 7.5;
  st->forms.form1_coords.Edit3.visible = true;
  st->forms.form13.Edit_Save.set_text("C:\\old.nas");
  ui::kidou_jikkou_j(*st, 4);
  EXPECT_EQ(st->slots.kidou_step_tbl[0][0], 4.0);
  EXPECT_EQ(st->slots.kidou_step_tbl[2][0], 7.5);
  EXPECT_EQ(ui::pressed_slot(*st), 4);
  EXPECT_EQ(st->forms.form13.Script_Num.text(), "4");
  EXPECT_EQ(st->forms.form13.Edit_Save.text(), "");
  EXPECT_FALSE(st->forms.form1_coords.Edit3.visible);
  EXPECT_EQ(st->script.run.macro_file[1], "C:\\TOLVATEMP\\four.kzt");
  EXPECT_EQ(st->script.run.kari_mode, 1);  // a slot run from the panel is provisional
  EXPECT_EQ(st->model.node_count, 1);
  EXPECT_EQ(st->forms.form13.Label6.color, gui::clWhite);
}

TEST(StartupSlots, ASlotRunEndsWithThePanelInItsCompactLayout) {
  auto st = slot_state("slots_compact");
  auto& f = st->forms;
  f.form1_window.client_w = 1200;
  f.form1_window.client_h = 800;
  f.form1_view.j_panel.left = f.form1_toprow.KI_panel_1.left = 1004;  // 1000 pixels free
  f.form1_toprow.Macro_Panel.left = 1;
  f.form1_panels.design_combo.item_index = 0;
  st->app.Etaka = 17;
  st->settings.panel_width_set[0] = 110;
  st->settings.panel_width_set[1] = 130;
  st->slots.kidou_file[4] = script_file(*st, "four.kzt", "node, 1, 1, 2, 3\r\nend\r\n");
  st->slots.kidou_file[2] = "C:\\TOLVATEMP\\gone.kzt";
  for (int j : {4, 2}) {  // a run, and a click on a slot whose script is missing
    ui::Macro_panel_size_set_full(*st);
    ASSERT_TRUE(ui::slot_button(*st, 30).visible);
    ui::kidou_jikkou_j(*st, j);
    // Slot 4 is the highest in use: one row of four columns, the fifth hidden.
    EXPECT_FALSE(ui::slot_button(*st, 11).visible) << j;
    EXPECT_FALSE(ui::slot_button(*st, 5).visible) << j;
    EXPECT_EQ(f.form1_toprow.Macro_Panel.height, 16 + 2) << j;
    // The pressed slot's column is the wide one.
    EXPECT_EQ(ui::slot_button(*st, 4).width, 130) << j;
    EXPECT_EQ(ui::slot_button(*st, 3).width, 110) << j;
  }
}

TEST(StartupSlots, AMissingScriptOnlyResets) {
  auto st = slot_state("slots_missing");
  st->slots.kidou_file[2] = "C:\\TOLVATEMP\\gone.kzt";
  st->script.run.macro_file[3] = "C:\\TOLVATEMP\\x.kzt";
  ui::kidou_jikkou_j(*st, 2);
  EXPECT_EQ(st->slots.kidou_step_tbl[0][0], 2.0);  // current slot also when its script is missing
  EXPECT_EQ(ui::pressed_slot(*st), 1);             // no button pressed
  EXPECT_TRUE(st->script.run.macro_file[3].empty());
  EXPECT_TRUE(messages(*st).empty());
}

// A slot whose script is missing starts nothing: the script window keeps the text the user typed
// and its unsaved mark, in place of slot 1's file that single mode would show.
TEST(StartupSlots, AMissingScriptKeepsTheScriptWindowsTyping) {
  auto st = slot_state("slots_missing_typing");
  auto& rs = st->script.run;
  auto& memo = st->forms.form2.memo_macro;
  st->forms.form2.visible = true;
  rs.macro_file[1] = script_file(*st, "one.kzt", "node,1,0,0,0\r\nend\r\n");
  rs.macro_file[2] = script_file(*st, "two.kzt", "node,2,0,0,0\r\nend\r\n");
  st->forms.form2.macro2.checked = true;
  ASSERT_TRUE(script::Kirikae_macro(*st, 2).ok);
  memo.lines.set(0, "node,2,5,0,0");
  rs.macro_changed = true;
  st->slots.kidou_file[2] = "C:\\TOLVATEMP\\gone.kzt";
  // Its continuous-run script is a companion script, which a start shows.
  st->slots.kidou_sub_file[2][1] = script_file(*st, "PrePost_1.kzt", "node,9,0,0,0\r\nend\r\n");
  ui::kidou_jikkou_j(*st, 2);
  EXPECT_EQ(memo.lines[0], "node,2,5,0,0");
  EXPECT_TRUE(rs.macro_changed);
  EXPECT_EQ(rs.macro_file_now, "C:\\TOLVATEMP\\two.kzt");
  EXPECT_TRUE(st->forms.form2.tandoku.checked);
  // A slot whose script exists: its button asks before the typing goes; No starts nothing.
  st->slots.kidou_file[3] = script_file(*st, "three.kzt", "node,3,1,2,3\r\nend\r\n");
  st->plat.dialogs.shown.clear();
  st->plat.dialogs.queued = {platform::Answer::No};
  ui::slot_button(*st, 3).on_click();
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_NE(st->plat.dialogs.shown[0].text.find("two.kzt の変更は保存されていません。変更を破棄して実行しますか？"),
            std::string::npos)
      << st->plat.dialogs.shown[0].text;
  EXPECT_EQ(memo.lines[0], "node,2,5,0,0");
  EXPECT_TRUE(rs.macro_changed);
  EXPECT_NE(st->slots.kidou_step_tbl[0][0], 3.0) << "the slot was not started";
  // Yes runs it, from its file.
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::slot_button(*st, 3).on_click();
  EXPECT_EQ(memo.lines[0], "node,3,1,2,3");
  EXPECT_EQ(st->model.node_count, 1);
  EXPECT_FALSE(rs.macro_changed);
}

TEST(StartupSlots, ASlotRunReleasesAndRecoloursThePlacementPanels) {
  // A slot whose script is missing: no run, so no run reset; the slot run itself does it.
  auto st = slot_state("slots_placement");
  auto& f = st->forms;
  st->slots.kidou_file[3] = "C:\\TOLVATEMP\\gone.kzt";
  f.form1_panels.torikomi_panel.color = gui::rgb(1, 2, 3);
  f.form1_menus.migi.bevel_outer = gui::bvLowered;
  for (gui::Panel* p : {&f.form1_menus.migi, &f.form1_menus.hida}) p->color = gui::rgb(9, 9, 9), p->font.color = gui::clRed;
  ui::kidou_jikkou_j(*st, 3);
  for (gui::Panel* p : {&f.form1_menus.migi, &f.form1_menus.hida}) {
    EXPECT_EQ(p->bevel_outer, gui::bvRaised) << p->name();
    EXPECT_EQ(p->color, gui::rgb(1, 2, 3)) << p->name();
    EXPECT_EQ(p->font.color, gui::clGray) << p->name();
  }
}

TEST(StartupSlots, AStopButtonShowingRefusesTheRun) {
  auto st = slot_state("slots_busy", true);
  st->slots.kidou_file[1] = script_file(*st, "one.kzt", "node, 1, 0, 0, 0\r\nend\r\n");
  st->forms.form1_busy.Teisi.visible = true;
  ui::kidou_jikkou_j(*st, 1);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "Please Push Stop Button. Before Processing Script.");
  EXPECT_NE(st->model.node_count, 1);
}

TEST(StartupSlots, AFinishedRunTakesTheStopButtonsDown) {
  // A command-line start that keeps the program (no data file to save), then the same slot from
  // the panel: each run ends with the three stop buttons hidden, so nothing later is refused.
  auto st = slot_state("slots_stop_down", true);
  auto& f1 = st->forms;
  st->slots.kidou_file[1] = script_file(*st, "one.kzt", "node, 1, 0, 0, 0\r\nend\r\n");
  st->app.args[2] = st->slots.kidou_file[1];
  ui::kidou_jikkou(*st);
  ASSERT_EQ(st->model.node_count, 1);
  EXPECT_FALSE(st->gui.terminated);
  for (int run = 1; run <= 2; ++run) {
    EXPECT_FALSE(f1.form1_busy.Teisi.visible) << run;
    EXPECT_FALSE(st->forms.form17.Teisi.visible) << run;
    EXPECT_FALSE(st->forms.form2.teisi.visible) << run;
    EXPECT_TRUE(f1.form1_menus.File1.visible) << run;  // the window is free again
    EXPECT_TRUE(solver::teisi_kenti(*st)) << run;
    EXPECT_TRUE(st->plat.dialogs.shown.empty()) << run;
    st->model.node_count = 0;
    ui::kidou_jikkou_j(*st, 1);
    EXPECT_EQ(st->model.node_count, 1) << run;
  }

  // Between the runs of a parameter sweep the window stays busy, stop button up.
  auto sweep = slot_state("slots_stop_sweep", true);
  sweep->slots.kidou_file[1] = script_file(*sweep, "one.kzt", "node, 1, 0, 0, 0\r\nend\r\n");
  sweep->forms.form1_panels.kpanel2.font.color = gui::clBlue;
  ui::kidou_jikkou_j(*sweep, 1);
  EXPECT_EQ(sweep->model.node_count, 1);
  EXPECT_TRUE(sweep->forms.form1_busy.Teisi.visible);
  EXPECT_FALSE(solver::teisi_kenti(*sweep));
}

TEST(StartupSlots, RunAfterStartSavesAndClosesACommandLineRun) {
  auto st = slot_state("slots_after_start");
  st->slots.kidou_file[1] = script_file(*st, "one.kzt", "node, 1, 0, 0, 0\r\nend\r\n");
  st->app.args[1] = "C:\\TOLVATEMP\\one.dat";
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\one.dat";
  ui::kidou_jikkou(*st);
  EXPECT_EQ(st->script.run.kari_mode, 0);  // a full build
  EXPECT_EQ(st->model.node_count, 1);
  EXPECT_TRUE(st->gui.terminated);
  EXPECT_FALSE(fs::exists(st->plat.env.root + "/C/TOLVATEMP/one.dat"));  // nothing recorded to save

  // Slot 1 unregistered: nothing runs, nothing is saved, the program stays.
  auto none = slot_state("slots_after_start_none");
  none->app.args[1] = "C:\\TOLVATEMP\\one.dat";
  ui::kidou_jikkou(*none);
  EXPECT_FALSE(none->gui.terminated);
  // A bad start runs no slot.
  auto bad = slot_state("slots_after_start_bad");
  bad->slots.kidou_file[1] = script_file(*bad, "one.kzt", "node, 1, 0, 0, 0\r\nend\r\n");
  bad->app.startup_ok = 0;
  ui::kidou_jikkou(*bad);
  EXPECT_NE(bad->model.node_count, 1);
}
