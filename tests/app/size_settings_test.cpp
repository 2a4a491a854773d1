/*
 * Checks how a chosen font size and typed panel widths become the sizes the windows use. The font
 * tests call the size functions with a SizeSettings of their own, or go through the menu items and
 * the settings slot after attach_main_panels, in which case the results land in st->picture and
 * st->settings. The width tests fill edit boxes, run a check and read the same boxes back, because
 * the checks write the corrected numbers into them.
 */
#include "app/size_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "app/main_panels.h"
#include "core/app_state.h"
#include "core/settings_state.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm6.h"
#include "core/view_state.h"
#include "gui/canvas.h"
#include <algorithm>
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "view/picture_state.h"

TEST(SizeSettings, FontSizeGivesLabelHeightsAndOneTick) {
  // From 9 to 14 the label height is the font size plus 11, so 9 gives 20 and 14 gives 25. Size 20
  // gives 30, not 31, so the sum does not hold for larger sizes.
  struct Case {
    int size, label_h;
  } cases[] = {{9, 20}, {12, 23}, {14, 25}, {10, 21}, {20, 30}};
  for (const Case& c : cases) {
    auto st = make_test_state();
    app::SizeSettings s;
    st->script.run.macro_changed = true;
    app::font_size_set(*st, s, c.size);
    EXPECT_EQ(s.label_box_h, c.label_h) << c.size;
    EXPECT_EQ(s.maxmin_line_h, c.label_h) << c.size;
    EXPECT_EQ(st->forms.form2.memo_macro.font.size, c.size);
    EXPECT_TRUE(st->script.run.macro_changed);  // a font change is no edit
    auto& f = st->forms.form1_menus;
    const gui::MenuItem* ticks[] = {&f.fsize_9, &f.fsize_10, &f.fsize_11, &f.fsize_12, &f.fsize_13, &f.fsize_14};
    // Item k stands for size k + 9. Size 20 has no item, so that case expects all six ticks to be
    // off.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(ticks[k]->checked, k + 9 == c.size) << c.size;
    // The script window shows the size in its box and ticks its own item.
    auto& f2 = st->forms.form2;
    EXPECT_EQ(f2.Edit17.text(), std::to_string(c.size));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f2.fsize_items[k]->checked, k + 9 == c.size) << c.size;
  }
}

// The picture, the main window's canvas (legend and parameter list), the entity lists, the
// script window's name boxes, the sweep list and the parameter window's group tabs take the size.
TEST(SizeSettings, FontSizeReachesThePictureListsAndTabs) {
  for (int size : {9, 12, 14}) {
    auto st = make_test_state();
    app::SizeSettings s;
    // Set before the call, because the checks below expect the script editor's font name to be
    // carried over together with the size.
    st->forms.form2.memo_macro.font.name = "Courier New";
    app::font_size_set(*st, s, size);
    auto& f = st->forms;
    EXPECT_EQ(st->view.BakBMP.font.size, size);
    EXPECT_EQ(st->view.BakBMP.font.name, "Courier New");
    EXPECT_EQ(f.form1_window.font.size, size);
    // The casts give the list one element type, so controls of different classes can be checked in
    // a single loop.
    for (const gui::Control* c : {(const gui::Control*)&f.form6.ListBox_NXYZ, (const gui::Control*)&f.form6.ListBox_Elem,
                                  (const gui::Control*)&f.form6.Memo_NList, (const gui::Control*)&f.form6.Memo_Elist,
                                  (const gui::Control*)&f.form2.File_Now, (const gui::Control*)&f.form2.Target_e,
                                  (const gui::Control*)&f.form1_panels.list_renzoku})
      EXPECT_EQ(c->font.size, size);
    EXPECT_EQ(f.form6.ListBox_NXYZ.font.name, "Courier New");
    EXPECT_EQ(f.form1_panels.list_renzoku.font.name, "Courier New");
    // The group tabs stop at 11: sizes 12 and 14 both give 11, while 9 stays 9.
    EXPECT_EQ(f.form17.koumoku.font.size, std::min(size, 11));
  }
}

TEST(SizeSettings, SettingsStripOfferedOnceForANewSize) {
  auto st = make_test_state();
  // With -1 the strip may be offered; the last part of the test sets 1, which holds it back.
  st->app.start_panel_mode = -1;
  app::SizeSettings s;
  auto& f = st->forms.form1_menus;
  f.Panel51.visible = false;
  app::font_size_set_b(*st, s, 12);
  EXPECT_TRUE(f.Panel51.visible);
  EXPECT_EQ(s.saved_font_size, 12);
  // Hidden by hand so that a second offer would show. The size is still 12, equal to
  // saved_font_size, so the strip must stay away.
  f.Panel51.visible = false;
  app::font_size_set_b(*st, s, 12);
  EXPECT_FALSE(f.Panel51.visible);
  st->app.start_panel_mode = 1;
  // 13 is a new size, so the positive start_panel_mode is what suppresses the strip here.
  app::font_size_set_b(*st, s, 13);
  EXPECT_FALSE(f.Panel51.visible);
}

