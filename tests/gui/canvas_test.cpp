// The canvas's written rules, checked at chosen pixels, and its behaviour on bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gui/canvas.h"

namespace {

using gui::Canvas;
using gui::Point;

constexpr gui::Color kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;
constexpr gui::Color W = gui::kWhite, B = gui::kBlack;

// The pixels of a canvas as rows of '#' (black), '.' (white) and '?' (other), for messages.
std::string picture(const Canvas& c) {
  std::string s;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) s += c.pixel(x, y) == B ? '#' : c.pixel(x, y) == W ? '.' : '?';
    s += '\n';
  }
  return s;
}

struct Pixel {
  int x, y;
  gui::Color color;
};

void expect_pixels(const Canvas& c, std::initializer_list<Pixel> pixels, const char* what) {
  for (const Pixel& p : pixels)
    EXPECT_EQ(c.pixel(p.x, p.y), p.color) << what << " at (" << p.x << ", " << p.y << ")\n" << picture(c);
}

Canvas fill_only(int w, int h, gui::Color brush) {
  Canvas c(w, h);
  c.pen.style = gui::PenStyle::clear;
  c.brush.color = brush;
  return c;
}

}  // namespace

TEST(CanvasLines, NearestMinorPixelHalvesAwayFromTheStartAndTheEndLeftOut) {
  Canvas c(8, 4);
  EXPECT_TRUE(c.line({0, 0}, {4, 2}));
  // Step 1 lies exactly half way between rows 0 and 1: the row farther from the start wins.
  expect_pixels(c, {{0, 0, B}, {1, 1, B}, {1, 0, W}, {2, 1, B}, {3, 2, B}, {4, 2, W}}, "forward");
  Canvas r(8, 4);
  r.line({4, 2}, {0, 0});
  expect_pixels(r, {{4, 2, B}, {3, 1, B}, {2, 1, B}, {1, 0, B}, {1, 1, W}, {0, 0, W}}, "backward");
  // Steep lines step along y.
  Canvas s(4, 8);
  s.line({0, 0}, {1, 5});
  expect_pixels(s, {{0, 0, B}, {0, 2, B}, {1, 3, B}, {1, 4, B}, {1, 5, W}}, "steep");
}

TEST(CanvasLines, PathsLineToAndEmptyLines) {
  Canvas c(10, 10);
  c.line({3, 3}, {3, 3});
  EXPECT_EQ(c.pixel(3, 3), W) << "a line to its own start draws nothing";
  c.move_to(1, 1);
  c.line_to(5, 1);
  c.line_to(5, 4);
  EXPECT_EQ(c.pen_position().x, 5);
  EXPECT_EQ(c.pen_position().y, 4);
  expect_pixels(c, {{1, 1, B}, {4, 1, B}, {5, 1, B}, {5, 3, B}, {5, 4, W}, {6, 1, W}}, "line_to path");
  const Point path[] = {{0, 8}, {3, 8}, {3, 6}};
  c.polyline(path);
  expect_pixels(c, {{0, 8, B}, {2, 8, B}, {3, 8, B}, {3, 7, B}, {3, 6, W}}, "polyline leaves its last point out");
}

TEST(CanvasLines, WidePenStampsSquaresAndStylesCountAlongTheLine) {
  Canvas c(12, 12);
  c.pen.width = 3;
  c.line({5, 5}, {8, 5});  // pixels 5..7, each a 3 x 3 square around it
  expect_pixels(c, {{4, 4, B}, {8, 6, B}, {4, 6, B}, {9, 5, W}, {3, 5, W}, {5, 3, W}, {5, 7, W}}, "width 3");
  Canvas even(12, 12);
  even.pen.width = 2;  // offsets 0 .. 1
  even.line({5, 5}, {6, 5});
  expect_pixels(even, {{5, 5, B}, {6, 6, B}, {4, 5, W}, {5, 4, W}, {7, 5, W}}, "width 2");

  struct Case {
    gui::PenStyle style;
    const char* row;  // pixels 0 .. 23 of a line from x = 0 to x = 24
  };
  const Case cases[] = {
      {gui::PenStyle::solid, "########################"},
      {gui::PenStyle::dot, "###...###...###...###..."},
      {gui::PenStyle::dash, "##################......"},
      {gui::PenStyle::dash_dot, "#########......###......"},
      {gui::PenStyle::dash_dot_dot, "#########...###...###..."},
      {gui::PenStyle::clear, "........................"},
  };
  for (const Case& k : cases) {
    Canvas d(26, 1);
    d.pen.style = k.style;
    d.line({0, 0}, {24, 0});
    std::string row = picture(d).substr(0, 24);
    EXPECT_EQ(row, k.row) << int(k.style);
  }
}

TEST(CanvasLines, ClippingKeepsThePixelsOfTheWholeLine) {
  // A line clipped to a small canvas has the pixels that the same line has on a canvas that
  // holds it whole.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> far(-400, 400);
  // Each line in a colour of its own, so one pair of canvases serves every line.
  Canvas small(40, 30), whole(840, 840);
  for (int k = 0; k < 300; ++k) {
    const Point a{far(rng), far(rng) / 40}, b{far(rng) / (k % 2 ? 40 : 1), far(rng)};
    const gui::Color mine = gui::Color(k + 1);
    small.pen.color = whole.pen.color = mine;
    small.line(a, b);
    whole.line({a.x + 420, a.y + 420}, {b.x + 420, b.y + 420});
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(small.pixel(x, y) == mine, whole.pixel(x + 420, y + 420) == mine)
            << "line (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") at " << x << "," << y;
  }
}

