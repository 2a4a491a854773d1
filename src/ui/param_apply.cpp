#include "ui/param_apply.h"
#include "ui/script_window/script_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/path_helpers.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "core/wait.h"
#include "heatx/design_values.h"
#include "heatx/join_store.h"
#include "heatx/wall_temps.h"
#include "core/text_helpers.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "mesh/filter_bar.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/expression.h"
#include "script/load_refresh.h"
#include "script/names.h"
#include "script/run_driver.h"
#include "script/run_summary.h"
#include "script/script_state.h"
#include "ui/para_list.h"
#include "ui/param_compare.h"
#include "ui/prepost_panel.h"
#include "ui/param_state.h"
#include "ui/param_sweep.h"
#include "ui/param_window.h"
#include "view/face_list.h"
#include "view/painting.h"

namespace ui {

namespace {

// Slots of the design data: the fin thickness (signed) and the two combustion-zone bounds.
constexpr std::int32_t kFinThicknessSlot = 290, kZone1Slot = 912, kZone2Slot = 916;

using script::ParamWindowState;

// An edit that gives no value.
constexpr double kNoValue = -1000000.0;

std::array<gui::Edit*, 11> value_edits(State& st) {
  auto& f1 = st.forms.form1_coords;
  return {nullptr, &f1.Edit1, &f1.Edit2, &f1.Edit3, &f1.Edit4, &f1.Edit5,
          &f1.Edit6, &f1.Edit7, &f1.Edit8, &f1.Edit9, &f1.Edit10};
}

std::array<gui::Edit*, 11> window_edits(State& st) {
  auto& f = st.forms.form17;
  return {&f.Edit0, &f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5, &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9, &f.Edit10};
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

bool raised(const gui::Control& c) { return c.bevel_outer != gui::bvLowered; }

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
  // The solver follows the extension, except in the exchanger edition, whose load parameters
  // choose it; the information window's saved-data name takes the extension.
  if (st.app.Qz_mode) return;
  struct ExtRadio {
    const char* ext;
    core::SolverRadio radio;
  };
  constexpr ExtRadio kRadios[] = {{".nis", core::SolverRadio::nis}, {".nas", core::SolverRadio::nei},
                                  {".inp", core::SolverRadio::cal}, {".msh", core::SolverRadio::front},
                                  {".mai", core::SolverRadio::elf}, {".meg", core::SolverRadio::elf}};
  for (const ExtRadio& r : kRadios)
    if (s.data_ext == r.ext) s.radio = r.radio;
  if (const auto rename = st.handlers.edit_save_set) rename(st, s.data_ext);
}

// In the exchanger edition the load parameters heat_s and heat_sx carry the solver: their value
// is the load value of the decks, and its whole number picks the solver and its extension.
void exchanger_solver(State& st, const std::string& name, double value) {
  const bool heat_s = same_name(name, "heat_s"), heat_sx = same_name(name, "heat_sx");
  if (!heat_s && !heat_sx) return;
  auto& s = st.solver;
  st.settings.sui_atu_value = st.settings.settings_reals[4] = value;
  const long n = std::lround(value);
  auto choose = [&](const char* ext, core::SolverRadio radio) {
    s.data_ext = ext;
    s.radio = radio;
  };
  if (heat_s) {
    if (n == 2 || n == 3) choose(".nis", core::SolverRadio::nis);
    if (n == 4) {
      choose(".nas", core::SolverRadio::nei);
      s.solver_code() = 11;
    }
    if (n == 8 || n == 9) choose(".msh", core::SolverRadio::front);
  } else {
    if (n == 4) choose(".nas", core::SolverRadio::nei);
    if (n == 8) choose(".inp", core::SolverRadio::cal);
  }
  // The overwrite of the last saved data needs a file of the chosen solver.
  const std::string& last = st.app.save_file_name[1];
  if (last.size() < 4 || core::lower_ascii(last.substr(last.size() - 4)) != s.data_ext)
    st.forms.form1_coords.Output_1.enabled = false;
  // The second result read offers the other family of solvers (its captions are Japanese only).
  if (!st.english_ui) {
    auto& item = st.forms.form1_sets.Dread_2;
    if (s.radio == core::SolverRadio::nei) item.caption = "&FrontISTR CalculiX 結果読込";
    if (s.radio == core::SolverRadio::front || s.radio == core::SolverRadio::cal) item.caption = "&NEi Nastran 結果読込";
  }
}

// The script window's run mode kept for a build: continuous when the continuous memory is set
// and slot 2 holds a script, single when slot 2 is free, else as it was.
void keep_run_mode(State& st) { Renzoku_c(st, -1); }

// The pressed look of a build button and of its twin in the parameter window.
void press(State& st, gui::Panel& main, gui::Panel& twin) {
  for (gui::Panel* b : {&main, &twin}) {
    b->bevel_outer = gui::bvLowered;
    b->color = st.forms.form1_panels.j_panel4.color;
    b->font.color = gui::clWhite;
  }
}

}  // namespace

void Combo_to_jyousuu(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  auto& nm = st.script.names;
  auto& pw = st.script.param_window;
  auto& ps = st.param;
  // 1.
  f17.kai[1] = 0;
  f1.form1_toprow.Qv_PANEL_TOP.font.color = gui::clBlack;
  // 2.
  const int e = f1.form1_para.para_combo.item_index;
  if (e < 1 || e > entry_count(st)) return;
  const auto& names = nm.para_item_text[std::size_t(e)];
  // 3. Edits take expressions too; an empty or hidden edit gives nothing.
  const auto edits = value_edits(st);
  std::array<double, 11> v;
  v.fill(kNoValue);
  for (std::size_t c = 1; c <= 10; ++c)
    if (edits[c]->visible && !edits[c]->text().empty()) v[c] = script::Buf_To_Float(st, -1, edits[c]->text());
  auto integer_rule = [&](std::size_t c, std::int32_t p) {
    if (script::is_integer_name(nm.param_names[p])) v[c] = std::nearbyint(v[c]);
  };
  // 4. The change sum.
  double change = 0;
  for (std::size_t c = 1; c <= 10; ++c) {
    if (v[c] == kNoValue || names[c].empty()) continue;
    const std::int32_t p = param_row(st, names[c]);
    if (p == 0) continue;
    integer_rule(c, p);
    change += std::fabs(v[c] - pw.para_item_value[std::size_t(e)][c]);
  }
  // 5. One undo record per apply that changes something, unless an undo or redo applies it.
  auto& rec = ps.para_rireki;
  std::size_t h = 0;
  if (raised(f17.cancel_1) && raised(f17.cancel_2) && change > 0) {
    rec[200][1] += 1;
    rec[200][2] = rec[200][1];
    rec[200][3] = rec[200][1];
    h = std::size_t(std::nearbyint(std::min(rec[200][1], double(ParamState::kHistory))));
    rec[h][2] = e;
    f17.cancel_1.color = core::RColor(205, 255, 255);
    f17.cancel_1.enabled = true;
    f17.cancel_1.visible = true;
  }
  // 6. The values into the parameters.
  bool steering = false;
  for (std::size_t c = 1; c <= 10; ++c) {
    if (v[c] == kNoValue || names[c].empty()) continue;
    const std::int32_t p = param_row(st, names[c]);
    if (p == 0) continue;
    integer_rule(c, p);
    double& item = pw.para_item_value[std::size_t(e)][c];
    if (h > 0 && item != v[c]) {
      rec[h][1] = double(c);
      rec[h][3] = item;
      rec[h][0] = v[c];  // the value introduced, for a redo
    }
    ps.para_item_changed[std::size_t(e)][c] = nm.para_value_kihon[std::size_t(p)] != v[c] ? 1 : 0;
    nm.param_values[std::size_t(p)] = v[c];
    item = v[c];
    for (std::size_t set = 0; set <= 1; ++set)
      if (pw.solver_para_value[set] >= 1 && same_name(names[c], pw.solver_para_text[set])) steering = true;
    if (st.app.Qz_mode) exchanger_solver(st, nm.param_names[p], v[c]);
  }
  // 7.
  if (f1.form1_para.sansho_para_panel.visible && ps.itarget >= 0) para_henka_check(st, ps.itarget, 0);
  // 8.
  if (steering) solver_choice(st);
}

void para_item_marks_clear(State& st) {
  auto& marks = st.param.para_item_changed;
  for (std::int32_t r = 1; r <= entry_count(st) && std::size_t(r) < marks.size(); ++r) marks[std::size_t(r)].fill(0);
}

void Combo_jyousuu_Shoki(State& st, bool fint_read) {
  auto& nm = st.script.names;
  auto& pw = st.script.param_window;
  auto& ps = st.param;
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
  // 3. The entries' parameters in order of first appearance, and the title text.
  std::string title;
  for (std::int32_t r = 1; r <= entries; ++r) {
    const auto& names = nm.para_item_text[std::size_t(r)];
    bool any = false;
    for (std::size_t c = 1; c <= 10; ++c) any = any || !names[c].empty();
    if (!any) continue;
    title += "(";
    bool first = true;
    for (std::size_t c = 1; c <= 10; ++c) {
      const std::string& name = names[c];
      if (name.empty()) continue;
      std::int32_t p = param_row(st, name);
      if (p == 0) {
        if (nm.param_count >= script::NamesState::kParamLimit) continue;
        p = ++nm.param_count;
      }
      double value = pw.para_item_value[std::size_t(r)][c];
      // Right after design data were read, the fin thickness and the combustion-zone bounds
      // come from the data (the thickness as a magnitude, the bounds signed).
      if (fint_read && name == "fint") value = std::fabs(heatx::qv(st, kFinThicknessSlot));
      if (fint_read && name == "dd_z1_shoki") value = heatx::qv(st, kZone1Slot);
      if (fint_read && name == "dd_z2_shoki") value = heatx::qv(st, kZone2Slot);
      nm.para_changed[std::size_t(p)] = ps.para_item_changed[std::size_t(r)][c];
      nm.param_names.set(p, name);
      nm.param_values[std::size_t(p)] = value;
      nm.param_origin[std::size_t(p)] = {};
      if (!first) title += ",";
      title += core::float_to_str(value);
      first = false;
      // The exchanger's load values that the solver decks write.
      if (name == "sui_atu_qqv") st.output_plan.title.stress_pressure = value;
      if (name == "shoki_ondo_qv") st.output_plan.title.stress_ldcase_value = value;
      if (name == "HEAT_S") st.settings.sui_atu_value = st.settings.settings_reals[4] = value;
    }
    title += ") ";
  }
  // 4.
  st.output_plan.deck_title_buf = " Tolva " + title;
}

void Combo_set2(State& st, int i) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  auto& nm = st.script.names;
  auto& ps = st.param;
  // 1. Not during a sweep, which keeps the entry it started with.
  if (f1.form1_para.para_combo.items.count() < 2 || f1.form1_panels.kpanel2.font.color != gui::clBlack) return;
  // 2.
  f17.Edit0.visible = false;
  for (gui::Panel* b : {&f1.form1_build.Button1, &f1.form1_build.Button4, &f1.form1_build.Button8}) b->visible = true;
  for (gui::Panel* b : {&f17.Button1, &f17.Button4, &f17.Button8}) b->visible = f1.form1_build.Button1.visible;
  // 3. The edits of the entry's items; item 0 (or a row past the entries) is no entry.
  const bool entry = i >= 1 && i <= entry_count(st);
  const std::string mask = entry ? nm.para_item_text[std::size_t(i)][0] : std::string();
  const auto edits = value_edits(st);
  const auto refs = reference_edits(st);
  for (std::size_t c = 1; c <= 10; ++c) {
    const bool shown = c <= mask.size() && mask[c - 1] == '1';
    edits[c]->visible = shown;
    refs[c]->visible = shown;
  }
  // 4.
  if (f1.form1_para.sansho_para_panel.visible && ps.itarget >= 0 && entry) para_henka_check(st, ps.itarget, i);
  // 5.
  if (i >= 0 && i < f1.form1_para.para_combo.items.count()) {
    f1.form1_para.para_combo.set_text(f1.form1_para.para_combo.items[std::size_t(i)]);
    f1.form1_para.para_combo.item_index = i;
  }
  // 6.
  auto& strip = f17.StringGridc;
  strip.color = i >= 1 && i - 1 < strip.row_count() && strip.cell(0, i - 1) == "*" ? core::RColor(255, 225, 225) : gui::clWhite;
  // 7. The values of the last run.
  if (!entry) return;
  for (std::size_t c = 1; c <= 10; ++c)
    if (edits[c]->visible)
      edits[c]->set_text(core::float_to_str(script::Buf_To_Float(st, -1, nm.para_item_text[std::size_t(i)][c])));
  // 8. The build buttons follow the last box the entry shows.
  if (st.handlers.edit_button_location) st.handlers.edit_button_location(st);
  // 9. The parameter window follows.
  if (f17.StringGrid1.enabled) {
    const auto twins = window_edits(st);
    for (std::size_t c = 1; c <= 10; ++c) twins[c]->set_text(edits[c]->text());
    if (f17.visible) {
      for (std::size_t c = 1; c <= 10; ++c) {
        twins[c]->visible = edits[c]->visible;
        twins[c]->color = edits[c]->color;
      }
      f17.Edit0.color = f1.form1_para.para_combo.color;
      f17.Edit0.visible = true;
    }
    para_style_x(st);
  }
}

