#include "mesh/nearest_select.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/sort_helpers.h"
#include "core/state.h"
#include "mesh/node_order.h"
#include "mesh/selection_model.h"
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
  // Every pass finds its node before anything moves, so a pass that fails leaves the model.
  std::vector<std::int32_t> found;
  const std::int32_t passes = std::abs(kmax);
  if (type == 0 && !cyl && r.k1 == 1 && r.k2 == 3) {
    // Space search: the index ranks exactly as the scan below does.
    st.mesh.nearest_index.refresh(m);
    found = st.mesh.nearest_index.nearest(xx, yy, zz, passes, [&](std::int32_t n) {
      return candidate(n) && m.node_num[std::size_t(n)] >= base;
    });
    if (std::int32_t(found.size()) < passes) {
      script::say(st, i, "ERROR ERROR No Node sellected", "エラー　選択節点がありません。");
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
      script::say(st, i, "ERROR ERROR No Node sellected", "エラー　選択節点がありません。");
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
  if (idou == 1) {
    for (const std::int32_t n : found)
      for (std::int32_t k = r.k1; k <= r.k2; ++k) set_node_coord(st, n, k, p[k], cyl);
    ++m.node_generation;
  }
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

double setten_sel_near(State& st, std::int32_t i, std::int32_t amb, std::int32_t idou, std::int32_t jun_ban,
                       double x, double y, double z) {
  auto& m = st.model;
  const double tol = st.mesh.sel.sel_tolerance;
  const std::int32_t base = st.mesh.sel_counters[0];
  const std::int32_t code = amb % 1000, side = amb / 1000;
  const NearRule r = near_rule(code, x, y, z, false);
  const bool one_axis = r.k1 == r.k2;
  const std::int32_t a = r.k1;
  const int type = int(std::lround(st.mesh.coord_sys[0]));
  if ((!one_axis && type != 0) || type == 12) {
    const std::string t = "エラー　全体座標にて行うか、又は　XYZ個別選択に設定して下さい　【　Snearは、円筒座標系では利用できません】";
    script::say(st, i, t, t);
    return 0.0;
  }
  if ((idou == 10 || idou == -1) && !one_axis) {
    const std::string t = "エラー　節点移動は　XYZいずれか一つの座標についてのみ実施できます　Nearxなど";
    script::say(st, i, t, t);
    return 0.0;
  }
  const bool cyl = type == 11;
  const double p[4] = {0, x, y, z};
  auto coord = [&](std::int32_t n, std::int32_t k) { return node_coord(st, n, k, cyl); };
  auto on_side = [&](double c) {
    switch (side) {
      case 1: return c >= p[a] - tol;
      case 2: return c <= p[a] + tol;
      case 3: return c >= p[a] + tol;
      case 4: return c <= p[a] - tol;
      default: return true;
    }
  };
  auto candidate = [&](std::int32_t n) {
    if (m.node_num[std::size_t(n)] < base) return false;
    if (r.only_selected && m.node_flag[std::size_t(n)][2] == 0) return false;
    return !one_axis || side == 0 || on_side(coord(n, a));
  };
  // Move 7 also needs the two nodes after the found one.
  const std::int32_t order = std::max(jun_ban, 1);
  const std::int32_t wanted = order + (idou == 7 ? 2 : 0);
  std::vector<std::int32_t> ranked;
  if (!one_axis) {
    st.mesh.nearest_index.refresh(m);
    ranked = st.mesh.nearest_index.nearest(x, y, z, wanted, candidate);
  } else {
    std::vector<std::pair<double, std::int32_t>> keys;
    for (std::int32_t n = 1; n <= m.node_count; ++n) {
      if (!candidate(n)) continue;
      const double c = coord(n, a);
      const double g = cyl && a == 2 ? angle_gap(p[a], c) : p[a] - c;
      keys.emplace_back(g * g, n);
    }
    const std::size_t k = std::min(keys.size(), std::size_t(wanted));
    std::partial_sort(keys.begin(), keys.begin() + std::ptrdiff_t(k), keys.end());
    for (std::size_t q = 0; q < k; ++q) ranked.push_back(keys[q].second);
  }
  if (std::int32_t(ranked.size()) < order) {
    script::say(st, i, "ERROR ERROR No Node sellected", "エラー　選択節点がありません。");
    return 0.0;
  }
  // Successive finds at one place cannot be told apart.
  for (std::int32_t q = 1; q < order; ++q) {
    const double* u = m.node_xyz[std::size_t(ranked[std::size_t(q - 1)])];
    const double* v = m.node_xyz[std::size_t(ranked[std::size_t(q)])];
    if (std::abs(u[1] - v[1]) < tol && std::abs(u[2] - v[2]) < tol && std::abs(u[3] - v[3]) < tol) {
      const std::string pair = dec(m.node_num[std::size_t(ranked[std::size_t(q - 1)])]) + "," +
                               dec(m.node_num[std::size_t(ranked[std::size_t(q)])]);
      script::say(st, i, "ERROR 2 Nodes Exists at same Position   Node=" + pair,
                  "エラー　(全体系)同じ座標に点が存在しています 節点=" + pair);
      return 0.0;
    }
  }
  const std::int32_t found = ranked[std::size_t(order - 1)];
  if (idou == 1000) return coord(found, one_axis ? a : 1);
  if (idou == 1) {
    for (std::int32_t k = r.k1; k <= r.k2; ++k) set_node_coord(st, found, k, p[k], cyl);
  } else if (idou == 10 || idou == -1) {
    const double c0 = coord(found, a);
    std::int32_t moved = 0;
    for (std::int32_t n = 1; n <= m.node_count; ++n) {
      if (m.node_num[std::size_t(n)] < base || (r.only_selected && m.node_flag[std::size_t(n)][2] == 0)) continue;
      const double c = coord(n, a);
      if ((cyl && a == 2 ? angle_gap(c0, c) : std::abs(c0 - c)) >= tol) continue;
      set_node_coord(st, n, a, p[a], cyl);
      ++moved;
    }
    st.mesh.sel_counters[2] = moved;
  } else if (idou == 7) {
    // Onto the point along the axis, the other coordinates onto the line through the next two.
    if (std::int32_t(ranked.size()) < order + 2) {
      script::say(st, i, "ERROR Two more nodes are needed to move the node along their line",
                  "エラー　移動には　さらに2節点が必要です");
      return 0.0;
    }
    const std::int32_t n2 = ranked[std::size_t(order)], n3 = ranked[std::size_t(order + 1)];
    const double c2 = coord(n2, a), c3 = coord(n3, a);
    if (c3 == c2) {
      script::say(st, i, "ERROR The two nodes of the line have the same coordinate along the axis",
                  "エラー　直線の2節点が　同じ座標です");
      return 0.0;
    }
    const double t = (p[a] - c2) / (c3 - c2);
    double c[4] = {0, 0, 0, 0};
    for (std::int32_t k = 1; k <= 3; ++k) c[k] = k == a ? p[a] : coord(n2, k) + t * (coord(n3, k) - coord(n2, k));
    for (std::int32_t k = 1; k <= 3; ++k) set_node_coord(st, found, k, c[k], cyl);
  }
  if (idou == 1 || idou == 10 || idou == -1 || idou == 7) ++m.node_generation;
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
