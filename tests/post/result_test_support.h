// Helpers of the result-load tests: fixtures of tests/data/listings, a state ready for loads,
// an earlier model that a failed load must leave as it was, and the look of a free window.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "app/table_allocation.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/post_panel.h"
#include "post/result_load.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "support/source_dir.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm11.h"

inline std::string listing(const std::string& name) {
  std::string path = tolva_source_dir();
  path += "/tests/data/listings/";
  path += name;
  return path;
}
inline std::string win(const std::string& linux_path) { return *platform::linux_to_windows_path(linux_path); }

inline std::unique_ptr<State> loaded_state() {
  auto st = make_test_state(2000, true);
  st->app.node_ele_out = 200;  // the program's default: room for the result-flag columns 21 and 26
  app::Set_array(*st);
  st->handlers = build_handlers();
  post::attach_post_panel(*st);
  st->forms.form1_window.client_w = 1000;
  st->forms.form1_toprow.yusen_panel.visible = false;  // hidden at start-up
  return st;
}

// A small model that a failed load must leave as it was.
inline void put_earlier_model(State& st) {
  auto& m = st.model;
  m.node_count = 3;
  for (int i = 1; i <= 3; ++i) {
    m.node_num[std::size_t(i)] = 100 + i;
    m.node_xyz[std::size_t(i)][1] = i;
    m.node_num_to_idx[std::size_t(100 + i)] = i;
    m.node_vec[std::size_t(i)][1] = 0.5 * i;
  }
  m.elem_count = 1;
  m.elem_conn[1][1] = 101;
  m.elem_conn[1][2] = 102;
}

inline void expect_earlier_model(const State& st) {
  const auto& m = st.model;
  EXPECT_EQ(m.node_count, 3);
  EXPECT_EQ(m.elem_count, 1);
  EXPECT_EQ(m.node_num[2], 102);
  EXPECT_EQ(m.node_xyz[3][1], 3.0);
  EXPECT_EQ(m.node_vec[2][1], 1.0);
  EXPECT_EQ(m.elem_conn[1][2], 102);
}

// The window is free: menus shown and enabled, Close enabled, post controls enabled.
inline void expect_free(const State& st) {
  const auto& f1 = st.forms;
  EXPECT_TRUE(f1.form1_window.system_close_enabled);
  EXPECT_TRUE(f1.form1_menus.File1.visible);
  EXPECT_TRUE(f1.form1_read.Output.visible);
  EXPECT_TRUE(f1.form1_menus.settei.visible);
  EXPECT_TRUE(f1.form1_read.Version_info.visible);
  EXPECT_TRUE(f1.form1_solver.batch_Panel_n2.enabled);
  EXPECT_TRUE(st.forms.form11.b_button.enabled);
  EXPECT_TRUE(st.forms.form11.BitBtn1.enabled);
  EXPECT_TRUE(st.forms.form4.enabled);
  EXPECT_TRUE(st.forms.form7.enabled);
  EXPECT_FALSE(f1.form1_progress.ProgressBar1.visible);
}

struct BusyProbe {
  bool seen = false, close_enabled = true, file_menu = true, post_button = true;
};

// Records the window's look at the reader's first message pump.
inline void probe_busy(State& st, BusyProbe& p) {
  st.gui.post([&st, &p] {
    p.seen = true;
    p.close_enabled = st.forms.form1_window.system_close_enabled;
    p.file_menu = st.forms.form1_menus.File1.visible;
    p.post_button = st.forms.form11.b_button.enabled;
  });
}

inline void load(State& st, const std::string& linux_path) {
  st.post.data_file = win(linux_path);
  post::Read_Result(st);
}

inline std::string last_message(const State& st) { return st.plat.dialogs.shown.empty() ? "" : st.plat.dialogs.shown.back().text; }

inline double table(const State& st, int node_number, int column) {
  const auto& m = st.model;
  return m.result_table[std::size_t(m.node_num_to_idx[std::size_t(node_number)])][std::size_t(column)];
}

// Writes a copy of a fixture with one change applied to its lines.
inline std::string changed_listing(const std::string& from, const std::string& to_name,
                            void (*change)(std::vector<std::string>&)) {
  std::ifstream in(listing(from));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  change(lines);
  const std::string path = test_temp_dir("listings_" + to_name) + "/" + to_name;
  std::ofstream out(path);
  for (const auto& l : lines) out << l << "\n";
  return path;
}

// The lines of a listing of `nodes` nodes that the fixture writer generates (write_listings.py
// --big KIND); empty when python3 could not write it.
inline std::vector<std::string> generated_listing(const std::string& kind, int nodes) {
  std::vector<std::string> out;
  const std::string path = test_temp_dir("generated_" + kind) + "/generated.out";
  const std::string cmd = "/usr/bin/python3 '" + std::string(tolva_source_dir()) + "/tests/fixtures/write_listings.py' --big " + kind + " " +
                          std::to_string(nodes) + " '" + path + "'";
  if (std::system(cmd.c_str()) != 0) return out;
  {
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) out.push_back(l);
  }
  std::remove(path.c_str());  // up to tens of megabytes
  return out;
}

// Writes `lines`, each ended by "\n", to `name` in the test folder `folder`; returns its path.
inline std::string write_lines(const std::string& folder, const std::string& name, const std::vector<std::string>& lines) {
  const std::string path = test_temp_dir(folder) + "/" + name;
  std::ofstream out(path, std::ios::binary);
  for (const auto& l : lines) out << l << "\n";
  return path;
}

// Whether n entries at a and b hold the same bytes.
template <class T>
bool same_bytes(const T* a, const T* b, std::size_t n) {
  return n == 0 || std::memcmp(a, b, n * sizeof(T)) == 0;
}

inline std::size_t find_line(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].find(text) != std::string::npos) return k;
  return lines.size();
}

