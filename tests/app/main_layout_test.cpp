/*
 * Checks where the main window's controls are placed, and which are shown, for given window sizes,
 * texts and flags. Each test builds a state with main_window_state, writes bounds, texts or
 * visibility into it, calls the layout functions directly and reads the same state back.
 * FormCanResize takes the requested size by reference and may change it before the window has it,
 * while the other layout functions get only the state and rely on the sizes stored there. Outer
 * and client size must therefore agree before a call. Most tests walk a table with a fresh state
 * for each row, so no row inherits the layout of the one before.
 */
#include "app/main_layout.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/post_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm13.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "script/script_window_support.h"
#include "support/test_state.h"

namespace {

// A main window of the program's own caption with its left view button and scheme panel shown,
// as after the start; 8 px of frame on each side and 30 above the client area.
std::unique_ptr<State> main_window_state(int w = 1000, int h = 700) {
  auto st = make_test_state();
  auto& f = st->forms;
  f.form1_window.caption = "Tolvanrix 1.0";
  f.form1_coords.BitBtn_hida.visible = f.form1_modes.Iro_panel.visible = true;
  // Set_Whole_Style and StatusBar3 raise the minimum size while they are shown, so they start
  // hidden and a test that wants their share turns them on itself.
  f.form1_sets.Set_Whole_Style.visible = false;
  f.form1_status.StatusBar3.visible = false;
  f.form1_view.j_panel.visible = false;
  f.form1_params.Batch_Panel2.visible = false;
  f.form1_window.width = w;
  f.form1_window.height = h;
  // The 16 is the frame on both sides and the 38 is 30 above plus 8 below. The default 1000 by 700
  // window so has a client area of 984 by 662, the numbers from which later expectations are
  // worked out.
  f.form1_window.client_w = w - 16;
  f.form1_window.client_h = h - 38;
  return st;
}

}  // namespace

TEST(MainLayout, AdmissionRaisesToTheMinimumsAndMovesTheEmergencyButton) {
  // nw and nh are the requested size, want_w and want_h what must come back. Width and height are
  // raised separately: with the third status bar a request of 900 by 300 keeps its width, while
  // its height becomes 350 + 20 = 370. The last row is above both minimums and passes unchanged.
  struct Case {
    bool qz, settings_open, status3;
    int nw, nh, want_w, want_h;
  } cases[] = {
      {false, false, false, 500, 300, 630, 350},
      {true, false, false, 500, 300, 800, 350},
      {false, false, true, 900, 300, 900, 370},   // the third status bar, 20 high
      // The size settings panel (right 700, bottom 400) beside the right-hand column of view
      // buttons and tool panels (115 wide), and the frame (16).
      {false, true, false, 500, 300, 833, 550},
      {false, false, false, 1200, 900, 1200, 900},
  };
  for (const Case& c : cases) {
    auto st = main_window_state();
    auto& f = st->forms;
    st->app.Qz_mode = c.qz;
    f.form1_status.StatusBar3.visible = c.status3;
    f.form1_status.StatusBar3.height = 20;
    f.form1_sets.Set_Whole_Style.visible = c.settings_open;
    f.form1_sets.Set_Whole_Style.set_bounds(200, 100, 500, 300);
    f.form1_view.kinkyuu_panel_R1.width = 60;
    int w = c.nw, h = c.nh;
    app::FormCanResize(*st, w, h);
    EXPECT_EQ(w, c.want_w) << c.nw << " qz " << c.qz;
    EXPECT_EQ(h, c.want_h) << c.nh;
    // The button is placed from the requested width, not from the raised one. A request of 500
    // gives 500 - 60 - 16 - 6 = 418, although w comes back as 630 or more.
    EXPECT_EQ(f.form1_view.kinkyuu_panel_R1.left, c.nw - 60 - 16 - 6);
  }
  // Another caption: only the emergency button moves.
  auto st = main_window_state();
  st->forms.form1_window.caption = "Form1";
  int w = 500, h = 300;
  app::FormCanResize(*st, w, h);
  EXPECT_EQ(w, 500);
  EXPECT_EQ(h, 300);
  EXPECT_EQ(st->forms.form1_view.kinkyuu_panel_R1.left, 500 - st->forms.form1_view.kinkyuu_panel_R1.width - 16 - 6);
}

