// The heat-absorbing pipe command, its correction form and the section geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "heatx/design_values.h"
#include "heatx/pipe_command.h"
#include "qui_fixture.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

using namespace heatx_test;

// Design data with an elliptic row 1 (minor 5, major 7) and row 2 (6, 8).
std::unique_ptr<State> elliptic() {
  // The entries hold full diameters: 14 and 948 for row 1, 26 and 949 for row 2. The section
  // functions halve them, so 10 and 14 become the semi-axes 5 and 7.
  auto st = fresh_state();
  st->post.Qv_data_on = true;
  heatx::qv(*st, 14) = 10;
  heatx::qv(*st, 948) = 14;
  heatx::qv(*st, 26) = 12;
  heatx::qv(*st, 949) = 16;
  return st;
}

std::array<double, 3> xyz(const State& st, std::int32_t num) {
  // Node numbers are not row indexes, so the lookup table is needed first. Coordinates sit in
  // slots 1 to 3, and the number must belong to a node that exists.
  const auto* p = st.model.node_xyz[std::size_t(st.model.node_num_to_idx[std::size_t(num)])];
  return {p[1], p[2], p[3]};
}

TEST(PipeSections, SemiAxes) {
  auto st = elliptic();
  EXPECT_DOUBLE_EQ(heatx::define_tankei(*st, 1), 5);
  EXPECT_DOUBLE_EQ(heatx::define_choukei(*st, 1), 7);
  // A negative row number selects the same row as its positive form; here row 2 gives 16 / 2 = 8.
  EXPECT_DOUBLE_EQ(heatx::define_choukei(*st, -2), 8);
  heatx::qv(*st, 948) = 8;  // below 10: the minor semi-axis
  EXPECT_DOUBLE_EQ(heatx::define_choukei(*st, 1), 5);
  heatx::qv(*st, 948) = 12;
  EXPECT_DOUBLE_EQ(heatx::define_choukei(*st, 1), 6);
  // The design fin thickness widens a negated row of new data.
  heatx::qv(*st, 290) = -0.5;
  heatx::qv(*st, 2) = 2.96;
  // The negated row adds the size of the -0.5 entry, 5 + 0.5 = 5.5, while the positive row below
  // keeps the plain 5.
  EXPECT_DOUBLE_EQ(heatx::define_tankei(*st, -1), 5.5);
  EXPECT_DOUBLE_EQ(heatx::define_tankei(*st, 1), 5);
  st->post.Qv_data_on = false;
  // Without design data the semi-axis is 0, which callers can take as the sign that there is no
  // section.
  EXPECT_DOUBLE_EQ(heatx::define_choukei(*st, 1), 0);
}

TEST(PipeSections, RingAnglesSplitThePerimeter) {
  // Semi-axes 5 and 5.01 are close enough to count as a circle, which gives even steps of pi/8
  // from 17 pi/16. Entries 17 and 18 go on past the full turn instead of returning to the first
  // values.
  const auto circle = heatx::daen_define2(true, 5, 5.01);
  for (int i = 1; i <= 18; ++i) EXPECT_DOUBLE_EQ(circle[std::size_t(i)], 17 * std::numbers::pi / 16 + (i - 1) * std::numbers::pi / 8);
  const auto e = heatx::daen_define2(true, 5, 7);
  // 16 arcs of equal length: the chord between neighbouring middles is about the same.
  auto pt = [&](int p) { return std::array<double, 2>{5 * std::sin(e[std::size_t(p)]), 7 * std::cos(e[std::size_t(p)])}; };
  for (int p = 1; p < 16; ++p) {
    const double d = std::hypot(pt(p + 1)[0] - pt(p)[0], pt(p + 1)[1] - pt(p)[1]);
    // The approximate perimeter is 2 pi sqrt(37) = 38.2, so one arc is about 2.39. The tolerance
    // of 0.1 covers both that approximation and the chord being shorter than its arc.
    EXPECT_NEAR(d, 2 * std::numbers::pi * std::sqrt((25 + 49) / 2.0) / 16, 0.1) << p;
  }
  // On an ellipse the last two entries repeat the first two exactly, so a range may run past
  // position 16 without wrapping.
  EXPECT_DOUBLE_EQ(e[17], e[1]);
  EXPECT_DOUBLE_EQ(e[18], e[2]);
}

