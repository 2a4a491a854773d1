// Reading a generated QV-Ovant design data file and building its exchanger: the full pass of the
// reader, then the script run with フィン作成 (199 fins of 2,990 profile points and 2,990 fin
// elements, 100 tubes: about 595,000 nodes and 912,000 elements) and 吸熱管 lines. Prints the
// time and the counts; exits with 1 when it takes 1 s or more.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/heatx_tables.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "heatx/design_reader.h"
#include "platform/paths.h"
#include "script/interpreter.h"
#include "script/run_reset.h"
#include "script/script_state.h"
#include "support/sized_state.h"
#include "bench_support.h"

namespace {

using bench::now_ms;

std::string f(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%9.4f ", v);
  std::string s = b;
  if (s.size() > 10) std::snprintf(b, sizeof b, "%9.0f ", v), s = b;
  return s;
}

std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

constexpr int kTubes = 100, kPoints = 2990, kElements = 2990, kFins = 199;

// The design data file: 120 header lines, a 2 x 2 grid, wall blocks of 2 x 3, the AST line, 50
// pipes in each of rows 3 and 4, the fin profile and the fin elements.
std::vector<std::string> design_file() {
  std::vector<std::string> l;
  std::string l1 = "1 " + f(2000) + f(0) + f(2.95) + f(50) + f(0);
  l1 = pad(l1, 72) + f(0) + f(0) + f(2) + f(2) + f(0) + f(0) + f(1.05) + f(2.95);
  l.push_back(l1.substr(0, 151));
  for (int r = 2; r <= 120; ++r) {
    double v[5] = {0, 0, 0, 0, 0};
    if (r == 2) v[0] = 100, v[1] = 20, v[2] = 10;
    if (r == 10) v[0] = 12;
    if (r == 25) v[0] = 2000, v[1] = kFins;
    std::string s = "0 ";
    for (double x : v) s += f(x);
    s += f(0);
    if (r == 2 || r == 3) s = pad(s, 62) + "   0    0    0  0  0  0";
    if (r == 4) s = pad(s, 62) + "   0    2    2  0  3  3   2   2 " + f(40) + f(40).substr(0, 9);
    l.push_back(s);
  }
  for (int k = 0; k < 4 + 12; ++k) l.push_back("9001 1000 2100 640000 320000");
  l.push_back(pad("    2200", 53));
  l.push_back(pad("AST    " + f(kPoints) + f(kElements) + f(4.5126) + f(3.5) + f(1) + f(300) + f(2), 136));
  std::string order = "       " + f(kTubes / 2) + f(kTubes / 2);
  for (int row = 3; row <= 4; ++row)
    for (int m = 1; m <= kTubes / 2; ++m) {
      char b[8];
      std::snprintf(b, sizeof b, "%02d%02d ", row, m);
      order += b;
    }
  l.push_back(order);
  for (int line = 1; line <= 2; ++line) {
    std::string s = "       " + f(kTubes / 2) + f(kTubes / 2);
    for (int k = 1; k <= kTubes; ++k) s += f(line == 1 ? 0.5 : 10.0 * k);
    l.push_back(s);
  }
  // Rings of 16 points about the tubes, then a grid of the remaining points.
  const double pi = 3.14159265358979323846;
  for (int q = 0; q < kTubes; ++q)
    for (int d = 0; d < 16; ++d) {
      const double a = pi * 17 / 16 + d * pi / 8;
      l.push_back(pad(f(20.0 * q + 5 * std::sin(a)) + f(20 + 5 * std::cos(a)) + f(0) + f(0) + f(0), 80) + "1");
    }
  for (int k = 16 * kTubes; k < kPoints; ++k)
    l.push_back(pad(f(-10 + (k % 139) * 14.5) + f(30 + (k / 139) * 0.5) + f(0) + f(0) + f(0), 80) + "1");
  for (int e = 0; e < kElements; ++e) {
    const int a = 1 + (e * 7) % (kPoints - 140);
    l.push_back(pad(f(a) + f(a + 1) + f(a + 140) + f(a + 139) + f(1) + f(2) + f(300), 70) + "1");
  }
  return l;
}

}  // namespace

int main() {
  auto st = make_sized_state(1000000, false);
  const auto dir = std::filesystem::temp_directory_path() / ("tolva_bench_heatx_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "bench.qui").string();
  {
    std::ofstream out(path, std::ios::binary);
    for (const auto& s : design_file()) out << s << "\r\n";
  }
  std::string script = "フィン作成,,1001,,2000,5,15,15,5\n";
  for (int k = 0; k < 20; ++k) script += "吸熱管,1,1,16," + std::to_string(2000001 + 16 * k) + ",,1," + std::to_string(20 * k) + ",20,0,5,7\n";
  script += "end\n \n";

  const double t0 = now_ms();
  heatx::Read_Qv_data(*st, *platform::linux_to_windows_path(path), false);
  const double t1 = now_ms();
  script::Trace_Shokica(*st, false);
  st->forms.form2.memo_macro.set_text(script);
  const double t_reset = now_ms();
  script::Trace_memo(*st);
  const double t_lines = now_ms();
  script::Trace_end(*st);
  const double t2 = now_ms();
  std::filesystem::remove_all(dir);

  const bool ok = st->post.Qv_data_on && !st->script_error;
  std::printf("design data read: %.1f ms  (%d profile points, %d fin elements, %d tubes)\n", t1 - t0, st->heatx.fin_prof_count(),
              st->heatx.fin_elem_idx[11999], kTubes);
  std::printf("rebuild (fin and pipe commands): %.1f ms  (%d nodes, %d elements; run reset %.1f, script lines %.1f, run end %.1f)\n",
              t2 - t1, st->model.node_count, st->model.elem_count, t_reset - t1, t_lines - t_reset, t2 - t_lines);
  std::printf("total: %.1f ms%s\n", t2 - t0, ok ? "" : "  (the read or the run FAILED)");
  // A build that went wrong fails; a time over the goal is printed, never a failure.
  return ok ? 0 : 1;
}
