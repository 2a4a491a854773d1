#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "app/main_window.h"
#include "app/shutdown.h"
#include "gui/widgets.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/output_plan.h"
#include "script/script_state.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_build.h"
#include "forms/forms.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm5.h"
#include "forms/TForm7.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace {

// A state whose instance locks live in a private folder, so no real instance is seen.
std::unique_ptr<State> instance_state(const std::string& name) {
  auto st = make_test_state(2000, false);
  st->plat.env.runtime_dir = test_temp_dir(name);
  st->app.node_ele_max = 1000000;
  return st;
}

// Windows of other instances, as the window list shows them.
struct OtherWindows {
  std::vector<std::unique_ptr<gui::Form>> forms;
  OtherWindows(State& st, std::initializer_list<const char*> captions) {
    for (const char* c : captions) {
      forms.push_back(std::make_unique<gui::Form>(st.gui, "Other"));
      forms.back()->caption = c;
    }
  }
};

}  // namespace

TEST(Startup, InstanceCheckAtCreation) {
  struct Case {
    int allowed;
    std::vector<const char*> running;
    bool command_line;
    std::int32_t capacity;
  } cases[] = {
      {1, {}, false, 1000000},
      {1, {"表示関連"}, false, 61},
      {1, {"Set View"}, false, 61},
      {1, {"表示関連"}, true, 1000000},  // a command-line start is not refused
      {2, {"表示関連"}, false, 1000000},
      {2, {"表示関連", "表示関連   Task-2"}, false, 62},
      {2, {"Set View", "Set View   Task-2"}, false, 62},
      {2, {"表示関連", "Set View   Task-2"}, false, 1000000},  // tasks of different languages
  };
  for (const Case& c : cases) {
    auto st = instance_state("startup_instances");
    st->app.task_num_max = c.allowed;
    if (c.command_line) st->app.args[1] = "data.dat";
    std::vector<std::unique_ptr<gui::Form>> others;
    for (const char* cap : c.running) {
      others.push_back(std::make_unique<gui::Form>(st->gui, "Other"));
      others.back()->caption = cap;
    }
    if (c.allowed == 1)
      app::start_macro_1(*st);
    else
      app::start_macro_2(*st);
    EXPECT_EQ(st->app.node_ele_max, c.capacity) << c.allowed << " " << c.running.size();
    if (c.capacity < 100) {
      EXPECT_EQ(st->app.men_max, c.capacity + 400);
      EXPECT_EQ(st->app.node_num_max, 400);
      EXPECT_EQ(st->app.node_ele_dat, 40);
      EXPECT_EQ(st->app.startup_ok, 0);
    }
  }
}

TEST(Startup, FirstTaskTakesTheViewCaption) {
  for (bool english : {false, true}) {
    auto st = instance_state("startup_first_task");
    st->english_ui = english;
    EXPECT_FALSE(app::kidou_kenti(*st));
    EXPECT_EQ(st->forms.form7.caption, english ? "Set View" : "表示関連");
    EXPECT_EQ(st->app.captionx, english ? "PrePost Procedure Penel" : "定型処理パネル");
    EXPECT_EQ(st->plat.instances.caption(), st->forms.form7.caption);
  }
}

