// The start-up slot panel: the compact layout by the slots in use, the pattern colours, the
// designs, the panel colour of the scheme and the slot menu captions.
#include "ui/startup_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/settings_state.h"
#include "platform/platform.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm3.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "gui/layout.h"
#include "gui/widgets.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "ui/slot_mark.h"
#include "ui/startup_slots.h"

namespace fs = std::filesystem;

namespace {

// Drives the panel of thirty start-up slots and the settings panel against an in-memory State and
// checks the resulting widget fields; nothing is drawn on a screen. The fixture builds a fresh
// State with fixed window size, widths and design, and a test then sets further fields, calls one
// of the ui functions and reads positions, colours and flags back. Layout calls read the fields at
// the time of the call, so inputs have to be in place first. Tests that slide or wait replace the
// clock in the State, which lets them count pauses instead of sitting through them.
class SlotPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second argument asks for English; the captions expected in MenuCaptions depend on it.
    st = make_work_folder_state("startup_panel", true);
    auto& f1 = st->forms;
    f1.form1_window.client_w = 1200;
    f1.form1_window.client_h = 800;
    f1.form1_view.j_panel.left = f1.form1_toprow.KI_panel_1.left = 1004;  // 1000 pixels free
    f1.form1_toprow.Macro_Panel.left = 1;
    f1.form1_panels.design_combo.items.assign({"1", "2", "3", "4", "5"});
    // Index 0 is design 1, whose gaps of one pixel enter the sums in the layout tests.
    f1.form1_panels.design_combo.item_index = 0;
    st->app.Etaka = 17;
    st->settings.panel_width_set[0] = 110;  // the form's widths
    st->settings.panel_width_set[1] = 130;
  }
  // Makes slot n count as in use. That takes both parts: the file in the work folder and its
  // Windows path in the slot table. If the file is deleted afterwards the slot counts as empty
  // although its path is still stored.
  void registered(int n) {
    const std::string name = "slot" + std::to_string(n) + ".kzt";
    std::ofstream(st->plat.env.root + "/C/TOLVATEMP/" + name) << "end\n";
    st->slots.kidou_file[std::size_t(n)] = "C:\\TOLVATEMP\\" + name;
  }
  // Slots are numbered from 1 in rows of ten, so n, n + 10 and n + 20 share a column: 3, 13 and 23
  // are column 3. The reference reaches into the State, so a bevel set through it is what the next
  // layout call sees.
  gui::Panel& button(int n) { return ui::slot_button(*st, n); }
  std::unique_ptr<State> st;
};

TEST_F(SlotPanel, CompactLayoutShowsTheRowsAndColumnsInUse) {
  registered(2);
  registered(15);
  registered(27);
  fs::remove(st->plat.env.root + "/C/TOLVATEMP/slot27.kzt");  // deleted: counts as unregistered
  // Slot 15 is the highest one still in use. It lies in row 2, column 5, so the layout becomes two
  // rows of five; slot 27 would have forced a third row.
  ui::Macro_panel_size_set(*st);
  EXPECT_TRUE(button(11).visible);
  EXPECT_FALSE(button(21).visible) << "two rows";
  EXPECT_FALSE(button(25).visible);
  EXPECT_FALSE(button(6).visible) << "column 6 hidden: five columns";
  EXPECT_FALSE(button(16).visible);
  // Design 1: X 1, Y 1, Z 1, T 1; W0 110 fits (1000 / 5 - 1 = 199).
  EXPECT_EQ(button(1).width, 110);
  // Column pitch is width plus gap, 110 + 1 = 111: column 2 starts at 112 and column 5 at 1 + 4 *
  // 111 = 445.
  EXPECT_EQ(button(2).left, 1 + 110 + 1);
  EXPECT_EQ(button(5).left, 1 + 4 * 111);
  EXPECT_EQ(button(11).top, 1 + 16 + 1);
  const auto& p = st->forms.form1_toprow.Macro_Panel;
  // The panel ends one pixel past its last column, 445 + 110 + 1 = 556, and one pixel below its
  // last row, 1 + 16 + 1 + 16 + 1 = 35.
  EXPECT_EQ(p.width, button(5).left + 110 + 1);
  EXPECT_EQ(p.height, 2 * 16 + 2 + 1);

  // The pressed slot's column is wider in all three rows.
  button(13).bevel_outer = gui::bvLowered;
  ui::Macro_panel_size_set(*st);
  // Slot 23 is in a hidden row but is widened too, because the width belongs to the column and not
  // to the single button.
  for (int n : {3, 13, 23}) EXPECT_EQ(button(n).width, 130) << n;
  // Columns to the right shift by the extra width: column 3 starts at 1 + 2 * 111 = 223, so column
  // 4 moves from 334 to 223 + 131 = 354.
  EXPECT_EQ(button(4).left, button(3).left + 130 + 1);

  // Fitted widths: a negative height setting.
  st->app.Etaka = -17;
  // Raised again so that no column takes the wide setting; the five columns then share the 1000
  // pixels evenly, 1000 / 5 - 1 = 199. The sign selects the fitting, and the button height stays
  // 16 as with +17.
  button(13).bevel_outer = gui::bvRaised;
  ui::Macro_panel_size_set(*st);
  EXPECT_EQ(button(1).width, 199);
  EXPECT_EQ(button(1).height, 16);
}

