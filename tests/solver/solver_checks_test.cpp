// The check buttons of the solver settings panel and the program pickers: what a check starts
// and says, which button stays lowered, the CalculiX version codes, and the names a picker takes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "core/calculix_version.h"
#include "solver/solver_checks.h"
#include "solver/solver_install.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLowered = 1;

struct Checks {
  std::unique_ptr<State> st;
  std::string root;
  explicit Checks(const std::string& name, bool english = false) {
    st = make_work_folder_state(name, english);
    root = st->plat.env.root;
    st->app.temp_root_dir = "C:\\TOLVATEMP\\";
    solver::attach_solver_checks(*st);
    st->forms.form1_solver.a_panel.visible = true;  // open: its check buttons take clicks
  }
  // A file under the test root; executable files are small programs that exit at once.
  void file(const std::string& linux_path, bool executable = false) {
    fs::create_directories(fs::path(root + linux_path).parent_path());
    std::ofstream(root + linux_path) << (executable ? "#!/bin/sh\nexit 0\n" : "");
    if (executable) chmod((root + linux_path).c_str(), 0755);
  }
  const std::string& last_box() const { return st->plat.dialogs.shown.back().text; }
};

TEST(SolverChecks, NeiNastranCheckStartsTheProgramAndNamesTheSettingsFile) {
  Checks c("chk_nei");
  auto& f1 = c.st->forms.form1_solver;
  c.file("/C/Program Files/NEi Nastran Engine V105/NASTRAN.EXE", true);
  c.file("/C/TOLVATEMP/tolvanrix/nastran_vss_v105.ini");
  c.file("/C/TOLVATEMP/tolvanrix/nastran_vsn_v105.ini");
  f1.e_NEi.set_text("C:\\Program Files\\NEi Nastran Engine V105");
  f1.Edit25.set_text("run_h.bat");  // a template's batch name shown before
  f1.P_NEi.click();
  EXPECT_EQ(c.last_box(), "OKです  VSS　設定あり C:\\TOLVATEMP\\tolvanrix\\nastran_vss_v105.ini  VSS設定用ファイル=nastran_vss_v105.ini");
  EXPECT_EQ(f1.P_NEi.bevel_outer, kLowered);
  EXPECT_EQ(f1.P_NEi.bevel_width, 2);
  EXPECT_EQ(c.st->solver.radio, core::SolverRadio::nei);
  EXPECT_EQ(f1.Edit23.text(), "未使用");
  EXPECT_EQ(f1.Edit25.text(), "tolva_bat.bat");
  // A later check raises it again.
  f1.P_Marc.click();
  EXPECT_NE(f1.P_NEi.bevel_outer, kLowered);
  EXPECT_EQ(f1.P_Marc.bevel_outer, kLowered);
}

TEST(SolverChecks, NeiNastranThatCannotRunHereIsNotConfirmed) {
  Checks c("chk_nei_win");
  auto& f1 = c.st->forms.form1_solver;
  // A folder without version digits, holding a Windows program that no Linux program stands for.
  c.file("/C/NEI/NASTRAN.EXE");
  f1.e_NEi.set_text("C:\\NEI");
  f1.P_NEi.click();
  const auto& shown = c.st->plat.dialogs.shown;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text.rfind("ProgramFiles以外へのNastranインスト時", 0), 0u);
  EXPECT_EQ(shown[1].text, "C:\\NEI\\nastran.exe　は、このコンピュータでは実行できません（インストールされていません）。");
  EXPECT_NE(f1.P_NEi.bevel_outer, kLowered);
  // No program at all.
  f1.e_NEi.set_text("C:\\NOWHERE_V100");
  f1.P_NEi.click();
  EXPECT_EQ(c.last_box(), "C:\\NOWHERE_V100\\nastran.exe　が、存在しません");
}

