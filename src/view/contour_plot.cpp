#include "view/contour_plot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/post_state.h"
#include "core/state.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "view/contour_colors.h"
#include "view/picture_state.h"

namespace view {

namespace {

double value(const State& st, std::int32_t k) { return double(st.model.node_plot_value[std::size_t(k)]); }
double sx(const State& st, std::int32_t k) { return st.model.node_xyz[std::size_t(k)][4]; }
double sy(const State& st, std::int32_t k) { return st.model.node_xyz[std::size_t(k)][5]; }

[[gnu::always_inline]] inline gui::Point away(double x, double y) { return {gui::pixel_round_away(x), gui::pixel_round_away(y)}; }
gui::Point corner(const State& st, std::int32_t k) { return away(sx(st, k), sy(st, k)); }

// The point where `level` crosses the edge k1-k2, the ratio clamped to the edge (an undefined
// ratio gives the first corner).
gui::Point crossing(const State& st, std::int32_t k1, std::int32_t k2, double level) {
  const double w1 = value(st, k1), w2 = value(st, k2);
  double t = (level - w1) / (w2 - w1);
  if (!(t > 0)) t = 0;
  if (!(t < 1)) t = 1;
  return away(sx(st, k1) + t * (sx(st, k2) - sx(st, k1)), sy(st, k1) + t * (sy(st, k2) - sy(st, k1)));
}

void append(ContourScratch& ps, gui::Point p) {
  if (ps.band_pt_count >= 8) return;  // four edges, two levels: never more than eight
  ++ps.band_pt_count;
  ps.band_pts_x[std::size_t(ps.band_pt_count)] = p.x;
  ps.band_pts_y[std::size_t(ps.band_pt_count)] = p.y;
}

void fill(gui::Canvas& c, std::initializer_list<gui::Point> pts) {
  c.polygon(std::span<const gui::Point>(pts.begin(), pts.size()));
}

bool crosses(double wa, double wb, double level) { return (wa - level) * (wb - level) < 0; }

constexpr int kEdges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};


gui::Point pt(const ContourScratch& ps, std::int32_t i) {
  return {ps.band_pts_x[std::size_t(i)], ps.band_pts_y[std::size_t(i)]};
}

bool within_limit(gui::Point p) {
  return p.x >= -gui::kCoordinateLimit && p.x <= gui::kCoordinateLimit && p.y >= -gui::kCoordinateLimit &&
         p.y <= gui::kCoordinateLimit;
}

// The convex hull of points, counter-clockwise as y grows downwards, no point on a side
// between its ends; fewer than three points when they lie on one line. Exact: integer cross
// products of coordinates within the canvas's limits.
std::size_t convex_hull(gui::Point* pts, std::size_t n, gui::Point* hull) {
  // By insertion: eight points at most (equal points are alike, so any sort gives these).
  for (std::size_t i = 1; i < n; ++i) {
    const gui::Point v = pts[i];
    std::size_t j = i;
    for (; j > 0 && (pts[j - 1].x > v.x || (pts[j - 1].x == v.x && pts[j - 1].y > v.y)); --j) pts[j] = pts[j - 1];
    pts[j] = v;
  }
  const auto turn = [](gui::Point o, gui::Point a, gui::Point b) {
    return (std::int64_t(a.x) - o.x) * (std::int64_t(b.y) - o.y) - (std::int64_t(a.y) - o.y) * (std::int64_t(b.x) - o.x);
  };
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  return k > 1 ? k - 1 : k;
}

// Sides drawn once each: bit N a + b of `sides` is the side from point a to point b. A side
// drawn both ways goes in one entry; a side from a point to itself draws nothing. The entries
// go to list; their count is returned.
template <int N, class Bits>
std::size_t side_list(Bits sides, gui::Canvas::Side* list) {
  std::size_t n = 0;
  for (Bits left = sides; left != 0; left &= left - 1) {
    const int bit = std::countr_zero(left);
    const int a = bit / N, b = bit % N;
    if (a == b) continue;
    if (!((sides >> (N * b + a)) & 1))
      list[n++] = {std::uint8_t(a), std::uint8_t(b), false};
    else if (a < b)
      list[n++] = {std::uint8_t(a), std::uint8_t(b), true};
  }
  return n;
}

// The sides of side_list among the first `count` points of P, all at once to the canvas.
template <int N, class Bits>
void draw_sides(gui::Canvas& c, const gui::Point* P, Bits sides, std::size_t count = N) {
  gui::Canvas::Side list[N * (N - 1)];
  const std::size_t n = side_list<N>(sides, list);
  c.lines(std::span<const gui::Point>(P, count), std::span<const gui::Canvas::Side>(list, n));
}

// The strip's hull: the triangle of points l, p and q of the collected crossings for every l in
// 1..m - 2, p in 2..m - 1 and q in 3..m, each filled and outlined in the band's one colour (up
// to 216 triangles of 8 points, most of them the same ones again). In one colour the picture is
// the union of their pixels, whatever the order. The fills: every three of the points make a
// triangle, and at each scanline (never through a point, as pixel centres lie half way between
// rows) the triangles' spans [left, right) together are the convex hull's span, so the hull is
// filled once. The sides are drawn once in each direction the triangles draw them. A triangle
// with a point beyond the canvas's limits draws nothing (the canvas refuses it whole): then the
// triangles are filled one by one.
void hull_triangles(const ContourScratch& ps, gui::Canvas& c) {
  const std::int32_t m = ps.band_pt_count;
  std::uint64_t sides = 0;         // bit 8 (from - 1) + (to - 1): the side from point `from` to `to`
  std::uint64_t filled[4] = {};    // bit b of the set of the three points' bits 1 << (i - 1)
  const auto side = [](std::int32_t a, std::int32_t b) { return std::uint64_t(1) << (8 * (a - 1) + (b - 1)); };
  bool ok[9] = {};
  bool all_ok = true;
  for (std::int32_t i = 1; i <= m; ++i) all_ok &= ok[i] = within_limit(pt(ps, i));
  // With every point within the limits the sides depend on the count alone: taken from a table
  // made once by the same loops (this pass runs for every level of every face).
  static const auto all_sides = [side] {
    std::array<std::uint64_t, 9> t{};
    for (std::int32_t n = 3; n <= 8; ++n)
      for (std::int32_t l = 1; l <= n - 2; ++l)
        for (std::int32_t p = 2; p <= n - 1; ++p)
          for (std::int32_t q = 3; q <= n; ++q) t[std::size_t(n)] |= side(l, p) | side(p, q) | side(q, l);
    return t;
  }();
  // Their list as well (this pass runs for every level of every face).
  struct SideLists {
    gui::Canvas::Side list[9][28];
    std::size_t count[9];
  };
  static const SideLists all_lists = [] {
    SideLists t{};
    for (std::size_t n = 0; n <= 8; ++n) t.count[n] = side_list<8>(all_sides[n], t.list[n]);
    return t;
  }();
  if (all_ok) sides = all_sides[std::size_t(m)];
  for (std::int32_t l = 1; l <= m - 2 && !all_ok; ++l)
    for (std::int32_t p = 2; p <= m - 1; ++p)
      for (std::int32_t q = 3; q <= m; ++q) {
        if (!ok[l] || !ok[p] || !ok[q]) continue;
        sides |= side(l, p) | side(p, q) | side(q, l);
        if (l == p || p == q || q == l) continue;  // two points: a line, nothing inside it
        const unsigned set = (1u << (l - 1)) | (1u << (p - 1)) | (1u << (q - 1));
        std::uint64_t& word = filled[set / 64];
        const std::uint64_t bit = std::uint64_t(1) << (set % 64);
        if (word & bit) continue;
        word |= bit;
        const gui::Point tri[3] = {pt(ps, l), pt(ps, p), pt(ps, q)};
        c.fill(tri);
      }
  if (all_ok) {
    gui::Point pts[8], hull[16];  // the chains hold each point at most twice
    for (std::int32_t i = 1; i <= m; ++i) pts[i - 1] = pt(ps, i);
    const std::size_t n = convex_hull(pts, std::size_t(m), hull);
    if (n >= 3) c.fill(std::span<const gui::Point>(hull, n));
  }
  gui::Point P[8];
  for (std::int32_t i = 1; i <= m; ++i) P[i - 1] = pt(ps, i);
  if (all_ok)
    c.lines(std::span<const gui::Point>(P, std::size_t(m)),
            std::span<const gui::Canvas::Side>(all_lists.list[m], all_lists.count[m]));
  else
    draw_sides<8>(c, P, sides, std::size_t(std::max(m, 0)));
}

void pair_fills_as(const ContourScratch& ps, gui::Canvas& c, const bool (&in)[3][2], bool plain);
void strip_hull_as(const ContourScratch& ps, gui::Canvas& c, bool plain);

}  // namespace

