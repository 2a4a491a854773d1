#include "heatx/join_body.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_params.h"
#include "forms/forms.h"
#include "heatx/join_rows.h"
#include "heatx/join_state.h"
#include "heatx/join_store.h"
#include "heatx/seam_fill.h"
#include "script/item_checks.h"
#include "script/queries.h"
#include "script/script_state.h"
#include "mesh/element_define.h"
#include "mesh/node_merge.h"

namespace heatx {

namespace {

// One of the two stored models as the seam searches read it: model 1 the kept copy, model 2
// the import store (its own node numbers).
struct StoredModel {
  std::vector<std::int32_t> num;
  std::vector<std::array<double, 3>> xyz;
  std::unordered_map<std::int32_t, std::size_t> at;
  std::vector<std::array<std::int32_t, 5>> elem;  // [0] property, [1..4] corner slots 1..4

  const std::array<double, 3>* node(std::int32_t n) const {
    const auto it = at.find(n);
    return it == at.end() ? nullptr : &xyz[it->second];
  }
};

StoredModel stored(const State& st, int model) {
  StoredModel s;
  const auto& m = st.model;
  const std::int32_t ie = ie_max(st);
  const int col = model == 1 ? 0 : 1;
  const std::int32_t n = bcount_i(st, col, 1), e = bcount_i(st, col, 2);
  ImportStore store{const_cast<State&>(st)};
  if (n < 0 || e < 0) return s;
  if (model == 1) {
    if (std::size_t(ie) + std::size_t(std::max(n, e)) >= m.elem_conn.rows()) return s;
  } else if (!store_fits(st, n, e)) {
    return s;
  }
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::size_t r = std::size_t(k + ie);
    const std::int32_t number = model == 1 ? m.node_num[r] : store.number(k);
    std::array<double, 3> p{};
    for (int c = 0; c < 3; ++c) p[std::size_t(c)] = model == 1 ? m.node_xyz[r][c + 1] : store.x(k, c + 1);
    s.at[number] = s.num.size();  // a later row of the same number wins
    s.num.push_back(number);
    s.xyz.push_back(p);
  }
  for (std::int32_t k = 1; k <= e; ++k) {
    std::array<std::int32_t, 5> row{};
    const std::size_t r = std::size_t(k + ie);
    row[0] = model == 1 ? m.elem_attr[r][1] : store.attr(k, 1);
    for (int c = 1; c <= 4; ++c) row[std::size_t(c)] = std::abs(model == 1 ? m.elem_conn[r][c] : store.conn(k, c));
    s.elem.push_back(row);
  }
  return s;
}

// Node-number step of a model's fin rows: 300 when any of nodes 101, 201, ..., 1001 is missing
// or lies above y = -5, else 100.
std::int32_t numbering_step(const StoredModel& s) {
  for (std::int32_t n = 101; n <= 1001; n += 100) {
    const auto* p = s.node(n);
    if (!p || (*p)[1] > -5) return 300;
  }
  return 100;
}

std::int32_t seam_number(const State& st, const StoredModel& s, bool migi, std::int32_t i) {
  const double tol = st.mesh.sel.sel_tolerance;
  const bool imported = std::abs(i) == 2;
  const double zband = imported ? 0.01 : tol;
  double smin = 100, smax = -100;
  for (std::size_t k = 0; k < s.num.size(); ++k) {
    const auto& p = s.xyz[k];
    if (p[1] >= 12 && p[1] <= 20 && std::fabs(p[2]) < zband) smin = std::min(smin, p[0]), smax = std::max(smax, p[0]);
  }
  std::int32_t a_lo = 1000000, a_hi = -1000000, b_lo = 1000000, b_hi = -1000000;
  for (const auto& row : s.elem) {
    if (row[0] != 3) continue;
    for (int c = 1; c <= 4; ++c) {
      const std::int32_t n = row[std::size_t(c)];
      const auto* p = s.node(n);
      if (!p || !(std::fabs((*p)[2]) < tol)) continue;
      if (std::fabs((*p)[0] - smin) <= tol) a_lo = std::min(a_lo, n), a_hi = std::max(a_hi, n);
      if (std::fabs((*p)[0] - smax) <= tol) b_lo = std::min(b_lo, n), b_hi = std::max(b_hi, n);
    }
  }
  const bool use_a = imported ? !migi : migi;
  if (i < 0) return use_a ? a_lo : b_lo;
  return use_a ? a_hi : b_hi;
}

bool is_protected(std::int32_t p, bool imported) {
  return p == 1 || (p >= 10 && p <= 40) || (p >= 160 && p <= 190) || (imported && p == 2);
}

// Removes from elements first..elem_count those that are not protected and have a corner
// beyond the seam (x < limit on the right of the current model, ...): `beyond` tells.
template <class Beyond>
void trim(State& st, std::int32_t first, bool imported, Beyond beyond) {
  auto& m = st.model;
  std::int32_t out = first - 1;
  for (std::int32_t e = first; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    bool drop = false;
    if (!is_protected(m.elem_attr[std::size_t(e)][1], imported)) {
      const int k = corner_slots(c, false);
      for (int s = 1; s <= k && !drop; ++s) {
        const std::int32_t idx = node_idx(st, std::abs(c[s]));
        drop = idx && beyond(m.node_xyz[std::size_t(idx)][1]);
      }
    }
    if (drop) continue;
    ++out;
    if (out == e) continue;
    for (int s = 1; s <= 10; ++s) m.elem_conn[std::size_t(out)][s] = c[s];
    for (int s = 1; s <= 4; ++s) m.elem_attr[std::size_t(out)][s] = m.elem_attr[std::size_t(e)][s];
    for (int s = 0; s <= 1; ++s) m.node_vec[std::size_t(out)][s] = m.node_vec[std::size_t(e)][s];
  }
  m.elem_count = out;
}

}  // namespace

