// Vector display of the post-processing panel: one arrow per selected node along its vector
// (node_vec columns 1..3), the largest 40 pixels long, painted into the picture in the contour
// colours of their values; the arrows drawn are left in st.post.vector_arrows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/post_state.h"

struct State;

namespace post {

// Screen offset (x, y) of a model-space offset under the view's angles (degrees, about X, then
// Y, then Z) and scale (pixels per model unit): the linear part of the view projection.
struct ScreenMap {
  std::array<double, 3> x{}, y{};
  static ScreenMap of(double kaiten_x, double kaiten_y, double kaiten_z, double scale);
  double sx(const double* v) const { return x[0] * v[0] + x[1] * v[1] + x[2] * v[2]; }
  double sy(const double* v) const { return y[0] * v[0] + y[1] * v[1] + y[2] * v[2]; }
};

// The arrow of vector v starting at screen point (px, py), for arrow factor a = 40 / (M * scale)
// and head factor b = a / 2: the head takes the outer half and opens 30 degrees to each side.
VectorArrow arrow_for(std::int32_t node, double px, double py, const double* v, const ScreenMap& map, double a, double b);

// The vector display: display values of the current item, their colours, the largest value M
// in conter_para entry 9, and one arrow per selected node with a non-zero vector over the
// projected model, its axes and the legend. Nothing is drawn when M is 0.
void draw_velocity_vect(State& st);

}  // namespace post
