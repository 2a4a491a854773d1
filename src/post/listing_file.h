// A result file as the readers see it: read into memory (see core/read_file.h) and cut into lines,
// with fixed-column fields (columns count from 1) and number conversions that accept leading
// and trailing blanks, a leading plus sign and an exponent.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>

#include "core/model_tables.h"
#include "core/number_parse.h"
#include "core/read_file.h"

namespace post {

// The whole file read into memory of its own (on several threads, onto huge pages), for a reader
// that goes over it more than once or looks back and forth in it.
class LoadedFile {
 public:
  explicit LoadedFile(const std::string& linux_path);
  LoadedFile(const LoadedFile&) = delete;
  LoadedFile& operator=(const LoadedFile&) = delete;
  // Opened and read whole; false also when the file got shorter during the read (changed()).
  bool ok() const { return ok_; }
  bool changed() const { return file_.changed(); }
  const char* data() const { return bytes_.data(); }
  std::size_t size() const { return file_.size(); }
  std::int64_t mtime_ns() const { return file_.mtime_ns(); }

 private:
  core::ReadFile file_;
  core::Column<char> bytes_;
  bool ok_ = false;
};

class StreamedFile;

// Line cursor: `line` counts the lines read so far (the number of the current line). Over a
// loaded file [p, end) is the whole file; over a streamed one, the piece read so far.
struct Lines {
  const char* p;
  const char* end;
  std::int64_t line = 0;
  std::string_view cur;
  const char* cur_start = nullptr;
  StreamedFile* source = nullptr;

  bool next() {
    const void* nl = p < end ? std::memchr(p, '\n', std::size_t(end - p)) : nullptr;
    if (nl == nullptr && source != nullptr) nl = read_on();
    if (p >= end) return false;
    cur_start = p;
    const char* e = nl ? static_cast<const char*>(nl) : end;
    p = nl ? e + 1 : end;
    if (e > cur_start && e[-1] == '\r') --e;
    cur = std::string_view(cur_start, std::size_t(e - cur_start));
    ++line;
    return true;
  }

  // The next pieces of a streamed file after the unread bytes, until a newline turns up (null
  // at the end of the file).
  const void* read_on();
};

// A file read in pieces into buffers that take turns, for a reader that goes through it once
// from the front: memory stays a few pieces whatever the file's size. A line handed out stays
// valid while fewer than kHeldLines lines have been read after it (the readers look back over a
// few lines at most). A file that ends before the size it had at the open throws
// core::FileChanged from the line cursor, a line longer than core::kMaxTextLine
// core::LineTooLong.
class StreamedFile {
 public:
  static constexpr std::int64_t kHeldLines = 64;
  static constexpr std::size_t kPiece = std::size_t(4) << 20;
  static constexpr std::size_t kMinPiece = std::size_t(64) << 10;

