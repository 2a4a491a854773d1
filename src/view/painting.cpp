#include "view/painting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/wait.h"
#include "platform/platform.h"
#include "core/model_tables.h"
#include "core/command_handlers.h"
#include "core/number_format.h"
#include "core/parallel.h"
#include "core/read_file.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/sort_helpers.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm3.h"
#include "forms/TForm6.h"
#include "forms/forms.h"
#include "mesh/selection_passes.h"
#include "script/busy_state.h"
#include "script/script_state.h"
#include "view/contour_sequence.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/contour_legend.h"
#include "view/face_list.h"
#include "view/frames.h"
#include "view/node_extremes.h"
#include "view/nodes.h"
#include "view/arrows.h"
#include "view/projection.h"
#include "view/strip_painter.h"
#include "view/zoom.h"

namespace view {

namespace {

std::int32_t N(double x) { return std::int32_t(std::nearbyint(x)); }  // halves to even

// The projected points of corners 1, 2 and 4 and the normal of their plane.
struct Normal {
  double nx, ny, nz, L;
};
Normal normal_of(const State& st, std::int32_t f) {
  const auto& m = st.model;
  const std::int32_t* r = m.face_list[std::size_t(f)];
  const double* p1 = m.node_xyz[std::size_t(r[1])];
  const double* p2 = m.node_xyz[std::size_t(r[2])];
  const double* p4 = m.node_xyz[std::size_t(r[4])];
  const double dx2 = p2[4] - p1[4], dy2 = p2[5] - p1[5], dz2 = p2[6] - p1[6];
  const double dx4 = p4[4] - p1[4], dy4 = p4[5] - p1[5], dz4 = p4[6] - p1[6];
  Normal n{dy2 * dz4 - dy4 * dz2, dz2 * dx4 - dz4 * dx2, dx2 * dy4 - dy2 * dx4, 0};
  n.L = std::sqrt(std::max(n.nx * n.nx + n.ny * n.ny + n.nz * n.nz, 1e-40));
  return n;
}

enum class Axis { x, y, z };

double akarusa(const State& st, std::int32_t ii, Axis axis) {
  const double c = st.view.con_bar;
  double base, gain;
  if (axis == Axis::z) {
    const double k = (c / 50 - 1) * 0.7 + 1;
    base = 0.6 * (1 - k) + 0.15, gain = 1.3 * k;
  } else {
    const double k = (c / 40 - 1) * 0.9 + 1;
    base = 0.5 * k - 0.2 * (1 - k) + 0.75, gain = 1.3 * k;
  }
  const Normal n = normal_of(st, std::abs(ii));
  double v;
  if (ii < 0) {
    const double na = axis == Axis::x ? n.nx : axis == Axis::y ? n.ny : n.nz;
    v = std::max(base - gain * na / n.L, 0.24);
    if (n.nz > 0) v = st.view.shell_ura_akarusa;
  } else if (axis == Axis::x) {
    v = std::max(base - gain * n.nx / n.L, 0.1);
  } else if (axis == Axis::y) {
    v = std::max(base + gain * n.ny / n.L, 0.1);
  } else {
    v = std::max(base + gain * n.nz / n.L, 0.15);
  }
  return std::min(v, 1.0);
}

}  // namespace

void stable_depth_sort(State& st, std::int32_t n) {
  auto& m = st.model;
  std::int32_t* first = &m.sort_index[1];
  const double* key = &m.sort_key[0];
  // A key that is not a number (a node at NaN) sorts as the nearest face, so the order stays a
  // strict one.
  auto k = [key](std::int32_t a) { return std::isnan(key[a]) ? HUGE_VAL : key[a]; };
  const auto before = [&k](std::int32_t a, std::int32_t b) { return k(a) < k(b); };
  const std::size_t count = std::size_t(std::max(n, 0));
  const std::size_t parts = core::read_tuning().plain_drawing ? 1 : core::worker_count(count, 16384);
  if (parts <= 1) return std::stable_sort(first, first + count, before);
  // A stable order of a strict one is the only one: pieces sorted side by side, then merged two
  // by two (of equal keys the earlier piece's first), give what one sort gives. The merges go
  // to and fro between the list and a buffer kept for the next picture.
  std::vector<std::size_t> cut(parts + 1);
  for (std::size_t p = 0; p <= parts; ++p) cut[p] = count * p / parts;
  core::run_pieces(parts, [&](std::size_t p) { std::stable_sort(first + cut[p], first + cut[p + 1], before); });
  static thread_local std::vector<std::int32_t> buffer;
  if (buffer.size() < count) buffer.resize(count);
  std::int32_t* from = first;
  std::int32_t* to = buffer.data();
  for (std::size_t width = 1; width < parts; width *= 2) {
    const std::size_t merges = (parts + 2 * width - 1) / (2 * width);
    core::run_pieces(merges, [&](std::size_t j) {
      const std::size_t a = cut[2 * j * width], b = cut[std::min(2 * j * width + width, parts)],
                        e = cut[std::min(2 * j * width + 2 * width, parts)];
      std::merge(from + a, from + b, from + b, from + e, to + a, before);
    });
    std::swap(from, to);
  }
  if (from != first) std::copy(from, from + count, first);
}

namespace {

// The smallest and largest node depth from `lo` and `hi` on, as one loop in row order keeps them
// (std::min and std::max: of equal values the first stays), taken in pieces side by side for a
// large model and combined in row order.
void depth_range(const core::ModelTables& m, double& lo, double& hi) {
  const std::size_t n = std::size_t(std::max(m.node_count, 0));
  const std::size_t parts = std::max<std::size_t>(core::worker_count(n, 65536), 1);
  std::vector<std::array<double, 2>> found(parts, {lo, hi});
  core::run_pieces(parts, [&](std::size_t p) {
    double a = lo, b = hi;
    for (std::size_t i = n * p / parts + 1, last = n * (p + 1) / parts; i <= last; ++i) {
      const double d = m.node_xyz[i][core::depth_col];
      b = std::max(b, d), a = std::min(a, d);
    }
    found[p] = {a, b};
  });
  for (const auto& f : found) lo = std::min(lo, f[0]), hi = std::max(hi, f[1]);
}

// The axes sized (Jiku_shokika_0) and projected for the picture, and depth_range from `lo` and
// `hi` on: for a model with nodes the extremes of their model points, which the axes' set-up
// takes, and of their depths are taken in one pass over the rows (two cost twice the reading).
void axes_and_depth_range(State& st, double& lo, double& hi) {
  const auto& m = st.model;
  if (m.node_count < 1 || core::read_tuning().plain_drawing) {
    Jiku_shokika_0(st);
    project_axes(st);
    depth_range(m, lo, hi);
    return;
  }
  // Each kept as one loop keeps it: of equal values the first, no value that is not a number.
  struct Ranges {
    Extremes3 model;
    double depth_lo = HUGE_VAL, depth_hi = -HUGE_VAL;
  };
  const Ranges found = core::fold_ranges(
      std::size_t(m.node_count), 65536, Ranges{},
      [&m](Ranges& r, std::size_t from, std::size_t to) {
        Ranges local = r;  // in registers, which the table rows cannot alias
        for (std::size_t i = from + 1; i <= to; ++i) {
          const double* p = m.node_xyz[i];
          local.model.take(p + 1);
          const double d = p[core::depth_col];
          local.depth_lo = d < local.depth_lo ? d : local.depth_lo;
          local.depth_hi = d > local.depth_hi ? d : local.depth_hi;
        }
        r = local;
      },
      [](Ranges& all, const Ranges& later) {
        all.model.join(later.model);
        if (later.depth_lo < all.depth_lo) all.depth_lo = later.depth_lo;
        if (later.depth_hi > all.depth_hi) all.depth_hi = later.depth_hi;
      });
  Jiku_shokika_0(st, &found.model);
  project_axes(st);
  if (found.depth_lo < lo) lo = found.depth_lo;
  if (found.depth_hi > hi) hi = found.depth_hi;
}

// The picture's later parts, drawn through their slots (nothing while a slot is empty).
void overlay(State& st, core::StateHandler h) {
  if (h != nullptr) h(st);
}

// What differs between the painters.
struct Painter {
  bool shaded;
  Axis axis;
};

// Whether a face row is a bar-tube face (its first corner a tube point).
bool tube_face(const State& st, const std::int32_t* f) { return f[1] > st.model.node_count; }

gui::Point corner(const State& st, std::int32_t idx) {
  const double* p = st.model.node_xyz[std::size_t(idx)];
  return {gui::pixel_round_even(p[4]), gui::pixel_round_even(p[5])};
}

}  // namespace

void paint_axis_entry(const State& st, gui::Canvas& c, std::int32_t f, bool last, bool filled,
                      const std::array<gui::Color, 3>& pens) {
  const auto& v = st.view;
  const std::int32_t* r = st.model.face_list[std::size_t(f)];
  const int a = std::clamp(r[1], 1, 3);
  const std::int32_t T = v.jiku_tick_count;
  auto pt = [&v, a](std::int32_t row) {
    if (row < 1 || std::size_t(row) >= v.jiku_tbl.size()) return gui::Point{gui::kRefusedCoordinate, 0};
    const auto& q = v.jiku_tbl[std::size_t(row)];
    return gui::Point{gui::pixel_round_even(q[std::size_t(9 + a - 1)]), gui::pixel_round_even(q[std::size_t(12 + a - 1)])};
  };
  c.pen.color = pens[std::size_t(a - 1)];
  if (last) {
    auto zp = [&v, T](std::int32_t k) {
      const auto& q = v.jiku_tbl[std::size_t(T + k)];
      return gui::Point{gui::pixel_round_even(q[11]), gui::pixel_round_even(q[14])};
    };
    if (std::size_t(T) + 8 > v.jiku_tbl.size()) return;
    const gui::Point z4 = zp(4), z5 = zp(5), z6 = zp(6), z7 = zp(7);
    c.pen.color = pens[2];
    if (z4.y > z7.y)
      z6.x > z5.x ? c.line(z5, z6) : c.line(z4, z7);
    else
      z5.x > z6.x ? c.line(z4, z7) : c.line(z5, z6);
    return;
  }
  c.line(pt(r[2]), pt(r[3]));
  if (r[2] == T + 1 && filled) {
    c.brush.color = c.pen.color;
    const gui::Point tri[3] = {pt(T + 1), pt(T + 2), pt(T + 3)};
    c.polygon(tri);
  }
}

namespace {

// The colours at brightness `a` (the faces' loop carries its own while bands of rows are painted
// side by side); the view's brightness gives the public ones.
gui::Color solid_at(const State& st, double a) {
  const auto& s = st.view.solid_rgb;
  return scaled(s[0], s[1], s[2], a);
}
gui::Color shell_at(const State& st, double a) {
  const auto& s = st.view.shell_rgb;
  return scaled(s[0], s[1], s[2], a);
}
gui::Color group_at(const State& st, std::int32_t i, double a) {
  if (i < 1 || i > 6) return solid_at(st, a);
  const auto& g = st.view.men_rgb[std::size_t(i)];
  return scaled(g[0], g[1], g[2], a);
}

gui::Color rank_colour(const State& st, double atai, double akarusa) {
  const auto& sel = st.mesh.sel;
  const std::int32_t m = N(akarusa * 255);
  const std::int32_t lo_v = sel.attr_combo_range[1], hi_v = sel.attr_combo_range[2];
  const auto& key = sel.attr_color_key;
  if (lo_v == hi_v || key.empty()) return core::RColor(0, 0, m);
  // Slot of a value in the rank table; values outside it take the nearest end.
  auto rank = [&key](double value) {
    const double slot = std::nearbyint(value) + 9999.0;
    const double s = std::isfinite(slot) ? std::clamp(slot, 0.0, double(key.size() - 1)) : 0.0;
    return double(key[std::size_t(s)]);
  };
  const double lo = rank(lo_v), hi = rank(hi_v);
  const double slot = std::nearbyint(atai) + 9999.0;
  double r;
  if (!std::isfinite(slot) || slot < 0)
    r = lo;
  else if (slot > double(key.size() - 1))
    r = hi;
  else
    r = N(key[std::size_t(slot)]);
  const double t1 = (2 * lo + hi) / 3, t2 = (2 * hi + lo) / 3, step = (hi - lo) / 3 + 1e-10;
  if (r > t2) {
    const double w = std::min(m * (r - t2) / step, double(m));
    return core::RColor(m, N(m - w), 0);
  }
  if (r > t1) {
    const double w = std::min(m * (r - t1) / step, double(m));
    return core::RColor(N(w), m, N(m - w));
  }
  double w = hi == lo ? m : m * (r - lo) / step;
  w = std::clamp(w, 0.0, double(m));
  return core::RColor(0, N(w), m);
}

// Four quadrilaterals by corner use counts (the unshaded variant 51), then the outline.
void paint_quadrants(const State& st, gui::Canvas& c, const std::int32_t* r, double akarusa) {
  gui::Point k[4];
  for (int q = 0; q < 4; ++q) k[q] = corner(st, r[1 + q]);
  auto mid = [](gui::Point a, gui::Point b) {
    return gui::Point{gui::pixel_round_even((a.x + b.x) / 2.0), gui::pixel_round_even((a.y + b.y) / 2.0)};
  };
  const gui::Point C{gui::pixel_round_even((k[0].x + k[1].x + k[2].x + k[3].x) / 4.0),
                     gui::pixel_round_even((k[0].y + k[1].y + k[2].y + k[3].y) / 4.0)};
  for (int q = 0; q < 4; ++q) {
    const std::int32_t node = r[1 + q];
    const gui::Color col = rank_colour(st, node_use_count_of(st, node), akarusa);
    c.brush.color = col, c.pen.color = col;
    const gui::Point quad[4] = {k[q], mid(k[q], k[(q + 1) % 4]), C, mid(k[(q + 3) % 4], k[q])};
    c.polygon(quad);
  }
  c.pen.color = gui::kBlack;
  const gui::Point outline[5] = {k[0], k[1], k[2], k[3], k[0]};
  c.polyline(outline);
}

}  // namespace

void take_colour_settings(State& st) {
  const auto& f3 = st.forms.form3;
  if (f3.shade_xyz.items.count() == 0) return;
  auto& v = st.view;
  const auto& t = st.settings.color_tbl;
  v.con_bar = f3.con_bar.position;
  v.shell_ura_akarusa = st.settings.shell_ura_akarusa;
  v.shell_rgb = {t[1], t[2], t[3]};
  v.solid_rgb = {t[10], t[11], t[12]};
  v.p_omo = f3.p_omo.color;
  v.p_ura = f3.p_ura.color;
  v.p_sol = f3.p_sol.color;
  v.doushoku = f3.shell_uColor_combo.item_index == 0;
  v.shading_off = f3.Label5.visible;
  v.shade_xyz = f3.shade_xyz.item_index;
}

namespace {

// The painter of the faces of one picture: what it takes from the state once, and each place of
// the depth order painted at the brightness the loop carries from place to place (the view's
// while one thread paints).
class FacePainter {
 public:
  FacePainter(State& st, const Painter& p, bool doushoku) : st_(st), p_(p), doushoku_(doushoku) {
    const auto& m = st.model;
    const auto& v = st.view;
    total_ = m.face_count + v.jiku_face_count;
    filled_ = v.arrowheads_filled;
    disp_ = st.mesh.sel.disp_mode;
    const auto& rs = st.script.settings;
    men_mode_ = rs.men_disp_mode, men_group_ = rs.men_disp_group;
    mode_ = disp_;
    tube_grey_ = p.shaded ? core::RColor(40, 40, 40) : core::RColor(120, 120, 120);
    if (!p.shaded) {
      if (men_mode_ == -2) mesh_colour_ = core::RColor(0, 110, 110);
      if (men_mode_ == -3) mesh_colour_ = core::RColor(0, 110, 0);
      if (disp_ >= 51 && disp_ <= 72 && disp_ % 10 >= 1 && disp_ % 10 <= 2) {
        mode_ = disp_ - (disp_ >= 71 ? 60 : disp_ >= 61 ? 50 : 40);
      }
    }
    variant51_ = !p.shaded && disp_ == 51, outline_only_ = !p.shaded && (disp_ == 61 || disp_ == 71);
    quadrants_marked_ = !p.shaded && disp_ == 52, outline_marked_ = !p.shaded && (disp_ == 62 || disp_ == 72);
  }

