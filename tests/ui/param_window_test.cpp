// The parameter window: its grids, undo and redo of changed values, item groups, the drawing
// settings command with the range drawing it feeds, and the parameter picture window.
#include "ui/param_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/colour_scheme.h"
#include "core/coord_convert.h"
#include "core/post_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm13.h"
#include "forms/TForm14.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "ui/startup_panel.h"
#include "ui/startup_slots.h"
#include "forms/forms.h"
#include "platform/jpeg_file.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/param_apply.h"
#include "ui/param_draw.h"
#include "ui/param_file.h"
#include "ui/param_picture.h"
#include "ui/param_state.h"
#include "ui/param_sweep.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<State> param_window_state(const std::string& script, bool english = false) {
  auto st = make_test_state(2000, english);
  app::attach_main_window(*st);
  run_script(*st, script + "end\n");
  return st;
}

// Cells, not pixels: watched values, version rows, repeat marks, separator rows, minimum sizes.
TEST(ParamWindow, GridsShowEveryEntrysCells) {
  auto st = param_window_state(
      "const,xa,1.5\nconst,xb,2\nconst,xw,7\nconst,xs,3\nconst,xv,4\npara_change,\"k1\",xa,xb,,xw\n"
      "para_change,\" \",xs\npara_change,\"version\",xv\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  auto& pw = st->script.param_window;
  pw.tikan_count = 1;
  pw.tikan_name[1] = "xw";
  pw.tikan_value[1] = 9;
  auto& f = st->forms.form17;
  st->forms.form1_params.k_set.checked = true;
  ui::kihon_set_0(*st);
  ui::repeat_cell(*st, 1, 2, ui::kRepeatCount, 1) = 3.1;
  ui::repeat_cell(*st, 1, 2, ui::kRepeatValue, 1) = 4;
  ui::repeat_cell(*st, 1, 2, ui::kRepeatOrder, 1) = 1;
  ui::h_set(*st);
  EXPECT_EQ(f.StringGrid1.cell(0, 0), "k1");
  EXPECT_EQ(f.StringGrid2.cell(0, 0), "1.5");
  EXPECT_EQ(f.StringGrid2.cell(2, 0), "");
  EXPECT_EQ(f.StringGrid2.cell(3, 0), "**9");
  EXPECT_EQ(f.StringGrid3.cell(1, 0), "3M");
  EXPECT_EQ(f.StringGrid4.cell(1, 0), "4");
  EXPECT_EQ(f.StringGrid5.cell(1, 0), "1");
  EXPECT_EQ(f.StringGrid3.cell(0, 0), "");
  EXPECT_EQ(f.StringGrid1.cell(0, 1), " ");
  EXPECT_EQ(f.StringGrid2.cell(0, 1), "");
  EXPECT_EQ(f.StringGrid2.cell(0, 2), "*Soft");
  EXPECT_EQ(f.StringGrid2.cell(1, 2), "1.43063");
  EXPECT_EQ(f.StringGrid2.cell(3, 2), "*Script");
  EXPECT_GE(f.StringGrid1.height, 40);
  EXPECT_GE(f.uwagaki.width, 52);
  EXPECT_GE(f.Para_Read.width, 73);
  // The repeat panel is disabled on the version row's labels and values.
  f.StringGrid2.row = 2;
  f.StringGrid2.col = 1;
  ui::panel_set(*st);
  EXPECT_FALSE(f.Panel8.enabled);
  f.StringGrid2.row = 0;
  f.StringGrid2.col = 0;
  ui::panel_set(*st);
  EXPECT_TRUE(f.Panel8.enabled);
}

// The name and value widths come from the main window's size settings, held to their limits
// (and written back) first; the edition's read buttons follow its save button.
TEST(ParamWindow, WidthsFromTheCheckedSizeSettings) {
  struct Case {
    bool repeat;
    const char *p, *b, *pr, *br;
    int N, V;
    const char *p_after, *pr_after;
  } cases[] = {
      {false, "", "40", "250", "35", 220, 40, "220", "220"},     // no number: the lower limit
      {false, "300", "50", "250", "35", 300, 50, "300", "250"},
      {true, "300", "40", "400", "abc", 300, 22, "300", "300"},  // the sweep width not above the normal one
      {true, "270", "40", "150", "30", 200, 30, "270", "200"},
  };
  for (const Case& c : cases) {
    auto st = param_window_state("const,xa,1.5\npara_change,\"k1\",xa\n");
    auto& p = st->forms.form1_panels;
    p.Edit40.set_text(c.p);
    p.Edit39.set_text(c.b);
    p.Edit41.set_text(c.pr);
    p.Edit38.set_text(c.br);
    st->forms.form1_params.k_set.checked = c.repeat;
    ui::size_set(*st);
    auto& f = st->forms.form17;
    EXPECT_EQ(f.StringGrid1.default_col_width, c.N) << c.p << " " << c.pr;
    EXPECT_EQ(f.StringGrid1.width, c.N + 5);
    EXPECT_EQ(f.StringGrid2.default_col_width, c.V) << c.b << " " << c.br;
    EXPECT_EQ(p.Edit40.text(), c.p_after);
    EXPECT_EQ(p.Edit41.text(), c.pr_after);
    // The naming row: the folder box from the basic values to the save count, which ends at
    // the first pattern combo.
    EXPECT_EQ(f.Edit13.left, f.StringGridk.left);
    EXPECT_EQ(f.Edit13.left + f.Edit13.width, f.hozon_suu.left);
    EXPECT_EQ(f.hozon_suu.left + f.hozon_suu.width, f.ComboBox3.left);
    // The sweep button 10 right of the build button, centred on its height.
    EXPECT_EQ(f.renzoku.left, f.Button1.left + f.Button1.width + 10);
    EXPECT_EQ(f.renzoku.top, f.Button1.top + (f.Button1.height - f.renzoku.height) / 2);
  }
  auto st = param_window_state("const,xa,1.5\npara_change,\"k1\",xa\n");
  st->app.Qz_mode = 1;
  ui::h_set(*st);
  auto& f = st->forms.form17;
  EXPECT_EQ(f.save.left, f.Edit0.left);
  EXPECT_EQ(f.Panel1.left, f.save.left + f.save.width);
  EXPECT_EQ(f.Para_Read.left, f.Panel1.left + f.Panel1.width);
  EXPECT_EQ(f.Panel3.left, f.Para_Read.left + f.Para_Read.width);
  EXPECT_EQ(f.Panel3.top, f.save.top);
  EXPECT_EQ(f.Panel1.height, f.save.height);
  // With item groups the grids are as high as the tabs' captions need, counted in bytes of the
  // ANSI code page: three captions of three double-byte characters are 18 bytes, 12.7 pixels each.
  st->app.Qz_mode = 0;
  st->script.param_window.para_koumoku_num[0] = 2;
  f.koumoku.tabs.assign({"全表示", "その１", "その２"});
  f.koumoku.font.size = 9;
  ui::h_set(*st);
  EXPECT_EQ(f.StringGrid1.height, 229);
  // Before Vista the tabs give no height: two rows of 15 and the margin of 15.
  st->app.vista = false;
  ui::h_set(*st);
  EXPECT_EQ(f.StringGrid1.height, 45);
}

// A design change sets the build button's bevel; the layout carries it to the push panels of the
// view control window, the filter bar's two toggles and the PrePost panel's live buttons, while
// a grey PrePost button (no companion script) keeps no bevel.
TEST(ParamWindow, TheBuildButtonsBevelReachesThePushPanelsOfTheToolWindows) {
  auto st = param_window_state("const,xa,1.5\npara_change,\"k1\",xa\n");
  auto& f = st->forms;
  f.form18.prepost_button[2]->bevel_width = 2;
  f.form18.prepost_button[3]->bevel_width = 0;
  for (int design : {5, 1, 3}) {
    const int bevel = design == 5 || design == 3 ? 1 : 2;
    f.form1_panels.design_combo.item_index = design - 1;
    ui::design_comboClick(*st);
    ASSERT_EQ(f.form1_build.Button1.bevel_width, bevel) << design;
    for (const gui::Panel* b : {&f.form17.Button4, &f.form7.Panel09, &f.form7.Panel14, &f.form7.Panel16, &f.form7.sp3, &f.form7.Panel15, &f.form7.Panel6,
                                &f.form4.v_bangou, &f.form4.v_zahyou, f.form18.prepost_button[2]})
      EXPECT_EQ(b->bevel_width, bevel) << design << " " << b->name();
    EXPECT_EQ(f.form18.prepost_button[3]->bevel_width, 0) << design;
  }
}

// The window's colour comes from the colour table (each entry raised by 5, at least 30); the
// second running instance takes the filter bar's colour instead, so the two can be told apart.
TEST(ParamWindow, TheSecondInstanceTakesTheFilterBarsColour) {
  auto st = param_window_state("const,xa,1.5\npara_change,\"k1\",xa\n");
  auto& t = st->settings.color_tbl;
  t[13] = 100, t[14] = 10, t[15] = 252;
  st->forms.form4.color = gui::rgb(12, 34, 56);
  for (const int task : {1, 2, -2}) {
    st->app.task_num_max = task;
    ui::form17color(*st);
    EXPECT_EQ(st->forms.form17.color, task == -2 ? gui::rgb(12, 34, 56) : gui::rgb(105, 30, 255)) << task;
  }
}

// The English window is dressed for its longer words: wider toggles and save button, the main
// window's button height and box font, and the button row just under the value boxes.
TEST(ParamWindow, TheEnglishWindowTakesTheMainWindowsButtonsAndFont) {
  for (const bool en : {false, true}) {
    auto st = param_window_state("const,xa,1.5\npara_change,\"k1\",xa\n", en);
    auto& f = st->forms.form17;
    auto& m = st->forms.form1_build.Button1;
    m.height = 25;
    st->forms.form1_coords.Edit1.font.size = 11;
    ui::FormCreate_17(*st);
    ui::h_set(*st);
    SCOPED_TRACE(en ? "English" : "Japanese");
    EXPECT_EQ(f.Panel7.caption, en ? "Delete" : "消去");
    EXPECT_EQ(f.Panel7.width, en ? 60 : 40);
    EXPECT_EQ(f.Panel4.width, en ? 100 : 66);
    EXPECT_EQ(f.save.width, en ? 70 : 78);
    if (en) {
      for (const gui::Panel* p : {&f.Button1, &f.save, &f.uwagaki, &f.Para_Read, &f.Panel4, &f.Panel6, &f.Panel7, &f.Repeat_set})
        EXPECT_EQ(p->height, m.height) << p->name();
      EXPECT_EQ(f.Button8.height, st->forms.form1_build.Button8.height);
      EXPECT_EQ(f.Button1.top, f.Edit1.top + f.Edit1.height + 1);
      EXPECT_EQ(f.save.top, f.Button1.top);
      for (const gui::Edit* e : {&f.Edit1, &f.Edit7, &f.Edit0}) EXPECT_EQ(e->font.size, 11) << e->name();
    }
  }
}

// The main window's progress panel: the chosen pattern's mark lit in the scheme's accent, the
// others grey on the strip; the bars run from the first mark to the repeat marks.
TEST(ParamWindow, ChosenPatternIsLitOnTheProgressPanel) {
  auto st = param_window_state("const,xa,1.5\npara_change,\"k1\",xa\n");
  auto& f1 = st->forms.form1_panels;
  auto& f = st->forms.form17;
  const gui::Panel* marks[] = {&f1.ptt_1, &f1.ptt_2, &f1.ptt_3, &f1.ptt_4, &f1.ptt_5};
  for (int chosen : {0, 2, 4}) {
    f.ComboBox2.item_index = chosen;
    ui::h_set(*st);
    for (int k = 0; k < 5; ++k) {
      if (k == chosen) {
        EXPECT_EQ(marks[k]->font.color, gui::clWhite) << chosen;
        EXPECT_EQ(marks[k]->color, gui::Color(core::RColor_P(st->forms.form1_modes.ComboBox4.item_index))) << chosen;
      } else {
        EXPECT_EQ(marks[k]->font.color, core::RColor(128, 128, 128)) << chosen << " " << k;
        EXPECT_EQ(marks[k]->color, f1.kpanel2.color) << chosen << " " << k;
      }
    }
  }
  const auto& bars = st->forms.form1_progress;
  EXPECT_EQ(f1.ptt_5.left + f1.ptt_5.width, f1.kr_3.left);
  EXPECT_EQ(f1.kr_5.left + f1.kr_5.width, f1.kpanel2.left + f1.kpanel2.width - 4);
  EXPECT_EQ(bars.ptBar4.left, f1.ptt_1.left);
  EXPECT_EQ(bars.ptBar4.left + bars.ptBar4.width, f1.kr_1.left);
}

// Groups give tabs; the compact layout leaves no gap, the fixed one keeps every row.
TEST(ParamWindow, GroupTabsAndCompactRows) {
  auto st = param_window_state(
      "const,xa,1\nconst,xb,2\nconst,xc,3\nパラメータ変更_1,\"a\",xa\nパラメータ変更_2,\"b\",xb\n"
      "パラメータ変更_1,\"c\",xc\ngroup,\"Shape\"\n", true);
  ASSERT_FALSE(st->script_error);
  ui::koumoku_set(*st);
  auto& f = st->forms.form17;
  ASSERT_EQ(f.koumoku.tabs.count(), 3);
  EXPECT_EQ(f.koumoku.tabs[0], "ALL");
  EXPECT_EQ(f.koumoku.tabs[1], "Shape");
  EXPECT_EQ(f.koumoku.tabs[2], "Item-2");
  EXPECT_TRUE(has_message(*st, " Item(1)= Shape"));
  f.koumoku.tab_index = 1;
  f.Label3.caption = "可";
  ui::h_set(*st);
  EXPECT_EQ(f.StringGrid1.cell(0, 0), "a");
  EXPECT_EQ(f.StringGrid1.cell(0, 1), "c");
  EXPECT_EQ(f.StringGrid2.cell(0, 1), "3");
  EXPECT_EQ(f.StringGrid1.cell(0, 2), "");
  f.Label3.caption = "固";
  ui::h_set(*st);
  EXPECT_EQ(f.StringGrid1.cell(0, 2), "c");
  EXPECT_EQ(f.StringGrid2.cell(0, 1), "");
  EXPECT_TRUE(ui::cjyousuu_on(3, 13));
  EXPECT_FALSE(ui::cjyousuu_on(2, 13));
}

// The window's display toggle moves between the two shown modes and refits the view to the room
// the mode leaves.
TEST(ParamWindow, TheDisplayToggleSwapsTheModesAndRefitsTheView) {
  auto st = param_window_state("node,1,0,0,0\nnode,2,10,0,0\nconst,xa,1\npara_change,\"k\",xa\n");
  ASSERT_FALSE(st->script_error);
  auto& menus = st->forms.form1_menus;
  auto& refit = st->forms.form7.Panel15;
  for (const bool tomo_before : {true, false}) {
    menus.para_tomo.checked = tomo_before;
    menus.para_nomi.checked = !tomo_before;
    refit.bevel_outer = gui::bvLowered;
    st->slots.setting_changed = false;
    ui::Panel6Click(*st);
    EXPECT_EQ(menus.para_tomo.checked, !tomo_before);
    EXPECT_EQ(menus.para_nomi.checked, tomo_before);
    EXPECT_EQ(refit.bevel_outer, gui::bvRaised) << "the view refitted";
    EXPECT_TRUE(st->slots.setting_changed);
  }
}

// The window's Delete button closes it as its close box does: the main window shows no
// parameters any more.
TEST(ParamWindow, TheDeleteButtonClosesTheWindowAndItsDisplayMode) {
  auto st = param_window_state("node,1,0,0,0\nnode,2,10,0,0\nconst,xa,1\npara_change,\"k\",xa\n");
  ASSERT_FALSE(st->script_error);
  auto& menus = st->forms.form1_menus;
  auto& f17 = st->forms.form17;
  menus.para_tomo.checked = true;
  menus.para_nomi.checked = menus.para_nashi.checked = false;
  f17.show();
  ASSERT_TRUE(f17.Panel7.on_click);
  f17.Panel7.on_click();
  EXPECT_FALSE(f17.visible);
  EXPECT_TRUE(menus.para_nashi.checked);
  EXPECT_FALSE(menus.para_tomo.checked);
  EXPECT_FALSE(menus.para_nomi.checked);
  EXPECT_EQ(st->forms.form1_view.Panel26.bevel_outer, gui::bvRaised);
}

// Before Vista the naming command keeps and reports the names with a remark, and the window
// offers the first tab alone.
TEST(ParamWindow, GroupsBeforeVistaGiveOneTab) {
  for (const bool english : {true, false}) {
    auto st = make_test_state(2000, english);
    app::attach_main_window(*st);
    st->app.vista = false;
    run_script(*st, std::string("const,xa,1\nconst,xb,2\nパラメータ変更_1,\"a\",xa\nパラメータ変更_2,\"b\",xb\n") +
                        (english ? "group" : "項目") + ",\"Shape\"\nend\n");
    ASSERT_FALSE(st->script_error) << english;
    EXPECT_EQ(st->param.Koumoku[1], "Shape");
    EXPECT_TRUE(has_message(*st, english ? " Item(1)= Shape Item(2)=  Item(3)=  Item(4)=  Item(5)=  Item(6)=  Item(7)=  Items cannot used at XP"
                                         : "  項目1= Shape  項目2=   項目3=   項目4=   項目5=   項目6=   項目7=  項目設定は、Vista以降でのみ利用可能です"))
        << english;
    ui::koumoku_set(*st);
    ASSERT_EQ(st->forms.form17.koumoku.tabs.count(), 1) << english;
    EXPECT_EQ(st->forms.form17.koumoku.tabs[0], english ? "ALL" : "全て");
  }
}

// A -> B -> C, undo twice gives B then A; redo brings B and C back; a step before any change
// does nothing.
TEST(ParamWindow, UndoAndRedoWalkTheChangedValues) {
  auto st = param_window_state("const,xa,1\nconst,xb,5\npara_change,\"k\",xa,xb\n");
  ASSERT_FALSE(st->script_error);
  auto& f1 = st->forms;
  auto& nm = st->script.names;
  st->forms.form17.visible = true;  // the steps are the shown window's buttons
  f1.form1_para.para_combo.item_index = 1;
  ui::Combo_set(*st);
  ui::cancel_mp(*st, -1);
  ui::cancel_mp(*st, 1);
  EXPECT_DOUBLE_EQ(nm.param_values[1], 1);
  EXPECT_EQ(f1.form1_para.para_combo.item_index, 1);
  for (const char* v : {"2", "3"}) {
    f1.form1_coords.Edit1.set_text(v);
    ui::Combo_to_jyousuu(*st);
  }
  EXPECT_DOUBLE_EQ(nm.param_values[1], 3);
  const double expect[] = {2, 1, 2, 3};
  const int steps[] = {-1, -1, 1, 1};
  for (int k = 0; k < 4; ++k) {
    st->view.kaiten_x_prev = 0;
    st->script.settings.kaiten_x = 33;
    ui::cancel_mp(*st, steps[k]);
    // The view projected again at the current angles.
    EXPECT_DOUBLE_EQ(st->view.kaiten_x_prev, 33) << k;
    EXPECT_DOUBLE_EQ(nm.param_values[1], expect[k]) << k;
    EXPECT_EQ(f1.form1_coords.Edit1.text(), core::float_to_str(expect[k])) << k;
  }
  // Nothing recorded by the steps themselves.
  EXPECT_DOUBLE_EQ(st->param.para_rireki[200][1], 2);
  // A press that the change warning refuses builds nothing and leaves the history.
  auto& f2 = st->forms.form2;
  st->script.run.macro_changed = true;
  f2.keikoku_Radio.set_item_index(0);
  f2.henkou_keikoku_panel.visible = true;
  f2.visible = true;
  const std::size_t boxes = st->plat.dialogs.shown.size();
  f2.Sakusei_Start.on_click();
  EXPECT_EQ(st->plat.dialogs.shown.size(), boxes + 1) << "the warning was shown";
  EXPECT_DOUBLE_EQ(st->param.para_rireki[200][1], 2);
  st->script.run.macro_changed = false;
  // A run from the script window's build button starts the history again; the undo button
  // keeps its state.
  const bool undo_enabled = st->forms.form17.cancel_1.enabled;
  st->forms.form2.Sakusei_Start.on_click();
  EXPECT_DOUBLE_EQ(st->param.para_rireki[200][1], 0);
  EXPECT_DOUBLE_EQ(st->param.para_rireki[200][2], 0);
  EXPECT_EQ(st->forms.form17.cancel_1.enabled, undo_enabled);
}

// A step whose box the parameter window does not show changes no value: the sixth box of an
// entry stays hidden in the window while the window is closed.
TEST(ParamWindow, AStepOnAHiddenBoxChangesNoValue) {
  auto st = param_window_state("const,a1,1\nconst,a2,2\nconst,a3,3\nconst,a4,4\nconst,a5,5\nconst,a6,6\npara_change,\"k\",a1,a2,a3,a4,a5,a6\n");
  ASSERT_FALSE(st->script_error);
  auto& f1 = st->forms;
  auto& nm = st->script.names;
  f1.form1_para.para_combo.item_index = 1;
  ui::Combo_set(*st);
  ASSERT_TRUE(f1.form1_coords.Edit6.visible);
  f1.form1_coords.Edit6.set_text("9");
  ui::Combo_to_jyousuu(*st);
  ASSERT_DOUBLE_EQ(nm.param_values[6], 9);
  for (const bool shown : {false, true}) {
    st->forms.form17.Edit6.visible = shown;
    st->param.para_rireki[200][2] = 1;
    ui::cancel_mp(*st, -1);
    EXPECT_DOUBLE_EQ(nm.param_values[6], shown ? 6 : 9) << shown;
    EXPECT_EQ(f1.form1_coords.Edit6.text(), shown ? "6" : "9") << shown;
  }
}

TEST(ParamWindow, ExtractionCodes) {
  const struct {
    const char* text;
    int code;
    bool xyz;
  } cases[] = {{"x-y", 12, true}, {"x-x", 11, true}, {"elem-real", 64, false}, {"material", 54, false},
               {"node1", 8, false}, {"mat", 5, false}, {"zz", 33, true}, {"-", 0, false}};
  for (const auto& c : cases) {
    bool xyz = false;
    EXPECT_EQ(ui::extraction_code(c.text, xyz), c.code) << c.text;
    EXPECT_EQ(xyz, c.xyz) << c.text;
  }
}

const char* kDrawBase =
    "const,xa,1\nconst,xb,2\npara_change,\"k\",xa,xb\nnode,1,0,0,0\nnode,2,10,0,0\nnode,3,10,5,0\nnode,4,0,5,0\n"
    "node,5,20,0,0\nnode,6,20,5,0\nelem,1,2,3,4\nelem,2,5,6,3\n";

TEST(ParamWindow, DrawingSettingsCommand) {
  auto st = param_window_state(std::string(kDrawBase) +
                         "para_draw,xa,\"len---gth\",x-y,0,100,0,10\npara_draw,xa,len,x-y,0,100\npara_draw,xa,len,x,0,1\n"
                         "para_draw,xa,len,x,0,1\npara_draw,xb,x,0,5,\"note\"\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto& zu = st->script.param_window.para_item_zu[1];
  EXPECT_DOUBLE_EQ(zu[1][1], 1);  // the last setting: code 1
  EXPECT_DOUBLE_EQ(zu[1][2], 0);
  EXPECT_DOUBLE_EQ(zu[1][3], 1);
  EXPECT_EQ(st->script.param_window.para_item_zu_text[1][1], "len ***");
  EXPECT_DOUBLE_EQ(zu[2][1], 1);  // axis form
  EXPECT_DOUBLE_EQ(zu[2][3], 5);
  EXPECT_EQ(st->script.param_window.para_item_zu_text[1][2], "\"note\"");
  // Refusals and messages.
  const struct {
    const char* line;
    const char* said;
    bool error;
  } cases[] = {{"para_draw,xa,\"a\"b\",x,0,1\n", "Error Please use double quotation correctly.", true},
               {"para_draw,xa,\"a,-,0,1\n", "Error Please use double quotation correctly.", true},
               {"para_draw,xa,\"a\",-,0,1\n", "Error 3rd input is not correct", true},
               {"const,xq,1\npara_draw,xq,\"a\",x,0,1\n", "Parameter setting has completed", true},
               {"para_draw,xq,x,0,1\n", "nothing matched", false}};
  for (const auto& c : cases) {
    auto s2 = param_window_state(std::string(kDrawBase) + c.line, true);
    EXPECT_TRUE(has_message(*s2, c.said)) << c.line;
    EXPECT_EQ(s2->script_error, c.error) << c.line;
    EXPECT_DOUBLE_EQ(s2->script.param_window.para_item_zu[1][1][1], 0) << c.line;
  }
}

// The set form goes to the first item of the named parameter: kind 9.1 for a node set, 9.2 for
// an element set, the two set texts joined; a name that is no item changes nothing.
TEST(ParamWindow, SetDrawingSettingsGoToTheNamedItem) {
  auto st = param_window_state(std::string(kDrawBase) + "para_draw,xa,nset,top,,bottom\npara_draw,xb,eset,left\npara_draw,xq,nset,s\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto& pw = st->script.param_window;
  EXPECT_DOUBLE_EQ(pw.para_item_zu[1][1][1], 9.1);
  EXPECT_EQ(pw.para_item_zu_text[1][1], "top---bottom");
  EXPECT_DOUBLE_EQ(pw.para_item_zu[1][2][1], 9.2);
  EXPECT_EQ(pw.para_item_zu_text[1][2], "left---");
  EXPECT_TRUE(has_message(*st, "xa　図示設定しました 9.1"));
  EXPECT_TRUE(has_message(*st, "xq　図示設定する項目がありません"));
}

TEST(ParamWindow, CylindricalSettingsAreStoredNegatedWithTheirSystem) {
  auto st = param_window_state(std::string(kDrawBase) + "cyl,1,2,3,0,0,0\npara_draw,xa,\"c\",x-y,0,1,0,1\npara_draw,xb,\"m\",mat,1,1\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto& zu = st->script.param_window.para_item_zu[1];
  EXPECT_DOUBLE_EQ(zu[1][1], -12);
  EXPECT_DOUBLE_EQ(st->param.para_item_zu_cyl[1][1][1], 1);
  EXPECT_DOUBLE_EQ(zu[2][1], 5);
  // Drawn in its own system; the system of the moment is back afterwards, also after a
  // setting made in the global system.
  const auto before = st->mesh.coord_sys;
  ASSERT_EQ(core::coord_type(before), 11);
  auto& f17 = st->forms.form17;
  f17.StringGrid2.row = 0;
  for (int col : {0, 1}) {
    f17.StringGrid2.col = col;
    ui::para_hani_byouga(*st);
    EXPECT_EQ(st->mesh.coord_sys, before) << col;
  }
}

// The range drawing selects by the code's digits and says what it drew; kinds it cannot draw
// say so; the coordinate system is the same afterwards.
TEST(ParamWindow, RangeDrawingSelectsByTheCodesDigits) {
  auto st = param_window_state(std::string(kDrawBase) +
                         "para_draw,xa,\"a\",x-y,0,10,0,5\npara_draw,xb,\"b\",x,20,20\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  auto& f1 = st->forms.form1_status;
  auto& f17 = st->forms.form17;
  auto& m = st->model;
  f1.StatusBar3.panels[0].width = 200;
  f17.StringGrid2.row = 0;
  f17.StringGrid2.col = 0;
  // A face page and the mesh and input buttons pressed before: the drawing shows the range in
  // the ordinary colours.
  st->script.settings.men_disp_mode = 3;
  st->script.settings.men_disp_group = 2;
  st->forms.form1_view.me3.bevel_outer = gui::bvLowered;
  st->forms.form1_modes.mesh_but.bevel_outer = gui::bvLowered;
  st->forms.form1_params.nyuryoku_but.bevel_outer = gui::bvLowered;
  ui::para_hani_byouga(*st);
  EXPECT_EQ(st->script.settings.men_disp_mode, -1);
  EXPECT_EQ(st->script.settings.men_disp_group, -1);
  EXPECT_EQ(st->forms.form1_view.me3.bevel_outer, gui::bvRaised);
  EXPECT_EQ(st->forms.form1_modes.mesh_but.bevel_outer, gui::bvRaised);
  EXPECT_EQ(st->forms.form1_params.nyuryoku_but.bevel_outer, gui::bvRaised);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(m.node_flag[std::size_t(n)][1], n <= 4 ? 1 : 0) << n;
  EXPECT_EQ(m.elem_flag[1][1], 1);
  EXPECT_EQ(m.elem_flag[2][1], 0);
  EXPECT_EQ(f1.StatusBar3.panels[0].text, " X-(抽出)Y  0～10 0～5");
  // A point range: nodes only, point faces.
  f17.StringGrid2.col = 1;
  ui::para_hani_byouga(*st);
  EXPECT_EQ(m.node_flag[5][1], 1);
  EXPECT_EQ(m.node_flag[1][1], 0);
  EXPECT_EQ(f1.StatusBar3.panels[0].text, " X  20～20 面");
  EXPECT_EQ(core::coord_type(st->mesh.coord_sys), 0);
  // Two ranges of one digit add: x 0..1 and x 19..21.
  auto& zu = st->script.param_window.para_item_zu[1][1];
  zu[1] = 11;
  zu[2] = 0, zu[3] = 1, zu[4] = 19, zu[5] = 21;
  f17.StringGrid2.col = 0;
  ui::para_hani_byouga(*st);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(m.node_flag[std::size_t(n)][1], n == 1 || n == 4 || n >= 5 ? 1 : 0) << n;
  EXPECT_EQ(f1.StatusBar3.panels[0].text, " X-(追加)X  0～1 19～21");
  f17.StringGrid2.col = 1;
  // A kind with no drawing.
  st->script.param_window.para_item_zu[1][2][1] = 9.1;
  ui::para_hani_byouga(*st);
  EXPECT_NE(f1.StatusBar3.panels[0].text.find("描画できません"), std::string::npos);
}

TEST(ParamWindow, PictureNamesAndTheirWindow) {
  auto st = make_work_folder_state("param_picture", false);
  const std::string dir = st->plat.env.root + "/C/TOLVATEMP/";
  platform::RgbPicture pic{4, 3, std::vector<std::uint8_t>(36, 200)};
  for (const char* f : {"model.jpg", "case.jpg", "run1.jpg"}) ASSERT_TRUE(platform::write_jpeg(st->plat, std::string("C:\\TOLVATEMP\\") + f, pic));
  const struct {
    const char* F;
    const char* P;
  } cases[] = {{"run1.frd", "run1.jpg"}, {"model_neih.out", "model.jpg"}, {"case.vis_psf.0001.inp", "case.jpg"},
               {"model_h.nas", "model.jpg"}, {"other.frd", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(ui::parameter_picture_name(*st, std::string("C:\\TOLVATEMP\\") + c.F),
              *c.P ? std::string("C:\\TOLVATEMP\\") + c.P : std::string())
        << c.F;
  auto& f14 = st->forms.form14;
  st->post.data_file = "C:\\TOLVATEMP\\run1.frd";
  ui::show_parametor_picture(*st);
  EXPECT_TRUE(f14.visible);
  EXPECT_EQ(f14.Image1.width, 4);
  EXPECT_EQ(f14.width, 12);
  EXPECT_EQ(f14.caption, "  パラメータ情報　　run1.frd");
  // No picture: a message in an interactive start, nothing in a command-line start.
  f14.visible = false;
  st->post.data_file = "C:\\TOLVATEMP\\other.frd";
  ui::show_parametor_picture(*st);
  EXPECT_EQ(st->plat.dialogs.shown.size(), 1u);
  st->app.args[1] = "x.kzt";
  ui::show_parametor_picture(*st);
  EXPECT_EQ(st->plat.dialogs.shown.size(), 1u);
  // A truncated picture: a message, the window not shown.
  std::ofstream(dir + "bad.jpg", std::ios::binary) << "\xff\xd8\xff";
  st->post.data_file = "C:\\TOLVATEMP\\bad.frd";
  ui::show_parametor_picture(*st);
  EXPECT_FALSE(f14.visible);
  EXPECT_NE(st->plat.dialogs.shown.back().text.find("エラー"), std::string::npos);
}

// The window's read: the dialog offers both endings when both are long; the file is read as in an
// emergency (values, not entries), the model rebuilt provisionally and compared with the file; a
// two-character ending taken from the information window ends the command before the dialog.
TEST(ParamWindow, ReadRebuildsProvisionallyAndCompares) {
  auto st = make_work_folder_state("param_window_read", true);
  app::attach_main_window(*st);
  const std::string script = "param_file,\"_cant_pa.txt\"\nconst,xa,1\nconst,xb,2\nconst,xc,3\npara_change,\"k\",xa\nend\n";
  run_script(*st, script);
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\w.inp";
  st->script.names.param_values[1] = 6;
  ASSERT_TRUE(ui::Write_combo_jyousuu(*st, 1));
  run_script(*st, script);
  auto& f = st->forms;
  auto& pw = st->script.param_window;
  auto& dlg = f.form1_params.OpenDialog1;
  f.form1_panels.qv_zentai.checked = true;  // the main window's read would build whole
  pw.para_file_ext[1] = "_cant_pb.txt";
  dlg.queued_answers = {"C:\\TOLVATEMP\\w_cant_pa.txt"};
  f.form17.Para_Read.click();
  EXPECT_TRUE(dlg.queued_answers.empty());
  EXPECT_EQ(dlg.filter, "Parameter-1 (*_cant_pa.txt)|*_cant_pa.txt| Parameter-2 (*_cant_pb.txt)|*_cant_pb.txt");
  EXPECT_FALSE(st->script_error);
  EXPECT_DOUBLE_EQ(st->script.names.param_values[1], 6);
  EXPECT_EQ(st->script.run.kari_mode, 1);
  EXPECT_FALSE(f.form1_coords.Read_para_Tolva.checked);
  EXPECT_EQ(f.form17.Para_Read.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f.form1_params.hikaku_combo.font.color, gui::clBlack);
  EXPECT_DOUBLE_EQ(st->param.para_item_ref[1][1][1], 6);  // compared with the file read

  // A short ending replaced by a short one from the information window: no dialog.
  pw.para_file_ext[0] = "_x";
  f.form13.Para_Edit_E.set_text("_y");
  f.form13.Para_Edit_E.color = core::RColor(195, 255, 255);
  dlg.queued_answers = {"C:\\TOLVATEMP\\w_cant_pa.txt"};
  f.form17.Para_Read.click();
  EXPECT_EQ(pw.para_file_ext[0], "_y");
  EXPECT_EQ(dlg.queued_answers.size(), 1u);
  // The same short ending with a white box goes on to the dialog with it.
  f.form13.Para_Edit_E.color = gui::clWhite;
  f.form17.Para_Read.click();
  EXPECT_TRUE(dlg.queued_answers.empty());
  EXPECT_EQ(dlg.filter, "Tolvanrix Parameter files (*_y)|*_y");
}

// The window's design-data read is refused while the script window is nearly empty; otherwise it
// opens the dialog and puts each batch panel back as it was.
TEST(ParamWindow, DesignReadIsRefusedWithoutAScriptAndKeepsTheBatchPanels) {
  struct Case {
    const char* script;
    bool refused, first, second;
  };
  const Case cases[] = {{"const,xa,1\n", true, true, false},
                        {"const,xa,1\nconst,xb,2\nconst,xc,3\nconst,xd,4\n", false, true, false},
                        {"const,xa,1\nconst,xb,2\nconst,xc,3\nconst,xd,4\n", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto st = param_window_state(c.script, true);
    auto& f1 = st->forms.form1_params;
    f1.Batch_Panel.visible = c.first;
    f1.Batch_Panel2.visible = c.second;
    st->plat.dialogs.shown.clear();
    f1.OpenDialog1.queued_answers = {""};
    st->forms.form17.Panel1.visible = true;  // as the window shows it beside the build button
    st->forms.form17.Panel1.click();
    EXPECT_EQ(f1.OpenDialog1.queued_answers.empty(), !c.refused);
    EXPECT_EQ(!st->plat.dialogs.shown.empty() &&
                  st->plat.dialogs.shown[0].text ==
                      "Please Push Script Panel (Located at lower left of main window) and Execute the Script.(1)",
              c.refused);
    EXPECT_EQ(f1.Batch_Panel.visible, c.first);
    EXPECT_EQ(f1.Batch_Panel2.visible, c.second);
  }
}

}  // namespace