TEST(CanvasLines, ThinLinesWithinTheCanvasStepAsTheRuleSays) {
  // Lines wholly inside (the short path without clipping) and the same lines on a canvas that
  // clips them at its rows: at step i of n along the major axis, the minor offset is
  // floor((2 i m + n) / 2n), the nearest pixel with halves away from the start.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coord(0, 59), shortish(-9, 9);
  for (int k = 0; k < 400; ++k) {
    const Point a{coord(rng), coord(rng)};
    const Point b = k % 2 ? Point{coord(rng), coord(rng)}
                          : Point{std::clamp(a.x + shortish(rng), 0, 59), std::clamp(a.y + shortish(rng), 0, 59)};
    Canvas inside(60, 60), expected(60, 60), outer(60, 80);
    inside.line(a, b);
    Canvas clipped = outer.rows_view(10, 70);  // rows 10..69 hold the line moved down by 10
    clipped.line({a.x, a.y + 10}, {b.x, b.y + 10});
    const int dx = b.x - a.x, dy = b.y - a.y, n = std::max(std::abs(dx), std::abs(dy));
    const int m = std::min(std::abs(dx), std::abs(dy));
    const bool x_major = std::abs(dx) >= std::abs(dy);
    for (int i = 0; i < n; ++i) {
      const int off = (2 * i * m + n) / (2 * n);
      const int major = i * (x_major ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1));
      const int minor = off * (x_major ? (dy < 0 ? -1 : 1) : (dx < 0 ? -1 : 1));
      expected.set_pixel(a.x + (x_major ? major : minor), a.y + (x_major ? minor : major), B);
    }
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        ASSERT_EQ(inside.pixel(x, y), expected.pixel(x, y)) << "line " << k << " pixel " << x << "," << y;
        ASSERT_EQ(outer.pixel(x, y + 10), expected.pixel(x, y)) << "clipped line " << k << " pixel " << x << "," << y;
      }
  }
}

// A line drawn both ways in one pass paints what the two lines paint, inside the canvas (its own
// loop), across its edge and its band's rows, with wide and dashed pens, and of no length.
TEST(CanvasLines, BothWaysPaintsTheTwoLines) {
  std::mt19937 rng(29);
  std::uniform_int_distribution<int> coord(-8, 67), shortish(-7, 7);
  const gui::PenStyle styles[] = {gui::PenStyle::solid, gui::PenStyle::solid, gui::PenStyle::solid, gui::PenStyle::dot};
  for (int k = 0; k < 3000; ++k) {
    const Point a{coord(rng), coord(rng)};
    const Point b = k % 3 ? Point{a.x + shortish(rng), a.y + shortish(rng)} : Point{coord(rng), coord(rng)};
    auto paint = [&](bool one_pass) {
      Canvas c(60, 60);
      Canvas on = k % 7 == 0 ? c.rows_view(11, 40) : c.rows_view(0, 60);
      on.pen.color = kRed;
      on.pen.width = k % 11 == 0 ? 3 : 1;
      on.pen.style = styles[k % 4];
      if (one_pass) {
        EXPECT_TRUE(on.line_both_ways(a, b));
      } else {
        on.line(a, b);
        on.line(b, a);
      }
      return std::vector<gui::Color>(c.pixels(), c.pixels() + 60 * 60);
    };
    ASSERT_EQ(paint(true), paint(false)) << "line " << k << ": " << a.x << "," << a.y << " to " << b.x << "," << b.y;
  }
}

TEST(CanvasLines, PixelRoundingAgreesWithTheLibraryRoundings) {
  // Halves, values next to halves, negatives and zeros, up to the limits.
  std::vector<double> values{0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 0.49999999999999994, -0.49999999999999994,
                             2.5000000000000004, double(gui::kCoordinateLimit), -double(gui::kCoordinateLimit) - 1.0,
                             double(gui::kCoordinateLimit) + 0.5, 134217727.5, -134217727.5};
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> any(-2e5, 2e5);
  for (int k = 0; k < 20000; ++k) {
    const double v = any(rng);
    values.push_back(v);
    values.push_back(std::floor(v) + 0.5);
    values.push_back(std::nextafter(std::floor(v) + 0.5, 0.0));
  }
  for (const double v : values) {
    EXPECT_EQ(gui::pixel_round_even(v), int(std::nearbyint(v))) << v;
    EXPECT_EQ(gui::pixel_round_away(v), int(v >= 0 ? std::floor(v + 0.5) : -std::floor(-v + 0.5))) << v;
  }
}

TEST(CanvasPolygons, PixelCentresInsideByTheEvenOddRule) {
  Canvas c = fill_only(8, 8, B);
  const Point square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
  c.polygon(square);
  // Centres on the left and top edges are in, on the right and bottom edges out.
  expect_pixels(c, {{1, 1, B}, {4, 4, B}, {4, 1, B}, {5, 4, W}, {4, 5, W}, {0, 1, W}, {1, 0, W}}, "square");

  // Twice round the same square: every centre crosses an even number of edges.
  Canvas twice = fill_only(12, 12, B);
  const Point round2[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
  twice.polygon(round2);
  EXPECT_EQ(picture(twice).find('#'), std::string::npos) << picture(twice);

  // A pentagram: the tips are filled, the inner pentagon is not.
  Canvas star = fill_only(20, 20, B);
  const Point tips[] = {{10, 0}, {16, 18}, {1, 7}, {19, 7}, {4, 18}};
  star.polygon(tips);
  expect_pixels(star, {{10, 3, B}, {3, 7, B}, {10, 10, W}, {5, 16, B}}, "pentagram");
}

TEST(CanvasPolygons, FacesSharingAnEdgeShareNoPixelAndLeaveNoGap) {
  Canvas a = fill_only(8, 8, kRed), b = fill_only(8, 8, kBlue);
  const Point upper[] = {{0, 0}, {8, 0}, {0, 8}}, lower[] = {{8, 0}, {8, 8}, {0, 8}};
  a.polygon(upper);
  b.polygon(lower);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_NE(a.pixel(x, y) == kRed, b.pixel(x, y) == kBlue) << "pixel " << x << "," << y;
  // The centre (3.5, 4.5) lies on the diagonal: the lower face has it on its left edge.
  EXPECT_EQ(b.pixel(3, 4), kBlue);
  EXPECT_EQ(a.pixel(3, 3), kRed);
}

TEST(CanvasPolygons, FillAgreesWithCrossingCountsAtEveryPixel) {
  // Random polygons of 3 to 8 points, partly outside the canvas, against a direct count of the
  // edges crossed left of each pixel centre (at or left counts: a centre on a left edge is in).
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-6, 38), count(3, 8);
  for (int k = 0; k < 300; ++k) {
    std::vector<Point> pts(count(rng));
    for (Point& p : pts) p = {coord(rng), coord(rng)};
    Canvas c = fill_only(32, 32, B);
    c.polygon(pts);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        int crossed = 0;
        for (std::size_t e = 0; e < pts.size(); ++e) {
          Point p = pts[e], q = pts[(e + 1) % pts.size()];
          if (p.y > q.y) std::swap(p, q);
          if (!(p.y <= cy && cy < q.y)) continue;
          const double xc = p.x + (cy - p.y) * (q.x - p.x) / double(q.y - p.y);
          if (xc <= cx) ++crossed;
        }
        ASSERT_EQ(c.pixel(x, y), crossed % 2 ? B : W) << "polygon " << k << " pixel " << x << "," << y;
      }
  }
}