void Combo_set(State& st) {
  auto& combo = st.forms.form1_para.para_combo;
  if (combo.items.count() >= 2) Combo_set2(st, combo.item_index);
  auto& grid = st.forms.form17.StringGrid1;
  if (grid.enabled) grid.row = std::max(0, combo.item_index - 1);
}

void Set_Click(State& st) {
  auto& f1 = st.forms;
  auto& f13 = st.forms.form13;
  // 1.
  st.script.run.panel_lock = 1;
  const int e = f1.form1_para.para_combo.item_index;
  // 2.
  script::statusbar3_top_set(st);
  st.script_error = false;
  // 3. The parameter file no longer describes the model.
  f13.Para_Edit_E.color = gui::clWhite;
  f13.Para_Panel.color = gui::clWhite;
  // 4.
  Combo_to_jyousuu(st);
  Combo_jyousuu_Shoki(st, false);
  // 5.
  keep_run_mode(st);
  st.stop_flag = false;
  f1.form1_para.sansho_para_panel.visible = false;
  // 6.
  script::Macro_jikkou(st);
  // 7. The wall temperature tables of loaded design data follow the rebuilt model.
  if (heatx::Qv_data_on(st)) heatx::Define_kabe_ondo_r(st, heatx::script_value(st, "sk_kyori"));
  // 8. The entry shown before, as far as the run defined entries.
  const int items = f1.form1_para.para_combo.items.count();
  if (items > 1) {
    f1.form1_para.para_combo.item_index = std::min(e, items - 1);
    Combo_set(st);
  }
  // 9.
  st.mesh.sel.disp_mode = 1;
  script::kekka_hyouji(st);
  st.script.run.panel_lock = 0;
  // 10.
  st.forms.form2.visible = f1.form1_para.macro_h.checked;
  // 11-12.
  offer_join(st);
  // 13-14. The PrePost buttons: marked by their companion scripts, rebuilt after a full build
  // that was not saved; the run buttons of the script window take their colours.
  panel_init_temp(st);
  form2color(st);
  if (!st.script.run.hozon_flag[0] && st.script.run.kari_mode == 0)
    set_post_button_form18_all(st, st.script.run.macro_file_now);
  script::statusbar3_end_set(st);
  // The built values are the basic values of a sweep; the group tabs follow the run.
  kihon_set_0(st);
  koumoku_set(st);
  // 15.
  h_set(st);
}

