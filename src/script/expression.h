// Numeric expressions of script items: the text is rewritten (index texts, function calls and
// the "^", "/", "*" operations get their own parentheses), then the innermost group is reduced
// to a number and written back as text until the flat remainder gives the value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct State;

namespace script {

// Bookkeeping of the evaluator: the nesting of calls (an index text, or a query that evaluates
// an item of its line, starts an evaluation inside another one), and the wrapped form of items
// met recently. The rewriting before the groups are reduced depends on the text alone when it
// holds no brackets, and a script's loops evaluate the same items over and over.
struct ExprState {
  static constexpr std::size_t kRecent = 64;       // remembered items
  static constexpr std::size_t kRecentBytes = 160;  // longest item remembered
  struct Recent {
    std::string item;     // the item as written
    std::string wrapped;  // the same after the rewriting and wrapping
  };
  std::int32_t depth = 0;  // evaluations in progress
  std::array<Recent, kRecent> recent;  // by a hash of the item
};

// Value of the item text `buf` of script line `i` (messages are attached to line i; a negative
// i reports an undefined name without a message). Empty or "*"-led items give 0.
double Buf_To_Float(State& st, std::int32_t i, const std::string& buf);

// Buf_To_Float rounded to the nearest integer, halves to the even neighbour (2.5 -> 2). A value
// beyond the 32-bit range is refused with an error that fails the run (the nearest end of the
// range is returned, for callers that go on until the run stops).
std::int32_t Buf_to_Int(State& st, std::int32_t i, const std::string& buf);

// False, with an error that fails the run, when `v` rounded to a whole number lies beyond the
// 32-bit range; `shown` names the value in the message. Not a number passes (it reads as 0).
bool int_in_range(State& st, std::int32_t i, double v, const std::string& shown);

// Rounds half away from zero (2.5 -> 3, -2.5 -> -3).
std::int32_t Roundoff(double x);

// `buf` with every call of a wrapped function ("sin(" ... "zze(") enclosed in one more pair of
// parentheses: sin(30)+1 -> (sin(30))+1. `i` is not used.
std::string Buf_To_Buf_Sin(std::int32_t i, const std::string& buf);

// The item as the groups will be reduced: after the function, leading-sign and operator
// wrapping (2+3*4 -> 2+(3*4), (1+2)*(3+4) -> (1+(2)*(3+4))). Index texts are left as written.
std::string wrapped_text(const std::string& buf);

}  // namespace script
