// The window start of a test state, which the whole program's assembly alone can make.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/startup.h"
#include "platform/platform.h"
#include "support/test_state.h"

namespace {

// A program start without arguments in the fresh test folder `name`; `prepare` sees the root
// before the start. Returns the state, or null when the start ended the program.
std::unique_ptr<State> start_in_fresh_root(const std::string& name, bool display, bool answer_capacity,
                                           const std::function<void(const std::string&)>& prepare) {
  namespace fs = std::filesystem;
  auto st = std::make_unique<State>();
  const std::string root = test_temp_dir(name);
  st->plat.env.root = root;
  st->plat.env.runtime_dir = test_temp_dir(name + "_rt");
  chmod(st->plat.env.runtime_dir.c_str(), 0700);
  st->plat.env.exe_path = root + "/bin/tolvanrix";
  st->plat.env.has_display = display;
  fs::create_directories(root + "/C/TOLVATEMP/Tolvanrix");
  fs::create_directories(root + "/bin");
  if (prepare) prepare(root);
  const char* argv[] = {"tolvanrix"};
  if (app::start_program(*st, 1, argv, answer_capacity)) return nullptr;
  return st;
}

}  // namespace

std::unique_ptr<State> make_window_start_state(const std::string& name, bool english, bool sample_folders) {
  namespace fs = std::filesystem;
  auto st = start_in_fresh_root(name, true, true, [&](const std::string& root) {
    if (sample_folders)
      for (const char* d : {"Demo_Script", "Vaper_CoiL", "Rainforced_concrete", "RaiL_Script", "Molecular_Script",
                            "Heat_exchanger_e", "BEARING", "BGA"})
        fs::create_directories(root + "/bin/" + d);
    if (english) std::ofstream(root + "/C/TOLVATEMP/Tolvanrix/Tolvanrix_64H.ini", std::ios::binary) << "eng\r\n";
  });
  if (!st) throw std::runtime_error("the window start of " + name + " ended the program");
  return st;
}

std::unique_ptr<State> make_capacity_panel_start(const std::string& name, bool display,
                                                 const std::function<void(const std::string&)>& prepare) {
  auto st = start_in_fresh_root(name, display, false, prepare);
  if (!st) throw std::runtime_error("the start of " + name + " ended the program");
  return st;
}
