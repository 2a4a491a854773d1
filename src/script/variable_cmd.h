// The variable command: defines a script variable or gives an existing one a new value; also the
// way other commands hand a result to the script (items 1 and 2 rewritten, negated line index).
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// Runs the current line (script_items) as a variable command. A negative i runs it silently:
// its messages are dropped, except the number-name and reserved-name messages.
void Set_hensuu(State& st, std::int32_t i);

// Provisional else-assignment of "if, cond, then, x=a, else, x=b": k is the item position of
// the word "else", p the 1-based position of "=" in the then-assignment item (item k-1). Sets the
// variable silently to the else value and returns the note for the if handler's message; an
// empty text when item k is not "else" or the else-assignment is refused.
std::string set_if_temp_hensuu(State& st, std::int32_t i, std::int32_t k, std::int32_t p);

// The stop-number operation: quit line j of a provisional build, shown in the script window's
// two digit boxes. Nothing happens while the user sees the script window (unless the run was
// started from a start-up slot).
void Set_quit(State& st, std::int32_t j);

// Shared by the statements of named values (variables, parameters, array elements):
// True when a value text ends with an operator ("*", "/", "+", "-", "^", ">") or its "(" and ")"
// are unbalanced.
bool has_dangling_operator(const std::string& value);
// Name, without folder and extension, of the script file in which a value was defined; empty
// for the main script.
struct def_place;
std::string def_place_file_name(const State& st, const def_place& where);

}  // namespace script
