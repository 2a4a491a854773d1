// The design values of the heat-exchanger module as its commands and writers read them: the
// header block of the design data (two of its slots live in the deck title record, where the
// title writer and the post readers find them), the tube group counts, the fin numbers of the
// last fin command and the script's named values.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace heatx {

// Slot 12 (r - 1) + (c - 1) of the header block (row r, column c).
double& qv(State& st, std::int32_t slot);
double qv(const State& st, std::int32_t slot);

// Tube group counts (pipes of rows 3 and 4).
std::int32_t& qui_grp_n(State& st, std::int32_t row);

// Whether design data read from a file are loaded; the one flag every part reads.
bool Qv_data_on(const State& st);
void set_Qv_data_on(State& st, bool on);

// The script value of a bare name as the writers read it (line index 0): a variable, a
// parameter, or one of the design values whose names end in "_qv_ovant"; 0 for a name the
// script does not know (the writers then treat the value as not set).
double script_value(State& st, const std::string& name);
// The same rounded to the nearest integer, halves to the even neighbour.
std::int32_t script_int(State& st, const std::string& name);

// Nearest integer, halves to the even neighbour, held within the 32-bit range.
std::int32_t nint(double v);

}  // namespace heatx
