// The node table seen as one thing: numbers, coordinates and the number-to-index lookup. Every
// command that gives a node number its place goes through `node_store`; every lookup of a node
// by number goes through `index_of`.
#pragma once

#include <array>
#include <cstdint>

struct State;

namespace core {

struct ModelTables;

// Outcome of node_store.
struct NodeStoreResult {
  enum Refusal { None, Retained, Number, Full };
  std::int32_t index = 0;  // 0: refused (see node_store)
  bool existed = false;    // the number was already in use: the node kept its index and moved
  Refusal refusal = None;
};

// A view of the node rows of the model tables with the capacity they were sized to.
class NodeTable {
 public:
  // `synced_count`: node_count at which the lookup was last known to agree with node_num, -1
  // when unknown; kept by the view so that a lookup miss skips a rebuild that changes nothing.
  NodeTable(ModelTables& model, std::int32_t node_num_max, std::int32_t node_ele_max,
            std::int32_t& synced_count)
      : m_(model), node_num_max_(node_num_max), node_ele_max_(node_ele_max), synced_(synced_count) {}

  // Index of node number n (1..node_num_max), rebuilding the lookup once when it gives 0; 0 when
  // no node bears the number or n is out of range.
  std::int32_t index_of(std::int32_t n);
  // Makes node_num_to_idx agree with node_num for nodes 1..node_count (later rows win).
  void rebuild();
  // rebuild, skipped when the lookup is known to agree already.
  void refresh();
  // Gives node `number` the global coordinates xyz[1..3], except the retained ones, which keep
  // the existing node's values. An existing node keeps its index; otherwise a node is appended
  // at node_count + 1. Flags are not changed. Refused (index 0, nothing changed) when a
  // coordinate is retained for a number that has no node, when the number is outside
  // 1..node_num_max - 1, or when the table has no row left.
  NodeStoreResult store(std::int32_t number, const std::array<double, 4>& xyz,
                        const std::array<bool, 4>& retained = {});

 private:
  bool in_sync() const;
  ModelTables& m_;
  std::int32_t node_num_max_;
  std::int32_t node_ele_max_;
  std::int32_t& synced_;
};

// The node table of the run's model.
NodeTable node_table(State& st);

// Shorthands on the run's model (see NodeTable).
std::int32_t node_index_of(State& st, std::int32_t n);
void node_lookup_rebuild(State& st);
void node_lookup_refresh(State& st);
// Removes the entries of nodes 1..node_count from node_num_to_idx: the lookup of a node table
// about to be replaced (the counts are left to the caller).
void node_lookup_clear(ModelTables& m);
NodeStoreResult node_store(State& st, std::int32_t number, const std::array<double, 4>& xyz,
                           const std::array<bool, 4>& retained = {});

}  // namespace core
