#include "mesh/nearest_select.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/sort_helpers.h"
#include "core/state.h"
#include "mesh/node_order.h"
#include "mesh/selection_model.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "script/queries.h"

namespace mesh {

namespace {

std::string dec(std::int64_t v) { return std::to_string(v); }

bool undefined(double v) { return v == kUndefinedCoord; }

// Candidates and compared axes of a mode code.
struct NearRule {
  bool only_selected = false;
  std::int32_t k1 = 1, k2 = 3;
};

void undefined_rule(NearRule& r, double xx, double yy, double zz) {
  if (undefined(xx) && undefined(yy)) r.k1 = r.k2 = 3;
  if (undefined(yy) && undefined(zz)) r.k1 = r.k2 = 1;
  if (undefined(xx) && undefined(zz)) r.k1 = r.k2 = 2;
}

// code_first: the code's axes are applied before the undefined rule (elements), else after it.
NearRule near_rule(std::int32_t code, double xx, double yy, double zz, bool code_first) {
  NearRule r;
  r.only_selected = code == 1 || code == -1 || (code >= 111 && code <= 114);
  if (!code_first) undefined_rule(r, xx, yy, zz);
  if ((code >= 101 && code <= 103) || (code >= 111 && code <= 113)) r.k1 = r.k2 = code % 10;
  if (code == 104 || code == 114) {
    r.k1 = 1;
    r.k2 = 3;
    undefined_rule(r, xx, yy, zz);
  }
  if (code_first) undefined_rule(r, xx, yy, zz);
  return r;
}

// Smallest angular difference in degrees over the three wraps.
double angle_gap(double a, double b) {
  return std::min({std::abs(a - b), std::abs(a - b - 360.0), std::abs(a - b + 360.0)});
}

// Coordinate k of node index n in the current system (cylindrical when cyl).
double node_coord(State& st, std::int32_t n, std::int32_t k, bool cyl) {
  const double* p = st.model.node_xyz[std::size_t(n)];
  if (!cyl) return p[k];
  script::Define_r_the(st, p[1], p[2], p[3]);
  return st.mesh.xyz_work[std::size_t(k)];
}

// Node n's coordinate k set to v (through the cylindrical system when cyl).
void set_node_coord(State& st, std::int32_t n, std::int32_t k, double v, bool cyl) {
  double* p = st.model.node_xyz[std::size_t(n)];
  if (!cyl) {
    p[k] = v;
    return;
  }
  script::Define_r_the(st, p[1], p[2], p[3]);
  double c[4] = {0, st.mesh.xyz_work[1], st.mesh.xyz_work[2], st.mesh.xyz_work[3]};
  c[k] = v;
  script::Define_xyz(st, c[1], c[2], c[3]);
  for (int a = 1; a <= 3; ++a) p[a] = st.mesh.xyz_work[std::size_t(a)];
}

}  // namespace

void setten_sel_Near_Nsel(State& st, std::int32_t i, std::int32_t am, std::int32_t kmax, std::int32_t idou,
                          double xx, double yy, double zz) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  const std::int32_t base = st.mesh.sel_counters[0];
  const NearRule r = near_rule(am, xx, yy, zz, false);
  const int type = int(std::lround(st.mesh.coord_sys[0]));
  const bool one_axis = r.k1 == r.k2;
  if (!one_axis && type != 0) {
    script::say(st, i, "ERROR Must be Global coordinate", "エラー　NEAR　全体系で利用願います　NEARY等は円筒系で可能");
    return;
  }
  if (idou == 10 && !one_axis) {
    const std::string t = "エラー　節点移動は　XYZいずれか一つの座標についてのみ実施できます　Nearxなど";
    script::say(st, i, t, t);
    return;
  }
  auto candidate = [&](std::int32_t n) { return !r.only_selected || m.node_flag[std::size_t(n)][2] != 0; };
  std::int32_t count = r.only_selected ? 0 : m.node_count;
  for (std::int32_t n = 1; n <= m.node_count && r.only_selected; ++n) count += candidate(n) ? 1 : 0;
  if (count < kmax) {
    script::say(st, i, "ERROR　sellected nodes are not  sufficent must be exceed " + dec(kmax),
                "エラー　選択節点数 " + dec(kmax) + " に対し、現在の対象節点数" + dec(count) + " が少な過ぎます");
    return;
  }
  grow_marks(st);
  auto& mark = s.node_mark;
  std::fill(mark.begin(), mark.begin() + m.node_count + 1, 0);
  const bool cyl = one_axis && type == 11;
  const double p[4] = {0, xx, yy, zz};
  std::vector<std::int32_t> found;
  const std::int32_t passes = std::abs(kmax);
  // Move 1 puts every node found onto the point; a pass that fails keeps the moves of the passes
  // before it.
  auto move_found = [&] {
    if (idou != 1 || found.empty()) return;
    for (const std::int32_t n : found)
      for (std::int32_t k = r.k1; k <= r.k2; ++k) set_node_coord(st, n, k, p[k], cyl);
    ++m.node_generation;
  };
  if (type == 0 && !cyl && r.k1 == 1 && r.k2 == 3) {
    // Space search: the index ranks exactly as the scan below does.
    st.mesh.nearest_index.refresh(m);
    found = st.mesh.nearest_index.nearest(xx, yy, zz, passes, [&](std::int32_t n) {
      return candidate(n) && m.node_num[std::size_t(n)] >= base;
    });
    if (std::int32_t(found.size()) < passes) {
      move_found();
      // The English text of this refusal names elements.
      script::say(st, i, "ERROR ERROR No Element sellected", "エラー　選択節点がありません。");
      return;
    }
    for (const std::int32_t n : found) mark[std::size_t(n)] = 1;
  }
  for (std::int32_t pass = std::int32_t(found.size()) + 1; pass <= passes; ++pass) {
    std::int32_t best = 0;
    double best_d = 0;
    // A spherical current system finds nothing.
    for (std::int32_t n = 1; n <= m.node_count && (type == 0 || cyl); ++n) {
      if (mark[std::size_t(n)] != 0 || !candidate(n) || m.node_num[std::size_t(n)] < base) continue;
      double d = 0;
      if (cyl) {
        const double c = node_coord(st, n, r.k1, true);
        d = r.k1 == 2 ? angle_gap(yy, c) : std::abs(p[r.k1] - c);
      } else {
        const double* x = m.node_xyz[std::size_t(n)];
        for (std::int32_t k = r.k1; k <= r.k2; ++k) d += (p[k] - x[k]) * (p[k] - x[k]);
      }
      if (best == 0 || d < best_d) best = n, best_d = d;
    }
    if (best == 0) {
      move_found();
      script::say(st, i, "ERROR ERROR No Element sellected", "エラー　選択節点がありません。");
      std::fill(mark.begin(), mark.begin() + m.node_count + 1, 0);
      return;
    }
    mark[std::size_t(best)] = 1;
    found.push_back(best);
  }
  if (kmax == -1) {
    const double c = node_coord(st, found.front(), r.k1, cyl);
    for (std::int32_t n = 1; n <= m.node_count; ++n) {
      if (!candidate(n) || mark[std::size_t(n)] != 0) continue;
      const double v = node_coord(st, n, r.k1, cyl);
      const double gap = cyl && r.k1 == 2 ? angle_gap(c, v) : std::abs(c - v);
      if (gap < s.sel_tolerance) {
        mark[std::size_t(n)] = 1;
        found.push_back(n);
      }
    }
  }
  move_found();
  const std::string note =
      st.english_ui ? " Sellect number of Point =" + dec(kmax) + " " : " 一番近い節点を " + dec(kmax) + " 個選択";
  if (am == 0 || am == 1) {
    // A new selection: every flag cleared, then the nodes found (never below the base) set.
    for (std::int32_t n = 1; n <= m.node_count; ++n) m.node_flag[std::size_t(n)][2] = 0;
    std::int32_t selected = 0;
    for (const std::int32_t n : found) {
      mark[std::size_t(n)] = 0;
      if (m.node_num[std::size_t(n)] >= base) m.node_flag[std::size_t(n)][2] = 1, ++selected;
    }
    s.last_sel_count = selected;
    s.buf_atai = note;
    return;
  }
  // One pass writes the flags, drops the nodes below the selection base and counts.
  const bool sets = am == 0 || am == 1 || am == 2 || am == -1 || am == -2;
  std::int32_t selected = 0;
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    std::uint8_t& f = m.node_flag[std::size_t(n)][2];
    if (sets) {
      const bool hit = mark[std::size_t(n)] != 0;
      if (am == 0 || am == 1) f = hit ? 1 : 0;
      else if (am == 2) f = f != 0 || hit ? 1 : 0;
      else if (am == -1) f = f != 0 && !hit ? 1 : 0;
      else f = hit ? 0 : 1;
    }
    if (m.node_num[std::size_t(n)] < base) f = 0;
    selected += f;
  }
  for (const std::int32_t n : found) mark[std::size_t(n)] = 0;
  s.last_sel_count = selected;
  s.buf_atai = note;
}

