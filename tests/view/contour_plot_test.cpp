// Band and line contours on single faces with chosen corner values and screen points.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/state.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "support/test_state.h"
#include "view/contour_colors.h"
#include "view/contour_plot.h"
#include "view/picture_state.h"

namespace {

// Four nodes at the corners of a square of side `a` (top left at 10, 10), with values.
struct Square {
  std::unique_ptr<State> st = make_test_state();
  gui::Canvas c{120, 120};
  Square(std::array<float, 4> v, double a = 80) {
    auto& m = st->model;
    m.node_count = 4;
    const double xy[4][2] = {{10, 10}, {10 + a, 10}, {10 + a, 10 + a}, {10, 10 + a}};
    for (int k = 0; k < 4; ++k) {
      m.node_xyz[std::size_t(k + 1)][4] = xy[k][0];
      m.node_xyz[std::size_t(k + 1)][5] = xy[k][1];
      m.node_plot_value[std::size_t(k + 1)] = v[std::size_t(k)];
    }
  }
  // n colours from m0 by s; the smallest and largest values of all nodes.
  void range(double n, double m0, double s, double vmin, double vmax) {
    auto& cp = st->post.conter_para;
    cp[0] = n, cp[4] = m0, cp[5] = s, cp[6] = m0 + n * s, cp[7] = vmin, cp[9] = vmax;
  }
  gui::Color colour(double v) const { return view::Color_x(v, st->post.conter_para[4], st->post.conter_para[6]); }
};

constexpr view::FaceCorners kFace{1, 2, 3, 4};

TEST(BandContour, FaceInsideOneBandTakesItsUpperLevelsColour) {
  Square q({12, 13, 14, 15});
  q.range(4, 0, 10, 0, 40);
  view::band_face(*q.st, q.c, kFace);
  EXPECT_EQ(q.c.pixel(50, 50), q.colour(20));
  EXPECT_EQ(q.c.pixel(12, 12), q.colour(20));
  EXPECT_EQ(q.c.pixel(5, 5), gui::kWhite);
}

TEST(BandContour, ValuesBeyondTheEndsTakeTheEndColours) {
  Square low({-7, -6, -7, -6});
  low.range(4, 0, 10, -7, 40);
  view::band_face(*low.st, low.c, kFace);
  EXPECT_EQ(low.c.pixel(50, 50), low.colour(0));
  Square high({55, 56, 57, 58});
  high.range(4, 0, 10, 0, 58);
  view::band_face(*high.st, high.c, kFace);
  EXPECT_EQ(high.c.pixel(50, 50), high.colour(40));
}

// Levels 0, 10, .., 40: a face flat on a level is covered by the fans of both bands beside it,
// and the later band's colour stays; on the top level there is no later band.
TEST(BandContour, FaceFlatOnALevelTakesTheLaterBandsColour) {
  struct Case {
    float value;
    double vmax;
    double colour_of;
  } cases[] = {
      {20, 40, 30},  // level 3 of 5: the colour of level 4
      {0, 0, 10},    // a field equal to the contour minimum: not the lowest colour
      {30, 40, 40},
      {40, 40, 40},  // the contour maximum: the last band
  };
  for (const auto& k : cases) {
    Square q({k.value, k.value, k.value, k.value});
    q.range(4, 0, 10, 0, k.vmax);
    view::band_face(*q.st, q.c, kFace);
    EXPECT_EQ(q.c.pixel(50, 50), q.colour(k.colour_of)) << k.value;
    EXPECT_EQ(q.c.pixel(12, 12), q.colour(k.colour_of)) << k.value;
  }
}

TEST(BandContour, FaceAcrossALevelIsSplitAtTheCrossing) {
  Square q({0, 20, 20, 0});  // the level 10 crosses half way, vertically
  q.range(4, 0, 10, 0, 20);
  view::band_face(*q.st, q.c, kFace);
  EXPECT_EQ(q.c.pixel(25, 50), q.colour(10));
  EXPECT_EQ(q.c.pixel(75, 50), q.colour(20));
}

// The passes' fans, pair quadrilaterals and hulls alone leave slivers unpainted beside a corner
// inside a band that two levels cross: every pixel inside a face must take a band's colour.
TEST(BandContour, EveryPixelInsideAFaceIsPainted) {
  const float values[] = {0, 3, 12, 17, 25, 38};
  int faces = 0, holes = 0;
  Square q({0, 0, 0, 0});
  q.range(4, 0, 10, 0, 38);
  for (float a : values)
    for (float b : values)
      for (float c : values)
        for (float d : values) {
          const float v[4] = {a, b, c, d};
          for (int k = 0; k < 4; ++k) q.st->model.node_plot_value[std::size_t(k + 1)] = v[k];
          q.c.clear(gui::kWhite);
          view::band_face(*q.st, q.c, kFace);
          ++faces;
          bool hole = false;
          for (int y = 12; y <= 88 && !hole; ++y)
            for (int x = 12; x <= 88 && !hole; ++x) hole = q.c.pixel(x, y) == gui::kWhite;
          if (hole) {
            ++holes;
            ADD_FAILURE() << "an unpainted pixel inside the face " << a << " " << b << " " << c << " " << d;
          }
          if (holes > 5) return;
        }
  EXPECT_EQ(faces, 1296);
}

TEST(BandContour, BlackBoundariesAtTheLevels) {
  Square q({0, 20, 20, 0});
  q.range(4, 0, 10, 0, 20);
  q.st->forms.form11.CheckBox2.set_checked(true);
  view::band_face(*q.st, q.c, kFace);
  // The iso-line of 10 at x = 50, whole: the boundaries lie on top of every band of the face,
  // also of the bands painted after their level.
  for (int y = 12; y <= 88; ++y) EXPECT_EQ(q.c.pixel(50, y), gui::kBlack) << y;
  EXPECT_EQ(q.c.pixel(30, 50), q.colour(10));
  EXPECT_EQ(q.c.pixel(70, 50), q.colour(20));
}

TEST(LineContour, SaddleGivesTwoSegmentsInEdgeOrder) {
  Square q({0, 10, 0, 10});
  q.range(1, 5, 10, 0, 10);  // the single level 5
  view::line_face(*q.st, q.c, kFace);
  const gui::Color pen = q.colour(5);
  // (a,b)-(b,c): from (50, 10) to (90, 50); (c,d)-(d,a): from (50, 90) to (10, 50).
  EXPECT_EQ(q.c.pixel(70, 30), pen);
  EXPECT_EQ(q.c.pixel(30, 70), pen);
  EXPECT_EQ(q.c.pixel(30, 30), gui::kWhite);
  EXPECT_EQ(q.c.pixel(70, 70), gui::kWhite);
}

TEST(LineContour, MaximumLevelAndCornersOnALevelGetNoLine) {
  Square top({0, 20, 20, 0});
  top.range(2, 0, 10, 0, 20);  // levels 0 and 10 drawn, 20 (the maximum) not
  view::line_face(*top.st, top.c, kFace);
  EXPECT_EQ(top.c.pixel(50, 50), top.colour(10));
  Square on({10, 20, 20, 10});  // corners exactly on the level 10: no crossing
  on.range(2, 0, 10, 0, 20);
  view::line_face(*on.st, on.c, kFace);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(on.c.pixel(x, y), gui::kWhite);
}

TEST(LineContour, RoundingHalvesToEvenForLinesAwayFromZeroForBands) {
  // Edge from x = 0 to x = 5 with values 0 and 10: level 5 crosses at x = 2.5.
  Square q({0, 10, 10, 0}, 5);
  auto& m = q.st->model;
  for (int k = 1; k <= 4; ++k) m.node_xyz[std::size_t(k)][4] -= 10;
  auto& ps = q.st->picture;
  ps.band_level[0] = 5;
  ps.iso_line_open = 0;
  view::Scan_L(*q.st, q.c, 1, 2);
  EXPECT_EQ(q.c.pen_position().x, 2);
  ps.band_level[1] = 5;
  ps.band_pt_count = 0;
  view::ppo_2(*q.st, 1, 2);
  EXPECT_EQ(ps.band_pts_x[1], 3);
  // Beyond the edge the ratio is clamped: below both ends the first corner, above the second.
  ps.band_level[1] = -4;
  view::ppo_2(*q.st, 1, 2);
  EXPECT_EQ(ps.band_pts_x[2], 0);
  ps.band_level[1] = 40;
  view::ppo_2(*q.st, 1, 2);
  EXPECT_EQ(ps.band_pts_x[3], 5);
}

TEST(BandContour, NaNAndInfiniteValuesDrawNothingOutsideTheCanvas) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Square q({nan, inf, -inf, 3});
  q.range(16, 0, 1, -inf, inf);
  view::band_face(*q.st, q.c, kFace);
  view::line_face(*q.st, q.c, kFace);
  // The sanitizers watch the arithmetic; outside the face nothing is painted.
  EXPECT_EQ(q.c.pixel(5, 5), gui::kWhite);
  EXPECT_EQ(q.c.pixel(100, 100), gui::kWhite);
}

