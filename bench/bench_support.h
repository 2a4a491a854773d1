// What the benchmark programs share: a monotonic clock and a state with every table allocated.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include <time.h>

#include "app/capacity.h"
#include "core/app_state.h"
#include "app/table_allocation.h"
#include "core/model_tables.h"
#include "core/state.h"

namespace bench {

// Monotonic milliseconds (<chrono> cannot be compiled with the CP932 execution character set).
inline double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A state at the default capacity, or with `rows` node and element rows when rows > 0 (and room
// for `faces` element faces when faces > 0), in the language asked for, its tables allocated;
// null, after a message, when they could not be.
inline std::unique_ptr<State> allocated_state(bool english, std::int32_t rows = 0, std::int32_t faces = 0) {
  auto st = std::make_unique<State>();
  st->english_ui = english;
  app::set_default_capacity(*st);
  if (rows > 0) st->app.node_ele_max = rows;
  if (faces > 0) st->app.men_max = -faces;
  app::Set_array(*st);
  if (!st->model.allocated) {
    std::fprintf(stderr, "the tables could not be allocated\n");
    return nullptr;
  }
  return st;
}

}  // namespace bench
