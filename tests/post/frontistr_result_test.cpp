// The FrontISTR AVS UCD result reader on files written by the layout FrontISTR uses: fixed
// 8-character node numbers, E-format values, one file per step named "<case>.vis_psf.NNNN.inp".
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/frontistr_result.h"
#include "support/test_state.h"
#include "post/avs_lines.h"

namespace {

// Four nodes (numbers 11..14) and one ten-node tetrahedron whose last node field ends the line.
std::string nodes_and_cells() {
  std::string s;
  for (int k = 0; k < 4; ++k) s += num8(11 + k) + e15(k) + e15(2.0 * k) + e15(-0.5 * k) + "\n";
  s += num8(7) + " 0 tet";
  for (int k : {11, 12, 13, 14, 11, 12, 13, 14, 11, 12}) s += " " + num8(k);
  s += "\n";
  return s;
}

std::string write(const std::string& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir + "/" + name, std::ios::binary) << text;
  return *platform::linux_to_windows_path(dir + "/" + name);
}

// A single-step displacement file: the five-number header, data lines without a trailing blank.
std::string single_step_displacement() {
  std::string s = num8(4) + num8(1) + num8(3) + num8(0) + num8(0) + "\n" + nodes_and_cells();
  s += num8(1) + num8(3) + "\nDISPLACEMENT, unit_unknown\n";
  for (int k = 0; k < 4; ++k) s += num8(11 + k) + e15(0.001 * (k + 1)) + e15(-0.002 * (k + 1)) + e15(0.25) + "\n";
  return s;
}

TEST(FrontResultNames, StepNumberAndLayoutCodes) {
  struct Name {
    const char* text;
    std::int32_t step;
  };
  for (const Name& c : std::vector<Name>{{"C:\\a\\case.vis_psf.0005.inp", 5},
                                         {"case.vis_psf.0000.inp", 0},
                                         {"case.inp", 0},
                                         {"case.vis_psf.inp", -1}})
    EXPECT_EQ(post::define_iter_front(c.text), c.step) << c.text;
  struct Line {
    std::string text;
    std::int32_t code;
  };
  for (const Line& c : std::vector<Line>{{num8(8) + num8(2) + num8(3) + num8(0) + num8(0), 100},
                                         {"1", 1},
                                         {"3", 3},
                                         {"data", 0},
                                         {num8(8) + num8(2), 0},
                                         {"nn" + num8(8) + num8(2), 8},
                                         {"ee" + num8(8) + num8(2), 2},
                                         {"ee" + num8(8), 0}})
    EXPECT_EQ(post::define_hiteijyou(c.text), c.code) << c.text;
}

TEST(FrontResultRead, SingleStepFileWithoutMeshBecomesTheModel) {
  auto st = make_work_folder_state("front_single", true);
  const std::string dir = test_temp_dir("front_single_files");
  const auto name = write(dir, "case.vis_psf.0002.inp", single_step_displacement());
  ASSERT_TRUE(post::Read_Front_Datafile_a(*st, 0, name));
  EXPECT_FALSE(st->script_error);
  auto& m = st->model;
  ASSERT_EQ(m.node_count, 4);
  EXPECT_EQ(m.node_num[3], 13);
  EXPECT_EQ(m.node_num_to_idx[14], 4);
  EXPECT_DOUBLE_EQ(m.node_xyz[3][2], 4.0);
  EXPECT_DOUBLE_EQ(m.node_xyz[4][3], -1.5);
  ASSERT_EQ(m.elem_count, 1);
  // A ten-node tetrahedron: property -1, drawn by its corners; its last field was found.
  EXPECT_EQ(m.elem_attr[1][1], -1);
  EXPECT_EQ(m.elem_attr[1][0], 10);
  EXPECT_EQ(m.elem_attr[1][4], 7);
  EXPECT_EQ(m.elem_conn[1][0], 4);
  EXPECT_EQ(m.elem_conn[1][10], 12);
  // Values in row f and in the step's row n * 2 + f; the last value of a line counts.
  for (int f = 1; f <= 4; ++f)
    for (int row : {f, 8 + f}) {
      EXPECT_DOUBLE_EQ(m.node_vec[row][1], 0.001 * f) << row;
      EXPECT_DOUBLE_EQ(m.node_vec[row][2], -0.002 * f) << row;
      EXPECT_DOUBLE_EQ(m.node_vec[row][3], 0.25) << row;
    }
}