// The menu's size items and the settings file's size reach the windows, the picture's label
// boxes and the last offered size (they did nothing while unattached).
TEST(SizeSettings, MenuItemsAndTheSettingsSlotApplyTheSize) {
  auto st = make_test_state();
  // Connects the menu items and fills the settings slot; both are used below and need this call
  // first.
  app::attach_main_panels(*st);
  st->app.start_panel_mode = -1;
  auto& m = st->forms.form1_menus;
  m.Panel51.visible = false;
  // The remembered size differs from the 12 clicked next, so the click counts as a new size and
  // brings up the strip.
  st->settings.saved_font_size = 9;
  m.fsize_12.on_click();
  EXPECT_TRUE(m.fsize_12.checked);
  EXPECT_FALSE(m.fsize_9.checked);
  EXPECT_EQ(st->forms.form2.memo_macro.font.size, 12);
  EXPECT_EQ(st->picture.label_box_h, 23);
  EXPECT_EQ(st->picture.maxmin_line_h, 23);
  EXPECT_EQ(st->settings.saved_font_size, 12);
  EXPECT_TRUE(m.Panel51.visible);

  // An ASSERT, as the slot is called on the next line and must have been filled by then.
  ASSERT_TRUE(st->settings.slots.font_size_set);
  st->settings.slots.font_size_set(*st, 14);
  EXPECT_EQ(st->forms.form2.Edit17.text(), "14");  // the settings file's size reaches the box too
  EXPECT_TRUE(m.fsize_14.checked);
  EXPECT_FALSE(m.fsize_12.checked);
  EXPECT_EQ(st->picture.label_box_h, 25);
  EXPECT_EQ(st->forms.form2.memo_macro.font.size, 14);
}

// The three boxes are Edit20, Edit21 and Edit42. In the first row 300 is cut to 240, the second
// box's 150 ends at 240 as well, and 157 becomes the even number 156. Text that is no number falls
// back to 152 in the first two boxes, while 999 in the third is cut to 160. With 99 in the first
// box the whole check is skipped, so the two 300s stay.
TEST(SizeSettings, SelectionAndPrePostWidths) {
  struct Case {
    const char *a, *b, *c, *want_a, *want_b, *want_c;
  } cases[] = {
      {"300", "150", "157", "240", "240", "156"},
      {"149", "200", "140", "148", "200", "140"},
      {"abc", "xyz", "999", "152", "152", "160"},
      {"99", "300", "300", "99", "300", "300"},  // two characters: nothing is checked
  };
  for (const Case& c : cases) {
    auto st = make_test_state();
    auto& f = st->forms;
    f.form1_filter.Edit20.set_text(c.a);
    f.form1_filter.Edit21.set_text(c.b);
    f.form1_panels.Edit42.set_text(c.c);
    // A check that ran repaints the windows from the scheme (the tool bar from entries 34..36).
    st->settings.color_tbl[34] = 10, st->settings.color_tbl[35] = 20, st->settings.color_tbl[36] = 30;
    // White differs from the scheme colour set above, so the tool bar's colour tells whether the
    // check ran.
    f.form1_sets.ToolBar1.color = gui::clWhite;
    app::Edit20_21_Check(*st);
    // Wrapping c.a in std::string compares the text; comparing the bare pointers would compare
    // addresses.
    EXPECT_EQ(f.form1_sets.ToolBar1.color, std::string(c.a) == "99" ? gui::clWhite : gui::rgb(10, 20, 30)) << c.a;
    EXPECT_EQ(f.form1_filter.Edit20.text(), c.want_a) << c.a;
    EXPECT_EQ(f.form1_filter.Edit21.text(), c.want_b) << c.b;
    EXPECT_EQ(f.form1_panels.Edit42.text(), c.want_c) << c.c;
  }
}

