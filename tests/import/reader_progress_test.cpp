#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/model_tables.h"
#include "core/read_file.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "gui/widgets.h"
#include "import/adventure_reader.h"
#include "import/atlas_reader.h"
#include "import/elf_reader.h"
#include "import/import_state.h"
#include "import/marc_reader.h"
#include "import/nastran_reader.h"
#include "import/nisa_reader.h"
#include "import/reader_fixture.h"
#include "import/starcd_reader.h"
#include "import/universal_reader.h"
#include "support/run_script.h"

// Long reads keep the progress bar moving and let the window's messages run while they read, so
// the window stays alive and the stop button can end the read.

namespace {

int lines_of(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

const auto& bar(const State& st) { return st.forms.form1_progress.ProgressBar1; }

TEST(ReaderProgress, AdventureMovesTheBarAtTheTenthLineOfEvery20000) {
  auto st = make_work_folder_state("progress_adv", true);
  std::string mesh = "2\n0 1 2 3\n4 5 6 7\n10\n";
  for (int n = 0; n < 10; ++n) mesh += std::to_string(n) + ".0 0.0 0.0\n";
  const long long before = st->gui.pumps;
  importer::Read_Adventure_inFile(*st, put_deck(*st, "p.msh", mesh), false);
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(st->model.node_count, 10);
  // Two element lines and ten node lines: the count reaches 10 at the eighth node.
  EXPECT_EQ(st->gui.pumps - before, 1);
  EXPECT_EQ(bar(*st).position, 10);
}

TEST(ReaderProgress, StarcdStepsAtTheFirstVertexAndCellOfEvery10000) {
  auto st = make_work_folder_state("progress_star", true);
  std::string vrt;
  for (int n = 1; n <= 4; ++n) vrt += "       " + std::to_string(n) + "   0.0        0.0        " + std::to_string(n) + ".0\n";
  put_deck(*st, "s.vrt", vrt);
  put_deck(*st, "s.bnd", "       1       1       2       3       4       1       1 WALL\n");
  const long long before = st->gui.pumps;
  importer::Read_Star_file(*st, put_deck(*st, "s.cel", "       1       1       2       3       4       1       1\n"), false);
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(st->model.elem_count, 2);
  // Vertex 1 and cell 1 each move the bar a tenth on; the boundary face is element 2.
  EXPECT_EQ(st->gui.pumps - before, 2);
  EXPECT_EQ(bar(*st).position, 2001);
}

TEST(ReaderProgress, NisaStopButtonEndsTheReadWithTheCountsOfItsStart) {
  std::string deck = "*NODES\n";
  for (int n = 1; n <= 5; ++n) deck += std::to_string(n) + ", 0, 0, 0, " + std::to_string(n) + ".0, 0.0, 0.0,\n";
  deck += "*ELEMENTS\n1, 1, 1, 1,\n1, 2, 3, 4,\n";
  {
    auto st = make_work_folder_state("progress_nisa", true);
    const long long before = st->gui.pumps;
    importer::Read_nisa_file(*st, put_deck(*st, "n.nis", deck), false);
    ASSERT_EQ(st->model.node_count, 5);
    ASSERT_EQ(st->model.elem_count, 1);
    // Before every line but the element's node line, taken with its header, once more before
    // the end of the file is found, and once for the counts in the status bar.
    EXPECT_EQ(st->gui.pumps - before, lines_of(deck) + 1);
  }
  // A click on the stop button, waiting in the queue when the read starts: the first line's
  // look at the flag ends the read.
  auto st = make_work_folder_state("progress_nisa_stop", true);
  st->stop_flag = false;
  st->gui.post([s = st.get()] { s->stop_flag = true; });
  importer::Read_nisa_file(*st, put_deck(*st, "n.nis", deck), false);
  EXPECT_EQ(st->model.node_count, 0);
  EXPECT_EQ(st->model.elem_count, 0);
}

TEST(ReaderProgress, AtlasAndElfLetMessagesRunOncePerLine) {
  const std::string grid = "GRID (i5,3f10.3)\n    1     0.000     0.000     0.000\n    2     1.000     0.000     0.000\n   -1\n";
  auto st = make_work_folder_state("progress_atlas", true);
  long long before = st->gui.pumps;
  importer::Read_atlas_file(*st, put_deck(*st, "g.atl", grid), false);
  ASSERT_EQ(st->model.node_count, 2);
  EXPECT_EQ(st->gui.pumps - before, lines_of(grid));

  // 10000 nodes and one element: the bar stands at the node count when it reaches 10000.
  std::string meg = "* ELF mesh\n";
  char line[160];
  for (int n = 1; n <= 10000; ++n) {
    std::snprintf(line, sizeof line, "MGR1 %7d     0 %.6E %.6E %.6E\n", n, double(n), 0.0, 0.0);
    meg += line;
  }
  meg += "MMB8       1     0     3     1     2     3     4     5     6     7     8\nBOOKEND\n";
  auto elf = make_work_folder_state("progress_elf", true, 20000);
  before = elf->gui.pumps;
  importer::Read_meg_file(*elf, put_deck(*elf, "e.meg", meg), false);
  ASSERT_FALSE(elf->import_state.read_failed) << (messages(*elf).empty() ? "" : messages(*elf).back());
  ASSERT_EQ(elf->model.node_count, 10000);
  EXPECT_EQ(elf->gui.pumps - before, lines_of(meg));
  EXPECT_EQ(bar(*elf).position, 10000);
}

TEST(ReaderProgress, MarcLetsMessagesRunOnceAMainLoopLine) {
  // The block's parameter line is taken with its keyword line, the end of the file is looked
  // for once more, and the counts in the status bar are shown once.
  const std::string deck =
      "title\n"
      "coordinates\n"
      "         3         2         0         1\n"
      "         1 0.000000000+0 0.000000000+0 0.000000000+0\n"
      "         2 1.000000000+0 0.000000000+0 0.000000000+0\n";
  auto st = make_work_folder_state("progress_marc", true);
  const long long before = st->gui.pumps;
  importer::Read_Marc_file(*st, put_deck(*st, "m.dat", deck), false);
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(st->model.node_count, 2);
  EXPECT_EQ(st->gui.pumps - before, lines_of(deck) + 1);
}

TEST(ReaderProgress, UniversalBarStandsAtTheNodeCountEvery1000Nodes) {
  std::string unv = "    -1\n  2411\n";
  char line[160];
  for (int n = 1; n <= 1500; ++n) {
    std::snprintf(line, sizeof line, "%10d         1         1        11\n%25.16E%25.16E%25.16E\n", n, double(n), 0.0, 0.0);
    unv += line;
  }
  unv += "    -1\n";
  auto st = make_work_folder_state("progress_unv", true);
  importer::Read_Univ_file(*st, put_deck(*st, "u.unv", unv));
  ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(st->model.node_count, 1500);
  EXPECT_EQ(bar(*st).position, 1000);
}

TEST(ReaderProgress, NastranBarFollowsTheLinesAndAStopClickEndsTheReadAtAGridCard) {
  // A deck under 15 MB has a bar of 64000: it moves at lines 1, 8001, 16001 ...
  std::string deck;
  char line[96];
  for (int n = 1; n <= 10000; ++n) {
    std::snprintf(line, sizeof line, "GRID    %8d        %8.3f%8.3f%8.3f\n", n, n * 0.001, 0.0, 0.0);
    deck += line;
  }
  for (const bool plain : {true, false}) {
    core::ReadTuning t;
    t.plain_lines = plain;
    const core::ScopedReadTuning forced(t);
    auto st = make_work_folder_state(plain ? "progress_nas_plain" : "progress_nas_fast", true, 20000);
    importer::Read_NEi_file(*st, put_deck(*st, "a.nas", deck), false);
    ASSERT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
    ASSERT_EQ(st->model.node_count, 10000);
    EXPECT_EQ(bar(*st).max, 64000) << plain;
    EXPECT_EQ(bar(*st).position, 8001) << plain;
  }
  auto st = make_work_folder_state("progress_nas_stop", true, 20000);
  st->stop_flag = false;
  st->gui.post([s = st.get()] { s->stop_flag = true; });
  importer::Read_NEi_file(*st, put_deck(*st, "s.nas", deck), false);
  EXPECT_FALSE(st->import_state.read_failed) << (messages(*st).empty() ? "" : messages(*st).back());
  EXPECT_EQ(st->model.node_count, 0);
}

}  // namespace
