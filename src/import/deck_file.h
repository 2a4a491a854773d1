// Line-by-line reading of a model file for the readers: the file is read in pieces, lines are
// handed out as views (CR LF, LF or a lone CR end a line), and every reader gets the same refusals
// with the file name and line number: a missing or unreadable file, binary bytes, a line longer
// than any deck line can be, and CP932 text cut inside a double-byte character.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <memory>

#include "core/parallel.h"
#include "core/read_file.h"
#include "core/zeroed_allocator.h"

struct State;

namespace importer {

// Longest line a deck may hold; a longer one is refused, never split.
constexpr std::size_t kMaxDeckLine = 64 * 1024;
// Largest model file read.
constexpr std::int64_t kMaxDeckBytes = std::int64_t{8} << 30;

// A block of blank-separated numbers that a reader takes whole (the points or cells of a large
// mesh): the lines from the reading position up to the first line that starts with a letter, or
// to the end of the file, cut at line ends into pieces that threads read side by side
// (scan_words). Each piece's scan counts its words and line ends, so the reader can tell where
// each piece's values go once all are scanned.
struct BlockPiece {
  const char* begin = nullptr;
  const char* end = nullptr;
  std::int64_t words = 0;
  std::int64_t line_ends = 0;
};
struct NumberBlock {
  std::vector<BlockPiece> pieces;
  std::size_t end = 0;      // offset of the line after the block
  bool lines_tail = false;  // the block ends with a line without its line end (end of file)
  bool usable = false;      // false after a refused line
};

class DeckFile {
 public:
  // Reads `path` (a Windows path as the program uses them). On failure ok() is false and
  // error() holds the message in the interface language.
  DeckFile(State& st, std::string_view path);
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

  // The number block from the reading position (see NumberBlock), cut into pieces of about
  // `min_piece` bytes or more, at most one a core; the reading position does not move. The block
  // is held whole in memory until skip_block or the next line.
  NumberBlock number_block(std::size_t min_piece);
  // Moves past a block taken whole once its pieces are scanned: next() returns the line after
  // it, line numbers go on.
  void skip_block(const NumberBlock& b);

  // The lines from the reading position on, about `bytes` of them (whole lines; the rest of the
  // file when that is less), cut at line ends into pieces of `min_piece` bytes or more, at most
  // one a core, for a reader's fast path to take side by side. A cut, and the end of a chunk that
  // is not the file's, falls only before a line that `record_start` accepts (a card's
  // continuation lines stay with it). The reading position does not move; the chunk stays valid
  // until the next call that reads.
  using RecordStart = bool (*)(const char* line, const char* end);
  NumberBlock line_chunk(std::size_t bytes, std::size_t min_piece, RecordStart record_start);
  // Moves the reading position to `at`, a line start of the last chunk, `lines` lines on.
  void skip_lines(const char* at, std::int64_t lines);

  // "<file> line <n>" / "<file> <n>行目": the current line.
  std::string place() const;
  // A reader's own refusal at the current line: "ERROR <what>: <file> line <n>" / "エラー　<what>:
  // <file> <n>行目" (a text that already begins with an error word keeps it).
  std::string where(std::string_view what_en, std::string_view what_ja) const;
  // Records a reader's own error at the current line; next() returns false from then on.
  void fail(std::string_view what_en, std::string_view what_ja);

 // Bytes read from the file so far and the largest the read's buffers grew, for tests that
  // check a read stays within bounds.
  std::uint64_t bytes_read() const;
  std::size_t buffer_peak() const { return peak_; }

 private:
  // Makes the window hold the file from the line last returned through pos_ + want bytes (or to
  // the end of the file).
  void ensure(std::size_t want);
  // Whether a NUL comes before the end of a line that runs past the window (a line too long
  // for the window is refused either way; the NUL decides how).
  bool binary_before_line_end(std::size_t from);

  bool english_;
  std::string path_;
  // The file is read in pieces into a window, so a deck wrong at its start is refused without
  // reading on, and memory stays the model's size, not the file's (a number block taken whole
  // is part of the model). The buffer given up at a refill is kept until the next one, so the
  // line views of a reader stay valid a while. Where the file cannot be opened so, it is read
  // whole the plain way (file_ null).
  std::unique_ptr<core::ReadFile> file_;
  // The bytes are read over them at once: a buffer grown is neither zeroed nor written
  // before.
  core::GrowColumn<char> window_, spare_;
  std::size_t base_ = 0;  // file offset of window_[0]
  std::size_t have_ = 0;  // bytes of the file in the window
  std::size_t peak_ = 0;
  std::size_t size_ = 0;
  std::string error_;
  // Offsets in the file.
  std::size_t pos_ = 0;
  std::size_t last_start_ = 0;
  std::int64_t line_no_ = 0;
};

// A refusal's text: `what` after the error word (unless it begins with one), then the place.
// The error rule reads a message's first word: the word comes first, file and line after.
std::string refusal_text(bool english, std::string_view what, const std::string& place);

// The line normal form of the keyword tests: every blank (space, tab) removed, the rest in lower
// case (ASCII only, so CP932 trail bytes stay as they are).
std::string compressx(std::string_view line);
// The same into `out`, whose buffer is kept from line to line.
void compressx(std::string_view line, std::string& out);

// The node and element tables, which a read fills from the start, are announced as such (on a
// virtual machine the first touch of their pages is most of the time of a large read).
void tables_to_fill_for_read(State& st);

// Walks the words of a piece: word(p) reads the word at p and leaves p after it (false stops
// the walk), first_on_line(true) tells the word is its line's first. Returns false when a word
// stops at a byte other than a blank or line end, or the piece holds what the line reading
// refuses or treats apart (a line over kMaxDeckLine, a CR that is not part of CR LF): such a
// block is read line by line, which reports it the usual way. Counts words and line ends.
template <class Word>
bool scan_words(BlockPiece& piece, Word&& word) {
  const char* p = piece.begin;
  const char* const e = piece.end;
  const char* line_start = p;
  bool first = true;
  while (p < e) {
    const char c = *p;
    if (c == ' ' || c == '\t') {
      ++p;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && (p + 1 >= e || p[1] != '\n')) return false;
      if (c == '\r') ++p;
      if (std::size_t(p - line_start) > kMaxDeckLine) return false;
      ++piece.line_ends;
      line_start = ++p;
      first = true;
    } else {
      if (!word(p, e, first)) return false;
      ++piece.words;
      first = false;
      if (p < e && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    }
  }
  return std::size_t(p - line_start) <= kMaxDeckLine;
}

using core::run_pieces;

// True when `line` starts with `prefix`, ignoring ASCII case.
bool starts_with_nocase(std::string_view line, std::string_view prefix);

}  // namespace importer
