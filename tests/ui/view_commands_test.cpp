#include "ui/view_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/app_state.h"
#include "core/coord_convert.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/view_state.h"
#include "forms/TForm1.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/load_refresh.h"
#include "script/messages.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "ui/attribute_colour.h"
#include "ui/script_window/script_window.h"
#include "ui/startup_slots.h"
#include "ui/view_control.h"
#include "view/axes.h"
#include "view/picture_state.h"
#include "view/projection.h"
#include "view/view_fixture.h"
#include "view/zoom.h"

namespace {

struct Views {
  std::unique_ptr<State> st = make_test_state(2000, false);
  Views() {
    ui::attach_view_commands(*st);
    ui::attach_view_control(*st);
    view_fixture::two_hex_cube(*st);
    st->settings.kaiten_step = 1;
    st->script.settings.kakudai_scale = 100;
    st->forms.form1.Button1.visible = true;
    st->forms.form1.Teisi.visible = false;
    st->forms.form1.B_teisi.visible = false;
    st->forms.form1.b_teisi_2.visible = false;
  }
  auto& rs() { return st->script.settings;
}
  auto& f1() { return st->forms.form1;
}
  auto& f7() { return st->forms.form7;
}
  void pick(gui::ComboBox& c, const std::string& text) {
    c.set_text(text);
    c.click();
  }
};

}  // namespace

TEST(ViewCommands, StepCombosTakeNumbersUpTo256AndShowThemPlainly) {
  struct Case {
    int k;
    const char* typed;
    double want;
    const char* shown;
  };
  const std::string long_text(10000, '9');
  const Case cases[] = {{2, "512.0", 256, "256"}, {1, "1.0", 1, "1"}, {3, "1.16", 1.16, "1.16"},
                        {1, "300", 256, "256"},   {2, "0.25", 0.25, "0.25"}, {1, "abc", 1, "abc"},
                        {2, long_text.c_str(), 256, "256"}};
  for (const Case& c : cases) {
    Views v;
    gui::ComboBox& box = c.k == 1 ? v.f1().ComboBox8 : c.k == 2 ? v.f1().idou_combo : v.f1().kakudai_combo;
    v.pick(box, c.typed);
    const double got = c.k == 1 ? v.st->settings.kaiten_step : c.k == 2 ? v.st->view.idou_step : v.st->view.kakudai_step;
    EXPECT_DOUBLE_EQ(got, c.want) << c.typed;
    EXPECT_EQ(box.text(), c.shown) << c.typed;
  }
  // The move step is remembered for the start-up slot in use.
  Views v;
  v.st->slots.kidou_step_tbl[0][0] = 3;
  v.pick(v.f1().idou_combo, "16.0");
  EXPECT_EQ(v.st->slots.kidou_step_tbl[0][3], 16);
  EXPECT_EQ(v.st->view.idou_step, 16);
  // A key in the zoom combo puts the step back: it cannot be typed.
  v.f1().kakudai_combo.set_text("7");
  int key = '7';
  v.f1().kakudai_combo.on_key_up(key, 0);
  EXPECT_EQ(v.f1().kakudai_combo.text(), "1.08");
}

TEST(ViewCommands, ArrowsStepThroughTheItems) {
  Views v;
  v.st->settings.kaiten_step = 0.3;  // no item: counts as index 0
  v.f1().BitBtn22.click();
  EXPECT_EQ(v.f1().ComboBox8.text(), "0.2");
  EXPECT_EQ(v.st->settings.kaiten_step, 0.2);
  v.st->settings.kaiten_step = 0.3;
  v.f1().BitBtn21.click();
  EXPECT_EQ(v.f1().ComboBox8.text(), "0.1");
  // The ends hold.
  v.f1().BitBtn21.click();
  EXPECT_EQ(v.f1().ComboBox8.item_index, 0);
  v.st->view.kakudai_step = 1.64;
  v.f1().BitBtn13.click();
  EXPECT_EQ(v.f1().kakudai_combo.item_index, 5);
  EXPECT_EQ(v.st->view.kakudai_step, 1.64);
  // Move: the status bar shows the new step.
  v.st->view.idou_step = 4;
  v.f1().BitBtn15.click();
  EXPECT_EQ(v.st->view.idou_step, 8);
  EXPECT_EQ(v.f1().StatusBar1.panels[2].text, "8.0");
  v.f1().BitBtn16.click();
  v.f1().BitBtn16.click();
  EXPECT_EQ(v.st->view.idou_step, 2);
}

TEST(ViewCommands, DisplaysSwitchTheModeFamily) {
  struct Case {
    int before;
    void (*click)(State&);
    int after;
    int numbers_bevel;
  };
  const Case cases[] = {{2, ui::elem_hClick, 12, -1},
                        {13, ui::node_hClick, 3, gui::bvRaised},
                        {-12, ui::node_h2Click, 2, gui::bvLowered},
                        {-3, ui::elem_hClick, 13, -1}};
  for (const Case& c : cases) {
    Views v;
    v.st->mesh.sel.disp_mode = c.before;
    c.click(*v.st);
    EXPECT_EQ(v.st->mesh.sel.disp_mode, c.after) << c.before;
    if (c.numbers_bevel >= 0) { EXPECT_EQ(v.st->forms.form4.v_bangou.bevel_outer, c.numbers_bevel); }
  }
}

TEST(ViewCommands, StandardViewsAndTheDrawingChoice) {
  Views v;
  v.f1().sokumen_v.click();
  EXPECT_EQ(v.rs().kaiten_y, -90);
  EXPECT_EQ(v.f7().Panel12.bevel_outer, gui::bvLowered);
  EXPECT_EQ(v.f7().Panel12.font.color, gui::clWhite);
  v.f1().jyoumen_v.click();
  EXPECT_EQ(v.rs().kaiten_x, -90);
  EXPECT_EQ(v.rs().kaiten_y, 0);
  v.f1().Set_Whole_Style.visible = true;  // the size settings panel, opened from its menu
  v.f1().ik_idou.item_index = 2;
  v.f1().ik_idou.click();
  EXPECT_TRUE(v.f1().fbyouga.checked);
  EXPECT_FALSE(v.f1().tbyouga.checked);
  EXPECT_FALSE(v.f1().nbyouga.checked);
}

