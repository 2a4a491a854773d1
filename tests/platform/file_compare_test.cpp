// The file-comparison helpers of the tests: where a mismatch is reported, and a round trip of
// CP932 text lines through the file writer and the line reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/test_state.h"

namespace {

TEST(FileCompare, MismatchNamesLineBothLinesAndOffset) {
  struct Case {
    std::string produced, expected;
    std::vector<std::string> says;  // parts of the failure message
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\nc\r\n", "a\r\nb\r\nd\r\n",
       {"byte offset 6, line 3", "produced: \"c\\r\"", "expected: \"d\\r\""}},
      // A missing CR is a difference of its own, shown on its line.
      {"one\ntwo\r\n", "one\r\ntwo\r\n", {"byte offset 3, line 1", "produced: \"one\"", "expected: \"one\\r\""}},
      // Shorter output: the produced line ends where the expected one goes on.
      {"x\r\n", "x\r\ny\r\n", {"byte offset 3, line 2", "<ends here>", "expected: \"y\\r\""}},
      // CP932 text (here the word for node) is shown as UTF-8.
      {"\x90\xDF\x93\x5F 1\r\n", "\x90\xDF\x93\x5F 2\r\n",
       {"byte offset 5, line 1", "produced: \"\xE7\xAF\x80\xE7\x82\xB9 1\\r\"",
        "expected: \"\xE7\xAF\x80\xE7\x82\xB9 2\\r\""}},
  };
  for (const auto& c : cases) {
    const auto r = same_bytes(c.produced, c.expected);
    ASSERT_FALSE(r) << c.expected;
    for (const auto& part : c.says) EXPECT_NE(std::string(r.message()).find(part), std::string::npos) << part << "\n" << r.message();
  }
  EXPECT_TRUE(same_bytes("same\r\n", "same\r\n"));
}

TEST(FileCompare, LinesRoundTripThroughWriterAndReader) {
  platform::Platform p;
  p.env.root = test_temp_dir("file_compare_round_trip");
  // The helper takes Linux paths (it compares the files' bytes itself); the program's writer
  // and reader take the Windows form.
  const std::string path = p.env.root + "/lines.txt";
  auto windows = [](const std::string& linux_path) { return *platform::linux_to_windows_path(linux_path); };
  using Lines = std::vector<std::string>;
  const std::function<bool(const Lines&, const std::string&)> write = [&, windows](const Lines& lines, const std::string& to) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    return platform::write_file_atomic(p, windows(to), bytes);
  };
  const std::function<bool(const std::string&, Lines&)> read = [&](const std::string& from, Lines& lines) {
    auto got = platform::read_lines(p, windows(from));
    if (got) lines = *got;
    return got.has_value();
  };
  const std::function<::testing::AssertionResult(const Lines&, const Lines&)> equal = [](const Lines& a, const Lines& b) {
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.size() << " lines written, " << b.size() << " read";
  };
  const std::vector<Lines> cases = {
      {"english=1", "shoki=3", "C:\\TOLVATEMP\\"},
      {"節点 4 を (7.5, 0, 0)に設定しました。", "", "  trailing blanks  "},
      {},
  };
  for (const auto& lines : cases) EXPECT_TRUE(write_read_compare(lines, path, write, read, equal));
}

}  // namespace
