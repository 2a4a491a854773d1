// Building a state as a test, a fuzz input or a benchmark does: the empty state alone, and the
// state with its model tables at the test capacity (2,000 rows) and at a tenth of it. Every
// test builds at least one, and the fuzz harness one per input, so this must stay well under
// a millisecond.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/state.h"
#include "support/sized_state.h"

namespace {

void BM_EmptyState(benchmark::State& state) {
  for (auto _ : state) {
    auto st = std::make_unique<State>();
    benchmark::DoNotOptimize(st.get());
  }
}
BENCHMARK(BM_EmptyState)->Unit(benchmark::kMicrosecond);

void BM_SizedState(benchmark::State& state) {
  const int capacity = int(state.range(0));
  for (auto _ : state) {
    auto st = make_sized_state(capacity);
    benchmark::DoNotOptimize(st.get());
  }
}
BENCHMARK(BM_SizedState)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
