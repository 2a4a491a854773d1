// Work spread over threads: a crew runs every part of each batch once, batch after batch, on its
// own threads while the caller goes on; with no thread the caller runs the batch in wait(). The
// shared threads run every piece once, also for a batch inside a piece and for batches of
// several threads at once. One rule gives every piece of work its threads, and a test can force
// it onto one thread or many: a large file read on one thread and on many gives the same bytes.
// Memory mapped in ahead of its filling, several blocks in one batch or on a thread of its own,
// keeps what it holds (and the thread maps in its blocks alone); the line ends are counted
// sixteen bytes at a time as one byte at a time counts them. A side task's batches run on
// threads of their own beside the caller's. A piece that throws hands its exception to the caller.
// A parked thread runs the jobs given to it one after another and makes no thread for them.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <new>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include "core/line_ends.h"
#include "core/parallel.h"
#include "core/read_file.h"
#include "support/test_state.h"

namespace {

TEST(Crew, EveryPartOfEveryBatchRunsOnce) {
  for (const std::size_t threads : {std::size_t(0), std::size_t(1), std::size_t(3)}) {
    core::Crew crew(threads);
    EXPECT_EQ(crew.threads(), threads);
    for (const std::size_t parts : {std::size_t(0), std::size_t(1), std::size_t(5), std::size_t(40)}) {
      std::vector<std::atomic<int>> runs(parts);
      crew.start(parts, [&](std::size_t k) { ++runs[k]; });
      crew.wait();
      for (std::size_t k = 0; k < parts; ++k) EXPECT_EQ(runs[k].load(), 1) << threads << " threads, part " << k;
    }
  }
}

TEST(Crew, ABatchRunsWhileTheCallerGoesOn) {
  core::Crew crew(2);
  std::atomic<int> done{0};
  crew.start(2, [&](std::size_t) { ++done; });
  // Before wait(): the crew's own threads do the parts.
  for (int k = 0; k < 10000 && done < 2; ++k) ::usleep(1000);
  EXPECT_EQ(done.load(), 2);
  crew.wait();
  EXPECT_EQ(done.load(), 2);
}

// A piece that throws (memory short on a worker thread) ends no thread and no program: the
// other pieces run, and the caller gets the exception once the batch is done, free to start the
// next batch.
TEST(RunPieces, APieceThatThrowsThrowsOnTheCallingThread) {
  for (const std::size_t parts : {std::size_t(2), std::size_t(8), std::size_t(40)}) {
    std::vector<std::atomic<int>> runs(parts);
    EXPECT_THROW(core::run_pieces(parts,
                                  [&](std::size_t k) {
                                    ++runs[k];
                                    if (k % 3 == 1) throw std::bad_alloc();
                                  }),
                 std::bad_alloc)
        << parts << " parts";
    for (std::size_t k = 0; k < parts; ++k) EXPECT_EQ(runs[k].load(), 1) << parts << " parts, part " << k;
    std::atomic<int> after{0};
    core::run_pieces(parts, [&](std::size_t) { ++after; });
    EXPECT_EQ(after.load(), int(parts));
  }
}

TEST(RunPieces, BatchesInsidePiecesAndSideBySideRunEveryPieceOnce) {
  constexpr std::size_t kOuter = 12, kInner = 9;
  const auto batch = [](std::vector<std::atomic<int>>& runs) {
    core::run_pieces(kOuter, [&](std::size_t k) {
      core::run_pieces(kInner, [&](std::size_t j) { ++runs[k * kInner + j]; });
    });
  };
  std::vector<std::atomic<int>> a(kOuter * kInner), b(kOuter * kInner);
  std::thread other([&] {
    for (int round = 0; round < 50; ++round) batch(b);
  });
  for (int round = 0; round < 50; ++round) batch(a);
  other.join();
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].load(), 50) << k;
    EXPECT_EQ(b[k].load(), 50) << k;
  }
}

