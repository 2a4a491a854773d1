// The main window's script text panel (e_panel with its editor Memo_macro_2): the line numbering
// of the editor and the writing of its text without the numbers, or as an OpenFOAM controlDict
// with its start time switched. The script window's commands open and save through these.
#pragma once

#include <string>
#include <vector>

struct State;
namespace gui {
class StringList;
}

namespace ui {

// "0000| " for line index 0, "0042| " for 42; five digits and more are written whole.
std::string line_prefix(int index);
// A line that carries a number: a digit first and "| " as its fifth and sixth characters.
bool has_line_prefix(const std::string& line);
// The last line index that counts: the last line of at least `min_chars` characters, 10 when
// none counts (lines beyond the end read as empty).
int last_counting_line(const gui::StringList& lines, std::size_t min_chars);
// Numbers lines 0..last (non-empty lines count) or takes their numbers off; returns the
// character position of each line (two characters a line break, the first line at 1).
std::vector<int> number_lines(gui::StringList& lines, bool numbering_on);
// The file text of lines 0..last, each ending in CR LF, numbers dropped. Every non-empty line
// counts, so that a short last line (a closing "}") is written.
std::string text_without_numbers(const gui::StringList& lines);
// The controlDict text: as text_without_numbers, with an unindented startFrom line switched to
// startTime for a whole recalculation (latestTime otherwise). `changed` is the index of the
// line switched (-1 for none) and `new_line` its new text.
std::string controldict_text(const gui::StringList& lines, bool whole_recalculation, int& changed,
                             std::string& new_line);

// The panel's routines on the main window: numbering by the script window's line-number
// button (numbering on while its caption is red), not for a settings file (.ini).
void auto_num_2(State& st, const std::string& macro_file_2, bool numbering_on);
// Writes the editor's text to `path` (Windows path); false when it cannot be written, and the
// script then still counts as changed.
bool Save_macro_2(State& st, const std::string& path);
// Writes the editor's text as a controlDict to `path` (a trailing "*" dropped); the Retry
// button's white caption asks for a whole recalculation.
bool Save_macro_2Con(State& st, std::string path);

}  // namespace ui

namespace ui {

// The panel's list view (sweep data sets) or text view.
void List_renzoku_show(State& st, bool show);
// Shows or hides the panel through its menu item.
// True when the second editor's typing may go for `en_action` / `ja_action` ("exit?" /
// "終了します"): nothing typed since its text was loaded or saved, or Yes to the question.
bool may_drop_text_2(State& st, const std::string& en_action, const std::string& ja_action);
void macro_h2Click(State& st);
// Hides the panel.
void Button5Click(State& st);
// Opens a file (text view) or the chosen data set (list view).
void read_mac_2Click(State& st);
// Opens the data set of list_renzoku's item.
void open_data_set(State& st, int item);
// Shows the start-up settings file.
void Read_s_set(State& st);
// Reloads the text from macro_file_2.
void read_memo_2(State& st);
// Shows the case's controlDict.
void ControlDict_BClick(State& st);
// Save under a chosen name, and save over the file shown.
void BitBtn8Click(State& st);
void BitBtn3Click(State& st);
// Searches down (true) or up from the caret's line; the line offsets of the panel are rebuilt.
void e_panel_search(State& st, bool down);
// Selects the range given by Edit17 (line), Edit18 (column) and Edit19 (length).
void Panel24Click(State& st);
// Drag and resize of the panel (coordinates inside it).
void e_panelMouseDown(State& st, int x, int y);
void e_panelMouseMove(State& st, int x, int y);
void e_panelMouseUp(State& st);
// The continuous-run panel and the output menu's rule.
void renzokuClick(State& st);
void ren_check(State& st);
// The script window hands its file to the panel.
void trans_form1Click(State& st);
// Attaches the panel's handlers.
void attach_text_panel(State& st);

}  // namespace ui