// The strip's hull painted as one hull and its sides, against every one of its triangles painted
// on its own: point sets of 3 to 8 points spread over the canvas, squeezed into a few pixels
// (points on one pixel, on one line), on rows of a band view, with a point beyond the limits, a
// wide pen, and a pen of another colour than the brush (then the triangles are painted in turn).
TEST(BandContour, TheStripsHullPaintsWhatItsTrianglesPaint) {
  std::mt19937 rng(17);
  for (int k = 0; k < 3000; ++k) {
    view::ContourScratch s;
    const int spread = k % 3 == 0 ? 4 : k % 3 == 1 ? 30 : 140;
    std::uniform_int_distribution<int> coord(-10, spread - 10), count(3, 8);
    s.band_pt_count = count(rng);
    for (std::int32_t i = 1; i <= s.band_pt_count; ++i) {
      s.band_pts_x[std::size_t(i)] = coord(rng) + 20;
      s.band_pts_y[std::size_t(i)] = coord(rng) + 20;
      if (k % 5 == 1 && i > 1) s.band_pts_y[std::size_t(i)] = s.band_pts_y[1];  // a row
      if (k % 5 == 2 && i > 1) s.band_pts_x[std::size_t(i)] = s.band_pts_x[1];  // a column
      if (k % 7 == 3 && i % 2 == 0) s.band_pts_x[std::size_t(i)] = s.band_pts_x[std::size_t(i - 1)],
                                    s.band_pts_y[std::size_t(i)] = s.band_pts_y[std::size_t(i - 1)];
    }
    if (k % 97 == 5) s.band_pts_x[2] = gui::kCoordinateLimit + 1;
    auto paint = [&s, k](bool plain) {
      core::ReadTuning t;
      t.plain_drawing = plain;
      const core::ScopedReadTuning tuning(t);
      gui::Canvas c(140, 140);
      gui::Canvas band = c.rows_view(k % 11 == 0 ? 23 : 0, k % 11 == 0 ? 31 : 140);
      band.brush.color = 0x00FF00, band.pen.color = k % 13 == 0 ? 0x0000FF : 0x00FF00;  // one colour, or two
      band.pen.width = k % 17 == 0 ? 3 : 1;
      view::strip_hull(s, band);
      return std::vector<std::uint32_t>(c.pixels(), c.pixels() + 140 * 140);
    };
    ASSERT_EQ(paint(false), paint(true)) << "point set " << k;
  }
}

