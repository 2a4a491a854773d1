// Bookkeeping shared by the commands that generate many nodes: which numbers a command is about
// to give new nodes, so that it can refuse a line before writing anything when the numbers or
// the node table would not hold them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/node_table.h"

struct State;

namespace mesh {

// Numbers a command plans to write. A planned number that no node bears counts as new and from
// then on as in use, as it will be once the command has placed it. The marks live in
// node_num_to_idx (as -1) and are removed when the object goes.
class PlannedNumbers {
 public:
  // Numbers below node_num_max in the tables `m`, whose nodes `nodes` (a node table on the same
  // tables) looks up by number.
  PlannedNumbers(core::ModelTables& m, core::NodeTable nodes, std::int32_t node_num_max)
      : m_(m), nodes_(nodes), node_num_max_(node_num_max) {}
  // In the run's model.
  explicit PlannedNumbers(State& st);
  ~PlannedNumbers();
  PlannedNumbers(const PlannedNumbers&) = delete;
  PlannedNumbers& operator=(const PlannedNumbers&) = delete;

  // A node bears n, or a planned write will give it one. n outside 1..node_num_max-1: false.
  bool in_use(std::int32_t n);
  // n (1..node_num_max-1) will be written.
  void plan(std::int32_t n);
  // Planned numbers that no node bears yet.
  std::int64_t fresh() const { return std::int64_t(marked_.size()); }

 private:
  core::ModelTables& m_;
  core::NodeTable nodes_;
  std::int32_t node_num_max_;
  std::vector<std::int32_t> marked_;
};

// Whether `fresh` more nodes leave the node count below node_ele_max - 1, the limit of the
// generating commands, and within the node table; the second form on the run's model.
bool node_room_for(const core::ModelTables& m, std::int32_t node_ele_max, std::int64_t fresh);
bool node_room_for(const State& st, std::int64_t fresh);

// The refusals of the generating commands: a node number to be written outside
// 1..node_num_max-1, and more new nodes than the node table holds.
void say_fill_number_refused(State& st, std::int32_t i);
void say_fill_capacity(State& st, std::int32_t i);

// Whether node index k is selected by the script (node_flag byte 2).
bool node_selected(const State& st, std::int32_t k);

// Number of nodes 1..node_count selected by the script.
std::int32_t num_nsel(const State& st);

// Shows the main window's progress bar from 0 to `max` while a command runs and puts it back to
// position 1, hidden, when the command ends (on every path).
class ProgressShown {
 public:
  ProgressShown(State& st, std::int64_t max);
  ~ProgressShown();
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;
  void at(std::int64_t position);

 private:
  State& st_;
};

}  // namespace mesh