  // `piece`: the bytes read at a time (a reader whose large blocks are read apart from the line
  // cursor takes small pieces: a piece is fresh memory, slow to map in, and mostly not looked at).
  explicit StreamedFile(const std::string& linux_path, std::size_t piece = kPiece) : file_(linux_path), piece_size_(piece) {
    if (file_.ok()) ::posix_fadvise(file_.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
  }
  StreamedFile(const StreamedFile&) = delete;
  StreamedFile& operator=(const StreamedFile&) = delete;
  // The current piece's buffer is kept for the next file this thread reads: a file read
  // after another (a listing's kind is told by one read, its values by the next) then takes
  // no fresh memory to be mapped and zeroed.
  ~StreamedFile() {
    std::vector<char>& s = spare();
    if (piece_.bytes.capacity() <= kSpareMax && piece_.bytes.capacity() > s.capacity()) s = std::move(piece_.bytes);
  }
  bool ok() const { return file_.ok(); }
  std::size_t size() const { return file_.size(); }
  std::int64_t mtime_ns() const { return file_.mtime_ns(); }
  const core::ReadFile& file() const { return file_; }

  int fd() const { return file_.fd(); }

  // The file offset of `at`, a place in the current piece.
  std::size_t offset_of(const char* at) const {
    return at == nullptr ? piece_.offset : piece_.offset + std::size_t(at - piece_.bytes.data());
  }

  // Bytes of the file from `at` (a place in the current piece) to its end.
  std::size_t bytes_after(const char* at) const {
    const std::size_t offset = offset_of(at);
    return offset < size() ? size() - offset : 0;
  }

  // Goes on at `offset`, the start of a line, as if `line` lines had been read: for a reader
  // whose workers read the lines in between.
  void seek(Lines& L, std::size_t offset, std::int64_t line) {
    piece_.last_line = L.line;
    if (!piece_.bytes.empty()) retired_.push_back(std::move(piece_));
    piece_ = Piece{};
    piece_.offset = offset;
    next_read_ = offset;
    L.p = L.end = nullptr;
    L.line = line;
  }

  // Carries the unread bytes [L.p, L.end) over to the front of the other buffer and reads on
  // after them; false when nothing more could be read.
  bool fill(Lines& L) {
    if (!file_.ok() || next_read_ >= size()) return false;
    const std::size_t keep = std::size_t(L.end - L.p);
    // The bytes kept are a line that has not ended yet: memory follows the lines, not the file.
    if (keep > core::kMaxTextLine) throw core::LineTooLong{std::memchr(L.p, 0, keep) != nullptr};
    // The buffer given up is kept while lines of it may still be looked at.
    Piece next;
    for (auto it = retired_.begin(); it != retired_.end(); ++it)
      if (it->last_line + kHeldLines <= L.line) {
        next = std::move(*it);
        retired_.erase(it);
        break;
      }
    // A piece need not be larger than what is left of the file (a small file costs a small
    // buffer, not kPiece of fresh pages); a file that grew since it was opened reads on in
    // pieces of kMinPiece at least.
    const std::size_t consumed_now = L.p == nullptr ? 0 : std::size_t(L.p - piece_.bytes.data());
    const std::size_t at = piece_.offset + consumed_now + keep;
    const std::size_t left = size() > at ? size() - at : 0;
    const std::size_t want = std::max(left > 0 ? std::min(piece_size_, left + 1) : kMinPiece, 2 * keep);
    if (next.bytes.empty() && spare().capacity() >= want) {
      next.bytes = std::move(spare());
      spare().clear();
    }
    if (next.bytes.size() < want) next.bytes.resize(want);
    if (keep > 0) std::memcpy(next.bytes.data(), L.p, keep);
    const std::size_t got = file_.read_upto(next_read_, next.bytes.data() + keep, next.bytes.size() - keep);
    if (file_.changed()) throw core::FileChanged{};
    next_read_ += got;
    const std::size_t consumed = L.p == nullptr ? 0 : std::size_t(L.p - piece_.bytes.data());
    next.offset = piece_.offset + consumed;
    piece_.last_line = L.line;
    if (!piece_.bytes.empty()) retired_.push_back(std::move(piece_));
    piece_ = std::move(next);
    L.p = piece_.bytes.data();
    L.end = L.p + keep + got;
    return got > 0;
  }

 private:
  static constexpr std::size_t kSpareMax = std::size_t(1) << 20;
  static std::vector<char>& spare() {
    thread_local std::vector<char> bytes;
    return bytes;
  }
  struct Piece {
    std::vector<char> bytes;
    std::size_t offset = 0;      // of bytes[0] in the file
    std::int64_t last_line = 0;  // lines read when it stopped being the current piece
  };
  core::ReadFile file_;
  std::size_t piece_size_;
  std::size_t next_read_ = 0;  // file offset of the next byte to read
  Piece piece_;
  std::vector<Piece> retired_;
};

inline const void* Lines::read_on() {
  while (source->fill(*this))
    if (const void* nl = std::memchr(p, '\n', std::size_t(end - p))) return nl;
  return nullptr;
}

// Characters c .. c+w-1 (1-based) of a line, cut at its end.
inline std::string_view cols(std::string_view l, std::size_t c, std::size_t w) {
  if (c > l.size()) return {};
  return l.substr(c - 1, w);
}

// Whether cols(l, c, w) == text, compared by the bytes: every line of a listing meets several of
// these tests, and the string calls of the plain compare cost more than the bytes in an
// unoptimised build.
template <std::size_t N>
inline bool cols_are(std::string_view l, std::size_t c, std::size_t w, const char (&text)[N]) {
  const std::size_t size = l.size();
  const std::size_t len = c > size ? 0 : std::min(w, size - (c - 1));
  return len == N - 1 && std::memcmp(l.data() + (c - 1), text, N - 1) == 0;
}

inline std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The number fields of the listings (core/number_parse.h).
using core::to_int;
using core::to_real;

}  // namespace post
