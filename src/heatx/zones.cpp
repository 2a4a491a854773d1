#include "heatx/zones.h"

#include <algorithm>
#include <cmath>

#include "core/element_kinds.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "heatx/design_values.h"
#include "script/names.h"
#include "script/script_state.h"

namespace heatx {

namespace {

double xyz_of(const State& st, std::int32_t v, std::int32_t kx) { return st.model.node_xyz[std::size_t(v)][std::size_t(kx)]; }

std::int32_t attr(const State& st, std::int32_t e, std::int32_t c) { return st.model.elem_attr[std::size_t(e)][std::size_t(c)]; }

}  // namespace

std::int32_t slot_node(State& st, std::int32_t e, std::int32_t s) {
  if (e < 1 || e > st.model.elem_count) return 0;
  const std::int32_t num = st.model.elem_conn[std::size_t(e)][std::size_t(s)];
  if (num < 1 || std::size_t(num) >= st.model.node_num_to_idx.size()) return 0;
  const std::int32_t v = st.model.node_num_to_idx[std::size_t(num)];
  return v >= 1 && v <= st.model.node_count ? v : 0;
}

bool in_latest_group(const State& st, std::int32_t v) {
  const auto& g = st.model.out_group_member;
  const std::size_t d = std::size_t(std::max(st.output_plan.out_plan_counts[0], 0));
  if (v < 1 || d >= g.rows() || std::size_t(v) >= g.width) return false;
  return g[d][std::size_t(v)] != 0;
}

double elem_xyz(State& st, std::int32_t k, std::int32_t kx) {
  // The node-count code of the classification; an element not classified yet counts its slots.
  std::int32_t n = std::clamp(attr(st, k, 0), 0, 10);
  if (n == 0 && k >= 1 && k <= st.model.elem_count) n = core::elem_node_count(st.model.elem_conn[std::size_t(k)]);
  if (n == 0) return 0;
  double sum = 0;
  for (std::int32_t s = 1; s <= n; ++s)
    if (const std::int32_t v = slot_node(st, k, s); v > 0) sum += xyz_of(st, v, kx);
  return sum / n;
}

namespace {

void case_extent(State& st, std::int32_t kx, std::int32_t p, double& lo, double& hi) {
  core::node_lookup_rebuild(st);
  const std::int32_t q = p == 3 ? 4 : p == 4 ? 3 : p;
  const std::int32_t c = std::clamp(std::abs(kx), 1, 3);
  lo = 100000, hi = -100000;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) {
    const std::int32_t pr = attr(st, e, 1);
    if (pr != p && pr != q) continue;
    for (std::int32_t s = 1; s <= 4; ++s) {
      const std::int32_t v = slot_node(st, e, s);
      if (v == 0) continue;
      lo = std::min(lo, xyz_of(st, v, c));
      hi = std::max(hi, xyz_of(st, v, c));
    }
  }
}

}  // namespace

double case_kenti_ymin(State& st, std::int32_t kx, std::int32_t p) {
  double lo = 0, hi = 0;
  case_extent(st, kx, p, lo, hi);
  return lo;
}

double case_kenti_ymax(State& st, std::int32_t kx, std::int32_t p) {
  double lo = 0, hi = 0;
  case_extent(st, kx, p, lo, hi);
  return hi;
}

bool real_kenti(const State& st, std::int32_t p1, std::int32_t p2) {
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e)
    if (attr(st, e, 1) >= p1 && attr(st, e, 1) <= p2) return true;
  return false;
}

