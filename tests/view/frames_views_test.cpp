// Frame boxes, view fitting, registered views and the crop rectangle of the image copy window.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "core/post_state.h"
#include "gui/widgets.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm8.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/frames.h"
#include "view/painting.h"
#include "view/projection.h"
#include "view/image_copy.h"
#include "view/picture_state.h"
#include "view/registered_views.h"
#include "view/node_extremes.h"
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

// The centre of the fit, the length of the axes and the frame around the nodes, taken on one
// thread or in seven pieces side by side: the same bits, where equal extremes differ only in their
// zero's sign and coordinates are not numbers.
// 3000 nodes whose x is a zero of either sign (the first one negative) and whose y and z spread
// with ties at both ends and values that are not numbers; every second node flagged, every fifth
// displayed.
void mixed_nodes(State& st) {
  auto& m = st.model;
  m.node_count = 0;
  for (std::int32_t i = 1; i <= 3000; ++i) {
    ++m.node_count;
    double* p = m.node_xyz[std::size_t(i)];
    p[1] = i % 3 == 0 || i == 1 ? -0.0 : 0.0;
    p[2] = i % 500 == 7 ? -4.0 : i % 700 == 3 ? 9.0 : std::sin(i) * 3;
    p[3] = i % 400 == 11 ? 0.0 / 0.0 : (i % 900 == 5 ? -20.0 : std::cos(i));
    m.node_flag[std::size_t(i)][1] = i % 2;
    m.node_flag[std::size_t(i)][2] = i % 3 != 1;
    m.elem_draw_flag[std::size_t(i)][1] = i % 5 == 0;
    m.node_num[std::size_t(i)] = i;
    m.node_vec[std::size_t(i)][1] = i % 11 == 0 ? -0.0 : 0.0;
    m.node_vec[std::size_t(i)][2] = i == 1700 ? 0.0 / 0.0 : 0.25 * std::cos(3 * i);
  }
}

core::ScopedReadTuning pieces_or_serial(bool serial) {
  core::ReadTuning t;
  t.threads = serial ? core::ReadTuning::Threads::serial : core::ReadTuning::Threads::parallel;
  t.parallel_parts = 7;
  return core::ScopedReadTuning(t);
}

TEST(ViewFit, CentreAndAxesInPiecesTakeWhatOneLoopTakes) {
  auto st = make_test_state(4000);
  auto& m = st->model;
  mixed_nodes(*st);
  auto take = [&](bool serial) {
    const auto tuning = pieces_or_serial(serial);
    std::vector<std::uint64_t> bits;
    for (auto which : {view::FitNodes::all, view::FitNodes::flagged})
      for (bool deformed : {false, true}) {
        const auto c = view::fit_centre(m, which, deformed, 1.5, 2.0, 0.0);
        EXPECT_TRUE(c);
        bits.push_back(std::bit_cast<std::uint64_t>(c->x));
        bits.push_back(std::bit_cast<std::uint64_t>(c->y));
      }
    view::Jiku_shokika_0(*st);
    for (const auto& row : st->view.jiku_triad_tbl)
      for (double v : row) bits.push_back(std::bit_cast<std::uint64_t>(v));
    // The main frame of all nodes, and a box of the flagged ones after it.
    st->view.waku_line_count = 0;
    EXPECT_TRUE(view::make_waku(*st, 1, 0));
    EXPECT_TRUE(view::make_waku(*st, 1, 1));
    for (std::size_t r = 1; r <= 24; ++r)
      for (double v : st->view.waku_lines[r]) bits.push_back(std::bit_cast<std::uint64_t>(v));
    return bits;
  };
  const auto plain = take(true), pieces = take(false);
  EXPECT_EQ(plain, pieces);
  // The first zero (negative) is the extreme both ways.
  EXPECT_TRUE(std::signbit(std::bit_cast<double>(plain[0])));
}

