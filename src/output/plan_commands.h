// The recording commands of the output plan: text lines, output-file changes, digit formats and
// node constraints. They only record; the decks are written when the model is saved.
#pragma once

#include <cstdint>

struct State;

namespace output {

// False (after the message for line i) while no solver command has chosen an output file.
bool solver_defined(State& st, std::int32_t i);
// The common rule of the range-extending commands: false (after the message) while no solver
// command has run; otherwise the current file's range ends at this command's entry.
bool extend_range(State& st, std::int32_t i);

// output / 出力: one text line of the deck.
void Set_ShutuRyoku(State& st, std::int32_t i);
// change_f... / ファイ...変更: the following lines go to another deck.
void Set_ShutuRyoku_Henkou(State& st, std::int32_t i);
// format / 桁設定: digit widths of the deck fields from here on.
void Set_keta(State& st, std::int32_t i);
// disp... / 拘束...: constraint rows for the script-selected nodes.
void set_kousoku(State& st, std::int32_t i);
// Appends constraint rows with code xyz for the script-selected nodes; false (after the message
// for line i) when they would not fit the rows of node_vec.
bool set_kousoku_xyz(State& st, std::int32_t i, std::int32_t xyz);

}  // namespace output