// With slot 1 alone in use the panel does not shrink to a single button. Slot 3 keeps its visible
// flag, yet the panel's width ends one pixel after column 2, so the width is what limits the view
// to two columns.
TEST_F(SlotPanel, NoSlotBeyondTheFirstGivesThreeRowsOfTwo) {
  registered(1);
  ui::Macro_panel_size_set(*st);
  EXPECT_TRUE(button(21).visible);
  EXPECT_TRUE(button(3).visible) << "column 3 is not hidden";
  EXPECT_EQ(st->forms.form1_toprow.Macro_Panel.width, button(2).left + button(2).width + 1);
}

TEST_F(SlotPanel, PatternsAndThePressedButton) {
  auto& f3 = st->forms.form3;
  const gui::Color A = gui::rgb(10, 20, 30), B = gui::rgb(40, 50, 60);
  f3.p_pa1.color = A;
  f3.p_ve6.color = B;
  auto& f1 = st->forms;
  f1.form1_modes.ComboBox4.item_index = 14;
  f1.form1_panels.design_color.item_index = 1;  // 千鳥
  // A lowered button takes a colour of its own, neither of the two pattern colours, so slot 7
  // stays recognisable within the pattern.
  button(7).bevel_outer = gui::bvLowered;
  ui::kcolor_set(*st);
  // The colour follows the parity of row plus column, counted from 0. Slot 12 is row 1, column 1,
  // sum 2, and gets A; slot 11 is row 1, column 0, sum 1, and gets B; slot 21, sum 2, is A again.
  EXPECT_EQ(button(1).color, A);
  EXPECT_EQ(button(12).color, A);
  EXPECT_EQ(button(11).color, B);
  EXPECT_EQ(button(2).color, B);
  EXPECT_EQ(button(21).color, A);
  EXPECT_NE(button(7).color, A);
  EXPECT_NE(button(7).color, B);
  f1.form1_panels.design_color.item_index = 2;  // 同色
  ui::kcolor_set(*st);
  for (int n : {1, 2, 11, 12, 30}) EXPECT_EQ(button(n).color, A) << n;
}

TEST_F(SlotPanel, IdleAndThePanelColourOfTheScheme) {
  auto& f1 = st->forms;
  struct Case {
    int scheme;
    gui::Color panel;
  } cases[] = {{4, gui::rgb(0, 0, 0)}, {14, gui::rgb(155, 0, 0)}, {0, gui::rgb(0, 0, 200)}, {15, gui::clBlack}};
  // Neighbouring cases expect different colours, so a reset that left the previous colour standing
  // would fail from the second case on.
  for (const auto& c : cases) {
    f1.form1_modes.ComboBox4.item_index = c.scheme;
    ui::Emac_reset(*st);
    EXPECT_EQ(f1.form1_toprow.Macro_Panel.color, c.panel) << c.scheme;
  }
  // The keep-pressed marker keeps the pressed button; without it every button is idle.
  ui::kidou_set_j(*st, 12);
  // The marker is the caption of the panel itself: a single space holds the button down, while an
  // empty caption lets the reset raise it.
  f1.form1_toprow.Macro_Panel.caption = " ";
  ui::Emac_reset(*st);
  EXPECT_EQ(button(12).bevel_outer, gui::bvLowered);
  f1.form1_toprow.Macro_Panel.caption.clear();
  ui::Emac_reset(*st);
  EXPECT_EQ(button(12).bevel_outer, gui::bvRaised);
}

