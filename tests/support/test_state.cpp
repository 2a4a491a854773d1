#include "support/test_state.h"

#include <cstdlib>
#include <filesystem>

std::unique_ptr<State> make_test_state(int capacity, bool english) {
  auto st = std::make_unique<State>();
  st->plat.clock = std::make_unique<platform::ManualClock>();
  st->english_ui = english;
  st->app.node_ele_max = capacity;
  st->app.node_num_max = capacity * 3;
  st->app.node_ele_dat = capacity;
  st->app.elem_men_max = capacity;
  st->app.node_ele_set = 20;
  st->app.node_ele_out = 20;
  st->app.men_max = -4 * capacity;
  return st;
}

std::string test_temp_dir(const std::string& name) {
  const char* base = std::getenv("TOLVA_TEST_TMP");
  std::filesystem::path p = std::filesystem::path(base && *base ? base : "/tmp/tolva_test") / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}
