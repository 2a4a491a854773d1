// The reset before a run, the reduced reset of a PrePost script and the end of every run.
#include <gtest/gtest.h>

#include <string>

#include "app/state.h"
#include "script/names.h"
#include "script/run_reset.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

TEST(RunReset, EmptiesTheModelAndTheRunState) {
  auto st = make_test_state(2000, true);
  auto& m = st->model;
  auto& rs = st->script.run;
  // A model and run state as a script leaves them.
  m.node_count = 10;
  m.elem_count = 5;
  m.node_num[10] = 50;
  m.node_num_to_idx[50] = 10;
  m.elem_conn[3][2] = 7;
  m.elem_attr[3][1] = 9;
  m.node_flag[4][2] = 1;
  m.elem_flag[2][4] = 1;
  rs.if_depth = 3;
  rs.if_run[2] = 0;
  rs.if_open[2] = 1;
  for (int n = 1; n <= 5; ++n) {
    rs.loop_active[std::size_t(n)] = 1;
    rs.loop_start(n) = 7;
    rs.loop_last(n) = 9;
    rs.loop_start_line[std::size_t(n)] = 12;
  }
  rs.quit_count = {3, 4};
  st->script.names.script_var_count = 4;
  st->script.names.param_count = 2;
  st->script.names.script_array_values[1][5] = 3.0;
  st->output_plan.out_entry_count = 6;
  st->stop_flag = true;
  st->script_error = true;

  script::Trace_Shokica(*st, true);

  EXPECT_EQ(m.node_count, 0);
  EXPECT_EQ(m.elem_count, 0);
  EXPECT_EQ(m.node_num_to_idx[50], 0);
  EXPECT_EQ(m.elem_conn[3][2], 0);
  for (int c = 0; c <= 4; ++c) EXPECT_EQ(m.elem_attr[3][c], 1);
  EXPECT_EQ(m.node_flag[4][1], 1);
  EXPECT_EQ(m.node_flag[4][2], 0);
  EXPECT_EQ(m.elem_flag[2][4], 0);
  EXPECT_EQ(rs.if_depth, 0);
  EXPECT_EQ(rs.if_run[2], 1);
  EXPECT_EQ(rs.if_open[2], 0);
  EXPECT_FALSE(rs.any_loop_active());
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(rs.loop_start(n), 1);
    EXPECT_EQ(rs.loop_last(n), 1);
    EXPECT_EQ(rs.loop_start_line[std::size_t(n)], 0);
  }
  // Loop 5's entries are left for its statement to write.
  EXPECT_EQ(rs.loop_start(5), 7);
  EXPECT_EQ(rs.loop_last(5), 9);
  EXPECT_EQ(rs.loop_start_line[5], 12);
  EXPECT_EQ(rs.quit_count[0], 0);
  EXPECT_EQ(rs.quit_count[1], 4) << "the quit target stays";
  EXPECT_EQ(st->script.names.script_var_count, 0);
  EXPECT_EQ(st->script.names.param_count, 2) << "parameters are kept";
  EXPECT_EQ(st->script.names.script_array_values[1][5], 0.0);
  EXPECT_EQ(st->output_plan.out_entry_count, 0);
  EXPECT_EQ(st->script.messages.message_count, -1);
  EXPECT_FALSE(st->stop_flag);
  EXPECT_FALSE(st->script_error);
  EXPECT_FALSE(st->forms.form1.ProgressBar1.visible);
  EXPECT_FALSE(rs.build_time_text[0].empty());
}

TEST(RunReset, KeepsTheBuildStartWithoutSetCombo) {
  auto st = make_test_state(2000, true);
  st->script.run.build_time_text[0] = "01:02:03";
  script::Trace_Shokica(*st, false);
  EXPECT_EQ(st->script.run.build_time_text[0], "01:02:03");
  EXPECT_EQ(st->script.run.build_time_text[1], "01:02:03");
}

TEST(RunReset, FirstResetAfterStartUpClearsTheWholeCapacity) {
  auto st = make_test_state(2000, true);
  auto& m = st->model;
  m.node_num_to_idx[5999] = 3;
  m.elem_conn[1999][1] = 4;
  m.node_count = -1;
  script::Trace_Shokica(*st, true);
  EXPECT_EQ(m.node_num_to_idx[5999], 0);
  EXPECT_EQ(m.elem_conn[1999][1], 0);
  EXPECT_EQ(m.node_count, 0);
}

TEST(RunReset, ImportCheckBoxKeepsNodeVectors) {
  auto st = make_test_state(2000, true);
  st->model.node_vec[3][2] = 1.5;
  script::Trace_Shokica(*st, true);
  EXPECT_EQ(st->model.node_vec[3][2], 0.0);
  if (auto* cb = st->forms.form1.find_as<gui::CheckBox>("CheckBox1")) {
    st->model.node_vec[3][2] = 1.5;
    cb->set_checked(true);
    script::Trace_Shokica(*st, true);
    EXPECT_EQ(st->model.node_vec[3][2], 1.5);
  }
}

TEST(RunReset, PrePostResetKeepsTheModel) {
  auto st = make_test_state(2000, true);
  st->model.node_count = 4;
  st->script.names.script_var_count = 2;
  st->script.run.quit_count[0] = 3;
  st->script_error = true;
  st->stop_flag = true;
  st->forms.form2.quit_combo.item_index = 1;
  st->forms.form2.quit_1kt.set_text("1");
  st->forms.form2.quit_2kt.set_text("2");
  script::Trace_Shokica_prepost(*st);
  EXPECT_EQ(st->model.node_count, 4);
  EXPECT_EQ(st->script.names.script_var_count, 2);
  EXPECT_EQ(st->script.run.quit_count[0], 0);
  EXPECT_EQ(st->script.run.kari_mode, 1);
  EXPECT_EQ(st->script.run.quit_count[1], 12);
  EXPECT_FALSE(st->script_error);
  EXPECT_TRUE(st->stop_flag) << "the PrePost panel clears the stop request itself";
}

TEST(RunReset, EndOfRunClosesBlocksLoopsAndParameterMarks) {
  auto st = make_test_state(2000, true);
  auto& rs = st->script.run;
  rs.if_open[5] = 1;
  rs.if_run[5] = 0;
  rs.loop_active[2] = 1;
  rs.loop_active[9] = 1;
  script::add_param(*st, "pa", 1.0, script::def_place{});
  st->script.names.param_count = 1;
  st->script.names.para_changed[1] = 1;
  st->mesh.sel_counters = {5, 6, 0};
  script::Trace_end(*st);
  EXPECT_EQ(rs.if_open[5], 0);
  EXPECT_EQ(rs.if_run[5], 1);
  EXPECT_EQ(rs.loop_active[2], 0);
  EXPECT_EQ(rs.loop_active[9], 0);
  EXPECT_EQ(st->script.names.para_changed[1], 0);
  EXPECT_EQ(st->mesh.sel_counters[0], 1);
  EXPECT_EQ(st->mesh.sel_counters[1], 1);
}

TEST(RunReset, NothingOfARunLeaksIntoTheNext) {
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,a,1\ngoto,nowhere\nend\n");
  EXPECT_TRUE(st->script_error);
  run_script(*st, "temp,b,1\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_FALSE(st->script.run.skip_m);
  EXPECT_EQ(st->script.names.script_var_names.find("a", st->script.names.script_var_count), 0);
}

}  // namespace
