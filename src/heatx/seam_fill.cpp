/*
 * Adds the shells, solids and nodes that close the seam of a joined exchanger, and measures the
 * body, the elements of property 3, to decide where they go. Elements hold node numbers while
 * coordinates go by index, so corners pass through node_idx, where 0 means unknown. The fills
 * append through an Adder and bound their loops by counts taken beforehand, so they do not process
 * their own additions. Where nodes were added, relookup must run before a later step searches for
 * them by number. refine_dou_fr feeds add_dou_fr, and Dfr_shuusei ends in Set_taishou.
 */
#include "heatx/seam_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/line_lists.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/forms.h"
#include "heatx/design_values.h"
#include "heatx/join_rows.h"
#include "script/item_checks.h"
#include "script/queries.h"

namespace heatx {

namespace {

// Appends nodes and elements below the kept copy; stops adding once one would not fit.
struct Adder {
  State& st;
  // Stays false after the first refusal, so later calls add nothing and a caller can test it once
  // at the end.
  bool ok = true;

  std::int32_t node(std::int32_t number, double x, double y, double z, double value) {
    if (!ok || !join_room(st, 1, 0, number)) return ok = false, 0;
    auto& m = st.model;
    const std::int32_t k = ++m.node_count;
    m.node_num[std::size_t(k)] = number;
    double* p = m.node_xyz[std::size_t(k)];
    p[1] = x, p[2] = y, p[3] = z;
    m.node_vec[std::size_t(k)][4] = value;
    return k;
  }
  // A new element on corners c (slots 1..n), the rest 0, element number its index.
  std::int32_t element(const std::int32_t* c, int n, std::int32_t pro, std::int32_t mat, std::int32_t type) {
    if (!ok || !join_room(st, 0, 1, 0)) return ok = false, 0;
    auto& m = st.model;
    const std::int32_t e = ++m.elem_count;
    std::int32_t* row = m.elem_conn[std::size_t(e)];
    // Corners are node numbers, not indices. The slots up to 10 are cleared so that an old entry
    // in this row cannot pass for a corner.
    for (int s = 1; s <= 10; ++s) row[s] = s <= n ? c[s - 1] : 0;
    std::int32_t* a = m.elem_attr[std::size_t(e)];
    a[1] = pro, a[2] = mat, a[3] = type, a[4] = e;
    return e;
  }
  std::int32_t shell(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const std::int32_t corners[4] = {a, b, c, d};
    return element(corners, 4, 3, 3, 1);
  }
};

const double* xyz(const State& st, std::int32_t idx) { return st.model.node_xyz[std::size_t(idx)]; }

bool within(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

// Indices of the corner nodes of the elements of property p (numbers by their absolute value),
// each once, in the order met; at most `cap` corners an element.
std::vector<std::int32_t> corner_nodes(const State& st, std::int32_t p, int cap = 8) {
  const auto& m = st.model;
  std::vector<std::int32_t> out;
  std::vector<std::uint8_t> seen(std::size_t(m.node_count) + 1, 0);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_attr[std::size_t(e)][1] != p) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const int k = std::min(corner_slots(c, false), cap);
    for (int s = 1; s <= k; ++s) {
      const std::int32_t idx = node_idx(st, std::abs(c[s]));
      if (idx && !seen[std::size_t(idx)]) seen[std::size_t(idx)] = 1, out.push_back(idx);
    }
  }
  return out;
}

double pipe_distance(const State& st) {
  const std::string& t = st.forms.form1_build.Edit43.text();
  return script::Floatcheck(t) ? std::strtod(t.c_str(), nullptr) : 40;
}

// The body nodes at (xx, yy) below zz (zz < 0) or above zz (zz > 1), each once.
std::vector<std::int32_t> line_z(const State& st, double xx, double yy, double zz) {
  const double tol = st.mesh.sel.sel_tolerance;
  std::vector<std::int32_t> out;
  // Heights from 0 to 1 give no direction and select nothing. Otherwise the tolerance lets a body
  // node at zz itself count, so for such a node a result of one means that nothing lies beyond it.
  if (zz >= 0 && zz <= 1) return out;
  for (std::int32_t idx : corner_nodes(st, 3)) {
    const double* p = xyz(st, idx);
    if (!within(p[1], xx, tol) || !within(p[2], yy, tol)) continue;
    if (zz < 0 ? p[3] < zz + tol : p[3] > zz - tol) out.push_back(idx);
  }
  return out;
}

}  // namespace