TEST(MainLayout, FixedSizeOfTheSizeText) {
  // Every row asks for 900 by 650, which is above the plain minimums of 630 by 350, so a different
  // result can only come from the size text. The asterisks make the size hold for another script
  // too, but a silver Edit32 on form13 switches off even that form.
  struct Case {
    const char* text;
    bool same_script, silver;
    int want_w, want_h;
  } cases[] = {
      {"1200-800", true, false, 1200, 800},   // blue, and the priority script is the one shown
      {"1200-800", false, false, 900, 650},   // blue, another script: the request holds
      {"*1200-*800", false, false, 1200, 800},  // red: always
      {"*1200-*800", false, true, 900, 650},    // a script set the width: never
      {"12-8", true, false, 900, 650},          // not a size
  };
  // Without a script shown, the default size text fixes nothing.
  {
    auto st = main_window_state();
    st->forms.form1_toprow.Edit32.set_text("900-600");
    int w = 1200, h = 800;
    app::FormCanResize(*st, w, h);
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 800);
  }
  for (const Case& c : cases) {
    auto st = main_window_state();
    st->forms.form1_toprow.Edit32.set_text(c.text);
    st->script.run.macro_file_now = "C:\\W\\a.kzt";
    // The two spellings of the path differ only in letter case and must count as the same script.
    st->forms.form13.Edit24.set_text(c.same_script ? "c:\\w\\A.KZT" : "C:\\W\\b.kzt");
    if (c.silver) st->forms.form13.Edit32.color = gui::clSilver;
    int w = 900, h = 650;
    app::FormCanResize(*st, w, h);
    EXPECT_EQ(w, c.want_w) << c.text << " same " << c.same_script;
    EXPECT_EQ(h, c.want_h) << c.text;
  }
}

TEST(MainLayout, ZoomPanelHiddenWhenTheCylinderPanelLeavesNoRoom) {
  auto st = main_window_state();
  auto& f = st->forms;
  f.form1_view.j_panel.visible = true;
  f.form1_panels.taiseki_1.height = 100;
  f.form1_toprow.KI_panel_1.height = 150;
  // The limit is tested to the pixel. Both heights run on the same state, so 563 also has to bring
  // back the panel that 562 has hidden.
  for (int nh : {562, 563}) {
    int w = 1000, h = nh;
    app::FormCanResize(*st, w, h);
    EXPECT_EQ(f.form1_toprow.KI_panel_1.visible, nh >= 563) << nh;
  }
}

TEST(MainLayout, WidthsFollowTheWindowWidth) {
  // The progress widths 249 and 250 equal a quarter of the window width with the fraction cut off.
  // At 600 and 700 a quarter would be 150 and 175, and 220 is expected instead; 1070 and 1500 both
  // give 285. The pair 999 and 1000 also pins the step from 36 to 39 for the two buttons.
  struct Case {
    int w, step_w, progress, status0, status1;
  } cases[] = {
      {999, 36, 249, 355, 285},  {1000, 39, 250, 355, 285}, {700, 36, 220, 355, 285},
      {600, 36, 220, 355, 285},  {1070, 39, 285, 355, 315}, {1500, 39, 285, 560, 530},
  };
  for (const Case& c : cases) {
    auto st = main_window_state(c.w);
    auto& f = st->forms;
    f.form1_busy.b_teisi_2.visible = false;
    f.form1_menus.Panel51.width = 120;
    app::Form1_resize_je(*st);
    script::pane_set(*st);
    EXPECT_EQ(f.form1_toprow.BitBtn1.width, c.step_w) << c.w;
    EXPECT_EQ(f.form1_toprow.BitBtn2.width, c.step_w) << c.w;
    EXPECT_EQ(f.form1_progress.ProgressBar1.width, c.progress) << c.w;
    EXPECT_EQ(f.form1_busy.Teisi.left, f.form1_progress.ProgressBar1.left + c.progress + 20);
    // Panel51 hangs on the right edge of the client area with 2 px to spare: for a window of 1000
    // that is 984 - 120 - 2 = 862.
    EXPECT_EQ(f.form1_menus.Panel51.left, c.w - 16 - 120 - 2);
    EXPECT_EQ(f.form1_status.StatusBar1.panels[0].width, c.status0) << c.w;
    EXPECT_EQ(f.form1_status.StatusBar1.panels[1].width, c.status1) << c.w;
  }
}

