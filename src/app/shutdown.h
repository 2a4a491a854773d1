// Closing the main window: the confirmation, the clean-up of the work folder's temporary files
// and the user's own start and end batch files.
#pragma once

#include <string>
#include <vector>

struct State;

namespace app {

// Close event of the main window; can_close false refuses the close.
void FormClose(State& st, bool& can_close);
// True when a "*" in a value box says the settings must not be saved at exit.
bool mihozon_x(State& st);
// Starts batch_top.bat when present (never in the second task).
void Execute_Batch_top(State& st);
// Starts batch_end.bat when present (the caller leaves out the second task).
void Execute_Batch_end(State& st);
// Ends the start batch file and what it started, if it still runs.
void stop_user_batch(State& st);
// Deletes the fixed list of temporary solver and run files.
void Delete_temp(State& st);
// The files Delete_temp deletes, in order.
std::vector<std::string> temp_file_list(const State& st);

}  // namespace app
