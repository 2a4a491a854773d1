// The sensor length panel: which node pairs count under each radio button, and the menu's guard.
#include <gtest/gtest.h>

#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/mesh_state.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "post/temperature_sensors.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_view.h"

namespace {

// Position and displacement of one node; the deformed place is their sum. The ends 10002 and 10006
// start (3, 4, 0) apart and finish (6, 8, 0) apart, so that pair grows from 5 to 10.
struct Node {
  std::int32_t num;
  double x, y, z, dx, dy, dz;
};

// Base 10001, code 0 (pair step 4), 11 front rows, two side fields: the front family starts with
// the pair (10002, 10006) and the side family with (10102, 10106) and (10118, 10122).
std::unique_ptr<State> sensor_model(const std::vector<Node>& nodes) {
  auto st = make_test_state(4000, true);
  auto& t = st->output_plan.title;
  t.title_jondo = 10001;
  t.title_jondo_code = 0;
  t.qui_pitch_num = 0;
  t.title_field3 = 8;
  auto& m = st->model;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    // Model rows count from 1, so entry k lands in row k + 1. The flag test names rows 1 to 6 in
    // the order of kNodes, so reordering that list changes what it expects.
    const std::size_t i = k + 1;
    const Node& n = nodes[k];
    m.node_num[i] = n.num;
    m.node_num_to_idx[std::size_t(n.num)] = std::int32_t(i);
    m.node_xyz[i][1] = n.x, m.node_xyz[i][2] = n.y, m.node_xyz[i][3] = n.z;
    m.node_vec[i][1] = n.dx, m.node_vec[i][2] = n.dy, m.node_vec[i][3] = n.dz;
    // Flagged beforehand, so the 0s expected for rows 5 and 6 can only come from Ondo_h clearing
    // them.
    m.node_flag[i][1] = 1;
  }
  m.node_count = std::int32_t(nodes.size());
  return st;
}

const std::vector<Node> kNodes = {
    {10002, 0, 0, 0, 0, 0, 0}, {10006, 3, 4, 0, 3, 4, 0},   // front: 5 long, 10 after
    {10102, 0, 0, 0, 0, 0, 0}, {10106, 0, 0, 2, 0, 0, 0},   // side: 2 long, unchanged
    {10118, 1, 1, 1, 0, 0, 0},                                // partner 10122 missing
    {500, 9, 9, 9, 0, 0, 0},                                  // not a sensor node
};

}  // namespace

// The rate comes from the summed lengths, not from averaging the families: both together are 5 + 2
// = 7 long and 5 + 0 = 5 longer, so 100 * 5 / 7 = 71.43, where the mean of 100 and 0 would be 50.
TEST(TemperatureSensors, RadioButtonsChooseTheFamilies) {
  struct Case {
    const char* what;
    bool front_only, side_only;
    const char *length, *elongation, *rate;
  } cases[] = {
      {"both", false, false, "7", "5", "71.4285714285714"},
      {"front and back", true, false, "5", "5", "100"},
      {"sides", false, true, "2", "0", "0"},
  };
  for (const auto& c : cases) {
    auto st = sensor_model(kNodes);
    auto& f1 = st->forms.form1_view;
    f1.RadioButton6.set_checked(c.front_only);
    f1.RadioButton7.set_checked(c.side_only);
    post::Ondo_h(*st);
    EXPECT_EQ(f1.Edit27.text(), c.length) << c.what;
    EXPECT_EQ(f1.Edit28.text(), c.elongation) << c.what;
    EXPECT_EQ(f1.Edit29.text(), c.rate) << c.what;
  }
}

// A node keeps its flag only when both ends of its pair exist. Row 5 (10118) loses it for want of
// 10122, and row 6 (500) belongs to no pair.
TEST(TemperatureSensors, OnlyMeasuredPairsAreMarked) {
  auto st = sensor_model(kNodes);
  post::Ondo_h(*st);
  const auto& flag = st->model.node_flag;
  EXPECT_EQ((std::vector<int>{flag[1][1], flag[2][1], flag[3][1], flag[4][1], flag[5][1], flag[6][1]}),
            (std::vector<int>{1, 1, 1, 1, 0, 0}));
}

// Without a pair the total length is 0 and cannot serve as a divisor, so the length reads "0"
// while the rate stays blank.
TEST(TemperatureSensors, NoPairLeavesTheRateEmpty) {
  auto st = sensor_model({{500, 0, 0, 0, 1, 1, 1}});
  post::Ondo_h(*st);
  EXPECT_EQ(st->forms.form1_view.Edit27.text(), "0");
  EXPECT_EQ(st->forms.form1_view.Edit29.text(), "");
}

TEST(TemperatureSensors, MenuShowsThePanelOnlyWithASensorBase) {
  auto st = sensor_model(kNodes);
  auto& f1 = st->forms;
  f1.form1_solver.a_panel.left = 40, f1.form1_solver.a_panel.top = 100, f1.form1_solver.a_panel.height = 60;
  f1.form1_view.Panel28.visible = false;
  // Set to the sides first, so the accepted click is seen to go back to RadioButton5; with the
  // sides still chosen the length would be 2 instead of 7.
  f1.form1_view.RadioButton7.set_checked(true);
  st->output_plan.title.title_jondo = 10000;
  post::osensClick(*st);
  EXPECT_FALSE(f1.form1_view.Panel28.visible);
  EXPECT_EQ(f1.form1_view.Edit27.text(), "");

  st->output_plan.title.title_jondo = 10001;
  post::osensClick(*st);
  EXPECT_TRUE(f1.form1_view.Panel28.visible);
  EXPECT_EQ(f1.form1_view.Panel28.left, 40);
  // Placed 2 below the lower edge of a_panel: 100 + 60 + 2.
  EXPECT_EQ(f1.form1_view.Panel28.top, 162);
  EXPECT_TRUE(f1.form1_view.RadioButton5.checked());
  EXPECT_FALSE(f1.form1_view.RadioButton7.checked());
  EXPECT_EQ(f1.form1_view.Edit27.text(), "7");
  EXPECT_EQ(st->mesh.sel.disp_mode, 2) << "the nodes are drawn with the measured ones marked";
}