namespace {

constexpr const char* kAxisLetter[] = {"", "X", "Y", "Z"};

// One nearest-node request of setten_sel_near: the code's candidates and axes, the side window
// on the first compared axis, and the passes' nodes.
struct NearSearch {
  State& st;
  std::int32_t i;
  std::int32_t code;
  NearRule r;
  bool cyl;       // one axis compared in the current cylindrical system
  double p[4];
  double lo = -1e100, hi = 1e100;  // the side window
  std::vector<std::int32_t> taken;

  bool candidate(std::int32_t n) const {
    const auto& m = st.model;
    if (m.node_num[std::size_t(n)] < st.mesh.sel_counters[0]) return false;
    return !r.only_selected || m.node_flag[std::size_t(n)][2] != 0;
  }
  bool in_window(double c) const { return lo <= c && c <= hi; }
  // The cylindrical (r, θ, z) of node n with θ moved by 360 degrees towards the given angle.
  std::array<double, 4> cylindrical(std::int32_t n) const {
    const double* x = st.model.node_xyz[std::size_t(n)];
    script::Define_r_the(st, x[1], x[2], x[3]);
    const auto& w = st.mesh.xyz_work;
    std::array<double, 4> c{0, w[1], w[2], w[3]};
    if (std::abs(c[2] - 360.0 - p[2]) < std::abs(c[2] - p[2])) c[2] -= 360.0;
    else if (std::abs(c[2] + 360.0 - p[2]) < std::abs(c[2] - p[2])) c[2] += 360.0;
    return c;
  }
};

bool near_taken(const std::vector<std::int32_t>& taken, std::int32_t n) {
  return std::find(taken.begin(), taken.end(), n) != taken.end();
}

// Pass `pass` of the search in global coordinates: the untaken candidate in the window with the
// smallest squared distance over the compared axes (ties: the lower index); 0 when none.
std::int32_t global_pass(const NearSearch& q) {
  const auto& m = q.st.model;
  std::int32_t best = 0;
  double best_d = 1e300;
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    if (!q.candidate(n) || near_taken(q.taken, n)) continue;
    const double* x = m.node_xyz[std::size_t(n)];
    if (!q.in_window(x[q.r.k1])) continue;
    double d = 0;
    for (std::int32_t k = q.r.k1; k <= q.r.k2; ++k) d += (q.p[k] - x[k]) * (q.p[k] - x[k]);
    if (best == 0 || d < best_d) best = n, best_d = d;
  }
  return best;
}

