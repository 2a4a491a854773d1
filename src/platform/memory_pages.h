// Which pages of the process's own memory may hold something other than zero. Memory from the
// system starts as zero pages that take no room until the first touch, so a large table that a
// run barely used need not be written over page by page to be zero again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The page size of the system, in bytes.
std::size_t page_size();

// For the bytes [begin, begin + bytes) of private memory of this process: one mark per page,
// from the page holding begin to the page holding the last byte, 1 when the page may hold a
// non-zero byte (it is in memory or swapped out) and 0 when it has not been touched since the
// memory was mapped (it reads as zero). False when the system does not tell; then `marks` is
// left empty and every page must be taken as written.
bool written_pages(const void* begin, std::size_t bytes, std::vector<std::uint8_t>& marks);

}  // namespace platform
