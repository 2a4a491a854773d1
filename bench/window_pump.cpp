// One pump of the message loop with the window display attached and every form built and shown:
// the toolkit's pending input, the model's queue and the copy of every control into its widget.
// Run on an X server (xvfb-run -a -s "-screen 0 1920x1200x24" build/bench_window_pump). Goal:
// < 2 ms a pump.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/state.h"
#include "forms/TForm1.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "support/sized_state.h"
#ifdef TOLVA_WITH_DISPLAY
#include "display/display.h"
#endif

namespace {

#ifdef TOLVA_WITH_DISPLAY
struct Shown {
  std::unique_ptr<State> st = make_sized_state(1000);
  std::unique_ptr<display::Backend> screen;
  std::string why;
  Shown() {
    if (!std::getenv("DISPLAY")) {
      why = "no DISPLAY: run under xvfb-run";
      return;
    }
    screen = display::Backend::open(st->gui, st->forms.form1, st->plat, false, why);
    if (!screen) return;
    // Every form built and shown; showing sets only the flag, so that no form's show logic runs.
    for (gui::Form* f : st->gui.forms()) f->visible = true;
    screen->sync();
  }
};

// Nothing changed: the pump finds every widget in step.
void BM_PumpEveryFormShown(benchmark::State& s) {
  Shown sh;
  if (!sh.screen) return s.SkipWithError(sh.why.c_str());
  for (auto _ : s) sh.st->gui.process_messages();
}
BENCHMARK(BM_PumpEveryFormShown)->Unit(benchmark::kMillisecond);

// A queued event changes the main window's caption, as a running script changes texts between
// pumps: that window's title is set again.
void BM_PumpWithAChange(benchmark::State& s) {
  Shown sh;
  if (!sh.screen) return s.SkipWithError(sh.why.c_str());
  auto& f1 = sh.st->forms.form1;
  long k = 0;
  for (auto _ : s) {
    sh.st->gui.post([&f1, k] { f1.caption = "Tolvanrix " + std::to_string(k); });
    sh.st->gui.process_messages();
    ++k;
  }
}
BENCHMARK(BM_PumpWithAChange)->Unit(benchmark::kMillisecond);
#else
void BM_PumpEveryFormShown(benchmark::State& s) { s.SkipWithError("built without the window display"); }
BENCHMARK(BM_PumpEveryFormShown);
#endif

}  // namespace

BENCHMARK_MAIN();