void define_case_kado(State& st) {
  double lo[4], hi[4];
  for (int k = 1; k <= 3; ++k) case_extent(st, k, 100, lo[k], hi[k]);
  const double mid_x = (lo[1] + hi[1]) / 2, mid_z = (lo[3] + hi[3]) / 2;
  double d5 = 1e11, d6 = 1e11, d7 = 1e11;
  auto& w = st.mesh.xyz_work;
  const auto& m = st.model;
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    const double x = xyz_of(st, i, 1), y = xyz_of(st, i, 2), z = xyz_of(st, i, 3);
    if (std::fabs(y - lo[2]) >= 0.1) continue;
    const double num = m.node_num[std::size_t(i)];
    if (std::fabs(x - lo[1]) < 0.1 && std::fabs(z - lo[3]) < 0.1) w[1] = num;
    if (std::fabs(x - hi[1]) < 0.1 && std::fabs(z - lo[3]) < 0.1) w[2] = num;
    if (std::fabs(x - lo[1]) < 0.1 && std::fabs(z - hi[3]) < 0.1) w[3] = num;
    if (std::fabs(x - hi[1]) < 0.1 && std::fabs(z - hi[3]) < 0.1) w[4] = num;
    if (std::fabs(z - mid_z) < 2) {
      if (std::fabs(x - lo[1]) < 0.1) w[5] = num;
      if (std::fabs(x - hi[1]) < 0.1) w[6] = num;
      if (std::fabs(x - mid_x) < 3) w[7] = num;
    }
    const double dz = (z - mid_z) * (z - mid_z);
    if (dz + (x - lo[1]) * (x - lo[1]) < d5) d5 = dz + (x - lo[1]) * (x - lo[1]), w[5] = num;
    if (dz + (x - hi[1]) * (x - hi[1]) < d6) d6 = dz + (x - hi[1]) * (x - hi[1]), w[6] = num;
    if (dz + (x - mid_x) * (x - mid_x) < d7) d7 = dz + (x - mid_x) * (x - mid_x), w[7] = num;
  }
}

bool sus_kantai_check(State& st) {
  double ymax = 0, zmax = 0;
  double xmin[5] = {0, 0, 0, 100, 100}, xmax[5] = {0, 0, 0, -100, -100};
  const auto& m = st.model;
  for (std::int32_t p = 3; p <= 4; ++p)
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      if (attr(st, e, 1) >= 10) break;
      if (attr(st, e, 1) != p) continue;
      for (std::int32_t s = 1; s <= 4; ++s) {
        const std::int32_t v = slot_node(st, e, s);
        if (v == 0) continue;
        const double x = xyz_of(st, v, 1), y = xyz_of(st, v, 2), z = xyz_of(st, v, 3);
        ymax = std::max(ymax, y);
        zmax = std::max(zmax, z);
        if (y > -7 && y < 25) xmin[p] = std::min(xmin[p], x), xmax[p] = std::max(xmax[p], x);
      }
    }
  const double w3 = xmax[3] - xmin[3], w4 = xmax[4] - xmin[4];
  const double mid3 = (xmin[3] + xmax[3]) / 2;
  const double targets[9][2] = {{0, 0},           {xmin[4], 0},    {xmax[4], 0},    {xmin[4], zmax},    {xmax[4], zmax},
                                {mid3, 0},        {mid3, zmax},    {xmin[4], zmax / 2}, {xmax[4], zmax / 2}};
  for (int k = 1; k <= 8; ++k) {
    double best = 1000;
    for (std::int32_t i = 1; i <= m.node_count; ++i) {
      if (std::fabs(xyz_of(st, i, 2) - ymax) >= 0.00001) continue;
      const double dx = xyz_of(st, i, 1) - targets[k][0], dz = xyz_of(st, i, 3) - targets[k][1];
      if (dx * dx + dz * dz < best) best = dx * dx + dz * dz, st.mesh.xyz_work[std::size_t(k)] = m.node_num[std::size_t(i)];
    }
  }
  return w3 - w4 > 10;
}

double set_qondo(State& st, std::int32_t k, std::int32_t m) {
  double r = -200;
  const std::int32_t rows = std::clamp(qui_grp_n(st, m), 0, core::HeatxTables::kPipeMax);
  for (std::int32_t round = 1; round <= k; ++round) {
    double c = 1000;
    for (std::int32_t j = 1; j <= rows; ++j) {
      const double v = st.heatx.hx_row_tab[std::size_t(j)][std::size_t(16 + m)];
      if (v > r) c = std::min(c, v);
    }
    if (c <= 100) r = c;
  }
  return r;
}

