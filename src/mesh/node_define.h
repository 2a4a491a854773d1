// The node command (single node by coordinates, at another node, or at the intersection of two
// lines through nodes) and node_store, the way every command gives a node number its place.
#pragma once

#include <array>
#include <cstdint>

struct State;

namespace mesh {

// The refusals that every command storing nodes shares: a node number outside
// 1..node_num_max-1, and a node table without room (the capacity message of the dispatcher).
void say_node_number_refused(State& st, std::int32_t i);
void say_node_table_full(State& st, std::int32_t i);

// node / 節点: line i. A line whose item 5 names a second node goes to the range command.
void Set_setten(State& st, std::int32_t i);

// Index of node number n (1..node_num_max), rebuilding the number lookup once when it gives 0;
// 0 when no node bears the number or n is out of range.
std::int32_t node_index_of(State& st, std::int32_t n);

// Makes node_num_to_idx agree with node_num for nodes 1..node_count (later rows win). Code that
// changes node numbers must call it (or keep the lookup itself, as node_store does).
void node_lookup_rebuild(State& st);

// node_lookup_rebuild, skipped when the lookup is known to agree already: nothing has been
// added or removed since the last rebuild or node_store, and the last node still finds itself.
void node_lookup_refresh(State& st);

// Outcome of node_store.
struct NodeStoreResult {
  enum Refusal { None, Retained, Number, Full };
  std::int32_t index = 0;  // 0: refused (see node_store)
  bool existed = false;    // the number was already in use: the node kept its index and moved
  Refusal refusal = None;
};

// Gives node `number` the global coordinates xyz[1..3], except the retained ones, which keep the
// existing node's values. An existing node keeps its index; otherwise a node is appended at
// node_count + 1. Flags are not changed. Refused (index 0, nothing changed) when a coordinate is
// retained for a number that has no node, when the number is outside 1..node_num_max - 1, or
// when the node table has no row left.
NodeStoreResult node_store(State& st, std::int32_t number, const std::array<double, 4>& xyz,
                           const std::array<bool, 4>& retained = {});

}  // namespace mesh
