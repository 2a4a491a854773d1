// Work spread over threads, and memory that is about to be filled: what the readers and writers
// of large models share.
#pragma once

#include <cstddef>
#include <functional>

namespace core {

// Runs fn(0) .. fn(parts - 1) side by side, fn(0) on the calling thread, the others on threads of
// their own, and returns when all are done. Pieces whose thread cannot be started (a busy
// machine) run on the calling thread. fn must not throw.
void run_pieces(std::size_t parts, const std::function<void(std::size_t)>& fn);

// Runs f(begin, end) over [0, n) in contiguous ranges, one a thread (at most eight) when n
// reaches `serial_below`, else on the calling thread alone. f must not throw; it reports trouble
// through its own results.
void parallel_ranges(std::size_t n, std::size_t serial_below, const std::function<void(std::size_t, std::size_t)>& f);

// Asks for huge pages behind the 2 MB blocks that lie wholly in [p, p + bytes) of memory about to
// be filled: one fault per 2 MB instead of one per 4 KB page, much of the time of a large read.
void prefer_huge_pages(const void* p, std::size_t bytes);

}  // namespace core
