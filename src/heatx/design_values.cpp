#include "heatx/design_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/heatx_tables.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "script/names.h"
#include "script/script_state.h"
#include "script/terms.h"

namespace heatx {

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

double& qv(State& st, std::int32_t slot) {
  if (slot == 12) return st.output_plan.title.qui_pitch_num;
  if (slot == 289) return st.output_plan.title.title_field3;
  auto& v = st.heatx.qv_model_values;
  // Slots past the table (the callers name fixed slots) share the last, unused one.
  const std::size_t k = slot < 0 ? v.size() - 1 : std::min(std::size_t(slot), v.size() - 1);
  return v[k];
}

double qv(const State& st, std::int32_t slot) { return qv(const_cast<State&>(st), slot); }

std::int32_t& qui_grp_n(State& st, std::int32_t row) {
  return row == 3 ? st.output_plan.title.qui_grp3_n : st.output_plan.title.qui_grp4_n;
}

bool Qv_data_on(const State& st) { return st.post.Qv_data_on; }
void set_Qv_data_on(State& st, bool on) { st.post.Qv_data_on = on; }

std::int32_t nint(double v) { return script::round_half_even(v); }

double script_value(State& st, const std::string& name) {
  const std::string low = core::lower_ascii(name);
  for (const auto& n : kNamed)
    if (n.name == low) return qv(st, n.slot);
  if (low == "hanten_d_qv_ovant") return std::fabs(qv(st, 204) - 2) < 1e-9 ? 1 : 0;
  const auto& names = st.script.names;
  if (std::int32_t row = names.script_var_names.find(low, names.script_var_count); row > 0)
    return names.script_var_values[std::size_t(row)];
  if (std::int32_t row = names.param_names.find(low, names.param_count); row > 0)
    return names.param_values[std::size_t(row)];
  return 0;
}

std::int32_t script_int(State& st, const std::string& name) { return nint(script_value(st, name)); }

}  // namespace heatx
