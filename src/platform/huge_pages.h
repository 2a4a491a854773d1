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

}  // namespace platform
