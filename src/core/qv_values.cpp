#include "core/qv_values.h"

#include <algorithm>
#include <cmath>

#include "core/heatx_tables.h"
#include "core/output_plan.h"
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

}  // namespace core
