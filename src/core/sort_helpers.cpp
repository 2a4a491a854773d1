#include "core/sort_helpers.h"

#include <algorithm>

#include "core/state.h"
#include "core/model_tables.h"

namespace core {
namespace {

// Trims lo..hi to entries that exist in key and index and fit the 0-based buffers. Returns
// false when nothing is left to do.
bool trim_range(const SortArrays& a, std::int64_t& lo, std::int64_t& hi) {
  const auto entries = static_cast<std::int64_t>(std::min(a.key.size(), a.index.size()));
  const auto room = static_cast<std::int64_t>(std::min(a.work.size(), a.key_buf.size()));
  lo = std::max<std::int64_t>(lo, 0);
  hi = std::min(hi, entries - 1);
  hi = std::min(hi, lo + room - 1);
  return lo < hi;
}

void merge_runs(const SortArrays& a, std::int64_t lo, std::int64_t mid, std::int64_t hi) {
  std::int64_t left = lo, right = mid + 1, j = 0;
  auto take = [&](std::int64_t from) {
    a.key_buf[static_cast<std::size_t>(j)] = a.key[static_cast<std::size_t>(from)];
    a.work[static_cast<std::size_t>(j)] = a.index[static_cast<std::size_t>(from)];
    ++j;
  };
  while (left <= mid && right <= hi) {
    // The right entry goes first unless its key is greater: equal keys reverse their order.
    if (a.key[static_cast<std::size_t>(right)] > a.key[static_cast<std::size_t>(left)])
      take(left++);
    else
      take(right++);
  }
  while (left <= mid) take(left++);
  while (right <= hi) take(right++);
  std::copy_n(a.key_buf.begin(), j, a.key.begin() + lo);
  std::copy_n(a.work.begin(), j, a.index.begin() + lo);
}

void sort_range(const SortArrays& a, std::int64_t lo, std::int64_t hi) {
  if (lo >= hi) return;
  const std::int64_t mid = (lo + hi) / 2;
  sort_range(a, lo, mid);
  sort_range(a, mid + 1, hi);
  merge_runs(a, lo, mid, hi);
}

bool in_order(const SortArrays& a, std::int64_t lo, std::int64_t hi) {
  for (std::int64_t i = lo; i < hi; ++i)
    if (a.key[static_cast<std::size_t>(i)] > a.key[static_cast<std::size_t>(i + 1)]) return false;
  return true;
}

}  // namespace

void MergeSort_baf2(const SortArrays& a, std::int32_t LowerBound, std::int32_t UpperBound) {
  std::int64_t lo = LowerBound, hi = UpperBound;
  if (trim_range(a, lo, hi)) sort_range(a, lo, hi);
}

void MergeSort(const SortArrays& a, std::int32_t LowerBound, std::int32_t UpperBound) {
  MergeSort_baf2(a, LowerBound, UpperBound);
}

void MergeSort_Perfect(const SortArrays& a, std::int32_t LowerBound, std::int32_t UpperBound) {
  std::int64_t lo = LowerBound, hi = UpperBound;
  if (!trim_range(a, lo, hi)) return;
  // A sort leaves every pair in order, so the check passes on the first pass; the passes are
  // bounded all the same, so that no key can keep the program in this loop.
  for (int pass = 0; pass < 8; ++pass) {
    sort_range(a, lo, hi);
    if (in_order(a, lo, hi)) return;
  }
}

void merge_baf2(const SortArrays& a, std::int32_t Low, std::int32_t High, std::int32_t UpperBound) {
  std::int64_t lo = Low, hi = UpperBound;
  if (!trim_range(a, lo, hi) || lo != Low) return;
  const std::int64_t mid = std::clamp<std::int64_t>(static_cast<std::int64_t>(High) - 1, lo, hi);
  merge_runs(a, lo, mid, hi);
}

void kantan_Sort(const SortArrays& a, std::int32_t LowerBound, std::int32_t UpperBound) {
  std::int64_t lo = LowerBound, hi = UpperBound;
  if (!trim_range(a, lo, hi)) return;
  const std::int64_t n = hi - lo + 1;
  // key_buf marks the entries taken (1) by offset; work collects the payloads in order.
  std::fill_n(a.key_buf.begin(), n, 0.0);
  for (std::int64_t pass = 0; pass < n; ++pass) {
    std::int64_t best = -1;
    for (std::int64_t k = 0; k < n; ++k) {
      if (a.key_buf[static_cast<std::size_t>(k)] != 0.0) continue;
      if (best < 0 || a.key[static_cast<std::size_t>(lo + k)] < a.key[static_cast<std::size_t>(lo + best)])
        best = k;
    }
    a.key_buf[static_cast<std::size_t>(best)] = 1.0;
    a.work[static_cast<std::size_t>(pass)] = a.index[static_cast<std::size_t>(lo + best)];
  }
  std::copy_n(a.work.begin(), n, a.index.begin() + lo);
}

SortArrays model_sort_arrays(State& st) {
  ModelTables& m = st.model;
  return {m.sort_key, m.sort_index, m.sort_work, m.sort_key_buf};
}

void MergeSort_Perfect(State& st, std::int32_t LowerBound, std::int32_t UpperBound) {
  MergeSort_Perfect(model_sort_arrays(st), LowerBound, UpperBound);
}

void MergeSort(State& st, std::int32_t LowerBound, std::int32_t UpperBound) {
  MergeSort(model_sort_arrays(st), LowerBound, UpperBound);
}

void Narabie2x(State& st, std::int32_t mm_max) { MergeSort(st, 1, mm_max); }

void MergeSort_baf2(State& st, std::int32_t LowerBound, std::int32_t UpperBound) {
  MergeSort_baf2(model_sort_arrays(st), LowerBound, UpperBound);
}

void merge_baf2(State& st, std::int32_t Low, std::int32_t High, std::int32_t UpperBound) {
  merge_baf2(model_sort_arrays(st), Low, High, UpperBound);
}

void kantan_Sort(State& st, std::int32_t LowerBound, std::int32_t UpperBound) {
  kantan_Sort(model_sort_arrays(st), LowerBound, UpperBound);
}

}  // namespace core