// A side task's batches go to a crew of their own: they run on several threads while a batch of
// the calling thread holds the shared crew, every piece once.
TEST(SideTask, ItsBatchesRunOnThreadsBesideTheCallersBatch) {
  if (core::core_threads() < 2) GTEST_SKIP() << "one core";
  std::vector<std::atomic<int>> runs(64);
  std::mutex lock;
  std::vector<std::thread::id> threads;
  core::run_pieces(2, [&](std::size_t k) {
    if (k != 0) return;
    core::SideTask side([&] {
      core::run_pieces(runs.size(), [&](std::size_t j) {
        ++runs[j];
        {
          const std::lock_guard<std::mutex> hold(lock);
          if (std::find(threads.begin(), threads.end(), std::this_thread::get_id()) == threads.end())
            threads.push_back(std::this_thread::get_id());
        }
        ::usleep(1000);
      });
    });
    side.join();
  });
  for (std::size_t j = 0; j < runs.size(); ++j) EXPECT_EQ(runs[j].load(), 1) << j;
  EXPECT_GT(threads.size(), 1u);
}

TEST(Crew, BatchesOfFewerPartsThanThreadsRunEveryPartOnce) {
  // Only as many threads are woken as a batch has parts: batch after batch of one, two and
  // three parts, none is lost or run twice.
  core::Crew crew(4);
  for (std::size_t parts : {1u, 2u, 3u, 1u, 5u, 2u}) {
    for (int round = 0; round < 50; ++round) {
      std::vector<std::atomic<int>> runs(parts);
      crew.start(parts, [&](std::size_t k) { ++runs[k]; });
      crew.wait();
      for (std::size_t k = 0; k < parts; ++k) ASSERT_EQ(runs[k].load(), 1) << parts << " parts, part " << k;
    }
  }
}

TEST(Prefault, SeveralBlocksAtOnceKeepWhatTheyHold) {
  const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
  const std::size_t bytes = std::size_t(9) << 20;
  void* raw = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(raw, MAP_FAILED);
  auto* p = static_cast<unsigned char*>(raw);
  // Written pages keep their bytes; the blocks start and end inside pages; an empty block, a
  // null one and a block of a few bytes are passed over.
  for (std::size_t k = 0; k < bytes; k += 97 * page + 17) p[k] = static_cast<unsigned char>(k % 251 + 1);
  core::prefault({{p + 100, (std::size_t(3) << 20) + 5},
                  {nullptr, 1 << 20},
                  {p + (std::size_t(4) << 20) + 1, (std::size_t(5) << 20) - 1},
                  {p + 7, 0},
                  {p + (std::size_t(8) << 20), 3}});
  for (std::size_t k = 0; k < bytes; ++k) {
    const unsigned char want = k % (97 * page + 17) == 0 ? static_cast<unsigned char>(k % 251 + 1) : 0;
    ASSERT_EQ(p[k], want) << k;
  }
#if defined(MADV_POPULATE_WRITE)
  // The blocks are in memory now, where the system maps in ahead (an old kernel refuses).
  if (::madvise(raw, page, MADV_POPULATE_WRITE) == 0) {
    std::vector<unsigned char> in((bytes + page - 1) / page);
    ASSERT_EQ(::mincore(raw, bytes, in.data()), 0);
    // Every page of the blocks, not only those written before.
    for (std::size_t q = 1; q < ((std::size_t(3) << 20) + 105) / page; ++q) ASSERT_TRUE(in[q] & 1) << q;
    for (std::size_t q = (std::size_t(4) << 20) / page; q < (std::size_t(9) << 20) / page; ++q) ASSERT_TRUE(in[q] & 1) << q;
  }
#endif
  ::munmap(raw, bytes);
}

