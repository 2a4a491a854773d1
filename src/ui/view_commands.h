// View commands of the main window: the standard views and fitting of the display menu, the
// centre button, the node, node-number and element displays, the rotation, move and zoom steps
// with their arrow buttons, what is drawn after a zoom or move, the axis display buttons and the
// range of local cylindrical systems shown.
#pragma once

#include <cstdint>

struct State;

namespace ui {

// Step combos: 1 rotation (ComboBox8), 2 move (idou_combo), 3 zoom (kakudai_combo).
// A click takes the combo's number (at most 256) as the step; other text changes nothing.
void step_comboClick(State& st, int k);
// Shows the three steps in their combos (general format: 1.0 shows as "1").
void Kpanel_Set(State& st);
// Index of the last item equal to the step, 0 when none is.
int get_index(const State& st, int k);
void upper(State& st, int k);
void lower(State& st, int k);

// Standard views of the menu: 0 front, 1 side, 2 top.
void menu_standard_view(State& st, int k);
void AutoSize1Click(State& st);
void AutoFocus1Click(State& st);
void BitBtn_chuoClick(State& st);
// Node display (numbers off), node-number display, element display.
void node_hClick(State& st);
void node_h2Click(State& st);
void elem_hClick(State& st);
// What is drawn after a zoom or move: the index of ik_idou ticks nbyouga, tbyouga or fbyouga.
void ik_idouClick(State& st);
// The drawing while the mouse moves: m_idou's index ticks nbyougam or fbyougam.
void m_idouClick(State& st);
// Checks the menu items that mirror ik_idou and m_idou.
void idou_byouga_set(State& st);

// Range of local cylindrical systems: arrow buttons (which: 0 zahyou_1_ue, 1 zahyou_1_ue2,
// 2 zahyou_2_st, 3 zahyou_2_st2), the two combos, and the exchange and show.
void cyl_arrow(State& st, int which);
void entou_smallClick(State& st);
void Entou_LargeClick(State& st);

void Combo_menClick(State& st);

// Show mode of the third status bar: 1 always, 2 only while a script runs, 3 never.
void s_set(State& st, int j);
// Number of filter slots by the ticked item, from pane_6 down to Pane_1; 0 when none is ticked.
std::int32_t panel_set_num(const State& st);
// Brings the script window back on screen and shows the current line (line 1 when it was hidden).
void Macro_hClick(State& st);
// The message line: follows the latest message to its script line when it is linked to one.
void Edit11Click(State& st);
void Editt_click(State& st);
void data_Edit_comboClick(State& st);

void attach_view_commands(State& st);

}  // namespace ui
