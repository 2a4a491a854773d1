// The selection model: how a pass combines its matches with the previous flags, and the node
// passes that the node and element selection commands share (number range, coordinate range and
// distance, made by the current script file), the nodes-of-flagged-elements pass and clearing.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// New flag of an entity from its match and its old flag under selection mode `mode`: 0 (and
// other positive modes) the match; 1 match and old; 2 match or old; negative modes old and not
// match (mode -2 callers have set every flag first).
constexpr bool combine_flag(std::int32_t mode, bool match, bool old) {
  if (mode < 0) return old && !match;
  if (mode == 1) return match && old;
  if (mode == 2) return match || old;
  return match;
}

// Corners of the element at index e: 2; 4 when slots 3 and 4 hold node numbers; 8 when slots 5
// and 8 do as well.
std::int32_t elem_corner_count(const State& st, std::int32_t e);

// Node slots of element e that the nodes-of-elements pass visits: the corner count, or 10 when
// a hexahedron row also fills slot 9 or 10 and the rows are ten slots wide.
std::int32_t elem_slot_count(const State& st, std::int32_t e);

// Index of node number n through node_num_to_idx (0 when none or out of the table).
std::int32_t node_idx(const State& st, std::int32_t n);

// Makes every per-node and per-element work row of the passes at least as long as the model.
void grow_marks(State& st);

// Writes message (en, ja) for line i and fails the run even though the text does not begin like
// an error (it begins with "ERRPR").
void say_failure(State& st, std::int32_t i, const std::string& en, const std::string& ja);

// Number-range pass over node numbers, in two halves so that a command checks before it changes
// anything. The check reads items 8 and 9 (outer repeat count and increment) and refuses a
// repeated range under a mode other than 0, 2, -1, -2 and overlapping windows (reported).
struct NumberPassPlan {
  std::int32_t outer_count = 1;
  std::int32_t outer_incr = 0;
};
bool set_nselm_n_check(State& st, std::int32_t i, NumberPassPlan& plan);
void set_nselm_n_apply(State& st, std::int32_t i, const NumberPassPlan& plan);
// Both halves; false when refused.
bool set_nselm_n(State& st, std::int32_t i);

// Coordinate-range (kind 1..3, 31..33 with array-element bounds in items 3 and 4) or distance
// (11 nearest node, 12 nearest selected node to xyz_work[1..3]) pass over the nodes, compared
// in system cs (0, 11, 12). incr shifts the range between repetitions. min_max: the bounds may
// come in either order. The check refuses spherical coordinates 2 and 3 and distances in a
// system that is not global.
bool setten_zahyou_sel_check(State& st, std::int32_t i, std::int32_t kind, std::int32_t cs);
void setten_zahyou_sel_apply(State& st, std::int32_t i, std::int32_t kind, std::int32_t cs,
                             double incr, bool min_max);
bool setten_zahyou_sel(State& st, std::int32_t i, std::int32_t kind, std::int32_t cs,
                       double incr, bool min_max);

// Nodes made since the current script file was entered (flag column 4 = 0), combined under the
// current mode; no count.
void set_nselm_v(State& st, std::int32_t i);

// Nodes of the elements flagged in column |mm| get that column set (mode >= 0) or cleared
// (mode < 0); mode 0 clears and mode -2 sets the column of the nodes from the base first.
// Returns the flagged nodes from the base.
std::int32_t setten_sel_seall(State& st, std::int32_t i, std::int32_t mm, std::int32_t mode);

// Clears flag columns 1 to 4 of every node and element.
void OK_init(State& st);

// Number of nodes from the base whose column 2 is set.
std::int32_t count_selected_nodes(const State& st);

}  // namespace mesh
