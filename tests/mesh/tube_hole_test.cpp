// The tube-hole outline command on a plate of quadrilateral shells with holes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/model_tables.h"
#include "core/state.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

constexpr int kNx = 6, kNy = 4;  // cells
int id(int i, int j) { return 1 + i + (kNx + 1) * j; }

// Nodes of a 6 x 4 unit grid at z = 0 (node `lifted` raised by dz), a shell on every cell but
// the holes, in cell order.
std::string plate(const std::set<std::pair<int, int>>& holes, int lifted = 0, double dz = 0) {
  std::string s;
  for (int j = 0; j <= kNy; ++j)
    for (int i = 0; i <= kNx; ++i)
      s += "node," + std::to_string(id(i, j)) + "," + std::to_string(i) + "," + std::to_string(j) + "," +
           (id(i, j) == lifted ? std::to_string(dz) : "0") + "\n";
  for (int j = 0; j < kNy; ++j)
    for (int i = 0; i < kNx; ++i)
      if (!holes.count({i, j}))
        s += "elem," + std::to_string(id(i, j)) + "," + std::to_string(id(i + 1, j)) + "," +
             std::to_string(id(i + 1, j + 1)) + "," + std::to_string(id(i, j + 1)) + "\n";
  return s;
}

// Row of the shell on cell (i, j) when the cells in `holes` have none.
int row_of(int i, int j, const std::set<std::pair<int, int>>& holes) {
  int r = 0;
  for (int jj = 0; jj < kNy; ++jj)
    for (int ii = 0; ii < kNx; ++ii) {
      if (holes.count({ii, jj})) continue;
      ++r;
      if (ii == i && jj == j) return r;
    }
  return 0;
}

TEST(TubeHole, EachHoleGetsItsLevelAndOneStubPerEdge) {
  const std::set<std::pair<int, int>> holes{{1, 1}, {4, 2}};
  auto st = make_test_state();
  run_script(*st, plate(holes) + "elemsel,all\n管の開口\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto& m = st->model;
  const int shells = kNx * kNy - 2;
  ASSERT_EQ(m.elem_count, shells + 8);
  ASSERT_EQ(m.node_count, (kNx + 1) * (kNy + 1) + 16);
  const int base_prop = m.elem_attr[std::size_t(row_of(0, 0, holes))][1];
  // The hole further in +x is the first: 99; the other 98. Shells away from the holes keep theirs.
  for (auto [cell, level] : {std::pair{std::pair{3, 2}, 99}, {{5, 2}, 99}, {{4, 1}, 99}, {{4, 3}, 99},
                             {{0, 1}, 98}, {{2, 1}, 98}, {{1, 0}, 98}, {{1, 2}, 98}})
    EXPECT_EQ(m.elem_attr[std::size_t(row_of(cell.first, cell.second, holes))][1], base_prop == 1 ? level : base_prop)
        << cell.first << "," << cell.second;
  EXPECT_EQ(m.elem_attr[std::size_t(row_of(0, 0, holes))][1], base_prop);
  // Stubs: property 101, type 2, four corners; two own nodes raised by 3 above the edge's nodes.
  std::set<int> stub_nodes;
  for (int e = shells + 1; e <= m.elem_count; ++e) {
    const auto* c = m.elem_conn[std::size_t(e)];
    EXPECT_EQ(m.elem_attr[std::size_t(e)][1], 101);
    EXPECT_EQ(m.elem_attr[std::size_t(e)][3], 2);
    EXPECT_EQ(c[5], 0);
    for (int s : {3, 4}) {
      EXPECT_TRUE(stub_nodes.insert(c[s]).second) << "stub node shared: " << c[s];
      const int below = c[s == 3 ? 2 : 1];
      int k = 0, kb = 0;
      for (int n = 1; n <= m.node_count; ++n) {
        if (m.node_num[std::size_t(n)] == c[s]) k = n;
        if (m.node_num[std::size_t(n)] == below) kb = n;
      }
      ASSERT_GT(k, 0);
      EXPECT_EQ(m.node_xyz[std::size_t(k)][3], 3.0);
      EXPECT_EQ(m.node_xyz[std::size_t(k)][1], m.node_xyz[std::size_t(kb)][1]);
      EXPECT_EQ(m.node_xyz[std::size_t(k)][2], m.node_xyz[std::size_t(kb)][2]);
    }
  }
  EXPECT_EQ(*stub_nodes.begin(), (kNx + 1) * (kNy + 1) + 1);
}

TEST(TubeHole, NoHoleOrNoLevelEdgeChangesNothing) {
  struct Case {
    const char* name;
    std::set<std::pair<int, int>> holes;
    int lifted;
    double dz;
    int stubs;
  } cases[] = {
      {"plate without holes", {}, 0, 0, 0},
      {"hole corner 5e-5 higher is level", {{1, 1}}, id(2, 2), 5e-5, 4},
  };
  for (const auto& c : cases) {
    auto st = make_test_state();
    run_script(*st, plate(c.holes, c.lifted, c.dz) + "管の開口\nend\n");
    ASSERT_FALSE(st->script_error) << c.name;
    EXPECT_EQ(st->model.elem_count, kNx * kNy - int(c.holes.size()) + c.stubs) << c.name;
  }
}

TEST(TubeHole, OpenChainsEndTheTurns) {
  // The hole's corner raised by 2e-4: its two edges are not level, the other two form an open
  // chain; the command ends and gives exactly those two edges their stubs.
  auto st = make_test_state();
  run_script(*st, plate({{1, 1}}, id(2, 2), 2e-4) + "管の開口\nend\n");
  ASSERT_FALSE(st->script_error);
  EXPECT_EQ(st->model.elem_count, kNx * kNy - 1 + 2);
}

}  // namespace