// A standard view from the menu resets the view window first: the button marked before is raised
// in the colour the reset gives (p_ve6 with a task number, else p_ve3).
TEST(ViewCommands, MenuStandardViewsResetThePreviouslyMarkedButton) {
  for (int task : {1, 0}) {
    Views v;
    v.st->app.task_num_max = task;
    v.st->forms.form3.p_ve6.color = gui::rgb(10, 20, 30);
    v.st->forms.form3.p_ve3.color = gui::rgb(40, 50, 60);
    v.st->forms.form3.d_panel.color = gui::rgb(7, 8, 9);
    const gui::Color reset = task >= 1 ? gui::rgb(10, 20, 30) : gui::rgb(40, 50, 60);
    v.f1().sokumen_v.click();
    ASSERT_EQ(v.f7().Panel12.bevel_outer, gui::bvLowered);
    v.f1().jyoumen_v.click();
    EXPECT_EQ(v.f7().Panel12.bevel_outer, gui::bvRaised) << task;
    EXPECT_EQ(v.f7().Panel12.color, reset) << task;
    EXPECT_EQ(v.f7().Panel12.font.color, gui::clBlack) << task;
    EXPECT_EQ(v.f7().Panel09.bevel_outer, gui::bvLowered) << task;
    EXPECT_EQ(v.f7().Panel16.color, gui::rgb(7, 8, 9)) << task;
    v.f1().shoumen_v.click();
    EXPECT_EQ(v.f7().Panel09.bevel_outer, gui::bvRaised) << task;
    EXPECT_EQ(v.f7().Panel09.color, reset) << task;
    EXPECT_EQ(v.f7().Panel13.bevel_outer, gui::bvLowered) << task;
  }
}

// A projection that turns the view re-marks the registered views whose angles lie less than 1
// degree away in sum; exactly 1 is not marked.
TEST(ViewControl, ProjectionMarksRegisteredViewsWithinOneDegree) {
  struct Case {
    double x, y, z;
    bool marked;
  } cases[] = {{30.5, 0, 0, true}, {31, 0, 0, false}, {30.3, 0.3, -0.3, true}, {29.5, 0.5, 0, false}};
  for (const auto& c : cases) {
    Views v;
    ui::touroku_panel_reset(*v.st, 1);
    v.st->picture.view_table[3] = {0, 30000, 0, 0, 0, 0, 100000};
    v.rs().kaiten_x = c.x, v.rs().kaiten_y = c.y, v.rs().kaiten_z = c.z;
    ui::kaiten_Idou(*v.st);
    EXPECT_EQ(v.f7().Panel3.bevel_outer, c.marked ? gui::bvLowered : gui::bvRaised) << c.x << " " << c.y;
    EXPECT_EQ(v.f7().Panel3.font.color, c.marked ? gui::clWhite : gui::clBlack) << c.x << " " << c.y;
  }
}

