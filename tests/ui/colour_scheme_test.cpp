// The colour scheme: theme loading and recording, the repaint, the accents, the colour dialog's
// edits, bars and targets, and the face and draw buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/view_state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "settings_support.h"
#include "support/run_script.h"
#include "ui/startup_panel.h"
#include "ui/startup_slots.h"
#include "ui/view_control.h"
#include "script/script_state.h"
#include "ui/attribute_colour.h"
#include "ui/colour_dialog.h"
#include "ui/colour_scheme_apply.h"
#include "ui/face_colours.h"
#include "view/painting.h"

using namespace settings_test;

namespace {

std::unique_ptr<State> scheme_state(const std::string& name) {
  auto st = make_state(name, 0);
  core::shoki_color_rgb(st->settings);
  core::shoki_color(st->settings, 0);
  return st;
}

std::array<int, 3> rgb_of(const State& st, int v) {
  return {st.settings.color_tbl[std::size_t(v)], st.settings.color_tbl[std::size_t(v + 1)],
          st.settings.color_tbl[std::size_t(v + 2)]};
}

void choose_theme(State& st, int k) {
  st.forms.form3.color_ListBox.item_index = k;
  ui::color_ListBoxClick(st);
}

}  // namespace

TEST(ColourScheme, Accents) {
  EXPECT_EQ(core::RColor_P4(1, 8.0), gui::rgb(253, 253, 180));
  EXPECT_EQ(core::RColor_P4(1, 0.6), gui::rgb(48, 42, 6));
  EXPECT_EQ(core::RColor_P(99), gui::rgb(0, 70, 0));
  EXPECT_EQ(core::RColor_P3(0), gui::rgb(0, 0, 155));
}

