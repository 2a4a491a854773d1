/*
 * Lays out, projects and draws the global axes and the local axes of the cylindrical systems, and
 * switches between coordinate systems. Shapes are set up in model coordinates, turned and shifted
 * by jiku_make, then projected and drawn into the back buffer; men_make_jiku instead appends the
 * global axes to the face list with sort keys. The global and local triads share jiku_triad_tbl,
 * so each drawing has to run its own set-up first. zahyou_set changes the system in force and
 * redraws the model.
 */
#include "view/axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/coord_convert.h"
#include "core/settings_state.h"
#include "core/number_format.h"
#include "core/read_file.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "script/script_state.h"
#include "view/back_buffer.h"
#include "view/node_extremes.h"
#include "view/painting.h"
#include "view/projection.h"
#include "mesh/selection_passes.h"

namespace view {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

void set3(std::array<double, 6>& r, double x, double y, double z) { r[0] = x, r[1] = y, r[2] = z; }

// Writes triad rows 1-10 with axis length L, arrowhead length a and half-width w.
void triad_rows(core::ViewState& v, double L, double a, double w) {
  // Row 1 is the origin, rows 2 to 4 are the tips and rows 5 to 10 the barb ends in pairs: the tip
  // in row t has its barbs in rows 2t + 1 and 2t + 2. draw_axes finds them by that rule, so the
  // order must not change.
  auto& t = v.jiku_triad_tbl;
  set3(t[1], 0, 0, 0);
  set3(t[2], L, 0, 0), set3(t[3], 0, L, 0), set3(t[4], 0, 0, L);
  set3(t[5], L - a, -w, 0), set3(t[6], L - a, w, 0);
  set3(t[7], -w, L - a, 0), set3(t[8], w, L - a, 0);
  set3(t[9], 0, -w, L - a), set3(t[10], 0, w, L - a);
}

int main_width(const State& st) { return window_width(st); }
int main_height(const State& st) { return window_height(st); }

// A model point projected as the axis drawings project it, rounded halves to even.
gui::Point screen(const State& st, double x, double y, double z) {
  const ScreenPoint p = Kaiten_xyz(st, x, y, z);
  return {gui::pixel_round_even(p.x), gui::pixel_round_even(p.y)};
}

}  // namespace

// The button's pressed look is itself the setting; no separate flag is kept here.
bool axes_shown(const State& st) { return st.forms.form4.v_zahyou.bevel_outer == gui::bvLowered; }

// Must equal the number of entries men_make_jiku appends, 3T + 14 for T ticks: with T = 10 both
// give 44.
std::int32_t axis_entry_count(const State& st) { return axes_shown(st) ? (st.view.jiku_tick_count + 2) * 3 + 8 : 0; }

