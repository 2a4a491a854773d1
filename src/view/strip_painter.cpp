#include "view/strip_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/model_tables.h"
#include "core/parallel.h"
#include "core/read_file.h"
#include "core/state.h"

namespace view {

namespace {

// Places below this count paint on one thread: the bands' set-up would cost more than they save.
constexpr std::size_t kSerialPlaces = 4096;

// A band a thread: the cut gives each band an equal share of the run's face rows, and every band
// more paints again the faces across its edge (on a saw-tooth field two bands a thread took a
// fifth more processor time and longer).
std::size_t band_count(int rows, std::size_t places) {
  const std::size_t threads = core::worker_count(places, kSerialPlaces);
  if (threads <= 1 || rows < 2) return 1;
  return std::min(threads, std::size_t(rows));
}

}  // namespace

StripBands::StripBands(const State& st, const gui::Canvas& c, std::int32_t total,
                       const std::function<bool(std::int32_t)>& paints, int margin,
                       const std::function<int(std::int32_t)>& weigh)
    : st_(st), rows_(c.height()) {
  bands_ = band_count(rows_, std::size_t(std::max(total, 0)));
  if (bands_ <= 1) return;
  if (margin < 0) margin = std::clamp(c.pen.width, 1, gui::kMaxPenWidth) + 2;
  reach_.assign(std::size_t(total) + 1, Reach{});
  core::parallel_ranges(std::size_t(total), kSerialPlaces, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin + 1; i <= end; ++i) {
      if (!paints(std::int32_t(i))) continue;
      int top = 0, bottom = rows_;  // [top, bottom)
      const bool face = face_rows(std::int32_t(i), margin, top, bottom);
      top = std::max(top, 0), bottom = std::min(bottom, rows_);
      if (top >= bottom) continue;  // above or below the picture: nothing of it is seen
      reach_[i] = Reach{top, bottom, face, face && weigh ? std::max(weigh(std::int32_t(i)), 1) : 1};
    }
  });
}

void StripBands::each_band(std::int32_t first, std::int32_t end, const std::function<void(int, int)>& fn) const {
  const std::vector<int> tops = cut(first, end);
  core::run_pieces(bands_, [&](std::size_t b) {
    const int top = tops[b], bottom = tops[b + 1];
    if (top < bottom) fn(top, bottom);
  });
}

// The bands' first rows for places [first, end), and the picture's height after the last: each
// band about an equal share of the rows the run's faces reach (a face counts its weight for each
// of its rows), the rows that no face reaches shared out evenly when none does.
std::vector<int> StripBands::cut(std::int32_t first, std::int32_t end) const {
  const int rows = rows_;
  std::vector<std::int64_t> work(std::size_t(rows) + 1, 0);
  for (std::int32_t i = first; i < end; ++i) {
    const Reach& r = reach_[std::size_t(i)];
    if (!r.face || r.top >= r.bottom) continue;
    work[std::size_t(r.top)] += r.weight;
    work[std::size_t(r.bottom)] -= r.weight;
  }
  std::int64_t all = 0, covering = 0;
  for (int y = 0; y < rows; ++y) {
    covering += work[std::size_t(y)];
    work[std::size_t(y)] = covering;
    all += covering;
  }
  std::vector<int> tops(bands_ + 1, rows);
  tops[0] = 0;
  if (all == 0) {
    for (std::size_t b = 1; b < bands_; ++b) tops[b] = int(std::size_t(rows) * b / bands_);
    return tops;
  }
  std::int64_t sum = 0;
  std::size_t b = 1;
  for (int y = 0; y < rows && b < bands_; ++y) {
    sum += work[std::size_t(y)];
    // Band b starts after the row at which the rows above hold b shares.
    while (b < bands_ && sum * std::int64_t(bands_) >= all * std::int64_t(b)) tops[b++] = y + 1;
  }
  return tops;
}

// The rows place i reaches, [top, bottom): its corners' rows widened by the pen; left as they are
// (every row) for an axis entry or a corner off the limits (false then).
bool StripBands::face_rows(std::int32_t i, int margin, int& top, int& bottom) const {
  const auto& m = st_.model;
  const std::int32_t f = m.sort_index[std::size_t(i)];
  if (f > m.face_count) return false;
  const std::int32_t* r = m.face_list[std::size_t(f)];
  double lo = m.node_xyz[std::size_t(std::abs(r[1]))][5], hi = lo;
  for (int k = 1; k <= 4; ++k) {
    const double y = m.node_xyz[std::size_t(std::abs(r[k]))][5];
    lo = std::min(lo, y), hi = std::max(hi, y);
  }
  if (!(lo >= -gui::kCoordinateLimit && hi <= gui::kCoordinateLimit)) return false;
  top = int(std::floor(lo)) - margin;
  bottom = int(std::ceil(hi)) + margin + 1;
  return true;
}

}  // namespace view
