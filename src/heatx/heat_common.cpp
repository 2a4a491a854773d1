/*
 * Looks up fin and gas values in the design arrays held by the state and shapes numbers for the
 * decks; nothing is cached or changed, so each call sees the current arrays.
 */
#include "heatx/heat_common.h"

#include <algorithm>

#include "core/heatx_tables.h"
#include "core/number_format.h"
#include "core/state.h"
#include "heatx/design_values.h"

namespace heatx {

namespace {
constexpr std::size_t kHead = core::HeatxTables::fin_prof_header;
}

double fin_F1(const State& st) { return st.heatx.fin_prof_pts[kHead].w[1]; }
double fin_F2(const State& st) { return st.heatx.fin_prof_pts[kHead].w[2]; }
double fin_R(const State& st) { return st.heatx.fin_param_rows[kHead][1]; }
// The upper clamp keeps S + 1 within the last row, 2999, that gas_speed and gas_temp can read.
std::int32_t fin_S(const State& st) { return std::clamp(st.heatx.fin_elem_idx[11999], 0, 2998); }
std::int32_t fin_first(const State& st) { return st.heatx.fin_elem_idx[11997]; }

double gas_speed(const State& st, std::int32_t b) {
  // A position outside the table reads the nearest end row: -1 gives row 0.
  const auto& r = st.heatx.fin_param_rows[std::size_t(std::clamp(b, 0, 2999))];
  return std::sqrt(r[0] * r[0] + r[1] * r[1]);
}
double gas_temp(const State& st, std::int32_t b) { return st.heatx.fin_param_rows[std::size_t(std::clamp(b, 0, 2999))][2]; }

double fin_weight(const State& st, double f2, bool capped) {
  double w = 0.9;
  if (qv(st, 1035) >= 0.95 && f2 >= 3) {
    // Linear in f2, from [1036] at 2.5 to [1035] at 5: f2 = 3 gives 0.2 * [1035] + 0.8 * [1036].
    // Above 5 it extrapolates.
    w = ((f2 - 2.5) * qv(st, 1035) + (5 - f2) * qv(st, 1036)) / 2.5;
    if (capped && w >= 1) w = 1;
  }
  return w;
}

std::string efmt(double v, std::int32_t keta, std::int32_t e2) { return core::henkan_xxx_keta_e2(finite(v), keta, e2); }

}  // namespace heatx
