#include "platform/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <new>

namespace platform {

namespace {

// Free memory kept beyond a region for huge pages to be asked for it.
constexpr std::uint64_t kHeadroom = std::uint64_t(256) << 20;

// Free memory the system has at hand, in bytes (MemFree: not counting the file cache); 0 when
// it does not say.
std::uint64_t free_bytes() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (f == nullptr) return 0;
  char line[256];
  unsigned long long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "MemFree: %llu kB", &kb) == 1) break;
  std::fclose(f);
  return std::uint64_t(kb) * 1024;
}

}  // namespace

void prefer_huge_pages(const void* p, std::size_t bytes) {
  constexpr std::uintptr_t kHuge = kHugePage;
  const auto from = (reinterpret_cast<std::uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHuge - 1);
  if (to <= from) return;
  // Huge pages come cheap only from free memory. When the memory is taken (by the file cache
  // after a large file was read, most of all), every huge-page fault makes the system move
  // pages about to free 2 MiB in one piece, on the faulting thread: many times what the 4 KiB
  // faults it saves cost. Then the memory is left to the usual pages.
  if (free_bytes() < std::uint64_t(to - from) + kHeadroom) return;
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// Mapped larger, the ends cut off, so that the block is a mapping of its own like any other.
void* map_huge(std::size_t bytes) {
  const std::size_t length = huge_length(bytes);
  void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto base = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t start = (base + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
  const std::uintptr_t end = start + length, raw_end = base + length + kHugePage;
  if (start > base) ::munmap(raw, start - base);
  if (raw_end > end) ::munmap(reinterpret_cast<void*>(end), raw_end - end);
  prefer_huge_pages(reinterpret_cast<void*>(start), end - start);
  return reinterpret_cast<void*>(start);
}

void free_huge(void* p, std::size_t bytes) noexcept { ::munmap(p, huge_length(bytes)); }

}  // namespace platform
