// Script variables written by commands and loops: the processed node's coordinates (xsel,
// ysel, zsel), the copy source's (xmot, ymot, zmot), the copy number (kais) and the loop
// variables' values copied into script variables of the same name.
#pragma once

#include <cstdint>

struct State;

namespace script {

// xsel, ysel, zsel := coordinates of node index n (cylindrical r, theta, z in a cylindrical
// system); the variables are created when missing. i is the line index (its absolute value
// is stored as the origin).
void Set_hensuu_zah1(State& st, std::int32_t i, std::int32_t n);
// xmot, ymot, zmot := coordinates of node index n.
void Set_hensuu_zah2(State& st, std::int32_t i, std::int32_t n);
// kais := c.
void Set_hensuu_kai(State& st, std::int32_t i, std::int32_t c);

// Writes loop n's value into every script variable named like its loop variable.
void set_hensuu_to_futeisuu_k(State& st, int n);
// The same, and records in loop_var_is_hensuu whether such a variable exists.
void set_hensuu_to_futeisuu_c(State& st, int n);

}  // namespace script
