// Recording of the output commands in the output plan: the dispatchers open the entry, check
// the plan's limits and choose the op code from the command word and its items; the output
// handler then fills in the rest. Nothing is written to a file while the script runs.
#pragma once

#include <cstdint>

struct State;

namespace script {

// Which table the command word came from: the op codes of some element forms and the fixed
// message texts differ.
enum class WordTable : std::uint8_t { English, Japanese };

// Output-file change (change_f..., ファイ...変更): op 7 entry and a text line.
void record_output_file_change(State& st, std::int32_t i);
// Digit format (format, 桁設定): op 5 entry, then the digit row of this use.
void record_digit_format(State& st, std::int32_t i);
// Text output (output, 出力): op 0 entry and a text line.
void record_text_output(State& st, std::int32_t i);
// Node or element card entry; the card handler sets the op code.
void record_card_entry(State& st, std::int32_t i, bool node_card);
// English node output (output...node): op 1 entry, within the description limit.
void record_english_node_output(State& st, std::int32_t i);
// English NISA element output (output...nisa): op 14 entry, within the description limit.
void record_english_nisa_output(State& st, std::int32_t i);
// Element output by the form word of item 1. False when an English line names no element form
// (the English dispatcher then goes on with its next rows); a Japanese line always ends here.
// w_is_if: the Japanese dispatcher's lowered word is "if" (the line came through an if form).
bool record_element_output(State& st, std::int32_t i, WordTable table, bool w_is_if = false);
// Japanese words ending in 出力. False when the word is none of the output words (the word is
// then not known to the Japanese table).
bool record_japanese_output_branch(State& st, std::int32_t i);

// Description limit of the plan: the capacity's number of output groups.
std::int32_t description_limit(const State& st);

}  // namespace script