TEST_F(SlotPanel, Designs) {
  auto& f1 = st->forms;
  // Designs count from 1 and the combo from 0. A number past the last design is brought down to
  // it: 9 gives design 5, index 4.
  EXPECT_EQ(ui::set_design(*st, 9), 5);
  EXPECT_EQ(f1.form1_panels.design_combo.item_index, 4);
  EXPECT_EQ(f1.form1_panels.Design_panel.font.color, gui::rgb(205, 255, 255));
  EXPECT_EQ(st->forms.form3.design_combo.color, gui::rgb(205, 255, 255));
  // Design 5 has no gaps and bevel width 1, also for the action buttons.
  registered(12);
  ui::kidou_set_j(*st, 12);
  // A click steps to the next design and lays the panel out again. Slot 12 was pressed beforehand
  // so that the test can see its bevel and its wide column, 130, survive the step.
  ui::Design_panelClick(*st);
  EXPECT_EQ(f1.form1_panels.design_combo.item_index, 0) << "after the last design comes the first";
  EXPECT_EQ(button(12).bevel_outer, gui::bvLowered) << "a design change keeps the pressed slot";
  EXPECT_EQ(button(12).width, 130);
  // The combo's click handler applies the index it finds, so the index is set before the call.
  f1.form1_panels.design_combo.item_index = 4;
  ui::design_comboClick(*st);
  EXPECT_EQ(button(1).bevel_width, 1);
  EXPECT_EQ(f1.form1_build.Button1.bevel_width, 1);
  EXPECT_EQ(f1.form1_build.Button8.bevel_width, 1);
  EXPECT_EQ(button(2).left, button(1).left + button(1).width);
}

// Records the panel at every pause of the slide.
struct SlideClock : platform::ManualClock {
  // Not owned. It has to point at the panel before the first pause, since sleep_ms reads through
  // it.
  const gui::Panel* panel = nullptr;
  std::vector<std::array<int, 3>> seen;  // height, top, visible
  // The base call comes first so that slept_ms keeps counting; the snapshot then records what a
  // user would see during this pause.
  void sleep_ms(std::uint32_t ms) override {
    ManualClock::sleep_ms(ms);
    seen.push_back({panel->height, panel->top, panel->visible ? 1 : 0});
  }
};

TEST_F(SlotPanel, SlideKeepsTheBottomEdgeAndLeavesSizeAndPlace) {
  auto& f1 = st->forms;
  auto& p = f1.form1_toprow.Macro_Panel;
  p.set_bounds(1, 700, 560, 61);
  p.visible = true;
  auto clock = std::make_unique<SlideClock>();
  // The reference is taken before ownership passes to the State. It stays valid as long as this
  // clock remains installed there.
  SlideClock& c = *clock;
  c.panel = &p;
  st->plat.clock = std::move(clock);
  // Mode 3 slides the panel away and mode 4, further down, brings it back. The 50 pauses add up to
  // 200 ms, 4 ms on average.
  ui::kidou_apear(*st, 3);
  ASSERT_EQ(c.seen.size(), 50u);
  EXPECT_EQ(c.slept_ms, 200u);
  EXPECT_EQ(c.seen.front()[0], 61);
  // 61 * 0.02^0.2 = 27.9
  EXPECT_EQ(c.seen.back()[0], 28);
  for (const auto& s : c.seen) {
    // Height and top change together: 61 + 700 = 761 at the first pause and 28 + 733 = 761 at the
    // last.
    EXPECT_EQ(s[0] + s[1], 761) << "the bottom edge stays";
    EXPECT_EQ(s[2], 1) << "shown until the end";
  }
  // Equal neighbours are allowed because heights are whole pixels: a drop of 33 pixels over 49
  // steps has to repeat some of them.
  for (std::size_t i = 1; i < c.seen.size(); ++i) EXPECT_LE(c.seen[i][0], c.seen[i - 1][0]);
  EXPECT_FALSE(p.visible);
  // The slide stops at 28 pixels, not at zero, and hiding does the rest. Afterwards the full
  // bounds must be back, or the next slide and the toggle's placement would start from the
  // shrunken panel.
  EXPECT_EQ(p.height, 61);
  EXPECT_EQ(p.top, 700);
  EXPECT_EQ(p.width, 560);
  EXPECT_TRUE(f1.form1_solver.BitBtn_KHYOUJI_1.enabled);
  // Emptied so that the second slide is counted on its own; the same clock stays in use.
  c.seen.clear();
  ui::kidou_apear(*st, 4);
  ASSERT_EQ(c.seen.size(), 50u);
  // The way back runs the heights in the opposite direction, from 28 up to 61.
  EXPECT_EQ(c.seen.front()[0], 28);
  EXPECT_EQ(c.seen.front()[2], 1) << "visible after the first step";
  EXPECT_EQ(c.seen.back()[0], 61);
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.top, 700);
  EXPECT_EQ(p.height, 61);
}