TEST(MainLayout, CylinderNumberLabelNeedsMoreThan700) {
  // The limit applies to the outer window height, since a 700 px window has a client height of
  // only 662. Exactly 700 still hides the label.
  for (int h : {700, 701}) {
    auto st = main_window_state(1000, h);
    app::Panel_56_set(*st);
    EXPECT_EQ(st->forms.form1_coords.zahyou_suu_panel.visible, h > 700) << h;
  }
}

TEST(MainLayout, StaticSolverComboOnlyNearCalculix) {
  // The solver code is a double and is matched by a range, not by equality: 40.4 still counts as
  // 40, while 39.9 and 40.6 fall outside.
  for (double code : {40.0, 40.4, 39.9, 40.6}) {
    auto st = main_window_state();
    auto& f = st->forms;
    f.form1_solver.rsol_cal.set_checked(true);
    f.form1_read.Output_2.enabled = true;
    st->post.solver_code = code;
    app::Panel_56_set(*st);
    EXPECT_EQ(f.form1_solver.Combo_static.visible, code > 39.95 && code < 40.5) << code;
    if (f.form1_solver.Combo_static.visible) {
      EXPECT_EQ(f.form1_solver.Combo_static.width, 100);
    }
  }
}

TEST(MainLayout, ValueBoxesAndBuildButtons) {
  // The box widths fit 32 + round((combo width - 170) / 20). A combo of 250 gives 32 + 4 = 36, and
  // a progress bar of 100 is first raised to a combo of 150, which gives 32 - 1 = 31. The gap
  // before Button8 gets smaller as more boxes are shown.
  struct Case {
    int progress, visible_boxes, box_w, gap;
  } cases[] = {
      {220, 3, 34, 24},   // round(2.5) goes to the even 2
      {250, 10, 36, 8},
      {285, 1, 38, 30},   // round(5.75) = 6
      {100, 5, 31, 12},   // the combo never narrower than 150: round(-1) + 32
  };
  for (const Case& c : cases) {
    auto st = main_window_state(1000);
    auto& f = st->forms;
    f.form1_build.Button8.visible = true;
    f.form1_progress.ProgressBar1.width = c.progress;
    f.form1_view.Panel26.set_bounds(300, 4, 90, 20);
    gui::Edit* boxes[] = {&f.form1_coords.Edit1, &f.form1_coords.Edit2, &f.form1_coords.Edit3, &f.form1_coords.Edit4, &f.form1_coords.Edit5,
                          &f.form1_coords.Edit6, &f.form1_coords.Edit7, &f.form1_coords.Edit8, &f.form1_coords.Edit9, &f.form1_coords.Edit10};
    for (int k = 0; k < 10; ++k) boxes[k]->visible = k < c.visible_boxes;
    app::edit_button_location(*st);
    // One pixel right of Panel26, whose right edge is 300 + 90 = 390.
    EXPECT_EQ(f.form1_para.para_combo.left, 391);
    EXPECT_EQ(f.form1_para.para_combo.width, std::max(c.progress, 150));
    EXPECT_EQ(f.form1_coords.Edit1.width, c.box_w) << c.progress;
    // Hidden boxes keep their place in the row, so Edit10 stands nine box widths after the combo
    // whatever is visible. With a combo of 250 that is 391 + 250 + 9 * 36 = 965. Button8 below
    // goes by the last visible box instead.
    EXPECT_EQ(f.form1_coords.Edit10.left, f.form1_para.para_combo.left + f.form1_para.para_combo.width + 9 * c.box_w);
    const gui::Edit& last = *boxes[c.visible_boxes - 1];
    EXPECT_EQ(f.form1_build.Button8.left, last.left + last.width + c.gap) << c.visible_boxes;
  }
  // Below 800 the parameter label goes and the combo takes its place.
  auto st = main_window_state(799);
  auto& f = st->forms;
  f.form1_build.Button8.visible = true;
  f.form1_view.Panel26.set_bounds(300, 4, 90, 20);
  app::edit_button_location(*st);
  EXPECT_FALSE(f.form1_view.Panel26.visible);
  EXPECT_EQ(f.form1_para.para_combo.left, 301);
}

