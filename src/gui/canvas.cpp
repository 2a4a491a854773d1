// The canvas raster: lines, the scanline fill, rectangles, ellipses and copies. The rules are
// written in canvas.h; the text lives in canvas_text.cpp.
#include "gui/canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace gui {

int Canvas::pen_width() const { return std::clamp(pen.width, 1, kMaxPenWidth); }

namespace {

bool within_limit(std::int64_t v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; }
bool within_limit(Point p) { return within_limit(p.x) && within_limit(p.y); }

// Floor division and remainder in [0, d) for d > 0 (inline: a small face's edges and lines each
// take one or two, and the call cost more than the division).
[[gnu::always_inline]] inline std::int64_t floor_div(std::int64_t n, std::int64_t d) {
  // 32-bit division where the values allow it: several times faster, and the common case.
  if (n >= INT32_MIN && n <= INT32_MAX && d <= INT32_MAX) {
    const std::int32_t n32 = std::int32_t(n), d32 = std::int32_t(d);
    std::int32_t q = n32 / d32;
    if (q * d32 != n32 && n32 < 0) --q;
    return q;
  }
  std::int64_t q = n / d;
  if ((n % d != 0) && (n < 0)) --q;
  return q;
}

// The on/off runs of the dashed pen styles, in pixels, starting with a run on.
struct DashPattern {
  int runs[6];
  int count;
};
constexpr DashPattern kDash{{18, 6}, 2};
constexpr DashPattern kDot{{3, 3}, 2};
constexpr DashPattern kDashDot{{9, 6, 3, 6}, 4};
constexpr DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6};

const DashPattern* pattern_of(PenStyle s) {
  switch (s) {
    case PenStyle::dash: return &kDash;
    case PenStyle::dot: return &kDot;
    case PenStyle::dash_dot: return &kDashDot;
    case PenStyle::dash_dot_dot: return &kDashDotDot;
    default: return nullptr;
  }
}

// True when pixel number i of a line is on in the pattern.
bool dash_on(const DashPattern& p, std::int64_t i) {
  int period = 0;
  for (int k = 0; k < p.count; ++k) period += p.runs[k];
  std::int64_t at = i % period;
  for (int k = 0; k < p.count; ++k) {
    if (at < p.runs[k]) return k % 2 == 0;
    at -= p.runs[k];
  }
  return false;
}

// The thin solid line from a to b, b left out, on the pixels of a canvas `width` wide, both ends
// within the columns and the rows it writes (then every pixel of the line is). The minor offset
// floor((2 i m + n) / 2n), stepped with its remainder; without a branch on the minor step: on
// the short lines of a face it falls either way with no pattern, and a mispredicted branch cost
// more than the pixel.
// The n pixels of such a line with minor extent m, b left out: put() at each, then major() and,
// by the mask `carry` (all ones or none), minor(carry) to the next.
template <class Put, class Major, class Minor>
[[gnu::always_inline]] inline void step_thin_line(int n, int m, Put&& put, Major&& major, Minor&& minor) {
  int r = n - 2 * n;  // r - d of the rule's remainder, which starts at n
  const int r_step = 2 * m, d = 2 * n;
  for (int i = 0; i < n; ++i) {
    put();
    major();
    r += r_step;
    const int carry = r >= 0 ? -1 : 0;  // all ones when the remainder reached d
    r -= d & carry;
    minor(carry);
  }
}

[[gnu::always_inline]] inline void solid_line(std::uint32_t* data, int width, Point a, Point b, Color c) {
  const int dx = b.x - a.x, dy = b.y - a.y;
  const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool x_major = adx >= ady;
  const int n = x_major ? adx : ady, m = x_major ? ady : adx;
  const std::ptrdiff_t step_major = (x_major ? 1 : std::ptrdiff_t(width)) * ((x_major ? dx : dy) < 0 ? -1 : 1);
  const std::ptrdiff_t step_minor = (x_major ? std::ptrdiff_t(width) : 1) * ((x_major ? dy : dx) < 0 ? -1 : 1);
  std::uint32_t* p = data + std::ptrdiff_t(a.y) * width + a.x;
  step_thin_line(
      n, m, [&] { *p = c; }, [&] { p += step_major; }, [&](int carry) { p += step_minor & std::ptrdiff_t(carry); });
}

// Integer square root, rounded down.
std::uint64_t isqrt(std::uint64_t n) {
  auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
  while (r > 0 && r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

}  // namespace

Canvas::Canvas(int width, int height) { set_size(width, height); }

Canvas::~Canvas() = default;

Canvas::Canvas(const Canvas& other)
    : pen(other.pen), brush(other.brush), font(other.font), width_(other.width_), height_(other.height_),
      position_(other.position_), text_problem_(other.text_problem_) {
  other.settle();
  if (other.data_) pixels_.assign(other.data_, other.data_ + std::size_t(width_) * std::size_t(height_));
  data_ = pixels_.empty() ? nullptr : pixels_.data();
  row_first_ = 0;
  row_end_ = data_ ? height_ : 0;
}

Canvas& Canvas::operator=(const Canvas& other) {
  if (this != &other) *this = Canvas(other);
  return *this;
}

Canvas::Canvas(Canvas&& other) noexcept { *this = std::move(other); }

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  if (this == &other) return *this;
  other.settle();
  batching_ = false;
  pen = other.pen;
  brush = other.brush;
  font = std::move(other.font);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  // A vector's move keeps its buffer, so a view's pointer and a canvas's own stay good.
  pixels_ = std::move(other.pixels_);
  other.pixels_.clear();
  data_ = std::exchange(other.data_, nullptr);
  row_first_ = std::exchange(other.row_first_, 0);
  row_end_ = std::exchange(other.row_end_, 0);
  position_ = other.position_;
  text_problem_ = std::move(other.text_problem_);
  edges_.clear();
  return *this;
}

Canvas Canvas::rows_view(int first, int end) {
  settle();
  Canvas v;
  v.pen = pen;
  v.brush = brush;
  v.font = font;
  v.position_ = position_;
  v.width_ = width_;
  v.height_ = height_;
  v.data_ = data_;
  v.row_first_ = std::clamp(first, row_first_, row_end_);
  v.row_end_ = std::clamp(end, v.row_first_, row_end_);
  return v;
}

bool Canvas::set_size(int width, int height) {
  batching_ = false;
  if (width < 1 || height < 1 || std::int64_t(width) * height > kMaxPixels) {
    width_ = height_ = 0;
    pixels_.clear();
    data_ = nullptr;
    row_first_ = row_end_ = 0;
    return width == 0 || height == 0;
  }
  // The pixels first: when memory is short the canvas stays as it was, its size and its pixels
  // agreeing.
  pixels_.assign(std::size_t(width) * std::size_t(height), kWhite);
  width_ = width;
  height_ = height;
  data_ = pixels_.data();
  row_first_ = 0;
  row_end_ = height;
  return true;
}

