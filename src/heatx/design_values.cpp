/*
 * Hands out the exchanger's design values from the shared state: slots and group counts as
 * references that callers may write through, script names as plain numbers. A name is tried as a
 * design value, then as a variable, then as a parameter, so an earlier kind hides a later one.
 * Integer reads go through one half-to-even rounding.
 */
#include "heatx/design_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/qv_values.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "script/names.h"
#include "script/script_state.h"
#include "script/terms.h"

namespace heatx {

double& qv(State& st, std::int32_t slot) { return core::qv_slot(st, slot); }
double qv(const State& st, std::int32_t slot) { return core::qv_slot(st, slot); }

// Row 3 picks the first count; any other row, not only 4, lands on the second.
std::int32_t& qui_grp_n(State& st, std::int32_t row) {
  return row == 3 ? st.output_plan.title.qui_grp3_n : st.output_plan.title.qui_grp4_n;
}

bool Qv_data_on(const State& st) { return st.post.Qv_data_on; }
void set_Qv_data_on(State& st, bool on) { st.post.Qv_data_on = on; }

std::int32_t nint(double v) { return script::round_half_even(v); }

double script_value(State& st, const std::string& name) {
  const std::string low = core::lower_ascii(name);
  if (double v = 0; core::qv_named_value(st, low, v)) return v;
  // Names are compared in lower case, and row 0 means not found.
  const auto& names = st.script.names;
  if (std::int32_t row = names.script_var_names.find(low, names.script_var_count); row > 0)
    return names.script_var_values[std::size_t(row)];
  if (std::int32_t row = names.param_names.find(low, names.param_count); row > 0)
    return names.param_values[std::size_t(row)];
  return 0;
}

std::int32_t script_int(State& st, const std::string& name) { return nint(script_value(st, name)); }

}  // namespace heatx