TEST(MainLayout, InputAssistanceBoxLength) {
  // A number stays in the text box even when the length used is different: 150 is raised to 200
  // and 5000 cut to 840, but both texts remain. Text that is not a number, or is empty, is
  // replaced by 400, which is then the length.
  struct Case {
    const char* text;
    int length;
    const char* after;
  } cases[] = {{"150", 200, "150"}, {"abc", 400, "400"}, {"", 400, "400"}, {"300", 300, "300"}, {"5000", 840, "5000"}};
  for (const Case& c : cases) {
    auto st = main_window_state(1200);
    auto& f = st->forms;
    // The box takes the output panel's top, so its limit is the output panel's left.
    f.form1_choices.out_panel.set_bounds(1000, 200, 300, 30);
    f.form1_coords.BitBtn_sita.set_bounds(0, 0, 30, 30);
    f.form1_modes.i_Panel.set_bounds(700, 0, 300, 30);
    f.form1_filter.Edit_mid_d.visible = true;
    f.form1_panels.Edit45.set_text(c.text);
    app::edit_box_place_length(*st);
    EXPECT_EQ(f.form1_panels.Edit45.text(), c.after);
    // The length covers the row from the left edge of Edit_min_D to the right edge of Edit_mid_d,
    // not the width of a single box.
    EXPECT_EQ(f.form1_filter.Edit_mid_d.left + f.form1_filter.Edit_mid_d.width - f.form1_filter.Edit_min_D.left, c.length) << c.text;
    EXPECT_EQ(f.form1_view.Edit_box.left, f.form1_view.nryk_hyojyo.left + f.form1_view.nryk_hyojyo.width);
    // The help window's copies of the three boxes take their widths.
    EXPECT_EQ(f.help.Edit_min_D.width, f.form1_filter.Edit_min_D.width) << c.text;
    EXPECT_EQ(f.help.edit_max_d.width, f.form1_filter.edit_max_d.width) << c.text;
    EXPECT_EQ(f.help.Edit_mid_d.width, f.form1_filter.Edit_mid_d.width) << c.text;
    EXPECT_NE(f.help.Edit_mid_d.width, 160) << c.text;
  }
}

