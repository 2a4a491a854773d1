// Overhead of a run: starting a slot's run batch and noticing its end, with a stand-in solver
// that exits at once (so the solver's own time is a process start). Goal: under 100 ms.
// Prints the median and the slowest of 50 runs, and the time of the solver alone.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <time.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "solver/run_batch_files.h"
#include "solver/run_start.h"
#include "support/sized_state.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"
#include "bench_support.h"

namespace {

using bench::now_ms;

}  // namespace

int main() {
  char templ[] = "/tmp/tolva_run_overhead_XXXXXX";
  if (!mkdtemp(templ)) return 1;
  const std::string root = templ;
  auto st = make_sized_state(100, true);
  st->plat.clock = std::make_unique<platform::SystemClock>();
  st->plat.env.root = root;
  std::filesystem::create_directories(root + "/C/TOLVATEMP");
  std::filesystem::create_directories(root + "/C/data");
  std::ofstream(root + "/C/data/cube.inp") << "*NODE\n1, 0., 0., 0.\n";
  st->app.work_folder = "C:\\TOLVATEMP\\";
  setenv("TOLVA_FAKE_SOLVER", "ok", 1);
  st->forms.form1_solver.E_CAL.set_text(*platform::linux_to_windows_path(TOLVA_FAKE_SOLVER));
  st->solver.batch_solver_code[1] = 40;
  st->solver.runs.batch_slot_files[1][1] = "C:\\data\\cube.inp";
  solver::Make_BatchFile(*st, 1, false);

  // The solver alone, started and waited for directly.
  std::vector<double> alone, runs;
  for (int i = 0; i < 50; ++i) {
    platform::ProgramRun p;
    p.argv = {TOLVA_FAKE_SOLVER, root + "/C/data/cube"};
    p.wait = true;
    const double t0 = now_ms();
    platform::run_program(p);
    alone.push_back(now_ms() - t0);
  }
  for (int i = 0; i < 50; ++i) {
    st->stop_flag = false;
    const double t0 = now_ms();
    solver::keisan(*st, 1, false);
    runs.push_back(now_ms() - t0);
    if (st->solver.runs.last_outcome != core::RunOutcome::completed) {
      std::fprintf(stderr, "run %d did not complete\n", i);
      return 1;
    }
  }
  std::sort(alone.begin(), alone.end());
  std::sort(runs.begin(), runs.end());
  std::printf("solver alone:              median %6.2f ms\n", alone[alone.size() / 2]);
  std::printf("run start + end detection: median %6.2f ms, slowest %6.2f ms\n", runs[runs.size() / 2], runs.back());
  std::printf("overhead beyond the solver: median %6.2f ms (goal < 100 ms)\n", runs[runs.size() / 2] - alone[alone.size() / 2]);
  std::filesystem::remove_all(root);
  // The smoke run checks that it works, never how fast: a busy machine is no failure.
  if (getenv("BENCH_SMOKE") != nullptr) return 0;
  return runs[runs.size() / 2] - alone[alone.size() / 2] < 100 ? 0 : 2;
}
