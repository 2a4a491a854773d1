// The integral join of two exchanger bodies: trims, the shift by the pipe distance, the seam rows
// meeting, the join variants and the capacity refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/model_tables.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/forms.h"
#include "heatx/join_body.h"
#include "heatx/join_place.h"
#include "heatx/join_rows.h"
#include "heatx/join_state.h"
#include "heatx/join_store.h"
#include "join_fixture.h"
#include "platform/platform.h"
#include "script/queries.h"

namespace {

using namespace join_test;

constexpr std::int32_t kNmax = 5024;  // the largest number of the fixture

std::map<std::int32_t, int> non_body_properties(const State& st) {
  std::map<std::int32_t, int> out;
  for (std::int32_t p : properties(st))
    if (p != 3) ++out[p];
  return out;
}

TEST(JoinBody, SeamSearchesOfBothModels) {
  auto st = join_state();
  keep_and_capture(*st);
  // Right: the current model's seam is its smallest x, the imported model's its largest.
  EXPECT_EQ(heatx::define_i1(*st, true, -1), 1);
  EXPECT_EQ(heatx::define_i1(*st, true, 1), 5);
  EXPECT_EQ(heatx::define_i1(*st, true, -2), 1201);
  EXPECT_EQ(heatx::define_i1(*st, true, 2), 1205);
  EXPECT_EQ(heatx::define_i1(*st, false, -1), 1201);
  EXPECT_EQ(heatx::define_i1(*st, false, 2), 5);
  // Row offset: number 1205 (y 25) raised to the next multiple of the step 300.
  EXPECT_EQ(heatx::define_k_tai(*st, 1), 1500);
  EXPECT_DOUBLE_EQ(heatx::define_Ghaba(*st, true, 1), 10);
  EXPECT_DOUBLE_EQ(st->join.buffa_migi_x[1], 0);
  EXPECT_DOUBLE_EQ(st->join.buffa_hida_x[1], 40);
  EXPECT_DOUBLE_EQ(st->join.buffa_pipe_x[1], 40);
}

TEST(JoinBody, DirectJoinMeetsOnTheMiddleLine) {
  for (const char* mode : {"一体1", "一体a", "一体A"}) {
    auto st = join_state();
    keep_and_capture(*st);
    st->forms.form1_build.ComboBox10.set_text(mode);
    ASSERT_TRUE(heatx::Buffa_out_ittai(*st, true, 0)) << mode;
    // Pipe distance 30 on the right: the middle line at -15, the imported model shifted by
    // -(40 + 30).
    for (std::int32_t n = 1; n <= 5; ++n) EXPECT_NEAR(x_of(*st, n), -15, 1e-9) << mode << " " << n;
    EXPECT_NEAR(x_of(*st, 601 + kNmax), 20 - 70, 1e-9) << mode;
    EXPECT_TRUE(std::isnan(x_of(*st, 1201 + kNmax))) << mode << ": the imported seam merged into the current one";
    const std::map<std::int32_t, int> expect = {{1, 2}, {2, 2}, {5, 2}, {10, 4}, {40, 4}, {160, 4}, {190, 4}};
    EXPECT_EQ(non_body_properties(*st), expect) << mode;
    EXPECT_EQ(st->model.elem_count, 54) << mode;
    for (std::int32_t e = 1; e <= st->model.elem_count; ++e) EXPECT_EQ(st->model.elem_attr[std::size_t(e)][4], e);
  }
}

TEST(JoinBody, GapJoinBridgesThePipeDistance) {
  auto st = join_state();
  keep_and_capture(*st);
  ASSERT_TRUE(heatx::Buffa_out_ittai(*st, true, 0));
  EXPECT_NEAR(x_of(*st, 1), 0, 1e-9) << "the seam rows keep their x";
  EXPECT_NEAR(x_of(*st, 1201 + kNmax), -30, 1e-9);
  // The trims are those of the direct join; the band adds body elements between the seams.
  const std::map<std::int32_t, int> expect = {{1, 2}, {2, 2}, {5, 2}, {10, 4}, {40, 4}, {160, 4}, {190, 4}};
  EXPECT_EQ(non_body_properties(*st), expect);
  auto& m = st->model;
  int band = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    bool inside = true;
    for (int s = 1; s <= 4; ++s) {
      const double x = m.node_xyz[std::size_t(heatx::node_idx(*st, m.elem_conn[std::size_t(e)][s]))][1];
      inside = inside && x > -30.001 && x < 0.001;
    }
    band += inside && m.elem_attr[std::size_t(e)][1] == 3;
  }
  EXPECT_EQ(band, 4 * 7) << "four seam shells, seven band elements each";
  for (std::int32_t k = 1; k <= m.node_count; ++k) EXPECT_EQ(m.node_flag[std::size_t(k)][2], 1) << k;
}

TEST(JoinBody, LeftSideShiftsByTheCurrentPipeBand) {
  auto st = join_state();
  keep_and_capture(*st);
  st->forms.form1_build.ComboBox10.set_text("一体1");
  st->forms.form1_build.Edit43.set_text("not a number");
  ASSERT_TRUE(heatx::Buffa_out_ittai(*st, false, 0));
  // Pipe distance 40: the imported model shifted by 40 + 40, the middle line at 60.
  EXPECT_NEAR(x_of(*st, 601 + kNmax), 20 + 80, 1e-9);
  for (std::int32_t n = 1201; n <= 1205; ++n) EXPECT_NEAR(x_of(*st, n), 60, 1e-9) << n;
}

TEST(JoinBody, RestoreUndoesTheJoin) {
  auto st = join_state();
  keep_and_capture(*st);
  const Snapshot current = snap(*st);
  ASSERT_TRUE(heatx::Buffa_out_ittai(*st, true, 0));
  ASSERT_NE(snap(*st), current);
  heatx::elem_node_modoshi(*st);
  EXPECT_EQ(snap(*st), current) << first_difference(snap(*st), current);
}

TEST(JoinBody, RefusedOverTheCapacity) {
  auto st = join_state(80);
  keep_and_capture(*st);
  const Snapshot current = snap(*st);
  std::vector<std::int32_t> kept;
  for (std::int32_t k = 81; k <= 80 + 49; ++k) kept.push_back(st->model.node_num[std::size_t(k)]);
  st->plat.dialogs.shown.clear();
  EXPECT_FALSE(heatx::Buffa_out_ittai(*st, true, 0));
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text.rfind("エラー", 0), 0u) << st->plat.dialogs.shown[0].text;
  EXPECT_EQ(snap(*st), current) << first_difference(snap(*st), current);
  for (std::int32_t k = 81; k <= 80 + 49; ++k) EXPECT_EQ(st->model.node_num[std::size_t(k)], kept[std::size_t(k - 81)]);
  // Through the placement: refused as well.
  EXPECT_FALSE(heatx::Buffa_Out(*st, true, 0));
}

}  // namespace
