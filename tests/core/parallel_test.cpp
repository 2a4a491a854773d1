// Work spread over threads: a crew runs every part of each batch once, batch after batch, on its
// own threads while the caller goes on; with no thread the caller runs the batch in wait(). The
// shared threads run every piece once, also for a batch inside a piece and for batches of
// several threads at once. One rule gives every piece of work its threads, and a test can force
// it onto one thread or many: a large file read on one thread and on many gives the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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
