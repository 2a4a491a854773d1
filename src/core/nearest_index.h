// Nearest-node search on a k-d tree of the node coordinates, kept between commands and rebuilt
// only when the nodes may have changed (ModelTables::node_generation or node_count differ). A
// query gives exactly what a scan of rows 1..node_count in index order gives when it keeps the
// first of equal squared distances: candidates are ranked by (squared distance, index), the
// distance computed from the same coordinates with the same arithmetic as the scans.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace core {

struct ModelTables;

class NearestIndex {
 public:
  // Builds the tree again when the node rows are not those it was built from.
  void refresh(const ModelTables& m);

  // Squared distance as the scans compute it: x, y, z terms added in that order.
  static double distance2(const double* p, double x, double y, double z) {
    double d = 0;
    d += (x - p[0]) * (x - p[0]);
    d += (y - p[1]) * (y - p[1]);
    d += (z - p[2]) * (z - p[2]);
    return d;
  }

  // The k nearest node indices to (x, y, z) among those for which accept(index) is true, nearest
  // first, ties by lower index; fewer when fewer are accepted. Call refresh first.
  template <class Accept>
  std::vector<std::int32_t> nearest(double x, double y, double z, std::int32_t k, Accept accept) const;

 private:
  struct Point {
    double xyz[3];
    std::int32_t index;
  };
  struct Box {
    double lo[3], hi[3];
    std::int32_t begin, end;    // points [begin, end)
    std::int32_t left, right;   // child boxes, -1 for a leaf
  };
  static constexpr std::int32_t kLeaf = 16;

  std::int32_t build(std::int32_t begin, std::int32_t end);
  static double box_distance2(const Box& b, double x, double y, double z);

  std::vector<Point> points_;
  std::vector<Box> boxes_;
  std::uint64_t generation_ = ~std::uint64_t(0);
  std::int32_t count_ = -1;
  const void* rows_ = nullptr;
};

template <class Accept>
std::vector<std::int32_t> NearestIndex::nearest(double x, double y, double z, std::int32_t k,
                                                Accept accept) const {
  std::vector<std::pair<double, std::int32_t>> best;  // sorted by (distance, index)
  if (k < 1 || boxes_.empty()) return {};
  best.reserve(std::size_t(k) + 1);
  auto full = [&]() { return std::int32_t(best.size()) >= k; };
  std::vector<std::int32_t> stack{0};
  while (!stack.empty()) {
    const Box& b = boxes_[std::size_t(stack.back())];
    stack.pop_back();
    // A box whose nearest corner is strictly farther than the k-th best holds nothing better:
    // the bound never exceeds the distance of a point inside (rounding is monotone).
    if (full() && box_distance2(b, x, y, z) > best.back().first) continue;
    if (b.left < 0) {
      for (std::int32_t q = b.begin; q < b.end; ++q) {
        const Point& p = points_[std::size_t(q)];
        const double d = distance2(p.xyz, x, y, z);
        const std::pair<double, std::int32_t> entry{d, p.index};
        if (full() && !(entry < best.back())) continue;
        if (!accept(p.index)) continue;
        best.insert(std::upper_bound(best.begin(), best.end(), entry), entry);
        if (std::int32_t(best.size()) > k) best.pop_back();
      }
      continue;
    }
    // The nearer child last, so that it is searched first.
    const double dl = box_distance2(boxes_[std::size_t(b.left)], x, y, z);
    const double dr = box_distance2(boxes_[std::size_t(b.right)], x, y, z);
    if (dl <= dr) {
      stack.push_back(b.right);
      stack.push_back(b.left);
    } else {
      stack.push_back(b.left);
      stack.push_back(b.right);
    }
  }
  std::vector<std::int32_t> out;
  out.reserve(best.size());
  for (const auto& e : best) out.push_back(e.second);
  return out;
}

}  // namespace core
