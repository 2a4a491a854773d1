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
  std::vector<std::array<std::size_t, kBuckets>> start(parts);
  run_pieces(parts, [&](std::size_t p) {
    for (std::size_t k = first_of(p), end = first_of(p + 1); k < end; ++k)
      a[k] = (std::uint64_t(descending_key(value[ids[k]])) << 32) | std::uint32_t(ids[k]);
  });
  for (int pass = 0; pass < 3; ++pass) {
    const int shift = 32 + pass * kBits;
    run_pieces(parts, [&](std::size_t p) {
      auto& count = start[p];
      count.fill(0);
      for (std::size_t k = first_of(p), end = first_of(p + 1); k < end; ++k) ++count[(a[k] >> shift) & (kBuckets - 1)];
    });
    // A digit that every key shares moves nothing.
    bool shared = false;
    for (std::size_t d = 0; d < kBuckets && !shared; ++d) {
      std::size_t all = 0;
      for (const auto& count : start) all += count[d];
      shared = all == n;
    }
    if (shared) continue;
    std::size_t sum = 0;
    for (std::size_t d = 0; d < kBuckets; ++d)
      for (auto& count : start) sum += std::exchange(count[d], sum);
    run_pieces(parts, [&](std::size_t p) {
      auto& at = start[p];
      for (std::size_t k = first_of(p), end = first_of(p + 1); k < end; ++k) b[at[(a[k] >> shift) & (kBuckets - 1)]++] = a[k];
    });
    std::swap(a, b);
  }
  run_pieces(parts, [&](std::size_t p) {
    for (std::size_t k = first_of(p), end = first_of(p + 1); k < end; ++k) ids[k] = std::int32_t(std::uint32_t(a[k]));
  });
}

}  // namespace core
