// What a batch pass asks of the windows above the solver folder: the end of a parameter
// comparison, the locks of the filter bar and the view window, and the registered views that a
// pass keeps. The program's wiring (app) fills them; an empty one is a part this build lacks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct State;

namespace solver {

using ViewRows = std::vector<std::array<std::int32_t, 7>>;

struct BatchWindowHooks {
  void (*sansho_clear)(State&) = nullptr;
  void (*Form4_True)(State&, bool) = nullptr;
  void (*Form7_True)(State&, bool) = nullptr;
  ViewRows (*registered_views)(const State&) = nullptr;
  void (*set_registered_views)(State&, const ViewRows&) = nullptr;
};

// The one set of hooks of the program.
BatchWindowHooks& batch_window_hooks();

}  // namespace solver
