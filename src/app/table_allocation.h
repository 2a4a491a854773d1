// The start-up's allocation of the model tables, shown on the main window: the progress bar and
// its stage caption, the stop button, and a message box when memory runs out.
#pragma once

struct State;

namespace app {

// Allocates every model table to the working capacity (core::allocate_tables), once per process.
// Outcome: `Teisi` font red when complete, green when stopped or when memory ran out (then a
// message box says so, the stop flag is set and the tables are left empty).
void Set_array(State& st);

}  // namespace app
