// The image copy window: the crop rectangle on the main picture, its arrow buttons and the red
// outline with its corner handles.
#pragma once

#include <array>
#include <cstdint>

struct State;

namespace gui {
class Canvas;
}

namespace view {

// Normalises the rectangle (first corner upper left) and clamps it to 1, 29, W - 2, H - 60 of
// the main window's client size; width and height follow.
void clip_normalise(std::array<std::int32_t, 6>& clip, int W, int H);
// Draws the back buffer onto the window with the rectangle's red outline and corner squares.
void draw_clip_rect(const std::array<std::int32_t, 6>& clip, const gui::Canvas& back, gui::Canvas& window);
// Normalises the rectangle, shows its six numbers in Edit1..Edit6 of the image copy window and
// has the main window draw it over the picture while the image copy window is shown.
void Edit_set(State& st);
// The corners typed in the window's corner edits, not yet taken, become the rectangle (then
// Edit_set); nothing when none are typed.
void take_typed_corners(State& st);
// Over the tool window the mouse redraws the rectangle: the typed one while corners are typed.
void redraw_clip_frame(State& st);
// The eight arrow buttons (by the name of the button), each followed by Edit_set.
void clip_arrow(State& st, int which);
// The window's buttons, menu (saves and copy of the main picture) and captions by language, and
// the main menu's item that shows and closes it.
void attach_image_copy(State& st);

}  // namespace view
