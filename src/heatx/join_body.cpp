#include "heatx/join_body.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/command_handlers.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_params.h"
#include "forms/forms.h"
#include "heatx/join_rows.h"
#include "heatx/join_store.h"
#include "heatx/seam_fill.h"
#include "script/item_checks.h"
#include "script/queries.h"
#include "script/script_state.h"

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
  if (st.handlers.merge_nodes_now) st.handlers.merge_nodes_now(st, -123);
}

bool Buffa_out_ittai(State& st, bool migi, std::int32_t /*i*/) {
  auto& m = st.model;
  auto& f1 = st.forms;
  const auto& j = st.heatx.join;
  ImportStore store{st};
  // 1.
  st.script.script_items[1] = "0.1";
  // 2.
  const std::int32_t nB = bcount_i(st, 1, 1), eB = bcount_i(st, 1, 2);
  const std::int32_t fin_start = bcount_i(st, 0, 3);
  if (nB < 0 || eB < 0 || !store_fits(st, nB, eB)) return false;
  // 3.
  const std::int32_t k1 = define_k_tai(st, 1), k2 = define_k_tai(st, 2);
  const double gh = define_Ghaba(st, migi, 1) - 0.001;
  const std::string dtext = f1.form1_build.Edit43.text();
  const double d = script::Floatcheck(dtext) ? std::strtod(dtext.c_str(), nullptr) : 40;
  const double tol = std::min(st.mesh.sel.sel_tolerance, 0.01);
  // 4.
  const gui::Color normal = f1.form1_params.torikomi.color;
  f1.form1_params.torikomi.color = gui::clRed;
  // 5.
  elem_node_modoshi(st);
  const std::int32_t nmax = script::Nodemax(st);
  // The joined model must stay below the kept copy: the store's rows and numbers are known now;
  // the fills check their own additions.
  std::int64_t top = 0;
  for (std::int32_t n = 1; n <= nB; ++n) top = std::max<std::int64_t>(top, store.number(n));
  if (!join_room(st, nB, eB, top + nmax)) {
    say_join_capacity(st);
    f1.form1_params.torikomi.color = normal;
    return false;
  }
  // 6.
  const std::string& mode = f1.form1_build.ComboBox10.text();
  const char last = mode.empty() ? '\0' : mode.back();
  const bool direct = last == '1' || last == 'a' || last == 'A';
  // 7.
  const std::int32_t j1 = define_i1(st, migi, -1), j2 = define_i1(st, migi, 1);
  const std::int32_t j3 = define_i1(st, migi, -2) + nmax, j4 = define_i1(st, migi, 2) + nmax;
  const double xb = migi ? j.buffa_migi_x[0] : j.buffa_hida_x[0];
  const double shift = migi ? -(j.buffa_pipe_x[1] + d) : j.buffa_pipe_x[0] + d;
  const double xmid = migi ? -d / 2 : j.buffa_pipe_x[0] + d / 2;
  relookup(st, 0);
  // 8.
  if (migi)
    trim(st, 1, false, [&](double x) { return x < j.buffa_migi_x[0] - gh; });
  else
    trim(st, 1, false, [&](double x) { return x > j.buffa_hida_x[0] + gh; });
  // 9.
  double ymin = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) ymin = std::min(ymin, m.node_xyz[std::size_t(k)][2]);
  if (direct) {
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      double* p = m.node_xyz[std::size_t(k)];
      if (m.node_num[std::size_t(k)] < fin_start && std::fabs(p[1] - xb) <= tol && (p[2] <= -8 || p[2] >= 18)) p[1] = xmid;
    }
  }
  // 10.
  refine_node(st);
  // 11.
  const std::int32_t n0 = m.node_count, e0 = m.elem_count;
  append_store_nodes(st, store, n0, nB, shift, nmax);
  // 12.
  for (std::int32_t e = 1; e <= eB; ++e) {
    const std::size_t r = std::size_t(e0 + e);
    std::int32_t* c = m.elem_conn[r];
    const bool solid = store.conn(e, 3) >= 1 && store.conn(e, 4) >= 1 && store.conn(e, 7) >= 1 && store.conn(e, 8) >= 1;
    const int corners = solid ? 8 : (store.conn(e, 3) >= 1 && store.conn(e, 4) >= 1 ? 4 : 2);
    for (int s = 1; s <= 10; ++s) c[s] = s <= corners ? store.conn(e, s) + nmax : 0;
    for (int s = 1; s <= 4; ++s) m.elem_attr[r][s] = store.attr(e, s);
    m.node_vec[r][0] = m.node_vec[std::size_t(e)][2];
    m.node_vec[r][1] = m.node_vec[std::size_t(e)][3];
  }
  m.elem_count = e0 + eB;
  // 13.
  m.node_count = n0 + nB;
  relookup(st, 0);
  // 14.
  const double xs = migi ? -(d + j.buffa_migi_x[1]) : j.buffa_pipe_x[0] + d + j.buffa_migi_x[1];
  if (migi)
    trim(st, e0 + 1, true, [&](double x) { return x > xs + gh; });
  else
    trim(st, e0 + 1, true, [&](double x) { return x < xs - gh; });
  // 15.
  if (direct) {
    for (std::int32_t e = e0 + 1; e <= m.elem_count; ++e) {
      if (is_protected(m.elem_attr[std::size_t(e)][1], false)) continue;
      const std::int32_t* c = m.elem_conn[std::size_t(e)];
      const int k = corner_slots(c, false);
      for (int s = 1; s <= k; ++s) {
        const std::int32_t idx = node_idx(st, std::abs(c[s]));
        if (!idx) continue;
        double* p = m.node_xyz[std::size_t(idx)];
        if (std::fabs(p[1] - xs) <= tol && (p[2] <= -8 || p[2] >= 18)) p[1] = xmid;
      }
    }
  }
  // 16. The seam rows meet: both rows of each pair take their mean (z only in the gap join).
  const auto meet = [&](std::int32_t a, std::int32_t b) {
    const std::int32_t ia = node_idx(st, a), ib = node_idx(st, b);
    if (!ia || !ib) return;
    for (int c = direct ? 1 : 3; c <= 3; ++c) {
      const double v = (m.node_xyz[std::size_t(ia)][c] + m.node_xyz[std::size_t(ib)][c]) / 2;
      m.node_xyz[std::size_t(ia)][c] = m.node_xyz[std::size_t(ib)][c] = c == 1 ? xmid : v;
    }
  };
  for (std::int32_t n = j1; n <= j2; ++n) {
    meet(n, n - j1 + j3);
    meet(n + k1, n - j1 + j3 + k2);
  }
  // 17.
  f1.form1_params.torikomi.color = gui::clRed;
  // 18.
  bool filled = true;
  if (direct)
    filled = refine_dou_fr(st, xmid);
  else
    filled = Aida_sakusei(st, j1, j2, j3, j4, k1, k2, migi, xmid, ymin);
  // 19.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_attr[std::size_t(e)][4] = e;
  // 20.
  refine_node(st);
  for (std::int32_t k = 1; k <= m.node_count; ++k) m.node_flag[std::size_t(k)][2] = 1;
  // 21.
  core::WaitTime_2(st, -0.2);
  if (st.handlers.merge_nodes_now) st.handlers.merge_nodes_now(st, -123);
  f1.form1_params.torikomi.color = normal;
  // 22.
  if (filled) {
    const std::int32_t i2 = node_idx(st, j2), i4 = node_idx(st, j4);
    if (direct)
      filled = Dfr_shuusei(st, xmid);
    else
      filled = pakkin_to_dou(st, i2 ? m.node_xyz[std::size_t(i2)][1] : 0, i4 ? m.node_xyz[std::size_t(i4)][1] : 0, 0);
  }
  if (!filled) {
    // A fill would have passed the capacity: the current model comes back alone.
    say_join_capacity(st);
    elem_node_modoshi(st);
    return false;
  }
  // 23.
  if (st.handlers.define_elem_0) st.handlers.define_elem_0(st);
  return true;
}

}  // namespace heatx
