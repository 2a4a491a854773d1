// The legend's boxes on the picture, the extreme-value label and the data-file caption.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "support/test_state.h"
#include "view/contour_colors.h"
#include "view/contour_legend.h"
#include "view/picture_state.h"

namespace {

// A picture of W x H with one ranked node (index 1, number 57, value 123.4567, on the screen
// at (100.5, 150.5)) and the item "SX".
struct Fixture {
  std::unique_ptr<State> st = make_test_state();
  gui::Canvas back;
  // The window size in the state and the canvas size are set together: places are worked out from
  // the window, pixels are read from the canvas, so a mismatch would upset every edge check.
  explicit Fixture(int W = 800, int H = 600) : back(W, H) {
    st->forms.form1_window.width = W;
    st->forms.form1_window.height = H;
    auto& m = st->model;
    m.node_count = 1;
    m.node_num[1] = 57;
    m.node_plot_value[1] = 123.4567f;
    // The halves make rounding visible: 100.5 and 150.5 have to land on pixel (100, 150), while
    // rounding halves up would give (101, 151).
    m.node_xyz[1][4] = 100.5;
    m.node_xyz[1][5] = 150.5;
    st->post.kept_extremes.ranked.set(m.node_plot_value.data(), 2, {1});
    st->post.counted_nodes = 1;
    st->forms.form11.post_koumoku_combo.set_text("SX");
    // Hidden by default so the label has just the rank and item brackets; the Japanese text check
    // turns it on.
    st->forms.form11.ura_omo_combo.visible = false;
  }
};

TEST(MaxMinLabel, TextAndBoxWidthCountBytes) {
  Fixture f;
  f.st->post.maxmin_rank = 1;
  const std::string en = view::maxmin_text(*f.st, 1, 123.4567, 57);
  EXPECT_EQ(en, "Max.（1）（SX）  123.457  Node 57");
  // The sign of the rank picks the prefix, so the same node reads as a minimum with rank -1.
  EXPECT_EQ(view::maxmin_text(*f.st, -1, 123.4567, 57).substr(0, 4), "Min.");
  view::Draw_max_min(*f.st, f.back, false);
  // Here 29 characters plus 4 extra bracket bytes give 33 bytes, so the box is 198 pixels wide.
  EXPECT_EQ(f.st->picture.maxmin_box_w, int(6 * en.size()));
  // Each of the four full-width brackets is two bytes: 12 pixels a character of the box width.
  EXPECT_EQ(en.size(), std::string("Max.(1)(SX)  123.457  Node 57").size() + 4);
  f.st->english_ui = false;
  EXPECT_EQ(view::maxmin_text(*f.st, 1, 123.4567, 57), "最大値 （1）（SX）  123.457  節点 57");
  // A visible combo adds its own bracket after the item, and a single space then stands before the
  // value instead of two.
  f.st->forms.form11.ura_omo_combo.visible = true;
  f.st->forms.form11.ura_omo_combo.color = gui::clYellow;
  f.st->forms.form11.ura_omo_combo.set_text("表");
  EXPECT_EQ(view::maxmin_text(*f.st, 1, 123.4567, 57), "最大値 （1）（SX）（表） 123.457  節点 57");
}

TEST(MaxMinLabel, RedBoxAndLeaderLineToTheNode) {
  Fixture f;
  f.st->post.maxmin_rank = 1;
  view::Draw_max_min(*f.st, f.back, false);
  // The box position is read after the call because drawing stores the place it chose in the
  // picture state.
  const auto& ps = f.st->picture;
  EXPECT_EQ(f.back.pixel(ps.maxmin_box_x, ps.maxmin_box_y + 5), gui::clRed);  // the frame
  EXPECT_EQ(f.back.pixel(100, 150), gui::clRed);  // the line starts at the node (100.5 -> 100)
}

TEST(MaxMinLabel, RankOutsideTheRankedNodesDrawsNothing) {
  // With one ranked node, 2 and -2 are the first ranks past the end on either side, 0 is no rank,
  // and INT_MIN cannot be negated in an int.
  for (int r : {2, -2, 0, INT_MAX, INT_MIN}) {
    Fixture f;
    f.st->post.maxmin_rank = r;
    view::Draw_max_min(*f.st, f.back, false);
    // Every third pixel each way means 53,400 checks a rank instead of 480,000.
    for (int y = 0; y < 600; y += 3)
      for (int x = 0; x < 800; x += 3) ASSERT_EQ(f.back.pixel(x, y), gui::kWhite) << r;
  }
}

TEST(DataCaption, DefaultPlaceIsPulledIntoTheWindow) {
  Fixture f(800, 600);
  f.st->post.data_file = "C:\\w\\beam.frd";
  view::draw_Fname(*f.st, f.back, false);
  const auto& ps = f.st->picture;
  EXPECT_EQ(ps.label_box_x, 30);
  EXPECT_EQ(ps.label_box_y, 600 - 128);
  const std::string text = "Data beam.frd";
  // 13 characters plus 6, times 5.5, is 104.5: an exact half, so the result depends on how the
  // helper rounds.
  EXPECT_EQ(ps.label_box_w, gui::pixel_round_even((text.size() + 6) * 5.5));
  EXPECT_EQ(f.back.pixel(30, 600 - 128 + 3), gui::clBlue);
  // A second fixture is needed because the first canvas already holds a blue frame at the tested
  // pixel.
  Fixture g;
  view::draw_Fname(*g.st, g.back, false);  // no data file: nothing
  EXPECT_EQ(g.back.pixel(30, 600 - 128 + 3), gui::kWhite);
}

TEST(DataCaption, DragSnapsInOrderAndBoxesFarOutsideAreClamped) {
  Fixture f;
  auto& ps = f.st->picture;
  ps.label_box_x = 300 + 5;  // within 8 of the label box's left edge
  ps.label_box_y = 400;
  ps.maxmin_box_x = 300, ps.maxmin_box_y = 403;
  // No data file is set yet, but this variant still draws the box, unlike draw_Fname.
  view::draw_Fname_M(*f.st, f.back, true);
  EXPECT_EQ(ps.label_box_x, 300);
  EXPECT_EQ(ps.label_box_y, 403);
  EXPECT_EQ(f.back.pixel(300, 410), gui::clGreen);
  // Both ends of the int range are used, where adding a width or subtracting an edge in int would
  // overflow.
  ps.label_box_x = INT_MIN, ps.label_box_y = INT_MAX;
  ps.legend_box_x = INT_MAX, ps.legend_box_y = INT_MIN;
  ps.maxmin_box_x = INT_MIN;
  f.st->post.maxmin_rank = 1;
  f.st->post.data_file = "C:\\a.frd";
  f.st->forms.form11.b_button.bevel_width = 1;
  // This one call has to bring all three boxes back into the window, hence the rank, file name and
  // button state set above.
  view::Draw_conter_Scale(*f.st, f.back, false);
  EXPECT_EQ(ps.legend_box_x, 800 - 80);
  EXPECT_EQ(ps.legend_box_y, 30);
  EXPECT_EQ(ps.label_box_x, 2);
  EXPECT_EQ(ps.label_box_y, 600 - 128);
  EXPECT_EQ(ps.maxmin_box_x, 2);
}

TEST(ContourLegend, SamplesInTheColoursOfTheirLevelsFromTheBottom) {
  Fixture f;
  auto& cp = f.st->post.conter_para;
  cp[0] = 4, cp[4] = 0, cp[5] = 100, cp[6] = 400, cp[1] = 0, cp[3] = 400;
  f.st->forms.form11.CheckBox1.set_checked(true);
  f.st->forms.form11.b_button.bevel_width = 1;
  f.st->forms.form1_window.font.size = 9;
  view::Draw_conter_Scale(*f.st, f.back, false);
  const auto& ps = f.st->picture;
  EXPECT_EQ(ps.legend_box_w, 94);                                         // (4*3 + 82)
  EXPECT_EQ(ps.legend_box_h, gui::pixel_round_even(4 * 1.07 * 11 + 65));  // 112
  const int xb = ps.legend_box_x + 42 + 20 + 10;  // inside the samples
  // Starts 104 pixels below the box top and steps up 12 a level, so the samples are read at
  // offsets 94, 82, 70 and 58 for values 0, 100, 200 and 300.
  int y = ps.legend_box_y + ps.legend_box_h + 12 - 20;
  for (int i = 1; i <= 4; ++i) {
    y -= 12;
    EXPECT_EQ(f.back.pixel(xb, y + 2), view::Color_x((i - 1) * 100.0, 0, 400)) << i;
  }
  // The frame is black; a redraw with the contour button raised draws only the caption.
  EXPECT_EQ(f.back.pixel(ps.legend_box_x, ps.legend_box_y + 10), gui::kBlack);
  // A fresh white canvas with the same state shows whether the frame pixel that was black before
  // is left alone.
  gui::Canvas other(800, 600);
  f.st->forms.form11.b_button.bevel_width = 2;
  view::Draw_conter_Scale(*f.st, other, false);
  EXPECT_EQ(other.pixel(ps.legend_box_x, ps.legend_box_y + 10), gui::kWhite);
}

}  // namespace

