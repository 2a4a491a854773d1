// Whether the solver of a solver code is installed, from the program boxes of the solver
// settings panel.
#pragma once

struct State;

namespace solver {

// True when the solver of code k can be run; the CalculiX rows also count when their program
// name maps to an installed Linux program (ccx).
bool solver_ex_check(State& st, double k);

// The ELF and FrontISTR rows name an existing ".exe" file (E_ELF, E_Front).
bool elf_exe_check(State& st);
bool front_exe_check(State& st);

}  // namespace solver
