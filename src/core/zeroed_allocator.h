// Memory handed out already zero, its large blocks on huge pages: the model tables, and the
// buffers a reader of a large file fills and reuses (on a virtual machine the first touch of a
// 4 KiB page costs tens of microseconds, so a few megabytes of small pages cost more than the
// parsing of their bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

#include "platform/huge_pages.h"

namespace core {

// Allocator handing out memory that is already zero (calloc: large blocks are fresh zero pages)
// and constructing elements without writing to them again, so a gigabyte of tables costs only
// the pages that are touched later while every entry still reads 0.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() noexcept = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  // Blocks from this size on are mapped on their own: their pages stay untouched until used
  // and go back at once when freed. (calloc would serve them from reused heap memory, which it
  // must clear, once freed blocks have raised its mapping threshold.)
  static constexpr std::size_t kMapBytes = 64 * 1024;
  // Blocks of a huge page or more start on a huge-page boundary and ask for huge pages: on a
  // virtual machine the first touch of a 4 KiB page costs microseconds, forty times what a 2 MiB
  // page costs for the same bytes, and a million-row table is touched page by page.
  static constexpr std::size_t kHuge = platform::kHugePage;

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = (n == 0 ? 1 : n) * sizeof(T);
    if (bytes >= kHuge) return static_cast<T*>(platform::map_huge(bytes));
    if (bytes >= kMapBytes) {
      void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) throw std::bad_alloc();
      return static_cast<T*>(p);
    }
    void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = (n == 0 ? 1 : n) * sizeof(T);
    if (bytes >= kHuge)
      platform::free_huge(p, bytes);
    else if (bytes >= kMapBytes)
      ::munmap(p, bytes);
    else
      std::free(p);
  }

  // Default-initialisation on zeroed memory: trivial entries keep their 0 without a store.
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0)
      ::new (static_cast<void*>(p)) U;
    else
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const noexcept {
    return true;
  }
};

// A growable list on the same zeroed memory, for readers that append rows as a file gives them.
template <class T>
using GrowColumn = std::vector<T, ZeroedAllocator<T>>;

}  // namespace core
