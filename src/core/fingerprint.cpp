#include "core/fingerprint.h"

#include <bit>
#include <cstring>
#include <vector>

#include "core/parallel.h"

namespace core {

namespace {

constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ull, kMix = 0xD6E8FEB86659FD93ull;

// One-to-one scramble of a word.
std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 32;
  x *= kMix;
  x ^= x >> 32;
  x *= kMix;
  return x ^ (x >> 32);
}

std::uint64_t lane(std::uint64_t a, std::uint64_t w) { return std::rotl((a ^ w) * kStep, 29); }

std::uint64_t word(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

std::uint64_t block(const unsigned char* p, std::size_t n) {
  // The four lanes in registers of their own and each word read straight into one: through
  // arrays on the stack each step waited for a store (a third of the speed).
  std::uint64_t a0 = 1, a1 = 2, a2 = 3, a3 = 4;
  std::size_t k = 0;
  for (; k + 32 <= n; k += 32) {
    a0 = lane(a0, word(p + k)), a1 = lane(a1, word(p + k + 8)), a2 = lane(a2, word(p + k + 16));
    a3 = lane(a3, word(p + k + 24));
  }
  std::uint64_t a[4] = {a0, a1, a2, a3};
  for (int l = 0; k < n; ++l, k += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, p + k, std::min<std::size_t>(8, n - k));
    a[l] = lane(a[l], w);
  }
  std::uint64_t h = mix(n);
  for (const std::uint64_t x : a) h = mix(h ^ x);
  return h;
}

}  // namespace

std::uint64_t fingerprint_value(std::uint64_t seed, std::uint64_t value) { return mix(mix(seed) ^ value); }

std::uint64_t fingerprint(const void* p, std::size_t bytes, std::uint64_t seed) {
  constexpr std::size_t kBlock = std::size_t(256) << 10;
  const auto* b = static_cast<const unsigned char*>(p);
  const std::size_t blocks = (bytes + kBlock - 1) / kBlock;
  std::vector<std::uint64_t> of(blocks);
  parallel_ranges(blocks, 8, [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) of[k] = block(b + k * kBlock, std::min(kBlock, bytes - k * kBlock));
  });
  std::uint64_t h = fingerprint_value(seed, bytes);
  for (const std::uint64_t x : of) h = mix(h ^ x);
  return h;
}

}  // namespace core
