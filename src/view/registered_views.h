// Registered views: the current angles, pan and scale kept under 30 numbers in 5 banks of 6
// buttons, and the highlight of the registration buttons.
#pragma once

#include <cstdint>

#include "view/picture_state.h"

struct State;

namespace view {

// The view that a registration stores: angles in degrees, pan in model units, scale in pixels
// per model unit.
struct ViewNow {
  double kaiten_x = 0, kaiten_y = 0, kaiten_z = 0;
  double idou_x = 0, idou_y = 0;
  double kakudai_scale = 1;
};

// The view as a table row: angles in thousandths of a degree reduced modulo 360,000 with the
// angle's sign, pan and scale in thousandths, each clamped to -9,999,999 .. 9,999,999.
view_row view_to_row(const ViewNow& v);
// Bank 1..5 highlighted in the view control window (1 when none is).
std::int32_t view_bank(const State& st);
// Stores the view as row 6 * (bank - 1) + k, k = 1..6. No dialog, no redraw.
void touroku_z(State& st, std::int32_t k, const ViewNow& v);
// Asks first; on Yes stores the view and updates the buttons.
void touroku_zz(State& st, std::int32_t k, const ViewNow& v);
// Highlights registration button k (0 none); -1 hides the six buttons.
void touroku_color_tr(State& st, std::int32_t k);

}  // namespace view