// A polygon of a few points fills by a loop of its own: the same polygon with its last point
// repeated up to more points than that loop takes (a repeated point adds an edge of no height
// and a line of no length) goes through the general loop, and the pixels are the same, on the
// whole canvas, on a band of its rows, partly outside it and far beyond it.
TEST(CanvasPolygons, FewPointsFillAsTheGeneralLoopFills) {
  std::mt19937 rng(23);
  std::uniform_int_distribution<int> count(3, int(Canvas::kSmallPolygon));
  for (int k = 0; k < 2000; ++k) {
    const int spread = k % 4 == 0 ? 5 : k % 4 == 1 ? 40 : k % 4 == 2 ? 80 : 1 << 20;
    std::uniform_int_distribution<int> coord(-spread / 4, spread);
    std::vector<Point> pts(std::size_t(count(rng)));
    for (Point& p : pts) p = {coord(rng), coord(rng)};
    if (k % 9 == 0) pts[1] = pts[0];
    std::vector<Point> padded = pts;
    padded.resize(Canvas::kSmallPolygon + 1 + std::size_t(k % 3), pts.back());
    const bool band = k % 5 == 0;
    auto paint = [band](const std::vector<Point>& shape) {
      Canvas c(48, 48);
      Canvas on = band ? c.rows_view(7, 19) : c.rows_view(0, 48);
      on.brush.color = kRed, on.pen.color = kBlue;
      on.polygon(shape);
      return std::vector<gui::Color>(c.pixels(), c.pixels() + 48 * 48);
    };
    ASSERT_EQ(paint(pts), paint(padded)) << "polygon " << k;
  }
}

TEST(CanvasPolygons, OutlineClosesThePathOverTheFill) {
  Canvas c(10, 10);
  c.brush.color = kRed;
  const Point tri[] = {{1, 1}, {8, 1}, {1, 8}};
  c.polygon(tri);
  expect_pixels(c, {{1, 1, B}, {7, 1, B}, {8, 1, B}, {1, 8, B}, {1, 7, B}, {2, 2, kRed}, {9, 1, W}}, "outlined");
}

TEST(CanvasPolygons, FillAloneIsThePolygonWithoutItsOutline) {
  std::mt19937 rng(13);
  std::uniform_int_distribution<int> coord(-6, 38), count(3, 8);
  for (int k = 0; k < 200; ++k) {
    std::vector<Point> pts(std::size_t(count(rng)));
    for (Point& p : pts) p = {coord(rng), coord(rng)};
    Canvas filled(32, 32), outlined(32, 32);
    filled.brush.color = outlined.brush.color = kRed;
    outlined.pen.style = gui::PenStyle::clear;
    EXPECT_TRUE(filled.fill(pts));
    outlined.polygon(pts);
    ASSERT_TRUE(std::equal(filled.pixels(), filled.pixels() + 32 * 32, outlined.pixels())) << "polygon " << k;
  }
  Canvas c(8, 8);
  const Point refused[] = {{1, 1}, {gui::kCoordinateLimit + 1, 1}, {1, 6}};
  EXPECT_FALSE(c.fill(refused));
  EXPECT_EQ(c.pixel(1, 2), W);
}

// A polygon's outline and a path are their sides drawn one by one: with every point inside the
// canvas (the sides then drawn without asking so for each), across its edges and its band's
// rows, with pens wide, dashed or clear, and a brush clear.
TEST(CanvasPolygons, OutlineAndPathAreTheirSidesOneByOne) {
  std::mt19937 rng(29);
  std::uniform_int_distribution<int> count(1, 9);
  int outlined = 0;
  for (int k = 0; k < 600; ++k) {
    const int spread = k % 3 == 0 ? 40 : k % 3 == 1 ? 6 : 52;  // inside, a few pixels, across the edges
    std::uniform_int_distribution<int> coord(k % 3 == 2 ? -6 : 0, spread - (k % 3 == 2 ? 7 : 1));
    std::vector<Point> pts(std::size_t(count(rng)));
    const Point base{k % 3 == 1 ? 17 : 0, k % 3 == 1 ? 20 : 0};
    for (Point& p : pts) p = {base.x + coord(rng), base.y + coord(rng)};
    Canvas whole(40, 40), by_sides(40, 40), path(40, 40), path_by_sides(40, 40);
    const bool banded = k % 5 == 4;
    Canvas a = banded ? whole.rows_view(12, 27) : whole.rows_view(0, 40);
    Canvas b = banded ? by_sides.rows_view(12, 27) : by_sides.rows_view(0, 40);
    Canvas p = banded ? path.rows_view(12, 27) : path.rows_view(0, 40);
    Canvas q = banded ? path_by_sides.rows_view(12, 27) : path_by_sides.rows_view(0, 40);
    for (Canvas* c : {&a, &b, &p, &q}) {
      c->brush.color = 0x123456 | 0xFF000000u;
      c->pen.color = kBlue;
      c->pen.width = k % 7 == 3 ? 3 : 1;
      if (k % 11 == 5) c->pen.style = gui::PenStyle::dot;
      if (k % 13 == 6) c->pen.style = gui::PenStyle::clear;
      if (k % 17 == 8) c->brush.style = gui::BrushStyle::clear;
    }
    a.polygon(pts);
    b.fill(pts);
    for (std::size_t j = 0; j < pts.size(); ++j) b.line(pts[j], pts[(j + 1) % pts.size()]);
    p.polyline(pts);
    for (std::size_t j = 1; j < pts.size(); ++j) q.line(pts[j - 1], pts[j]);
    ASSERT_TRUE(std::equal(whole.pixels(), whole.pixels() + 40 * 40, by_sides.pixels())) << "polygon " << k;
    ASSERT_TRUE(std::equal(path.pixels(), path.pixels() + 40 * 40, path_by_sides.pixels())) << "path " << k;
    outlined += std::count(whole.pixels(), whole.pixels() + 40 * 40, kBlue) > 0;
  }
  EXPECT_GT(outlined, 400) << "outlines worth comparing";
}

