#include "ui/area_panel.h"

#include <gtest/gtest.h>

#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_view.h"
#include "forms/forms.h"
#include "script/script_state.h"
#include "mesh/element_fixture.h"
#include "platform/platform.h"
#include "support/test_state.h"

namespace {

// A 2 x 2 x 2 cube (volume 8) of one hexahedron, selected by the filter bar.
std::unique_ptr<State> cube_state() {
  auto st = make_test_state(2000, false);
  fixture::unit_cube_nodes(*st);
  fixture::elem(*st, {1, 2, 3, 4, 5, 6, 7, 8});
  fixture::select_all(*st, 1);
  auto& f = st->forms;
  f.form1_params.taiseki_panel.items.assign({"面積", "体積"});
  f.form1_view.men_panel.items.assign({"1", "2", "3", "4", "5", "6"});
  f.form1_view.men_panel.item_index = 0;
  f.form1_view.men_panel.set_text("1");
  return st;
}

}  // namespace

TEST(AreaPanel, VolumeAndWeight) {
  auto st = cube_state();
  auto& f = st->forms;
  f.form1_params.taiseki_panel.set_text("体積");
  ui::taiseki_panelClick(*st);
  EXPECT_TRUE(f.form1_params.edit_Hijyuu.visible);
  EXPECT_FALSE(f.form1_view.men_panel.visible);
  EXPECT_EQ(f.form1_params.taiseki_label_1.caption, "寸法倍率    比重");
  f.form1_params.Edit_sunpouhi.set_text("2");
  f.form1_params.edit_Hijyuu.set_text("7.85");
  ui::keisan_voLClick(*st);
  EXPECT_EQ(f.form1_params.taiseki_hyouji.text(), "8.0000E+00");
  EXPECT_EQ(f.form1_params.Omosa_hyouji.text(), "6.2800E+01");
  EXPECT_EQ(f.form1_panels.keisan_voL.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f.form1_params.Edit_sunpouhi.color, gui::rgb(205, 255, 205));
  // A click into an input: ready again, results cleared.
  ui::taiseki_on(*st, false);
  EXPECT_EQ(f.form1_params.taiseki_hyouji.text(), "0");
  EXPECT_EQ(f.form1_params.Omosa_hyouji.text(), "0");
  EXPECT_EQ(f.form1_params.edit_Hijyuu.text(), "1");
  EXPECT_EQ(f.form1_panels.keisan_voL.bevel_outer, gui::bvRaised);
}

TEST(AreaPanel, AreaOfAFaceAndRefusals) {
  auto st = cube_state();
  auto& f = st->forms;
  f.form1_params.taiseki_panel.set_text("面積");
  ui::taiseki_panelClick(*st);
  EXPECT_FALSE(f.form1_params.edit_Hijyuu.visible);
  EXPECT_TRUE(f.form1_view.men_panel.visible);
  f.form1_params.Edit_sunpouhi.set_text("1/100");
  ui::keisan_voLClick(*st);
  EXPECT_EQ(f.form1_params.taiseki_hyouji.text(), "1.0000E-04");
  EXPECT_EQ(f.form1_params.Edit_sunpouhi.color, gui::rgb(255, 205, 255));
  EXPECT_EQ(f.form1_panels.keisan_voL.bevel_outer, gui::bvLowered);
  // The measured face number is shown in colour, its page pressed.
  for (const int face : {1, 2}) {
    ui::taiseki_on(*st, false);
    f.form1_view.men_panel.item_index = face - 1;
    ui::keisan_voLClick(*st);
    EXPECT_EQ(st->script.settings.men_disp_mode, face);
    EXPECT_EQ(f.form1_view.me1.bevel_outer, face == 1 ? gui::bvLowered : gui::bvRaised) << face;
    EXPECT_EQ(f.form1_view.me2.bevel_outer, face == 2 ? gui::bvLowered : gui::bvRaised) << face;
  }
  f.form1_view.men_panel.item_index = 0;
  // A negative factor: the message, nothing computed.
  ui::taiseki_on(*st, false);
  f.form1_params.Edit_sunpouhi.set_text("-1");
  ui::keisan_voLClick(*st);
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "入力（寸法倍率）が不適切です");
  EXPECT_EQ(f.form1_params.taiseki_hyouji.text(), "0");
  // A factor of 0 computes 0.
  f.form1_params.Edit_sunpouhi.set_text("0");
  ui::keisan_voLClick(*st);
  EXPECT_EQ(f.form1_params.taiseki_hyouji.text(), "0.0000E+00");
}

// Before the first script run the tables have never been written (no rows, not even an empty
// model): the calculate button of either measure finds no element and shows a zero total.
TEST(AreaPanel, CalculateBeforeAnyModelShowsZero) {
  auto st = make_window_start_state("area_panel_no_model", false);
  auto& f = st->forms;
  f.form1_params.taiseki_panel.items.assign({"面積", "体積"});
  f.form1_view.men_panel.items.assign({"1", "2", "3", "4", "5", "6"});
  f.form1_view.men_panel.item_index = 0;
  for (const char* measure : {"面積", "体積"}) {
    f.form1_params.taiseki_panel.set_text(measure);
    f.form1_params.taiseki_hyouji.set_text("");
    ui::keisan_voLClick(*st);
    EXPECT_EQ(f.form1_params.taiseki_hyouji.text(), "0.0000E+00") << measure;
  }
}