void Canvas::clear(Color c) {
  // By doubling copies: a picture has hundreds of thousands of pixels, and a fill a pixel at a
  // time is a loop step a pixel in an unoptimised build.
  settle();
  const std::size_t n = std::size_t(row_end_ - row_first_) * std::size_t(width_);
  if (n == 0) return;
  Color* p = data_ + std::size_t(row_first_) * std::size_t(width_);
  p[0] = c & 0xFFFFFF;
  for (std::size_t done = 1; done < n;) {
    const std::size_t k = std::min(done, n - done);
    std::memcpy(p + done, p, k * sizeof(Color));
    done += k;
  }
}

Color Canvas::pixel(int x, int y) const {
  settle();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColor;
  return data_[std::size_t(y) * width_ + x];
}

void Canvas::set_pixel(int x, int y, Color c) {
  settle();
  if (x < 0 || y < row_first_ || x >= width_ || y >= row_end_) return;
  data_[std::size_t(y) * width_ + x] = c & 0xFFFFFF;
}

void Canvas::span(int y, int x1, int x2, Color c) {
  if (y < row_first_ || y >= row_end_) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_);
  if (x1 >= x2) return;
  std::uint32_t* p = data_ + std::size_t(y) * width_;
  std::fill(p + x1, p + x2, c);
}

void Canvas::stamp(int x, int y, int w, Color c) {
  if (w <= 1) {
    if (unsigned(x) < unsigned(width_) && y >= row_first_ && y < row_end_) data_[std::size_t(y) * width_ + x] = c;
    return;
  }
  int lo = -(w - 1) / 2;
  for (int dy = lo; dy < lo + w; ++dy) span(y + dy, x + lo, x + lo + w, c);
}

void Canvas::move_to(int x, int y) { position_ = {x, y}; }

bool Canvas::line_to(int x, int y) {
  Point from = position_;
  position_ = {x, y};
  return line(from, {x, y});
}

bool Canvas::line(Point a, Point b) {
  if (batching_ && pen.style == PenStyle::solid && pen_width() == 1 && in_batch(a) && in_batch(b)) {
    batch_line(batch_run(pen.color & 0xFFFFFF), a, b, false);
    return true;
  }
  settle();
  if (!within_limit(a) || !within_limit(b)) return false;
  if (pen.style != PenStyle::clear && !empty()) thin_line(a, b);
  return true;
}

// Inline: a face's short lines each take one, and the call cost about as much as the line.
[[gnu::always_inline]] inline Canvas::Steps Canvas::steps(Point a, Point b) const {
  const int dx = b.x - a.x, dy = b.y - a.y;
  const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool x_major = adx >= ady;
  return {x_major ? adx : ady, x_major ? ady : adx,
          (x_major ? 1 : std::ptrdiff_t(width_)) * ((x_major ? dx : dy) < 0 ? -1 : 1),
          (x_major ? std::ptrdiff_t(width_) : 1) * ((x_major ? dy : dx) < 0 ? -1 : 1)};
}

