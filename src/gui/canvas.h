// The canvas: an off-screen pixel buffer that the view and every picture paint into, with the
// pen, brush and font of a window canvas. The raster is written here, so its rules are ours:
//
// Pixels. Pixel (x, y) is the unit square [x, x+1) x [y, y+1); its sample point is its centre
//   (x + 0.5, y + 0.5). x grows to the right, y downwards, (0, 0) is the top left pixel.
// Coordinates. Every call takes whole pixel coordinates. A shape with a coordinate beyond
//   +-kCoordinateLimit (2^27, as far as the window system's own calls reach) is refused: nothing
//   is drawn and the call answers false. Everything else is clipped to the canvas, so no call
//   ever writes outside the buffer. Real values become pixel coordinates through
//   pixel_round_even / pixel_round_away, which turn NaN and infinities into a refused coordinate.
// Lines. A line from P to Q steps along its major axis (x when |dx| >= |dy|) from P; at each step
//   the minor coordinate is the one nearest the exact line, and at an exact half the one farther
//   from P. Q itself is left out, so consecutive lines of a path meet without a doubled pixel; a
//   line from P to P draws nothing. A pen of width w > 1 stamps a w x w square at each pixel of
//   the thin line, covering offsets -(w-1)/2 .. w/2 on both axes; a width beyond kMaxPenWidth
//   draws as kMaxPenWidth (each pixel costs w^2). Dashed styles count pixels
//   along the major axis from P (dash 18 on 6 off, dot 3 on 3 off, dash-dot 9/6/3/6,
//   dash-dot-dot 9/3/3/3/3/3); gaps leave the pixels as they are. A clear pen draws nothing.
// Polygons. The fill takes the pixels whose centre lies inside the polygon by the even-odd rule
//   (the window system's alternate mode). A centre exactly on an edge counts as inside when the
//   edge is on the left of the span and outside when on its right; edges are taken half open in
//   y (upper end in, lower end out), so horizontal edges add nothing and a pixel centre on a
//   shared edge of two faces belongs to one face only. The outline is then drawn with the pen
//   as the closed path of lines through the points (each line leaving out its end point, which
//   is the start of the next). A clear brush fills nothing.
// Rectangles. Rectangle(x1, y1, x2, y2) covers [x1, x2) x [y1, y2) (right and bottom excluded),
//   its corners in either order: the brush fills it, then the pen outlines its border pixels,
//   the closed path through (x1, y1), (x2-1, y1), (x2-1, y2-1), (x1, y2-1). fill_rect fills the
//   same pixels with the brush and draws no outline.
// Ellipses. ellipse(x1, y1, x2, y2) takes the ellipse inscribed in the box [x1, x2) x [y1, y2):
//   a pixel is inside when its centre is inside or on the ellipse. The brush fills the inside;
//   the pen of width w paints the inside pixels that are not inside the ellipse of the box inset
//   by w on every side.
// Text. text_out(x, y, text) puts the top left of the text's cell at (x, y): the baseline is at
//   y + ascent. Glyphs are rendered monochrome (hinted, one bit a pixel) from the face that
//   fontconfig finds for the font's name, and from IPA Gothic (IPAGothic) for a name it does not
//   know or a character the face lacks. Each glyph's bitmap goes to (pen x + left bearing,
//   baseline - top bearing); the pen then advances by the glyph's hinted advance in whole pixels.
//   With a solid brush the cell [x, x + width) x [y, y + ascent + descent) is first filled with
//   the brush colour. The font size is in points at 96 pixels an inch: an em of
//   round(size * 96 / 72) pixels. Texts are CP932, as every text of the program.
// Copies. copy_rect(dest, source, src) copies the source rectangle onto the destination
//   rectangle, scaled by nearest sample when their sizes differ (destination pixel centre mapped
//   into the source, rounded down). Source pixels outside the source canvas leave the
//   destination pixel as it was. Both rectangles take their corners in either order (nothing
//   is mirrored). The source may be this canvas itself.
// The same calls give the same bytes on every run: integer arithmetic throughout the raster.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/huge_pages.h"

