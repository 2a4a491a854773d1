// What a reader asks of memory: rows about to be written are mapped in ahead whatever their
// count of runs, and keep what they hold; a list given room for more entries than the address
// space holds is left to grow; the staging of a fast path takes the block it can get, or says
// there is none (its reader then reads line by line). The short-memory cases run in a child
// process whose address space is limited a little above what it already uses.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "core/read_file.h"
#include "core/read_memory.h"
#include "core/stage_buffers.h"
#include "core/zeroed_allocator.h"

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

// Limits the address space of this (child) process to what it uses now and `more` bytes.
void limit_address_space_to_more(std::size_t more) {
  std::size_t in_use = 0;
  std::ifstream status("/proc/self/status");
  for (std::string l; std::getline(status, l);)
    if (l.rfind("VmSize:", 0) == 0) in_use = std::size_t(std::stoull(l.substr(7))) << 10;
  if (in_use == 0) std::_Exit(3);
  const rlimit low{rlim_t(in_use + more), rlim_t(in_use + more)};
  if (setrlimit(RLIMIT_AS, &low) != 0) std::_Exit(4);
}

TEST(ReadMemory, RowsToWriteAreMappedInAndKeepWhatTheyHold) {
  const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
  // Six runs of rows (more than one batch of the threads takes), of several row sizes, each in
  // a mapping of its own that holds marks written before; an empty run and a null one are
  // passed over.
  struct Run {
    std::size_t rows, row_bytes;
    unsigned char* p;
  };
  std::vector<Run> runs = {{70000, 8, nullptr}, {30000, 40, nullptr}, {3 * kMiB, 1, nullptr},
                           {5000, 4, nullptr},  {90000, 24, nullptr}, {1000, 4096, nullptr}};
  for (Run& r : runs) {
    void* raw = ::mmap(nullptr, r.rows * r.row_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(raw, MAP_FAILED);
    r.p = static_cast<unsigned char*>(raw);
    for (std::size_t k = 0; k < r.rows * r.row_bytes; k += 31 * page + 5) r.p[k] = static_cast<unsigned char>(k % 253 + 1);
  }
  core::rows_to_write({{runs[0].p, runs[0].rows, runs[0].row_bytes},
                       {nullptr, 100, 8},
                       {runs[1].p, runs[1].rows, runs[1].row_bytes},
                       {runs[2].p, runs[2].rows, runs[2].row_bytes},
                       {runs[3].p, 0, 4},
                       {runs[3].p, runs[3].rows, runs[3].row_bytes},
                       {runs[4].p, runs[4].rows, runs[4].row_bytes},
                       {runs[5].p, runs[5].rows, runs[5].row_bytes}});
  for (const Run& r : runs) {
    const std::size_t bytes = r.rows * r.row_bytes;
    for (std::size_t k = 0; k < bytes; ++k) {
      const unsigned char want = k % (31 * page + 5) == 0 ? static_cast<unsigned char>(k % 253 + 1) : 0;
      ASSERT_EQ(r.p[k], want) << r.rows << " rows, byte " << k;
    }
  }
#if defined(MADV_POPULATE_WRITE)
  // Every page of every run is in memory, where the system maps in ahead (an old kernel refuses).
  if (::madvise(runs[0].p, page, MADV_POPULATE_WRITE) == 0)
    for (const Run& r : runs) {
      const std::size_t bytes = r.rows * r.row_bytes;
      std::vector<unsigned char> in((bytes + page - 1) / page);
      ASSERT_EQ(::mincore(r.p, bytes, in.data()), 0);
      for (std::size_t q = 0; q < in.size(); ++q) ASSERT_TRUE(in[q] & 1) << r.rows << " rows, page " << q;
    }
#endif
  for (const Run& r : runs) ::munmap(r.p, r.rows * r.row_bytes);
}

// Rows mapped in beside a writer that writes them in order meanwhile, as a reader's store does,
// hold what the writer wrote and what they held before, and are all in memory once finished;
// the same with the serial tuning, where they are mapped in before the writing starts. A
// second start waits for the first mapping.
TEST(ReadMemory, RowsMappedInBesideTheWritingHoldWhatIsWritten) {
  const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
  for (const auto threads : {core::ReadTuning::Threads::automatic, core::ReadTuning::Threads::serial}) {
    core::ReadTuning t;
    t.threads = threads;
    const core::ScopedReadTuning forced(t);
    const std::size_t rows[] = {3 * kMiB / 8, 200000, 5000};
    const std::size_t row_bytes[] = {8, 12, 4};
    unsigned char* p[3];
    for (int r = 0; r < 3; ++r) {
      void* raw = ::mmap(nullptr, rows[r] * row_bytes[r], PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      ASSERT_NE(raw, MAP_FAILED);
      p[r] = static_cast<unsigned char*>(raw);
      p[r][rows[r] * row_bytes[r] - 1] = 7;  // written before: kept
    }
    core::RowsBeside mapping;
    for (int round = 0; round < 2; ++round) {
      mapping.start({{p[0], rows[0], row_bytes[0]}, {p[1], rows[1], row_bytes[1]}, {nullptr, 10, 8}, {p[2], rows[2], row_bytes[2]}});
      // Half the rows of each run a round, from the start, while the mapping goes on.
      for (int r = 0; r < 3; ++r)
        for (std::size_t k = round * rows[r] / 2; k < (round + 1) * rows[r] / 2; ++k) p[r][k * row_bytes[r]] = static_cast<unsigned char>(k % 251 + 1);
    }
    mapping.finish();
    for (int r = 0; r < 3; ++r) {
      const std::size_t bytes = rows[r] * row_bytes[r];
      for (std::size_t b = 0; b < bytes; ++b) {
        const std::size_t k = b / row_bytes[r];
        const unsigned char want = b + 1 == bytes ? 7 : b % row_bytes[r] == 0 && k < rows[r] / 2 * 2 ? static_cast<unsigned char>(k % 251 + 1) : 0;
        ASSERT_EQ(p[r][b], want) << "run " << r << ", byte " << b;
      }
#if defined(MADV_POPULATE_WRITE)
      if (::madvise(p[0], page, MADV_POPULATE_WRITE) == 0) {
        std::vector<unsigned char> in((bytes + page - 1) / page);
        ASSERT_EQ(::mincore(p[r], bytes, in.data()), 0);
        for (std::size_t q = 0; q < in.size(); ++q) ASSERT_TRUE(in[q] & 1) << "run " << r << ", page " << q;
      }
#endif
      ::munmap(p[r], bytes);
    }
  }
}

// Room for a few entries is taken; room for more than the address space holds is not, and the
// list still takes the entries it is given.
TEST(ReadMemory, RoomBeyondTheAddressSpaceLeavesTheListToGrow) {
  core::GrowColumn<double> small;
  core::room_to_fill(small, 300000);
  EXPECT_GE(small.capacity(), 300000u);
  EXPECT_TRUE(small.empty());
#if defined(__SANITIZE_ADDRESS__) || defined(TOLVA_ASAN_RUNTIME)
  GTEST_SKIP() << "address limits do not mix with the sanitizer's shadow memory";
#else
  EXPECT_EXIT(
      {
        limit_address_space_to_more(256 * kMiB);
        core::GrowColumn<double> list;
        core::room_to_fill(list, std::size_t(1) << 30);  // 8 GiB: no room
        if (list.capacity() >= (std::size_t(1) << 30)) std::_Exit(5);
        for (int k = 0; k < 1000000; ++k) list.push_back(k);
        std::_Exit(list.size() == 1000000 && list[999999] == 999999.0 ? 0 : 6);
      },
      ::testing::ExitedWithCode(0), "");
#endif
}

// The staging takes its large block where it can, only the bytes asked for where the address
// space has no room for that, and throws std::bad_alloc when even those cannot be had, keeping
// nothing: the next smaller request is served again.
TEST(ReadMemory, StagingTakesTheBlockTheAddressSpaceHolds) {
  core::StageBuffers stage;
  std::byte* p = stage.hold(kMiB);
  ASSERT_NE(p, nullptr);
  p[kMiB - 1] = std::byte{7};
  EXPECT_EQ(stage.hold(kMiB / 2), p);  // kept from chunk to chunk
#if defined(__SANITIZE_ADDRESS__) || defined(TOLVA_ASAN_RUNTIME)
  GTEST_SKIP() << "address limits do not mix with the sanitizer's shadow memory";
#else
  EXPECT_EXIT(
      {
        limit_address_space_to_more(40 * kMiB);
        core::StageBuffers tight;
        std::byte* q = nullptr;
        try {
          q = tight.hold(4 * kMiB);  // the 64 MiB block does not fit; 4 MiB do
        } catch (const std::bad_alloc&) {
          std::_Exit(5);
        }
        q[4 * kMiB - 1] = std::byte{1};
        bool refused = false;
        try {
          tight.hold(512 * kMiB);
        } catch (const std::bad_alloc&) {
          refused = true;
        }
        if (!refused) std::_Exit(6);
        q = tight.hold(2 * kMiB);
        q[2 * kMiB - 1] = std::byte{2};
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
