// The staging memory of the readers' fast paths: records parsed side by side wait here until
// they are stored in file order. The page choices are made here, not by the readers: a reader
// asks for the bytes it needs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>

#include "core/zeroed_allocator.h"

namespace core {

// The staging memory of a read: one block that the pieces of a chunk share, each its own run of
// it (as many records as the piece begins lines), kept from chunk to chunk and from block to
// block whatever records it holds (a node block's memory serves the element block after it).
// It is reserved once, address space only, so that a denser chunk never maps a second block;
// on huge pages, so that a few megabytes of records cost a few page faults, not a thousand; and
// the pieces' runs follow one another, so that the pages touched are those the records fill
// (fresh memory costs more at its first touch than the parsing of its bytes).
class StageBuffers {
 public:
  StageBuffers() = default;
  StageBuffers(const StageBuffers&) = delete;
  StageBuffers& operator=(const StageBuffers&) = delete;
  ~StageBuffers() { release(); }
  // At least `bytes` of it, what it held dropped; a block is reserved at least kBytes long,
  // or just `bytes` where the address space has no room for that. Throws std::bad_alloc when
  // even that cannot be had (the caller reads line by line then).
  std::byte* hold(std::size_t bytes) {
    if (size_ < bytes) {
      release();
      for (const std::size_t ask : {std::max(bytes, kBytes), bytes}) {
        try {
          data_ = core::ZeroedAllocator<std::byte>().allocate(ask);
          size_ = ask;
          break;
        } catch (const std::bad_alloc&) {
          if (ask == bytes) throw;
        }
      }
    }
    return data_;
  }

 private:
  static constexpr std::size_t kBytes = std::size_t(64) << 20;
  void release() {
    if (data_) core::ZeroedAllocator<std::byte>().deallocate(data_, size_);
    data_ = nullptr;
    size_ = 0;
  }
  std::byte* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace core
