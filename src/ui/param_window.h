// The parameter window: its grids of the change entries' values, basic values and repeat
// settings, its layout, the value click that presents a parameter on the main window, its
// command buttons and toggles, the undo and redo of changed values, and the item-group tabs.
#pragma once

#include <string>

struct State;

namespace ui {

// Refills every grid from the entries and lays the window out.
void h_set(State& st);
void size_set(State& st);
void panel_set(State& st);
// Entry r (1..) is shown on the selected tab; in the fixed layout every entry keeps its row.
bool entry_shown(State& st, int r);
bool fixed_layout(State& st);

// A click on a value: row is the entry index - 1, column the item 0..9 (+100 from a value edit
// or the value grid).
void edit_click(State& st, int row, int column);
std::string henkan_set_ne(State& st, int kx, const std::string& text);

void form17color(State& st);
void modern_set(State& st, bool modern);
void kirikae(State& st);
void Form1_edit_to_form17(State& st);
void edit_edit_17(State& st);
// The stop button: any run or sweep stops.
void Teisi17Click(State& st);
void Repeat_setClick(State& st);
void Panel4Click_17(State& st);
void Panel6Click(State& st);
void pStyleClick(State& st);

// One step of the history of changed values: -1 undo, 1 redo.
void cancel_mp(State& st, int jpm);
// The history is forgotten (a provisional build, a start-up slot run, a run of the script).
void reset_history(State& st, bool disable_buttons);

// Item groups: the naming command, the tabs, membership and the tab change.
void set_koumoku(State& st, int i);
void koumoku_set(State& st);
bool cjyousuu_on(int j4, int kx);
void koumokuChange(State& st);

// Creation of the window and its events.
void FormCreate_17(State& st);
// Closing: the parameter list goes back to the picture alone, and the view is re-scaled.
void FormClose_17(State& st);
void attach_param_window(State& st);

}  // namespace ui
