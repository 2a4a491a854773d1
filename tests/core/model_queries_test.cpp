/*
 * Tests the read-only questions asked of a model: the extent of selected nodes along a coordinate,
 * the centre of an element, and the nearest node in space or in a cylindrical band. Each test
 * fills a small model by hand and compares with values that can be worked out on paper. Nodes are
 * found by row, so the expected results are row indices, not node numbers.
 */
#include "core/model_queries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/model_tables.h"
#include "support/test_state.h"

namespace {

// The state owns the tables and m only refers to them, so st has to be declared, and thereby
// initialised, first.
struct Model {
  std::unique_ptr<State> st = make_test_state(50);
  core::ModelTables& m = st->model;
  // Appends node `number` at (x, y, z), selected or not.
  void node(std::int32_t number, double x, double y, double z, bool selected = true) {
    // Raised before use, so the first node gets row 1 and 0 remains free to mean no row.
    const std::int32_t idx = ++m.node_count;
    m.node_xyz[std::size_t(idx)][1] = x;
    m.node_xyz[std::size_t(idx)][2] = y;
    m.node_xyz[std::size_t(idx)][3] = z;
    m.node_num[std::size_t(idx)] = number;
    m.node_flag[std::size_t(idx)][2] = selected ? 1 : 0;
    m.node_num_to_idx[std::size_t(number)] = idx;
  }
};

const core::coord_sys_rec kGlobal{0, 0, 0, 0, 0, 0, 0};

TEST(ModelQueries, ExtentCountsSelectedNodesAtOrAboveTheBase) {
  Model t;
  t.node(1, 5.0, 0.0, 0.0);           // below the base
  t.node(10, -2.0, 1.0, 0.0);
  t.node(11, 100.0, 0.0, 0.0, false);  // not selected
  t.node(12, 3.0, -4.0, 7.0);
  // Base 10 leaves out number 1 with x = 5, and number 11 is not selected, so -2 and 3 remain. The
  // last row counted is 4, which holds number 12.
  const core::CoordExtent x = core::coordinate_extent(t.m, 10, kGlobal, 1);
  EXPECT_EQ(x.largest, 3.0);
  EXPECT_EQ(x.smallest, -2.0);
  EXPECT_EQ(x.last, 4);
  EXPECT_EQ(core::coordinate_extent(t.m, 13, kGlobal, 1).last, 0);
  // In a cylindrical system the radius and the angle are measured.
  const core::coord_sys_rec cyl{11, 0, 0, 0, 0, 0, 0};
  // Node 12 at (3, -4) has radius 5 and node 10 at (-2, 1) has the square root of 5. Node 10 has
  // the larger angle, about 153.4 degrees against -53.1.
  const core::CoordExtent r = core::coordinate_extent(t.m, 10, cyl, 1);
  EXPECT_NEAR(r.largest, 5.0, 1e-12);
  EXPECT_NEAR(r.smallest, std::sqrt(5.0), 1e-12);
  const core::CoordExtent th = core::coordinate_extent(t.m, 10, cyl, 2);
  EXPECT_NEAR(th.largest, std::atan2(1.0, -2.0) * 180.0 / 3.141592653589793, 1e-12);
}

TEST(ModelQueries, ElementCentreAveragesTheCorners) {
  Model t;
  t.node(1, 0, 0, 0);
  t.node(2, 2, 0, 0);
  t.node(3, 2, 4, 0);
  t.node(4, 0, 4, 6);
  t.m.elem_count = 2;
  std::int32_t* quad = t.m.elem_conn[1];
  quad[1] = 1, quad[2] = 2, quad[3] = 3, quad[4] = 4;
  // Sums over four corners: x 4 / 4 = 1, y 8 / 4 = 2, z 6 / 4 = 1.5.
  EXPECT_DOUBLE_EQ(core::element_centre(t.m, 1, 1), 1.0);
  EXPECT_DOUBLE_EQ(core::element_centre(t.m, 1, 2), 2.0);
  EXPECT_DOUBLE_EQ(core::element_centre(t.m, 1, 3), 1.5);
  // A beam; a corner without a node row adds nothing but still divides.
  std::int32_t* beam = t.m.elem_conn[2];
  beam[1] = 2, beam[2] = 40;
  EXPECT_DOUBLE_EQ(core::element_centre(t.m, 2, 1), 1.0);
  // An axis of 0, element 0 and an element far past the count give 0.
  EXPECT_EQ(core::element_centre(t.m, 1, 0), 0.0);
  EXPECT_EQ(core::element_centre(t.m, 0, 1), 0.0);
  EXPECT_EQ(core::element_centre(t.m, 100000, 1), 0.0);
}

TEST(ModelQueries, NearestNodeWithinTheSearchRadius) {
  Model t;
  EXPECT_EQ(core::nearest_node(t.m, 0, 0, 0), core::kNoNodeFound);
  t.node(7, 1, 1, 1);
  t.node(8, 1, 1, 1);  // equal distance: the first row wins
  t.node(9, 3, 0, 0);
  EXPECT_EQ(core::nearest_node(t.m, 1.1, 1, 1), 1);
  EXPECT_EQ(core::nearest_node(t.m, 2.9, 0, 0.1), 3);
  // The closest node is at x = 3, and 397 squared is 157609, beyond the limit.
  EXPECT_EQ(core::nearest_node(t.m, 400, 0, 0), core::kNoNodeFound);  // squared distance >= 100000
}

TEST(ModelQueries, NearestNodeInACylindricalBand) {
  Model t;
  const core::coord_sys_rec cyl{11, 1, 1, 0, 0, 0, 0};
  t.node(1, 1 + 5, 1, 0);      // r 5, theta 0
  t.node(2, 1, 1 + 5, 2);      // r 5, theta 90, z 2
  t.node(3, 1, 1 + 8, 2);      // r 8: outside the band
  EXPECT_EQ(core::nearest_node_cylindrical(t.m, cyl, 5.0, 80.0, 2.0), 2);
  EXPECT_EQ(core::nearest_node_cylindrical(t.m, cyl, 5.2, 10.0, 0.0), 1);
  // Radius 7.5 is 0.5 from row 3 and finds it, while radius 20 below is 12 from the nearest node
  // and finds none.
  EXPECT_EQ(core::nearest_node_cylindrical(t.m, cyl, 7.5, 90.0, 2.0), 3);
  EXPECT_EQ(core::nearest_node_cylindrical(t.m, cyl, 20.0, 90.0, 2.0), core::kNoNodeFound);
}

}  // namespace
