// A listing read in pieces gives the same lines as the file read whole: across piece boundaries,
// with CR LF endings, a last line without a newline and a line longer than a piece, in a small
// file and one that grew after it was opened; lines
// looked back at over the last few lines stay valid. Stretches of a file read by workers hand
// out every line once, and the search for the first marked line finds the first.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "core/read_file.h"
#include "post/listing_cursor.h"
#include "post/listing_file.h"
#include "post/listing_stretch.h"

namespace {

std::string temp_file(const std::string& name, const std::string& bytes) {
  const auto path = (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::vector<std::string> mapped_lines(const std::string& path) {
  post::LoadedFile file(path);
  post::ListingCursor in(file, path);
  std::vector<std::string> out;
  while (in.L.next()) out.emplace_back(in.L.cur);
  return out;
}

TEST(StreamedListing, SameLinesAsTheFileReadWhole) {
  std::string bytes;
  // Lines of 0 to 200 characters for about two and a half pieces, some ending in CR LF, one
  // longer than a piece, and a last line without a newline.
  for (int k = 0; bytes.size() < 2 * post::StreamedFile::kPiece + 300000; ++k) {
    bytes += std::to_string(k) + std::string(std::size_t(k % 200), char('a' + k % 26));
    bytes += k % 7 == 0 ? "\r\n" : "\n";
    if (k == 1000) {
      bytes.append(post::StreamedFile::kPiece + 12345, 'L');
      bytes += '\n';
    }
  }
  bytes += "last line";
  const std::string path = temp_file("stream_lines_", bytes);
  const auto expected = mapped_lines(path);

  post::StreamedFile file(path);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file.size(), bytes.size());
  post::ListingCursor in(file, path);
  EXPECT_EQ(in.bytes_left(), bytes.size());
  std::vector<std::string_view> held;
  while (in.L.next()) {
    const std::size_t k = std::size_t(in.L.line - 1);
    ASSERT_LT(k, expected.size());
    ASSERT_EQ(in.L.cur, expected[k]) << "line " << in.L.line;
    // The view of the line taken kHeldLines - 1 lines ago still reads as it did.
    held.push_back(in.L.cur);
    if (held.size() >= std::size_t(post::StreamedFile::kHeldLines)) {
      const std::size_t back = k + 1 - held.size();
      ASSERT_EQ(held.front(), expected[back]) << "line " << back + 1 << " looked at again at line " << in.L.line;
      held.erase(held.begin());
    }
  }
  EXPECT_EQ(std::size_t(in.L.line), expected.size());
  EXPECT_EQ(in.bytes_left(), 0u);
  EXPECT_EQ(expected.back(), "last line");
  std::remove(path.c_str());
}

// A piece is sized by what is left of the file when it is read: a small file gives every line,
// and one that grew after it was opened (a solver still writing) gives the lines it had then.
TEST(StreamedListing, SmallFileAndFileThatGrew) {
  const std::string first = "one\ntwo\nthree\n";
  const std::string path = temp_file("stream_grew_", first);
  post::StreamedFile file(path);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file.size(), first.size());
  std::string later;
  for (int k = 0; k < 20000; ++k) later += "later line " + std::to_string(k) + "\n";
  std::ofstream(path, std::ios::binary | std::ios::app) << later;
  post::ListingCursor in(file, path);
  std::vector<std::string> lines;
  while (in.L.next()) lines.emplace_back(in.L.cur);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[2], "three");
  std::remove(path.c_str());
}

TEST(StreamedListing, EmptyAndMissingFiles) {
  const std::string path = temp_file("stream_empty_", "");
  post::StreamedFile empty(path);
  ASSERT_TRUE(empty.ok());
  post::ListingCursor in(empty, path);
  EXPECT_FALSE(in.L.next());
  EXPECT_EQ(in.bytes_left(), 0u);
  std::remove(path.c_str());
  EXPECT_FALSE(post::StreamedFile(path).ok());
}

// Lines of 0 to 150 characters, some ending in CR LF, and a last line without a newline.
std::string varied_lines(std::size_t count) {
  std::string bytes;
  for (std::size_t k = 0; k < count; ++k) {
    bytes += std::to_string(k) + std::string(k * 37 % 150, char('a' + k % 26));
    bytes += k % 7 == 0 ? "\r\n" : "\n";
  }
  return bytes + "last line";
}