TEST(Startup, SecondTaskAsksAndRenamesItsWindows) {
  auto st = instance_state("startup_second_task");
  st->app.task_num_max = 2;
  OtherWindows first(*st, {"表示関連"});
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  EXPECT_TRUE(app::kidou_kenti(*st));
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "2重起動をしますか？");
  EXPECT_EQ(st->app.task_num_max, -2);
  EXPECT_EQ(st->forms.form7.caption, "表示関連   Task-2");
  EXPECT_EQ(st->forms.form2.caption, "Tolvanrix  スクリプト");  // the title set afterwards
  EXPECT_EQ(st->forms.form13.caption, "Tolvanrix　スクリプトなどの情報　Task-2");
  EXPECT_EQ(st->forms.form17.caption, "パラメータウィンドウ　Task-2");
  EXPECT_EQ(st->app.captionx, "定型処理パネル  Task-2");
  EXPECT_EQ(st->app.version_label, "  15J   Task-2");
  EXPECT_EQ(st->forms.form1_window.caption, "Tolvanrix    プリ処理  15J   Task-2");
  EXPECT_TRUE(st->forms.form1_view.NER1.checked());
  EXPECT_FALSE(st->forms.form1_read.kidou_0.enabled);
  EXPECT_FALSE(st->forms.form1_read.scrip_set.enabled);

  // English: the second task keeps its Task-2 view title through the title refresh.
  auto en = instance_state("startup_second_task_en");
  en->english_ui = true;
  en->app.task_num_max = 2;
  OtherWindows first_en(*en, {"Set View"});
  en->plat.dialogs.queued.push_back(platform::Answer::Yes);
  EXPECT_TRUE(app::kidou_kenti(*en));
  EXPECT_EQ(en->forms.form7.caption, "Set View   Task-2");
  EXPECT_EQ(en->app.captionx, "PrePost Procedure Penel　Task-2");
  EXPECT_EQ(en->forms.form4.caption, "Node and Elements Select   15J   Task-2");
  app::caption_set(*en);  // the refresh after the allocation
  EXPECT_EQ(en->forms.form7.caption, "Set View   Task-2");
  EXPECT_EQ(en->forms.form4.caption, "Node and Elements Select   15J   Task-2  Task-2");
}

