// The comparison panel against a snapshot or a reference file, and the display modes of the
// parameter window.
#include "ui/param_compare.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/number_format.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_view.h"
#include "forms/TForm17.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/param_apply.h"
#include "ui/param_file.h"
#include "ui/param_menus.h"
#include "ui/param_state.h"

namespace {

const char* const kScript =
    "param_file,\"_cant_pa.txt\"\nconst,xa,1\nconst,xb,2\npara_change,\"k1\",xa\npara_change,\"k2\",xb\nend\n";

void build(State& st) {
  run_script(st, kScript);
  ui::Combo_to_jyousuu(st);
  ui::Combo_jyousuu_Shoki(st, false);
  run_script(st, kScript);
}

// A snapshot right after a build marks nothing; a changed item is tinted and shows its old
// value; the entry's row gets its "*".
TEST(ParamCompare, SnapshotMarksWhatChanged) {
  auto st = make_test_state(200, true);
  auto& f1 = st->forms;
  auto& f17 = st->forms.form17;
  build(*st);
  f1.form1_para.sansho_para_panel.visible = true;
  st->plat.dialogs.queued = {platform::Answer::Yes};
  ui::set_hikaku(*st, "*");
  EXPECT_EQ(f1.form1_params.hikaku_combo.text(), "* Parametor Check *");
  EXPECT_EQ(f1.form1_params.hikaku_combo.color, core::RColor(255, 230, 255));
  EXPECT_FALSE(f17.StringGridc.visible);
  EXPECT_EQ(ui::para_henka_check(*st, 0, 0), 0);
  // Entry 2 changed to 5 and built again.
  f1.form1_para.para_combo.item_index = 2;
  ui::Combo_set(*st);
  f1.form1_coords.Edit1.set_text("5");
  ui::Combo_to_jyousuu(*st);
  EXPECT_EQ(ui::para_henka_check(*st, 0, 2), 1);
  EXPECT_EQ(f17.StringGridc.cell(0, 1), "*");
  EXPECT_EQ(f17.StringGridc.cell(0, 0), "");
  EXPECT_EQ(f1.form1_params.ha01.text(), "2");
  EXPECT_EQ(f1.form1_params.ha01.color, core::RColor(255, 200, 200));
  // The end of the comparison.
  ui::sansho_clear(*st);
  EXPECT_FALSE(f1.form1_para.sansho_para_panel.visible);
  EXPECT_EQ(f1.form1_params.hikaku_combo.text(), "Copmare the Parameters");
  EXPECT_EQ(st->param.itarget, -1);
}

// A reference file with the same values marks nothing, also for values with more digits than
// the file keeps; a value changed since is marked.
TEST(ParamCompare, AReferenceFileComparesAtItsPrecision) {
  auto st = make_work_folder_state("param_compare_file", true);
  auto& f1 = st->forms;
  run_script(*st, "param_file,\"_cant_pa.txt\"\nconst,xa,1.23456789\nconst,xb,2\npara_change,\"k1\",xa,xb\nend\n");
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\ref.inp";
  ASSERT_TRUE(ui::Write_combo_jyousuu(*st, 1));
  f1.form1_para.sansho_para_panel.visible = true;
  ui::set_hikaku(*st, "C:\\TOLVATEMP\\ref_cant_pa.txt");
  EXPECT_EQ(f1.form1_params.hikaku_combo.text(), "ref");
  f1.form1_para.para_combo.item_index = 1;
  EXPECT_EQ(ui::para_henka_check(*st, 0, 1), 0);
  EXPECT_EQ(f1.form1_params.ha01.color, gui::clWhite);
  // The name panel shows the current data's name: the same data is pink with red text.
  EXPECT_EQ(f1.form1_params.hikaku_panel.color, core::RColor(255, 225, 225));
  st->script.param_window.para_item_value[1][2] = 3;
  EXPECT_EQ(ui::para_henka_check(*st, 0, 1), 1);
  EXPECT_EQ(f1.form1_params.ha02.color, core::RColor(255, 200, 200));
  EXPECT_EQ(f1.form1_params.ha01.color, gui::clWhite);
}

// Panel26: nothing without entries; then para_nomi, para_tomo, para_nomi; the face colour of a
// scheme triple.
TEST(ParamCompare, Panel26SwitchesTheDisplayModes) {
  EXPECT_EQ(ui::panel26_face(150, 100, 20), core::RColor(210, 180, 180));
  auto st = make_test_state(200, true);
  auto& f1 = st->forms;
  auto& f17 = st->forms.form17;
  f1.form1_coords.BitBtn_hida.visible = true;
  ui::Panel26Click(*st);
  EXPECT_FALSE(f1.form1_menus.para_nomi.checked || f1.form1_menus.para_tomo.checked);
  run_script(*st, "const,xa,1\ntemp,t,1\npara_change,\"k1\",xa\nend\n");
  f17.hide();
  ui::Panel26Click(*st);
  EXPECT_TRUE(f1.form1_menus.para_nomi.checked);
  EXPECT_FALSE(f1.form1_menus.para_tomo.checked);
  EXPECT_TRUE(f17.visible);
  EXPECT_EQ(f1.form1_view.Panel26.bevel_outer, gui::bvLowered);
  ui::Panel26Click(*st);
  EXPECT_TRUE(f1.form1_menus.para_tomo.checked);
  EXPECT_EQ(f1.form1_view.Panel26.font.color, core::RColor(0, 0, 200));
  ui::Panel26Click(*st);
  EXPECT_TRUE(f1.form1_menus.para_nomi.checked);
  ui::para_nashiClick(*st);
  EXPECT_FALSE(f17.visible);
  EXPECT_TRUE(f1.form1_menus.para_nashi.checked);
  // The repeat mode needs the window's save button; switched on it shows the window beside.
  f17.save.visible = false;
  ui::k_setClick(*st);
  EXPECT_FALSE(f1.form1_params.k_set.checked);
  f17.save.visible = true;
  ui::k_setClick(*st);
  EXPECT_TRUE(f1.form1_params.k_set.checked);
  EXPECT_TRUE(f1.form1_menus.para_tomo.checked);
}

// The button's look follows the mode and the colour scheme: the scheme's dark accent on the
// triple's light face, blue text on it beside the model, the scheme's own text colour on its
// third accent alone; the parameter window's grid panel takes the face.
TEST(ParamCompare, Panel26LookFollowsTheModeAndTheScheme) {
  auto st = make_test_state(200, true);
  auto& f1 = st->forms;
  auto& tbl = st->settings.color_tbl;
  tbl[34] = 150;
  tbl[35] = 100;
  tbl[36] = 20;
  struct Case {
    int scheme;
    bool tomo, nomi;
    std::uint32_t text, face;
    int bevel;
  };
  const std::uint32_t light = core::RColor(210, 180, 180);
  const Case cases[] = {
      {8, false, false, core::RColor_P(8), light, gui::bvRaised},
      {3, false, false, core::RColor_P(3), light, gui::bvRaised},
      {8, true, false, core::RColor(0, 0, 200), light, gui::bvLowered},
      {8, false, true, core::RColor(155, 255, 255), core::RColor_P3(8), gui::bvLowered},
      {2, false, true, core::RColor(255, 195, 105), core::RColor_P3(2), gui::bvLowered},
      {3, false, true, gui::clWhite, core::RColor_P3(3), gui::bvLowered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scheme) + (c.tomo ? " tomo" : "") + (c.nomi ? " nomi" : ""));
    tbl[0] = c.scheme;
    f1.form1_menus.para_tomo.checked = c.tomo;
    f1.form1_menus.para_nomi.checked = c.nomi;
    ui::panel26_set(*st);
    const auto& p = f1.form1_view.Panel26;
    EXPECT_EQ(p.font.color, c.text);
    EXPECT_EQ(p.color, c.face);
    EXPECT_EQ(p.bevel_outer, c.bevel);
    EXPECT_EQ(f1.form17.GPanel.color, c.face);
  }
}

