// Speed of the CalculiX result reader on a large file of the layout ccx writes.
//   bench_frd_load gen N FILE [DECK [STEPS [smooth]]]  writes the .frd of an N x N x N block of
//                                  eight-node solids (a displacement and a stress block for each
//                                  of STEPS steps, 1 when not given, as ccx writes them) and, when
//                                  named, the CalculiX deck of the same block. The values vary
//                                  from node to node by their numbers (every face of the block
//                                  spans many contour levels: the contour's worst case); with
//                                  `smooth` they are waves over the block, as a solver's result
//                                  varies (most faces lie within one level)
//   bench_frd_load load FILE E     reads FILE (E elements, as the job's deck would give) three
//                                  times and prints the best time and the peak memory
//   bench_frd_load steps FILE E [R]  reads FILE once, then its first step and its last one R
//                                  times each (5 when not given), as a step change reads them,
//                                  and prints the best time of each; then the same read in the
//                                  two parts of the step panel's: the parse during its wait,
//                                  and what is left after the wait (the store)
#include <sys/resource.h>

#include <time.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/model_tables.h"
#include "core/post_state.h"
#include "platform/paths.h"
#include "post/frd_reader.h"
#include "support/sized_state.h"

namespace {

// One E12.5 field as ccx writes it (" 1.00000E+00", "-5.99681E-02").
void field(std::string& out, double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%12.5E", v);
  out += b;
}

void gen(int n, const char* path, int steps, bool smooth) {
  const int p = n + 1;
  const long nodes = long(p) * p * p, elems = long(n) * n * n;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) std::exit(1);
  std::string s;
  auto flush = [&] {
    std::fwrite(s.data(), 1, s.size(), f);
    s.clear();
  };
  auto line = [&](const char* fmt, auto... a) {
    char b[256];
    std::snprintf(b, sizeof b, fmt, a...);
    s += b;
    s += '\n';
    if (s.size() > (1 << 20)) flush();
  };
  // The header records of ccx (lines 1 to 12).
  line("%s", "    1C");
  line("%-68s", "    1UBlock");
  for (const char* k : {"USER", "DATE", "TIME", "HOST"}) line("    1U%-62s", k);
  line("    1U%-57s", "PGM               CalculiX");
  line("    1U%-57s", "VERSION           Version 2.20");
  line("    1U%-63s", "COMPILETIME       Sun Jul 31 18:08:37 CEST 2022");
  line("    1U%-62s", "DIR");
  line("    1U%-62s", "DBN");
  line("    1UMAT    1%-56s", "STEEL");
  line("    2C%30ld%38d", nodes, 1);
  auto id = [&](long i, long j, long k) { return 1 + i + p * (j + long(p) * k); };
  for (long k = 0; k < p; ++k)
    for (long j = 0; j < p; ++j)
      for (long i = 0; i < p; ++i) {
        char b[32];
        std::snprintf(b, sizeof b, " -1%10ld", id(i, j, k));
        s += b;
        field(s, double(i)), field(s, double(j)), field(s, double(k));
        s += '\n';
        if (s.size() > (1 << 20)) flush();
      }
  line("%s", " -3");
  line("    3C%30ld%38d", elems, 1);
  long e = 0;
  for (long k = 0; k < n; ++k)
    for (long j = 0; j < n; ++j)
      for (long i = 0; i < n; ++i) {
        line(" -1%10ld%5d%5d%5d", ++e, 1, 0, 1);
        line(" -2%10ld%10ld%10ld%10ld%10ld%10ld%10ld%10ld", id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k),
             id(i, j + 1, k), id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1));
      }
  line("%s", " -3");
  auto values = [&](int count, int block) {
    for (long x = 1; x <= nodes; ++x) {
      char b[32];
      std::snprintf(b, sizeof b, " -1%10ld", x);
      s += b;
      const long i = (x - 1) % p, j = (x - 1) / p % p, k = (x - 1) / (long(p) * p);
      for (int c = 0; c < count; ++c)
        field(s, smooth ? 0.3 * std::sin(3.0 * double(i + c * j) / n + block) + 0.2 * std::cos(2.0 * double(k - j) / n + c)
                        : 1e-3 * double((x * (c + 3) + block) % 1000) - 0.4);
      s += '\n';
      if (s.size() > (1 << 20)) flush();
    }
    line("%s", " -3");
  };
  for (int step = 1; step <= steps; ++step) {
    line("    1PSTEP%25d%12d%12d%11s", step, 1, step, "");
    line("  100CL  101 1.000000000%12ld%22d%5d%12d", nodes, 0, step, 1);
    line(" -4  DISP        4    1");
    line(" -5  D1          1    2    1    0");
    line(" -5  D2          1    2    2    0");
    line(" -5  D3          1    2    3    0");
    line(" -5  ALL         1    2    0    0    1ALL");
    values(3, 1 + 7 * (step - 1));
    line("    1PSTEP%25d%12d%12d%11s", step, 1, step, "");
    line("  100CL  101 1.000000000%12ld%22d%5d%12d", nodes, 0, step, 1);
    line(" -4  STRESS      6    1");
    for (const char* c : {" -5  SXX         1    4    1    1", " -5  SYY         1    4    2    2",
                          " -5  SZZ         1    4    3    3", " -5  SXY         1    4    1    2",
                          " -5  SYZ         1    4    2    3", " -5  SZX         1    4    3    1"})
      line("%s", c);
    values(6, 2 + 7 * (step - 1));
  }
  line("%s", " 9999");
  flush();
  std::fclose(f);
}

