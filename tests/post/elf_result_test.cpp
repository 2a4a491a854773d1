// The ELF result reader on result files in the fixed-column layout the solver writes, with the
// run log and the input file beside them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/elf_mesh.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/elf_result.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm13.h"

namespace {

std::string node_line(const char* key, int num, double x, double y, double z) {
  char b[128];
  std::snprintf(b, sizeof b, "%-9s%7d%9s%19.11E %19.11E %19.11E", key, num, "", x, y, z);
  return std::string(b) + "\n";
}

std::string result_line(int num, double a, double b, double c) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%-9s%7d%25s%19.11E %19.11E %19.11E", "M3GB", num, "", a, b, c);
  return std::string(buf) + "\n";
}

std::string time_line(int h, int m, int s) {
  char b[64];
  std::snprintf(b, sizeof b, "%21sTIME%8s%02d:%02d:%02d", "", "", h, m, s);
  return std::string(b) + "\n";
}

struct Files {
  std::string dir, mag;
};

Files write_job(const std::string& name, const std::string& mag, const std::string& mao, const std::string& meg) {
  Files f{test_temp_dir(name), ""};
  std::ofstream(f.dir + "/job.mag") << mag;
  if (!mao.empty()) std::ofstream(f.dir + "/job.mao") << mao;
  if (!meg.empty()) std::ofstream(f.dir + "/job.meg") << meg;
  f.mag = *platform::linux_to_windows_path(f.dir + "/job.mag");
  return f;
}

// First group 1..4, second group 1..2 (shared numbers), an element of each group and a result
// line for the second group's node 1.
std::string shared_groups() {
  std::string s = "BOOK MEG\n";
  for (int k = 1; k <= 4; ++k) s += node_line("MGR1", k, k, 0, 0);
  for (int k = 1; k <= 2; ++k) s += node_line("MGR2", k, 0, k, 0);
  s += "MGSC 1\n";  // neither node nor element: skipped after the book mark
  s += "MMB8 1 0 2 1 2 3 4 1 2 3 4\n";
  s += "mco4 2 0 3 1 2 1 2\n";
  s += result_line(1, 0.5, -0.25, 2.0);
  s += "BOOKEND\n";
  s += result_line(2, 9, 9, 9);  // after the end: not read
  return s;
}

TEST(ElfMesh, KeywordTypeAndGroupGap) {
  EXPECT_EQ(core::elf_elem_type("MMB8"), 8);
  EXPECT_EQ(core::elf_elem_type("MCO4"), -4);
  EXPECT_EQ(core::elf_elem_type("MGSC"), 0);
  EXPECT_EQ(core::elf_elem_type("mmb8"), 0);
  EXPECT_EQ(core::elf_elem_type("M3"), 0);
  std::vector<std::uint8_t> marks(101, 0);
  for (int k = 1; k <= 100; ++k) marks[k] |= core::kFirstGroup;
  EXPECT_EQ(core::gap_mgr12(marks, 100), 0);
  for (int k = 1; k <= 50; ++k) marks[k] |= core::kSecondGroup;
  EXPECT_EQ(core::gap_mgr12(marks, 100), 100);
}

TEST(ElfResult, SharedNumbersMoveTheSecondGroupAndItsElements) {
  auto st = make_work_folder_state("elf_shared", true);
  const auto f = write_job("elf_shared_files", shared_groups(), "", "title\nmgsc 1000\n");
  const long long before = st->gui.pumps;
  post::read_elf_mag(*st, f.mag);
  EXPECT_FALSE(st->script_error);
  // Window messages run once a line of each pass: twelve lines to the book mark that ends it.
  EXPECT_EQ(st->gui.pumps - before, 2 * 12);
  auto& m = st->model;
  ASSERT_EQ(m.node_count, 6);
  EXPECT_EQ(m.node_num[5], 5);
  EXPECT_EQ(m.node_num[6], 6);
  // Coordinates times 1 / 1000.
  EXPECT_DOUBLE_EQ(m.node_xyz[4][1], 0.004);
  EXPECT_DOUBLE_EQ(m.node_xyz[6][2], 0.002);
  ASSERT_EQ(m.elem_count, 2);
  EXPECT_EQ(m.elem_conn[1][1], 1);
  EXPECT_EQ(m.elem_conn[1][8], 4);
  EXPECT_EQ(m.elem_attr[1][2], 2);
  // The second-group element's nodes grow by the gap of 4.
  EXPECT_EQ(m.elem_conn[2][1], 5);
  EXPECT_EQ(m.elem_conn[2][2], 6);
  EXPECT_EQ(m.elem_conn[2][4], 6);
  EXPECT_EQ(m.elem_attr[2][2], 3);
  // Result line for node 1 lands on node 5, unscaled; the line after the end is not read.
  EXPECT_DOUBLE_EQ(m.node_vec[5][1], 0.5);
  EXPECT_DOUBLE_EQ(m.node_vec[5][3], 2.0);
  EXPECT_DOUBLE_EQ(m.node_vec[6][1], 0.0);
  EXPECT_EQ(st->forms.form1_choices.e_zokusei_mat.item_index, 1);
  EXPECT_FALSE(st->forms.form1_progress.ProgressBar1.visible);
}

