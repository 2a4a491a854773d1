#include "ui/main_mouse.h"

#include <gtest/gtest.h>

#include "core/mesh_state.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/view_state.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm4.h"
#include "forms/TForm8.h"
#include "forms/forms.h"
#include "script/busy_state.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "view/picture_state.h"
#include "view/view_fixture.h"

namespace {

struct Mouse {
  std::unique_ptr<State> st = make_test_state(2000, false);
  ui::MouseState& ms = ui::attach_main_mouse(*st, {});
  Mouse() {
    view_fixture::two_hex_cube(*st);
    st->settings.kaiten_step = 1;
    st->script.settings.kakudai_scale = 100;
  }
  void down(int x, int y) { st->forms.form1_window.on_mouse_down(0, 8, x, y); }
  void move(int x, int y) { st->forms.form1_window.on_mouse_move(8, x, y); }
  void up(int x, int y) { st->forms.form1_window.on_mouse_up(0, 0, x, y); }
  void drag(int x0, int y0, int x1, int y1) {
    down(x0, y0);
    move(x1, y1);
    up(x1, y1);
  }
  auto& rs() { return st->script.settings; }
  // The result view: the post panel shown, the scale label not red, a distribution drawn.
  void result_view() {
    st->forms.form11.visible = true;
    st->forms.form4.e_scale.font.color = gui::clBlack;
    st->forms.form11.b_button.bevel_width = 1;
  }
};

}  // namespace

TEST(MainMouse, RotateDragTurnsByWholeDegreesOfTheDistance) {
  struct Case {
    int dx, dy;
    double start_y, want_x, want_y;
  };
  // 0.05 degree a pixel, rounded halves to even: 10 px is 0, 30 px is 2; seen from behind
  // (90 < y < 270) a drag down raises x instead of lowering it.
  const Case cases[] = {{10, 0, 0, 0, 0}, {30, 0, 0, 0, 2}, {-30, 0, 0, 0, -2}, {0, 30, 0, -2, 0},
                        {0, 50, 0, -2, 0}, {0, 70, 0, -4, 0}, {0, 30, 180, 2, 180}, {0, 30, 270, -2, 270}};
  for (const Case& c : cases) {
    Mouse m;
    m.rs().kaiten_y = c.start_y;
    m.drag(200, 200, 200 + c.dx, 200 + c.dy);
    EXPECT_EQ(m.rs().kaiten_x, c.want_x) << c.dx << "," << c.dy << " from " << c.start_y;
    EXPECT_EQ(m.rs().kaiten_y, c.want_y) << c.dx << "," << c.dy << " from " << c.start_y;
    EXPECT_EQ(m.ms.drag_on, 0);
  }
}

TEST(MainMouse, MovesComputeFromThePressNotIncrementally) {
  Mouse m;
  m.down(300, 300);
  for (int x = 301; x <= 360; ++x) m.move(x, 300);
  EXPECT_EQ(m.rs().kaiten_y, 3);  // 60 px, not 60 moves of one rounded-away pixel
  m.move(300, 300);
  EXPECT_EQ(m.rs().kaiten_y, 0);
  m.up(300, 300);
  // A move without a press, a release without a press: nothing turns.
  m.move(300, 300);
  m.up(300, 300);
  EXPECT_EQ(m.rs().kaiten_y, 0);
  EXPECT_EQ(m.rs().kaiten_x, 0);
}

TEST(MainMouse, RotationSnapsUpToTheStep) {
  struct Case {
    double step, angle, want;
  };
  const Case cases[] = {{2, 5.3, 6}, {2, -7.3, -6}, {2, 4, 4}, {5, 2, 5}, {5, -2, 0}, {0.5, 0.26, 0.5}, {0, 1.234, 1.23}};
  for (const Case& c : cases) {
    Mouse m;
    m.st->settings.kaiten_step = c.step;
    m.rs().kaiten_x = m.rs().kaiten_y = m.rs().kaiten_z = c.angle;
    ui::rak_refine(*m.st, 2);
    EXPECT_DOUBLE_EQ(m.rs().kaiten_y, c.want) << c.step << " " << c.angle;
    EXPECT_EQ(m.rs().kaiten_x, c.angle);  // one angle asked, one snapped
    ui::rak_refine(*m.st, 0);
    EXPECT_DOUBLE_EQ(m.rs().kaiten_x, c.want);
    EXPECT_DOUBLE_EQ(m.rs().kaiten_z, c.want);
  }
  Mouse m;
  m.st->settings.kaiten_step = 5;
  m.drag(300, 300, 330, 300);  // 2 degrees, raised to 5
  EXPECT_EQ(m.rs().kaiten_y, 5);
}

TEST(MainMouse, GrabOnlyNearAnEdgeOfTheBox) {
  struct Case {
    int X, Y;
    bool grab;
  };
  // Box (40, 60) 60 x 240.
  const Case cases[] = {{40, 100, true},  {42, 100, true},  {43, 100, false}, {38, 100, false},
                        {100, 300, true}, {70, 62, true},   {70, 63, false},  {70, 150, false},
                        {102, 100, false}, {70, 301, false}};
  for (const Case& c : cases) EXPECT_EQ(ui::grabs(40, 60, 60, 240, c.X, c.Y), c.grab) << c.X << "," << c.Y;
}

