// The second-stage batch files (tolva_bat2.bat) and the ELF run batch against texts worked out by
// hand, and the element temperature side file of a CalculiX thermal-stress run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/batch_run_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "solver/run_batch_files.h"
#include "solver/stage_two_batch.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm13.h"

namespace {

namespace fs = std::filesystem;

// Opened in binary so the CR LF pairs reach the comparison unchanged. A file that cannot be opened
// reads as an empty string, so a batch that was not written shows up as a text mismatch.
std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
// The last line gets its CR LF too, so a comparison with this text also pins how the file ends.
std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Slot 1 after a FrontISTR heat run of D:\w\tube.msh whose CalculiX stress deck is D:\w\tube_S.inp.
struct Stage2 {
  std::unique_ptr<State> st;
  std::string root;
  // The work folder holds one directory per drive letter: D:\w of the batch texts is root/D/w on
  // disk, and C:\TOLVATEMP is root/C/TOLVATEMP. The boxes filled here are only defaults; a test
  // changes what it needs before it calls a batch writer.
  explicit Stage2(const std::string& name) {
    st = make_work_folder_state(name, true);
    root = st->plat.env.root;
    fs::create_directories(root + "/D/w");
    // Entry 1 is the first-stage input, entry 2 its result and entry 3 the stress deck. The
    // second-stage writers fill in entry 4 with the name of the result they expect, and the
    // FrontISTR one also replaces entry 3.
    auto& row = st->solver.runs.batch_slot_files[1];
    row[1] = "D:\\w\\tube.msh";
    row[2] = "D:\\w\\tube.vis_psf.0000.inp";
    row[3] = "D:\\w\\tube_S.inp";
    st->solver.batch_solver_code[1] = 57;
    auto& f1 = st->forms;
    f1.form1_solver.E_CAL.set_text("C:\\ccx\\ccx.EXE");
    f1.form1_sets.d_cal.set_text("04-Core");
    f1.form1_read.bch_wait.set_text("1 sec");
    f1.form1_solver.Combo_static.select(4);
  }
  std::string bat2() const { return read_all(root + "/C/TOLVATEMP/tolva_bat2.bat"); }
};

TEST(StageTwoBatch, CalculixCopiesTheDeckIntoTheWorkFolder) {
  Stage2 s("bat2_copy");
  // The three box texts are translated on the way: "C:\ccx\ccx.EXE" loses its extension, "1 sec"
  // becomes "timeout 1" after each copy, and "04-Core" gives no thread line for this build.
  ASSERT_TRUE(solver::Make_batchfile2_cal_front(*s.st, 1));
  EXPECT_EQ(s.bat2(), crlf({"set HOME=C:\\TOLVATEMP", "set PRINTF_EXPONENT_DIGITS=2", "C:", "CD C:\\TOLVATEMP\\", "Del ktemp.*",
                            "copy \"D:\\w\\tube_S.inp\" C:\\TOLVATEMP\\ktemp.inp", "timeout 1", "\"C:\\ccx\\ccx\" ktemp",
                            "del \"D:\\w\\tube_S.frd\"", "del \"D:\\w\\tube_S.dat\"", "del \"D:\\w\\tube_S.dat.ref\"",
                            "copy \"C:\\TOLVATEMP\\ktemp.frd\" \"D:\\w\\tube_S.frd\"", "timeout 1",
                            "if exist \"D:\\w\\tube_S.frd\" dir \"D:\\w\\tube_S.frd\" > \"C:\\TOLVATEMP\\ktdir.out\""}));
  // Derived from entry 3 by changing the extension: tube_S.inp gives tube_S.frd. It names the copy
  // in the deck's folder, not ktemp.frd in the work folder.
  EXPECT_EQ(s.st->solver.runs.batch_slot_files[1][4], "D:\\w\\tube_S.frd");
  EXPECT_FALSE(s.st->stop_flag);
}

TEST(StageTwoBatch, CalculixRunsInTheDecksFolderWithoutCopy) {
  Stage2 s("bat2_nocopy");
  auto& f1 = s.st->forms;
  // This choice in the wait box means "do not copy". The batch then changes to the deck's own
  // drive and folder, passes the solver the full deck path without its extension, and has no
  // timeout lines.
  f1.form1_read.bch_wait.set_text("Copyしない");
  // A solver that is itself a batch file has to be started with "call"; without it cmd would not
  // come back to this batch, and the dir and del lines after it would not run.
  f1.form1_solver.E_CAL.set_text("C:\\ccx\\ccx.bat");
  // A bare number is written out as OMP_NUM_THREADS, unlike the "04-Core" form of the default
  // state.
  f1.form1_sets.d_cal.set_text("4");
  ASSERT_TRUE(solver::Make_batchfile2_cal_front(*s.st, 1));
  EXPECT_EQ(s.bat2(), crlf({"set HOME=C:\\TOLVATEMP", "set PRINTF_EXPONENT_DIGITS=2", "set OMP_NUM_THREADS=4", "D:",
                            "CD \"D:\\w\"", "call \"C:\\ccx\\ccx\" \"D:\\w\\tube_S\"",
                            "dir \"D:\\w\\tube_S.frd\" > \"C:\\TOLVATEMP\\ktdir.out\"", "del \"D:\\w\\tube_S.dat\"",
                            "del \"D:\\w\\tube_S.cvg\"", "del \"D:\\w\\tube_S.sta\""}));
}

TEST(StageTwoBatch, CalculixBuildsWaitsAndThreads) {
  // The ge-oss case has "-x64\" twice in its path. Cutting at the leftmost one gives
  // C:\calculix-ge-oss-2.21-x64 as the install folder, from which the etc and utils paths are
  // built; cutting at the second would give a folder below bin\a-x64.
  struct Case {
    const char* what;
    const char* exe;
    const char* wait;
    const char* cores;
    std::vector<std::string> expected_lines;  // lines the file must hold
    std::vector<std::string> absent;          // lines it must not
  } cases[] = {
      {"'*' waits 2 seconds", "C:\\ccx\\ccx.EXE", "*", "04-Core", {"timeout 2"}, {"set OMP_NUM_THREADS=04-Core"}},
      {"an empty thread box", "C:\\ccx\\ccx.EXE", "2 sec", "", {"set OMP_NUM_THREADS=", "timeout 2"}, {}},
      {"the ge-oss build's leftmost -x64\\",
       "C:\\calculix-ge-oss-2.21-x64\\bin\\a-x64\\ccx.exe",
       "1 sec",
       "01-Core",
       {"Call C:\\calculix-ge-oss-2.21-x64\\etc\\CalculiXWindowsEnvironment",
        "C:\\calculix-ge-oss-2.21-x64\\utils\\unix2dos \"D:\\w\\tube_S.frd\"",
        "\"C:\\calculix-ge-oss-2.21-x64\\bin\\a-x64\\ccx\" ktemp"},
       {}},
      {"an MKL build", "C:\\ccx\\calculix_212_win64_mkl.exe", "1 sec", "01-Core",
       {"set CCX_NPROC_RESULTS=1", "set CCX_NPROC_STIFFNESS=1"}, {}},
  };
  for (const Case& c : cases) {
    Stage2 s("bat2_cases");
    auto& f1 = s.st->forms;
    f1.form1_solver.E_CAL.set_text(c.exe);
    f1.form1_read.bch_wait.set_text(c.wait);
    f1.form1_sets.d_cal.set_text(c.cores);
    ASSERT_TRUE(solver::Make_batchfile2_cal_front(*s.st, 1)) << c.what;
    const std::string text = s.bat2();
    // The CR LF is part of the search, so the end of the line counts: "set OMP_NUM_THREADS="
    // matches only when nothing follows the equals sign.
    for (const auto& l : c.expected_lines) EXPECT_NE(text.find(l + "\r\n"), std::string::npos) << c.what << ": " << l;
    for (const auto& l : c.absent) EXPECT_EQ(text.find(l + "\r\n"), std::string::npos) << c.what << ": " << l;
  }
  // The ge-oss environment comes after the CD line, the conversion last.
  Stage2 s("bat2_ge_order");
  s.st->forms.form1_solver.E_CAL.set_text("C:\\calculix-ge-oss-2.21-x64\\bin\\ccx.exe");
  ASSERT_TRUE(solver::Make_batchfile2_cal_front(*s.st, 1));
  const std::string text = s.bat2();
  // The two comparisons work as a pair. A missing Call line would give npos, which passes here as
  // the larger value but fails as the smaller one in the next check.
  EXPECT_LT(text.find("CD C:\\TOLVATEMP\\"), text.find("Call C:\\calculix-ge-oss-2.21-x64\\etc"));
  EXPECT_LT(text.find("Call C:\\calculix-ge-oss"), text.find("Del ktemp.*"));
  // The leading CR LF makes the conversion a whole line of its own, and ends_with makes it the
  // last, after the result has been copied back and listed.
  EXPECT_TRUE(text.ends_with("\r\nC:\\calculix-ge-oss-2.21-x64\\utils\\unix2dos \"D:\\w\\tube_S.frd\"\r\n"));
}

TEST(StageTwoBatch, AMatrixSolverTheProgramLacksStopsTheBatch) {
  Stage2 s("bat2_pardiso");
  auto& f1 = s.st->forms;
  f1.form1_solver.Combo_static.select(3);
  // The writer returns true although the batch must not go on, so a caller has to look at
  // stop_flag as well as the return value.
  EXPECT_TRUE(solver::Make_batchfile2_cal_front(*s.st, 1));
  EXPECT_TRUE(s.st->stop_flag);
  EXPECT_TRUE(f1.form1_solver.a_panel.visible);
  EXPECT_EQ(f1.form1_status.StatusBar2.panels[0].text, "Cannot do Pardiso because Solver is not Pardiso.");
  EXPECT_NE(s.bat2().find("\"C:\\ccx\\ccx\" ktemp"), std::string::npos);  // written in full all the same
}

TEST(StageTwoBatch, FrontistrListsEveryExtraResult) {
  Stage2 s("bat2_front");
  // Each name is an ending put on the stem of entry 1: D:\w\tube.msh with ".res.0.2" gives
  // D:\w\tube.res.0.2. The first goes to entry 4 of the slot's row, the second to entry 5.
  auto& ext = s.st->solver.batch_slot_result_ext[1];
  ext[1] = ".res.0.2";
  ext[2] = ".vis_psf.0002.inp";
  s.st->forms.form1_solver.E_Front.set_text("C:\\FrontISTR\\fistr1.exe");
  // Each dir line writes ktdir.out with a single ">", so a later result that exists replaces the
  // listing of an earlier one.
  ASSERT_TRUE(solver::Make_batchfile2_front(*s.st, 1));
  EXPECT_EQ(s.bat2(), crlf({"CD C:\\TOLVATEMP\\", "copy \"D:\\w\\tube_f.msh\" C:\\TOLVATEMP\\ktemp.msh",
                            "copy \"D:\\w\\tube_f.cnt\" C:\\TOLVATEMP\\ktemp.cnt",
                            "\"C:\\FrontISTR\\fistr1.exe\" hecmw_ctrl.dat",
                            "if exist \"C:\\TOLVATEMP\\ktemp.res.0.2\" dir \"C:\\TOLVATEMP\\ktemp.res.0.2\" > \"C:\\TOLVATEMP\\ktdir.out\"",
                            "if exist \"C:\\TOLVATEMP\\ktemp.vis_psf.0002.inp\" dir \"C:\\TOLVATEMP\\ktemp.vis_psf.0002.inp\" > "
                            "\"C:\\TOLVATEMP\\ktdir.out\""}));
  const auto& row = s.st->solver.runs.batch_slot_files[1];
  // Entry 3 held the CalculiX deck tube_S.inp; the FrontISTR writer overwrites it with its own
  // mesh name, stem plus "_f.msh".
  EXPECT_EQ(row[3], "D:\\w\\tube_f.msh");
  EXPECT_EQ(row[4], "D:\\w\\tube.res.0.2");
  EXPECT_EQ(row[5], "D:\\w\\tube.vis_psf.0002.inp");
  // Without extra names: the default result and five lines.
  Stage2 t("bat2_front_default");
  ASSERT_TRUE(solver::Make_batchfile2_front(*t.st, 1));
  EXPECT_EQ(t.st->solver.runs.batch_slot_files[1][4], "D:\\w\\tube.res.0.1");
  const std::string five = t.bat2();
  // The CD line, two copies, the solver call and one dir line; the two results above made it six.
  EXPECT_EQ(std::count(five.begin(), five.end(), '\n'), 5);
}

TEST(StageTwoBatch, NisaAndNeiStaticRuns) {
  Stage2 s("bat2_static");
  // A reference into the state, so the later checks on row see what the writers stored there.
  auto& row = s.st->solver.runs.batch_slot_files[1];
  row[1] = "D:\\w\\tube_Heat.nis";
  row[3] = "D:\\w\\tube_Nisa.nis";
  auto& f1 = s.st->forms.form1_solver;
  // The NISA line keeps the ".exe" of the box, whereas the CalculiX and ELF lines drop it.
  f1.E_Nis.set_text("C:\\NISA\\nisa2.exe");
  ASSERT_TRUE(solver::Make_BatchFile2_NIS(*s.st, 1));
  EXPECT_EQ(s.bat2(), crlf({"CD C:\\TOLVATEMP\\", "del *.PCE", "del \"C:\\TOLVATEMP\\ktemp.nis\"", "del \"C:\\TOLVATEMP\\ktemp.out\"",
                            "del \"C:\\TOLVATEMP\\ktdir.out\"", "copy \"D:\\w\\tube_Nisa.nis\" \"C:\\TOLVATEMP\\ktemp.nis\"",
                            "C:\\NISA\\nisa2.exe \"C:\\TOLVATEMP\\ktemp.nis\" \"C:\\TOLVATEMP\\ktemp.out\" return",
                            "del \"D:\\w\\tube_Nisa.out\"", "copy \"C:\\TOLVATEMP\\ktemp.out\" \"D:\\w\\tube_Nisa.out\"",
                            "dir \"D:\\w\\tube_Nisa.out\"> \"C:\\TOLVATEMP\\ktdir.out\"", "del dsp*.ses", "del dsp*.dbs", "del *.TMP",
                            "cd \"D:\\w\"", "del *.TMP"}));
  EXPECT_EQ(row[4], "D:\\w\\tube_Nisa.out");
  // NEi Nastran without a settings file: its solver line unmarked, the box black.
  row[3] = "D:\\w\\tube_NEiS.nas";
  // This box holds a folder, not a program: "nastran" and "nastran.ini" are appended to it.
  f1.e_NEi.set_text("C:\\NEi\\");
  f1.vsn_use.set_text("No use");
  // Set to red first so that the black checked below can only come from the call.
  f1.Static_1.font.color = gui::clRed;
  ASSERT_TRUE(solver::Make_BatchFile2_Nei(*s.st, 1));
  const std::string nei = s.bat2();
  EXPECT_NE(nei.find("\r\n\"C:\\NEi\\nastran\" \"C:\\NEi\\nastran.ini\" \"C:\\TOLVATEMP\\ktemp.nas\"\r\ndel \"D:\\w\\tube_NEiS.out\"\r\n"),
            std::string::npos);
  EXPECT_EQ(std::count(nei.begin(), nei.end(), '\n'), 13);
  EXPECT_EQ(f1.Static_1.font.color, gui::clBlack);
  // An entry 1 of three characters or fewer writes nothing; the file before stays.
  row[1] = "D:x";
  EXPECT_FALSE(solver::Make_BatchFile2_NIS(*s.st, 1));
  // Both writers use the same tolva_bat2.bat, so finding the NEi text again shows that the refused
  // NISA call did not touch the file.
  EXPECT_EQ(s.bat2(), nei);
}

TEST(StageTwoBatch, ElfRunBatch) {
  Stage2 s("bat_elf");
  auto& row = s.st->solver.runs.batch_slot_files[1];
  row[1] = "D:\\w\\coil.meg";
  s.st->solver.batch_solver_code[1] = 25;
  s.st->forms.form1_solver.E_ELF.set_text("C:\\ELF\\elf.exe");
  // This writer fills tolva_bat.bat, not the second-stage file, hence the direct read below. Only
  // coil.meg is named in the row; the .mai, .mag and .mao names all come from its stem.
  solver::Make_BatchFile(*s.st, 1, false);
  EXPECT_EQ(read_all(s.root + "/C/TOLVATEMP/tolva_bat.bat"),
            crlf({"C:", "CD C:\\TOLVATEMP\\", "del \"C:\\TOLVATEMP\\ktemp.*\"", "copy \"D:\\w\\coil.meg\" \"C:\\TOLVATEMP\\ktemp.meg\"",
                  "copy \"D:\\w\\coil.mai\" \"C:\\TOLVATEMP\\ktemp.mai\"", "C:\\ELF\\elf ktemp.mai", "copy ktemp.mag D:\\w\\coil.mag",
                  "copy ktemp.mao D:\\w\\coil.mao", "dir \"D:\\w\\coil.mag\" > \"C:\\TOLVATEMP\\ktdir.out\""}));
  // The FrontISTR result name set up by Stage2 is replaced by the ELF one.
  EXPECT_EQ(row[2], "D:\\w\\coil.mag");
}

TEST(StageTwoBatch, ElementTemperatureSideFile) {
  Stage2 s("elem_temp");
  auto& m = s.st->model;
  // Nodes 1..4 at 25.5, -3.25, 0, 1e10; a quadrilateral numbered 7, a bar numbered 3, a
  // hexahedron-like row numbered 12 with slots 7 and 8 filled.
  const double temps[] = {25.5, -3.25, 0, 1e10};
  // Rows and slots of the model tables count from 1. Column 4 of node_vec is the temperature the
  // side file prints.
  for (int k = 1; k <= 4; ++k) {
    m.node_num[std::size_t(k)] = k;
    m.node_vec[std::size_t(k)][4] = temps[k - 1];
  }
  m.node_count = 4;
  // Elements refer to nodes by number, so the lookup is rebuilt once the numbers and node_count
  // are in place.
  core::node_lookup_rebuild(*s.st);
  const std::vector<std::vector<std::int32_t>> conns = {{1, 2, 3, 4}, {1, 2}, {1, 2, 3, 4, 1, 2, 3, 4}};
  // Deliberately out of order: the file lists the elements by ascending number, 3, 7, 12, not in
  // table order.
  const std::int32_t numbers[] = {7, 3, 12};
  for (std::size_t e = 0; e < conns.size(); ++e) {
    const std::int32_t k = ++m.elem_count;
    for (std::size_t j = 0; j < conns[e].size(); ++j) m.elem_conn[std::size_t(k)][j + 1] = conns[e][j];
    m.elem_attr[std::size_t(k)][4] = numbers[e];
  }
  s.st->forms.form13.stress_name.set_text("_S.inp");
  // The result ending gives way to the stem of the stress name plus ".tmp": tube.vis_psf.0000.inp
  // becomes tube, then tube_S.tmp. A name that already ends in "_S" does not get it twice.
  EXPECT_EQ(solver::elem_temp_name(*s.st, "c:\\w\\tube.vis_psf.0000.inp"), "c:\\w\\tube_S.tmp");
  EXPECT_EQ(solver::elem_temp_name(*s.st, "c:\\w\\tube_S.frd"), "c:\\w\\tube_S.tmp");
  EXPECT_EQ(solver::elem_temp_name(*s.st, "c:\\w\\tube.frd"), "c:\\w\\tube_S.tmp");
  // A stress name of just "x" adds nothing to the stem.
  s.st->forms.form13.stress_name.set_text("x");
  EXPECT_EQ(solver::elem_temp_name(*s.st, "c:\\w\\tube.vis_psf.0001.inp"), "c:\\w\\tube.tmp");
  // Put back before the file is written, since the name read below depends on it.
  s.st->forms.form13.stress_name.set_text("_S.inp");
  // Every temperature takes nine characters, so the mantissa gives up a digit for a minus sign or
  // a two-digit exponent: 25.5 is 2.5500E+1, -3.25 is -3.250E+0 and 1e10 is 1.000E+10. The call
  // returns true even though the bar sets script_error.
  ASSERT_TRUE(solver::Output_elem_temp(*s.st, "D:\\w\\tube.vis_psf.0000.inp", "T12"));
  EXPECT_EQ(read_all(s.root + "/D/w/tube_S.tmp"),
            crlf({"D:\\w\\tube.vis_psf.0000.inp,T12,", "0000003,", "0000003,2.5500E+1,-3.250E+0,",
                  "0000007,2.5500E+1,-3.250E+0,0.0000E+0,1.000E+10,",
                  "0000012,2.5500E+1,-3.250E+0,0.0000E+0,1.000E+10,2.5500E+1,-3.250E+0,0.0000E+0,1.000E+10,"}));
  // The bar's empty slots 3 and 4 got no field and mark the error.
  EXPECT_TRUE(s.st->script_error);
}

}  // namespace
