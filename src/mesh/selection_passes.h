// Whole-model passes behind the shared-node selection: the node use counts, the passes that
// flag elements and nodes by a range of use counts, the ranking of attribute values into colour
// steps, and the status-bar texts that report selected counts.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// Number of element corners at every node index, into SelectionState::node_use_count (a
// triangle's repeated corner and a wedge's repeated corners count once; ten-node elements not
// at all), every element by its node count. Rebuilds the number lookup.
void check_mesh_1b(State& st);

// check_mesh_1b, then the smallest and largest count that occurs into attr_combo_range [1], [2]
// and every count that occurs, ascending, into the filter bar's value list. Nothing changes when
// there are no elements.
void check_mesh_1(State& st);

// The value lists of every filter slot whose kind is the connectivity kind, refilled from the
// use counts (computed once for all of them).
void panel_set_youso_setten(State& st);

// Mode box of filter slot m (1..6) to the reselect caption; other m do nothing.
void chushutu_set(State& st, std::int32_t m);

// Elements with a corner whose use count lies in draw_range_lo..draw_range_hi, combined by
// sel_mode into flag column m; returns the elements flagged.
std::int32_t sellect_em(State& st, std::int32_t m);
// Nodes whose own use count lies in the range, combined into node flag column m.
std::int32_t sellect_nm(State& st, std::int32_t m);

// Ranks the absolute values of attribute column kpr (1 property, 2 material, 3 type, 4 element
// number) or, with kpr 10, the node use counts: attr_color_key gives each value in use its rank
// and the main window's value list lists them.
void define_max_min_e(State& st, std::int32_t kpr);

// Status texts of the main window.
void sel_info(State& st, const std::string& buf);
void node_elem_sel_info(State& st, std::int32_t nnn, std::int32_t nne);

// The number-range selection of the node-use-count display (the view's painter asks it):
// elements, then nodes, into the filter bar's column, with their counts in the status bar.
void number_range_select(State& st);
// The nodes of the filter bar's elements flagged (the view's axis picture asks it).
void flag_element_nodes(State& st);

}  // namespace mesh
