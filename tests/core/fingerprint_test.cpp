// Fingerprints of large tables: the same on one thread and several, and another one for a change
// of any single byte, at the start, inside a block, across a block's edge and in the tail.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/fingerprint.h"
#include "core/read_file.h"

namespace {

std::uint64_t on(core::ReadTuning::Threads threads, const std::vector<unsigned char>& b, std::size_t n) {
  core::ReadTuning t;
  t.threads = threads;
  t.parallel_parts = 3;
  const core::ScopedReadTuning tuning(t);
  return core::fingerprint(b.data(), n, 7);
}

TEST(Fingerprint, SameOnAnyThreadsAndAnotherForAnyChangedByte) {
  // Three blocks of 256 KiB and a tail that is no whole word.
  const std::size_t n = (std::size_t(3) << 18) + 13;
  std::vector<unsigned char> b(n);
  for (std::size_t k = 0; k < n; ++k) b[k] = static_cast<unsigned char>(k * 7 + k / 251);
  const std::uint64_t serial = on(core::ReadTuning::Threads::serial, b, n);
  EXPECT_EQ(on(core::ReadTuning::Threads::parallel, b, n), serial);
  EXPECT_NE(core::fingerprint(b.data(), n, 8), serial) << "the seed counts";
  EXPECT_NE(on(core::ReadTuning::Threads::serial, b, n - 1), serial) << "the length counts";
  for (const std::size_t at : {std::size_t(0), std::size_t(31), std::size_t(32), (std::size_t(1) << 18) - 1,
                               std::size_t(1) << 18, n - 13, n - 1}) {
    b[at] ^= 0x10;
    EXPECT_NE(on(core::ReadTuning::Threads::parallel, b, n), serial) << "byte " << at;
    b[at] ^= 0x10;
  }
  EXPECT_EQ(on(core::ReadTuning::Threads::parallel, b, n), serial);
  // Values folded in order.
  EXPECT_NE(core::fingerprint_value(core::fingerprint_value(0, 1), 2), core::fingerprint_value(core::fingerprint_value(0, 2), 1));
}

}  // namespace