TEST(ViewCommands, MenusMirrorBothDrawingChoices) {
  Views v;
  auto& f = v.f1();
  struct Case {
    int ik, m;
    bool n, t, fr, nm, fm;
  };
  const Case cases[] = {
      {0, 0, true, false, false, true, false},  {1, 1, false, true, false, false, true},
      {2, 0, false, false, true, true, false},  {-1, 2, false, false, false, false, false},
      {3, -1, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    f.ik_idou.item_index = c.ik;
    f.m_idou.item_index = c.m;
    core::call(*v.st, v.st->settings.slots.idou_byouga_set);
    EXPECT_EQ(f.nbyouga.checked, c.n) << c.ik;
    EXPECT_EQ(f.tbyouga.checked, c.t) << c.ik;
    EXPECT_EQ(f.fbyouga.checked, c.fr) << c.ik;
    EXPECT_EQ(f.nbyougam.checked, c.nm) << c.m;
    EXPECT_EQ(f.fbyougam.checked, c.fm) << c.m;
  }
  // The mouse-move combo mirrors its own menu alone.
  f.Set_Whole_Style.visible = true;  // the size settings panel, opened from its menu
  f.ik_idou.item_index = 0;
  f.m_idou.item_index = 1;
  f.m_idou.click();
  EXPECT_TRUE(f.fbyougam.checked);
  EXPECT_FALSE(f.nbyouga.checked) << "the zoom menu is left as it was";
}

TEST(ViewCommands, CentreButtonFitsOnlyWhenIdle) {
  Views v;
  v.st->view.idou_x = 7;
  v.f1().Teisi.visible = true;  // a script runs
  v.f1().BitBtn_chuo.click();
  EXPECT_EQ(v.st->view.idou_x, 7);
  v.f1().Teisi.visible = false;
  v.st->mesh.sel.disp_mode = 13;  // elements: every node of the two drawn cubes
  for (int i = 1; i <= 12; ++i) v.st->model.elem_draw_flag[std::size_t(i)][1] = 1;
  v.f1().BitBtn_chuo.click();
  EXPECT_DOUBLE_EQ(v.st->view.idou_x, 0.5);
  EXPECT_DOUBLE_EQ(v.st->view.idou_y, 0.5);
  EXPECT_GT(v.rs().kakudai_scale, 0);
  EXPECT_LE(v.rs().kakudai_scale, 100000);
}

// The centre button, "Auto_Focus Auto_Size" and a restored view with automatic focus all snap a
// centre coordinate smaller than the selection tolerance to 0; the centre button leaves the
// apply button raised in the colour dialog's panel colour.
TEST(ViewCommands, FittedCentresSnapToZeroBelowTheTolerance) {
  struct Case {
    double cx, cy;  // the centre of the drawn cubes
    double want_x, want_y;
  } cases[] = {{-0.002, 0.004, 0, 0}, {0.02, -0.009, 0.02, 0}, {-0.5, 0.5, -0.5, 0.5}};
  for (int path = 0; path < 3; ++path)
    for (const auto& c : cases) {
      Views v;
      v.st->mesh.sel.disp_mode = 13;
      auto& m = v.st->model;
      for (int i = 1; i <= 12; ++i) {
        m.elem_draw_flag[std::size_t(i)][1] = 1;
        m.node_xyz[std::size_t(i)][1] += c.cx - 0.5;
        m.node_xyz[std::size_t(i)][2] += c.cy - 0.5;
      }
      v.st->forms.form3.d_panel.color = gui::rgb(1, 2, 3);
      v.f7().Panel16.bevel_outer = gui::bvLowered;
      if (path == 0) {
        v.f1().BitBtn_chuo.click();
        EXPECT_EQ(v.f7().Panel16.color, gui::rgb(1, 2, 3));
        EXPECT_EQ(v.f7().Panel16.bevel_outer, gui::bvRaised);
      } else if (path == 1) {
        v.f1().AutoFocus1.click();
      } else {
        v.st->picture.view_table[2] = {0, 15000, 20000, 0, -1000000, -1000000, 0};
        ui::touroku_panel_reset(*v.st, 1);
        ui::Panel_reset_7(*v.st);
        v.f7().Panel2.click();
        ASSERT_EQ(v.rs().kaiten_x, 15);
      }
      EXPECT_NEAR(v.st->view.idou_x, c.want_x, 1e-12) << path << " " << c.cx;
      EXPECT_NEAR(v.st->view.idou_y, c.want_y, 1e-12) << path << " " << c.cy;
      if (c.want_x == 0) {
        EXPECT_EQ(v.st->view.idou_x, 0.0) << path;
      }
    }
}

TEST(ViewCommands, CylindricalRangeStaysWithinTheSystems) {
  Views v;
  auto& c = v.st->mesh.cyl_sys_count;
  c = {0, 0, 1, 1};
  for (int which = 0; which < 4; ++which) ui::cyl_arrow(*v.st, which);
  EXPECT_EQ(c[2], 1);
  EXPECT_EQ(c[3], 1);
  c = {0, 4, 2, 3};
  view::j_onof(*v.st);  // the combos show the stored numbers, which the arrows read
  ui::cyl_arrow(*v.st, 1);  // last + 1
  ui::cyl_arrow(*v.st, 1);  // held at 4
  EXPECT_EQ(c[3], 4);
  ui::cyl_arrow(*v.st, 3);
  ui::cyl_arrow(*v.st, 3);
  ui::cyl_arrow(*v.st, 3);  // first held at 4, last follows
  EXPECT_EQ(c[2], 4);
  EXPECT_EQ(c[3], 4);
  v.f1().Entou_Large.set_text("x9");  // not a number: back to the stored one first
  ui::cyl_arrow(*v.st, 0);
  EXPECT_EQ(c[3], 3);
  EXPECT_EQ(c[2], 3);
  EXPECT_EQ(v.f1().Entou_Large.text(), "3");
  v.f1().entou_small.set_text("1");
  v.f1().Entou_Large.set_text("junk");
  v.f1().entou_small.click();
  EXPECT_EQ(c[2], 1);
  EXPECT_EQ(c[3], 4);  // the count stands in for the unreadable text
}

TEST(ViewCommands, GravitySetsPickElements) {
  Views v;
  v.f1().combo_me.items.assign({"面", "要素", "*"});
  v.f1().men_setp.visible = true;  // the surface set panel, shown once the model has surface sets
  v.f1().combo_me.item_index = 0;
  v.pick(v.f1().Combo_men, "LOAD_GRAV");
  EXPECT_EQ(v.f1().combo_me.item_index, 1);
  v.f1().combo_me.item_index = 0;
  v.pick(v.f1().Combo_men, "GRAV");
  EXPECT_EQ(v.f1().combo_me.item_index, 0);
}

TEST(ViewControl, RotationButtonsStepAndSnap) {
  Views v;
  v.st->settings.kaiten_step = 2;
  v.rs().kaiten_x = 5.3;
  v.f7().BitBtn1.click();
  EXPECT_DOUBLE_EQ(v.rs().kaiten_x, 8);
  v.rs().kaiten_x = 5.3;
  v.f7().BitBtn4.click();
  EXPECT_DOUBLE_EQ(v.rs().kaiten_x, 4);
  v.f1().B_teisi.visible = true;  // a solver runs
  v.f7().BitBtn2.click();
  EXPECT_EQ(v.rs().kaiten_y, 0);
}

TEST(ViewControl, ApplyClampsTheScaleAndKeepsUntouchedValuesExact) {
  Views v;
  v.st->view.idou_x = 123.456;
  v.rs().kakudai_scale = 37.123456;
  v.rs().kaiten_y = 12.5;
  view::Kaiten(*v.st, v.rs().kaiten_x, v.rs().kaiten_y, v.rs().kaiten_z);
  EXPECT_EQ(v.f7().Edit4.text(), "123.4");
  v.f7().Panel16.click();
  EXPECT_EQ(v.st->view.idou_x, 123.456);
  EXPECT_EQ(v.rs().kakudai_scale, 37.123456);
  EXPECT_EQ(v.rs().kaiten_y, 13);  // snapped to the step
  EXPECT_EQ(v.f7().Panel16.bevel_outer, gui::bvLowered);
  struct Case {
    const char* typed;
    double want;
  };
  for (const Case& c : {Case{"0.05", 0.1}, Case{"20000", 10000}, Case{"250", 250}, Case{"2*3", 6}}) {
    v.f7().Edit6.set_text(c.typed);
    v.f7().Panel16.click();
    EXPECT_EQ(v.rs().kakudai_scale, c.want) << c.typed;
  }
  v.f7().Edit4.set_text("123.4");
  v.f7().Edit5.set_text("-7.25");
  v.f7().Panel16.click();
  EXPECT_EQ(v.st->view.idou_y, -7.25);  // typed values are taken as typed
}

TEST(ViewControl, RegisterAndRestoreThroughTheShownBank) {
  Views v;
  ui::touroku_panel_reset(*v.st, 2);
  EXPECT_EQ(v.f7().Panel1.caption, "登録7");
  EXPECT_EQ(v.f1().tr6.caption, "登録12");
  EXPECT_EQ(ui::shown_bank(*v.st), 2);
  v.rs().kaiten_x = -400, v.rs().kaiten_y = 30, v.rs().kaiten_z = 0;
  v.st->view.idou_x = 20000;
  v.st->plat.dialogs.queued = {platform::Answer::Yes};
  v.f1().t_Panel.visible = true;  // the view registration panel, opened from its menu
  v.f1().tr2.click();
  const auto& row = v.st->picture.view_table[8];
  EXPECT_EQ(row[1], -40000);
  EXPECT_EQ(row[2], 30000);
  EXPECT_EQ(row[4], 9999999);
  EXPECT_EQ(v.f7().Panel2.bevel_outer, gui::bvLowered);
  // No: nothing stored.
  v.st->plat.dialogs.queued = {platform::Answer::No};
  v.rs().kaiten_x = 10;
  v.f1().tr2.click();
  EXPECT_EQ(v.st->picture.view_table[8][1], -40000);
  // Restore from the button.
  v.rs().kaiten_x = v.rs().kaiten_y = 0;
  ui::Panel_reset_7(*v.st);
  v.f7().Panel2.click();
  EXPECT_EQ(v.rs().kaiten_x, -40);
  EXPECT_EQ(v.rs().kaiten_y, 30);
  EXPECT_DOUBLE_EQ(v.st->view.idou_x, 9999.999);
  EXPECT_EQ(v.f7().Panel2.bevel_outer, gui::bvLowered);
}

// The restored view's button shows pressed once the window is free again, also for a view
// almost straight from the front, which the angle match of the free window's reset does not mark.
TEST(ViewControl, RestoredFrontViewKeepsItsButtonPressed) {
  Views v;
  ui::touroku_panel_reset(*v.st, 2);
  v.st->picture.view_table[7] = {0, 50, 0, 0, 0, 0, 50000};
  ui::Panel_reset_7(*v.st);
  v.rs().kaiten_x = 30;
  v.f7().Panel1.click();
  EXPECT_DOUBLE_EQ(v.rs().kaiten_x, 0.05);
  EXPECT_EQ(v.f7().Panel1.bevel_outer, gui::bvLowered);
  EXPECT_EQ(v.f7().Panel1.font.color, gui::clWhite);
  EXPECT_EQ(v.f7().Panel2.bevel_outer, gui::bvRaised);
}

TEST(ViewControl, EmptySlotsRestoreNothingAndMarkersFitTheView) {
  Views v;
  ui::touroku_panel_reset(*v.st, 3);  // slots 13..18: presets are empty there
  EXPECT_EQ(v.f7().Panel1.font.color, gui::clAqua);
  EXPECT_EQ(v.f1().tr1.font.color, gui::rgb(0, 128, 128));
  v.rs().kaiten_x = 7;
  v.f7().Panel1.click();
  EXPECT_EQ(v.rs().kaiten_x, 7);
  // (-1000, -1000) with scale 0: automatic focus and size, with the second status text.
  v.st->picture.view_table[14] = {0, 15000, 20000, 0, -1000000, -1000000, 0};
  ui::Panel_reset_7(*v.st);
  v.f7().Panel2.click();
  EXPECT_EQ(v.rs().kaiten_x, 15);
  EXPECT_DOUBLE_EQ(v.st->view.idou_x, 0.5);
  EXPECT_GT(v.rs().kakudai_scale, 0.01);
  EXPECT_EQ(v.f1().StatusBar1.panels[0].text,
            "  描画位置はオートフォーカスで、大きさはオートスケール指定されています。");
  // Without nodes nothing is restored.
  v.st->model.node_count = 0;
  v.rs().kaiten_x = 1;
  v.f7().Panel2.click();
  EXPECT_EQ(v.rs().kaiten_x, 1);
}

TEST(ViewControl, SecondTaskHighlightsPinkAndKeepsTheBank) {
  Views v;
  v.st->app.task_num_max = -2;
  ui::touroku_panel_reset(*v.st, 4);
  EXPECT_EQ(v.f7().sp4.color, gui::rgb(255, 150, 255));
  EXPECT_EQ(ui::shown_bank(*v.st), 4);
  v.rs().kaiten_x = 11;
  v.st->plat.dialogs.queued = {platform::Answer::Yes};
  v.f1().t_Panel.visible = true;  // the view registration panel, opened from its menu
  v.f1().tr3.click();
  EXPECT_EQ(v.st->picture.view_table[21][1], 11000);
  EXPECT_EQ(v.f7().sp4.color, gui::rgb(255, 150, 255));
  v.f7().Panel15.click();
  EXPECT_TRUE(v.f1().t_Panel.visible);
  EXPECT_EQ(v.f7().Panel15.color, gui::rgb(255, 150, 255));
  v.f1().zah_set_end.click();
  EXPECT_FALSE(v.f1().t_Panel.visible);
}

// The refresh after a run or a load shows the view window: one already on the screen keeps the
// bank and the registration panel the user left open; a hidden one comes up showing bank 1.
TEST(ViewControl, ARefreshKeepsTheShownWindowsBankAndRegistrationPanel) {
  for (bool shown : {true, false}) {
    Views v;
    v.f7().show();
    ui::touroku_panel_reset(*v.st, 3);
    v.f7().Panel15.click();
    ASSERT_TRUE(v.f1().t_Panel.visible);
    if (!shown) v.f7().hide();
    script::kekka_hyouji(*v.st);
    EXPECT_TRUE(v.f7().visible) << shown;
    EXPECT_EQ(ui::shown_bank(*v.st), shown ? 3 : 1) << shown;
    EXPECT_EQ(v.f1().t_Panel.visible, shown) << shown;
    EXPECT_EQ(v.f7().Panel1.caption, shown ? "登録13" : "登録1") << shown;
  }
}

TEST(ViewCommands, FittingMenuItemsFitTheScaleAndOptionallyTheCentre) {
  Views v;
  v.st->mesh.sel.disp_mode = 13;
  for (int i = 1; i <= 12; ++i) v.st->model.elem_draw_flag[std::size_t(i)][1] = 1;
  v.st->view.idou_x = 7;
  v.rs().kakudai_scale = 0.001;
  v.f1().AutoSize1.click();
  EXPECT_EQ(v.st->view.idou_x, 7);  // the centre stays
  const double fitted = v.rs().kakudai_scale;
  EXPECT_GT(fitted, 0.001);
  v.f1().AutoFocus1.click();
  EXPECT_DOUBLE_EQ(v.st->view.idou_x, 0.5);
  EXPECT_DOUBLE_EQ(v.st->view.idou_y, 0.5);
  EXPECT_GT(v.rs().kakudai_scale, 0.001);
}

// The bottom panels the third status bar moves: a 700-high client, the bar hidden.
void bottom_panels(ui::TForm1& f) {
  f.client_h = 700;
  f.StatusBar3.height = 20;
  f.StatusBar1.height = 19;
  f.Macro_Panel.height = 90;
  f.kyoyou_panel.top = 400;
  f.j_panel.height = 30;
  f.KI_panel_1.height = 30;
  f.StatusBar3.visible = false;
}

TEST(ViewCommands, StatusBarShowModes) {
  Views v;
  auto& f = v.f1();
  bottom_panels(f);
  int relayouts = 0;
  v.st->script.messages.Form1_resize_je = [&relayouts] { ++relayouts; };
  const auto ticks = [&f] {
    return std::string(f.spanel_1.checked ? "1" : "-") + (f.spanel_2.checked ? "2" : "-") + (f.spanel_3.checked ? "3" : "-");
  };
  f.spanel_1.click();
  EXPECT_TRUE(f.StatusBar3.visible);
  EXPECT_EQ(ticks(), "1--");
  EXPECT_EQ(f.Macro_Panel.top, 700 - 20 - 90 - 19 - 10);
  EXPECT_EQ(f.j_panel.top, 400 - 90 - 1);
  EXPECT_EQ(f.KI_panel_1.top + f.KI_panel_1.height, f.Macro_Panel.top + f.Macro_Panel.height);
  EXPECT_EQ(relayouts, 1);
  f.Macro_Panel.top = 5;
  f.spanel_1.click();  // already shown: nothing is placed again
  EXPECT_EQ(f.Macro_Panel.top, 5);
  EXPECT_EQ(relayouts, 1);
  f.spanel_2.click();
  EXPECT_FALSE(f.StatusBar3.visible);
  EXPECT_EQ(ticks(), "-2-");
  EXPECT_EQ(relayouts, 2);
  f.spanel_3.click();  // already hidden
  EXPECT_FALSE(f.StatusBar3.visible);
  EXPECT_EQ(ticks(), "--3");
  EXPECT_EQ(relayouts, 2);
}

TEST(ViewCommands, FilterSlotItemsSetAndReportTheCount) {
  Views v;
  auto& f = v.f1();
  for (gui::MenuItem* m : f.slot_count_items) m->checked = false;
  EXPECT_EQ(ui::panel_set_num(*v.st), 0);
  f.Pane_3.checked = f.Pane_5.checked = true;
  EXPECT_EQ(ui::panel_set_num(*v.st), 5);  // the first ticked from pane_6 down
  struct Case {
    int screen_w;
    gui::MenuItem* item;
    int count;
  };
  const Case cases[] = {{1920, &f.Pane_4, 4}, {1920, &f.Pane_1, 2}, {1920, &f.pane_6, 6}, {1200, &f.pane_6, 5}};
  for (const Case& c : cases) {
    v.st->plat.screen.width = c.screen_w;
    c.item->click();
    EXPECT_EQ(ui::panel_set_num(*v.st), c.count) << c.item->name() << " " << c.screen_w;
  }
}

TEST(ViewCommands, ScriptWindowComesBackOnScreen) {
  for (const bool qz : {false, true}) {
    Views v;
    auto& f2 = v.st->forms.form2;
    v.st->app.Qz_mode = qz ? 1 : 0;
    v.st->plat.screen = {1280, 800};
    f2.top = 5000;
    f2.left = 3000;
    f2.hide();
    v.st->script.run.macro_changed = true;
    v.f1().macro_h.click();
    EXPECT_TRUE(f2.visible);
    EXPECT_EQ(f2.top, 600);
    EXPECT_EQ(f2.left, 1080);
    EXPECT_TRUE(v.f1().macro_h.checked);
    // Showing the typed text saves nothing: the unsaved-typing mark stays for the close's question.
    EXPECT_TRUE(v.st->script.run.macro_changed);
    EXPECT_EQ(f2.caption == "QZ-Ovant  スクリプト", qz);
    EXPECT_EQ(f2.shuryou.caption == "QZ_Ovant 終了   ", qz);
  }
}

// The menu item and the message line bring an open script window back as the user left it: the
// quit choice made there stays (a showing of the window would set it back to running to the end).
TEST(ViewCommands, AnOpenScriptWindowKeepsItsQuitChoice) {
  for (bool by_message : {false, true}) {
    Views v;
    ui::attach_script_window(*v.st);
    auto& f2 = v.st->forms.form2;
    f2.show();
    ASSERT_GT(f2.quit_combo.items.count(), 1);
    f2.quit_combo.item_index = 1;
    f2.quit_combo.set_text(f2.quit_combo.items[1]);
    if (by_message) {
      v.st->script.messages.message_count = 0;
      v.st->script.messages.List_to_Memo = {3};
      v.f1().Edit11.read_only = false;
      v.f1().Edit11.color = gui::clYellow;
      v.f1().Edit11.click();
    } else {
      v.f1().macro_h.click();
    }
    EXPECT_TRUE(f2.visible) << by_message;
    EXPECT_EQ(f2.quit_combo.item_index, 1) << by_message;
    EXPECT_EQ(f2.quit_combo.text(), f2.quit_combo.items[1]) << by_message;
    // Hidden and shown again, the window starts over with running to the end.
    f2.hide();
    v.f1().macro_h.click();
    EXPECT_EQ(f2.quit_combo.item_index, 0) << by_message;
  }
}

// Slot 1's file fills a script text that holds one line at most when the window is brought
// back, unless that line is the user's unsaved typing.
TEST(ViewCommands, BringingTheScriptWindowBackKeepsATypedLine) {
  Views v;
  auto& f2 = v.st->forms.form2;
  const std::string dir = test_temp_dir("view_commands_typed_line");
  std::ofstream(dir + "/one.kzt", std::ios::binary) << "node,1,0,0,0\r\nend\r\n";
  std::string path = "Z:";
  for (char c : dir + "/one.kzt") path += c == '/' ? '\\' : c;
  v.st->script.run.macro_file[1] = path;
  f2.macro1.checked = f2.macrok1.checked = true;
  for (const bool open : {true, false}) {
    if (open) f2.show();
    else f2.hide();
    f2.memo_macro.lines.assign({"typed"});
    v.st->script.run.macro_changed = true;
    v.f1().macro_h.click();
    EXPECT_EQ(f2.memo_macro.lines.items(), std::vector<std::string>{"typed"}) << open;
    EXPECT_TRUE(v.st->script.run.macro_changed);
  }
  f2.memo_macro.lines.assign({""});
  v.st->script.run.macro_changed = false;
  v.f1().macro_h.click();
  ASSERT_GE(f2.memo_macro.lines.count(), 1);
  EXPECT_EQ(f2.memo_macro.lines[0], "node,1,0,0,0");
}

TEST(ViewCommands, MessageLineFollowsOnlyALinkedMessage) {
  struct Case {
    bool read_only;
    gui::Color colour;
    int check_ng;
    int link;
    bool shown;
  };
  const Case cases[] = {{false, gui::clYellow, 0, 3, true},  {false, gui::clWhite, 1, 3, true},
                        {true, gui::clYellow, 1, 3, false},  {false, gui::clWhite, 0, 3, false},
                        {false, gui::clYellow, 0, 0, false}};
  for (const Case& c : cases) {
    Views v;
    auto& f2 = v.st->forms.form2;
    f2.hide();
    auto& msg = v.st->script.messages;
    msg.message_count = 0;
    msg.List_to_Memo = {c.link};
    v.f1().Edit11.visible = true;  // shown by the message it carries
    v.f1().Edit11.read_only = c.read_only;
    v.f1().Edit11.color = c.colour;
    v.st->view.elem_check_ng = c.check_ng;
    v.f1().Edit11.click();
    EXPECT_EQ(f2.visible, c.shown) << c.read_only << " " << c.colour << " " << c.check_ng << " " << c.link;
  }
}

TEST(ViewCommands, AxisDisplaySwitch) {
  Views v;
  view::attach_view_controls(*v.st);
  ui::attach_attribute_colour(*v.st);
  auto& f = v.f1();
  auto& mesh = v.st->mesh;
  f.KI_panel_1.color = gui::rgb(1, 2, 3);
  // No local system: the cylindrical display falls back to the global axes.
  mesh.cyl_sys_count = {0, 0, 1, 1};
  for (int i = 1; i <= v.st->model.node_count; ++i) v.st->model.node_flag[std::size_t(i)][1] = 0;
  v.st->mesh.sel.disp_mode = 1;
  f.j_panel.visible = true;  // the cylindrical system panel, shown once a local system exists
  f.ent_hyouji.click();
  EXPECT_TRUE(f.h_zahyou_2.checked);
  EXPECT_FALSE(f.h_zahyou_3.checked);
  EXPECT_EQ(core::coord_type(mesh.coord_sys), 0);
  EXPECT_EQ(f.j_panel.color, gui::rgb(1, 2, 3));
  EXPECT_EQ(f.kyoyou_panel.color, f.j_panel.color);
  EXPECT_EQ(v.st->forms.form4.v_zahyou.bevel_outer, gui::bvLowered);  // axes drawn
  for (int i = 1; i <= v.st->model.node_count; ++i) EXPECT_EQ(v.st->model.node_flag[std::size_t(i)][1], 1) << i;
  // Two systems, 1..2 shown: the current system becomes the larger one's row.
  mesh.cyl_sys_count = {0, 2, 1, 2};
  mesh.zahyou_table[2] = {11, 1, 2, 3, 0, 0, 0};
  f.j_panel.visible = true;  // shown again by the run that made them
  f.ent_hyouji.click();
  EXPECT_TRUE(f.h_zahyou_3.checked);
  EXPECT_EQ(f.ent_hyouji.bevel_outer, gui::bvLowered);
  EXPECT_EQ(mesh.coord_sys[1], 1);
  EXPECT_EQ(core::coord_type(mesh.coord_sys), 11);
  EXPECT_EQ(f.edit36.text(), "1-2");
  EXPECT_EQ(f.j_panel.color, gui::clBlue);
  EXPECT_EQ(f.kyoyou_panel.color, gui::clBlue);
  // No axes.
  f.h_zahyou_1.click();
  EXPECT_TRUE(f.h_zahyou_1.checked);
  EXPECT_FALSE(f.h_zahyou_3.checked);
  EXPECT_EQ(v.st->forms.form4.v_zahyou.bevel_outer, gui::bvRaised);
  EXPECT_EQ(core::coord_type(mesh.coord_sys), 0);
  f.zent_hyouji.click();
  EXPECT_TRUE(f.h_zahyou_2.checked);
}

// Around a build or script run: the bar is shown at the start unless "never" is ticked, and
// hidden at the end when "only while running" or "never" is ticked; a sweep keeps it between
// its builds.
TEST(ViewCommands, ThirdStatusBarAroundARun) {
  struct Case {
    int ticked;
    bool shown_during, shown_after;
  };
  for (const Case c : {Case{1, true, true}, Case{2, false, false}, Case{3, true, false}}) {
    Views v;
    auto& f = v.f1();
    bottom_panels(f);
    gui::MenuItem* items[3] = {&f.spanel_1, &f.spanel_2, &f.spanel_3};
    for (int k = 0; k < 3; ++k) items[k]->checked = k + 1 == c.ticked;
    int relayouts = 0;
    v.st->script.messages.Form1_resize_je = [&relayouts] { ++relayouts; };
    script::statusbar3_top_set(*v.st);
    EXPECT_EQ(f.StatusBar3.visible, c.shown_during) << c.ticked;
    if (c.shown_during) {
      EXPECT_EQ(f.Macro_Panel.top, 700 - 20 - 90 - 19 - 1);
      EXPECT_EQ(f.j_panel.top, 400 - 30 - 1);
      EXPECT_EQ(f.KI_panel_1.top + f.KI_panel_1.height, f.Macro_Panel.top + f.Macro_Panel.height);
    }
    // A sweep's builds end with the sweep still running: the bar stays.
    v.st->forms.form17.Edit12.font.color = gui::clBlue;
    script::statusbar3_end_set(*v.st);
    EXPECT_EQ(f.StatusBar3.visible, c.shown_during) << c.ticked;
    v.st->forms.form17.Edit12.font.color = gui::clBlack;
    script::statusbar3_end_set(*v.st);
    EXPECT_EQ(f.StatusBar3.visible, c.shown_after) << c.ticked;
    EXPECT_EQ(relayouts, int(c.shown_during) + int(c.shown_during != c.shown_after)) << c.ticked;
  }
}

TEST(ViewControl, MovingOverTheWindowDocksTheFilterBarAndPostPanel) {
  Views v;
  auto& f4 = v.st->forms.form4;
  auto& f7 = v.f7();
  auto& post = v.st->forms.form11;
  v.st->plat.screen = {1920, 1080};
  f7.left = -30, f7.top = 40, f7.width = 320, f7.height = 90;
  f4.width = 700;
  post.show();
  f7.on_mouse_move(0, 5, 5);
  EXPECT_EQ(f7.left, -8);
  EXPECT_EQ(f4.left, -8 + 320);
  EXPECT_EQ(f4.top, 40);
  EXPECT_EQ(post.left, -8);
  EXPECT_EQ(post.top, 130);
  // Near the screen's right edge the bar keeps 70 % of itself on screen.
  f7.left = 1500;
  f7.on_mouse_move(0, 5, 5);
  EXPECT_EQ(f4.left, 1920 - 490);
}

TEST(ViewControl, RunLockOfTheMainWindowControls) {
  Views v;
  auto& f = v.f1();
  f.BitBtn_migi.visible = false;
  ui::batch_panel_true(*v.st, false);
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.batch_Panel_n, &f.e_zokusei_mat, &f.ComboBox4, &f.Macro_Panel,
                                                              &f.Dread, &f.y_solve, &v.st->forms.form2.ListBox_Process})
    EXPECT_FALSE(c->enabled) << c->name();
  EXPECT_FALSE(f.BitBtn1.visible);
  EXPECT_FALSE(f.BitBtn2.visible);
  f.BitBtn_migi.visible = true;
  ui::batch_panel_true(*v.st, true);
  EXPECT_TRUE(f.Dread.enabled);
  EXPECT_TRUE(f.ComboBox4.enabled);
  EXPECT_TRUE(f.BitBtn1.visible);
  EXPECT_TRUE(f.BitBtn2.visible);
}

