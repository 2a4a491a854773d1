/*
 * Thins out and orders lists of node indices. The two list functions work on a plain vector and
 * read coordinates and node numbers from the model tables; the two command wrappers copy one
 * column of line_node_list out, run one of them on the copy and write the result back with its new
 * length. List entries index the tables unchecked, so they must be valid node rows beforehand.
 */
#include "core/line_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/state.h"

namespace core {

namespace {

double coord(const ModelTables& m, std::int32_t idx, int a) { return m.node_xyz[std::size_t(idx)][a]; }

double squared_distance(const ModelTables& m, std::int32_t a, std::int32_t b, int kk1, int kk2) {
  double d = 0.0;
  for (int c = kk1; c <= kk2; ++c) {
    const double g = coord(m, a, c) - coord(m, b, c);
    d += g * g;
  }
  return d;
}

}  // namespace

void remove_coincident(const ModelTables& m, std::vector<std::int32_t>& list, int kk1, int kk2, double delt,
                       bool strict) {
  const std::size_t n = list.size();
  if (n <= 1) return;
  // kk2 is raised to kk1 when smaller, so at least one coordinate is compared: kk1 = 3 with kk2 =
  // 1 compares z alone.
  kk1 = std::clamp(kk1, 1, 3);
  kk2 = std::clamp(kk2, kk1, 3);
  // Positions sorted along the first compared coordinate: only entries within |delt| of each
  // other along it can coincide, so each position is compared with its sweep window alone.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return coord(m, list[a], kk1) < coord(m, list[b], kk1);
  });
  const double w = std::abs(delt), w2 = delt * delt;
  std::vector<char> drop(n, 0);
  for (std::size_t s = 0; s < n; ++s) {
    const std::size_t p = order[s];
    for (std::size_t t = s + 1; t < n; ++t) {
      const std::size_t q = order[t];
      // The sort makes this gap grow with t, so the first one over w ends the window. kk1 is among
      // the compared coordinates, so such a gap alone already puts the squared distance above w2.
      if (coord(m, list[q], kk1) - coord(m, list[p], kk1) > w) break;
      const double d = squared_distance(m, list[p], list[q], kk1, kk2);
      // Written as negations so that a NaN distance counts as not coincident. With delt = 0 the
      // non-strict form still drops exact duplicates, the strict one drops nothing.
      if (strict ? !(d < w2) : !(d <= w2)) continue;
      const std::size_t lo = std::min(p, q), hi = std::max(p, q);
      const std::int32_t num_lo = m.node_num[std::size_t(list[lo])], num_hi = m.node_num[std::size_t(list[hi])];
      // A dropped entry still takes part in later comparisons. With delt = 1 and nodes 1, 2, 3 at
      // x = 0, 0.8, 1.6, node 1 drops node 2 and node 2 drops node 3, though 1 and 3 are 1.6
      // apart.
      drop[num_hi < num_lo ? lo : hi] = 1;
    }
  }
  std::size_t kept = 0;
  // Closing up in place works because kept never passes p, so no entry is overwritten before it is
  // read.
  for (std::size_t p = 0; p < n; ++p)
    if (!drop[p]) list[kept++] = list[p];
  list.resize(kept);
}

void chain_order(const ModelTables& m, std::vector<std::int32_t>& list, int kkx) {
  const std::size_t n = list.size();
  if (n <= 1) return;
  const int axis = kkx == 0 || std::abs(kkx) > 3 ? 1 : std::abs(kkx);
  std::size_t start = 0;
  for (std::size_t p = 1; p < n; ++p) {
    const double v = coord(m, list[p], axis), best = coord(m, list[start], axis);
    if (kkx >= 0 ? v > best : v < best) start = p;
  }
  // Each step scans the entries not yet chained (kept at the end of `left` in list order).
  std::vector<std::int32_t> chain;
  chain.reserve(n);
  std::vector<std::int32_t> left(list);
  // Erasing, rather than swapping in the last entry, keeps the list order on which ties depend.
  left.erase(left.begin() + std::ptrdiff_t(start));
  chain.push_back(list[start]);
  while (!left.empty()) {
    const std::int32_t last = chain.back();
    std::size_t best = 0;
    // Distances use x, y and z whatever kkx is; the axis decides the start alone.
    double best_d = squared_distance(m, last, left[0], 1, 3);
    for (std::size_t p = 1; p < left.size(); ++p) {
      const double d = squared_distance(m, last, left[p], 1, 3);
      if (d < best_d) best = p, best_d = d;
    }
    chain.push_back(left[best]);
    left.erase(left.begin() + std::ptrdiff_t(best));
  }
  list = std::move(chain);
}

std::vector<std::int32_t> line_list(const State& st, int kk) {
  const auto& rows = st.mesh.line_node_list;
  const auto c = std::size_t(std::clamp(kk, 1, 3));
  // The stored length is held to 0..9999, so the copy below cannot run into the length row itself.
  const std::int32_t n = std::clamp(rows[std::size_t(mesh::MeshState::kLineListCountRow)][c], 0,
                                     mesh::MeshState::kLineListCountRow - 1);
  std::vector<std::int32_t> list(static_cast<std::size_t>(n));
  for (std::int32_t r = 1; r <= n; ++r) list[std::size_t(r - 1)] = rows[std::size_t(r)][c];
  return list;
}

void set_line_list(State& st, int kk, const std::vector<std::int32_t>& list) {
  auto& rows = st.mesh.line_node_list;
  const auto c = std::size_t(std::clamp(kk, 1, 3));
  // Entries past 9999 are cut off. Rows beyond the new length keep their old values, so the length
  // row alone tells where the list ends.
  const auto n = std::min<std::size_t>(list.size(), std::size_t(mesh::MeshState::kLineListCountRow - 1));
  for (std::size_t r = 1; r <= n; ++r) rows[r][c] = list[r - 1];
  rows[std::size_t(mesh::MeshState::kLineListCountRow)][c] = std::int32_t(n);
}

void kasanari_shoukyo(State& st, int kk, int kk1, int kk2, double delt) {
  std::vector<std::int32_t> list = line_list(st, kk);
  remove_coincident(st.model, list, kk1, kk2, delt, false);
  set_line_list(st, kk, list);
}

void narabi_kae_3(State& st, int kk, int kkx) {
  std::vector<std::int32_t> list = line_list(st, kk);
  chain_order(st.model, list, kkx);
  set_line_list(st, kk, list);
}

}  // namespace core
