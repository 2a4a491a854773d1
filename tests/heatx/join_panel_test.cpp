// The main window's join panel through its clicks: off, ready, placed on either side, back to
// ready by a second click or the restore button, a refused placement, the join mode and the
// pipe smoothing option.
#include <gtest/gtest.h>

#include <string>

#include "core/model_tables.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/forms.h"
#include "heatx/join_rows.h"
#include "heatx/join_store.h"
#include "join_fixture.h"
#include "platform/platform.h"
#include "ui/join_panel.h"

namespace {

using namespace join_test;

bool lowered(const gui::Control& c) { return c.bevel_outer == gui::bvLowered; }

// The panel attached, the wall built and kept as the current model, the join mode given.
std::unique_ptr<State> panel_state(const char* mode) {
  auto st = join_state();
  ui::attach_join_panel(*st);
  build_body(*st, false);
  heatx::elem_node_keep(*st);
  st->forms.form1_build.ComboBox10.set_text(mode);
  // The restore button shows for a 12-series script; no run is in progress.
  st->forms.form1_build.naka.visible = true;
  st->forms.form1_params.torikomi.visible = true;  // in the import panel, as the capture shows it
  st->forms.form1_menus.migi.visible = st->forms.form1_menus.hida.visible = true;  // the placement buttons
  st->forms.form1_busy.Teisi.visible = st->forms.form1_busy.B_teisi.visible = false;
  return st;
}

struct PanelState {
  bool ticked, box_enabled, migi, hida;
  std::int32_t nodes;
};

PanelState state_of(const State& st) {
  const auto& f1 = st.forms;
  return {f1.form1_choices.CheckBox1.checked(), f1.form1_choices.CheckBox1.enabled, lowered(f1.form1_menus.migi), lowered(f1.form1_menus.hida), st.model.node_count};
}

void expect(const State& st, const PanelState& want, const std::string& step) {
  const PanelState got = state_of(st);
  EXPECT_EQ(got.ticked, want.ticked) << step;
  EXPECT_EQ(got.box_enabled, want.box_enabled) << step;
  EXPECT_EQ(got.migi, want.migi) << step;
  EXPECT_EQ(got.hida, want.hida) << step;
  EXPECT_EQ(got.nodes, want.nodes) << step;
}

TEST(JoinPanel, ThroughTheStateTable) {
  for (const char* mode : {"分離", "一体1"}) {
    auto st = panel_state(mode);
    auto& f1 = st->forms;
    const std::int32_t n = st->model.node_count;
    const std::int32_t placed = std::string(mode) == "分離" ? 2 * n : 2 * n - 5;  // the direct join merges its seam
    const Snapshot alone = snap(*st);
    // off -> ready
    f1.form1_choices.CheckBox1.set_checked(true);
    expect(*st, {true, true, false, false, n}, std::string(mode) + " tick");
    EXPECT_EQ(f1.form1_menus.migi.font.color, gui::clBlack);
    EXPECT_TRUE(f1.form1_params.torikomi_2.visible);
    // ready -> placed right -> placed left
    f1.form1_menus.migi.click();
    expect(*st, {true, false, true, false, placed}, std::string(mode) + " right");
    EXPECT_EQ(f1.form1_menus.migi.font.color, gui::clWhite);
    f1.form1_menus.hida.click();
    expect(*st, {true, false, false, true, placed}, std::string(mode) + " left");
    // placed -> ready by the same side
    f1.form1_menus.hida.click();
    expect(*st, {true, true, false, false, n}, std::string(mode) + " left again");
    EXPECT_EQ(snap(*st), alone) << first_difference(snap(*st), alone);
    // placed -> ready by the restore button
    f1.form1_menus.migi.click();
    f1.form1_build.naka.click();
    expect(*st, {true, true, false, false, n}, std::string(mode) + " restore");
    EXPECT_EQ(snap(*st), alone) << first_difference(snap(*st), alone);
    EXPECT_EQ(f1.form1_build.naka.font.color, gui::clGray);
    // ready -> off
    f1.form1_choices.CheckBox1.set_checked(false);
    expect(*st, {false, true, false, false, n}, std::string(mode) + " untick");
    EXPECT_EQ(f1.form1_menus.migi.font.color, gui::clGray);
    EXPECT_EQ(heatx::bcount_i(*st, 1, 1), 0);
    // Windows enabled again, emergency buttons hidden after every placement.
    EXPECT_TRUE(st->forms.form1_window.enabled);
    EXPECT_FALSE(f1.form1_view.kinkyuu_panel_R1.visible);
  }
}

// Ticking the box shows the comparison panel with what it compares: the grid filled for both
// models, the file-name title, the current and the taken data's names and the fin thickness
// panels.
TEST(JoinPanel, TickingShowsTheComparisonGridAndNames) {
  auto st = panel_state("分離");
  auto& b = st->forms.form1_build;
  auto& f1 = st->forms;
  f1.form1_menus.fname_genzai.caption = "wall";
  ASSERT_FALSE(f1.form1_params.torikomi_2.visible);
  f1.form1_choices.CheckBox1.set_checked(true);
  ASSERT_TRUE(f1.form1_params.torikomi_2.visible);
  for (const gui::Control* c : {static_cast<const gui::Control*>(&b.StringGrid2), static_cast<const gui::Control*>(&b.fname_t),
                                static_cast<const gui::Control*>(&f1.form1_menus.fname_genzai),
                                static_cast<const gui::Control*>(&b.fname_torikomi), static_cast<const gui::Control*>(&b.Fname_FT),
                                static_cast<const gui::Control*>(&b.fin_FT2)})
    EXPECT_TRUE(c->visible) << c->name();
  EXPECT_EQ(b.fname_torikomi.caption, "wall");
  EXPECT_EQ(b.StringGrid2.cell(0, 1), "現在");
  EXPECT_EQ(b.StringGrid2.cell(0, 2), "取込");
  EXPECT_EQ(b.StringGrid2.cell(2, 1), b.StringGrid2.cell(2, 2)) << "the body's lowest y of both models";
}

TEST(JoinPanel, RefusedPlacementLeavesTheModelAndTheBoxUsable) {
  auto st = panel_state("分離");
  auto& f1 = st->forms;
  f1.form1_choices.CheckBox1.set_checked(true);
  const Snapshot alone = snap(*st);
  // The current model's lowest row moved after it was kept: the placement's height check fails.
  st->model.node_xyz[1][2] = -0.5;
  st->plat.dialogs.shown.clear();
  f1.form1_menus.migi.click();
  expect(*st, {true, true, false, false, 25}, "refused");
  EXPECT_EQ(snap(*st), alone) << first_difference(snap(*st), alone) << "the kept model comes back";
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text.rfind("熱交高さを、取込データと同一設定にして下さい。", 0), 0u);
  // A later placement works.
  f1.form1_menus.migi.click();
  expect(*st, {true, false, true, false, 50}, "placed after a refusal");
}