void Canvas::thin_line(Point a, Point b) {
  const Color c = pen.color & 0xFFFFFF;
  const int w = pen_width();
  // The common short line of a face, thin, solid and wholly within the columns and the rows
  // this canvas writes: its pixels lie between its ends, so none needs the clipping below.
  if (w == 1 && pen.style == PenStyle::solid && within_writes(a) && within_writes(b)) {
    // As the loop below.
    solid_line(data_, width_, a, b, c);
    return;
  }
  // The rest apart, out of line: the short line above then takes no more registers and stack
  // than it needs (a face draws some twenty of them).
  [this, a, b, c, w]() __attribute__((noinline)) {
    // Wholly above or below the rows this canvas writes, or beside it: a view's band passes over
    // most lines of the shapes that reach it.
    if (std::max(a.y, b.y) + w < row_first_ || std::min(a.y, b.y) - w >= row_end_ || std::max(a.x, b.x) + w < 0 ||
        std::min(a.x, b.x) - w >= width_)
      return;
    const DashPattern* dashes = pattern_of(pen.style);
    const std::int64_t dx = std::int64_t(b.x) - a.x, dy = std::int64_t(b.y) - a.y;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool x_major = adx >= ady;
    // Along the major axis: start, step sign, length, and the canvas extent (widened by the pen).
    const std::int64_t major0 = x_major ? a.x : a.y, minor0 = x_major ? a.y : a.x;
    const int major_sign = (x_major ? dx : dy) < 0 ? -1 : 1, minor_sign = (x_major ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t n = x_major ? adx : ady, m = x_major ? ady : adx;
    if (n == 0) return;
    // The major and minor coordinates a pixel may have: the canvas's columns and the rows it writes.
    const std::int64_t major_lo = x_major ? 0 : row_first_, major_hi = x_major ? width_ : row_end_;
    const std::int64_t minor_lo = x_major ? row_first_ : 0, minor_hi = x_major ? row_end_ : width_;
    // Steps i whose major coordinate major0 + sign * i lies within [major_lo - w, major_hi + w).
    std::int64_t i_first, i_last;
    if (major_sign > 0) {
      i_first = major_lo - w - major0;
      i_last = major_hi + w - 1 - major0;
    } else {
      i_first = major0 - (major_hi + w - 1);
      i_last = major0 - (major_lo - w);
    }
    i_first = std::max<std::int64_t>(i_first, 0);
    i_last = std::min<std::int64_t>(i_last, n - 1);
    // The minor offset at step i is floor((2 i m + n) / 2n): nearest, halves away from the start.
    // It never falls as i grows, so the steps whose minor coordinate lies within
    // [minor_lo - w, minor_hi + w) are a range too: those of offsets [q_lo, q_hi].
    const std::int64_t d = 2 * n;
    {
      const std::int64_t lo = minor_lo - w, hi = minor_hi + w - 1;
      const std::int64_t q_lo = minor_sign > 0 ? lo - minor0 : minor0 - hi, q_hi = minor_sign > 0 ? hi - minor0 : minor0 - lo;
      if (m == 0) {
        if (q_lo > 0 || q_hi < 0) return;
      } else {
        // offset >= q_lo from i >= ceil((q_lo d - n) / 2m); offset <= q_hi up to i < ceil(((q_hi + 1) d - n) / 2m).
        const auto ceil_div = [](std::int64_t a, std::int64_t b) { return -floor_div(-a, b); };
        i_first = std::max(i_first, ceil_div(q_lo * d - n, 2 * m));
        i_last = std::min(i_last, ceil_div((q_hi + 1) * d - n, 2 * m) - 1);
      }
    }
    if (i_first > i_last) return;
    std::int64_t q = 0, r = n;  // at step 0 the offset is 0 with n / 2n left over
    if (i_first > 0) {
      const std::int64_t num = 2 * i_first * m + n;
      q = num / d;
      r = num % d;
    }
    if (w == 1 && !dashes) {
      // The common thin solid line: one pixel a step.
      const std::ptrdiff_t major_stride = x_major ? 1 : width_, minor_stride = x_major ? width_ : 1;
      for (std::int64_t i = i_first; i <= i_last; ++i) {
        const std::int64_t major = major0 + major_sign * i, minor = minor0 + minor_sign * q;
        if (std::uint64_t(major - major_lo) < std::uint64_t(major_hi - major_lo) &&
            std::uint64_t(minor - minor_lo) < std::uint64_t(minor_hi - minor_lo))
          data_[std::size_t(major * major_stride + minor * minor_stride)] = c;
        r += 2 * m;
        if (r >= d) {
          r -= d;
          ++q;
        }
      }
      return;
    }
    for (std::int64_t i = i_first; i <= i_last; ++i) {
      const std::int64_t major = major0 + major_sign * i, minor = minor0 + minor_sign * q;
      if (minor >= minor_lo - w && minor < minor_hi + w && (!dashes || dash_on(*dashes, i))) {
        if (x_major)
          stamp(int(major), int(minor), w, c);
        else
          stamp(int(minor), int(major), w, c);
      }
      r += 2 * m;
      if (r >= d) {
        r -= d;
        ++q;
      }
    }
  }();
}

bool Canvas::line_both_ways(Point a, Point b) {
  if (batching_ && pen.style == PenStyle::solid && pen_width() == 1 && in_batch(a) && in_batch(b)) {
    batch_line(batch_run(pen.color & 0xFFFFFF), a, b, true);
    return true;
  }
  settle();
  if (!within_limit(a) || !within_limit(b)) return false;
  if (pen.style == PenStyle::clear || empty()) return true;
  if ((a.x == b.x && a.y == b.y) || pen_width() != 1 || pen.style != PenStyle::solid || !within_writes(a) ||
      !within_writes(b)) {
    thin_line(a, b);
    thin_line(b, a);
    return true;
  }
  // Both lines step the same major pixels, a's line from a and b's from b, each leaving its end
  // out: together every major step from a to b. At step i (of n) the minor offset from a is
  // floor(x + 1/2) on a's line and ceil(x - 1/2) on b's, x = i m / n: the same pixel but at an
  // exact half, where b's line takes the one nearer a.
  const Color c = pen.color & 0xFFFFFF;
  const auto [n, m, step_major, step_minor] = steps(a, b);
  std::uint32_t* p = data_ + std::ptrdiff_t(a.y) * width_ + a.x;
  int r = n - 2 * n;  // as thin_line: the remainder less 2n, which starts at n
  const int r_step = 2 * m, d = 2 * n;
  *p = c;
  for (int i = 1; i <= n; ++i) {
    p += step_major;
    r += r_step;
    const int carry = r >= 0 ? -1 : 0;
    r -= d & carry;
    p += step_minor & std::ptrdiff_t(carry);
    *p = c;
    if (r == -d) p[-step_minor] = c;  // an exact half: b's line takes the pixel nearer a
  }
  return true;
}

void Canvas::lines(std::span<const Point> P, std::span<const Side> sides) {
  if (batching_ && pen.style == PenStyle::solid && pen_width() == 1 && !sides.empty()) {
    bool inside = true;
    for (const Point& p : P) inside &= in_batch(p);
    if (inside) {
      std::uint64_t* bits = batch_run(pen.color & 0xFFFFFF);
      for (const Side& s : sides) batch_line(bits, P[s.from], P[s.to], s.both);
      return;
    }
  }
  for (const Side& s : sides) {
    if (s.both)
      line_both_ways(P[s.from], P[s.to]);
    else
      line(P[s.from], P[s.to]);
  }
}

void Canvas::fills(std::span<const Point> P, std::span<const Piece> pieces) {
  Point pts[4];
  const auto points_of = [&](const Piece& q) {
    for (std::uint8_t k = 0; k < q.n; ++k) pts[k] = P[q.at[k]];
    return std::span<const Point>(pts, q.n);
  };
  if (batching_ && brush.style == BrushStyle::solid && !pieces.empty()) {
    bool inside = true;
    for (const Point& p : P) inside &= in_batch(p);
    if (inside) {
      std::uint64_t* bits = batch_run(brush.color & 0xFFFFFF);
      for (const Piece& q : pieces)
        if (q.n >= 3) batch_fill(bits, points_of(q));
      return;
    }
  }
  for (const Piece& q : pieces) fill(points_of(q));
}

bool Canvas::polyline(std::span<const Point> points) {
  if (batching_ && pen.style == PenStyle::solid && pen_width() == 1) {
    bool inside = true;
    for (const Point& p : points) inside &= in_batch(p);
    if (inside) {
      if (points.size() >= 2) {
        std::uint64_t* bits = batch_run(pen.color & 0xFFFFFF);
        for (std::size_t k = 1; k < points.size(); ++k) batch_line(bits, points[k - 1], points[k], false);
      }
      return true;
    }
  }
  settle();
  int x_lo = INT32_MAX, x_hi = INT32_MIN, y_lo = INT32_MAX, y_hi = INT32_MIN;
  for (const Point& p : points) {
    if (!within_limit(p)) return false;
    x_lo = std::min(x_lo, p.x), x_hi = std::max(x_hi, p.x);
    y_lo = std::min(y_lo, p.y), y_hi = std::max(y_hi, p.y);
  }
  if (pen.style == PenStyle::clear || empty()) return true;
  // Thin, solid and wholly within the columns and rows this canvas writes (a face's outline):
  // each line as thin_line's first case draws it, without asking so again for each.
  if (pen_width() == 1 && pen.style == PenStyle::solid && x_lo >= 0 && x_hi < width_ && y_lo >= row_first_ &&
      y_hi < row_end_) {
    const Color c = pen.color & 0xFFFFFF;
    for (std::size_t k = 1; k < points.size(); ++k) solid_line(data_, width_, points[k - 1], points[k], c);
    return true;
  }
  for (std::size_t k = 1; k < points.size(); ++k) thin_line(points[k - 1], points[k]);
  return true;
}

[[gnu::always_inline]] inline bool Canvas::edge(Point p, Point q, Edge& e) const {
  // Edges, half open in y; the crossing at scanline y is the first pixel whose centre is at or
  // right of the edge: ceil(x - 0.5) with x = x0 + (y + 0.5 - y0) (x1 - x0) / (y1 - y0), kept
  // as the fraction N / D with N = (2 x0 - 1) dy + (2 (y - y0) + 1)(x1 - x0) and D = 2 dy.
  if (p.y == q.y) return false;
  if (p.y > q.y) std::swap(p, q);
  const int y_first = std::max(p.y, row_first_), y_end = std::min(q.y, row_end_);
  if (y_first >= y_end) return false;
  const std::int64_t dy = std::int64_t(q.y) - p.y, ddx = std::int64_t(q.x) - p.x;
  const std::int64_t d = 2 * dy;
  const std::int64_t num = (2 * std::int64_t(p.x) - 1) * dy + (2 * (std::int64_t(y_first) - p.y) + 1) * ddx;
  e = Edge{y_first, y_end, 0, 0, d, 0, 0};
  if ((dy & (dy - 1)) == 0) {
    // A height of a power of two (most edges of a small face are one, two or four rows high):
    // the floor division is a shift.
    const int shift = std::countr_zero(std::uint64_t(d));
    e.q = num >> shift, e.q_step = (2 * ddx) >> shift;
  } else {
    e.q = floor_div(num, d), e.q_step = floor_div(2 * ddx, d);
  }
  e.r = num - e.q * d;
  e.r_step = 2 * ddx - e.q_step * d;
  return true;
}

// As fill_polygon below, its edges on the stack and stepped without a branch, and the common
// two crossings a scanline put in order by one comparison: span(y, x1, x2) for each pair of
// crossings [x1, x2) of scanline y, left to right, not clipped to the columns.
template <class Span>
[[gnu::always_inline]] inline void Canvas::scan_small_polygon(std::span<const Point> points, Span&& span) {
  Edge edges[kSmallPolygon];
  std::size_t count = 0;
  int y_min = row_end_, y_max = row_first_;
  for (std::size_t k = 0, n = points.size(); k < n; ++k) {
    Edge& e = edges[count];
    if (!edge(points[k], points[k + 1 == n ? 0 : k + 1], e)) continue;
    ++count;
    e.r -= e.d;  // kept as r - d: the carry is its sign
    y_min = std::min(y_min, e.y_first);
    y_max = std::max(y_max, e.y_end);
  }
  for (int y = y_min; y < y_max; ++y) {
    std::int64_t crossings[kSmallPolygon];
    std::size_t n = 0;
    for (std::size_t k = 0; k < count; ++k) {
      Edge& e = edges[k];
      if (y < e.y_first || y >= e.y_end) continue;
      crossings[n++] = e.q + (e.r != -e.d);
      e.r += e.r_step;
      const std::int64_t carry = e.r >= 0 ? 1 : 0;
      e.r -= e.d & -carry;
      e.q += e.q_step + carry;
    }
    if (n == 2) {
      if (crossings[0] > crossings[1]) std::swap(crossings[0], crossings[1]);
    } else {
      for (std::size_t k = 1; k < n; ++k) {
        const std::int64_t v = crossings[k];
        std::size_t j = k;
        for (; j > 0 && crossings[j - 1] > v; --j) crossings[j] = crossings[j - 1];
        crossings[j] = v;
      }
    }
    for (std::size_t k = 0; k + 1 < n; k += 2) span(y, crossings[k], crossings[k + 1]);
  }
}

void Canvas::fill_small_polygon(std::span<const Point> points, Color c) {
  scan_small_polygon(points, [this, c](int y, std::int64_t x1, std::int64_t x2) {
    std::uint32_t* row = data_ + std::size_t(y) * width_;
    x1 = std::max<std::int64_t>(x1, 0);
    x2 = std::min<std::int64_t>(x2, width_);
    for (std::int64_t x = x1; x < x2; ++x) row[x] = c;
  });
}

namespace {

// Bits [0, n) of a word, n in [0, 64].
[[gnu::always_inline]] inline std::uint64_t bits_below(std::int64_t n) {
  return n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
}

}  // namespace

bool Canvas::begin_batch(int x_lo, int y_lo, int x_hi, int y_hi) {
  if (batching_ || empty() || row_first_ >= row_end_ || x_lo > x_hi || y_lo > y_hi) return false;
  // The box widened by a pixel on each side (points rounded otherwise than the corners), all of
  // it within the limits: a point the box takes is one every call takes.
  const std::int64_t x0 = std::int64_t(x_lo) - 1, y0 = std::int64_t(y_lo) - 1, rows = std::int64_t(y_hi) - y_lo + 3;
  if (std::int64_t(x_hi) + 1 - x0 >= kBatchColumns || rows > kBatchRows) return false;
  if (!within_limit(x0) || !within_limit(x0 + kBatchColumns - 1) || !within_limit(y0) || !within_limit(y0 + rows - 1))
    return false;
  if (!batch_) batch_ = std::make_unique<Batch>();
  batch_->x0 = int(x0), batch_->y0 = int(y0), batch_->rows = int(rows), batch_->runs = 0;
  batching_ = true;
  return true;
}

bool CanvasBatch::begin_about(Canvas& c, std::span<const Point> about) {
  if (about.empty()) return false;
  int x_lo = about[0].x, y_lo = about[0].y, x_hi = x_lo, y_hi = y_lo;
  for (const Point& p : about) {
    x_lo = std::min(x_lo, p.x), x_hi = std::max(x_hi, p.x);
    y_lo = std::min(y_lo, p.y), y_hi = std::max(y_hi, p.y);
  }
  return c.begin_batch(x_lo, y_lo, x_hi, y_hi);
}

void Canvas::end_batch() {
  settle();
  batching_ = false;
}

void Canvas::settle() const {
  if (batching_ && batch_->runs > 0) write_batch();
}

// Each row of the box from the last run to the first: a pixel takes the colour of the last run
// that holds it, and is written once.
void Canvas::write_batch() const {
  Batch& b = *batch_;
  const int x0 = b.x0;
  std::uint64_t columns = ~std::uint64_t(0);  // the box's columns within the canvas
  if (x0 < 0) columns &= ~bits_below(-std::int64_t(x0));
  columns &= bits_below(std::max<std::int64_t>(std::int64_t(width_) - x0, 0));
  // The pixels some run holds, row by row: a row is done once each of them has its colour,
  // without going through the earlier runs (the box's pixels beside a face are in none, and
  // kept every row going to the first run).
  std::uint64_t held[kBatchRows + 8];
  std::memcpy(held, b.bits[0], sizeof(std::uint64_t) * std::size_t(b.rows));
  for (int r = 1; r < b.runs; ++r)
    for (int j = 0; j < b.rows; ++j) held[j] |= b.bits[r][j];
  for (int j = 0; j < b.rows; ++j) {
    const int y = b.y0 + j;
    if (y < row_first_ || y >= row_end_) continue;
    std::uint32_t* row = data_ + std::size_t(y) * width_;
    std::uint64_t done = ~(columns & held[j]);
    for (int r = b.runs - 1; r >= 0 && done != ~std::uint64_t(0); --r) {
      std::uint64_t fresh = b.bits[r][j] & ~done;
      done |= fresh;
      const Color c = b.colour[r];
      for (; fresh != 0; fresh &= fresh - 1) row[x0 + std::countr_zero(fresh)] = c;
    }
  }
  b.runs = 0;
}

std::uint64_t* Canvas::new_batch_run(Color c) {
  Batch& b = *batch_;
  if (b.runs == Batch::kRuns) write_batch();
  const int r = b.runs++;
  b.colour[r] = c;
  std::uint64_t* w = b.bits[r];
  // A box of at most sixteen rows (a face's, mostly) clears sixteen words by stores written out:
  // a call for a count that changes from box to box cost more than the stores.
  if (b.rows > 16) {
    std::memset(w, 0, sizeof(std::uint64_t) * std::size_t(b.rows));
    return w;
  }
  w[0] = w[1] = w[2] = w[3] = w[4] = w[5] = w[6] = w[7] = 0;
  w[8] = w[9] = w[10] = w[11] = w[12] = w[13] = w[14] = w[15] = 0;
  return w;
}

// The pixels of solid_line (both_ways: and of the line back from b, as line_both_ways paints
// them) from (x, y) by (dx, dy), as bits of rows.
void Canvas::step_line(std::uint64_t* bits, int x, int y, int dx, int dy, bool both_ways) {
  const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool x_major = adx >= ady;
  const int n = x_major ? adx : ady, m = x_major ? ady : adx;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int major_x = x_major ? sx : 0, major_y = x_major ? 0 : sy;
  const int minor_x = x_major ? 0 : sx, minor_y = x_major ? sy : 0;
  if (!both_ways)
    return step_thin_line(
        n, m, [&] { bits[y] |= std::uint64_t(1) << x; }, [&] { x += major_x, y += major_y; },
        [&](int carry) { x += minor_x & carry, y += minor_y & carry; });
  int r = -n;  // as solid_line: the remainder less 2n
  const int r_step = 2 * m, d = 2 * n;
  if (n == 0) return;
  bits[y] |= std::uint64_t(1) << x;
  for (int i = 1; i <= n; ++i) {
    x += major_x, y += major_y;
    r += r_step;
    const int carry = r >= 0 ? -1 : 0;
    r -= d & carry;
    x += minor_x & carry, y += minor_y & carry;
    bits[y] |= std::uint64_t(1) << x;
    if (r == -d) bits[y - minor_y] |= std::uint64_t(1) << (x - minor_x);
  }
}

namespace {

// The pixels of every short line (both ends within seven pixels on each axis), stepped once:
// eight rows of eight bits from the line's top row and left column, each row set with one
// operation and without a branch (a face draws some fifty lines, most of them two or three
// pixels long).
constexpr int kStampReach = 7;
struct LineStamp {
  std::uint8_t row[8];
  std::int8_t top, left;  // from the line's start
};
using LineStamps = std::array<std::array<std::array<LineStamp, 2 * kStampReach + 1>, 2 * kStampReach + 1>, 2>;

}  // namespace

// Inline, the table made out of line: a face's many short lines then each cost a few loads.
[[gnu::always_inline]] inline void Canvas::batch_line(std::uint64_t* bits, Point a, Point b, bool both_ways) const {
  static const LineStamps stamps = []() __attribute__((noinline)) {
    LineStamps t{};
    for (int both = 0; both < 2; ++both)
      for (int dy = -kStampReach; dy <= kStampReach; ++dy)
        for (int dx = -kStampReach; dx <= kStampReach; ++dx) {
          std::uint64_t grid[2 * kStampReach + 1] = {};
          step_line(grid, kStampReach, kStampReach, dx, dy, both != 0);
          LineStamp& s = t[std::size_t(both)][std::size_t(dy + kStampReach)][std::size_t(dx + kStampReach)];
          s.top = std::int8_t(std::min(dy, 0)), s.left = std::int8_t(std::min(dx, 0));
          for (int j = 0; j < 8; ++j) {
            const int y = kStampReach + s.top + j;
            s.row[j] = y <= 2 * kStampReach ? std::uint8_t(grid[y] >> (kStampReach + s.left)) : 0;
          }
        }
    return t;
  }();
  const int dx = b.x - a.x, dy = b.y - a.y, x = a.x - batch_->x0, y = a.y - batch_->y0;
  if (unsigned(dx + kStampReach) > unsigned(2 * kStampReach) || unsigned(dy + kStampReach) > unsigned(2 * kStampReach))
    return step_line(bits, x, y, dx, dy, both_ways);
  const LineStamp& s = stamps[both_ways][std::size_t(dy + kStampReach)][std::size_t(dx + kStampReach)];
  std::uint64_t* at = bits + (y + s.top);
  const int shift = x + s.left;
  // Written out: loads and ors, where a loop's count and test cost as much again. A line at most
  // three rows high (most are) reaches four rows only: the other four are written when taller.
  at[0] |= std::uint64_t(s.row[0]) << shift, at[1] |= std::uint64_t(s.row[1]) << shift;
  at[2] |= std::uint64_t(s.row[2]) << shift, at[3] |= std::uint64_t(s.row[3]) << shift;
  if (unsigned(dy + 3) <= 6) return;
  at[4] |= std::uint64_t(s.row[4]) << shift, at[5] |= std::uint64_t(s.row[5]) << shift;
  at[6] |= std::uint64_t(s.row[6]) << shift, at[7] |= std::uint64_t(s.row[7]) << shift;
}

namespace {

// floor(n / d) for d in [1, 2 kBatchRows] and n + bias d in [0, 2^20): by a multiply with the
// reciprocal rounded up, exact for such n and d (its error times n stays below 2^40 / d).
constexpr auto kReciprocals = [] {
  std::array<std::uint64_t, 2 * Canvas::kBatchRows + 1> t{};
  for (std::uint64_t d = 1; d < t.size(); ++d) t[d] = ((std::uint64_t(1) << 40) + d - 1) / d;
  return t;
}();
[[gnu::always_inline]] constexpr int floor_div_small(int n, int d, int bias) {
  return int((std::uint64_t(n + bias * d) * kReciprocals[std::size_t(d)]) >> 40) - bias;
}

// The crossings of the edge from (px, py) down to (qx, qy), py < qy, in the box's coordinates
// (x in [0, 64), y in [0, kBatchRows)): put(y, c) for each scanline y in [py, qy), c the first
// column whose centre is at or right of the edge, as scan_small_polygon steps it. Every value
// below is small: |num| < 8192, |2 ddx| < 128, d <= 2 kBatchRows.
template <class Put>
[[gnu::always_inline]] constexpr void step_crossings(int px, int py, int qx, int qy, Put&& put) {
  const int dy = qy - py, ddx = qx - px, d = 2 * dy;
  const int num = (2 * px - 1) * dy + ddx;  // at the first scanline, py
  int at = floor_div_small(num, d, 2048);
  int r = num - at * d - d;  // kept as r - d: the carry is its sign
  const int at_step = floor_div_small(2 * ddx, d, 64), r_step = 2 * ddx - at_step * d;
  for (int y = py; y < qy; ++y) {
    put(y, at + (r != -d));
    r += r_step;
    const int carry = r >= 0 ? 1 : 0;
    r -= d & -carry;
    at += at_step + carry;
  }
}

// The flips of every short edge (at most kEdgeRows high, kEdgeReach wide, either way), stepped
// once: for each of its first kEdgeRows scanlines the bits at and right of its crossing, counted
// from the edge's left end, or none below its last (a horizontal edge has none). The crossings
// move with the edge, as the fraction above does, so one table serves every place in the box; an
// edge upwards is the same edge downwards. A bit pattern ~0 << c for c < 16 is its low 16 bits
// sign-extended. Most edges of a face's pieces are one to four rows high: each then flips its
// rows without a loop or a branch on its height or direction.
constexpr int kEdgeRows = 4, kEdgeReach = 15;
struct EdgeFlips {
  std::int16_t row[kEdgeRows];
};
constexpr auto kEdgeFlips = [] {
  std::array<std::array<EdgeFlips, 2 * kEdgeReach + 1>, 2 * kEdgeRows + 1> t{};
  for (int dy = -kEdgeRows; dy <= kEdgeRows; ++dy)
    for (int dx = -kEdgeReach; dx <= kEdgeReach; ++dx) {
      EdgeFlips& e = t[std::size_t(dy + kEdgeRows)][std::size_t(dx + kEdgeReach)];
      const int down = dy < 0 ? -dx : dx, px = down < 0 ? -down : 0;  // downwards, the left end at column 0
      if (dy != 0)
        step_crossings(px, 0, px + down, dy < 0 ? -dy : dy, [&e](int y, int c) { e.row[y] = std::int16_t(~0u << c); });
    }
  return t;
}();

}  // namespace

// The fill of a polygon within the box, the pixels scan_small_polygon gives: each edge's crossing
// of each scanline stepped as there, and a pixel inside when an odd number of the crossings lie
// at or left of it (the spans between the sorted crossings taken in pairs), so that each edge
// flips the bits at and right of its crossing, without a sort.
//
// Its rows are written a word at a time, not paired into vector words: an edge's rows start at
// any row, and a pair of words read across two pairs an earlier edge wrote waits for both writes
// to reach the cache (the processor forwards a write only to a read within it).
[[gnu::optimize("no-tree-slp-vectorize")]] void Canvas::batch_fill(std::uint64_t* bits,
                                                                   std::span<const Point> points) const {
  const int x0 = batch_->x0, y0 = batch_->y0;
  int y_lo = kBatchRows, y_hi = 0;
  for (const Point& p : points) y_lo = std::min(y_lo, p.y - y0), y_hi = std::max(y_hi, p.y - y0);
  // All on one row: every edge is horizontal and flips nothing (many of a face's small pieces,
  // their crossings rounded onto one row of pixels).
  if (y_hi <= y_lo) return;
  // The flips of rows [y_lo, y_hi) from flips[0], zeroed, and the rows below them that a short
  // edge's empty flips reach. A polygon of at most kLow rows (most are) clears and writes a
  // fixed count of rows, without a loop's count and test: rows beyond it gain nothing (the
  // bits hold eight rows more than the box).
  constexpr int kLow = 8;
  const int height = y_hi - y_lo;
  std::uint64_t flips[kBatchRows + kEdgeRows];
  // Twelve stores written out, and as many rows written back: loops whose counts change from
  // polygon to polygon cost a mispredicted branch each.
  static_assert(kLow + kEdgeRows == 12);
  flips[0] = flips[1] = flips[2] = flips[3] = flips[4] = flips[5] = 0;
  flips[6] = flips[7] = flips[8] = flips[9] = flips[10] = flips[11] = 0;
  if (height > kLow) std::fill(flips + kLow + kEdgeRows, flips + height + kEdgeRows, std::uint64_t(0));
  const int top = y0 + y_lo;
  // Each edge from the point before (the last point's before the first): an edge flips the same
  // bits either way, and in any order.
  Point before = points.back();
  for (const Point& point : points) {
    const Point p = before, q = point;
    before = point;
    const int dy = q.y - p.y, dx = q.x - p.x;
    if (unsigned(dy + kEdgeRows) <= unsigned(2 * kEdgeRows) && unsigned(dx + kEdgeReach) <= unsigned(2 * kEdgeReach)) {
      const EdgeFlips& e = kEdgeFlips[std::size_t(dy + kEdgeRows)][std::size_t(dx + kEdgeReach)];
      const int left = std::min(p.x, q.x) - x0;
      std::uint64_t* f = flips + (std::min(p.y, q.y) - top);
      // Written out, as the line stamps: four xors where a loop's count and test cost as much.
      f[0] ^= std::uint64_t(std::int64_t(e.row[0])) << left, f[1] ^= std::uint64_t(std::int64_t(e.row[1])) << left;
      f[2] ^= std::uint64_t(std::int64_t(e.row[2])) << left, f[3] ^= std::uint64_t(std::int64_t(e.row[3])) << left;
      continue;
    }
    if (dy == 0) continue;
    // The crossing lies between the edge's ends, whose columns the box holds: in [0, 64) (the
    // mask only keeps the shift defined).
    const Point u = dy > 0 ? p : q, l = dy > 0 ? q : p;
    step_crossings(u.x - x0, u.y - top, l.x - x0, l.y - top,
                   [&flips](int y, int c) { flips[y] ^= ~std::uint64_t(0) << (c & (kBatchColumns - 1)); });
  }
  std::uint64_t* at = bits + y_lo;
  if (height <= kLow) {
    at[0] |= flips[0], at[1] |= flips[1], at[2] |= flips[2], at[3] |= flips[3];
    at[4] |= flips[4], at[5] |= flips[5], at[6] |= flips[6], at[7] |= flips[7];
    return;
  }
  for (int j = 0; j < height; ++j) at[j] |= flips[j];
}

// A polygon (outline: and its outline) into the batch; false when it is not one the batch takes.
bool Canvas::batch_polygon(std::span<const Point> points, bool outline) {
  if (points.size() > kSmallPolygon) return false;
  const bool drawn = outline && pen.style != PenStyle::clear;
  if (drawn && (pen.style != PenStyle::solid || pen_width() != 1)) return false;
  for (const Point& p : points)
    if (!in_batch(p)) return false;
  if (brush.style == BrushStyle::solid && points.size() >= 3) batch_fill(batch_run(brush.color & 0xFFFFFF), points);
  if (drawn && !points.empty()) {
    std::uint64_t* bits = batch_run(pen.color & 0xFFFFFF);
    const std::size_t n = points.size();
    for (std::size_t k = 0; k < n; ++k) batch_line(bits, points[k], points[k + 1 == n ? 0 : k + 1], false);
  }
  return true;
}

void Canvas::fill_polygon(std::span<const Point> points, Color c) {
  if (points.size() <= kSmallPolygon) return fill_small_polygon(points, c);
  edges_.clear();
  int y_min = row_end_, y_max = row_first_;
  const std::size_t count = points.size();
  for (std::size_t k = 0; k < count; ++k) {
    Edge e;
    if (!edge(points[k], points[k + 1 == count ? 0 : k + 1], e)) continue;
    edges_.push_back(e);
    y_min = std::min(y_min, e.y_first);
    y_max = std::max(y_max, e.y_end);
  }
  if (edges_.empty()) return;
  // A face of a few edges visits them all on each scanline; a long outline keeps the edges
  // sorted by their first scanline and only the started ones in view.
  const bool few = edges_.size() <= 16;
  if (!few)
    std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.y_first < r.y_first; });
  std::size_t started = 0;  // a long outline: edges_[0, started) have started, none finished
  std::int64_t small[16];
  for (int y = y_min; y < y_max; ++y) {
    std::size_t n = 0;
    std::int64_t* crossings = small;
    auto cross = [&](Edge& e) {
      crossings[n++] = e.q + (e.r != 0);
      e.q += e.q_step;
      e.r += e.r_step;
      if (e.r >= e.d) {
        e.r -= e.d;
        ++e.q;
      }
    };
    if (few) {
      for (Edge& e : edges_)
        if (y >= e.y_first && y < e.y_end) cross(e);
    } else {
      while (started < edges_.size() && edges_[started].y_first <= y) ++started;
      crossings_.resize(started);
      crossings = crossings_.data();
      std::size_t keep = 0;
      for (std::size_t k = 0; k < started; ++k) {
        cross(edges_[k]);
        if (edges_[k].y_end <= y + 1) continue;  // finished with this scanline
        if (keep != k) edges_[keep] = edges_[k];
        ++keep;
      }
      if (keep < started) {
        edges_.erase(edges_.begin() + std::ptrdiff_t(keep), edges_.begin() + std::ptrdiff_t(started));
        started = keep;
      }
    }
    if (n <= 16) {
      for (std::size_t k = 1; k < n; ++k) {
        const std::int64_t v = crossings[k];
        std::size_t j = k;
        for (; j > 0 && crossings[j - 1] > v; --j) crossings[j] = crossings[j - 1];
        crossings[j] = v;
      }
    } else {
      std::sort(crossings, crossings + n);
    }
    std::uint32_t* row = data_ + std::size_t(y) * width_;
    for (std::size_t k = 0; k + 1 < n; k += 2) {
      const std::int64_t x1 = std::max<std::int64_t>(crossings[k], 0);
      const std::int64_t x2 = std::min<std::int64_t>(crossings[k + 1], width_);
      for (std::int64_t x = x1; x < x2; ++x) row[x] = c;
    }
  }
}

