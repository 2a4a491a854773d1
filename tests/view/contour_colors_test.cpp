// The contour colour scale and the legend's level texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/post_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "support/test_state.h"
#include "view/contour_colors.h"
#include "view/contour_legend.h"

namespace {

// Red sits in the low byte and blue in the third, so rgb(255, 0, 0) is 0x0000FF. Nothing masks the
// parts: each must lie in 0..255 or it spills into its neighbour.
gui::Color rgb(int r, int g, int b) { return gui::Color(r | (g << 8) | (b << 16)); }

// Over 0..3 each third is 1 wide and one channel ramps within it. At 1.5, half way through the
// middle third, red has risen and blue has fallen to 127.5, and both round to 128. Values outside
// the range keep the end colours.
TEST(ContourScale, ThirdsOfTheRangeFromBlueToRed) {
  struct Case {
    double v;
    gui::Color want;
  } cases[] = {{0, rgb(0, 0, 255)},     {1, rgb(0, 255, 255)},   {1.5, rgb(128, 255, 128)}, {2, rgb(255, 255, 0)},
               {3, rgb(255, 0, 0)},     {4, rgb(255, 0, 0)},     {-1, rgb(0, 0, 255)},      {0.5, rgb(0, 128, 255)},
               {2.5, rgb(255, 128, 0)}};
  for (const Case& c : cases) EXPECT_EQ(view::Color_x(c.v, 0, 3), c.want) << c.v;
}

// A range whose top is not above its bottom has no thirds to divide by, so it gives blue whatever
// the value. NaN, as value or as lower end, also ends at blue, while the infinities clamp to the
// end on their side.
TEST(ContourScale, EmptyOrInvertedRangeAndOddValuesAreBlueOrClamped) {
  EXPECT_EQ(view::Color_x(5, 2, 2), rgb(0, 0, 255));
  EXPECT_EQ(view::Color_x(5, 3, 0), rgb(0, 0, 255));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(view::Color_x(nan, 0, 3), rgb(0, 0, 255));
  EXPECT_EQ(view::Color_x(inf, 0, 3), rgb(255, 0, 0));
  EXPECT_EQ(view::Color_x(-inf, 0, 3), rgb(0, 0, 255));
  EXPECT_EQ(view::Color_x(1, nan, 3), rgb(0, 0, 255));
}

TEST(ContourScale, PenAndBrushOfTheBackBuffer) {
  auto st = make_test_state();
  // Elements 4 and 6 are the ends of the colour scale; with 0 and 3 the expected colours are those
  // of the thirds above.
  st->post.conter_para[4] = 0;
  st->post.conter_para[6] = 3;
  gui::Canvas c(4, 4);
  view::BColor_p(*st, c, 2);
  EXPECT_EQ(c.brush.color, rgb(255, 255, 0));
  EXPECT_EQ(c.pen.color, rgb(255, 255, 0));
  // A marker colour that the scale does not give here, so a write to the brush by either boundary
  // call below would show.
  c.brush.color = rgb(1, 2, 3);
  view::BColor_pb(*st, c, 1);
  EXPECT_EQ(c.pen.color, rgb(0, 255, 255));
  st->forms.form11.CheckBox2.set_checked(true);
  view::BColor_pb(*st, c, 1);
  EXPECT_EQ(c.pen.color, gui::kBlack);
  EXPECT_EQ(c.brush.color, rgb(1, 2, 3));  // the boundary pen leaves the brush alone
}

// A state with the contour range of the post panel.
std::unique_ptr<State> legend_state(double n, double m0, double s, double vmin, double vmax, bool band) {
  auto st = make_test_state();
  auto& cp = st->post.conter_para;
  // The top level is derived, not passed: 16 colours from 0 by 10 end at 160. The data's extremes
  // go to elements 1 and 3, apart from the level range, so a test can place values beyond either
  // end.
  cp[0] = n, cp[4] = m0, cp[5] = s, cp[6] = m0 + n * s, cp[1] = vmin, cp[3] = vmax;
  st->forms.form11.CheckBox1.set_checked(band);
  return st;
}

TEST(ContourLegend, LevelTextsOfABandAndALinePlot) {
  {
    auto st = legend_state(16, 0, 10, 0, 150, true);
    const auto t = view::legend_level_texts(*st);
    // A band legend names both ends of every band, hence n + 1 texts, lowest level first.
    ASSERT_EQ(t.size(), 17u);
    EXPECT_EQ(t[0], "000.000");
    EXPECT_EQ(t[1], "010.000");
    EXPECT_EQ(t[15], "150.000");
    EXPECT_EQ(t[16], "160.000");
  }
  {
    // The largest value is just 0.01 above the top level of 160, which is enough for the arrow to
    // replace the top text.
    auto st = legend_state(16, 0, 10, 0, 160.01, true);
    EXPECT_EQ(view::legend_level_texts(*st).back(), "　↑　");
  }
  {
    auto st = legend_state(16, 0, 10, 0, 170, false);
    const auto t = view::legend_level_texts(*st);
    ASSERT_EQ(t.size(), 16u);  // a line plot: n rows, no maximum and no arrows
    EXPECT_EQ(t.back(), "150.000");
  }
  {
    auto st = legend_state(10, -50, 10, -50, 50, true);
    const auto t = view::legend_level_texts(*st);
    EXPECT_EQ(t[0], "-50.000");
    EXPECT_EQ(t[4], "-10.000");
    // The minus sign uses up one of the three places before the point, so -5 is padded to "-05",
    // not "-005".
    EXPECT_EQ(view::Sishagoxx(-5, 3, 3), "-05.000");
  }
}

// The tolerance scales with the step: for s = 10 it is 0.01, so 4.999, only 0.001 below 5, keeps
// the number.
TEST(ContourLegend, DownArrowWhenValuesLieBelowANonZeroMinimum) {
  struct Case {
    double n, m0, s, vmin, vmax;
    bool band;
    const char* first;
  } cases[] = {
      {4, 5, 10, -3, 45, true, "　↓　"},
      {4, -20, 10, -30, 20, true, "　↓　"},
      {4, 0, 10, -3, 40, true, "00.000"},         // a minimum of exactly 0 never shows it
      {4, 1e-11, 10, -3, 40, true, "00.000"},     // nor one within 1e-10 of 0
      {4, 5, 10, 4.999, 45, true, "05.000"},      // within s / 1000 of the minimum
      {4, 5, 10, -3, 45, false, "05.000"},        // a line plot has no arrows
  };
  for (const auto& c : cases) {
    auto st = legend_state(c.n, c.m0, c.s, c.vmin, c.vmax, c.band);
    EXPECT_EQ(view::legend_level_texts(*st)[0], c.first) << c.m0 << " " << c.vmin << " " << c.band;
  }
}

TEST(ContourLegend, DigitPlaces) {
  EXPECT_EQ(view::legend_digits(0, 160), 3);
  EXPECT_EQ(view::legend_digits(-50, 50), 3);
  EXPECT_EQ(view::legend_digits(0, 0.5), 1);
  // The sign counts as a place: four digits and a minus make 5.
  EXPECT_EQ(view::legend_digits(-5000, 10), 5);
  EXPECT_EQ(view::legend_digits(0, 12345), 5);
  EXPECT_EQ(view::Sishagoxx(10, 3, 3), "010.000");
  EXPECT_EQ(view::Sishagoxx(0.25, 3, 1), "0.250");
}

// The count sizes the list of texts, so 1e9, NaN and negative counts must be bounded before use.
// The extra one is a band plot's top level.
TEST(ContourLegend, NoColoursOrTooManyOrNaNGiveABoundedLegend) {
  for (double n : {0.0, 1e9, std::numeric_limits<double>::quiet_NaN(), -5.0}) {
    auto st = legend_state(n, 0, 1, 0, 1, true);
    const auto t = view::legend_level_texts(*st);
    EXPECT_LE(t.size(), std::size_t(view::kMaxContourColours + 1)) << n;
    gui::Canvas back(300, 200);
    st->forms.form1_window.width = 300;
    st->forms.form1_window.height = 200;
    st->forms.form11.b_button.bevel_width = 1;
    view::Draw_conter_Scale(*st, back, false);  // draws clipped, never outside the canvas
  }
}

}  // namespace