namespace gui {

// The pixels of a large picture on huge pages: on a virtual machine the first touch of a 4 KiB
// page costs microseconds, and a picture's six hundred pages took longer than its drawing.
// Smaller buffers come from the heap as before.
template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() noexcept = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n >= platform::kHugePage / sizeof(T)) return static_cast<T*>(platform::map_huge(n * sizeof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n >= platform::kHugePage / sizeof(T)) return platform::free_huge(p, n * sizeof(T));
    std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const PixelAllocator<U>&) const noexcept {
    return true;
  }
};

// A colour as the program keeps it: red in bits 0-7, green in 8-15, blue in 16-23.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
// What pixel() answers outside the canvas (the window system's invalid colour).
inline constexpr Color kInvalidColor = 0xFFFFFFFF;

// Coordinates beyond +-kCoordinateLimit are refused (see above).
inline constexpr int kCoordinateLimit = 1 << 27;
// A coordinate that every call refuses: what the rounding helpers give for NaN and infinities.
inline constexpr int kRefusedCoordinate = -(1 << 30);

// A real value rounded to a pixel coordinate, halves to the even neighbour (as nearbyint in the
// default rounding mode: within the limits, adding and taking away 1.5 * 2^52 rounds so).
inline int pixel_round_even(double v) {
  if (!(v >= -double(kCoordinateLimit) - 1.0 && v <= double(kCoordinateLimit) + 1.0)) return kRefusedCoordinate;
  constexpr double kShift = 6755399441055744.0;
  return static_cast<int>((v + kShift) - kShift);
}
// A real value rounded to a pixel coordinate, halves away from zero (floor(v + 0.5) for v >= 0,
// the truncation of a value not below zero).
inline int pixel_round_away(double v) {
  if (!(v >= -double(kCoordinateLimit) - 1.0 && v <= double(kCoordinateLimit) + 1.0)) return kRefusedCoordinate;
  return v >= 0 ? static_cast<int>(v + 0.5) : -static_cast<int>(-v + 0.5);
}

// The widest pen drawn.
inline constexpr int kMaxPenWidth = 100;

struct Point {
  int x = 0;
  int y = 0;
};

enum class PenStyle { solid, dash, dot, dash_dot, dash_dot_dot, clear };
enum class BrushStyle { solid, clear };

// A rectangle a window draws in red over the picture it shows, with a square handle at its top
// left and bottom right corners, without the picture holding it (the crop frame of a picture
// save): corners in picture pixels.
struct PictureFrame {
  bool shown = false;
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct Pen {
  Color color = kBlack;
  int width = 1;  // taken as 1 when below 1, as kMaxPenWidth above it
  PenStyle style = PenStyle::solid;
};

struct Brush {
  Color color = kWhite;
  BrushStyle style = BrushStyle::solid;
};

struct CanvasFont {
  std::string name;  // CP932 family name; empty or unknown takes IPA Gothic
  int size = 9;      // points
  Color color = kBlack;
};

// Width and height of a text in pixels.
struct TextExtent {
  int width = 0;
  int height = 0;
};

class Canvas {
 public:
  // A canvas of width x height pixels, all white. Sizes below 1 give an empty canvas, on which
  // every call draws nothing; a size of more than kMaxPixels pixels is refused the same way.
  Canvas(int width = 0, int height = 0);
  // A copy is a canvas of its own with the same pixels, also the copy of a view (rows_view).
  Canvas(const Canvas& other);
  Canvas& operator=(const Canvas& other);
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  ~Canvas();

  static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 28;
  // Polygons of up to this many points (a contour's pieces of a face) fill by a loop of their own.
  static constexpr std::size_t kSmallPolygon = 12;