TEST(ListingStretch, StretchesHandOutEveryLineOnce) {
  const std::string bytes = varied_lines(3000);
  const std::string path = temp_file("stretch_lines_", bytes);
  const auto expected = mapped_lines(path);
  const core::ReadFile file(path);
  ASSERT_TRUE(file.ok());
  for (const std::size_t width : {std::size_t(1), std::size_t(7), std::size_t(100), std::size_t(5000), bytes.size()}) {
    std::vector<std::string> got;
    post::Stretch s;
    for (std::size_t from = 0; from < bytes.size(); from += width) {
      ASSERT_TRUE(s.read(file, from, from + width, 200));
      while (s.next(true)) {
        // The offset is where the line starts in the file.
        ASSERT_TRUE(s.cur_offset == 0 || bytes[s.cur_offset - 1] == '\n') << width;
        ASSERT_EQ(bytes.compare(s.cur_offset, s.cur.size(), s.cur), 0) << width;
        got.emplace_back(s.cur);
      }
      EXPECT_FALSE(s.own_left()) << width;
      // The lines after the stretch, as far as the slack holds them whole.
      if (s.next(false)) {
        EXPECT_EQ(s.spilled, 1) << width;
        EXPECT_EQ(s.cur, expected[got.size()]) << width;
      }
    }
    EXPECT_EQ(got, expected) << width;
  }
  // A line longer than the stretch and its slack is left over, not cut.
  const std::string longer = "short\n" + std::string(500, 'x') + "\nend\n";
  const std::string long_path = temp_file("stretch_long_", longer);
  const core::ReadFile long_file(long_path);
  post::Stretch s;
  ASSERT_TRUE(s.read(long_file, 0, 100, 50));
  ASSERT_TRUE(s.next(true));
  EXPECT_EQ(s.cur, "short");
  EXPECT_FALSE(s.next(true));
  EXPECT_TRUE(s.own_left());
  EXPECT_EQ(s.offset(), 6u);
  // A file that got shorter since it was opened cannot be read.
  ASSERT_EQ(::truncate(long_path.c_str(), off_t(longer.size() - 10)), 0);
  EXPECT_FALSE(s.read(long_file, longer.size() - 5, longer.size(), 0));
  EXPECT_TRUE(long_file.changed());
  std::remove(path.c_str());
  std::remove(long_path.c_str());
}

TEST(ListingStretch, FirstMarkedLine) {
  // Enough lines for several rounds of the search.
  const std::string bytes = varied_lines(200000);
  const std::string path = temp_file("stretch_mark_", bytes);
  const auto lines = mapped_lines(path);
  const core::ReadFile file(path);
  ASSERT_TRUE(file.ok());
  const auto search = [&](const std::function<std::int32_t(std::string_view)>& mark, std::size_t from = 0) {
    return post::first_marked_line(file, from, mark, [](std::int64_t) {});
  };
  // The marks of lines 5, 150000 and 160000 (by their leading number): the first counts.
  const auto numbered = [](std::initializer_list<std::pair<std::string_view, std::int32_t>> marks) {
    return [marks](std::string_view l) -> std::int32_t {
      for (const auto& [head, m] : marks)
        if (l.substr(0, head.size()) == head && (l.size() == head.size() || l[head.size()] > '9')) return m;
      return 0;
    };
  };
  // The same answers on one thread and on many.
  for (const auto threads : {core::ReadTuning::Threads::serial, core::ReadTuning::Threads::parallel}) {
    core::ReadTuning tuning;
    tuning.threads = threads;
    tuning.parallel_parts = 5;
    const core::ScopedReadTuning forced(tuning);
    const std::string what = threads == core::ReadTuning::Threads::serial ? "serial" : "parallel";
    EXPECT_EQ(search(numbered({{"160000", 3}, {"150000", 2}, {"5", 1}})), 1) << what;
    EXPECT_EQ(search(numbered({{"160000", 3}, {"150000", 2}})), 2) << what;
    EXPECT_EQ(search(numbered({{"last line", 9}})), 9) << what;
    EXPECT_EQ(search(numbered({{"nothing", 9}})), 0) << what;
    // From the line after a marked one.
    const std::size_t after_5 = bytes.find("\n6") + 1;
    EXPECT_EQ(search(numbered({{"5", 1}, {"7", 4}}), after_5), 4) << what;
  }
  std::remove(path.c_str());
  // A line longer than the search holds leaves it undecided.
  const std::string longer = "a\n" + std::string(200000, 'x') + "\nmark\n";
  const std::string long_path = temp_file("stretch_mark_long_", longer);
  const core::ReadFile long_file(long_path);
  EXPECT_EQ(post::first_marked_line(long_file, 0, numbered({{"mark", 5}}), [](std::int64_t) {}), -1);
  std::remove(long_path.c_str());
}

}  // namespace
