#include "view/axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "script/script_state.h"
#include "view/back_buffer.h"
#include "view/projection.h"

namespace view {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

void set3(std::array<double, 6>& r, double x, double y, double z) { r[0] = x, r[1] = y, r[2] = z; }

// Writes triad rows 1-10 with axis length L, arrowhead length a and half-width w.
void triad_rows(core::ViewState& v, double L, double a, double w) {
  auto& t = v.jiku_triad_tbl;
  set3(t[1], 0, 0, 0);
  set3(t[2], L, 0, 0), set3(t[3], 0, L, 0), set3(t[4], 0, 0, L);
  set3(t[5], L - a, -w, 0), set3(t[6], L - a, w, 0);
  set3(t[7], -w, L - a, 0), set3(t[8], w, L - a, 0);
  set3(t[9], 0, -w, L - a), set3(t[10], 0, w, L - a);
}

int main_width(const State& st) { return picture_width(st); }
int main_height(const State& st) { return picture_height(st); }

// A model point projected as the axis drawings project it, rounded halves to even.
gui::Point screen(const State& st, double x, double y, double z) {
  const ScreenPoint p = Kaiten_xyz(st, x, y, z);
  return {gui::pixel_round_even(p.x), gui::pixel_round_even(p.y)};
}

}  // namespace

bool axes_shown(const State& st) { return st.forms.form4.v_zahyou.bevel_outer == gui::bvLowered; }

std::int32_t axis_entry_count(const State& st) { return axes_shown(st) ? (st.view.jiku_tick_count + 2) * 3 + 8 : 0; }

void Jiku_shokika_0(State& st) {
  auto& v = st.view;
  auto& scale = st.script.settings.kakudai_scale;
  if (!(scale > 1e-10)) scale = 1e-10;
  const double a = main_width(st) / scale / 40.0;
  const double w = a * std::tan(v.kidou_step_tbl[5] / 2.0 * kDeg);
  double L;
  const auto& m = st.model;
  if (m.node_count >= 1) {
    double big = 0.0;
    for (std::int32_t i = 1; i <= m.node_count; ++i) {
      const double* p = m.node_xyz[std::size_t(i)];
      for (int k = 1; k <= 3; ++k) big = std::max({big, p[k], -p[k] / 2.0});
    }
    L = 1.4 * big;
  } else {
    L = std::min<double>(main_height(st), 0.9 * (main_width(st) - 100)) / std::max(scale, 0.01);
  }
  auto& t = v.jiku_triad_tbl;
  set3(t[11], L + a, -0.45 * a, 0), set3(t[12], L + 2 * a, 0.45 * a, 0);
  set3(t[13], L + a, 0.45 * a, 0), set3(t[14], L + 2 * a, -0.45 * a, 0);
  set3(t[15], 0, L + 1.5 * a, 0), set3(t[16], 0, L + a, 0);
  set3(t[17], 0.5 * a, L + 2 * a, 0), set3(t[18], -0.5 * a, L + 2 * a, 0);
  set3(t[19], 0, -0.45 * a, L + a), set3(t[20], 0, -0.45 * a, L + 1.9 * a);
  set3(t[21], 0, 0.45 * a, L + a), set3(t[22], 0, 0.45 * a, L + 1.9 * a);
  triad_rows(v, L, a, w);
  const std::int32_t N = core::kJikuTickCount;
  v.jiku_tick_count = N;
  if (v.jiku_tbl.size() < std::size_t(N) + 8) v.jiku_tbl.resize(std::size_t(N) + 8);
  // Point j of a row: model x at j, y at 3 + j, z at 6 + j.
  auto put = [&v](std::int32_t r, int j, const std::array<double, 6>& p) {
    auto& row = v.jiku_tbl[std::size_t(r)];
    row[std::size_t(j)] = p[0], row[std::size_t(3 + j)] = p[1], row[std::size_t(6 + j)] = p[2];
  };
  for (std::int32_t r = 1; r <= N + 1; ++r) {
    const double d = L * (r - 1) / N;
    put(r, 0, {d, 0, 0}), put(r, 1, {0, d, 0}), put(r, 2, {0, 0, d});
  }
  for (int j = 0; j < 3; ++j) {
    put(N + 2, j, t[std::size_t(5 + 2 * j)]);
    put(N + 3, j, t[std::size_t(6 + 2 * j)]);
    for (int q = 0; q < 4; ++q) put(N + 4 + q, j, t[std::size_t(11 + 4 * j + q)]);
  }
  jiku_make(st, 1, 0, 0, 0, 0, 0, 0);
}

