#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/view_state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_params.h"
#include "forms/TForm4.h"
#include "forms/TForm5.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/attribute_colour.h"
#include "ui/axis_dialog.h"
#include "ui/settings_positional.h"
#include "ui/startup_slots.h"
#include "view/view_fixture.h"

namespace {

struct Dialog {
  std::unique_ptr<State> st = make_test_state(2000, false);
  Dialog() { ui::attach_axis_dialog(*st); }
  auto& f5() { return st->forms.form5; }
  void set(const char* width, const char* angle) {
    f5().Edit6.set_text(width);
    f5().Edit7.set_text(angle);
    f5().Panel5.click();
  }
};

}  // namespace

// The menu item shows the dialog halfway between the filter bar's bottom and the main window's
// top, at the filter bar's left (where it is left when the filter bar is hidden), ticks itself,
// and shows the design value panel's first cell exactly in a start-up mode of -1 or less; chosen
// again while the dialog is open it does not show the dialog anew.
TEST(AxisDialog, TheMenuItemPlacesTicksAndShowsTheDesignCellByStartMode) {
  struct Case {
    bool bar_shown;
    int mode;
  } cases[] = {{true, 2}, {true, -1}, {false, -4}, {false, 1}};
  for (const Case& c : cases) {
    Dialog d;
    auto& f = d.st->forms;
    d.st->app.start_panel_mode = c.mode;
    f.form4.visible = c.bar_shown;
    f.form4.top = 70, f.form4.height = 120, f.form4.left = 333;
    f.form1_window.top = 301;
    d.f5().top = 5, d.f5().left = 6;
    f.form1_params.Panel8.visible = c.mode > -1;  // the opposite of what the item leaves
    f.form1_menus.jiku_h.click();
    EXPECT_TRUE(d.f5().visible) << c.mode;
    EXPECT_TRUE(f.form1_menus.jiku_h.checked) << c.mode;
    EXPECT_EQ(d.f5().top, c.bar_shown ? (70 + 120 + 301) / 2 : 5) << c.mode;
    EXPECT_EQ(d.f5().left, c.bar_shown ? 333 : 6) << c.mode;
    EXPECT_EQ(f.form1_params.Panel8.visible, c.mode <= -1) << c.mode;
    // Set with the stored values shows itself done; chosen again while open, the dialog keeps
    // that look.
    d.set("16", "70");
    ASSERT_EQ(d.f5().Panel5.bevel_outer, gui::bvLowered);
    f.form1_menus.jiku_h.click();
    EXPECT_EQ(d.f5().Panel5.bevel_outer, gui::bvLowered) << c.mode;
    d.f5().close();
    EXPECT_FALSE(f.form1_menus.jiku_h.checked) << c.mode;
  }
}

TEST(AxisDialog, ConstraintMarksAreHeldToTheirRanges) {
  struct Case {
    const char* width;
    const char* angle;
    int want_width, want_angle;
  };
  const Case cases[] = {{"3", "10", 5, 15},       {"50", "120", 50, 120}, {"200", "130", 50, 120},
                        {"16", "70", 16, 70},     {"x", "", 16, 70},      {"-5", "1e3", 16, 70},
                        {"99999999999", "70", 16, 70}};
  for (const Case& c : cases) {
    Dialog d;
    d.set(c.width, c.angle);
    EXPECT_EQ(d.st->view.kousoku_mark_size, c.want_width) << c.width;
    EXPECT_EQ(d.st->view.kousoku_mark_angle, c.want_angle) << c.angle;
    // The edits show what is stored; Set shows itself done unless an edit had to be rewritten
    // (its change asks for another Set).
    EXPECT_EQ(d.f5().Edit6.text(), std::to_string(c.want_width));
    EXPECT_EQ(d.f5().Edit7.text(), std::to_string(c.want_angle));
    const bool rewritten = c.width != std::to_string(c.want_width) || c.angle != std::to_string(c.want_angle);
    EXPECT_EQ(d.f5().Panel5.bevel_outer, rewritten ? gui::bvRaised : gui::bvLowered) << c.width << " " << c.angle;
  }
}

