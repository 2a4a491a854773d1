// What a reader asks of memory, named by what it will do with it: rows its threads are about to
// write, a table or list it fills from the start, staging for records parsed side by side
// (core/stage_buffers.h). How the pages are touched (huge pages, mapping in ahead on several
// threads) and what is done when memory is short are decided here, not by the readers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>

namespace core {

class SideTask;

// `rows` rows of `row_bytes` bytes each from `first` (none when first is null or rows 0).
struct RowRun {
  const void* first;
  std::size_t rows;
  std::size_t row_bytes;
};

// Rows that a read is about to write, on one thread or side by side on several: their pages are
// mapped in ahead, all runs at once on several threads, so that the writing does not wait on the
// first touch of each page (on one thread for all of them). What the rows hold is not changed.
// Only a help: where the system cannot map in ahead, the rows are mapped in as they are written.
void rows_to_write(std::initializer_list<RowRun> runs);

// The same for rows that one thread is about to write in order, a row after another (a reader's
// store in file order), while the cores it leaves idle map them in beside it: the writing starts
// at once instead of after the mapping, and waits on a first touch only where it overtakes the
// mapping. finish() (and the destructor) waits for the mapping; the rows must stay mapped until
// then. With the serial tuning, or no thread to be had, the rows are mapped in before start()
// returns, as by rows_to_write.
class RowsBeside {
 public:
  RowsBeside();
  ~RowsBeside();
  RowsBeside(const RowsBeside&) = delete;
  RowsBeside& operator=(const RowsBeside&) = delete;
  // The runs as rows_to_write takes them, the first four mapped in beside (any past them first);
  // the mapping of an earlier start() is waited for first.
  void start(std::initializer_list<RowRun> runs);
  void finish();

 private:
  RowRun runs_[4] = {};
  std::unique_ptr<SideTask> task_;
};

// Memory that a read is about to fill from its start, each entry once: a large run of it is
// asked for on huge pages (a fault a 2 MiB, not one a 4 KiB), unless free memory is short.
// Only advice: nothing changes where huge pages are off.
void to_fill(const void* p, std::size_t bytes);

// The first `entries` entries (at most its size) of a table a read is about to fill.
template <class C>
void table_to_fill(const C& table, std::size_t entries) {
  to_fill(table.data(), std::min<std::size_t>(entries, table.size()) * sizeof(*table.data()));
}

// Room for `n` entries of a list that a read appends to, to be filled from the start. Where the
// address space has no room for n (a block header that announces more rows than its file
// holds, under a tight limit), the list is left as it is, to grow with the entries it is given.
template <class V>
void room_to_fill(V& list, std::size_t n) {
  if (list.capacity() >= n) return;
  try {
    list.reserve(n);
  } catch (const std::bad_alloc&) {
    return;
  } catch (const std::length_error&) {
    return;
  }
  to_fill(list.data(), list.capacity() * sizeof(*list.data()));
}

// A list that a read fills anew each time, kept from one read to the next: made `n` entries long
// on the memory it already has, so that a second read writes pages mapped in by the first
// instead of fresh ones the system must clear (and the first read's are not freed on the way).
// The entries are left as they were: the read writes each before it reads it. A list more than
// four times as large as it is asked to be gives its memory back first, so a small file after
// a large one does not keep the large one's memory. Throws std::bad_alloc as a resize does.
template <class V>
void refill(V& list, std::size_t n) {
  if (list.capacity() / 4 > n) V().swap(list);
  list.clear();
  if (list.capacity() < n) {
    // What it had goes first: growing would keep both for a moment.
    V().swap(list);
    list.reserve(n);
    to_fill(list.data(), n * sizeof(*list.data()));
  }
  list.resize(n);
}

}  // namespace core