// The pair's pieces between two crossings, merged in one colour, against each piece painted in
// turn: crossings and corners spread over the canvas or a few pixels, corners shared by the two
// edges, every set of corners inside, on rows of a band view, with a point beyond the limits, a
// wide pen, and a pen of another colour than the brush.
TEST(BandContour, ThePairsPiecesPaintWhatEachPiecePaints) {
  std::mt19937 rng(29);
  for (int k = 0; k < 3000; ++k) {
    view::ContourScratch s;
    const int spread = k % 3 == 0 ? 4 : k % 3 == 1 ? 30 : 140;
    std::uniform_int_distribution<int> coord(-10, spread - 10);
    auto point = [&] { return gui::Point{coord(rng) + 20, coord(rng) + 20}; };
    for (const std::size_t n : {std::size_t(1), std::size_t(2)}) {
      auto& x = s.band_pair[n];
      x.c = point(), x.p1 = point(), x.p2 = point();
    }
    if (k % 4 == 1) s.band_pair[2].p1 = s.band_pair[1].p2;  // edges that share a corner
    if (k % 97 == 5) s.band_pair[1].p2.x = gui::kCoordinateLimit + 1;
    const bool in[3][2] = {{}, {(k & 1) != 0, (k & 2) != 0}, {(k & 4) != 0, (k & 8) != 0}};
    auto paint = [&s, &in, k](bool plain) {
      core::ReadTuning t;
      t.plain_drawing = plain;
      const core::ScopedReadTuning tuning(t);
      gui::Canvas c(140, 140);
      gui::Canvas band = c.rows_view(k % 11 == 0 ? 23 : 0, k % 11 == 0 ? 31 : 140);
      band.brush.color = 0x00FF00, band.pen.color = k % 13 == 0 ? 0x0000FF : 0x00FF00;
      band.pen.width = k % 17 == 0 ? 3 : 1;
      view::pair_fills(s, band, in);
      return std::vector<std::uint32_t>(c.pixels(), c.pixels() + 140 * 140);
    };
    const auto plain = paint(true);
    ASSERT_EQ(paint(false), plain) << "pair " << k;
  }
}

}  // namespace

