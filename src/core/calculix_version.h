// The CalculiX version code read from the program paths of the two CalculiX rows of the
// solver settings panel.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace core {

// The version code of CalculiX row jj (1: E_CAL, 2: E_Spooles) whose program path is s, as that
// box shows it: 2.6 .. 2.13 from the path, -2.8 or -2.9 for a bare "28" or "29" outside a ccx
// name, the version of a bConverged install's start-up file, 0 when nothing is recognised. The
// solver panel shows it in the row's version box (calculix_version_shown).
double calc_2_8_check(State& st, std::int32_t jj, const std::string& s);

// The same code without showing it; from_startup_file tells whether a bConverged start-up file
// gave it. A Linux program whose path names no version gives the version its file names.
double calculix_version_code(State& st, const std::string& s, bool* from_startup_file = nullptr);

// The version named in the first 12 lines of a CalculiX start-up command file; 1 when none.
double Input_type_cmtstartup(State& st, const std::string& path);

}  // namespace core
