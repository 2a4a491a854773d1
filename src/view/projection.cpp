#include "view/projection.h"
#include "view/node_extremes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/parallel.h"
#include "core/read_file.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm11.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "view/view_fit.h"

namespace view {

namespace {

// Rows from which a pass over the nodes pays for threads.
constexpr std::size_t kParallelRows = 65536;

// Runs f(i) for the rows 1..rows, on several threads for a large model (each row's point is
// computed from that row alone).
// f is a template parameter, so that the loop calls it inline (a call through a function object
// a row cost as much as the row's arithmetic).
template <class F>
void each_row(std::int32_t rows, const F& f) {
  core::parallel_ranges(std::size_t(std::max(rows, 0)), kParallelRows, [&f](std::size_t a, std::size_t b) {
    for (std::size_t i = a + 1; i <= b; ++i) f(std::int32_t(i));
  });
}

// Sines and cosines of the three angles, computed once a call.
struct Turn {
  double sa, ca, sb, cb, sc, cc;
  Turn(double a, double b, double c) {
    const double k = std::numbers::pi / 180.0;
    sa = std::sin(a * k), ca = std::cos(a * k);
    sb = std::sin(b * k), cb = std::cos(b * k);
    sc = std::sin(c * k), cc = std::cos(c * k);
  }
};

struct P3 {
  double x, y, z;
};

// Translation and scaling of a model point.
struct Shift {
  double ox, oy, ix, iy, s;
  P3 operator()(double x, double y, double z) const { return {ox + (ix - x) * s, oy + (iy - y) * s, z * s}; }
};

Shift shift_of(const State& st) {
  const auto& v = st.view;
  return {v.view_para[4], v.view_para[5], v.idou_x, v.idou_y, st.script.settings.kakudai_scale};
}

// The view rotation about the centre c; depth relative to the centre. Inline in the loops over
// the nodes, where a call a node cost as much as its arithmetic.
[[gnu::always_inline]] inline P3 rotate(const P3& p, const P3& c, const Turn& t) {
  const double X = p.x - c.x, Y = p.y - c.y, Z = p.z - c.z;
  const double y1 = Y * t.ca + Z * t.sa;
  const double z1 = -Y * t.sa + Z * t.ca;
  const double x2 = X * t.cb - z1 * t.sb;
  const double depth = X * t.sb + z1 * t.cb;
  return {x2 * t.cc - y1 * t.sc + c.x, x2 * t.sc + y1 * t.cc + c.y, depth};
}

// Rows of node_xyz that are projected: the nodes and the bar-tube points after them.
std::int32_t projected_rows(const State& st) {
  const auto& m = st.model;
  const std::int64_t rows = std::int64_t(m.node_xyz.rows()) - 1;
  return std::int32_t(std::clamp<std::int64_t>(std::int64_t(m.node_count) + st.view.barr_point_count, 0, std::max<std::int64_t>(rows, 0)));
}

// A node or tube point after translation, displaced by the deformed view.
[[gnu::always_inline]] inline P3 node_shifted(const State& st, const Shift& sh, std::int32_t i) {
  const auto& m = st.model;
  const double* p = m.node_xyz[std::size_t(i)];
  double x = p[1], y = p[2], z = p[3];
  const auto& vp = st.view.view_para;
  if ((vp[1] != 0.0 || vp[2] != 0.0 || vp[3] != 0.0) && std::size_t(i) < m.node_vec.rows()) {
    const double* u = m.node_vec[std::size_t(i)];
    x += u[1] * vp[1], y += u[2] * vp[2], z += u[3] * vp[3];
  }
  return sh(x, y, z);
}

void put(double* p, const P3& q) {
  p[4] = q.x, p[5] = q.y, p[core::depth_col] = q.z;
}

// Frame lines rows 1..|count| within the table.
std::int32_t frame_rows(const State& st) {
  const auto& v = st.view;
  return std::int32_t(std::min<std::int64_t>(std::abs(std::int64_t(v.waku_line_count)), std::int64_t(v.waku_lines.size()) - 1));
}
std::int32_t axis_rows(const State& st) {
  const auto& v = st.view;
  return std::int32_t(std::min<std::int64_t>(v.jiku_tick_count + 7, std::int64_t(v.jiku_tbl.size()) - 1));
}

// Step 1 of the full projection: the first five characters of the general decimal text.
std::string five(double v) { return core::float_to_str(v).substr(0, 5); }

void show_angles(State& st, double xj, double yj, double zj) {
  auto& f7 = st.forms.form7;
  f7.Edit1.set_text(core::float_to_str(xj));
  f7.Edit2.set_text(core::float_to_str(yj));
  f7.Edit3.set_text(core::float_to_str(zj));
}

// Steps 1, 2 and 5 shared by the full and the drag projections.
void prepare(State& st) {
  auto& v = st.view;
  const auto& rs = st.script.settings;
  auto& f7 = st.forms.form7;
  f7.Edit4.set_text(five(v.idou_x));
  f7.Edit5.set_text(five(v.idou_y));
  f7.Edit6.set_text(five(rs.kakudai_scale));
  const auto& f11 = st.forms.form11;
  const bool deformed = f11.visible && f11.Panel1.bevel_outer == gui::bvLowered;
  for (int k = 1; k <= 3; ++k) v.view_para[std::size_t(k)] = deformed ? st.post.heni_bai : 0.0;
  if (std::fabs(v.kaiten_x_prev - rs.kaiten_x) + std::fabs(v.kaiten_y_prev - rs.kaiten_y) +
          std::fabs(v.kaiten_z_prev - rs.kaiten_z) > 0.1)
    Panel_reset(st);
}

void finish(State& st, double xj, double yj, double zj) {
  show_angles(st, xj, yj, zj);
  auto& v = st.view;
  const auto& rs = st.script.settings;
  v.kaiten_x_prev = rs.kaiten_x, v.kaiten_y_prev = rs.kaiten_y, v.kaiten_z_prev = rs.kaiten_z;
}

// The axis table's projected kinds of point j (0..2) of row r.
void axis_put(std::array<double, 18>& row, int j, const P3& q) {
  row[std::size_t(9 + j)] = q.x, row[std::size_t(12 + j)] = q.y, row[std::size_t(15 + j)] = q.z;
}

// What a drag projection of the node rows reads besides their model points and displacements:
// equal keys over the same nodes give the same rows.
struct DragKey {
  const State* st = nullptr;
  const double* xyz = nullptr;
  const double* vec = nullptr;
  std::size_t vec_rows = 0;
  std::int32_t nodes = -1;
  double numbers[14] = {};
  // The extremes of the model points of nodes 1..nodes, taken in the pass that projected them.
  Extremes3 model;
  bool model_taken = false;
};

DragKey drag_key(const State& st, const Shift& sh, double xj, double yj, double zj, const P3& c) {
  const auto& m = st.model;
  const auto& vp = st.view.view_para;
  DragKey k{&st, m.node_xyz.data.data(), m.node_vec.data.data(), m.node_vec.rows(), m.node_count, {}, {}, false};
  const double numbers[14] = {sh.ox, sh.oy, sh.ix, sh.iy, sh.s, xj, yj, zj, c.x, c.y, c.z, vp[1], vp[2], vp[3]};
  std::memcpy(k.numbers, numbers, sizeof numbers);
  return k;
}

bool same_key(const DragKey& a, const DragKey& b) {
  return a.st == b.st && a.xyz == b.xyz && a.vec == b.vec && a.vec_rows == b.vec_rows && a.nodes == b.nodes &&
         std::memcmp(a.numbers, b.numbers, sizeof a.numbers) == 0;
}

// The key of the last drag projection of the node rows; the other projections of the nodes,
// which write their rows otherwise, clear it.
DragKey& last_nodes_drag() {
  static DragKey key;
  return key;
}

// The open ModelExtremesWanted scopes: only within one does a drag projection of the nodes take
// their extremes (a pass's share of work that every other drag would pay for nothing).
int extremes_wanted = 0;

}  // namespace

std::int32_t Roun2(double x) {
  if (!(std::fabs(x) < 2e9)) return x > 0 ? 2000000000 : -2000000000;  // NaN and huge values
  return x >= 0 ? std::int32_t(std::floor(x + 0.5)) : -std::int32_t(std::floor(std::fabs(x) + 0.5));
}

namespace {

// The loop of node_extremes, with `take` called inline.
template <class Take>
bool extremes_of(const core::ModelTables& m, std::int32_t rows, int column, const Take& take, double lo[3], double hi[3]) {
  const Extremes3 found = core::fold_ranges(
      std::size_t(std::max(rows, 0)), kParallelRows, Extremes3{},
      [&](Extremes3& f, std::size_t from, std::size_t to) {
        Extremes3 local = f;  // in registers, which the table rows cannot alias
        for (std::size_t i = from + 1; i <= to; ++i)
          if (take(std::int32_t(i))) local.take(m.node_xyz[i] + column);
        f = local;
      },
      [](Extremes3& f, const Extremes3& later) { f.join(later); });
  found.onto(lo, hi);
  return found.any;
}

}  // namespace

bool node_extremes(const core::ModelTables& m, std::int32_t rows, int column,
                   const std::function<bool(std::int32_t)>& take, double lo[3], double hi[3]) {
  return extremes_of(m, rows, column, take, lo, hi);
}

bool node_extremes(const core::ModelTables& m, std::int32_t rows, int column, double lo[3], double hi[3]) {
  return extremes_of(m, rows, column, [](std::int32_t) { return true; }, lo, hi);
}

namespace {

// define_max_min_xyz from lo and hi as the extremes leave them.
void keep_max_min_xyz(State& st, const double lo[3], const double hi[3]) {
  auto& v = st.view;
  for (int k = 1; k <= 3; ++k) v.xyz_min[std::size_t(k)] = lo[k - 1], v.xyz_max[std::size_t(k)] = hi[k - 1];
  v.xyz_size_max = -1e10;
  for (int k = 1; k <= 3; ++k) v.xyz_size_max = std::max(v.xyz_size_max, v.xyz_max[std::size_t(k)] - v.xyz_min[std::size_t(k)]);
}

}  // namespace

void define_max_min_xyz(State& st) {
  const auto& m = st.model;
  double lo[3] = {1000000.0, 1000000.0, 1000000.0}, hi[3] = {-1000000.0, -1000000.0, -1000000.0};
  node_extremes(m, m.node_count, 1, lo, hi);
  keep_max_min_xyz(st, lo, hi);
}

void define_max_min_xyz(State& st, const Extremes3& model) {
  double lo[3] = {1000000.0, 1000000.0, 1000000.0}, hi[3] = {-1000000.0, -1000000.0, -1000000.0};
  model.onto(lo, hi);
  keep_max_min_xyz(st, lo, hi);
}

namespace {

// What a pass over the panned and scaled points of nodes takes (Extremes3), from the extremes of
// their model points: the pan and scale move each axis monotonically (x and y reversed), so
// that the extremes move with them. Only where every value is finite, and a moved extreme at
// zero is the zero the pass keeps (of equal zeros of either sign it keeps the first row's): a
// sum is -0 only when both terms are, and a scale of 1 or more takes no value that is not zero
// to zero. False: the pass is to run.
bool shifted_extremes(const Shift& sh, const Extremes3& model, Extremes3& out) {
  out = {};
  if (!model.any) return true;
  const bool inputs_finite = sh.s > 0 && std::isfinite(sh.s) && std::isfinite(sh.ox) && std::isfinite(sh.oy) &&
                             std::isfinite(sh.ix) && std::isfinite(sh.iy);
  if (!inputs_finite) return false;
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(model.lo[k]) || !std::isfinite(model.hi[k])) return false;
  const P3 lo = sh(model.hi[0], model.hi[1], model.lo[2]), hi = sh(model.lo[0], model.lo[1], model.hi[2]);
  const auto negative_zero = [](double v) { return v == 0 && std::signbit(v); };
  const bool zero_taken[3] = {!negative_zero(sh.ox), !negative_zero(sh.oy), sh.s >= 1};
  const double moved[2][3] = {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
  for (const auto& v : moved)
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(v[k]) || (v[k] == 0 && !zero_taken[k])) return false;
  out.take(lo.x, lo.y, lo.z);
  out.take(hi.x, hi.y, hi.z);
  return true;
}

// The extremes of step 6 from the extremes of the model points that the caller took, when they
// give them (the nodes the display mode names and all of them, over every node, which the table
// holds, on the view without deformation).
bool centre_extremes_from(const State& st, const Shift& sh, std::int32_t mode, std::int32_t rows,
                          const FittedNodes& fitted, ChosenAndAll& found) {
  const auto& m = st.model;
  const auto& vp = st.view.view_para;
  const bool names = (mode == 1 && fitted.which == FitNodes::flagged) || (mode == 2 && fitted.which == FitNodes::displayed);
  if (!names || m.node_count < 1 || rows < m.node_count || vp[1] != 0.0 || vp[2] != 0.0 || vp[3] != 0.0) return false;
  return shifted_extremes(sh, fitted.named, found.chosen) && shifted_extremes(sh, fitted.all, found.all);
}

// Kaiten; with `nodes` false the node and tube-point rows are left unwritten (their extremes,
// which give the centre, are taken from the same points all the same). With `fitted` the centre
// comes from the model points' extremes where they give it, and the rows are written once.
void full_projection(State& st, double xj, double yj, double zj, bool nodes, const FittedNodes* fitted = nullptr) {
  last_nodes_drag() = {};
  auto& v = st.view;
  auto& m = st.model;
  prepare(st);
  const std::int32_t mode = std::abs(st.mesh.sel.disp_mode) % 5;
  const Shift sh = shift_of(st);
  // 4. Phase 1 for frame lines, nodes and tube points, and the axis table.
  const std::int32_t frames = frame_rows(st);
  for (std::int32_t r = 1; r <= frames; ++r) {
    auto& w = v.waku_lines[std::size_t(r)];
    const P3 a = sh(w[0], w[1], w[2]), b = sh(w[6], w[7], w[8]);
    w[3] = a.x, w[4] = a.y, w[5] = a.z, w[9] = b.x, w[10] = b.y, w[11] = b.z;
  }
  const std::int32_t rows = projected_rows(st);
  // The extremes of step 6 are taken in the same pass, of the nodes the display mode names and
  // of all nodes (a pass over a large model's rows costs more than its arithmetic); the nodes are
  // those the table holds.
  const std::size_t named_rows = std::size_t(std::clamp(m.node_count, 0, rows));
  // The loop made twice by the compiler, with and without the writes (a test a row costs).
  ChosenAndAll found;
  const bool derived = fitted != nullptr && nodes && !core::read_tuning().plain_drawing &&
                       centre_extremes_from(st, sh, mode, rows, *fitted, found);
  const auto pass = [&](auto writes) {
    return core::fold_ranges(
        std::size_t(std::max(rows, 0)), kParallelRows, ChosenAndAll{},
        [&](ChosenAndAll& f, std::size_t a, std::size_t b) {
          // Kept in locals, which the rows written cannot alias.
          Extremes3 named = f.chosen, all = f.all;
          for (std::size_t i = a + 1; i <= b; ++i) {
            const P3 q = node_shifted(st, sh, std::int32_t(i));
            if constexpr (decltype(writes)::value) put(m.node_xyz[i], q);
            if (i > named_rows) continue;
            if (mode == 1 ? m.node_flag[i][1] != 0 : mode == 2 && m.elem_draw_flag[i][1] != 0) named.take(q.x, q.y, q.z);
            all.take(q.x, q.y, q.z);
          }
          f.chosen = named, f.all = all;
        },
        [](ChosenAndAll& f, const ChosenAndAll& later) { f.join(later); });
  };
  if (!derived) found = nodes ? pass(std::true_type{}) : pass(std::false_type{});
  const std::int32_t axes = axis_rows(st);
  for (std::int32_t r = 1; r <= axes; ++r) {
    auto& row = v.jiku_tbl[std::size_t(r)];
    for (int j = 0; j < 3; ++j) axis_put(row, j, sh(row[std::size_t(j)], row[std::size_t(3 + j)], row[std::size_t(6 + j)]));
  }
  // 6. Rotation centre from the nodes the display mode names, else from all nodes.
  double lo[3] = {1e10, 1e10, 1e10}, hi[3] = {-1e10, -1e10, -1e10};
  if (mode == 1 || mode == 2) found.chosen.onto(lo, hi);
  if (std::fabs(lo[0] - 1e10) + std::fabs(lo[1] - 1e10) + std::fabs(lo[2] - 1e10) <= 1) found.all.onto(lo, hi);
  for (int k = 0; k < 3; ++k) v.view_para[std::size_t(7 + k)] = (hi[k] + lo[k]) / 2.0;
  // 7. Phase 2 with the argument angles.
  const Turn t(xj, yj, zj);
  const P3 c{v.view_para[7], v.view_para[8], v.view_para[9]};
  if (derived)
    each_row(rows, [&](std::int32_t i) { put(m.node_xyz[std::size_t(i)], rotate(node_shifted(st, sh, i), c, t)); });
  else if (nodes)
    each_row(rows, [&](std::int32_t i) {
      double* p = m.node_xyz[std::size_t(i)];
      put(p, rotate({p[4], p[5], p[core::depth_col]}, c, t));
    });
  for (std::int32_t r = 1; r <= axes; ++r) {
    auto& row = v.jiku_tbl[std::size_t(r)];
    for (int j = 0; j < 3; ++j)
      axis_put(row, j, rotate({row[std::size_t(9 + j)], row[std::size_t(12 + j)], row[std::size_t(15 + j)]}, c, t));
  }
  for (std::int32_t r = 1; r <= frames; ++r) {
    auto& w = v.waku_lines[std::size_t(r)];
    const P3 a = rotate({w[3], w[4], w[5]}, c, t), b = rotate({w[9], w[10], w[11]}, c, t);
    w[3] = a.x, w[4] = a.y, w[5] = a.z, w[9] = b.x, w[10] = b.y, w[11] = b.z;
  }
  finish(st, xj, yj, zj);
}

}  // namespace

