// A sweep of 100 combinations (10 x 10) of the parameterised cantilever of examples/, saving
// every deck with its parameter files, against 100 single saves done one by one (each a build
// with the values typed into the main window and a save). Prints both times and their ratio;
// fails when the sweep takes 1.5 times the single saves or more.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "core/app_state.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "output/deck_save.h"
#include "platform/platform.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "support/sized_state.h"
#include "ui/param_apply.h"
#include "ui/param_file.h"
#include "ui/param_sweep.h"

namespace {

// Milliseconds from the monotonic clock, which setting the system time does not move; only
// differences between two calls mean anything.
double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Returns a state in which the cantilever script has already run, the common starting point of
// both halves. The script is copied under the root's C folder first because the run addresses it
// as C:\cant.kzt. The second call uses the same root and simply overwrites that copy.
std::unique_ptr<State> cantilever(const std::string& root, const std::string& source) {
  auto st = make_sized_state(2000, false);
  st->plat.env.root = root;
  app::attach_main_window(*st);
  auto& f1 = st->forms;
  f1.form1_busy.Teisi.visible = f1.form1_busy.B_teisi.visible = f1.form1_toprow.yusen_panel.visible = false;
  std::ifstream in(source, std::ios::binary);
  // Binary on both sides keeps the script byte for byte, and the unnamed output stream closes
  // here, before the run below opens the file.
  std::ofstream(root + "/C/cant.kzt", std::ios::binary) << in.rdbuf();
  auto& rs = st->script.run;
  rs.macro_file[1] = rs.macro_file_now = "C:\\cant.kzt";
  auto& f2 = st->forms.form2;
  f2.tandoku.checked = true;
  f2.renzoku.checked = f2.tandoku_post.checked = f2.macrok6.checked = false;
  script::Macro_jikkou_0(*st);
  ui::kihon_set_0(*st);
  return st;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string source = argc > 1 ? argv[1] : "examples/cantilever_param.kzt";
  if (!std::filesystem::exists(source)) {
    std::printf("usage: bench_param_sweep [examples/cantilever_param.kzt]\n");
    return 1;
  }
  char dir[] = "/tmp/tolva_param_sweep_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  // The single saves and the sweep get separate folders, so the count at the end sees the sweep's
  // files alone.
  std::filesystem::create_directories(std::string(dir) + "/C/one");
  std::filesystem::create_directories(std::string(dir) + "/C/sweep");

  // 100 single saves.
  auto single = cantilever(dir, source);
  auto& f1 = single->forms;
  double t0 = now_ms();
  // Edit1 runs from 10 to 19 and Edit2 from -1 to -10, which makes the 100 pairs. Selecting the
  // entry is repeated for each pair and is timed with the build and the save.
  for (int a = 0; a < 10; ++a)
    for (int b = 0; b < 10; ++b) {
      f1.form1_para.para_combo.item_index = 1;
      ui::Combo_set(*single);
      f1.form1_coords.Edit1.set_text(std::to_string(10 + a));
      f1.form1_coords.Edit2.set_text(std::to_string(-1 - b));
      ui::Set_Click(*single);
      // Both indices go into the name (cant_0_0.inp to cant_9_9.inp), so no save overwrites an
      // earlier one.
      single->app.save_file_name[1] = "C:\\one\\cant_" + std::to_string(a) + "_" + std::to_string(b) + ".inp";
      // The parameter files are written only once the deck save has succeeded, and they count
      // towards the time because the sweep writes them too.
      if (!output::hozon(*single).ok || !ui::write_parameter_files(*single)) {
        std::printf("a single save failed\n");
        return 1;
      }
    }
  const double single_ms = now_ms() - t0;

  // The sweep.
  auto sweep = cantilever(dir, source);
  auto& f17 = sweep->forms.form17;
  sweep->forms.form1_params.k_set.checked = true;
  f17.Edit12.set_text("cant");
  f17.Edit13.set_text("C:\\sweep");
  f17.Edit17.item_index = 2;
  // Two items of entry 1, each with a count of 10, give 10 x 10 = 100 combinations. The values 1
  // and -1 match the increments of 10 + a and -1 - b in the single saves.
  ui::repeat_cell(*sweep, 1, 1, ui::kRepeatCount, 1) = 10;
  ui::repeat_cell(*sweep, 1, 1, ui::kRepeatValue, 1) = 1;
  ui::repeat_cell(*sweep, 1, 1, ui::kRepeatOrder, 1) = 1;
  ui::repeat_cell(*sweep, 1, 2, ui::kRepeatCount, 1) = 10;
  ui::repeat_cell(*sweep, 1, 2, ui::kRepeatValue, 1) = -1;
  ui::repeat_cell(*sweep, 1, 2, ui::kRepeatOrder, 1) = 2;
  f17.ComboBox3.item_index = f17.ComboBox4.item_index = 0;
  ui::check_g5(*sweep, 0);
  // The answer has to be queued before the sweep starts, since no user is there to reply to a
  // dialog.
  sweep->plat.dialogs.queued = {platform::Answer::Yes};
  t0 = now_ms();
  ui::renzoku_hozon(*sweep, true);
  const double sweep_ms = now_ms() - t0;

  int decks = 0, params = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(dir) + "/C/sweep")) {
    const std::string n = e.path().filename().string();
    // The length tests come first because size() - 8 is unsigned and would wrap round for a
    // shorter name, making compare throw. Files with neither ending are not counted.
    if (n.size() > 8 && n.compare(n.size() - 8, 8, "_Pam.txt") == 0) ++params;
    else if (n.size() > 4 && n.compare(n.size() - 4, 4, ".inp") == 0) ++decks;
  }
  std::filesystem::remove_all(dir);
  std::printf("100 single saves (build + save each): %.1f ms\n", single_ms);
  std::printf("sweep of 100 combinations: %.1f ms (%d decks, %d parameter files)\n", sweep_ms, decks, params);
  const double ratio = sweep_ms / single_ms;
  std::printf("ratio %.3f\n", ratio);
  // The counts belong to the verdict: a sweep that stopped early would look fast, so it passes
  // only with all 100 decks and 100 parameter files present.
  const bool ok = decks == 100 && params == 100 && ratio < 1.5;
  std::printf("%s: sweep under 1.5 times the single saves\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
