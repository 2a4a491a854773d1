// The colour dialog: theme list, the fifteen colour targets with their bars and edits, the
// brightness and contrast bars, the shading axis, reset, save and close, the X-axis colour and
// the start-panel design choices.
#pragma once

#include <cstdint>

struct State;

namespace gui {
class Panel;
}

namespace ui {

// The target panel whose colour starts at color_tbl entry `first` (1, 4, ..., 43).
gui::Panel& target_panel(State& st, int first);
// First entry of the selected target (the panel with bevel width 2 or more), 13 when none is.
int selected_target(State& st);

// Sets the bars and edits from the selected target.
void rgb_move(State& st);
// The edits become the reference colour of the brightness bar, which returns to 50.
void take_reference_colour(State& st);
// Raises every target (bevel width 1, black caption).
void panel_reset(State& st);
// Shows whether a shading axis is chosen.
void con_set(State& st);
// Makes a shading-related target the selected one and records the theme.
void Sell_set(State& st);
// The brightness bar scales the reference colour into the selected target.
void a_change(State& st);
// The X-axis colour choice of the dialog's combo.
void jiku_color(State& st);

// Handlers, for the driver and the display as for tests.
void color_ListBoxClick(State& st);
void target_click(State& st, int first);
void rgb_edit_change(State& st, int component);  // 0 red, 1 green, 2 blue
void rgb_bar_scroll(State& st, int component);
void akarusa_barScroll(State& st);
void con_barScroll(State& st);
void shade_xyzClick(State& st);
void Panel2Click(State& st);
void Panel5Click(State& st);
void shutClick(State& st);
void ComboBox4Click(State& st);
// The main window's theme combo shows theme (index and text) as the program sets it: no event.
void show_theme_item(State& st, int theme);
void color_pClick(State& st);
void FormShow_3(State& st);
void FormClose_3(State& st);

// Creation of the dialog (texts, items, handlers) and of the main window's theme combo.
void attach_colour_dialog(State& st);

}  // namespace ui
