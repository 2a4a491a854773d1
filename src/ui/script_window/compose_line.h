// Composing script lines from the command picker and loading lines back into it and into the
// item row; the line-number box's jump.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace ui {

// The line the picker's word and boxes make: boxes 1..12 (a hidden box an empty item), 出力's
// item quoted, two or more trailing commas cut, then the items kept beyond box 12.
std::string compose_line(State& st);
// Composes, asks, checks and writes the line over the caret line (never adding a line).
void Add_Memo(State& st);
// The write button of the script window (TForm2.Button1Click).
void Form2_Button1Click(State& st);
// The caret line into the picker.
void memo_to_textbox(State& st);
// Line |j| into the item row.
void edit_sita_set(State& st, std::int32_t j);
// The line-number box: selects its line.
void Edit_NumClick(State& st);

}  // namespace ui

namespace ui {
// The file chooser of the file-input command (double click on box 1).
void Edit1DblClick(State& st);
}  // namespace ui
