// Opening the help window: creation (with the first parse of the embedded text tables) and the
// first topic, then each further topic switch. Prints the times and fails when the opening
// takes 0.2 s or more.
#include <time.h>

#include <cstdio>
#include <memory>

#include "app/help_wiring.h"
#include "core/state.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "help/command_help.h"
#include "help/help_window.h"
#include "support/sized_state.h"

namespace {

// <chrono> holds a character that the program's CP932 literals cannot take: the POSIX clock.
double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}
double seconds_since(double t0) { return now() - t0; }

}  // namespace

int main() {
  auto st = make_sized_state(20000, false);
  const double t0 = now();
  app::attach_help_window(*st);
  st->forms.help.show();
  help::HELP_SET(*st, 1);
  help::show_setumei_text(*st, "節点コピー");
  const double open = seconds_since(t0);
  std::printf("help window open (creation, tables parsed, command tab and one topic): %.4f s\n", open);
  const struct {
    int tab;
    const char* name;
  } tabs[] = {{0, "main operation"}, {2, "writing rules"}, {3, "examples"}, {4, "PrePost"}, {5, "batch"}, {1, "commands"}};
  for (const auto& t : tabs) {
    const double t1 = now();
    help::HELP_SET(*st, t.tab);
    std::printf("switch to the %s tab: %.5f s\n", t.name, seconds_since(t1));
  }
  const char* words[] = {"パラメータ", "If", "節点マージ", "Rカバー分割数", "描画"};
  for (const char* w : words) {
    const double t1 = now();
    help::show_setumei_text(*st, w);
    std::printf("command topic switch: %.5f s\n", seconds_since(t1));
  }
  if (open >= 0.2) {
    std::printf("FAIL: opening took 0.2 s or more\n");
    return 1;
  }
  return 0;
}