bool Canvas::polygon(std::span<const Point> points) {
  if (batching_ && batch_polygon(points, true)) return true;
  settle();
  int x_lo = INT32_MAX, x_hi = INT32_MIN, y_lo = INT32_MAX, y_hi = INT32_MIN;
  for (const Point& p : points) {
    if (!within_limit(p)) return false;
    x_lo = std::min(x_lo, p.x);
    x_hi = std::max(x_hi, p.x);
    y_lo = std::min(y_lo, p.y);
    y_hi = std::max(y_hi, p.y);
  }
  if (empty() || points.empty()) return true;
  // Nothing of it within the rows this canvas writes (a view's band): neither the fill, within
  // rows [y_lo, y_hi), nor the pen's squares about the outline's pixels.
  const int reach = pen.style == PenStyle::clear ? 0 : pen_width();
  if (std::int64_t(y_hi) + reach < row_first_ || std::int64_t(y_lo) - reach >= row_end_) return true;
  // A small face: ask for its rows' memory at once, so that their cache misses overlap (the
  // faces of a view come in depth order, scattered over the picture). Changes no pixel.
  if (y_hi - y_lo <= 32 && x_hi - x_lo <= 64) {
    const int top = std::max(y_lo, row_first_), bottom = std::min(y_hi, row_end_ - 1);
    const int left = std::clamp(x_lo, 0, width_ - 1), right = std::clamp(x_hi, 0, width_ - 1);
    for (int y = top; y <= bottom; ++y) {
      const std::uint32_t* row = data_ + std::size_t(y) * width_;
      __builtin_prefetch(row + left, 1);
      __builtin_prefetch(row + right, 1);
    }
  }
  if (brush.style == BrushStyle::solid && points.size() >= 3) fill_polygon(points, brush.color & 0xFFFFFF);
  if (pen.style == PenStyle::clear) return true;
  const std::size_t n = points.size();
  // Thin, solid and wholly within the columns and rows this canvas writes, as a face's pieces
  // mostly are: each side as thin_line's first case draws it, without asking so for each.
  if (pen_width() == 1 && pen.style == PenStyle::solid && x_lo >= 0 && x_hi < width_ && y_lo >= row_first_ &&
      y_hi < row_end_) {
    const Color c = pen.color & 0xFFFFFF;
    for (std::size_t k = 0; k < n; ++k) solid_line(data_, width_, points[k], points[k + 1 == n ? 0 : k + 1], c);
    return true;
  }
  for (std::size_t k = 0; k < n; ++k) thin_line(points[k], points[k + 1 == n ? 0 : k + 1]);
  return true;
}