void Kaiten(State& st, double xj, double yj, double zj) { full_projection(st, xj, yj, zj, true); }

void Kaiten_fitted(State& st, double xj, double yj, double zj, const FittedNodes& fitted) {
  full_projection(st, xj, yj, zj, true, &fitted);
}

void Kaiten_but_nodes(State& st, double xj, double yj, double zj) {
  if (core::read_tuning().plain_drawing) return Kaiten(st, xj, yj, zj);
  full_projection(st, xj, yj, zj, false);
}

namespace {

// The axis table moved and turned about centre c.
void turn_axes(State& st, const Shift& sh, const Turn& t, const P3& c) {
  auto& v = st.view;
  const std::int32_t axes = axis_rows(st);
  for (std::int32_t r = 1; r <= axes; ++r) {
    auto& row = v.jiku_tbl[std::size_t(r)];
    for (int j = 0; j < 3; ++j)
      axis_put(row, j, rotate(sh(row[std::size_t(j)], row[std::size_t(3 + j)], row[std::size_t(6 + j)]), c, t));
  }
}

// nodes_kept: the caller moved no node and wrote no node's projected columns since the last drag
// projection of the nodes; with the same key, the node rows are left as that one wrote them.
void drag_projection(State& st, double xj, double yj, double zj, bool nodes, bool nodes_kept = false) {
  auto& v = st.view;
  auto& m = st.model;
  prepare(st);
  const Shift sh = shift_of(st);
  const Turn t(xj, yj, zj);
  const P3 c{v.view_para[7], v.view_para[8], v.view_para[9]};
  const std::int32_t frames = frame_rows(st);
  for (std::int32_t r = 1; r <= frames; ++r) {
    auto& w = v.waku_lines[std::size_t(r)];
    const P3 a = rotate(sh(w[0], w[1], w[2]), c, t), b = rotate(sh(w[6], w[7], w[8]), c, t);
    w[3] = a.x, w[4] = a.y, w[9] = b.x, w[10] = b.y;
  }
  if (nodes) {
    const std::int32_t rows = projected_rows(st);
    const DragKey key = drag_key(st, sh, xj, yj, zj, c);
    DragKey& last = last_nodes_drag();
    const bool kept = nodes_kept && !core::read_tuning().plain_drawing && same_key(key, last);
    const std::int32_t from = kept ? std::clamp(m.node_count, 0, rows) : 0;
    last = {};
    DragKey done = key;
    if (extremes_wanted == 0) {
      each_row(rows - from, [&](std::int32_t r) {
        const std::int32_t i = r + from;
        put(m.node_xyz[std::size_t(i)], rotate(node_shifted(st, sh, i), c, t));
      });
      last = done;
    } else {
      // The model points' extremes of the nodes in the same pass (of the axes' set-up after it).
      const std::size_t nodes_in = std::size_t(std::clamp(m.node_count, 0, rows));
      done.model = core::fold_ranges(
          std::size_t(rows - from), kParallelRows, Extremes3{},
          [&](Extremes3& e, std::size_t a, std::size_t b) {
            Extremes3 local = e;  // in registers, which the rows written cannot alias
            for (std::size_t r = a + 1; r <= b; ++r) {
              const std::size_t i = r + std::size_t(from);
              double* p = m.node_xyz[i];
              if (i <= nodes_in) local.take(p + 1);
              put(p, rotate(node_shifted(st, sh, std::int32_t(i)), c, t));
            }
            e = local;
          },
          [](Extremes3& e, const Extremes3& later) { e.join(later); });
      done.model_taken = from == 0 && m.node_count >= 0 && m.node_count <= rows;
      last = done;
    }
  }
  turn_axes(st, sh, t, c);
  finish(st, xj, yj, zj);
}

}  // namespace

