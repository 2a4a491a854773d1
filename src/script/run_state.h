// State of script runs: the script slots of the script window, the run driver's marks, the
// interpreter's goto, if-block and loop tables, and the files read in a run.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace script {

// Number of loop levels of the interpreter.
constexpr int loop_level_count = 5;
// Deepest nesting of if blocks.
constexpr int if_depth_max = 30;
// Lines whose loop statement position is remembered (indices 0 .. eq_n_max).
constexpr int eq_n_max = 2000;
// Script files a run may read (the first file, every included file and every return).
constexpr int read_file_max = 200;

struct RunState {
  // Script slots of the script window: 1 the main script, 2 and 3 the continuous-run scripts,
  // 6 the post-processing script, 0 the main script of the last run.
  std::array<std::string, 11> macro_file;
  std::string macro_file_now;  // full path of the script shown in the memo
  std::int32_t macro_slot = 1; // slot last registered or switched to
  std::string macro_path;      // folder of the current script, no trailing separator
  bool macro_changed = false;  // the memo was edited since it was read or saved

  // Run driver.
  std::int32_t kari_mode = 0;                    // 1 for a provisional build
  std::int32_t atai_set_mode = 0;                // 1 from a value set to the next run
  std::array<std::int32_t, 2> quit_count{0, 1};  // quit lines met, quit target
  std::int32_t panel_lock = 0;                   // 1 while a run is in progress
  double kansuu = 0.0;                           // function uses of the run
  std::array<std::string, 2> build_time_text;    // start time of the build as hh:mm:ss
  std::uint32_t build_start_tick = 0;            // clock tick at the start of the build
  std::array<bool, 2> hozon_flag{false, false};  // rebuilt for saving; files of the run saved
  std::int32_t script_line_count = 0;            // lines processed by the last run (all slots)
  std::int32_t attr_combo_range0 = 1;            // attribute of the attribute combo (1..3)
  // Visibility of para_combo, Edit1..Edit10 and Button1 when the build controls were last hidden.
  std::array<bool, 12> build_ctl_saved{};
  // Which busy switch holds the window busy: [0] pal_visi, [1] bpal_visi. What both switch (the
  // Close item, the top menus, the view control window) is freed only when neither holds it.
  std::array<bool, 2> busy_held{};

  // Interpreter.
  bool skip_m = false;             // a goto is pending
  std::string jump_label = "aa";   // label of the pending goto, lowered
  std::int32_t read_file_count = 0;  // files read in the run (Vname of the message list)
  std::vector<std::int32_t> eq_n = std::vector<std::int32_t>(eq_n_max + 1);      // loop lines met
  std::int32_t current_line = 0;   // index of the line being run (for the editor's links)

  // If blocks, depth 1..30.
  std::int32_t if_depth = 0;
  std::array<std::uint8_t, if_depth_max + 1> if_open{};  // a block is open at the depth
  std::array<std::uint8_t, if_depth_max + 1> if_run{};   // the block's lines are run
  std::array<std::int32_t, if_depth_max + 1> if_line{};  // line that opened the block
  RunState() { if_run.fill(1); }

  // Loops 1..5. loop_state holds, for loop n: index at n-1, start at n+4, last index at n+9,
  // step at n+14 and offset (start - step * start) at n+19.
  std::array<std::string, loop_level_count + 1> loop_var_names;
  std::array<std::int32_t, 25> loop_state{};
  std::array<std::int32_t, loop_level_count + 1> loop_start_line{};
  std::array<std::int32_t, loop_level_count + 1> loop_pass{};
  std::array<std::uint8_t, 11> loop_active{};
  std::array<std::uint8_t, loop_level_count + 1> loop_var_is_hensuu{};
  std::array<std::int32_t, 6> loop_check_stack{};  // open loop numbers of the editor's loop check

  // Accessors of loop_state for loop n (1..5).
  std::int32_t& loop_index(int n) { return loop_state[n - 1]; }
  std::int32_t& loop_start(int n) { return loop_state[n + 4]; }
  std::int32_t& loop_last(int n) { return loop_state[n + 9]; }
  std::int32_t& loop_step(int n) { return loop_state[n + 14]; }
  std::int32_t& loop_offset(int n) { return loop_state[n + 19]; }
  // Sets the index of loop n from its pass count, in 64 bits: after the last pass of a loop that
  // ends at the top of the integer range the index would pass it, so it stays at the top.
  void index_from_pass(int n) {
    const std::int64_t v = std::int64_t(loop_start(n)) + loop_pass[std::size_t(n)] - 1;
    loop_index(n) = std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  }
  // Whether loop n has made all its passes (64 bits: the span may exceed the integer range).
  bool passes_done(int n) {
    return std::int64_t(loop_pass[std::size_t(n)]) > std::int64_t(loop_last(n)) - loop_start(n);
  }
  // Current value of loop n's variable: index times step plus offset, in 32-bit integers.
  std::int32_t loop_value(int n) const {
    return std::int32_t(std::uint32_t(loop_state[n - 1]) * std::uint32_t(loop_state[n + 14]) +
                        std::uint32_t(loop_state[n + 19]));
  }
  bool any_loop_active() const {
    for (int n = 1; n <= loop_level_count; ++n)
      if (loop_active[n]) return true;
    return false;
  }
};

}  // namespace script
