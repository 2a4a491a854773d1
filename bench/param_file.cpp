// A full parameter file at the limits of the parameter window: 100 change entries of 10 items
// (1,000 items), 700 parameters, 300 variables, a 10 x 10 x 10 array, 500 constraint rows, two
// sets over 20,000 nodes and five repeat patterns; written (both files of a save) and read back.
// Prints both times; fails when either takes 50 ms or more (best of five).
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "forms/TForm1_para.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/sized_state.h"
#include "ui/param_file.h"
#include "ui/param_state.h"
#include "bench_support.h"

namespace {

constexpr int kNodes = 20000;

// Sets the fields directly instead of going through the windows. The folder dir + "/C" must exist
// before the call, because the stream that writes the script creates no folders and its failure
// would go unnoticed.
void fill(State& st, const std::string& dir) {
  auto& nm = st.script.names;
  auto& m = st.model;
  for (int p = 1; p <= 700; ++p) {
    char name[16];
    std::snprintf(name, sizeof name, "xp%04d", p);
    nm.param_names.set(p, name);
    // Runs from -298.75 through 0 (p = 240) to 575, so negative, zero and positive values are all
    // written.
    nm.param_values[std::size_t(p)] = p * 1.25 - 300;
  }
  nm.param_count = 700;
  for (int v = 1; v <= 300; ++v) {
    char name[16];
    std::snprintf(name, sizeof name, "tv%04d", v);
    nm.script_var_names.set(v, name);
    // Sevenths mostly have no short decimal form, which makes these values long to write, unlike
    // the parameters above.
    nm.script_var_values[std::size_t(v)] = v / 7.0;
  }
  nm.script_var_count = 300;
  auto& f1 = st.forms.form1_para;
  // The blank item goes in first so that, in a list that starts empty, "entry r" gets index r, the
  // same r that indexes the item tables.
  f1.para_combo.items.add(" ");
  for (int r = 1; r <= 100; ++r) {
    f1.para_combo.items.add("entry " + std::to_string(r));
    nm.para_item_text[std::size_t(r)][0] = "1111111111";
    for (int c = 1; c <= 10; ++c) {
      // Numbers the items 1 to 1000 across the entries. Entry 70, item 10 gives 700, the last
      // parameter; entry 71, item 1 gives 701 and so names the first variable, tv0001; entry 100,
      // item 10 ends at tv0300.
      const int k = (r - 1) * 10 + c;
      char name[16];
      if (k <= 700) std::snprintf(name, sizeof name, "xp%04d", k);
      else std::snprintf(name, sizeof name, "tv%04d", k - 700);
      nm.para_item_text[std::size_t(r)][std::size_t(c)] = name;
      st.param.para_item_kihon[std::size_t(r)][std::size_t(c)] = k;
      for (int p = 1; p <= 5; ++p)
        for (int kind = 1; kind <= 5; ++kind) st.param.para_repeat_set[std::size_t(r)][std::size_t(c)][std::size_t(kind)][std::size_t(p)] = kind;
    }
  }
  nm.para_change_num = 100;
  nm.script_array_count = 1;
  nm.script_array_names.set(1, "arr");
  nm.script_array_dims[1] = {10, 10, 10, 3};
  for (int i = 0; i < 1400; ++i) nm.script_array_values[1][std::size_t(i)] = i * 0.5;
  for (int i = 1; i <= kNodes; ++i) m.node_num[std::size_t(i)] = i;
  m.node_count = kNodes;
  st.output_plan.kousoku_num = 500;
  for (int i = 1; i <= 500; ++i) {
    m.node_vec[std::size_t(i)][1] = i;
    m.node_vec[std::size_t(i)][2] = 123456;
  }
  m.neset_count = 2;
  for (int s = 1; s <= 2; ++s) {
    m.neset_names[std::size_t(s)] = "set" + std::to_string(s);
    m.neset_kind[std::size_t(s)] = 1;
    m.neset_post_flag[std::size_t(s)] = 1;
  }
  // Column 1 marks the 10,000 odd nodes and column 2 the 6,666 multiples of three, so the sets
  // overlap (node 3 is in both) and some nodes, such as 2, are in neither.
  for (int i = 1; i <= kNodes; ++i) {
    m.set_member[std::size_t(i)][1] = i % 2;
    m.set_member[std::size_t(i)][2] = i % 3 == 0;
  }
  st.script.param_window.para_file_ext[0] = "_bench_pa.txt";
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before anything looks for it as C:\s.kzt.
  std::ofstream(dir + "/C/s.kzt") << "end\n";
  st.script.run.macro_file[1] = "C:\\s.kzt";
  st.app.save_file_name[1] = "C:\\model.inp";
  st.output_plan.out_file_range[0] = 1;
}

using bench::now_ms;

}  // namespace

int main() {
  // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char dir[] = "/tmp/tolva_param_file_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  std::filesystem::create_directories(std::string(dir) + "/C");
  double write_ms = 1e9, read_ms = 1e9;
  std::uintmax_t bytes = 0;
  // Each round makes new states, and building and filling them stays outside both timed spans.
  for (int round = 0; round < 5; ++round) {
    auto st = make_sized_state(kNodes + 100);
    st->plat.env.root = dir;
    fill(*st, dir);
    double t0 = now_ms();
    if (!ui::Write_combo_jyousuu(*st, 1)) return 1;
    write_ms = std::min(write_ms, now_ms() - t0);
    bytes = std::filesystem::file_size(std::string(dir) + "/C/model_Pam.txt");
    // Reading goes into a second state that fill never touched, so the 700 parameters and two sets
    // checked below can only have come from the file.
    auto back = make_sized_state(kNodes + 100);
    back->plat.env.root = dir;
    back->model.node_count = kNodes;
    t0 = now_ms();
    if (!ui::Read_para_File(*back, "C:\\model_Pam.txt", false)) return 1;
    read_ms = std::min(read_ms, now_ms() - t0);
    if (back->script.names.param_count != 700 - 0 || back->model.neset_count != 2) {
      std::printf("read back wrong: %d parameters, %d sets\n", back->script.names.param_count, back->model.neset_count);
      return 1;
    }
  }
  std::filesystem::remove_all(dir);
  std::printf("parameter file of 1,000 items (%ju bytes): written (both files) %.2f ms, read back %.2f ms\n", bytes,
              write_ms, read_ms);
  // Judges the fastest round of each direction, so one slow round does not fail the run; exactly
  // 50 ms already does.
  const bool ok = write_ms < 50 && read_ms < 50;
  std::printf("%s: both under 50 ms\n", ok ? "PASS" : "FAIL");
  // The smoke run checks that it works, never how fast: a busy machine is no failure.
  return ok || std::getenv("BENCH_SMOKE") != nullptr ? 0 : 1;
}
