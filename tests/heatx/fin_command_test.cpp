// The fin command on the small exchanger's design data: node numbers and steps, fin positions,
// tube walls, joint bricks, the checks made before anything is built, and the wall command.
#include <gtest/gtest.h>

#include <string>

#include "core/heatx_tables.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "heatx/design_values.h"
#include "heatx/fin_commands.h"
#include "qui_fixture.h"
#include "script/names.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

using namespace heatx_test;

// The small exchanger loaded: 3 tubes of row 3, 52 profile points, 2 fin elements, 4 fins.
std::unique_ptr<State> loaded(int capacity = 20000) {
  auto st = fresh_state(capacity);
  EXPECT_TRUE(read_small(*st, test_temp_dir("fin_qui")));
  return st;
}

std::int32_t index_of(const State& st, std::int32_t num) { return st.model.node_num_to_idx[std::size_t(num)]; }
double z_of(const State& st, std::int32_t num) { return st.model.node_xyz[std::size_t(index_of(st, num))][3]; }

std::array<std::int32_t, 9> slots(const State& st, std::int32_t e) {
  std::array<std::int32_t, 9> s{};
  for (int k = 1; k <= 8; ++k) s[std::size_t(k)] = st.model.elem_conn[std::size_t(e)][std::size_t(k)];
  return s;
}

const char* kFins = "フィン作成,,1001,,100,5,15,15,5";