// Bridges element edges on the current seam to the imported side with seven strips each, then
// thickens the strips that start at solids. Those carry property 1000 in between, which is how the
// later steps find them.
bool Aida_sakusei(State& st, std::int32_t j1, std::int32_t j2, std::int32_t j3, std::int32_t /*j4*/, std::int32_t kt1,
                  std::int32_t kt2, bool migi, double /*xt*/, double ymin) {
  auto& m = st.model;
  Adder add{st};
  // 1.
  const double L = qv(st, 288);
  const std::int32_t e0 = m.elem_count;
  std::int32_t nm = script::Nodemax(st);
  // 2.
  double xa = 0, xb = 0, yup = 0;
  for (std::int32_t j = j1; j <= j2; ++j) {
    const std::int32_t ia = node_idx(st, j + kt1), ib = node_idx(st, j - j1 + j3 + kt2);
    if (ia) xa = xyz(st, ia)[1], yup = std::max(yup, xyz(st, ia)[2]);
    if (ib) xb = xyz(st, ib)[1];
  }
  // 3. The two lowest levels of the solids' corners.
  double ylow1 = 100, ylow2 = 100;
  const auto solid_corners = [&](auto visit) {
    for (std::int32_t e = 1; e <= e0; ++e) {
      const std::int32_t* c = m.elem_conn[std::size_t(e)];
      if (corner_slots(c, false) != 8) continue;
      for (int s = 1; s <= 8; ++s)
        if (const std::int32_t idx = node_idx(st, c[s])) visit(idx);
    }
  };
  solid_corners([&](std::int32_t idx) { ylow1 = std::min(ylow1, xyz(st, idx)[2]); });
  // A second pass is needed because ylow1 must be final before the next level can be told from it.
  // Levels are compared exactly; without solids both stay at 100.
  solid_corners([&](std::int32_t idx) {
    if (xyz(st, idx)[2] != ylow1) ylow2 = std::min(ylow2, xyz(st, idx)[2]);
  });
  // 4. and 5.
  std::int32_t pmin = 1000, pcmp = -1000;
  const std::int32_t nodes_before = m.node_count;
  for (std::int32_t e = 1; e <= e0 && add.ok; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t prop = m.elem_attr[std::size_t(e)][1];
    const int k = corner_slots(c, false);
    // kind is 1 for the lower seam row, 2 for the upper one and 0 for another node in the plane x
    // = xa. An element is bridged only when exactly two corners are listed.
    struct Listed {
      std::int32_t idx, kind;
    };
    std::vector<Listed> listed;
    if (k == 4) {
      for (int s = 1; s <= 4; ++s) {
        const std::int32_t n = c[s], idx = node_idx(st, n);
        const bool lower = n >= j1 && n <= j2, upper = n >= j1 + kt1 && n <= j2 + kt1;
        if (lower) listed.push_back({idx, 1});
        if (upper) listed.push_back({idx, 2});
        if (!lower && !upper && idx && xyz(st, idx)[1] == xa) listed.push_back({idx, 0});
      }
    } else if (k == 8) {
      for (int s = 1; s <= 8; ++s) {
        const std::int32_t idx = node_idx(st, c[s]);
        if (idx && xyz(st, idx)[1] == xa && xyz(st, idx)[2] == ylow1) {
          listed.push_back({idx, 0});
          pmin = std::min(pmin, prop);
          pcmp = std::max(pcmp, prop);
        }
      }
    }
    pcmp = pmin == pcmp ? 8 : 4;
    if (listed.size() != 2 || !(k == 4 || k == pcmp) || !listed[0].idx || !listed[1].idx) continue;
    // Orientation: the last rule that applies decides.
    std::int32_t P[2] = {listed[0].idx, listed[1].idx};
    const double y1 = xyz(st, P[0])[2], y2 = xyz(st, P[1])[2], z1 = xyz(st, P[0])[3], z2 = xyz(st, P[1])[3];
    // The order of the two ends sets which way round the strips run. The first three rules can
    // only request a swap; the last three assign it and can also cancel one.
    bool swap = false;
    if (migi && prop == 3) swap = true;
    if (!migi && (prop == 99 || prop == 100 || prop == 101)) swap = true;
    if (migi && prop == 100 && ymin == std::max(y1, y2)) swap = true;
    if (std::min(y1, y2) == yup) swap = !migi;
    if (prop == 3 && y1 == y2 && std::min(z1, z2) < -3) swap = !migi;
    if (prop == 3 && y1 == y2 && std::max(z1, z2) > L + 3) swap = !migi;
    if (swap) std::swap(P[0], P[1]);
    // Both ends must be on the same seam row. Their kinds are then equal, so listed[q] stays
    // usable after P was swapped.
    const bool counterpart = listed[0].kind == listed[1].kind && listed[0].kind > 0;
    for (int q = 0; q < 2 && add.ok; ++q) {
      const double* p0 = xyz(st, P[q]);
      const double x0 = p0[1], y0 = p0[2], z0 = p0[3];
      const double v0 = m.node_vec[std::size_t(P[q])][4];
      double xe = xb, ye = y0, ve = v0;
      if (counterpart) {
        const std::int32_t kind = listed[std::size_t(q)].kind;
        // Maps a seam number to its imported partner: with j1 = 100, j3 = 500, kt1 = 1000 and kt2
        // = 2000, node 105 goes to 505 and node 1105 to 2505.
        const std::int32_t num = m.node_num[std::size_t(P[q])] + (kind == 1 ? j3 - j1 : (j3 + kt2) - (j1 + kt1));
        if (const std::int32_t ic = node_idx(st, num)) {
          xe = xyz(st, ic)[1], ye = xyz(st, ic)[2], ve = m.node_vec[std::size_t(ic)][4];
        }
      }
      // Eight nodes divide the way into seven: from x0 = 0 to xe = 70, step 3 lies at 30. Step 0
      // repeats the seam node's place under a new number.
      for (int s = 0; s <= 7 && add.ok; ++s) {
        const std::int32_t n = ++nm;
        add.node(n, (x0 * (7 - s) + xe * s) / 7, (y0 * (7 - s) + ye * s) / 7, z0, (v0 + ve) / 2);
        if (q == 1 && s >= 1) {
          // Node n of the second end stands opposite n - 8 of the first, and n - 1 and n - 9 are
          // one step back, so the sixteen nodes must be numbered without gaps.
          const std::int32_t corners[4] = {n - 8, n - 9, n - 1, n};
          const std::int32_t ne = add.element(corners, 4, k == 8 ? 1000 : prop, m.elem_attr[std::size_t(e)][2],
                                              m.elem_attr[std::size_t(e)][3]);
          if (ne) m.node_vec[std::size_t(ne)][0] = 0, m.node_vec[std::size_t(ne)][1] = 100;
        }
      }
    }
  }
  // 6.
  relookup(st, nodes_before);
  // 7. and 8. Bridges under solids become solids down to the second level.
  const std::int32_t e1 = m.elem_count;
  // Each marked strip gets four nodes of its own at ylow2 in slots 5 to 8, with the x and z of
  // slots 1 to 4. The lookup had to be refreshed first, as those corners are new nodes themselves.
  for (std::int32_t e = 1; e <= e1 && add.ok; ++e) {
    if (m.elem_attr[std::size_t(e)][1] != 1000) continue;
    for (int s = 1; s <= 4 && add.ok; ++s) {
      const std::int32_t idx = node_idx(st, m.elem_conn[std::size_t(e)][s]);
      const double x = idx ? xyz(st, idx)[1] : 0, z = idx ? xyz(st, idx)[3] : 0;
      const std::int32_t n = ++nm;
      if (add.node(n, x, ylow2, z, 0)) m.elem_conn[std::size_t(e)][4 + s] = n;
    }
  }
  // The marker is replaced only after the extrusion that searches for it. This loop also runs
  // after a refused addition, so no strip keeps 1000.
  for (std::int32_t e = 1; e <= e1; ++e) {
    if (m.elem_attr[std::size_t(e)][1] != 1000) continue;
    m.elem_attr[std::size_t(e)][1] = pmin;
    if (migi) {
      std::int32_t* c = m.elem_conn[std::size_t(e)];
      // Both faces are reversed together: 1 2 3 4 and 5 6 7 8 become 4 3 2 1 and 8 7 6 5, so each
      // node at ylow2 stays paired with its corner.
      std::reverse(c + 1, c + 5);
      std::reverse(c + 5, c + 9);
    }
  }
  // 9.
  relookup(st, 0);
  return add.ok;
}

