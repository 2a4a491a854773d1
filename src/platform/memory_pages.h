// Which pages of the process's own memory may hold something other than zero. Memory from the
// system starts as zero pages that take no room until the first touch, so a large table that a
// run barely used need not be written over page by page to be zero again.
#pragma once

#include <cstddef>
#include <algorithm>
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

// Ranges of rows up to this size are handed on whole by for_written_rows.
constexpr std::size_t kWholeRowsBytes = 16 * 1024;

// Runs op(r0, r1) on the runs of rows first..last of a table (rows of `width` entries from
// `base`) that may hold a non-zero entry; rows lying only on untouched pages are skipped (in a
// range over `whole_bytes`; a smaller range is handed on whole). When
// the system cannot tell which pages were touched, every row is handed on.
template <class T, class Op>
void for_written_rows(const T* base, std::size_t width, std::int64_t first, std::int64_t last, Op&& op,
                      std::size_t whole_bytes = kWholeRowsBytes) {
  if (first > last) return;
  const std::size_t row_bytes = width * sizeof(T);
  // A range of a few pages is handed on whole: asking the system which of them were touched
  // costs more than writing them.
  if (std::size_t(last - first + 1) * row_bytes <= whole_bytes) {
    op(first, last);
    return;
  }
  const std::uintptr_t table = reinterpret_cast<std::uintptr_t>(base);
  const std::uintptr_t from = table + std::uintptr_t(first) * row_bytes;
  std::vector<std::uint8_t> marks;
  if (!written_pages(reinterpret_cast<const void*>(from), std::size_t(last - first + 1) * row_bytes, marks)) {
    op(first, last);
    return;
  }
  const std::size_t ps = page_size();
  const std::uintptr_t page0 = from / ps * ps;
  std::int64_t next = first;  // rows before it are handed on or skipped
  for (std::size_t k = 0; k < marks.size();) {
    if (!marks[k]) {
      ++k;
      continue;
    }
    std::size_t e = k;
    while (e < marks.size() && marks[e]) ++e;
    // Written bytes [lo, hi): the rows with a byte in them.
    const std::uintptr_t lo = page0 + k * ps, hi = page0 + e * ps;
    const std::int64_t r0 = lo <= table ? next : std::max(next, std::int64_t((lo - table) / row_bytes));
    const std::int64_t r1 = std::min(last, std::int64_t((hi - 1 - table) / row_bytes));
    if (r0 <= r1) {
      op(r0, r1);
      next = r1 + 1;
    }
    k = e;
  }
}

}  // namespace platform
