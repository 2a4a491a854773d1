#include "core/read_memory.h"

#include "core/parallel.h"
#include "platform/huge_pages.h"

namespace core {

void rows_to_write(std::initializer_list<RowRun> runs) {
  // At most four runs a call (a node row, its coordinates, a set column, a lookup; or an
  // element's connectivity and attributes): one batch of the threads for all of them.
  PrefaultBlock blocks[4] = {};
  std::size_t n = 0;
  for (const RowRun& r : runs) {
    if (r.first == nullptr || r.rows == 0) continue;
    if (n == std::size(blocks)) {
      prefault({blocks[0], blocks[1], blocks[2], blocks[3]});
      n = 0;
    }
    blocks[n++] = {r.first, r.rows * r.row_bytes};
  }
  if (n > 0) prefault({blocks[0], blocks[1], blocks[2], blocks[3]});
}

void to_fill(const void* p, std::size_t bytes) {
  if (p != nullptr) platform::prefer_huge_pages(p, bytes);
}

}  // namespace core