TEST_F(SlotPanel, ToggleButtonSlidesThePanelAndStandsAboveIt) {
  auto& f1 = st->forms;
  auto& p = f1.form1_toprow.Macro_Panel;
  p.set_bounds(1, 700, 560, 61);
  p.visible = true;
  f1.form1_coords.BitBtn_ueue.visible = true;
  f1.form1_params.Batch_Panel.visible = false;
  f1.form1_solver.BitBtn_KHYOUJI_1.height = 22;
  // Connects the toggle button's on_click, which the test calls below in place of a mouse click.
  ui::attach_startup_panel(*st);
  // The clicks slide the panel, and a manual clock spares the test the real pauses.
  st->plat.clock = std::make_unique<platform::ManualClock>();
  st->script.run.panel_lock = 1;
  f1.form1_solver.BitBtn_KHYOUJI_1.on_click();
  EXPECT_TRUE(p.visible) << "nothing while a run holds the panels";
  st->script.run.panel_lock = 0;
  f1.form1_solver.BitBtn_KHYOUJI_1.on_click();
  EXPECT_FALSE(p.visible);
  EXPECT_TRUE(f1.form1_solver.BitBtn_KHYOUJI_1.visible);
  // The toggle stands 12 pixels above the slot panel: 700 - 22 - 12 = 666. The hidden panel's top
  // still serves as the reference, and kinkyuu_panel_ST sits another 35 higher, at 631.
  EXPECT_EQ(f1.form1_solver.BitBtn_KHYOUJI_1.top, 700 - 22 - 12);
  EXPECT_EQ(f1.form1_view.kinkyuu_panel_ST.top, 700 - 22 - 12 - 35);
  f1.form1_solver.BitBtn_KHYOUJI_1.on_click();
  EXPECT_TRUE(p.visible);
  // Above a shown batch panel; hidden with the view buttons outside the heat-exchanger edition.
  f1.form1_params.Batch_Panel.visible = true;
  f1.form1_params.Batch_Panel.top = 500;
  f1.form1_coords.BitBtn_ueue.visible = false;
  ui::macro_panel_hyouji(*st, -1);
  EXPECT_EQ(f1.form1_solver.BitBtn_KHYOUJI_1.width, 29);
  // The shown batch panel at 500 replaces the slot panel at 700 as the reference, giving 466. The
  // position is set even though the button ends up hidden.
  EXPECT_EQ(f1.form1_solver.BitBtn_KHYOUJI_1.top, 500 - 22 - 12);
  EXPECT_FALSE(f1.form1_solver.BitBtn_KHYOUJI_1.visible);
}

// Counts the callback's calls. It is shared by the tests of this process, so a test that checks it
// sets it to 0 first.
int placed = 0;
// Passed to kidou_macClick as the step that places the settings panel. It records the call and
// shows the panel, without computing a position.
void place_for_test(State& s) {
  ++placed;
  s.forms.form1_sets.Set_Whole_Style.visible = true;
}