TEST(PipeCommand, PlacesRingNodes) {
  auto st = elliptic();
  // Row 1, positions 15 to 18, first node 501, centre (100, 50) and z 3. Four positions give nodes
  // 501 to 504.
  run_script(*st, "吸熱管,1,15,18,501,,1,100,50,3\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto t = heatx::daen_define2(true, 5, 7);
  // Positions 15, 16, 1, 2 (17 and 18 repeat 1 and 2).
  const int pos[] = {15, 16, 1, 2};
  for (int j = 0; j < 4; ++j) {
    const auto p = xyz(*st, 501 + j);
    EXPECT_NEAR(p[0], 100 + 5 * std::sin(t[std::size_t(pos[j])]), 1e-12) << j;
    EXPECT_NEAR(p[1], 50 + 7 * std::cos(t[std::size_t(pos[j])]), 1e-12) << j;
    EXPECT_DOUBLE_EQ(p[2], 3);
  }
  EXPECT_TRUE(has_message(*st, "数=4 1 501("));
  EXPECT_TRUE(has_message(*st, ") 5,7 "));
}

// Row 0 lets the command choose the row from the y given, and y 12 leads to row 2. Rows outside
// the known ones and a first node of 0 stop the script, while a 5,5 pair at the end of the line is
// skipped with a message.
TEST(PipeCommand, RowChoiceAndRefusals) {
  struct Case {
    std::string line;
    const char* message;
    bool error;
  } cases[] = {
      {"吸熱管,1,1,4,501,,1,0,0,0,5,5", "処理を省略 5,5 ", false},
      {"吸熱管,3,1,4,501,,1,0,0,0", "エラー　1か２を設定します　下段が１　上段は２", true},
      {"吸熱管,1,1,4,0,,1,0,0,0", "エラー　kp　k1～k2　常に増分１を設定します nst=0 5,7 ", true},
      {"吸熱管,0,1,2,501,,1,0,12,0", "数=2 2 501(", false},  // row 2 from y 12
  };
  for (const auto& c : cases) {
    auto st = elliptic();
    run_script(*st, c.line + "\nend\n");
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << (messages(*st).empty() ? "" : messages(*st).back());
    EXPECT_EQ(st->script_error, c.error) << c.line;
  }
  // Without design data the command only reports.
  auto none = fresh_state();
  // Both semi-axes are 0 without design data, hence the "0,0" in the message and a model that
  // stays empty.
  run_script(*none, "吸熱管,1,1,4,501,,1,0,0,0\nend\n");
  EXPECT_TRUE(has_message(*none, "処理を省略 0,0 "));
  EXPECT_EQ(none->model.node_count, 0);
}

TEST(PipeCommand, CorrectionMovesRingNodes) {
  auto st = elliptic();
  std::string script;
  // The twenty nodes start on a straight line with x from 0 to 19, so finding them on the ellipse
  // proves that they were moved.
  for (int k = 0; k < 20; ++k) script += "節点," + std::to_string(601 + k) + "," + std::to_string(k) + ",0,0\n";
  run_script(*st, script + "吸熱管,601,620,1,0,0,,shu,,1\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  // Enlarged by 1: 6 and 8.
  const auto t = heatx::daen_define2(true, 6, 8);
  for (int j = 1; j <= 16; ++j) {
    const auto p = xyz(*st, 600 + j);
    bool on = false;
    // The ring is mirrored in x, hence the plus sign in the first term. Any of the 16 positions is
    // accepted, so the test does not fix where the numbering starts.
    for (int q = 1; q <= 16; ++q) on |= std::fabs(p[0] + 6 * std::sin(t[std::size_t(q)])) < 1e-9 && std::fabs(p[1] - 8 * std::cos(t[std::size_t(q)])) < 1e-9;
    EXPECT_TRUE(on) << j;
  }
  // A ring has 16 places, so node 17 falls on node 1's place and node 20 on node 4's.
  for (int j = 17; j <= 20; ++j) {
    EXPECT_EQ(xyz(*st, 600 + j)[0], xyz(*st, 600 + j - 16)[0]) << j;
    EXPECT_EQ(xyz(*st, 600 + j)[1], xyz(*st, 600 + j - 16)[1]) << j;
  }
  // No node: an information line, the run goes on.
  auto empty = elliptic();
  // None of these numbers exists, so the selection is empty and the command changes nothing.
  run_script(*empty, "吸熱管,601,610,1,0,0,,shu\nend\n");
  EXPECT_TRUE(has_message(*empty, "処理を実施しません　　選択点 = 0"));
  EXPECT_FALSE(empty->script_error);
  // More than 32 nodes.
  auto many = elliptic();
  // The model holds no nodes here, so it is the requested range of 40 numbers that is refused.
  run_script(*many, "吸熱管,1,40,1,0,0,,shu\nend\n");
  EXPECT_TRUE(has_message(*many, "吸熱パイプ作成エラー"));
}

TEST(PipeSections, BentRowPositions) {
  auto st = elliptic();
  heatx::qv(*st, 12) = 5;
  heatx::qv(*st, 13) = 20;
  heatx::qv(*st, 24) = 3;
  heatx::qv(*st, 25) = 20;
  // Pitches 20, 20: centred over 4 x 20, h = (80 - 40) / 2 = 20; d = sqrt(20^2 - 20^2) = 0.
  EXPECT_DOUBLE_EQ(heatx::define_upipe_xy(*st, 1, 1), 20);
  // Position 3 lies two pitches after the first: 20 + 2 x 20 = 60.
  EXPECT_DOUBLE_EQ(heatx::define_upipe_xy(*st, 3, 1), 60);
  heatx::qv(*st, 28) = 25;
  EXPECT_DOUBLE_EQ(heatx::define_upipe_xy(*st, 1, 2), 15);
  heatx::qv(*st, 24) = 11;
  // The returned position is ignored; an entry of 11 must give a message and stop the script.
  heatx::define_upipe_xy(*st, 1, 1);
  EXPECT_TRUE(has_message(*st, "10"));
  EXPECT_TRUE(st->script_error);
}

}  // namespace
