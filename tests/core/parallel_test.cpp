// Work spread over threads: a crew runs every part of each batch once, batch after batch, on its
// own threads while the caller goes on; with no thread the caller runs the batch in wait(). The
// shared threads run every piece once, also for a batch inside a piece and for batches of
// several threads at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/parallel.h"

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

}  // namespace
