// Line-by-line reading of a model file for the readers: the whole file is read once, lines are
// handed out as views (CR LF, LF or a lone CR end a line), and every reader gets the same refusals
// with the file name and line number: a missing or unreadable file, binary bytes, a line longer
// than any deck line can be, and CP932 text cut inside a double-byte character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace importer {

// Longest line a deck may hold; a longer one is refused, never split.
constexpr std::size_t kMaxDeckLine = 64 * 1024;
// Largest model file read.
constexpr std::int64_t kMaxDeckBytes = std::int64_t{8} << 30;

class DeckFile {
 public:
  // Reads `path` (a Windows path as the program uses them). On failure ok() is false and
  // error() holds the message in the interface language.
  DeckFile(State& st, std::string_view path);
  ~DeckFile();
  DeckFile(const DeckFile&) = delete;
  DeckFile& operator=(const DeckFile&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

  // The next line without its end; false at the end of the file or after a refused line (then
  // error() says why, naming the file and line).
  bool next(std::string_view& line);
  // Number of the line last returned (1-based); 0 before the first.
  std::int64_t line_no() const { return line_no_; }
  // Puts the line last returned back, so the next call returns it again.
  void unread();
  bool at_end() const { return pos_ >= size_; }
  // Share of the file read so far, 0..1 (for progress bars).
  double progress() const { return size_ == 0 ? 1.0 : double(pos_) / double(size_); }

  // "<file> line <n>: <what>" / "<file> <n>行目: <what>" for a reader's own error.
  std::string where(std::string_view what_en, std::string_view what_ja) const;
  // Records a reader's own error at the current line; next() returns false from then on.
  void fail(std::string_view what_en, std::string_view what_ja);

 private:
  bool english_;
  std::string path_;
  // The file's bytes: mapped read-only (no copy of a large deck), or held in `bytes_` where the
  // system cannot map it.
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  void* map_ = nullptr;
  std::string bytes_;
  std::string error_;
  std::size_t pos_ = 0;
  std::size_t last_start_ = 0;
  std::int64_t line_no_ = 0;
};

// The line normal form of the keyword tests: every blank (space, tab) removed, the rest in lower
// case (ASCII only, so CP932 trail bytes stay as they are).
std::string compressx(std::string_view line);
// The same into `out`, whose buffer is kept from line to line.
void compressx(std::string_view line, std::string& out);

// Asks for huge pages behind the node and element tables a read fills from the start: a fault
// per 2 MB instead of one per 4 KB page is most of the time of a large read.
void prefer_huge_pages_for_read(State& st);

// True when `line` starts with `prefix`, ignoring ASCII case.
bool starts_with_nocase(std::string_view line, std::string_view prefix);

}  // namespace importer