TEST(SolverChecks, CalculixRowMessages) {
  Checks c("chk_cal", true);
  auto& f1 = c.st->forms.form1_solver;
  f1.E_Spooles.set_text("");
  f1.E_CAL.set_text("C:\\ccx\\ccx.exe");
  f1.P_spooles.click();
  EXPECT_EQ(c.last_box(), "No aplication file.");
  f1.E_CAL.set_text("ccx");
  f1.P_spooles.click();
  EXPECT_EQ(c.last_box(), "No Setting.");
  c.file("/C/ccx213/ccx_2.13_MT.exe");
  f1.E_Spooles.set_text("C:\\ccx213\\ccx_2.13_MT.exe");
  f1.P_spooles.click();
  EXPECT_EQ(c.last_box(), "Setting of CalculiX-2 is OK");
  EXPECT_EQ(f1.P_spooles.bevel_outer, kLowered);
  EXPECT_EQ(f1.VE_cal2.text(), " 2.13");
  EXPECT_EQ(c.st->solver.radio, core::SolverRadio::cal);
}

TEST(SolverChecks, FrontistrAndBlueCfdRows) {
  Checks c("chk_front");
  auto& f1 = c.st->forms.form1_solver;
  f1.E_Front.set_text("C:\\FrontISTR\\fistr1.exe");
  f1.C_Front.item_index = 1;
  f1.p_front.click();
  EXPECT_EQ(f1.E_Front.hint, "fistr1.exe　を　ダブルクリックで読み込ませます");
  EXPECT_EQ(f1.C_Front.item_index, 0);
  EXPECT_EQ(f1.p_front.bevel_outer, kLowered);
  EXPECT_TRUE(c.st->plat.dialogs.shown.empty());
  // A Windows build on the drive: present, but not installed here.
  c.file("/C/FrontISTR/fistr1.exe");
  f1.p_front.click();
  EXPECT_NE(c.last_box().find("実行できません"), std::string::npos);
  EXPECT_NE(f1.p_front.bevel_outer, kLowered);
  // blueCFD: an existing folder of that name.
  fs::create_directories(c.root + "/D/blueCFD-Core-2016");
  f1.E_Blue.set_text("D:\\blueCFD-Core-2016");
  f1.P_blue.click();
  EXPECT_EQ(c.last_box(), "OKです");
  EXPECT_EQ(f1.P_blue.bevel_outer, kLowered);
}

TEST(SolverChecks, CalculixVersionCodes) {
  Checks c("chk_versions");
  auto& f1 = c.st->forms.form1_solver;
  struct Case {
    const char* path;
    double code;
    const char* shown;
  };
  const Case cases[] = {
      {"C:\\x\\ccx213\\ccx_2.13_MT.exe", 2.13, " 2.13"},
      {"C:\\x\\ccx_29_210_Exodus\\ccx.exe", 2.1, " 2.10"},
      {"C:\\calculix_212_win64_mkl\\ccx.exe", 2.12, " 2.12"},
      {"C:\\x\\ccx28.exe", 2.8, " 2.80"},
      {"C:\\x\\solver28.exe", -2.8, "**"},
      {"C:\\", 0, "**"},
  };
  for (const Case& k : cases) {
    f1.E_Spooles.set_text(k.path);
    EXPECT_DOUBLE_EQ(core::calc_2_8_check(*c.st, 2, f1.E_Spooles.text()), k.code) << k.path;
    EXPECT_EQ(f1.VE_cal2.text(), k.shown) << k.path;
  }
  // A bConverged install: the version of its start-up file.
  c.file("/C/Program Files/bConverged/common/site/cmdStartup.bat");
  std::ofstream(c.root + "/C/Program Files/bConverged/common/site/cmdStartup.bat") << "rem\nset V=CalculiX 2.15\n";
  f1.E_CAL.set_text("C:\\Program Files\\bConverged\\CalculiX\\bin\\ccx.bat");
  EXPECT_DOUBLE_EQ(core::calc_2_8_check(*c.st, 1, f1.E_CAL.text()), 2.15);
  EXPECT_EQ(f1.VE_cal.text(), " 2.15");
}

