// Output line templates: quoted texts and terms joined by "+", turned into the text of a deck
// line or a message; and the record-time freezing of the script names in such a template.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace output {

// Full evaluation: card field words, pieces, terms evaluated and formatted by their class.
// Empty after the "too long sentence" error (written for line i).
std::string buf_to_buf(State& st, std::int32_t i, const std::string& templ);
// The template with the quoted-plus marker turned back into "+" while the line has one.
std::string buf_to_buf_mama(const State& st, const std::string& s);
// The text without double quotes and ASCII blanks (full-width blanks stay).
std::string blunk(const std::string& s);

// The value of one plain name, formatted by its kind and wrapped in double quotes; a quoted
// piece comes back unchanged.
std::string henkan_naka(State& st, std::int32_t i, const std::string& term);
// Record-time freezing of a template: array indices named by variables become numbers, and a
// plain name standing between quoted pieces becomes its quoted value.
std::string henkan_buf2_card(State& st, std::int32_t i, const std::string& templ);
// An output-name expression to its text (text output lines).
std::string shutu_buf_to_buf(State& st, std::int32_t i, const std::string& text);

}  // namespace output
