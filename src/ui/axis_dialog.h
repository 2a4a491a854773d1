// The axis and mark dialog: axis arrow length and head angle (kept per start-up slot), the arrow
// style, the X-axis colour and the size of the constraint marks.
#pragma once

#include <cstdint>

struct State;

namespace ui {

// -10 asks the applied arrow style; 100 stores the radio buttons (general mode only); 0 shows
// the style in the radio buttons. Other values answer false.
bool zen_set(State& st, std::int32_t kx);
// Colours the dialog for mode 0, 1 or 2 (-1: the mode combo's).
void form_set(State& st, std::int32_t kx);
// The X-axis colour of the dialog's combo, through the colour dialog's twin combo.
void jiku_color_5(State& st);
// Takes the arrow length and head angle into rows 1..5 and copies them to the current slot.
void Entou_scale_set(State& st);
// Set: sizes, constraint marks (5..50 wide, 15..120 degrees), axes rebuilt and redrawn.
void Panel3Click(State& st);
void Panel4Click(State& st);
// The main window's menu item that shows the dialog.
void jiku_hClick(State& st);

// Creation: captions by language, the two stacked groups, the client size.
void FormCreate_5(State& st);

void attach_axis_dialog(State& st);

}  // namespace ui
