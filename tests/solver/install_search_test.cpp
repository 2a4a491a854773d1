// The install detection of the solver programs: fixed candidates on the mapped drives, in their
// order, the boxes and combos each search fills, and the CalculiX version the scripts read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm13.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "script/expression.h"
#include "solver/install_search.h"
#include "solver/solver_panel.h"
#include "support/test_state.h"
#include "ui/settings_positional.h"

namespace fs = std::filesystem;

namespace {

struct Machine {
  std::unique_ptr<State> st;
  ui::TForm1& f1;
  explicit Machine(const std::string& name) : st(make_work_folder_state(name, false)), f1(st->forms.form1) {
    st->app.program_files_dir = "C:\\Program Files (x86)";
    st->app.program_files_x86 = "C:\\Program Files (x86)";
    st->app.program_files_64 = "C:\\Program Files";
    st->plat.env.exe_path = st->plat.env.root + "/C/TVX/bin/tolvanrix";
    st->handlers = build_handlers();
    fs::create_directories(st->plat.env.root + "/C/TVX/bin");
  }
  // Creates the file of a Windows path on drive C.
  void put(const std::string& windows_path) {
    std::string rel = windows_path.substr(3);
    for (char& c : rel)
      if (c == '\\') c = '/';
    const fs::path p = st->plat.env.root + "/C/" + rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  }
};

TEST(InstallSearch, NeiNastranFirstNameFormWinsAndNothingFoundKeepsTheSetting) {
  Machine m("install_nei");
  m.f1.e_NEi.set_text("C:\\mine");
  m.st->solver.solver_choice[1] = 3;
  solver::NEi_set(*m.st);
  EXPECT_EQ(m.f1.e_NEi.text(), "C:\\mine");
  EXPECT_EQ(m.st->solver.solver_choice[1], 3);
  m.put("C:\\Program Files\\NEi Nastran Engine V105\\NASTRAN.EXE");
  m.put("C:\\Program Files (x86)\\NEiNastran Engine V92\\NASTRAN.EXE");
  solver::NEi_set(*m.st);
  EXPECT_EQ(m.f1.e_NEi.text(), "C:\\Program Files (x86)\\NEiNastran Engine V92");
  EXPECT_EQ(m.f1.c_NEi.text(), "Other");
  EXPECT_EQ(m.st->solver.solver_choice[1], 90);
}

TEST(InstallSearch, FrontistrBesideTheProgramPlainNamesFirst) {
  Machine m("install_front");
  m.put("C:\\TVX\\bin\\fistr1_v43b.exe");
  m.put("C:\\TVX\\bin\\fistr1_v4.exe");
  solver::Front_set(*m.st);
  // The program folder is found through its Linux path (Z:), the same file as C:\TVX\bin.
  const std::string found = m.f1.E_Front.text();
  const std::string tail = "\\TVX\\bin\\fistr1_v4.exe";
  EXPECT_TRUE(found.size() >= tail.size() && found.compare(found.size() - tail.size(), tail.size(), tail) == 0) << found;
  EXPECT_EQ(m.f1.E_Front.color, gui::rgb(255, 220, 220));
  // A configured program that exists is only coloured.
  m.f1.E_Front.set_text("C:\\TVX\\bin\\fistr1_v43b.exe");
  solver::Front_set(*m.st);
  EXPECT_EQ(m.f1.E_Front.text(), "C:\\TVX\\bin\\fistr1_v43b.exe");
  EXPECT_EQ(m.f1.E_Front.color, gui::rgb(225, 225, 255));
}

TEST(InstallSearch, CalculixRowsAndTheVersionTheScriptsRead) {
  Machine m("install_ccx");
  auto& f1 = m.f1;
  // Nothing installed: the rows stay empty, the version is 0 and shown as "**".
  solver::cal_set(*m.st);
  EXPECT_EQ(f1.E_CAL.text(), "");
  EXPECT_EQ(f1.VE_cal.text(), "**");
  EXPECT_EQ(script::Buf_To_Float(*m.st, -1, "e_ccx_chk"), 0.0);
  // A bConverged install for row 1, a CalculiX 2.13 in the work folder for row 2.
  m.put("C:\\Program Files\\bConverged\\CalculiX\\bin\\ccx.bat");
  m.put("C:\\TOLVATEMP\\ccx213\\ccx_2.13_MT.exe");
  solver::cal_set(*m.st);
  EXPECT_EQ(f1.E_CAL.text(), "C:\\Program Files\\bConverged\\CalculiX\\bin\\ccx.bat");
  EXPECT_EQ(f1.c_cal.item_index, 0);
  EXPECT_EQ(f1.E_Spooles.text(), "C:\\TOLVATEMP\\ccx213\\ccx_2.13_MT.exe");
  EXPECT_EQ(f1.C_Spooles.text(), "優先");
  EXPECT_EQ(m.st->solver.solver_choice[3], 4);
  EXPECT_EQ(f1.VE_cal2.text(), " 2.13");
  EXPECT_EQ(f1.E_Spooles.font.color, gui::rgb(255, 0, 0));  // a usable program in a row in use
  // The larger code of the two rows.
  EXPECT_DOUBLE_EQ(script::Buf_To_Float(*m.st, -1, "e_ccx_chk"), 2.13);
  // A row-2 search whose only find is row 1's program leaves row 2 as it was.
  Machine one("install_ccx_same");
  one.put("C:\\TOLVATEMP\\ccx.exe");
  one.f1.E_CAL.set_text("C:\\TOLVATEMP\\ccx.exe");
  solver::Cal_Set_SPooles(*one.st, false, 2);
  EXPECT_EQ(one.f1.E_Spooles.text(), "");
}

TEST(InstallSearch, ElfBlueAndBitness) {
  Machine m("install_other");
  auto& f1 = m.f1;
  m.put("C:\\elf430\\bin\\magh1430_64.exe");
  m.put("C:\\elf440\\bin\\magh1440_64.exe");
  solver::elf_set(*m.st);
  EXPECT_EQ(f1.E_ELF.text(), "C:\\elf440\\bin\\magh1440_64.exe");
  fs::create_directories(m.st->plat.env.root + "/C/BlueCFD/blueCFD-Core-2016");
  fs::create_directories(m.st->plat.env.root + "/C/Program Files/BlueCFD/blueCFD-Core-2016");
  f1.E_Blue.set_text("C:\\none");
  solver::blue_set(*m.st);
  EXPECT_EQ(f1.E_Blue.text(), "C:\\Program Files\\BlueCFD\\blueCFD-Core-2016");
  EXPECT_EQ(f1.E_Blue.font.color, gui::rgb(0, 0, 255));
  m.st->app.bit64 = false;
  EXPECT_FALSE(solver::pc64(*m.st));
  EXPECT_EQ(m.st->forms.form13.PC64_32.caption, "32");
  EXPECT_FALSE(f1.power_shell.enabled);
  fs::create_directories(m.st->plat.env.root + "/C/Program Files (x86)");
  EXPECT_TRUE(solver::pc64(*m.st));
  EXPECT_EQ(m.st->forms.form13.PC64_32.caption, "64");
}

TEST(InstallSearch, MklOrPardisoBuildsByRow) {
  Machine m("install_mkl");
  auto& f1 = m.f1;
  f1.E_CAL.set_text("C:\\calculix_212_win64_mkl\\ccx.exe");
  f1.c_cal.set_text("No use");
  EXPECT_FALSE(solver::mkl_pardiso_check(*m.st, 1));
  f1.c_cal.set_text(f1.c_cal.items[0]);
  EXPECT_TRUE(solver::mkl_pardiso_check(*m.st, 1));
  EXPECT_FALSE(solver::mkl_pardiso_check(*m.st, 2));
  EXPECT_TRUE(solver::mkl_pardiso_check(*m.st, 0));
}

// The "Auto" choices of the solver panel run the searches.
TEST(InstallSearch, AutoChoicesOfThePanelSearch) {
  Machine m("install_auto");
  solver::attach_solver_panel(*m.st, &ui::Wsetfile_F2);
  auto& f1 = m.f1;
  f1.a_panel.visible = true;  // the solver settings panel, opened from its menu
  m.put("C:\\TOLVATEMP\\ccx_2.13_MT.exe");
  m.put("C:\\elf450\\bin\\magh1450_64.exe");
  m.st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  f1.C_Spooles.set_text("Auto (ccx_2.13_MT)");
  f1.C_Spooles.click();
  EXPECT_EQ(f1.E_Spooles.text(), "C:\\TOLVATEMP\\ccx_2.13_MT.exe");
  EXPECT_EQ(f1.VE_cal2.text(), " 2.13");
  f1.c_elf.select(1);
  f1.c_elf.click();
  EXPECT_EQ(f1.E_ELF.text(), "C:\\elf450\\bin\\magh1450_64.exe");
  for (const auto& d : m.st->plat.dialogs.shown) EXPECT_EQ(d.text.find("利用できません"), std::string::npos) << d.text;
}

}  // namespace