void offer_join(State& st) {
  auto& f1 = st.forms;
  const bool design = heatx::Qv_data_on(st);
  if (!st.stop_flag && design && f1.form1_panels.qv_zentai.checked &&
      core::Aname(st.script.run.macro_file[1]).rfind("12", 0) == 0) {
    f1.form1_menus.hida.visible = true;
    f1.form1_menus.migi.visible = f1.form1_choices.CheckBox1.visible = f1.form1_menus.hida.visible;
    f1.form1_params.torikomi.enabled = true;
  }
  if (!design) f1.form1_params.torikomi.visible = false;
}

void nen_set(State& st) {
  auto& sel = st.mesh.sel;
  auto& zone = st.forms.form1_params;
  // 1. The last shown filter slot that selects the combustion zone.
  int k = 0;
  for (int j = 0; j < 6; ++j) {
    const gui::ComboBox& kind = *st.forms.form4.slot_kind[j];
    if (kind.visible && kind.text() == "燃焼領域") k = j + 1;
  }
  const bool model = st.model.elem_count >= 10;
  // 2.
  if (model && k >= 1) {
    sel.disp_mode = 12;
    mesh::byouga_elem(st, k);
    return;
  }
  // 3. The zone by its two bounds along the exchanger: from z1 to the length less z2, open at an
  // end whose bound is zero.
  sel.sel_mode = 0;
  const double z1 = heatx::script_value(st, "dd_z1_shoki"), z2 = heatx::script_value(st, "dd_z2_shoki");
  const double length = heatx::script_value(st, "dnaga1");
  zone.ryou_1SF.caption = core::float_to_str(z1);
  zone.ryou_2SF.caption = core::float_to_str(z2);
  sel.range_min = std::fabs(z1) < 0.01 ? -20 : z1;
  sel.range_max = std::fabs(z2) < 0.01 ? length + 20 : length - z2;
  if (!model) return;
  // 4.
  st.view.men_sort_req = 1;
  sel.disp_mode = 12;
  st.mesh.coord_sys[0] = 0;
  mesh::setten_sel(st, 3);
  mesh::elem_sellec_n2(st, 0);
  view::men_make_mac(st, 1);
  view::Byouga_e(st, 1);
}

