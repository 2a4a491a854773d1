// The mouse on the main picture: one press-drag-release gesture turns the model, moves a result
// overlay (legend, extreme-value labels, data-file caption) or the parameter box, or moves a
// corner of the image copy window's crop rectangle; and the drag of the input-assistance box.
#pragma once

#include <cstdint>
#include <functional>

struct State;

namespace ui {

// What one gesture keeps between press, moves and release. A box's offset pair (its corner minus
// the press point) is a drag of that box exactly while the pair is not 0, 0.
struct MouseState {
  std::uint8_t drag_on = 0;
  int drag_x0 = 0, drag_y0 = 0;
  double kaiten_x_drag0 = 0, kaiten_y_drag0 = 0, kaiten_z_drag0 = 0;
  int legend_box_dx = 0, legend_box_dy = 0;
  int maxmin_box_dx = 0, maxmin_box_dy = 0;
  int label_box_dx = 0, label_box_dy = 0;
  int para_box_dx = 0, para_box_dy = 0;
  int clip_drag_state = 0, clip_drag_dx = 0, clip_drag_dy = 0;
  int edit_box_drag = 0;  // minus the press x on the input-assistance box while it is dragged
  // The input-assistance box's colour at rest (its slot's dark colour), given back at the release.
  std::uint32_t edit_box_rest = 0;
  // Places the input-assistance box by its placement combo (the window layout's routine).
  std::function<void()> place_edit_box;
};

// Whether a press at (X, Y) grabs the box: on or inside it and within 2 pixels of an edge.
bool grabs(int x, int y, int w, int h, int X, int Y);

void FormMouseDown(State& st, MouseState& ms, int X, int Y);
void FormMouseMove(State& st, MouseState& ms, int X, int Y);
void FormMouseUp(State& st, MouseState& ms);

// Raises angle j (1 x, 2 y, 3 z; 0 or less all three) to the next multiple of the rotation step,
// in hundredths of a degree.
void rak_refine(State& st, int j);
// Rebuilds the face list after a view change when the object is drawn on zoom and move.
void byouga_byouga(State& st);
// The frame preview of a drag: the frame lines and the axes turned with the current angles.
void Byouga_Frame_c(State& st);

// The input-assistance box: press (x in the box), move, release, apply and erase.
void mouse_down_min_max_mid(State& st, MouseState& ms, int X);
void Edit_boxMouseMove(State& st, MouseState& ms, int X);
void mouse_up_min_max_mid(State& st, MouseState& ms);
void f4_edit_setClick(State& st);
void Panel55Click(State& st);

// Attaches the main window's mouse events and the input-assistance box's handlers; the state
// lives as long as the handlers.
MouseState& attach_main_mouse(State& st, std::function<void()> place_edit_box);

}  // namespace ui
