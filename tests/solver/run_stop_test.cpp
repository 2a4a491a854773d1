// The stop button during a solver run: a stand-in CalculiX that starts a program of its own and
// sleeps is ended with everything it started, the batch says it was stopped, and nothing of the
// run goes on or is taken for a result.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/batch_run_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "platform/platform.h"
#include "script/script_window_text.h"
#include "solver/batch_loop.h"
#include "solver/batch_slots.h"
#include "support/source_dir.h"
#include "support/test_state.h"

namespace {

namespace fs = std::filesystem;

int pid_in(const std::string& file) {
  int pid = 0;
  std::ifstream(file) >> pid;
  return pid;
}

// Ended: no such process, or one that only waits to be reaped.
bool ended(int pid) {
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number, name, state;
  stat >> number >> name >> state;
  return state == "Z";
}

TEST(RunStop, TheStopButtonEndsTheSolverAndWhatItStarted) {
  auto st = make_work_folder_state("run_stop", false);
  st->plat.clock = std::make_unique<platform::SystemClock>();
  const std::string root = st->plat.env.root;
  fs::create_directories(root + "/D/w");
  fs::copy_file(std::string(tolva_source_dir()) + "/tests/data/ccx/c3d8_beam.inp", root + "/D/w/beam.inp");
  // The stand-in: its own id, a child's id, then a long sleep.
  const std::string solver = root + "/bin/ccx";
  fs::create_directories(root + "/bin");
  std::ofstream(solver) << "#!/bin/sh\nsleep 300 &\necho $! > " << root << "/child.pid\necho $$ > " << root
                        << "/solver.pid\nwait\n";
  chmod(solver.c_str(), 0755);
  auto& f1 = st->forms;
  std::string shown = "Z:" + solver;
  for (char& c : shown)
    if (c == '/') c = '\\';
  f1.form1_solver.E_CAL.set_text(shown);
  f1.form1_sets.d_cal.set_text("01-Core");
  st->solver.runs.batch_slot_files[1][1] = "D:\\w\\beam.inp";
  solver::touroku_bfile_a(*st, 1);
  f1.form1_solver.cdata_1.set_checked(true);
  st->stop_flag = false;
  f1.form1_busy.Teisi.visible = false;
  f1.form1_busy.B_teisi.visible = false;
  // The user presses the stop button once the solver has started its child.
  bool pressed = false;
  std::function<void()> watch = [&] {
    if (fs::exists(root + "/solver.pid") && fs::exists(root + "/child.pid")) {
      script::Teisi_Push(*st, true);
      pressed = true;
      return;
    }
    st->gui.post(watch);
  };
  st->gui.post(watch);
  solver::B_StartClick(*st);
  ASSERT_TRUE(pressed) << "the stand-in never started: " << f1.form1_status.StatusBar2.panels[0].text;
  const int solver_pid = pid_in(root + "/solver.pid"), child_pid = pid_in(root + "/child.pid");
  ASSERT_GT(solver_pid, 0);
  ASSERT_GT(child_pid, 0);
  // Ended at once (the wait allows for a loaded machine), and the run said so.
  for (int k = 0; k < 200 && !(ended(solver_pid) && ended(child_pid)); ++k) usleep(10000);
  EXPECT_TRUE(ended(solver_pid));
  EXPECT_TRUE(ended(child_pid));
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "計算を停止させました");
  EXPECT_EQ(st->solver.runs.run_group, 0);
  EXPECT_FALSE(fs::exists(root + "/D/w/beam.frd"));
  EXPECT_NE(f1.form1_solver.bfe1.color, gui::clAqua);
  EXPECT_FALSE(f1.form1_busy.Teisi.visible);
  EXPECT_TRUE(f1.form1_coords.B_Start.visible);
}

}  // namespace