// Covers solid faces at the body's lowest level with shells on existing nodes; as no node is
// added, the lookup needs no refresh.
bool pakkin_to_dou(State& st, double xt1, double xt2, double /*pakkin_y2*/) {
  auto& m = st.model;
  Adder add{st};
  // 1.
  const double xm = (xt1 + xt2) / 2;
  // The start values matter: yb cannot exceed 10, and if no body node has y from 2 to 12, zl2 =
  // 100 and zh2 = -100 remain, so the last test below lets through every z inside the full range.
  double yb = 10, zl1 = 100, zh1 = -100, zl2 = 100, zh2 = -100;
  std::vector<std::uint8_t> marked(std::size_t(m.node_count) + 1, 0);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_attr[std::size_t(e)][1] != 3) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const int k = corner_slots(c, false);
    for (int s = 1; s <= k; ++s) {
      const std::int32_t idx = node_idx(st, c[s]);
      if (!idx) continue;
      const double* p = xyz(st, idx);
      yb = std::min(yb, p[2]);
      zl1 = std::min(zl1, p[3]), zh1 = std::max(zh1, p[3]);
      if (p[2] >= 2 && p[2] <= 12) zl2 = std::min(zl2, p[3]), zh2 = std::max(zh2, p[3]);
      marked[std::size_t(idx)] = 1;
    }
  }
  // 2. and 3.
  const std::int32_t e0 = m.elem_count;
  for (std::int32_t e = 1; e <= e0 && add.ok; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    if (corner_slots(c, false) != 8) continue;
    std::vector<std::int32_t> cand;
    for (int s = 1; s <= 8; ++s) {
      const std::int32_t idx = node_idx(st, c[s]);
      if (!idx) continue;
      const double* p = xyz(st, idx);
      if (std::fabs(p[1] - xm) <= 50 && p[2] == yb && zl1 < p[3] && p[3] < zh1 && (p[3] < zl2 - 0.1 || p[3] > zh2 + 0.1))
        cand.push_back(idx);
    }
    // Four candidates are taken as one face; if all of them belong to the body already, the face
    // counts as covered.
    if (cand.size() != 4) continue;
    if (std::all_of(cand.begin(), cand.end(), [&](std::int32_t idx) { return marked[std::size_t(idx)] != 0; })) continue;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (std::int32_t idx : cand) lo = std::min(lo, xyz(st, idx)[1]), hi = std::max(hi, xyz(st, idx)[1]);
    const auto num = [&](int q) { return m.node_num[std::size_t(cand[std::size_t(q)])]; };
    if (lo <= xt1 || hi >= xt2)
      add.shell(num(0), num(1), num(2), num(3));
    else
      add.shell(num(3), num(2), num(1), num(0));
  }
  return add.ok;
}

