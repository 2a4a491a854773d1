/*
 * Gives the join code one way into tables that several data sets share. The live model fills the
 * rows from 1, the kept copy the same rows raised by ie_max, and the import store lies partly in
 * spare coordinate slots of the kept rows and partly in the result rows at the steps layer_cur and
 * layer_end. The store's accessors check no bounds, so store_fits has to pass before they are
 * used, and join_room before rows are appended.
 */
#include "heatx/join_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "heatx/join_state.h"

namespace heatx {

int corner_slots(const std::int32_t* c, bool nonzero) {
  const auto set = [&](int s) { return nonzero ? c[s] != 0 : c[s] > 0; };
  // Slots 1 to 4 set with 5 or 8 empty give 4. A slot 3 holding -7 counts as set under the
  // non-zero rule, but gives 2 under the positive one.
  if (!(set(3) && set(4))) return 2;
  if (!(set(5) && set(8))) return 4;
  return 8;
}

std::int32_t node_idx(const State& st, std::int32_t n) {
  const auto& m = st.model;
  if (n < 1 || std::size_t(n) >= m.node_num_to_idx.size()) return 0;
  const std::int32_t k = m.node_num_to_idx[std::size_t(n)];
  // The row must carry the number asked for, so a stale lookup entry reads as no node instead of a
  // wrong one.
  if (k < 1 || k > m.node_count || m.node_num[std::size_t(k)] != n) return 0;
  return k;
}

void relookup(State& st, std::int32_t old_count) {
  auto& m = st.model;
  const std::int32_t top = std::min<std::int32_t>(old_count, std::int32_t(m.node_num.size()) - 1);
  // Clearing goes by the numbers now in the rows. A caller that overwrites node_num first has to
  // clear the old entries itself and pass 0.
  for (std::int32_t k = 1; k <= top; ++k) {
    const std::int32_t n = m.node_num[std::size_t(k)];
    if (n >= 1 && std::size_t(n) < m.node_num_to_idx.size()) m.node_num_to_idx[std::size_t(n)] = 0;
  }
  core::node_lookup_rebuild(st);
  ++m.node_generation;
}

std::int32_t ie_max(const State& st) { return st.join.ie_max; }

namespace {

std::int32_t step_of(const State& st, int column) {
  return column == 0 ? st.model.layer_cur : st.model.layer_end;
}

bool holds(const State& st, std::size_t row, std::int32_t step) {
  const auto& c = st.model.result_cube;
  // The sign is tested before the cast, which would turn a negative step into a huge index.
  return step >= 0 && std::size_t(step) < c.layers && row < c.rows();
}

}  // namespace

double bcount(const State& st, int column, int slot) {
  const std::int32_t s = step_of(st, column);
  if (!holds(st, 1, s)) return 0;
  return st.model.result_cube[1][std::size_t(slot)][std::size_t(s)];
}

void set_bcount(State& st, int column, int slot, double v) {
  const std::int32_t s = step_of(st, column);
  if (holds(st, 1, s)) st.model.result_cube[1][std::size_t(slot)][std::size_t(s)] = v;
}

std::int32_t bcount_i(const State& st, int column, int slot) {
  const double v = bcount(st, column, slot);
  // Written as a negated comparison so that NaN also gives 0; casting NaN or a value beyond the
  // integer range would be undefined.
  if (!(std::fabs(v) < 2e9)) return 0;
  return std::int32_t(std::nearbyint(v));
}

double ImportStore::x(std::int32_t n, int c) const {
  // Slots 4 to 6 of the kept copy's rows: c = 1 reads slot 4. The kept coordinates use slots 1 to
  // 3, so both fit in one row.
  return st.model.node_xyz[std::size_t(n + ie_max(st))][3 + c];
}
std::int32_t ImportStore::number(std::int32_t n) const {
  // Row 1 holds the counts, so node 1 is read from row 2.
  return std::int32_t(std::lround(st.model.result_cube[std::size_t(n + 1)][5][std::size_t(st.model.layer_end)]));
}
double ImportStore::value(std::int32_t n) const {
  // Node 1 is in row 71, which keeps clear of the design values that Buffa_torikomi puts in rows 1
  // to 20 of this slot.
  return st.model.result_cube[std::size_t(n + 70)][6][std::size_t(st.model.layer_end)];
}
std::int32_t ImportStore::conn(std::int32_t e, int s) const {
  return std::int32_t(std::lround(st.model.result_cube[std::size_t(e + 1)][std::size_t(s)][std::size_t(st.model.layer_cur)]));
}
std::int32_t ImportStore::attr(std::int32_t e, int s) const {
  return std::int32_t(std::lround(st.model.result_cube[std::size_t(e + 1)][std::size_t(s)][std::size_t(st.model.layer_end)]));
}

void append_store_nodes(State& st, const ImportStore& store, std::int32_t first_row, std::int32_t count, double dx,
                        std::int32_t number_offset) {
  // Only rows are written here: the caller sets node_count and rebuilds the lookup afterwards.
  auto& m = st.model;
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::size_t r = std::size_t(first_row + n);
    m.node_xyz[r][1] = store.x(n, 1) + dx;
    m.node_xyz[r][2] = store.x(n, 2);
    m.node_xyz[r][3] = store.x(n, 3);
    m.node_num[r] = store.number(n) + number_offset;
    m.node_vec[r][4] = store.value(n);
  }
}

bool store_fits(const State& st, std::int32_t n, std::int32_t e) {
  const auto& m = st.model;
  // The values reach row n + 70 and the elements row e + 1: 1000 nodes and 900 elements need row
  // 1070, 10 nodes and 500 elements row 501.
  const std::size_t last = std::size_t(std::max(n + 70, e + 1));
  if (!holds(st, last, m.layer_cur) || !holds(st, last, m.layer_end)) return false;
  const std::size_t rows = std::size_t(ie_max(st)) + std::size_t(n);
  return rows < m.node_xyz.rows() && rows < m.node_num.size() && std::size_t(std::max(n, e)) < m.node_vec.rows();
}

bool join_room(const State& st, std::int64_t nodes, std::int64_t elems, std::int64_t top) {
  const auto& m = st.model;
  const std::int64_t ie = ie_max(st);
  const std::int64_t rows = std::min<std::int64_t>(
      {ie, std::int64_t(m.node_xyz.rows()), std::int64_t(m.elem_conn.rows()), std::int64_t(m.node_vec.rows())});
  // Strict, because row ie_max is the limit: with 500000 the joined model may have at most 499999
  // nodes.
  if (std::int64_t(m.node_count) + nodes >= rows) return false;
  if (std::int64_t(m.elem_count) + elems >= rows) return false;
  return top < std::int64_t(m.node_num_to_idx.size()) - 1;
}

void say_join_capacity(State& st) {
  const std::string lim = std::to_string(ie_max(st));
  // The largest number that join_room's strict test lets through, hence size minus 2.
  const std::string num = std::to_string(std::int64_t(st.model.node_num_to_idx.size()) - 2);
  core::message_box(st,
                    "ERROR The joined model would pass the capacity (rows below " + lim + ", node numbers up to " + num +
                        "): the join is refused and the current model is kept",
                    "エラー　結合後のモデルが上限を超えます（行数 " + lim + " 未満、節点番号 " + num +
                        " 以下）　結合せず現在のモデルに戻します");
}

}  // namespace heatx
