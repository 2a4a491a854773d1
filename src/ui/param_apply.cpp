#include "ui/param_apply.h"
#include "ui/script_window/script_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/mesh_state.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "heatx/design_values.h"
#include "heatx/wall_temps.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/expression.h"
#include "script/load_refresh.h"
#include "script/names.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace ui {

namespace {

using script::ParamWindowState;

// An edit that gives no value.
constexpr double kNoValue = -1000000.0;

std::array<gui::Edit*, 11> value_edits(State& st) {
  auto& f1 = st.forms.form1;
  return {nullptr, &f1.Edit1, &f1.Edit2, &f1.Edit3, &f1.Edit4, &f1.Edit5,
          &f1.Edit6, &f1.Edit7, &f1.Edit8, &f1.Edit9, &f1.Edit10};
}

std::int32_t entry_count(const State& st) {
  return std::min(st.script.names.para_change_num, ParamWindowState::kChangeRows);
}

// Row of a parameter by name, case ignored; 0 when there is none.
std::int32_t param_row(const State& st, const std::string& name) {
  const auto& nm = st.script.names;
  return nm.param_names.find(core::lower_ascii(name), nm.param_count);
}

bool same_name(const std::string& a, const std::string& b) { return core::lower_ascii(a) == core::lower_ascii(b); }

// A steering parameter's value picks the extension of the first pair whose number is its floor;
// the last period of the extension after its first character splits off the name tail.
void solver_choice(State& st) {
  const auto& nm = st.script.names;
  const auto& pw = st.script.param_window;
  auto& s = st.solver;
  for (std::int32_t set = 1; set <= 2; ++set) {
    const double pairs = pw.solver_para_value[std::size_t(set - 1)];
    if (pairs < 1) continue;
    const std::int32_t p = param_row(st, pw.solver_para_text[std::size_t(set - 1)]);
    if (p == 0) continue;
    const double floor_value = std::floor(nm.param_values[std::size_t(p)]);
    for (std::int32_t m = 1; m <= std::min<std::int32_t>(std::int32_t(pairs), 8); ++m) {
      const std::size_t at = std::size_t(2 * m + set - 1);
      if (std::nearbyint(pw.solver_para_value[at]) != floor_value) continue;
      const std::string& ext = pw.solver_para_text[at];
      s.data_ext = ext;
      for (std::size_t q = 1; q < ext.size(); ++q)
        if (ext[q] == '.') {
          s.data_ext = ext.substr(q);
          st.output_plan.out_name_tail[1] = ext.substr(0, q);
        }
    }
  }
  // The solver follows the extension.
  struct ExtRadio {
    const char* ext;
    core::SolverRadio radio;
  };
  constexpr ExtRadio kRadios[] = {{".nis", core::SolverRadio::nis}, {".nas", core::SolverRadio::nei},
                                  {".inp", core::SolverRadio::cal}, {".msh", core::SolverRadio::front},
                                  {".mai", core::SolverRadio::elf}, {".meg", core::SolverRadio::elf}};
  for (const ExtRadio& r : kRadios)
    if (s.data_ext == r.ext) s.radio = r.radio;
}

// The script window's run mode kept for a build: continuous when the continuous memory is set
// and slot 2 holds a script, single when slot 2 is free, else as it was.
void keep_run_mode(State& st) { Renzoku_c(st, -1); }

void Combo_set2(State& st, int i) {
  auto& f1 = st.forms.form1;
  auto& nm = st.script.names;
  // 1. Not during a sweep, which keeps the entry it started with.
  if (f1.para_combo.items.count() < 2 || f1.kpanel2.font.color != gui::clBlack) return;
  // 3. The edits of the entry's items; item 0 (or a row past the entries) is no entry.
  const bool entry = i >= 1 && i <= entry_count(st);
  const std::string mask = entry ? nm.para_item_text[std::size_t(i)][0] : std::string();
  const auto edits = value_edits(st);
  for (std::size_t c = 1; c <= 10; ++c) edits[c]->visible = c <= mask.size() && mask[c - 1] == '1';
  // 5.
  if (i >= 0 && i < f1.para_combo.items.count()) {
    f1.para_combo.set_text(f1.para_combo.items[std::size_t(i)]);
    f1.para_combo.item_index = i;
  }
  // 7. The values of the last run.
  if (!entry) return;
  for (std::size_t c = 1; c <= 10; ++c)
    if (edits[c]->visible)
      edits[c]->set_text(core::float_to_str(script::Buf_To_Float(st, -1, nm.para_item_text[std::size_t(i)][c])));
}

}  // namespace

