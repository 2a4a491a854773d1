// The nearest-node chain of the selected nodes (the chain order of the node copies and covers)
// at 10k, 100k and 1M selected nodes on a slightly irregular surface grid. Prints milliseconds,
// nodes per second and the growth of the time per node from 10k to 1M (1.0 for linear time,
// 100 for a scan over all nodes at every step).
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/capacity.h"
#include "core/node_table.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_order.h"
#include "bench_support.h"

namespace {

using bench::now_ms;

void fill_grid(State& st, std::int32_t n) {
  auto& m = st.model;
  const std::int32_t side = std::int32_t(std::ceil(std::sqrt(double(n))));
  for (std::int32_t r = 1; r <= n; ++r) {
    const auto k = std::size_t(r);
    const double x = (r - 1) % side, y = (r - 1) / side;
    m.node_xyz[k][1] = x + 0.01 * std::sin(7.0 * y + x);
    m.node_xyz[k][2] = y + 0.01 * std::cos(3.0 * x - y);
    m.node_xyz[k][3] = 0.1 * std::sin(0.01 * x) * std::cos(0.02 * y);
    m.node_num[k] = r;
    m.node_flag[k][2] = 1;
  }
  m.node_count = n;
  core::node_lookup_rebuild(st);
}

double chain_ms(State& st, std::int32_t n) {
  fill_grid(st, n);
  const double t0 = now_ms();
  const std::int32_t got = mesh::narabi_node_kyori(st, -1, 1, 0, 0, 2);
  const double ms = now_ms() - t0;
  std::printf("%8d nodes: chain of %8d in %9.1f ms   %12.0f nodes/s\n", n, got, ms, 1000.0 * n / ms);
  return ms;
}

}  // namespace

int main() {
  auto st = bench::allocated_state(true);
  if (!st) return 1;
  const double small = chain_ms(*st, 10000);
  chain_ms(*st, 100000);
  const double large = chain_ms(*st, 999000);
  std::printf("time per node at 1M / at 10k: %.2f\n", (large / 999000.0) / (small / 10000.0));
  return 0;
}
