// The fixture of the tests that run the stand-in solver (tests/solver/fake_solver) through the
// batch runner: a work-folder state with a real clock, since the runs are timed; the stand-in's
// answer (TOLVA_FAKE_SOLVER) set for as long as the fixture lives; and a small CalculiX deck in
// C:\data for it to run.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "support/source_dir.h"
#include "support/test_state.h"

struct FakeSolverBench {
  // A deck the stand-in accepts: one node and a static step.
  static constexpr const char* kDeck = "*NODE, NSET=NALL\n1, 0., 0., 0.\n*STEP\n*STATIC\n*END STEP\n";

  std::unique_ptr<State> st;
  std::string root;  // drive X is the folder root/X

  // `mode` is the stand-in's answer ("ok", "fail", ...); the deck is written as C:\data\<deck>.
  FakeSolverBench(const std::string& name, const char* mode, bool english, const std::string& deck) {
    setenv("TOLVA_FAKE_SOLVER", mode, 1);
    st = make_work_folder_state(name, english);
    st->plat.clock = std::make_unique<platform::SystemClock>();
    root = st->plat.env.root;
    std::filesystem::create_directories(root + "/C/data");
    std::ofstream(root + "/C/data/" + deck) << kDeck;
  }
  ~FakeSolverBench() { unsetenv("TOLVA_FAKE_SOLVER"); }
  FakeSolverBench(const FakeSolverBench&) = delete;
  FakeSolverBench& operator=(const FakeSolverBench&) = delete;

  // The stand-in as batch files and program boxes name it: a Windows path.
  static std::string solver_path() { return *platform::linux_to_windows_path(tolva_fake_solver()); }
  std::string linux_of(const std::string& rel) const { return root + "/" + rel; }
  bool exists(const std::string& rel) const { return std::filesystem::exists(linux_of(rel)); }
};