void Jiku_shokika(State& st) {
  auto& v = st.view;
  const double L = v.kidou_step_tbl[1], a = v.kidou_step_tbl[4];
  triad_rows(v, L, a, a * std::tan(v.kidou_step_tbl[5] / 2.0 * kDeg));
  jiku_make(st, 1, 0, 0, 0, 0, 0, 0);
}

void jiku_make(State& st, std::int32_t, double x0, double y0, double z0, double rotx, double roty, double rotz) {
  auto& v = st.view;
  const double r1 = v.kidou_step_tbl[2], r2 = v.kidou_step_tbl[3];
  const double step = 270.0 / 34.0 * kDeg;
  auto& arc = v.entou_arc_tbl;
  for (int r = 1; r <= 35; ++r) {
    const double t = (r - 1) * step;
    arc[std::size_t(r)][0] = r1 * std::cos(t), arc[std::size_t(r)][1] = r1 * std::sin(t), arc[std::size_t(r)][2] = 0;
    arc[std::size_t(r)][5] = r2 * std::cos(t), arc[std::size_t(r)][6] = r2 * std::sin(t), arc[std::size_t(r)][7] = 0;
  }
  arc[36][0] = 0, arc[36][1] = -0.8 * r1, arc[36][2] = 0;
  arc[36][5] = 0, arc[36][6] = -(r2 + 0.2 * r1), arc[36][7] = 0;
  for (const int g : {0, 5}) arc[37][std::size_t(g)] = r2 - 0.8 * r1, arc[37][std::size_t(g + 1)] = -(r1 + r2) / 2, arc[37][std::size_t(g + 2)] = 0;
  const double sa = std::sin(rotx * kDeg), ca = std::cos(rotx * kDeg), sb = std::sin(roty * kDeg), cb = std::cos(roty * kDeg),
               sc = std::sin(rotz * kDeg), cc = std::cos(rotz * kDeg);
  auto place = [&](double X, double Y, double Z, double* out) {
    const double y1 = Y * ca + Z * sa, z1 = -Y * sa + Z * ca;
    const double x2 = X * cb + z1 * sb, z2 = -X * sb + z1 * cb;
    out[0] = x2 * cc + y1 * sc + x0, out[1] = -x2 * sc + y1 * cc + y0, out[2] = z2 + z0;
  };
  for (int r = 1; r <= 22; ++r) {
    auto& row = v.jiku_triad_tbl[std::size_t(r)];
    place(row[0], row[1], row[2], &row[3]);
  }
  for (int r = 1; r <= 37; ++r)
    for (const int g : {0, 5}) {
      double* p = &arc[std::size_t(r)][std::size_t(g)];
      place(p[0], p[1], 0.0, p);
    }
}

