// The commands run batch files need beyond the file commands: dir into the end-of-run listing
// (English layout, digit grouping), if exist, timeout, and the Windows CalculiX builds mapped to
// the Debian program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/batch.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform_fixture.h"

using platform_test::PlatformTest;
using platform_test::read_linux;
using platform_test::write_linux;

namespace {

// Each test puts its lines in t.bat on the mapped drive C and runs it there. What the commands
// print is captured in out.txt, while the listing that dir redirects goes to ktdir.out, so a test
// can tell which of the two a text reached.
class BatchDir : public PlatformTest {
 protected:
  platform::BatchResult run(const std::vector<std::string>& lines) {
    std::string text;
    // Batch files are written with CR LF line ends, as on Windows. A second call in the same test
    // overwrites t.bat.
    for (const std::string& l : lines) text += l + "\r\n";
    write_linux(drive('C') / "TOLVATEMP" / "t.bat", text);
    platform::BatchRun r;
    r.path = "C:\\TOLVATEMP\\t.bat";
    r.output_path = "C:\\TOLVATEMP\\out.txt";
    return platform::run_batch(plat, r);
  }
  std::string listing() { return read_linux(drive('C') / "TOLVATEMP" / "ktdir.out"); }
  std::string output() { return read_linux(drive('C') / "TOLVATEMP" / "out.txt"); }
};

TEST_F(BatchDir, DirWritesTheListingWithGroupedSizes) {
  struct Case {
    std::int64_t size;
    const char* grouped;
  };
  // The sizes lie around the grouping boundary: 999 has no comma, 1000 is the first with one, and
  // 1234567 needs two. The blanks around each text make sure the whole number is matched, not its
  // last digits.
  const Case cases[] = {{0, " 0 "}, {999, " 999 "}, {1000, " 1,000 "}, {1234567, " 1,234,567 "}};
  for (const Case& c : cases) {
    write_linux(drive('D') / "res" / "model.frd", std::string(std::size_t(c.size), 'x'));
    // Both forms the writers use: a blank before ">" or none, the target quoted or not.
    for (const char* line : {"dir \"D:\\res\\model.frd\" > \"C:\\TOLVATEMP\\ktdir.out\"",
                             "dir \"D:\\res\\model.frd\"> C:\"\\TOLVATEMP\\ktdir.out\""}) {
      // Without this the second form could pass on the listing left by the first.
      std::filesystem::remove(drive('C') / "TOLVATEMP" / "ktdir.out");
      auto r = run({line});
      EXPECT_EQ(r.exit_code, 0) << line << output();
      const std::vector<std::string> lines = platform::split_lines(listing());
      ASSERT_GE(lines.size(), 7u) << listing();
      EXPECT_EQ(lines[3], " Directory of D:\\res");
      const std::string& row = lines[5];
      EXPECT_NE(row.find(std::string(c.grouped) + "model.frd"), std::string::npos) << row;
      // The fourth character from the end is the period of ".frd", so nothing may follow the file
      // name in its row, not even a blank.
      EXPECT_EQ(row.substr(row.size() - 4, 1), ".");
      EXPECT_NE(lines[6].find("1 File(s)"), std::string::npos) << lines[6];
    }
  }
}

TEST_F(BatchDir, DirOfAMissingFileWritesHeadersOnlyAndFails) {
  // The error goes to the captured output and not into the listing. The listing is still created
  // with its headers, so a reader finds a file in which no .frd row appears.
  auto r = run({"dir \"D:\\nothing.frd\" > \"C:\\TOLVATEMP\\ktdir.out\""});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(output().find("File Not Found"), std::string::npos);
  EXPECT_EQ(listing().find(".frd"), std::string::npos);
  EXPECT_NE(listing().find(" Directory of D:\\"), std::string::npos);
}

TEST_F(BatchDir, DirRefusesAppendAndAMissingTarget) {
  // An append, a redirection without a target, and two names for one dir. Each is refused before
  // the target is created, as the missing ktdir.out shows for the first.
  for (const char* line : {"dir x >> \"C:\\TOLVATEMP\\ktdir.out\"", "dir x >", "dir a b > C:\\TOLVATEMP\\k.out"}) {
    auto r = run({line});
    EXPECT_EQ(r.exit_code, 1) << line;
  }
  EXPECT_FALSE(std::filesystem::exists(drive('C') / "TOLVATEMP" / "ktdir.out"));
}

TEST_F(BatchDir, IfExistRunsItsCommandOnlyWhenTheTestHolds) {
  write_linux(drive('D') / "res" / "a.frd", "x");
  // b.frd does not exist, so the second line must do nothing and the third must copy. The fourth
  // tries capitals, an unquoted path and a wildcard. The last uses a test other than exist: it is
  // reported, and its echo does not run.
  run({"if exist \"D:\\res\\a.frd\" dir \"D:\\res\\a.frd\" > \"C:\\TOLVATEMP\\one.out\"",
       "if exist \"D:\\res\\b.frd\" dir \"D:\\res\\a.frd\" > \"C:\\TOLVATEMP\\two.out\"",
       "if not exist \"D:\\res\\b.frd\" copy \"D:\\res\\a.frd\" \"D:\\res\\c.frd\"",
       "IF EXIST D:\\res\\*.frd copy \"D:\\res\\a.frd\" \"D:\\res\\d.frd\"",
       "if errorlevel 1 echo never"});
  EXPECT_TRUE(std::filesystem::exists(drive('C') / "TOLVATEMP" / "one.out"));
  EXPECT_FALSE(std::filesystem::exists(drive('C') / "TOLVATEMP" / "two.out"));
  EXPECT_TRUE(std::filesystem::exists(drive('D') / "res" / "c.frd"));
  EXPECT_TRUE(std::filesystem::exists(drive('D') / "res" / "d.frd"));
  EXPECT_NE(output().find("Only 'if exist'"), std::string::npos);
  EXPECT_EQ(output().find("never"), std::string::npos);
}

TEST_F(BatchDir, TimeoutWaitsItsSecondsAndRefusesBadValues) {
  // Zero seconds keeps the test fast while both spellings are read. On Windows -1 waits for a key;
  // here it has to return at once, since nobody can press one. Text or a missing value ends with
  // code 1.
  EXPECT_EQ(run({"timeout 0"}).exit_code, 0);
  EXPECT_EQ(run({"timeout /t 0 /nobreak"}).exit_code, 0);
  EXPECT_EQ(run({"timeout -1"}).exit_code, 0);
  EXPECT_EQ(run({"timeout x"}).exit_code, 1);
  EXPECT_EQ(run({"timeout"}).exit_code, 1);
}

TEST_F(BatchDir, WindowsCalculixBuildsMapToTheDebianProgram) {
  // The expected answer depends on whether ccx is on this machine, so the test holds with and
  // without it. Folder, version suffix and letter case of the Windows path make no difference.
  const bool installed = platform::find_program("ccx").has_value();
  EXPECT_EQ(platform::batch_program_exists(plat, "C:\\Program Files\\CalculiX\\ccx_2.19_MT.exe"), installed);
  EXPECT_EQ(platform::batch_program_exists(plat, "C:\\bConverged\\CCX.exe"), installed);
  EXPECT_FALSE(platform::batch_program_exists(plat, "C:\\NEI\\nastran_nowhere.exe"));
  // A batch file is looked up on the mapped drive itself, so its content does not matter here.
  write_linux(drive('C') / "tools" / "solver.bat", "rem");
  EXPECT_TRUE(platform::batch_program_exists(plat, "C:\\tools\\solver.bat"));
}

}  // namespace
