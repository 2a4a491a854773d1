// The writer of the positional settings file: every line from the controls and variables that
// hold its values, with the write bounds and fallbacks of each field (lines 1 and 18 from their
// rows in settings_fields.cpp).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_read.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm5.h"
#include "forms/forms.h"
#include "script/script_state.h"
#include "ui/settings_fields.h"
#include "ui/settings_format.h"
#include "ui/settings_positional.h"
#include "ui/settings_rows.h"
#include "ui/startup_slots.h"
#include "view/picture_state.h"

namespace ui {

namespace {

// A text of one line: line breaks inside a value would shift every line after it.
std::string one_line(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string colour_line(const core::SettingsState& s) {
  std::string line;
  for (int k = 1; k <= core::kColourEntries; ++k) line += three_col(s.color_tbl[std::size_t(k)]);
  return line + std::to_string(s.color_tbl[0]);
}

std::string scheme_line(const core::SettingsState& s, int q) {
  std::string line;
  for (int v = 13; v <= core::kColourEntries; ++v) line += three_col(s.color_scheme_rows[std::size_t(v)][std::size_t(q)]);
  return line;
}

std::string marks_line(State& st) {
  std::string line;
  for (int r = 1; r <= 5; ++r) {
    double v = st.slots.kidou_step_tbl[std::size_t(r)][0];
    if (r <= 4) v *= 10;
    v = std::isfinite(v) ? std::clamp(std::nearbyint(v), -99.0, 999.0) : 0;
    line += three_col(std::int32_t(v));
  }
  return line;
}

std::string flags_line(State& st) {
  auto& fs = st.forms;
  std::string line = "0";
  line += fs.form4.v_zahyou.bevel_outer == gui::bvLowered ? "1" : "0";
  line += fs.form5.Radio_yaji_sen.checked() ? "2" : "1";
  const int size = std::clamp(fs.form2.memo_macro.font.size, 0, 99);
  line += (size < 10 ? "0" : "") + std::to_string(size);
  line += "0";
  line += fs.form1_para.macro_h.checked ? "1" : "0";
  line += fs.form1_panels.zent_hyouji.caption == "全体座標のみ" ? "0" : "1";
  return line;
}

std::string choices_line(State& st) {
  auto& f1 = st.forms.form1_panels;
  std::string line;
  for (int i : {f1.ik_idou.item_index, f1.m_idou.item_index, f1.Combo_elemNode.item_index, f1.design_color.item_index})
    line += std::to_string(std::clamp(i, 0, 9));
  return line;
}

std::string view_line(State& st, int t) {
  const auto& row = st.picture.view_table[std::size_t(t)];
  std::string line;
  for (int j = 1; j <= 6; ++j) line += int_to_buf(std::clamp(row[std::size_t(j)], -9999999, 9999999), 8) + ",";
  for (int j = 1; j <= 5; ++j) line += real10(st.slots.kidou_step_tbl[std::size_t(j)][std::size_t(t)]) + ",";
  return line + real10(st.slots.kidou_step_tbl[0][std::size_t(t)]) + ",";
}

std::string steps_line(State& st) {
  auto& f11 = st.forms.form11;
  const auto& s = st.settings;
  const auto& v = st.script.settings;
  std::string line = f11.CheckBox1.checked() ? "1" : "0";
  line += f11.CheckBox2.checked() ? "1" : "0";
  for (double x :
       {s.kaiten_step, st.view.idou_step, st.view.kakudai_step, st.post.heni_bai, v.kaiten_x, v.kaiten_y, v.kaiten_z})
    line += " " + real10(x);
  return line;
}

// Five-character fields keep the line at its 72 characters.
std::string field5(std::int32_t v) { return int_to_buf(std::clamp(v, -9999, 99999), 5) + ","; }

std::string labels_line(State& st) {
  const auto& s = st.picture;
  const auto& c = s.clip_rect;
  std::string line;
  for (std::int32_t v : {s.legend_box_x, s.legend_box_y, s.maxmin_box_x, s.maxmin_box_y, s.label_box_x, s.label_box_y,
                         drawing_interval(st), 1, c[0], c[1], c[2], c[3]})
    line += field5(v);
  return line;
}

std::string heat_line(State& st) {
  const auto& s = st.settings;
  std::array<double, 11> r{};
  r[1] = st.output_plan.title.stress_pressure;
  r[2] = s.settings_real_2;
  r[4] = s.sui_atu_value;
  std::string line = "10,";
  for (int k = 1; k <= 10; ++k) line += real10(r[std::size_t(k)]) + ",";
  return line;
}

std::string panel_line(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  std::string line = std::to_string(std::clamp(f1.form1_filter.solid_check.item_index, 0, 9)) + ",";
  int mat = f1.form1_choices.e_zokusei_mat.item_index;
  if (mat < 0 || mat == 2 || mat == 3 || mat >= 5) mat = 0;
  line += std::to_string(mat) + ",11";
  line += std::to_string(std::clamp(f1.form1_read.Front_Adv_Keikoku.item_index, 0, 9));
  line += f17.keep_on_top ? "1" : "0";
  line += f1.form1_menus.para_tomo.checked ? "1" : f1.form1_menus.para_nomi.checked ? "2" : "0";
  // Four characters each, so the commas stay at 15 and 20.
  line += "," + int_to_buf(std::clamp(f17.left, -999, 9999), 4);
  line += "," + int_to_buf(std::clamp(f17.top, -999, 9999), 4) + ",";
  return line;
}

}  // namespace

std::vector<std::string> settings_lines(State& st) {
  auto& fs = st.forms;
  auto& s = st.settings;
  std::vector<std::string> out;
  out.reserve(160);
  out.push_back(settings_field_line(st, 1));                       // 1
  out.push_back(colour_line(s));                                   // 2
  for (int q = 1; q <= 15; ++q) out.push_back(scheme_line(s, q));  // 3-17
  out.push_back(settings_field_line(st, 18));                      // 18
  out.push_back(marks_line(st));                                   // 19
  out.push_back(flags_line(st));                                   // 20
  out.push_back(choices_line(st));                                 // 21
  out.push_back(one_line(st.script.run.macro_path));               // 22
  out.push_back(one_line(st.picture.image_save_folder));           // 23
  out.push_back(one_line(st.app.data_path));                       // 24
  std::string last = one_line(st.post.last_result_file);           // 25
  if (s.Dname_last.size() >= 4) last += "-_-" + one_line(s.Dname_last);
  out.push_back(last);
  out.push_back("10");  // 26-37: the search history
  const auto& history = fs.form2.kensaku_combo_2.items;
  for (std::size_t k = 0; k <= 10; ++k) out.push_back(k < history.size() ? one_line(history[k]) : "");
  out.push_back("30,30,");                                       // 38
  for (int t = 1; t <= 30; ++t) out.push_back(view_line(st, t));  // 39-68
  for (int v = 1; v <= 30; ++v)                                  // 69-98
    out.push_back(one_line(st.slots.kidou_file[std::size_t(v)]) + "," + real10(st.slots.kidou_step_tbl[0][std::size_t(v)]) + ",");
  out.push_back(steps_line(st));   // 99
  out.push_back(labels_line(st));  // 100
  const int n = filter_slot_count(st);
  out.push_back(int_to_buf(n, 2) + int_to_buf(n, 2) + "___" + int_to_buf(9, 2));  // 101
  for (int q = 1; q <= n; ++q) out.push_back(filter_slot_line(st, q));           // 102..
  for (int q = 1; q <= 9; ++q) {                                                 // solver rows
    const SolverRow& row = solver_row(st, q);
    const bool checked = row.radio && row.radio->checked();
    out.push_back((checked ? "1" : "0") + int_to_buf(st.solver.solver_choice[std::size_t(q)], 2) + one_line(row.path->text()));
    out.push_back(one_line(solver_path_text(st, q)));
  }
  out.push_back(heat_line(st));
  out.push_back(panel_line(st));
  for (int v = 1; v <= 30; ++v)
    out.push_back(one_line(st.slots.kidou_sub_file[std::size_t(v)][1]) + "_$$_" +
                  one_line(st.slots.kidou_sub_file[std::size_t(v)][2]) + "_$$_");
  return out;
}

}  // namespace ui