// The busy switches and the build-control pair lock what a second operation could start from:
// the main window's slot panel, batch row and attribute choices, the zoom buttons, the filter
// bar's own controls and the view control window's buttons, greyed; freeing gives them back.
TEST(ViewControl, BusySwitchesLockAndFreeTheRunTimeControls) {
  Views v;
  State& st = *v.st;
  auto& f = v.f1();
  auto& f4 = st.forms.form4;
  auto& f7 = v.f7();
  f.yusen_panel.visible = false;
  f.kpanel2.font.color = gui::clBlack;
  f.BitBtn_migi.visible = true;
  const auto run_time = std::initializer_list<gui::Control*>{&f.Macro_Panel, &f.batch_Panel_n, &f.e_zokusei_mat, &f.ComboBox4,
                                                             &st.forms.form2.ListBox_Process};
  auto view_window_free = [&](bool free) {
    EXPECT_EQ(f7.Panel09.enabled, free);
    EXPECT_EQ(f7.sp1.enabled, free);
    EXPECT_EQ(f7.Label1.font.color, free ? gui::clBlack : gui::clBtnFace);
  };
  auto filter_bar_free = [&](bool free) {
    EXPECT_EQ(f4.BitBtn1.enabled, free);
    EXPECT_EQ(f4.v_bangou.enabled, free);
    EXPECT_EQ(f.kakudai_combo.enabled, free);
  };
  script::pal_visi(st, 1);
  script::bpal_visi(st, 1);
  // A run.
  script::pal_visi(st, 2);
  for (gui::Control* c : run_time) EXPECT_FALSE(c->enabled) << c->name();
  EXPECT_FALSE(f.BitBtn1.visible);
  EXPECT_FALSE(f.BitBtn2.visible);
  script::pal_visi(st, 1);
  for (gui::Control* c : run_time) EXPECT_TRUE(c->enabled) << c->name();
  EXPECT_TRUE(f.BitBtn1.visible);
  EXPECT_TRUE(f.BitBtn2.visible);
  // Free, the zoom buttons go with the move buttons.
  f.BitBtn_migi.visible = false;
  script::pal_visi(st, 1);
  EXPECT_FALSE(f.BitBtn1.visible);
  f.BitBtn_migi.visible = true;
  // A result read or a contour plot.
  script::bpal_visi(st, 2);
  filter_bar_free(false);
  view_window_free(false);
  script::bpal_visi(st, 1);
  filter_bar_free(true);
  view_window_free(true);
  // An output replay between Button_shoukyo and Button_Draw.
  script::Button_shoukyo(st);
  filter_bar_free(false);
  view_window_free(false);
  script::Button_Draw(st);
  filter_bar_free(true);
  view_window_free(true);
}