TEST(FrontResultRead, MultiStepTemperatureFileFillsOnlyColumnFour) {
  auto st = make_work_folder_state("front_multi", true);
  const std::string dir = test_temp_dir("front_multi_files");
  std::string s = "1\ndata\nstep1\n" + num8(4) + num8(1) + "\n" + nodes_and_cells();
  s += num8(1) + num8(0) + "\n" + num8(1) + num8(1) + "\nTEMPERATURE, unit_unknown\n";
  for (int k = 0; k < 4; ++k) s += num8(11 + k) + e15(20.0 + k) + " \n";
  const auto name = write(dir, "case.vis_psf.0003.inp", s);
  auto& m = st->model;
  m.node_vec[2][1] = 9.0;
  ASSERT_TRUE(post::Read_Front_Datafile(*st, name, true));
  for (int f = 1; f <= 4; ++f)
    for (int row : {f, 12 + f}) EXPECT_DOUBLE_EQ(m.node_vec[row][4], 20.0 + f - 1) << row;
  EXPECT_DOUBLE_EQ(m.node_vec[2][1], 9.0);
}

TEST(FrontResultRead, ValuesOfAnExistingModelWithoutReadingNodes) {
  auto st = make_work_folder_state("front_values", true);
  const std::string dir = test_temp_dir("front_values_files");
  auto& m = st->model;
  // The model holds nodes 12 and 14 only; lines of the other nodes store nothing.
  m.node_count = 2;
  m.node_num[1] = 12, m.node_num_to_idx[12] = 1;
  m.node_num[2] = 14, m.node_num_to_idx[14] = 2;
  const auto name = write(dir, "case.vis_psf.0001.inp", single_step_displacement());
  ASSERT_TRUE(post::Read_Front_Datafile(*st, name, false));
  EXPECT_EQ(m.node_count, 2);
  EXPECT_DOUBLE_EQ(m.node_vec[1][1], 0.002);
  EXPECT_DOUBLE_EQ(m.node_vec[2][1], 0.004);
  EXPECT_DOUBLE_EQ(m.node_vec[4 + 2][1], 0.004);
}

// A mesh of more nodes than the file's count line: a value's step row n s + f follows the mesh's
// node index, so a step that fits by the count alone can still reach past the table.
TEST(FrontResultRead, StepRowsOfAMeshLargerThanTheCountStayInsideTheTable) {
  auto st = make_work_folder_state("front_reach", true);
  const std::string dir = test_temp_dir("front_reach_files");
  auto& m = st->model;
  const auto rows = std::int64_t(m.node_vec.rows());
  const std::int32_t last = std::int32_t(rows - 100);
  m.node_count = last;
  m.node_num[1] = 12, m.node_num_to_idx[12] = 1;
  m.node_num[std::size_t(last)] = 14, m.node_num_to_idx[14] = last;
  // Four nodes a step: step s's rows start at 4 s, inside the table by the count alone.
  for (const std::int64_t s : {std::int64_t(99) / 4, (rows - 5) / 4}) {
    char step[8];
    std::snprintf(step, sizeof step, "%04d", int(s));
    const auto name = write(dir, "case.vis_psf." + std::string(step) + ".inp", single_step_displacement());
    st->script_error = false;
    const bool fits = 4 * s + last < rows;
    EXPECT_EQ(post::Read_Front_Datafile(*st, name, false), fits) << s;
    EXPECT_EQ(st->script_error, !fits) << s;
    if (fits) {
      EXPECT_DOUBLE_EQ(m.node_vec[std::size_t(4 * s + last)][1], 0.004) << s;
      continue;
    }
    ASSERT_FALSE(st->plat.dialogs.shown.empty());
    EXPECT_NE(st->plat.dialogs.shown.back().text.find("does not fit the result table"), std::string::npos)
        << st->plat.dialogs.shown.back().text;
    EXPECT_DOUBLE_EQ(m.node_vec[1][1], 0.002);  // the earlier step's values stay
  }
}

