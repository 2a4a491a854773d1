// The solver script command (solver, set_solver, 計算ソフト): the solver code of the model, its
// options, the output file and batch slot the following output commands belong to, and the
// settings that follow from the chosen solver.
#pragma once

#include <cstdint>

struct State;

namespace solver {

void Define_Solver(State& st, std::int32_t i);
// The solver code of the current script and model.
double solver_code(const State& st);
// Extensions, highlighted row and captions that follow the solver radio button.
void solve_color_set(State& st);

}  // namespace solver
