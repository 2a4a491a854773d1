// Expansion of a set-name item written as a quoted name expression ("nset_1", "temp_"+keta4)
// into the plain name that the set commands store and look up.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// The plain name that `text` (an item of line i) stands for: a text without quotes as it is, a
// single quoted text (nothing but blanks after its closing quote, no "+" outside the quotes) as
// the text between the quotes, any other joined form through the output-template expander. The
// tokenizer's escaped "+" comes back as "+". False after the error message of line i (an odd
// number of quotes, an empty text, a full-width "！" outside quotes, or no expander in this build).
bool set_buf_to_buf(State& st, std::int32_t i, const std::string& text, std::string& name);

// `text` of line i through an expander of the output folder (the output-template expander or
// the output-name expander); false after its error message, or when this build has none.
using Expander = std::string (*)(State&, std::int32_t, const std::string&);
bool expand_text(State& st, std::int32_t i, Expander expand, const std::string& text, std::string& out);

}  // namespace script