TEST(AxisDialog, ArrowSizesKeepBadTextsAndFollowTheSlot) {
  for (const char* bad : {"0", "-5", "word", "0.00001", ""}) {
    Dialog d;
    d.st->slots.kidou_step_tbl[0][0] = 3;
    d.st->view.kidou_step_tbl[2] = 99;  // derived rows are always recomputed
    d.f5().Edit1.set_text(bad);
    d.f5().Edit5.set_text("60.5");
    ui::Entou_scale_set(*d.st);
    const auto& v = d.st->view.kidou_step_tbl;
    EXPECT_EQ(v[1], 12) << bad;
    EXPECT_EQ(v[3], 6);
    EXPECT_EQ(v[2], 4.5);
    EXPECT_DOUBLE_EQ(v[4], 2.4);
    EXPECT_EQ(v[5], 60);
    for (int r = 1; r <= 5; ++r) {
      EXPECT_EQ(d.st->slots.kidou_step_tbl[std::size_t(r)][3], v[std::size_t(r)]) << r;
      EXPECT_EQ(d.st->slots.kidou_step_tbl[std::size_t(r)][0], v[std::size_t(r)]) << r;
    }
  }
  Dialog d;
  d.st->slots.kidou_step_tbl[0][0] = 2;
  d.f5().Edit1.set_text("20");
  d.f5().Edit5.set_text("45");
  ui::Entou_scale_set(*d.st);
  EXPECT_EQ(d.st->view.kidou_step_tbl[1], 20);
  EXPECT_EQ(d.st->view.kidou_step_tbl[2], 7.5);
  EXPECT_EQ(d.st->view.kidou_step_tbl[5], 45);
  EXPECT_EQ(d.st->slots.kidou_step_tbl[1][1], 12);  // slot 1 is not the current one here
}

// The two arrow kinds exclude each other; the settings file records the kind chosen last
// (digit 3 of its line 20: 1 filled, 2 line).
TEST(AxisDialog, ArrowKindButtonsExcludeEachOther) {
  Dialog d;
  auto& ume = d.f5().radio_yaji_ume;
  auto& sen = d.f5().Radio_yaji_sen;
  struct Step {
    gui::RadioButton* clicked;
    bool filled;
  } steps[] = {{&sen, false}, {&ume, true}, {&sen, false}, {&sen, false}, {&ume, true}};
  for (const auto& s : steps) {
    s.clicked->set_checked(true);  // a click checks the button clicked
    EXPECT_EQ(ume.checked(), s.filled);
    EXPECT_EQ(sen.checked(), !s.filled);
    EXPECT_EQ(d.st->view.arrowheads_filled, s.filled);
    EXPECT_EQ(ui::settings_lines(*d.st)[19][2], s.filled ? '1' : '2');
  }
}

TEST(AxisDialog, ArrowStyleColourAndMode) {
  Dialog d;
  d.f5().Radio_yaji_sen.set_checked(true);
  d.f5().radio_yaji_ume.set_checked(false);
  EXPECT_FALSE(ui::zen_set(*d.st, 100));
  EXPECT_FALSE(ui::zen_set(*d.st, -10));
  d.f5().Zen_PrePo_combo.item_index = 2;
  d.f5().radio_yaji_ume.set_checked(true);
  d.f5().Radio_yaji_sen.set_checked(false);
  EXPECT_FALSE(ui::zen_set(*d.st, 100));  // outside the general mode nothing is stored
  EXPECT_FALSE(d.st->view.arrowheads_filled);
  d.f5().Zen_PrePo_combo.click();  // back to the general mode
  EXPECT_EQ(d.f5().Zen_PrePo_combo.item_index, 0);
  EXPECT_TRUE(d.f5().Radio_yaji_sen.checked());
  EXPECT_TRUE(d.f5().Panel7.visible);
  // Red X axis: red X, blue Z, the red arrow pictures.
  d.f5().xjiku_combo.item_index = 1;
  d.f5().xjiku_combo.click();
  EXPECT_EQ(d.st->view.axis_color[0], gui::rgb(255, 0, 0));
  EXPECT_EQ(d.st->view.axis_color[2], gui::rgb(0, 0, 255));
  EXPECT_TRUE(d.f5().Red_panel.visible);
  EXPECT_FALSE(d.f5().Blue_panel.visible);
  EXPECT_EQ(d.f5().Panel5.bevel_outer, gui::bvRaised);
}

