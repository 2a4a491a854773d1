// Repeat settings and sweeps of the parameter window: the walk over the combinations, the
// values of each increment mode, the derived names (collisions refused before any rebuild),
// the saved data sets with their parameter files, a stop and a failed save, and the repeat
// panel's store with its refusals.
#include "ui/param_sweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/output_plan.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm5.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/load_refresh.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "ui/param_state.h"
#include "ui/param_window.h"

namespace {

namespace fs = std::filesystem;

// Two parameters of one entry; the deck's second node lies at (xa, xb).
const char* kSweepScript =
    "solver,calculix,_h.inp\nconst,xa,1\nconst,xb,10\npara_change,\"k\",xa,xb\nnode,1,0,0,0\nnode,2,xa,xb,0\n"
    "nodesel,all\noutput,\"*NODE\"\noutput_node,calc\n";

struct SweepRig {
  std::unique_ptr<State> st;
  std::string dir;

  explicit SweepRig(const std::string& name, const std::string& body = kSweepScript) {
    st = make_work_folder_state(name, false);
    app::attach_main_window(*st);
    auto& f1 = st->forms;
    f1.form1_busy.Teisi.visible = f1.form1_busy.B_teisi.visible = f1.form1_toprow.yusen_panel.visible = false;
    dir = st->plat.env.root + "/C/TOLVATEMP/";
    std::ofstream(dir + "s.kzt", std::ios::binary) << body << "end\n \n";
    auto& rs = st->script.run;
    auto& f2 = st->forms.form2;
    rs.macro_file[1] = rs.macro_file_now = "C:\\TOLVATEMP\\s.kzt";
    f2.tandoku.checked = true;
    f2.renzoku.checked = f2.tandoku_post.checked = f2.macrok6.checked = false;
    script::Macro_jikkou_0(*st);
    ui::kihon_set_0(*st);
    auto& f17 = st->forms.form17;
    f1.form1_params.k_set.checked = true;
    f17.Edit12.set_text("model_h");
    f17.Edit13.set_text("C:\\TOLVATEMP");
    f17.Edit17.item_index = 2;
  }
  State& s() { return *st; }
  // Repeat setting of entry 1, item c in pattern p.
  void repeat(int c, int p, double count, double value, double order) {
    ui::repeat_cell(*st, 1, c, ui::kRepeatCount, p) = count;
    ui::repeat_cell(*st, 1, c, ui::kRepeatValue, p) = value;
    ui::repeat_cell(*st, 1, c, ui::kRepeatOrder, p) = order;
  }
  void patterns(int first, int last) {
    st->forms.form17.ComboBox3.item_index = first - 1;
    st->forms.form17.ComboBox4.item_index = last - 1;
    ui::check_g5(*st, 0);
  }
  std::vector<std::string> listed() const {
    const auto& l = st->forms.form1_panels.list_renzoku.items;
    std::vector<std::string> out;
    for (int k = 0; k < l.count(); ++k) out.push_back(l[std::size_t(k)]);
    return out;
  }
  double param(int p) const { return st->script.names.param_values[std::size_t(p)]; }
  bool said(const std::string& part) const {
    for (const auto& b : st->plat.dialogs.shown)
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::string deck(const std::string& name) const {
    std::ifstream in(dir + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

std::string sweep_path(const std::string& name) { return "C:\\TOLVATEMP\\" + name; }

// The refresh after a build recounts the sweep's saves over the chosen patterns.
TEST(ParamSweep, TheRefreshRecountsTheSaves) {
  SweepRig rig("sweep_refresh_count");
  auto& f17 = rig.s().forms.form17;
  rig.repeat(1, 1, 3, 1, 1);
  rig.repeat(1, 2, 4, 1, 1);
  f17.ComboBox3.item_index = 0;
  f17.ComboBox4.item_index = 1;
  f17.hozon_suu.caption = "-";
  script::kekka_hyouji(rig.s());
  EXPECT_EQ(f17.hozon_suu.caption, "総保存数=7");
  f17.ComboBox4.item_index = 0;
  script::kekka_hyouji(rig.s());
  EXPECT_EQ(f17.hozon_suu.caption, "総保存数=3");
}

// Counting shows the bars of the patterns of the run that vary, and only those.
TEST(ParamSweep, CountingShowsTheBarsOfThePatternsThatVary) {
  SweepRig rig("sweep_count_bars");
  auto& f1 = rig.s().forms;
  gui::ProgressBar* bars[] = {&f1.form1_progress.ptBar1, &f1.form1_progress.ptBar2, &f1.form1_progress.ptBar3,
                              &f1.form1_progress.ptBar4, &f1.form1_progress.ptBar5};
  rig.repeat(1, 1, 3, 1, 1);
  rig.repeat(2, 3, 2, 1, 1);
  rig.repeat(1, 5, 4, 1, 1);  // outside the run
  rig.s().forms.form17.ComboBox3.item_index = 0;
  rig.s().forms.form17.ComboBox4.item_index = 3;
  for (gui::ProgressBar* b : bars) b->visible = true;
  f1.form1_params.kpanel.visible = false;
  EXPECT_EQ(ui::count_kosuu(rig.s(), 0), 5);
  const bool shown[] = {true, false, true, false, false};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(bars[p]->visible, shown[p]) << "pattern " << p + 1;
  EXPECT_TRUE(f1.form1_params.kpanel.visible);
  EXPECT_EQ(ui::count_kosuu(rig.s(), -1), 9);
  EXPECT_TRUE(bars[4]->visible);
}

TEST(ParamSweep, StepsOfEachIncrementMode) {
  double d = 0, e = 0;
  const struct {
    int m;
    double v, step, last;
  } cases[] = {{0, 2, 2, 5}, {1, 2, 0.5, 2}, {2, 2, 1, 3}};
  for (const auto& c : cases) {
    ui::repeat_step(3, c.m, 1, c.v, d, e);
    EXPECT_DOUBLE_EQ(d, c.step) << c.m;
    EXPECT_DOUBLE_EQ(e, c.last) << c.m;
    const double expect[] = {1, 1 + c.step, c.last};
    for (int a = 1; a <= 3; ++a) EXPECT_DOUBLE_EQ(ui::sweep_value(3, a, 1, e), expect[a - 1]) << c.m << " " << a;
  }
  // The ends are exactly the first and last value, whatever the rounding between.
  EXPECT_EQ(ui::sweep_value(7, 1, 0.1, 0.7), 0.1);
  EXPECT_EQ(ui::sweep_value(7, 7, 0.1, 0.7), 0.7);
  EXPECT_EQ(ui::repeat_count(5.1), 5);
  EXPECT_EQ(ui::repeat_mode(5.1), 1);
  EXPECT_EQ(ui::repeat_mode(3.2), 2);
  EXPECT_EQ(ui::repeat_mode(4), 0);
}

TEST(ParamSweep, DerivedNameParts) {
  const std::array<double, 6> c{0, 2.5, 10, 0.125, -1.5, 0};
  EXPECT_EQ(ui::derived_suffix(2, 2, c, 3), "_25_10_3");
  EXPECT_EQ(ui::derived_suffix(1, 4, c, 3), "_25_10_0125_-15");
  EXPECT_EQ(ui::derived_suffix(0, 2, c, 7), "_7");
  EXPECT_EQ(ui::derived_suffix(2, 0, c, 7), "");
}

// Counts 3 and 2 with orders 1 and 2: order 1 varies slowest; the pre-check lists every name
// and puts the values back. The processing panel shows the total of data sets beside the list;
// every rebuild offers the join buttons and gives the run buttons the single-run colours.
TEST(ParamSweep, PreCheckWalksTheCombinationsInOrder) {
  SweepRig rig("sweep_walk");
  rig.repeat(1, 1, 3.1, 2, 1);  // xa 1, 1.5, 2 (final value)
  rig.repeat(2, 1, 2, 5, 2);    // xb 10, 15 (step)
  rig.patterns(1, 1);
  auto& f = rig.s().forms;
  f.form1_menus.hida.visible = f.form1_menus.migi.visible = f.form1_choices.CheckBox1.visible = false;
  f.form1_panels.Edit44.visible = false;
  ui::renzoku_hozon(rig.s(), false);
  EXPECT_EQ(f.form1_panels.Edit44.text(), "総保存数= 1 × 6");
  EXPECT_TRUE(f.form1_panels.Edit44.visible);
  EXPECT_TRUE(f.form1_menus.hida.visible);
  EXPECT_TRUE(f.form1_menus.migi.visible);
  EXPECT_TRUE(f.form1_choices.CheckBox1.visible);
  const auto& s = rig.s().settings;
  EXPECT_EQ(f.form2.tan_rp.color, core::colour_of(s, 19));
  EXPECT_EQ(f.form2.ren_RP.color, core::colour_of(s, 19));
  EXPECT_EQ(f.form2.tan_r6.color, core::colour_of(s, 13));
  const std::vector<std::string> want = {
      sweep_path("model_1_10_1_h.inp"), sweep_path("model_1_15_2_h.inp"), sweep_path("model_15_10_3_h.inp"),
      sweep_path("model_15_15_4_h.inp"), sweep_path("model_2_10_5_h.inp"), sweep_path("model_2_15_6_h.inp")};
  EXPECT_EQ(rig.listed(), want);
  EXPECT_FALSE(fs::exists(rig.dir + "model_1_10_1_h.inp"));
  EXPECT_DOUBLE_EQ(rig.param(1), 1);
  EXPECT_DOUBLE_EQ(rig.param(2), 10);
  auto& f17 = rig.s().forms.form17;
  EXPECT_EQ(f17.Edit12.text(), "model_h");
  EXPECT_EQ(f17.Edit12.font.color, gui::clBlack);
  EXPECT_EQ(f17.kai[1], 0);
  EXPECT_EQ(rig.s().forms.form1_status.StatusBar4.panels[0].text, "事前チェック終了");
  // The base data set's names are back.
  EXPECT_EQ(rig.s().app.save_file_name[1], sweep_path("model_h.inp"));
}

// The pattern's progress bar counts the six combinations of a 3 x 2 pattern; a build resets it.
// With the third status bar shown only while running, the sweep shows it at its first build,
// keeps it between builds and hides it at its end.
TEST(ParamSweep, ProgressBarAndThirdStatusBarFollowTheSweep) {
  SweepRig rig("sweep_bars");
  rig.repeat(1, 2, 3.1, 2, 1);
  rig.repeat(2, 2, 2, 5, 2);
  rig.patterns(2, 2);
  auto& f1 = rig.s().forms;
  f1.form1_menus.spanel_1.checked = f1.form1_menus.spanel_2.checked = false;
  f1.form1_menus.spanel_3.checked = true;
  f1.form1_status.StatusBar3.visible = false;
  int relayouts = 0, shown_at_builds = 0;
  rig.s().script.messages.Form1_resize_je = [&] {
    ++relayouts;
    shown_at_builds += f1.form1_status.StatusBar3.visible;
  };
  ui::renzoku_hozon(rig.s(), false);
  ASSERT_EQ(rig.listed().size(), 6u);
  EXPECT_EQ(f1.form1_progress.ptBar2.max, 6);
  EXPECT_EQ(f1.form1_progress.ptBar2.position, 6);
  EXPECT_TRUE(f1.form1_progress.ptBar2.visible);
  EXPECT_EQ(f1.form1_progress.ptBar1.position, f1.form1_progress.ptBar1.min);  // pattern 1 did not run
  EXPECT_FALSE(f1.form1_status.StatusBar3.visible);
  EXPECT_EQ(relayouts, 2);  // shown once, hidden once
  EXPECT_EQ(shown_at_builds, 1);
  ui::kihon_set_0(rig.s());
  EXPECT_EQ(f1.form1_progress.ptBar2.position, f1.form1_progress.ptBar2.min);
}

// The basic values of a build are shown, and the axis-mark dialog shows the build's mark length and
// angle with its set button raised and waiting.
TEST(ParamSweep, BasicValuesAndTheAxisMarkDialogAfterABuild) {
  SweepRig rig("sweep_kihon");
  auto& f = rig.s().forms;
  rig.s().script.param_window.para_item_value[1][2] = 12.5;
  rig.s().view.kidou_step_tbl[1] = 33;
  rig.s().view.kidou_step_tbl[5] = 45;
  f.form5.Edit1.set_text("");
  f.form5.Panel5.bevel_outer = gui::bvLowered;
  f.form5.Panel5.font.color = gui::clWhite;
  ui::kihon_set_0(rig.s());
  EXPECT_DOUBLE_EQ(rig.s().param.para_item_kihon[1][2], 12.5);
  EXPECT_EQ(f.form17.StringGridk.cell(1, 0), "12.5");
  EXPECT_EQ(f.form5.Edit1.text(), "33");
  EXPECT_EQ(f.form5.Edit5.text(), "45");
  EXPECT_EQ(f.form5.Panel5.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f.form5.Panel5.color, f.form3.p_ve5.color);
  EXPECT_EQ(f.form5.Panel5.font.color, gui::clBlack);
}

// A 2 x 2 sweep saves four decks, each with its parameter files and its own values; a pattern
// without variable cells is passed over, and the sequence runs on across patterns.
TEST(ParamSweep, SavingSweepWritesEveryDataSetWithItsParameterFiles) {
  SweepRig rig("sweep_save");
  rig.s().forms.form17.Edit17.item_index = 0;
  rig.repeat(1, 1, 2, 1, 1);  // xa 1, 2
  rig.repeat(2, 1, 2, 5, 2);  // xb 10, 15
  rig.repeat(1, 3, 2.2, 4, 1);  // pattern 3: xa 1, 5
  rig.patterns(1, 3);
  EXPECT_EQ(ui::count_kosuu(rig.s(), 0), 6);
  rig.s().plat.dialogs.queued = {platform::Answer::Yes};
  ui::renzoku_hozon(rig.s(), true);
  for (const char* name : {"model_1_h", "model_2_h", "model_3_h", "model_4_h", "model_5_h", "model_6_h"}) {
    EXPECT_NE(rig.deck(std::string(name) + ".inp").find("*NODE"), std::string::npos) << name;
    EXPECT_TRUE(fs::exists(rig.dir + name + "_Pam.txt")) << name;
  }
  EXPECT_EQ(rig.listed().size(), 6u);
  EXPECT_DOUBLE_EQ(rig.param(1), 1);
  EXPECT_DOUBLE_EQ(rig.param(2), 10);
  EXPECT_EQ(rig.s().forms.form17.Edit12.text(), "model_h");
  EXPECT_EQ(rig.s().forms.form1_panels.e_panel.font.color, gui::clBlack);
}

// A sweep, saving or only checking, leaves the main window free: its runs kept it busy while the
// sweep ran, and its end gives back the menus, the title bar's Close and no stop button.
TEST(ParamSweep, TheWindowIsFreeAfterTheSweep) {
  for (bool hozon : {true, false}) {
    SweepRig rig(hozon ? "sweep_free_save" : "sweep_free_check");
    rig.repeat(1, 1, 2, 1, 1);
    rig.patterns(1, 1);
    rig.s().plat.dialogs.queued = {platform::Answer::Yes};
    ui::renzoku_hozon(rig.s(), hozon);
    const auto& f = rig.s().forms;
    EXPECT_EQ(f.form1_panels.kpanel2.font.color, gui::clBlack) << hozon;
    for (const gui::Control* menu : {static_cast<const gui::Control*>(&f.form1_menus.File1), static_cast<const gui::Control*>(&f.form1_menus.settei)})
      EXPECT_TRUE(menu->visible) << hozon;
    EXPECT_FALSE(f.form1_busy.Teisi.visible) << hozon;
    EXPECT_FALSE(f.form17.Teisi.visible) << hozon;
    EXPECT_TRUE(f.form1_window.system_close_enabled) << hozon;
    EXPECT_TRUE(f.form1_build.Button1.visible) << hozon;
    // The runs locked the view window and the main window's view steps; the end gives them back.
    EXPECT_TRUE(f.form7.BitBtn1.enabled) << hozon;
    EXPECT_EQ(f.form7.Label1.font.color, gui::clBlack) << hozon;
    EXPECT_TRUE(f.form1_filter.kakudai_combo.enabled) << hozon;
  }
}

// The node lines of the saved decks carry the swept values.
TEST(ParamSweep, EachSavedDeckHoldsItsCombination) {
  SweepRig rig("sweep_values");
  rig.repeat(1, 1, 2, 1, 1);
  rig.patterns(1, 1);
  rig.s().plat.dialogs.queued = {platform::Answer::Yes};
  ui::renzoku_hozon(rig.s(), true);
  const std::string one = rig.deck("model_1_1_h.inp"), two = rig.deck("model_2_2_h.inp");
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  EXPECT_NE(one, two);
  // Node 2 lies at x = 1 in the first and x = 2 in the second.
  EXPECT_NE(one.find("2,1.000000E+00,1.000000E+01,"), std::string::npos);
  EXPECT_NE(two.find("2,2.000000E+00,1.000000E+01,"), std::string::npos);
}

// The stop button during the second combination: one data set saved, the values back.
TEST(ParamSweep, AStopDuringTheSecondCombinationKeepsOneDataSet) {
  SweepRig rig("sweep_stop");
  rig.repeat(1, 1, 2, 1, 1);
  rig.repeat(2, 1, 2, 5, 2);
  rig.patterns(1, 1);
  auto& st = rig.s();
  auto& f17 = st.forms.form17;
  std::function<void()> watch = [&] {
    if (f17.kai[0] >= 2) {
      f17.Teisi.visible = true;
      f17.Teisi.click();
    } else {
      st.gui.post(watch);
    }
  };
  st.gui.post(watch);
  st.plat.dialogs.queued = {platform::Answer::Yes};
  ui::renzoku_hozon(st, true);
  EXPECT_TRUE(fs::exists(rig.dir + "model_1_10_1_h.inp"));
  EXPECT_FALSE(fs::exists(rig.dir + "model_1_15_2_h.inp"));
  EXPECT_DOUBLE_EQ(rig.param(1), 1);
  EXPECT_DOUBLE_EQ(rig.param(2), 10);
  EXPECT_EQ(f17.Edit12.text(), "model_h");
}

// Names that two combinations share are refused before the first rebuild, naming both; so is a
// name no file can carry.
TEST(ParamSweep, CollidingOrUnusableNamesAreRefusedBeforeAnyRebuild) {
  // xa 2.5 and 25 in one pattern give _25 twice.
  {
    SweepRig rig("sweep_collide");
    rig.s().forms.form17.Edit17.item_index = 1;
    ui::kihon_set_0(rig.s());
    rig.s().param.para_item_kihon[1][1] = 2.5;
    rig.repeat(1, 1, 2.1, 25, 1);
    rig.patterns(1, 1);
    rig.s().plat.dialogs.queued = {platform::Answer::Yes};
    ui::renzoku_hozon(rig.s(), true);
    EXPECT_TRUE(rig.said("組合せ 1:(1) と 1:(2)"));
    EXPECT_TRUE(rig.listed().empty());
    EXPECT_FALSE(fs::exists(rig.dir + "model_25_h.inp"));
  }
  // Two patterns with the same values under value names.
  {
    SweepRig rig("sweep_collide2");
    rig.s().forms.form17.Edit17.item_index = 1;
    rig.repeat(1, 1, 2, 1, 1);
    rig.repeat(1, 2, 2, 1, 1);
    rig.patterns(1, 2);
    ui::renzoku_hozon(rig.s(), false);
    EXPECT_TRUE(rig.said("組合せ 1:(1) と 2:(1)"));
    EXPECT_TRUE(rig.listed().empty());
  }
  // A base name with a character no file name holds.
  {
    SweepRig rig("sweep_badname");
    rig.s().forms.form17.Edit12.set_text("mo|del_h");
    rig.repeat(1, 1, 2, 1, 1);
    rig.patterns(1, 1);
    ui::renzoku_hozon(rig.s(), false);
    EXPECT_TRUE(rig.said("ファイル名にできません"));
    EXPECT_TRUE(rig.listed().empty());
  }
}

// Orders 1 and 3 without 2 are not usable: the order editor shows it and the sweep is refused.
TEST(ParamSweep, OrdersWithAGapAreRefused) {
  SweepRig rig("sweep_orders");
  rig.repeat(1, 1, 2, 1, 1);
  rig.repeat(2, 1, 2, 1, 3);
  EXPECT_FALSE(ui::check_g5(rig.s(), 1));
  rig.patterns(1, 1);
  EXPECT_EQ(rig.s().forms.form17.Edit10Z.font.color, gui::clWhite);
  ui::renzoku_hozon(rig.s(), false);
  EXPECT_TRUE(rig.said("処理順（パラメータウィンドウ　右上）の設定を行ってください"));
  EXPECT_TRUE(rig.listed().empty());
  // No derived-name choice.
  rig.repeat(2, 1, 2, 1, 2);
  rig.patterns(1, 1);
  rig.s().forms.form17.Edit17.item_index = -1;
  ui::renzoku_hozon(rig.s(), false);
  EXPECT_TRUE(rig.said("派生データ名（パラメータウィンドウ　左下）の設定を行ってください"));
}

// A save that fails stops the sweep, says which data sets exist and restores the values.
TEST(ParamSweep, AFailedSaveStopsTheSweepAndRestores) {
  SweepRig rig("sweep_fail");
  rig.repeat(1, 1, 2, 1, 1);
  rig.patterns(1, 1);
  // The second data set's name is taken by a folder, so its deck cannot be written.
  fs::create_directories(rig.dir + "model_2_2_h.inp");
  rig.s().plat.dialogs.queued = {platform::Answer::Yes};
  ui::renzoku_hozon(rig.s(), true);
  EXPECT_TRUE(fs::exists(rig.dir + "model_1_1_h.inp"));
  EXPECT_TRUE(rig.said("保存済みデータ:\r\n" + sweep_path("model_1_1_h.inp")));
  EXPECT_DOUBLE_EQ(rig.param(1), 1);
  EXPECT_EQ(rig.s().forms.form17.Edit12.text(), "model_h");
}

// The repeat panel: what is stored, what the grids and the summary show, and what is refused.
TEST(ParamSweep, RepeatPanelStoresAndRefuses) {
  SweepRig rig("sweep_panel", "const,xa,10\nconst,n_div,4\nconst,xc,0\npara_change,\"k\",xa,n_div,xc\n");
  auto& st = rig.s();
  auto& f17 = st.forms.form17;
  ui::h_set(st);
  auto store = [&](int col, const std::string& n, int mode, const std::string& v, const std::string& o) {
    f17.StringGrid2.col = col;
    f17.StringGrid2.row = 0;
    f17.Edit8Z.set_text(n);
    f17.ComboBox1.item_index = mode;
    f17.Edit9Z.set_text(v);
    f17.Edit10Z.set_text(o);
    st.plat.dialogs.shown.clear();
    ui::Panel10Click(st);
  };
  // 5 / final value / basic 10 / 30: stored 5.1, 30 and the proposed order 1; every repeat
  // mark of the main window goes back to grey on the strip.
  auto& panels = st.forms.form1_panels;
  panels.kr_5.font.color = gui::clWhite;
  panels.kr_5.color = gui::clBlue;
  store(0, "5", 1, "30", "");
  EXPECT_EQ(panels.kr_5.font.color, core::RColor(128, 128, 128));
  EXPECT_EQ(panels.kr_5.color, panels.kpanel2.color);
  EXPECT_DOUBLE_EQ(ui::repeat_cell(st, 1, 1, ui::kRepeatCount, 1), 5.1);
  EXPECT_DOUBLE_EQ(ui::repeat_cell(st, 1, 1, ui::kRepeatValue, 1), 30);
  EXPECT_DOUBLE_EQ(ui::repeat_cell(st, 1, 1, ui::kRepeatOrder, 1), 1);
  EXPECT_EQ(f17.StringGrid3.cell(0, 0), "5M");
  EXPECT_EQ(f17.Edit11.text(), "回数=5 初期値=10 増分=5 最終値=30");
  // An integer parameter refuses a fractional step and takes a whole one; the order proposal
  // follows the orders in use.
  store(1, "3", 0, "0.5", "");
  EXPECT_TRUE(rig.said("増分値は、整数でなければなりません (可変パラメータが整数のため)"));
  EXPECT_EQ(f17.Edit9Z.font.color, gui::clBlue);
  EXPECT_DOUBLE_EQ(ui::repeat_cell(st, 1, 2, ui::kRepeatCount, 1), 0);
  store(1, "3", 0, "2", "");
  EXPECT_DOUBLE_EQ(ui::repeat_cell(st, 1, 2, ui::kRepeatOrder, 1), 2);
  // Step 1/3 is shown in seven characters.
  store(2, "4", 0, "1/3", "3");
  EXPECT_EQ(f17.Edit11.text().substr(0, f17.Edit11.text().find(" 最終値=")), "回数=4 初期値=0 増分=0.33333");
  // Refusals: order 6, a zero step, counts that are text or too many; nothing changes.
  const struct {
    const char* n;
    const char* v;
    const char* o;
    const char* said;
  } refused[] = {{"3", "1", "6", "上限 5 までです"},
                 {"3", "0", "3", "増分値ゼロ　不適切です"},
                 {"abc", "1", "3", "エラー　繰返数"},
                 {"10000", "1", "3", "エラー　繰返数"},
                 {"3", "nosuchname", "3", "エラー　増分"}};
  for (const auto& r : refused) {
    store(2, r.n, 0, r.v, r.o);
    EXPECT_TRUE(rig.said(r.said)) << r.n << " " << r.v << " " << r.o;
    EXPECT_EQ(f17.Edit9Z.font.color, gui::clBlue) << r.n;
    EXPECT_DOUBLE_EQ(ui::repeat_cell(st, 1, 3, ui::kRepeatCount, 1), 4) << r.n;
    EXPECT_DOUBLE_EQ(ui::repeat_cell(st, 1, 3, ui::kRepeatOrder, 1), 3) << r.n;
  }
  // Two items with order 1: refused, the earlier setting stays.
  store(2, "2", 0, "1", "1");
  EXPECT_TRUE(rig.said("処理順　が不適切です"));
  EXPECT_DOUBLE_EQ(ui::repeat_cell(st, 1, 3, ui::kRepeatOrder, 1), 3);
  // Count 1 clears the setting and its cells.
  store(2, "1", 0, "1", "3");
  EXPECT_DOUBLE_EQ(ui::repeat_cell(st, 1, 3, ui::kRepeatCount, 1), 0);
  EXPECT_EQ(f17.StringGrid3.cell(2, 0), "");
  // The order proposal: orders 1 and 2 in use propose 3.
  EXPECT_EQ(ui::define_g5(st, 2, 0, 1), 2);
}

}  // namespace
