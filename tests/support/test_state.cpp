#include "platform/platform.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/model_tables.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include "app/startup.h"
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

std::unique_ptr<State> make_window_start_state(const std::string& name, bool english) {
  namespace fs = std::filesystem;
  auto st = std::make_unique<State>();
  const std::string root = test_temp_dir(name);
  st->plat.env.root = root;
  st->plat.env.runtime_dir = test_temp_dir(name + "_rt");
  chmod(st->plat.env.runtime_dir.c_str(), 0700);
  st->plat.env.exe_path = root + "/bin/tolvanrix";
  st->plat.env.has_display = true;
  fs::create_directories(root + "/C/TOLVATEMP/Tolvanrix");
  fs::create_directories(root + "/bin");
  for (const char* d : {"Demo_Script", "Vaper_CoiL", "Rainforced_concrete", "RaiL_Script", "Molecular_Script",
                        "Heat_exchanger_e", "BEARING", "BGA"})
    fs::create_directories(root + "/bin/" + d);
  if (english) std::ofstream(root + "/C/TOLVATEMP/Tolvanrix/Tolvanrix_64H.ini", std::ios::binary) << "eng\r\n";
  const char* argv[] = {"tolvanrix"};
  if (app::start_program(*st, 1, argv)) throw std::runtime_error("the window start of " + name + " ended the program");
  return st;
}

core::CommandHandlers build_handlers() {
  State st;
  return st.handlers;
}
