// Checks of the output commands: the element family of an element output, balanced quotes of a
// text line, and the rule that turns an output-file change into the next deck's name.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace output {

// True when the script-selected elements are of one family (by filled corner slots); otherwise
// reports for line i and answers false.
bool elem_type_check(State& st, std::int32_t i);
// True when buf has an even number of double quotes before its first "!" outside quotes;
// otherwise reports for line i and answers false.
bool bufcheck(State& st, std::int32_t i, const std::string& buf);
// The next deck's name from the current one and a recorded file-change line (the name followed
// by its three-character mode field).
std::string Change_output_name(const std::string& buf1, const std::string& buf2);

}  // namespace output
