// Speed of the interpreter's line loop: five nested loops run 1,000,000 variable lines in rapid
// mode. Prints lines per second and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/table_allocation.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "script/interpreter.h"
#include "script/names.h"
#include "script/run_reset.h"
#include "core/app_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm2.h"

namespace {

// 10 x 10 x 10 x 10 x 10 passes of 10 variable lines each.
std::string nested_loops_script() {
  std::string s = "temp,a,0\ntemp,b,0\n";
  // Loop 1 is outermost and loop 5 innermost, so i5 changes on every pass and i4 on every tenth.
  for (int n = 1; n <= 5; ++n) s += "loop" + std::to_string(n) + ",i" + std::to_string(n) + "=1,i" + std::to_string(n) + "=10\n";
  // The five pairs add 5 to a on each pass, so a ends at 5 * 100,000 = 500,000.
  for (int k = 0; k < 5; ++k) s += "temp,a,a+1\ntemp,b,i5*2+i4\n";
  // Closes the loops from 5 down to 1, the innermost first, to keep them nested.
  for (int n = 5; n >= 1; --n) s += "loopend" + std::to_string(n) + "\n";
  s += "end\n \n";
  return s;
}

std::unique_ptr<State> bench_state() {
  auto st = std::make_unique<State>();
  st->english_ui = true;
  st->app.node_ele_max = 20000;
  st->app.node_num_max = 60000;
  st->app.node_ele_dat = 20000;
  st->app.elem_men_max = 20000;
  st->app.node_ele_set = 20;
  st->app.node_ele_out = 20;
  st->app.men_max = -80000;
  app::Set_array(*st);
  return st;
}

void BM_FiveNestedLoopsRapid(benchmark::State& state) {
  auto st = bench_state();
  const std::string text = nested_loops_script();
  std::int64_t variable_lines = 0;
  for (auto _ : state) {
    // The reset is inside the timed loop, so its cost counts in the rate.
    script::Trace_Shokica(*st, false);
    st->forms.form2.memo_macro.set_text(text);
    st->script.messages.rapid_mode = true;  // as after "rapid,1"
    script::Trace_memo(*st);
    script::Trace_end(*st);
    if (st->script_error) state.SkipWithError("the script failed");
    auto& nm = st->script.names;
    // The count comes from the script's own result: a = 500,000, times two lines per increment,
    // gives 1,000,000. The two opening assignments are not counted.
    variable_lines += std::int64_t(nm.script_var_values[std::size_t(nm.script_var_names.find("a", nm.script_var_count))]) * 2;
  }
  state.counters["lines_per_s"] = benchmark::Counter(double(variable_lines), benchmark::Counter::kIsRate);
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  // Linux gives ru_maxrss in KiB. It is the peak of the whole process, setup included.
  state.counters["peak_MiB"] = double(ru.ru_maxrss) / 1024.0;
  // The max avoids a division by zero when no iteration ran.
  std::printf("variable lines run: %lld per iteration\n", (long long)(variable_lines / std::max<std::int64_t>(1, state.iterations())));
}
BENCHMARK(BM_FiveNestedLoopsRapid)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
