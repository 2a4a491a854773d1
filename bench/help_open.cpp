// Opening the help window: creation (with the first parse of the embedded text tables) and the
// first topic, then each further topic switch. Prints the times and fails when the opening
// takes 0.2 s or more. With --display (run under xvfb-run -a -s "-screen 0 1920x1200x24") the
// same with the window display instead: the window shown with its pictures decoded, built and
// painted, and each topic switch painted. Each figure takes a process of its own, as the tables
// and pictures are parsed and decoded once a process.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/help_wiring.h"
#include "core/state.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "help/command_help.h"
#include "help/help_window.h"
#include "support/sized_state.h"
#ifdef TOLVA_WITH_DISPLAY
#include "display/display.h"
#endif

namespace {

// <chrono> holds a character that the program's CP932 literals cannot take: the POSIX clock.
double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}
double seconds_since(double t0) { return now() - t0; }

const char* const kWords[] = {"パラメータ", "If", "節点マージ", "Rカバー分割数", "描画", "節点コピー"};

#ifdef TOLVA_WITH_DISPLAY
// The window display: false when there is none to open.
bool shown_figures(bool& slow) {
  if (!std::getenv("DISPLAY")) return false;
  auto st = make_sized_state(20000, false);
  std::string why;
  auto screen = display::Backend::open(st->gui, st->forms.form1_window, st->plat, false, why);
  if (!screen) {
    std::printf("no window display: %s\n", why.c_str());
    return false;
  }
  const double t0 = now();
  app::attach_help_window(*st);
  st->forms.help.show();
  help::HELP_SET(*st, 1);
  help::show_setumei_text(*st, "節点コピー");
  screen->sync();
  const double open = seconds_since(t0);
  std::printf("with the window display: help window open (creation, tables parsed, pictures decoded, command tab and one topic drawn): %.4f s\n", open);
  for (const char* w : kWords) {
    const double t1 = now();
    help::Picture_del(*st);
    help::show_setumei_text(*st, w);
    screen->sync();
    std::printf("with the window display: command topic switch drawn: %.5f s\n", seconds_since(t1));
  }
  for (int tab : {0, 2, 3, 4, 5, 1}) {
    const double t1 = now();
    help::HELP_SET(*st, tab);
    screen->sync();
    std::printf("with the window display: tab %d drawn: %.5f s\n", tab + 1, seconds_since(t1));
  }
  slow = open >= 0.2;
  return true;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--display") {
    bool slow = false;
#ifdef TOLVA_WITH_DISPLAY
    if (!shown_figures(slow)) return 2;
#else
    std::printf("with the window display: not measured (built without it)\n");
    return 2;
#endif
    if (slow) std::printf("FAIL: opening took 0.2 s or more\n");
    return slow ? 1 : 0;
  }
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
  for (const char* w : kWords) {
    const double t1 = now();
    help::show_setumei_text(*st, w);
    std::printf("command topic switch: %.5f s\n", seconds_since(t1));
  }
  const bool slow = open >= 0.2;
  if (slow) {
    std::printf("FAIL: opening took 0.2 s or more\n");
    return 1;
  }
  return 0;
}
