// Variables written by commands (xsel, xmot, kais) and by loops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/state.h"
#include "script/command_vars.h"
#include "script/names.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"

namespace {

// Checks that the setters behind node selection, node moves and loops publish their results as
// named script variables. Each test builds a state, fills node coordinates or loop fields
// directly, calls a setter and reads the variables back by name. Setters take the state, a script
// line and a node or value, and they share one variable table with a fixed number of rows.
TEST(CommandVars, ProcessedNodeAndSourceNode) {
  auto st = make_test_state(2000, true);
  st->model.node_count = 2;
  double* a = st->model.node_xyz[1];
  // Coordinates sit in slots 1 to 3, and node rows count from 1 as well.
  a[1] = 1, a[2] = 2, a[3] = 3;
  double* b = st->model.node_xyz[2];
  b[1] = 4, b[2] = 5, b[3] = 6;
  script::Set_hensuu_zah1(*st, 7, 1);
  // The line is passed negated, yet the recorded origin below must be the positive 8.
  script::Set_hensuu_zah2(*st, -8, 2);
  script::Set_hensuu_kai(*st, 9, 3);
  EXPECT_EQ(var(*st, "xsel"), 1.0);
  EXPECT_EQ(var(*st, "zsel"), 3.0);
  EXPECT_EQ(var(*st, "xmot"), 4.0);
  EXPECT_EQ(var(*st, "zmot"), 6.0);
  EXPECT_EQ(var(*st, "kais"), 3.0);
  auto& nm = st->script.names;
  EXPECT_EQ(nm.script_var_origin[std::size_t(nm.script_var_names.find("ymot", nm.script_var_count))].line, 8);
  // Written again in place, not appended.
  std::int32_t count = nm.script_var_count;
  script::Set_hensuu_zah1(*st, 7, 2);
  EXPECT_EQ(nm.script_var_count, count);
  EXPECT_EQ(var(*st, "ysel"), 5.0);
}

TEST(CommandVars, CylindricalSystemGivesRadiusAngleAndAxis) {
  auto st = make_test_state(2000, true);
  st->model.node_count = 1;
  double* a = st->model.node_xyz[1];
  a[1] = 0, a[2] = 2, a[3] = 7;
  st->mesh.coord_sys = {11.0, 0, 0, 0, 0, 0, 0};
  script::Set_hensuu_zah1(*st, 1, 1);
  EXPECT_NEAR(var(*st, "xsel"), 2.0, 1e-12);
  // x = 0, y = 2 lies on the y axis, so the angle is 90, in degrees rather than radians.
  EXPECT_NEAR(var(*st, "ysel"), 90.0, 1e-9);
  EXPECT_NEAR(var(*st, "zsel"), 7.0, 1e-12);
}

TEST(CommandVars, FullVariableTable) {
  struct Case {
    int setter;
    const char* message;
  } cases[] = {{1, "エラー 変数設定が多過ぎます Max=2500"},
               {2, "エラー 変数設定数が多すぎます Max=2500xmot"},
               {3, "エラー 変数設定数が多すぎます Max=2500kais"}};
  for (const auto& c : cases) {
    auto st = make_test_state(2000, false);
    auto& nm = st->script.names;
    // Filling every row with other names forces each setter to append, which must fail and leave
    // the count unchanged.
    for (int k = 0; k < script::NamesState::kVarRows; ++k)
      script::add_script_var(*st, "v" + std::to_string(k), 0, {});
    st->model.node_count = 1;
    if (c.setter == 1) script::Set_hensuu_zah1(*st, 3, 1);
    if (c.setter == 2) script::Set_hensuu_zah2(*st, 3, 1);
    if (c.setter == 3) script::Set_hensuu_kai(*st, 3, 1);
    EXPECT_EQ(nm.script_var_count, script::NamesState::kVarRows);
    EXPECT_TRUE(st->script_error);
    EXPECT_EQ(messages(*st).front(), c.message);
  }
}

TEST(CommandVars, LoopValueIntoTheVariableOfItsName) {
  auto st = make_test_state(2000, true);
  auto& rs = st->script.run;
  // Upper case here against "i" below: the match must ignore case.
  script::add_script_var(*st, "I", 0.0, {});
  rs.loop_var_names[1] = "i";
  rs.loop_start(1) = 0;
  rs.loop_step(1) = 5;
  rs.loop_offset(1) = 0;
  rs.loop_index(1) = 2;  // third pass
  // Start 0 plus index 2 times step 5 plus offset 0 gives 10.
  script::set_hensuu_to_futeisuu_c(*st, 1);
  EXPECT_EQ(var(*st, "i"), 10.0);
  EXPECT_EQ(rs.loop_var_is_hensuu[1], 1);
  // No variable is called "q", so the flag stays 0.
  rs.loop_var_names[2] = "q";
  script::set_hensuu_to_futeisuu_c(*st, 2);
  EXPECT_EQ(rs.loop_var_is_hensuu[2], 0);
}

}  // namespace
