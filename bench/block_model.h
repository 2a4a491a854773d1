// The benchmark model: 1,000,000 nodes and 640,000 hexahedra (an 80 x 80 x 100 block of unit
// cubes, the other nodes in a plane beside it), written straight into the tables, and a
// monotonic clock.
#pragma once

#include <algorithm>
#include <cstdint>

#include <time.h>

#include "core/model_tables.h"
#include "core/state.h"
#include "bench_support.h"

namespace bench_model {

using bench::now_ms;

constexpr int kNx = 80, kNy = 80, kNz = 100;
constexpr int kNodes = 1000000;

// Node (i, j, k) of the block is numbered 1 + i + 81 j + 81 * 81 k; property = layer k + 1.
inline void build_model(State& st) {
  auto& m = st.model;
  auto id = [](int i, int j, int k) { return 1 + i + (kNx + 1) * j + (kNx + 1) * (kNy + 1) * k; };
  std::int32_t n = 0;
  for (int k = 0; k <= kNz; ++k)
    for (int j = 0; j <= kNy; ++j)
      for (int i = 0; i <= kNx; ++i) {
        ++n;
        m.node_num[std::size_t(n)] = n;
        m.node_xyz[std::size_t(n)][1] = i;
        m.node_xyz[std::size_t(n)][2] = j;
        m.node_xyz[std::size_t(n)][3] = k;
      }
  for (++n; n <= kNodes; ++n) {  // nodes beside the block
    m.node_num[std::size_t(n)] = n;
    m.node_xyz[std::size_t(n)][1] = 200.0 + n % 1000;
    m.node_xyz[std::size_t(n)][2] = n / 1000 % 1000;
    m.node_xyz[std::size_t(n)][3] = -5.0;
  }
  m.node_count = kNodes;
  for (std::int32_t k = 1; k <= kNodes; ++k) m.node_num_to_idx[std::size_t(k)] = k;
  std::int32_t e = 0;
  for (int k = 0; k < kNz; ++k)
    for (int j = 0; j < kNy; ++j)
      for (int i = 0; i < kNx; ++i) {
        std::int32_t* row = m.elem_conn[std::size_t(++e)];
        const std::int32_t c[8] = {id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k),
                                   id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)};
        row[0] = 8;
        std::copy(c, c + 8, row + 1);
        std::int32_t* a = m.elem_attr[std::size_t(e)];
        a[0] = 8;
        a[1] = k + 1;
        a[2] = 1;
        a[3] = 1;
        a[4] = e;
      }
  m.elem_count = e;
}

}  // namespace bench_model