TEST(FinCommand, BuildsFinsAndTubeWalls) {
  auto st = loaded();
  run_script(*st, std::string(kFins) + "\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto& m = st->model;
  const auto& t = st->heatx;
  // 4 fins of 52 points; node step 100 (the block of 52 rounded up).
  EXPECT_EQ(m.node_count, 4 * 52);
  EXPECT_EQ(st->output_plan.title.title_field2, 100);
  EXPECT_EQ(st->output_plan.title.title_node_k, 1001);
  EXPECT_EQ(st->output_plan.title.title_f8_a, 1);
  // Fin z: 5, 15, L - 15, L - 5.
  EXPECT_DOUBLE_EQ(z_of(*st, 1001), 5);
  EXPECT_DOUBLE_EQ(z_of(*st, 1101), 15);
  EXPECT_DOUBLE_EQ(z_of(*st, 1201), 85);
  EXPECT_DOUBLE_EQ(z_of(*st, 1352), 95);
  // 2 fin elements a fin, then 3 tubes of 16 shells in each of the 3 gaps.
  EXPECT_EQ(t.fin_elem_idx[11997], 1);
  EXPECT_EQ(t.fin_elem_idx[11992], 9);
  EXPECT_EQ(m.elem_count, 8 + 3 * 16 * 3);
  EXPECT_EQ(slots(*st, 1), (std::array<std::int32_t, 9>{0, 1049, 1050, 1051, 1052, 0, 0, 0, 0}));
  EXPECT_EQ(slots(*st, 3)[1], 1149);  // fin 2
  // Tube 1, ring 1, gap 1: fin 1 ring points 2, 1 and fin 2's.
  EXPECT_EQ(slots(*st, 9), (std::array<std::int32_t, 9>{0, 1002, 1102, 1101, 1001, 0, 0, 0, 0}));
  // Closing shell of tube 1, gap 1 (after 15 positions x 3 gaps).
  EXPECT_EQ(slots(*st, 9 + 45), (std::array<std::int32_t, 9>{0, 1001, 1101, 1116, 1016, 0, 0, 0, 0}));
  // Tube j takes property and material 10 + the inverse of its order item.
  EXPECT_EQ(m.elem_attr[9][1], 11);
  EXPECT_EQ(m.elem_attr[9 + 48][2], 12);
  EXPECT_EQ(m.elem_attr[9 + 96][1], 13);
  EXPECT_TRUE(has_message(*st, "１　フィン開始要素=1  パイプ開始要素=9  フィンメッシュ数＝2  フィン(節点)増分=100  フィン(節点)開始番号=1001ソルバー="));
}

TEST(FinCommand, NodeStepAndDivisions) {
  struct Case {
    std::int32_t points;
    const char* item9;
    std::int32_t f8a, step;
  } cases[] = {{300, "", 1, 400}, {299, "", 1, 300}, {52, "7", 4, 200}, {52, "-9", -4, 200}, {52, "2", 2, 200}};
  for (const auto& c : cases) {
    auto st = loaded();
    st->heatx.fin_prof_pts[3000].w[0] = float(c.points);
    run_script(*st, std::string(kFins) + "," + c.item9 + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.points << " " << c.item9 << ": " << messages(*st).back();
    EXPECT_EQ(st->output_plan.title.title_f8_a, c.f8a) << c.item9;
    EXPECT_EQ(st->output_plan.title.title_field2, c.step) << c.points << " " << c.item9;
    const std::int32_t D = std::abs(c.f8a);
    EXPECT_EQ(st->model.node_count, 4 * c.points + 3 * (D - 1) * 48) << c.item9;
    EXPECT_EQ(st->model.elem_count, 8 + 3 * 16 * 3 * D) << c.item9;
  }
}

TEST(FinCommand, IntermediateSectionsAndTwoFins) {
  auto st = loaded();
  run_script(*st, std::string(kFins) + ",2\nend\n");
  // Gap 1 is 10 long: its section at 5 + 10 / 2, numbered on after the fin's profile.
  EXPECT_DOUBLE_EQ(z_of(*st, 1000 + 52 + 1), 10);
  // Ring 1 of tube 1 in gap 1, segment 2: section 1 to fin 2.
  EXPECT_EQ(slots(*st, 9 + 1), (std::array<std::int32_t, 9>{0, 1054, 1202, 1201, 1053, 0, 0, 0, 0}));
  // Two fins: fin 1 at item 5, fin 2 at L - item 8.
  auto two = loaded();
  two->output_plan.title.title_field3 = 2;
  run_script(*two, std::string(kFins) + "\nend\n");
  ASSERT_FALSE(two->script_error);
  EXPECT_DOUBLE_EQ(z_of(*two, 1001), 5);
  EXPECT_DOUBLE_EQ(z_of(*two, 1101), 95);
}

TEST(FinCommand, JointBricksTrimmedByTemae) {
  auto st = loaded();
  st->heatx.qv_tube_counts[9] = 1;
  st->heatx.qv_line_counts[18] = 1;
  st->output_plan.title.qui_pitch_num = 1;  // U = 1: the column joins tubes 1 and 2
  run_script(*st, "変数,temae,0\n" + std::string(kFins) + ",3\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const std::int32_t walls = 8 + 3 * 16 * 3 * 3;
  // temae 0: segment 3 of gap 1, all of gap 2, segment 1 of gap 3.
  ASSERT_EQ(st->model.elem_count, walls + 1 + 3 + 1);
  const std::int32_t b = walls + 1;
  EXPECT_EQ(st->model.elem_attr[std::size_t(b)][1], 1005);
  EXPECT_EQ(st->model.elem_attr[std::size_t(b)][3], 2);
  EXPECT_EQ(st->model.elem_attr[std::size_t(b)][2], 13);  // the last tube wall's material
  // Step 200 (52 + 2 x 48 rounded up); section 2 of gap 1 starts at 1000 + 52 + 48.
  EXPECT_EQ(slots(*st, b), (std::array<std::int32_t, 9>{0, 1100 + 9, 1200 + 9, 1200 + 8, 1100 + 8, 1100 + 16 + 16, 1200 + 16 + 16,
                                                          1200 + 16 + 1, 1100 + 16 + 1}));
  // A negative division count makes one brick a gap, fin to fin.
  auto neg = loaded();
  neg->heatx.qv_tube_counts[9] = 1;
  neg->heatx.qv_line_counts[18] = 1;
  neg->output_plan.title.qui_pitch_num = 1;
  run_script(*neg, "変数,temae,5\n" + std::string(kFins) + ",-2\nend\n");
  ASSERT_FALSE(neg->script_error);
  EXPECT_EQ(neg->model.elem_count, 8 + 3 * 16 * 3 * 2 + 3);
}

TEST(FinCommand, RefusesBeforeMakingAnything) {
  struct Case {
    const char* name;
    void (*setup)(State&);
    std::string line;
    const char* message;
  } cases[] = {
      {"200 fins", [](State& s) { s.output_plan.title.title_field3 = 200; }, kFins, "エラー　フィン枚数が多過ぎます。２００枚以下設定して下さい。"},
      {"1 fin", [](State& s) { s.output_plan.title.title_field3 = 1; }, kFins, "２枚未満"},
      {"item 9 = 0", [](State&) {}, std::string(kFins) + ",0", "９番目"},
      {"node clash", [](State&) {}, "節点,1101,0,0,0\n" + std::string(kFins), "1101"},
      {"brick tube missing", [](State& s) { s.heatx.qv_tube_counts[9] = 1; }, kFins, "継手ブロック列 1"},
      {"capacity", [](State& s) { s.output_plan.title.title_field3 = 100; }, kFins, "モデル容量を超えます"},
      {"node numbers", [](State& s) { s.output_plan.title.title_field3 = 150; }, kFins, "最大節点番号 11999 を超えます"},
  };
  for (const auto& c : cases) {
    auto st = loaded(4000);
    c.setup(*st);
    run_script(*st, c.line + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.name;
    EXPECT_TRUE(has_message(*st, c.message)) << c.name << ": " << (messages(*st).empty() ? "" : messages(*st).back());
    EXPECT_EQ(st->model.elem_count, 0) << c.name;
    EXPECT_LE(st->model.node_count, 1) << c.name;
  }
}

TEST(FinCommand, NothingWithoutDesignData) {
  auto st = fresh_state();
  run_script(*st, std::string(kFins) + "\nフィン壁設定\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(st->model.node_count, 0);
}

TEST(FinWallCommand, WallPointsIntoTheDeclaredArrays) {
  auto st = loaded();
  auto& t = st->heatx;
  // Points 49..52 on the walls x = -30 and 70 between the wall heights 5 and 40; point 50 off.
  t.fin_prof_pts[49].w = {-30, 10, 0, 0, 0, 0};
  t.fin_prof_pts[50].w = {70, 10, 0, 0, 0, 0};
  t.fin_prof_pts[51].w = {70, 30, 0, 0, 0, 0};
  t.fin_prof_pts[52].w = {-30, 20, 0, 0, 0, 0};
  t.fin_prof_flag[50] = 1;
  t.fin_prof_flag[51] = 0;
  run_script(*st, "配列定義,kabe_y1,50\n配列定義,KABE_X2,50\nフィン壁設定\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(t.kabe_y1_list[50], 2);
  EXPECT_EQ(t.kabe_y1_list[1], 10);
  EXPECT_EQ(t.kabe_y1_list[2], 20);
  EXPECT_EQ(t.kabe_y2_list[50], 1);  // the switched-off point 50 is left out
  EXPECT_EQ(t.kabe_x2_list[1], 70);
  const auto& names = st->script.names;
  const std::int32_t y1 = names.script_array_names.find("kabe_y1", names.script_array_count);
  const std::int32_t x2 = names.script_array_names.find("kabe_x2", names.script_array_count);
  ASSERT_GT(y1, 0);
  ASSERT_GT(x2, 0);
  EXPECT_EQ(names.script_array_values[std::size_t(y1)][2], 20);
  EXPECT_EQ(names.script_array_values[std::size_t(y1)][50], 2);
  EXPECT_EQ(names.script_array_values[std::size_t(x2)][1], 70);
}

}  // namespace
