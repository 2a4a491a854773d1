// The run batch files as the writers produce them (goldens written by hand), the dispatcher's
// choices, the NEi Nastran version ini names, the CalculiX executable choice and refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "solver/run_batch_files.h"
#include "support/golden.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"

namespace {

namespace fs = std::filesystem;

struct Writers {
  std::unique_ptr<State> st;
  std::string root;
  explicit Writers(const std::string& name) {
    st = make_work_folder_state(name, true);
    root = st->plat.env.root;
    st->app.temp_root_dir = "C:\\TOLVATEMP\\";
    auto& f1 = st->forms;
    f1.form1_solver.E_CAL.set_text("C:\\CalculiX\\ccx.exe");
    f1.form1_sets.d_cal.set_text("04-Core");
    f1.form1_solver.E_Nis.set_text("NISA2-V12");
    f1.form1_solver.E_ABAQ.set_text("abq682se");
  }
  std::string bat() const { return root + "/C/TOLVATEMP/tolva_bat.bat"; }
  void slot(int k, double code, const std::string& deck) {
    st->solver.batch_solver_code[std::size_t(k)] = code;
    st->solver.runs.batch_slot_files[std::size_t(k)][1] = deck;
  }
};

TEST(RunBatchFiles, BuiltInWritersMatchTheirGoldens) {
  struct Case {
    const char* name;
    double code;
    const char* deck;
    const char* wait;
    const char* result;
    const char* golden;
    core::SolverRadio radio;
  };
  const Case cases[] = {
      {"cal_inplace", 40, "D:\\models\\beam.inp", "Copy後の待時間", "D:\\models\\beam.frd", "batch_calculix_inplace.bat", core::SolverRadio::cal},
      {"cal_copy", 40, "D:\\models\\beam.inp", "2 sec", "D:\\models\\beam.frd", "batch_calculix_copy.bat", core::SolverRadio::cal},
      {"nisa", 1, "D:\\models\\plate.nis", "*", "D:\\models\\plate.out", "batch_nisa_static.bat", core::SolverRadio::nis},
      // Marc's result is named after the chosen solver's listing: .t19 for Marc itself, .out
      // while NISA is chosen.
      {"marc", 20, "D:\\models\\marc1.dat", "*", "D:\\models\\marc1.t19", "batch_marc.bat", core::SolverRadio::marc},
      {"marc_nisa", 20, "D:\\models\\marc1.dat", "*", "D:\\models\\marc1.out", "batch_marc.bat", core::SolverRadio::nis},
      {"abaqus", 30, "D:\\models\\a.inp", "*", "D:\\models\\a.dat", "batch_abaqus.bat", core::SolverRadio::abaq},
  };
  for (const Case& c : cases) {
    Writers w(std::string("golden_") + c.name);
    w.st->solver.radio = c.radio;
    w.st->forms.form1_read.bch_wait.set_text(c.wait);
    w.slot(3, c.code, c.deck);
    solver::Make_BatchFile(*w.st, 3, false);
    EXPECT_TRUE(file_matches_golden(w.bat(), c.golden)) << c.name;
    EXPECT_EQ(w.st->solver.runs.batch_slot_files[3][2], c.result) << c.name;
  }
}

TEST(RunBatchFiles, NeiNastranHeatWithAVersionIniIsBlue) {
  Writers w("nei_vss");
  auto& f1 = w.st->forms.form1_solver;
  f1.e_NEi.set_text("C:\\NEI_V100");
  // The choice as the window starts: the version ini, and not the user's to change.
  EXPECT_EQ(f1.vsn_use.item_index, 0);
  EXPECT_EQ(f1.vsn_use.text(), "Use_Vsn");
  EXPECT_FALSE(f1.vsn_use.enabled);
  w.slot(2, 12, "D:\\models\\hx_ih.nas");
  solver::Make_BatchFile(*w.st, 2, false);
  EXPECT_TRUE(file_matches_golden(w.bat(), "batch_nei_heat.bat"));
  EXPECT_EQ(f1.bfe2.font.color, gui::clBlue);
  EXPECT_EQ(f1.you2.font.color, gui::clBlue);
  // Without the version choice, or without a drive letter, the install's own nastran.ini.
  f1.vsn_use.item_index = 1;
  f1.vsn_use.set_text("No use");
  EXPECT_EQ(solver::define_buf6t(*w.st, 2), "-\"C:\\NEI_V100\\nastran\" \"C:\\NEI_V100\\nastran.ini\" \"C:\\TOLVATEMP\\ktemp.nas\"");
  solver::Make_BatchFile(*w.st, 2, false);
  EXPECT_EQ(f1.bfe2.font.color, gui::clBlack);
}

TEST(RunBatchFiles, VersionIniNames) {
  Writers w("ini_names");
  EXPECT_EQ(solver::Define_VSN_Name(*w.st, "C:\\NEI_V100\\"), "C:\\TOLVATEMP\\tolvanrix\\nastran_vsn_v100.ini");
  EXPECT_EQ(solver::Define_VSS_Name(*w.st, "C:\\NEI_V92\\"), "C:\\TOLVATEMP\\tolvanrix\\nastran_vss_v92.ini");
  // No version in the folder name: the message, and two quotes with nothing between in the line.
  EXPECT_EQ(solver::Define_VSN_Name(*w.st, "C:\\NEINASTRAN\\"), "");
  auto& f1 = w.st->forms;
  EXPECT_NE(f1.form1_status.StatusBar2.panels[0].text.find("NEIは規定インスト推奨です。"), std::string::npos);
  f1.form1_solver.e_NEi.set_text("C:\\NEINASTRAN");
  f1.form1_solver.vsn_use.item_index = 0;
  f1.form1_solver.vsn_use.set_text("Use_Vsn");
  EXPECT_EQ(solver::define_buf6f(*w.st, 1), "*\"C:\\NEINASTRAN\\nastran\" \"\" \"C:\\TOLVATEMP\\ktemp.nas\"");
}

TEST(RunBatchFiles, TheDispatcherNeverLeavesAStaleBatchToLaunch) {
  Writers w("stale");
  std::ofstream(w.bat()) << "CD C:\\TOLVATEMP\\\r\ndir \"x\" > \"C:\\TOLVATEMP\\ktdir.out\"\r\n";
  // A user-template solver without its template, and a deck path too short to name a deck.
  for (double code : {500.0, 70.0, 1.0}) {
    std::ofstream(w.bat()) << "old";
    w.slot(1, code, code == 1 ? "D:\\" : "D:\\models\\x.dat");
    solver::Make_BatchFile(*w.st, 1, false);
    EXPECT_FALSE(fs::exists(w.bat())) << code;
  }
  // The reverse pass writes its own file and leaves the forward one.
  w.slot(1, 40, "D:\\models\\beam.inp");
  solver::Make_BatchFile(*w.st, 1, true);
  EXPECT_TRUE(fs::exists(w.root + "/C/TOLVATEMP/tolva_bat_rev.bat"));
  EXPECT_FALSE(fs::exists(w.bat()));
}

TEST(RunBatchFiles, ANegativeScriptCodeWritesTheBatchInTheDataFolder) {
  Writers w("data_folder");
  fs::create_directories(w.root + "/D/models");
  w.st->solver.solver_code() = -40;
  w.st->app.save_file_name[1] = "D:\\models\\beam.inp";
  w.slot(10, -40, "D:\\models\\beam.inp");
  solver::Make_BatchFile(*w.st, 10, false);
  EXPECT_EQ(w.st->solver.runs.run_bat_file, "D:\\models\\tolva_bat.bat");
  EXPECT_TRUE(fs::exists(w.root + "/D/models/tolva_bat.bat"));
  // Row 10's result column is left to the caller: only slots 1..8 name their .frd here.
  EXPECT_EQ(w.st->solver.runs.batch_slot_files[10][2], "");
}

TEST(RunBatchFiles, AnUnwritableBatchIsReportedAndNotLeftBehind) {
  Writers w("unwritable");
  fs::remove_all(w.root + "/C/TOLVATEMP");
  w.slot(1, 40, "D:\\models\\beam.inp");
  solver::Make_BatchFile(*w.st, 1, false);
  EXPECT_NE(w.st->forms.form1_status.StatusBar2.panels[0].text.find("could not be written"), std::string::npos);
  EXPECT_FALSE(fs::exists(w.bat()));
}

TEST(RunBatchFiles, CalculixExecutableChoiceAndCommandForms) {
  Writers w("bexe");
  auto& f1 = w.st->forms;
  fs::create_directories(w.root + "/C/CCX2");
  std::ofstream(w.root + "/C/CCX2/ccx_mt.bat") << "rem";
  f1.form1_solver.E_Spooles.set_text("C:\\CCX2\\ccx_mt.bat");
  // Row 2 on "No_use": row 1 is taken and marked.
  EXPECT_EQ(solver::define_bexe(*w.st, true), "C:\\CalculiX\\ccx.exe");
  EXPECT_EQ(f1.form1_solver.t_Cal.text(), "* CalculiX-1");
  EXPECT_EQ(f1.form1_solver.T_Spooles.text(), "CalculiX 2");
  // Row 2 preferred: its batch file is called with "call ".
  f1.form1_solver.C_Spooles.set_text("優先");
  EXPECT_EQ(solver::define_bexe(*w.st, false), "C:\\CCX2\\ccx_mt.bat");
  EXPECT_EQ(f1.form1_solver.T_Spooles.text(), "* CalculiX-2");
  w.slot(1, 40, "D:\\models\\beam.inp");
  solver::Make_BatchFile(*w.st, 1, false);
  std::ifstream in(w.bat(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("call \"C:\\CCX2\\ccx_mt\" \"D:\\models\\beam\"\r\n"), std::string::npos) << text;
  // Core counts: "10-Core" gives 10; a text whose first two characters are not digits, none.
  f1.form1_sets.d_cal.set_text("10-Core");
  solver::Make_BatchFile(*w.st, 1, false);
  std::ifstream in2(w.bat(), std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in2), {});
  EXPECT_NE(text.find("set OMP_NUM_THREADS=10\r\n"), std::string::npos);
  f1.form1_sets.d_cal.set_text("1Core");
  solver::Make_BatchFile(*w.st, 1, false);
  std::ifstream in3(w.bat(), std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in3), {});
  EXPECT_EQ(text.find("OMP_NUM_THREADS"), std::string::npos);
}

