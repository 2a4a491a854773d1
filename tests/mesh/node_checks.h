// Checks of node coordinates shared by the node command tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "mesh/node_define.h"
#include "core/model_tables.h"
#include "core/node_table.h"

// A node number and the global coordinates it should have.
struct At {
  int node;
  std::array<double, 3> xyz;
};

// Every node of `want` exists and lies where it should (to 1e-9).
inline void expect_nodes(State& st, const std::vector<At>& want, const std::string& what) {
  for (const auto& w : want) {
    const int k = core::node_index_of(st, w.node);
    ASSERT_GT(k, 0) << what << ": node " << w.node;
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(st.model.node_xyz[std::size_t(k)][a + 1], w.xyz[std::size_t(a)], 1e-9)
          << what << ": node " << w.node << " axis " << a;
  }
}

// Corners 1..4 of element row e.
inline std::array<int, 4> quad(const State& st, int e) {
  const auto* r = st.model.elem_conn[std::size_t(e)];
  return {r[1], r[2], r[3], r[4]};
}