TEST_F(SlotPanel, SettingsPanelOpensOnlyWithTheViewButtons) {
  auto& f1 = st->forms;
  auto clock = std::make_unique<platform::ManualClock>();
  auto& c = *clock;
  st->plat.clock = std::move(clock);
  placed = 0;
  f1.form1_coords.BitBtn_ueue.visible = false;
  f1.form1_toprow.Macro_Panel.visible = false;
  // With the view buttons hidden the click ends before it has any effect checked here: no
  // placement, and the slot panel stays hidden.
  ui::kidou_macClick(*st, &place_for_test);
  EXPECT_EQ(placed, 0);
  EXPECT_FALSE(f1.form1_toprow.Macro_Panel.visible);
  f1.form1_coords.BitBtn_ueue.visible = true;
  f1.form1_solver.a_panel.visible = true;
  f1.form1_panels.Panel35.bevel_outer = gui::bvLowered;
  f1.form1_panels.mp_on_of.visible = true;
  ui::kidou_macClick(*st, &place_for_test);
  EXPECT_EQ(placed, 1);
  EXPECT_TRUE(f1.form1_toprow.Macro_Panel.visible);
  EXPECT_FALSE(f1.form1_solver.a_panel.visible);
  // A lower bound, which leaves room for other pauses on the same clock.
  EXPECT_GE(c.slept_ms, 1000u) << "a second's wait after the solver panel closes";
  EXPECT_EQ(f1.form1_sets.Set_Whole_Style.color, gui::rgb(0, 0, 90));
  EXPECT_EQ(f1.form1_panels.Panel35.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_panels.Panel35.color, gui::rgb(205, 220, 255));
  EXPECT_EQ(f1.form1_panels.Panel83.color, gui::rgb(255, 215, 215));
  EXPECT_EQ(f1.form1_panels.Design_panel.color, gui::rgb(20, 20, 20));
  EXPECT_FALSE(f1.form1_panels.mp_on_of.visible);
}

