// Node merge of a model with 10% duplicate nodes at 100k and 1M nodes: a flat grid of
// quadrilateral shells (the case in which a sweep along one direction alone degrades, since a
// plane holds many nodes of nearly one key) plus one duplicate, 1e-7 away, for every ninth node;
// the shells use the duplicates for one corner each, so the slot rewrite is timed too. Prints
// milliseconds and the ratio of the 1M time to the 100k time (10 for linear time).
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/capacity.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_merge.h"
#include "script/script_state.h"
#include "bench_support.h"

namespace {

using bench::now_ms;

void build(State& st, std::int32_t n) {
  auto& m = st.model;
  const std::int32_t base = n / 10 * 9;
  const std::int32_t side = std::int32_t(std::sqrt(double(base)));
  std::int32_t k = 0;
  auto put = [&](std::int32_t number, double x, double y) {
    const auto r = std::size_t(++k);
    m.node_num[r] = number;
    m.node_xyz[r][1] = x, m.node_xyz[r][2] = y, m.node_xyz[r][3] = 0.0;
    for (int b = 0; b < 5; ++b) m.node_flag[r][b] = 0;
    m.node_flag[r][2] = 1;
  };
  for (std::int32_t r = 0; r < base; ++r) put(r + 1, r % side, r / side);
  // Duplicates scattered over the grid, numbered after it.
  const std::int32_t dups = n - base;
  for (std::int32_t j = 0; j < dups; ++j) {
    const std::int32_t of = std::int32_t((std::int64_t(j) * 7919) % base);
    put(base + 1 + j, of % side + 1e-7, of / side);
  }
  m.node_count = k;
  m.elem_count = 0;
  for (std::int32_t r = 0; r + side + 1 < base && m.elem_count < base - 2 * side; ++r) {
    if (r % side == side - 1) continue;
    std::int32_t* c = m.elem_conn[std::size_t(++m.elem_count)];
    for (int s = 0; s <= 10; ++s) c[s] = 0;
    c[1] = r + 1, c[2] = r + 2, c[3] = r + side + 2, c[4] = r + side + 1;
  }
  for (std::int32_t j = 0; j < dups && j < m.elem_count; ++j) {
    const std::int32_t of = std::int32_t((std::int64_t(j) * 7919) % base);
    std::int32_t* c = m.elem_conn[std::size_t(j + 1)];
    if (c[1] == of + 1) c[1] = base + 1 + j;
  }
  core::node_lookup_rebuild(st);
}

double merge_ms(State& st, std::int32_t n) {
  build(st, n);
  st.script.script_items[1] = "0.001";
  st.script.script_items[2] = "0";
  const double t0 = now_ms();
  const std::int32_t removed = mesh::node_merge(st, -123);
  const double ms = now_ms() - t0;
  std::printf("%8d nodes: %7d merged away in %8.1f ms, %d nodes left\n", n, removed, ms, st.model.node_count);
  return ms;
}

}  // namespace

int main() {
  auto st = bench::allocated_state(true);
  if (!st) return 1;
  const double small = merge_ms(*st, 100000);
  const double large = merge_ms(*st, 999000);
  std::printf("time at 1M / time at 100k: %.2f (goal: at most 12; 1M goal: under 1500 ms)\n", large / small);
  return 0;
}
