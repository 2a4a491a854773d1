// Exchanger zones and bounds, and the gas temperature profiles of the side walls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "heatx/design_values.h"
#include "heatx/wall_temps.h"
#include "heatx/zones.h"
#include "qui_fixture.h"
#include "script/names.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

using namespace heatx_test;

TEST(Zones, PipeRowTemperatureRanks) {
  auto st = fresh_state();
  st->output_plan.title.qui_grp3_n = 4;
  const double v[] = {-5, 20, 20, 150};
  for (int j = 1; j <= 4; ++j) st->heatx.hx_row_tab[std::size_t(j)][19] = v[j - 1];
  EXPECT_DOUBLE_EQ(heatx::set_qondo(*st, 1, 3), -5);
  EXPECT_DOUBLE_EQ(heatx::set_qondo(*st, 2, 3), 20);
  EXPECT_DOUBLE_EQ(heatx::set_qondo(*st, 3, 3), 20);
  EXPECT_DOUBLE_EQ(heatx::set_qondo(*st, 0, 3), -200);
  EXPECT_DOUBLE_EQ(heatx::set_qondo(*st, 1, 4), -200);
}

TEST(Zones, ZoneWarning) {
  struct Case {
    double s1, s2;
    bool warn;
  } cases[] = {{0, 378, true}, {121, 379, false}, {116, 380, true}};
  for (const auto& c : cases) {
    auto st = fresh_state();
    heatx::qv(*st, 912) = -120;
    heatx::qv(*st, 916) = 380;
    run_script(*st, "変数,dd_z1_shoki," + std::to_string(c.s1) + "\n変数,dd_z2_shoki," + std::to_string(c.s2) + "\nend\n");
    const std::string w = heatx::keikoku_nenshou_ryouiki(*st);
    EXPECT_EQ(!w.empty(), c.warn) << c.s1;
    if (c.warn) { EXPECT_EQ(w.rfind("QV_Ovant計算の（非）燃焼域（前後）は120 380ですがQZ_Ovant の設定領域は ", 0), 0u) << w; }
  }
}

TEST(Zones, CaseExtentAndBody) {
  auto st = fresh_state();
  run_script(*st, "節点,1,0,-10,0\n節点,2,10,-10,0\n節点,3,10,5,0\n節点,4,0,5,0\nend\n");
  // One shell of property 3 on the four nodes.
  auto& m = st->model;
  m.elem_count = 1;
  for (int s = 1; s <= 10; ++s) m.elem_conn[1][s] = s <= 4 ? s : 0;
  m.elem_attr[1][0] = 4;
  m.elem_attr[1][1] = 3;
  EXPECT_DOUBLE_EQ(heatx::case_kenti_ymin(*st, 2, 3), heatx::case_kenti_ymin(*st, 2, 4));
  EXPECT_DOUBLE_EQ(heatx::case_kenti_ymin(*st, -2, 4), -10);
  EXPECT_DOUBLE_EQ(heatx::case_kenti_ymax(*st, 2, 100), -100000);
  EXPECT_TRUE(heatx::real_kenti(*st, 3, 4));
  EXPECT_FALSE(heatx::real_kenti(*st, 100, 100));
  st->mesh.xyz_work[1] = 77;
  heatx::define_case_kado(*st);
  EXPECT_DOUBLE_EQ(st->mesh.xyz_work[1], 77);  // no case: the slots keep what they held
  EXPECT_DOUBLE_EQ(heatx::elem_xyz(*st, 1, 1), 5);
}

TEST(Zones, WallRowZone) {
  auto st = fresh_state();
  // One side-wall row of 2 x 30 two-node elements: element i joins nodes i and i + 1000.
  auto& m = st->model;
  for (std::int32_t i = 1; i <= 60; ++i) {
    for (std::int32_t n : {i, i + 1000}) {
      const std::int32_t k = ++m.node_count;
      m.node_num[std::size_t(k)] = n;
      m.node_num_to_idx[std::size_t(n)] = k;
    }
    const std::int32_t e = ++m.elem_count;
    m.elem_conn[std::size_t(e)][1] = i;
    m.elem_conn[std::size_t(e)][2] = i + 1000;
  }
  st->output_plan.out_plan_counts[0] = 1;
  for (std::int32_t i = 5; i <= 12; ++i) {
    m.out_group_member[1][std::size_t(m.node_num_to_idx[std::size_t(i)])] = 1;
    m.out_group_member[1][std::size_t(m.node_num_to_idx[std::size_t(i + 1000)])] = 1;
  }
  heatx::define_nenshou_ryouiki_18(*st, 30, 0, 2);
  EXPECT_DOUBLE_EQ(st->mesh.xyz_work[1], 5);
  EXPECT_DOUBLE_EQ(st->mesh.xyz_work[2], 12);
  EXPECT_DOUBLE_EQ(st->mesh.xyz_work[3], 1);
}

// The small exchanger's wall grids: side 8 of 2 rows by 3 columns, values 227 everywhere.
TEST(WallTemps, NearWallAndCoarseProfiles) {
  auto st = fresh_state();
  ASSERT_TRUE(read_small(*st, test_temp_dir("walltemps")));
  auto& t = st->heatx;
  // Column values 100, 200, 300 in rows 1 and 2 of side 8 (column 1 farthest from the wall).
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) t.blk_grid(i, j, 8)[0] = float(100 * j);
  heatx::Define_kabe_ondo_r(*st, 0);  // on the wall: the last column
  const auto& s8 = t.kondo[0];
  EXPECT_EQ(s8.count, 2);
  EXPECT_FLOAT_EQ(s8.temp[2], 300);
  heatx::Define_kabe_ondo_r(*st, 4.2);  // the inner line: column 1
  EXPECT_FLOAT_EQ(t.kondo[0].temp[2], 100);
  // Three columns: the inner point two thirds of the way to the wall (ratio 0.5).
  const double xL = -(100 - 2 * 20) / 2.0;
  EXPECT_NEAR(t.kondo[0].grid[1 * 4 + 2][0], xL + 4.2 - 4.2 * 2 / 3, 1e-9);
  // Lookups: below the first row the first, above the last the last.
  EXPECT_FLOAT_EQ(float(heatx::define_Kondo_hida_x(*st, -1e6)), t.kondo[0].temp[1]);
  EXPECT_FLOAT_EQ(float(heatx::define_Kondo_hida_x(*st, 1e6)), t.kondo[0].temp[2]);
  // Beyond the near-wall grid the coarse grid (227) is used.
  heatx::Define_kabe_ondo_r(*st, 10);
  EXPECT_NEAR(t.kondo[0].temp[2], 227, 0.01);
}

TEST(WallTemps, SideByNodeOne) {
  auto st = fresh_state();
  auto& t = st->heatx;
  t.kondo[0].count = t.kondo[1].count = 1;
  t.kondo[0].temp = {0, 80};
  t.kondo[1].temp = {0, 90};
  t.kondo[0].height = t.kondo[1].height = {0, 0};
  EXPECT_DOUBLE_EQ(heatx::define_Kondo_hida(*st, 5), 90);  // no node 1: x = 0, side 9
  EXPECT_DOUBLE_EQ(heatx::define_Kondo_migi(*st, 5), 80);
  run_script(*st, "節点,1,-5,0,0\nend\n");
  EXPECT_DOUBLE_EQ(heatx::define_Kondo_hida(*st, 5), 80);
  EXPECT_DOUBLE_EQ(heatx::define_Kondo_migi(*st, 5), 90);
}

}  // namespace
