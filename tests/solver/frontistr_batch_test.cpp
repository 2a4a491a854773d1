// The FrontISTR run batch files (goldens written by hand): on copies in the work folder with the
// results copied back step by step, and in the deck's own folder for a negative code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/batch_run_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "solver/run_batch_files.h"
#include "support/golden.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"

namespace {

namespace fs = std::filesystem;

// Checks the batch file that Make_BatchFile writes for a FrontISTR slot. Each test builds a Front,
// which makes a temporary state with folders for drives C and D, fills one slot through slot(),
// calls Make_BatchFile and then reads the batch from disk and the result paths from the state.
// Nothing is launched, so the solver program is an empty file and the mesh is only a path. A
// positive code puts the batch in C:\TOLVATEMP, a negative one in the deck's folder.
struct Front {
  std::unique_ptr<State> st;
  std::string root;
  explicit Front(const std::string& name) {
    st = make_work_folder_state(name, true);
    root = st->plat.env.root;
    fs::create_directories(root + "/C/FrontISTR");
    fs::create_directories(root + "/D/fem");
    std::ofstream(root + "/C/FrontISTR/fistr1.exe") << "";
    st->forms.form1_solver.E_Front.set_text("C:\\FrontISTR\\fistr1.exe");
  }
  void slot(int k, double code, const std::string& e1 = "", const std::string& e2 = "") {
    st->solver.batch_solver_code[std::size_t(k)] = code;
    st->solver.runs.batch_slot_files[std::size_t(k)][1] = "D:\\fem\\plate.msh";
    st->solver.batch_slot_result_ext[std::size_t(k)][1] = e1;
    st->solver.batch_slot_result_ext[std::size_t(k)][2] = e2;
  }
  // Binary mode keeps the \r\n line ends that the expected strings contain. A batch that was not
  // written reads as an empty string.
  std::string bat() const {
    std::ifstream in(root + "/C/TOLVATEMP/tolva_bat.bat", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // The search resumes one character after each hit, so overlapping matches count too.
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }
};

TEST(FrontistrBatch, WorkFolderRunWithTheDefaultResult) {
  Front f("front_work");
  f.slot(1, 55);
  solver::Make_BatchFile(*f.st, 1, false);
  EXPECT_TRUE(file_matches_golden(f.root + "/C/TOLVATEMP/tolva_bat.bat", "batch_front_work.bat"));
  const auto& rows = f.st->solver.runs.batch_slot_files;
  // The slot was filled with empty extensions, so this value was put there by Make_BatchFile.
  EXPECT_EQ(f.st->solver.batch_slot_result_ext[1][1], ".vis_psf.0001.inp");  // the default stays
  EXPECT_EQ(rows[1][2], "D:\\fem\\plate.vis_psf.0001.inp");
  // Row 10 holds the result's path in the work folder, row 1 its destination beside the deck.
  EXPECT_EQ(rows[10][2], "C:\\TOLVATEMP\\ktemp.vis_psf.0001.inp");
  EXPECT_EQ(rows[1][5], "");
}

// With steps 3 and 7 asked for, the larger one decides: steps 0 to 7 are copied, 8 lines in all.
// The line looked for is step 5, which neither extension names.
TEST(FrontistrBatch, CopyBackFollowsTheHighestStep) {
  struct Case {
    const char* e1;
    const char* e2;
    int copies;
    const char* line;
  };
  const Case cases[] = {
      {".vis_psf.0003.inp", ".vis_psf.0007.inp", 8,
       "if exist \"C:\\TOLVATEMP\\ktemp.vis_psf.0005.inp\" copy \"C:\\TOLVATEMP\\ktemp.vis_psf.0005.inp\" "
       "\"D:\\fem\\plate.vis_psf.0005.inp\"\r\n"},
      {".res.0.1", "", 1, "copy C:\\TOLVATEMP\\ktemp.res.0.1 D:\\fem\\plate.res.0.1\r\n"},
      // A step name without digits has no step.
      {".vis_psf.xyz.inp", "", 1, "copy C:\\TOLVATEMP\\ktemp.vis_psf.xyz.inp D:\\fem\\plate.vis_psf.xyz.inp\r\n"},
  };
  for (const Case& c : cases) {
    // The index of the case gives each one its own folder, so no batch is carried over from the
    // case before.
    Front f(std::string("front_steps_") + std::to_string(&c - cases));
    f.slot(2, 57.1, c.e1, c.e2);
    solver::Make_BatchFile(*f.st, 2, false);
    const std::string bat = f.bat();
    // Stepped results are copied by quoted lines behind "if exist", a single result by a bare copy
    // at the start of a line. Each case yields one of the two forms, so the sum is its number of
    // copies.
    EXPECT_EQ(Front::count(bat, "copy \"C:\\TOLVATEMP\\ktemp.vis") + Front::count(bat, "\r\ncopy C:"), c.copies) << c.e1;
    EXPECT_NE(bat.find(c.line), std::string::npos) << bat;
    if (*c.e2) {
      EXPECT_EQ(f.st->solver.runs.batch_slot_files[2][5], std::string("D:\\fem\\plate") + c.e2);
    }
  }
}

TEST(FrontistrBatch, NegativeCodeRunsInTheDeckFolder) {
  Front f("front_deck");
  // A leftover batch has to be there first, or the check that it is gone would pass without
  // proving anything.
  std::ofstream(f.root + "/C/TOLVATEMP/tolva_bat.bat") << "old";
  f.slot(3, -55, ".res.0.1", ".vis_psf.0002.inp");
  solver::Make_BatchFile(*f.st, 3, false);
  const auto& r = f.st->solver.runs;
  EXPECT_EQ(r.run_bat_file, "D:\\fem\\run_front.bat");
  EXPECT_EQ(r.run_bat_rev_file, "D:\\fem\\run_front_rev.bat");
  EXPECT_TRUE(file_matches_golden(f.root + "/D/fem/run_front.bat", "batch_front_deck.bat"));
  EXPECT_EQ(r.batch_slot_files[3][2], "D:\\fem\\plate.res.0.1");
  EXPECT_EQ(r.batch_slot_files[3][5], "D:\\fem\\plate.vis_psf.0002.inp");
  // The work folder's batch of an earlier run is not left to be launched.
  EXPECT_FALSE(fs::exists(f.root + "/C/TOLVATEMP/tolva_bat.bat"));
}

TEST(FrontistrBatch, NothingIsWrittenWithoutTheProgramOrADeck) {
  Front f("front_missing");
  f.st->forms.form1_solver.E_Front.set_text("C:\\FrontISTR\\fistr9.exe");
  f.slot(1, 55);
  solver::Make_BatchFile(*f.st, 1, false);
  EXPECT_TRUE(has_message(*f.st, "The FrontISTR program C:\\FrontISTR\\fistr9.exe does not exist"));
  EXPECT_FALSE(fs::exists(f.root + "/C/TOLVATEMP/tolva_bat.bat"));
  f.st->forms.form1_solver.E_Front.set_text("C:\\FrontISTR\\fistr1.exe");
  // The program exists again here, so the deck path without a file name is what stops the batch.
  f.st->solver.runs.batch_slot_files[1][1] = "D:\\";
  solver::Make_BatchFile(*f.st, 1, false);
  EXPECT_FALSE(fs::exists(f.root + "/C/TOLVATEMP/tolva_bat.bat"));
}

}  // namespace
