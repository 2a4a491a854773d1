#include "platform/memory_pages.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Flags of a page in /proc/self/pagemap.
constexpr std::uint64_t kPresent = std::uint64_t(1) << 63;
constexpr std::uint64_t kSwapped = std::uint64_t(1) << 62;

// The page map, opened once for the process: a reset asks about thousands of row ranges, from
// several threads, and an open of the file costs more than most of the reads (a read at an
// explicit offset shares the descriptor safely). Negative when the system does not offer it.
int page_map() {
  static const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  return fd;
}

}  // namespace

std::size_t page_size() {
  const long ps = ::sysconf(_SC_PAGESIZE);
  return ps > 0 ? std::size_t(ps) : 4096;
}

bool written_pages(const void* begin, std::size_t bytes, std::vector<std::uint8_t>& marks) {
  marks.clear();
  if (bytes == 0) return true;
  const std::size_t ps = page_size();
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(begin) / ps;
  const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(begin) + bytes - 1) / ps;
  const std::size_t pages = std::size_t(last - first) + 1;

  const int fd = page_map();
  if (fd < 0) return false;
  marks.resize(pages);
  constexpr std::size_t kBatch = 4096;
  std::uint64_t entries[kBatch];
  for (std::size_t done = 0; done < pages;) {
    const std::size_t want = std::min(kBatch, pages - done);
    const off_t at = off_t((first + done) * sizeof(std::uint64_t));
    const ssize_t got = ::pread(fd, entries, want * sizeof(std::uint64_t), at);
    if (got <= 0 || std::size_t(got) % sizeof(std::uint64_t) != 0) {
      marks.clear();
      return false;
    }
    const std::size_t n = std::size_t(got) / sizeof(std::uint64_t);
    for (std::size_t k = 0; k < n; ++k) marks[done + k] = (entries[k] & (kPresent | kSwapped)) ? 1 : 0;
    done += n;
  }
  return true;
}

}  // namespace platform