// The same in the cylindrical system on one axis: radius and axial coordinate by their
// difference, the angle by its arc at the node's radius (with code 118 from the second pass by
// the angle itself, so that later passes take the smallest positive angle).
std::int32_t cylindrical_pass(const NearSearch& q, std::int32_t pass) {
  const auto& m = q.st.model;
  const std::int32_t a = q.r.k1;
  std::int32_t best = 0;
  double best_d = 1e300;
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    if (!q.candidate(n) || near_taken(q.taken, n)) continue;
    const auto c = q.cylindrical(n);
    if (!q.in_window(c[std::size_t(a)])) continue;
    double g = q.p[a] - c[std::size_t(a)];
    if (a == 2) {
      g = std::abs(q.p[2] - c[2]) / 360.0 * 6.283 * c[1];
      if (q.code == 118 && pass >= 2) g = c[2] > 0 && c[2] < 180 ? c[2] : 360.0;
    }
    if (best == 0 || g * g < best_d) best = n, best_d = g * g;
  }
  return best;
}

// The no-node refusal, with the hint of a side word in item 8.
void say_no_node(NearSearch& q) {
  const std::string& side = q.st.script.script_items[8];
  const std::string w = lower(side);
  std::string en, ja;
  const bool one = q.r.k1 == q.r.k2;
  const std::string letter = one ? kAxisLetter[q.r.k1] : "";
  if (w == "p" || w == "pp") {
    en = " Please note 8th input " + side + " No Node Exist at location of larger value of " + letter + "cordinate " +
         core::float_to_str(q.lo) + ".";
    ja = " 入力⑧番目注意願います " + side + " 設定範囲より大きい" + letter + "座標" + core::float_to_str(q.lo) +
         "の節点が存在しない可能性があります";
  } else if (w == "m" || w == "mm") {
    en = " Please note 8th input " + side + " No Node Exist at location of smaller value of " + letter + "cordinate " +
         core::float_to_str(q.hi) + ".";
    ja = " 入力⑧番目注意願います " + side + " 設定範囲より小さい" + letter + "座標" + core::float_to_str(q.hi) +
         "の節点が存在しない可能性があります";
  } else {
    en = ja = letter;
  }
  script::say(q.st, q.i, "ERROR ERROR No Nodes sellected. " + en, "エラー　選択節点がありません。" + ja);
}

