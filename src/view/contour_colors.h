// The contour colour scale: blue through cyan and yellow to red between a minimum and a maximum.
#pragma once

#include "gui/canvas.h"

struct State;

namespace view {

// The most contour colours drawn: more would not fit the legend in any window.
inline constexpr int kMaxContourColours = 256;

// Colour of atai on the scale between amin and amax; blue when amax is not above amin.
gui::Color Color_x(double atai, double amin, double amax);
// The same between the contour minimum and maximum of the post panel.
gui::Color BColor_f(const State& st, double atai);
// Brush and pen in the colour of atai (filled bands without visible borders).
void BColor_p(const State& st, gui::Canvas& c, double atai);
// Pen for contour lines: black with "境界を黒く" ticked, else the colour of atai.
void BColor_pb(const State& st, gui::Canvas& c, double atai);

}  // namespace view
