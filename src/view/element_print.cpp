/*
 * Chains the element rows and the node numbering into one hash and keeps at most one such hash in
 * a single static slot. The outermost ElementRowsHeld opens the slot, an offer fills it or
 * replaces what it holds, and the next take empties it, whether or not the hash is accepted.
 */
#include "view/element_print.h"

#include <algorithm>

#include "core/fingerprint.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/state.h"
#include "gui/widgets.h"

namespace view {

namespace {

// What a fingerprint was taken of: the tables' places and the element count.
struct Tables {
  const void* conn = nullptr;
  const void* attr = nullptr;
  const void* flag = nullptr;
  const void* drawn = nullptr;
  const void* numbering = nullptr;
  std::size_t numbers = 0;
  std::int32_t elems = -1;
  // Compares addresses and counts, not contents, so a write in place goes unnoticed; the holder's
  // promise covers that case.
  bool operator==(const Tables&) const = default;
};

Tables tables_of(const core::ModelTables& m) {
  return {m.elem_conn.data.data(),      m.elem_attr.data.data(),   m.elem_flag.data.data(), m.elem_draw_flag.data.data(),
          m.node_num_to_idx.data(), m.node_num_to_idx.size(), m.elem_count};
}

struct Held {
  const State* st = nullptr;
  int depth = 0;
  bool offered = false;
  std::uint64_t print = 0;
  Tables tables;
  long long pumps = 0;  // the message pump's count at the offer: no event ran since
};

Held& held() {
  static Held h;
  return h;
}

}  // namespace

std::uint64_t element_rows_print(const core::ModelTables& m) {
  const std::size_t n = std::size_t(std::max(m.elem_count, 0));
  std::uint64_t h = core::fingerprint_value(0, n);
  // With no elements the node numbering is left out too, and row 1 is not addressed.
  if (n == 0) return h;
  h = core::fingerprint(m.elem_conn[1], n * core::elem_row * sizeof(std::int32_t), h);
  h = core::fingerprint(m.elem_attr[1], n * core::elem_attr_row * sizeof(std::int32_t), h);
  h = core::fingerprint(m.elem_flag[1], n * core::entity_flag_row, h);
  h = core::fingerprint(m.elem_draw_flag[1], n * 3, h);
  return core::fingerprint(m.node_num_to_idx.data(), m.node_num_to_idx.size() * sizeof(std::int32_t), h);
}

ElementRowsHeld::ElementRowsHeld(const State& st) {
  Held& h = held();
  // Only the outermost holder resets the slot; a nested one for the same state keeps an offer
  // already made.
  if (h.depth == 0) h = {&st, 0, false, 0, {}, 0};
  // A holder for another state inside one holds nothing.
  active_ = h.st == &st;
  if (active_) ++h.depth;
}

ElementRowsHeld::~ElementRowsHeld() {
  Held& h = held();
  // Two nested holders bring depth to 2; the inner end leaves 1 and the offer stands, the outer
  // reaches 0 and clears it.
  if (active_ && --h.depth == 0) h = {};
}

bool element_rows_held(const State& st) {
  const Held& h = held();
  return h.depth > 0 && h.st == &st && !core::read_tuning().plain_drawing;
}

void offer_element_rows_print(const State& st, std::uint64_t print) {
  if (!element_rows_held(st)) return;
  Held& h = held();
  h.offered = true;
  h.print = print;
  h.tables = tables_of(st.model);
  h.pumps = st.gui.pumps;
}

bool take_element_rows_print(const State& st, std::uint64_t& print) {
  Held& h = held();
  const bool usable = element_rows_held(st) && h.offered && h.tables == tables_of(st.model) && h.pumps == st.gui.pumps;
  // Cleared after usable is computed, which reads it; on refusal print keeps the caller's value.
  h.offered = false;
  if (usable) print = h.print;
  return usable;
}

}  // namespace view