// Leaves the model unchanged unless the body misses the line x = xt at its lowest z and its nodes
// on that line stop short of both z ends.
bool refine_dou_fr(State& st, double xt) {
  const double tol = st.mesh.sel.sel_tolerance;
  const std::vector<std::int32_t> body = corner_nodes(st, 3, 4);
  // 1.
  double yb = 1000, zlo = 1000, zhi = -1000;
  for (std::int32_t idx : body) {
    const double* p = xyz(st, idx);
    yb = std::min(yb, p[2]), zlo = std::min(zlo, p[3]), zhi = std::max(zhi, p[3]);
  }
  // 2.
  double xl = -1000, xr = 1000, xf = 0, za = 1000, zb = -1000;
  // xl and xr become the nearest body x on either side of xt, and za to zb the stretch of the line
  // already reached at the lowest y. The bands outside that stretch go to add_dou_fr.
  for (std::int32_t idx : body) {
    const double* p = xyz(st, idx);
    if (within(p[3], zlo, tol)) {
      if (p[1] < xt - tol) xl = std::max(xl, p[1]);
      if (p[1] > xt + tol) xr = std::min(xr, p[1]);
      if (within(p[1], xt, tol)) xf = p[1];
    }
    if (within(p[2], yb, tol) && within(p[1], xt, tol)) za = std::min(za, p[3]), zb = std::max(zb, p[3]);
  }
  // 3.
  if (!within(xf, xt, tol) && !within(zlo, za, tol) && !within(zb, zhi, tol))
    return add_dou_fr(st, xl, xr, zlo, za, zb, zhi, yb);
  return true;
}