namespace {

// The start of a build from either window: the run's marks, the pressed look of the button and its
// twin, and no data file (the new model has none yet).
void start_build(State& st, int kari, gui::Panel& main, gui::Panel& twin) {
  st.forms.form2.Sakusei_Start.caption = "_";
  st.script.run.kari_mode = kari;
  st.stop_flag = false;
  st.script.run.hozon_flag[0] = false;
  press(st, main, twin);
  if (kari == 1) script::set_karix(st);
  st.post.data_file.clear();
}

// The value set after the values were applied: a fresh projection of the model as it stands; the
// exchanger edition's key of the unburnt part shows the combustion zone instead.
void redraw_after_value_set(State& st) {
  st.view.kaiten_x_prev = -10000000.0;
  if (const auto project = st.handlers.Kaiten) project(st);
  if (st.app.Qz_mode && st.forms.form1_para.para_combo.text() == "非燃焼") {
    nen_set(st);
  } else {
    if (const auto draw = st.handlers.byouga_x) draw(st);
    if (st.forms.form17.visible) h_set(st);
  }
}

// Both value-set buttons end raised in the build button's colour, whether or not they ran.
void release_value_set(State& st) {
  auto& f1 = st.forms.form1_build;
  auto& f17 = st.forms.form17;
  f1.Button8.color = f1.Button1.color;
  f17.Button8.color = f1.Button8.color;
  for (gui::Panel* b : {&f1.Button8, &f17.Button8}) {
    b->font.color = gui::clBlack;
    b->bevel_outer = gui::bvRaised;
  }
}

// The parameter window's build buttons start from the window's boxes and go without the main
// window's checks of the script, its PrePost refresh and its join check.
void window_build(State& st, int kari, gui::Panel& main, gui::Panel& twin) {
  // The build reads the script from its file, over unsaved typing of the script window.
  if (st.script.run.panel_lock != 0 || (script::run_reads_scripts(st) && !script::run_may_discard_typing(st))) return;
  edit_edit_17(st);
  start_build(st, kari, main, twin);
  Set_Click(st);
  script::show_info_scrip(st);
}

void window_value_set(State& st) {
  auto& f17 = st.forms.form17;
  if (st.script.run.panel_lock == 0) {
    press(st, st.forms.form1_build.Button8, f17.Button8);
    core::WaitTime(st, 0.15);
    edit_edit_17(st);
    st.script.run.atai_set_mode = 1;
    Combo_to_jyousuu(st);
    h_set(st);
    redraw_after_value_set(st);
  }
  release_value_set(st);
}

}  // namespace

