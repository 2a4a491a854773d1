// Faces painted in bands of rows side by side, each band on a thread by itself through a view of
// the canvas that writes only its rows, in the depth order of the one-thread loop: every pixel
// ends as that loop leaves it, as each pixel belongs to one band and sees the same faces in the
// same order. A face goes to the bands its rows reach (its corners' rows widened by the pen); an
// axis entry, or a face off the canvas's limits, to every band. The bands are cut afresh for each
// run of places, where that run's faces lie (a run of the depth order covers a part of the
// picture only): each band gets about as many face rows as the others, so that no thread waits
// for one that holds most of the run. Small pictures, and the plain path a test forces, keep the
// one-thread loop (used() false).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "gui/canvas.h"

struct State;

namespace view {

// The rows each place of the depth order reaches and the bands they are cut into.
class StripBands {
 public:
  // Places 1..total of the depth order (sort_index), of which those `paints` accepts paint: a
  // face's paint reaches `margin` rows above and below its corners' rows at most (below 0: the
  // pen's width and two more rows).
  // `weigh` (when given) tells a face's work a row against the others' (1 when not given).
  StripBands(const State& st, const gui::Canvas& c, std::int32_t total, const std::function<bool(std::int32_t)>& paints,
             int margin = -1, const std::function<int(std::int32_t)>& weigh = nullptr);
  bool used() const { return !reach_.empty(); }
  // fn(top, bottom) for each band [top, bottom) of places [first, end), side by side.
  void each_band(std::int32_t first, std::int32_t end, const std::function<void(int, int)>& fn) const;
  // Whether place i paints within rows [top, bottom).
  bool reaches(std::int32_t i, int top, int bottom) const {
    const Reach& r = reach_[std::size_t(i)];
    return r.top < bottom && r.bottom > top;
  }

 private:
  // The rows [top, bottom) a place paints (none when top == bottom), and whether they are a
  // face's own rows (an axis entry, or a face off the limits, reaches every row).
  struct Reach {
    int top = 0, bottom = 0;
    bool face = false;
    int weight = 1;
  };
  std::vector<int> cut(std::int32_t first, std::int32_t end) const;
  bool face_rows(std::int32_t i, int margin, int& top, int& bottom) const;

  const State& st_;
  int rows_;
  std::size_t bands_ = 1;
  std::vector<Reach> reach_;  // by place: the rows it paints
};

// The painter of places through the bands: paint(scratch, canvas, i) paints place i, its scratch
// (what the one-thread loop carries from place to place besides the canvas's pen and brush) a
// copy of `kept` in each band.
template <class Scratch>
class StripPainter {
 public:
  using Paints = std::function<bool(std::int32_t)>;
  using Paint = std::function<void(Scratch&, gui::Canvas&, std::int32_t)>;

  StripPainter(const State& st, gui::Canvas& c, Scratch& kept, std::int32_t total, Paints paints, Paint paint,
               int margin = -1, const std::function<int(std::int32_t)>& weigh = nullptr)
      : c_(c), kept_(kept), paints_(std::move(paints)), paint_(std::move(paint)),
        bands_(st, c, total, paints_, margin, weigh) {}

  bool used() const { return bands_.used(); }

  // Places [first, end) of the depth order (each band takes those that reach it).
  void paint(std::int32_t first, std::int32_t end) {
    if (first >= end) return;
    last_end_ = end;
    bands_.each_band(first, end, [&](int top, int bottom) {
      gui::Canvas view = c_.rows_view(top, bottom);
      Scratch scratch = kept_;
      for (std::int32_t i = first; i < end; ++i)
        if (bands_.reaches(i, top, bottom)) paint_(scratch, view, i);
    });
  }

  // The canvas's pen and brush and the kept scratch as the one-thread loop leaves them: the last
  // place that paints, and the places after it, run again on a view of no rows.
  void finish() {
    if (!used() || last_end_ <= 1) return;
    std::int32_t from = last_end_ - 1;
    while (from > 1 && !paints_(from)) --from;
    replay(from);
  }

  // The same from place `from` on, for a caller that knows where what the loop leaves is set.
  void replay(std::int32_t from) {
    if (!used()) return;
    gui::Canvas none = c_.rows_view(0, 0);
    for (std::int32_t i = from; i < last_end_; ++i) paint_(kept_, none, i);
    c_.pen = none.pen;
    c_.brush = none.brush;
    const gui::Point at = none.pen_position();
    c_.move_to(at.x, at.y);
  }

 private:
  gui::Canvas& c_;
  Scratch& kept_;
  Paints paints_;
  Paint paint_;
  StripBands bands_;
  std::int32_t last_end_ = 0;
};

}  // namespace view