std::int32_t define_i1(State& st, bool migi, std::int32_t i) {
  return seam_number(st, stored(st, std::abs(i) == 2 ? 2 : 1), migi, i);
}

std::int32_t define_k_tai(State& st, std::int32_t i) {
  const StoredModel s = stored(st, i == 2 ? 2 : 1);
  std::int32_t top = 0;
  for (const auto& row : s.elem) {
    if (row[0] != 3) continue;
    for (int c = 1; c <= 4; ++c) {
      const auto* p = s.node(row[std::size_t(c)]);
      if (p && (*p)[1] > 20 && (*p)[2] < 20) top = std::max(top, row[std::size_t(c)]);
    }
  }
  const std::int32_t step = numbering_step(s);
  return top - top % step + step;
}

double define_Ghaba(State& st, bool migi, std::int32_t i) {
  double best = std::numeric_limits<double>::infinity();
  for (int model = 1; model <= 2; ++model) {
    const StoredModel s = stored(st, model);
    const std::int32_t step = numbering_step(s);
    const std::int32_t b = i > 0 ? seam_number(st, s, migi, model) - 3 : seam_number(st, s, migi, -model) + 2;
    const auto* p0 = s.node(b - step);
    const auto* p1 = s.node(b);
    const auto* p2 = s.node(b + step);
    if (p1 && p0) best = std::min(best, std::fabs((*p1)[0] - (*p0)[0]));
    if (p1 && p2) best = std::min(best, std::fabs((*p2)[0] - (*p1)[0]));
  }
  return best;
}

double define_migi(State& st, bool migi) {
  const auto& m = st.model;
  const double zt = st.mesh.sel.sel_tolerance / 10;
  double v = migi ? 1000 : -1000;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const double* p = m.node_xyz[std::size_t(k)];
    if (!(p[2] > 12 && p[2] < 20 && std::fabs(p[3]) < zt)) continue;
    v = migi ? std::min(v, p[1]) : std::max(v, p[1]);
  }
  return v;
}

double define_pipe(State& st) {
  const auto& m = st.model;
  double lo = 1000, hi = -1000;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const double* p = m.node_xyz[std::size_t(k)];
    if (p[2] > -10 && p[2] < 10) lo = std::min(lo, p[1]), hi = std::max(hi, p[1]);
  }
  return hi + lo;
}