TEST(Startup, DeclinedSecondTaskEndsTheStart) {
  auto st = instance_state("startup_declined");
  st->app.task_num_max = 2;
  OtherWindows first(*st, {"表示関連"});
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  app::attach_main_window(*st);
  app::start_macro(*st, true);
  EXPECT_EQ(st->app.task_num_max, 0);
  EXPECT_TRUE(st->gui.terminated);
  // At program start only the question is shown; the second run of the sequence says more.
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  auto again = instance_state("startup_declined_again");
  again->app.task_num_max = 0;
  again->english_ui = true;
  app::attach_main_window(*again);
  app::start_macro(*again, false);
  ASSERT_EQ(again->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(again->plat.dialogs.shown[0].text, "Please Close Tolvanrix and Restart Again.Second");
  EXPECT_TRUE(again->gui.terminated);
}

TEST(Startup, BothTasksRunningClosesTheMainWindow) {
  auto st = instance_state("startup_both");
  OtherWindows both(*st, {"表示関連", "表示関連   Task-2"});
  app::attach_main_window(*st);
  st->app.args[1] = "x.dat";  // a command-line start passes the check at creation
  app::kidou_kenti(*st);
  EXPECT_EQ(st->app.startup_ok, 0);
  EXPECT_FALSE(st->forms.form1_toprow.yusen_panel.visible);
  EXPECT_TRUE(st->gui.terminated);
}

TEST(Startup, MenusLockedAndUnlocked) {
  struct Case {
    bool okk, english;
    const char* caption;
  } cases[] = {
      {true, false, "データ入力　　"},
      {true, true, "File  "},
      {false, false, "TOLVANRIX 終了"},
      {false, true, "Finish Tolvanrix"},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(2000, c.english);
    app::menu_ok(*st, c.okk);
    auto& f = st->forms;
    EXPECT_EQ(f.form1_menus.File1.caption, c.caption);
    EXPECT_EQ(f.form1_toprow.BitBtn1.enabled, c.okk);
    EXPECT_EQ(f.form1_menus.Dread.visible, c.okk);
    EXPECT_EQ(f.form1_read.Version_info.visible, c.okk);
  }
}

TEST(Startup, MaxDelLocksOnlyABadStart) {
  auto st = make_test_state();
  app::Max_del(*st);
  EXPECT_TRUE(st->forms.form1_toprow.BitBtn1.visible);
  st->app.startup_ok = 0;
  app::Max_del(*st);
  EXPECT_FALSE(st->forms.form1_toprow.BitBtn1.visible);
  EXPECT_FALSE(st->forms.form1_para.para_combo.enabled);
  EXPECT_FALSE(st->forms.form1_para.macro_h.enabled);
}

TEST(Startup, WithoutArgumentsNothingStarts) {
  auto st = make_test_state();
  st->plat.env.root = test_temp_dir("startup_no_args");
  const char* argv[] = {"tolvanrix"};
  EXPECT_EQ(app::run_program(*st, 1, argv), 2);
  EXPECT_FALSE(std::filesystem::exists(st->plat.env.root + "/C"));
}

// A declined start exits with its own code and says why, in a named list file as its only line.
TEST(Startup, DeclinedStartSaysWhyAndExitsWithItsCode) {
  auto st = instance_state("startup_declined_code");
  st->app.task_num_max = 2;
  OtherWindows first(*st, {"表示関連"});
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  st->plat.env.root = test_temp_dir("startup_declined_code_root");
  platform::create_drive(st->plat, 'C');
  std::filesystem::create_directories(st->plat.env.root + "/C/w");
  st->app.args[2] = "C:\\w\\run.kzt";
  st->app.args[3] = "C:\\w\\list.txt";
  app::attach_main_window(*st);
  app::start_macro(*st, true);
  EXPECT_EQ(app::end_program(*st), app::kExitDeclined);
  std::ifstream list(st->plat.env.root + "/C/w/list.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "Tolvanrix が既に起動しているため、この起動は中止しました。処理は行いません。\r\n");
}

TEST(Startup, ConsoleTextEscapesControlBytes) {
  EXPECT_EQ(app::console_text("ok\ttab"), "ok\ttab");
  EXPECT_EQ(app::console_text(std::string("a\x1b[2Jb\0c\x7f", 9)), "a\\x1b[2Jb\\x00c\\x7f");
}

TEST(Startup, ArgumentsOutsideTheCharacterSetAreRefused) {
  auto st = make_test_state();
  st->plat.env.root = test_temp_dir("startup_bad_argument");
  const char* argv[] = {"tolvanrix", "", "/tmp/\xf0\x9f\x98\x80.kzt", ""};  // an emoji has no CP932 form
  EXPECT_EQ(app::run_program(*st, 4, argv), app::kExitFailed);
  EXPECT_FALSE(std::filesystem::exists(st->plat.env.root + "/C"));
}

// The start sequence's own settings of the windows, before any settings file gives its own: the
// batch slots write in the script's font at size 9, the start panel shows its first design, the
// steps of a result are read one by one, and the axis colours stand as the axis dialog chose.
TEST(Startup, TheStartSetsTheSlotFontsTheFirstDesignTheStepChoiceAndTheAxisColours) {
  auto st = make_window_start_state("startup_window_steps", false);
  auto& slots = st->forms.form1_solver;
  EXPECT_EQ(slots.you1.font.size, 9);
  EXPECT_EQ(slots.you1.font.name, st->forms.form2.memo_macro.font.name);
  for (int k = 1; k <= 8; ++k)
    for (const gui::Edit* box : {slots.slot_size_boxes[k], slots.slot_time_boxes[k], slots.slot_file_boxes[k], slots.slot_stage2_size_boxes[k]}) {
      EXPECT_EQ(box->font.size, 9) << box->name();
      EXPECT_EQ(box->font.name, slots.you1.font.name) << box->name();
    }
  const auto& panels = st->forms.form1_panels;
  EXPECT_EQ(panels.design_combo.item_index, 0);
  EXPECT_EQ(panels.Design_panel.caption, "起動パネルデザイン  　配色");
  EXPECT_EQ(panels.design_combo.color, gui::rgb(205, 255, 205));
  const auto& view = st->forms.form1_view;
  EXPECT_EQ(view.Cal_Mar_Nei_Iter_read.item_index, 1);
  EXPECT_TRUE(view.ReadOneByeOne.checked);
  EXPECT_FALSE(view.ReadWhole.checked);
  const bool red = st->forms.form5.xjiku_combo.item_index == 1;
  EXPECT_EQ(st->forms.form5.Red_panel.visible, red);
  EXPECT_EQ(st->forms.form5.Blue_panel.visible, !red);
  EXPECT_EQ(st->forms.form3.Xjiku_panel.color, red ? gui::rgb(100, 0, 0) : gui::rgb(0, 0, 100));
}

// The main window as its creation leaves it: the batch labels named, the thermal-stress choices
// and the post parameter item waiting for their panels, the design data panel in its colour, and
// the picture in node display, the thermal-stress decks' water pressure 20 and initial
// temperature 0 (no settings file yet).
TEST(Startup, TheMainWindowsCreationNamesTheBatchLabelsAndWaitsWithTheStageChoices) {
  auto st = make_window_start_state("startup_window_create", false);
  const auto& slots = st->forms.form1_solver;
  EXPECT_EQ(slots.batch_label_2.caption, "バッチ編集ファイル");
  EXPECT_EQ(slots.Batch_label_Y2.caption, "バッチファイル");
  for (const gui::RadioButton* r : {&slots.radio_Stress, &slots.Radio_netu_nomi, &slots.save_ondo_radio, &slots.Delete_ondo_radio})
    EXPECT_FALSE(r->enabled) << r->name();
  EXPECT_FALSE(st->forms.form1_coords.p_param.enabled);
  EXPECT_EQ(st->forms.form1_params.qv_vn.color, gui::rgb(255, 200, 200));
  EXPECT_EQ(st->mesh.sel.disp_mode, 1);
  EXPECT_EQ(st->script.settings.kakudai_scale, 10.0);
  EXPECT_EQ(st->output_plan.title.stress_pressure, 20.0);
  EXPECT_EQ(st->output_plan.title.stress_ldcase_value, 0.0);
  // The allocation's progress caption stands level with the coordinate boxes, as high as the
  // build buttons beside them; the mode panels share one line.
  const auto& v = st->forms.form1_view;
  EXPECT_EQ(v.Panel26.left, 1);
  EXPECT_EQ(v.Panel26.top, st->forms.form1_coords.Edit1.top);
  EXPECT_EQ(v.Panel26.height, st->forms.form1_build.Button4.height);
  const auto& modes = st->forms.form1_modes;
  for (const gui::Panel* p : {&modes.elf_panel, &modes.Iro_panel, &st->forms.form1_choices.face_p})
    EXPECT_EQ(p->top, modes.i_Panel.top) << p->name();
}

// A button height typed while the design settings are open redraws the start-script panel at it;
// a height outside 13..21 changes nothing.
TEST(Startup, AStartButtonHeightRedrawsTheStartScriptPanel) {
  auto st = make_window_start_state("startup_edit49", false);
  auto& f = st->forms;
  f.form1_toprow.Macro_Panel.visible = true;
  f.form1_sets.Set_Whole_Style.visible = true;
  f.form1_panels.Panel35.bevel_outer = gui::bvRaised;
  const int etaka = st->app.Etaka;
  struct Case {
    const char* text;
    int etaka;
  } cases[] = {{"12", etaka}, {"22", etaka}, {"21", 21}, {"-13", -13}};
  for (const Case& c : cases) {
    f.form1_sets.Edit49.set_text(c.text);
    app::Edit49Change(*st);
    EXPECT_EQ(st->app.Etaka, c.etaka) << c.text;
    EXPECT_TRUE(f.form1_toprow.Macro_Panel.caption.empty()) << c.text;
  }
  // From height 21 to 13 the panel's rows are lower.
  f.form1_sets.Edit49.set_text("21");
  app::Edit49Change(*st);
  const int tall = f.form1_toprow.Macro_Panel.height;
  f.form1_sets.Edit49.set_text("13");
  app::Edit49Change(*st);
  EXPECT_LT(f.form1_toprow.Macro_Panel.height, tall);
}

// The start writes in the font size 10 (before any settings file gives its own) and shows the
// start-script toggle button, sized 29 x 22, 12 pixels above the start-script panel with the
// emergency panel 35 above it; the button follows the batch panel opened above the start-script
// panel and the window's bottom edge.
TEST(Startup, TheStartWritesInSizeTenAndShowsTheStartScriptToggleAboveItsPanel) {
  for (bool english : {false, true}) {
    auto st = make_window_start_state(english ? "startup_toggle_en" : "startup_toggle_ja", english);
    auto& f = st->forms;
    EXPECT_TRUE(f.form1_menus.fsize_10.checked) << english;
    EXPECT_EQ(f.form2.Edit17.text(), "10") << english;
    EXPECT_EQ(f.form2.memo_macro.font.size, 10) << english;
    const auto& b = f.form1_solver.BitBtn_KHYOUJI_1;
    const auto& stop = f.form1_view.kinkyuu_panel_ST;
    const auto above = [&](const gui::Control& panel) {
      EXPECT_EQ(b.top, panel.top - 22 - 12) << english << " " << panel.name();
      EXPECT_EQ(stop.top, b.top - 35) << english;
    };
    ASSERT_TRUE(f.form1_coords.BitBtn_ueue.visible);
    EXPECT_TRUE(b.visible) << english;
    EXPECT_EQ(b.width, 29);
    EXPECT_EQ(b.height, 22);
    EXPECT_EQ(stop.width, 29);
    EXPECT_EQ(stop.left, b.left);
    above(f.form1_toprow.Macro_Panel);
    f.form1_solver.bpanel_h.click();
    ASSERT_TRUE(f.form1_params.Batch_Panel.visible);
    above(f.form1_params.Batch_Panel);
    f.form1_solver.bpanel_h.click();
    ASSERT_FALSE(f.form1_params.Batch_Panel.visible);
    above(f.form1_toprow.Macro_Panel);
    f.form1_window.resize(1600, 1200);
    st->gui.process_messages();
    above(f.form1_toprow.Macro_Panel);
  }
}

// A start that waits on the capacity panel: after Start the toggle button stands above the
// start-script panel, and the second run of the start keeps the font size the settings gave.
TEST(Startup, TheStartAfterTheCapacityPanelKeepsTheFontSizeAndPlacesTheToggle) {
  auto st = make_capacity_panel_start("startup_capacity_second", true);
  auto& f = st->forms;
  ASSERT_TRUE(f.form1_view.Capa_set_panel.visible);  // the default settings file offers it
  EXPECT_EQ(f.form2.memo_macro.font.size, 10);
  // The size that the positional settings file gave, then Start.
  core::call(*st, st->settings.slots.font_size_set, 12);
  f.form1_view.Capa_Start.click();
  ASSERT_EQ(f.form1_busy.Teisi.font.color, gui::clRed);
  EXPECT_EQ(f.form2.memo_macro.font.size, 12);
  EXPECT_TRUE(f.form1_menus.fsize_12.checked);
  EXPECT_FALSE(f.form1_menus.fsize_10.checked);
  const auto& b = f.form1_solver.BitBtn_KHYOUJI_1;
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(b.top, f.form1_toprow.Macro_Panel.top - b.height - 12);
}

// The user's start batch file runs once per program start: pressing Start on the capacity panel
// (which runs the start-up sequence a second time) neither starts it again nor cuts it short.
TEST(Startup, TheStartBatchFileRunsOnceAlsoWithTheCapacityPanel) {
  namespace fs = std::filesystem;
  std::string root;
  auto st = make_capacity_panel_start("startup_batch_once", false, [&root](const std::string& r) {
    root = r;
    // A second run leaves a second marker.
    const std::string batch = r + "/C/TOLVATEMP/Tolvanrix/batch_top.bat";
    std::ofstream(batch) << "@echo off\r\nif exist C:\\TOLVATEMP\\top_1 mkdir C:\\TOLVATEMP\\top_2\r\n"
                            "mkdir C:\\TOLVATEMP\\top_1\r\n";
    chmod(batch.c_str(), 0600);
  });
  auto appears = [&](const char* marker, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
      if (fs::exists(root + "/C/TOLVATEMP/" + marker)) return true;
      platform::SystemClock().sleep_ms(20);
    }
    return false;
  };
  ASSERT_TRUE(st->forms.form1_view.Capa_set_panel.visible);
  ASSERT_TRUE(appears("top_1", 3000));
  st->forms.form1_view.Capa_Start.click();
  ASSERT_EQ(st->forms.form1_busy.Teisi.font.color, gui::clRed);
  EXPECT_FALSE(appears("top_2", 1500));
  app::stop_user_batch(*st);
}