void Button1Click(State& st) {
  auto& f1 = st.forms.form1_build;
  // 1.
  if (st.script.run.panel_lock != 0 || script::Henka_keikoku(st) || !keikoku_jikkou_read_para(st)) return;
  // 2-4.
  start_build(st, 0, f1.Button1, st.forms.form17.Button1);
  Set_Click(st);
  // 5. The run summary; the PrePost buttons follow the companion scripts of the script shown.
  script::show_info_scrip(st);
  set_post_button_form18_all(st, st.script.run.macro_file_now);
  // 6. A warning only: the build stays.
  heatx::joined_model_mismatch(st);
}

void Button4Click(State& st) {
  auto& f1 = st.forms.form1_build;
  if (st.script.run.panel_lock != 0 || script::Henka_keikoku(st) || !keikoku_jikkou_read_para(st)) return;
  // 2. The parameter window's edits follow the main window's.
  Form1_edit_to_form17(st);
  // 3-5.
  start_build(st, 1, f1.Button4, st.forms.form17.Button4);
  // A provisional build forgets the history of changed values.
  reset_history(st, true);
  // 6.
  Set_Click(st);
  script::show_info_scrip(st);
}

void Button8Click(State& st) {
  auto& f1 = st.forms.form1_build;
  // 1.
  if (st.script.run.panel_lock == 0 && keikoku_jikkou_read_para(st)) {
    // 2.
    press(st, f1.Button8, st.forms.form17.Button8);
    Form1_edit_to_form17(st);
    core::WaitTime(st, 0.15);
    st.script.run.atai_set_mode = 1;
    // 3. The values only; the script does not run.
    Combo_to_jyousuu(st);
    // 4-5.
    redraw_after_value_set(st);
  }
  // 6.
  release_value_set(st);
}

void attach_param_apply(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  f1.form1_build.Button1.on_click = [&st] { Button1Click(st); };
  f1.form1_build.Button4.on_click = [&st] { Button4Click(st); };
  f1.form1_build.Button8.on_click = [&st] { Button8Click(st); };
  f17.Button1.on_click = [&st] { window_build(st, 0, st.forms.form1_build.Button1, st.forms.form17.Button1); };
  f17.Button4.on_click = [&st] { window_build(st, 1, st.forms.form1_build.Button4, st.forms.form17.Button4); };
  f17.Button8.on_click = [&st] { window_value_set(st); };
  f1.form1_para.para_combo.on_click = [&st] {
    Combo_set(st);
    Para_outm(st, false);
  };
  const auto edits = value_edits(st);
  const auto twins = window_edits(st);
  for (std::size_t c = 1; c <= 10; ++c)
    edits[c]->on_change = [&st, twin = twins[c], edit = edits[c]] {
      if (st.forms.form17.visible) twin->set_text(edit->text());
    };
}

}  // namespace ui
