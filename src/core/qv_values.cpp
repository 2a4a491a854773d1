/*
 * Looks up heat-exchanger design values by slot number or script name and derives pipe sections
 * and upper-row positions from them. Numbered slots go through one mapping over two stores, so
 * name lookup, geometry and a caller's write through the returned reference meet the same value.
 * The section axes are 0 until design data are loaded; the row position makes no such check.
 */
#include "core/qv_values.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>

#include "core/heatx_tables.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"

namespace core {

namespace {

// The design values a script name ending in "_qv_ovant" answers, by header slot.
struct NamedSlot {
  std::string_view name;
  std::int32_t slot;
};
constexpr NamedSlot kNamed[] = {
    {"dhaba_qv_ovant", 0},    {"dtaka0_qv_ovant", 3},    {"ngedan_qv_ovant", 12}, {"pitch_qv_ovant", 13},
    {"dpipe_ge_qv_ovant", 14}, {"nuedan_qv_ovant", 24},  {"upitch_qv_ovant", 25}, {"dpipe_ue_qv_ovant", 26},
    {"ypitch_qv_ovant", 28},  {"v_qv_ovant", 78},        {"nyusui_qv_ovant", 204}, {"f_t_qv_ovant", 278},
    {"nuedan2_qv_ovant", 468}, {"upitch2_qv_ovant", 469}, {"ypitch2_qv_ovant", 472},
    {"dnaga_qv_ovant", 288},  {"ifmai_qv_ovant", 289},   {"fint_qv_ovant", 290},  {"q_q_qv_ovant", 301},
    {"q_t_qv_ovant", 302},    {"f_q_qv_ovant", 304},     {"c_qv_ovant", 855},     {"qv_hi_1_qv_ovant", 900},
    {"qv_hi_2_qv_ovant", 901}, {"qv_hi_3_qv_ovant", 902},
};

}  // namespace

double& qv_slot(State& st, std::int32_t slot) {
  if (slot == 12) return st.output_plan.title.qui_pitch_num;
  if (slot == 289) return st.output_plan.title.title_field3;
  auto& v = st.heatx.qv_model_values;
  // Slots past the table (the callers name fixed slots) share the last, unused one.
  const std::size_t k = slot < 0 ? v.size() - 1 : std::min(std::size_t(slot), v.size() - 1);
  return v[k];
}

// The cast reuses the one slot mapping; the value is only read and copied out.
double qv_slot(const State& st, std::int32_t slot) { return qv_slot(const_cast<State&>(st), slot); }

bool qv_named_value(const State& st, std::string_view lowered, double& v) {
  for (const auto& n : kNamed)
    if (n.name == lowered) {
      v = qv_slot(st, n.slot);
      return true;
    }
  if (lowered == "hanten_d_qv_ovant") {
    v = std::fabs(qv_slot(st, 204) - 2) < 1e-9 ? 1 : 0;
    return true;
  }
  return false;
}

namespace {

// Applies to negative rows alone: -0.5 in slot 290 adds 0.5, while a positive value there adds
// nothing.
double fin_offset(const State& st, std::int32_t kp) {
  if (kp <= -1 && qv_slot(st, 290) < -0.01 && std::fabs(qv_slot(st, 2)) >= 2.95375) return std::fabs(qv_slot(st, 290));
  return 0;
}

// Clamping first keeps the cast within the 32-bit range.
std::int32_t rounded(double v) { return std::int32_t(std::nearbyint(std::clamp(v, -2.0e9, 2.0e9))); }

}  // namespace

double pipe_minor_axis(const State& st, std::int32_t kp) {
  if (!st.post.Qv_data_on) return 0;
  const std::int32_t k = std::abs(kp);
  const double r = k == 1 ? qv_slot(st, 14) / 2 : k == 2 ? qv_slot(st, 26) / 2 : k == 3 ? qv_slot(st, 470) / 2 : 0;
  return r + fin_offset(st, kp);
}

double pipe_major_axis(const State& st, std::int32_t kp) {
  if (!st.post.Qv_data_on) return 0;
  const std::int32_t k = std::abs(kp);
  // Passes k, not kp, so the fin offset is added once, at the return.
  double r = pipe_minor_axis(st, k);
  // Row 1 reads slot 948: 30 there gives 15, while below 10 both axes stay equal.
  if (k >= 1 && k <= 3 && qv_slot(st, 947 + k) >= 10) r = qv_slot(st, 947 + k) / 2;
  return r + fin_offset(st, kp);
}

double upipe_xy(const State& st, std::int32_t j, std::int32_t kx, int& fault) {
  fault = 0;
  const double R = qv_slot(st, 28) == 0 ? qv_slot(st, 13) : qv_slot(st, 28);
  const std::int32_t N = rounded(qv_slot(st, 24));
  // At most ten pipes keep the index k + 1 inside pos.
  if (N > 10) {
    fault = 1;
    return 0;
  }
  std::array<double, 12> pos{};
  for (std::int32_t k = 1; k <= N - 1; ++k) {
    double pitch = qv_slot(st, 25);
    if (st.heatx.qv_header[81] >= 1 && qv_slot(st, 971 + k) >= 10) pitch = qv_slot(st, 971 + k);
    pos[std::size_t(k + 1)] = pos[std::size_t(k)] + pitch;
  }
  const double sum = N >= 1 ? pos[std::size_t(N)] : 0;
  // Half the difference in span centres the upper row: 5 pipes at pitch 40 span 160, so an upper
  // span of 120 gives h = 20; with R = 40, d is about 34.6.
  const double h = ((qv_slot(st, 12) - 1) * qv_slot(st, 13) - sum) / 2;
  double d = 0;
  // An h longer than R leaves d at 0, yet kx 1 still returns its x.
  if (R * R - h * h < 0)
    fault = 2;
  else
    d = std::sqrt(R * R - h * h);
  if (kx == 1) return h + (j >= 1 && j <= 10 ? pos[std::size_t(j)] : 0);
  return d;
}

}  // namespace core
