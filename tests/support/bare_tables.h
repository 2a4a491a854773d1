// Model tables without a state, for the tests of functions that take the tables alone: `rows`
// node and element rows, node numbers below `numbers`, four faces a row, two sets and groups.
#pragma once

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/table_allocation.h"

inline core::ModelTables bare_tables(int rows, int numbers) {
  core::AppState cap;
  cap.node_ele_max = rows;
  cap.node_num_max = numbers;
  cap.node_ele_dat = rows;
  cap.men_max = -4 * rows;
  cap.node_ele_set = 2;
  cap.node_ele_out = 2;
  core::ModelTables m;
  core::AllocationProgress quiet;
  EXPECT_EQ(core::allocate_tables(m, cap, quiet), core::AllocationOutcome::complete);
  return m;
}