  // Changes the size; the pixels become white. False (and an empty canvas) when refused.
  bool set_size(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // The pixels for a display: width() * height() values, row after row from the top, each a
  // Color (red in the low byte). On a little-endian machine each pixel is the bytes R, G, B, 0.
  const std::uint32_t* pixels() const { return data_; }
  const std::uint32_t* row(int y) const { return data_ + std::size_t(y) * std::size_t(width_); }

  // A view of the rows [first, end) of this canvas, for painting one band of a picture on a
  // thread of its own: the same size and coordinates, pen, brush, font and pen position, but
  // every call writes only those rows (clear() too): a shape across the band's edge is cut
  // there, each pixel of it painted as the whole canvas paints it. It shares this canvas's
  // pixels, so it must not outlive them (nor a set_size), and views whose rows overlap must not
  // be painted at the same time. Rows beyond the canvas are left out.
  Canvas rows_view(int first, int end);

  Pen pen;
  Brush brush;
  CanvasFont font;

  // Fills the whole canvas with a colour.
  void clear(Color c);

  // The colour of a pixel; kInvalidColor outside the canvas.
  Color pixel(int x, int y) const;
  // Sets one pixel; outside the canvas nothing happens.
  void set_pixel(int x, int y, Color c);

  // The pen position of move_to / line_to.
  Point pen_position() const { return position_; }
  void move_to(int x, int y);
  // Draws from the pen position to (x, y), leaving (x, y) out, and moves the pen there.
  bool line_to(int x, int y);
  // A line from a to b with the pen, b left out; the pen position is not used.
  bool line(Point a, Point b);
  // The line from a to b and the line from b to a, in one pen colour (the union of their pixels).
  bool line_both_ways(Point a, Point b);
  // Lines between points of P in the pen, each given by its ends' numbers: from `from` to `to`,
  // and back as well when `both`. The pixels of line() / line_both_ways() one by one, in a batch
  // without asking each line again whether the batch takes it (a face's pieces share their sides).
  struct Side {
    std::uint8_t from, to;
    bool both;
  };
  void lines(std::span<const Point> P, std::span<const Side> sides);
  // Polygons of up to four points of P each (`at`: their numbers), filled alone: the pixels of
  // fill() one by one, in a batch without asking each polygon again whether the batch takes it.
  struct Piece {
    std::uint8_t n, at[4];
  };
  void fills(std::span<const Point> P, std::span<const Piece> pieces);
  // Lines through the points in order (the last point left out).
  bool polyline(std::span<const Point> points);
  // The filled polygon and its outline.
  bool polygon(std::span<const Point> points);
  // The filled polygon alone, as polygon() fills it (no outline).
  bool fill(std::span<const Point> points);
  bool rectangle(int x1, int y1, int x2, int y2);
  bool fill_rect(int x1, int y1, int x2, int y2);
  bool ellipse(int x1, int y1, int x2, int y2);

  // Writes a CP932 text with its cell's top left at (x, y). False when no face could be loaded
  // (text_problem() says why) or the position is refused.
  bool text_out(int x, int y, std::string_view cp932);
  // The size of a text's cell in the current font; zero when no face could be loaded.
  TextExtent text_extent(std::string_view cp932);
  int text_width(std::string_view cp932) { return text_extent(cp932).width; }
  int text_height(std::string_view cp932) { return text_extent(cp932).height; }
  // Why text could not be drawn ("ERROR: ..."), empty while the faces load.
  const std::string& text_problem() const { return text_problem_; }

  // Copies the source rectangle [sx1, sx2) x [sy1, sy2) of source onto [dx1, dx2) x [dy1, dy2)
  // of this canvas (scaled when the sizes differ).
  bool copy_rect(int dx1, int dy1, int dx2, int dy2, const Canvas& source, int sx1, int sy1, int sx2,
                 int sy2);
  // Copies the whole of source with its top left at (x, y).
  bool draw(int x, int y, const Canvas& source);

  // A batch of small shapes about [x_lo, x_hi] x [y_lo, y_hi] (a face's many pieces): the
  // polygons, fills and thin solid lines that lie within it are kept as the pixels each colour
  // takes, one set a run of calls in one colour, and written when the batch ends, each pixel
  // once, in the colour of the last run that took it: the pixels every call would have left.
  // Any other call, or one that reaches beyond the box, writes the batch first and then paints
  // as always. The pixels read (pixels(), row()) show the batch's calls only after end_batch.
  // False (and no batch) when the box is too large, already batching, or nothing is written.
  static constexpr int kBatchColumns = 64, kBatchRows = 32;
  bool begin_batch(int x_lo, int y_lo, int x_hi, int y_hi);
  void end_batch();

 private:
  int pen_width() const;                       // the width drawn
  void span(int y, int x1, int x2, Color c);  // fills [x1, x2) of row y, clipped
  void stamp(int x, int y, int w, Color c);   // one pixel, or the square of a wide pen
  void thin_line(Point a, Point b);            // the pen's line, a and b within the limit
  // Whether a pixel lies within the columns and the rows this canvas writes.
  bool within_writes(Point p) const { return unsigned(p.x) < unsigned(width_) && p.y >= row_first_ && p.y < row_end_; }
  // A line's steps within the canvas: n along its major axis, m along its minor, and the
  // pixel offsets of a step on each.
  struct Steps {
    int n, m;
    std::ptrdiff_t major, minor;
  };
  Steps steps(Point a, Point b) const;
  void fill_polygon(std::span<const Point> points, Color c);
  // The fill of a polygon of at most kSmallPolygon points, the same pixels as fill_polygon's
  // loop for any count gives.
  void fill_small_polygon(std::span<const Point> points, Color c);
  struct Edge;
  // The edge from p to q within the rows this canvas writes; false when it crosses none of them.
  bool edge(Point p, Point q, Edge& e) const;

  int width_ = 0;
  int height_ = 0;
  // The pixels: the canvas's own, or for a view those of the canvas it shows (pixels_ empty).
  std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> pixels_;
  std::uint32_t* data_ = nullptr;
  // The rows a call writes: all of them, or a view's band.
  int row_first_ = 0;
  int row_end_ = 0;
  Point position_;
  std::string text_problem_;
  // Scratch of the polygon fill, kept to spare an allocation a face: an edge steps its crossing
  // (ceil of x - 0.5 as q + (r != 0), r in [0, d)) one scanline at a time.
  struct Edge {
    int y_first, y_end;  // scanlines [y_first, y_end)
    std::int64_t q, r, d, q_step, r_step;
  };
  std::vector<Edge> edges_;
  std::vector<std::int64_t> crossings_;
  // The batch (begin_batch): its box's left column and top row, and each run's colour and the
  // bits of its pixels, a word a row of the box (bit j: column x0 + j).
  struct Batch {
    static constexpr int kRuns = 64;
    int x0 = 0, y0 = 0, rows = 0, runs = 0;
    Color colour[kRuns];
    std::uint64_t bits[kRuns][kBatchRows + 8];  // eight rows more for a short line's stamp
  };
  std::unique_ptr<Batch> batch_;
  bool batching_ = false;
  // Writes a batch's pixels and empties it (const: a read of the pixels settles first).
  void settle() const;
  void write_batch() const;
  bool in_batch(Point p) const {
    return unsigned(p.x - batch_->x0) < unsigned(kBatchColumns) && unsigned(p.y - batch_->y0) < unsigned(batch_->rows);
  }
  // The words of the run in colour c, a new run when the last one is in another colour (inline:
  // a face's some sixty calls mostly find the run at hand).
  std::uint64_t* batch_run(Color c) {
    Batch& b = *batch_;
    if (b.runs > 0 && b.colour[b.runs - 1] == c) return b.bits[b.runs - 1];
    return new_batch_run(c);
  }
  std::uint64_t* new_batch_run(Color c);
  void batch_line(std::uint64_t* bits, Point a, Point b, bool both_ways) const;
  // The pixels of a line, or of the line both ways, stepped: (x, y) in the box's columns and rows.
  static void step_line(std::uint64_t* bits, int x, int y, int dx, int dy, bool both_ways);
  bool batch_polygon(std::span<const Point> points, bool outline);
  void batch_fill(std::uint64_t* bits, std::span<const Point> points) const;
  template <class Span>
  void scan_small_polygon(std::span<const Point> points, Span&& span);
};

// A batch of a canvas for the life of this object (Canvas::begin_batch), when the canvas takes it.
class CanvasBatch {
 public:
  CanvasBatch(Canvas& c, int x_lo, int y_lo, int x_hi, int y_hi) : c_(c), on_(c.begin_batch(x_lo, y_lo, x_hi, y_hi)) {}
  // About the box of the points (a face's corners).
  CanvasBatch(Canvas& c, std::span<const Point> about) : c_(c), on_(begin_about(c, about)) {}
  ~CanvasBatch() {
    if (on_) c_.end_batch();
  }
  CanvasBatch(const CanvasBatch&) = delete;
  CanvasBatch& operator=(const CanvasBatch&) = delete;

 private:
  static bool begin_about(Canvas& c, std::span<const Point> about);
  Canvas& c_;
  bool on_;
};

// Starts the text's font set-up (fontconfig's scan of the system's fonts, some milliseconds) on a
// thread of its own, so that the first text drawn after a long piece of work, such as a load that
// ends with the model drawn and captioned, does not wait for it. Returns at once; calls after the
// first do nothing.
void warm_text();

}  // namespace gui
