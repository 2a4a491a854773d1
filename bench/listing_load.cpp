// Speed of the listing result readers through the one result load.
//   bench_listing_load FILE CAPACITY   loads FILE three times into a state of CAPACITY rows and
//                                      prints the best time, the counts and the peak memory
#include <sys/resource.h>

#include <time.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/result_load.h"
#include "support/sized_state.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_listing_load FILE CAPACITY\n");
    return 2;
  }
  const int capacity = std::atoi(argv[2]);
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    auto st = make_sized_state(capacity);
    st->post.data_file = *platform::linux_to_windows_path(argv[1]);
    auto now = [] {
      timespec ts{};
      clock_gettime(CLOCK_MONOTONIC, &ts);
      return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
    };
    const double t0 = now();
    post::Read_Result(*st);
    const double t = now() - t0;
    if (st->script_error || st->model.node_count < 1) {
      std::fprintf(stderr, "FAILED: the file was not loaded: %s\n",
                   st->plat.dialogs.shown.empty() ? "" : st->plat.dialogs.shown.back().text.c_str());
      return 1;
    }
    best = std::min(best, t);
    if (run == 0) std::printf("nodes=%d elements=%d\n", st->model.node_count, st->model.elem_count);
  }
  struct rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("load_seconds=%.3f peak_mb=%ld\n", best, ru.ru_maxrss / 1024);
  return 0;
}
