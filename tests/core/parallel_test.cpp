// Work spread over threads: a crew runs every part of each batch once, batch after batch, on its
// own threads while the caller goes on, and with no thread the caller runs the batch itself.
#include <gtest/gtest.h>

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

TEST(Crew, TheCallerGoesOnWhileABatchRuns) {
  core::Crew crew(2);
  std::atomic<bool> go{false};
  std::atomic<int> done{0};
  const auto me = std::this_thread::get_id();
  std::atomic<bool> on_caller{false};
  // The parts wait for the caller, which only a batch running on other threads lets through.
  crew.start(2, [&](std::size_t) {
    if (std::this_thread::get_id() == me) on_caller = true;
    while (!go) std::this_thread::yield();
    ++done;
  });
  go = true;
  crew.wait();
  EXPECT_EQ(done.load(), 2);
  EXPECT_FALSE(on_caller.load());
}

}  // namespace
