// Speed of reading an item: a script line is cut into items and one item is evaluated, as the
// interpreter does for every numeric item of every line it runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/table_allocation.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "script/expression.h"
#include "script/names.h"
#include "script/tokenizer.h"
#include "core/app_state.h"
#include "script/script_state.h"

namespace {

std::unique_ptr<State> bench_state() {
  auto st = std::make_unique<State>();
  st->english_ui = true;
  st->app.node_ele_max = 100;
  st->app.node_num_max = 300;
  st->app.node_ele_dat = 100;
  st->app.elem_men_max = 100;
  st->app.node_ele_set = 10;
  st->app.node_ele_out = 10;
  st->app.men_max = -400;
  app::Set_array(*st);
  // A script's worth of names, so that lookups do not meet an empty table.
  for (int k = 0; k < 200; ++k) script::add_script_var(*st, "v" + std::to_string(k), k, {});
  const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "p", "q", "r", "s", "t", "u", "w"};
  double value = 1.5;
  for (const char* n : names) script::add_script_var(*st, n, value += 0.25, {});
  return st;
}

void run(benchmark::State& state, const std::string& line) {
  auto st = bench_state();
  double sum = 0;
  for (auto _ : state) {
    script::Define_buf2x(*st, 5, line);
    sum += script::Buf_To_Float(*st, 5, st->script.script_items[2]);
  }
  benchmark::DoNotOptimize(sum);
  if (st->script_error) state.SkipWithError("the item did not evaluate");
  state.SetItemsProcessed(state.iterations());
}

// (a+2.5)*sin(30)-b/3: a group, a function, two wrapped operators.
void BM_TypicalItem(benchmark::State& state) { run(state, "temp,x,(a+2.5)*sin(30)-b/3"); }
BENCHMARK(BM_TypicalItem);

// The same item with a different number each time, so that no item is met again while it is
// still remembered in its wrapped form (the cost of a first meeting).
void BM_TypicalItemEachNew(benchmark::State& state) {
  auto st = bench_state();
  std::vector<std::string> lines;
  for (int k = 0; k < 1000; ++k) lines.push_back("temp,x,(a+2.5)*sin(30)-b/" + std::to_string(k + 3));
  double sum = 0;
  std::size_t k = 0;
  for (auto _ : state) {
    script::Define_buf2x(*st, 5, lines[k]);
    sum += script::Buf_To_Float(*st, 5, st->script.script_items[2]);
    k = k + 1 == lines.size() ? 0 : k + 1;
  }
  benchmark::DoNotOptimize(sum);
  if (st->script_error) state.SkipWithError("the item did not evaluate");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypicalItemEachNew);

// 15 terms in three groups (a flat text holds at most 12).
void BM_FifteenTerms(benchmark::State& state) {
  run(state, "temp,x,(a+b*2-c/4+d^2-e)+(f*g-h+p/2+q-r*3)+(s-t+u*2+w-1.5)");
}
BENCHMARK(BM_FifteenTerms);

// A plain number, the most frequent item of all.
void BM_PlainNumber(benchmark::State& state) { run(state, "node,1,12.5,0,3"); }
BENCHMARK(BM_PlainNumber);

}  // namespace

BENCHMARK_MAIN();