void project_axes(State& st) {
  const auto& v = st.view;
  const auto& rs = st.script.settings;
  turn_axes(st, shift_of(st), Turn(rs.kaiten_x, rs.kaiten_y, rs.kaiten_z), P3{v.view_para[7], v.view_para[8], v.view_para[9]});
}

void Kaiten_no_Scale(State& st, double xj, double yj, double zj) { drag_projection(st, xj, yj, zj, true); }
void Kaiten_no_Scale_Fr(State& st, double xj, double yj, double zj) { drag_projection(st, xj, yj, zj, false); }
void Kaiten_no_Scale_again(State& st, double xj, double yj, double zj) { drag_projection(st, xj, yj, zj, true, true); }

ModelExtremesWanted::ModelExtremesWanted() { ++extremes_wanted; }
ModelExtremesWanted::~ModelExtremesWanted() { --extremes_wanted; }

bool drag_model_extremes(const State& st, Extremes3& out) {
  const DragKey& last = last_nodes_drag();
  const auto& m = st.model;
  if (core::read_tuning().plain_drawing || !last.model_taken || last.st != &st || last.nodes != m.node_count ||
      last.xyz != m.node_xyz.data.data())
    return false;
  out = last.model;
  return true;
}

void Kaiten_2(State& st, double xj, double yj, double zj) {
  Extremes3 chosen, all;
  Kaiten_2(st, xj, yj, zj, FitNodes::all, chosen, all);
}

