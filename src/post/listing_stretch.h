// One worker's stretch of a listing: the lines that start in [from, to), read with pread into a
// buffer of its own (see StreamedFile for why not through a mapping), and the lines after `to`
// that fit in `slack` more bytes, for a record that runs on past the stretch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace core {
class ReadFile;
}

namespace post {

class Stretch {
 public:
  // Reads the stretch of `file`; false when the file came up short, so it changed since it was
  // opened.
  bool read(const core::ReadFile& file, std::size_t from, std::size_t to, std::size_t slack);

  // The next line into `cur`: with `own`, only a line that starts in the stretch; else any line
  // that the buffer holds whole. Lines lose a "\r" before their "\n", as the reader's do.
  bool next(bool own);

  std::string_view cur;
  std::size_t cur_offset = 0;  // of `cur` in the file
  std::int64_t lines = 0;      // lines handed out
  std::int64_t spilled = 0;    // of those, lines that start after the stretch

  // Whether a line that starts in the stretch was not handed out (it runs past the buffer).
  bool own_left() const { return p_ < own_end_; }

  // The file offset of the first byte not yet handed out.
  std::size_t offset() const { return base_ + std::size_t(p_ - buf_.get()); }

 private:
  std::unique_ptr<char[]> buf_;
  std::size_t capacity_ = 0, base_ = 0;
  const char* p_ = nullptr;
  const char* end_ = nullptr;
  const char* own_end_ = nullptr;  // lines starting here or later are not the stretch's own
  bool to_eof_ = false;            // the buffer runs to the end of the file
};

// The mark of the first line from `from` (the start of a line) on that `mark` gives a mark other
// than 0 to, searched by several threads, each taking the next stretch as it comes free; the
// stretches grow from a small first one, so that a line near `from` is found at little cost.
// `between(lines)` runs on the calling thread after each stretch it searched, with the lines
// searched so far. Returns 0 when no line is marked, -1 when the search cannot decide
// (the file changed, or a line is longer than a stretch can hold) and the caller must read it
// line by line.
std::int32_t first_marked_line(const core::ReadFile& file, std::size_t from, const std::function<std::int32_t(std::string_view)>& mark,
                               const std::function<void(std::int64_t)>& between);

}  // namespace post