// Sets up the global triad and the tick table from the model's size, or from the window's when
// there are no nodes. It raises a scale that is zero, negative or not a number to 1e-10 in the
// settings themselves, because the scale is a divisor below.
void Jiku_shokika_0(State& st, const Extremes3* nodes) {
  auto& v = st.view;
  auto& scale = st.script.settings.kakudai_scale;
  if (!(scale > 1e-10)) scale = 1e-10;
  // Dividing by the scale keeps the head the same size on the screen at any zoom: a width of 800
  // and a scale of 2 give 10 model units, which is 20 pixels.
  const double a = main_width(st) / scale / 40.0;
  const double w = a * std::tan(v.kidou_step_tbl[5] / 2.0 * kDeg);
  double L;
  const auto& m = st.model;
  if (m.node_count >= 1) {
    // The largest of 0, every coordinate and every coordinate's negative half: from each axis's
    // extremes (taken on several threads for a large model), as -x / 2 falls as x rises.
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    if (nodes)
      nodes->onto(lo, hi);
    else
      node_extremes(m, m.node_count, 1, lo, hi);
    // With x from -10 to 4 and the other axes smaller, the candidates are 0, 4 and 10 / 2 = 5, so
    // big is 5 and L is 7. The positive side is thus overshot by at least 40 percent, while the
    // negative side counts only half.
    double big = 0.0;
    for (int k = 0; k < 3; ++k) big = std::max({big, hi[k], -lo[k] / 2.0});
    L = 1.4 * big;
  } else {
    L = std::min<double>(main_height(st), 0.9 * (main_width(st) - 100)) / std::max(scale, 0.01);
  }
  auto& t = v.jiku_triad_tbl;
  // The end points of the letter strokes, four rows for each axis: 11 to 14 for x, 15 to 18 for y,
  // 19 to 22 for z. They start one head length beyond the tip, so they move with both L and a.
  set3(t[11], L + a, -0.45 * a, 0), set3(t[12], L + 2 * a, 0.45 * a, 0);
  set3(t[13], L + a, 0.45 * a, 0), set3(t[14], L + 2 * a, -0.45 * a, 0);
  set3(t[15], 0, L + 1.5 * a, 0), set3(t[16], 0, L + a, 0);
  set3(t[17], 0.5 * a, L + 2 * a, 0), set3(t[18], -0.5 * a, L + 2 * a, 0);
  set3(t[19], 0, -0.45 * a, L + a), set3(t[20], 0, -0.45 * a, L + 1.9 * a);
  set3(t[21], 0, 0.45 * a, L + a), set3(t[22], 0, 0.45 * a, L + 1.9 * a);
  triad_rows(v, L, a, w);
  const std::int32_t N = core::kJikuTickCount;
  v.jiku_tick_count = N;
  // The last row used is N + 7, and row 0 stays unused, hence N + 8 rows. The table only grows.
  if (v.jiku_tbl.size() < std::size_t(N) + 8) v.jiku_tbl.resize(std::size_t(N) + 8);
  // Point j of a row: model x at j, y at 3 + j, z at 6 + j.
  auto put = [&v](std::int32_t r, int j, const std::array<double, 6>& p) {
    auto& row = v.jiku_tbl[std::size_t(r)];
    row[std::size_t(j)] = p[0], row[std::size_t(3 + j)] = p[1], row[std::size_t(6 + j)] = p[2];
  };
  // Rows 1 to N + 1 divide each axis into N equal pieces, from the origin in row 1 to the tip at
  // exactly L in row N + 1.
  for (std::int32_t r = 1; r <= N + 1; ++r) {
    const double d = L * (r - 1) / N;
    put(r, 0, {d, 0, 0}), put(r, 1, {0, d, 0}), put(r, 2, {0, 0, d});
  }
  // Behind the ticks come the two barb ends in rows N + 2 and N + 3 and the four letter points in
  // rows N + 4 to N + 7, copied from the triad rows of the same axis. For the y axis (j = 1) these
  // are triad rows 7, 8 and 15 to 18.
  for (int j = 0; j < 3; ++j) {
    put(N + 2, j, t[std::size_t(5 + 2 * j)]);
    put(N + 3, j, t[std::size_t(6 + 2 * j)]);
    for (int q = 0; q < 4; ++q) put(N + 4 + q, j, t[std::size_t(11 + 4 * j + q)]);
  }
  // With no shift and no turn this just carries the model points over into the placed columns 3 to
  // 5, which triad_on_screen reads.
  jiku_make(st, 1, 0, 0, 0, 0, 0, 0);
}