  std::int32_t total() const { return total_; }

  // What place i of the depth order is: nothing painted, a face, a face that counts as drawn, an
  // axis entry.
  enum class Kind { none, face, drawn, axis };
  Kind kind(std::int32_t i) const {
    const auto& m = st_.model;
    const std::int32_t f = m.sort_index[std::size_t(i)];
    if (f < 1 || f > total_) return Kind::none;
    if (mode_ == 31 || mode_ == 32) return f > m.face_count ? Kind::none : Kind::drawn;
    const std::int32_t am = std::abs(mode_);
    if (am != 11 && am != 12) return Kind::none;
    if (f > m.face_count) return st_.view.jiku_face_count >= 1 ? Kind::axis : Kind::none;
    const std::uint8_t mark = m.face_flag[std::size_t(f)][1];
    if (am == 11) return mark == 1 ? Kind::drawn : Kind::none;
    return mark == 1 && disp_ >= 1 ? Kind::drawn : Kind::face;
  }

  // Whether place i leaves the brush's colour and the brightness that the loop carries on.
  struct Leaves {
    bool brush = false, akarusa = false;
  };
  Leaves leaves(std::int32_t i) const {
    const auto& m = st_.model;
    const Kind k = kind(i);
    if (k == Kind::none) return {};
    const std::int32_t f = m.sort_index[std::size_t(i)];
    const std::int32_t* r = m.face_list[std::size_t(f)];
    if (k == Kind::axis) return {f != total_ && r[2] == st_.view.jiku_tick_count + 1 && filled_, false};
    if (mode_ == 31 || mode_ == 32) return {true, false};
    const bool solid = r[0] < 0, front = m.face_flag[std::size_t(f)][0] != 0;
    return {true, solid || front || doushoku_ || (k == Kind::drawn && std::abs(mode_) == 12)};
  }