TEST(CanvasShapes, RectangleCoversItsBoxWithoutRightAndBottom) {
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case& k : {Case{2, 2, 6, 5}, Case{6, 5, 2, 2}}) {
    Canvas c(8, 8);
    c.brush.color = kRed;
    c.rectangle(k.x1, k.y1, k.x2, k.y2);
    expect_pixels(c, {{2, 2, B}, {5, 2, B}, {5, 4, B}, {2, 4, B}, {3, 3, kRed}, {4, 3, kRed}, {6, 2, W}, {2, 5, W}, {1, 2, W}},
                  "rectangle");
  }
  Canvas f(8, 8);
  f.brush.color = kGreen;
  f.fill_rect(1, 1, 3, 2);
  expect_pixels(f, {{1, 1, kGreen}, {2, 1, kGreen}, {3, 1, W}, {1, 2, W}, {0, 1, W}}, "fill_rect");
  Canvas one(3, 3);
  one.rectangle(1, 1, 2, 2);
  expect_pixels(one, {{1, 1, B}, {0, 1, W}, {2, 1, W}}, "1 x 1 box");
}

TEST(CanvasShapes, EllipseTakesCentresInsideAndIsSymmetric) {
  Canvas c(12, 8);
  c.brush.color = kRed;
  c.ellipse(0, 0, 10, 6);
  // Row 2: centre (0.5, 2.5) is inside the ellipse of the box; the corner pixel is not.
  expect_pixels(c, {{0, 2, B}, {0, 3, B}, {0, 0, W}, {9, 0, W}, {1, 2, kRed}, {4, 2, kRed}, {5, 0, B}, {5, 5, B},
                    {10, 2, W}, {5, 6, W}},
                "ellipse");
  // Mirror images of the box give mirror images of the pixels.
  for (int w = 1; w <= 13; ++w)
    for (int h = 1; h <= 9; h += 2) {
      Canvas e(16, 12);
      e.brush.color = kRed;
      e.pen.width = 1 + w % 3;
      e.ellipse(1, 1, 1 + w, 1 + h);
      for (int y = 1; y < 1 + h; ++y)
        for (int x = 1; x < 1 + w; ++x) {
          ASSERT_EQ(e.pixel(x, y), e.pixel(1 + w - 1 - (x - 1), y)) << w << "x" << h << " at " << x << "," << y;
          ASSERT_EQ(e.pixel(x, y), e.pixel(x, 1 + h - 1 - (y - 1))) << w << "x" << h << " at " << x << "," << y;
        }
    }
}

// Every pixel of a filled ellipse with its outline is the one the inside test gives: inside the
// box's ellipse (u^2 H^2 + v^2 W^2 <= W^2 H^2, u = 2 x + 1 - (x1 + x2), v = 2 y + 1 - (y1 + y2)) it
// takes the brush inside the ellipse of the box less the pen's width, the pen elsewhere. Boxes of
// sizes one after another and the same size again, tall ones past the rows kept for small
// ones, partly off the canvas, on the canvas and on a band of its rows.
TEST(CanvasShapes, EllipsePixelsAreThoseOfTheInsideTest) {
  const auto inside = [](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t x, std::int64_t y) {
    const std::int64_t w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0 || x < x1 || x >= x2 || y < y1 || y >= y2) return false;
    const __int128 u = 2 * x + 1 - (x1 + x2), v = 2 * y + 1 - (y1 + y2);
    return u * u * h * h + v * v * w * w <= __int128(w) * w * h * h;
  };
  std::mt19937 rng(11);
  constexpr int kW = 90, kH = 80;
  for (int k = 0; k < 600; ++k) {
    const int w = k % 5 == 0 ? 60 + int(rng() % 15) : 1 + int(rng() % 12), h = k % 7 == 0 ? 60 + int(rng() % 15) : 1 + int(rng() % 12);
    const int x1 = int(rng() % (kW + 20)) - 10 - (k % 11 == 0 ? w : 0), y1 = int(rng() % (kH + 20)) - 10;
    const int pen = 1 + int(rng() % 4);
    const bool band = k % 3 == 0;
    Canvas c(kW, kH);
    {
      Canvas on = band ? c.rows_view(17, 41) : c.rows_view(0, kH);
      on.brush.color = kRed;
      on.pen.color = kBlue;
      on.pen.width = pen;
      // The same box twice, the second time from the rows kept for its size.
      for (int again = 0; again < 2; ++again) ASSERT_TRUE(on.ellipse(x1, y1, x1 + w, y1 + h));
    }
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        gui::Color want = W;
        if ((!band || (y >= 17 && y < 41)) && inside(x1, y1, x1 + w, y1 + h, x, y))
          want = inside(x1 + pen, y1 + pen, x1 + w - pen, y1 + h - pen, x, y) ? kRed : kBlue;
        ASSERT_EQ(c.pixel(x, y), want) << w << "x" << h << " at " << x1 << "," << y1 << " pen " << pen << " band " << band
                                       << ": " << x << "," << y;
      }
  }
}

TEST(CanvasCopies, SameSizeScaledOverlappingAndPartlyOutside) {
  Canvas src(4, 4);
  src.set_pixel(0, 0, kRed);
  src.set_pixel(3, 3, kBlue);
  Canvas dst(10, 10);
  dst.copy_rect(2, 2, 6, 6, src, 0, 0, 4, 4);
  expect_pixels(dst, {{2, 2, kRed}, {5, 5, kBlue}, {1, 1, W}}, "same size");
  dst.clear(kGreen);
  dst.copy_rect(0, 0, 8, 8, src, 0, 0, 4, 4);  // twice the size: each pixel a 2 x 2 block
  expect_pixels(dst, {{0, 0, kRed}, {1, 1, kRed}, {2, 2, W}, {6, 6, kBlue}, {7, 7, kBlue}, {8, 8, kGreen}}, "scaled");
  dst.clear(kGreen);
  dst.copy_rect(0, 0, 4, 4, src, -2, -2, 2, 2);  // the source's outside leaves the pixels
  expect_pixels(dst, {{0, 0, kGreen}, {1, 1, kGreen}, {2, 2, kRed}, {3, 3, W}}, "source partly outside");
  // Within one canvas, overlapping: the copy reads what was there before it.
  Canvas row(6, 1);
  row.set_pixel(0, 0, kRed);
  row.copy_rect(1, 0, 6, 1, row, 0, 0, 5, 1);
  expect_pixels(row, {{0, 0, kRed}, {1, 0, kRed}, {2, 0, W}}, "overlap");
  Canvas whole(6, 6);
  whole.draw(-2, -2, src);
  expect_pixels(whole, {{1, 1, kBlue}, {0, 0, W}}, "draw");
}

