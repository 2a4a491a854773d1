#include "post/listing_file.h"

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
    // A file that got shorter while it was read: what was read is not the file.
    ok_ = core::read_in_parallel(fd, bytes_.data(), size_);
  } else {
    ok_ = opened;
  }
  if (fd >= 0) ::close(fd);
}

}  // namespace post
