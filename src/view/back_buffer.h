// The back buffer of the main window (core::ViewState::BakBMP): every picture of the view is
// painted into it and then shown. It is as wide as the main window and 47 pixels less high (the
// status bars' room), or the default picture size while the window has no size.
#pragma once

namespace gui {
class Canvas;
}
struct State;

namespace view {

// The back buffer at the current picture size (resized, and then white, when the size changed).
// Node marks the picture owes (core::ViewState::node_marks_owed) are painted first.
gui::Canvas& back_buffer(State& st);
// The same for a caller that paints the whole picture anew: what the old one owes is dropped.
gui::Canvas& fresh_back_buffer(State& st);
// Whether anyone sees the node marks as they are drawn: not in a command-line start without a
// display, unless the picture is being read (a saved picture holds them).
bool node_marks_seen(const State& st);
// Paints the node marks the picture owes, if any.
void settle_node_marks(State& st);
// Width and height of the picture: the main window's width and its height less 47 (at least 1),
// or the default size.
int picture_width(const State& st);
int picture_height(const State& st);
// The main window's outer width and height, or the picture's default size while it has none
// (the fits and the axis lengths measure the window, not the picture).
int window_width(const State& st);
int window_height(const State& st);
// The picture follows a new window size: the view centre (view_ofs_x, view_ofs_y) goes to half
// the window width + 10 and half the client height + the tool bar's height - the start-script
// panel's height + 20; the back buffer takes the new picture size when it is next painted.
void picture_follow_window(State& st);
// "Copies the back buffer to the window": the picture is complete; the window display copies it
// at its next repaint (core::ViewState::picture_serial counts the pictures shown).
void show_picture(State& st);

}  // namespace view