// An inner free switch of one busy switch leaves the window busy while the other still holds
// it: a result read (bpal) with its inner save (pal), a stop pressed during a contour plot (bpal);
// the other way round, a run (pal) around an inner bpal pair. The window is free once both let go.
TEST(ViewControl, NestedBusySwitchesFreeTheWindowOnlyWhenBothLetGo) {
  Views v;
  State& st = *v.st;
  auto& f = v.f1();
  auto& f11 = st.forms.form11;
  st.forms.form11.visible = true;
  f.yusen_panel.visible = false;
  f.kpanel2.font.color = gui::clBlack;
  auto free_now = [&] { return f.system_close_enabled && f.File1.visible && v.f7().enabled; };
  auto busy_now = [&] { return !f.system_close_enabled && !f.File1.visible && !f.settei.visible && !v.f7().enabled && !f.hyouji.visible; };
  script::pal_visi(st, 1);
  script::bpal_visi(st, 1);
  ASSERT_TRUE(free_now()) << f.system_close_enabled << f.File1.visible << v.f7().enabled;
  // Result read: bpal 2 ... pal 2, pal 1 (inner) ... bpal 1.
  script::bpal_visi(st, 2);
  script::pal_visi(st, 2);
  script::pal_visi(st, 1);
  EXPECT_TRUE(busy_now());
  EXPECT_FALSE(f11.b_button.enabled);
  script::bpal_visi(st, 1);
  EXPECT_TRUE(free_now());
  EXPECT_TRUE(f11.b_button.enabled);
  // A stop from the pump of a contour plot: the stop's free and its restore of the build
  // controls wait for the plot's own end.
  script::bpal_visi(st, 2);
  f.Teisi.visible = true;
  f.Button4.visible = false;
  script::TeisiClick(st);
  EXPECT_TRUE(st.stop_flag);
  EXPECT_FALSE(f.Teisi.visible);
  EXPECT_TRUE(busy_now());
  EXPECT_FALSE(f11.b_button.enabled);
  EXPECT_FALSE(st.forms.form4.enabled);
  script::bpal_visi(st, 1);
  EXPECT_TRUE(free_now());
  EXPECT_TRUE(st.forms.form4.enabled);
  // A run around an inner bpal pair keeps its stop button and its lock.
  script::pal_visi(st, 2);
  script::bpal_visi(st, 2);
  script::bpal_visi(st, 1);
  EXPECT_TRUE(busy_now());
  EXPECT_TRUE(f.Teisi.visible);
  EXPECT_TRUE(st.forms.form4.enabled);
  script::pal_visi(st, 1);
  EXPECT_TRUE(free_now());
  // A window left held by an interrupted operation is freed by the emergency button.
  script::bpal_visi(st, 2);
  st.model.node_count = 8;
  f.Button4.visible = true;
  f.BitBtn1.visible = false;
  f.Button1.visible = false;
  script::kinkyuu_panel_R1Click(st);
  EXPECT_TRUE(free_now());
}

