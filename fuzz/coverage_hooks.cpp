// The coverage callback that GCC's -fsanitize-coverage=trace-pc calls on every edge of the
// instrumented code. It bumps a counter picked by the caller's address in an array of the
// section libFuzzer reads as extra counters, so the fuzz harnesses get edge feedback from a GCC
// build (the only compiler with the CP932 literals); the tests link it too and it costs them a
// call an edge. Compiled without coverage itself, or it would call itself.
#include <cstdint>

extern "C" {

__attribute__((section("__libfuzzer_extra_counters"), used)) std::uint8_t tolva_edge_counters[1 << 17];

__attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {
  const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  tolva_edge_counters[(pc ^ (pc >> 16)) & 0x1ffff]++;
}

}  // extern "C"