ChangeMarks Combo_to_jyousuu(State& st) {
  auto& f1 = st.forms.form1;
  auto& nm = st.script.names;
  auto& pw = st.script.param_window;
  // 1.
  f1.Qv_PANEL_TOP.font.color = gui::clBlack;
  ChangeMarks marks(std::size_t(ParamWindowState::kChangeRows) + 1);
  // 2.
  const int e = f1.para_combo.item_index;
  if (e < 1 || e > entry_count(st)) return marks;
  const auto& names = nm.para_item_text[std::size_t(e)];
  // 3. Edits take expressions too; an empty or hidden edit gives nothing.
  const auto edits = value_edits(st);
  std::array<double, 11> v;
  v.fill(kNoValue);
  for (std::size_t c = 1; c <= 10; ++c)
    if (edits[c]->visible && !edits[c]->text().empty()) v[c] = script::Buf_To_Float(st, -1, edits[c]->text());
  // 4, 6. The values into the parameters (the undo history of the parameter window is not kept
  // by this build).
  bool steering = false;
  for (std::size_t c = 1; c <= 10; ++c) {
    if (v[c] == kNoValue || names[c].empty()) continue;
    const std::int32_t p = param_row(st, names[c]);
    if (p == 0) continue;
    if (script::is_integer_name(nm.param_names[p])) v[c] = std::nearbyint(v[c]);
    // The value before this apply is the one the last run ended with: the base value.
    marks[std::size_t(e)][c] = nm.param_values[std::size_t(p)] != v[c] ? 1 : 0;
    nm.param_values[std::size_t(p)] = v[c];
    pw.para_item_value[std::size_t(e)][c] = v[c];
    for (std::size_t set = 0; set <= 1; ++set)
      if (pw.solver_para_value[set] >= 1 && same_name(names[c], pw.solver_para_text[set])) steering = true;
  }
  // 8.
  if (steering) solver_choice(st);
  return marks;
}

void Combo_jyousuu_Shoki(State& st, const ChangeMarks& marks) {
  auto& nm = st.script.names;
  auto& pw = st.script.param_window;
  const std::int32_t entries = entry_count(st);
  // 1. Every item's parameter value now.
  for (std::int32_t r = 1; r <= entries; ++r)
    for (std::size_t c = 1; c <= 10; ++c) {
      const std::string& name = nm.para_item_text[std::size_t(r)][c];
      if (!name.empty()) pw.para_item_value[std::size_t(r)][c] = script::Buf_To_Float(st, -1, name);
    }
  // 2. A kept parameter has no definition line, so the script's statement takes it as set.
  for (std::int32_t p = 1; p <= nm.param_count; ++p) nm.param_origin[std::size_t(p)].line = 0;
  nm.param_count = 0;
  // 3. The entries' parameters in order of first appearance.
  for (std::int32_t r = 1; r <= entries; ++r) {
    const auto& names = nm.para_item_text[std::size_t(r)];
    for (std::size_t c = 1; c <= 10; ++c) {
      const std::string& name = names[c];
      if (name.empty()) continue;
      std::int32_t p = param_row(st, name);
      if (p == 0) {
        if (nm.param_count >= script::NamesState::kParamLimit) continue;
        p = ++nm.param_count;
      }
      const double value = pw.para_item_value[std::size_t(r)][c];
      nm.para_changed[std::size_t(p)] = marks[std::size_t(r)][c];
      nm.param_names.set(p, name);
      nm.param_values[std::size_t(p)] = value;
      nm.param_origin[std::size_t(p)] = {};
    }
  }
}

void Combo_set(State& st) {
  auto& combo = st.forms.form1.para_combo;
  if (combo.items.count() >= 2) Combo_set2(st, combo.item_index);
}

void Set_Click(State& st) {
  auto& f1 = st.forms.form1;
  auto& f13 = st.forms.form13;
  // 1.
  st.script.run.panel_lock = 1;
  const int e = f1.para_combo.item_index;
  // 2.
  st.script_error = false;
  // 3. The parameter file no longer describes the model.
  f13.Para_Edit_E.color = gui::clWhite;
  f13.Para_Panel.color = gui::clWhite;
  // 4.
  Combo_jyousuu_Shoki(st, Combo_to_jyousuu(st));
  // 5.
  keep_run_mode(st);
  st.stop_flag = false;
  f1.sansho_para_panel.visible = false;
  // 6.
  script::Macro_jikkou(st);
  // 7. The wall temperature tables of loaded design data follow the rebuilt model.
  if (heatx::Qv_data_on(st)) heatx::Define_kabe_ondo_r(st, heatx::script_value(st, "sk_kyori"));
  // 8. The entry shown before, as far as the run defined entries.
  const int items = f1.para_combo.items.count();
  if (items > 1) {
    f1.para_combo.item_index = std::min(e, items - 1);
    Combo_set(st);
  }
  // 9.
  st.mesh.sel.disp_mode = 1;
  script::kekka_hyouji(st);
  // 10.
  st.forms.form2.visible = f1.macro_h.checked;
  // 12. The join panel needs design data.
  if (!heatx::Qv_data_on(st)) f1.torikomi.visible = false;
}

}  // namespace ui
