/*
 * Writes batch files, runs them while the windows stay responsive, and works out the paths and
 * drive letters such runs need. The wait shares stop_flag and the run group with the rest of the
 * program through State, and failures reach the windows through optional handlers.
 */
#include "core/batch_files.h"

#include <cstdint>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/command_handlers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gui/widgets.h"
#include "platform/batch.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace core {

namespace {
// The wait polls this often: the end of a run is noticed within a few milliseconds.
constexpr std::uint32_t kPollMs = 5;
}  // namespace

BatchWaitEnd run_batch_and_wait(State& st, const platform::BatchRun& run) {
  auto& runs = st.solver.runs;
  runs.run_group = platform::start_batch_group(st.plat, run);
  if (runs.run_group == 0) return BatchWaitEnd::not_started;
  const std::uint32_t started = st.plat.clock->now_ms();
  // The end is tested before the stop flag, so a batch that has already finished counts as ended
  // even when a stop was asked for.
  while (!platform::batch_group_ended(runs.run_group, nullptr)) {
    st.gui.process_messages_in_loop();
    // The unsigned difference stays right when the millisecond counter wraps: from 4294967290 to
    // 10 it gives 16.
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

std::string ktdir_path(const State& st) {
  return st.app.work_folder.substr(0, 2) + "\\TOLVATEMP\\ktdir.out";
}

void Delete_KTDir(State& st) { platform::delete_file(st.plat, ktdir_path(st)); }

std::string write_batch_text(State& st, const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  if (platform::write_file_atomic(st.plat, path, text)) return {};
  platform::delete_file(st.plat, path);
  const std::string en = "The batch file " + path + " could not be written.";
  const std::string ja = "バッチファイル " + path + " を書き込めませんでした。";
  const std::string& said = st.english_ui ? en : ja;
  if (const auto status = st.handlers.status_line) status(st, said);
  return said;
}

const char* const kWrapperFirstLine =
    R"w(@powershell -NoProfile -ExecutionPolicy Unrestricted "$s=[scriptblock]::create((gc \"%~f0\"|?{$_.readcount -gt 1})-join\"`n\");&$s" %*&goto:eof)w";

std::vector<std::string> history_wrapper_lines(const std::string& command, const std::string& history) {
  return {kWrapperFirstLine, command + " | tee-object -file " + history};
}

bool rireki_enable(State& st) {
  const std::string shell = st.app.work_folder.substr(0, 3) + "Windows\\SysWOW64\\WindowsPowerShell\\v1.0\\powershell.exe";
  if (st.app.work_folder.size() >= 3 && platform::file_exists(st.plat, shell)) return true;
  if (const auto greyed = st.handlers.history_unavailable) greyed(st);
  return false;
}

// The model must be non-empty and in lower case, as its first character is overwritten and the
// result compared with the lower-cased path. "D:\Run" with model "c:\run" gives 'd' if last_drive
// is at least 'd'.
char run_drive(const std::string& path, const std::string& model, char last_drive) {
  const std::string low = core::lower_ascii(path);
  std::string candidate = model;
  for (char x = 'c'; x <= last_drive; ++x) {
    candidate[0] = x;
    if (low == candidate) return x;
  }
  return 0;
}

}  // namespace core
