/*
 * Assembles a state and sets its capacity figures before the allocation that depends on them.
 */
#include "support/sized_state.h"

#include "core/app_state.h"
#include "gui/widgets.h"
#include "platform/platform.h"

std::unique_ptr<State> make_sized_state(int capacity, bool english) {
  auto st = assemble_state();
  st->plat.clock = std::make_unique<platform::ManualClock>();
  st->english_ui = english;
  st->app.node_ele_max = capacity;
  st->app.node_num_max = capacity * 3;
  st->app.node_ele_dat = capacity;
  st->app.elem_men_max = capacity;
  st->app.node_ele_set = 20;
  st->app.node_ele_out = 20;
  // Stored negative: a capacity of 2000 gives -8000.
  st->app.men_max = -4 * capacity;
  allocate_state_tables(*st);
  // Cleared last, since the allocation may pump.
  st->gui.pumps = 0;
  return st;
}