namespace {

// Faces of every shape and value spread, painted one over another on one canvas, the bands the
// faces' values do not reach passed over or all painted: the pixels, the pen, the brush and the
// band state the face leaves are the same.
TEST(BandContour, PassingOverTheBandsAFaceDoesNotReachPaintsWhatEveryBandPaints) {
  // Faces across the canvas, and faces a few pixels wide whose crossings often fall on one
  // pixel or one line (the strip's hull then has fewer corners than its points); the fast
  // drawing paints a small face's pieces as one batch of the canvas, which a face too large, a
  // wide pen or a band of rows across the face (some pieces within, some beyond it) refuses in
  // part or whole.
  for (const int form : {0, 1, 2, 3}) {
  const double span = form == 0 ? 130.0 : 6.0;
  SCOPED_TRACE(form);
  auto paint = [span, form](bool plain) {
    core::ReadTuning t;
    t.plain_drawing = plain;
    const core::ScopedReadTuning tuning(t);
    Square q({0, 0, 0, 0});
    q.range(16, 10, 5, -20, 120);
    std::uint32_t seed = 12345;
    auto next = [&seed](double lo, double hi) {
      seed = seed * 1103515245u + 12345u;
      return lo + (hi - lo) * double((seed >> 8) & 0xFFFF) / 65535.0;
    };
    std::vector<std::uint32_t> ends;
    for (int face = 0; face < 400; ++face) {
      auto& m = q.st->model;
      const double spread = face % 4 == 0 ? 100 : face % 4 == 1 ? 12 : face % 4 == 2 ? 3 : 0;
      const double base = next(-30, 130);
      const double level = 10 + 5 * std::floor(next(-6, 24));
      for (std::size_t k = 1; k <= 4; ++k) {
        m.node_xyz[k][4] = next(-5, span - 5) + (span < 20 ? 5 * (face % 20) : 0);
        m.node_xyz[k][5] = next(-5, span - 5) + (span < 20 ? 5 * (face / 20) : 0);
        m.node_plot_value[k] = float(base + next(0, spread));
        // Every fifth face has its corners on levels (10 + 5 j), the bands' ends: each on one
        // of its own, or three or all four on the same.
        if (face % 5 == 4) m.node_plot_value[k] = float(10 + 5 * std::floor(next(-6, 24)));
        if (face % 10 == 4 && (k < 4 || face % 20 == 4)) m.node_plot_value[k] = float(level);
      }
      q.st->forms.form11.CheckBox2.set_checked(face % 3 != 0);
      // The range changed now and then, one of its lowest level, step, top and number of
      // levels at a time: the fast drawing's colours of the levels follow each.
      if (face % 80 == 79) {
        auto& cp = q.st->post.conter_para;
        const int change = face / 80;
        (change == 0 ? cp[4] : change == 1 ? cp[5] : change == 2 ? cp[6] : cp[0]) += 3;
      }
      // Form 2: on a band of rows that cuts the small faces' rows; form 3: a pen 3 wide.
      gui::Canvas band = q.c.rows_view(form == 2 ? 17 + face % 7 : 0, form == 2 ? 29 + face % 5 : 120);
      band.pen.width = form == 3 ? 3 : 1;
      band.pen.color = q.c.pen.color, band.brush = q.c.brush;
      view::band_face(*q.st, band, kFace);
      q.c.pen.color = band.pen.color, q.c.brush = band.brush;
      const auto& ps = q.st->picture;
      ends.insert(ends.end(), {q.c.brush.color, q.c.pen.color, std::uint32_t(ps.band_pair_open),
                               std::uint32_t(ps.band_pt_count), std::uint32_t(ps.band_level[1] * 64),
                               std::uint32_t(ps.band_level[2] * 64), std::uint32_t(ps.iso_line_open),
                               std::uint32_t(band.pen_position().x), std::uint32_t(band.pen_position().y)});
    }
    std::vector<std::uint32_t> pixels(q.c.pixels(), q.c.pixels() + std::size_t(q.c.width()) * std::size_t(q.c.height()));
    pixels.insert(pixels.end(), ends.begin(), ends.end());
    return pixels;
  };
  const auto fast = paint(false), plain = paint(true);
  EXPECT_EQ(fast, plain);
  EXPECT_GT(std::count(plain.begin(), plain.end(), gui::kWhite), 0);
  }
}

}  // namespace

