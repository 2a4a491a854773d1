// Work spread over threads: a crew runs every part of each batch once, batch after batch, on its
// own threads while the caller goes on; with no thread the caller runs the batch in wait().
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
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

}  // namespace