// The comparison panel's top: at least 3 pixels below the down-arrow button and at least the
// floor of the client height; with the exchanger panel shown, never lower than 1 pixel above it.
TEST(ParamCompare, PanelTopClearsTheArrowButtonAndTheExchangerPanel) {
  auto st = make_test_state(200, true);
  auto& f1 = st->forms;
  f1.form1_para.sansho_para_panel.visible = true;
  f1.form1_params.hikaku_combo.color = gui::clWhite;  // no comparison yet: the panel is 39 high
  f1.form1_params.hikaku_combo.height = 22;
  struct Case {
    int client_height, arrow_top;
    bool exchanger;
    int exchanger_top, top;
  };
  const Case cases[] = {
      {600, 144, false, 0, 180},  // the floor
      {600, 190, false, 0, 213},  // below the arrow (190 + 20 + 3)
      {400, 100, false, 0, 158},  // the floor of a low window
      {400, 150, false, 0, 173},
      {600, 144, true, 200, 160},  // clear of the exchanger panel (200 - 39 - 1)
      {600, 190, true, 230, 190},
      {600, 144, true, 400, 180},  // the exchanger panel far below changes nothing
  };
  for (const auto& c : cases) {
    f1.form1_window.height = c.client_height;
    f1.form1_coords.BitBtn_sita.top = c.arrow_top;
    f1.form1_coords.BitBtn_sita.height = 20;
    f1.form1_view.Qv_panel_B.visible = c.exchanger;
    f1.form1_view.Qv_panel_B.top = c.exchanger_top;
    ui::para_style(*st, 30);
    EXPECT_EQ(f1.form1_para.sansho_para_panel.height, 39);
    EXPECT_EQ(f1.form1_para.sansho_para_panel.top, c.top) << c.client_height << " " << c.arrow_top << " " << c.exchanger_top;
  }
}

}  // namespace
