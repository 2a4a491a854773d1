// Removal of duplicates: coincident selected nodes merged into the lowest number of each group,
// and selected elements that lie on top of each other given one attribute or deleted.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>

struct State;

namespace mesh {

// nodemerge / 節点マージ on line i: item 1 the distance (empty: the coordinate tolerance),
// item 2 the mode (non-zero: only while the model is rebuilt for saving). Every group of
// selected nodes closer than the distance to its first node in key order keeps its lowest
// number; elements, mid-side node tables and node-set memberships pass to the kept node.
// i = -123 (a call of another command) skips the output-order test and the mode. Any refusal
// or a stop leaves the model as it was. Returns the number of nodes removed.
std::int32_t node_merge(State& st, std::int32_t i);

// The parts of a merge that the second-order conversion uses when it places its mid-side nodes
// at once. renumber_merged: every element slot, and the mid-side node table while it is shown,
// holding a number v of base <= v < base + count with replaced[v - base] > 0 takes that number.
// order_nodes_by_number: the rows put in node-number order as a merge leaves them, node sets
// carried along, the lookup rebuilt. points_apart: whether no two of `count` points lie strictly
// closer than d (point k's x, y and z from xyz + k * stride). merge_report: the message of a
// merge that removed `removed` of `selected` nodes, leaving `nodes` in the model.
void renumber_merged(State& st, std::int32_t base, const std::int32_t* replaced, std::size_t count);
void order_nodes_by_number(State& st);
bool points_apart(const double* xyz, std::size_t stride, std::int32_t count, double d);
std::string merge_report(const State& st, std::int32_t removed, double d, std::int32_t selected, std::int32_t nodes);

// Whether d serves as a merge distance (above 0), and the refusal of one that does not.
bool merge_distance_usable(double d);
std::string merge_distance_refusal(const State& st, double d);
void Set_Node_Merge(State& st, std::int32_t i);

// elem_merge / 要素マージ / ソリッド要素削除 / ソリッド要素マージ on line i: finds the selected
// elements that overlap another selected element, and of each overlapping pair marks the one
// whose property is in the list when the other's is not; then sets the chosen attribute of the
// marked elements (item 2 >= 1), deletes the unmarked elements of the listed group (item 2 = -1)
// or deletes the marked ones (otherwise). Deleted rows take their whole row, flags and set
// memberships with them.
void Set_Elem_Shell_Merge(State& st, std::int32_t i);

}  // namespace mesh
