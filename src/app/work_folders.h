// The work-folder tree and the names of the positional settings files, fixed at start-up from
// the settings-location mode, the user, the interface language and the build.
#pragma once

#include <string>

struct State;

namespace app {

// Makes the work-folder tree and sets setting_file_stem[0] (first instance) and [1] (second task).
void init_file_set(State& st);
// The user name, cut before its first blank.
std::string CMM_GetUserName(const State& st);
// A ".ini" suffix for the current language and build: "_eng.ini" and then "_64.ini" replace the
// last four characters.
std::string henkan_f2f_eng64(const State& st, const std::string& buf);

}  // namespace app