TEST(MainLayout, LanguageRows) {
  for (bool english : {false, true}) {
    // One width lies below 30 and one above, so the fixed step of 30 in Japanese cannot pass for
    // the button's real width, which English uses. At 35 the left button starts at 984 - 2 - 94 =
    // 888, and the next column at 923 in English but 918 in Japanese.
    for (int hida_w : {20, 35}) {
      auto st = main_window_state(1000, 700);
      st->english_ui = english;
      auto& f = st->forms;
      f.form1_coords.BitBtn_hida.width = hida_w;
      f.form1_coords.BitBtn_sita.width = 24;
      f.form1_coords.BitBtn_ueue.width = 30;
      f.form1_toprow.Macro_Panel.height = 100;
      f.form1_status.StatusBar1.height = 20;
      f.form1_status.StatusBar3.visible = true;
      f.form1_status.StatusBar3.height = 18;
      app::Form1_resize_lang(*st);
      EXPECT_EQ(f.form1_coords.BitBtn_hida.left, 984 - 2 - (24 + 2 * hida_w));
      const int want = english ? f.form1_coords.BitBtn_hida.left + hida_w : f.form1_coords.BitBtn_hida.left + 30;
      EXPECT_EQ(f.form1_coords.BitBtn_sita.left, want) << english << " " << hida_w;
      EXPECT_EQ(f.form1_coords.BitBtn_ueue.left, want);
      EXPECT_EQ(f.form1_coords.BitBtn_chuo.top, f.form1_solver.BitBtn_migi.top + (english ? 2 : 3));
      EXPECT_EQ(f.form1_coords.BitBtn_chuo.width, 22);
      // The panel sits above both status bars, counted up from the client height of 662, which
      // gives 523.
      EXPECT_EQ(f.form1_toprow.Macro_Panel.top, 662 - 18 - 100 - 20 - 1);
      EXPECT_EQ(f.form1_panels.Panel_UP.left, 984 - 26);
    }
  }
}

TEST(MainLayout, StartPanelFollowsTheResizeUnlessAPanelUpdateHoldsIt) {
  struct Case {
    int nw;
    bool locked;
    int want_width;  // -1: laid out again, within the client width
  } cases[] = {
      {800, false, 800 - 1 - 16},  // narrower: cut to the new client area
      {800, true, 5000},           // a panel update in progress keeps it
      {1200, false, -1},           // wider: laid out again
      {1200, true, 5000},
      {1000, false, 5000},         // the same width: untouched
  };
  for (const Case& c : cases) {
    auto st = main_window_state();
    auto& f = st->forms;
    // A width of 5000 fits no window here, so it survives only where the panel was left alone.
    f.form1_toprow.Macro_Panel.set_bounds(1, 500, 5000, 60);
    st->script.run.panel_lock = c.locked ? 1 : 0;
    int w = c.nw, h = 700;
    app::FormCanResize(*st, w, h);
    if (c.want_width < 0) {
      EXPECT_LE(f.form1_toprow.Macro_Panel.width, f.form1_window.client_w - 1) << c.nw;
    } else {
      // The narrower case is cut by the requested width, 800 - 16 - 1 = 783, because the window
      // itself still has its old 1000.
      EXPECT_EQ(f.form1_toprow.Macro_Panel.width, c.want_width) << c.nw << " locked " << c.locked;
    }
  }
}

TEST(MainLayout, ResizeLaysOutTheStartPanel) {
  auto st = main_window_state();
  auto& f = st->forms;
  f.form1_build.Button8.visible = true;
  f.form1_toprow.Macro_Panel.set_bounds(1, 500, 5000, 60);
  // The window width has not changed here, yet FormResize must still lay the panel out;
  // FormCanResize leaves it alone for an equal width.
  app::FormResize(*st);
  EXPECT_LE(f.form1_toprow.Macro_Panel.width, f.form1_window.client_w - 1);
}

TEST(MainLayout, ToolPanelsPlaceTheShownComparisonColumns) {
  for (bool shown : {true, false}) {
    auto st = main_window_state();
    auto& f = st->forms;
    f.form1_para.sansho_para_panel.visible = shown;
    // Recognisable bounds, so that the hidden case can show that nothing moved or resized the
    // panel.
    f.form1_para.sansho_para_panel.set_bounds(0, 0, 10, 10);
    f.form1_panels.edit_hika.set_text("33");
    app::Panel_56_set(*st);
    if (shown) {
      // Columns of the comparison width, at the right edge of the client area.
      EXPECT_EQ(f.form1_params.ha02.width, 33);
      EXPECT_EQ(f.form1_para.sansho_para_panel.left, f.form1_window.client_width() - f.form1_para.sansho_para_panel.width - 2);
    } else {
      EXPECT_EQ(f.form1_para.sansho_para_panel.left, 0);
      EXPECT_EQ(f.form1_para.sansho_para_panel.width, 10);
    }
  }
}
