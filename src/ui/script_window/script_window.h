// The script window (TForm2): creation and captions, registered slots and files, run modes
// and run controls, the editor's handlers, the style dialog and panel dragging. The text engine
// it rests on (reading, saving, offsets, numbers, loop check, links) is script/script_window_text.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gui/widgets.h"

struct State;

namespace ui {

// Creation of the window (captions of the interface language, fixed tops, defaults) and the
// attachment of its handlers; called once, after the main window is created.
void FormCreate_2(State& st);
void attach_script_window(State& st);
// Every showing of the window.
void FormShow_2(State& st);
// Closing (hides the window).
void FormClose_2(State& st);

// A row of the window's caption tables: control name, its Japanese and its English text.
struct CaptionRow {
  const char* name;
  const char* ja;
  const char* en;
};
// The captions of the window's panels, labels and menu items, and the texts of its boxes.
std::span<const CaptionRow> script_window_captions();
std::span<const CaptionRow> script_window_box_texts();

// The light closing colour of the colour scheme chosen in the main window.
gui::Color Close_color(const State& st);
// Clears the number ranges of the selection filter bar's slots 1 to 5 of node or element numbers.
void Edit_max_set(State& st);
// True when the memo holds a script (more than four lines); else a message and false.
bool keikoku_jikkou_read_para(State& st);

// Run mode: 1 single, 3 continuous, 6 slot 6, -1 single unless continuous was chosen last.
// Single mode shows slot 1's file; show_slot_one false sets the mode and leaves the text shown.
void Renzoku_c(State& st, std::int32_t ren, bool show_slot_one = true);
// True when single mode may show slot 1's file in place of the one shown: nothing else shown,
// nothing unsaved, or Yes to the question whether to discard the typing.
bool single_mode_may_show_slot_one(State& st);
// Paints the three mode buttons from the colour scheme.
void form2color(State& st);
// True while continuous mode was the last of single and continuous chosen.
bool continuous_memory(const State& st);

// Registers a file chosen in the open dialog into slot k (1..6) and shows it.
// Asks whether the unsaved edits of the shown script may go for the file `chosen`; true on Yes.
bool discard_edits_for(State& st, const std::string& chosen);
// True when the script text may be replaced by `incoming`: nothing unsaved, or Yes to the question.
bool may_replace_text(State& st, const std::string& incoming);
void touroku_macro(State& st, int k);
// Unregisters slot k and shows another slot; all: the slot menus and lists only.
void Sakujyo_macro(State& st, int k);
void Sakujyo_macro_all(State& st);
// The Save button, overwrite, save under a new name and the two templates.
void Macro_Save_Keikoku(State& st);
void Save2Click(State& st);
void Save1Click(State& st);
void new_template(State& st, bool post);
// Clicks on the registered-file list and on the used-file list.
void List_fileClick(State& st);
void List_Shori_FileClick(State& st);

// Run command, stop and emergency stop.
void Trace_drawClick(State& st);
void teisiClick(State& st);
void kinkyuu_panel_4Click(State& st);
void quit_comboChange(State& st);

// Editor handlers.
void memo_macroMouseDown(State& st);
void memo_macroChange(State& st);
void line_numbers_click(State& st, bool on);
void a_indentClick(State& st);
void sel_allClick(State& st);
// Copy and paste of the memo's selection (UTF-16 units) through the clipboard.
void copy_click(State& st);
void paste_click(State& st);

// Style dialog and dragging.
void set_style(State& st, bool horizontal);
void style_pClick(State& st);
void Style_Set_MClick(State& st);
void CLOSE_STYLEClick(State& st);
void FormCanResize(State& st, int& width, int& height);
void FormMouseDown(State& st, int x, int y);
void FormMouseMove(State& st, int x, int y);
void FormMouseUp(State& st);
void font_size_click(State& st, int size);

// The command picker at creation (its list, pruned; the boxes), and the handlers of the picker
// row, the search and replace controls and the English conversions.
void picker_create(State& st);
void attach_picker(State& st);
// The status-bar help of a command word and, while the script help is ticked, its text in the
// help window's text area (the help window's command list calls it).
void Panel_set(State& st, const std::string& Buf);
// A click on parameter box i (1..12).
void picker_box_click(State& st, int i);
// A double click on a script line: the line into the picker, the help window following it.
void memo_macroDblClick(State& st);
void translate_engClick(State& st);
void transporttoEnglish1Click(State& st);

// Geometry of the main window's solver settings panel, set once at creation.
void apanel2_set(State& st);

}  // namespace ui
