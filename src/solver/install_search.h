// The start-up search for installed solver programs: each search tests fixed candidate files or
// folders on the mapped drives (nothing is started or written) and fills the program boxes of
// the solver settings panel.
#pragma once

#include <cstdint>

struct State;

namespace solver {

// The NEi Nastran engine folder (always searched; a standard install replaces the setting).
void NEi_set(State& st);
// The FrontISTR program beside the program when E_Front names no file.
void Front_set(State& st);
// CalculiX rows 1 and 2 when their programs are missing, then their version codes.
void cal_set(State& st);
// A bConverged CalculiX for row 1.
void cal_set_bConv(State& st);
// The CalculiX program of row kx (1 or 2); kyousei searches even when the row's program exists.
// A forced search also takes a CalculiX program on the PATH, under its bare name.
void Cal_Set_SPooles(State& st, bool kyousei, std::int32_t kx);
// blueCFD and ELF: blue_set and elf_set search only when the configured one is missing.
void blue_set(State& st);
void blue_set_m(State& st);
void elf_set(State& st);
void elf_set_m(State& st);
// 64-bit Windows: sets the console combo and the bitness label.
bool pc64(State& st);
// Whether CalculiX row kx (1, 2, else either) uses an MKL or PARDISO build.
bool mkl_pardiso_check(State& st, std::int32_t kx);
// The start-up order: ELF, blueCFD, CalculiX, NEi Nastran, FrontISTR.
void detect_installed_solvers(State& st);

}  // namespace solver