namespace {

// Kaiten_2 with the fit's extremes, from the model's box that define_max_min_xyz has just kept;
// with `write` false only the extremes are taken, for a fit whose projection then writes every
// row's turned columns anew.
void turn_about_box(State& st, double xj, double yj, double zj, FitNodes which, Extremes3& chosen, Extremes3& all,
                    bool write) {
  auto& v = st.view;
  auto& m = st.model;
  const P3 b{(v.xyz_min[1] + v.xyz_max[1]) / 2, (v.xyz_min[2] + v.xyz_max[2]) / 2, (v.xyz_min[3] + v.xyz_max[3]) / 2};
  const Turn t(xj, yj, zj);
  const std::int32_t rows = projected_rows(st);
  // The extremes of the fit are taken in the same pass, of the nodes the table holds.
  const std::size_t nodes = std::size_t(std::clamp(m.node_count, 0, rows));
  const ChosenAndAll found = core::fold_ranges(
      std::size_t(std::max(write ? rows : std::int32_t(nodes), 0)), kParallelRows, ChosenAndAll{},
      [&](ChosenAndAll& f, std::size_t a, std::size_t e) {
        // Kept in locals, which the rows written cannot alias.
        Extremes3 chosen = f.chosen, all = f.all;
        for (std::size_t i = a + 1; i <= e; ++i) {
          double* p = m.node_xyz[i];
          const P3 q = rotate({p[1], p[2], p[3]}, b, t);
          const double depth = q.z + b.z;
          if (write) p[4] = q.x, p[5] = q.y, p[core::depth_col] = depth;
          if (i > nodes) continue;
          if (which == FitNodes::flagged ? m.node_flag[i][1] != 0 : which == FitNodes::displayed && m.elem_draw_flag[i][1] != 0)
            chosen.take(q.x, q.y, depth);
          all.take(q.x, q.y, depth);
        }
        f.chosen = chosen, f.all = all;
      },
      [](ChosenAndAll& f, const ChosenAndAll& later) { f.join(later); });
  chosen = which == FitNodes::all ? found.all : found.chosen;
  all = found.all;
  show_angles(st, xj, yj, zj);
}

}  // namespace

