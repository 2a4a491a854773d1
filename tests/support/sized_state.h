// A state with its model tables allocated at a small capacity, for tests, fuzz harnesses and
// benchmarks alike: one place decides how the capacity figures follow from the row count.
#pragma once

#include <memory>

#include "core/state.h"

// Node and element rows `capacity`, node numbers up to 3 * capacity, result rows `capacity`,
// faces 4 * capacity (with the sort buffer), 20 sets and 20 output groups. The clock is a
// manual one, so that waits cost nothing; the pumps of the allocation are not counted.
std::unique_ptr<State> make_sized_state(int capacity, bool english = true);

// The assembly that a program links, one of two: the whole program's (program_assembly.cpp:
// every folder's handlers, the tables allocated on the main window) or that of the core and
// mesh tests (mesh_assembly.cpp: the interpreter's and mesh's handlers, the tables allocated
// without windows), which links no window behaviour.
std::unique_ptr<State> assemble_state();
void allocate_state_tables(State& st);