TEST(ColourScheme, ThemeZeroKeepsShellAndSolidColours) {
  auto st = scheme_state("theme0");
  auto& s = st->settings;
  s.color_tbl[1] = 200, s.color_tbl[2] = 100, s.color_tbl[3] = 50;
  s.color_tbl[10] = 1, s.color_tbl[11] = 2, s.color_tbl[12] = 3;
  s.color_tbl[16] = 9;
  choose_theme(*st, 0);
  EXPECT_EQ(rgb_of(*st, 1), (std::array<int, 3>{200, 100, 50}));
  EXPECT_EQ(rgb_of(*st, 10), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(rgb_of(*st, 16), (std::array<int, 3>{215, 175, 185}));
  EXPECT_EQ(rgb_of(*st, 22), (std::array<int, 3>{248, 225, 255}));
  EXPECT_EQ(st->forms.form3.Panel2.caption, "全てを導入時に戻す");
}

TEST(ColourScheme, ThemesMoveOnlyTheirSevenTargets) {
  auto st = scheme_state("themes");
  auto& s = st->settings;
  for (int v = 19; v <= 33; ++v) s.color_tbl[std::size_t(v)] = v;
  choose_theme(*st, 3);
  EXPECT_EQ(rgb_of(*st, 34), (std::array<int, 3>{90, 100, 110}));
  choose_theme(*st, 4);
  EXPECT_EQ(rgb_of(*st, 13), (std::array<int, 3>{185, 195, 195}));
  EXPECT_EQ(st->forms.form3.Panel2.caption, "グレーを導入時に戻す");
  choose_theme(*st, 3);
  for (int v = 19; v <= 33; ++v) {
    if (v < 22 || v > 24) { EXPECT_EQ(s.color_tbl[std::size_t(v)], v) << v; }
  }
  EXPECT_EQ(st->forms.form1_modes.ComboBox4.item_index, 3);
}

TEST(ColourScheme, ShellBacksFollowTheBrightnessBox) {
  auto st = scheme_state("backs");
  auto& s = st->settings;
  s.color_tbl[1] = 200, s.color_tbl[2] = 100, s.color_tbl[3] = 50;
  st->forms.form3.Edit5.set_text("0.5");
  ui::color_set(*st);
  EXPECT_EQ(rgb_of(*st, 4), (std::array<int, 3>{100, 50, 25}));
  st->forms.form3.Edit5.set_text("abc");
  ui::color_set(*st);
  EXPECT_EQ(rgb_of(*st, 4), (std::array<int, 3>{80, 40, 20}));
  EXPECT_EQ(st->forms.form3.Edit5.text(), "0.4");
}

TEST(ColourScheme, RepaintPaintsTargetsAndDerivedPanels) {
  auto st = scheme_state("repaint");
  auto& s = st->settings;
  for (int v = 19; v <= 30; ++v) s.color_tbl[std::size_t(v)] = 255;
  ui::color_set(*st);
  auto& f = st->forms;
  EXPECT_EQ(f.form3.Thema_panel.color, gui::rgb(255, 255, 255));
  EXPECT_EQ(f.form3.p_pa1.color, gui::rgb(180, 205, 180));
  EXPECT_EQ(f.form1_panels.j_panel2.color, gui::rgb(200, 225, 200));
  EXPECT_EQ(f.form1_panels.j_panel4.color, gui::rgb(40, 40, 48));
  EXPECT_EQ(f.form4.Panel1.color, gui::rgb(100, 100, 120));
  EXPECT_EQ(f.form4.color, f.form3.color);
  for (int v = 19; v <= 30; ++v) s.color_tbl[std::size_t(v)] = 0;
  ui::color_set(*st);
  EXPECT_EQ(f.form3.Thema_panel.color, gui::rgb(36, 36, 36));
}

TEST(ColourDialog, TypedComponents) {
  auto st = scheme_state("typed");
  ui::target_click(*st, 1);
  auto& f3 = st->forms.form3;
  struct Case {
    const char* typed;
    const char* shown;
    int bar;
  };
  for (const Case& c : {Case{"300", "255", 255}, Case{"-5", "0", 0}, Case{"77", "77", 77}, Case{"12a", "12a", 77},
                        Case{"", "", 0}}) {
    f3.Edit1.set_text(c.typed);
    EXPECT_EQ(f3.Edit1.text(), c.shown) << c.typed;
    EXPECT_EQ(f3.RGBBar1.position, c.bar) << c.typed;
    EXPECT_EQ(st->settings.color_tbl[1], c.bar) << c.typed;
  }
}

TEST(ColourDialog, BrightnessScalesTheReferenceColour) {
  auto st = scheme_state("bright");
  auto& s = st->settings;
  s.color_tbl[1] = 200, s.color_tbl[2] = 100, s.color_tbl[3] = 50;
  ui::target_click(*st, 1);
  ui::take_reference_colour(*st);
  auto& f3 = st->forms.form3;
  for (auto [pos, want] : {std::pair{100, std::array<int, 3>{255, 140, 70}}, {0, {120, 60, 30}}, {50, {200, 100, 50}}}) {
    f3.akarusa_bar.position = pos;
    ui::akarusa_barScroll(*st);
    EXPECT_EQ(rgb_of(*st, 1), want) << pos;
  }
}

TEST(ColourDialog, TheSelectedTargetIsFoundByItsBevelWidth) {
  auto st = scheme_state("target");
  ui::target_click(*st, 25);
  EXPECT_EQ(ui::selected_target(*st), 25);
  EXPECT_EQ(st->forms.form3.p_ve3.font.color, gui::clRed);
  st->forms.form3.p_ve3.bevel_width = 1;
  st->forms.form3.P_tei.bevel_width = 3;
  EXPECT_EQ(ui::selected_target(*st), 43);
}

TEST(ColourDialog, ItsGuardNeverClearsAStopRequest) {
  auto st = scheme_state("guard");
  st->stop_flag = true;
  ui::target_click(*st, 13);
  st->forms.form3.RGBBar2.position = 99;
  ui::rgb_bar_scroll(*st, 1);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_EQ(st->settings.color_tbl[14], 99);
  EXPECT_EQ(st->forms.form3.Edit2.text(), "99");
}

// The post panel comes along greyed as a sample of its colours while the dialog is open and goes
// with it; a post panel that was open (a result on view) stays open and usable after the dialog.
TEST(ColourDialog, ClosingTakesThePostPanelSampleOnly) {
  for (bool open_before : {false, true}) {
    auto st = scheme_state(open_before ? "post_open" : "post_sample");
    auto& f11 = st->forms.form11;
    if (open_before) f11.show();
    ui::color_pClick(*st);
    EXPECT_TRUE(f11.visible) << open_before;
    EXPECT_EQ(f11.enabled, open_before);
    st->forms.form3.close();
    EXPECT_FALSE(st->forms.form3.visible);
    EXPECT_EQ(f11.visible, open_before);
    EXPECT_TRUE(f11.enabled);
  }
}

// The view window shows the bank it showed when the dialog opened once the dialog closes, in
// the first and in a second task (pink highlight), whether or not a button target switched it to
// its own bank meanwhile and the palette was chosen again while the dialog was open.
TEST(ColourDialog, ClosingGivesTheViewWindowItsBankBack) {
  struct Case {
    int task, bank, target;  // target: first entry of a clicked button target, 0 for none
  } cases[] = {{1, 1, 25}, {1, 4, 0}, {1, 4, 25}, {1, 5, 19}, {-2, 3, 31}, {-2, 2, 0}};
  for (const Case& c : cases) {
    auto st = scheme_state("dialog_bank");
    st->app.task_num_max = c.task;
    ui::attach_view_control(*st);
    st->forms.form7.show();  // beside the main window since the start, showing bank 1
    ui::touroku_panel_reset(*st, c.bank);
    ui::color_pClick(*st);
    if (c.target != 0) {
      ui::target_click(*st, c.target);
      EXPECT_EQ(ui::shown_bank(*st), (c.target - 19) / 3 + 1) << c.bank << " " << c.target;
      ui::color_pClick(*st);  // the palette chosen again while the dialog is open
      EXPECT_EQ(ui::shown_bank(*st), (c.target - 19) / 3 + 1) << c.bank << " " << c.target;
    }
    st->forms.form3.close();
    EXPECT_EQ(ui::shown_bank(*st), c.bank) << c.task << " " << c.bank << " " << c.target;
  }
}

// Showing the dialog lays the targets out right of the RGB group: two columns of W/2, a 7-pixel
// gap before the batch row and before the five buttons, the last button reaching L + W, and the
// close button level with the theme panel's bottom.
TEST(ColourDialog, ShowingLaysTheTargetsOutRightOfTheRgbGroup) {
  auto st = scheme_state("layout");
  auto& f3 = st->forms.form3;
  ui::FormShow_3(*st);
  const int L = f3.Panel3.left + f3.Panel3.width + 6;
  const int W = 2 * ((f3.client_w - L - 10) / 2);
  EXPECT_EQ(f3.Panel3.top, f3.Thema_panel.top);
  EXPECT_EQ(f3.Thema_panel.top, 3);
  EXPECT_EQ(f3.aka.top + f3.aka.height, f3.Thema_panel.top + f3.Thema_panel.height);
  EXPECT_EQ(f3.client_h, f3.Thema_panel.top + f3.Thema_panel.height + 2);
  const gui::Panel* rows[5][2] = {{&f3.p_omo, &f3.p_sol}, {&f3.p_pa2, &f3.p_ura}, {&f3.p_bat, &f3.p_ve0},
                                  {&f3.p_ve6, &f3.p_pa1}, {&f3.P_tei, &f3.p_box}};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(rows[r][0]->left, L) << r;
    EXPECT_EQ(rows[r][0]->width, W / 2) << r;
    EXPECT_EQ(rows[r][1]->left, L + W / 2) << r;
    EXPECT_EQ(rows[r][1]->top, rows[r][0]->top) << r;
    if (r > 0) {
      const int gap = rows[r][0]->top - (rows[r - 1][0]->top + rows[r - 1][0]->height);
      EXPECT_EQ(gap, r == 2 ? 7 : 0) << r;
    }
  }
  EXPECT_EQ(f3.p_ve1.top - (f3.P_tei.top + f3.P_tei.height), 7);
  const gui::Panel* buttons[5] = {&f3.p_ve1, &f3.p_ve2, &f3.p_ve3, &f3.p_ve4, &f3.p_ve5};
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(buttons[b]->width, static_cast<int>(std::lround(W / 5.0))) << b;
    EXPECT_EQ(buttons[b + 1]->left, buttons[b]->left + buttons[b]->width) << b;
  }
  EXPECT_EQ(f3.p_ve5.left + f3.p_ve5.width, L + W);
  EXPECT_GT(f3.Design_panel.top, f3.p_ve1.top);
  EXPECT_GT(f3.Xjiku_panel.top, f3.Design_panel.top);
  EXPECT_EQ(f3.shut.top + f3.shut.height, f3.Thema_panel.top + f3.Thema_panel.height);
  EXPECT_EQ(f3.Panel2.top, f3.shut.top);
  EXPECT_LT(f3.Panel2.left + f3.Panel2.width, f3.shut.left);
  EXPECT_LE(f3.shut.left + f3.shut.width, f3.client_w);
}

