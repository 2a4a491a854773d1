// The install detection of the solver programs: fixed candidates on the mapped drives, in their
// order, the boxes and combos each search fills, and the CalculiX version the scripts read.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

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
#include "import/openfoam_case.h"
#include "platform/platform.h"
#include "script/expression.h"
#include "solver/solver_install.h"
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

// The PATH of a test: folders of stand-in programs only, the caller's PATH back at the end.
struct OwnPath {
  std::string kept;
  const char* was;
  explicit OwnPath(const std::string& path) : was(getenv("PATH")) {
    if (was) kept = was;
    setenv("PATH", path.c_str(), 1);
  }
  ~OwnPath() {
    if (was) setenv("PATH", kept.c_str(), 1);
    else unsetenv("PATH");
  }
};

// A stand-in program: a script that exits at once, its banner (if any) in a comment.
void program(const std::string& path, const std::string& banner = "") {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << "#!/bin/sh\n# " << banner << "\nexit 0\n";
  chmod(path.c_str(), 0755);
}

// The Windows path the boxes show for a Linux file.
std::string shown(const std::string& linux_path) {
  std::string w = "Z:" + linux_path;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

// Each solver is looked for in its install folders first, then on the PATH under the names the
// install folders give its executables, then under the names Linux gives it; what is found shows
// in the panel's boxes and counts as installed; nothing found leaves the boxes and says so.
TEST(InstallSearch, FolderRowsThenThePathThenTheLinuxNames) {
  struct Case {
    const char* what;
    std::vector<std::string> folder_files;  // Windows paths on C:
    std::vector<std::string> on_path;       // stand-in programs in the PATH's folders (a/, b/)
    std::string E_CAL, E_Spooles;           // "path:NAME": the stand-in NAME; else the text
    bool installed;
  };
  const Case cases[] = {
      {"a folder row first", {"C:\\Program Files\\bConverged\\CalculiX\\bin\\ccx.bat"}, {"a/ccx"},
       "C:\\Program Files\\bConverged\\CalculiX\\bin\\ccx.bat", "path:a/ccx", true},
      {"on the PATH, Debian's name", {}, {"b/ccx"}, "path:b/ccx", "", true},
      {"on the PATH under another name", {}, {"a/ccx_2.21"}, "path:a/ccx_2.21", "", true},
      {"the first folder of the PATH first; a second build for row 2", {}, {"b/ccx_2.19", "a/ccx", "b/ccx"},
       "path:a/ccx", "path:b/ccx_2.19", true},
      {"not found", {}, {"a/ccx.txt"}, "", "", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    Machine m("install_table_" + std::to_string(n++));
    const std::string bin = m.st->plat.env.root + "/bin/";
    for (const std::string& f : c.folder_files) m.put(f);
    for (const std::string& f : c.on_path) program(bin + f);
    OwnPath path(bin + "a:" + bin + "b");
    solver::cal_set(*m.st);
    const auto expect = [&](const std::string& e) { return e.rfind("path:", 0) == 0 ? shown(bin + e.substr(5)) : e; };
    EXPECT_EQ(m.f1.E_CAL.text(), expect(c.E_CAL)) << c.what;
    EXPECT_EQ(m.f1.E_Spooles.text(), expect(c.E_Spooles)) << c.what;
    EXPECT_EQ(solver::solver_ex_check(*m.st, 40), c.installed) << c.what;
    // A program found is a usable one: its path red in a row in use.
    if (!c.E_CAL.empty()) { EXPECT_EQ(m.f1.E_CAL.font.color, gui::rgb(255, 0, 0)) << c.what; }
  }
  // The other solvers: FrontISTR's fistr1, the ELF solver, NISA, each from the PATH.
  Machine m("install_table_others");
  const std::string bin = m.st->plat.env.root + "/bin/";
  for (const char* f : {"fistr1", "magh1440_64", "nisa"}) program(bin + f);
  OwnPath path(bin);
  solver::Front_set(*m.st);
  solver::elf_set(*m.st);
  EXPECT_EQ(m.f1.E_Front.text(), shown(bin + "fistr1"));
  EXPECT_EQ(m.f1.E_ELF.text(), shown(bin + "magh1440_64"));
  EXPECT_TRUE(solver::solver_ex_check(*m.st, 55));
  EXPECT_TRUE(solver::solver_ex_check(*m.st, 25));
  // The installed-solver test finds a program for a box left empty (installed after the start).
  EXPECT_TRUE(solver::solver_ex_check(*m.st, 1));
  EXPECT_EQ(m.f1.E_Nis.text(), shown(bin + "nisa"));
  m.f1.E_CAL.set_text("");
  program(bin + "ccx");
  EXPECT_TRUE(solver::solver_ex_check(*m.st, 40));
  EXPECT_EQ(m.f1.E_CAL.text(), shown(bin + "ccx"));
}

// OpenFOAM: the blueCFD folders first, then the folder of OpenFOAM's programs on the PATH, which
// the OpenFOAM panel's runs then accept; nothing found keeps the box and says where to install.
TEST(InstallSearch, OpenFoamFromTheBlueCfdFoldersThenThePath) {
  struct Case {
    const char* what;
    bool blue_folder;                 // C:\BlueCFD\blueCFD-Core-2016 exists
    std::vector<std::string> on_path;  // stand-in programs in the PATH's folders (a/, b/)
    std::string E_Blue;               // "path:FOLDER": the stand-ins' folder; else the text
    bool installed;
  };
  const Case cases[] = {
      {"the blueCFD folder first", true, {"a/blockMesh"}, "C:\\BlueCFD\\blueCFD-Core-2016", true},
      {"the environment on the PATH: the mesher's folder", false, {"b/blockMesh", "a/simpleFoam"}, "path:b", true},
      {"a solver alone on the PATH", false, {"b/icoFoam"}, "path:b", true},
      {"not found", false, {"a/blockMesh.txt", "b/foamToVTK"}, "C:\\none", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    Machine m("install_foam_" + std::to_string(n++));
    const std::string bin = m.st->plat.env.root + "/bin/";
    if (c.blue_folder) fs::create_directories(m.st->plat.env.root + "/C/BlueCFD/blueCFD-Core-2016");
    for (const std::string& f : c.on_path) program(bin + f);
    fs::create_directories(bin + "a");
    fs::create_directories(bin + "b");
    OwnPath path(bin + "a:" + bin + "b");
    m.f1.E_Blue.set_text("C:\\none");
    solver::blue_set(*m.st);
    const std::string expected = c.E_Blue.rfind("path:", 0) == 0 ? shown(bin + c.E_Blue.substr(5)) : c.E_Blue;
    EXPECT_EQ(m.f1.E_Blue.text(), expected) << c.what;
    EXPECT_EQ(m.f1.E_Blue.font.color, c.installed ? gui::rgb(0, 0, 255) : gui::clBlack) << c.what;
    EXPECT_EQ(importer::blue_check(*m.st), c.installed) << c.what;
    if (c.installed) {
      EXPECT_TRUE(m.st->plat.dialogs.shown.empty()) << c.what;
    } else {
      ASSERT_EQ(m.st->plat.dialogs.shown.size(), 1u) << c.what;
      EXPECT_EQ(m.st->plat.dialogs.shown[0].text, "blueCFD インスト-ルが必要。推奨インスト-ル先はC:\\blueCFD です");
    }
  }
}

// The version of a CalculiX that Linux installs under a name without one: its program file's
// banner; the scripts read it also while the rows are empty.
TEST(InstallSearch, TheVersionOfACalculixOnThePath) {
  Machine m("install_version");
  const std::string bin = m.st->plat.env.root + "/bin/";
  program(bin + "ccx", "CalculiX Version 2.21, Copyright(C) 1998-2023");
  OwnPath path(bin);
  EXPECT_DOUBLE_EQ(script::Buf_To_Float(*m.st, -1, "e_ccx_chk"), 2.21);
  EXPECT_EQ(m.f1.VE_cal.text(), "**");  // the rows are empty and show so
  solver::cal_set(*m.st);
  EXPECT_EQ(m.f1.VE_cal.text(), " 2.21");
  program(bin + "ccx", "CalculiX Version 2.20, Copyright(C) 1998-2022");
  solver::cal_set(*m.st);
  EXPECT_EQ(m.f1.VE_cal.text(), " 2.20");
  EXPECT_DOUBLE_EQ(script::Buf_To_Float(*m.st, -1, "e_ccx_chk"), 2.2);
}

TEST(InstallSearch, CalculixRowsAndTheVersionTheScriptsRead) {
  Machine m("install_ccx");
  OwnPath path(m.st->plat.env.root + "/bin");  // nothing on the PATH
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
  OwnPath path(m.st->plat.env.root + "/bin");  // nothing on the PATH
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

// NISA version 12 counts as installed by one of its standard folders, whatever its program box
// says; another version needs its program or its own folder.
TEST(InstallSearch, NisaVersion12ByItsStandardFolders) {
  struct Case {
    const char* what;
    const char* folder;  // created on C:, or none
    int version_item;
    bool installed;
  };
  const Case cases[] = {
      {"no folder", nullptr, 0, false},
      {"EMRC under Program Files (x86)", "Program Files (x86)/EMRC", 0, true},
      {"NISA under Program Files (x86)", "Program Files (x86)/NISA", 0, true},
      {"NISA at the drive root", "NISA", 0, true},
      {"the folder of another version is not V12's", "Program Files (x86)/NISA", 1, false},
      {"version 17 by its own folder", "NISAVERFV17", 4, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    Machine m("install_nisa_" + std::to_string(n++));
    OwnPath path(m.st->plat.env.root + "/nothing");
    if (c.folder) fs::create_directories(m.st->plat.env.root + "/C/" + c.folder);
    m.f1.C_NIS.item_index = c.version_item;
    m.f1.C_NIS.set_text(m.f1.C_NIS.items[std::size_t(c.version_item)]);
    m.f1.E_Nis.set_text("C:\none\nisa.exe");
    EXPECT_EQ(solver::solver_ex_check(*m.st, 1), c.installed) << c.what;
    EXPECT_EQ(solver::solver_ex_check(*m.st, 3), c.installed) << c.what;
  }
}

}  // namespace
