/*
 * Checks how app::Idou shifts the nodes numbered above a base along x, so that the added part
 * starts where the old part ends. A helper loads a small node list into a fresh state and returns
 * the moved x values for an exact comparison with a case table. The other tests fill the state
 * directly, for a node count beyond the tables and for the generation counter.
 */
#include "app/nastran_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/test_state.h"
#include "core/model_tables.h"

namespace {

struct Node {
  std::int32_t num;
  double x, y, z;
};

std::vector<double> place(const std::vector<Node>& nodes, std::int32_t base) {
  auto st = make_test_state(100, true);
  auto& m = st->model;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    // Table rows are filled from 1, so list entry 0 goes to row 1.
    const std::size_t i = k + 1;
    m.node_num[i] = nodes[k].num;
    m.node_xyz[i][1] = nodes[k].x;
    m.node_xyz[i][2] = nodes[k].y;
    m.node_xyz[i][3] = nodes[k].z;
  }
  m.node_count = static_cast<std::int32_t>(nodes.size());
  app::Idou(*st, base);
  std::vector<double> xs;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const std::size_t i = k + 1;
    EXPECT_EQ(m.node_xyz[i][2], nodes[k].y);
    EXPECT_EQ(m.node_xyz[i][3], nodes[k].z);
    xs.push_back(m.node_xyz[i][1]);
  }
  return xs;
}

TEST(Idou, AddedNodesMoveBesideTheOldModel) {
  struct Case {
    const char* what;
    std::vector<Node> nodes;
    std::int32_t base;
    // In the middle-node case the shift is 10 - 0 = 10: the x values 500 and -300 at y 50, between
    // the model's lower and upper edges, do not affect it.
    std::vector<double> want_x;
  } cases[] = {
      {"side by side",
       {{1, 0, 0, 0}, {2, 50, 10, 0}, {3, 0, 10, 0}, {4, 50, 0, 1}, {5, 0, 0, 0}, {6, 50, 10, 0}},
       4,
       {0, 50, 0, 50, 50, 100}},
      {"middle nodes do not count",
       {{1, 0, 0, 0}, {2, 10, 0, 0}, {3, 500, 50, 0}, {4, 0, 100, 0}, {5, 0, 0, 0}, {6, -300, 50, 0}},
       4,
       {0, 10, 500, 0, 10, -290}},
      // An old model above y 1000: the lower band reaches only to y 1004.
      {"high model",
       {{1, 100, 2000, 0}, {2, 70, 2998, 0}, {3, 900, 2500, 0}, {4, 5, 1003, 0}, {5, 20, 2500, 0}},
       3,
       {100, 70, 900, 70, 85}},
      {"no old node", {{1, 1500, 0, 0}, {2, 2000, 5, 0}}, 0, {-500, 0}},
      {"no added node", {{1, 1, 0, 0}, {2, 2, 5, 0}}, 2, {1, 2}},
      {"no node", {}, 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(place(c.nodes, c.base), c.want_x) << c.what;
}

TEST(Idou, CountBeyondTheTablesIsCut) {
  auto st = make_test_state(10, true);
  auto& m = st->model;
  const std::size_t rows = std::min(m.node_xyz.rows(), m.node_num.size());
  for (std::size_t i = 1; i < rows; ++i) {
    m.node_num[i] = static_cast<std::int32_t>(i);
    m.node_xyz[i][1] = 10.0 * static_cast<double>(i);
  }
  m.node_count = 1000000;
  app::Idou(*st, 0);
  // With base 0 there is no old node: the shift of -1010 is -1000, standing in for the old edge,
  // less the smallest added x, 10.
  EXPECT_EQ(m.node_xyz[1][1], -1000.0);
  EXPECT_EQ(m.node_xyz[rows - 1][1], 10.0 * static_cast<double>(rows - 1) - 1010.0);
}

}  // namespace

// The nearest-node index rebuilds only when the generation changes.
TEST(Idou, MovedNodesMakeTheNearestIndexStale) {
  auto st = make_test_state(10, true);
  auto& m = st->model;
  m.node_num[1] = 1;
  m.node_num[2] = 2;
  m.node_xyz[2][1] = 500.0;
  m.node_count = 2;
  const auto before = m.node_generation;
  app::Idou(*st, 1);
  EXPECT_EQ(m.node_xyz[2][1], 0.0);
  // Any change of the counter passes; its step is not fixed here.
  EXPECT_NE(m.node_generation, before);
}
