#include "core/read_file.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "core/parallel.h"

namespace core {

namespace {

// The readers' tuning: left as it is by the program, set by tests.
ReadTuning& tuning() {
  static ReadTuning t;
  return t;
}

}  // namespace

const ReadTuning& read_tuning() { return tuning(); }

ScopedReadTuning::ScopedReadTuning(ReadTuning t) : saved_(std::move(tuning())) { tuning() = std::move(t); }
ScopedReadTuning::~ScopedReadTuning() { tuning() = std::move(saved_); }

// Asked once: the count comes from a file of the system each time it is asked (three system
// calls, several times a read), and the shared crew of workers is sized from the first answer.
// The cores this process may run on, not the machine's: under taskset or a container's CPU set,
// more workers than cores only take turns.
std::size_t core_threads() {
  static const std::size_t n = [] {
    cpu_set_t set;
    std::size_t cores = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = static_cast<std::size_t>(CPU_COUNT(&set));
    if (cores == 0) cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores, 1, 8);
  }();
  return n;
}

std::size_t worker_count(std::size_t work, std::size_t serial_below) {
  std::size_t n = core_threads();
  switch (tuning().threads) {
    case ReadTuning::Threads::serial:
      return 1;
    case ReadTuning::Threads::parallel:
      if (tuning().parallel_parts > 0) n = tuning().parallel_parts;
      break;
    case ReadTuning::Threads::automatic:
      if (work < std::max<std::size_t>(serial_below, 2)) return 1;
      break;
  }
  return std::max<std::size_t>(1, std::min(n, work));
}

std::size_t piece_count(std::size_t work, std::size_t min_piece) {
  if (tuning().threads == ReadTuning::Threads::parallel) return worker_count(work, 0);
  return std::clamp<std::size_t>(work / std::max<std::size_t>(min_piece, 1), 1, worker_count(work, 2));
}

ReadFile::ReadFile(const std::string& linux_path) {
  fd_ = ::open(linux_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) return;
  struct stat sb{};
  if (::fstat(fd_, &sb) != 0 || !S_ISREG(sb.st_mode)) return;
  size_ = std::size_t(sb.st_size);
  mtime_ns_ = std::int64_t(sb.st_mtim.tv_sec) * 1000000000 + sb.st_mtim.tv_nsec;
  ok_ = true;
  if (tuning().after_size) tuning().after_size();
}

ReadFile::~ReadFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t ReadFile::read_upto(std::size_t offset, char* into, std::size_t n) const {
  if (offset >= size_) return 0;
  n = std::min(n, size_ - offset);
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd_, into + got, n - got, off_t(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      changed_.store(true, std::memory_order_relaxed);
      break;
    }
    got += std::size_t(r);
  }
  bytes_read_.fetch_add(got, std::memory_order_relaxed);
  return got;
}

bool ReadFile::still_as_opened() const {
  struct stat sb{};
  const bool same = ::fstat(fd_, &sb) == 0 && std::size_t(sb.st_size) == size_ &&
                    std::int64_t(sb.st_mtim.tv_sec) * 1000000000 + sb.st_mtim.tv_nsec == mtime_ns_;
  if (!same) changed_.store(true, std::memory_order_relaxed);
  return same;
}

bool ReadFile::read_at(std::size_t offset, char* into, std::size_t n) const {
  if (n == 0) return true;
  if (offset > size_ || n > size_ - offset) {
    // Past the size taken at the open: only a file that grew has those bytes, and then it is
    // not the file that was opened either.
    changed_.store(true, std::memory_order_relaxed);
    return false;
  }
  return read_upto(offset, into, n) == n;
}

bool ReadFile::read_all(char* into) const {
  constexpr std::size_t kPiece = std::size_t(4) << 20;
  parallel_ranges((size_ + kPiece - 1) / kPiece, 4, [&](std::size_t b, std::size_t e) {
    for (std::size_t k = b; k < e && !changed(); ++k) {
      const std::size_t at = k * kPiece;
      read_at(at, into + at, std::min(kPiece, size_ - at));
    }
  });
  return !changed();
}

}  // namespace core
