#include "platform/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>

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

}  // namespace platform
