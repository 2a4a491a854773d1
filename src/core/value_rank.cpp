#include "core/value_rank.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <utility>

#include "core/parallel.h"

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
  for (std::size_t k = 0; k < n; ++k)
    a[k] = (std::uint64_t(descending_key(value[ids[k]])) << 32) | std::uint32_t(ids[k]);
  constexpr int kBits = 11;
  constexpr std::size_t kBuckets = std::size_t(1) << kBits;
  for (int pass = 0; pass < 3; ++pass) {
    const int shift = 32 + pass * kBits;
    std::array<std::size_t, kBuckets> start{};
    for (std::size_t k = 0; k < n; ++k) ++start[(a[k] >> shift) & (kBuckets - 1)];
    // A digit that every key shares moves nothing.
    if (std::find(start.begin(), start.end(), n) != start.end()) continue;
    std::size_t sum = 0;
    for (auto& s : start) sum += std::exchange(s, sum);
    for (std::size_t k = 0; k < n; ++k) b[start[(a[k] >> shift) & (kBuckets - 1)]++] = a[k];
    std::swap(a, b);
  }
  for (std::size_t k = 0; k < n; ++k) ids[k] = std::int32_t(std::uint32_t(a[k]));
}

}  // namespace core