TEST_F(SlotPanel, SettingsPanelLeavesArrangementModeAndIsLaidOutAndColoured) {
  auto& f1 = st->forms;
  st->plat.clock = std::make_unique<platform::ManualClock>();
  int vista = 0;
  // Counts the hook's calls in the tag of Panel60, which is read back right after the first click.
  // The second click at the end therefore does not disturb the expected count of 1.
  st->settings.slots.vista_check = [](State& s, std::int32_t) { ++s.forms.form1_panels.Panel60.tag; };
  f1.form1_panels.Panel60.tag = 0;
  f1.form1_coords.BitBtn_ueue.visible = true;
  f1.form1_panels.Set_Whole_Style_drag_auto = true;  // left so by the close button
  f1.form1_modes.ComboBox4.item_index = 14;
  f1.form1_panels.Panel45.width = 300;
  f1.form1_panels.Panel81.height = 20;
  f1.form1_toprow.gokan_c.color = gui::clWhite;
  // Disabled here, and grey text below, so that the later checks prove that opening the panel
  // changes them.
  f1.form1_panels.Location_Teikei.enabled = f1.form1_read.Front_Adv_Keikoku.enabled = false;
  f1.form1_panels.Edit24.font.color = gui::rgb(150, 150, 150);
  ui::kidou_macClick(*st, &place_for_test);
  vista = f1.form1_panels.Panel60.tag;
  EXPECT_FALSE(f1.form1_panels.Set_Whole_Style_drag_auto) << "a click on the panel's choices acts again";
  // The group frames take their colours.
  const std::pair<gui::Control*, gui::Color> colours[] = {
      {&f1.form1_panels.Panel29, gui::rgb(215, 215, 255)}, {&f1.form1_panels.Panel21, gui::rgb(205, 225, 255)},
      {&f1.form1_panels.Panel45, gui::rgb(200, 0, 0)},     {&f1.form1_panels.Panel81, gui::rgb(250, 220, 220)},
      {&f1.form1_panels.Panel82, gui::rgb(245, 225, 225)}, {&f1.form1_panels.Panel69, gui::rgb(30, 30, 30)},
      {&f1.form1_panels.Panel54, gui::rgb(60, 60, 60)},    {&f1.form1_panels.Panel30, gui::rgb(205, 205, 250)}};
  for (const auto& [c, colour] : colours) EXPECT_EQ(c->color, colour) << c->name();
  EXPECT_EQ(f1.form1_panels.Panel69.caption, "節点・要素セット パネル");
  // Layout: the drawing group at 5 with its two rows 22 apart, combos 1 px right of the labels
  // reaching the group's edge less 2; Design_panel's row at 78 with Panel83's one row above.
  EXPECT_EQ(f1.form1_panels.Panel45.top, 5);
  EXPECT_EQ(f1.form1_panels.Panel81.left, 2);
  EXPECT_EQ(f1.form1_panels.Panel81.width, 116);
  EXPECT_EQ(f1.form1_panels.Panel82.top - f1.form1_panels.Panel81.top, 22);
  EXPECT_EQ(f1.form1_panels.ik_idou.left, 2 + 116 + 1);
  // The combo fills what the label leaves of the group: it starts at 119 and ends at 300 - 2 =
  // 298, so it is 179 wide.
  EXPECT_EQ(f1.form1_panels.ik_idou.left + f1.form1_panels.ik_idou.width, 300 - 2);
  EXPECT_EQ(f1.form1_panels.m_idou.left, f1.form1_panels.ik_idou.left);
  EXPECT_EQ(f1.form1_panels.Design_panel.top, 78);
  EXPECT_EQ(f1.form1_panels.design_combo.top, 78);
  EXPECT_LT(f1.form1_panels.Panel83.top, 78);
  EXPECT_EQ(f1.form1_panels.Panel83.top + f1.form1_panels.Panel83.height + 2, 78);
  EXPECT_EQ(f1.form1_filter.combo_sentaku_num.width, 45);
  EXPECT_EQ(f1.form1_panels.Combo_kankaku.width, 45);
  EXPECT_EQ(f1.form1_panels.Combo_kankaku.left - (f1.form1_filter.combo_sentaku_num.left + 45), 2);
  // Top to bottom: Panel71, Panel69, hojyo_set_panel, Panel54, Panel21.
  const gui::Control* order[] = {&f1.form1_panels.Design_panel, &f1.form1_panels.Panel71, &f1.form1_panels.Panel69, &f1.form1_panels.hojyo_set_panel, &f1.form1_panels.Panel54,
                                 &f1.form1_panels.Panel21};
  // Compares each group with the one above it and asks for at least 2 pixels between them,
  // starting from Design_panel at 78.
  for (std::size_t k = 1; k < std::size(order); ++k)
    EXPECT_GE(order[k]->top, order[k - 1]->top + order[k - 1]->height + 2) << order[k]->name();
  EXPECT_EQ(f1.form1_sets.Set_Whole_Style.top, f1.form1_panels.hojyo_set_panel.top);
  EXPECT_EQ(f1.form1_panels.Panel21.height, 63);
  EXPECT_EQ(f1.form1_panels.View_touroku_win.height, 56);
  EXPECT_EQ(f1.form1_panels.j_onof_p.height, 56);
  // The outer panel is fitted round its contents, 5 pixels below Panel21 and 6 to the right of
  // Combo_kankaku, so both must have their final place before it is sized.
  EXPECT_EQ(f1.form1_sets.Set_Whole_Style.height, f1.form1_panels.Panel21.top + 63 + 5);
  EXPECT_EQ(f1.form1_sets.Set_Whole_Style.width, f1.form1_panels.Combo_kankaku.left + 45 + 6);
  EXPECT_TRUE(f1.form1_toprow.gokan_c.visible) << "shown while gokan_c is white";
  EXPECT_TRUE(f1.form1_panels.Panel54.visible);
  // The width boxes.
  // The width boxes: the designed widths, widened where a caption needs more (the Japanese
  // caption of the script panel group is wider than 114).
  EXPECT_GE(f1.form1_panels.Panel41.width, 114);
  EXPECT_EQ(f1.form1_panels.Panel41.top, 4);
  // Integer arithmetic: 114 / 3 + 3 = 41 is the least width, and Edit26 follows whatever width
  // results.
  EXPECT_GE(f1.form1_panels.Panel42.width, 114 / 3 + 3);
  EXPECT_EQ(f1.form1_panels.Edit26.width, f1.form1_panels.Panel42.width);
  EXPECT_EQ(f1.form1_panels.teikei_setp.width, 132);
  // The groups are chained by their actual widths with 5 pixels between them, so a Panel41 widened
  // for its caption pushes teikei_setp and Panel27 to the right.
  EXPECT_EQ(f1.form1_panels.teikei_setp.left, f1.form1_panels.Panel41.left + f1.form1_panels.Panel41.width + 5);
  EXPECT_EQ(f1.form1_panels.Panel27.width, 120);
  EXPECT_EQ(f1.form1_panels.Panel27.left, f1.form1_panels.teikei_setp.left + 132 + 5);
  // Used for measuring text, so one pixel is enough.
  gui::Canvas canvas(1, 1);
  for (const gui::Panel* label : {&f1.form1_panels.Panel41, &f1.form1_panels.Panel42, &f1.form1_panels.teikei_setp,
                                  &f1.form1_panels.Panel27, &f1.form1_panels.Panel69, &f1.form1_panels.Panel83}) {
    canvas.font.name = label->font.name;
    canvas.font.size = label->font.size;
    // The caption must fit between the bevels, which take their width on both sides. It is
    // measured in the label's own font and in the form in which it is shown.
    EXPECT_LE(canvas.text_width(gui::shown_caption(label->caption)), label->width - 2 * label->bevel_width) << label->name();
  }
  // The rows at the right start beside the width groups.
  EXPECT_GE(f1.form1_panels.Panel83.left, f1.form1_panels.Panel29.left + f1.form1_panels.Panel29.width);
  // 7. Enabled and coloured by the scheme; the information window's labels set.
  EXPECT_TRUE(f1.form1_panels.Location_Teikei.enabled);
  EXPECT_TRUE(f1.form1_read.Front_Adv_Keikoku.enabled);
  EXPECT_EQ(f1.form1_panels.Location_Teikei.font.color, gui::rgb(50, 50, 50));
  EXPECT_EQ(f1.form1_panels.Edit24.font.color, gui::clBlack);
  EXPECT_EQ(f1.form1_panels.Panel41.color, core::RColor_P3(14));
  EXPECT_EQ(f1.form1_panels.Panel41.font.color, gui::clWhite);
  EXPECT_EQ(f1.form1_panels.Panel63.color, core::RColor_P(14));
  EXPECT_EQ(f1.form1_panels.panel_hikaku.color, core::RColor_P(14));
  EXPECT_EQ(vista, 1);
  // A compatibility box that is not white hides with its label.
  f1.form1_toprow.gokan_c.color = gui::clBlack;
  ui::kidou_macClick(*st, &place_for_test);
  EXPECT_FALSE(f1.form1_toprow.gokan_c.visible);
  EXPECT_FALSE(f1.form1_panels.Panel54.visible);
}

