// What a batch pass tells the windows above the solver folder: the end of a parameter comparison
// and the lock of the view window; and the colour scheme the batch panel's toggle applies again. The program's wiring (app) fills them; an empty one is a part
// this build lacks.
#pragma once

#include <cstdint>

struct State;

namespace solver {

using BatchStateHook = void (*)(State&);
using BatchFlagHook = void (*)(State&, bool);

// Every hook: X(type, name).
#define TOLVA_BATCH_WINDOW_HOOKS(X) \
  X(BatchStateHook, sansho_clear) \
  X(BatchFlagHook, Form7_True) \
  X(BatchStateHook, color_set)

struct BatchWindowHooks {
#define TOLVA_BATCH_HOOK_FIELD(type, name) type name = nullptr;
  TOLVA_BATCH_WINDOW_HOOKS(TOLVA_BATCH_HOOK_FIELD)
#undef TOLVA_BATCH_HOOK_FIELD
};

// The one set of hooks of the program.
BatchWindowHooks& batch_window_hooks();

}  // namespace solver