TEST(AxisDialog, SetInAnEmptyModelShowsTheAxesOnWhite) {
  Dialog d;
  const auto serial = d.st->view.picture_serial;
  d.set("16", "70");
  EXPECT_GT(d.st->view.picture_serial, serial);
  const gui::Canvas& c = d.st->view.BakBMP;
  int coloured = 0;
  for (int y = 0; y < c.height(); y += 2)
    for (int x = 0; x < c.width(); x += 2) coloured += c.pixel(x, y) != gui::kWhite;
  EXPECT_GT(coloured, 10);
}

TEST(AttributeColour, KeysOfTheComboTexts) {
  struct Case {
    const char* text;
    bool english;
    int key;
  };
  const Case cases[] = {{"material", true, 2},  {"Surface-2", true, 12}, {"Surface", true, 11},
                        {"Connectivity", true, 10}, {"Real", true, 1},  {"Type", true, 3},
                        {"要素属性", false, 1},  {"材料番号", false, 2},  {"要素タイプ", false, 3},
                        {"要素節点共有", false, 10}, {"メッシュ境界", false, 11}, {"境界2", false, 12},
                        {"材料番号", true, 0},   {"*", false, 0},        {"", false, 0}};
  for (const Case& c : cases) EXPECT_EQ(ui::attribute_key(c.text, c.english), c.key) << c.text;
}

TEST(AttributeColour, DrawingSetsTheModeOfTheKey) {
  struct Case {
    int item;
    int before;
    int after;
  };
  // Material: element colours, negative; node sharing below 10: node colours by use count.
  const Case cases[] = {{1, 3, -13}, {0, 12, -12}, {5, 2, 7}, {5, 13, 53}, {4, 3, 63}};
  for (const Case& c : cases) {
    auto st = make_test_state(2000, false);
    view_fixture::two_hex_cube(*st);
    ui::attach_attribute_colour(*st);
    auto& f1 = st->forms;
    f1.form1_choices.e_zokusei_mat.select(c.item);
    st->mesh.sel.disp_mode = c.before;
    ui::ipanel_push(*st);
    EXPECT_EQ(st->mesh.sel.disp_mode, c.after) << c.item;
    EXPECT_EQ(f1.form1_modes.i_Panel_3.bevel_outer, gui::bvLowered);
    if (c.item == 5 && c.before < 10) {
      EXPECT_EQ(st->mesh.sel.draw_range_lo, 1);
      EXPECT_EQ(st->mesh.sel.draw_range_hi, 2);  // the middle nodes are shared by both cubes
    }
  }
  // "*" draws nothing.
  auto st = make_test_state(2000, false);
  view_fixture::two_hex_cube(*st);
  st->forms.form1_choices.e_zokusei_mat.select(3);
  st->mesh.sel.disp_mode = 3;
  ui::ipanel_push(*st);
  EXPECT_EQ(st->mesh.sel.disp_mode, 3);
  EXPECT_NE(st->forms.form1_modes.i_Panel_3.bevel_outer, gui::bvLowered);
  // The surface state refuses the node kinds with a message.
  st->forms.form1_choices.face_p.visible = true;
  st->mesh.sel.junbanx[6] = 28;
  st->forms.form1_choices.e_zokusei_mat.select(5);
  ui::i_Panel_3Click(*st);
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "要素の表面抽出状態では利用できません");
  EXPECT_EQ(st->mesh.sel.disp_mode, 3);
}