void Kaiten_2(State& st, double xj, double yj, double zj, FitNodes which, Extremes3& chosen, Extremes3& all) {
  last_nodes_drag() = {};
  define_max_min_xyz(st);
  turn_about_box(st, xj, yj, zj, which, chosen, all, true);
}

void Kaiten_2_extremes(State& st, double xj, double yj, double zj, FitNodes which, const Extremes3& model,
                       Extremes3& chosen, Extremes3& all) {
  last_nodes_drag() = {};
  define_max_min_xyz(st, model);
  turn_about_box(st, xj, yj, zj, which, chosen, all, false);
}

void Kaiten_zahyou_6(State& st, double xj, double yj, double zj) {
  last_nodes_drag() = {};
  auto& v = st.view;
  auto& m = st.model;
  const Shift sh = shift_of(st);
  const Turn t(xj, yj, zj);
  const std::int32_t rows = projected_rows(st);
  for (std::int32_t i = 1; i <= rows; ++i) {
    const P3 q = node_shifted(st, sh, i);
    const double X = q.x - v.view_para[7], Y = q.y - v.view_para[8], Z = q.z - v.view_para[9];
    m.node_xyz[std::size_t(i)][core::depth_col] = X * t.sb + (-Y * t.sa + Z * t.ca) * t.cb;
  }
}