// The turn of a fit and the full projection take the extremes they need in the pass that writes
// the turned rows: what they give is what a loop over the written rows gives afterwards (the
// first of equal values, values that are not numbers left out, all nodes when none qualifies),
// on one thread and in pieces.
TEST(ViewFit, TurnAndProjectionTakeTheirExtremesInTheirOwnPass) {
  auto st = make_test_state(4000);
  auto& m = st->model;
  mixed_nodes(*st);
  const auto chosen = [&m](view::FitNodes which, std::int32_t i) {
    return which == view::FitNodes::all || (which == view::FitNodes::flagged ? m.node_flag[std::size_t(i)][1] != 0
                                                                            : m.elem_draw_flag[std::size_t(i)][1] != 0);
  };
  // One loop from -+start over the chosen nodes' values at(i), then over all of them when none was chosen.
  const auto one_loop = [&](view::FitNodes which, double start, auto at) {
    std::vector<std::uint64_t> bits;
    double lo[3] = {start, start, start}, hi[3] = {-start, -start, -start};
    bool any = false;
    for (auto w : {which, view::FitNodes::all}) {
      for (std::int32_t i = 1; i <= m.node_count; ++i) {
        if (!chosen(w, i)) continue;
        any = true;
        const std::array<double, 3> v = at(i);
        for (int k = 0; k < 3; ++k) {
          if (v[std::size_t(k)] < lo[k]) lo[k] = v[std::size_t(k)];
          if (v[std::size_t(k)] > hi[k]) hi[k] = v[std::size_t(k)];
        }
      }
      if (any) break;
    }
    for (int k = 0; k < 3; ++k) bits.push_back(std::bit_cast<std::uint64_t>(lo[k])), bits.push_back(std::bit_cast<std::uint64_t>(hi[k]));
    return bits;
  };
  const auto bits_of = [](double x, double y) { return std::vector<std::uint64_t>{std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)}; };
  auto& v = st->view;
  v.view_para[5] = 300, v.idou_y = -0.25;
  st->script.settings.kakudai_scale = 20;
  for (bool none_flagged : {false, true}) {
    if (none_flagged)
      for (std::int32_t i = 1; i <= m.node_count; ++i) m.node_flag[std::size_t(i)][1] = 0, m.elem_draw_flag[std::size_t(i)][1] = 0;
    for (bool serial : {true, false}) {
      SCOPED_TRACE(std::string(serial ? "one thread" : "pieces") + (none_flagged ? ", none chosen" : ""));
      const auto tuning = pieces_or_serial(serial);
      for (auto which : {view::FitNodes::flagged, view::FitNodes::displayed, view::FitNodes::all}) {
        view::Extremes3 of_chosen, of_all;
        view::Kaiten_2(*st, 30, 40, 50, which, of_chosen, of_all);
        for (double start : {1e8, 100000.0}) {
          const auto ref = one_loop(which, start, [&m](std::int32_t i) {
            const double* p = m.node_xyz[std::size_t(i)];
            return std::array<double, 3>{p[4], p[5], p[6]};
          });
          const auto e = view::turned_extents(of_chosen, of_all, which, start);
          EXPECT_EQ(bits_of(e.x, e.y), bits_of(std::bit_cast<double>(ref[1]) - std::bit_cast<double>(ref[0]),
                                               std::bit_cast<double>(ref[3]) - std::bit_cast<double>(ref[2])));
          const auto again = view::turned_extents(m, which, start);
          EXPECT_EQ(bits_of(e.x, e.y), bits_of(again.x, again.y));
        }
      }
      // The full projection's centre: of the nodes the display mode names (1 flagged, 2 displayed),
      // of all nodes otherwise or when it names none, taken at their panned and scaled place (with
      // a pan of -0, x of either sign of zero, so that the first of equal values shows).
      for (std::int32_t disp : {1, 2, 3, -1, -2, -3}) {
        v.view_para[4] = v.idou_x = disp > 0 ? 0.5 : -0.0;
        st->mesh.sel.disp_mode = std::abs(disp);
        view::Kaiten(*st, 30, 40, 50);
        const auto which = std::abs(disp) == 1 ? view::FitNodes::flagged : std::abs(disp) == 2 ? view::FitNodes::displayed : view::FitNodes::all;
        const auto ref = one_loop(which, 1e10, [&](std::int32_t i) {
          const double* p = m.node_xyz[std::size_t(i)];
          const double s = st->script.settings.kakudai_scale;
          return std::array<double, 3>{v.view_para[4] + (v.idou_x - p[1]) * s, v.view_para[5] + (v.idou_y - p[2]) * s, p[3] * s};
        });
        for (int k = 0; k < 3; ++k)
          EXPECT_EQ(std::bit_cast<std::uint64_t>(v.view_para[std::size_t(7 + k)]),
                    std::bit_cast<std::uint64_t>((std::bit_cast<double>(ref[std::size_t(2 * k + 1)]) + std::bit_cast<double>(ref[std::size_t(2 * k)])) / 2.0))
              << "display mode " << disp << ", axis " << k;
      }
    }
  }
}

