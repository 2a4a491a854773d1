// Allocation of the model tables at the default capacity (1,000,000 rows, face factor 4):
// prints the time, the peak resident memory and the entries and bytes of every table, and
// fails when a table is larger than its capacity allows or the allocation takes 1 s or more.
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/capacity.h"
#include "app/table_allocation.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/app_state.h"
#include "platform/platform.h"

namespace {

// Measures one call of app::Set_array on a fresh State and judges the tables it leaves. column()
// and table() turn each container into a Row holding its real entry count, the most the capacities
// allow and the size of one entry; main() then prints the rows, sums them and folds every check
// into one exit code. The clock and the peak memory must be read before Set_array runs, since both
// figures are compared with later readings.
struct Row {
  const char* name;
  std::size_t entries, allowed, element_size;
};

template <class V>
Row column(const char* name, const V& v, std::size_t allowed) {
  return {name, v.size(), allowed, sizeof(typename V::value_type)};
}
// Counts the flat storage behind a row-indexed table, so entries are rows times columns and the
// limit must be given the same way.
template <class R>
Row table(const char* name, const R& r, std::size_t allowed) {
  return {name, r.data.size(), allowed, sizeof(typename decltype(r.data)::value_type)};
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it never falls when memory is
// released.
long peak_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main() {
  auto st = std::make_unique<State>();
  app::set_default_capacity(*st);
  const long before_kb = peak_kb();
  const std::uint32_t t0 = st->plat.clock->now_ms();
  app::Set_array(*st);
  // Unsigned subtraction stays right even if the millisecond counter wraps between the two
  // readings.
  const std::uint32_t ms = st->plat.clock->now_ms() - t0;

  const auto& a = st->app;
  const auto& m = st->model;
  const std::size_t C1 = std::size_t(a.node_ele_max) + 1, N1 = std::size_t(a.node_num_max) + 1;
  // men_max holds the face capacity with its sign flipped, so it must be negative here; it is
  // widened before the negation.
  const std::size_t D1 = std::size_t(a.node_ele_dat) + 1, F = std::size_t(-static_cast<long long>(a.men_max));
  const std::size_t S = std::size_t(a.node_ele_set), G = std::size_t(a.node_ele_out), L = 2;
  // Limits are upper bounds, not exact sizes. With C = 1,000,000, node_xyz may hold 1,000,001 * 7
  // = 7,000,007 entries.
  const std::vector<Row> rows = {
      table("node_xyz", m.node_xyz, C1 * 7),
      column("node_num", m.node_num, C1),
      column("node_work_int", m.node_work_int, C1),
      column("node_plot_value", m.node_plot_value, C1),
      table("node_vec", m.node_vec, std::max(C1, D1) * 5),
      table("node_flag", m.node_flag, C1 * 5),
      column("node_num_to_idx", m.node_num_to_idx, N1),
      table("elem_conn", m.elem_conn, C1 * 11),
      table("elem_attr", m.elem_attr, C1 * 5),
      table("elem_flag", m.elem_flag, C1 * 5),
      table("elem_draw_flag", m.elem_draw_flag, C1 * 3),
      table("face_list", m.face_list, (F + 1) * 6),
      table("face_flag", m.face_flag, F * 2),
      column("sort_key", m.sort_key, F),
      column("sort_key_buf", m.sort_key_buf, F),
      column("sort_index", m.sort_index, F),
      column("sort_work", m.sort_work, F),
      table("result_table", m.result_table, D1 * 17),
      table("result_cube", m.result_cube, D1 * 10 * L),
      column("neset_kind", m.neset_kind, S + 2),
      table("set_member", m.set_member, C1 * (S + 1)),
      column("neset_post_flag", m.neset_post_flag, S + 1),
      column("faceset_nface", m.faceset_nface, S + 2),
      column("faceset_faces", m.faceset_faces, C1),
      table("out_group_member", m.out_group_member, C1 * (G + 1)),
  };
  std::size_t entries = 0, bytes = 0;
  bool ok = m.allocated;
  std::printf("%-18s %14s %14s\n", "table", "entries", "bytes");
  for (const Row& r : rows) {
    std::printf("%-18s %14zu %14zu%s\n", r.name, r.entries, r.entries * r.element_size,
                r.entries > r.allowed ? "  LARGER THAN ITS CAPACITY" : "");
    // An empty table fails too, though only an oversized one is marked in the printout.
    ok = ok && r.entries <= r.allowed && r.entries > 0;
    entries += r.entries;
    bytes += r.entries * r.element_size;
  }
  std::printf("capacity C=%d N=%d D=%d F=%zu S=%zu G=%zu\n", a.node_ele_max, a.node_num_max, a.node_ele_dat, F, S, G);
  std::printf("sum of the tables: %zu entries, %.1f MB\n", entries, double(bytes) / 1e6);
  std::printf("allocation time: %u ms (limit 1000 ms)\n", ms);
  // Divides by 1024, while the table sum above uses millions of bytes, so the two MB figures
  // differ slightly in unit.
  std::printf("peak resident memory: %.1f MB (%.1f MB before the allocation)\n", peak_kb() / 1024.0,
              before_kb / 1024.0);
  if (ms >= 1000) ok = false;
  std::puts(ok ? "OK" : "FAILED");
  return ok ? 0 : 1;
}
