// The heat-exchanger batch end to end: a FrontISTR heat slot (code 57) run by a stand-in for
// FrontISTR (the fake solver called with hecmw_ctrl.dat), its temperatures read back, the
// CalculiX thermal-stress deck and tolva_bat2.bat written, the installed ccx run on it in both
// copy modes, the element temperature side file written and the stress result loaded; and the
// red rows of a heat result that cannot be used.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/title_meta.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "solver/batch_loop.h"
#include "solver/batch_slots.h"
#include "support/source_dir.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "post/result_load.h"

namespace {

namespace fs = std::filesystem;

std::string text_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A burner case plate: 8 x 8 shells of property 100, 10 wide, in the plane y = 0 (its corners and
// middle are the supports define_case_kado finds); the deck title carries the stress values.
std::string plate_mesh() {
  core::TitleMeta meta;
  meta.title_node_k = 1000;  // field 1 "1A": the fin model's first node number and its code
  meta.qui_pitch_num = 1;
  meta.title_field3 = 5;
  core::TitleScriptValues v;
  v.node_s1 = 1;
  v.young = 70000;
  v.bouch = 1.66e-5;
  v.poason = 0.33;
  v.agousei = 0.5;
  v.shoki_ondo_qv = 20;
  std::int32_t code = 0;
  std::string title = core::Title_qv_ovant(meta, v, code);
  std::string s = "!HEADER\nQZ_MODL" + title.substr(1) + "\n!NODE\n";
  for (int j = 0; j <= 8; ++j)
    for (int i = 0; i <= 8; ++i)
      s += " " + std::to_string(j * 9 + i + 1) + ", " + std::to_string(10 * i) + ".0, 0.0, " + std::to_string(10 * j) + ".0\n";
  s += "!ELEMENT, TYPE=741, EGRP=SHELL_100\n";
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      const int a = j * 9 + i + 1;
      s += " " + std::to_string(j * 8 + i + 1) + ", " + std::to_string(a) + ", " + std::to_string(a + 1) + ", " +
           std::to_string(a + 10) + ", " + std::to_string(a + 9) + "\n";
    }
  s += "!SECTION, TYPE=SHELL, EGRP=SHELL_100\n 2.0, 5\n!END\n";
  return s;
}

struct Chain {
  std::unique_ptr<State> st;
  std::string root;
  explicit Chain(const std::string& name, const char* mode) {
    setenv("TOLVA_FAKE_SOLVER", mode, 1);
    st = make_work_folder_state(name, true, 3000);
    st->plat.clock = std::make_unique<platform::SystemClock>();
    root = st->plat.env.root;
    fs::create_directories(root + "/D/w");
    fs::create_directories(root + "/C/FrontISTR");
    fs::create_symlink(tolva_fake_solver(), root + "/C/FrontISTR/fistr1.exe");
    std::ofstream(root + "/D/w/plate.msh") << plate_mesh();
    std::ofstream(root + "/D/w/plate.cnt") << "!SOLUTION, TYPE=HEAT\n!END\n";
    st->app.Qz_mode = true;
    // The FrontISTR box's blue mark: a mesh is a code-57 slot (CalculiX after FrontISTR).
    st->solver.front_variant_set = true;
    st->solver.front_variant_color = core::RColor(0, 0, 255);
    auto& f1 = st->forms;
    f1.form1_solver.E_Front.set_text("C:\\FrontISTR\\fistr1.exe");
    f1.form1_solver.E_CAL.set_text("C:\\Program Files\\CalculiX\\ccx_2.19_MT.exe");
    f1.form1_sets.d_cal.set_text("01-Core");
    st->forms.form13.stress_name.set_text("_S.inp");
    auto& row = st->solver.runs.batch_slot_files[1];
    row[1] = "D:\\w\\plate.msh";
    solver::touroku_bfile_a(*st, 1);
    f1.form1_solver.radio_Stress.set_checked(true);
    f1.form1_solver.cdata_1.set_checked(true);
    st->stop_flag = false;
    f1.form1_busy.Teisi.visible = false;
    f1.form1_busy.B_teisi.visible = false;  // no job running
    st->script_error = false;
  }
  ~Chain() { unsetenv("TOLVA_FAKE_SOLVER"); }
  bool exists(const std::string& rel) const { return fs::exists(root + "/" + rel); }
};

TEST(ThermalChain, FrontistrHeatThenCalculixStressInBothCopyModes) {
  if (!platform::find_program("ccx")) GTEST_SKIP() << "ccx is not installed (scripts/deps.sh installs it)";
  for (const char* wait : {"1 sec", "Copyしない"}) {
    SCOPED_TRACE(wait);
    Chain c("chain_ok", "ok");
    auto& f1 = c.st->forms;
    f1.form1_read.bch_wait.set_text(wait);
    f1.form1_solver.Delete_ondo_radio.set_checked(true);
    solver::B_StartClick(*c.st);

    const auto& row = c.st->solver.runs.batch_slot_files[1];
    // Stage one: the heat result came back beside the mesh, its size suits the model.
    EXPECT_EQ(c.st->solver.batch_solver_code[1], 40) << "stage two recognised the stress deck " << f1.form1_status.StatusBar2.panels[0].text;
    ASSERT_EQ(f1.form1_solver.bfe1.color, gui::clAqua) << f1.form1_status.StatusBar2.panels[0].text << " | " << f1.form1_solver.bfe1.text() << " | "
                                          << int(c.st->solver.runs.last_outcome) << " | " << f1.form1_status.StatusBar3.panels[1].text;
    EXPECT_EQ(row[3], "D:\\w\\plate_S.inp");
    ASSERT_TRUE(c.exists("D/w/plate_S.inp")) << f1.form1_status.StatusBar2.panels[0].text;
    const std::string deck = text_of(c.root + "/D/w/plate_S.inp");
    // The title's values: Young's modulus 70000 for the case (COP_PIP), its corners held.
    EXPECT_NE(deck.find("*MATERIAL,NAME=COP_PIP\r\n*ELASTIC\r\n7.0000E+4,3.3000E-1\r\n"), std::string::npos);
    EXPECT_NE(deck.find("*BOUNDARY\r\n0000001,1,2,0.00\r\n0000009,1,2,0.00\r\n0000073,1,2,0.00\r\n0000081,1,2,0.00\r\n0000041,3,3,0.00\r\n"),
              std::string::npos);
    // The heat result was shown as a temperature contour in its own range: the stand-in's
    // T = 20 + 2x + y over the plate (x 0 to 80, y 0) runs from 20 to 180.
    const auto& post_panel = c.st->forms.form11;
    EXPECT_NEAR(std::stod(post_panel.Edit2.text()), 20, 1e-3);
    EXPECT_NEAR(std::stod(post_panel.Edit3.text()) * std::stod(post_panel.Edit1.text()), 160, 1e-3);
    EXPECT_TRUE(c.st->plat.dialogs.shown.empty());
    // Stage two: ccx ran the deck through tolva_bat2.bat.
    ASSERT_TRUE(c.exists("D/w/plate_S.frd")) << f1.form1_status.StatusBar2.panels[0].text;
    EXPECT_EQ(f1.form1_solver.Static_1.text(), "plate_S.inp→plate_S.frd");
    EXPECT_EQ(f1.form1_solver.Static_1.color, gui::clAqua) << f1.form1_status.StatusBar2.panels[0].text << " size " << f1.form1_solver.syou1.text();
    EXPECT_FALSE(f1.form1_solver.cdata_1.checked());
    // The element temperature side file: one line per element after its two heading lines.
    const std::string side = text_of(c.root + "/D/w/plate_S.tmp");
    EXPECT_EQ(std::count(side.begin(), side.end(), '\n'), 2 + 64);
    EXPECT_EQ(side.substr(0, side.find('\r')), "D:\\w\\plate.vis_psf.0001.inp," + f1.form1_solver.stime1.text() + ",");
    // Node 1 at x = 0, y = 0: 20 degrees; the temperature result went as the panel asked.
    EXPECT_NE(side.find("\r\n0000001,2.0000E+1,4.0000E+1,4.0000E+1,2.0000E+1,"), std::string::npos);
    EXPECT_FALSE(c.exists("D/w/plate.vis_psf.0001.inp"));

    // The stress result loads: ccx writes the 8-node shells expanded through the thickness, each
    // corner node three times (the middle one where the model's node is), each mid-side node twice.
    c.st->post.data_file = "D:\\w\\plate_S.frd";
    post::Read_Result(*c.st);
    auto& m = c.st->model;
    ASSERT_EQ(m.node_count, 3 * 81 + 2 * 144) << f1.form1_status.StatusBar2.panels[0].text;
    double largest = 0;
    for (std::int32_t i = 1; i <= m.node_count; ++i)
      for (int d = 1; d <= 3; ++d) largest = std::max(largest, std::fabs(m.node_vec[std::size_t(i)][d]));
    ASSERT_GT(largest, 1e-6) << "the heated plate moved";
    // The supports (corners held in x and y, the middle in z) stayed where they were held.
    struct Held {
      double x, z;
      std::vector<int> dirs;
    };
    for (const Held& h : {Held{0, 0, {1, 2}}, Held{80, 0, {1, 2}}, Held{0, 80, {1, 2}}, Held{80, 80, {1, 2}}, Held{40, 40, {3}}}) {
      int found = 0;
      for (std::int32_t i = 1; i <= m.node_count; ++i) {
        const double* x = m.node_xyz[std::size_t(i)];
        if (std::fabs(x[1] - h.x) > 1e-6 || std::fabs(x[2]) > 1e-6 || std::fabs(x[3] - h.z) > 1e-6) continue;
        ++found;
        for (int d : h.dirs) EXPECT_LT(std::fabs(m.node_vec[std::size_t(i)][d]), 1e-3 * largest) << h.x << "," << h.z << " direction " << d;
      }
      EXPECT_EQ(found, 1) << h.x << "," << h.z;
    }
  }
}

// Outside the heat-exchanger edition a FrontISTR slot of code 57 with the thermal-stress stage
// chosen (as the window starts) runs its heat stage only: no heat run has written a stress
// deck, so there is none to check-read and no box says so.
TEST(ThermalChain, OutsideTheHeatExchangerEditionTheHeatStageRunsAlone) {
  Chain c("chain_plain", "ok");
  c.st->app.Qz_mode = false;
  auto& f1 = c.st->forms;
  f1.form1_read.bch_wait.set_text("1 sec");
  ASSERT_EQ(c.st->solver.batch_solver_code[1], 57);
  ASSERT_TRUE(f1.form1_solver.radio_Stress.checked());
  solver::B_StartClick(*c.st);
  EXPECT_EQ(f1.form1_solver.bfe1.color, gui::clAqua) << f1.form1_status.StatusBar2.panels[0].text;
  EXPECT_TRUE(c.st->plat.dialogs.shown.empty()) << c.st->plat.dialogs.shown.front().text;
  EXPECT_FALSE(c.st->stop_flag);
  EXPECT_FALSE(c.exists("D/w/plate_S.inp"));
  EXPECT_FALSE(f1.form1_solver.cdata_1.checked());
}

TEST(ThermalChain, AHeatResultThatCannotBeUsedStopsWithARedRow) {
  // The stand-in writes a result too large for its mesh, a temperature that is no number, or
  // leaves a node of the mesh out: no deck is written and nothing of stage two runs.
  // A result whose size does not suit its mesh stops the batch as the thermal-stress stage's
  // stop; a read that reports its own error ends the pass without a word more.
  struct Case {
    const char* mode;
    bool stop_said;
  };
  for (const Case& k : {Case{"bloat", true}, Case{"nan", false}, Case{"fewer", false}}) {
    const char* mode = k.mode;
    SCOPED_TRACE(mode);
    Chain c("chain_unusable", mode);
    auto& f1 = c.st->forms;
    f1.form1_read.bch_wait.set_text("1 sec");
    // A stage-two batch of an earlier run must not be run again.
    std::ofstream(c.root + "/C/TOLVATEMP/tolva_bat2.bat") << "echo stale\r\n";
    solver::B_StartClick(*c.st);
    EXPECT_EQ(f1.form1_solver.bfe1.color, core::RColor(255, 0, 0));
    if (!k.stop_said) EXPECT_EQ(f1.form1_status.StatusBar2.panels[0].text.rfind("ERROR", 0), 0u) << f1.form1_status.StatusBar2.panels[0].text;
    // (A result judged by its size alone is not read: the earlier batch stays, never run.)
    if (!k.stop_said) EXPECT_FALSE(c.exists("C/TOLVATEMP/tolva_bat2.bat"));
    EXPECT_FALSE(c.exists("D/w/plate_S.inp"));
    EXPECT_FALSE(c.exists("D/w/plate_S.frd"));
    EXPECT_TRUE(c.st->stop_flag);
    ASSERT_EQ(c.st->plat.dialogs.shown.size(), k.stop_said ? 1u : 0u);
    if (k.stop_said) EXPECT_EQ(c.st->plat.dialogs.shown.back().text, "熱応力計算を停止させました");
  }
}

TEST(ThermalChain, AFailedHeatRunStopsTheBatch) {
  Chain c("chain_fail", "fail");
  auto& f1 = c.st->forms;
  f1.form1_read.bch_wait.set_text("1 sec");
  c.st->solver.runs.batch_slot_files[2][1] = "D:\\w\\plate.msh";
  solver::touroku_bfile_a(*c.st, 2);
  f1.form1_solver.cdata_2.set_checked(true);
  solver::B_StartClick(*c.st);
  EXPECT_NE(f1.form1_solver.bfe1.color, gui::clAqua);
  EXPECT_FALSE(c.exists("D/w/plate_S.inp"));
  // The second slot never started.
  EXPECT_TRUE(f1.form1_solver.cdata_2.checked());
}

}  // namespace