// The fit to a newly shown model projects the nodes in one pass where the rotation centre follows
// from the extremes of the model points that its own pass took: the rows, the centre, the pan,
// the scale and the texts are those of the projection's two passes (the plain drawing) bit for
// bit, for the flagged and the displayed nodes, on one thread and in pieces, with moved extremes at
// zero, and where the centre does not follow from them (a zero whose sign the first row decides,
// the deformed view).
TEST(ViewFit, FitProjectsInOnePassWhatTwoPassesWrite) {
  // Cases: 0 spread out; 1 every x at 0 with a pan of 0, 3 of -0 (the moved x extremes at zero);
  // 4 depths from zero on, zeros of both signs (a -0 first), 5 the same at a scale below 1; 2 deformed.
  const auto fitted = [](std::int32_t disp, int variant, bool serial, bool plain) {
    auto st = make_test_state(4000);
    mixed_nodes(*st);
    auto& m = st->model;
    for (std::int32_t i = 1; i <= m.node_count; ++i) {
      double* p = m.node_xyz[std::size_t(i)];
      if (i % 3 != 0) p[1] = (i % 7) * 0.5 - 1.25;
      if (variant == 1 || variant == 3) p[1] = 0;
      if (variant >= 4 && std::isfinite(p[3])) p[3] = i % 13 == 0 ? (i % 2 ? -0.0 : 0.0) : std::abs(p[3]);
      if (variant == 5)
        for (int c = 1; c <= 3; ++c) p[c] *= 1e5;
    }
    auto& v = st->view;
    v.view_para[4] = variant == 1 ? 0.0 : variant == 3 ? -0.0 : 300.5;
    v.view_para[5] = 250;
    if (variant == 2) {
      st->forms.form11.visible = true;
      st->forms.form11.Panel1.bevel_outer = gui::bvLowered;
      st->post.heni_bai = 2;
    }
    st->mesh.sel.disp_mode = disp;
    st->script.settings.kaiten_x = 30, st->script.settings.kaiten_y = 40, st->script.settings.kaiten_z = 50;
    core::ReadTuning t;
    t.threads = serial ? core::ReadTuning::Threads::serial : core::ReadTuning::Threads::parallel;
    t.parallel_parts = 7;
    t.plain_drawing = plain;
    const core::ScopedReadTuning tuning(t);
    view::fit_turning(*st);
    std::vector<std::uint64_t> bits;
    for (std::int32_t i = 1; i <= m.node_count; ++i)
      for (int c = 4; c <= 6; ++c) bits.push_back(std::bit_cast<std::uint64_t>(m.node_xyz[std::size_t(i)][c]));
    for (const double p : v.view_para) bits.push_back(std::bit_cast<std::uint64_t>(p));
    for (const double p : {v.idou_x, v.idou_y, st->script.settings.kakudai_scale}) bits.push_back(std::bit_cast<std::uint64_t>(p));
    std::string texts;
    const auto& f7 = st->forms.form7;
    for (const auto* e : {&f7.Edit1, &f7.Edit2, &f7.Edit3, &f7.Edit4, &f7.Edit5, &f7.Edit6}) texts += e->text() + "|";
    return std::make_pair(bits, texts);
  };
  for (const std::int32_t disp : {1, 2, -11, 12})
    for (int variant : {0, 1, 2, 3, 4, 5})
      for (bool serial : {true, false}) {
        SCOPED_TRACE("display mode " + std::to_string(disp) + ", case " + std::to_string(variant) + (serial ? ", one thread" : ", pieces"));
        const auto plain = fitted(disp, variant, serial, true), fast = fitted(disp, variant, serial, false);
        EXPECT_EQ(fast.first, plain.first);
        EXPECT_EQ(fast.second, plain.second);
        EXPECT_NE(plain.second.find('|'), std::string::npos);
      }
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
  EXPECT_EQ(st->forms.form1_view.tr4.color, gui::clRed);
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  v.kaiten_x = 2;
  view::touroku_zz(*st, 4, v);
  EXPECT_EQ(st->picture.view_table[16][1], 1000);  // refused: unchanged, highlight cleared
  EXPECT_EQ(st->forms.form1_view.tr4.color, gui::clBtnFace);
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
  st->forms.form1_window.width = 1000, st->forms.form1_window.height = 700;
  st->picture.clip_rect = {1, 29, 100, 100, 0, 0};
  view::clip_arrow(*st, 2);  // x_minus at the left edge
  view::clip_arrow(*st, 0);  // y_Plus at the top edge
  EXPECT_EQ(st->picture.clip_rect[0], 1);
  EXPECT_EQ(st->picture.clip_rect[1], 29);
  EXPECT_EQ(st->picture.clip_grab, 3);
  EXPECT_EQ(st->forms.form8.Edit5.text(), "99");
  // Showing the window draws the rectangle and takes the exchanger's panel off the picture.
  view::attach_image_copy(*st);
  st->forms.form1_view.Qv_panel_B.visible = true;
  st->picture.clip_rect = {300, 200, 100, 100, 0, 0};
  st->forms.form8.show();
  EXPECT_FALSE(st->forms.form1_view.Qv_panel_B.visible);
  EXPECT_EQ(st->forms.form8.Edit1.text(), "100");
  EXPECT_TRUE(st->picture.clip_frame.shown);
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

namespace {

// The view straight along z at scale s about the origin: model (x, y) lands on
// (ofs_x - x s, ofs_y - y s), rounded halves to even.
struct FlatView {
  double ox, oy, s;
  std::array<int, 2> at(double x, double y) const {
    return {int(std::nearbyint(ox - x * s)), int(std::nearbyint(oy - y * s))};
  }
};

FlatView flat_view(State& st, double scale) {
  auto& rs = st.script.settings;
  rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
  rs.kakudai_scale = scale;
  st.view.idou_x = st.view.idou_y = 0;
  view::project_current(st);
  return {st.view.view_para[4], st.view.view_para[5], scale};
}

gui::Color pixel_at(State& st, std::array<int, 2> p) { return st.view.BakBMP.pixel(p[0], p[1]); }

// The frame picture through the redraw with neither node nor element drawing ticked: white,
// the triad, the frame lines in black, the hidden main frame left out.
TEST(FramePicture, WhiteTriadAndTheShownFrameLines) {
  auto st = make_test_state();
  nodes(*st, {{20, 30, 0}, {100, 60, 40}, {50, 50, 10}});
  ASSERT_TRUE(view::make_waku(*st, 0, 0));
  st->model.node_flag[1][2] = 0;  // the added box: nodes 2 and 3, x 50..100, y 50..60
  auto& f1 = st->forms.form1_menus;
  f1.nbyouga.checked = f1.tbyouga.checked = false;
  st->forms.form4.v_zahyou.bevel_outer = gui::bvLowered;
  const FlatView v = flat_view(*st, 1);
  view::back_buffer(*st).clear(0x0000FF);
  const auto serial = st->view.picture_serial;
  view::byouga_x(*st);
  EXPECT_EQ(st->view.picture_serial, serial + 1);
  EXPECT_EQ(pixel_at(*st, v.at(60, 45)), gui::kWhite);            // inside the box: the old red is gone
  EXPECT_EQ(pixel_at(*st, v.at(60, 30)), gui::kBlack);            // row 1: y = 30 from x 20 to 100
  EXPECT_EQ(pixel_at(*st, v.at(20, 45)), gui::kBlack);            // row 3: x = 20
  EXPECT_EQ(pixel_at(*st, v.at(120, 0)), st->view.axis_color[0]);  // the X axis, 1.4 x 100 long
  EXPECT_EQ(pixel_at(*st, v.at(0, 120)), st->view.axis_color[1]);
  // The main frame hidden (count -24): only rows 13..24 are drawn.
  ASSERT_TRUE(view::make_waku(*st, 0, -1));
  EXPECT_EQ(st->view.waku_line_count, -24);
  view::project_current(*st);
  view::byouga_x(*st);
  EXPECT_EQ(pixel_at(*st, v.at(60, 30)), gui::kWhite);
  EXPECT_EQ(pixel_at(*st, v.at(75, 50)), gui::kBlack);  // the added box's row 13
  // Axes off: no triad.
  st->forms.form4.v_zahyou.bevel_outer = gui::bvRaised;
  view::byouga_x(*st);
  EXPECT_EQ(pixel_at(*st, v.at(120, 0)), gui::kWhite);
}

// One cylindrical system at the origin, radii 37.5 and 50, axis length 100, drawn at scale 2:
// the band's colour at a step, its edges in the full colour, the triad without letters, and
// the switches that leave it out.
TEST(LocalSystems, RingBandEdgesTriadAndWhenTheyAreLeftOut) {
  const double kDeg = std::acos(-1.0) / 180;
  auto fresh = [](bool red) {
    auto st = make_test_state();
    auto& ms = st->mesh;
    ms.cyl_sys_count = {0, 1, 1, 1};
    ms.zahyou_table[1] = {11, 0, 0, 0, 0, 0, 0};
    st->view.kidou_step_tbl = {0, 100, 37.5, 50, 20, 60};
    st->forms.form3.xjiku_combo.item_index = red ? 1 : 0;
    st->forms.form1_view.j_panel.visible = false;
    return st;
  };
  for (const bool red : {false, true}) {
    auto st = fresh(red);
    const FlatView v = flat_view(*st, 2);
    view::back_buffer(*st).clear(gui::kWhite);
    view::Byouga_Jiku(*st);
    EXPECT_TRUE(st->forms.form1_view.j_panel.visible);
    // Between steps 34 and 35 (261.2 to 270 degrees): 255 - round(34/36 x 255) = 14.
    const double t = 265.6 * kDeg, r = 43.75;
    const gui::Color band = red ? core::RColor(255, 14, 14) : core::RColor(14, 14, 255);
    EXPECT_EQ(pixel_at(*st, v.at(r * std::cos(t), r * std::sin(t))), band) << red;
    // The inner edge starts at step 18's inner point, drawn over the band.
    const double t18 = 17 * 270.0 / 34 * kDeg;
    const gui::Color edge = red ? core::RColor(255, 0, 0) : core::RColor(0, 0, 255);
    EXPECT_EQ(pixel_at(*st, v.at(37.5 * std::cos(t18), 37.5 * std::sin(t18))), edge) << red;
    // Near 0 degrees the band is nearly white: 255 - round(1/36 x 255) = 248.
    const double t1 = 4 * kDeg;
    EXPECT_EQ(pixel_at(*st, v.at(43.75 * std::cos(t1), 43.75 * std::sin(t1))),
              red ? core::RColor(255, 248, 248) : core::RColor(248, 248, 255));
    // The local triad: its X shaft inside the ring, no letter beyond the tip.
    EXPECT_EQ(pixel_at(*st, v.at(25, 0)), st->view.axis_color[0]);
    EXPECT_EQ(pixel_at(*st, v.at(0, 25)), st->view.axis_color[1]);
    EXPECT_EQ(pixel_at(*st, v.at(112, 0)), gui::kWhite);
  }
  // Left out: "global only" checked, a shown range past the system, no system at all.
  const double t = 265.6 * kDeg;
  for (int k = 0; k < 3; ++k) {
    auto st = fresh(false);
    if (k == 0) st->forms.form1_menus.h_zahyou_2.checked = true;
    if (k == 1) st->mesh.cyl_sys_count = {0, 1, 2, 2};
    if (k == 2) st->mesh.cyl_sys_count = {0, 0, 1, 1};
    const FlatView v = flat_view(*st, 2);
    view::back_buffer(*st).clear(gui::kWhite);
    view::Byouga_Jiku(*st);
    EXPECT_EQ(pixel_at(*st, v.at(43.75 * std::cos(t), 43.75 * std::sin(t))), gui::kWhite) << k;
    EXPECT_EQ(pixel_at(*st, v.at(25, 0)), gui::kWhite) << k;
    EXPECT_EQ(st->forms.form1_view.j_panel.visible, k != 2) << k;
  }
  // A count beyond the table (from a damaged source) draws the table's systems and reads no
  // row past it.
  auto big = fresh(false);
  big->mesh.cyl_sys_count = {0, 2000000000, 1, 2000000000};
  const FlatView v = flat_view(*big, 2);
  view::Byouga_Jiku(*big);
  EXPECT_EQ(pixel_at(*big, v.at(43.75 * std::cos(t), 43.75 * std::sin(t))), core::RColor(14, 14, 255));
}

// The axis display switch: the menu mark, the current system's type and the panel colours, mode 3
// falling back to 2 without local systems; the filter flags of a model with none and the
// redraw; a shown cylindrical range makes its larger system current.
TEST(AxisDisplay, MenuMarksTypeColoursFlagsAndTheShownRange) {
  auto st = make_test_state();
  nodes(*st, {{0, 0, 0}, {3, 4, 0}});
  auto& f1 = st->forms;
  auto& ms = st->mesh;
  auto& m = st->model;
  f1.form1_toprow.KI_panel_1.color = 0x123456;
  m.node_flag[1][1] = m.node_flag[2][1] = 0;
  ms.sel.disp_mode = 2;
  const auto serial = st->view.picture_serial;
  view::zahyou_set(*st, 3);  // no local system: global axes only
  EXPECT_TRUE(f1.form1_menus.h_zahyou_2.checked);
  EXPECT_FALSE(f1.form1_menus.h_zahyou_3.checked);
  EXPECT_EQ(ms.coord_sys[0], 0);
  EXPECT_EQ(f1.form1_view.j_panel.color, 0x123456u);
  EXPECT_EQ(f1.form1_view.kyoyou_panel.color, 0x123456u);
  EXPECT_EQ(m.node_flag[1][1], 1);  // none was flagged: all are
  EXPECT_EQ(m.node_flag[2][1], 1);
  EXPECT_GT(st->view.picture_serial, serial);
  // Two systems, the second shown: mode 3 is cylindrical and blue.
  ms.cyl_sys_count = {0, 2, 2, 1};
  ms.zahyou_table[2] = {11, 7, 8, 9, 10, 20, 30};
  view::zahyou_set(*st, -3);
  EXPECT_TRUE(f1.form1_menus.h_zahyou_3.checked);
  EXPECT_FALSE(f1.form1_menus.h_zahyou_2.checked);
  EXPECT_EQ(ms.coord_sys[0], 11);
  EXPECT_EQ(f1.form1_view.j_panel.color, core::RColor(0, 0, 255));
  EXPECT_EQ(ms.cyl_sys_count[2], 1);  // the range put in order
  EXPECT_EQ(f1.form1_coords.entou_small.text(), "1");
  EXPECT_EQ(f1.form1_coords.Entou_Large.text(), "2");
  // The "円筒系" panel lowered: the larger shown system becomes current.
  f1.form1_filter.ent_hyouji.bevel_outer = gui::bvLowered;
  view::zahyou_set(*st, 1);
  EXPECT_TRUE(f1.form1_menus.h_zahyou_1.checked);
  EXPECT_EQ(ms.coord_sys[1], 7);
  EXPECT_EQ(ms.coord_sys[6], 30);
  EXPECT_EQ(f1.form1_coords.edit36.text(), "1-2");
  EXPECT_EQ(f1.form1_view.kyoyou_panel.color, core::RColor(0, 0, 255));
  // An element display flags every element when none is, then their nodes.
  auto el = make_test_state();
  nodes(*el, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}});
  el->model.elem_count = 1;
  int* c = el->model.elem_conn[1];
  c[0] = 4, c[1] = 1, c[2] = 2, c[3] = 3, c[4] = 4;
  el->model.elem_attr[1][1] = 1;
  el->model.elem_draw_flag[1][2] = 1;
  for (int i = 1; i <= 5; ++i) el->model.node_flag[std::size_t(i)][1] = 0;
  el->mesh.sel.disp_mode = 12;
  view::zahyou_set(*el, 2);
  EXPECT_EQ(el->model.elem_flag[1][1], 1);
  EXPECT_EQ(el->model.node_flag[3][1], 1);
  EXPECT_EQ(el->model.node_flag[5][1], 0);
}

}  // namespace