// The limit for the first width depends on the screen: 200 becomes 90 at a screen width of 1280
// and 100 at 1920. The others have bounds at both ends or below, for instance 85 is raised to 100,
// 10 to 50, and an item width of 20 or 80 becomes 30 or 65.
TEST(SizeSettings, StartScriptPrePostAndItemWidths) {
  struct Case {
    int screen_w;
    const char *e24, *e26, *e37, *koum;
    int w0, w1, w2, w3;
  } cases[] = {
      {1280, "200", "130", "80", "35", 90, 130, 80, 35},
      {1920, "200", "130", "80", "35", 100, 130, 80, 35},
      {1920, "100", "85", "80", "20", 100, 100, 80, 30},
      {1920, "x", "", "10", "80", 100, 130, 50, 65},  // non-digits keep the previous values
  };
  for (const Case& c : cases) {
    auto st = make_test_state();
    st->plat.screen.width = c.screen_w;
    auto& f = st->forms;
    app::SizeSettings s;
    // The previous widths, in the order Edit24, Edit26, Edit37, Edit_koum. The last row falls back
    // to 100 and 130 from here because x and the empty text are not numbers.
    s.panel_width_set = {100, 130, 80, 35};
    f.form1_panels.Edit24.set_text(c.e24);
    f.form1_panels.Edit26.set_text(c.e26);
    f.form1_panels.Edit37.set_text(c.e37);
    f.form1_panels.Edit_koum.set_text(c.koum);
    // haba_Size_c corrects this box too: 9 ends at 152, the width that text without digits gets in
    // the test above.
    f.form1_filter.Edit20.set_text("9");
    app::haba_Size_c(*st, s);
    EXPECT_EQ(s.panel_width_set, (std::array<int, 4>{c.w0, c.w1, c.w2, c.w3})) << c.e24 << " " << c.screen_w;
    EXPECT_EQ(f.form1_panels.Edit24.text(), std::to_string(c.w0));
    EXPECT_EQ(f.form1_panels.Edit_koum.text(), std::to_string(c.w3));
    EXPECT_EQ(f.form1_filter.Edit20.text(), "152");
  }
}

// The boxes are filled in the order Edit40, Edit41, Edit39, Edit38. The second of each pair may
// not exceed the first: 300 beside 270 becomes 270, and 50 beside 30 becomes 30. Empty boxes take
// defaults that depend on Qz_mode, 220 or 270 for the first.
TEST(SizeSettings, ParameterWidths) {
  struct Case {
    bool qz;
    const char *p, *pr, *b, *br;
    const char *want_p, *want_pr, *want_b, *want_br;
  } cases[] = {
      {false, "270", "300", "40", "35", "270", "270", "40", "35"},
      {false, "", "", "", "", "220", "200", "22", "22"},
      {true, "", "", "", "", "270", "200", "35", "25"},
      {false, "300", "250", "30", "50", "300", "250", "30", "30"},
  };
  for (const Case& c : cases) {
    auto st = make_test_state();
    st->app.Qz_mode = c.qz;
    auto& f = st->forms.form1_panels;
    f.Edit40.set_text(c.p);
    f.Edit41.set_text(c.pr);
    f.Edit39.set_text(c.b);
    f.Edit38.set_text(c.br);
    // Here 500 is cut to 200, whereas Edit20_21_Check cuts 999 in the same box to 160. The two
    // checks do not share one limit.
    f.Edit42.set_text("500");
    app::panel_size_check(*st);
    EXPECT_EQ(f.Edit40.text(), c.want_p);
    EXPECT_EQ(f.Edit41.text(), c.want_pr);
    EXPECT_EQ(f.Edit39.text(), c.want_b);
    EXPECT_EQ(f.Edit38.text(), c.want_br);
    EXPECT_EQ(f.Edit42.text(), "200");
  }
}

TEST(SizeSettings, ParameterPanelWidthFromItsCombo) {
  auto st = make_test_state();
  auto& f = st->forms;
  // Known button widths make the positions below predictable. The panel is the combo's number plus
  // 10, so 300 gives 310, para_blue starts at 310 - 30 - 3 = 277 and Para_red at 310 - 30 - 30 - 4
  // = 246.
  f.form1_panels.Para_red.width = f.form1_panels.para_blue.width = 30;
  f.form1_read.Front_Adv_Keikoku.set_text("300");
  app::Front_Adv_KeikokuClick(*st);
  EXPECT_TRUE(f.form1_params.para_Panel.visible);
  EXPECT_EQ(f.form1_params.para_Panel.width, 310);
  EXPECT_EQ(f.form1_panels.para_blue.left, 310 - 30 - 3);
  EXPECT_EQ(f.form1_panels.Para_red.left, 310 - 30 - 30 - 4);
  // A combo text that is not a number leaves the panel at its last width.
  f.form1_read.Front_Adv_Keikoku.set_text("Show Arrert");
  app::Front_Adv_KeikokuClick(*st);
  EXPECT_EQ(f.form1_params.para_Panel.width, 310);
  // In arrangement mode a click drags the combo and does not act.
  f.form1_panels.Set_Whole_Style_drag_auto = true;
  f.form1_read.Front_Adv_Keikoku.set_text("250");
  app::Front_Adv_KeikokuClick(*st);
  EXPECT_EQ(f.form1_params.para_Panel.width, 310);
  f.form1_panels.Set_Whole_Style_drag_auto = false;
  // The same 250 that was ignored a moment ago now gives 260, so the arrangement flag was what
  // held it back.
  app::Front_Adv_KeikokuClick(*st);
  EXPECT_EQ(f.form1_params.para_Panel.width, 260);
}