TEST(MainMouse, LegendDragInTheResultView) {
  Mouse m;
  m.result_view();
  auto& p = m.st->picture;
  const int x0 = p.legend_box_x, y0 = p.legend_box_y;
  // On the left edge, 40 down: grabbed; the box follows the mouse and no rotation starts.
  m.down(x0 + 1, y0 + 40);
  EXPECT_EQ(m.ms.legend_box_dx, -1);
  m.move(x0 + 101, y0 + 90);
  EXPECT_EQ(p.legend_box_x, x0 + 100);
  EXPECT_EQ(p.legend_box_y, y0 + 50);
  m.up(x0 + 101, y0 + 90);
  EXPECT_EQ(m.ms.legend_box_dx, 0);
  EXPECT_EQ(m.rs().kaiten_y, 0);
  // The corner pixel: offsets 0, 0 are no drag, so the box stays.
  m.down(p.legend_box_x, p.legend_box_y);
  m.move(p.legend_box_x + 50, p.legend_box_y + 50);
  EXPECT_EQ(p.legend_box_x, x0 + 100);
  m.up(0, 0);
  // Grabbed while no distribution is drawn: moves leave it, the release still ends the grab.
  m.st->forms.form11.b_button.bevel_width = 2;
  m.down(p.legend_box_x + 1, p.legend_box_y + 40);
  m.move(500, 500);
  EXPECT_EQ(p.legend_box_x, x0 + 100);
  m.up(500, 500);
  EXPECT_EQ(m.ms.legend_box_dx, 0);
  // Outside the result view the same press turns the model instead.
  m.st->forms.form4.e_scale.font.color = gui::clRed;
  m.drag(p.legend_box_x + 1, p.legend_box_y + 40, p.legend_box_x + 41, p.legend_box_y + 40);
  EXPECT_EQ(p.legend_box_x, x0 + 100);
  EXPECT_EQ(m.rs().kaiten_y, 2);
}

TEST(MainMouse, MaxMinLabelsGrabOnlyInTheirFirstLineAndWhenShown) {
  Mouse m;
  m.result_view();
  auto& p = m.st->picture;
  p.maxmin_box_x = 300, p.maxmin_box_y = 70, p.maxmin_box_w = 100, p.maxmin_line_h = 20;
  m.down(301, 80);
  EXPECT_EQ(m.ms.maxmin_box_dx, -1);
  m.move(311, 90);
  EXPECT_EQ(p.maxmin_box_x, 310);
  m.up(311, 90);
  m.down(311, 120);  // below the first line: not the label
  EXPECT_EQ(m.ms.maxmin_box_dx, 0);
  m.up(311, 120);
  m.st->post.maxmin_rank = 0;
  m.down(311, 80);
  EXPECT_EQ(m.ms.maxmin_box_dx, 0);
  EXPECT_EQ(m.ms.drag_on, 1);
  m.up(311, 80);
}

TEST(MainMouse, ParameterBoxStaysInsideTheWindow) {
  Mouse m;
  auto& f1 = m.st->forms;
  f1.form1_para.para_combo.visible = true;
  f1.form1_menus.para_nomi.checked = false;
  f1.form1_window.width = 1000, f1.form1_window.height = 700;
  auto& p = m.st->picture;
  p.para_box_x = 100, p.para_box_y = 100, p.para_box_w = 200, p.para_box_h = 150;
  m.down(100, 120);
  EXPECT_EQ(m.st->view.men_sort_req, 0);
  m.move(2000, 120);
  EXPECT_EQ(p.para_box_x, 850);
  m.move(-500, -500);
  EXPECT_EQ(p.para_box_x, 1);
  EXPECT_EQ(p.para_box_y, 1);
  m.move(100, 5000);
  EXPECT_EQ(p.para_box_y, 550);
  m.up(100, 5000);
  EXPECT_EQ(m.ms.para_box_dx, 0);
  EXPECT_EQ(m.rs().kaiten_y, 0);
  // Inside the box, not on its border: no rotation, no move.
  m.down(p.para_box_x + 50, p.para_box_y + 50);
  EXPECT_EQ(m.ms.drag_on, 0);
  m.move(p.para_box_x + 150, p.para_box_y + 50);
  m.up(p.para_box_x + 150, p.para_box_y + 50);
  EXPECT_EQ(p.para_box_x, 100);
  EXPECT_EQ(m.rs().kaiten_y, 0);
  // With "parameter window only" the box is not on the picture: the press turns the model.
  f1.form1_menus.para_nomi.checked = true;
  m.drag(p.para_box_x + 50, p.para_box_y + 50, p.para_box_x + 90, p.para_box_y + 50);
  EXPECT_EQ(m.rs().kaiten_y, 2);
}

