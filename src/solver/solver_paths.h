// The solver settings panel's combo choices turned into the numeric choice table and the
// program path boxes of each solver row.
#pragma once

#include <string>

struct State;

namespace solver {

// Choices of the NEi Nastran, NISA, Abaqus, CalculiX and FrontISTR combos into solver_choice,
// the path boxes filled from it, then the row colours (solve_color_set).
void solve_set(State& st);

// The reverse, after the settings file was read: the stored choices back into the combos.
void solve_set_b(State& st);

// The own-program choice of the NEi Nastran and Abaqus combos: the text begins with "そ" (その他)
// or, in any case, with "ot" (Other).
bool own_program_text(const std::string& text);

}  // namespace solver