// A clear (by doubling copies) sets every pixel, of every size, to the colour without its top
// byte, as a pixel-by-pixel fill does.
TEST(CanvasCopies, ClearSetsEveryPixelOfEverySize) {
  const std::pair<int, int> sizes[] = {{0, 0}, {1, 1}, {1, 2}, {3, 1}, {5, 3}, {7, 9}, {64, 1}, {1000, 653}};
  for (const auto& [w, h] : sizes) {
    Canvas c(w, h);
    c.set_pixel(0, 0, kRed);
    c.clear(0xAB123456);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) wrong += c.pixel(x, y) != 0x123456;
    EXPECT_EQ(wrong, 0) << w << " x " << h;
    EXPECT_EQ(c.pixel(w, 0), gui::kInvalidColor) << w << " x " << h;
  }
}

TEST(CanvasText, SizeFaceAndPlacement) {
  Canvas c(200, 60);
  c.font.name = "IPAGothic";
  c.font.size = 9;  // an em of 12 pixels
  ASSERT_EQ(c.text_width("A"), 6) << c.text_problem();
  EXPECT_EQ(c.text_width("日本"), 24);
  EXPECT_EQ(c.text_width(""), 0);
  const int h = c.text_height("A");
  EXPECT_GE(h, 12);
  EXPECT_LE(h, 16);
  c.font.size = 14;  // round(18.67) = 19
  EXPECT_EQ(c.text_width("日"), 19);
  c.font.size = 9;

  // The same text at another position is the same pixels moved; the brush fills the cell.
  c.brush.color = kRed;
  ASSERT_TRUE(c.text_out(0, 0, "Ag日"));
  ASSERT_TRUE(c.text_out(70, 30, "Ag日"));
  int ink = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 24; ++x) {
      ASSERT_EQ(c.pixel(x, y), c.pixel(x + 70, y + 30)) << x << "," << y;
      ASSERT_NE(c.pixel(x, y), W) << "inside the cell at " << x << "," << y;
      ink += c.pixel(x, y) == B;
    }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(c.pixel(24, 0), W);
  EXPECT_EQ(c.pixel(0, h), W);
  // The baseline: 'A' stands on it, 'g' reaches below it.
  auto lowest_ink = [&](int x1, int x2) {
    int lowest = -1;
    for (int y = 0; y < h; ++y)
      for (int x = x1; x < x2; ++x)
        if (c.pixel(x, y) == B) lowest = y;
    return lowest;
  };
  EXPECT_GT(lowest_ink(6, 12), lowest_ink(0, 6));

  // A clear brush leaves the cell's background.
  Canvas clear(30, 20);
  clear.brush.style = gui::BrushStyle::clear;
  clear.text_out(0, 0, "A");
  EXPECT_EQ(clear.pixel(0, 0), W);
}

TEST(CanvasText, JapaneseIsDrawnAndUnknownFacesFallBack) {
  auto render = [](const std::string& face, const std::string& text) {
    Canvas c(40, 20);
    c.font.name = face;
    c.text_out(0, 0, text);
    return c;
  };
  const Canvas ni = render("IPAGothic", "日"), hon = render("IPAGothic", "本");
  // U+E000 (CP932 F040, a user-defined character) is in no face: the missing-glyph shape.
  const Canvas missing = render("IPAGothic", "\xF0\x40");
  EXPECT_NE(picture(ni), picture(hon));
  EXPECT_NE(picture(ni), picture(missing));
  EXPECT_NE(picture(ni).find('#'), std::string::npos);
  for (const char* face : {"NoSuchFace", "", "ＭＳ ゴシック"})
    EXPECT_EQ(picture(render(face, "A日")), picture(render("IPAGothic", "A日"))) << face;
}

TEST(CanvasTextDeathTest, NoFontGivesAMessageAndNoText) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string conf = ::testing::TempDir() + "tolva_no_fonts.conf";
  FILE* f = std::fopen(conf.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", f);
  std::fclose(f);
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        Canvas c(20, 20);
        const bool drawn = c.text_out(0, 0, "A");
        const gui::TextExtent e = c.text_extent("A");
        std::fprintf(stderr, "%s\n", c.text_problem().c_str());
        std::exit(!drawn && e.width == 0 && e.height == 0 && c.pixel(0, 0) == W ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "ERROR: the font IPAGothic \\(fonts-ipafont-gothic\\) was not found; no text is drawn");
}