  // Paints place i at brightness `a`, which it sets as the loop sets it.
  void paint(double& a, gui::Canvas& c, std::int32_t i) const {
    const State& st = st_;
    const auto& m = st.model;
    const auto& v = st.view;
    const Kind k = kind(i);
    if (k == Kind::none) return;
    const std::int32_t f = m.sort_index[std::size_t(i)];
    const std::int32_t* r = m.face_list[std::size_t(f)];
    const std::uint8_t front = m.face_flag[std::size_t(f)][0], mark = m.face_flag[std::size_t(f)][1];
    const bool solid = r[0] < 0;
    auto polygon = [&](const std::int32_t* q) {
      const gui::Point pts[4] = {corner(st, q[1]), corner(st, q[2]), corner(st, q[3]), corner(st, q[4])};
      c.polygon(pts);
    };
    if (mode_ == 31 || mode_ == 32) {
      c.brush.color = solid ? v.p_sol : front ? v.p_omo : v.p_ura;
      if (mode_ == 31 && mark == 0) c.brush.color = core::RColor(255, 0, 0);
      polygon(r);
      return;
    }
    if (k == Kind::axis) return paint_axis_entry(st, c, f, f == total_, filled_, v.axis_color);
    const bool shaded = p_.shaded;
    auto bright = [&](bool as_solid) {
      if (!shaded) return 1.0;
      switch (p_.axis) {
        case Axis::x: return function_akarusa_x(st, as_solid ? f : -f);
        case Axis::y: return function_akarusa_y(st, as_solid ? f : -f);
        default: return function_akarusa_z(st, as_solid ? f : -f);
      }
    };
    auto outline = [&](gui::Color col) {
      c.pen.color = col;
      const gui::Point pts[5] = {corner(st, r[1]), corner(st, r[2]), corner(st, r[3]), corner(st, r[4]), corner(st, r[1])};
      c.polyline(pts);
    };
    c.pen.color = gui::kBlack;
    // The face's own colour: solid or shell, then, where allowed, the attribute and group
    // colours; tube faces grey with a pen of their colour.
    auto face_colour = [&](bool coloured) {
      if (solid) {
        a = bright(true);
        c.brush.color = shaded ? solid_at(st, a) : v.p_sol;
        if (!coloured) return;
        if (men_group_ == 0 || (men_group_ > 0 && men_group_ == std::abs(r[0]))) c.brush.color = rank_colour(st, std::abs(r[0]), a);
        if (men_mode_ <= -2) {
          c.brush.color = men_mode_ == -3 ? v.me2 : v.me1;
        } else if (men_mode_ == 0 || men_mode_ == std::abs(r[0])) {
          const std::int32_t g = std::abs(r[0]);
          c.brush.color = shaded ? group_at(st, g, a) : g >= 1 && g <= 6 ? v.men_color[std::size_t(g - 1)] : v.p_sol;
        }
        return;
      }
      if (front == 0 && !doushoku_) {
        c.brush.color = v.p_ura;
      } else {
        a = bright(false);
        c.brush.color = shaded ? shell_at(st, a) : v.p_omo;
        if (men_group_ == 0 && coloured) c.brush.color = rank_colour(st, std::abs(r[0]), a);
      }
      if (tube_face(st, r) && disp_ > 1) c.brush.color = tube_grey_;
      if (tube_face(st, r)) c.pen.color = c.brush.color;
    };
    if (std::abs(mode_) == 11) {
      face_colour(true);
      if (variant51_) {
        paint_quadrants(st, c, r, a);
      } else if (outline_only_) {
        outline(rank_colour(st, std::abs(r[0]), a));
      } else {
        polygon(r);
      }
      return;
    }
    // Modes 12 and -12. The brightness of a highlighted face is the one its own colour took,
    // where that took one (the same of the same face), else taken now.
    face_colour(mark == 1);
    const bool highlighted = k == Kind::drawn;
    if (highlighted) {
      if (!solid && front == 0 && !doushoku_) a = bright(false);
      // Shaded, a tube keeps its grey under a red pen; flat, every highlighted face is red.
      if (tube_face(st, r)) c.pen.color = core::RColor(255, 0, 0);
      if (!shaded)
        c.brush.color = core::RColor(255, 0, 0);
      else if (!tube_face(st, r) && men_group_ != 0)
        c.brush.color = scaled(255, 0, 0, a);
      if (solid) {
        if (men_mode_ <= -2) {
          if (shaded)
            c.brush.color = men_mode_ == -3 ? v.me2 : v.me1;
          else
            c.brush.color = front == 0 ? (men_mode_ == -3 ? v.me2 : v.me1) : mesh_colour_;
        } else if (men_mode_ == 0 || men_mode_ == std::abs(r[0])) {
          const std::int32_t g = std::abs(r[0]);
          if (g >= 1 && g <= 6) c.brush.color = v.men_color[std::size_t(g - 1)];
        }
      }
    }
    // The variants take the faces that are still red after the highlight (a group colour may
    // have replaced it) as the highlighted ones.
    const bool red = highlighted && c.brush.color == core::RColor(255, 0, 0);
    if (red && quadrants_marked_)
      paint_quadrants(st, c, r, a);
    else if (red && outline_marked_)
      outline(rank_colour(st, std::abs(r[0]), a));
    else
      polygon(r);
  }

