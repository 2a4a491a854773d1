// Where Linux puts a solver's program: on the PATH, under the names the install folders give its
// Windows executables (without ".exe") and then the names Linux packages and source builds give
// it. The install searches, the installed-solver test and the script's CalculiX version all take
// what this finds, after the fixed install folders have been looked at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Platform;

enum class SolverProgram { calculix, frontistr, elf, nisa, openfoam };

// The programs found, first name first, as the path boxes hold them (Z:\usr\bin\ccx); the same
// file is given once. Empty when none.
std::vector<std::string> solver_programs_on_path(SolverProgram s);
// The first of them; empty when none.
std::string solver_program_on_path(SolverProgram s);

// A path box names a solver program in place: an existing file that is a Windows program (".exe"
// or ".bat", any case) or a Linux program (executable, whatever its name).
bool names_program_file(const Platform& p, std::string_view box);
// Whether the box's file is a Linux program (executable).
bool names_linux_program(const Platform& p, std::string_view box);

// OpenFOAM has no install folder on Linux: its environment puts its programs on the PATH. The
// folder holding them (Z:\usr\bin) stands where the blueCFD folder would; empty when none.
std::string openfoam_folder_on_path();
// Whether the box names a folder that holds OpenFOAM's programs.
bool names_openfoam_folder(const Platform& p, std::string_view box);

// The names looked for, in their order.
const std::vector<std::string>& solver_program_names(SolverProgram s);

}  // namespace platform
