// The seam fills of a joined exchanger: gap band strips, their solids, gasket shells, the frame
// patch's guards and mirror, and the body-node line counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "heatx/join_rows.h"
#include "heatx/seam_fill.h"
#include "join_fixture.h"

namespace {

using namespace join_test;

const double* at(const State& st, std::int32_t n) { return st.model.node_xyz[std::size_t(heatx::node_idx(st, n))]; }

TEST(JoinSeam, LowerAndUpperSeamNodesBridgeAtTheirOwnHeights) {
  struct Case {
    bool migi;
    double first_strip_y;  // the right side exchanges the two nodes of a body shell
  } cases[] = {{true, 5}, {false, 0}};
  for (const auto& c : cases) {
    auto st = join_state();
    add_node(*st, 1, 0, 0, 0, 10);
    add_node(*st, 2, 0, 5, 0, 20);
    add_node(*st, 3, 10, 5, 0);
    add_node(*st, 4, 10, 0, 0);
    add_node(*st, 102, -30, 9, 0);  // the imported upper seam node: only its x counts
    add_elem(*st, {1, 2, 3, 4}, 3, 6);
    // j1 = j2 = 1, upper row offset 1 on both models, imported seam from 101.
    ASSERT_TRUE(heatx::Aida_sakusei(*st, 1, 1, 101, 101, 1, 1, c.migi, 0, 0));
    auto& m = st->model;
    ASSERT_EQ(m.node_count, 5 + 16);
    ASSERT_EQ(m.elem_count, 1 + 7);
    for (int s = 0; s <= 7; ++s) {
      const double* p = at(*st, 103 + s);
      EXPECT_NEAR(p[1], -30.0 * s / 7, 1e-12) << s;
      EXPECT_DOUBLE_EQ(p[2], c.first_strip_y) << s;
      EXPECT_DOUBLE_EQ(at(*st, 111 + s)[2], 5 - c.first_strip_y) << s;
      EXPECT_DOUBLE_EQ(m.node_vec[std::size_t(heatx::node_idx(*st, 103 + s))][4], c.first_strip_y == 5 ? 20 : 10);
    }
    for (std::int32_t e = 2; e <= 8; ++e) {
      const std::int32_t n = 111 + (e - 1);  // the second strip's node s = e - 1
      const std::int32_t* row = m.elem_conn[std::size_t(e)];
      EXPECT_EQ((std::vector<std::int32_t>{row[1], row[2], row[3], row[4], row[5]}),
                (std::vector<std::int32_t>{n - 8, n - 9, n - 1, n, 0}))
          << e;
      EXPECT_EQ(m.elem_attr[std::size_t(e)][1], 3);
      EXPECT_EQ(m.elem_attr[std::size_t(e)][2], 6);
      EXPECT_EQ(m.elem_attr[std::size_t(e)][4], e);
      EXPECT_DOUBLE_EQ(m.node_vec[std::size_t(e)][1], 100);
    }
  }
}

TEST(JoinSeam, SeamNodesOfOneRowBridgeToTheirCounterparts) {
  auto st = join_state();
  add_node(*st, 1, 0, 0, 0, 10);
  add_node(*st, 2, 0, 5, 0, 20);
  add_node(*st, 3, 10, 5, 0);
  add_node(*st, 4, 10, 0, 0);
  add_node(*st, 101, -30, 1, 0, 30);
  add_node(*st, 102, -30, 7, 0, 40);
  add_elem(*st, {1, 2, 3, 4}, 3);
  ASSERT_TRUE(heatx::Aida_sakusei(*st, 1, 2, 101, 102, 10, 10, false, 0, 0));
  // Left, the lower node at the top of the upper row (none: 0): exchanged, so node 2's strip
  // comes first and ends on its counterpart 102; the strips carry the mean values.
  EXPECT_DOUBLE_EQ(at(*st, 110)[1], -30);
  EXPECT_DOUBLE_EQ(at(*st, 110)[2], 7);
  EXPECT_DOUBLE_EQ(at(*st, 118)[2], 1);
  EXPECT_NEAR(at(*st, 106)[2], (5.0 * 4 + 7 * 3) / 7, 1e-12);
  EXPECT_DOUBLE_EQ(st->model.node_vec[std::size_t(heatx::node_idx(*st, 105))][4], 30);
  EXPECT_DOUBLE_EQ(st->model.node_vec[std::size_t(heatx::node_idx(*st, 113))][4], 20);
}

TEST(JoinSeam, SolidSeamElementsBecomeSolidsAndTheRunningTestStopsLaterOnes) {
  auto st = join_state();
  add_node(*st, 1000, 0, 50, 0);   // current upper seam node: xa = 0
  add_node(*st, 2000, -30, 0, 0);  // imported one: xb = -30
  std::int32_t n = 1;
  for (int k = 0; k < 2; ++k) {
    const double z = 2.0 * k;
    const std::int32_t b = n;
    for (double y : {0.0, 2.0})
      for (auto xz : {std::pair{0.0, z}, std::pair{0.0, z + 1}, std::pair{5.0, z + 1}, std::pair{5.0, z}})
        add_node(*st, n++, xz.first, y, xz.second);
    add_elem(*st, {b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7}, k == 0 ? 3 : 5);
  }
  ASSERT_TRUE(heatx::Aida_sakusei(*st, 1000, 1000, 2000, 2000, 0, 0, true, 0, 0));
  auto& m = st->model;
  ASSERT_EQ(m.elem_count, 2 + 7) << "only the first solid is bridged";
  for (std::int32_t e = 3; e <= 9; ++e) {
    EXPECT_EQ(m.elem_attr[std::size_t(e)][1], 3) << e;
    for (int s = 5; s <= 8; ++s) EXPECT_DOUBLE_EQ(at(*st, m.elem_conn[std::size_t(e)][s])[2], 2) << e << " " << s;
    for (int s = 1; s <= 4; ++s) EXPECT_DOUBLE_EQ(at(*st, m.elem_conn[std::size_t(e)][s])[2], 0) << e << " " << s;
  }
}

TEST(JoinSeam, FillsStopAtTheCapacity) {
  auto st = join_state(20);
  for (std::int32_t k = 1; k <= 4; ++k) add_node(*st, k, k > 2 ? 10 : 0, k == 2 || k == 3 ? 5 : 0, 0);
  add_node(*st, 102, -30, 9, 0);
  add_elem(*st, {1, 2, 3, 4}, 3);
  EXPECT_FALSE(heatx::Aida_sakusei(*st, 1, 1, 101, 101, 1, 1, true, 0, 0));
  EXPECT_LT(st->model.node_count, 20);
  EXPECT_LT(st->model.elem_count, 20);
}

TEST(JoinSeam, GasketShellOnAFreeSolidFace) {
  struct Case {
    bool on_body;  // the solid's bottom corners are body-shell corners
    int shells;
  } cases[] = {{false, 1}, {true, 0}};
  for (const auto& c : cases) {
    auto st = join_state();
    // Body shells: the lowest at y 0 spans z -5..15, the one between y 2 and 12 spans z 0..10.
    add_node(*st, 1, 0, 0, -5), add_node(*st, 2, 10, 0, -5), add_node(*st, 3, 10, 0, 15), add_node(*st, 4, 0, 0, 15);
    add_node(*st, 5, 0, 5, 0), add_node(*st, 6, 10, 5, 0), add_node(*st, 7, 10, 10, 10), add_node(*st, 8, 0, 10, 10);
    add_elem(*st, {1, 2, 3, 4}, 3);
    add_elem(*st, {5, 6, 7, 8}, 3);
    const std::int32_t bottom[4] = {11, 12, 13, 14};
    add_node(*st, 11, 1, 0, -4), add_node(*st, 12, 4, 0, -4), add_node(*st, 13, 4, 0, -1), add_node(*st, 14, 1, 0, -1);
    add_node(*st, 15, 1, 1, -4), add_node(*st, 16, 4, 1, -4), add_node(*st, 17, 4, 1, -1), add_node(*st, 18, 1, 1, -1);
    add_elem(*st, {11, 12, 13, 14, 15, 16, 17, 18}, 20);
    if (c.on_body) add_elem(*st, {11, 12, 13, 14}, 3);
    const std::int32_t before = st->model.elem_count;
    ASSERT_TRUE(heatx::pakkin_to_dou(*st, 0, 10, 0));
    ASSERT_EQ(st->model.elem_count - before, c.shells);
    if (c.shells) {
      const std::int32_t* row = st->model.elem_conn[std::size_t(before + 1)];
      EXPECT_EQ((std::vector<std::int32_t>{row[1], row[2], row[3], row[4]}),
                (std::vector<std::int32_t>{bottom[3], bottom[2], bottom[1], bottom[0]}));
      EXPECT_EQ(st->model.elem_attr[std::size_t(before + 1)][1], 3);
    }
  }
}

// The mirror of the frame patch: the nodes from the given index again at the body's middle z,
// numbered on past the largest number, and the shells from the given index again on them with
// their corners reversed; the coordinate range is left at the body's z range.
TEST(JoinSeam, MirrorAboutTheBodysMiddle) {
  auto st = join_state();
  // The body: z 0..20, middle 10.
  add_node(*st, 1, 0, 0, 0), add_node(*st, 2, 10, 0, 0), add_node(*st, 3, 10, 0, 20), add_node(*st, 4, 0, 0, 20);
  add_elem(*st, {1, 2, 3, 4}, 3);
  // What is mirrored: a frame shell at z 2..4 (nodes 11-14, values kept with their nodes).
  add_node(*st, 11, 0, 1, 2, 7), add_node(*st, 12, 5, 1, 2, 7), add_node(*st, 13, 5, 1, 4, 8), add_node(*st, 14, 0, 1, 4, 8);
  add_elem(*st, {11, 12, 13, 14}, 3);
  const std::int32_t n0 = st->model.node_count, e0 = st->model.elem_count;
  st->mesh.sel.range_min = -99, st->mesh.sel.range_max = 99;
  ASSERT_TRUE(heatx::Set_taishou(*st, 5, 2));
  ASSERT_EQ(st->model.node_count, n0 + 4);
  ASSERT_EQ(st->model.elem_count, e0 + 1);
  // Node 11 + k comes again as 15 + k: the offset is the largest number 14 less the first
  // mirrored number 11, plus 1.
  const double z_of[4] = {18, 18, 16, 16};
  for (std::int32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const double* p = at(*st, 15 + k);
    EXPECT_DOUBLE_EQ(p[1], at(*st, 11 + k)[1]);
    EXPECT_DOUBLE_EQ(p[2], 1);
    EXPECT_DOUBLE_EQ(p[3], z_of[k]);
  }
  const std::int32_t* row = st->model.elem_conn[std::size_t(e0 + 1)];
  EXPECT_EQ((std::vector<std::int32_t>{row[1], row[2], row[3], row[4], row[5]}), (std::vector<std::int32_t>{18, 17, 16, 15, 0}));
  EXPECT_EQ(st->model.elem_attr[std::size_t(e0 + 1)][1], 3);
  EXPECT_EQ(st->model.elem_attr[std::size_t(e0 + 1)][4], e0 + 1);
  EXPECT_DOUBLE_EQ(st->mesh.sel.range_min, 0);
  EXPECT_DOUBLE_EQ(st->mesh.sel.range_max, 20);
}

TEST(JoinSeam, LineCountsAndExtremes) {
  auto st = join_state();
  for (std::int32_t k = 0; k < 4; ++k) add_node(*st, k + 1, 5, 0, -1.0 - k);
  add_node(*st, 9, 6, 0, 0.5);
  add_elem(*st, {1, 2, 3, 4}, 3);
  add_elem(*st, {9, 1, 2, 3}, 3);
  EXPECT_EQ(heatx::count_num_Z(*st, 5, 0, -2), 3) << "z below -2 + tolerance";
  EXPECT_EQ(heatx::count_num_Z(*st, 5, 0, 0.5), 0) << "nothing counts for 0 <= zz <= 1";
  EXPECT_EQ(heatx::Select_Line_z(*st, 5, 0, -2.5, 2), 2);
  EXPECT_DOUBLE_EQ(heatx::mat_xyzmax(*st, -3, 3), -4);
  EXPECT_DOUBLE_EQ(heatx::mat_xyzmax(*st, 3, 1), 6);
  // The frame patch needs a bottom edge near the middle line spanning at most 5 in z.
  const std::int32_t n = st->model.node_count, e = st->model.elem_count;
  EXPECT_TRUE(heatx::Dfr_shuusei(*st, 5));
  EXPECT_EQ(st->model.node_count, n);
  EXPECT_EQ(st->model.elem_count, e);
}

}  // namespace
