// Zoom, pan and the drawing interval: the six image buttons beside the picture, the re-projection
// and redraw after a view change, the drawing options of the main menu and the interval menu
// with its combo box.
#pragma once

#include <cstdint>

struct State;

namespace view {

void BitBtn1Click(State& st);      // zoom out
void BitBtn2Click(State& st);      // zoom in
void BitBtn_hidaClick(State& st);  // move left
void BitBtn_migiClick(State& st);  // move right
void BitBtn_ueueClick(State& st);  // move up
void BitBtn_sitaClick(State& st);  // move down

// Re-projects and redraws unless a run is in progress or there are no nodes.
void kakudai_Idou(State& st);
// The same without the guards, drawing the faces.
void kakudai_Idou_e(State& st);

// After a redraw, unless the object is drawn on zoom and move: the attribute panel's draw button
// shows released.
void ipanel_3_up(State& st);

// Ticks the item of k (none when k is not one of the eleven values) and shows k in the combo.
void kankaku_set(State& st, std::int32_t k);
// The combo's typed text: digits only tick the item of their value; any other text changes nothing.
void kankaku_set_c(State& st);

// The drawing options of the main menu.
void nbyougaClick(State& st);
void tbyougaClick(State& st);
void fbyougaClick(State& st);
void nbyougamClick(State& st);
void fbyougamClick(State& st);
// The "定型処理パネル" panel: re-applies the PrePost panel's layout of type 3 or more while that
// window is shown.
void teikei_setpClick(State& st);

// Attaches the buttons, menu items and combo of the main window and sets their start state.
void attach_view_controls(State& st);

}  // namespace view
