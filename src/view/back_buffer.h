// The back buffer of the main window (core::ViewState::BakBMP): every picture of the view is
// painted into it and then shown. It takes the main window's client size, or the default
// picture size while the window has none.
#pragma once

namespace gui {
class Canvas;
}
struct State;

namespace view {

// The back buffer at the current picture size (resized, and then white, when the size changed).
gui::Canvas& back_buffer(State& st);
// Width and height of the picture: the main window's client size, or the default size.
int picture_width(const State& st);
int picture_height(const State& st);
// "Copies the back buffer to the window": the picture is complete; the window display copies it
// at its next repaint (core::ViewState::picture_serial counts the pictures shown).
void show_picture(State& st);

}  // namespace view
