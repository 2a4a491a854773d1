/*
 * Starts a batch as a process group and polls it until it ends, is stopped or runs out of time,
 * handling window messages between polls so that a handler can raise stop_flag.
 */
#include "solver/batch_wait.h"

#include <cstdint>

#include "core/solver_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "platform/batch.h"
#include "platform/platform.h"

namespace solver {

namespace {
// The wait polls this often: the end of a run is noticed within a few milliseconds.
constexpr std::uint32_t kPollMs = 5;
}  // namespace

BatchWaitEnd run_batch_and_wait(State& st, const platform::BatchRun& run) {
  auto& runs = st.solver.runs;
  runs.run_group = platform::start_batch_group(st.plat, run);
  if (runs.run_group == 0) return BatchWaitEnd::not_started;
  const std::uint32_t started = st.plat.clock->now_ms();
  while (!platform::batch_group_ended(runs.run_group, nullptr)) {
    st.gui.process_messages();
    // The unsigned difference stays right when the millisecond counter wraps: from 4294967290 to
    // 10 is 16 ms. A limit of 0 means none.
    const bool timed_out =
        runs.run_timeout_ms > 0 && std::uint32_t(st.plat.clock->now_ms() - started) >= runs.run_timeout_ms;
    if (st.stop_flag || timed_out) {
      platform::stop_batch_group(runs.run_group);
      runs.run_group = 0;
      st.stop_flag = true;
      return timed_out ? BatchWaitEnd::timed_out : BatchWaitEnd::stopped;
    }
    st.plat.clock->sleep_ms(kPollMs);
  }
  runs.run_group = 0;
  return BatchWaitEnd::ended;
}

}  // namespace solver
