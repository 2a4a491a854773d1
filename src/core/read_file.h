// How the readers take a large file: its bytes are read with pread into buffers of the reader's
// own, never through a mapping (a mapped file that shrinks under the reader kills the program on
// the next touch of a page past its new end; a short read is only an answer), work is shared
// out to threads by one rule, and a test can force the serial or the parallel path to compare
// them on the same file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace core {

// How the readers share out their work. The program leaves it as it is; a test sets it through
// ScopedReadTuning, while no read runs.
struct ReadTuning {
  enum class Threads { automatic, serial, parallel };
  Threads threads = Threads::automatic;
  // With `parallel`: the number of parts work is cut into whatever its size (0: one a core, at
  // most eight).
  std::size_t parallel_parts = 0;
  // The deck readers take every line one by one, as their fast path's plain lines would be
  // taken without it (a test compares the two).
  bool plain_lines = false;
  // The drawing at a run's end takes every step as asked, none left out as dead or put together
  // with the next (a test compares the two).
  bool plain_drawing = false;
  // Runs once a file's size has been taken and before its bytes are read (a test shrinks the
  // file here, as another program might).
  std::function<void()> after_size;
};
const ReadTuning& read_tuning();

// Sets the tuning for its own life.
class ScopedReadTuning {
 public:
  explicit ScopedReadTuning(ReadTuning t);
  ~ScopedReadTuning();
  ScopedReadTuning(const ScopedReadTuning&) = delete;
  ScopedReadTuning& operator=(const ScopedReadTuning&) = delete;

 private:
  ReadTuning saved_;
};

// The threads the machine gives one piece of work: one a core, at most eight.
std::size_t core_threads();
// The one rule for the threads of a piece of work of `work` units that pays for threads from
// `serial_below` units on: 1 below that, else one a core, at most eight, never more than the
// units. ReadTuning may force 1 or many.
std::size_t worker_count(std::size_t work, std::size_t serial_below);
// The pieces of at least `min_piece` units that `work` units are cut into, at most one a thread
// (any work into many when the tuning forces the parallel path).
std::size_t piece_count(std::size_t work, std::size_t min_piece);

// Thrown by a line source over a ReadFile when the file came up shorter than it was when opened:
// what was read is not the file. Each reader turns it into its "changed while it was read".
struct FileChanged {};

// Thrown by a line source when a line runs on past kMaxTextLine bytes: no record of a text file
// the readers take is that long, and a file whose tail is a long run of NUL bytes (space
// reserved and never written) would otherwise be held in memory whole. `binary` when the line
// holds a NUL byte. Each reader refuses it on its line.
struct LineTooLong {
  bool binary = false;
};
inline constexpr std::size_t kMaxTextLine = std::size_t(16) << 20;

// A regular file open for reading, with its size and modification time taken at the open.
// Reads may run on several threads at once.
class ReadFile {
 public:
  explicit ReadFile(const std::string& linux_path);
  ~ReadFile();
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;

  // Opened, and a regular file.
  bool ok() const { return ok_; }
  int fd() const { return fd_; }
  std::size_t size() const { return size_; }
  std::int64_t mtime_ns() const { return mtime_ns_; }

  // Bytes [offset, offset + n) into `into`; false when the file ends before (then changed()).
  bool read_at(std::size_t offset, char* into, std::size_t n) const;
  // Up to n bytes from `offset` on, fewer only at the size taken at the open; the count read.
  // A file that ends before that size is marked changed().
  std::size_t read_upto(std::size_t offset, char* into, std::size_t n) const;
  // The whole file into `into` (size() bytes), in pieces on several threads for a large file.
  bool read_all(char* into) const;

  // A read came up short: the file got shorter since it was opened.
  bool changed() const { return changed_.load(std::memory_order_relaxed); }
  // Asks the system whether the file still has the size and modification time it had at the
  // open, and marks it changed() when not: a reader at the end of its bytes asks, since a file
  // cut and written anew, or still being written, reads to its old size without a short read.
  bool still_as_opened() const;
  // Bytes read so far, for tests that check a read stays within bounds.
  std::uint64_t bytes_read() const { return bytes_read_.load(std::memory_order_relaxed); }

 private:
  int fd_ = -1;
  std::size_t size_ = 0;
  std::int64_t mtime_ns_ = 0;
  bool ok_ = false;
  mutable std::atomic<bool> changed_{false};
  mutable std::atomic<std::uint64_t> bytes_read_{0};
};

}  // namespace core