bool Kaiten_Zbuf(State& st, double xj, double yj, double zj) {
  auto& m = st.model;
  const std::size_t rows = std::min(m.sort_key.size(), m.sort_index.size());
  if (m.node_count >= 1 && std::size_t(m.node_count) >= rows) return false;
  Auto_Focus_a(st);
  const auto& v = st.view;
  const Turn t(xj, yj, zj);
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    const double* p = m.node_xyz[std::size_t(i)];
    const double X = p[1] - v.idou_x, Y = p[2] - v.idou_y, Z = p[3];
    m.sort_key[std::size_t(i)] = X * t.sb + (-Y * t.sa + Z * t.ca) * t.cb;
    m.sort_index[std::size_t(i)] = i;
  }
  return true;
}

ScreenPoint Kaiten_xyz(const State& st, double x, double y, double z) {
  const auto& v = st.view;
  const auto& rs = st.script.settings;
  const P3 q = rotate(shift_of(st)(x, y, z), {v.view_para[7], v.view_para[8], v.view_para[9]},
                      Turn(rs.kaiten_x, rs.kaiten_y, rs.kaiten_z));
  return {q.x, q.y};
}

void project_current(State& st) {
  const auto& rs = st.script.settings;
  Kaiten(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
}

void Panel_reset(State& st) {
  // The view window's own reset colours the buttons and re-marks the registered views.
  if (st.settings.slots.Panel_reset_7) return core::call(st, st.settings.slots.Panel_reset_7);
  auto& f7 = st.forms.form7;
  for (gui::Panel* p : {&f7.Panel09, &f7.Panel10, &f7.Panel11, &f7.Panel12, &f7.Panel13, &f7.Panel14})
    p->bevel_outer = gui::bvRaised;
}

}  // namespace view
