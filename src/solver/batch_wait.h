// Running a batch file to its end on the one GUI thread: the batch runs in a process group of
// its own while the wait pumps window messages, so that the stop button stays alive and a stop
// or the run time-out ends the batch together with the programs it started.
#pragma once

struct State;

namespace platform {
struct BatchRun;
}

namespace solver {

enum class BatchWaitEnd { ended, stopped, timed_out, not_started };

// Starts `run` and waits for its end. A stop (stop_flag) or the run time-out ends the batch and
// sets stop_flag; runs.run_group names the group while it runs.
BatchWaitEnd run_batch_and_wait(State& st, const platform::BatchRun& run);

}  // namespace solver
