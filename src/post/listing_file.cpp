#include "post/listing_file.h"

#include <new>

#include "core/read_memory.h"

namespace post {

LoadedFile::LoadedFile(const std::string& linux_path) : file_(linux_path) {
  if (!file_.ok()) return;
  if (file_.size() > 0) {
    try {
      bytes_ = core::Column<char>(file_.size());
    } catch (const std::bad_alloc&) {
      // No room for the file: it cannot be read.
      return;
    }
    core::table_to_fill(bytes_, bytes_.size());
    // A file that got shorter while it was read: what was read is not the file.
    if (!file_.read_all(bytes_.data())) return;
  }
  ok_ = true;
}

}  // namespace post
