// The script window: loading a 100,000-line script into the window (read, the check of every
// line, the loop check and the line offsets), goal under 0.5 s; and the run from the window's
// run command against a start of the same script as the command line runs it (window hidden),
// goal under 50 ms more. Prints the best and median of several loads and runs. Run on an X
// server (xvfb-run -a -s "-screen 0 1920x1200x24" build/bench_script_window_load), it also
// prints the load through the window display: the memo filled and painted, and one pump with
// the loaded script shown.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "support/sized_state.h"
#include "ui/script_window/script_window.h"
#include "bench_support.h"
#ifdef TOLVA_WITH_DISPLAY
#include "display/display.h"
#endif

namespace {

using bench::now_ms;

std::string windows_path(const std::string& p) {
  std::string w = "Z:";
  for (char c : p) w += c == '/' ? '\\' : c;
  return w;
}

void report(const char* what, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("%-58s best %8.1f ms  median %8.1f ms\n", what, v.front(), v[v.size() / 2]);
}

// The same load with the window display attached: the read, the checks and offsets, and the
// memo's widget filled and painted; then one pump with nothing changed, the script shown.
void shown_load(State& st, const std::string& path) {
#ifdef TOLVA_WITH_DISPLAY
  if (!std::getenv("DISPLAY")) {
    std::printf("through the window display: no DISPLAY, run under xvfb-run for that figure\n");
    return;
  }
  std::string why;
  auto screen = display::Backend::open(st.gui, st.forms.form1_window, st.plat, false, why);
  if (!screen) {
    std::printf("through the window display: not opened (%s)\n", why.c_str());
    return;
  }
  auto& f2 = st.forms.form2;
  f2.memo_macro.lines.clear();
  screen->poll();
  std::vector<double> loads, pumps;
  for (int k = 0; k < 5; ++k) {
    f2.memo_macro.lines.assign({"x"});
    screen->poll();
    f2.OpenDialog1.queued_answers.push_back(path);
    const double t0 = now_ms();
    ui::touroku_macro(st, 1);
    script::memo_macro_selset_form2(st);
    screen->sync();  // the memo's widget gets the text and paints it
    loads.push_back(now_ms() - t0);
    const double t1 = now_ms();
    st.gui.process_messages();
    pumps.push_back(now_ms() - t1);
  }
  report("load of 100,000 lines through the display's memo (goal < 500 ms)", loads);
  report("one pump with the 100,000-line script shown", pumps);
#else
  (void)st;
  (void)path;
  std::printf("through the window display: built without it\n");
#endif
}

}  // namespace

int main() {
  char templ[] = "/tmp/tolva_script_window_XXXXXX";
  if (!mkdtemp(templ)) return 1;
  const std::string dir = templ;
  // 100,000 lines of nested loops, node lines, assignments and comments (Japanese and English).
  {
    std::ofstream out(dir + "/big.kzt", std::ios::binary);
    out << "スクリプトバージョン,  1.000\r\n";
    int n = 1;
    while (n < 99990) {
      out << "loop1,i=1,i=3\r\n  loop2,j=1,j=2\r\n    節点,i*10+j,i,j,0\r\n    x=i+j ! 変数\r\n  loopend2\r\n"
             "  node,100+i,i,0,0\r\nloopend1\r\n! comment line\r\n";
      n += 8;
    }
    out << "end\r\n";
  }
  // A short script for the run overhead.
  {
    std::ofstream out(dir + "/run.kzt", std::ios::binary);
    out << "loop1,i=1,i=50\r\n節点,i,i,0,0\r\nloopend1\r\nend\r\n";
  }
  const std::string big = windows_path(dir + "/big.kzt");
  const std::string small = windows_path(dir + "/run.kzt");

  auto st = make_sized_state(2000, false);
  app::attach_main_window(*st);
  auto& f2 = st->forms.form2;
  f2.visible = true;
  std::vector<double> loads;
  for (int k = 0; k < 7; ++k) {
    f2.OpenDialog1.queued_answers.push_back(big);
    const double t0 = now_ms();
    ui::touroku_macro(*st, 1);
    script::memo_macro_selset_form2(*st);
    loads.push_back(now_ms() - t0);
  }
  std::printf("lines loaded: %d\n", f2.memo_macro.lines.count());
  report("load of 100,000 lines into the window (goal < 500 ms)", loads);
  shown_load(*st, big);

  // Run overhead: the command line's way (window hidden, slot 1 run) against the run command.
  std::vector<double> hidden, window;
  for (int k = 0; k < 15; ++k) {
    st->script.run.macro_file[1] = small;
    f2.visible = false;
    st->forms.form1_busy.Edit11.visible = false;
    double t0 = now_ms();
    script::Macro_jikkou_0(*st);
    hidden.push_back(now_ms() - t0);
    f2.visible = true;
    f2.OpenDialog1.queued_answers.push_back(small);
    ui::touroku_macro(*st, 1);
    st->forms.form1_busy.Edit11.visible = false;
    t0 = now_ms();
    ui::Trace_drawClick(*st);
    window.push_back(now_ms() - t0);
  }
  report("run as the command line starts it (window hidden)", hidden);
  report("run from the window's run command", window);
  std::sort(hidden.begin(), hidden.end());
  std::sort(window.begin(), window.end());
  std::printf("difference of the medians: %.1f ms (goal < 50 ms)\n", window[window.size() / 2] - hidden[hidden.size() / 2]);
  std::filesystem::remove_all(dir);
  return 0;
}