bool add_dou_fr(State& st, double x1, double x2, double z1, double z2, double z3, double z4, double y1) {
  auto& m = st.model;
  const double tol = st.mesh.sel.sel_tolerance;
  Adder add{st};
  const std::int32_t e0 = m.elem_count;
  for (std::int32_t e = 1; e <= e0 && add.ok; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    if (!(c[3] > 0 && c[4] > 0 && c[7] > 0 && c[8] > 0)) continue;
    std::array<const double*, 9> p{};
    bool inside = true;
    for (int s = 1; s <= 8 && inside; ++s) {
      const std::int32_t idx = node_idx(st, std::abs(c[s]));
      if (!idx) {
        inside = false;
        break;
      }
      p[std::size_t(s)] = xyz(st, idx);
      inside = p[std::size_t(s)][1] > x1 - tol && p[std::size_t(s)][1] < x2 + tol;
    }
    if (!inside) continue;
    const auto all_in = [&](double lo, double hi) {
      for (int s = 1; s <= 8; ++s)
        if (!(p[std::size_t(s)][3] > lo - tol && p[std::size_t(s)][3] < hi + tol)) return false;
      return true;
    };
    const auto level = [&](int first) {
      for (int s = first; s < first + 4; ++s)
        if (!within(p[std::size_t(s)][2], y1, tol)) return false;
      return true;
    };
    const int bands = int(all_in(z1, z2)) + int(all_in(z3, z4));
    const std::int32_t row[9] = {0, c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]};
    for (int b = 0; b < bands && add.ok; ++b) {
      // The two faces run the same way round in the slots, so one is reversed to turn the same
      // side of both shells to the solid.
      if (level(1)) add.shell(row[4], row[3], row[2], row[1]);
      if (level(5)) add.shell(row[5], row[6], row[7], row[8]);
    }
  }
  return add.ok;
}

double mat_xyzmax(State& st, std::int32_t mm, int kx) {
  // Also the result when no corner is found, so an absent property gives 100000 or -100000.
  double v = mm < 1 ? 100000 : -100000;
  for (std::int32_t idx : corner_nodes(st, std::abs(mm))) {
    const double c = xyz(st, idx)[kx];
    v = mm < 1 ? std::min(v, c) : std::max(v, c);
  }
  return v;
}

std::int32_t count_num_Z(State& st, double xx, double yy, double zz) {
  return std::int32_t(line_z(st, xx, yy, zz).size());
}

std::int32_t Select_Line_z(State& st, double xx, double yy, double zz, int kx) {
  std::vector<std::int32_t> list = line_z(st, xx, yy, zz);
  core::chain_order(st.model, list, zz >= 0 ? 3 : -3);
  core::set_line_list(st, kx, list);
  return std::int32_t(std::min<std::size_t>(list.size(), std::size_t(mesh::MeshState::kLineListCountRow - 1)));
}

// Copies from nodm and ne to the ends of the tables, so what is to be mirrored must come last, and
// its elements must be four-cornered and use only nodes from nodm on.
bool Set_taishou(State& st, std::int32_t nodm, std::int32_t ne) {
  auto& m = st.model;
  Adder add{st};
  // 1.
  const double zlo = mat_xyzmax(st, -3, 3), zhi = mat_xyzmax(st, 3, 3);
  const double zmid = (zlo + zhi) / 2;
  // The coordinate range is left at the body's z range.
  st.mesh.sel.range_min = zlo;
  st.mesh.sel.range_max = zhi;
  if (nodm < 1 || nodm > m.node_count) return true;
  // 2.
  const std::int32_t off = script::Nodemax(st) - m.node_num[std::size_t(nodm)] + 1;
  // 3.
  const std::int32_t n_end = m.node_count, e_end = m.elem_count;
  // The first copy gets the number after the largest: with 520 the largest and 501 at nodm, off is
  // 20 and the copies start at 521.
  for (std::int32_t k = nodm; k <= n_end && add.ok; ++k) {
    const double* p = xyz(st, k);
    // Reflects about zmid: for a body from -10 to 110, z = -4 becomes 104.
    add.node(m.node_num[std::size_t(k)] + off, p[1], p[2], 2 * zmid - p[3], m.node_vec[std::size_t(k)][4]);
  }
  // 4.
  for (std::int32_t e = std::max(ne, 1); e <= e_end && add.ok; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    // Mirroring turns a shell's winding round, so the corners are taken in reverse order to
    // restore it.
    add.shell(c[4] + off, c[3] + off, c[2] + off, c[1] + off);
  }
  relookup(st, 0);
  return add.ok;
}