TEST(CanvasBadInput, FarCoordinatesNanAndEmptyCanvasesNeverWriteOutside) {
  EXPECT_EQ(gui::pixel_round_even(2.5), 2);
  EXPECT_EQ(gui::pixel_round_even(3.5), 4);
  EXPECT_EQ(gui::pixel_round_even(-2.5), -2);
  EXPECT_EQ(gui::pixel_round_away(2.5), 3);
  EXPECT_EQ(gui::pixel_round_away(-2.5), -3);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (double v : {nan, inf, -inf, 1e300, -1e12}) {
    EXPECT_EQ(gui::pixel_round_even(v), gui::kRefusedCoordinate) << v;
    EXPECT_EQ(gui::pixel_round_away(v), gui::kRefusedCoordinate) << v;
  }

  const int far = gui::kCoordinateLimit, beyond = gui::kCoordinateLimit + 1;
  // Every call with a coordinate beyond the limit is refused and draws nothing.
  for (int bad : {beyond, -beyond, INT_MAX, INT_MIN, gui::kRefusedCoordinate, gui::pixel_round_even(nan)}) {
    Canvas c(16, 16);
    const Point tri[] = {{0, 0}, {bad, 5}, {5, 15}};
    EXPECT_FALSE(c.line({1, 1}, {bad, 3}));
    EXPECT_FALSE(c.polygon(tri));
    EXPECT_FALSE(c.polyline(tri));
    EXPECT_FALSE(c.rectangle(0, 0, 8, bad));
    EXPECT_FALSE(c.fill_rect(bad, 0, 8, 8));
    EXPECT_FALSE(c.ellipse(0, bad, 8, 8));
    EXPECT_FALSE(c.copy_rect(0, 0, bad, 8, c, 0, 0, 8, 8));
    EXPECT_FALSE(c.text_out(bad, 0, "A"));
    c.move_to(bad, bad);
    EXPECT_FALSE(c.line_to(3, 3));
    c.set_pixel(bad, 2, B);
    EXPECT_EQ(c.pixel(bad, 2), gui::kInvalidColor);
    EXPECT_EQ(picture(c).find('#'), std::string::npos) << bad;
  }
  // At the limit everything is clipped to the canvas.
  Canvas c(16, 16);
  c.brush.color = kRed;
  c.pen.style = gui::PenStyle::clear;
  const Point huge[] = {{-far, -far}, {far, -far}, {far, far}, {-far, far}};
  EXPECT_TRUE(c.polygon(huge));
  EXPECT_EQ(c.pixel(0, 0), kRed);
  EXPECT_EQ(c.pixel(15, 15), kRed);
  c.pen = gui::Pen{kBlue, 5, gui::PenStyle::solid};
  EXPECT_TRUE(c.ellipse(-far, -far, far, far));
  EXPECT_EQ(c.pixel(0, 0), kRed) << "the ellipse's pen is far outside";
  EXPECT_TRUE(c.line({-far, 7}, {far, 8}));
  EXPECT_TRUE(c.line({3, far}, {4, -far}));
  EXPECT_TRUE(c.text_out(far, far, "A"));
  EXPECT_TRUE(c.text_out(-far, -far, "A"));
  EXPECT_EQ(c.pixel(0, 7), kBlue);
  EXPECT_EQ(c.pixel(3, 0), kBlue);

  // A pen of any width ends in time and inside the canvas.
  for (int width : {INT_MAX, INT_MIN, gui::kMaxPenWidth + 1}) {
    Canvas p(50, 40);
    p.pen.width = width;
    p.line({-far, -far}, {far, far});
    p.ellipse(-3, -3, 60, 50);
    p.rectangle(-far, 5, far, 30);
    EXPECT_EQ(p.pixel(25, 20), width < 1 ? W : B) << width;
  }

  // Empty and refused sizes: every call draws nothing and nothing breaks.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 10}, std::pair{-5, 3}, std::pair{INT_MAX, INT_MAX}, std::pair{1 << 15, 1 << 14}}) {
    Canvas e(w, h);
    EXPECT_TRUE(e.empty());
    const Point tri[] = {{0, 0}, {10, 5}, {5, 15}};
    e.line({0, 0}, {5, 5});
    e.polygon(tri);
    e.rectangle(0, 0, 5, 5);
    e.ellipse(0, 0, 5, 5);
    e.text_out(0, 0, "A");
    e.set_pixel(0, 0, B);
    EXPECT_EQ(e.pixel(0, 0), gui::kInvalidColor);
    Canvas full(4, 4);
    full.draw(0, 0, e);
    e.draw(0, 0, full);
    EXPECT_EQ(full.pixel(0, 0), W);
  }
}

// The same calls on the whole canvas and on views of bands of its rows, each band painted by
// itself: the pixels agree bit for bit, whatever crosses a band's edge, and no call of a view
// writes outside its rows.
TEST(CanvasRowViews, BandsPaintedOneByOneGiveTheWholeCanvasBitForBit) {
  constexpr int kW = 97, kH = 83;
  const gui::PenStyle styles[] = {gui::PenStyle::solid, gui::PenStyle::dash, gui::PenStyle::dot,
                                  gui::PenStyle::dash_dot, gui::PenStyle::clear};
  // Random shapes across the canvas and beyond it, in random pens and brushes.
  auto paint = [&](Canvas& c, unsigned seed) {
    std::mt19937 rng(seed);
    auto coord = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int k = 0; k < 300; ++k) {
      c.pen.color = gui::Color(rng()) & 0xFFFFFF;
      c.pen.width = coord(0, 4) == 0 ? coord(2, 9) : 1;
      c.pen.style = styles[coord(0, 4)];
      c.brush.color = gui::Color(rng()) & 0xFFFFFF;
      c.brush.style = coord(0, 5) == 0 ? gui::BrushStyle::clear : gui::BrushStyle::solid;
      std::vector<Point> pts(std::size_t(coord(1, 7)));
      for (Point& p : pts) p = {coord(-30, kW + 30), coord(-30, kH + 30)};
      if (coord(0, 9) == 0) pts.assign(4, pts[0]);  // a face fallen to a point
      if (coord(0, 9) == 0) pts = {pts[0], {pts[0].x + 20, pts[0].y}, {pts[0].x + 40, pts[0].y}};  // to a row
      const Point a = pts[0], b = pts.back();
      switch (coord(0, 8)) {
        case 0: c.line(a, b); break;
        case 1: c.polyline(pts); break;
        case 2: c.rectangle(a.x, a.y, b.x, b.y); break;
        case 3: c.ellipse(a.x, a.y, b.x, b.y); break;
        case 4: c.fill_rect(a.x, a.y, b.x, b.y); break;
        case 5: c.set_pixel(a.x, a.y, c.pen.color); break;
        case 6:
          c.move_to(a.x, a.y);
          c.line_to(b.x, b.y);
          break;
        case 7: c.text_out(a.x, a.y, "Ag1"); break;
        default: c.polygon(pts); break;
      }
    }
  };
  for (const unsigned seed : {1u, 2u, 3u}) {
    Canvas whole(kW, kH);
    paint(whole, seed);
    for (const int bands : {1, 2, 5, 83}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(bands) + " bands");
      Canvas banded(kW, kH);
      banded.clear(kGreen);
      for (int b = 0; b < bands; ++b) {
        const int top = kH * b / bands, bottom = kH * (b + 1) / bands;
        Canvas view = banded.rows_view(top, bottom);
        view.clear(W);
        paint(view, seed);
        // Nothing below the band yet: the view wrote its rows only.
        for (int y = bottom; y < kH; ++y)
          for (int x = 0; x < kW; ++x) ASSERT_EQ(banded.pixel(x, y), kGreen) << x << ", " << y;
      }
      int differ = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differ += banded.pixel(x, y) != whole.pixel(x, y);
      EXPECT_EQ(differ, 0);
    }
  }
  // A view of a view keeps within both; a copy of a view is a canvas of its own.
  Canvas c(10, 10);
  Canvas outer = c.rows_view(2, 8);
  Canvas inner = outer.rows_view(0, 4);
  inner.clear(kRed);
  EXPECT_EQ(c.pixel(0, 1), W);
  EXPECT_EQ(c.pixel(0, 2), kRed);
  EXPECT_EQ(c.pixel(0, 3), kRed);
  EXPECT_EQ(c.pixel(0, 4), W);
  Canvas copy = outer;
  copy.clear(kBlue);
  EXPECT_EQ(c.pixel(0, 5), W);
  EXPECT_EQ(copy.pixel(0, 0), kBlue);
  EXPECT_EQ(copy.pixel(0, 2), kBlue);
}

