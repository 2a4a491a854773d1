// Allocator for large short-lived work arrays (a million-node search touches tens of megabytes
// once): their memory is asked for in huge pages where the system offers them, so filling it
// takes one page fault per 2 MiB instead of one per 4 KiB. Small arrays use the usual heap.
#pragma once

#include <cstddef>
#include <new>

namespace platform {

// Memory for `bytes` bytes, huge-page backed where possible; release with scratch_release.
void* scratch_acquire(std::size_t bytes);
void scratch_release(void* p, std::size_t bytes) noexcept;

template <class T>
struct ScratchAllocator {
  using value_type = T;
  ScratchAllocator() = default;
  template <class U>
  ScratchAllocator(const ScratchAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(scratch_acquire(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { scratch_release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const ScratchAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace platform