bool Canvas::fill(std::span<const Point> points) {
  if (batching_ && batch_polygon(points, false)) return true;
  settle();
  for (const Point& p : points)
    if (!within_limit(p)) return false;
  if (!empty() && brush.style == BrushStyle::solid && points.size() >= 3) fill_polygon(points, brush.color & 0xFFFFFF);
  return true;
}

bool Canvas::fill_rect(int x1, int y1, int x2, int y2) {
  settle();
  if (!within_limit(Point{x1, y1}) || !within_limit(Point{x2, y2})) return false;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (brush.style != BrushStyle::solid) return true;
  const int top = std::max(y1, row_first_), bottom = std::min(y2, row_end_);
  for (int y = top; y < bottom; ++y) span(y, x1, x2, brush.color & 0xFFFFFF);
  return true;
}

bool Canvas::rectangle(int x1, int y1, int x2, int y2) {
  if (!fill_rect(x1, y1, x2, y2)) return false;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2 || pen.style == PenStyle::clear || empty()) return true;
  if (x2 - x1 == 1 && y2 - y1 == 1) {  // a 1 x 1 box is its own border
    stamp(x1, y1, pen_width(), pen.color & 0xFFFFFF);
    return true;
  }
  const Point corners[4] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}};
  for (int k = 0; k < 4; ++k) thin_line(corners[k], corners[(k + 1) % 4]);
  return true;
}