 private:
  const State& st_;
  Painter p_;
  bool doushoku_;
  std::int32_t total_ = 0, disp_ = 0, men_mode_ = 0, men_group_ = 0, mode_ = 0;
  bool filled_ = false, variant51_ = false, outline_only_ = false, quadrants_marked_ = false, outline_marked_ = false;
  gui::Color mesh_colour_ = 0, tube_grey_ = 0;
};

// The faces in bands of rows side by side on a picture large enough to pay for it (every pixel
// as the one-thread loop leaves it), then the brush and the brightness as that loop leaves them:
// the places from the last that sets both (or the brush where none sets the brightness) run again
// on a view of no rows. Whether any face counts as drawn.
bool paint_in_bands(State& st, gui::Canvas& c, const FacePainter& painter, bool& used) {
  const std::int32_t total = painter.total();
  StripPainter<double> strips(st, c, st.view.akarusa, total,
                              [&painter](std::int32_t i) { return painter.kind(i) != FacePainter::Kind::none; },
                              [&painter](double& a, gui::Canvas& on, std::int32_t i) { painter.paint(a, on, i); });
  used = strips.used();
  if (!used) return false;
  strips.paint(1, total + 1);
  bool brush = false, akarusa = false;
  std::int32_t from = total + 1, brush_from = total + 1;
  for (std::int32_t i = total; i >= 1 && !(brush && akarusa); --i) {
    const FacePainter::Leaves l = painter.leaves(i);
    if (l.brush && !brush) brush = true, brush_from = i;
    if (l.akarusa) akarusa = true, from = i;
  }
  strips.replay(akarusa ? std::min(from, brush_from) : brush_from);
  for (std::int32_t i = 1; i <= total; ++i)
    if (painter.kind(i) == FacePainter::Kind::drawn) return true;
  return false;
}

void paint_faces(State& st, const Painter& p, bool doushoku) {
  auto& m = st.model;
  auto& v = st.view;
  if (m.elem_count <= 0) return;
  take_colour_settings(st);
  gui::Canvas& c = back_buffer(st);
  c.pen.color = gui::kBlack, c.pen.width = 1;
  c.brush.color = gui::clBlue;
  if (!p.shaded) v.akarusa = 1.0;
  const FacePainter painter(st, p, doushoku);
  bool banded = false;
  bool drawn = !core::read_tuning().plain_drawing && paint_in_bands(st, c, painter, banded);
  if (!banded)
    for (std::int32_t i = 1; i <= painter.total(); ++i) {
      drawn = drawn || painter.kind(i) == FacePainter::Kind::drawn;
      painter.paint(v.akarusa, c, i);
    }
  c.pen.color = gui::kBlack, c.pen.width = 1;
  if (!drawn)
    say_no_elements_drawn(st);
  else
    st.forms.form1_status.StatusBar1.panels[0].text = " ";
  show_picture(st);
}

}  // namespace

void say_no_elements_drawn(State& st) {
  const std::string none = "選択された要素は、ありません。";
  auto& list = st.forms.form6.ListBox_Elem.items;
  if (list.count() == 0)
    list.add(none);
  else
    list.set(0, none);
  st.forms.form1_status.StatusBar1.panels[0].text = " " + none;
}

double function_akarusa_x(const State& st, std::int32_t ii) { return akarusa(st, ii, Axis::x); }
double function_akarusa_y(const State& st, std::int32_t ii) { return akarusa(st, ii, Axis::y); }
double function_akarusa_z(const State& st, std::int32_t ii) { return akarusa(st, ii, Axis::z); }

gui::Color scaled(std::int32_t r, std::int32_t g, std::int32_t b, double a) {
  auto k = [a](std::int32_t x) {
    const double v = std::nearbyint(x * a);
    return std::isfinite(v) ? gui::Color(std::int64_t(v) & 0xFF) : gui::Color(0);
  };
  return k(r) | (k(g) << 8) | (k(b) << 16);
}

gui::Color Color_Solid(const State& st) { return solid_at(st, st.view.akarusa); }
gui::Color Color_Shell(const State& st) { return shell_at(st, st.view.akarusa); }
gui::Color Color_Red(const State& st) { return scaled(255, 0, 0, st.view.akarusa); }
gui::Color Color_Men(const State& st, std::int32_t i) { return group_at(st, i, st.view.akarusa); }

gui::Color BColor_Pro(const State& st, double atai) { return rank_colour(st, atai, st.view.akarusa); }

std::int32_t node_use_count_of(const State& st, std::int32_t i) {
  const auto& c = st.mesh.sel.node_use_count;
  return i >= 0 && std::size_t(i) < c.size() ? c[std::size_t(i)] : 0;
}

void Byouga_em_x(State& st, bool d) { paint_faces(st, {true, Axis::x}, d); }
void Byouga_em_y(State& st, bool d) { paint_faces(st, {true, Axis::y}, d); }
void Byouga_em_z(State& st, bool d) { paint_faces(st, {true, Axis::z}, d); }
void Byouga_em(State& st, bool d) {
  // The use-count displays colour by the counts of the model as it is now.
  const std::int32_t disp = st.mesh.sel.disp_mode;
  if (st.model.elem_count >= 1 && disp >= 51 && disp <= 72 && disp % 10 >= 1 && disp % 10 <= 2) mesh::check_mesh_1b(st);
  paint_faces(st, {false, Axis::z}, d);
}

void Byouga_e(State& st, std::int32_t) {
  // A contour on the picture stays through a view change: the faces in their bands under the
  // legend, never the plain mesh under it.
  if (contour_held(st)) return redraw_held_contour(st);
  auto& m = st.model;
  auto& v = st.view;
  auto& f1 = st.forms;
  const std::uint32_t t0 = st.plat.clock->now_ms();
  v.kousoku_button_visible = f1.form1_toprow.Panel40.visible = false;
  // The axes are sized for this picture: their entries take its projection, not that of the
  // size they had at the last full projection. 2. Depth range and the solid faces' bias.
  double dmax = -1e10, dmin = 1e10;
  axes_and_depth_range(st, dmin, dmax);
  const double bias = (dmax - dmin) / 1000.0;
  if (m.elem_count >= 1) {
    // A large picture takes a while: the window is locked meanwhile unless a run holds it.
    const bool lock = m.face_count >= 100000 && f1.form1_build.Button1.visible;
    if (lock) script::bpal_visi(st, 2), script::pal_visi(st, 3);
    gui::Canvas& c = fresh_back_buffer(st);
    c.clear(gui::kWhite);
    v.jiku_face_count = 0;
    if (axes_shown(st) && men_make_jiku(st)) v.jiku_face_count = axis_entry_count(st);
    const std::int32_t total = m.face_count + v.jiku_face_count;
    const std::int32_t cap = face_capacity(st);
    const bool over = total > 0 && (total >= cap || (axes_shown(st) && v.jiku_face_count == 0));
    if (over) {
      // The faces and axis entries do not fit: say so on a blank picture rather than leave the
      // old one standing.
      const std::string n = std::to_string(std::abs(st.app.men_max));
      f1.form1_status.StatusBar1.panels[0].text = st.english_ui ? "ERROR  Num of surface exceed limitation " + n
                                                   : "エラー  要素面数 " + n + " 超　初期設定にて　要素面数拡大 が必要です";
      show_picture(st);
    } else {
      // Each face's key and side from its own row alone: on several threads for a large picture.
      const std::int32_t men_mode = st.script.settings.men_disp_mode;
      core::parallel_ranges(std::size_t(std::max(m.face_count, 0)), 16384, [&m, bias, men_mode](std::size_t a, std::size_t b) {
        for (std::size_t f = a + 1; f <= b; ++f) {
          const std::int32_t* r = m.face_list[f];
          auto d = [&m, r](int k) { return m.node_xyz[std::size_t(r[k])][core::depth_col]; };
          double key = std::abs(r[3]) == std::abs(r[4]) ? -(d(1) + d(2) + d(3)) * 4.0 / 3.0 : -(d(1) + d(2) + d(3) + d(4));
          const double* p1 = m.node_xyz[std::size_t(r[1])];
          const double* p2 = m.node_xyz[std::size_t(r[2])];
          const double* p3 = m.node_xyz[std::size_t(r[3])];
          const double z = (p2[4] - p1[4]) * (p3[5] - p1[5]) - (p2[5] - p1[5]) * (p3[4] - p1[4]);
          if (r[0] <= -1) {
            key -= bias;
            m.face_flag[f][0] = 0;
            if (men_mode <= -2) m.face_flag[f][0] = z < 0 ? 1 : 0;
          } else {
            m.face_flag[f][0] = z <= 0 ? 1 : 0;
          }
          m.sort_key[f] = key;
        }
      });
      // The area and volume panel measures what is drawn; it gives way to the exchanger's data
      // and to the sweep's progress panel.
      f1.form1_panels.taiseki_1.visible = !(st.post.Qv_data_on || f1.form1_params.kpanel.visible);
      v.faces_drawn = 1;
      if (v.men_sort_req) {
        for (std::int32_t i = 1; i <= total; ++i) m.sort_index[std::size_t(i)] = i;
        stable_depth_sort(st, total);
      }
      auto& zokusei = f1.form1_choices.e_zokusei_mat;
      if (zokusei.text().empty() || zokusei.text() == "*") {
        zokusei.item_index = 0;
        zokusei.set_text(zokusei.items.count() > 0 ? zokusei.items[0] : "");
      }
      take_colour_settings(st);
      const bool doushoku = v.doushoku;
      if (st.mesh.sel.disp_mode >= 51 || v.shading_off) {
        Byouga_em(st, doushoku);
      } else {
        if (v.shade_xyz < 0 || v.shade_xyz == 3) {
          // No axis chosen: Z, and the dialog's combo shows it (without its change handler).
          v.shade_xyz = 2;
          auto& combo = st.forms.form3.shade_xyz;
          if (combo.items.count() > 2) {
            auto change = std::move(combo.on_change);
            combo.item_index = 2;
            combo.set_text(combo.items[2]);
            combo.on_change = std::move(change);
          }
        }
        if (v.shade_xyz == 0)
          Byouga_em_x(st, doushoku);
        else if (v.shade_xyz == 1)
          Byouga_em_y(st, doushoku);
        else
          Byouga_em_z(st, doushoku);
      }
      const auto& h = st.handlers;
      if (axes_shown(st)) Byouga_Jiku(st);
      overlay(st, h.Para_out);
      if (st.post.bunpu_drawn) Draw_conter_Scale(st, back_buffer(st), false);
      draw_Fname(st, back_buffer(st), false);
      std::int32_t drawn = m.face_count;
      if (std::abs(st.mesh.sel.disp_mode) == 11) {
        drawn = 0;
        for (std::int32_t f = 1; f <= m.face_count; ++f)
          if (m.face_flag[std::size_t(f)][1]) ++drawn;
      }
      const std::string raw = std::to_string(v.face_count_raw), sel = std::to_string(st.mesh.sel.elem_sel_count);
      std::string text = st.english_ui ? " Num. of elements face= " + raw + "   Num. of elements selected= " + sel
                                       : " 要素面=" + raw + " 描画要素面=" + std::to_string(drawn) + " 選択要素数=" + sel;
      if (v.face_list_cut)
        text += st.english_ui ? "   ERROR  Num of surface exceed limitation " + std::to_string(std::abs(st.app.men_max))
                              : "   エラー  要素面数 " + std::to_string(std::abs(st.app.men_max)) + " 超";
      f1.form1_status.StatusBar1.panels[0].text = text;
      show_picture(st);
    }
    if (lock) script::bpal_visi(st, 1), script::pal_visi(st, 1);
  }
  // The tool panels follow the area panel just shown or hidden.
  if (st.handlers.Panel_56_set != nullptr) st.handlers.Panel_56_set(st);
  v.draw_time_faces += core::Time_Time_sum(st.plat.clock->now_ms(), t0);
}

void byouga_all(State& st) {
  std::int32_t& disp = st.mesh.sel.disp_mode;
  if (st.model.elem_count == 0) disp %= 10;
  const std::int32_t d = disp;
  if (d == 1 || d == 2 || d == 3 || d == 4 || d == -1 || d == -2) return Byouga_nmaru(st);
  if (d == 6 || d == 7) return Byouga_nmaru_t(st, true);
  const bool faces = d == 11 || d == 12 || d == -11 || d == -12 || (d >= 13 && d <= 20) || d == 40 || d == 51 ||
                     d == 52 || d == 61 || d == 62 || d == 71 || d == 72;
  if (faces) Byouga_e(st, 1);
}

bool redraws_held_contour(const State& st) {
  const auto& f1 = st.forms.form1_menus;
  return st.script.settings.men_disp_mode != -4 && !f1.nbyouga.checked && f1.tbyouga.checked && contour_held(st);
}

void Kaiten_no_Scale_before_redraw(State& st) {
  if (!core::read_tuning().plain_drawing && redraws_held_contour(st)) return;
  const auto& rs = st.script.settings;
  Kaiten_no_Scale(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
}

void byouga_x(State& st) {
  const auto& f1 = st.forms.form1_menus;
  if (st.script.settings.men_disp_mode == -4) {
    byouga_men_vec(st);
  } else {
    // A contour held through the view change is drawn again, its button still pressed; any
    // other picture shows the button released.
    const bool contour_again = redraws_held_contour(st);
    if (f1.nbyouga.checked)
      Byouga_nmaru(st);
    else if (contour_again)
      redraw_held_contour(st);
    else if (f1.tbyouga.checked)
      byouga_all(st);
    else
      Byouga_Frame(st);
    if (!contour_again && st.handlers.contour_button_up != nullptr) st.handlers.contour_button_up(st);
  }
  // The input-information picture is replaced, so its button shows released.
  st.forms.form1_params.nyuryoku_but.bevel_outer = gui::bvRaised;
  core::call(st, st.settings.slots.nyuryoku_color);
  ipanel_3_up(st);
}

}  // namespace view
