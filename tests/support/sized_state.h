// A state with its model tables allocated at a small capacity, for tests, fuzz harnesses and
// benchmarks alike: one place decides how the capacity figures follow from the row count.
#pragma once

#include <memory>

#include "core/state.h"

// Node and element rows `capacity`, node numbers up to 3 * capacity, result rows `capacity`,
// faces 4 * capacity (with the sort buffer), 20 sets and 20 output groups. The clock is a
// manual one, so that waits cost nothing; the pumps of the allocation are not counted.
std::unique_ptr<State> make_sized_state(int capacity, bool english = true);
