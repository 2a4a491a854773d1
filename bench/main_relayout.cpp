// A resize of the main window after a window start: the size rules, the layout routines of every
// resize and the resolver that turns the controls into rectangles, as the window display asks for
// them at its next paint. Goal under 5 ms. Alternates between 1000 x 700 and 1600 x 1200 (and the
// smallest window, 630 x 350) and prints the best and median of each.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/state.h"
#include "forms/TForm1.h"
#include "forms/forms.h"
#include "gui/layout.h"
#include "platform/platform.h"
#include "bench_support.h"

namespace {

void report(const char* what, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("%-40s best %7.3f ms  median %7.3f ms\n", what, v.front(), v[v.size() / 2]);
}

}  // namespace

int main() {
  const std::string root = std::filesystem::temp_directory_path() / ("tolva_relayout_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root + "/C/TOLVATEMP/Tolvanrix");
  std::filesystem::create_directories(root + "/run");
  ::chmod((root + "/run").c_str(), 0700);
  auto st = std::make_unique<State>();
  st->plat.env.root = root;
  st->plat.env.runtime_dir = root + "/run";
  st->plat.env.exe_path = root + "/tolvanrix";
  st->plat.env.has_display = true;
  const char* argv[] = {"tolvanrix"};
  if (app::start_program(*st, 1, argv).has_value()) {
    std::fprintf(stderr, "the start ended the program\n");
    return 1;
  }
  gui::Form& f1 = st->forms.form1_window;
  struct Size {
    int w, h;
    const char* what;
  } sizes[] = {{1000, 700, "resize to 1000 x 700 and resolve"},
               {1600, 1200, "resize to 1600 x 1200 and resolve"},
               {630, 350, "resize to 630 x 350 and resolve"}};
  std::vector<double> times[3];
  std::size_t placed = 0;
  for (int round = 0; round < 200; ++round)
    for (int k = 0; k < 3; ++k) {
      const double t0 = bench::now_ms();
      f1.resize(sizes[k].w, sizes[k].h);
      placed += gui::resolve(f1).size();
      times[k].push_back(bench::now_ms() - t0);
    }
  for (int k = 0; k < 3; ++k) report(sizes[k].what, times[k]);
  std::printf("(%zu controls placed)\n", placed / 600);
  std::filesystem::remove_all(root);
  return 0;
}