void refine_node(State& st) {
  auto& m = st.model;
  const std::int32_t old = m.node_count;
  for (std::int32_t k = 1; k <= old; ++k) m.node_xyz[std::size_t(k)][4] = 0;
  relookup(st, old);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const int n = corner_slots(c, false);
    for (int s = 1; s <= n; ++s) {
      const std::int32_t idx = node_idx(st, std::abs(c[s]));
      if (idx) m.node_xyz[std::size_t(idx)][4] = 1;
    }
  }
  for (std::int32_t k = 1; k <= old; ++k) {
    const std::int32_t n = m.node_num[std::size_t(k)];
    if (n >= 1 && std::size_t(n) < m.node_num_to_idx.size()) m.node_num_to_idx[std::size_t(n)] = 0;
  }
  std::int32_t out = 0;
  for (std::int32_t k = 1; k <= old; ++k) {
    if (m.node_xyz[std::size_t(k)][4] < 0.9) continue;
    ++out;
    if (out == k) continue;
    m.node_num[std::size_t(out)] = m.node_num[std::size_t(k)];
    for (int c = 1; c <= 4; ++c) m.node_xyz[std::size_t(out)][c] = m.node_xyz[std::size_t(k)][c];
    m.node_vec[std::size_t(out)][4] = m.node_vec[std::size_t(k)][4];
  }
  m.node_count = out;
  relookup(st, 0);
}

void merge_kantai(State& st) {
  auto& m = st.model;
  st.script.script_items[1] = "0.1";
  for (std::int32_t k = 1; k <= m.node_count; ++k) m.node_flag[std::size_t(k)][2] = 1;
  mesh::Set_Node_Merge(st, -123);
}

namespace {

// What the join reads before it changes the model: the store's counts, the element columns of
// the two bodies, the placement's clearance, the gap and the tolerance of a seam.
struct JoinItems {
  std::int32_t nB = 0, eB = 0, fin_start = 0;
  std::int32_t k1 = 0, k2 = 0;
  double gh = 0, d = 0, tol = 0;
};

// Where the bodies and the seam go: worked out from the items and the join's measures alone.
struct JoinPlan {
  bool direct = false;                       // the gap is filled straight, not by a row of cells
  std::int32_t j1 = 0, j2 = 0, j3 = 0, j4 = 0;  // the seam rows of the kept model and of the store
  double xb = 0, shift = 0, xmid = 0, xs = 0;
};

// Steps 1-3: false when the store's counts are unusable or do not fit.
bool read_join_items(State& st, bool migi, JoinItems& it) {
  const auto& f1 = st.forms;
  st.script.script_items[1] = "0.1";
  it.nB = bcount_i(st, 1, 1), it.eB = bcount_i(st, 1, 2);
  it.fin_start = bcount_i(st, 0, 3);
  if (it.nB < 0 || it.eB < 0 || !store_fits(st, it.nB, it.eB)) return false;
  it.k1 = define_k_tai(st, 1), it.k2 = define_k_tai(st, 2);
  it.gh = define_Ghaba(st, migi, 1) - 0.001;
  const std::string dtext = f1.form1_build.Edit43.text();
  it.d = script::Floatcheck(dtext) ? std::strtod(dtext.c_str(), nullptr) : 40;
  it.tol = std::min(st.mesh.sel.sel_tolerance, 0.01);
  return true;
}

// Steps 6-7 without the state: the mode's last character and the seam rows read by the caller.
JoinPlan plan_join(const JoinState& j, const JoinItems& it, bool migi, const std::string& mode,
                   const std::int32_t rows[4], std::int32_t nmax) {
  JoinPlan p;
  const char last = mode.empty() ? '\0' : mode.back();
  p.direct = last == '1' || last == 'a' || last == 'A';
  p.j1 = rows[0], p.j2 = rows[1], p.j3 = rows[2] + nmax, p.j4 = rows[3] + nmax;
  p.xb = migi ? j.buffa_migi_x[0] : j.buffa_hida_x[0];
  p.shift = migi ? -(j.buffa_pipe_x[1] + it.d) : j.buffa_pipe_x[0] + it.d;
  p.xmid = migi ? -it.d / 2 : j.buffa_pipe_x[0] + it.d / 2;
  p.xs = migi ? -(it.d + j.buffa_migi_x[1]) : j.buffa_pipe_x[0] + it.d + j.buffa_migi_x[1];
  return p;
}

// Steps 8-10: the kept model cut at its side of the gap; returns its lowest y (0 or below).
double cut_kept_model(State& st, bool migi, const JoinItems& it, const JoinPlan& p) {
  auto& m = st.model;
  const auto& j = st.join;
  if (migi)
    trim(st, 1, false, [&](double x) { return x < j.buffa_migi_x[0] - it.gh; });
  else
    trim(st, 1, false, [&](double x) { return x > j.buffa_hida_x[0] + it.gh; });
  double ymin = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) ymin = std::min(ymin, m.node_xyz[std::size_t(k)][2]);
  if (p.direct) {
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      double* q = m.node_xyz[std::size_t(k)];
      if (m.node_num[std::size_t(k)] < it.fin_start && std::fabs(q[1] - p.xb) <= it.tol && (q[2] <= -8 || q[2] >= 18))
        q[1] = p.xmid;
    }
  }
  refine_node(st);
  return ymin;
}

