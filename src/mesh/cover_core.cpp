#include "mesh/cover_core.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "mesh/cover.h"
#include "mesh/element_common.h"
#include "mesh/element_define.h"
#include "script/dispatch.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/script_state.h"

namespace mesh {

using core::Point3;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// Smallest denominator of an even placement: a segment without inner nodes divides by nothing.
constexpr double kTiny = 1e-10;

Point3 xyz(const State& st, std::int32_t k) {
  const double* p = st.model.node_xyz[std::size_t(k)];
  return {p[1], p[2], p[3]};
}

void set_xyz(State& st, std::int32_t k, const Point3& p) {
  double* q = st.model.node_xyz[std::size_t(k)];
  q[1] = p[0];
  q[2] = p[1];
  q[3] = p[2];
}

Point3 lerp(const Point3& a, const Point3& b, double t) {
  return {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
}

double dist(const Point3& a, const Point3& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

double radius(const State& st, std::int32_t k) { return cover_cyl(st, k)[0]; }

// Turns node k about the axis of the current system by dth degrees.
void turn(State& st, std::int32_t k, double dth) {
  Point3 c = cover_cyl(st, k);
  c[1] += dth;
  set_xyz(st, k, cover_global(st, c));
}

// The nodes listed in columns 2 and 3 (rows 1..m), each once.
std::vector<std::int32_t> listed_nodes(const State& st, std::int32_t m) {
  std::vector<std::int32_t> v;
  v.reserve(std::size_t(2 * m));
  for (std::int32_t j = 1; j <= m; ++j) v.push_back(cover_list(st, 2, j)), v.push_back(cover_list(st, 3, j));
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// Number of inner rows from column 2's row to column 3's row.
std::int32_t inner_row_count(const State& st, std::int32_t m) {
  return (cover_list(st, 3, 1) - cover_list(st, 2, 1)) / m + 1;
}

// Places the last-row nodes of rows from..to (column 3) evenly on the segment from the node of
// row from to the node of row to.
void place_evenly(State& st, std::int32_t from, std::int32_t to) {
  const Point3 a = xyz(st, cover_list(st, 3, from)), b = xyz(st, cover_list(st, 3, to));
  const double span = std::max(double(to - from), kTiny);
  for (std::int32_t j = from + 1; j < to; ++j) set_xyz(st, cover_list(st, 3, j), lerp(a, b, (j - from) / span));
}

// The inner rows strictly between the first and the last are laid again on straight lines
// between the first-row and the last-row node of each position (bunched towards the first row
// on a dome).
void straighten_inner_rows(State& st, std::int32_t m, bool boko) {
  const std::int32_t nr = inner_row_count(st, m);
  for (std::int32_t p = 2; p <= nr - 1; ++p) {
    double t = double(p - 1) / double(nr - 1);
    if (boko) t = std::pow(t, 1.75);
    for (std::int32_t j = 1; j <= m; ++j) {
      const std::int32_t first = cover_list(st, 2, j);
      set_xyz(st, first + (p - 1) * m, lerp(xyz(st, first), xyz(st, cover_list(st, 3, j)), t));
    }
  }
}

// The working frame: the first node of the last inner row at angle 0. Returns whether the
// nodes were turned (and must be turned back).
bool turn_to_frame(State& st, std::int32_t m, bool boko, double& th0) {
  th0 = cover_cyl(st, cover_list(st, 3, 1))[1];
  if (th0 == 0.0 && !boko) return false;
  for (std::int32_t k : listed_nodes(st, m)) turn(st, k, -th0);
  return true;
}

// Lifts node k onto the dome whose reference radius is rho, then turns it back by th0.
void dome_node(State& st, std::int32_t k, double rho, double sr, double takasa, bool own_z, double th0) {
  Point3 c = cover_cyl(st, k);
  const double r = c[0];
  if (std::fabs(sr) <= rho) {
    const double b = std::max(0.0, std::fabs(sr) - (rho - r));
    const double base = own_z ? c[2] : takasa;
    c[2] = base + std::sqrt(std::max(0.0, sr * sr - b * b)) * (sr < 0 ? -1.0 : 1.0);
  } else {
    const double q = r / rho;
    c[2] = takasa + std::sqrt(std::max(0.0, 1.0 - q * q)) * sr;
  }
  c[1] += th0;
  set_xyz(st, k, cover_global(st, c));
}

// The end of both core builders: the dome (inner rows and core nodes first_core..last_core),
// then every other node of the cover that was turned into the frame is turned back, each once.
// `inner_own_z`: the flat top of the inner rows starts from each node's own height.
void finish_core(CoverWork& w, std::int32_t m, bool boko, bool turned, double th0, double sr, double takasa,
                 bool inner_own_z, std::int32_t first_core, std::int32_t last_core, std::int32_t after) {
  State& st = w.st;
  std::int32_t dome_lo = 0, dome_hi = -1;
  if (boko) {
    const std::int32_t nr = inner_row_count(st, m);
    for (std::int32_t j = 1; j <= m; ++j) {
      const std::int32_t first = cover_list(st, 2, j);
      const double rho = std::max(1e-20, radius(st, first));
      for (std::int32_t p = 1; p <= nr; ++p) dome_node(st, first + (p - 1) * m, rho, sr, takasa, inner_own_z, th0);
    }
    dome_lo = cover_list(st, 2, 1);
    dome_hi = dome_lo + nr * m - 1;
    for (std::int32_t k = first_core; k <= last_core; ++k) {
      const double rho = std::max(1e-20, double(w.attr_work[std::size_t(k - first_core + 1)]));
      dome_node(st, k, rho, sr, takasa, false, th0);
    }
  }
  if (!turned) return;
  auto domed = [&](std::int32_t k) { return boko && ((k >= dome_lo && k <= dome_hi) || (k >= first_core && k <= last_core)); };
  std::vector<std::int32_t> nodes = listed_nodes(st, m);
  for (std::int32_t k = after + 1; k <= last_core; ++k) nodes.push_back(k);
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  for (std::int32_t k : nodes)
    if (!domed(k) && k >= 1 && k <= st.model.node_count) turn(st, k, th0);
}

// The point on the axis of the current system at the height of the cover's centre.
Point3 axis_point(const State& st, double takasa, double sr, double the1) {
  return cover_global(st, {0.0, 0.0, takasa + sr - sr * std::sin(the1)});
}

// Removes the m nodes after index `after` (the copy of the arc): later nodes move down m
// indices and m numbers, and so do the corners of the core elements from first_elem on.
void drop_copy_row(State& st, std::int32_t after, std::int32_t m, std::int32_t first_elem) {
  auto& md = st.model;
  for (std::int32_t k = after + 1; k + m <= md.node_count; ++k) {
    const std::size_t to = std::size_t(k), from = std::size_t(k + m);
    for (int c = 1; c <= 3; ++c) md.node_xyz[to][c] = md.node_xyz[from][c];
    md.node_num[to] = md.node_num[from] - m;
    for (int b = 1; b < core::entity_flag_row; ++b) md.node_flag[to][b] = md.node_flag[from][b];
  }
  md.node_count -= m;
  for (std::int32_t e = first_elem; e <= md.elem_count; ++e)
    for (int s = 1; s <= 4; ++s) md.elem_conn[std::size_t(e)][s] -= m;
  core::node_lookup_rebuild(st);
}

}  // namespace

std::int32_t cover_item_int(State& st, std::int32_t i, int k) {
  const std::string& s = line_item(st, k);
  if (s.empty() || script::lower_ascii(s).rfind("rev", 0) == 0) return 0;
  return script::Buf_to_Int(st, i, s);
}

bool CoverWork::add_node(std::int64_t number, const Point3& p) {
  auto& md = st.model;
  const std::int64_t k = std::int64_t(md.node_count) + 1;
  if (k > st.app.node_ele_max || k >= std::int64_t(md.node_xyz.rows())) {
    script::say(st, i, "Error Error Total number of nodes exceed limitation ",
                "エラー　節点数が" + txt(st.app.node_ele_max) + "を超えています。");
    return false;
  }
  if (number < 1 || number > std::int64_t(st.app.node_num_max) - 1) {
    script::say(st, i, "ERROR ERROR Exceed limitation node number " + txt(st.app.node_num_max),
                "エラー　節点番号上限 " + txt(st.app.node_num_max) + " を超えました");
    return false;
  }
  md.node_count = std::int32_t(k);
  md.node_num[std::size_t(k)] = std::int32_t(number);
  set_xyz(st, std::int32_t(k), p);
  md.node_flag[std::size_t(k)][2] = 0;
  return true;
}

bool CoverWork::add_quad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, bool reverse) {
  if (!elem_table_has_room(st)) {
    say_elem_capacity(st, i);
    return false;
  }
  const std::int32_t nodes[5] = {0, a, b, c, d};
  const std::int32_t e = elem_append(st, nodes, 4);
  if (reverse) elem_Rev(st, e, 4);
  return true;
}

void CoverWork::set_attr(std::int32_t k, double v) {
  if (std::size_t(k) >= attr_work.size()) attr_work.resize(std::size_t(k) + 1);
  attr_work[std::size_t(k)] = float(v);
}

std::int32_t cover_list(const State& st, int c, std::int32_t j) { return st.mesh.line_node_list[std::size_t(j)][c]; }

std::int32_t cover_list_length(const State& st, int c) {
  return st.mesh.line_node_list[MeshState::kLineListCountRow][c];
}

Point3 cover_cyl(const State& st, std::int32_t k) {
  const double* p = st.model.node_xyz[std::size_t(k)];
  return core::global_to_local(st.mesh.coord_sys, p[1], p[2], p[3]);
}

Point3 cover_global(const State& st, const Point3& c) {
  return core::cylindrical_to_global(st.mesh.coord_sys, c[0], c[1], c[2]);
}

std::int32_t define_kk12(const State& st, std::int32_t ii, std::int32_t j) {
  const std::int32_t n = cover_list_length(st, j);
  std::int32_t lo = 2, hi = n - 1;
  if (ii == 1) hi = (n + 1) / 2;
  if (ii == 2) lo = (n + 1) / 2;
  lo = std::max(lo, 2);
  hi = std::min(hi, n - 1);
  std::int32_t best_row = 0;
  double best = st.mesh.sel.sel_tolerance;
  for (std::int32_t c = lo; c <= hi; ++c) {
    const double w = radius(st, cover_list(st, j, c)) -
                     std::max(radius(st, cover_list(st, j, c - 1)), radius(st, cover_list(st, j, c + 1)));
    if (w > best) best = w, best_row = c;
  }
  if (ii == 2) return best_row == 0 ? n : n - best_row;
  return best_row == 0 ? -1 : best_row - 1;
}

double kyori_k(const State& st, std::int32_t k1, std::int32_t k2) { return dist(xyz(st, k1), xyz(st, k2)); }

double kouten_xy(const State& st, std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t k4,
                 std::int32_t kx, bool* parallel) {
  constexpr double kVertical = 1.05e20, kBig = 1e20;
  const Point3 p1 = xyz(st, k1), p2 = xyz(st, k2), p3 = xyz(st, k3), p4 = xyz(st, k4);
  const double x1 = p1[0], y1 = p1[1], x3 = p3[0], y3 = p3[1];
  const double dx1 = p2[0] - x1, dx2 = p4[0] - x3;
  const double s1 = dx1 == 0.0 ? kVertical : (p2[1] - y1) / dx1;
  const double s2 = dx2 == 0.0 ? kVertical : (p4[1] - y3) / dx2;
  if (parallel) *parallel = s1 == s2;
  if (s1 == s2) return kx == 1 ? x1 : y1;
  double X = (y3 - y1 + x1 * s1 - x3 * s2) / (s1 - s2);
  if (std::fabs(s1) >= kBig) X = x1;
  if (std::fabs(s2) >= kBig) X = x3;
  if (kx == 1) return X;
  double Y = std::fabs(s2) <= std::fabs(s1) ? (X - x3) * s2 + y3 : (X - x1) * s1 + y1;
  if (std::fabs(s1) >= kBig) Y = (x1 - x3) * s2 + y3;
  if (std::fabs(s2) >= kBig) Y = (x3 - x1) * s1 + y1;
  if (s1 == 0.0) Y = y1;
  if (s2 == 0.0) Y = y3;
  return Y;
}

bool Cover_make_90(CoverWork& w, std::int32_t nstart, bool boko, bool Rev, double sr, double takasa, double the1) {
  State& st = w.st;
  const std::int32_t i = w.i;
  const auto& bunc = st.mesh.bunc;
  const std::int32_t m = cover_list_length(st, 1);
  const std::int32_t J = bunc[2];
  const std::int32_t e4 = cover_item_int(st, i, 4);
  const std::int32_t after = bunc[0];

  // 1.-3. Orientation, core rows and the split point.
  const bool o = sr < 0 ? Rev : !Rev;
  std::int32_t nc = std::abs(J) + 1, kk = 0;
  bool straight = false;
  if (bunc[6] >= 1) {
    kk = bunc[6];
    nc += e4;
  } else {
    if (sr == 0 && J == 0) {
      kk = define_kk12(st, 0, 1);
      straight = kk >= 2;
    }
    if (kk <= 1) kk = (m - 1) / 2 + e4;
  }
  const std::int32_t a2 = m - kk - 1;
  // A core side without a segment (a2 = 0) or without rows would divide by zero: refused too.
  if (kk < 1 || a2 < 1 || nc < 1) {
    script::say(st, i, "ERROR ERROR 4th item at Rcover is ordinary 0",
                "エラー、(90) Rカバー中間点位置に問題があります。Rカバー4番目は通常0を指定願います。k1=" + txt(kk) +
                    " k2=" + txt(a2) + " ir[1]=" + txt(m));
    return false;
  }

  // 4. Working frame.
  double th0 = 0.0;
  const bool turned = turn_to_frame(st, m, boko, th0);

  // 5. Core sides: the last inner row becomes the sides A-Q and Q-B of the core.
  if (nc > 1) {
    const Point3 A0 = cover_cyl(st, cover_list(st, 2, 1)), Q0 = cover_cyl(st, cover_list(st, 2, kk + 1)),
                 B0 = cover_cyl(st, cover_list(st, 2, m));
    const double rA = A0[0] * a2 / double(nc + a2 - 1);
    const double rB = B0[0] * kk / double(nc + kk - 1);
    const double h = kk + a2;
    const double rQ = bunc[3] < 600000 ? Q0[0] * 0.75 * h / ((nc - 1) + 0.75 * h)
                                       : Q0[0] * 0.5 * h / ((nc - 1) + 0.5 * h) * bunc[3] / 1000000.0;
    double thQ = Q0[1];
    if (std::abs(bunc[4]) > 99999) thQ = A0[1] + bunc[4] / 10000.0;
    set_xyz(st, cover_list(st, 3, 1), cover_global(st, {rA, A0[1], A0[2]}));
    set_xyz(st, cover_list(st, 3, kk + 1), cover_global(st, {rQ, thQ, Q0[2]}));
    set_xyz(st, cover_list(st, 3, m), cover_global(st, {rB, B0[1], B0[2]}));
    place_evenly(st, 1, kk + 1);
    place_evenly(st, kk + 1, m);
    straighten_inner_rows(st, m, boko);
  }

  // 6. Square test: an outline along two sides of a square keeps its spacing in the grid.
  bool square = false;
  if (sr == 0 && nc == 1) {
    const Point3 A = xyz(st, cover_list(st, 2, 1)), Q = xyz(st, cover_list(st, 2, kk + 1)),
                 B = xyz(st, cover_list(st, 2, m));
    const Point3 origin{st.mesh.coord_sys[1], st.mesh.coord_sys[2], st.mesh.coord_sys[3]};
    const double tol = st.mesh.sel.sel_tolerance;
    square = std::fabs(dist(A, Q) - dist(B, origin)) < tol && std::fabs(dist(Q, B) - dist(A, origin)) < tol;
  }

  // 7. Core grid: rows k = 1 (side A-C) .. kk + 1 (side Q-B), columns c = 0 (side A-Q) .. a2.
  const Point3 A = xyz(st, cover_list(st, 3, 1)), Q = xyz(st, cover_list(st, 3, kk + 1)),
               B = xyz(st, cover_list(st, 3, m));
  const Point3 C = axis_point(st, takasa, sr, the1);
  const std::int32_t first_core = st.model.node_count + 1, first_elem = st.model.elem_count + 1;
  const std::int32_t width = a2 + 1;
  auto grid = [&](std::int32_t k, std::int32_t c) { return first_core + (k - 1) * width + c; };
  const bool reverse = st.script.dispatch.nshift_flag != 0;
  std::int32_t count = 0;
  for (std::int32_t k = 1; k <= kk + 1; ++k) {
    const Point3 Pk = xyz(st, cover_list(st, 3, k));
    double sk = 1.0 - double(k - 1) / kk;
    if (square) sk = dist(Pk, Q) / std::max(dist(Pk, A) + dist(Pk, Q), kTiny);
    const Point3 Sk = lerp(B, C, sk);
    for (std::int32_t c = 0; c <= a2; ++c) {
      const Point3 Pc = xyz(st, cover_list(st, 3, kk + 1 + c));
      double u = 1.0 - double(c) / a2;
      if (square) u = dist(Pc, B) / std::max(dist(Pc, Q) + dist(Pc, B), kTiny);
      Point3 p;
      if (k == 1) p = lerp(C, A, u);
      else if (k == kk + 1) p = Pc;
      else if (c == 0) p = Pk;
      else {
        const Point3 p1 = lerp(Sk, Pk, u), p2 = lerp(Pc, xyz(st, grid(1, c)), sk);
        p = {(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, (p1[2] + p2[2]) / 2};
      }
      const std::int32_t number = nstart + count;
      if (!w.add_node(number, p)) return false;
      ++count;
      std::int32_t ref = cover_list(st, 2, kk + 1 + c);
      if (boko && c <= kk && k <= kk - c + 1) ref = cover_list(st, 2, k);
      w.set_attr(count, radius(st, ref));
      if (k <= kk && c < a2) {
        const std::int32_t a = number, q = width;
        const bool ok = o ? w.add_quad(a + q + 1, a + 1, a, a + q, reverse) : w.add_quad(a, a + 1, a + q + 1, a + q, reverse);
        if (!ok) return false;
      }
    }
  }
  const std::int32_t last_core = first_core + count - 1;

  // 8. Straight grid: the inner nodes of an outline with a corner go to the crossings of the
  // grid's lines. Parallel lines have no crossing: the node stays where the grid put it.
  if (straight) {
    for (std::int32_t k = 1; k <= kk; ++k)
      for (std::int32_t c = 1; c <= a2; ++c) {
        const std::int32_t c1 = grid(1, c), c2 = grid(kk + 1, c), r1 = grid(k, 0), r2 = grid(k, a2);
        bool parallel = false;
        const double X = kouten_xy(st, c1, c2, r1, r2, 1, &parallel);
        const double Y = kouten_xy(st, c1, c2, r1, r2, 2);
        if (parallel) continue;
        double* q = st.model.node_xyz[std::size_t(grid(k, c))];
        q[1] = X;
        q[2] = Y;
      }
  }

  // 9.-10. The single inner row is a copy of the arc: the grid's border takes its place. With
  // more inner rows the band elements use the copy row, so it stays.
  std::int32_t shift = 0;
  if (sr == 0 && J == 0 && inner_row_count(st, m) == 1 && cover_list(st, 2, 1) == after + 1) {
    drop_copy_row(st, after, m, first_elem);
    shift = m;
  }
  st.mesh.bunc[5] = nstart + count - 1;

  // 11.-12. Dome and turning back.
  finish_core(w, m, boko, turned, th0, sr, takasa, true, first_core - shift, last_core - shift, after);
  return true;
}

bool cover_make_180(CoverWork& w, std::int32_t nstart, bool boko, bool Rev, double sr, double takasa,
                    double the1) {
  State& st = w.st;
  const std::int32_t i = w.i;
  const auto& bunc = st.mesh.bunc;
  const std::int32_t m = cover_list_length(st, 1);
  const std::int32_t J = bunc[2];
  const std::int32_t e4 = cover_item_int(st, i, 4);
  const std::int32_t after = bunc[0];

  // 2.-3. Orientation, core rows and the number of arc segments on each short side.
  const bool o = sr < 0 ? Rev : !Rev;
  std::int32_t nc = std::abs(J) + 1, kk = 0;
  std::string trace;
  if ((sr != 0 || J != 0) && bunc[6] >= 1) {
    kk = bunc[6];
    nc += e4;
    trace = "pt3) kk1=" + txt(kk);
  } else {
    kk = std::int32_t(std::nearbyint((m - 1) / 4.0)) + e4;
    if (sr != 0 || J != 0) {
      trace = "pt3) kk1=" + txt(kk);
    } else {
      const std::int32_t k1 = define_kk12(st, 1, 1), k2 = define_kk12(st, 2, 1);
      trace = (k1 == k2 && k1 > 2 ? "pt1) kk1=" : "pt2) kk1=") + txt(kk);
    }
  }
  // 4. A core without rows would divide by zero: refused with the split point.
  if (kk < 1 || kk >= m / 2 || nc < 1) {
    script::say(st, i, "ERROR ERROR 4th item at Rcover is ordinary 0",
                "エラー、(180) Rカバー中間点位置に問題があります。Rカバー4番目は通常0を指定願います。k1=" + txt(kk) +
                    " KPP=" + txt(e4) + "  " + trace);
    return false;
  }

  // 1. Working frame.
  double th0 = 0.0;
  const bool turned = turn_to_frame(st, m, boko, th0);

  // 5.-6. Key nodes, the shortened diameter and the bend of the arc's ends.
  const std::int32_t a3 = m - 2 * kk - 1;
  const Point3 A0 = cover_cyl(st, cover_list(st, 2, 1)), Q1 = cover_cyl(st, cover_list(st, 2, kk + 1)),
               Q2 = cover_cyl(st, cover_list(st, 2, m - kk)), B0 = cover_cyl(st, cover_list(st, 2, m));
  const double d = (A0[0] + B0[0]) * (nc - 1) / double(a3 + 2 * (nc - 1));
  const double rA = A0[0] - d, rB = B0[0] - d;
  double bend = std::cos(std::fabs(B0[1] - A0[1] - 180.0) * kDeg) * (rA + rB);
  if (bend != 0 && cover_item_int(st, i, 5) == 362) bend = 0;

  // 7. Core sides A-P1, P1-P2, P2-B from the last inner row.
  if (nc > 1) {
    auto core_radius = [&](double r) {
      return bunc[3] < 600000 ? r * 1.5 * kk / ((nc - 1) + 1.5 * kk) : bunc[3] / 1000000.0 * r * kk / double(nc + kk - 1);
    };
    double thQ1 = Q1[1], thQ2 = Q2[1];
    if (std::abs(bunc[4]) > 99999) {
      const double g = bunc[4] / 10000.0;
      thQ1 = Q1[1] < A0[1] && A0[1] - Q1[1] < 120 ? A0[1] - g : A0[1] + g;
      thQ2 = B0[1] < Q2[1] && Q2[1] - B0[1] < 120 ? B0[1] + g : B0[1] - g;
    }
    set_xyz(st, cover_list(st, 3, 1), cover_global(st, {rA, A0[1], A0[2]}));
    set_xyz(st, cover_list(st, 3, kk + 1), cover_global(st, {core_radius(Q1[0]), thQ1, Q1[2]}));
    set_xyz(st, cover_list(st, 3, m - kk), cover_global(st, {core_radius(Q2[0]), thQ2, Q2[2]}));
    set_xyz(st, cover_list(st, 3, m), cover_global(st, {rB, B0[1], B0[2]}));
    place_evenly(st, 1, kk + 1);
    place_evenly(st, kk + 1, m - kk);
    place_evenly(st, m - kk, m);
    straighten_inner_rows(st, m, boko);
  }

  // 8. Core grid, column by column: c = 0 (side A-P1) .. a3 (side B-P2), rows k = 1 (the
  // diameter) .. kk + 1 (the top side P1-P2).
  const Point3 A = xyz(st, cover_list(st, 3, 1)), B = xyz(st, cover_list(st, 3, m));
  const Point3 C = axis_point(st, takasa, sr, the1);
  const bool through_centre = std::fabs(bend) > st.mesh.sel.sel_tolerance;
  const std::int32_t h =
      std::int32_t(std::nearbyint((cover_list(st, 3, 1) + cover_list(st, 3, m)) / 2.0)) - cover_list(st, 3, 1) - kk;
  const std::int32_t first_core = st.model.node_count + 1;
  const bool reverse = st.script.dispatch.nshift_flag != 0;
  const std::int32_t rows = kk + 1;
  std::int32_t count = 0;
  for (std::int32_t c = 0; c <= a3; ++c) {
    const double a = a3 == 0 ? 1.0 : 1.0 - double(c) / a3;
    for (std::int32_t k = 1; k <= rows; ++k) {
      Point3 p = lerp(xyz(st, cover_list(st, 3, m - k + 1)), xyz(st, cover_list(st, 3, k)), a);
      if (k == 1 && through_centre) {
        // With the middle column on column 0 (a3 = 1), column 0 stays at A and the rest runs C-B.
        if (c <= h && h > 0) p = lerp(A, C, double(c) / h);
        else if (c >= h) p = a3 == h ? C : lerp(C, B, double(c - h) / (a3 - h));
      }
      std::int32_t ref = cover_list(st, 2, kk + 1 + c);
      if (c == 0) {
        ref = cover_list(st, 2, k);
        if (J == 0) p = xyz(st, ref);
      } else if (c == a3) {
        ref = cover_list(st, 2, m - k + 1);
        if (J == 0) p = xyz(st, ref);
      }
      if (k == rows) p = xyz(st, cover_list(st, 3, kk + 1 + c));
      const std::int32_t number = nstart + count;
      if (!w.add_node(number, p)) return false;
      ++count;
      w.set_attr(count, radius(st, ref));
      if (k <= kk && c < a3) {
        const std::int32_t q = rows;
        const bool ok = o ? w.add_quad(number + q, number, number + 1, number + q + 1, reverse)
                          : w.add_quad(number, number + q, number + q + 1, number + 1, reverse);
        if (!ok) return false;
      }
    }
    if (J > 0 && kk > 1) {
      const std::int32_t bottom = first_core + count - rows, top = first_core + count - 1;
      const Point3 pb = xyz(st, bottom), pt = xyz(st, top);
      for (std::int32_t k = 2; k <= kk; ++k) set_xyz(st, bottom + k - 1, lerp(pb, pt, double(k - 1) / kk));
    }
  }
  const std::int32_t last_core = first_core + count - 1;

  // 9.-11. Dome, turning back and the numbering record.
  finish_core(w, m, boko, turned, th0, sr, takasa, false, first_core, last_core, after);
  st.mesh.bunc[5] = nstart + count - 1;
  return true;
}

}  // namespace mesh
