// Search and replace in the script window and the conversion to English command words, on a
// 100,000-line script: a downward search with one hit at the end and one with no hit, a
// replace-all of a word found in every line (goal under 0.2 s each), and the conversion of a
// Japanese script (goal under 0.5 s, printed as lines per second).
#include <time.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/state.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "script/english_words.h"
#include "support/sized_state.h"
#include "ui/script_window/search_replace.h"
#include "bench_support.h"

namespace {

using bench::now_ms;

double best_of(int n, const std::function<void()>& setup, const std::function<void()>& work) {
  std::vector<double> v;
  for (int k = 0; k < n; ++k) {
    setup();
    const double t0 = now_ms();
    work();
    v.push_back(now_ms() - t0);
  }
  std::sort(v.begin(), v.end());
  return v.front();
}

}  // namespace

int main() {
  constexpr int kLines = 100000;
  std::vector<std::string> script;
  script.reserve(kLines);
  for (int i = 0; i < kLines - 1; ++i) {
    switch (i % 5) {
      case 0: script.push_back("節点," + std::to_string(i) + ",1.5,2.5,0 ! 節点の定義"); break;
      case 1: script.push_back("要素," + std::to_string(i) + ",2,3,4"); break;
      case 2: script.push_back("  変数,a" + std::to_string(i % 97) + ",12.5"); break;
      case 3: script.push_back("loop,i=1,i=3,1"); break;
      default: script.push_back("loopend"); break;
    }
  }
  script.push_back("出力,\"THE END\"");

  auto st = make_sized_state(2000, false);
  app::attach_main_window(*st);
  auto& f2 = st->forms.form2;
  f2.visible = true;
  f2.memo_macro.visible = true;
  f2.memo_macro.lines.assign(script);

  const double hit = best_of(
      5, [&] { f2.Edit_Num.set_text("0"); f2.kensaku_combo_2.set_text("the end"); }, [&] { ui::Search_DOWN(*st); });
  std::printf("search, one hit at line %d (%s)      %8.1f ms  (goal < 200 ms)\n", kLines - 1, f2.Edit_Num.text().c_str(),
              hit);
  const double miss = best_of(
      5, [&] { f2.Edit_Num.set_text("0"); f2.kensaku_combo_2.set_text("absent"); }, [&] { ui::Search_DOWN(*st); });
  std::printf("search, no hit                          %8.1f ms  (goal < 200 ms)\n", miss);
  std::vector<std::string> lines;
  ui::ReplaceCount count;
  const double replace = best_of(
      5, [&] { lines = script; },
      [&] { count = ui::replace_all_lines(lines, "1", "one", 1); });
  std::printf("replace-all, %lld words in every line     %8.1f ms  (goal < 200 ms)\n", (long long)count.n, replace);
  const double whole = best_of(
      3, [&] { f2.memo_macro.lines.assign(script); f2.kensaku_combo_2.set_text("a"); f2.Edit_Tikan.set_text("b"); },
      [&] { ui::Replace_ALL(*st); });
  std::printf("replace-all through the window          %8.1f ms  (goal < 200 ms)\n", whole);
  const double convert = best_of(3, [&] { lines = script; }, [&] { script::translate_english_lines(*st, lines); });
  std::printf("conversion to English words             %8.1f ms  %10.0f lines/s  (goal < 500 ms)\n", convert,
              kLines / (convert / 1000.0));
  return 0;
}
