// What a batch pass tells the windows above the solver folder: the end of a parameter comparison
// and the lock of the view window. The program's wiring (app) fills them; an empty one is a part
// this build lacks.
#pragma once

#include <cstdint>

struct State;

namespace solver {

struct BatchWindowHooks {
  void (*sansho_clear)(State&) = nullptr;
  void (*Form7_True)(State&, bool) = nullptr;
};

// The one set of hooks of the program.
BatchWindowHooks& batch_window_hooks();

}  // namespace solver
