#include "core/node_table.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/parallel.h"
#include "core/state.h"

namespace core {

bool NodeTable::in_sync() const {
  const std::int32_t n = m_.node_count;
  if (synced_ != n) return false;
  if (n <= 0) return true;  // no rows (or the tables not yet written, -1 before the first run)
  const std::int32_t last = m_.node_num[std::size_t(n)];
  return last >= 1 && last <= node_num_max_ && m_.node_num_to_idx[std::size_t(last)] == n;
}

void NodeTable::refresh() {
  if (!in_sync()) rebuild();
}

void NodeTable::rebuild() {
  const std::int32_t count = m_.node_count;
  // Entries of the numbers lo..hi, rows in order (a later row of the same number wins).
  const auto enter = [&](std::int32_t lo, std::int32_t hi) {
    for (std::int32_t k = 1; k <= count; ++k) {
      const std::int32_t n = m_.node_num[std::size_t(k)];
      if (n >= lo && n <= hi) m_.node_num_to_idx[std::size_t(n)] = k;
    }
  };
  constexpr std::int32_t kParallelRows = 65536;
  if (count < kParallelRows) {
    enter(1, node_num_max_);
  } else {
    // A large model: each thread enters the numbers of its own band, so no entry is written by
    // two threads and every entry ends as it would row by row. The bands split the numbers in
    // use, found first, in the pass that also sees whether every row's entry names that row
    // already (a lookup kept as the rows were stored): then the entries are as the bands would
    // leave them (no number is on two rows), and each thread reading all rows is left out.
    std::int32_t lo = node_num_max_ + 1, hi = 0;
    bool agree = true;
    std::mutex bounds_lock;
    const std::int32_t* to_idx = m_.node_num_to_idx.data();
    parallel_ranges(std::size_t(count), std::size_t(kParallelRows), [&](std::size_t b, std::size_t e) {
      std::int32_t my_lo = node_num_max_ + 1, my_hi = 0;
      bool my_agree = true;
      for (std::size_t k = b + 1; k <= e; ++k) {
        const std::int32_t n = m_.node_num[k];
        if (n >= 1 && n <= node_num_max_) {
          my_lo = std::min(my_lo, n);
          my_hi = std::max(my_hi, n);
          my_agree &= to_idx[n] == std::int32_t(k);
        }
      }
      const std::lock_guard<std::mutex> hold(bounds_lock);
      lo = std::min(lo, my_lo);
      hi = std::max(hi, my_hi);
      agree = agree && my_agree;
    });
    if (lo <= hi && !agree)
      parallel_ranges(std::size_t(hi - lo) + 1, 2, [&](std::size_t b, std::size_t e) {
        enter(lo + std::int32_t(b), lo + std::int32_t(e) - 1);
      });
  }
  synced_ = count;
}

std::int32_t NodeTable::index_of(std::int32_t n) {
  if (n < 1 || n > node_num_max_) return 0;
  auto valid = [&](std::int32_t k) {
    return k >= 1 && k <= m_.node_count && m_.node_num[std::size_t(k)] == n;
  };
  std::int32_t k = m_.node_num_to_idx[std::size_t(n)];
  if (valid(k)) return k;
  refresh();
  k = m_.node_num_to_idx[std::size_t(n)];
  return valid(k) ? k : 0;
}

NodeStoreResult NodeTable::store(std::int32_t number, const std::array<double, 4>& xyz,
                                 const std::array<bool, 4>& retained) {
  NodeStoreResult r;
  if (number < 1 || number >= node_num_max_) {
    r.refusal = NodeStoreResult::Number;
    return r;
  }
  std::int32_t k = index_of(number);
  if (k >= 1) {
    r.existed = true;
  } else {
    if (retained[1] || retained[2] || retained[3]) {
      r.refusal = NodeStoreResult::Retained;
      return r;
    }
    if (m_.node_count >= node_ele_max_ || std::size_t(m_.node_count) + 1 >= m_.node_xyz.rows()) {
      r.refusal = NodeStoreResult::Full;
      return r;
    }
    const bool synced = in_sync();
    k = ++m_.node_count;
    if (synced) synced_ = m_.node_count;
  }
  m_.node_num[std::size_t(k)] = number;
  m_.node_num_to_idx[std::size_t(number)] = k;
  for (int a = 1; a <= 3; ++a)
    if (!retained[std::size_t(a)]) m_.node_xyz[std::size_t(k)][a] = xyz[std::size_t(a)];
  r.index = k;
  return r;
}

NodeTable node_table(State& st) {
  return NodeTable(st.model, st.app.node_num_max, st.app.node_ele_max, st.mesh.lookup_synced_count);
}

std::int32_t node_index_of(State& st, std::int32_t n) { return node_table(st).index_of(n); }
void node_lookup_rebuild(State& st) { node_table(st).rebuild(); }
void node_lookup_refresh(State& st) { node_table(st).refresh(); }
void node_lookup_clear(ModelTables& m) {
  // Rows apart on several threads for a large model; a number on rows of two threads is cleared
  // by both, with the same 0.
  std::int32_t* to_idx = m.node_num_to_idx.data();
  const std::size_t numbers = m.node_num_to_idx.size();
  parallel_ranges(std::size_t(std::max(m.node_count, 0)), 65536, [&](std::size_t b, std::size_t e) {
    for (std::size_t x = b + 1; x <= e; ++x) {
      const auto num = m.node_num[x];
      if (num >= 1 && std::size_t(num) < numbers) std::atomic_ref<std::int32_t>(to_idx[num]).store(0, std::memory_order_relaxed);
    }
  });
}
NodeStoreResult node_store(State& st, std::int32_t number, const std::array<double, 4>& xyz,
                           const std::array<bool, 4>& retained) {
  return node_table(st).store(number, xyz, retained);
}

}  // namespace core