TEST(RunBatchFiles, ARefusedMatrixSolverStopsOnlyAnInteractiveRun) {
  for (bool command_line : {false, true}) {
    Writers w(command_line ? "pardiso_cmd" : "pardiso");
    if (command_line) w.st->app.args[1] = "model.inp";
    w.st->solver.combo_static = 3;  // PARDISO with a plain ccx build
    w.slot(1, 40, "D:\\models\\beam.inp");
    solver::Make_BatchFile(*w.st, 1, false);
    EXPECT_TRUE(fs::exists(w.bat()));
    EXPECT_EQ(w.st->stop_flag, !command_line);
    EXPECT_EQ(w.st->plat.dialogs.shown.empty(), command_line);
    if (!command_line) {
      EXPECT_EQ(w.st->plat.dialogs.shown[0].text, "Cannot do Pardiso because Solver is not Pardiso.");
    }
  }
}

TEST(RunBatchFiles, BothCalculixRowsOffWriteTheMarcBatch) {
  Writers w("cal_off");
  w.st->forms.form1_solver.c_cal.set_text("No use");
  w.slot(1, 40, "D:\\models\\beam.inp");
  solver::Make_BatchFile(*w.st, 1, false);
  std::ifstream in(w.bat(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("call run_marc -j beam -b n\r\n"), std::string::npos) << text;
}

}  // namespace
