// The node writer alone: 970,299 recorded nodes (the nodes of a 98 x 98 x 98 block) written as a
// CalculiX deck (commas, 12-character reals) and as a NASTRAN deck (fixed fields of 8) into a
// deck file that is then dropped, so that the figure is the writing and not the disk's flush.
// Bytes per second are the deck bytes; the goal is at least 200 MB/s. The whole command-line
// start with its rebuild is bench/node_output.sh.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "output/node_output.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/sized_state.h"

namespace {

constexpr std::int32_t kSide = 99;
constexpr std::int32_t kNodes = kSide * kSide * kSide;

std::unique_ptr<State> block_state() {
  auto st = make_sized_state(kNodes + 10);
  char dir[] = "/tmp/tolva_deck_writer_XXXXXX";
  if (mkdtemp(dir) == nullptr) std::abort();
  st->plat.env.root = dir;
  std::filesystem::create_directories(std::string(dir) + "/C");
  auto& m = st->model;
  std::int32_t k = 0;
  for (std::int32_t z = 0; z < kSide; ++z)
    for (std::int32_t y = 0; y < kSide; ++y)
      for (std::int32_t x = 0; x < kSide; ++x) {
        ++k;
        m.node_num[std::size_t(k)] = k;
        double* r = m.node_xyz[std::size_t(k)];
        r[1] = x * 1.25;
        r[2] = y * 0.5;
        r[3] = -z * 2.0;
        m.out_group_member[1][std::size_t(k)] = 1;
      }
  m.node_count = kNodes;
  output::size_description_tables(*st);
  st->output_plan.out_desc_rows[1] = kNodes;
  st->output_plan.out_plan_counts[0] = 1;
  return st;
}

void write_deck(benchmark::State& state, const std::array<std::string, 5>& layout, int real, int exp, int integer) {
  auto st = block_state();
  auto& plan = st->output_plan;
  plan.nout_format[1] = layout;
  plan.out_plan_counts[5] = real;
  plan.out_plan_counts[6] = exp;
  plan.out_plan_counts[7] = integer;
  for (auto _ : state) {
    platform::LineWriter deck;
    if (!deck.open(st->plat, "C:\\deck.txt")) std::abort();
    output::Save_Node(*st, deck);
    deck.discard();
  }
  // Line widths of the two layouts: number, three reals, the texts between them and CR LF.
  std::int64_t line = 0;
  for (const auto& t : layout) line += std::int64_t(t.size());
  line += (integer == 0 ? 8 : integer) + 3 * real + 2;
  state.SetBytesProcessed(state.iterations() * line * kNodes);
}

void BM_CalculiX_nodes(benchmark::State& state) { write_deck(state, {"", ",", ",", ",", ","}, 12, 2, 0); }
void BM_NASTRAN_fixed_nodes(benchmark::State& state) {
  write_deck(state, {"GRID    ", "       0", "", "", "       0"}, 8, 1, 8);
}

BENCHMARK(BM_CalculiX_nodes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NASTRAN_fixed_nodes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
