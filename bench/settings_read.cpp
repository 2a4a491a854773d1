// The reading of the positional settings at start-up: the previous and the newest generation,
// each a full file whose every line is applied (30 existing start-up scripts, so the file is
// accepted and its continuous-run lines are read too). Prints the median of 200 reads in
// milliseconds; the goal is below 10 ms.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>

#include "core/app_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/sized_state.h"
#include "ui/settings_positional.h"
#include "ui/startup_slots.h"
#include "bench_support.h"

namespace fs = std::filesystem;

namespace {

using bench::now_ms;

}  // namespace

int main() {
  char tmpl[] = "/tmp/tolva_settings_bench_XXXXXX";
  const char* made = mkdtemp(tmpl);
  if (!made) return 1;
  const std::string root = made;
  auto st = make_sized_state(2000, false);
  st->plat.env.root = root;
  fs::create_directories(root + "/C/TOLVATEMP/TOLVANRIX");
  fs::create_directories(root + "/C/scripts");
  const std::string base = "C:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_64.ini";
  st->app.setting_file_stem = {base, "C:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_2T_64.ini"};
  ui::attach_settings_file(*st);
  for (int v = 1; v <= 30; ++v) {
    std::ofstream(root + "/C/scripts/slot" + std::to_string(v) + ".kzt") << "\r\n";
    st->slots.kidou_file[std::size_t(v)] = "C:\\scripts\\slot" + std::to_string(v) + ".kzt";
    st->slots.kidou_sub_file[std::size_t(v)][1] = "C:\\scripts\\sub" + std::to_string(v) + ".kzt";
  }
  // Two generations: the base and _1.
  if (!ui::Wsetfile_F2(*st) || !ui::Wsetfile_F2(*st)) {
    std::fprintf(stderr, "the settings files could not be written\n");
    return 1;
  }
  std::vector<double> ms;
  for (int i = 0; i < 200; ++i) {
    const double t0 = now_ms();
    ui::Readfile_F2(*st);
    ms.push_back(now_ms() - t0);
    if (st->app.startup_ok != 1) {
      std::fprintf(stderr, "the newest generation was not accepted\n");
      return 1;
    }
  }
  std::sort(ms.begin(), ms.end());
  std::printf("settings read at start-up (previous and newest generation, %zu lines each): median %.3f ms, "
              "fastest %.3f ms, slowest %.3f ms (goal < 10 ms)\n",
              ui::settings_lines(*st).size(), ms[ms.size() / 2], ms.front(), ms.back());
  fs::remove_all(root);
  return 0;
}
