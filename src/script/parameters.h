// The parameter command (const / para): named values that outlive the run reset, so that a
// rebuild can run the script again with values changed outside it.
#pragma once

#include <cstdint>

struct State;

namespace script {

// Runs the current line (script_items) as a parameter command; one confirmation or error.
void Set_jyousuu(State& st, std::int32_t i);

// Gives every parameter that has a reset-block entry of exactly its name the entry's value
// (the script's own value), before a parameter file is read.
void jyousuu_shokika_para(State& st);

}  // namespace script