namespace {

TEST(ContourLegend, DraggedLegendSnapsToTheCaptionAndIsDrawnInGreenOnYellow) {
  Fixture f;
  auto& ps = f.st->picture;
  f.st->post.conter_para[0] = 2;
  ps.label_box_x = 100;
  ps.legend_box_x = 109;  // within 10 of the caption's left edge
  ps.legend_box_y = 100;
  view::Draw_conter_Scale_M(*f.st, f.back, true);
  EXPECT_EQ(ps.legend_box_x, 100);
  EXPECT_EQ(f.back.pixel(100, 110), gui::clGreen);
  EXPECT_EQ(f.back.pixel(103, 103), gui::Color(0x64FFFF));  // light yellow fill
  ps.legend_box_x = 5000;  // beyond the right edge: 80 pixels from it
  view::Draw_conter_Scale_M(*f.st, f.back, false);
  EXPECT_EQ(ps.legend_box_x, 800 - 80);
}

TEST(MaxMinLabel, EraserDrawsTheLeaderLineWhite) {
  Fixture f;
  // The eraser paints white, so on the default white canvas this test would pass even if nothing
  // were drawn.
  f.back.clear(gui::kBlack);
  // The rank comes from this edit box here; post.maxmin_rank is not set in this test.
  f.st->forms.form11.Edit4.set_text("1");
  view::Draw_max_min_white_m(*f.st, f.back);
  EXPECT_EQ(f.back.pixel(100, 150), gui::kWhite);  // from the node
  f.st->forms.form11.Edit4.font.color = gui::clGray;  // a greyed rank box: nothing
  // Without clearing again, the white line from the first call would still be there and hide the
  // result.
  f.back.clear(gui::kBlack);
  view::Draw_max_min_white_m(*f.st, f.back);
  EXPECT_EQ(f.back.pixel(100, 150), gui::kBlack);
}

}  // namespace
