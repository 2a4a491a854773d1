// Row-level helpers shared by the join of a second exchanger model and its seam fills: the
// corner rules, the node-number lookup, the two columns of counts kept in the result rows, the
// import store's fields, and the room left below the kept copy.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace heatx {

// Corner slots of an element row: 2 unless slots 3 and 4 are set, then 4 unless slots 5 and 8
// are set, then 8. "Set" is non-zero when `nonzero`, else positive.
int corner_slots(const std::int32_t* conn, bool nonzero);

// Index of node number n in the live model (0 when there is none or n is out of range).
std::int32_t node_idx(const State& st, std::int32_t n);
// Clears the lookup entries of rows 1..old_count, then enters rows 1..node_count again; for
// changes that remove or renumber nodes (a plain rebuild keeps entries of numbers gone).
void relookup(State& st, std::int32_t old_count);

// The join's offset of the kept copy and the import store.
std::int32_t ie_max(const State& st);

// Slot s of the count column: 0 the current model (step layer_cur), 1 the imported model (step
// layer_end). A step the result rows do not hold reads 0 and takes no write.
double bcount(const State& st, int column, int slot);
void set_bcount(State& st, int column, int slot, double v);
std::int32_t bcount_i(const State& st, int column, int slot);

// The import store's fields (node n, element e, both from 1).
struct ImportStore {
  State& st;
  double x(std::int32_t n, int c) const;  // c 1..3
  std::int32_t number(std::int32_t n) const;
  double value(std::int32_t n) const;     // node_vec slot 4 of the node
  std::int32_t conn(std::int32_t e, int s) const;  // s 1..8, rounded
  std::int32_t attr(std::int32_t e, int s) const;  // s 1..4
};

// Copies the store's nodes 1..count into the model's rows first_row + 1.., moved by dx along x
// and numbered by the store's numbers plus number_offset.
void append_store_nodes(State& st, const ImportStore& store, std::int32_t first_row, std::int32_t count, double dx,
                        std::int32_t number_offset);

// Whether the result rows hold the steps and rows an import store of n nodes and e elements
// needs.
bool store_fits(const State& st, std::int32_t n, std::int32_t e);

// Room below the kept copy for `nodes` more nodes and `elems` more elements, and node numbers
// up to `top`: false when the model would reach row ie_max or a number beyond the lookup.
bool join_room(const State& st, std::int64_t nodes, std::int64_t elems, std::int64_t top);

// The refusal of a join or fill that would pass the capacity (a message box in the interface
// language naming the limits).
void say_join_capacity(State& st);

}  // namespace heatx