namespace {

// The pixels [first, last] of row y inside the ellipse of the box [x1, x2) x [y1, y2): with
// u = 2 px + 1 - (x1 + x2) and v = 2 py + 1 - (y1 + y2), inside is u^2 H^2 + v^2 W^2 <= W^2 H^2.
// False when the row has none.
bool ellipse_row(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t py,
                 std::int64_t& first, std::int64_t& last) {
  const std::int64_t w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0 || py < y1 || py >= y2) return false;
  const std::int64_t v = 2 * py + 1 - (y1 + y2);
  const __int128 room = __int128(w) * w * h * h - __int128(v) * v * w * w;
  if (room < 0) return false;
  const std::uint64_t u_max_sq = static_cast<std::uint64_t>(room / (__int128(h) * h));
  const std::int64_t u_max = static_cast<std::int64_t>(isqrt(u_max_sq));
  // px = (u + x1 + x2 - 1) / 2 for the u of the right parity within [-u_max, u_max].
  const std::int64_t s = x1 + x2 - 1;
  first = -floor_div(u_max - s, 2);  // ceil((s - u_max) / 2)
  last = floor_div(u_max + s, 2);
  return first <= last;
}

// The rows of the ellipse of a w x h box and of its inner ellipse for a pen of width `pen`, as
// ellipse_row gives them for the box at (0, 0): the row's first and last pixels move with the
// box, column for column and row for row. A node picture draws one small ellipse a node, and
// the square root and 128-bit division of each row were most of its time.
struct EllipseRows {
  struct Row {
    std::int64_t l, r, il, ir;
    bool in, inner_in;
  };
  std::int64_t w = 0, h = 0;
  int pen = -1;
  std::array<Row, 64> rows;
};