bool men_make_jiku(State& st) {
  auto& v = st.view;
  auto& m = st.model;
  const std::int32_t T = v.jiku_tick_count;
  const std::int32_t base = m.face_count;
  const std::int32_t count = 3 * T + 14;
  std::int32_t room = std::abs(st.app.men_max);
  room = std::min<std::int32_t>({room, std::int32_t(m.face_list.rows()) - 1, std::int32_t(m.sort_key.size()) - 1,
                                 std::int32_t(m.sort_index.size()) - 1});
  if (base + count >= room || std::size_t(T) + 8 > v.jiku_tbl.size()) return false;
  std::int32_t r = base;
  auto depth = [&v](int a, std::int32_t p) { return v.jiku_tbl[std::size_t(p)][std::size_t(15 + a - 1)]; };
  auto entry = [&](int a, std::int32_t p, std::int32_t q, std::int32_t fourth) {
    std::int32_t* f = m.face_list[std::size_t(++r)];
    f[0] = r, f[1] = a, f[2] = p, f[3] = q;
    if (fourth != 0) f[4] = fourth;
    m.sort_key[std::size_t(r)] = -2.0 * (depth(a, p) + depth(a, q));
  };
  for (int a = 1; a <= 3; ++a)
    for (std::int32_t j = 1; j <= T + 1; ++j) entry(a, j, j + 1, j == T + 1 ? T + 3 : 0);
  for (int a = 1; a <= 3; ++a) entry(a, T + 1, T + 3, T + 2);
  entry(1, T + 4, T + 5, 0), entry(1, T + 6, T + 7, 0);
  entry(2, T + 4, T + 5, 0), entry(2, T + 4, T + 6, 0), entry(2, T + 4, T + 7, 0);
  entry(3, T + 4, T + 5, 0), entry(3, T + 6, T + 7, 0), entry(3, T + 4, T + 7, 0);
  return true;
}

namespace {

// The global triad projected, rows 1..22.
std::array<gui::Point, 23> triad_on_screen(State& st) {
  Jiku_shokika_0(st);
  std::array<gui::Point, 23> s{};
  for (int r = 1; r <= 22; ++r) {
    const auto& row = st.view.jiku_triad_tbl[std::size_t(r)];
    s[std::size_t(r)] = screen(st, row[3], row[4], row[5]);
  }
  return s;
}

void letters(gui::Canvas& c, const core::ViewState& v, const std::array<gui::Point, 23>& s) {
  c.pen.color = v.axis_color[0];
  c.line(s[11], s[12]), c.line(s[13], s[14]);
  c.pen.color = v.axis_color[1];
  c.line(s[15], s[16]), c.line(s[15], s[17]), c.line(s[15], s[18]);
  c.pen.color = v.axis_color[2];
  c.line(s[19], s[20]), c.line(s[21], s[22]);
  if (s[19].y > s[22].y)
    s[20].x < s[21].x ? c.line(s[20], s[21]) : c.line(s[22], s[19]);
  else
    s[20].x > s[21].x ? c.line(s[22], s[19]) : c.line(s[20], s[21]);
}

}  // namespace

namespace {

// The global triad into the back buffer; while dragging each shaft is drawn in five pieces and
// a filled head replaces the barb lines.
void draw_triad(State& st, bool drag) {
  if (!axes_shown(st)) return;
  const auto s = triad_on_screen(st);
  gui::Canvas& c = back_buffer(st);
  const auto& v = st.view;
  c.pen.width = 1;
  for (int k = 0; k < 3; ++k) {
    const int t = k + 2;
    c.pen.color = v.axis_color[std::size_t(k)];
    const gui::Point tip = s[std::size_t(t)], o = s[1], b1 = s[std::size_t(2 * t + 1)], b2 = s[std::size_t(2 * t + 2)];
    if (drag) {
      auto at = [&](double q) {
        return gui::Point{gui::pixel_round_even(tip.x * (1 - q) + o.x * q), gui::pixel_round_even(tip.y * (1 - q) + o.y * q)};
      };
      for (int j = 1; j <= 5; ++j) c.line(at((j - 1) / 5.0), at(j / 5.0));
    } else {
      c.line(o, tip);
    }
    if (!drag || !v.arrowheads_filled) {
      c.line(tip, b1);
      c.line(tip, b2);
    }
    if (v.arrowheads_filled) {
      c.brush.color = c.pen.color;
      const gui::Point head[3] = {tip, b1, b2};
      c.polygon(head);
    }
  }
  letters(c, v, s);
}

}  // namespace

void Byouga_Jiku_0(State& st) { draw_triad(st, false); }
void Byouga_Jiku_0c(State& st) { draw_triad(st, true); }

}  // namespace view
