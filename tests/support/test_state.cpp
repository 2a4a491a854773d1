#include "platform/platform.h"
#include "support/test_state.h"
#include "core/app_state.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "support/sized_state.h"
#include "core/command_handlers.h"

namespace {

std::string test_runtime_dir() {
  const char* base = std::getenv("TOLVA_TEST_TMP");
  std::filesystem::path p = std::filesystem::path(base && *base ? base : "/tmp/tolva_test") /
                            ("rt-" + std::to_string(getpid()));
  std::filesystem::create_directories(p.parent_path());
  mkdir(p.c_str(), 0700);
  return std::filesystem::absolute(p).string();
}

}  // namespace

std::unique_ptr<State> make_test_state(int capacity, bool english) {
  auto st = make_sized_state(capacity, english);
  // Instance locks of this test process only, so that test programs running side by side (or a
  // program started by hand) do not see each other as running instances.
  st->plat.env.runtime_dir = test_runtime_dir();
  return st;
}

std::string test_temp_dir(const std::string& name) {
  const char* base = std::getenv("TOLVA_TEST_TMP");
  // One folder per test process: tests of one program run side by side as separate processes.
  std::filesystem::path p = std::filesystem::path(base && *base ? base : "/tmp/tolva_test") /
                            ("p" + std::to_string(getpid())) / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

std::unique_ptr<State> make_work_folder_state(const std::string& name, bool english, int capacity) {
  auto st = make_test_state(capacity, english);
  st->plat.env.root = test_temp_dir(name);
  std::filesystem::create_directories(st->plat.env.root + "/C/TOLVATEMP");
  st->app.work_folder = "C:\\TOLVATEMP\\";
  return st;
}

core::CommandHandlers build_handlers() { return assemble_state()->handlers; }