// The refresh after a build of nodes only keeps the attribute value lists in step with the
// model: the lists an earlier model filled are emptied, the filter bar's list holds "1".
TEST(AttributeColour, ARefreshOfNodesOnlyEmptiesTheValueLists) {
  auto st = make_test_state(2000, false);
  auto& f = st->forms;
  f.form1_choices.e_zokusei_mat.items.assign({"要素属性", "材料番号", "要素タイプ", "*", "メッシュ境界", "要素節点共有"});
  f.form1_choices.e_zokusei_mat.item_index = 0;
  f.form1_choices.e_zokusei_mat.set_text("要素属性");
  run_script(*st, "node,1,0,0,0\nnode,2,1,0,0\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  f.form1_params.elf_real.items.assign({"3", "7"});
  f.form4.elf_real_4.items.assign({"3", "7"});
  run_script(*st, "node,1,0,0,0\nnode,2,1,0,0\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(f.form1_params.elf_real.items.count(), 0);
  EXPECT_EQ(f.form4.elf_real_4.items.items(), std::vector<std::string>{"1"});
  EXPECT_EQ(st->mesh.sel.attr_combo_range[0], 1);
}

TEST(AttributeColour, CoordinateDisplayKeepsOneItemChecked) {
  auto st = make_test_state(2000, false);
  auto& f1 = st->forms;
  f1.form1_menus.h_zahyou_2.checked = f1.form1_menus.h_zahyou_3.checked = true;
  ui::zahyou_marc(*st);
  EXPECT_TRUE(f1.form1_menus.h_zahyou_3.checked);
  EXPECT_FALSE(f1.form1_menus.h_zahyou_2.checked);
  EXPECT_FALSE(f1.form1_menus.h_zahyou_1.checked);
  EXPECT_EQ(f1.form1_filter.ent_hyouji.bevel_outer, gui::bvLowered);
  f1.form1_menus.h_zahyou_3.checked = false;
  ui::zahyou_marc(*st);
  EXPECT_TRUE(f1.form1_menus.h_zahyou_1.checked);
  EXPECT_EQ(f1.form1_filter.ent_hyouji.bevel_outer, gui::bvRaised);
}

TEST(AxisDialog, CreationCaptionsAndStackedGroups) {
  for (const bool english : {false, true}) {
    auto st = make_test_state(2000, english);
    ui::attach_axis_dialog(*st);
    auto& f5 = st->forms.form5;
    if (english) {
      EXPECT_EQ(f5.caption, "Global Ax Local Axis Style");
      EXPECT_EQ(f5.Label5.caption, "Design of Marking of fixed Point");
      EXPECT_EQ(f5.Label2.caption, "Length of Array");
      EXPECT_EQ(f5.Label9.caption, "Angle of Array");
      EXPECT_EQ(f5.Label4.caption, "Cylindric Coordinate");
      EXPECT_EQ(f5.Label7.caption, "Shape of Array");
      EXPECT_EQ(f5.Label3.caption, "Width of Fixed Marc          Angle of Fixed Marc");
      EXPECT_EQ(f5.Panel4.caption, "Close");
      EXPECT_EQ(f5.Panel5.caption, "Set");
      EXPECT_FALSE(f5.Label6.visible);
    } else {
      EXPECT_EQ(f5.caption, "局所円筒座標軸の設定");
      EXPECT_EQ(f5.Label2.caption, "矢印長");
      EXPECT_EQ(f5.Label9.caption, " 矢印角度");
      EXPECT_EQ(f5.Panel4.caption, "閉じる");
      EXPECT_TRUE(f5.Label6.visible);
    }
    // The dialog opens on the filled arrows, the style the drawing starts with.
    EXPECT_TRUE(f5.radio_yaji_ume.checked());
    EXPECT_FALSE(f5.Radio_yaji_sen.checked());
    EXPECT_TRUE(ui::zen_set(*st, -10));
    EXPECT_TRUE(ui::zen_set(*st, 100));
    const auto bottom = [](const gui::Control& c) { return c.top + c.height; };
    // The mark group 18 below the arrow group; Close ends on the arrow group's bottom, under Set
    // (places inside a group are relative to it).
    EXPECT_EQ(f5.Panel7.top, bottom(f5.Panel2) + 18);
    EXPECT_EQ(f5.Panel4.parent, &f5.Panel2);
    EXPECT_EQ(bottom(f5.Panel4), f5.Panel2.height);
    EXPECT_GE(f5.Panel4.top, bottom(f5.Panel5));
    EXPECT_EQ(f5.Panel4.left, f5.Panel5.left);
    // One left edge for the labels, the edits and the X-axis panel; the combo reaches the
    // pictures' right edge; the pictures 20 below the radio buttons, both at one place.
    for (const gui::Control* c : std::initializer_list<const gui::Control*>{&f5.Label2, &f5.Label9, &f5.Edit5, &f5.Xjiku_panel})
      EXPECT_EQ(c->left, f5.Edit1.left) << c->name();
    EXPECT_EQ(f5.xjiku_combo.left + f5.xjiku_combo.width, f5.Blue_panel.left + f5.Blue_panel.width);
    EXPECT_EQ(f5.Blue_panel.top, bottom(f5.radio_yaji_ume) + 20);
    EXPECT_EQ(f5.Red_panel.left, f5.Blue_panel.left);
    EXPECT_EQ(f5.Red_panel.top, f5.Blue_panel.top);
    // The frame ends 3 below the mark group, the client 6 beyond the frame; a mode without the
    // mark group ends the frame under the arrow group.
    EXPECT_EQ(bottom(f5.Panel1), bottom(f5.Panel7) + 3);
    EXPECT_EQ(f5.client_h, bottom(f5.Panel1) + 6);
    EXPECT_EQ(f5.client_w, f5.Panel1.left + f5.Panel1.width + 6);
    for (const auto& c : f5.controls()) {
      EXPECT_LE(c->left + c->width, f5.client_w) << c->name();
      EXPECT_LE(c->top + c->height, f5.client_h) << c->name();
    }
    ui::form_set(*st, 1);
    EXPECT_FALSE(f5.Panel7.visible);
    EXPECT_EQ(bottom(f5.Panel1), bottom(f5.Panel2) + 3);
    EXPECT_EQ(f5.client_h, bottom(f5.Panel1) + 6);
  }
}

TEST(AxisDialog, ArrowPicturesHoldTheFilledAndTheLineArrowInBothColours) {
  Dialog d;
  auto& f5 = d.f5();
  const struct {
    const gui::Image& image;
    const gui::Panel& panel;
    gui::Color colour;
    bool filled;
  } pictures[] = {{f5.Blue_YUme, f5.Blue_panel, gui::rgb(0, 0, 255), true},
                  {f5.Blue_YFrame, f5.Blue_panel, gui::rgb(0, 0, 255), false},
                  {f5.Red_YUME, f5.Red_panel, gui::rgb(255, 0, 0), true},
                  {f5.Red_YFrame, f5.Red_panel, gui::rgb(255, 0, 0), false}};
  int coloured[4] = {};
  int k = 0;
  for (const auto& p : pictures) {
    const std::string name = p.image.name();
    ASSERT_TRUE(p.image.picture) << name;
    const gui::Canvas& c = *p.image.picture;
    // The picture fills the control, which lies inside its panel.
    EXPECT_EQ(c.width(), p.image.width) << name;
    EXPECT_EQ(c.height(), p.image.height) << name;
    EXPECT_EQ(c.width(), 40) << name;
    EXPECT_LE(p.image.left + p.image.width, p.panel.width) << name;
    EXPECT_LE(p.image.top + p.image.height, p.panel.height) << name;
    // The shaft in the arrow's colour, the corners white, the middle of the head filled or not.
    EXPECT_EQ(c.pixel(10, 20), p.colour) << name;
    EXPECT_EQ(c.pixel(1, 1), gui::kWhite) << name;
    EXPECT_EQ(c.pixel(38, 38), gui::kWhite) << name;
    EXPECT_EQ(c.pixel(28, 20), p.filled ? p.colour : gui::kWhite) << name;
    // A line head still shows its two edges.
    EXPECT_EQ(c.pixel(24, 9), p.colour) << name;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) coloured[k] += c.pixel(x, y) == p.colour;
    ++k;
  }
  EXPECT_GT(coloured[0], coloured[1] + 50);
  EXPECT_EQ(coloured[0], coloured[2]);
  EXPECT_EQ(coloured[1], coloured[3]);
  // The two filled and the two line pictures of each colour side by side in their panel.
  EXPECT_EQ(f5.Blue_YUme.left, f5.Red_YUME.left);
  EXPECT_GE(f5.Blue_YFrame.left, f5.Blue_YUme.left + f5.Blue_YUme.width);
}
