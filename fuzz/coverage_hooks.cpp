// The coverage callback that GCC's -fsanitize-coverage=trace-pc calls on every edge of the
// instrumented code. It bumps a counter picked by the caller's address in an array of the
// section libFuzzer reads as extra counters, so the fuzz harnesses get edge feedback from a GCC
// build (the only compiler with the CP932 literals). The tests link the same objects but count
// nothing: counting starts paused and only the harnesses resume it (fuzz/reader_harness.h), so a
// test pays a call and a compare an edge, not a write to a counter line that its threads share.
// Compiled without coverage itself, or it would call itself.
#include <cstdint>

extern "C" {

__attribute__((section("__libfuzzer_extra_counters"), used)) std::uint8_t tolva_edge_counters[1 << 17];

// Non-zero while a harness resets its state between inputs (those edges are the same for every
// input and would only add to what the fuzzer sorts through after each one), and in every
// program but a harness.
int tolva_coverage_paused = 1;

// Optimised and unchecked whatever the build: it runs once an edge, billions of times a test run.
__attribute__((no_sanitize_coverage, no_sanitize_address, optimize("O2"))) void __sanitizer_cov_trace_pc() {
  if (tolva_coverage_paused) return;
  const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  tolva_edge_counters[(pc ^ (pc >> 16)) & 0x1ffff]++;
}

}  // extern "C"
