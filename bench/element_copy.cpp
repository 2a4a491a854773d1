// Speed of the element copy command on 100,000 elements (goal: under 0.5 s a line): a plate of
// 100,000 quadrilaterals is copied once by the range form, once by the selection form, and
// shifted in place.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/table_allocation.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "script/dispatch.h"
#include "script/tokenizer.h"
#include "core/app_state.h"

namespace {

constexpr std::int32_t kColumns = 400;        // elements along a row
constexpr std::int32_t kElements = 100000;    // 250 rows of 400
constexpr std::int32_t kRowNodes = kColumns + 1;
constexpr std::int32_t kLayer = 200000;       // node-number increment of the copy

// A state with the plate's nodes (two layers, kLayer apart) and its quadrilaterals.
std::unique_ptr<State> plate() {
  auto st = std::make_unique<State>();
  st->english_ui = true;
  st->app.node_ele_max = 400000;
  st->app.node_num_max = 1000000;
  st->app.node_ele_dat = 100;
  st->app.elem_men_max = 100;
  st->app.node_ele_set = 10;
  st->app.node_ele_out = 10;
  st->app.men_max = -400;
  app::Set_array(*st);
  auto& m = st->model;
  const std::int32_t rows = kElements / kColumns + 1;
  for (std::int32_t layer = 0; layer <= 1; ++layer) {
    for (std::int32_t n = 1; n <= rows * kRowNodes; ++n) {
      const std::int32_t number = n + layer * kLayer;
      const std::int32_t k = ++m.node_count;
      m.node_num[std::size_t(k)] = number;
      m.node_num_to_idx[std::size_t(number)] = k;
      m.node_xyz[std::size_t(k)][1] = (n - 1) % kRowNodes;
      m.node_xyz[std::size_t(k)][2] = (n - 1) / kRowNodes;
      m.node_xyz[std::size_t(k)][3] = layer;
    }
  }
  for (std::int32_t e = 1; e <= kElements; ++e) {
    const std::int32_t r = (e - 1) / kColumns, c = (e - 1) % kColumns;
    const std::int32_t a = r * kRowNodes + c + 1;
    std::int32_t* row = m.elem_conn[std::size_t(e)];
    row[1] = a, row[2] = a + 1, row[3] = a + 1 + kRowNodes, row[4] = a + kRowNodes;
    m.elem_flag[std::size_t(e)][2] = 1;
  }
  m.elem_count = kElements;
  return st;
}

void run(benchmark::State& state, const std::string& line, bool appends) {
  auto st = plate();
  for (auto _ : state) {
    script::Define_buf2x(*st, 1, line);
    script::Baai_wake_eng(*st, 1);
    state.PauseTiming();
    if (st->script_error) {
      state.SkipWithError("the copy was refused");
      break;
    }
    if (appends) st->model.elem_count = kElements;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_RangeCopy(benchmark::State& state) { run(state, "elemcopy,2," + std::to_string(kLayer) + ",1,100000", true); }
void BM_SelectionCopy(benchmark::State& state) { run(state, "elemcopy,2," + std::to_string(kLayer) + ",sall", true); }
// Forth and back, so the nodes stay within the two layers.
void BM_InPlaceShift(benchmark::State& state) {
  auto st = plate();
  bool up = true;
  for (auto _ : state) {
    script::Define_buf2x(*st, 1, "elemcopy,nshift," + std::string(up ? "" : "-") + std::to_string(kLayer) + ",1,100000");
    script::Baai_wake_eng(*st, 1);
    up = !up;
  }
  if (st->script_error) state.SkipWithError("the shift was refused");
  state.SetItemsProcessed(state.iterations() * kElements);
}

BENCHMARK(BM_RangeCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InPlaceShift)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
