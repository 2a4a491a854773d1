// The NEi Nastran settings files: two variants of the install's nastran.ini kept in the work
// root's tolvanrix folder and named in the NEi Nastran command line, VSS for heat transfer and
// VSN for static runs.
#pragma once

#include <string>

struct State;

namespace solver {

// Prepares the settings files of the install folder in e_NEi; returns the VSS file's name
// (without folder), empty after a message when the folder name carries no version digits.
std::string auto_vss_hozon(State& st);

// Makes the settings files that are missing from pfolda (the install folder, or an ".ini" file)
// and returns the VSS file's full path.
std::string vssn_hozon(State& st, const std::string& pfolda);

}  // namespace solver