// The deck of the block gen writes: the nodes and the C3D8 elements, numbered as in the .frd.
void gen_deck(int n, const char* path) {
  const long p = n + 1;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) std::exit(1);
  auto id = [&](long i, long j, long k) { return 1 + i + p * (j + p * k); };
  std::fprintf(f, "*NODE, NSET=NALL\n");
  for (long k = 0; k < p; ++k)
    for (long j = 0; j < p; ++j)
      for (long i = 0; i < p; ++i) std::fprintf(f, "%ld, %ld., %ld., %ld.\n", id(i, j, k), i, j, k);
  std::fprintf(f, "*ELEMENT, TYPE=C3D8, ELSET=EALL\n");
  long e = 0;
  for (long k = 0; k < n; ++k)
    for (long j = 0; j < n; ++j)
      for (long i = 0; i < n; ++i)
        std::fprintf(f, "%ld, %ld, %ld, %ld, %ld, %ld, %ld, %ld, %ld\n", ++e, id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k),
                     id(i, j + 1, k), id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1));
  std::fclose(f);
}

double now_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

int load(const char* path, long elements) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    auto st = make_sized_state(1000000);
    st->model.elem_count = std::int32_t(elements);
    st->post.data_file = *platform::linux_to_windows_path(path);
    auto now = [] {
      timespec ts{};
      clock_gettime(CLOCK_MONOTONIC, &ts);
      return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
    };
    const double t0 = now();
    const bool ok = post::Read_Result_CalculiX_frd(*st, -1);
    const double t = now() - t0;
    if (!ok || st->model.node_count < 1) {
      std::fprintf(stderr, "FAILED: the file was not read\n");
      return 1;
    }
    best = std::min(best, t);
    std::printf("load_run%d_seconds=%.3f\n", run + 1, t);
    if (run == 0) {
      std::printf("nodes=%d elements=%d\n", st->model.node_count, st->model.elem_count);
      // The same file again into the same tables: their pages are no longer touched first.
      const double t1 = now();
      post::Read_Result_CalculiX_frd(*st, 0);
      std::printf("reload_seconds=%.3f\n", now() - t1);
    }
  }
  struct rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("load_seconds=%.3f (fresh tables, best of three)\npeak_memory_mb=%.0f\n", best, double(ru.ru_maxrss) / 1024.0);
  return 0;
}

// A step change's read of one step after the first read of the whole file.
int steps(const char* path, long elements, int repeats) {
  auto st = make_sized_state(1000000);
  st->model.elem_count = std::int32_t(elements);
  st->post.data_file = *platform::linux_to_windows_path(path);
  if (!post::Read_Result_CalculiX_frd(*st, -1)) {
    std::fprintf(stderr, "FAILED: the file was not read\n");
    return 1;
  }
  const auto last = std::int32_t(st->post.data_iter.size()) - 1;
  for (const std::int32_t s : {std::int32_t(1), last}) {
    double best = 1e30;
    for (int run = 0; run < repeats; ++run) {
      const double t0 = now_seconds();
      if (!post::Read_Result_CalculiX_frd(*st, s)) {
        std::fprintf(stderr, "FAILED: step %d was not read\n", s);
        return 1;
      }
      best = std::min(best, now_seconds() - t0);
    }
    std::printf("step%d_read_seconds=%.4f (best of %d)\n", s, best, repeats);
  }
  for (const std::int32_t s : {std::int32_t(1), last}) {
    double parse = 1e30, after = 1e30;
    for (int run = 0; run < repeats; ++run) {
      const double t0 = now_seconds();
      post::FrdReadPtr ahead = post::open_step_ahead(*st, s);
      if (!ahead) {
        std::fprintf(stderr, "FAILED: step %d was not opened ahead\n", s);
        return 1;
      }
      post::run_step_ahead(*st, *ahead);
      const double t1 = now_seconds();
      if (!post::read_step_frd(*st, s, std::move(ahead))) {
        std::fprintf(stderr, "FAILED: step %d was not read\n", s);
        return 1;
      }
      parse = std::min(parse, t1 - t0), after = std::min(after, now_seconds() - t1);
    }
    std::printf("step%d_parse_during_wait_seconds=%.4f step%d_after_wait_seconds=%.4f (best of %d)\n", s, parse, s, after,
                repeats);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && argc <= 7 && std::strcmp(argv[1], "gen") == 0) {
    gen(std::atoi(argv[2]), argv[3], argc >= 6 ? std::max(std::atoi(argv[5]), 1) : 1,
        argc == 7 && std::strcmp(argv[6], "smooth") == 0);
    if (argc >= 5) gen_deck(std::atoi(argv[2]), argv[4]);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "load") == 0) return load(argv[2], std::atol(argv[3]));
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "steps") == 0)
    return steps(argv[2], std::atol(argv[3]), argc == 5 ? std::max(std::atoi(argv[4]), 1) : 5);
  std::fprintf(stderr, "usage: bench_frd_load gen N FILE [DECK [STEPS [smooth]]] | load FILE ELEMENTS | steps FILE ELEMENTS [R]\n");
  return 2;
}