TEST(ColourDialog, EnglishNarrowsTheBars) {
  auto st = make_state("layout_en", 0);
  st->english_ui = true;
  ui::attach_colour_dialog(*st);
  auto& f3 = st->forms.form3;
  for (const gui::ScrollBar* b : {&f3.RGBBar1, &f3.RGBBar2, &f3.RGBBar3, &f3.akarusa_bar}) {
    // Right of the brightness label's English caption.
    EXPECT_EQ(b->left, 68) << b->name();
    EXPECT_EQ(b->width, 92) << b->name();
  }
  EXPECT_EQ(f3.con_bar.width, 88);
}

// A design chosen in the dialog redraws the start-up panel and keeps its pressed slot.
TEST(ColourDialog, DesignChoiceKeepsThePressedSlot) {
  auto st = make_state("design_keep", 0);
  ui::attach_startup_panel(*st);
  ui::attach_colour_dialog(*st);
  auto& f3 = st->forms.form3;
  ui::slot_button(*st, 12).bevel_outer = gui::bvLowered;
  ui::slot_button(*st, 3).bevel_outer = gui::bvLowered;
  f3.design_combo.item_index = 3;
  f3.design_combo.on_change();
  EXPECT_EQ(st->forms.form1_panels.design_combo.item_index, 3);
  EXPECT_EQ(ui::slot_button(*st, 12).bevel_outer, gui::bvLowered);
  EXPECT_EQ(ui::slot_button(*st, 3).bevel_outer, gui::bvLowered);
  EXPECT_EQ(st->forms.form1_toprow.Macro_Panel.caption, "");
}