void size_axes_and_project(State& st) {
  auto& rs = st.script.settings;
  if (core::read_tuning().plain_drawing) {
    Jiku_shokika_0(st);
    Kaiten_no_Scale(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
    return;
  }
  // The projection first, taking the extremes of the model points that the axes' set-up needs on
  // its way (a pass over the rows of its own costs as much again); the set-up reads nothing it
  // writes but the scale that the set-up raises, raised here before it, and the axes are then
  // turned as the projection would have turned them.
  if (!(rs.kakudai_scale > 1e-10)) rs.kakudai_scale = 1e-10;
  {
    const ModelExtremesWanted extremes;
    Kaiten_no_Scale(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  }
  Extremes3 nodes;
  // When no extremes could be had from the projection, the null pointer makes the set-up take its
  // own pass over the nodes.
  Jiku_shokika_0(st, drag_model_extremes(st, nodes) ? &nodes : nullptr);
  // Has to follow the set-up, which has just rewritten the axis points that the earlier projection
  // saw.
  project_axes(st);
}

// Sizes the local triad from the step table: length in entry 1, head length in entry 4, full head
// angle in degrees in entry 5. It overwrites rows 1 to 10 of the global triad but leaves the
// letter rows alone.
void Jiku_shokika(State& st) {
  auto& v = st.view;
  const double L = v.kidou_step_tbl[1], a = v.kidou_step_tbl[4];
  triad_rows(v, L, a, a * std::tan(v.kidou_step_tbl[5] / 2.0 * kDeg));
  jiku_make(st, 1, 0, 0, 0, 0, 0, 0);
}

// Places the triad and the arc arrow at an origin with three angles in degrees. The triad keeps
// its model points in columns 0 to 2 and can be placed again and again, but the arc is turned in
// place and is therefore rebuilt on each call. The second argument is not used.
void jiku_make(State& st, std::int32_t, double x0, double y0, double z0, double rotx, double roty, double rotz) {
  auto& v = st.view;
  const double r1 = v.kidou_step_tbl[2], r2 = v.kidou_step_tbl[3];
  // 34 steps between 35 rows cover three quarters of a circle, about 7.94 degrees each.
  const double step = 270.0 / 34.0 * kDeg;
  auto& arc = v.entou_arc_tbl;
  for (int r = 1; r <= 35; ++r) {
    const double t = (r - 1) * step;
    arc[std::size_t(r)][0] = r1 * std::cos(t), arc[std::size_t(r)][1] = r1 * std::sin(t), arc[std::size_t(r)][2] = 0;
    arc[std::size_t(r)][5] = r2 * std::cos(t), arc[std::size_t(r)][6] = r2 * std::sin(t), arc[std::size_t(r)][7] = 0;
  }
  // Rows 36 and 37 form the arrowhead that follows the arc's end at 270 degrees. With r1 = 10 and
  // r2 = 20 the band there runs from y = -10 to -20, row 36 widens it to -8 and -22, and in row 37
  // both edges meet at the point (12, -15).
  arc[36][0] = 0, arc[36][1] = -0.8 * r1, arc[36][2] = 0;
  arc[36][5] = 0, arc[36][6] = -(r2 + 0.2 * r1), arc[36][7] = 0;
  for (const int g : {0, 5}) arc[37][std::size_t(g)] = r2 - 0.8 * r1, arc[37][std::size_t(g + 1)] = -(r1 + r2) / 2, arc[37][std::size_t(g + 2)] = 0;
  const double sa = std::sin(rotx * kDeg), ca = std::cos(rotx * kDeg), sb = std::sin(roty * kDeg), cb = std::cos(roty * kDeg),
               sc = std::sin(rotz * kDeg), cc = std::cos(rotz * kDeg);
  // Turns about the fixed x, y and z axes in that order and shifts last; another order gives
  // another position. With only rotz = 90, the point (1, 0, 0) goes to (0, -1, 0) before the
  // shift.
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
      // Source and target are the same row, which works because place takes its coordinates by
      // value.
      place(p[0], p[1], 0.0, p);
    }
}

// Appends the global axes behind the model's faces without changing face_count. On false nothing
// has been written, since the room in all the tables is checked before the first entry. The depths
// in columns 15 to 17 of jiku_tbl are only read here, so the axes must have been projected before.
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
    // The key falls as the depths of the two points rise: depths 3 and 5 give -16. A head's third
    // point does not count.
    m.sort_key[std::size_t(r)] = -2.0 * (depth(a, p) + depth(a, q));
  };
  // For T = 10, entries 1 to 10 of an axis are shaft pieces, and the eleventh is the head with tip
  // 11 and barbs 12 and 13.
  for (int a = 1; a <= 3; ++a)
    for (std::int32_t j = 1; j <= T + 1; ++j) entry(a, j, j + 1, j == T + 1 ? T + 3 : 0);
  // The same heads once more with the barbs exchanged, so that each exists in both directions of
  // rotation.
  for (int a = 1; a <= 3; ++a) entry(a, T + 1, T + 3, T + 2);
  entry(1, T + 4, T + 5, 0), entry(1, T + 6, T + 7, 0);
  entry(2, T + 4, T + 5, 0), entry(2, T + 4, T + 6, 0), entry(2, T + 4, T + 7, 0);
  entry(3, T + 4, T + 5, 0), entry(3, T + 6, T + 7, 0), entry(3, T + 4, T + 7, 0);
  return true;
}