// The pieces are listed by their points' numbers among C1, C2 and the two crossings' corners,
// in the order the plain drawing paints them.
void pair_fills(const ContourScratch& ps, gui::Canvas& c, const bool (&in)[3][2]) {
  pair_fills_as(ps, c, in, core::read_tuning().plain_drawing);
}

namespace {

// The pair's pieces for one set of corners inside (bit 2 (n - 1) + j: corner j of crossing n's
// edge), by their points' numbers among C1, C2 and the two crossings' corners, and the sides
// they draw, each once in each direction (side_list): the same for every pair with those
// corners inside, listed once.
struct PairPieces {
  gui::Canvas::Piece pieces[14];
  std::size_t count = 0;
  gui::Canvas::Side sides[30];
  std::size_t side_count = 0;
};

const PairPieces& pair_pieces(unsigned inside) {
  static const auto table = [] {
    std::array<PairPieces, 16> t{};
    for (unsigned mask = 0; mask < 16; ++mask) {
      enum : std::uint8_t { kC1, kC2, kA1, kA2, kB1, kB2 };
      const bool in[3][2] = {{}, {(mask & 1) != 0, (mask & 2) != 0}, {(mask & 4) != 0, (mask & 8) != 0}};
      PairPieces& l = t[mask];
      const auto add = [&l](std::uint8_t n, std::uint8_t p, std::uint8_t q) {
        l.pieces[l.count++] = gui::Canvas::Piece{n, {kC1, kC2, p, q}};
      };
      for (int n = 1; n <= 2; ++n) {
        const std::uint8_t p1 = n == 1 ? kA1 : kB1, p2 = n == 1 ? kA2 : kB2;
        const bool in1 = in[n][0], in2 = in[n][1];
        if (in1) {
          add(3, p1, 0);
          if (in2) {
            add(4, p1, p2);
            add(4, p2, p1);
          }
        } else if (in2) {
          add(3, p2, 0);
        }
      }
      struct Pair {
        bool k, l;
        std::uint8_t p, q;
      };
      const Pair pairs[4] = {{in[1][0], in[2][0], kA1, kB1}, {in[1][0], in[2][1], kA1, kB2},
                             {in[1][1], in[2][1], kA2, kB2}, {in[2][0], in[1][1], kB1, kA2}};
      for (const Pair& q : pairs)
        if (q.k && q.l) {
          add(4, q.p, q.q);
          add(4, q.q, q.p);
        }
      std::uint64_t sides = 0;  // bit 6 from + to: the side from point `from` to point `to`
      for (std::size_t k = 0; k < l.count; ++k) {
        const gui::Canvas::Piece& q = l.pieces[k];
        for (std::uint8_t j = 0; j < q.n; ++j) sides |= std::uint64_t(1) << (6 * q.at[j] + q.at[j + 1 == q.n ? 0 : j + 1]);
      }
      l.side_count = side_list<6>(sides, l.sides);
    }
    return t;
  }();
  return table[inside];
}

void pair_fills_as(const ContourScratch& ps, gui::Canvas& c, const bool (&in)[3][2], bool plain) {
  const unsigned inside = unsigned(in[1][0]) | unsigned(in[1][1]) << 1 | unsigned(in[2][0]) << 2 | unsigned(in[2][1]) << 3;
  // No corner of the pair's edges inside the band: nothing to paint (most pairs of a face
  // across many bands).
  if (inside == 0) return;
  const PairPieces& l = pair_pieces(inside);
  const auto& a = ps.band_pair[1];
  const auto& b = ps.band_pair[2];
  const gui::Point P[6] = {a.c, b.c, a.p1, a.p2, b.p1, b.p2};
  // In one colour the pieces' pixels are their union, whatever the order: each is filled, and
  // each side (most of them shared, C1 to C2 by every piece) drawn once in each direction the
  // pieces draw it. With a point beyond the canvas's limits a piece draws nothing: then, and in
  // the plain drawing, each piece is painted as it comes.
  bool merged = !plain && (c.brush.color & 0xFFFFFF) == (c.pen.color & 0xFFFFFF);
  for (const gui::Point& p : P) merged = merged && within_limit(p);
  if (!merged) {
    gui::Point pts[4];
    for (std::size_t k = 0; k < l.count; ++k) {
      const gui::Canvas::Piece& q = l.pieces[k];
      for (std::uint8_t j = 0; j < q.n; ++j) pts[j] = P[q.at[j]];
      c.polygon(std::span<const gui::Point>(pts, q.n));
    }
    return;
  }
  c.fills(P, std::span<const gui::Canvas::Piece>(l.pieces, l.count));
  c.lines(P, std::span<const gui::Canvas::Side>(l.sides, l.side_count));
}

// The face's corners as the passes read them, taken once for the face: screen points, their
// pixels (halves away from zero) and values.
struct FaceGeometry {
  std::int32_t k[4];
  double x[4], y[4], w[4];
  gui::Point Q[4];
};

FaceGeometry geometry_of(const State& st, const FaceCorners& f) {
  FaceGeometry g;
  for (int j = 0; j < 4; ++j) {
    const std::int32_t k = f[std::size_t(j)];
    g.k[j] = k, g.x[j] = sx(st, k), g.y[j] = sy(st, k), g.w[j] = value(st, k);
    g.Q[j] = away(g.x[j], g.y[j]);
  }
  return g;
}

gui::Point crossing_of(const FaceGeometry& g, int a, int b, double level) {
  const double w1 = g.w[a], w2 = g.w[b];
  double t = (level - w1) / (w2 - w1);
  if (!(t > 0)) t = 0;
  if (!(t < 1)) t = 1;
  return away(g.x[a] + t * (g.x[b] - g.x[a]), g.y[a] + t * (g.y[b] - g.y[a]));
}

// The part of a face whose values lie in [lo, hi], walked along its edges: each corner inside
// the band, then the crossings of the two levels on the edge after it, nearer one first. Filled
// with the band's colour before the level passes, it covers the pixels that the passes' fans,
// pair quadrilaterals and hulls leave between them (thin white slivers beside a corner that lies
// inside a band that two levels cross): the passes then paint the same colours over it.
void fill_band_region_of(gui::Canvas& c, const FaceGeometry& g, double lo, double hi, bool fast) {
  gui::Point pts[12];
  std::size_t n = 0;
  for (const auto& e : kEdges) {
    const int a = e[0], b = e[1];
    const double wa = g.w[a], wb = g.w[b];
    if (wa >= lo && wa <= hi) pts[n++] = g.Q[a];
    if (wa == wb) continue;
    // A level's ratio lies in (0, 1) only where the level lies strictly between the corners'
    // values (the rounded differences keep their order): the fast drawing spares the division
    // elsewhere.
    const double below = std::min(wa, wb), above = std::max(wa, wb);
    const bool cuts_lo = lo > below && lo < above, cuts_hi = hi > below && hi < above;
    if (fast && !cuts_lo && !cuts_hi) continue;
    const auto at = [&](double u) { pts[n++] = away(g.x[a] + u * (g.x[b] - g.x[a]), g.y[a] + u * (g.y[b] - g.y[a])); };
    if (fast && cuts_lo != cuts_hi) {
      const double u = ((cuts_lo ? lo : hi) - wa) / (wb - wa);
      if (u > 0 && u < 1) at(u);
      continue;
    }
    double t[2] = {(lo - wa) / (wb - wa), (hi - wa) / (wb - wa)};
    if (t[0] > t[1]) std::swap(t[0], t[1]);
    for (const double u : t)
      if (u > 0 && u < 1) at(u);
  }
  if (n >= 3) c.polygon(std::span<const gui::Point>(pts, n));
}

// ppo_1 on the face's geometry: p, the crossing of band_level[0] on edge ea-eb (corner numbers
// 0..3); ends[slot] keeps the corner numbers of the pair's edges.
void ppo_1_of(const FaceGeometry& g, ContourScratch& ps, gui::Canvas& c, int ea, int eb, gui::Point p, int (&ends)[3][2],
              bool plain) {
  append(ps, p);
  const int slot = ps.band_pair_open == 0 ? 1 : 2;
  auto& cr = ps.band_pair[std::size_t(slot)];
  cr.k1 = g.k[ea], cr.k2 = g.k[eb], cr.p1 = g.Q[ea], cr.p2 = g.Q[eb], cr.c = p;
  ends[slot][0] = ea, ends[slot][1] = eb;
  if (ps.band_pair_open == 0) {
    ps.band_pair_open = 1;
    return;
  }
  ps.band_pair_open = 0;
  const double lo = ps.band_level[1], hi = ps.band_level[2];
  const auto inside = [&](int j) { return (lo - g.w[j]) * (hi - g.w[j]) <= 0; };
  const bool in[3][2] = {{}, {inside(ends[1][0]), inside(ends[1][1])}, {inside(ends[2][0]), inside(ends[2][1])}};
  pair_fills_as(ps, c, in, plain);
}

// The colours of the level passes, the same for every face of a plot: worked out once for the
// contour's lowest level, step, top of the scale and number of levels (bit for bit), and kept
// between faces, a table a thread.
struct LevelColours {
  std::uint64_t key[4] = {~std::uint64_t(0), 0, 0, 0};
  std::vector<gui::Color> top;  // region k's colour (its top level), [levels + 1] the band above
  std::vector<gui::Color> at;   // level k's pass colour, the level as the passes step it
  std::vector<gui::Color> above;  // the band above level k
};

std::uint64_t bits_of(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

const LevelColours& level_colours(const State& st, std::int32_t levels) {
  static thread_local LevelColours t;
  const auto& cp = st.post.conter_para;
  const std::uint64_t key[4] = {bits_of(cp[4]), bits_of(cp[5]), bits_of(cp[6]), std::uint64_t(levels)};
  if (std::equal(key, key + 4, t.key)) return t;
  std::copy(key, key + 4, t.key);
  const double s = cp[5];
  const auto colour = [&cp](double v) { return Color_x(v, cp[4], cp[6]); };
  t.top.assign(std::size_t(levels) + 2, 0), t.at.assign(std::size_t(levels) + 1, 0);
  t.above.assign(std::size_t(levels) + 1, 0);
  for (std::int32_t k = 1; k <= levels; ++k) t.top[std::size_t(k)] = colour(cp[4] + (k - 1) * s);
  t.top[std::size_t(levels) + 1] = colour(cp[4] + (levels - 1) * s + s);
  double L = cp[4] - s;
  for (std::int32_t k = 1; k <= levels; ++k) {
    L += s;
    t.at[std::size_t(k)] = colour(L);
    t.above[std::size_t(k)] = colour(L + s);
  }
  return t;
}

void set_colour(gui::Canvas& c, gui::Color col) {
  c.brush.color = col;
  c.brush.style = gui::BrushStyle::solid;
  c.pen.color = col;
}

// The centre fan's triangles of a band (fan[j]: the one on edge j, its corners Q and the centre
// Qc), in one colour when the canvas's brush and pen are alike: each filled, each side drawn once
// in each direction the triangles draw it (the side to the centre two triangles share in both
// directions goes in one pass); otherwise each triangle painted in turn, as the plain drawing.
void fan_fills(gui::Canvas& c, const gui::Point* Q, gui::Point Qc, const bool (&fan)[4]) {
  const gui::Point P[5] = {Q[0], Q[1], Q[2], Q[3], Qc};
  if ((c.brush.color & 0xFFFFFF) != (c.pen.color & 0xFFFFFF)) {
    for (int j = 0; j < 4; ++j)
      if (fan[j]) fill(c, {P[kEdges[j][0]], P[kEdges[j][1]], Qc});
    return;
  }
  const auto side = [](int a, int b) { return std::uint32_t(1) << (5 * a + b); };
  std::uint32_t sides = 0;  // bit 5 from + to
  gui::Canvas::Piece triangles[4];
  std::size_t n = 0;
  for (int j = 0; j < 4; ++j) {
    if (!fan[j]) continue;
    const int a = kEdges[j][0], b = kEdges[j][1];
    triangles[n++] = {3, {std::uint8_t(a), std::uint8_t(b), 4, 0}};
    sides |= side(a, b) | side(b, 4) | side(4, a);
  }
  c.fills(P, std::span<const gui::Canvas::Piece>(triangles, n));
  draw_sides<5>(c, P, sides);
}

// Whether the four triangles of a face's centre fan (corners Q, centre Qc) turn the same way,
// strictly: then they tile the face, each pixel centre within it lies in one of them (on a side
// between two, in one), and the face's sides are theirs. Exact: integer cross products of
// coordinates within the canvas's limits.
bool fan_tiles(const gui::Point* Q, gui::Point Qc) {
  int sign = 0;
  for (const auto& e : kEdges) {
    const gui::Point a = Q[e[0]], b = Q[e[1]];
    const std::int64_t t = (std::int64_t(b.x) - a.x) * (std::int64_t(Qc.y) - b.y) -
                           (std::int64_t(b.y) - a.y) * (std::int64_t(Qc.x) - b.x);
    const int here = t > 0 ? 1 : t < 0 ? -1 : 0;
    if (here == 0 || (sign != 0 && here != sign)) return false;
    sign = here;
  }
  return true;
}

// The tests of band_passes's level passes on one face.
struct PassTests {
  const double* cp;
  double s;
  std::int32_t levels;
  const double* w;
  double centre, lowest, highest;
  bool may_skip;

  bool beyond(double lo, double hi) const { return may_skip && (hi < lowest || lo > highest); }
  // Band k's centre fan (level value L), widened at the two ends to the smallest and largest
  // values.
  void fan_band(std::int32_t k, double L, double& lo, double& hi) const {
    lo = L - s, hi = L;
    if (k == 1) lo = std::min(lo, cp[7]);
    if (k == levels) hi = std::max(hi, cp[9]);
  }
  // Whether level k's fans, strips and band above draw nothing: the face's values do not reach
  // from below its band (lo, hi) to the top of the band above.
  bool level_beyond(std::int32_t k, double L, double lo, double hi) const {
    return beyond(std::min(lo, L - s), std::max({hi, L + s, k == levels ? cp[9] : hi}));
  }
  // Whether the pass of level k (its value L as the passes step it) paints all four triangles of
  // its centre fan: it is not passed over (the pass loop's tests: a level whose band above ends
  // below the face's values, one but the last whose band below starts above them, one beyond
  // them) and every corner and the centre lie within its band.
  bool whole_fan(std::int32_t k, double L) const {
    const bool steps_up = may_skip && std::isfinite(s) && s > 0;
    if (steps_up && k < levels && (L + s < lowest || (k > 1 && L - s > highest))) return false;
    double lo, hi;
    fan_band(k, L, lo, hi);
    if (level_beyond(k, L, lo, hi)) return false;
    if (!((lo - centre) * (hi - centre) <= 0)) return false;
    for (int j = 0; j < 4; ++j)
      if (!((lo - w[j]) * (hi - w[j]) <= 0)) return false;
    return true;
  }
};

// The passes of band_face. With `fast` the bands wholly beyond a face's values are passed over
// (16 bands a face, most of them beyond a small face's values) and the level colours come from
// the table: the same pixels, pen, brush and scratch as the plain drawing leaves.
void band_passes(const State& st, ContourScratch& ps, gui::Canvas& c, const FaceCorners& f, bool fast) {
  const auto& cp = st.post.conter_para;
  const double s = cp[5];
  const std::int32_t levels = contour_levels(st);
  const FaceGeometry g = geometry_of(st, f);
  const double* w = g.w;
  const double centre = (w[0] + w[1] + w[2] + w[3]) / 4;
  const double lowest = std::min({w[0], w[1], w[2], w[3]}), highest = std::max({w[0], w[1], w[2], w[3]});
  const bool may_skip = fast && std::isfinite(lowest) && std::isfinite(highest);
  const PassTests passes{cp.data(), s, levels, w, centre, lowest, highest, may_skip};
  const LevelColours* table = fast ? &level_colours(st, levels) : nullptr;
  // The brush and pen of level value v, entry k of one of the table's lists.
  const auto colour = [&](std::vector<gui::Color> LevelColours::*list, std::int32_t k, double v) {
    set_colour(c, table ? (table->*list)[std::size_t(k)] : BColor_f(st, v));
  };
  const gui::Point* Q = g.Q;
  // The face's pieces all lie about its corners: painted as one batch, each pixel once.
  std::optional<gui::CanvasBatch> batch;
  if (fast) batch.emplace(c, std::span<const gui::Point>(Q, 4));
  const gui::Point Qc = away((g.x[0] + g.x[1] + g.x[2] + g.x[3]) / 4, (g.y[0] + g.y[1] + g.y[2] + g.y[3]) / 4);
  // The fans merged (fan_fills) when the fast drawing paints them in one colour and none of
  // their points lies beyond the canvas's limits (a triangle with one draws nothing).
  const bool fan_merged = fast && within_limit(Qc) && within_limit(Q[0]) && within_limit(Q[1]) && within_limit(Q[2]) &&
                          within_limit(Q[3]);
  // Every band's region first, level by level as the passes paint them (the band above the
  // last level last): no pixel of the face stays unpainted between the passes' pieces. A face
  // wholly within a band (most faces of a smooth field) is its region, which that level's fans
  // paint over when they tile it: the fast drawing leaves it out.
  if (std::isfinite(s) && s > 0) {
    double L = cp[4] - s;  // level k as the passes step it
    for (std::int32_t k = 1; k <= levels; ++k) {
      L += s;
      const double top = cp[4] + (k - 1) * s;
      // The regions' lower ends grow with k: from one above the face's values on, every later
      // one lies above them too (the first region's end may reach lower, the last's higher).
      if (may_skip && k > 1 && k < levels && top - s > highest) break;
      double lo = top - s, hi = top;
      if (k == 1) lo = std::min(lo, cp[7]);
      if (k == levels) hi = std::max(hi, cp[9]);
      const bool whole = fan_merged && std::all_of(w, w + 4, [lo, hi](double v) { return v >= lo && v <= hi; });
      if (!passes.beyond(lo, hi) && !(whole && passes.whole_fan(k, L) && fan_tiles(Q, Qc))) {
        colour(&LevelColours::top, k, top);
        fill_band_region_of(c, g, lo, hi, fast);
      }
      if (k == levels && !passes.beyond(top, std::max(top + s, cp[9]))) {
        colour(&LevelColours::top, k + 1, top + s);
        fill_band_region_of(c, g, top, std::max(top + s, cp[9]), fast);
      }
    }
  }
  int ends[3][2] = {};
  double& L = ps.band_level[0];
  L = cp[4] - s;
  const bool steps_up = may_skip && std::isfinite(s) && s > 0;
  for (std::int32_t k = 1; k <= levels; ++k) {
    L += s;
    // Levels whose band above ends below the face's values, and from one whose band below
    // starts above them every later one but the last, are beyond (the tests below, shortened):
    // the level only steps.
    if (steps_up && k < levels && L + s < lowest) continue;
    if (steps_up && k > 1 && L - s > highest)
      while (k < levels) ++k, L += s;
    double lo, hi;
    passes.fan_band(k, L, lo, hi);
    // The level's fans, strips and band above draw only where the face's values reach from
    // below its band to the top of the band above; the last level leaves the state it always
    // leaves (the band above, no open pair, no points, that band's colour).
    if (passes.level_beyond(k, L, lo, hi)) {
      if (k == levels) {
        ps.band_level[1] = L, ps.band_level[2] = std::max(L + s, cp[9]);
        ps.band_pair_open = 0, ps.band_pt_count = 0;
        colour(&LevelColours::above, k, L + s);
      }
      continue;
    }
    ps.band_level[1] = lo, ps.band_level[2] = hi;
    colour(&LevelColours::at, k, L);
    // A corner on a level belongs to both bands: a face flat on level k is painted by the fans
    // of bands k and k + 1, and the later one stays.
    if ((lo - centre) * (hi - centre) <= 0) {
      bool fan[4];
      for (int j = 0; j < 4; ++j) {
        const auto& e = kEdges[j];
        fan[j] = (lo - w[e[0]]) * (hi - w[e[0]]) <= 0 && (lo - w[e[1]]) * (hi - w[e[1]]) <= 0;
      }
      if (fan_merged)
        fan_fills(c, Q, Qc, fan);
      else
        for (int j = 0; j < 4; ++j)
          if (fan[j]) fill(c, {Q[kEdges[j][0]], Q[kEdges[j][1]], Qc});
    }
    // The level's crossings, the same for the strip and the band above.
    bool cuts[4];
    gui::Point at[4];
    for (int j = 0; j < 4; ++j) {
      const auto& e = kEdges[j];
      cuts[j] = crosses(w[e[0]], w[e[1]], L);
      if (cuts[j]) at[j] = crossing_of(g, e[0], e[1], L);
    }
    // Strip between the band's two levels.
    ps.band_level[1] = L - s, ps.band_level[2] = L;
    ps.band_pair_open = 0, ps.band_pt_count = 0;
    for (int j = 0; j < 4; ++j)
      if (cuts[j]) ppo_1_of(g, ps, c, kEdges[j][0], kEdges[j][1], at[j], ends, !fast);
    for (const auto& e : kEdges)
      if (crosses(w[e[0]], w[e[1]], L - s)) append(ps, crossing_of(g, e[0], e[1], ps.band_level[1]));
    strip_hull_as(ps, c, !fast);
    // The band beside the level, above it; the last one reaches up to the largest value. It is
    // not widened downwards: the corners below the contour minimum belong to band 1, in the
    // lowest colour, as the legend shows them.
    lo = L, hi = L + s;
    if (k == levels) hi = std::max(hi, cp[9]);
    ps.band_level[1] = lo, ps.band_level[2] = hi;
    colour(&LevelColours::above, k, L + s);
    ps.band_pair_open = 0, ps.band_pt_count = 0;
    for (int j = 0; j < 4; ++j)
      if (cuts[j]) ppo_1_of(g, ps, c, kEdges[j][0], kEdges[j][1], at[j], ends, !fast);
  }
  // Black boundaries on top of all the face's bands: drawn after each level's own passes, the
  // bands of the levels after it painted over them, and only stray dots of them stayed.
  if (st.forms.form11.CheckBox2.checked()) {
    c.pen.color = gui::kBlack;
    L = cp[4] - s;
    for (std::int32_t k = 1; k <= levels; ++k) {
      L += s;
      ps.iso_line_open = 0;
      // No edge crosses a level at or beyond the face's values.
      if (may_skip && !(L > lowest && L < highest)) continue;
      for (const auto& e : kEdges)
        if (crosses(w[e[0]], w[e[1]], L)) Scan_L(st, ps, c, f[std::size_t(e[0])], f[std::size_t(e[1])]);
    }
  }
}
}  // namespace

void strip_hull(const ContourScratch& ps, gui::Canvas& c) { strip_hull_as(ps, c, core::read_tuning().plain_drawing); }

namespace {

void strip_hull_as(const ContourScratch& ps, gui::Canvas& c, bool plain) {
  const std::int32_t m = ps.band_pt_count;
  if (m < 3) return;
  // In one colour the order of the triangles' pixels does not matter (the contour's brush and
  // pen are always alike).
  if (!plain && (c.brush.color & 0xFFFFFF) == (c.pen.color & 0xFFFFFF))
    return hull_triangles(ps, c);
  for (std::int32_t l = 1; l <= m - 2; ++l)
    for (std::int32_t p = 2; p <= m - 1; ++p)
      for (std::int32_t q = 3; q <= m; ++q) fill(c, {pt(ps, l), pt(ps, p), pt(ps, q)});
}

}  // namespace

std::int32_t contour_levels(const State& st) {
  const double n = st.post.conter_para[0];
  if (!std::isfinite(n)) return 1;
  return std::int32_t(std::nearbyint(std::clamp(n, 0.0, double(kMaxContourColours)) + 1));
}

void Scan_L(State& st, gui::Canvas& c, std::int32_t k1, std::int32_t k2) { Scan_L(st, st.picture, c, k1, k2); }

void Scan_L(const State& st, ContourScratch& ps, gui::Canvas& c, std::int32_t k1, std::int32_t k2) {
  const double w1 = value(st, k1), w2 = value(st, k2), L = ps.band_level[0];
  const double x1 = sx(st, k1), y1 = sy(st, k1), x2 = sx(st, k2), y2 = sy(st, k2);
  const int x = gui::pixel_round_even(((x2 - x1) * (L - w1) + (w2 - w1) * x1) / (w2 - w1));
  const int y = gui::pixel_round_even(((y2 - y1) * (L - w1) + (w2 - w1) * y1) / (w2 - w1));
  if (ps.iso_line_open == 1) {
    c.line_to(x, y);
    ps.iso_line_open = 0;
  } else {
    c.move_to(x, y);
    ps.iso_line_open = 1;
  }
}

void ppo_2(State& st, std::int32_t k1, std::int32_t k2) { ppo_2(st, st.picture, k1, k2); }

void ppo_2(const State& st, ContourScratch& ps, std::int32_t k1, std::int32_t k2) {
  append(ps, crossing(st, k1, k2, ps.band_level[1]));
}

void ppo_1(State& st, gui::Canvas& c, std::int32_t k1, std::int32_t k2) { ppo_1(st, st.picture, c, k1, k2); }

void ppo_1(const State& st, ContourScratch& ps, gui::Canvas& c, std::int32_t k1, std::int32_t k2) {
  const gui::Point p = crossing(st, k1, k2, ps.band_level[0]);
  append(ps, p);
  const int slot = ps.band_pair_open == 0 ? 1 : 2;
  auto& cr = ps.band_pair[std::size_t(slot)];
  cr.k1 = k1, cr.k2 = k2, cr.p1 = corner(st, k1), cr.p2 = corner(st, k2), cr.c = p;
  if (ps.band_pair_open == 0) {
    ps.band_pair_open = 1;
    return;
  }
  ps.band_pair_open = 0;
  const double lo = ps.band_level[1], hi = ps.band_level[2];
  const auto inside = [&](std::int32_t k) {
    const double v = value(st, k);
    return (lo - v) * (hi - v) <= 0;
  };
  const auto& a = ps.band_pair[1];
  const auto& b = ps.band_pair[2];
  const bool in[3][2] = {{}, {inside(a.k1), inside(a.k2)}, {inside(b.k1), inside(b.k2)}};
  pair_fills(ps, c, in);
}

void band_face(State& st, gui::Canvas& c, const FaceCorners& f) { band_face(st, st.picture, c, f); }

void band_face(const State& st, ContourScratch& ps, gui::Canvas& c, const FaceCorners& f) {
  band_passes(st, ps, c, f, !core::read_tuning().plain_drawing);
}

void line_face(State& st, gui::Canvas& c, const FaceCorners& f) { line_face(st, st.picture, c, f); }

void line_face(const State& st, ContourScratch& ps, gui::Canvas& c, const FaceCorners& f) {
  const double s = st.post.conter_para[5];
  const std::int32_t levels = contour_levels(st);
  const double w[4] = {value(st, f[0]), value(st, f[1]), value(st, f[2]), value(st, f[3])};
  double& L = ps.band_level[0];
  L = st.post.conter_para[4] - s;
  for (std::int32_t j = 1; j <= levels - 1; ++j) {
    L += s;
    BColor_pb(st, c, L);
    ps.iso_line_open = 0;
    for (const auto& e : kEdges)
      if (crosses(w[e[1]], w[e[0]], L)) Scan_L(st, ps, c, f[std::size_t(e[0])], f[std::size_t(e[1])]);
  }
}

}  // namespace view