TEST(FrontResultRead, BadFilesAreRefusedAndLeaveTheModelAsItWas) {
  const std::string good = single_step_displacement();
  struct Case {
    const char* what;
    std::string name, text, message;
  };
  const std::vector<Case> cases{
      {"truncated", "case.vis_psf.0001.inp", good.substr(0, good.size() / 2), "the file ends too early"},
      {"garbage", "case.vis_psf.0001.inp", std::string("\x01\x02\xff\xfe garbage\n"), "the file ends too early"},
      {"step count above 20", "case.vis_psf.0001.inp", "25\n", "first line is not an AVS UCD header"},
      {"step beyond the table", "case.vis_psf.1000.inp", good, "does not fit the result table"},
      {"step not a number", "case.vis_psf.inp", good, "is not a whole number"},
      {"bad coordinate", "case.vis_psf.0001.inp",
       num8(1) + num8(0) + num8(3) + num8(0) + num8(0) + "\n" + num8(11) + " 1.0 2.0x 3.0 4.0\n", "not a number"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("front_bad", true);
    const std::string dir = test_temp_dir("front_bad_files");
    auto& m = st->model;
    m.node_count = 1;
    m.node_num[1] = 5, m.node_num_to_idx[5] = 1;
    m.node_vec[1][1] = 3.0;
    const auto name = write(dir, c.name, c.text);
    EXPECT_FALSE(post::Read_Front_Datafile_a(*st, 0, name)) << c.what;
    EXPECT_TRUE(st->script_error) << c.what;
    ASSERT_FALSE(st->plat.dialogs.shown.empty()) << c.what;
    const std::string shown = st->plat.dialogs.shown.back().text;
    EXPECT_NE(shown.find(c.message), std::string::npos) << c.what << ": " << shown;
    EXPECT_NE(shown.find("case.vis_psf"), std::string::npos) << c.what << ": " << shown;
    EXPECT_EQ(m.node_count, 1) << c.what;
    EXPECT_EQ(m.node_num_to_idx[5], 1) << c.what;
    EXPECT_DOUBLE_EQ(m.node_vec[1][1], 3.0) << c.what;
  }
}

TEST(FrontResultEntry, NameWithoutVisAndThermalStressSetUp) {
  auto st = make_work_folder_state("front_entry", false);
  const std::string dir = test_temp_dir("front_entry_files");
  const auto plain = write(dir, "case.inp", single_step_displacement());
  EXPECT_FALSE(post::Read_Front_Datafile_a(*st, 0, plain));
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "ファイル名が　AVS UCD ファイルの名称で　ありません");
  EXPECT_EQ(st->model.node_count, 0);

  // Another radio button prepares no thermal-stress deck, whatever the solver code.
  const auto name = write(dir, "case.vis_psf.0001.inp", single_step_displacement());
  st->solver.radio = core::SolverRadio::nis;
  st->solver.solver_code() = 11.0;
  ASSERT_TRUE(post::Read_Front_Datafile_a(*st, 0, name));
  EXPECT_EQ(st->post.stress_from_heat, 0);
  // With the NEi Nastran radio button chosen the thermal-stress deck is named after the mesh.
  st->solver.radio = core::SolverRadio::nei;
  st->solver.solver_code() = 1.0;
  ASSERT_TRUE(post::Read_Front_Datafile_a(*st, 0, name));
  EXPECT_EQ(st->post.stress_from_heat, 1);
  const std::string& deck = st->app.save_file_name[1];
  ASSERT_GE(deck.size(), 12u);
  EXPECT_EQ(deck.substr(deck.size() - 9), "\\case.nas");
  EXPECT_EQ(st->app.data_path + "\\case.nas", deck);
}

}  // namespace
