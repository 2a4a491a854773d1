#include "post/listing_file.h"

#include <atomic>
#include <new>

#include "core/parallel.h"

namespace post {

LoadedFile::LoadedFile(const std::string& linux_path) {
  int fd = -1;
  const bool opened = open_regular_file(linux_path, fd, size_, mtime_ns_);
  if (opened && size_ > 0) {
    try {
      bytes_ = core::Column<char>(size_);
    } catch (const std::bad_alloc&) {
      // No room for the file: it cannot be read.
      ::close(fd);
      return;
    }
    core::prefer_huge_pages(bytes_.data(), size_);
    constexpr std::size_t kPiece = std::size_t(4) << 20;
    std::atomic<bool> short_read{false};
    core::parallel_ranges((size_ + kPiece - 1) / kPiece, 4, [&](std::size_t b, std::size_t e) {
      std::size_t at = b * kPiece;
      const std::size_t to = std::min(size_, e * kPiece);
      while (at < to && !short_read.load(std::memory_order_relaxed)) {
        const ssize_t got = ::pread(fd, bytes_.data() + at, std::min(to - at, kPiece), off_t(at));
        if (got < 0 && errno == EINTR) continue;
        // The file got shorter while it was read: what was read is not the file.
        if (got <= 0) short_read = true;
        else at += std::size_t(got);
      }
    });
    ok_ = !short_read;
  } else {
    ok_ = opened;
  }
  if (fd >= 0) ::close(fd);
}

}  // namespace post
