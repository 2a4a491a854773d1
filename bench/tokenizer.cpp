// Line tokenizer, name lookup and message writer on typical script lines: the costs every line
// of a long loop pays.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/state.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/tokenizer.h"
#include "script/script_state.h"

namespace {

std::unique_ptr<State> bench_state() {
  auto st = std::make_unique<State>();
  st->english_ui = true;
  return st;
}

void tokenize(benchmark::State& state, const std::string& line) {
  auto st = bench_state();
  for (auto _ : state) {
    script::Define_buf2x(*st, 12, line);
    benchmark::DoNotOptimize(st->script.script_items[0].data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TokenizeCommandLine(benchmark::State& state) { tokenize(state, "node, 1, 0.0, 0.0, 0.0"); }
void BM_TokenizeShorthand(benchmark::State& state) { tokenize(state, "a = (a+2.5)*sin(30)-b/3"); }
void BM_TokenizeQuoted(benchmark::State& state) { tokenize(state, "war,\"a, b + c\" ! note"); }
void BM_TokenizeComment(benchmark::State& state) { tokenize(state, "! Label 1, x"); }
void BM_TokenizeLongLine(benchmark::State& state) {
  std::string line = "elem";
  for (int k = 1; k <= 30; ++k) line += ", " + std::to_string(k * 1000);
  tokenize(state, line);
}

void BM_LookupVariable(benchmark::State& state) {
  auto st = bench_state();
  for (int k = 1; k <= 2000; ++k) script::add_script_var(*st, "var" + std::to_string(k), k, {});
  for (auto _ : state) benchmark::DoNotOptimize(script::jtarget_j(*st, "VAR1500", 3));
  state.SetItemsProcessed(state.iterations());
}

void BM_RapidModeMessage(benchmark::State& state) {
  auto st = bench_state();
  st->script.messages.rapid_mode = true;
  const std::string text = "Node 1 has been set";
  for (auto _ : state) script::Write_Message(*st, 12, text);
  state.SetItemsProcessed(state.iterations());
}

void BM_ListedMessage(benchmark::State& state) {
  auto st = bench_state();
  const std::string text = "Node 1 has been set";
  for (auto _ : state) {
    if (st->script.messages.message_count >= st->script.messages.list_max - 1) {
      state.PauseTiming();
      script::reset_messages(*st);
      state.ResumeTiming();
    }
    script::Write_Message(*st, 12, text);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_TokenizeCommandLine);
BENCHMARK(BM_TokenizeShorthand);
BENCHMARK(BM_TokenizeQuoted);
BENCHMARK(BM_TokenizeComment);
BENCHMARK(BM_TokenizeLongLine);
BENCHMARK(BM_LookupVariable);
BENCHMARK(BM_RapidModeMessage);
BENCHMARK(BM_ListedMessage);
BENCHMARK_MAIN();
