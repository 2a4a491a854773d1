// The deck formatters against snprintf with the nearest format, side by side in one run.
// snprintf writes into a stack buffer and builds no string, so it is the stricter baseline.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "core/number_format.h"

namespace {

// Number of inputs in each list. The timed loops step through them with i++ % kValues; as 4096 is
// a power of two, the remainder costs one mask, little beside the formatting being measured.
constexpr std::size_t kValues = 4096;

// Coordinates and results as decks carry them: a few digits to full precision, 1e-6 to 1e6.
const std::vector<double>& reals() {
  // Built once, on the first call, from a fixed seed, so a formatter and its snprintf partner see
  // the same numbers in the same order. Callers fetch the list before their loop, which keeps the
  // generation out of the timing.
  static const std::vector<double> values = [] {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> mant(-10.0, 10.0);
    std::uniform_int_distribution<int> exp10(-6, 6);
    std::uniform_int_distribution<int> kind(0, 3);
    std::vector<double> v(kValues);
    for (auto& x : v) {
      x = mant(rng);
      // The two loops draw their exponents separately and each ignores a draw of the wrong sign,
      // so both can act: 3 and then -2 multiply by 1000 and divide by 100, a net factor of 10.
      for (int e = exp10(rng); e > 0; --e) x *= 10;
      for (int e = exp10(rng); e < 0; ++e) x /= 10;
      // Truncating to thousandths before dividing by 8 leaves at most three decimals: 1.2345 gives
      // 1234 / 8 = 154.25.
      if (kind(rng) == 0) x = static_cast<double>(static_cast<std::int64_t>(x * 1000)) / 8;  // short values
    }
    return v;
  }();
  return values;
}

const std::vector<std::int32_t>& integers() {
  static const std::vector<std::int32_t> values = [] {
    std::mt19937 rng(7);
    // Both bounds take 8 characters, sign included, which matches the width of 8 asked for below.
    std::uniform_int_distribution<std::int32_t> dist(-9999999, 99999999);
    std::vector<std::int32_t> v(kValues);
    // Dropping 0 to 23 low bits spreads the values over many lengths, where the plain draw gives
    // mostly seven or eight digits: 99999999 >> 20 is 95.
    for (auto& n : v) n = dist(rng) >> (rng() % 24);
    return v;
  }();
  return values;
}

void BM_Num_keta(benchmark::State& state) {
  const auto& v = integers();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = core::Num_keta(v[i++ % kValues], 8);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_Num_keta);

void BM_snprintf_08d(benchmark::State& state) {
  const auto& v = integers();
  std::size_t i = 0;
  char buf[32];
  for (auto _ : state) {
    int n = std::snprintf(buf, sizeof buf, "%08d", v[i++ % kValues]);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_snprintf_08d);

void BM_henkan_xxx_keta_e2_8_2(benchmark::State& state) {
  const auto& v = reals();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = core::henkan_xxx_keta_e2(v[i++ % kValues], 8, 2);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_henkan_xxx_keta_e2_8_2);

void BM_snprintf_dot2E(benchmark::State& state) {
  const auto& v = reals();
  std::size_t i = 0;
  char buf[32];
  for (auto _ : state) {
    int n = std::snprintf(buf, sizeof buf, "%.2E", v[i++ % kValues]);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_snprintf_dot2E);

void BM_henkan_xxx_keta_e2_16_2(benchmark::State& state) {
  const auto& v = reals();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = core::henkan_xxx_keta_e2(v[i++ % kValues], 16, 2);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_henkan_xxx_keta_e2_16_2);

void BM_snprintf_dot10E(benchmark::State& state) {
  const auto& v = reals();
  std::size_t i = 0;
  char buf[32];
  for (auto _ : state) {
    // The longest result here has 17 characters, as in -1.2345678901E+04, well inside the buffer.
    int n = std::snprintf(buf, sizeof buf, "%.10E", v[i++ % kValues]);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_snprintf_dot10E);

void BM_float_to_str(benchmark::State& state) {
  const auto& v = reals();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = core::float_to_str(v[i++ % kValues]);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_float_to_str);

void BM_snprintf_dot15g(benchmark::State& state) {
  const auto& v = reals();
  std::size_t i = 0;
  char buf[40];
  for (auto _ : state) {
    int n = std::snprintf(buf, sizeof buf, "%.15g", v[i++ % kValues]);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_snprintf_dot15g);

}  // namespace

BENCHMARK_MAIN();