namespace {

// One random call of a face's kinds (and now and then another kind) on a canvas, its answer and,
// for a read, the pixel read, in `out`.
void random_call(Canvas& c, std::mt19937& rng, int x_lo, int y_lo, int x_hi, int y_hi, bool few_colours,
                 std::vector<std::int64_t>& out) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const gui::Color palette[3] = {kRed, kGreen, kBlue};
  auto colour = [&] { return few_colours ? palette[pick(0, 2)] : (gui::Color(rng()) & 0xFFFFFF) | 0x0F000000; };
  // Mostly about the box (a pixel beyond it on each side), now and then a little or far beyond.
  auto point = [&]() -> Point {
    const int where = pick(0, 29);
    if (where == 0) return {x_hi + pick(2, 9), pick(y_lo, y_hi)};
    if (where == 1) return {pick(x_lo, x_hi), y_lo - pick(2, 9)};
    if (where == 2) return {gui::kCoordinateLimit + 5, y_lo};
    return {pick(x_lo - 1, x_hi + 1), pick(y_lo - 1, y_hi + 1)};
  };
  c.pen.color = colour();
  c.brush.color = pick(0, 3) == 0 ? colour() : c.pen.color;
  c.pen.width = pick(0, 15) == 0 ? 3 : 1;
  c.pen.style = pick(0, 15) == 0 ? gui::PenStyle::dash : pick(0, 20) == 0 ? gui::PenStyle::clear : gui::PenStyle::solid;
  c.brush.style = pick(0, 15) == 0 ? gui::BrushStyle::clear : gui::BrushStyle::solid;
  std::vector<Point> pts(std::size_t(pick(0, 7) == 0 ? pick(0, 2) : pick(3, pick(0, 5) == 0 ? 14 : 6)));
  for (Point& p : pts) p = point();
  if (pts.size() >= 3 && pick(0, 5) == 0) pts[2] = pts[0];                      // a repeated point
  if (pts.size() >= 3 && pick(0, 5) == 0) pts[1].y = pts[0].y, pts[2].y = pts[0].y;  // a row
  const Point a = point(), b = pick(0, 9) == 0 ? a : point();
  switch (pick(0, 14)) {
    case 0: case 1: case 2: out.push_back(c.polygon(pts)); break;
    case 3: case 4: out.push_back(c.fill(pts)); break;
    case 5: case 6: out.push_back(c.line(a, b)); break;
    case 7: case 8: out.push_back(c.line_both_ways(a, b)); break;
    case 9: out.push_back(c.polyline(pts)); break;
    case 10:
      c.move_to(a.x, a.y);
      out.push_back(c.line_to(b.x, b.y));
      break;
    case 11: out.push_back(c.pixel(a.x, a.y)); break;
    case 13: {
      // Sides between the points, one way or both, some of a point to itself.
      std::vector<gui::Canvas::Side> sides(pts.empty() ? 0 : std::size_t(pick(0, 12)));
      for (auto& s : sides)
        s = {std::uint8_t(pick(0, int(pts.size()) - 1)), std::uint8_t(pick(0, int(pts.size()) - 1)), pick(0, 1) == 1};
      c.lines(pts, sides);
      out.push_back(std::int64_t(sides.size()));
      break;
    }
    case 14: {
      // Pieces of two to four of the points, some repeated.
      std::vector<gui::Canvas::Piece> pieces(pts.empty() ? 0 : std::size_t(pick(0, 6)));
      for (auto& q : pieces) {
        q.n = std::uint8_t(pick(2, 4));
        for (auto& at : q.at) at = std::uint8_t(pick(0, int(pts.size()) - 1));
      }
      c.fills(pts, pieces);
      out.push_back(std::int64_t(pieces.size()));
      break;
    }
    default:
      if (pick(0, 1) == 0)
        out.push_back(c.rectangle(a.x, a.y, b.x, b.y));
      else
        c.set_pixel(a.x, a.y, c.pen.color);
      break;
  }
}

}  // namespace

// A batch keeps the pixels of its calls and writes them when it ends: the same calls painted one
// by one give the same pixels, answers and reads, whatever the box (inside the canvas, across its
// edges, beyond it, across a band of rows), the calls that reach beyond it or that it does not
// take (wide or dashed pens, clear brushes, other shapes, reads), one colour or more runs of
// colours than it holds.
TEST(CanvasBatches, ABatchPaintsWhatItsCallsPaintOneByOne) {
  constexpr int kW = 97, kH = 83;
  int batched = 0, refused = 0;
  for (int k = 0; k < 3000; ++k) {
    std::mt19937 box_rng{unsigned(k)};
    auto pick = [&box_rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(box_rng); };
    const int w = k % 10 == 0 ? pick(62, 70) : pick(0, 40), h = k % 10 == 1 ? pick(30, 34) : pick(0, 20);
    const int x_lo = k % 7 == 0 ? pick(-20, -1) : k % 7 == 1 ? pick(kW - 20, kW + 5) : pick(0, kW - w);
    const int y_lo = k % 9 == 0 ? pick(-10, 0) : k % 9 == 1 ? pick(kH - 10, kH + 3) : pick(0, kH - h);
    const bool band = k % 4 == 0, few = k % 3 != 0;
    const int top = band ? y_lo + pick(-3, h) : 0, bottom = band ? top + pick(0, 12) : kH;
    auto paint = [&](bool batch, std::vector<std::int64_t>& out) {
      Canvas whole(kW, kH);
      whole.clear(0x123456);
      Canvas c = whole.rows_view(top, bottom);
      std::mt19937 rng{unsigned(k) * 7 + 1};
      std::optional<gui::CanvasBatch> b;
      if (batch) b.emplace(c, x_lo, y_lo, x_lo + w, y_lo + h);
      const int calls = few ? 40 : 150;  // more runs of colours than a batch holds
      for (int i = 0; i < calls; ++i) random_call(c, rng, x_lo, y_lo, x_lo + w, y_lo + h, few, out);
      b.reset();
      out.push_back(c.pen_position().x), out.push_back(c.pen_position().y);
      return std::vector<gui::Color>(whole.pixels(), whole.pixels() + kW * kH);
    };
    std::vector<std::int64_t> one_by_one, in_batch;
    const auto plain = paint(false, one_by_one);
    ASSERT_EQ(paint(true, in_batch), plain) << "case " << k;
    ASSERT_EQ(in_batch, one_by_one) << "case " << k;
    Canvas probe(kW, kH);
    Canvas view = probe.rows_view(top, bottom);
    if (view.begin_batch(x_lo, y_lo, x_lo + w, y_lo + h)) {
      ++batched;
      EXPECT_FALSE(view.begin_batch(x_lo, y_lo, x_lo, y_lo)) << "a batch within a batch";
      view.end_batch();
    } else {
      ++refused;
    }
  }
  // Both: most boxes are taken, the too large ones and the empty bands are not.
  EXPECT_GT(batched, 2000);
  EXPECT_GT(refused, 100);
}