bool define_nenshou_ryouiki_12e(State& st, std::int32_t n) {
  auto& w = st.mesh.xyz_work;
  const auto& fe = st.heatx.fin_elem_idx;
  w[2] = w[3] = 1;
  w[4] = n;
  w[1] = fe[11997];  // the first fin's element when no fin lies in the zone
  std::int64_t e = fe[11997];
  bool found = false;
  for (std::int32_t f = 1; f <= n; ++f, e += fe[11999]) {
    if (e < 1 || e > st.model.elem_count) continue;
    if (!in_latest_group(st, slot_node(st, std::int32_t(e), 1))) continue;
    if (!found) w[1] = double(e), w[3] = f, found = true;
    w[2] = double(e);
    w[4] = f;
  }
  return found;
}

void define_nenshou_ryouiki_18(State& st, std::int32_t fmai5, std::int32_t ihaba, std::int32_t nd4) {
  auto& w = st.mesh.xyz_work;
  for (int s = 1; s <= 8; ++s) w[std::size_t(s)] = 1;
  auto inside = [&](std::int64_t e, std::int32_t s) {
    return e >= 1 && e <= st.model.elem_count && in_latest_group(st, slot_node(st, std::int32_t(e), s));
  };
  auto side = [&](std::int32_t from, std::int32_t to, int s1, int s2, std::int64_t base, bool probe, std::int32_t lo, std::int32_t hi) {
    bool first = true;
    for (std::int32_t j = from; j <= to; ++j) {
      std::int64_t q = j;
      if (probe) q = std::min<std::int64_t>(std::max<std::int64_t>(q, lo), hi);
      if (first && inside(base + q, 1)) w[std::size_t(s1)] = j, first = false;
      if (inside(base + q, 2)) w[std::size_t(s2)] = j;
    }
  };
  side(1, fmai5, 1, 2, 0, false, 0, 0);
  side(fmai5 + 1, 2 * fmai5, 3, 4, 0, false, 0, 0);
  const std::int64_t base = 2 * std::int64_t(fmai5) * (nd4 - 1);
  side(1, ihaba, 5, 6, base, true, 10, ihaba - 10);
  side(ihaba + 1, 2 * ihaba, 7, 8, base, true, ihaba + 10, 2 * ihaba - 10);
}

std::string keikoku_nenshou_ryouiki(State& st) {
  const double d1 = std::fabs(qv(st, 912)), d2 = std::fabs(qv(st, 916));
  double s1 = script_value(st, "dd_z1_shoki"), s2 = script_value(st, "dd_z2_shoki");
  if (!(s1 > 0)) s1 = 0;
  if (!(s2 > 0)) s2 = 0;
  double e1 = std::fabs(d1 - s1), e2 = std::fabs(d2 - s2);
  if (s1 <= 0.01) e1 -= 2;
  if (s2 <= 0.01) e2 -= 2;
  if (e1 < 4 && e2 < 4) return {};
  using core::float_to_str;
  return "QV_Ovant計算の（非）燃焼域（前後）は" + float_to_str(d1) + " " + float_to_str(d2) + "ですが" + "QZ_Ovant の設定領域は " +
         float_to_str(s1) + " " + float_to_str(s2) + " です　本設定で良いですか？";
}

void set_nenshou(State& st, double para_file_version) {
  if (para_file_version > 1.3275) return;
  auto& names = st.script.names;
  for (std::int32_t p = 1; p <= names.param_count; ++p) {
    if (names.param_names[p] == "dd_z1_shoki") names.param_values[std::size_t(p)] = std::fabs(qv(st, 912));
    if (names.param_names[p] == "dd_z2_shoki") names.param_values[std::size_t(p)] = std::fabs(qv(st, 916));
  }
}

}  // namespace heatx