TEST(SolverChecks, PickersTakeOnlyFilesOfTheirKind) {
  Checks c("chk_pickers");
  auto& f1 = c.st->forms;
  auto& dialog = f1.form1_params.OpenDialog1;
  // Row 2 on an automatic choice opens no picker; on "No_use" it does.
  f1.form1_solver.C_Spooles.item_index = 1;
  f1.form1_solver.C_Spooles.set_text("Auto (ccx_2.13_MT)");
  dialog.queued_answers = {"C:\\tools\\ccx_mt.exe"};
  f1.form1_solver.E_Spooles.dbl_click();
  EXPECT_EQ(dialog.queued_answers.size(), 1u);
  f1.form1_solver.C_Spooles.item_index = 2;
  f1.form1_solver.C_Spooles.set_text("No_use");
  f1.form1_solver.E_Spooles.set_text("D:\\old\\ccx.exe");
  dialog.initial_dir = "C:\\start";
  f1.form1_solver.E_Spooles.dbl_click();
  EXPECT_EQ(f1.form1_solver.E_Spooles.text(), "C:\\tools\\ccx_mt.exe");
  EXPECT_EQ(dialog.initial_dir, "C:\\start");
  // Row 1: a name beginning with "ccx" is taken, any other ignored.
  f1.form1_solver.c_cal.set_text("ccx.exe  ccx_mt.exe 等ダブルクリック");
  for (const char* pick : {"C:\\tools\\solver.exe", "C:\\tools\\ccx_2.13_MT.exe"}) {
    dialog.queued_answers = {pick};
    f1.form1_solver.E_CAL.dbl_click();
  }
  EXPECT_EQ(f1.form1_solver.E_CAL.text(), "C:\\tools\\ccx_2.13_MT.exe");
  EXPECT_EQ(f1.form1_solver.VE_cal.text(), " 2.13");
  // blueCFD: the folder up to the install's name; another file is refused with a message.
  dialog.queued_answers = {"D:\\blueCFD-Core-2016\\ofuser\\any.bat"};
  f1.form1_solver.E_Blue.dbl_click();
  EXPECT_EQ(f1.form1_solver.E_Blue.text(), "D:\\blueCFD-Core-2016");
  dialog.queued_answers = {"D:\\other\\any.bat"};
  f1.form1_solver.E_Blue.dbl_click();
  EXPECT_EQ(c.last_box(), "blueCFD-Core-2016下のファイルを(何でも可)を読込ませます　フォルダ名 改変せず実施願います。");
  // NEi Nastran only for its own-program choice.
  f1.form1_solver.c_NEi.set_text("Other (DoubleClick&ReadNastran.EXE)");
  dialog.queued_answers = {"E:\\NEI_V92\\Nastran.exe"};
  f1.form1_solver.e_NEi.dbl_click();
  EXPECT_EQ(f1.form1_solver.e_NEi.text(), "E:\\NEI_V92");
}

TEST(SolverChecks, FrontistrAndElfCountAsInstalledOnlyWhenTheyRunHere) {
  Checks c("chk_installed");
  auto& st = *c.st;
  auto& f1 = st.forms.form1_solver;
  st.app.program_files_dir = "C:\\Program Files";
  // A Windows build left on the drive is not installed; a program that runs here is.
  c.file("/C/FrontISTR/fistr1.exe");
  f1.E_Front.set_text("C:\\FrontISTR\\fistr1.exe");
  EXPECT_FALSE(solver::solver_ex_check(st, 55));
  c.file("/C/FrontISTR/fistr1.exe", true);
  EXPECT_TRUE(solver::solver_ex_check(st, 55));
  EXPECT_TRUE(solver::solver_ex_check(st, 57.0));
  EXPECT_FALSE(solver::solver_ex_check(st, 57.5));
  // The other FrontISTR modes also need their batch-editing template.
  f1.C_Front.item_index = 1;
  EXPECT_FALSE(solver::solver_ex_check(st, 56));
  c.file("/C/TOLVATEMP/TOLVANRIX/batch_make_front.txt");
  EXPECT_TRUE(solver::solver_ex_check(st, 56));
  // ELF: an ".exe" name that runs here.
  c.file("/C/elf430/bin/magh1430_64.exe", true);
  f1.E_ELF.set_text("C:\\elf430\\bin\\magh1430_64.exe");
  EXPECT_TRUE(solver::solver_ex_check(st, 25));
  f1.E_ELF.set_text("C:\\elf430\\bin");
  EXPECT_FALSE(solver::solver_ex_check(st, 25));
}

}  // namespace
