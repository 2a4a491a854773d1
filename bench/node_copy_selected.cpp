// Growth of the copy of the selected nodes: n selected nodes in scrambled x order are ordered
// by x and copied once with automatic numbering, for n = 10,000, 100,000 and 1,000,000. Prints
// the time of each size and the ratio of successive times next to the ratio of n log n.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <time.h>

#include "app/table_allocation.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "script/dispatch.h"
#include "script/tokenizer.h"
#include "core/app_state.h"

namespace {

// <chrono> cannot be compiled to the program's code page; the monotonic clock serves instead.
double now_seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::unique_ptr<State> model_of(std::int32_t n) {
  auto st = std::make_unique<State>();
  st->english_ui = true;
  const std::int32_t cap = 2 * n + 1000;
  st->app.node_ele_max = cap;
  st->app.node_num_max = 3 * cap;
  st->app.node_ele_dat = 1000;
  st->app.elem_men_max = 1000;
  st->app.node_ele_set = 20;
  st->app.node_ele_out = 20;
  st->app.men_max = -4 * cap;
  app::Set_array(*st);
  auto& m = st->model;
  for (std::int32_t k = 1; k <= n; ++k) {
    const auto r = std::size_t(k);
    m.node_num[r] = k;
    m.node_xyz[r][1] = double((std::int64_t(k) * 7919) % n);  // every x once, scrambled
    m.node_xyz[r][2] = 1.0;
    m.node_flag[r][2] = 1;
  }
  m.node_count = n;
  core::node_lookup_rebuild(*st);
  return st;
}

// Seconds of one copy of all n selected nodes, ordered by the word (x: by x; xn: the chain of
// nearest neighbours from the smallest x).
double copy_seconds(std::int32_t n, const std::string& word) {
  auto st = model_of(n);
  const double t0 = now_seconds();
  script::Define_buf2x(*st, 1, "nodecopy,2,auto,sall," + word + ",,0,1,0");
  script::Baai_wake_eng(*st, 1);
  const double t1 = now_seconds();
  if (st->script_error || st->model.node_count != 2 * n) {
    std::fprintf(stderr, "FAILED: the copy of %d nodes made %d rows\n", n, st->model.node_count);
    std::exit(1);
  }
  return t1 - t0;
}

}  // namespace

int main() {
  const std::int32_t sizes[] = {10000, 100000, 1000000};
  for (const char* word : {"x", "xn"}) {
    std::printf("order %s\n", word);
    double previous = 0.0;
    for (std::int32_t n : sizes) {
      double best = 1e9;
      for (int pass = 0; pass < 3; ++pass) best = std::min(best, copy_seconds(n, word));
      std::printf("n = %8d: %8.3f ms  (%.0f nodes/s)", n, best * 1000.0, n / best);
      if (previous > 0.0) {
        const double nlogn = 10.0 * std::log(double(n)) / std::log(double(n) / 10.0);
        std::printf("   ratio to n/10: %.2f (n log n: %.2f)", best / previous, nlogn);
      }
      std::printf("\n");
      previous = best;
    }
  }
  return 0;
}
