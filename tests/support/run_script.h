// The shared fixture of script tests: runs a script text as the script window's build does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;

// Writes `text` as the script file of slot 1 (in a test folder), shows it in the script
// window's memo as the editor loads a file (one line holding a blank is appended, so a final
// "end" line runs), and runs it like the script window's run: reset, empty parameters, run,
// end steps. Returns the number of script lines processed.
std::int32_t run_script(State& st, const std::string& text);

// The same without the blank line the editor appends: the memo holds exactly `text`'s lines.
std::int32_t run_script_raw(State& st, const std::string& text);

// The folder of the scripts run_script writes (a run has set it), as a Linux path: where a
// script's file input finds the files a test puts beside it.
std::string script_folder(const State& st);

// The texts of the message list after a run.
std::vector<std::string> messages(const State& st);
// Whether some message of the list contains `part`.
bool has_message(const State& st, const std::string& part);

// Whether `said` is a reader's refusal as `expect` ("<place>: <what>", the place a file name and
// line, "b.inp line 2" or "b.inp 2行目") describes it: the error word first, then the what, and
// the text ending with the place.
bool is_refusal(const std::string& said, const std::string& expect);
// Whether some message of the list is such a refusal.
bool has_refusal(const State& st, const std::string& expect);