// Whether the find of pass k + 1 lies where that of pass k does (reported).
bool same_place(NearSearch& q, std::size_t k) {
  const auto& m = q.st.model;
  const double tol = q.st.mesh.sel.sel_tolerance;
  const double* u = m.node_xyz[std::size_t(q.taken[k])];
  const double* v = m.node_xyz[std::size_t(q.taken[k - 1])];
  if (!(std::abs(u[1] - v[1]) < tol && std::abs(u[2] - v[2]) < tol && std::abs(u[3] - v[3]) < tol)) return false;
  const std::string c = " " + core::float_to_str(u[q.r.k1]);
  const std::string found = dec(m.node_num[std::size_t(q.taken[k])]), before = dec(m.node_num[std::size_t(q.taken[k - 1])]);
  script::say(q.st, q.i, "ERROR 2 Nodes Exists at same Position   Node=" + found + c + " Node=" + before + c,
              std::string(q.cyl ? "エラー　(円筒系)同じ座標に点が存在しています 節点=" : "エラー　(全体系)同じ座標に点が存在しています 節点=") +
                  found + c + "   節点=" + before + c);
  return true;
}

// The passes 1..order; false after a refusal (reported).
bool near_passes(NearSearch& q, std::int32_t order, bool global) {
  auto& m = q.st.model;
  if (global && q.r.k1 == 1 && q.r.k2 == 3 && q.lo < -1e99 && q.hi > 1e99 && order >= 1) {
    // Space search without a window: the index ranks exactly as the passes below do.
    q.st.mesh.nearest_index.refresh(m);
    q.taken = q.st.mesh.nearest_index.nearest(q.p[1], q.p[2], q.p[3], order, [&](std::int32_t n) { return q.candidate(n); });
    for (std::size_t k = 1; k < q.taken.size(); ++k)
      if (same_place(q, k)) return false;
  }
  for (std::int32_t pass = std::int32_t(q.taken.size()) + 1; pass <= order; ++pass) {
    const std::int32_t n = global ? global_pass(q) : q.cyl ? cylindrical_pass(q, pass) : 0;
    if (n == 0 && q.cyl) {
      const std::int32_t prev = q.taken.empty() ? 0 : q.taken.back();
      const std::string tail = " am=" + dec(q.code) + " jj=" + dec(pass) + " th_min[1]=" +
                               core::float_to_str(prev == 0 ? 0.0 : q.cylindrical(prev)[2]) + " jun_ban=" + dec(order);
      script::say(q.st, q.i, "ERROR Canot Sellect Nodes Lack Maybe of Sellected Nodes" + tail,
                  "エラー　(円筒系) 節点が選択できません　選択節点数不足　配列不適切が考えらます。" + tail);
      return false;
    }
    if (n == 0) break;
    q.taken.push_back(n);
    if (q.taken.size() >= 2 && same_place(q, q.taken.size() - 1)) return false;
  }
  if (std::int32_t(q.taken.size()) < order || order <= 0) {
    say_no_node(q);
    return false;
  }
  return true;
}

