// Speed of element deletion with compaction (goal: under 0.5 s): every other element of a
// block of 640,000 hexahedra (80 x 80 x 100) is selected and deleted; an element set holding
// a tenth of the block follows the compaction. Node deletion of a quarter of the block's
// nodes with the elements that use them is timed alongside.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/model_tables.h"
#include "core/state.h"
#include "script/dispatch.h"
#include "script/tokenizer.h"
#include "support/sized_state.h"

namespace {

constexpr std::int32_t kNx = 80, kNy = 80, kNz = 100;
constexpr std::int32_t kElements = kNx * kNy * kNz;
constexpr std::int32_t kNodes = (kNx + 1) * (kNy + 1) * (kNz + 1);

std::int32_t node_id(std::int32_t i, std::int32_t j, std::int32_t k) {
  return 1 + i + (kNx + 1) * j + (kNx + 1) * (kNy + 1) * k;
}

// Writes the block into the tables (nodes, elements, flags, one element set) from scratch.
void fill_block(State& st) {
  auto& m = st.model;
  m.node_count = 0;
  for (std::int32_t k = 0; k <= kNz; ++k)
    for (std::int32_t j = 0; j <= kNy; ++j)
      for (std::int32_t i = 0; i <= kNx; ++i) {
        const std::int32_t n = node_id(i, j, k), r = ++m.node_count;
        m.node_num[std::size_t(r)] = n;
        m.node_num_to_idx[std::size_t(n)] = r;
        m.node_xyz[std::size_t(r)][1] = i, m.node_xyz[std::size_t(r)][2] = j, m.node_xyz[std::size_t(r)][3] = k;
        m.node_flag[std::size_t(r)][2] = 0;
      }
  m.elem_count = 0;
  for (std::int32_t k = 0; k < kNz; ++k)
    for (std::int32_t j = 0; j < kNy; ++j)
      for (std::int32_t i = 0; i < kNx; ++i) {
        const std::int32_t e = ++m.elem_count;
        std::int32_t* c = m.elem_conn[std::size_t(e)];
        c[0] = 8;
        c[1] = node_id(i, j, k), c[2] = node_id(i + 1, j, k), c[3] = node_id(i + 1, j + 1, k), c[4] = node_id(i, j + 1, k);
        c[5] = node_id(i, j, k + 1), c[6] = node_id(i + 1, j, k + 1), c[7] = node_id(i + 1, j + 1, k + 1),
        c[8] = node_id(i, j + 1, k + 1);
        c[9] = c[10] = 0;
        std::int32_t* a = m.elem_attr[std::size_t(e)];
        a[0] = 8, a[1] = 1, a[2] = 1, a[3] = 1, a[4] = e;
        m.elem_flag[std::size_t(e)][2] = std::uint8_t(e % 2);
        m.set_member[std::size_t(e)][1] = e % 10 == 0;
      }
  m.neset_count = 1;
  m.neset_names[1] = "eset_a";
  m.neset_kind[1] = 2;
}

void run(benchmark::State& state, const std::string& line, bool select_nodes) {
  auto st = make_sized_state(kNodes + 1000);
  for (auto _ : state) {
    state.PauseTiming();
    fill_block(*st);
    if (select_nodes)
      for (std::int32_t r = 1; r <= st->model.node_count; ++r) st->model.node_flag[std::size_t(r)][2] = r % 4 == 0;
    st->script_error = false;
    state.ResumeTiming();
    script::Define_buf2x(*st, 1, line);
    script::Baai_wake_eng(*st, 1);
    if (st->script_error) {
      state.SkipWithError("the deletion was refused");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_ElementDeleteHalf(benchmark::State& state) { run(state, "edel,sall,,1", false); }
void BM_NodeDeleteQuarter(benchmark::State& state) { run(state, "nodedel,sall,,,2", true); }

BENCHMARK(BM_ElementDeleteHalf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NodeDeleteQuarter)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