// Steps 11-13: the store's nodes and elements after the kept model's, numbered above nmax;
// returns the row before the first appended element.
std::int32_t append_store_body(State& st, ImportStore& store, const JoinItems& it, const JoinPlan& p,
                               std::int32_t nmax) {
  auto& m = st.model;
  const std::int32_t n0 = m.node_count, e0 = m.elem_count;
  append_store_nodes(st, store, n0, it.nB, p.shift, nmax);
  for (std::int32_t e = 1; e <= it.eB; ++e) {
    const std::size_t r = std::size_t(e0 + e);
    std::int32_t* c = m.elem_conn[r];
    const bool solid = store.conn(e, 3) >= 1 && store.conn(e, 4) >= 1 && store.conn(e, 7) >= 1 && store.conn(e, 8) >= 1;
    const int corners = solid ? 8 : (store.conn(e, 3) >= 1 && store.conn(e, 4) >= 1 ? 4 : 2);
    for (int s = 1; s <= 10; ++s) c[s] = s <= corners ? store.conn(e, s) + nmax : 0;
    for (int s = 1; s <= 4; ++s) m.elem_attr[r][s] = store.attr(e, s);
    m.node_vec[r][0] = m.node_vec[std::size_t(e)][2];
    m.node_vec[r][1] = m.node_vec[std::size_t(e)][3];
  }
  m.elem_count = e0 + it.eB;
  m.node_count = n0 + it.nB;
  relookup(st, 0);
  return e0;
}

// Steps 14-15: the appended body cut at its side of the gap.
void cut_store_body(State& st, bool migi, std::int32_t e0, const JoinItems& it, const JoinPlan& p) {
  auto& m = st.model;
  if (migi)
    trim(st, e0 + 1, true, [&](double x) { return x > p.xs + it.gh; });
  else
    trim(st, e0 + 1, true, [&](double x) { return x < p.xs - it.gh; });
  if (!p.direct) return;
  for (std::int32_t e = e0 + 1; e <= m.elem_count; ++e) {
    if (is_protected(m.elem_attr[std::size_t(e)][1], false)) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const int k = corner_slots(c, false);
    for (int s = 1; s <= k; ++s) {
      const std::int32_t idx = node_idx(st, std::abs(c[s]));
      if (!idx) continue;
      double* q = m.node_xyz[std::size_t(idx)];
      if (std::fabs(q[1] - p.xs) <= it.tol && (q[2] <= -8 || q[2] >= 18)) q[1] = p.xmid;
    }
  }
}

