/*
 * Keeps a k-d tree over a copy of the node coordinates. refresh compares three stamps and, on a
 * mismatch, copies the rows and lets build partition them in place. A box is stored before its
 * children, so the root is box 0, where nearest starts; box_distance2 gives the bound that prunes
 * its search.
 */
#include "core/nearest_index.h"

#include <algorithm>

#include "core/model_tables.h"

namespace core {

void NearestIndex::refresh(const ModelTables& m) {
  // The address of row 1 reveals a moved table even when generation and count still match.
  const void* rows = m.node_count > 0 ? static_cast<const void*>(m.node_xyz[1]) : nullptr;
  if (generation_ == m.node_generation && count_ == m.node_count && rows_ == rows) return;
  generation_ = m.node_generation;
  count_ = m.node_count;
  rows_ = rows;
  points_.clear();
  boxes_.clear();
  if (m.node_count < 1) return;
  points_.resize(std::size_t(m.node_count));
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    const double* p = m.node_xyz[std::size_t(n)];
    // The row number travels with the point, since build reorders points_.
    points_[std::size_t(n - 1)] = Point{{p[1], p[2], p[3]}, n};
  }
  boxes_.reserve(std::size_t(2 * (m.node_count / kLeaf + 1)));
  build(0, m.node_count);
}

std::int32_t NearestIndex::build(std::int32_t begin, std::int32_t end) {
  Box b{};
  for (int a = 0; a < 3; ++a) b.lo[a] = b.hi[a] = points_[std::size_t(begin)].xyz[a];
  for (std::int32_t q = begin + 1; q < end; ++q)
    for (int a = 0; a < 3; ++a) {
      b.lo[a] = std::min(b.lo[a], points_[std::size_t(q)].xyz[a]);
      b.hi[a] = std::max(b.hi[a], points_[std::size_t(q)].xyz[a]);
    }
  b.begin = begin;
  b.end = end;
  b.left = b.right = -1;
  const std::int32_t at = std::int32_t(boxes_.size());
  boxes_.push_back(b);
  if (end - begin <= kLeaf) return at;
  // Split the widest axis at the median.
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (b.hi[a] - b.lo[a] > b.hi[axis] - b.lo[axis]) axis = a;
  if (b.hi[axis] == b.lo[axis]) return at;  // all points at one place: one leaf
  // More than kLeaf points remain, so neither half is empty: 17 split into 8 and 9.
  const std::int32_t mid = begin + (end - begin) / 2;
  std::nth_element(points_.begin() + begin, points_.begin() + mid, points_.begin() + end,
                   [axis](const Point& p, const Point& q) { return p.xyz[axis] < q.xyz[axis]; });
  const std::int32_t left = build(begin, mid);
  const std::int32_t right = build(mid, end);
  // Reached through the index at, because the recursive push_back calls may have moved boxes_.
  boxes_[std::size_t(at)].left = left;
  boxes_[std::size_t(at)].right = right;
  return at;
}

double NearestIndex::box_distance2(const Box& b, double x, double y, double z) {
  const double p[3] = {x, y, z};
  double d = 0;
  for (int a = 0; a < 3; ++a) {
    // The gap to the nearer face, from the same subtraction a scan makes (point minus coordinate).
    double g = 0;
    // Inside the slab the gap stays 0; with lo 2 and hi 5, coordinate 7 adds 4.
    if (p[a] < b.lo[a]) g = p[a] - b.lo[a];
    else if (p[a] > b.hi[a]) g = p[a] - b.hi[a];
    d += g * g;
  }
  return d;
}

}  // namespace core