TEST(JoinPanel, MismatchedGridRefusesBeforePlacing) {
  auto st = panel_state("一体");
  auto& f1 = st->forms;
  f1.form1_choices.CheckBox1.set_checked(true);
  f1.form1_build.StringGrid2.set_cell(2, 2, "3");
  st->plat.dialogs.shown.clear();
  f1.form1_menus.migi.click();
  expect(*st, {true, true, false, false, 25}, "refused by the check");
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "熱交下部高さが不一致です");
}

TEST(JoinPanel, NeverComputedDataAskFirst) {
  for (auto answer : {platform::Answer::No, platform::Answer::Yes}) {
    auto st = panel_state("一体");
    auto& f1 = st->forms;
    f1.form1_params.qv_time.font.color = gui::rgb(0, 128, 0);
    st->plat.dialogs.queued.push_back(answer);
    f1.form1_choices.CheckBox1.set_checked(true);
    EXPECT_EQ(f1.form1_choices.CheckBox1.checked(), answer == platform::Answer::Yes);
    EXPECT_EQ(heatx::bcount_i(*st, 1, 1), answer == platform::Answer::Yes ? 25 : 0);
  }
}

TEST(JoinPanel, UnavailablePanelOnlyColours) {
  auto st = panel_state("一体");
  auto& f1 = st->forms;
  f1.form1_params.torikomi.color = gui::rgb(128, 128, 128);
  f1.form1_choices.CheckBox1.set_checked(true);
  EXPECT_EQ(heatx::bcount_i(*st, 1, 1), 0) << "nothing taken";
  f1.form1_menus.migi.click();
  EXPECT_FALSE(lowered(f1.form1_menus.migi));
}

TEST(JoinPanel, JoinModeShowsThePipeDistance) {
  auto st = panel_state("一体");
  auto& f1 = st->forms.form1_build;
  const struct {
    const char* text;
    bool shown;
  } cases[] = {{"分離", false}, {"一体", true}, {"", true}};
  for (const auto& c : cases) {
    f1.ComboBox10.set_text(c.text);
    EXPECT_EQ(f1.Edit43.visible, c.shown) << c.text;
  }
}

TEST(JoinPanel, PipeSmoothingToggles) {
  auto st = panel_state("一体");
  auto& f1 = st->forms.form1_coords;
  auto& c = st->settings.color_tbl;
  c[22] = 100, c[23] = 50, c[24] = 10, c[34] = 10, c[35] = 20, c[36] = 30;
  ui::smoozClick(*st);
  EXPECT_EQ(f1.smooz.color, gui::clRed);
  EXPECT_EQ(f1.smooz.caption, "パイプ部スムージング有り");
  ui::smoozClick(*st);
  EXPECT_EQ(f1.smooz.color, gui::rgb(50, 40, 34));
  EXPECT_EQ(f1.smooz.caption, "パイプ部スムージングなし");
  ui::smoozClick(*st);
  EXPECT_EQ(f1.smooz.color, gui::clRed) << "twice from red is red again";
  EXPECT_EQ(f1.smooz.caption, "パイプ部スムージング有り");
}

}  // namespace