TEST(ColourDialog, ResetRestoresOneThemeOrAll) {
  auto st = scheme_state("reset");
  auto& s = st->settings;
  choose_theme(*st, 5);
  s.color_scheme_rows[13][5] = 1;
  s.color_scheme_rows[13][6] = 2;
  ui::Panel2Click(*st);
  EXPECT_EQ(s.color_scheme_rows[13][5], 215);
  EXPECT_EQ(s.color_scheme_rows[13][6], 2);
  choose_theme(*st, 0);
  s.color_tbl[1] = 9;
  ui::Panel2Click(*st);
  EXPECT_EQ(s.color_scheme_rows[13][6], 230);
  EXPECT_EQ(rgb_of(*st, 1), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(st->forms.form3.Panel2.bevel_outer, gui::bvLowered);
}

TEST(ColourDialog, NoShadingStopsTheContrastBar) {
  auto st = scheme_state("shade");
  auto& f3 = st->forms.form3;
  f3.shade_xyz.select(3);
  EXPECT_TRUE(f3.Label5.visible);
  EXPECT_EQ(f3.aka.color, gui::clWhite);
  ui::target_click(*st, 10);
  ui::con_barScroll(*st);
  EXPECT_EQ(ui::selected_target(*st), 10);
  st->settings.shell_only = true;
  f3.shade_xyz.select(1);
  EXPECT_EQ(ui::selected_target(*st), 1);
}

// The face painters take the colour dialog's settings at every drawing: a typed shell colour and
// the back colour derived from it, the contrast bar, the shading axes X and Y, "なし" (flat) and
// "同色" (backs shaded like fronts). A plate faces the viewer squarely (its normal along the
// viewing axis, across screen x and y), or turns its back.
TEST(ColourDialog, FacePaintersTakeTheDialogsSettings) {
  struct Case {
    const char* what;
    int shade;      // item of shade_xyz
    int contrast;   // con_bar position
    bool back;      // the plate turns its back to the viewer
    int same;       // item of shell_uColor_combo: 0 同色, 1 別の色
    double bright;  // brightness of the shell colour 200, 100, 50
  } cases[] = {
      {"Z at 50: capped", 2, 50, false, 1, 1.0},
      {"Z at 0: k 0.3, base 0.57, gain 0.39", 2, 0, false, 1, 0.96},
      {"X at 0: k 0.1, base 0.62, nx 0", 0, 0, false, 1, 0.62},
      {"Y at 0: the same base", 1, 0, false, 1, 0.62},
      {"no shading: the flat shell panel", 3, 0, false, 1, 1.0},
      {"back, different colour: the flat back panel", 2, 50, true, 1, 0.4},
      {"back, same colour: back brightness 0.4", 2, 50, true, 0, 0.4},
  };
  for (const auto& c : cases) {
    auto st = scheme_state("paint_settings");
    run_script(*st, std::string("node,1,0,0,0\nnode,2,2,0,0\nnode,3,2,2,0\nnode,4,0,2,0\nelem,1,2,3,4\nelemsel,all\n") +
                        "draw,scale,50\ndraw,angle,0," + (c.back ? "0" : "180") + ",0\ndraw,3\nend\n");
    ASSERT_FALSE(st->script_error) << c.what;
    // The run's end colours the faces by attribute; the mesh button draws them in their own colours.
    ui::color_set(*st);
    st->forms.form1_view.mesh_h.visible = true;  // the solid-face panel, shown while solids are drawn
    st->forms.form1_modes.mesh_but.click();
    auto& f3 = st->forms.form3;
    // The shell colour typed into the dialog; the back colour follows it.
    ui::target_click(*st, 1);
    f3.Edit1.set_text("200");
    f3.Edit2.set_text("100");
    f3.Edit3.set_text("50");
    ASSERT_EQ(st->settings.color_tbl[4], 80) << c.what;
    f3.shade_xyz.select(c.shade);
    f3.con_bar.position = c.contrast;
    f3.shell_uColor_combo.select(c.same);
    view::Byouga_e(*st, 1);
    const int cx = int(st->view.view_para[7]), cy = int(st->view.view_para[8]);
    EXPECT_EQ(st->view.BakBMP.pixel(cx, cy), view::scaled(200, 100, 50, c.bright)) << c.what;
  }
}

TEST(FaceButtons, PagesAndDrawButtons) {
  auto st = scheme_state("faces");
  ui::color_set(*st);
  auto& f1 = st->forms;
  f1.form1_choices.face_p.visible = true;  // the face-number panel, shown while solids are drawn
  f1.form1_panels.me_all.click();
  EXPECT_EQ(f1.form1_panels.me_all.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f1.form1_panels.me_all.font.color, gui::clWhite);
  EXPECT_EQ(f1.form1_panels.me_all.color, f1.form1_panels.j_panel4.color);
  f1.form1_view.me3.click();
  EXPECT_EQ(f1.form1_panels.me_all.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_panels.me_all.color, f1.form1_coords.KI_panel_2.color);
  EXPECT_EQ(f1.form1_view.me3.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f1.form1_view.me3.color, gui::rgb(255, 80, 0));
  f1.form1_filter.solid_check.item_index = 0;
  f1.form1_view.mesh_h.visible = true;  // the solid-face panel, shown while solids are drawn
  f1.form1_modes.mesh_but.click();
  EXPECT_EQ(f1.form1_modes.mesh_but.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f1.form1_modes.mesh_but.color, f1.form1_panels.j_panel4.color);
  EXPECT_EQ(f1.form1_status.StatusBar3.panels[0].text, " 底面-上面  磁場解析 S→N に対応");
  f1.form1_panels.Pset_FM2.click();
  EXPECT_TRUE(f1.form1_panels.Pset_FM2.checked);
  EXPECT_FALSE(f1.form1_panels.Pset_FM0.checked);
}

// The palette shows the model in its own solid and shell colours: every element drawn, no
// attribute colouring and no highlighted group left from before, the picture redrawn, the
// dialog beside it and the item ticked.
TEST(ColourDialog, PaletteDrawsEveryElementInItsOwnColours) {
  auto st = scheme_state("palette_colours");
  run_script(*st, "node,1,0,0,0\nnode,2,2,0,0\nnode,3,2,2,0\nnode,4,0,2,0\nnode,5,4,0,0\nnode,6,4,2,0\n"
                  "elem,1,2,3,4\nreal,2\nelem,2,5,6,3\nend\n");
  ASSERT_EQ(st->model.elem_count, 2);
  // Coloured by attribute, one element unselected.
  ui::ipanel_push(*st);
  ASSERT_EQ(st->script.settings.men_disp_group, 0);
  st->model.elem_flag[2][1] = 0;
  st->script.settings.men_disp_mode = 2;
  const auto serial = st->view.picture_serial;
  auto& fs = st->forms;
  fs.form1_window.top = 120;
  ui::color_pClick(*st);
  EXPECT_EQ(st->script.settings.men_disp_group, -1);
  EXPECT_EQ(st->script.settings.men_disp_mode, -1);
  EXPECT_EQ(st->mesh.sel.disp_mode, 11);
  for (int e = 1; e <= 2; ++e) EXPECT_EQ(st->model.elem_flag[std::size_t(e)][1], 1) << e;
  EXPECT_EQ(st->mesh.sel.sel_num_range.num_first, 1);
  EXPECT_EQ(st->mesh.sel.sel_num_range.num_last, 2);
  EXPECT_GT(st->view.picture_serial, serial);
  EXPECT_TRUE(fs.form3.visible);
  EXPECT_EQ(fs.form3.top, 220);
  EXPECT_TRUE(fs.form1_menus.color_p.checked);
  EXPECT_TRUE(fs.form1_toprow.Macro_Panel.visible);
  EXPECT_EQ(fs.form3.shut.bevel_outer, gui::bvRaised);
  EXPECT_EQ(fs.form3.color, fs.form3.p_pa1.color);
}