TEST(Prefault, OnAThreadOfItsOwnMapsInTheBlocksAloneAndKeepsWhatTheyHold) {
  const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
  constexpr std::size_t kMiB = std::size_t(1) << 20;
  const std::size_t bytes = 24 * kMiB;
  void* raw = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(raw, MAP_FAILED);
  auto* p = static_cast<unsigned char*>(raw);
  for (std::size_t k = 0; k < bytes; k += 61 * page + 5) p[k] = static_cast<unsigned char>(k % 251 + 1);
  // Two blocks in three lanes, starting and ending inside pages, with memory between them and
  // after them that stays out (at least a huge page away from the blocks).
  const std::size_t a0 = 3 * page + 10, a1 = 9 * kMiB + 7, b0 = 14 * kMiB, b1 = 20 * kMiB;
  std::vector<unsigned char> before((bytes + page - 1) / page), in(before.size());
  ASSERT_EQ(::mincore(raw, bytes, before.data()), 0);
  const auto in_blocks = [&](std::size_t q) { return (q >= a0 / page && q <= (a1 - 1) / page) || (q >= b0 / page && q < b1 / page); };
  const auto far_out = [&](std::size_t q) { return (q * page >= a1 + 2 * kMiB && q * page + page <= b0 - 2 * kMiB) || q * page >= b1 + 2 * kMiB; };
  {
    core::BackgroundPrefault prefault;
    // A start stops the one before it (still going or not).
    prefault.start({{p + b0, b1 - b0}}, 2);
    prefault.start({{p + a0, a1 - a0}, {nullptr, page}, {p + b0, b1 - b0}}, 3);
#if defined(MADV_POPULATE_WRITE)
    if (::madvise(raw, page, MADV_POPULATE_WRITE) == 0) {
      // Every page of both blocks comes in while this thread waits (a minute at most).
      for (int tries = 0; tries < 6000; ++tries) {
        ASSERT_EQ(::mincore(raw, bytes, in.data()), 0);
        bool all = true;
        for (std::size_t q = 0; q < in.size(); ++q) all = all && (!in_blocks(q) || (in[q] & 1));
        if (all) break;
        ::usleep(10000);
      }
      prefault.stop();
      ASSERT_EQ(::mincore(raw, bytes, in.data()), 0);
      for (std::size_t q = 0; q < in.size(); ++q) {
        if (in_blocks(q)) { ASSERT_TRUE(in[q] & 1) << q; }
        if (far_out(q)) { ASSERT_EQ(in[q] & 1, before[q] & 1) << q; }
      }
    }
#endif
  }
  for (std::size_t k = 0; k < bytes; ++k) {
    const unsigned char want = k % (61 * page + 5) == 0 ? static_cast<unsigned char>(k % 251 + 1) : 0;
    ASSERT_EQ(p[k], want) << k;
  }
  ::munmap(raw, bytes);
}

// Stopped at any time, the pieces done are the first ones, each run once, and none after them
// was started; a stop asked again says the same, a start stops the work before it.
TEST(IdlePieces, StopLeavesTheFirstPiecesDoneAndNoOtherStarted) {
  constexpr std::size_t kCount = 300;
  core::IdlePieces work;
  EXPECT_EQ(work.stop(), 0u);
  for (const int wait_us : {0, 200, 2000, -1}) {
    std::vector<std::atomic<int>> runs(kCount);
    std::atomic<int> other{0};
    work.start(kCount / 2, [&](std::size_t) { ++other; });  // stopped by the next start
    work.start(kCount, [&](std::size_t k) {
      volatile double x = 1;
      for (int i = 0; i < 20000; ++i) x = x * 1.0000001;
      ++runs[k];
    });
    if (wait_us >= 0) {
      ::usleep(useconds_t(wait_us));
    } else {
      // The last piece run, while this thread waits (a minute at most: the thread takes idle cores only).
      for (int tries = 0; tries < 6000 && runs[kCount - 1] == 0; ++tries) ::usleep(10000);
    }
    const std::size_t done = work.stop();
    ASSERT_LE(done, kCount);
    for (std::size_t k = 0; k < kCount; ++k) ASSERT_EQ(runs[k], k < done ? 1 : 0) << k << " of " << done << " done";
    if (runs[kCount - 1] == 1) EXPECT_EQ(done, kCount);
    EXPECT_EQ(work.stop(), done);
    const int before = other;
    ::usleep(1000);
    EXPECT_EQ(other, before) << "the earlier work ended at the start";
  }
  work.start(0, [](std::size_t) { FAIL(); });
  EXPECT_EQ(work.stop(), 0u);
}

