// A deck is checked as it is read: one wrong at its start is refused after its first piece,
// however large the file, and a line without an end never makes the read hold the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/read_file.h"

#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "import/abaqus_reader.h"
#include "import/deck_file.h"
#include "fixture_files.h"
#include "support/test_state.h"
#include "forms/TForm1_busy.h"
#include "forms/forms.h"
#include "support/run_script.h"

namespace {

constexpr std::uint64_t kMiB = 1u << 20;

TEST(DeckBounds, AHugeDeckWrongAtItsStartIsRefusedAfterItsFirstPiece) {
  auto st = make_test_state(100, true);
  st->plat.env.root = test_temp_dir("deck_bounds_sparse");
  const std::string win = write_file(*st, "sparse.inp", "");
  // 2 GB of zero bytes that take no room on the disk.
  ASSERT_EQ(::truncate((st->plat.env.root + "/C/sparse.inp").c_str(), off_t(2048) * off_t(kMiB)), 0);
  {
    importer::DeckFile f(*st, win);
    ASSERT_TRUE(f.ok());
    std::string_view line;
    EXPECT_FALSE(f.next(line));
    EXPECT_EQ(f.error(), "ERROR binary data where text is expected: " + win + " line 1");
    EXPECT_LE(f.bytes_read(), 8 * kMiB);
    EXPECT_LE(f.buffer_peak(), 16 * kMiB);
  }
  importer::Read_aba_file(*st, win, false);
  EXPECT_TRUE(st->import_state.read_failed);
  const std::string& said = st->forms.form1_busy.Edit11.text();
  EXPECT_TRUE(is_refusal(said, "sparse.inp line 1: binary data")) << said;
  EXPECT_EQ(st->model.node_count, 0);
}

TEST(DeckBounds, ALineWithoutAnEndIsRefusedWithinBoundedMemory) {
  auto st = make_test_state(100, true);
  st->plat.env.root = test_temp_dir("deck_bounds_long");
  const std::string long_line(40 * kMiB, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"long.inp", "*NODE\n" + long_line, "the line is too long"},
      // A NUL far past the limit makes it binary, as the whole line read at once did.
      {"long_nul.inp", "*NODE\n" + long_line + std::string(1, '\0') + "\n", "binary data where text is expected"},
  };
  for (const auto& c : cases) {
    const std::string win = write_file(*st, c.name, c.bytes);
    importer::DeckFile f(*st, win);
    std::string_view line;
    ASSERT_TRUE(f.next(line)) << c.name;
    EXPECT_EQ(line, "*NODE");
    EXPECT_FALSE(f.next(line)) << c.name;
    EXPECT_EQ(f.error(), "ERROR " + std::string(c.error) + ": " + win + " line 2") << c.name;
    EXPECT_LE(f.buffer_peak(), 16 * kMiB) << c.name;
  }
}

// Every line of a deck with its number, as DeckFile hands them out, and the error at the end.
std::vector<std::string> lines_of(State& st, const std::string& win, const core::ReadTuning& t) {
  const core::ScopedReadTuning forced(t);
  importer::DeckFile f(st, win);
  std::vector<std::string> out;
  std::string_view line;
  while (f.next(line)) out.push_back(std::to_string(f.line_no()) + ":" + std::string(line));
  out.push_back("end " + f.error() + " " + std::to_string(f.bytes_read()));
  return out;
}

// A refill is read in pieces side by side: the lines are those of a read on one thread, across
// many refills, CR LF and CP932 pairs on the cuts, and in a file found shorter than its size
// said (the read is refused as changed at the same line, as on one thread).
TEST(DeckBounds, ARefillReadInPiecesGivesTheLinesOfOneRead) {
  auto st = make_test_state(100, true);
  st->plat.env.root = test_temp_dir("deck_bounds_pieces");
  std::string bytes;
  for (int k = 0; bytes.size() < 13 * kMiB; ++k)
    bytes += std::to_string(k) + (k % 5 == 0 ? ", \x83\x65\x83\x58\x83\x67\r\n" : ", 1.5, -2.25e-3, 7.\n");
  const std::string win = write_file(*st, "pieces.inp", bytes);
  core::ReadTuning serial;
  serial.threads = core::ReadTuning::Threads::serial;
  const auto one = lines_of(*st, win, serial);
  ASSERT_GT(one.size(), 500000u);
  EXPECT_EQ(one.back(), "end  " + std::to_string(bytes.size()));
  for (std::size_t parts : {2, 7, 16}) {
    core::ReadTuning t;
    t.threads = core::ReadTuning::Threads::parallel;
    t.parallel_parts = parts;
    EXPECT_EQ(lines_of(*st, win, t), one) << parts << " parts";
  }
  // Shortened once its size is taken, within the second refill.
  const std::string path = st->plat.env.root + "/C/pieces.inp";
  const off_t cut = off_t(6 * kMiB + 12345);
  std::vector<std::string> shorter[2];
  for (int parallel = 0; parallel < 2; ++parallel) {
    write_file(*st, "pieces.inp", bytes);
    core::ReadTuning t = serial;
    if (parallel) t.threads = core::ReadTuning::Threads::parallel, t.parallel_parts = 7;
    t.after_size = [path, cut] { ASSERT_EQ(::truncate(path.c_str(), cut), 0); };
    shorter[parallel] = lines_of(*st, win, t);
  }
  EXPECT_LT(shorter[0].size(), one.size());
  EXPECT_EQ(shorter[0].back().rfind("end ERROR the file changed while it was read: " + win + " line ", 0), 0u) << shorter[0].back();
  EXPECT_EQ(shorter[1], shorter[0]);
}

}  // namespace
