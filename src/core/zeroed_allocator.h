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
  static constexpr std::size_t kHuge = std::size_t(2) << 20;

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = (n == 0 ? 1 : n) * sizeof(T);
    if (bytes >= kHuge) return static_cast<T*>(map_huge(bytes));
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
    if (bytes >= kMapBytes)
      ::munmap(p, bytes >= kHuge ? huge_length(bytes) : bytes);
    else
      std::free(p);
  }

  // A block of `bytes` or more takes whole huge pages: a tail of part of one would fall to
  // small pages, hundreds of slow faults where one huge page serves.
  static std::size_t huge_length(std::size_t bytes) { return (bytes + kHuge - 1) & ~(kHuge - 1); }

  // A mapping of huge_length(bytes) that starts on a huge-page boundary: mapped larger, the ends
  // cut off (so deallocate unmaps it as any other mapping), and only advised, as huge pages may
  // be off.
  static void* map_huge(std::size_t bytes) {
    const std::size_t length = huge_length(bytes);
    void* raw = ::mmap(nullptr, length + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (base + kHuge - 1) & ~std::uintptr_t(kHuge - 1);
    const std::uintptr_t end = start + length, raw_end = base + length + kHuge;
    if (start > base) ::munmap(raw, start - base);
    if (raw_end > end) ::munmap(reinterpret_cast<void*>(end), raw_end - end);
    platform::prefer_huge_pages(reinterpret_cast<void*>(start), end - start);
    return reinterpret_cast<void*>(start);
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
