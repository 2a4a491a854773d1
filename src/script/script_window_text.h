// The script window's text engine: reading and saving script files, line offsets, line
// numbers, the loop check made at load, re-indenting, the links between messages and lines,
// and the stop request and name-field colours that every run uses. The window's menus and
// handlers are in ui/script_window/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace script {

// Result of reading a script file for the editor: ok, or a message naming the file.
struct ScriptLoad {
  bool ok = false;
  std::string en, ja;  // why it was not read
};

// Longest line the editor takes (bytes); a longer line refuses the file.
constexpr std::size_t kEditorLineMaxBytes = 65536;

// Checks the bytes of a script file and splits them into lines (CR LF, LF or CR ends): the
// file must be CP932 text without a byte-order mark or NUL bytes, and without
// lines longer than kEditorLineMaxBytes (when limit_lines). `name` is used in the message.
ScriptLoad script_lines_from_bytes(const std::string& bytes, const std::string& name, std::vector<std::string>& lines,
                                   bool limit_lines = true);
// Reads a script file (at most kScriptMaxBytes) and checks it as above.
ScriptLoad read_script_file(State& st, const std::string& windows_path, std::vector<std::string>& lines,
                            bool limit_lines = true);

// Reads macro_file_now into the memo (one " " line appended), numbers it while numbers show,
// checks every line and pairs the loops. The memo and the name field stay as they were when the
// file is not read.
ScriptLoad Read_macrof(State& st);
// Asks whether the unsaved typing of the shown script may go for `en_action` / `ja_action`
// ("run?" / "実行します"): "The script <file> has unsaved changes. Discard them and <action>";
// true on Yes.
bool ask_discard_typing(State& st, const std::string& en_action, const std::string& ja_action);
// Shows slot k (1..6): its file read again; the slot menus and the file list follow. A file
// that is not read leaves the current file (macro_file_now) as it was.
ScriptLoad Kirikae_macro(State& st, int k);
// Rebuilds List_file from the registered slots, selecting line k-1.
void rebuild_file_list(State& st, int k);

// The bytes a save writes for the memo (lines 0..L, CR LF, prefixes and "@" dropped as the
// line-number state says, one empty line after a last "end").
std::string script_save_bytes(const State& st);
// Writes the memo to macro_file_now (beside and renamed over); false with a message naming
// the file when refused or not written, macro_changed then kept.
bool Save_macro(State& st);

// Line offsets of the memo in UTF-16 units (line breaks 2), one record more than lines.
void memo_macro_selset_form2(State& st);
// Selects line jx and makes it the current line (negative: the first line with text).
void memo_macro_focus(State& st, std::int32_t jx);
// The line holding UTF-16 offset `pos` of the memo (offsets rebuilt first).
std::int32_t line_of_offset(State& st, std::int32_t pos);
// Selects the message of script line j.
void Memo_pick(State& st, std::int32_t j);
// Follows message i of the message list to its file and line.
void list_click_i(State& st, std::int32_t i);
void list_click(State& st);

// The line-number state (the red caption of ghyouji) and its setter.
bool numbers_shown(const State& st);
void num_hyouji(State& st, bool on);
// Adds or removes the line-number prefixes from line j1 on, by the state.
void Auto_Num(State& st, std::int32_t j1);
// The prefix "0012| " of line j (the index with at least four digits).
std::string line_prefix(std::int32_t j);
// Length in bytes of a line-number prefix at the start of the line (0 when none).
std::size_t prefix_length(const std::string& line);

// Loop check of the memo at load; false after reporting the first fault.
bool loop_check(State& st, std::int32_t i);
// Nesting change of the tokenized line in script_items: levels it closes (before the line is
// written) and opens (after): loops and if lines with begin at items 3, 5, 7 or 9; the indenter
// also counts the node-move blocks.
struct BlockCounts {
  int close = 0, open = 0;
};
BlockCounts block_counts(const State& st, bool indenter);
// Indentation check and re-indent.
bool Auto_Indent_check(State& st);
void Auto_Indent(State& st);

// Colours of the line-number box and of the name field.
void edit9_blue(State& st);
void edit10check(State& st);
// The stop request (true) or the released look of the stop buttons at a run start (false).
void Teisi_Push(State& st, bool flag);
// The idle and pressed colours of the mode and line-number buttons of the colour scheme.
unsigned scheme_idle_colour(const State& st);
unsigned scheme_pressed_colour(const State& st);

// Window layout (script_window_layout.cpp).
void F2_Resize(State& st, std::int32_t nup);
void text_resize(State& st, std::int32_t dd);

}  // namespace script
