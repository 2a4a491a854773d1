// A listing read in pieces gives the same lines as the mapped file: across piece boundaries,
// with CR LF endings, a last line without a newline and a line longer than a piece; lines
// looked back at over the last few lines stay valid.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "post/listing_cursor.h"
#include "post/listing_file.h"

namespace {

std::string temp_file(const std::string& name, const std::string& bytes) {
  const auto path = (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::vector<std::string> mapped_lines(const std::string& path) {
  post::MappedFile file(path);
  post::ListingCursor in(file, path);
  std::vector<std::string> out;
  while (in.L.next()) out.emplace_back(in.L.cur);
  return out;
}

TEST(StreamedListing, SameLinesAsTheMappedFile) {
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

}  // namespace
