/*
 * Reads a state's tables back for assertions and feeds single lines to the dispatcher. The name
 * lookups search within the live row count, take a row above 0 as found and report absence through
 * their return value. The node lookup records a test failure instead.
 */
#include "support/probes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "script/dispatch.h"
#include "script/tokenizer.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_para.h"
#include "forms/TForm2.h"

double var(const State& st, const std::string& name) {
  const auto& nm = st.script.names;
  const std::int32_t row = nm.script_var_names.find(name, nm.script_var_count);
  return row > 0 ? nm.script_var_values[std::size_t(row)] : -999.0;
}

bool defined(const State& st, const std::string& name) {
  const auto& nm = st.script.names;
  return nm.script_var_names.find(name, nm.script_var_count) > 0;
}

double param(const State& st, const std::string& name) {
  const auto& nm = st.script.names;
  const std::int32_t row = nm.param_names.find(name, nm.param_count);
  return row > 0 ? nm.param_values[std::size_t(row)] : -999.0;
}

const gui::StringList& listed(const State& st) { return st.forms.form2.ListBox_Process.items; }

std::array<double, 3> node_at(State& st, int n) {
  const int k = core::node_index_of(st, n);
  EXPECT_GT(k, 0) << "node " << n;
  // EXPECT_GT lets the test run on, so this return keeps row 0 from being read as a node.
  if (k == 0) return {};
  const double* p = st.model.node_xyz[std::size_t(k)];
  return {p[1], p[2], p[3]};
}

void show_script_window(State& st) {
  st.forms.form1_para.macro_h.checked = true;
  st.forms.form2.visible = true;
}

std::int32_t dispatch_line(State& st, std::int32_t i, const std::string& text) {
  script::Define_buf2x(st, i, text);
  if (st.english_ui) return script::Baai_wake_eng(st, i);
  // The result is held to at least i, so a smaller return does not send the caller back.
  return std::max(i, script::Baai_wake_jap(st, i, true));
}
