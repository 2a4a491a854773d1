// The node writer keeps the texts of coordinates it has formatted: a block with far more
// distinct values than it keeps, repeated values, signs of zero and values under the zero
// threshold must still give every line as the number formatters write it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "output/node_output.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/test_state.h"

namespace {

TEST(NodeOutput, EveryLineAsTheFormattersWriteItWhateverValuesRepeat) {
  constexpr std::int32_t kNodes = 12000;
  auto st = make_test_state(20000, true);
  st->plat.env.root = test_temp_dir("node_output_texts");
  std::filesystem::create_directories(st->plat.env.root + "/C");
  auto& m = st->model;
  auto& plan = st->output_plan;
  ASSERT_GT(m.node_xyz.rows(), std::size_t(kNodes));
  // x distinct for every node (more than the kept texts), y from a few values, z with both
  // zeros, tiny values under the threshold and large ones.
  auto z_of = [](std::int32_t k) {
    static const double kZ[] = {0.0, -0.0, 1e-9, -1e-9, 123456789.0, -2.5e-7, 1.0 / 3.0};
    return kZ[std::size_t(k) % 7];
  };
  for (std::int32_t k = 1; k <= kNodes; ++k) {
    m.node_num[std::size_t(k)] = 3 * k;
    double* r = m.node_xyz[std::size_t(k)];
    r[1] = k * 0.001 - 5.0;
    r[2] = (k % 5) * 0.25;
    r[3] = z_of(k);
    m.out_group_member[1][std::size_t(k)] = 1;
  }
  m.node_count = kNodes;
  output::size_description_tables(*st);
  plan.out_desc_rows[1] = kNodes;
  plan.out_plan_counts[0] = 1;
  plan.nout_format[1] = {"", ",", ",", ",", ","};
  plan.out_plan_counts[5] = 12;
  plan.out_plan_counts[6] = 2;
  plan.out_plan_counts[7] = 0;
  plan.keta_zero = 1e-8;
  plan.dim_scale = 1.0;

  platform::LineWriter deck;
  ASSERT_TRUE(deck.open(st->plat, "C:\\nodes.inp"));
  ASSERT_TRUE(output::Save_Node(*st, deck));
  ASSERT_TRUE(deck.commit());

  std::string expected;
  auto coord = [](double v) { return core::henkan_xxx_keta_e2(std::fabs(v) < 1e-8 ? 0.0 : v, 12, 2); };
  for (std::int32_t k = 1; k <= kNodes; ++k) {
    const double* r = m.node_xyz[std::size_t(k)];
    expected += core::henkan_nnn(3 * k) + "," + coord(r[1]) + "," + coord(r[2]) + "," + coord(r[3]) + ",\r\n";
  }
  std::ifstream in(st->plat.env.root + "/C/nodes.inp", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, expected);
}

// The zero threshold rounds the model itself: every node's small coordinates become 0, members
// of the block or not, and stay so after the save; without a threshold nothing changes. The
// dimension scale divides only the written value.
TEST(NodeOutput, ZeroThresholdRoundsTheModelAndTheScaleOnlyTheText) {
  struct Case {
    double zero;
    double x1, x1_after;      // node 1 (a member)
    double y2, y2_after;      // node 2 (no member)
  };
  const Case cases[] = {
      {1e-6, 3e-7, 0.0, -5e-7, 0.0},
      {0.0, 3e-7, 3e-7, -5e-7, -5e-7},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(100, true);
    st->plat.env.root = test_temp_dir("node_output_zero");
    std::filesystem::create_directories(st->plat.env.root + "/C");
    auto& m = st->model;
    auto& plan = st->output_plan;
    m.node_count = 2;
    m.node_num[1] = 1;
    m.node_num[2] = 2;
    m.node_xyz[1][1] = c.x1, m.node_xyz[1][2] = 2500.0, m.node_xyz[1][3] = 0.0;
    m.node_xyz[2][1] = 7.0, m.node_xyz[2][2] = c.y2, m.node_xyz[2][3] = 1.0;
    m.out_group_member[1][1] = 1;
    m.out_group_member[1][2] = 0;
    output::size_description_tables(*st);
    plan.out_desc_rows[1] = 2;
    plan.out_plan_counts[0] = 1;
    plan.nout_format[1] = {"", ",", ",", ",", ","};
    plan.out_plan_counts[5] = 12;
    plan.out_plan_counts[6] = 2;
    plan.out_plan_counts[7] = 0;
    plan.keta_zero = c.zero;
    plan.dim_scale = 1000.0;
    platform::LineWriter deck;
    ASSERT_TRUE(deck.open(st->plat, "C:\\zero.inp"));
    ASSERT_TRUE(output::Save_Node(*st, deck));
    ASSERT_TRUE(deck.commit());
    std::ifstream in(st->plat.env.root + "/C/zero.inp", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string expected = core::henkan_nnn(1) + "," + core::henkan_xxx_keta_e2(c.x1_after / 1000.0, 12, 2) + "," +
                                 core::henkan_xxx_keta_e2(2.5, 12, 2) + "," + core::henkan_xxx_keta_e2(0.0, 12, 2) + ",\r\n";
    EXPECT_EQ(written, expected) << c.zero;
    EXPECT_EQ(m.node_xyz[1][1], c.x1_after) << c.zero;
    EXPECT_EQ(m.node_xyz[1][2], 2500.0) << c.zero;
    EXPECT_EQ(m.node_xyz[2][2], c.y2_after) << c.zero;
    EXPECT_EQ(m.node_xyz[2][1], 7.0) << c.zero;
  }
}

}  // namespace