TEST(ElfResult, ScaleWithoutInputFileAndRunTimeAcrossMidnight) {
  auto st = make_work_folder_state("elf_time", false);
  std::string mag = "book\n" + node_line("MGR1", 3, 1.5, 0, 0) + "MMB8 1 0 1 3 3 3 3 3 3 3 3\n";
  const auto f = write_job("elf_time_files", mag, "log\n" + time_line(23, 59, 50) + time_line(0, 0, 30) + time_line(0, 1, 5), "");
  post::read_elf_mag(*st, f.mag);
  EXPECT_DOUBLE_EQ(st->model.node_xyz[1][1], 1500.0);
  auto& f13 = st->forms.form13;
  EXPECT_EQ(f13.Total_Time.text(), " 1分15秒");
  EXPECT_EQ(f13.Edit11.text(), "*");
  EXPECT_EQ(f13.Edit25.text(), "*");
  // One stamp only: no run time.
  std::ofstream(f.dir + "/job.mao") << time_line(1, 0, 0);
  post::read_elf_mao(*st, *platform::linux_to_windows_path(f.dir + "/job.mao"));
  EXPECT_EQ(f13.Total_Time.text(), "*");
}

TEST(ElfResult, UnknownResultNodeAndMissingBookMark) {
  {
    // A result for a number no node line gave stops the pass there; no box in a
    // command-line run.
    auto st = make_work_folder_state("elf_unknown", true);
    std::string mag = "BOOK\n" + node_line("MGR1", 1, 0, 0, 0) + result_line(8, 1, 1, 1) + node_line("MGR1", 2, 1, 0, 0);
    const auto f = write_job("elf_unknown_files", mag, "", "");
    post::read_elf_mag(*st, f.mag);
    EXPECT_EQ(st->model.node_count, 1);
    ASSERT_FALSE(st->plat.dialogs.shown.empty());
    EXPECT_EQ(st->plat.dialogs.shown.back().text, "Post prcessing M3G 8 Does not Exist");
  }
  {
    auto st = make_work_folder_state("elf_title", false);
    const std::string mag = "ELF result title\n" + node_line("MGR1", 1, 0, 0, 0) + "MMB8 1 0 1 1 1 1 1 1 1 1 1\n";
    const auto f = write_job("elf_title_files", mag, "", "");
    post::read_elf_mag(*st, f.mag);
    EXPECT_EQ(st->model.elem_count, 0);
    ASSERT_FALSE(st->plat.dialogs.shown.empty());
    EXPECT_EQ(st->plat.dialogs.shown.back().text, "ELF MEG 形式でありません");
  }
}

TEST(ElfResult, BadNumbersAndMissingFileLeaveTheModel) {
  auto st = make_work_folder_state("elf_bad", true);
  auto& m = st->model;
  m.node_count = 1;
  m.node_num[1] = 42, m.node_num_to_idx[42] = 1;
  std::string bad = "BOOK\n" + node_line("MGR1", 1, 0, 0, 0);
  bad[5 + 40] = 'x';  // a coordinate that is not a number
  const auto f = write_job("elf_bad_files", bad, "", "");
  post::read_elf_mag(*st, f.mag);
  EXPECT_TRUE(st->script_error);
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_NE(st->plat.dialogs.shown.back().text.find("job.mag line 2: not a number"), std::string::npos)
      << st->plat.dialogs.shown.back().text;
  EXPECT_EQ(m.node_count, 1);
  EXPECT_EQ(m.node_num_to_idx[42], 1);
  st->script_error = false;
  post::read_elf_mag(*st, f.mag.substr(0, f.mag.size() - 4) + "_none.mag");
  EXPECT_TRUE(st->script_error);
  EXPECT_NE(st->plat.dialogs.shown.back().text.find("cannot be opened"), std::string::npos);
  EXPECT_EQ(m.node_count, 1);
}

}  // namespace
