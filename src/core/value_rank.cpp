#include "core/value_rank.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/parallel.h"
#include "core/read_file.h"

namespace core {

namespace {

// A key whose ascending order is the values' decreasing order: the bits of an ascending key
// (sign folded in, -0 taken as 0), turned over.
std::uint32_t descending_key(float v) {
  if (v == 0) v = 0;
  const std::uint32_t u = std::bit_cast<std::uint32_t>(v);
  const std::uint32_t ascending = (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  return ~ascending;
}

}  // namespace

void rank_descending(const float* value, std::vector<std::int32_t>& ids) {
  const std::size_t n = ids.size();
  if (n < 2) return;
  if (std::any_of(ids.begin(), ids.end(), [&](std::int32_t i) { return std::isnan(value[i]); })) {
    std::stable_sort(ids.begin(), ids.end(), [&](std::int32_t a, std::int32_t b) { return value[a] > value[b]; });
    return;
  }
  // Key and id in one word, sorted by the key's three digits of 11 bits, lowest first; each pass
  // is stable, so equal keys keep the order of `ids`.
  // Buffers kept for the next ranking and left unset (a contour ranks every node each time: zeros
  // written over them first would cost as much as the ranking).
  thread_local std::unique_ptr<std::uint64_t[]> keep_a, keep_b;
  thread_local std::size_t kept = 0;
  if (kept < n) {
    keep_a.reset(new std::uint64_t[n]);
    keep_b.reset(new std::uint64_t[n]);
    kept = n;
    // Mapped in on several threads: the first ranking of a large result (a step set right after
    // the load) would otherwise take every page's first touch on this one thread.
    prefault({{keep_a.get(), n * sizeof(std::uint64_t)}, {keep_b.get(), n * sizeof(std::uint64_t)}});
  }
  std::uint64_t* a = keep_a.get();
  std::uint64_t* b = keep_b.get();
  constexpr int kBits = 11;
  constexpr std::size_t kBuckets = std::size_t(1) << kBits;
  // Rows apart on several threads, in parts of fixed rows: each part counts its keys' digits, and
  // a key's place is its digit's start among all parts before its part, then its order within
  // its part, so every pass stays stable and the order is the one-thread sort's.
  const std::size_t parts = piece_count(n, 65536);
  auto first_of = [n, parts](std::size_t p) { return n * p / parts; };
  auto digit = [](std::uint64_t x, int pass) { return std::size_t(x >> (32 + pass * kBits)) & (kBuckets - 1); };
  std::vector<std::array<std::size_t, kBuckets>> start(parts);
  // The pass that makes the keys counts each part's first digits, and every key's digits of the
  // passes after: a digit that every key shares (whatever their order) moves nothing, and the
  // last pass that moves keys writes the ids themselves.
  std::vector<std::array<std::array<std::size_t, kBuckets>, 2>> later(parts);
  run_pieces(parts, [&](std::size_t p) {
    auto& count = start[p];
    auto& more = later[p];
    count.fill(0), more[0].fill(0), more[1].fill(0);
    for (std::size_t k = first_of(p), end = first_of(p + 1); k < end; ++k) {
      const std::uint64_t x = (std::uint64_t(descending_key(value[ids[k]])) << 32) | std::uint32_t(ids[k]);
      a[k] = x;
      ++count[digit(x, 0)], ++more[0][digit(x, 1)], ++more[1][digit(x, 2)];
    }
  });
  bool shared[3] = {false, false, false};
  for (std::size_t d = 0; d < kBuckets; ++d) {
    std::size_t all[3] = {0, 0, 0};
    for (std::size_t p = 0; p < parts; ++p) all[0] += start[p][d], all[1] += later[p][0][d], all[2] += later[p][1][d];
    for (int pass = 0; pass < 3; ++pass) shared[pass] = shared[pass] || all[pass] == n;
  }
  int last = -1;
  for (int pass = 0; pass < 3; ++pass)
    if (!shared[pass]) last = pass;
  bool counted = true;  // start holds the current order's counts of the pass's digits
  for (int pass = 0; pass < 3; ++pass) {
    if (shared[pass]) {
      counted = false;
      continue;
    }
    if (!counted)
      run_pieces(parts, [&](std::size_t p) {
        auto& count = start[p];
        count.fill(0);
        for (std::size_t k = first_of(p), end = first_of(p + 1); k < end; ++k) ++count[digit(a[k], pass)];
      });
    counted = false;
    std::size_t sum = 0;
    for (std::size_t d = 0; d < kBuckets; ++d)
      for (auto& count : start) sum += std::exchange(count[d], sum);
    const bool to_ids = pass == last;
    run_pieces(parts, [&](std::size_t p) {
      auto& at = start[p];
      std::size_t k = first_of(p);
      const std::size_t end = first_of(p + 1);
      if (to_ids)
        for (; k < end; ++k) ids[at[digit(a[k], pass)]++] = std::int32_t(std::uint32_t(a[k]));
      else
        for (; k < end; ++k) b[at[digit(a[k], pass)]++] = a[k];
    });
    std::swap(a, b);
  }
  // No pass moved a key (all keys equal): the ids keep their order.
}

}  // namespace core

namespace core {

namespace {

// Ranks this near an end are found by a pass; the list is sorted for any other.
constexpr std::size_t kSelectedRanks = 64;

}  // namespace

void LazyRank::set(const float* value, std::size_t values, std::vector<std::int32_t>&& ids) {
  ids_ = std::move(ids);
  values_.resize(values);
  // Copied on several threads: a million values are four megabytes.
  parallel_ranges(values, std::size_t(1) << 18, [&](std::size_t b, std::size_t e) {
    std::copy(value + b, value + e, values_.data() + b);
  });
  sorted_ = ids_.size() < 2;
  has_nan_ = false;
  reads_ = 0;
}

std::vector<std::int32_t> LazyRank::take_ids() {
  sorted_ = false;
  reads_ = 0;
  std::vector<std::int32_t> ids = std::move(ids_);
  ids_.clear();
  ids.clear();
  return ids;
}

const std::vector<std::int32_t>& LazyRank::sorted() {
  if (!sorted_) {
    rank_descending(values_.data(), ids_);
    sorted_ = true;
  }
  return ids_;
}

std::int32_t LazyRank::at(std::int64_t r) {
  const std::size_t kept = std::min(reads_, read_.size());
  for (std::size_t i = 0; i < kept; ++i)
    if (read_[i].rank == r) return read_[i].id;
  const std::int32_t id = find(r);
  read_[reads_++ % read_.size()] = {r, id};
  return id;
}

std::int32_t LazyRank::find(std::int64_t r) {
  const std::size_t n = ids_.size();
  const std::size_t k = r >= 0 ? std::size_t(r) : std::size_t(-(r + 1)) + 1;
  if (r == 0 || k > n) return 0;
  const std::size_t place = r >= 1 ? k - 1 : n - k;  // 0-based place in rank order
  if (sorted_ || has_nan_ || k > kSelectedRanks) return sorted()[place];
  // The order of the rank list is that of (key, place in the counted order) ascending, which no
  // two entries share: the k smallest of those words from the top, the k largest from the bottom
  // (taken as the smallest of their complements). Parts of the list apart on several threads,
  // each keeping its k best; the k-th of all the parts' is the one.
  const bool top = r >= 1;
  const std::size_t parts = piece_count(n, 65536);
  std::vector<std::uint64_t> best(parts * k);
  std::vector<std::size_t> found(parts, 0);
  std::vector<char> nan(parts, 0);
  run_pieces(parts, [&](std::size_t p) {
    std::uint64_t* b = best.data() + p * k;
    std::size_t m = 0;
    for (std::size_t i = n * p / parts, end = n * (p + 1) / parts; i < end; ++i) {
      const float v = values_[std::size_t(ids_[i])];
      if (std::isnan(v)) {
        nan[p] = 1;
        return;
      }
      std::uint64_t w = (std::uint64_t(descending_key(v)) << 32) | std::uint64_t(i);
      if (!top) w = ~w;
      if (m == k && w >= b[k - 1]) continue;
      std::size_t j = m < k ? m++ : k - 1;
      for (; j > 0 && b[j - 1] > w; --j) b[j] = b[j - 1];
      b[j] = w;
    }
    found[p] = m;
  });
  if (std::find(nan.begin(), nan.end(), 1) != nan.end()) {
    has_nan_ = true;
    return sorted()[place];
  }
  std::vector<std::uint64_t> all;
  for (std::size_t p = 0; p < parts; ++p) all.insert(all.end(), best.begin() + p * k, best.begin() + p * k + found[p]);
  std::nth_element(all.begin(), all.begin() + std::ptrdiff_t(k - 1), all.end());
  std::uint64_t w = all[k - 1];
  if (!top) w = ~w;
  return ids_[std::size_t(std::uint32_t(w))];
}

}  // namespace core
