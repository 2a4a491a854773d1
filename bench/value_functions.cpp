// Value-function speed on 1,000,000 nodes and 640,000 hexahedra: 10,000 statements
// "temp,a,near,x,y,z" run as script lines through the dispatcher (goal < 1 s), and
// "temp,v,taiseki,sall" over the 640,000 selected hexahedra (goal < 0.2 s, best of five).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/capacity.h"
#include "block_model.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "script/dispatch.h"
#include "script/messages.h"
#include "script/tokenizer.h"
#include "forms/forms.h"
#include "forms/TForm2.h"
#include "bench_support.h"

namespace {

using bench_model::now_ms;

// Runs one script line; the last message goes to `msg`.
void run_line(State& st, const std::string& line, std::string& msg) {
  script::Define_buf2x(st, 1, line);
  script::Baai_wake_eng(st, 1);
  const auto& items = st.forms.form2.ListBox_Process.items.items();
  msg = items.empty() ? std::string() : items.back();
}

}  // namespace

int main() {
  auto st = bench::allocated_state(true, bench_model::kNodes + 100000);
  if (!st) return 1;
  bench_model::build_model(*st);
  std::printf("model: %d nodes, %d hexahedra\n", st->model.node_count, st->model.elem_count);
  std::string msg;

  // near: the first call builds the index, the others reuse it.
  constexpr int kQueries = 10000;
  const double q0 = now_ms();
  for (int q = 0; q < kQueries; ++q) {
    if (q % 1000 == 0) script::reset_messages(*st);
    char line[96];
    std::snprintf(line, sizeof line, "temp,a,near,%.2f,%.2f,%.2f", 0.37 * (q % 80), 0.53 * (q % 80), 0.29 * (q % 100));
    run_line(*st, line, msg);
  }
  const double near_ms = now_ms() - q0;
  std::printf("10,000 near statements   %8.1f ms (goal < 1000 ms)  %s\n", near_ms, msg.c_str());

  for (std::int32_t e = 1; e <= st->model.elem_count; ++e) st->model.elem_flag[std::size_t(e)][2] = 1;
  double volume_ms = 1e9;
  for (int r = 0; r < 5; ++r) {
    script::reset_messages(*st);
    const double t0 = now_ms();
    run_line(*st, "temp,v,taiseki,sall", msg);
    volume_ms = std::min(volume_ms, now_ms() - t0);
  }
  std::printf("taiseki over 640,000 hexahedra %6.1f ms (goal < 200 ms)  %s\n", volume_ms, msg.c_str());
  // A script error fails; a time over the goal is printed, never a failure.
  return !st->script_error ? 0 : 1;
}
