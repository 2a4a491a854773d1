// The line tokenizer: one script line into the command word (item 0) and up to 20 items in
// script_items, with the shorthand forms of the variable and parameter commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace script {

// Stands for a + inside quoted text, so that it is not taken for a concatenation.
inline constexpr std::string_view plus_marker = "}${";
// Stands for a comma inside quoted text while the line is cut into items.
inline constexpr char comma_marker = '|';

// Working buffers of the tokenizer, kept between calls so that a line costs no allocation.
struct TokenizerState {
  std::string work;
  std::string rebuilt;
};

// Fills script_items, len_buf[0] and use_p from the line. i is the 0-based line index; a
// negative i cuts the line without the shorthand rewriting.
void Define_buf2x(State& st, std::int32_t i, const std::string& line);

// False (with a message for line i) when the line holds a typed plus marker before its comment.
bool Line_check(State& st, std::int32_t i, const std::string& line);

}  // namespace script
