// A script dropped into a watched folder: the time from the file's completion (closed after
// writing) to the first line of its run, while the monitor waits on the kernel's notification.
// The cycle's own pauses (0.8 s for each watch folder shown, 1 s before the run) are real sleeps
// here; they are summed and printed, and taken off for the second figure. The goal is below 1 s
// beyond the pauses.
#include <algorithm>
#include <array>
#include <atomic>
// <thread> brings the clocks; <chrono> itself holds a character the CP932 literals cannot take.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm16.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "support/sized_state.h"
#include "ui/priority_monitor.h"
#include "ui/startup_slots.h"

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

// Every pause of the cycle as [start, end) in nanoseconds, appended by the program's thread.
constexpr std::size_t kMaxPauses = 1 << 16;
std::vector<std::array<std::int64_t, 2>> g_pauses(kMaxPauses);
std::atomic<std::size_t> g_pause_count{0};
std::atomic<std::int64_t> g_first_line_ns{0};
core::LineHandler g_variable = nullptr;

std::int64_t now_ns() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count(); }

// The system clock, with every pause noted.
struct PauseCountingClock : platform::SystemClock {
  void sleep_ms(std::uint32_t ms) override {
    const std::int64_t t0 = now_ns();
    SystemClock::sleep_ms(ms);
    const std::size_t n = g_pause_count;
    if (n < kMaxPauses) {
      g_pauses[n] = {t0, now_ns()};
      g_pause_count = n + 1;
    }
  }
};

// The part of the pauses that lies between two moments.
double paused_ms_between(std::int64_t from, std::int64_t to) {
  std::int64_t sum = 0;
  const std::size_t n = g_pause_count;
  for (std::size_t i = 0; i < n; ++i) sum += std::max<std::int64_t>(0, std::min(to, g_pauses[i][1]) - std::max(from, g_pauses[i][0]));
  return double(sum) / 1e6;
}

// The dropped script's first line is a variable command: its handler notes the moment.
void first_line(State& st, std::int32_t line) {
  if (g_first_line_ns == 0) g_first_line_ns = now_ns();
  g_variable(st, line);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  char tmpl[] = "/tmp/tolva_priority_bench_XXXXXX";
  const char* made = mkdtemp(tmpl);
  if (!made) return 1;
  const std::string root = made;
  auto st = make_sized_state(2000, true);
  st->plat.env.root = root;
  st->plat.clock = std::make_unique<PauseCountingClock>();
  const std::string work = root + "/C/TOLVATEMP/";
  fs::create_directories(work + "START_A");
  st->app.work_folder = "C:\\TOLVATEMP\\";
  std::ofstream(work + "slot1.kzt") << "end\n";
  st->slots.kidou_file[1] = "C:\\TOLVATEMP\\slot1.kzt";
  app::attach_main_window(*st);
  st->forms.form1_busy.B_teisi.visible = false;
  g_variable = st->handlers.Set_hensuu;
  st->handlers.Set_hensuu = &first_line;

  struct Sample {
    double total_ms, paused_ms;
  };
  std::vector<Sample> samples;
  std::atomic<bool> done{false};
  std::thread dropper([&] {
    for (int r = 1; r <= rounds; ++r) {
      const std::string path = work + "START_A/Start_" + std::to_string(r) + ".kzt";
      std::this_thread::sleep_for(std::chrono::milliseconds(700));  // the monitor waits again
      g_first_line_ns = 0;
      {
        std::ofstream out(path, std::ios::binary);
        out << "temp,a," << r << "\nend\n";
      }
      const std::int64_t closed = now_ns();
      const auto deadline = Steady::now() + std::chrono::seconds(30);
      while ((g_first_line_ns == 0 || fs::exists(path)) && Steady::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (g_first_line_ns == 0) break;
      const double total = double(g_first_line_ns - closed) / 1e6;
      const double paused = paused_ms_between(closed, g_first_line_ns);
      samples.push_back({total, paused});
    }
    done = true;
  });
  // The cycles end at the first pump after the last round.
  State* s = st.get();
  std::function<void()> check;
  check = [s, &done, &check] {
    if (done) ui::Panel2Click_16(*s);
    else s->gui.post(check);
  };
  st->gui.post(check);
  st->forms.form16.show();
  ui::kansi_start(*st, true);
  dropper.join();
  fs::remove_all(root);
  if (int(samples.size()) != rounds) {
    std::fprintf(stderr, "only %zu of %d dropped scripts ran\n", samples.size(), rounds);
    return 1;
  }
  std::vector<double> total, beyond;
  for (const Sample& x : samples) {
    total.push_back(x.total_ms);
    beyond.push_back(x.total_ms - x.paused_ms);
  }
  std::sort(total.begin(), total.end());
  std::sort(beyond.begin(), beyond.end());
  std::printf("priority script latency, completion to first line, %d drops: median %.1f ms (slowest %.1f ms); "
              "less the pauses: median %.1f ms (slowest %.1f ms) (goal < 1000 ms beyond the pauses)\n",
              rounds, total[total.size() / 2], total.back(), beyond[beyond.size() / 2], beyond.back());
  return 0;
}
