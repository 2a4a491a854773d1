/*
 * Answers questions about elements and zones of the exchanger model: mean element coordinates,
 * ranked row temperatures, and which fins and wall elements belong to the latest output group. The
 * two define_nenshou_ryouiki functions share in_latest_group as their test and leave their answers
 * in st.mesh.xyz_work, so each call overwrites slots of the one before. The last two functions
 * compare or align script parameters with the design values.
 */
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

bool in_latest_group(const State& st, std::int32_t v) {
  const auto& g = st.model.out_group_member;
  // The first plan count is the row of the latest group; a row or node beyond the table counts as
  // not in the group.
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

double set_qondo(State& st, std::int32_t k, std::int32_t m) {
  double r = -200;
  const std::int32_t rows = std::clamp(qui_grp_n(st, m), 0, core::HeatxTables::kPipeMax);
  // Each round moves r up to the next larger distinct value, so the result is the k-th smallest.
  // For 30, 10, 30, 20, k = 2 gives 20, and k = 3 or more gives 30. Values above 100 are never
  // taken, and with nothing to take the result stays -200.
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
  // Fin f starts at element fe[11997] + (f - 1) * fe[11999]. With 101, a step of 50 and fins 2 and
  // 3 in the group, the slots become 151, 201, 2, 3. Skipped fins still advance e.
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
      // Columns near an end borrow the answer of a column further in, but j itself is recorded:
      // with ihaba = 50, column 3 tests element base + 10 and column 47 tests base + 40.
      if (probe) q = std::min<std::int64_t>(std::max<std::int64_t>(q, lo), hi);
      // s1 keeps the first match and s2 the last; without a match they stay at 1.
      if (first && inside(base + q, 1)) w[std::size_t(s1)] = j, first = false;
      if (inside(base + q, 2)) w[std::size_t(s2)] = j;
    }
  };
  side(1, fmai5, 1, 2, 0, false, 0, 0);
  side(fmai5 + 1, 2 * fmai5, 3, 4, 0, false, 0, 0);
  // Skips nd4 - 1 rows of 2 * fmai5 elements, so slots 5 to 8 count from this base.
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
  // A setting that is practically zero gets 2 more tolerance: against a setting of 0, a design
  // value of 5 passes (5 - 2 = 3) and 6 brings up the question. An empty result means nothing to
  // ask.
  if (s1 <= 0.01) e1 -= 2;
  if (s2 <= 0.01) e2 -= 2;
  if (e1 < 4 && e2 < 4) return {};
  using core::float_to_str;
  return "QV_Ovant計算の（非）燃焼域（前後）は" + float_to_str(d1) + " " + float_to_str(d2) + "ですが" + "QZ_Ovant の設定領域は " +
         float_to_str(s1) + " " + float_to_str(s2) + " です　本設定で良いですか？";
}

void set_nenshou(State& st, double para_file_version) {
  // Newer parameter files keep their own values; for older ones, existing entries are overwritten
  // and missing ones are not added.
  if (para_file_version > 1.3275) return;
  auto& names = st.script.names;
  for (std::int32_t p = 1; p <= names.param_count; ++p) {
    if (names.param_names[p] == "dd_z1_shoki") names.param_values[std::size_t(p)] = std::fabs(qv(st, 912));
    if (names.param_names[p] == "dd_z2_shoki") names.param_values[std::size_t(p)] = std::fabs(qv(st, 916));
  }
}

}  // namespace heatx