TEST(ViewControl, CreationLaysTheWindowOutInBothLanguages) {
  for (const bool english : {false, true}) {
    auto st = make_test_state(2000, english);
    st->forms.form4.client_h = 67;
    st->forms.form7.client_h = 0;
    ui::FormCreate_7(*st);
    auto& f7 = st->forms.form7;
    EXPECT_FALSE(f7.system_close_enabled);
    EXPECT_EQ(f7.client_w, english ? 358 : 314);
    EXPECT_EQ(f7.client_h, 67);
    // The window's own size: a panel docked beside it takes its height.
    EXPECT_EQ(f7.width, f7.client_w);
    EXPECT_EQ(f7.height, 67);
    EXPECT_EQ(f7.Panel16.top, 67 - 21);
    EXPECT_EQ(f7.Panel16.height, 20);
    EXPECT_EQ(f7.BitBtn1.top, 12);
    // Rows: the registered views and the standard views in three rows, the banks under Panel5.
    EXPECT_EQ(f7.Panel1.top, 0);
    EXPECT_EQ(f7.Panel09.top, 0);
    EXPECT_EQ(f7.Panel3.top, f7.Panel1.height);
    EXPECT_EQ(f7.Panel13.top, f7.Panel5.top);
    EXPECT_EQ(f7.sp1.top, f7.Panel5.top + f7.Panel5.height);
    EXPECT_EQ(f7.sp1.left, f7.Panel1.left);
    EXPECT_EQ(f7.Panel15.top, f7.sp1.top);
    EXPECT_EQ(f7.Panel15.left, f7.Panel09.left);  // where a reversed pair goes
    // Every control inside the client area.
    for (const auto& c : f7.controls()) {
      EXPECT_GE(c->left, 0) << c->name();
      EXPECT_LE(c->left + c->width, f7.client_w) << english << " " << c->name();
      EXPECT_LE(c->top + c->height, f7.client_h) << english << " " << c->name();
    }
    if (english) {
      EXPECT_EQ(f7.Panel10.caption, "Butom");
      EXPECT_EQ(f7.Label3.caption, "XRot  YRot  ZRot");
      EXPECT_EQ(f7.Label2.caption, "   X           Y");
      EXPECT_EQ(f7.Panel15.caption, "View Set");
      EXPECT_EQ(f7.Panel16.caption, "Set");
      EXPECT_EQ(f7.Panel09.width, 36);
      EXPECT_EQ(f7.Panel1.width, 50);
      EXPECT_EQ(f7.Panel09.left, f7.Edit5.left + f7.Edit5.width + 6);
      EXPECT_EQ(f7.Panel1.left, f7.Panel10.left + 36 + 6);
      EXPECT_EQ(f7.Panel13.height, 17);
      EXPECT_EQ(f7.Edit4.top, 11);
      EXPECT_EQ(f7.sp1.font.size, 8);
    } else {
      EXPECT_EQ(f7.Panel10.caption, "下面");
      EXPECT_EQ(f7.Label1.caption, "拡大率");
    }
  }
}
