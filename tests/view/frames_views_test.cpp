// Frame boxes, view fitting, registered views and the crop rectangle of the image copy window.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1.h"
#include "forms/TForm7.h"
#include "forms/TForm8.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/frames.h"
#include "view/image_copy.h"
#include "view/picture_state.h"
#include "view/registered_views.h"
#include "view/view_fit.h"

namespace {

// Nodes 1..n numbered 1..n at the given points, all selected by the script.
void nodes(State& st, std::initializer_list<std::array<double, 3>> pts) {
  auto& m = st.model;
  m.node_count = 0;
  for (const auto& p : pts) {
    const std::int32_t i = ++m.node_count;
    m.node_num[std::size_t(i)] = i;
    m.node_num_to_idx[std::size_t(i)] = i;
    for (int k = 0; k < 3; ++k) m.node_xyz[std::size_t(i)][std::size_t(k + 1)] = p[std::size_t(k)];
    m.node_flag[std::size_t(i)][2] = 1;
  }
}

TEST(FrameBoxes, AddedBoxesFollowTheLinesAndKeepTheHiddenSign) {
  auto st = make_test_state();
  nodes(*st, {{0, 0, 0}, {2, 3, 4}});
  auto& ps = st->view;
  ps.waku_line_count = 5;
  ASSERT_TRUE(view::make_waku(*st, 0, 1));
  EXPECT_EQ(ps.waku_line_count, 24);
  EXPECT_EQ(ps.waku_lines[13][0], 0);
  EXPECT_EQ(ps.waku_lines[13][6], 2);   // row a+1: lo,lo,lo -> hi,lo,lo
  EXPECT_EQ(ps.waku_lines[24][1], 3);   // row a+12: hi,hi,lo -> hi,hi,hi
  EXPECT_EQ(ps.waku_lines[24][8], 4);
  ps.waku_line_count = 5;
  ASSERT_TRUE(view::make_waku(*st, 0, -1));
  EXPECT_EQ(ps.waku_line_count, -24);
  ASSERT_TRUE(view::make_waku(*st, 0, 0));  // the main frame again: rows 1..12, still hidden
  EXPECT_EQ(ps.waku_line_count, -24);
  EXPECT_EQ(ps.waku_lines[12][8], 4);
}

TEST(FrameBoxes, ElementsTakeTwoFourOrEightSlots) {
  auto st = make_test_state();
  nodes(*st, {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}, {0, 5, 0}, {0, 0, 7}, {1, 0, 7}, {1, 5, 7}, {0, 5, 9}});
  auto& m = st->model;
  m.elem_count = 1;
  m.elem_flag[1][2] = 1;
  for (int s = 1; s <= 2; ++s) m.elem_conn[1][std::size_t(s)] = s;  // a bar: x 0..1 only
  ASSERT_TRUE(view::make_waku_e(*st, 0, 1));
  EXPECT_EQ(st->view.waku_lines[13][7], 0);  // y of the bar's box is 0..0
  for (int s = 3; s <= 4; ++s) m.elem_conn[1][std::size_t(s)] = s;
  ASSERT_TRUE(view::make_waku_e(*st, 0, 1));
  EXPECT_EQ(st->view.waku_lines[25 + 5][1], 5);  // the shell's box reaches y 5, z stays 0
  EXPECT_EQ(st->view.waku_lines[25 + 8][8], 0);
  for (int s = 5; s <= 8; ++s) m.elem_conn[1][std::size_t(s)] = s;
  ASSERT_TRUE(view::make_waku_e(*st, 0, 1));
  EXPECT_EQ(st->view.waku_lines[37 + 8][8], 9);
}

TEST(FrameBoxes, NothingSelectedOrNoRoomIsRefusedWithAMessage) {
  auto st = make_test_state();
  nodes(*st, {{0, 0, 0}});
  st->model.node_flag[1][2] = 0;
  EXPECT_FALSE(view::make_waku(*st, 1, 1));
  EXPECT_EQ(st->view.waku_line_count, 0);
  EXPECT_TRUE(has_message(*st, "Error No Node sellected "));
  st->model.node_flag[1][2] = 1;
  st->script_error = false;
  st->view.waku_line_count = view::kWakuRows - 5;
  EXPECT_FALSE(view::make_waku(*st, 1, 1));
  EXPECT_EQ(st->view.waku_line_count, view::kWakuRows - 5);
  EXPECT_TRUE(has_message(*st, "ERROR The frame table is full"));
}

TEST(ViewFit, ScaleAndCentre) {
  EXPECT_DOUBLE_EQ(view::fit_scale(1000, 10, 1025, 645), 0.75);
  EXPECT_DOUBLE_EQ(view::fit_scale(0, 0, 1025, 645), 0.75 * 600 / 1e-10);
  auto st = make_test_state();
  nodes(*st, {{-0.996, 0, 0}, {1.004, 10, 0}, {50, 50, 0}});
  for (int i = 1; i <= 2; ++i) st->model.node_flag[std::size_t(i)][1] = 1;
  const auto c = view::fit_centre(st->model, view::FitNodes::flagged, false, 0, 0, 0.01);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->x, 0.0);
  EXPECT_DOUBLE_EQ(c->y, 5.0);
  EXPECT_FALSE(view::fit_centre(st->model, view::FitNodes::displayed, false, 0, 0, 0.01));
  // The deformed shape moves the centre.
  st->model.node_vec[2][1] = 10;
  EXPECT_NEAR(view::fit_centre(st->model, view::FitNodes::flagged, true, 0.5, 0.5, 0.01)->x, 2.504, 1e-12);
}