// Moves 10, -10 and -1: every candidate (no window) on the found node's plane across the axis,
// within the tolerance, onto the given coordinate; returns how many moved.
std::int32_t plane_move(NearSearch& q, std::int32_t found) {
  auto& st = q.st;
  const std::int32_t a = q.r.k1;
  const double tol = st.mesh.sel.sel_tolerance;
  const double c0 = node_coord(st, found, a, q.cyl);
  std::int32_t moved = 0;
  for (std::int32_t n = 1; n <= st.model.node_count; ++n) {
    if (!q.candidate(n)) continue;
    const double c = node_coord(st, n, a, q.cyl);
    if ((q.cyl && a == 2 ? angle_gap(c0, c) : std::abs(c0 - c)) > tol) continue;
    set_node_coord(st, n, a, q.p[a], q.cyl);
    ++moved;
  }
  return moved;
}

// Move 7: the first node onto the line through the second and itself, at the given coordinate
// on the first axis (in the cylindrical system radius and axial coordinate, the angle kept).
void line_move(NearSearch& q, std::int32_t f1, std::int32_t f2) {
  auto& st = q.st;
  const std::int32_t k = q.r.k1;
  double a[4], b[4];
  for (std::int32_t j = 1; j <= 3; ++j) a[j] = node_coord(st, f1, j, q.cyl), b[j] = node_coord(st, f2, j, q.cyl);
  const double d = a[k] - b[k];
  if (d == 0) return;
  const double t = (q.p[k] - b[k]) / d;
  double c[4];
  for (std::int32_t j = 1; j <= 3; ++j) c[j] = b[j] + (a[j] - b[j]) * t;
  double* x = st.model.node_xyz[std::size_t(f1)];
  if (!q.cyl) {
    for (std::int32_t j = 1; j <= 3; ++j) x[j] = c[j];
    return;
  }
  script::Define_xyz(st, c[1], a[2], c[3]);
  for (std::int32_t j = 1; j <= 3; ++j) x[j] = st.mesh.xyz_work[std::size_t(j)];
}

}  // namespace

double setten_sel_near(State& st, std::int32_t i, std::int32_t amb, std::int32_t idou, std::int32_t jun_ban,
                       double x, double y, double z) {
  auto& m = st.model;
  const double tol = st.mesh.sel.sel_tolerance;
  const std::int32_t code = amb % 1000, side = amb / 1000;
  NearRule r = near_rule(code, x, y, z, false);
  if (code == 118) r = NearRule{true, 2, 2};
  const bool one_axis = r.k1 == r.k2;
  const int type = int(std::lround(st.mesh.coord_sys[0]));
  NearSearch q{st, i, code, r, one_axis && type == 11, {0, x, y, z}, -1e100, 1e100, {}};
  const double at = q.p[r.k1];
  if (side == 1) q.lo = at - tol;
  if (side == 2) q.hi = at + tol;
  if (side == 3) q.lo = at + tol;
  if (side == 4) q.hi = at - tol;
  if (code == 118) q.lo = 0, q.hi = 120;
  if (idou == 7) jun_ban = 2;
  // Three axes search in global coordinates whatever the system; one axis in a spherical
  // system finds nothing.
  if (!near_passes(q, jun_ban, type == 0 || !one_axis)) return 0.0;
  if (code == 118 && jun_ban >= 2)
    for (std::size_t j = 0; j < q.taken.size() && std::size_t(m.node_count) + j + 1 < m.node_num.size(); ++j)
      m.node_num[std::size_t(m.node_count) + j + 1] = m.node_num[std::size_t(q.taken[j])];
  const std::int32_t found = idou == 7 ? q.taken.front() : q.taken.back();
  if (idou == 1000) return node_coord(st, found, r.k1, q.cyl);
  if (idou == 10 || idou == -10 || idou == -1) {
    if (!one_axis) {
      script::say(st, i, "ERROR ERROR No Nodes sellected", "エラー　入力６番目の指定ミス　nearx や　snearx　などにてのみ利用可能です");
      return 0.0;
    }
    st.mesh.sel_counters[2] = plane_move(q, found);
  } else if (idou == 1) {
    for (std::int32_t k = r.k1; k <= r.k2; ++k) set_node_coord(st, found, k, q.p[k], q.cyl);
  } else if (idou == 7) {
    line_move(q, q.taken[0], q.taken[1]);
  }
  if (idou == 1 || idou == 10 || idou == -10 || idou == -1 || idou == 7) ++m.node_generation;
  return double(m.node_num[std::size_t(found)]);
}