// The rows of the last box size drawn on this thread, or null for a box higher than kept.
const EllipseRows* ellipse_rows(std::int64_t w, std::int64_t h, int pen) {
  thread_local EllipseRows e;
  if (h > std::int64_t(e.rows.size())) return nullptr;
  if (e.w != w || e.h != h || e.pen != pen) {
    e.w = w, e.h = h, e.pen = pen;
    for (std::int64_t y = 0; y < h; ++y) {
      EllipseRows::Row& r = e.rows[std::size_t(y)];
      r.in = ellipse_row(0, 0, w, h, y, r.l, r.r);
      r.inner_in = ellipse_row(pen, pen, w - pen, h - pen, y, r.il, r.ir);
    }
  }
  return &e;
}

}  // namespace

bool Canvas::ellipse(int x1, int y1, int x2, int y2) {
  settle();
  if (!within_limit(Point{x1, y1}) || !within_limit(Point{x2, y2})) return false;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (empty() || x1 == x2 || y1 == y2) return true;
  const bool fill = brush.style == BrushStyle::solid, outline = pen.style != PenStyle::clear;
  const int w = pen_width();
  const Color bc = brush.color & 0xFFFFFF, pc = pen.color & 0xFFFFFF;
  const int top = std::max(y1, row_first_), bottom = std::min(y2, row_end_);
  const EllipseRows* kept = ellipse_rows(std::int64_t(x2) - x1, std::int64_t(y2) - y1, w);
  for (int y = top; y < bottom; ++y) {
    std::int64_t l, r, il, ir;
    bool inner;
    if (kept != nullptr) {
      const EllipseRows::Row& k = kept->rows[std::size_t(y - y1)];
      if (!k.in) continue;
      l = x1 + k.l, r = x1 + k.r, il = x1 + k.il, ir = x1 + k.ir, inner = k.inner_in;
    } else {
      if (!ellipse_row(x1, y1, x2, y2, y, l, r)) continue;
      inner = outline && ellipse_row(std::int64_t(x1) + w, std::int64_t(y1) + w, std::int64_t(x2) - w, std::int64_t(y2) - w, y, il, ir);
    }
    const int cl = int(std::max<std::int64_t>(l, -1)), cr = int(std::min<std::int64_t>(r + 1, width_ + 1));
    if (fill) span(y, cl, cr, bc);
    if (!outline) continue;
    if (inner) {
      span(y, cl, int(std::clamp<std::int64_t>(il, -1, width_ + 1)), pc);
      span(y, int(std::clamp<std::int64_t>(ir + 1, -1, width_ + 1)), cr, pc);
    } else {
      span(y, cl, cr, pc);
    }
  }
  return true;
}

