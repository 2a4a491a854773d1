// The script window's command picker: the command combo's word lists and abbreviations, the
// parameter boxes a word shows (mask, widths, group gaps and markers), the clicked-item marker,
// the vocabulary the write button accepts, and the one-line help texts of the status bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct State;
namespace gui {
class Edit;
}
namespace ui {
struct TForm2;
}

namespace script {

// Parameter box i (1..12) of the picker row.
gui::Edit* picker_box(ui::TForm2& f, int i);

// The twelve box flags of a mask: digit i (1..12) of the padded integer text.
std::string mask_digits(double kL);
// The mask of the first rule that matches the word (W as typed), or none; `elf` tells the ELF
// variant (rule 42) and `comment` the widened box 1 (rule 61).
struct BoxRule {
  double mask = 0;
  bool elf = false;
  bool comment = false;
};
std::optional<BoxRule> box_rule(const std::string& W);

// Applies the rule of the word in script_combo (nothing when none matches).
void Text_Box_set(State& st);
// Shows the boxes of mask kL and lays the picker row out; the status bar gets " " + buf.
void Text_Set(State& st, double kL, const std::string& buf);
// Colours and heights of the picker row.
void edit_white(State& st);
// A click on parameter box i (0: the item dots are only hidden).
void Check_write(State& st, std::int32_t i);
// The clicked-item marker for item |k|: k > 0 item-row style, k < 0 picker-row style.
void e_check_c(State& st, std::int32_t k);

// The Japanese list of the combo as the form defines it (77 items), and the pruning of it.
std::vector<std::string> japanese_command_list();
void Combo_refine(State& st);
// The English command list (45 items) in place of every item.
std::vector<std::string> english_command_list();
void Combo_replace(State& st);
// The word that the first abbreviation key in the text stands for (bytes, leftmost position,
// then the earlier row), or none.
std::optional<std::string> abbreviation(const std::string& text);
// The combo's change: typed text is expanded (Japanese interface); a word of the list is not.
void script_comboChange(State& st);
// A word picked: boxes, help link, parameter-figure name, colours.
void script_comboClick(State& st);

// True when the word belongs to the picker's vocabulary.
bool Input_Check(const std::string& buf_combo);

// The status-bar help text of a command word ("" when no row matches).
std::string help_text(const std::string& W);
// Horizontal places of the item dots under the ASCII commas of a help text (at most eight),
// limited to max_left.
std::vector<int> dot_positions(const std::string& text, int max_left);
// Shows the help text of Buf in the status bar and places the item dots.
void Panel_set_only(State& st, const std::string& Buf);
// The notes appended in the help window to a command's text.
std::string help_window_note(const std::string& W);
// The lines the help window's text area shows for the word Buf whose status text is S: the word
// (with a closing remark in brackets and the notes) and then one line for each sentence of S.
std::vector<std::string> help_window_lines(const std::string& Buf, std::string S);

}  // namespace script