// While a batch keeps every thread of the program's crew busy, the pieces wait (one already under
// way ends), and they go on after it.
TEST(IdlePieces, TakeNoPieceWhileABatchRuns) {
  std::atomic<std::size_t> ran{0};
  core::IdlePieces work;
  work.start(1000000, [&](std::size_t) {
    ::usleep(20);
    ++ran;
  });
  for (int tries = 0; tries < 6000 && ran == 0; ++tries) ::usleep(1000);
  ASSERT_GT(ran.load(), 0u);
  std::size_t at_start = 0, at_end = 0;
  core::ReadTuning tuning;
  tuning.threads = core::ReadTuning::Threads::parallel;
  const core::ScopedReadTuning forced(tuning);
  // Every piece of the batch under way before the count starts and until it ends (a machine
  // busy with other work may start a crew thread late); five seconds at most each way.
  std::atomic<std::size_t> started{0};
  std::atomic<bool> counted{false};
  const auto wait_for = [](const auto& done) {
    for (int tries = 0; tries < 5000 && !done(); ++tries) ::usleep(1000);
  };
  core::run_pieces(core::core_threads(), [&](std::size_t k) {
    ++started;
    if (k != 0) {
      wait_for([&] { return counted.load(); });
      return;
    }
    wait_for([&] { return started.load() == core::core_threads(); });
    ::usleep(2000);  // the piece under way ends
    at_start = ran;
    ::usleep(30000);
    at_end = ran;
    counted = true;
  });
  EXPECT_LE(at_end - at_start, 1u) << "pieces taken while the batch ran";
  const std::size_t after = ran;
  for (int tries = 0; tries < 6000 && ran == after; ++tries) ::usleep(1000);
  EXPECT_GT(ran.load(), after) << "the pieces went on after the batch";
  work.stop();
}

TEST(LineEnds, CountedAsOneByteAtATimeCountsThem) {
  // Every length around the sixteen-byte steps and the 255-step sums, from every alignment; runs
  // of line ends, none, and bytes that differ from '\n' by one bit.
  std::string text(5000, 'a');
  for (std::size_t k = 0; k < text.size(); ++k) {
    const unsigned r = unsigned((k * 2654435761u) >> 7) % 13;
    text[k] = r < 3 ? '\n' : r == 3 ? '\x0b' : r == 4 ? '\x8a' : r == 5 ? '\r' : char('0' + r);
  }
  std::fill(text.begin() + 4200, text.begin() + 4500, '\n');
  for (std::size_t from = 0; from < 17; ++from)
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 255u * 16u, 255u * 16u + 1u, 4983u - 17u})
      ASSERT_EQ(core::count_line_ends(text.data() + from, text.data() + from + n),
                std::size_t(std::count(text.begin() + long(from), text.begin() + long(from + n), '\n')))
          << from << " + " << n;
  EXPECT_EQ(core::count_line_ends(text.data(), text.data() + text.size()), std::size_t(std::count(text.begin(), text.end(), '\n')));
}

TEST(ThreadRule, OneRuleThatTestsCanForce) {
  const std::size_t cores = core::core_threads();
  EXPECT_GE(cores, 1u);
  EXPECT_LE(cores, 8u);
  // Left alone: one thread below the size that pays for threads, else one a core, never more
  // than the units of work.
  EXPECT_EQ(core::worker_count(99, 100), 1u);
  EXPECT_EQ(core::worker_count(100, 100), cores);
  EXPECT_EQ(core::worker_count(1, 0), 1u);
  EXPECT_EQ(core::piece_count(1000, 600), 1u);
  EXPECT_EQ(core::piece_count(1u << 30, 1), cores);
  {
    core::ReadTuning t;
    t.threads = core::ReadTuning::Threads::serial;
    const core::ScopedReadTuning forced(t);
    EXPECT_EQ(core::worker_count(1u << 30, 1), 1u);
    EXPECT_EQ(core::piece_count(1u << 30, 1), 1u);
  }
  {
    core::ReadTuning t;
    t.threads = core::ReadTuning::Threads::parallel;
    t.parallel_parts = 5;
    const core::ScopedReadTuning forced(t);
    EXPECT_EQ(core::worker_count(7, 100), 5u);
    EXPECT_EQ(core::worker_count(3, 100), 3u);
    EXPECT_EQ(core::piece_count(7, 1000), 5u);
  }
  // The tuning ends with its scope.
  EXPECT_EQ(core::worker_count(99, 100), 1u);
}

