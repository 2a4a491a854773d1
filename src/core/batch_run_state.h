// The batch slot table and the run of a slot: the files of each slot's run, the batch files the
// run starter launches, and the marks of a run in progress. Shared by the solver folder (which
// writes, starts and follows the runs) and the folders that register decks or load results.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

// Columns of a slot row: 1 the input deck, 2 the first-stage result, 3 the thermal-stress deck,
// 4 its result, 5 a second FrontISTR result.
using batch_slot_rec = std::array<std::string, 6>;

// How the last run stage ended.
enum class RunOutcome : std::uint8_t {
  none,        // no stage run yet
  refused,     // the batch file check failed; nothing was started
  not_started, // the batch could not be started
  completed,   // the listing appeared and the batch ended
  no_listing,  // the batch ended without writing the listing
  stopped,     // the stop button or the time-out ended the wait
};

struct BatchRunState {
  // Rows 1..8 the batch slots, 10 the single run of the current model; row 9 unused.
  std::array<batch_slot_rec, 11> batch_slot_files{};
  // Batch-editing template per slot 1..10, and the batch file last written from it.
  std::array<std::string, 11> batch_make_slot_file{};
  std::array<std::string, 11> batch_slot_bat_file{};
  // Batch-editing template of the chosen solver (set by the solver command and the checks).
  std::string batch_make_file;

  // Written by the batch dispatcher, read by the run starter.
  std::string run_folder, run_bat_file, run_bat_rev_file;

  // 1 from the start of a run until its listing exists.
  bool calc_running = false;
  std::uint32_t run_start_tick = 0, run_end_tick = 0;
  std::int32_t run_stats = 0;  // milliseconds of the last reported stage
  std::array<std::int32_t, 2> batch_peak{};  // highest node number, highest node or element count
  std::int32_t run_node_count = 0;           // nodes of the deck read before the run

  // The process group of the running batch (0: none), how the last stage ended and the
  // longest a stage may run before its wait gives up (0: until the stop button). A solver that
  // hangs is stopped after a day unless the settings say otherwise.
  int run_group = 0;
  RunOutcome last_outcome = RunOutcome::none;
  static constexpr std::uint32_t kDefaultRunTimeoutMs = 24u * 60 * 60 * 1000;
  std::uint32_t run_timeout_ms = kDefaultRunTimeoutMs;
  // Modification stamp of the stage's result file before the stage started (-1: none), so
  // that a result the run did not write is not taken for its own.
  std::int64_t result_stamp_before = -1;
  // A stage was started since the start button was pressed (a start that ran nothing leaves the
  // windows it locked as they were).
  bool started_in_pass = false;
};

}  // namespace core