bool read_near_point(State& st, std::int32_t i, const std::string& item2) {
  auto& w = st.mesh.xyz_work;
  const auto& items = st.script.script_items;
  const bool all = item2.ends_with("near");
  for (int k = 1; k <= 3; ++k) {
    const char axis = char('x' + k - 1);
    const bool read = all || item2.ends_with(std::string("near") + axis);
    w[std::size_t(k)] = read ? script::Buf_To_Float(st, i, items[std::size_t(k + 2)]) : kUndefinedCoord;
    if (st.script_error) return false;
  }
  return true;
}

namespace {

bool near_candidate(const State& st, const NearRule& r, std::int32_t e) {
  return e >= std::max(st.mesh.sel_counters[1], 1) && (!r.only_selected || st.model.elem_flag[std::size_t(e)][2] != 0);
}

std::int32_t nearest_elem(State& st, const NearRule& r, double xx, double yy, double zz) {
  std::int32_t nearest = 0;
  double best = 0;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) {
    if (!near_candidate(st, r, e)) continue;
    const double d = kyori_e(st, e, r.k1, r.k2, xx, yy, zz);
    if (d > 1e10) continue;
    if (nearest == 0 || d <= best) nearest = e, best = d;  // equal keys: the higher index
  }
  return nearest;
}

}  // namespace

std::int32_t elem_near_found(State& st, std::int32_t am, double xx, double yy, double zz) {
  return nearest_elem(st, near_rule(am, xx, yy, zz, true), xx, yy, zz);
}

std::int32_t elem_sel_near(State& st, std::int32_t i, std::int32_t am, std::int32_t kosu, double xx, double yy,
                           double zz) {
  auto& m = st.model;
  const NearRule r = near_rule(am, xx, yy, zz, true);
  auto candidate = [&](std::int32_t e) { return near_candidate(st, r, e); };
  const std::int32_t nearest = nearest_elem(st, r, xx, yy, zz);
  if (nearest == 0) {
    script::say(st, i, "ERROR ERROR No Element sellected", "エラー　選択要素がありません。");
    return 0;
  }
  grow_marks(st);
  auto& mark = st.mesh.sel.elem_mark;
  std::fill(mark.begin(), mark.begin() + m.elem_count + 1, 0);
  mark[std::size_t(nearest)] = 1;
  if (kosu >= 2) {
    // Ranked on separate buffers so that no shared sort array is borrowed.
    const std::size_t n = std::size_t(m.elem_count);
    std::vector<double> key(n + 1), key_buf(n + 1);
    std::vector<std::int32_t> index(n + 1), work(n + 1);
    std::int32_t candidates = 0;
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      index[std::size_t(e)] = e;
      const bool c = candidate(e);
      candidates += c ? 1 : 0;
      key[std::size_t(e)] = c ? kyori_e(st, e, r.k1, r.k2, xx, yy, zz) : 1e30;
    }
    core::SortArrays a{key, index, work, key_buf};
    core::MergeSort_Perfect(a, 1, m.elem_count);
    const std::int32_t group = std::min(kosu, candidates);
    for (std::int32_t k = 1; k <= group; ++k) mark[std::size_t(index[std::size_t(k)])] = 1;
  }
  const bool sets = am == 0 || am == 1 || am == 2 || am == -1 || am == -2;
  for (std::int32_t e = 1; e <= m.elem_count && sets; ++e) {
    std::uint8_t& f = m.elem_flag[std::size_t(e)][2];
    const bool hit = mark[std::size_t(e)] != 0;
    if (am == 0 || am == 1) f = hit ? 1 : 0;
    else if (am == 2) f = f != 0 || hit ? 1 : 0;
    else f = (am == -2 || f != 0) && !hit ? 1 : 0;
  }
  std::fill(mark.begin(), mark.begin() + m.elem_count + 1, 0);
  return nearest;
}

}  // namespace mesh
