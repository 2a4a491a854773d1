// The whole program's assembly of a test state.
#include "app/table_allocation.h"
#include "support/sized_state.h"

std::unique_ptr<State> assemble_state() { return std::make_unique<State>(); }

void allocate_state_tables(State& st) { app::Set_array(st); }
