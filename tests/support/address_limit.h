// Runs a piece of a test with the process's address space limited to `bytes` (or to the hard
// limit when that is lower), so that a large allocation fails as it does on a small machine.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstddef>

template <class F>
void with_address_limit(std::size_t bytes, F&& run) {
  rlimit old{};
  getrlimit(RLIMIT_AS, &old);
  rlimit low = old;
  low.rlim_cur = rlim_t(bytes);
  if (old.rlim_max != RLIM_INFINITY && old.rlim_max < low.rlim_cur) low.rlim_cur = old.rlim_max;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &low), 0);
  run();
  setrlimit(RLIMIT_AS, &old);
}