// The small ranges cover every unit once, in ranges of consecutive units; one range on one
// thread (below the size that pays for threads, or forced serial), many more than the threads
// above it, and of any size when forced parallel.
TEST(ThreadRule, SmallRangesCoverTheWorkOnceInManyRanges) {
  struct Case {
    core::ReadTuning::Threads threads;
    std::size_t n, serial_below, min_range;
  };
  const Case cases[] = {{core::ReadTuning::Threads::automatic, 99, 100, 1},
                        {core::ReadTuning::Threads::automatic, 100000, 100, 1000},
                        {core::ReadTuning::Threads::automatic, 1000003, 100, 1},
                        {core::ReadTuning::Threads::serial, 100000, 0, 1},
                        {core::ReadTuning::Threads::parallel, 343, 1000, 4096},
                        {core::ReadTuning::Threads::parallel, 2, 1000, 4096}};
  for (const Case& c : cases) {
    core::ReadTuning t;
    t.threads = c.threads;
    t.parallel_parts = 3;
    const core::ScopedReadTuning forced(t);
    std::vector<std::atomic<int>> seen(c.n);
    std::mutex lock;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    core::parallel_small_ranges(c.n, c.serial_below, c.min_range, [&](std::size_t b, std::size_t e) {
      for (std::size_t k = b; k < e; ++k) ++seen[k];
      const std::lock_guard<std::mutex> hold(lock);
      ranges.emplace_back(b, e);
    });
    const std::string what = std::to_string(c.n) + " units";
    for (std::size_t k = 0; k < c.n; ++k) {
      ASSERT_EQ(seen[k].load(), 1) << what << ", unit " << k;
    }
    std::sort(ranges.begin(), ranges.end());
    for (std::size_t k = 0; k < ranges.size(); ++k) {
      EXPECT_LT(ranges[k].first, ranges[k].second) << what;
      EXPECT_EQ(ranges[k].first, k ? ranges[k - 1].second : 0) << what;
    }
    const std::size_t threads = core::worker_count(c.n, c.serial_below);
    if (threads == 1) {
      EXPECT_EQ(ranges.size(), 1u) << what;
    } else {
      EXPECT_GE(ranges.size(), std::min(c.n, 2 * threads)) << what;
      EXPECT_LE(ranges.size(), 16 * threads) << what;
      // Every range but the last (the rest) of at least min_range units where the threads allow.
      if (c.threads == core::ReadTuning::Threads::automatic) {
        for (std::size_t k = 0; k + 1 < ranges.size(); ++k) {
          EXPECT_GE(ranges[k].second - ranges[k].first, std::min(c.min_range, c.n / threads)) << what;
        }
      }
    }
  }
}

TEST(ThreadRule, AFileReadOnOneThreadAndOnManyGivesTheSameBytes) {
  // Several of the pieces the whole-file read shares out, and a part piece at the end.
  std::string bytes(std::size_t(9) << 20 | 12345, '\0');
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = char((k * 2654435761u) >> 13);
  const std::string path = test_temp_dir("read_all") + "/big.bin";
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  for (const auto threads : {core::ReadTuning::Threads::serial, core::ReadTuning::Threads::parallel}) {
    core::ReadTuning t;
    t.threads = threads;
    t.parallel_parts = 3;
    const core::ScopedReadTuning forced(t);
    const core::ReadFile file(path);
    ASSERT_TRUE(file.ok());
    std::string got(file.size(), '\0');
    ASSERT_TRUE(file.read_all(got.data()));
    EXPECT_TRUE(got == bytes) << (threads == core::ReadTuning::Threads::serial ? "serial" : "parallel");
    EXPECT_EQ(file.bytes_read(), bytes.size());
  }
}

}  // namespace

// Jobs run one after another on the one thread made with the object: no job makes a thread of its
// own (the process's thread count stays), each runs once, wait() returns after it, and the
// destructor waits for the job in hand.
TEST(ParkedThread, RunsEachJobOnItsOneThreadAndMakesNoOther) {
  const auto threads = [] {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) n += e.is_directory() ? 1 : 0;
    return n;
  };
  std::atomic<bool> ended{false};
  {
    core::ParkedThread parked;
    const std::size_t made = threads();
    std::vector<std::thread::id> ran;
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(parked.run([&ran] { ran.push_back(std::this_thread::get_id()); }));
      parked.wait();
      ASSERT_EQ(ran.size(), std::size_t(k + 1));
    }
    EXPECT_EQ(threads(), made);
    EXPECT_NE(ran[0], std::this_thread::get_id());
    EXPECT_EQ(ran[1], ran[0]);
    EXPECT_EQ(ran[2], ran[0]);
    // A run given while a job is under way starts after it ends.
    std::atomic<int> order{0};
    int first = 0, second = 0;
    ASSERT_TRUE(parked.run([&] {
      ::usleep(20000);
      first = ++order;
    }));
    ASSERT_TRUE(parked.run([&] { second = ++order; }));
    parked.wait();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    ASSERT_TRUE(parked.run([&ended] {
      ::usleep(30000);
      ended = true;
    }));
  }
  EXPECT_TRUE(ended);
}