// What a batch holds is seen by every way of reading or copying the pixels before it ends.
TEST(CanvasBatches, ReadsAndCopiesSeeTheBatchedPixels) {
  Canvas c(20, 20);
  ASSERT_TRUE(c.begin_batch(2, 2, 10, 10));
  c.brush.color = kRed, c.pen.color = kRed;
  const Point tri[3] = {{2, 2}, {10, 2}, {2, 10}};
  c.polygon(tri);
  const Canvas copy = c;
  EXPECT_EQ(copy.pixel(3, 3), kRed);
  Canvas band = c.rows_view(0, 20);
  EXPECT_EQ(band.pixel(3, 3), kRed);
  c.line({2, 12}, {9, 12});
  EXPECT_EQ(c.pixel(5, 12), kRed);
  Canvas other(20, 20);
  c.pen.color = kBlue;
  c.line({2, 13}, {9, 13});
  other.draw(0, 0, c);
  EXPECT_EQ(other.pixel(5, 13), kBlue);
  c.end_batch();
  EXPECT_EQ(c.pixel(5, 13), kBlue);
}

// The batch's fill takes a polygon's short edges from a table and steps the others: polygons of
// every small shape (each triangle of a 4 x 4 grid of points at the box's corner, its edge
// included: repeated points, horizontal edges, lines), quadrilaterals with edges at the table's
// bounds and beyond them, long thin polygons across the whole box, and polygons flat on one row
// (the fill passes over them), painted in a batch in colours that change from call to call (more
// runs than a batch holds), give the pixels the same calls give one by one.
TEST(CanvasBatches, SmallThinAndDegeneratePolygonsPaintAsOneByOne) {
  constexpr int kW = 97, kH = 83;
  // The widest and tallest box a batch takes: its pixels reach from x_lo - 1 to x_hi + 1.
  constexpr int x_lo = 20, y_lo = 30, x_hi = x_lo + 61, y_hi = y_lo + 29;
  std::vector<std::vector<Point>> shapes;
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b)
      for (int c = 0; c < 16; ++c) {
        const auto at = [](int k) { return Point{x_lo - 1 + k % 4, y_lo - 1 + k / 4}; };
        shapes.push_back({at(a), at(b), at(c)});
      }
  std::mt19937 rng(5);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int k = 0; k < 3000; ++k) {
    // About a point of the box, the edges up to 17 columns and 6 rows apart (the table holds
    // 15 and 4).
    const Point o{pick(x_lo + 16, x_hi - 16), pick(y_lo + 5, y_hi - 5)};
    std::vector<Point> q(4);
    for (Point& p : q) p = {o.x + pick(-8, 9), o.y + pick(-3, 3)};
    if (k % 3 == 0) q[1].y = q[0].y;                    // a horizontal edge
    if (k % 5 == 0) q[3] = {q[2].x + 15 * (k % 2 == 0 ? 1 : -1), q[2].y + 4};  // at the table's bounds
    if (k % 7 == 0) q[3] = {q[2].x + 16, q[2].y + 5};  // just beyond them
    shapes.push_back(q);
  }
  for (int k = 0; k < 400; ++k) {
    // Long and thin: across the box, a row or two high or a column or two wide, or slanted.
    const int t = pick(0, 2), y = pick(y_lo - 1, y_hi - 1), x = pick(x_lo - 1, x_hi - 1);
    if (k % 3 == 0)
      shapes.push_back({{x_lo - 1, y}, {x_hi + 1, y + t}, {x_hi + 1, y + t + pick(0, 1)}, {x_lo - 1, y + pick(0, 1)}});
    else if (k % 3 == 1)
      shapes.push_back({{x, y_lo - 1}, {x + t, y_hi + 1}, {x + t + pick(0, 1), y_hi + 1}});
    else
      shapes.push_back({{x_lo - 1, y_lo - 1}, {x_hi + 1, y_hi + 1 - t}, {x_hi + 1 - pick(0, 3), y_hi + 1}});
  }
  for (int k = 0; k < 200; ++k) {
    // Flat on one row, a few columns or across the box: nothing inside them, their outlines only.
    const int y = pick(y_lo - 1, y_hi + 1), reach = k % 2 == 0 ? 4 : 62;
    const int x = pick(x_lo - 1, x_hi + 1 - reach);
    std::vector<Point> flat(std::size_t(3 + k % 2));
    for (Point& p : flat) p = {x + pick(0, reach), y};
    shapes.push_back(flat);
  }
  // A group of shapes at a time, so that a polygon painted wrong is not hidden by later ones.
  constexpr std::size_t kGroup = 100;
  for (std::size_t first = 0; first < shapes.size(); first += kGroup) {
    const std::size_t end = std::min(shapes.size(), first + kGroup);
    auto paint = [&](bool batch) {
      Canvas c(kW, kH);
      c.clear(0x123456);
      if (batch) EXPECT_TRUE(c.begin_batch(x_lo, y_lo, x_hi, y_hi)) << "the widest box a batch takes";
      for (std::size_t k = first; k < end; ++k) {
        const std::vector<Point>& s = shapes[k];
        c.brush.color = gui::Color(0x010203 * (k % 97 + 1)) & 0xFFFFFF;
        c.pen.color = k % 2 == 0 ? c.brush.color : gui::Color(0x030201 * (k % 89 + 1)) & 0xFFFFFF;
        if (k % 3 == 0) {
          c.polygon(s);
        } else if (k % 3 == 1) {
          c.fill(s);
        } else {
          gui::Canvas::Piece piece{std::uint8_t(s.size()), {0, 1, 2, std::uint8_t(s.size() > 3 ? 3 : 0)}};
          c.fills(s, std::span<const gui::Canvas::Piece>(&piece, 1));
        }
      }
      if (batch) c.end_batch();
      return std::vector<gui::Color>(c.pixels(), c.pixels() + kW * kH);
    };
    ASSERT_EQ(paint(true), paint(false)) << "shapes from " << first;
  }
}
