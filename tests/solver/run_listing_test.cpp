// The end-of-run listing: the size read from a listing that the batch runner's dir writes, the
// completion-line tests and the refusal of a batch that never writes the listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/state.h"
#include "platform/batch.h"
#include "platform/platform.h"
#include "solver/run_listing.h"
#include "support/test_state.h"

namespace {

namespace fs = std::filesystem;

// Goes the whole way of a size: the runner carries out the batch, its dir writes ktdir.out, and
// youryou_ktdir reads the number back from there.
TEST(RunListing, SizeInThousandsOfBytesFromTheRunnersDir) {
  auto st = make_work_folder_state("listing_size", true);
  const std::string root = st->plat.env.root;
  fs::create_directories(root + "/D/res");
  std::ofstream(root + "/C/TOLVATEMP/t.bat") << "dir \"D:\\res\\r.frd\" > \"C:\\TOLVATEMP\\ktdir.out\"\r\n";
  struct Case {
    std::size_t bytes;
    std::int64_t kb;
  };
  // The last three digits are cut off, not rounded: 999 gives 0 and 1234567 gives 1234.
  for (const Case& c : {Case{999, 0}, Case{1000, 1}, Case{1234567, 1234}, Case{12345678, 12345}}) {
    std::ofstream(root + "/D/res/r.frd", std::ios::binary) << std::string(c.bytes, 'x');
    platform::BatchRun run;
    run.path = "C:\\TOLVATEMP\\t.bat";
    // Must hold before going on, since ktdir.out from the previous size would otherwise still be
    // there to read.
    ASSERT_TRUE(platform::run_batch(st->plat, run).started);
    EXPECT_EQ(solver::youryou_ktdir(*st, "C:\\TOLVATEMP\\ktdir.out"), c.kb) << c.bytes;
  }
  // No listing, or counting lines only below the eighth line: 0.
  fs::remove(root + "/C/TOLVATEMP/ktdir.out");
  // A missing listing gives 0, the same as a file under 1000 bytes, so 0 alone does not tell the
  // two apart.
  EXPECT_EQ(solver::youryou_ktdir(*st, "C:\\TOLVATEMP\\ktdir.out"), 0);
  // Eight empty lines push the size to the ninth line, just outside the part that is searched.
  std::ofstream(root + "/C/TOLVATEMP/ktdir.out") << "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n2026/01/01  00:00  1,234,567 r.frd\r\n";
  EXPECT_EQ(solver::youryou_ktdir(*st, "C:\\TOLVATEMP\\ktdir.out"), 0);
}

TEST(RunListing, CompletionLineTests) {
  auto st = make_work_folder_state("listing_lines", true);
  struct Case {
    const char* line;
    bool strict, loose;
  };
  // Both tests need a dir command and ignore case. The strict one also wants ktdir.out in the work
  // folder on its own drive, with any quote placed before the drive letter; the loose one accepts
  // the other folder, drive and quote position shown here.
  const Case cases[] = {
      {"dir \"D:\\m\\beam.frd\" > \"C:\\TOLVATEMP\\ktdir.out\"", true, true},
      {"DIR \"D:\\m\\plate.out\"> \"c:\\tolvatemp\\KTDIR.OUT\"", true, true},
      {"dir \"D:\\m\\m.dat\" > C:\"\\TOLVATEMP\\ktdir.out\"", false, true},  // quote after the drive
      {"dir \"D:\\m\\beam.frd\" > C:\\TOLVATEMP\\ktdir.out", true, true},
      {"dir \"D:\\m\\beam.frd\" > \"D:\\TOLVATEMP\\ktdir.out\"", false, true},  // another drive
      {"copy a b > C:\\TOLVATEMP\\ktdir.out", false, false},
      {"dir x > C:\\ktdir.out", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(solver::KTDir_check(*st, c.line), c.strict) << c.line;
    EXPECT_EQ(solver::batch_dir_check(c.line), c.loose) << c.line;
  }
}

TEST(RunListing, ABatchWhoseOnlyListingLineIsItsFirstIsRefused) {
  auto st = make_work_folder_state("listing_batch", true);
  const std::string bat = st->plat.env.root + "/C/TOLVATEMP/b.bat";
  const std::string line = "dir \"D:\\m\\beam.frd\" > \"C:\\TOLVATEMP\\ktdir.out\"\r\n";
  std::ofstream(bat) << line << "echo\r\n";
  EXPECT_EQ(solver::KTDir_check_B(*st, "C:\\TOLVATEMP\\b.bat"), "バッチファイル C:\\TOLVATEMP\\b.bat が不適切です");
  std::ofstream(bat) << "echo\r\n" << line;
  EXPECT_EQ(solver::KTDir_check_B(*st, "C:\\TOLVATEMP\\b.bat"), "");
  EXPECT_NE(solver::KTDir_check_B(*st, "C:\\TOLVATEMP\\missing.bat"), "");
}

}  // namespace
