// The main window's layout by window size: the admission of a resize, the placement of the tool
// panels, of the value boxes and build buttons, of the input-assistance box and the widths of
// the status-bar panels. Every routine recomputes from the current sizes and visibilities.
#pragma once

struct State;

namespace app {

// Adjusts a requested outer size (never refuses): minimums, the fixed size of the size text,
// the emergency button's place.
void FormCanResize(State& st, int& nw, int& nh);
// Runs after every size change: the resize layout and the top row.
void FormResize(State& st);
void Form1_resize_je(State& st);
// The language-dependent rows (view buttons, top command row, bottom panels) in the English or
// Japanese dress; the back buffer and the view centre follow the window in the view's own code.
void Form1_resize_lang(State& st);
// The tool panels of the main window (a routine of the filter bar's window in the original).
void Panel_56_set(State& st);
void edit_button_location(State& st);
void edit_box_place_length(State& st);
// After a resize that changes the picture's size: the picture drawn anew at that size.
void redraw_at_new_size(State& st);
// Attaches the layout to the main window's resize and to the re-layout slot of the messages.
void attach_main_layout(State& st);

}  // namespace app
