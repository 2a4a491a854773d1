// Extrusion of a 400 x 400 shell plate into four layers of hexahedra (640,000 hexahedra on
// 804,005 nodes) by element copy lines through the dispatcher, and the volume total of those
// hexahedra. The plate is written into the tables at the default capacity (1,000,000 rows).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/capacity.h"
#include "core/node_table.h"
#include "app/table_allocation.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "mesh/area_volume.h"
#include "mesh/node_define.h"
#include "script/dispatch.h"
#include "script/tokenizer.h"

namespace {

constexpr int kCells = 400, kLayers = 4;
constexpr int kRowStep = 500;       // node-number increment from one row to the next
constexpr int kLayerStep = 250000;  // and from one layer to the next

State& allocated_state() {
  static std::unique_ptr<State> st = [] {
    auto s = std::make_unique<State>();
    s->english_ui = true;
    app::set_default_capacity(*s);
    app::Set_array(*s);
    return s;
  }();
  return *st;
}

// Nodes of all five layers and the shells of the bottom layer; nothing else.
void plate(State& st) {
  auto& m = st.model;
  m.node_count = 0;
  m.elem_count = 0;
  for (int layer = 0; layer <= kLayers; ++layer)
    for (int r = 0; r <= kCells; ++r)
      for (int c = 0; c <= kCells; ++c)
        core::node_store(st, layer * kLayerStep + r * kRowStep + c + 1, {0.0, 0.1 * c, 0.1 * r, 0.25 * layer});
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) {
      const std::int32_t n = r * kRowStep + c + 1;
      const std::int32_t e = ++m.elem_count;
      std::int32_t* row = m.elem_conn[std::size_t(e)];
      for (int s = 0; s <= 10; ++s) row[s] = 0;
      row[1] = n, row[2] = n + 1, row[3] = n + kRowStep + 1, row[4] = n + kRowStep;
      for (int a = 1; a <= 3; ++a) m.elem_attr[std::size_t(e)][a] = 1;
      m.elem_flag[std::size_t(e)][2] = 0;
    }
}

void line(State& st, const std::string& text) {
  script::Define_buf2x(st, 1, text);
  script::Baai_wake_eng(st, 1);
}

// Layer 1 in place; every further layer: the top faces added as shells, then extruded in place.
void extrude(State& st) {
  const std::string per_layer = std::to_string(kCells * kCells);
  line(st, "elemcopy,shellsolid," + std::to_string(kLayerStep) + ",1," + per_layer);
  for (int layer = 2; layer <= kLayers; ++layer) {
    line(st, "elemcopy,solidshell5678,0,-" + per_layer + ",,add");
    line(st, "elemcopy,shellsolid," + std::to_string(kLayerStep) + ",-" + per_layer);
  }
}

void BM_Extrusion(benchmark::State& state) {
  State& st = allocated_state();
  for (auto _ : state) {
    state.PauseTiming();
    plate(st);
    state.ResumeTiming();
    extrude(st);
  }
  if (st.model.elem_count != kCells * kCells * kLayers || st.script_error) state.SkipWithError("extrusion failed");
  state.counters["hexahedra"] = st.model.elem_count;
  state.counters["nodes"] = st.model.node_count;
}

void BM_VolumeTotal(benchmark::State& state) {
  State& st = allocated_state();
  plate(st);
  extrude(st);
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) st.model.elem_flag[std::size_t(e)][2] = 1;
  double v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(v = mesh::solid_taiseki_all(st, 1, 2, 1.0));
  // 400 x 400 cells of 0.1 x 0.1, four layers of 0.25.
  if (std::fabs(v - 40.0 * 40.0 * 1.0) > 1e-6) state.SkipWithError("wrong volume");
  state.counters["hexahedra"] = st.model.elem_count;
  state.counters["volume"] = v;
}

}  // namespace

BENCHMARK(BM_Extrusion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VolumeTotal)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
