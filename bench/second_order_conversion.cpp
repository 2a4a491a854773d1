// Speed of the second-order conversions (goal: 100,000 hexahedra under 1 s): the solid
// conversion of a block of 100,000 hexahedra (50 x 50 x 40), and the element copy's
// conversions of 100,000 four-node shells (400 x 250) and 101,400 tetrahedra (26 x 26 x 25
// cubes of six), each with the merge of the duplicate mid-side nodes, and the latter two
// without it.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "core/model_tables.h"
#include "core/state.h"
#include "script/dispatch.h"
#include "script/tokenizer.h"
#include "support/sized_state.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_toprow.h"

namespace {

struct Grid {
  std::int32_t nx, ny, nz;  // cells
  std::int32_t id(std::int32_t i, std::int32_t j, std::int32_t k) const {
    return 1 + i + (nx + 1) * j + (nx + 1) * (ny + 1) * k;
  }
};

void fill_nodes(State& st, const Grid& g) {
  auto& m = st.model;
  m.node_count = 0;
  for (std::int32_t k = 0; k <= g.nz; ++k)
    for (std::int32_t j = 0; j <= g.ny; ++j)
      for (std::int32_t i = 0; i <= g.nx; ++i) {
        const std::int32_t n = g.id(i, j, k), r = ++m.node_count;
        m.node_num[std::size_t(r)] = n;
        m.node_num_to_idx[std::size_t(n)] = r;
        m.node_xyz[std::size_t(r)][1] = i, m.node_xyz[std::size_t(r)][2] = j, m.node_xyz[std::size_t(r)][3] = k;
        for (int f = 0; f < 5; ++f) m.node_flag[std::size_t(r)][f] = 0;
      }
  m.elem_count = 0;
}

void add_element(State& st, std::initializer_list<std::int32_t> nodes, std::int32_t property) {
  auto& m = st.model;
  const std::int32_t e = ++m.elem_count;
  std::int32_t* c = m.elem_conn[std::size_t(e)];
  int s = 0;
  c[0] = std::int32_t(nodes.size());
  for (std::int32_t n : nodes) c[++s] = n;
  while (s < 10) c[++s] = 0;
  std::int32_t* a = m.elem_attr[std::size_t(e)];
  a[0] = c[0], a[1] = property, a[2] = 1, a[3] = 1, a[4] = e;
  m.elem_flag[std::size_t(e)][2] = 1;
}

void hexahedra(State& st) {
  const Grid g{50, 50, 40};
  fill_nodes(st, g);
  for (std::int32_t k = 0; k < g.nz; ++k)
    for (std::int32_t j = 0; j < g.ny; ++j)
      for (std::int32_t i = 0; i < g.nx; ++i)
        add_element(st,
                    {g.id(i, j, k), g.id(i + 1, j, k), g.id(i + 1, j + 1, k), g.id(i, j + 1, k), g.id(i, j, k + 1),
                     g.id(i + 1, j, k + 1), g.id(i + 1, j + 1, k + 1), g.id(i, j + 1, k + 1)},
                    1);
  // The solid conversion runs once per run and needs a solver.
  st.forms.form1_read.Output_2.enabled = true;
  st.forms.form1_toprow.Panel44.font.color = gui::clBlack;
}

void shells(State& st) {
  const Grid g{400, 250, 0};
  fill_nodes(st, g);
  for (std::int32_t j = 0; j < g.ny; ++j)
    for (std::int32_t i = 0; i < g.nx; ++i)
      add_element(st, {g.id(i, j, 0), g.id(i + 1, j, 0), g.id(i + 1, j + 1, 0), g.id(i, j + 1, 0)}, 1);
}

void tetrahedra(State& st) {
  const Grid g{26, 26, 25};
  fill_nodes(st, g);
  // Six tetrahedra along the main diagonal of each cube: the same split in every cube keeps
  // the faces of neighbours matching.
  constexpr std::array<std::array<int, 3>, 6> kOrders = {
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  for (std::int32_t k = 0; k < g.nz; ++k)
    for (std::int32_t j = 0; j < g.ny; ++j)
      for (std::int32_t i = 0; i < g.nx; ++i)
        for (const auto& o : kOrders) {
          std::array<std::int32_t, 3> p{i, j, k};
          const std::int32_t v0 = g.id(p[0], p[1], p[2]);
          ++p[std::size_t(o[0])];
          const std::int32_t v1 = g.id(p[0], p[1], p[2]);
          ++p[std::size_t(o[1])];
          const std::int32_t v2 = g.id(p[0], p[1], p[2]);
          add_element(st, {v0, v1, v2, g.id(i + 1, j + 1, k + 1)}, -1);
        }
}

void run(benchmark::State& state, void (*build)(State&), const std::string& line) {
  auto st = make_sized_state(1'400'000);
  for (auto _ : state) {
    state.PauseTiming();
    build(*st);
    st->script_error = false;
    const std::int32_t elements = st->model.elem_count;
    state.ResumeTiming();
    script::Define_buf2x(*st, 1, line);
    script::Baai_wake_eng(*st, 1);
    state.PauseTiming();
    if (st->script_error) {
      state.SkipWithError("the conversion was refused");
      break;
    }
    state.counters["elements"] = elements;
    state.counters["nodes_after"] = st->model.node_count;
    state.ResumeTiming();
  }
}

void BM_SecondOrderHexahedra(benchmark::State& state) { run(state, hexahedra, "2次,0.001"); }
void BM_SecondOrderShells(benchmark::State& state) {
  run(state, shells, "elemcopy,shellshell12345678,0.001,sall");
}
void BM_SecondOrderTetrahedra(benchmark::State& state) {
  run(state, tetrahedra, "elemcopy,solidsolid12345678910,0.001,sall");
}

// The conversions alone, without the merge, for the share of the merge in the times above.
void BM_SecondOrderShellsNoMerge(benchmark::State& state) {
  run(state, shells, "elemcopy,shellshell12345678,0.001,sall,manual");
}
void BM_SecondOrderTetrahedraNoMerge(benchmark::State& state) {
  run(state, tetrahedra, "elemcopy,solidsolid12345678910,0.001,sall,manual");
}

BENCHMARK(BM_SecondOrderHexahedra)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SecondOrderShells)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SecondOrderTetrahedra)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SecondOrderShellsNoMerge)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SecondOrderTetrahedraNoMerge)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