TEST(MainMouse, CropCornersWhileTheCopyWindowIsShown) {
  Mouse m;
  m.st->forms.form8.visible = true;
  m.st->forms.form1_window.width = 1000, m.st->forms.form1_window.height = 700;
  auto& c = m.st->picture.clip_rect;
  c = {120, 80, 520, 370, 400, 290};
  // Away from both corners: nothing turns, nothing moves, the rectangle is still shown.
  m.drag(300, 200, 400, 250);
  EXPECT_EQ(m.rs().kaiten_y, 0);
  EXPECT_EQ(m.st->forms.form8.Edit1.text(), "120");
  // Within 9 pixels of the second corner: it follows.
  m.down(526, 376);
  EXPECT_EQ(m.ms.clip_drag_state, 2);
  m.move(606, 406);
  EXPECT_EQ(c[2], 600);
  EXPECT_EQ(c[3], 400);
  EXPECT_EQ(c[4], 480);
  m.up(606, 406);
  EXPECT_EQ(m.ms.clip_drag_state, 0);
  m.down(130, 80);  // 10 px from the first corner: too far
  EXPECT_EQ(m.ms.clip_drag_state, 0);
  m.up(130, 80);
}

TEST(MainMouse, LockedPanelsIgnorePressAndMoveButReleaseEndsTheDrag) {
  Mouse m;
  m.down(100, 100);
  m.st->script.run.panel_lock = 1;
  m.move(200, 100);
  EXPECT_EQ(m.rs().kaiten_y, 0);
  m.up(200, 100);
  EXPECT_EQ(m.ms.drag_on, 0);
  m.down(100, 100);
  EXPECT_EQ(m.ms.drag_on, 0);
  m.st->script.run.panel_lock = 0;
  m.up(100, 100);
}

// While a busy switch holds the window (a contour plot, which sets no panel lock) the picture
// takes no drag: neither a turn nor the legend; once free it turns again.
TEST(MainMouse, AHeldWindowTakesNoDrag) {
  Mouse m;
  m.result_view();
  m.st->forms.form1_toprow.yusen_panel.visible = false;
  script::bpal_visi(*m.st, 2);
  const int legend_x = m.st->picture.legend_box_x;
  m.drag(m.st->picture.legend_box_x, m.st->picture.legend_box_y + 5, 400, 400);
  m.drag(200, 200, 200, 260);
  EXPECT_EQ(m.rs().kaiten_x, 0);
  EXPECT_EQ(m.st->picture.legend_box_x, legend_x);
  script::bpal_visi(*m.st, 1);
  m.drag(200, 200, 200, 260);
  EXPECT_EQ(m.rs().kaiten_x, -3);
}

TEST(MainMouse, InputAssistanceBoxDragsSidewaysWithinItsRow) {
  Mouse m;
  auto& f1 = m.st->forms;
  int placed = 0;
  m.ms.place_edit_box = [&placed] { ++placed; };
  f1.form1_toprow.Macro_Panel.left = 10;
  f1.form1_solver.BitBtn_migi.left = 900, f1.form1_solver.BitBtn_migi.width = 30;
  f1.form1_view.Edit_box.left = 400, f1.form1_view.Edit_box.width = 300, f1.form1_view.Edit_box.top = 600;
  f1.form1_modes.i_Panel.left = 0, f1.form1_modes.i_Panel.width = 1000;
  f1.form1_filter.set_min_max_f4.items.assign({"右", "中", "左", "非表示"});
  f1.form1_view.Edit_box.on_mouse_down(0, 8, 15, 5);  // the left 20 pixels do not drag
  EXPECT_EQ(m.ms.edit_box_drag, 0);
  // The box wears the light colour while dragged and its dark colour at rest again.
  f1.form1_view.Edit_box.color = gui::rgb(40, 60, 80);
  m.st->mesh.sel.selected_color = gui::rgb(200, 220, 240);
  f1.form1_view.Edit_box.on_mouse_down(0, 8, 50, 5);
  EXPECT_EQ(f1.form1_view.Edit_box.color, gui::rgb(200, 220, 240));
  EXPECT_TRUE(f1.form1_filter.Panel75.visible);
  EXPECT_FALSE(f1.form1_view.nryk_hyojyo.visible);
  f1.form1_view.Edit_box.on_mouse_move(8, 950, 5);
  EXPECT_EQ(f1.form1_view.Edit_box.left, 630);  // right end of the move-right button
  f1.form1_view.Edit_box.on_mouse_move(8, -2000, 5);
  EXPECT_EQ(f1.form1_view.Edit_box.left, 10);  // left of the script text panel
  f1.form1_view.Edit_box.on_mouse_up(0, 0, 0, 5);
  EXPECT_EQ(f1.form1_view.Edit_box.color, gui::rgb(40, 60, 80));
  EXPECT_EQ(f1.form1_filter.set_min_max_f4.text(), "左");
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(m.ms.edit_box_drag, 0);
  EXPECT_FALSE(f1.form1_filter.Panel75.visible);
  EXPECT_TRUE(f1.form1_view.nryk_hyojyo.visible);
  // Moves after the release do nothing.
  f1.form1_view.Edit_box.on_mouse_move(8, 300, 5);
  EXPECT_EQ(f1.form1_view.Edit_box.left, 10);
}
