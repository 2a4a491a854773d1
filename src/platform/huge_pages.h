// Huge pages for large memory about to be filled: one page fault per 2 MiB instead of one per
// 4 KiB page, much of the time of a large read or search. The one place that asks for them.
#pragma once

#include <cstddef>

namespace platform {

// The huge-page size asked for.
inline constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Asks for huge pages behind the 2 MiB blocks that lie wholly in [p, p + bytes). Only advice:
// where huge pages are off, the memory works as usual.
void prefer_huge_pages(const void* p, std::size_t bytes);

// A block of `bytes` or more takes whole huge pages: a tail of part of one would fall to small
// pages, hundreds of slow faults where one huge page serves.
inline std::size_t huge_length(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

// Fresh zero memory of huge_length(bytes) that starts on a huge-page boundary and asks for huge
// pages (only advice, as huge pages may be off); throws std::bad_alloc. Freed by free_huge with
// the same `bytes`, or by munmap of huge_length(bytes).
void* map_huge(std::size_t bytes);
void free_huge(void* p, std::size_t bytes) noexcept;

}  // namespace platform
