// The term evaluator: a flat text (no parentheses) is split at its operators into terms, each
// term is resolved (loop variable, number, built-in name, variable, parameter, array element)
// and the values are combined strictly from left to right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace script {

// Value of the flat text `buf` for script line i. An undefined name gives -123456789 and stops
// the run (with a message only when i >= 0).
double Buf_To_Float_2x(State& st, std::int32_t i, std::string_view buf);

// Shared by the evaluator's files.

// Reads a plain real: blanks at either end, an optional sign, digits with at most one point
// and an optional exponent, read with a point as decimal separator. False for anything else,
// and for a magnitude beyond the range of a double.
bool read_real(std::string_view s, double& v);

// Nearest 32-bit integer, halves to the even neighbour; beyond the range the nearest end of it,
// NaN gives 0.
std::int32_t round_half_even(double x);

// The general 15-digit text of v (as core::float_to_str writes it) into buf, without allocating,
// when v lies in the plain range and its shortest exact reading has at most 15 significant
// digits: rounding to 15 digits then gives that reading itself. Returns the length, or 0 when
// the value needs the full formatter.
std::size_t short_general_text(double v, char (&buf)[40]);

// True when t is exactly the general 15-digit text of its own value (digits with no leading or
// trailing zeros, at most 15 significant, within the plain range), so that reading it and
// writing the value back gives t again.
bool is_general_text(std::string_view t);

// A fault of the evaluator: the message (English or Japanese by the interface language) for
// line i, and the failure flags, which are set even for a negative i whose line lists nothing.
void eval_error(State& st, std::int32_t i, const std::string& en, const std::string& ja);

}  // namespace script