namespace {

// The global triad projected, rows 1..22.
std::array<gui::Point, 23> triad_on_screen(State& st) {
  // Run anew for each drawing, as the local axes may have left their own sizes in the shared rows.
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

// The three axes of a triad from its screen rows 1..10, each in its colour: the shaft (in five
// pieces while dragging), the barbs (left out while dragging with filled heads) and the filled
// head.
void draw_axes(gui::Canvas& c, const core::ViewState& v, const gui::Point* s, bool drag) {
  for (int k = 0; k < 3; ++k) {
    const int t = k + 2;
    c.pen.color = v.axis_color[std::size_t(k)];
    const gui::Point tip = s[t], o = s[1], b1 = s[2 * t + 1], b2 = s[2 * t + 2];
    if (drag) {
      auto at = [&](double q) {
        // q runs from 0 at the tip to 1 at the origin, and each joint is rounded to a whole pixel.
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
}

// The global triad into the back buffer; while dragging each shaft is drawn in five pieces and
// a filled head replaces the barb lines.
void draw_triad(State& st, bool drag) {
  if (!axes_shown(st)) return;
  const auto s = triad_on_screen(st);
  gui::Canvas& c = back_buffer(st);
  const auto& v = st.view;
  c.pen.width = 1;
  draw_axes(c, v, s.data(), drag);
  letters(c, v, s);
}

}  // namespace

void Byouga_Jiku_0(State& st) { draw_triad(st, false); }
void Byouga_Jiku_0c(State& st) { draw_triad(st, true); }

// Draws the arc arrow and triad of each system in the chosen range, unless one of the first two
// coordinate menu items is checked. One set-up serves all the systems, because jiku_make leaves
// the triad's model points as they are.
void byouga_jiku_entou(State& st) {
  const auto& f1 = st.forms.form1_menus;
  if (f1.h_zahyou_1.checked || f1.h_zahyou_2.checked) return;
  Jiku_shokika(st);
  const auto& m = st.mesh;
  auto& v = st.view;
  gui::Canvas& c = back_buffer(st);
  c.pen.width = 1;
  const bool red = st.forms.form3.xjiku_combo.item_index == 1;
  const gui::Color edge = red ? core::RColor(255, 0, 0) : core::RColor(0, 0, 255);
  // Systems beyond the table (a count read from elsewhere) are not drawn.
  const std::int32_t last = std::min({m.cyl_sys_count[1], m.cyl_sys_count[3], std::int32_t(m.zahyou_table.size()) - 1});
  // The range is cut to what exists: a range of 2 to 9 with 5 systems and a table of 20 rows draws
  // 2 to 5. When the start lies above the end, nothing is drawn.
  for (std::int32_t i = std::max(m.cyl_sys_count[2], 1); i <= last; ++i) {
    const auto& z = m.zahyou_table[std::size_t(i)];
    jiku_make(st, i, z[1], z[2], z[3], z[4], z[5], z[6]);
    gui::Point in0{}, out0{};
    for (int j = 1; j <= 37; ++j) {
      const auto& a = v.entou_arc_tbl[std::size_t(j)];
      const gui::Point in = screen(st, a[0], a[1], a[2]), out = screen(st, a[5], a[6], a[7]);
      // The first row only supplies the starting edge; every later one closes a band piece with
      // the row before it. For j = 2 the value is 255 - 7 = 248, for j = 37 it is 0.
      if (j >= 2) {
        // From nearly white at 0 degrees to the full colour at the arrowhead.
        const int t = 255 - int(std::nearbyint((j - 1) / 36.0 * 255.0));
        c.brush.color = red ? core::RColor(255, t, t) : core::RColor(t, t, 255);
        c.pen.color = c.brush.color;
        // In this order the corners go round the piece; exchanging the last two would make its
        // sides cross.
        const gui::Point quad[4] = {in0, out0, out, in};
        c.polygon(quad);
        c.pen.color = edge;
        c.line(in0, in);
        c.line(out0, out);
      }
      in0 = in, out0 = out;
    }
    std::array<gui::Point, 11> s{};
    for (int r = 1; r <= 10; ++r) {
      const auto& row = v.jiku_triad_tbl[std::size_t(r)];
      s[std::size_t(r)] = screen(st, row[3], row[4], row[5]);
    }
    draw_axes(c, v, s.data(), false);  // no letters on a local triad
  }
  // The canvas is shared with the drawing that follows, so the last system's colours are not left
  // in it.
  c.brush.color = gui::kWhite;
  c.pen.color = gui::kBlack;
}

// The panel is brought up to date first, so it follows the number of systems even when the menu
// choice keeps the axes from being drawn.
void Byouga_Jiku(State& st) {
  st.forms.form1_view.j_panel.visible = st.mesh.cyl_sys_count[1] != 0;
  byouga_jiku_entou(st);
}

// Puts the range of shown systems in ascending order and writes it to its boxes. Entries 7 and 3
// become 3 and 7, and the combined box gets 7 if the current type is 11. The swap is made in the
// shared counts, so it also settles which systems byouga_jiku_entou draws.
void j_onof(State& st) {
  auto& f1 = st.forms.form1_coords;
  auto& c = st.mesh.cyl_sys_count;
  if (c[2] > c[3]) std::swap(c[2], c[3]);
  if (core::coord_type(st.mesh.coord_sys) == 11) f1.edit36.set_text(std::to_string(std::max(c[2], c[3])));
  f1.entou_small.set_text(std::to_string(c[2]));
  f1.Entou_Large.set_text(std::to_string(c[3]));
}

// Only the size of j counts. Choice 3 falls back to 2 while there are no cylindrical systems; a
// value outside 1 to 3 leaves all three items unchecked and the system unchanged, but the redraw
// still takes place.
void zahyou_set(State& st, std::int32_t j) {
  auto& f1 = st.forms;
  auto& ms = st.mesh;
  gui::MenuItem* items[3] = {&f1.form1_menus.h_zahyou_1, &f1.form1_menus.h_zahyou_2, &f1.form1_menus.h_zahyou_3};
  for (gui::MenuItem* it : items) it->checked = false;
  std::int32_t a = std::abs(j);
  if (ms.cyl_sys_count[1] == 0 && a == 3) a = 2;
  const gui::Color blue = core::RColor(0, 0, 255);
  if (a == 1 || a == 2 || a == 3) {
    items[a - 1]->checked = true;
    j_onof(st);
    ms.coord_sys[0] = a == 3 ? core::kCoordCylindrical : core::kCoordGlobal;
    f1.form1_view.j_panel.color = a == 3 ? blue : f1.form1_toprow.KI_panel_1.color;
  }
  core::call(st, st.settings.slots.zahyou_marc);
  auto& m = st.model;
  const auto& h = st.handlers;
  if (m.node_count >= 1) {
    // An existing selection is kept; only when no row is flagged are all of them flagged, so that
    // the redraw has something to show.
    auto flag_all_when_none = [](auto& table, std::int32_t n) {
      bool any = false;
      for (std::int32_t i = 1; i <= n && !any; ++i) any = table[std::size_t(i)][1] != 0;
      if (!any)
        for (std::int32_t i = 1; i <= n; ++i) table[std::size_t(i)][1] = 1;
    };
    if (std::abs(st.mesh.sel.disp_mode) < 11) {
      flag_all_when_none(m.node_flag, m.node_count);
    } else {
      flag_all_when_none(m.elem_flag, m.elem_count);
      // Has to follow the element flags, from which the node flags are derived.
      mesh::flag_element_nodes(st);
    }
    // With this button pressed and a handler installed, the handler does the drawing in place of
    // the usual projection and painting.
    if (f1.form1_params.nyuryoku_but.bevel_outer == gui::bvLowered && h.Byouga_nyuryoku != nullptr) {
      h.Byouga_nyuryoku(st);
    } else {
      project_current(st);
      byouga_x(st);
    }
  }
  auto& c = ms.cyl_sys_count;
  // A pressed button overrides the choice made above. The whole record of the range's higher
  // system replaces the current one: a range of 2 to 5 copies row 5 and shows "2-5". If that row
  // does not exist, only the type is set to cylindrical.
  if (f1.form1_filter.ent_hyouji.bevel_outer == gui::bvLowered && c[1] >= 1) {
    ms.coord_sys[0] = core::kCoordCylindrical;
    f1.form1_view.j_panel.color = blue;
    const std::int32_t k = std::max(c[2], c[3]);
    if (k >= 1 && std::size_t(k) < ms.zahyou_table.size()) ms.coord_sys = ms.zahyou_table[std::size_t(k)];
    f1.form1_coords.edit36.set_text(std::to_string(c[2]) + "-" + std::to_string(c[3]));
  }
  f1.form1_view.kyoyou_panel.color = f1.form1_view.j_panel.color;
}

}  // namespace view
