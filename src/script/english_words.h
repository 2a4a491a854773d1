// English command words: the table that pairs the English command word of a command with its
// usual Japanese names, and the two conversions of a script to English words that read it (the
// comma form of every line, and the line-by-line form with re-indented loops and if blocks).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct State;

namespace script {

// One row of the translation table: the English word, two Japanese names (the second may be
// empty) and a spare text nothing reads.
struct HenkanRow {
  const char* english;
  const char* name1;
  const char* name2;
};

// The translation table, rows 1.. in order (index 0 is row 1).
std::span<const HenkanRow> henkan();
// Number of rows of the table.
std::int32_t henkanh();

// The English word that replaces `word` (rows tried in order, a replaced word compared again with
// later rows), or `word` itself. A row whose English word no dispatcher knows (an empty word,
// "connect") changes nothing, so that a converted line always runs.
std::string english_word(const std::string& word);

// The comma form of every line: item 0 converted, then items 1 to 13 each after a comma, and any
// later items that are not empty; quoted plus signs restored.
std::string henkan_line(State& st, std::int32_t i, const std::string& line);
// Converts every line of the script memo to the comma form (lines whose command word is shorter
// than 3 bytes stay).
void henkan_text(State& st);

// The English form of one line: the shorthand variable statement, the command words of item 0
// and of the command after an if's then/else, trailing commas cut, quoted plus signs restored.
std::string translate_english_buf(State& st, const std::string& buf_moto);
// Converts the lines of `lines` (indented by loop and if-begin level), leaving comments alone.
void translate_english_lines(State& st, std::vector<std::string>& lines);
// Converts the script memo in place.
void translate_english(State& st);

}  // namespace script
