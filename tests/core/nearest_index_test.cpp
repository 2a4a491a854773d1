// The nearest-node index gives what a scan in index order gives, ties and filters included, and
// follows the nodes when they change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/model_tables.h"
#include "core/nearest_index.h"
#include "core/state.h"
#include "support/test_state.h"

namespace {

// The k nearest by repeated scans that keep the first of equal distances.
std::vector<std::int32_t> scan(const core::ModelTables& m, double x, double y, double z, int k,
                               const std::vector<bool>& allowed) {
  std::vector<bool> taken(std::size_t(m.node_count) + 1);
  std::vector<std::int32_t> out;
  for (int pass = 0; pass < k; ++pass) {
    std::int32_t best = 0;
    double best_d = 0;
    for (std::int32_t n = 1; n <= m.node_count; ++n) {
      if (taken[std::size_t(n)] || !allowed[std::size_t(n)]) continue;
      const double* p = m.node_xyz[std::size_t(n)];
      const double q[4] = {0, x, y, z};
      double d = 0;
      for (int a = 1; a <= 3; ++a) d += (q[a] - p[a]) * (q[a] - p[a]);
      if (best == 0 || d < best_d) best = n, best_d = d;
    }
    if (best == 0) break;
    taken[std::size_t(best)] = true;
    out.push_back(best);
  }
  return out;
}

TEST(NearestIndex, AgreesWithTheScanOnGridsWithTiesAndFilters) {
  auto st = make_test_state(3000);
  auto& m = st->model;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> cell(0, 6);
  // Coarse integer positions: many equal distances and coincident nodes.
  for (std::int32_t n = 1; n <= 2500; ++n) {
    m.node_xyz[std::size_t(n)][1] = cell(rng);
    m.node_xyz[std::size_t(n)][2] = cell(rng) * 0.5;
    m.node_xyz[std::size_t(n)][3] = n % 3 == 0 ? 0.0 : cell(rng);
  }
  m.node_count = 2500;
  std::vector<bool> all(2501, true), some(2501, false);
  for (std::int32_t n = 1; n <= 2500; n += 7) some[std::size_t(n)] = true;
  core::NearestIndex index;
  index.refresh(m);
  std::uniform_real_distribution<double> at(-1.0, 7.0);
  for (int q = 0; q < 300; ++q) {
    const double x = q % 4 == 0 ? double(cell(rng)) : at(rng), y = at(rng) / 2, z = q % 5 == 0 ? 0.0 : at(rng);
    const int k = 1 + q % 5;
    const auto& allowed = q % 2 == 0 ? all : some;
    const auto got = index.nearest(x, y, z, k, [&](std::int32_t n) { return bool(allowed[std::size_t(n)]); });
    EXPECT_EQ(got, scan(m, x, y, z, k, allowed)) << "query " << q;
  }
  // Fewer accepted nodes than asked for: all of them.
  std::vector<bool> two(2501, false);
  two[10] = two[2000] = true;
  EXPECT_EQ(index.nearest(0, 0, 0, 5, [&](std::int32_t n) { return bool(two[std::size_t(n)]); }).size(), 2u);
}

TEST(NearestIndex, RebuildsOnlyWhenTheNodesChanged) {
  auto st = make_test_state(100);
  auto& m = st->model;
  for (std::int32_t n = 1; n <= 3; ++n) m.node_xyz[std::size_t(n)][1] = n;
  m.node_count = 3;
  core::NearestIndex index;
  auto any = [](std::int32_t) { return true; };
  index.refresh(m);
  EXPECT_EQ(index.nearest(0.9, 0, 0, 1, any), std::vector<std::int32_t>{1});
  // A move without a new generation is not seen: the index is kept between commands.
  m.node_xyz[3][1] = 0.9;
  index.refresh(m);
  EXPECT_EQ(index.nearest(0.9, 0, 0, 1, any), std::vector<std::int32_t>{1});
  ++m.node_generation;
  index.refresh(m);
  EXPECT_EQ(index.nearest(0.9, 0, 0, 1, any), std::vector<std::int32_t>{3});
  // A changed count rebuilds too.
  m.node_xyz[4][1] = 0.95;
  m.node_count = 4;
  index.refresh(m);
  EXPECT_EQ(index.nearest(0.96, 0, 0, 2, any), (std::vector<std::int32_t>{4, 1}));
  m.node_count = 0;
  index.refresh(m);
  EXPECT_TRUE(index.nearest(0, 0, 0, 1, any).empty());
}

}  // namespace
