// The line loop that runs the script text of the script window's memo: goto and its landing
// line, end, quit, loop statements and the jump back at their loopend, script-file input one
// level deep, the end guard, and every other line handed to the command dispatchers.
#pragma once

#include "platform/files.h"

#include <cstdint>
#include <string>

struct State;

namespace script {

// Runs the memo's script text from its first line to its end statement, an error or a stop
// request. Returns the number of script lines processed (the first file's line count less 1,
// plus that of every further distinct file read).
std::int32_t Trace_memo(State& st);
// The node picture of the middle of a run that a command-line start owes (core::pay_owed_picture
// draws it), set aside by the run's end when its own fit redraws the whole model: then true.
bool leave_out_run_node_picture(State& st);

// The drawing interval of runs: the largest ticked item of the main window's interval menu, 5
// when none is ticked (an interval that is none of the menu's values was set).
std::int32_t Get_kankaku(const State& st);

// The goto statement of line i: writes the jump message and returns item 1 (the label)
// unchanged; an empty label gets the error message.
std::string set_jumpbuf(State& st, std::int32_t i);

// Loads a script file into the memo: every line of the file, then, when `append_blank`, one
// line holding a single blank, as the script editor does. Returns why the file could not be
// read (memo unchanged then): only regular files up to kScriptMaxBytes are read.
platform::ReadFailure load_script_into_memo(State& st, const std::string& windows_path, bool append_blank);

// No script or included file needs more: a run stops at its first message past line 9000.
constexpr std::int64_t kScriptMaxBytes = std::int64_t(16) << 20;

// Says, in the interface's language, why script file `windows_path` could not be read.
void say_script_unreadable(State& st, std::int32_t i, const std::string& windows_path, platform::ReadFailure why);

// Whether the script file exists.
bool script_file_exists(State& st, const std::string& windows_path);

}  // namespace script
