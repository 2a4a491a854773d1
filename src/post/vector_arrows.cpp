#include "post/vector_arrows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/view_state.h"
#include "gui/canvas.h"
#include "post/contour_range.h"
#include "post/value_dispatch.h"
#include "script/script_state.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/contour_colors.h"
#include "view/contour_legend.h"
#include "view/projection.h"

namespace post {

ScreenMap ScreenMap::of(double kaiten_x, double kaiten_y, double kaiten_z, double scale) {
  const double r = M_PI / 180.0;
  const double sa = std::sin(kaiten_x * r), ca = std::cos(kaiten_x * r);
  const double sb = std::sin(kaiten_y * r), cb = std::cos(kaiten_y * r);
  const double sc = std::sin(kaiten_z * r), cc = std::cos(kaiten_z * r);
  ScreenMap m;
  // The projection's steps on each model axis: x and y are mirrored and scaled, z scaled, then
  // turned about X, Y and Z.
  for (int k = 0; k < 3; ++k) {
    const double X = k == 0 ? -scale : 0, Y = k == 1 ? -scale : 0, Z = k == 2 ? scale : 0;
    const double y1 = Y * ca + Z * sa;
    const double z1 = -Y * sa + Z * ca;
    const double x2 = X * cb - z1 * sb;
    m.x[std::size_t(k)] = x2 * cc - y1 * sc;
    m.y[std::size_t(k)] = x2 * sc + y1 * cc;
  }
  return m;
}

VectorArrow arrow_for(std::int32_t node, double px, double py, const double* v, const ScreenMap& map, double a, double b) {
  const double t = std::tan(60.0 * 0.5 * M_PI / 180.0);
  const auto rnd = [](double d) { return std::int32_t(std::lround(d)); };
  VectorArrow w{};
  w.node = node;
  w.sx = rnd(px), w.sy = rnd(py);
  w.ex = rnd(px + a * map.sx(v)), w.ey = rnd(py + a * map.sy(v));
  const std::int32_t hx = rnd(px + (a - b) * map.sx(v)), hy = rnd(py + (a - b) * map.sy(v));
  const double dx = (w.ex - hx) * t, dy = (w.ey - hy) * t;
  w.w1x = rnd(hx - dy), w.w1y = rnd(hy + dx);
  w.w2x = rnd(hx + dy), w.w2y = rnd(hy - dx);
  return w;
}

void draw_velocity_vect(State& st) {
  auto& ps = st.post;
  auto& m = st.model;
  ps.vector_arrows.clear();
  // The picture is painted anew; with nothing to draw the window keeps the picture it shows.
  gui::Canvas& c = view::fresh_back_buffer(st);
  c.clear(gui::kWhite);
  n_atai_set(st, 11);
  // The first plot of a newly loaded result, whose boxes no one has set, takes the automatic
  // range, as its first contour does: the boxes' starting step 0 would give every arrow one colour.
  if (ps.conter_para[kRangePending] != 0) Define_Auto_Conter(st);
  define_color_step(st);
  double largest = 0;
  for (std::int32_t i = 1; i <= m.node_count; ++i) largest = std::max(largest, double(m.node_plot_value[std::size_t(i)]));
  ps.conter_para[9] = largest;
  const auto& view = st.script.settings;
  const double scale = view.kakudai_scale;
  if (largest > 0 && scale > 0) {
    ps.bunpu_drawn = 1;
    view::Kaiten_no_Scale(st, view.kaiten_x, view.kaiten_y, view.kaiten_z);
    view::Byouga_Jiku_0(st);
    const ScreenMap map = ScreenMap::of(view.kaiten_x, view.kaiten_y, view.kaiten_z, scale);
    const double a = 40.0 / (largest * scale), b = 20.0 / (largest * scale);
    for (std::int32_t i = 1; i <= m.node_count; ++i) {
      const auto r = std::size_t(i);
      if (!m.node_flag[r][1]) continue;
      const double* v = m.node_vec[r] + 1;
      // Every non-zero vector gets its arrow, one parallel to the x axis too.
      if (v[0] == 0 && v[1] == 0 && v[2] == 0) continue;
      const VectorArrow w = arrow_for(i, m.node_xyz[r][4], m.node_xyz[r][5], v, map, a, b);
      ps.vector_arrows.push_back(w);
      // The shaft, then the head from one wing over the tip to the other, in the value's colour.
      view::BColor_p(st, c, m.node_plot_value[r]);
      c.line({w.sx, w.sy}, {w.ex, w.ey});
      c.move_to(w.w1x, w.w1y);
      c.line_to(w.ex, w.ey);
      c.line_to(w.w2x, w.w2y);
    }
    view::Draw_conter_Scale(st, c, false);
    view::show_picture(st);
    // The picture holds arrows: a view change draws no contour bands in their place.
    st.view.contour_face_build = -1;
  }
  st.mesh.sel.disp_mode = std::abs(st.mesh.sel.disp_mode) % 10;
}

}  // namespace post
