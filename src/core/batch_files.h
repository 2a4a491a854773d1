// What the solver runs and the OpenFOAM runs share in running the system's batch files: the wait
// on a batch, the end-of-run listing ktdir.out, the batch text, the run-history wrapper's first
// line, the run drive and the PowerShell test of the run history.
#pragma once

#include <string>
#include <vector>

struct State;

namespace platform {
struct BatchRun;
}

namespace core {

// Running a batch file to its end on the one GUI thread: the batch runs in a process group of
// its own while the wait pumps window messages, so that the stop button stays alive and a stop
// or the run time-out ends the batch together with the programs it started.
enum class BatchWaitEnd { ended, stopped, timed_out, not_started };

// Starts `run` and waits for its end. A stop (stop_flag) or the run time-out ends the batch and
// sets stop_flag; runs.run_group names the group while it runs.
BatchWaitEnd run_batch_and_wait(State& st, const platform::BatchRun& run);

// The listing's path: the folder TOLVATEMP at the root of the work folder's drive.
std::string ktdir_path(const State& st);
// Deletes the listing before a stage starts.
void Delete_KTDir(State& st);

// Writes the batch lines (CR LF ends) to path; "" when written. A batch that could not be
// written is removed, so that an older one is never launched in its place, and the status line
// says so (status_line); the answer is that text, for the caller's message list.
std::string write_batch_text(State& st, const std::string& path, const std::vector<std::string>& lines);

// The PowerShell line that opens every logging wrapper.
extern const char* const kWrapperFirstLine;
// The two lines of a wrapper that runs `command` and copies its console output to `history`.
std::vector<std::string> history_wrapper_lines(const std::string& command, const std::string& history);

// True when PowerShell exists on the work folder's drive; otherwise the windows grey and
// disable the run-history group (history_unavailable).
bool rireki_enable(State& st);

// The letter of first_drive..last_drive for which `path`, lower-cased, equals `model` (a path on
// drive c) with that letter in place of c; 0 when there is none.
char run_drive(const std::string& path, const std::string& model, char last_drive);

}  // namespace core