namespace {

// Faces wholly within one band, whose region the fast drawing leaves to the band's centre fan
// when the fan's triangles tile the face: convex faces, darts (one with its centre outside), a
// face whose centre rounds onto a corner, faces fallen to a line, a point and a triangle, faces
// a few pixels wide and across the canvas, corners on the band's levels and on levels as the
// scale's lowest level plus k steps gives them (the passes step them one by one, a rounding
// apart, and a corner on a band's level in the one and beyond it in the other), painted over a
// canvas of other colours (a left-out region would show through where the fans did not paint),
// on a band of rows across the faces: the pixels and the state the face leaves are the plain
// drawing's.
TEST(BandContour, AFaceWithinOneBandPaintsWhatItsRegionAndFansPaint) {
  struct Shape {
    const char* name;
    double xy[4][2];
  };
  const Shape shapes[] = {
      {"square", {{10, 10}, {60, 10}, {60, 60}, {10, 60}}},
      {"small", {{20.4, 20.2}, {23.6, 20.9}, {24.1, 24.4}, {19.8, 23.7}}},
      {"tilted", {{30, 5}, {70, 40}, {35, 80}, {3, 45}}},
      {"dart", {{10, 10}, {60, 35}, {10, 60}, {22, 35}}},
      {"dart, its centre outside", {{10, 10}, {60, 35}, {10, 60}, {50, 35}}},
      {"centre on a corner", {{10, 10}, {50, 10}, {30, 30}, {30, 30.4}}},
      {"line", {{10, 10}, {30, 20}, {50, 30}, {70, 40}}},
      {"point", {{40, 40}, {40, 40}, {40, 40}, {40, 40}}},
      {"triangle", {{10, 10}, {70, 15}, {40, 70}, {40, 70}}},
      {"across the canvas", {{-30, -20}, {150, -10}, {140, 150}, {-20, 140}}},
  };
  // Levels from 1 by 0.1 (the passes' levels a rounding apart from 1 + k * 0.1), and from 0.5
  // by 0.1: there 0.5 + 5 * 0.1 is 1 and a float, the passes' sixth level just below it, so a
  // corner of 1 lies within the region of band 6 and beyond the band of pass 6.
  struct Values {
    double lowest;
    std::array<float, 4> w;
  };
  const Values value_sets[] = {
      {1, {1.42f, 1.44f, 1.47f, 1.45f}},
      {1, {1.3f, 1.33f, 1.35f, 1.4f}},
      {1, {1.5f, 1.5f, 1.5f, 1.5f}},  // flat on a level: two bands' fans
      {1, {0.5f, 0.6f, 0.55f, 0.7f}},  // below the lowest level: the first band, widened
      {1, {2.5f, 2.4f, 2.45f, 2.6f}},  // above the top: the last band, widened
      {0.5, {1.0f, 0.95f, 0.92f, 0.97f}},
      {0.5, {0.95f, 1.0f, 1.0f, 0.97f}},
  };
  for (const Shape& shape : shapes)
    for (const Values& set : value_sets)
      for (const int rows : {0, 1}) {
        const auto& values = set.w;
        SCOPED_TRACE(std::string(shape.name) + ", values " + std::to_string(values[0]) + ", rows " + std::to_string(rows));
        auto paint = [&](bool plain) {
          core::ReadTuning t;
          t.plain_drawing = plain;
          const core::ScopedReadTuning tuning(t);
          Square q(values);
          q.range(10, set.lowest, 0.1, 0.5, 2.6);
          for (int k = 0; k < 4; ++k) {
            q.st->model.node_xyz[std::size_t(k + 1)][4] = shape.xy[k][0];
            q.st->model.node_xyz[std::size_t(k + 1)][5] = shape.xy[k][1];
          }
          for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) q.c.set_pixel(x, y, gui::Color(0x10203 * std::uint32_t((x * 7 + y * 3) % 50)));
          gui::Canvas band = q.c.rows_view(rows ? 22 : 0, rows ? 47 : 120);
          view::band_face(*q.st, band, kFace);
          std::vector<std::uint32_t> out(q.c.pixels(), q.c.pixels() + 120 * 120);
          const auto& ps = q.st->picture;
          out.insert(out.end(), {band.brush.color, band.pen.color, std::uint32_t(ps.band_pair_open),
                                 std::uint32_t(ps.band_pt_count), std::uint32_t(band.pen_position().x)});
          return out;
        };
        EXPECT_EQ(paint(false), paint(true));
      }
}

}  // namespace
