// The allocation of the model tables to the working capacity, once per process. It reports its
// way through a callback object, so that the caller shows it where it likes (the main window's
// progress bar and stop button at start-up) and a test runs it on bare tables.
#pragma once

#include <cstdint>

namespace core {

struct AppState;
struct ModelTables;

// What the allocation tells as it goes and asks between tables; each default does nothing and
// never stops.
struct AllocationProgress {
  virtual ~AllocationProgress() = default;
  // A stage begins, with its caption in English and Japanese.
  virtual void stage(const char* english, const char* japanese) { (void)english, (void)japanese; }
  // The rows that the stages from here on count up to; `restart` counts from 0 again.
  virtual void range(long long rows, bool restart) { (void)rows, (void)restart; }
  // `rows` more rows are allocated.
  virtual void advance(long long rows) { (void)rows; }
  // Whether the user asked to stop.
  virtual bool stopped() { return false; }
};

enum class AllocationOutcome : std::uint8_t {
  complete,
  stopped,        // the tables allocated before the stop are kept
  out_of_memory,  // every table is dropped again: no half model
};

// Sizes every table of `m` from the capacity figures of `cap`; the tables start at zero. Sets
// m.allocated (complete), m.allocation_failed (out of memory) and m.zero_since_allocation.
AllocationOutcome allocate_tables(ModelTables& m, const AppState& cap, AllocationProgress& progress);

}  // namespace core
