// The exchanger script with the heat-condition output, saved for each solver: the deck (or the
// FrontISTR control file) holds the block of its golden.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "core/app_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1_solver.h"
#include "forms/forms.h"
#include "heatx/frontistr_heat.h"
#include "output/deck_save.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "qui_fixture.h"
#include "support/run_script.h"
#include "support/source_dir.h"
#include "support/test_state.h"

namespace {

using namespace heatx_test;

TEST(HeatSave, EachSolverWritesItsBlock) {
  struct Case {
    const char* solver;
    const char* deck;
    const char* written;  // the file compared with the golden
    const char* golden;
  } cases[] = {
      {"heat,.nis", "ex.nis", "ex.nis", "small_nisa.txt"},
      {"neinastran,.nas", "ex.nas", "ex.nas", "small_nei.txt"},
      {"ansys,.ans", "ex.ans", "ex.ans", "small_ansys.txt"},
      {"frontc,.msh", "ex.msh", "ex.cnt", "small.cnt"},
  };
  for (const auto& c : cases) {
    const std::string dir = test_temp_dir(std::string("heat_save_") + c.deck);
    auto st = fresh_state();
    ASSERT_TRUE(read_small(*st, dir));
    run_script(*st, std::string("solver,") + c.solver +
                        "\n変数,sk_kyori,0.9\nloop1,i=1800,i=2000\nnode,i,0,0,0\nloopend1\n"
                        "フィン作成,,1001,,100,5,15,15,5\nnodesel,all\n伝熱条件出力\nend\n");
    ASSERT_FALSE(st->script_error) << c.solver << ": " << messages(*st).back();
    st->app.save_file_name[1] = *platform::linux_to_windows_path(dir + "/" + c.deck);
    const auto r = output::hozon(*st);
    ASSERT_TRUE(r.ok) << c.solver << ": " << r.en;
    EXPECT_EQ(slurp(dir + "/" + c.written), golden(c.golden)) << c.solver;
  }
}


// The run control file goes with the FrontISTR heat deck: a solver code that rounds (halves to
// even) into 55..58 gets both the control file beside the deck and hecmw_ctrl.dat in the work
// folder, one that rounds out of it neither.
TEST(HeatSave, RunControlFileRoundsAsTheHeatDeck) {
  const std::string dir = test_temp_dir("heat_save_round");
  const std::string exe = dir + "/fistr1.exe";
  std::ofstream(exe) << "x";
  for (const auto& [code, written] : {std::pair{58.5, true}, std::pair{54.5, false}}) {
    auto st = make_work_folder_state("heat_save_round_work", false, 20000);
    ASSERT_TRUE(read_small(*st, dir));
    run_script(*st, "solver,frontc,.msh\n変数,sk_kyori,0.9\nloop1,i=1800,i=2000\nnode,i,0,0,0\nloopend1\n"
                    "フィン作成,,1001,,100,5,15,15,5\nnodesel,all\n伝熱条件出力\nend\n");
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    st->solver.solver_code() = code;
    heatx::Make_CNT_HEAT(*st, 1, "**");  // the run's film table, for this code
    st->forms.form1_solver.E_Front.set_text(*platform::linux_to_windows_path(exe));
    const auto ctrl = platform::windows_to_linux_path(st->plat, st->app.work_folder + "hecmw_ctrl.dat");
    ASSERT_TRUE(ctrl);
    std::filesystem::remove(*ctrl);
    std::filesystem::remove(dir + "/ex.cnt");
    st->app.save_file_name[1] = *platform::linux_to_windows_path(dir + "/ex.msh");
    const auto r = output::hozon(*st);
    ASSERT_TRUE(r.ok) << code << ": " << r.en;
    EXPECT_EQ(std::filesystem::exists(dir + "/ex.cnt"), written) << code;
    EXPECT_EQ(std::filesystem::exists(*ctrl), written) << code;
  }
}

}  // namespace
