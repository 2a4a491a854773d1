// State shared by every selection of nodes and elements: the mode of the pass under way, the
// counters, the current number and coordinate ranges and the tolerance of comparisons. The node
// and element selection bases live in MeshState::sel_counters ([0] node base, [1] element base).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mesh {

// Values of sel_mode.
constexpr std::int32_t kSelNew = 0;
constexpr std::int32_t kSelReselect = 1;
constexpr std::int32_t kSelAdd = 2;
constexpr std::int32_t kSelRemove = -1;
constexpr std::int32_t kSelRemoveAll = -2;
constexpr std::int32_t kSelInvert = -3;

// The current number range (node numbers, element numbers or attribute values).
struct SelNumRange {
  std::int32_t num_step = 1;
  std::int32_t num_first = 0;
  std::int32_t num_last = 0;
  std::int32_t elem_step = 1;
  std::int32_t attr_first = 0;
  std::int32_t attr_last = 0;
  std::int32_t rep_count = 1;  // windows of a repeated selection, at least 1
  std::int32_t rep_incr = 0;   // shift of the window between repetitions
};

struct SelectionState {
  std::int32_t sel_mode = kSelNew;
  std::int32_t last_sel_count = 0;  // entities flagged after the last node pass
  std::int32_t elem_sel_count = 0;  // elements flagged by the last element selection
  SelNumRange sel_num_range;
  double range_min = 0.0;  // bounds of the current coordinate range
  double range_max = 0.0;
  double sel_tolerance = 0.01;  // widens every coordinate comparison on both sides

  // Summary text that a pass hands to the command that called it (window texts of the range
  // pass, the nearest selection's note).
  std::string buf_atai;

  // Record of the filter bar's runs: [0] order counter, [4] node and [5] element counts of
  // the last run, [6] kind code of the last run.
  std::int32_t junbanx[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  // What the drawing shows of the filter selection: 1/2 nodes, 11/12 elements (by the button
  // that showed them).
  std::int32_t disp_mode = 0;

  // Highest node index [1] and element index [2] in a set (not temporary) stored in this run.
  std::int32_t set_max[3] = {0, 0, 0};

  // Attribute last ranked (1 property, 2 material, 3 type, 4 element number, 10 node use
  // count) and the smallest and largest absolute value found.
  std::int32_t attr_combo_range[3] = {0, 0, 0};
  // Value range of the use-count passes.
  std::int32_t draw_range_lo = 1;
  std::int32_t draw_range_hi = 100000000;
  // Colour step of every attribute value -9,999..90,000 (slot v + 9,999); empty until ranked.
  std::vector<float> attr_color_key;

  // Owned work rows of the passes (grown on demand, never shrunk): the match mark of each node
  // and element index, and the node use counts by node index.
  std::vector<std::uint8_t> node_mark;
  std::vector<std::uint8_t> elem_mark;
  std::vector<std::int32_t> node_use_count;

  // Filter bar: a first value (0 after the angle pass), the allowed angle and the allowed
  // length of the angle-and-length kind.
  double elem_check_limits[3] = {0.0, 0.0, 0.0};
  bool check_2 = false;            // the run shows second-order shells through their mid-side nodes
  std::int32_t j_edit_target = 0;  // slot whose values the input aid edits
  std::uint32_t selected_color = 0;  // light colour of the input aid
  std::int32_t active_node_count = 0;  // nodes of the active part
  std::int32_t men_elem_count = 0;     // elements of the active part
  // The three CSV heading definitions of the list window (entries 1..3), as written.
  std::string csv_head[4];
};

// The run reset's share of this state: the tolerance among the run settings, the tolerance
// again and the set marks with the run's tables.
void reset_run_settings(SelectionState& sel);
void reset_run_tables(SelectionState& sel);

}  // namespace mesh
