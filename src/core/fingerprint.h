// Fingerprints of large tables: whether what a costly result was made from is still what it was.
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

// A 64-bit fingerprint of the bytes [p, p + bytes), folded into `seed`, the same on any number of
// threads: blocks of a fixed size are taken side by side, their words in four lanes, and the
// blocks' fingerprints are folded in block order. Each step is one-to-one in the state, so bytes
// that differ within one word of a block always give another fingerprint; changes scattered over
// several words give the same one with a chance of about 2^-64.
std::uint64_t fingerprint(const void* p, std::size_t bytes, std::uint64_t seed = 0);

// A value folded into a fingerprint (a count, a setting, an address).
std::uint64_t fingerprint_value(std::uint64_t seed, std::uint64_t value);

}  // namespace core