bool Canvas::copy_rect(int dx1, int dy1, int dx2, int dy2, const Canvas& source, int sx1, int sy1, int sx2,
                       int sy2) {
  settle();
  source.settle();
  for (Point p : {Point{dx1, dy1}, Point{dx2, dy2}, Point{sx1, sy1}, Point{sx2, sy2}})
    if (!within_limit(p)) return false;
  if (empty() || source.empty()) return true;
  if (dx1 > dx2) std::swap(dx1, dx2);
  if (dy1 > dy2) std::swap(dy1, dy2);
  if (sx1 > sx2) std::swap(sx1, sx2);
  if (sy1 > sy2) std::swap(sy1, sy2);
  const std::int64_t dw = std::int64_t(dx2) - dx1, dh = std::int64_t(dy2) - dy1;
  const std::int64_t sw = std::int64_t(sx2) - sx1, sh = std::int64_t(sy2) - sy1;
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return true;
  // A copy within one canvas reads from a snapshot, so overlapping rectangles copy as a whole.
  Canvas snapshot;
  const Canvas* from = &source;
  if (&source == this) {
    snapshot = *this;
    from = &snapshot;
  }
  // Destination pixel dx1 + k takes source pixel sx1 + floor((2k + 1) sw / (2 dw)): the
  // destination pixel's centre mapped into the source, rounded down (the identity when the
  // sizes agree).
  const std::int64_t k_first = std::max<std::int64_t>(-std::int64_t(dx1), 0);
  const std::int64_t k_last = std::min<std::int64_t>(std::int64_t(width_) - 1 - dx1, dw - 1);
  const std::int64_t j_first = std::max<std::int64_t>(std::int64_t(row_first_) - dy1, 0);
  const std::int64_t j_last = std::min<std::int64_t>(std::int64_t(row_end_) - 1 - dy1, dh - 1);
  for (std::int64_t j = j_first; j <= j_last; ++j) {
    const std::int64_t fy = sy1 + (2 * j + 1) * sh / (2 * dh);
    if (fy < 0 || fy >= from->height_) continue;
    std::uint32_t* out = data_ + std::size_t(dy1 + j) * width_;
    const std::uint32_t* in = from->data_ + std::size_t(fy) * from->width_;
    for (std::int64_t k = k_first; k <= k_last; ++k) {
      const std::int64_t fx = sx1 + (2 * k + 1) * sw / (2 * dw);
      if (fx >= 0 && fx < from->width_) out[dx1 + k] = in[fx];
    }
  }
  return true;
}

bool Canvas::draw(int x, int y, const Canvas& source) {
  return copy_rect(x, y, x + source.width(), y + source.height(), source, 0, 0, source.width(), source.height());
}

}  // namespace gui
