// The small exchanger as a CalculiX heat step: the fin command builds the mesh, the CalculiX
// writer saves it, one film per row of the FrontISTR film table (sink temperature and
// coefficient) is added, ccx solves it, and every nodal temperature lies between the smallest
// and the largest sink temperature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "heatx/frontistr_heat.h"
#include "output/deck_save.h"
#include "platform/paths.h"
#include "qui_fixture.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

using namespace heatx_test;

TEST(CalculixHeat, FilmTableRunsAsAHeatStep) {
  if (std::system("command -v ccx > /dev/null 2>&1") != 0) GTEST_SKIP() << "ccx is not installed";
  const std::string dir = test_temp_dir("ccx_heat");
  auto st = fresh_state();
  ASSERT_TRUE(read_small(*st, dir));
  run_script(*st,
             "solver,calculix,.inp\n"
             "変数,sk_kyori,0.9\n"
             "フィン作成,,1001,,100,5,15,15,5\n"
             "output,\"*NODE, NSET=NALL\"\n"
             "nodesel,all\n"
             "output_node,calc\n"
             "output,\"*ELEMENT, TYPE=S4, ELSET=EALL\"\n"
             "elemsel,all\n"
             "output_elem,calc\n"
             "end\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  auto& m = st->model;
  st->app.save_file_name[1] = *platform::linux_to_windows_path(dir + "/ex.inp");
  const auto saved = output::hozon(*st);
  ASSERT_TRUE(saved.ok) << saved.en;
  // The zone of the fins: every node.
  st->output_plan.out_plan_counts[0] = 1;
  for (std::int32_t v = 1; v <= m.node_count; ++v) m.out_group_member[1][std::size_t(v)] = 1;
  // The film table of the FrontISTR compute pass.
  const double code = st->solver.solver_code();
  st->solver.solver_code() = 57;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  st->solver.solver_code() = code;
  std::ofstream deck(dir + "/ex.inp", std::ios::app | std::ios::binary);
  deck << "*MATERIAL, NAME=STEEL\n*CONDUCTIVITY\n0.05\n*SHELL SECTION, ELSET=EALL, MATERIAL=STEEL\n0.3\n"
          "*STEP\n*HEAT TRANSFER, STEADY STATE\n*FILM\n";
  double lo = 1e300, hi = -1e300;
  int films = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const double h = m.node_vec[std::size_t(e)][0], T = m.node_vec[std::size_t(e)][1];
    if (!(h > 0)) continue;
    const std::int32_t number = m.elem_attr[std::size_t(e)][4] > 0 ? m.elem_attr[std::size_t(e)][4] : e;
    deck << number << ",FPOS," << T << "," << h << "\n";
    lo = std::min(lo, T), hi = std::max(hi, T);
    ++films;
  }
  deck << "*NODE PRINT, NSET=NALL\nNT\n*END STEP\n";
  deck.close();
  EXPECT_EQ(films, 4 + 144);
  ASSERT_EQ(std::system(("cd '" + dir + "' && ccx -i ex > ccx.log 2>&1").c_str()), 0);
  std::ifstream dat(dir + "/ex.dat");
  std::string line;
  int temps = 0;
  bool block = false;
  while (std::getline(dat, line)) {
    if (line.find("temperatures") != std::string::npos) {
      block = true;
      continue;
    }
    std::istringstream row(line);
    long node = 0;
    double t = 0;
    if (block && (row >> node >> t)) {
      ++temps;
      EXPECT_GE(t, lo - 1e-6) << node;
      EXPECT_LE(t, hi + 1e-6) << node;
    }
  }
  EXPECT_EQ(temps, m.node_count);
}

}  // namespace
