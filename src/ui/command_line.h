// The command-line start: `tolvanrix DATA SCRIPT LIST` runs the script through start-up slot 1,
// saves the model under DATA and closes; every message also goes to the list file, and the
// first error ends the program. Also the file-name normalisers of command-line and picture names.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace ui {

// Reads the command-line arguments (AppState::args): list file, data file name, script.
void hikisuu_check(State& st);
// A file name as given on the command line to a full path; empty (after a message tied to line
// i when i >= 1) when it is refused.
std::string out_chok_inpout(State& st, std::int32_t i, const std::string& name);
// The same for picture names, which must end in .jpg or .jpeg (else empty, no message).
std::string out_chok_jpeg(State& st, std::int32_t i, const std::string& name);
// Saves the model of a command-line run under the data file name. An empty output plan writes
// nothing; entries whose writers are missing are reported as an error in the list file.
// Returns false when something could not be saved.
bool save_for_command_line(State& st);

}  // namespace ui
