/*
 * Checks the solver panel and the size settings panel of the main window through what their
 * commands leave in the state. The solver command either steps the colour theme, which is kept in
 * the width of a small panel, or places the panel when one of its rows was disabled. The size
 * settings panel is opened by button_panel_set and closed by a click on Panel30, which first
 * corrects the typed widths and stores them. The click needs attach_main_panels to have connected
 * its handler.
 */
#include "app/main_panels.h"

#include <gtest/gtest.h>

#include "core/settings_state.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "gui/widgets.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "support/test_state.h"

TEST(MainPanels, SolverPanelStepsToTheNextTheme) {
  // The width doubles as the theme store: its last digit is the theme, with 0 read as 5. A call
  // adds one, so 72 becomes 73, but 75 goes back to 71 instead of on to 76.
  struct Case {
    int width, after, theme;
    gui::Color panel;
  } cases[] = {
      {75, 71, 1, gui::rgb(65, 20, 0)},
      {80, 81, 1, gui::rgb(65, 20, 0)},
      {69, 70, 5, gui::rgb(0, 0, 50)},  // theme 0 shows as 5
      {72, 73, 3, gui::rgb(0, 10, 75)},
  };
  for (const Case& c : cases) {
    auto st = make_test_state();
    auto& f = st->forms.form1_solver;
    f.sol_close_panel.width = c.width;
    app::solve_panel_set(*st);
    EXPECT_EQ(f.sol_close_panel.width, c.after) << c.width;
    EXPECT_EQ(app::solver_panel_theme(f.sol_close_panel.width), c.theme);
    EXPECT_EQ(f.a_panel.color, c.panel) << c.width;
    EXPECT_EQ(f.P_Marc.color, f.P_NEi.color);
    EXPECT_EQ(f.sol_Set_panel.color, f.sol_close_panel.color);
  }
}

TEST(MainPanels, SolverPanelPlacedWhenItsRowsWereDisabled) {
  auto st = make_test_state();
  auto& f = st->forms;
  f.form1_solver.P_NEi.enabled = false;
  f.form1_params.Batch_Panel.set_bounds(40, 500, 300, 100);
  f.form1_solver.a_panel.height = 200;
  f.form1_modes.i_Panel.set_bounds(0, 30, 10, 26);
  app::solve_panel_set(*st);
  EXPECT_EQ(f.form1_solver.a_panel.left, 40);
  // The panel's bottom edge ends 4 px above the batch panel: 500 - 200 - 4 = 296.
  EXPECT_EQ(f.form1_solver.a_panel.top, 296);
  EXPECT_TRUE(f.form1_solver.P_NEi.enabled);
  f.form1_params.Batch_Panel.top = 100;
  // The first call has enabled the rows again, so one must be disabled anew to ask for another
  // placement. Either row will do. The top would now be 100 - 200 - 4 = -104, and is held at 59,
  // which is 3 px below i_Panel's bottom edge of 56.
  f.form1_solver.P_Nis.enabled = false;
  app::solve_panel_set(*st);
  EXPECT_EQ(f.form1_solver.a_panel.top, 59);  // never above the attribute panel
}

TEST(MainPanels, SizeSettingsPanelBesideTheBatchPanel) {
  auto st = make_test_state();
  auto& f = st->forms;
  f.form1_window.width = 816;
  f.form1_window.client_w = 800;
  f.form1_params.Batch_Panel.set_bounds(40, 500, 300, 100);
  f.form1_sets.Set_Whole_Style.set_bounds(0, 0, 900, 300);
  f.form1_solver.a_panel.visible = false;
  app::button_panel_set(*st);
  EXPECT_TRUE(f.form1_sets.Set_Whole_Style.visible);
  EXPECT_EQ(f.form1_sets.Set_Whole_Style.left, 60);
  EXPECT_EQ(f.form1_sets.Set_Whole_Style.top, 170);
  // The panel now reaches from 60 to 960, beyond the client width of 800, so the window is widened
  // until 20 px remain to its right.
  EXPECT_EQ(f.form1_window.client_w, 980);
  EXPECT_FALSE(f.form1_panels.View_touroku_win.enabled);
  EXPECT_TRUE(f.form1_panels.Location_Teikei.enabled);
}

TEST(MainPanels, ClosingTheSizePanelAppliesItsWidths) {
  auto st = make_test_state();
  auto& f = st->forms;
  app::attach_main_panels(*st);
  st->plat.screen.width = 1920;
  f.form1_sets.Set_Whole_Style.visible = true;
  f.form1_read.Front_Adv_Keikoku.enabled = false;
  f.form1_filter.Edit20.set_text("7");  // too short: 152
  f.form1_filter.Edit21.set_text("300");
  f.form1_panels.Edit42.set_text("157");
  f.form1_panels.Edit24.set_text("200");
  f.form1_panels.Edit26.set_text("85");
  f.form1_panels.Edit37.set_text("10");
  f.form1_panels.Edit_koum.set_text("80");
  // This first click meets an Edit20 that is too short. It is corrected to 152, and the check of
  // the other selection widths waits for a later click, while the panel widths are limited and
  // stored at once, as with Edit24 going from 200 to 100.
  f.form1_panels.Panel30.click();
  EXPECT_EQ(f.form1_filter.Edit20.text(), "152");
  EXPECT_EQ(f.form1_filter.Edit21.text(), "300");  // not checked while Edit20 was too short
  EXPECT_EQ(st->settings.panel_width_set, (std::array<std::int32_t, 4>{100, 100, 50, 65}));
  EXPECT_EQ(f.form1_panels.Edit24.text(), "100");
  EXPECT_EQ(f.form1_panels.Panel30.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f.form1_panels.Panel30.color, gui::rgb(55, 25, 25));
  EXPECT_EQ(f.form1_panels.Panel30.font.color, gui::clWhite);
  EXPECT_TRUE(f.form1_read.Front_Adv_Keikoku.enabled);
  EXPECT_FALSE(f.form1_sets.Set_Whole_Style.visible);
  EXPECT_EQ(f.form1_sets.Set_Whole_Style.color, gui::rgb(155, 205, 255));
  EXPECT_TRUE(f.form1_panels.Set_Whole_Style_drag_auto) << "the panel's choices are left in arrangement mode";
  // With every width box filled the selection widths are checked: 300 -> 240, 157 -> 156 (the
  // panel opened again from its menu).
  f.form1_sets.Set_Whole_Style.visible = true;
  f.form1_filter.Edit20.set_text("200");
  f.form1_filter.Edit21.set_text("300");
  f.form1_panels.Panel30.click();
  EXPECT_EQ(f.form1_filter.Edit21.text(), "240");
  EXPECT_EQ(f.form1_panels.Edit42.text(), "156");
}