TEST_F(SlotPanel, EmergencyButtonPlacesTheToggleOnlyWhileTheSlotPanelIsHidden) {
  auto& f1 = st->forms;
  f1.form1_coords.BitBtn_ueue.visible = true;
  f1.form1_params.Batch_Panel.visible = false;
  f1.form1_toprow.Macro_Panel.top = 640;
  f1.form1_solver.BitBtn_KHYOUJI_1.height = 22;
  for (const bool shown : {true, false}) {
    f1.form1_toprow.Macro_Panel.visible = shown;
    // A position the placement would not produce here: 3 remaining afterwards shows that the click
    // left the button alone, while with the slot panel hidden it moves to 640 - 22 - 12 = 606.
    f1.form1_solver.BitBtn_KHYOUJI_1.top = 3;
    f1.form1_solver.BitBtn_KHYOUJI_1.visible = false;
    st->model.node_count = 500;  // the stop sequence runs
    // Cleared in both passes, so the check below sees the flag set by this click and not by the
    // one before.
    st->stop_flag = false;
    ui::kinkyuu_panel_R1Click(*st);
    EXPECT_TRUE(st->stop_flag);
    EXPECT_EQ(f1.form1_solver.BitBtn_KHYOUJI_1.top, shown ? 3 : 640 - 22 - 12) << "panel shown " << shown;
    EXPECT_EQ(f1.form1_solver.BitBtn_KHYOUJI_1.visible, !shown);
  }
}

TEST_F(SlotPanel, MenuCaptions) {
  auto& f1 = st->forms.form1_coords;
  f1.mp12.enabled = true;
  f1.mp3.enabled = false;
  ui::set_kidou_caption(*st, 12);
  // Slot 12 is column 2 of the middle row, hence 02 and Mid.; the star marks the slot passed in
  // the call.
  EXPECT_EQ(f1.Set_kidou12.caption, "&_02 Set Mid. *");
  EXPECT_EQ(f1.mp12.caption, "&_02 Mid. *");
  // For a disabled slot the Set entry shrinks to its number, while the mp entry keeps its row
  // name.
  EXPECT_EQ(f1.Set_kidou3.caption, "&_ 3");
  EXPECT_EQ(f1.mp3.caption, "&_03 Top ");
  // Slot 30 is column 10 of the bottom row. The test does not set its enabled flag, so the
  // expected text is chosen by the flag it finds.
  EXPECT_EQ(f1.Set_kidou30.caption, f1.mp30.enabled ? "&_10 Set Bot." : "&_10");
}

}  // namespace
