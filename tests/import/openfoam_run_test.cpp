// OpenFOAM runs of the OpenFOAM panel: the three batches are written line for line, a case
// folder that is no full path starts nothing, a controlDict without a known application runs
// nothing, and a small cavity case meshes, solves and converts through the batch runner with
// Debian's OpenFOAM where it is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/batch_files.h"
#include "core/batch_run_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "import/openfoam_run.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"

namespace {

namespace fs = std::filesystem;

// The bytes of a file the test expects to exist.
std::string read_existing(const std::string& path) {
  // The check is non-fatal: a file that cannot be read fails the test, yet the caller still gets a
  // string back and carries on.
  std::string bytes;
  EXPECT_TRUE(read_all_bytes(path, bytes));
  return bytes;
}

// Splits on CRLF only. Text after the last CRLF is dropped, so "a\r\nb" gives just "a", and a lone
// LF stays inside its line.
std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // `end` lives in the loop header, so the step can move `start` past both characters of the CRLF
  // before the next search.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The banner every OpenFOAM dictionary starts with; controlDict is read past its 15 lines.
constexpr const char* kBanner =
    "/*--------------------------------*- C++ -*----------------------------------*\\\n"
    "| =========                 |                                                 |\n"
    "| \\\\      /  F ield         | OpenFOAM: The Open Source CFD Toolbox           |\n"
    "|  \\\\    /   O peration     | Version:  v1912                                 |\n"
    "|   \\\\  /    A nd           | Website:  www.openfoam.com                      |\n"
    "|    \\\\/     M anipulation  |                                                 |\n"
    "\\*---------------------------------------------------------------------------*/\n";

std::string dictionary(const char* cls, const char* object, const char* body) {
  return std::string(kBanner) + "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       " + cls +
         ";\n    object      " + object + ";\n}\n// * * * * * * * * * * * * * * * * * * * * //\n\n" + body;
}

// A lid-driven cavity of 2 x 2 cells, two time steps.
void write_cavity(const std::string& dir, const char* application) {
  // An ofstream does not create folders, so the three must exist before the first file is written.
  fs::create_directories(dir + "/system");
  fs::create_directories(dir + "/constant");
  fs::create_directories(dir + "/0");
  // Each temporary stream closes at the end of its statement, so the file is complete before the
  // next one starts. endTime 0.01 over deltaT 0.005 gives the two steps, and writeInterval 1 saves
  // both, the last one as folder 0.01.
  std::ofstream(dir + "/system/controlDict") << dictionary(
      "dictionary", "controlDict",
      (std::string("application     ") + application +
       ";\nstartFrom       startTime;\nstartTime       0;\nstopAt          endTime;\nendTime         0.01;\n"
       "deltaT          0.005;\nwriteControl    timeStep;\nwriteInterval   1;\nwriteFormat     ascii;\n")
          .c_str());
  // The eight vertices are numbered from 0 in list order. Scale 0.1 makes the block 0.1 by 0.1 by
  // 0.01, so a cell is 0.05 wide. The patches take 1 + 3 + 2 faces, all six of the block, and the
  // empty type on front and back makes the case two-dimensional.
  std::ofstream(dir + "/system/blockMeshDict") << dictionary(
      "dictionary", "blockMeshDict",
      "scale 0.1;\nvertices\n(\n (0 0 0) (1 0 0) (1 1 0) (0 1 0) (0 0 0.1) (1 0 0.1) (1 1 0.1) (0 1 0.1)\n);\n"
      "blocks\n(\n hex (0 1 2 3 4 5 6 7) (2 2 1) simpleGrading (1 1 1)\n);\nedges\n(\n);\n"
      "boundary\n(\n movingWall { type wall; faces ((3 7 6 2)); }\n"
      " fixedWalls { type wall; faces ((0 4 7 3) (2 6 5 1) (1 5 4 0)); }\n"
      " frontAndBack { type empty; faces ((0 3 2 1) (4 5 6 7)); }\n);\nmergePatchPairs\n(\n);\n");
  // With "default none" the solver stops on a divergence term that has no entry of its own, so
  // div(phi,U) has to be named.
  std::ofstream(dir + "/system/fvSchemes") << dictionary(
      "dictionary", "fvSchemes",
      "ddtSchemes { default Euler; }\ngradSchemes { default Gauss linear; }\n"
      "divSchemes { default none; div(phi,U) Gauss linear; }\n"
      "laplacianSchemes { default Gauss linear orthogonal; }\ninterpolationSchemes { default linear; }\n"
      "snGradSchemes { default orthogonal; }\n");
  // pFinal takes over the settings of p through $p and then overrides relTol. No patch fixes the
  // pressure, so pRefCell and pRefValue set its level.
  std::ofstream(dir + "/system/fvSolution") << dictionary(
      "dictionary", "fvSolution",
      "solvers\n{\n p { solver PCG; preconditioner DIC; tolerance 1e-06; relTol 0.05; }\n"
      " pFinal { $p; relTol 0; }\n U { solver smoothSolver; smoother symGaussSeidel; tolerance 1e-05; relTol 0; }\n}\n"
      "PISO { nCorrectors 2; nNonOrthogonalCorrectors 0; pRefCell 0; pRefValue 0; }\n");
  // With wall speed 1, side 0.1 and nu 0.01 the Reynolds number is 10. The Courant number is about
  // 1 * 0.005 / 0.05 = 0.1, so the coarse case stays stable.
  std::ofstream(dir + "/constant/transportProperties") << dictionary("dictionary", "transportProperties", "nu 0.01;\n");
  // The patch names here and in 0/p must match those in blockMeshDict, or the solver refuses the
  // field.
  std::ofstream(dir + "/0/U") << dictionary(
      "volVectorField", "U",
      "dimensions [0 1 -1 0 0 0 0];\ninternalField uniform (0 0 0);\nboundaryField\n{\n"
      " movingWall { type fixedValue; value uniform (1 0 0); }\n fixedWalls { type noSlip; }\n"
      " frontAndBack { type empty; }\n}\n");
  std::ofstream(dir + "/0/p") << dictionary(
      "volScalarField", "p",
      "dimensions [0 2 -2 0 0 0 0];\ninternalField uniform 0;\nboundaryField\n{\n"
      " movingWall { type zeroGradient; }\n fixedWalls { type zeroGradient; }\n frontAndBack { type empty; }\n}\n");
}

// Common start of the run tests: a work folder whose drive C is root + "/C", an existing case
// folder entered in VTK_E2, and a blueCFD folder. Teisi is hidden because a visible one counts as
// a run under way and blocks the solver button.
struct Foam {
  std::unique_ptr<State> st;
  std::string root;
  Foam(const std::string& name, bool english) {
    st = make_work_folder_state(name, english);
    st->plat.clock = std::make_unique<platform::SystemClock>();
    root = st->plat.env.root;
    fs::create_directories(root + "/C/cases/duct");
    fs::create_directories(root + "/C/BlueCFD/blueCFD-Core-2016");
    st->forms.form1.VTK_E2.set_text("C:\\cases\\duct");
    st->forms.form1.Teisi.visible = false;
  }
  ui::TForm1& f1() { return st->forms.form1; }
  // Batches are looked up in TOLVATEMP on the test's drive C; a missing one fails the test through
  // read_existing.
  std::string bat(const char* name) { return read_existing(root + "/C/TOLVATEMP/" + name); }
};

// "C:" comes before cd because cd alone does not change the current drive. Each path line puts its
// folder in front of the old value, so the folder added last is searched first.
const std::vector<std::string> kEnvironment = {
    "C:",
    "cd C:\\cases\\duct",
    "path=C:\\BlueCFD\\blueCFD-Core-2016\\OpenFOAM-4.x\\platforms\\mingw_w64GccDPInt32Opt\\lib\\MS-MPI-7.1;%path%",
    "path=C:\\BlueCFD\\blueCFD-Core-2016\\OpenFOAM-4.x\\platforms\\mingw_w64GccDPInt32Opt\\bin;%path%",
    "path=C:\\BlueCFD\\blueCFD-Core-2016\\OpenFOAM-4.x\\platforms\\mingw_w64GccDPInt32Opt\\lib;%path%",
};
// Kept apart because only the mesh batch has this line, between the two shared blocks.
const std::string kThirdParty =
    "path=C:\\BlueCFD\\blueCFD-Core-2016\\ThirdParty-4.x\\platforms\\mingw_w64GccDPInt32\\lib\\MS-MPI-7.1;%path%";
const std::vector<std::string> kEnvironmentEnd = {
    "path=C:\\BlueCFD\\blueCFD-Core-2016\\msys64\\mingw64\\bin;%path%",
    "set WM_PROJECT_DIR=C:\\BlueCFD\\blueCFD-Core-2016\\OpenFOAM-4.x",
};

// `a` is taken by value, so the shared constants passed in stay unchanged.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Checks the generated lines without running anything. The mesh environment has 5 + 1 + 2 = 8
// lines, so its command is at index 8; the solver and VTK environments have 5 + 2 = 7, so theirs
// is at index 7.
TEST(OpenFoamRun, TheThreeBatchesLineForLine) {
  Foam f("lines", true);
  std::vector<std::string> mesh_env = kEnvironment;
  mesh_env.push_back(kThirdParty);
  mesh_env = joined(mesh_env, kEnvironmentEnd);
  const std::vector<std::string> env = joined(kEnvironment, kEnvironmentEnd);

  // For this tool the command gets a mesh file named after the last part of the case folder,
  // duct.msh, and a pause follows it.
  f.f1().foam_mesh_app.caption = "FluentMeshToFoam";
  EXPECT_EQ(importer::foam_batch_lines(*f.st, importer::FoamBatch::mesh),
            joined(mesh_env, {"FluentMeshToFoam duct.msh", "pause",
                              "dir \"C:\\cases\\duct\\constant\\polyMesh\\faces\" > \"C:\\TOLVATEMP\\ktdir.out\""}));
  f.f1().foam_mesh_app.caption = "blockMesh";
  EXPECT_EQ(importer::foam_batch_lines(*f.st, importer::FoamBatch::mesh)[8], "blockMesh");

  // The empty string is a real blank line between the solver command and the listing, so it counts
  // in the comparison.
  f.f1().Foa_sol_panel.caption = "icofoam";
  EXPECT_EQ(importer::foam_batch_lines(*f.st, importer::FoamBatch::solver),
            joined(env, {"icofoam", "", "dir \"C:\\cases\\duct\\0\\P\" > \"C:\\TOLVATEMP\\ktdir.out\""}));

  const std::string vtk_listing = "dir \"C:\\cases\\duct\\constant\\polymesh\\points\" > \"C:\\TOLVATEMP\\ktdir.out\"";
  EXPECT_EQ(importer::foam_batch_lines(*f.st, importer::FoamBatch::vtk),
            joined(env, {"foamtovtk -latestTime -ascii", "pause", vtk_listing}));
  // With the second entry chosen, whose text means "all", -latestTime is left out and every saved
  // step is converted.
  f.f1().vtk_tcombo.item_index = 1;
  f.f1().vtk_tcombo.set_text("すべて");
  EXPECT_EQ(importer::foam_batch_lines(*f.st, importer::FoamBatch::vtk)[7], "foamtovtk -ascii");
}

TEST(OpenFoamRun, ACaseFolderThatIsNoFullPathStartsNothing) {
  // A relative path, a network path without a drive letter, and a path with a drive whose folder
  // does not exist.
  for (const char* folder : {"cases\\duct", "\\\\server\\cases\\duct", "C:\\cases\\missing"}) {
    Foam f("bad_case", false);
    f.f1().VTK_E2.set_text(folder);
    f.f1().foam_mesh_app.caption = "blockMesh";
    // Hidden first, so finding it visible afterwards shows that the refused calls opened it.
    f.f1().VTK_PANEL.visible = false;
    importer::Foam_mesh_makeBClick(*f.st);
    importer::Make_BatchFile_start_Vtk(*f.st, 1);
    importer::Make_BatchFile_start_Vtk(*f.st, 0);
    EXPECT_FALSE(fs::exists(f.root + "/C/TOLVATEMP/tolva_bat.bat")) << folder;
    EXPECT_FALSE(f.f1().Teisi.visible);
    EXPECT_TRUE(f.f1().VTK_PANEL.visible);
    EXPECT_TRUE(f.f1().foam_mesh_panel.visible);
  }
}

TEST(OpenFoamRun, AnUnknownApplicationRunsNothing) {
  Foam f("unknown_app", false);
  write_cavity(f.root + "/C/cases/duct", "rhoCentralFoam");
  // Enabled by hand because no mesh step runs in this test.
  f.f1().foam_s.enabled = true;
  importer::foam_sClick(*f.st);
  ASSERT_EQ(f.st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.st->plat.dialogs.shown[0].text, "対応シルバーは　simpleFoam icofoam pimpleFoam boundaryFoam  対応をお待願います。");
  // The wrapper is already written; nothing ran.
  EXPECT_EQ(crlf_lines(f.bat("tolva_bat.bat")),
            (std::vector<std::string>{core::kWrapperFirstLine,
                                      "C:\\TOLVATEMP\\tolva_bas | tee-object -file C:\\TOLVATEMP\\Rireki.txt"}));
  // The listing is the last line of a batch, so its output file would exist had one run to the
  // end.
  EXPECT_FALSE(fs::exists(f.root + "/C/TOLVATEMP/ktdir.out"));
  EXPECT_FALSE(f.f1().Teisi.visible);
}

TEST(OpenFoamRun, TheSolverButtonChecksBlueCfdAndTheCase) {
  Foam f("checks", true);
  write_cavity(f.root + "/C/cases/duct", "icoFoam");
  f.f1().foam_s.enabled = true;
  // A run going: nothing happens.
  f.f1().Teisi.visible = true;
  importer::foam_sClick(*f.st);
  EXPECT_FALSE(fs::exists(f.root + "/C/TOLVATEMP/tolva_bat.bat"));
  f.f1().Teisi.visible = false;
  // No blueCFD: the check tells where to install it.
  fs::remove_all(f.root + "/C/BlueCFD");
  importer::foam_sClick(*f.st);
  EXPECT_FALSE(fs::exists(f.root + "/C/TOLVATEMP/tolva_bat.bat"));
  // Exactly one box after both clicks also shows that the first click, made during a run, raised
  // none.
  ASSERT_EQ(f.st->plat.dialogs.shown.size(), 1u);
  EXPECT_NE(f.st->plat.dialogs.shown[0].text.find("Please install blueCFD"), std::string::npos);
}

// Asks for the three programs the cavity run needs and for OpenFOAM's own etc/controlDict.
bool debian_openfoam() {
  return fs::exists("/usr/bin/blockMesh") && fs::exists("/usr/bin/icoFoam") && fs::exists("/usr/bin/foamToVTK") &&
         fs::exists("/usr/share/openfoam/etc/controlDict");
}

// The order matters: the solver needs the mesh from the first step, and the conversion needs the
// time folders the solver writes.
TEST(OpenFoamRun, ACavityCaseMeshesSolvesAndConvertsEndToEnd) {
  if (!debian_openfoam()) GTEST_SKIP() << "Debian's OpenFOAM is not installed";
  Foam f("cavity", true);
  const std::string dir = f.root + "/C/cases/duct";
  write_cavity(dir, "icoFoam");

  // The mesh: blockMesh writes the mesh files the listing names.
  f.f1().foam_mesh_app.caption = "blockMesh";
  importer::Foam_mesh_makeBClick(*f.st);
  EXPECT_TRUE(fs::exists(dir + "/constant/polyMesh/faces"));
  EXPECT_TRUE(fs::exists(f.root + "/C/TOLVATEMP/ktdir.out"));
  EXPECT_EQ(f.f1().vtks_panel.caption, "Batch File C:\\TOLVATEMP\\tolva_bat.bat");
  EXPECT_EQ(f.f1().StatusBar3.panels[1].text, "Batch File=C:\\TOLVATEMP\\tolva_bat.bat");
  EXPECT_TRUE(f.f1().foam_s.enabled);
  EXPECT_FALSE(f.f1().Teisi.visible);

  // The solver: no PowerShell, so tolva_bat.bat holds the solver lines and no history is kept.
  importer::foam_sClick(*f.st);
  // The caption comes from the application entry in controlDict, icoFoam, in lower case.
  EXPECT_EQ(f.f1().Foa_sol_panel.caption, "icofoam");
  EXPECT_EQ(crlf_lines(f.bat("tolva_bat.bat"))[7], "icofoam");
  EXPECT_TRUE(fs::exists(dir + "/0.01/U")) << f.f1().StatusBar3.panels[1].text;
  EXPECT_EQ(f.f1().vtks_panel.caption, "Batch File C:\\TOLVATEMP\\tolva_bat.bat   Residual cannot be output.");
  EXPECT_FALSE(fs::exists(f.root + "/C/TOLVATEMP/Rireki.txt"));
  EXPECT_TRUE(f.st->plat.dialogs.shown.empty());

  // The VTK conversion of the last step.
  importer::Make_BatchFile_start_Vtk(*f.st, 0);
  // Iterating a missing folder throws, so the existence test turns that case into a plain failed
  // expectation.
  bool vtk = false;
  if (fs::exists(dir + "/VTK"))
    for (const auto& e : fs::recursive_directory_iterator(dir + "/VTK")) vtk = vtk || e.path().extension() == ".vtk";
  EXPECT_TRUE(vtk);
  EXPECT_EQ(f.f1().vtks_panel.caption, "Batch File C:\\TOLVATEMP\\tolva_bat.bat  Making VTK");
}

TEST(OpenFoamRun, WithPowerShellTheResidualsGoToTheHistory) {
  if (!debian_openfoam()) GTEST_SKIP() << "Debian's OpenFOAM is not installed";
  Foam f("residuals", false);
  const std::string dir = f.root + "/C/cases/duct";
  write_cavity(dir, "icoFoam");
  // An empty powershell.exe at this path is enough to change the layout: tolva_bat.bat becomes the
  // wrapper and the solver lines move to tolva_bas.bat.
  fs::create_directories(f.root + "/C/Windows/SysWOW64/WindowsPowerShell/v1.0");
  std::ofstream(f.root + "/C/Windows/SysWOW64/WindowsPowerShell/v1.0/powershell.exe") << "";
  f.f1().foam_mesh_app.caption = "blockMesh";
  importer::Foam_mesh_makeBClick(*f.st);
  importer::foam_sClick(*f.st);
  EXPECT_EQ(crlf_lines(f.bat("tolva_bat.bat"))[0], core::kWrapperFirstLine);
  EXPECT_EQ(crlf_lines(f.bat("tolva_bas.bat"))[7], "icofoam");
  EXPECT_EQ(f.f1().vtks_panel.caption, "バッチ C:\\TOLVATEMP\\tolva_bas.bat  履歴=C:\\TOLVATEMP\\Rireki.txt");
  EXPECT_EQ(f.f1().StatusBar3.panels[1].text,
            "バッチ処理ファイル=C:\\TOLVATEMP\\tolva_bas.bat  　 残差履歴ファイル=C:\\TOLVATEMP\\Rireki.txt");
  // icoFoam's residual lines.
  EXPECT_NE(read_existing(f.root + "/C/TOLVATEMP/Rireki.txt").find("Courant Number"), std::string::npos);
}

TEST(OpenFoamRun, TheStopButtonEndsARunThatWaits) {
  Foam f("stop", true);
  // A mesh tool that never ends.
  fs::create_directories(f.root + "/C/tools");
  // The caption is used as the command itself. "call" is needed because a batch started from
  // another without it does not return to the caller.
  std::ofstream(f.root + "/C/tools/forever.bat") << "timeout /t 60\r\n";
  f.f1().foam_mesh_app.caption = "call C:\\tools\\forever.bat";
  int pumped = 0;
  // The tick posts itself again until its tenth call, which sets the stop flag instead. It is
  // queued before the click, since the click does not return until the run has ended.
  std::function<void()> tick = [&] {
    if (++pumped == 10) {
      f.st->stop_flag = true;  // what the stop button asks
    } else {
      f.st->gui.post(tick);
    }
  };
  f.st->gui.post(tick);
  const std::string caption = f.f1().vtks_panel.caption;
  importer::Foam_mesh_makeBClick(*f.st);
  EXPECT_EQ(pumped, 10);
  // The listing comes after the mesh command, so a missing file shows that the batch was cut off
  // while waiting.
  EXPECT_FALSE(fs::exists(f.root + "/C/TOLVATEMP/ktdir.out"));
  EXPECT_EQ(f.f1().vtks_panel.caption, caption);
  EXPECT_FALSE(f.f1().Teisi.visible);
  EXPECT_EQ(f.st->solver.runs.run_group, 0);
}

}  // namespace
