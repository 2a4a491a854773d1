// The reset before a run at the default capacity (1,000,000 rows): the first reset after the
// allocation, the reset after a small model, after a model that filled half the capacity and
// the one after that. Prints milliseconds and the resident memory after each.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/capacity.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "platform/platform.h"
#include "script/run_reset.h"
#include "bench_support.h"

namespace {

// Resident memory of the process now, in MiB.
double resident_mib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A model of `rows` nodes and elements as a run leaves it in the tables the reset clears.
void fill_model(State& st, std::int32_t rows) {
  auto& m = st.model;
  for (std::int32_t r = 1; r <= rows; ++r) {
    const auto k = std::size_t(r);
    m.node_num[k] = r;
    m.node_num_to_idx[k] = r;
    m.node_flag[k][2] = 1;
    m.node_vec[k][1] = 1.0;
    m.set_member[k][1] = 1;
    for (int s = 1; s <= 8; ++s) m.elem_conn[k][s] = r;
    m.elem_attr[k][1] = 2;
    m.elem_flag[k][2] = 1;
  }
  m.node_count = rows;
  m.elem_count = rows;
}

void timed_reset(State& st, const char* what) {
  const std::uint32_t t0 = st.plat.clock->now_ms();
  script::Trace_Shokica(st, true);
  const std::uint32_t ms = st.plat.clock->now_ms() - t0;
  std::printf("%-42s %6u ms   resident %7.1f MiB\n", what, unsigned(ms), resident_mib());
}

}  // namespace

int main() {
  auto st = bench::allocated_state(true);
  if (!st) return 1;
  std::printf("allocated: resident %.1f MiB\n", resident_mib());
  st->model.node_count = -1;
  timed_reset(*st, "first reset after the allocation");
  fill_model(*st, 1000);
  timed_reset(*st, "reset after 1,000 nodes and elements");
  fill_model(*st, 500000);
  timed_reset(*st, "reset after 500,000 nodes and elements");
  timed_reset(*st, "the reset after that (empty model)");
  return 0;
}