TEST(ViewFit, TurnedExtentsFallBackToAllNodes) {
  auto st = make_test_state();
  nodes(*st, {{0, 0, 0}, {0, 0, 0}});
  st->model.node_xyz[1][4] = -3, st->model.node_xyz[2][4] = 7;
  st->model.node_xyz[1][5] = 1, st->model.node_xyz[2][5] = 2;
  const auto e = view::turned_extents(st->model, view::FitNodes::flagged, 1e8);
  EXPECT_DOUBLE_EQ(e.x, 10);
  EXPECT_DOUBLE_EQ(e.y, 1);
}

TEST(RegisteredViews, RowsInThousandthsClampedAndReduced) {
  view::ViewNow v;
  v.kaiten_x = 370.0004, v.kaiten_y = -725.5, v.kaiten_z = 0.0005;
  v.idou_x = -1000, v.idou_y = 1e300, v.kakudai_scale = 12000;
  const view::view_row r = view::view_to_row(v);
  EXPECT_EQ(r[1], 10000);
  EXPECT_EQ(r[2], -5500);
  EXPECT_EQ(r[3], 0);  // 0.5 thousandths round to even
  EXPECT_EQ(r[4], -1000000);
  EXPECT_EQ(r[5], 9999999);
  EXPECT_EQ(r[6], 9999999);
  v.kakudai_scale = std::nan("");
  EXPECT_EQ(view::view_to_row(v)[6], 0);
}

TEST(RegisteredViews, BankAndButtonChooseTheRowAfterYes) {
  auto st = make_test_state();
  st->forms.form7.sp3.color = gui::clAqua;
  view::ViewNow v;
  v.kaiten_x = 1;
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  view::touroku_zz(*st, 4, v);
  EXPECT_EQ(st->picture.view_table[16][1], 1000);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "Set View  ( 16 )  OK ?");
  EXPECT_EQ(st->forms.form1.tr4.color, gui::clRed);
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  v.kaiten_x = 2;
  view::touroku_zz(*st, 4, v);
  EXPECT_EQ(st->picture.view_table[16][1], 1000);  // refused: unchanged, highlight cleared
  EXPECT_EQ(st->forms.form1.tr4.color, gui::clBtnFace);
  st->forms.form7.sp3.color = gui::clBtnFace;
  EXPECT_EQ(view::view_bank(*st), 1);
}

TEST(RegisteredViews, Presets) {
  const auto t = view::preset_view_table();
  EXPECT_EQ(t[1][1], -126567);
  EXPECT_EQ(t[17][3], 120942);
  EXPECT_EQ(t[6][2], -163000);
  EXPECT_EQ(t[12][3], 119531);
  EXPECT_EQ(t[12][4], -1000000);
  EXPECT_EQ(t[13][4], 0);
  EXPECT_EQ(t[30][1], 0);
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(t[std::size_t(r)][6], 0);
}

TEST(ImageCopy, EditSetNormalisesAndClamps) {
  std::array<std::int32_t, 6> c{1200, 800, 100, 20, 0, 0};
  view::clip_normalise(c, 1000, 700);
  EXPECT_EQ(c, (std::array<std::int32_t, 6>{100, 29, 998, 640, 898, 611}));
  std::array<std::int32_t, 6> e{INT_MIN, INT_MIN, INT_MIN, INT_MAX, 0, 0};
  view::clip_normalise(e, 1000, 700);
  EXPECT_EQ(e[0], 1);
  EXPECT_EQ(e[2], INT_MIN);
  EXPECT_EQ(e[4], INT_MAX);  // the width saturates instead of overflowing
  auto st = make_test_state();
  st->forms.form1.width = 1000, st->forms.form1.height = 700;
  st->picture.clip_rect = {1, 29, 100, 100, 0, 0};
  view::clip_arrow(*st, 2);  // x_minus at the left edge
  view::clip_arrow(*st, 0);  // y_Plus at the top edge
  EXPECT_EQ(st->picture.clip_rect[0], 1);
  EXPECT_EQ(st->picture.clip_rect[1], 29);
  EXPECT_EQ(st->picture.clip_grab, 3);
  EXPECT_EQ(st->forms.form8.Edit5.text(), "99");
}

}  // namespace

namespace {

TEST(FrameBoxes, SetCommandsFrameFormAddsAndCancels) {
  auto st = make_test_state();
  run_script(*st,
             "node,1,0,0,0\r\nnode,2,4,5,6\r\nnodesel,all\r\nnodesel,set,frame\r\nnodesel,set,frame,cancel\r\nend\r\n");
  EXPECT_TRUE(has_message(*st, "Sellected Nodes has set to Frame0"));
  EXPECT_TRUE(has_message(*st, "Main Frame is canceled"));
  EXPECT_EQ(st->view.waku_line_count, -24);
  EXPECT_EQ(st->view.waku_lines[24][6], 4);
}

}  // namespace
