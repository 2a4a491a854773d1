// Small element models written straight into the tables: nodes by number and position, elements
// by their slots and attribute numbers, and the selection flags.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/state.h"
#include "mesh/node_define.h"
#include "core/model_tables.h"
#include "core/node_table.h"

namespace fixture {

inline void node(State& st, std::int32_t number, double x, double y, double z) {
  core::node_store(st, number, {0.0, x, y, z});
}

// Appends an element with slots 1.. from `slots` (later slots 0); returns its index.
inline std::int32_t elem(State& st, std::initializer_list<std::int32_t> slots, std::int32_t property = 1,
                         std::int32_t type = 1) {
  auto& m = st.model;
  const std::int32_t e = ++m.elem_count;
  std::int32_t* c = m.elem_conn[std::size_t(e)];
  for (int s = 0; s <= 10; ++s) c[s] = 0;
  int s = 1;
  for (std::int32_t n : slots) c[s++] = n;
  std::int32_t* a = m.elem_attr[std::size_t(e)];
  a[1] = property, a[2] = 1, a[3] = type, a[4] = e;
  return e;
}

// The unit cube's nodes 1..8: 1 (0,0,0), 2 (1,0,0), 3 (1,1,0), 4 (0,1,0) and 5..8 one above.
inline void unit_cube_nodes(State& st, std::int32_t base = 0, double dz = 0.0) {
  const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int layer = 0; layer < 2; ++layer)
    for (int k = 0; k < 4; ++k) node(st, base + 1 + k + 4 * layer, xy[k][0], xy[k][1], dz + layer);
}

inline void select_all(State& st, int byte = 2) {
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) st.model.elem_flag[std::size_t(e)][byte] = 1;
}

inline std::array<std::int32_t, 8> slots(const State& st, std::int32_t e) {
  std::array<std::int32_t, 8> s{};
  for (int k = 0; k < 8; ++k) s[std::size_t(k)] = st.model.elem_conn[std::size_t(e)][k + 1];
  return s;
}

}  // namespace fixture