// Step 16: the seam rows meet: both rows of each pair take their mean (z only in the gap join).
void meet_seam_rows(State& st, const JoinItems& it, const JoinPlan& p) {
  auto& m = st.model;
  const auto meet = [&](std::int32_t a, std::int32_t b) {
    const std::int32_t ia = node_idx(st, a), ib = node_idx(st, b);
    if (!ia || !ib) return;
    for (int c = p.direct ? 1 : 3; c <= 3; ++c) {
      const double v = (m.node_xyz[std::size_t(ia)][c] + m.node_xyz[std::size_t(ib)][c]) / 2;
      m.node_xyz[std::size_t(ia)][c] = m.node_xyz[std::size_t(ib)][c] = c == 1 ? p.xmid : v;
    }
  };
  for (std::int32_t n = p.j1; n <= p.j2; ++n) {
    meet(n, n - p.j1 + p.j3);
    meet(n + it.k1, n - p.j1 + p.j3 + it.k2);
  }
}

// Steps 17-22: the gap filled, the elements renumbered, the nodes merged and the fill mended;
// false when a fill would pass the capacity.
bool fill_gap(State& st, bool migi, const JoinItems& it, const JoinPlan& p, double ymin, gui::Color normal) {
  auto& m = st.model;
  auto& f1 = st.forms;
  f1.form1_params.torikomi.color = gui::clRed;
  bool filled = p.direct ? refine_dou_fr(st, p.xmid)
                         : Aida_sakusei(st, p.j1, p.j2, p.j3, p.j4, it.k1, it.k2, migi, p.xmid, ymin);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_attr[std::size_t(e)][4] = e;
  refine_node(st);
  for (std::int32_t k = 1; k <= m.node_count; ++k) m.node_flag[std::size_t(k)][2] = 1;
  core::WaitTime_2(st, -0.2);
  mesh::Set_Node_Merge(st, -123);
  f1.form1_params.torikomi.color = normal;
  if (!filled) return false;
  const std::int32_t i2 = node_idx(st, p.j2), i4 = node_idx(st, p.j4);
  if (p.direct) return Dfr_shuusei(st, p.xmid);
  return pakkin_to_dou(st, i2 ? m.node_xyz[std::size_t(i2)][1] : 0, i4 ? m.node_xyz[std::size_t(i4)][1] : 0, 0);
}

}  // namespace

bool Buffa_out_ittai(State& st, bool migi, std::int32_t /*i*/) {
  auto& f1 = st.forms;
  ImportStore store{st};
  JoinItems it;
  if (!read_join_items(st, migi, it)) return false;
  // 4-5. The current model comes back from its kept copy; the joined one must stay below it.
  const gui::Color normal = f1.form1_params.torikomi.color;
  f1.form1_params.torikomi.color = gui::clRed;
  elem_node_modoshi(st);
  const std::int32_t nmax = script::Nodemax(st);
  std::int64_t top = 0;
  for (std::int32_t n = 1; n <= it.nB; ++n) top = std::max<std::int64_t>(top, store.number(n));
  if (!join_room(st, it.nB, it.eB, top + nmax)) {
    say_join_capacity(st);
    f1.form1_params.torikomi.color = normal;
    return false;
  }
  // 6-7.
  const std::int32_t rows[4] = {define_i1(st, migi, -1), define_i1(st, migi, 1), define_i1(st, migi, -2),
                                define_i1(st, migi, 2)};
  const JoinPlan p = plan_join(st.join, it, migi, f1.form1_build.ComboBox10.text(), rows, nmax);
  relookup(st, 0);
  // 8-22.
  const double ymin = cut_kept_model(st, migi, it, p);
  const std::int32_t e0 = append_store_body(st, store, it, p, nmax);
  cut_store_body(st, migi, e0, it, p);
  meet_seam_rows(st, it, p);
  if (!fill_gap(st, migi, it, p, ymin, normal)) {
    // A fill would have passed the capacity: the current model comes back alone.
    say_join_capacity(st);
    elem_node_modoshi(st);
    return false;
  }
  // 23.
  mesh::define_elem_0(st);
  return true;
}

}  // namespace heatx