// Fills the columns near the middle line that end before the body's lowest z, using the z levels
// of a neighbouring column. Finding nothing to fill is a success and returns true.
bool Dfr_shuusei(State& st, double xk) {
  auto& m = st.model;
  const double tol = st.mesh.sel.sel_tolerance;
  // 1.
  const double d = pipe_distance(st);
  const double yb = mat_xyzmax(st, -3, 2);
  const double LL = (d + 40) / 2;
  // 2. The body's bottom edge near the middle line.
  double ze = std::numeric_limits<double>::infinity(), ztop = -ze;
  // Without a match the infinities stay crossed, and the test below takes that as nothing to do.
  // It also stops when the edge spreads over more than 5 in z or lies within 1 of the body's
  // lowest z.
  for (std::int32_t idx : corner_nodes(st, 3)) {
    const double* p = xyz(st, idx);
    if (within(p[2], yb, 0.1) && p[3] < 0.1 && within(p[1], xk, 3)) ze = std::min(ze, p[3]), ztop = std::max(ztop, p[3]);
  }
  // 3.
  if (!(ztop >= ze) || ztop - ze > 5 || !(std::fabs(mat_xyzmax(st, -3, 3) - ze) >= 1)) return true;
  // 4. The frame row.
  std::vector<std::int32_t> row;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const double* p = xyz(st, k);
    // A count of 1 means that the body has no further node towards lower z here, so this column
    // needs filling. The count scans the body's elements, so the cheaper tests come first.
    if (within(p[2], yb, tol) && within(p[3], ze, tol) && within(p[1], xk, LL) && count_num_Z(st, p[1], p[2], p[3]) == 1)
      row.push_back(k);
  }
  core::chain_order(m, row, -1);
  if (row.size() < 2) return true;
  // 5. One spacing more at each end.
  const std::size_t n = row.size();
  // Relies on the row running with rising x: for 10, 20, 30 the ends move out to 0 and 40, to take
  // in the neighbouring columns.
  const double xr = xyz(st, row[n - 1])[1] + (xyz(st, row[n - 1])[1] - xyz(st, row[n - 2])[1]);
  const double xl = xyz(st, row[0])[1] - (xyz(st, row[1])[1] - xyz(st, row[0])[1]);
  row.clear();
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const double* p = xyz(st, k);
    if (p[1] > xl - tol && p[1] < xr + tol && within(p[2], yb, tol) && within(p[3], ze, tol)) row.push_back(k);
  }
  core::chain_order(m, row, -1);
  core::set_line_list(st, 1, row);
  const std::int32_t c = std::int32_t(row.size());
  // 6.
  const std::int32_t left = Select_Line_z(st, xl, yb, ze, 2), right = Select_Line_z(st, xr, yb, ze, 3);
  const std::vector<std::int32_t> side = core::line_list(st, left >= right ? 2 : 3);
  const std::int32_t r = std::int32_t(side.size());
  // 7.
  Adder add{st};
  // Kept so that Set_taishou mirrors just the patch. With an empty side nothing is added,
  // first_node lies beyond the table and the mirroring returns at once.
  const std::int32_t first_node = m.node_count + 1, first_elem = m.elem_count + 1;
  std::int32_t nm = script::Nodemax(st);
  for (std::int32_t k = 1; k <= r && add.ok; ++k) {
    for (std::int32_t s = 1; s <= c && add.ok; ++s) {
      const std::int32_t num = ++nm;
      add.node(num, xyz(st, row[std::size_t(s - 1)])[1], yb, xyz(st, side[std::size_t(k - 1)])[3], 0);
      // num + c is the node one z level further, made in the next pass: with c = 5, num = 101
      // gives 106, 107, 102, 101. The shell can name it early because it holds numbers, not
      // indices.
      if (s != c && k != r) add.shell(num + c, num + c + 1, num + 1, num);
    }
  }
  if (!add.ok) return false;
  relookup(st, 0);
  // 8.
  return Set_taishou(st, first_node, first_elem);
}

}  // namespace heatx
