/*
 * Turns the script's parameter-change entries into text rows, paints them as a box on the back
 * buffer and maps a click on that box back to an entry. Para_out evaluates the item expressions
 * into para_item_value; para_rows later formats those stored values, so the other drawing routes
 * show the result of the last evaluation. draw_list measures the rows and leaves the box size in
 * the picture state, where Para_click reads it, so hit testing follows the last drawn list.
 * Drawing and clicking must share the same row height and the same rule that row i stands for
 * entry i.
 */
#include "ui/para_list.h"

#include <algorithm>
#include <cmath>

#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "heatx/design_values.h"
#include "script/expression.h"
#include "script/script_state.h"
#include "ui/param_apply.h"
#include "view/back_buffer.h"
#include "view/picture_state.h"

namespace ui {

namespace {

std::string lower(const std::string& s) { return core::lower_ascii(s); }
bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
// The size test has to come first: for a shorter s the unsigned subtraction would wrap and compare
// would throw.
bool ends(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// Falls back to 9 when the window font has no positive size; at 9 the S / 9 scale of the box width
// is exactly 1.
int canvas_font_size(const State& st) {
  const int s = st.forms.form1_window.font.size;
  return s > 0 ? s : 9;
}

// Picks the caption by the solver code, which is a double: 40 to 40.5 count as one solver, and a
// code outside the listed ones gives an empty caption.
std::string solver_caption(const State& st) {
  const auto& f1 = st.forms;
  const double c = st.solver.batch_solver_code[10];
  if (c == 11) return f1.form1_solver.T_Nei.text();
  if (c >= 1 && c <= 3) return f1.form1_solver.T_Nis.text();
  if (c == 20) return f1.form1_solver.T_Marc.text();
  if (c >= 40 && c <= 40.5) return f1.form1_solver.t_Cal.text();
  if (c == 50) return f1.form1_params.T_Front.text();
  return "";
}

// Rows and items count from 1. The row limit is the smallest of the entry count and the two
// tables' last indices, so an empty value table runs no loop. An empty item text leaves its old
// value in place, which does no harm because para_rows skips such items.
void evaluate_items(State& st) {
  const auto& names = st.script.names;
  auto& values = st.script.param_window.para_item_value;
  const std::int32_t n = std::min<std::int32_t>(names.para_change_num, std::int32_t(values.size()) - 1);
  for (std::int32_t r = 1; r <= n && r < std::int32_t(names.para_item_text.size()); ++r)
    for (int j = 1; j <= 10; ++j) {
      const std::string& t = names.para_item_text[std::size_t(r)][std::size_t(j)];
      if (!t.empty()) values[std::size_t(r)][std::size_t(j)] = script::Buf_To_Float(st, -1, t);
    }
}

// Draws the box and its rows on the picture: fill, rows, then the outline as four lines.
void draw_list(State& st, bool window, bool highlight) {
  const auto rows = para_rows(st);
  // No list, no paint: the picture is not taken, so node marks it owes stay owed.
  if (rows.empty()) return;
  gui::Canvas& c = view::back_buffer(st);
  const auto lines = exchanger_rows(st);
  auto& p = st.picture;
  const int S = canvas_font_size(st);
  const int h = para_row_height(S);
  std::size_t L = 0;
  for (const auto& r : rows) L = std::max(L, r.text.size());
  // The prefix is part of the text, so the difference cannot go below zero.
  for (const auto& r : lines) L = std::max(L, r.text.size() - r.unmeasured);
  // Width grows with the longest row in bytes, not characters. With L = 40 and S = 9 it is (234 +
  // 32) * 1.0 = 266 pixels; with S = 12 the factor is again 1.0 and 266 * 12 / 9 rounds to 355.
  p.para_box_w = int(std::nearbyint((double(L) * 5.85 + 32) * para_width_factor(S) * S / 9));
  p.para_box_h = int(rows.size()) * h + 15;
  if (st.output_plan.saved_once && heatx::Qv_data_on(st)) p.para_box_h += 100;
  const gui::Color fill = window && highlight ? gui::rgb(255, 255, 100) : gui::kWhite;
  const gui::Color border = window && highlight ? gui::rgb(170, 0, 0) : gui::kBlack;
  c.pen = gui::Pen{window ? border : gui::kWhite};
  c.brush = gui::Brush{fill};
  c.rectangle(p.para_box_x, p.para_box_y, p.para_box_x + p.para_box_w, p.para_box_y + p.para_box_h);
  c.font.name = st.forms.form2.memo_macro.font.name;
  c.font.size = S;
  // With a clear brush the text leaves the fill around its letters untouched; the brush goes back
  // to solid after the rows.
  c.brush.style = gui::BrushStyle::clear;
  static constexpr gui::Color kRowColour[3] = {gui::kBlack, gui::rgb(0, 0, 255), gui::rgb(255, 0, 0)};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    c.font.color = kRowColour[rows[i].colour];
    // The first row's text starts one row height less 5 pixels below the top of the box;
    // Para_click centres its hit bands 5 pixels lower than these text positions.
    c.text_out(p.para_box_x + 10, p.para_box_y - 5 + int(i + 1) * h, rows[i].text);
  }
  // Two row heights below the last entry.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    c.font.color = kRowColour[lines[k].colour];
    c.text_out(p.para_box_x + 10, p.para_box_y - 5 + int(rows.size() + 2 + k) * h, lines[k].text);
  }
  c.brush.style = gui::BrushStyle::solid;
  c.pen = gui::Pen{border};
  const int x1 = p.para_box_x, y1 = p.para_box_y, x2 = x1 + p.para_box_w, y2 = y1 + p.para_box_h;
  c.move_to(x1, y1);
  c.line_to(x2, y1);
  c.line_to(x2, y2);
  c.line_to(x1, y2);
  c.line_to(x1, y1);
}

}  // namespace

int para_row_height(int font_size) { return font_size >= 9 && font_size <= 14 ? font_size + 6 : 16; }

double para_width_factor(int font_size) {
  static constexpr double kF[6] = {1.0, 1.04, 1.08, 1.0, 1.04, 1.05};
  return font_size >= 9 && font_size <= 14 ? kF[font_size - 9] : 1.04;
}

// Each entry yields exactly one row, a blank one if need be, since the row's position is what
// identifies the entry in a click.
std::vector<ParaRow> para_rows(State& st) {
  std::vector<ParaRow> rows;
  const auto& names = st.script.names;
  const auto& pw = st.script.param_window;
  const auto& f1 = st.forms.form1_para;
  const bool saving = st.output_plan.hozon_flag != 0;
  const bool qz = st.app.Qz_mode != 0;
  for (std::int32_t i = 1; i <= names.para_change_num && i < std::int32_t(names.para_item_text.size()); ++i) {
    ParaRow row;
    const std::string key = i < f1.para_combo.items.count() ? f1.para_combo.items[std::size_t(i)] : "";
    const std::string k = lower(key);
    // A missing or one-byte key still pushes its blank row; skipping it would shift the rows below
    // against their entries.
    if (key.size() < 2) {
      rows.push_back(row);
      continue;
    }
    // A key "sversion" also ends in "version", so it takes the banner branch below with the
    // solver's caption added; for plain "version" s stays empty.
    const std::string s = starts(k, "sversion") || ends(k, "sversion") ? solver_caption(st) : "";
    if (starts(k, "versi") || ends(k, "version")) {
      row.text = std::string(qz ? "***  QZ_Ovant-" : "***  Tolvanrix-") + core::henkan_xxx_keta_e2(st.app.prog_version, 7, 0) +
                 " Script=" + core::henkan_xxx_keta_e2(st.script.dispatch.script_version, 7, 0) + (qz ? "" : " ") + s + " ***";
      rows.push_back(row);
      continue;
    }
    row.text = key;
    std::string items;
    bool marked = false;
    for (int j = 1; j <= 10; ++j) {
      const std::string& t = names.para_item_text[std::size_t(i)][std::size_t(j)];
      if (t.empty()) continue;
      double v = pw.para_item_value[std::size_t(i)][std::size_t(j)];
      const std::string lt = lower(t);
      // An item whose whole text equals a replacement name, ignoring case, shows the replacement's
      // value instead of the evaluated one. The first match wins, and one match marks the entire
      // row.
      for (std::int32_t m = 1; m <= pw.tikan_count && m < std::int32_t(pw.tikan_name.size()); ++m)
        if (lower(pw.tikan_name[std::size_t(m)]) == lt) {
          v = pw.tikan_value[std::size_t(m)];
          marked = true;
          break;
        }
      items += " " + core::float_to_str(v) + " ,";
    }
    if (!items.empty()) {
      // Drops the comma left after the last value: " 1 , 2 ," becomes " 1 , 2 ".
      items.pop_back();
      row.text += (st.english_ui ? " = " : " =【") + items + (st.english_ui ? "" : "】");
    }
    if (marked) {
      row.text += " **";
      row.colour = 1;
    }
    // Set last, so red overrides the blue of a replaced item, though the " **" stays. While
    // hozon_flag is set the selection is not coloured.
    if (!saving && f1.para_combo.item_index == i) row.colour = 2;
    rows.push_back(row);
  }
  return rows;
}

std::vector<ParaRow> exchanger_rows(State& st) {
  std::vector<ParaRow> lines;
  if (!st.output_plan.saved_once || !heatx::Qv_data_on(st) || st.app.Qz_mode == 0) return lines;
  const auto& f = st.forms.form1_params;
  auto line = [&](const std::string& prefix, const std::string& text) {
    ParaRow r;
    r.text = prefix + text;
    r.colour = 1;
    // Records the prefix length so that draw_list measures only the part after it.
    r.unmeasured = prefix.size();
    lines.push_back(r);
  };
  const std::string gap(9, ' ');
  line(f.qpanel.caption, f.Label13.caption + "=【" + f.Panel8.caption + " , " + f.Panel9.caption + " , " + f.Panel10.caption +
                             "】" + gap + f.qv_time.caption);
  line(f.Fpanel.caption, f.Label14.caption + "=【" + f.Panel11.caption + " , " + f.Panel12.caption + " , " +
                             f.Panel13.caption + "】" + (f.Gyaku.visible ? gap + f.Gyaku.caption : std::string()));
  line("", f.Label15.caption + "  " + f.Label16.caption + "=【" + f.Panel14.caption + " , " + f.Panel15.caption + " , " +
               f.fint_st.caption + " , " + f.Panel16.caption + "】");
  line("", f.Label17.caption + "  " + f.Label18.caption + "=【" + f.Panel18.caption + " , " + f.Panel19.caption + " , " +
               f.Panel20.caption + "】");
  line("", "熱流体解析データ= " + core::Aname(st.heatx.Qv_data_file));
  return lines;
}

void Para_out(State& st) {
  if (st.script.run.panel_lock && !st.forms.form1_toprow.yusen_panel.visible) return;
  // Runs before the menu test, so the values are renewed even when the list is not painted here;
  // Para_outm draws from them without evaluating.
  evaluate_items(st);
  if (!st.forms.form1_menus.para_nomi.checked || st.output_plan.hozon_flag != 0) Para_out_x(st);
}

void Para_out_x(State& st) { draw_list(st, false, false); }

// Paints over the back buffer and then shows the picture itself, so a caller sees the change
// without a full redraw.
void Para_outm(State& st, bool highlight) {
  draw_list(st, true, highlight);
  view::show_picture(st);
}

// Tests the box first, then a band around each row; a point inside the box but between two bands
// returns false and selects nothing.
bool Para_click(State& st, int x, int y) {
  const auto& p = st.picture;
  if (x < p.para_box_x || x > p.para_box_x + p.para_box_w || y < p.para_box_y || y > p.para_box_y + p.para_box_h)
    return false;
  const int h = para_row_height(canvas_font_size(st));
  for (std::int32_t c = 1; c <= st.script.names.para_change_num; ++c) {
    // The bounds are strict: with font size 9 the row height is 15, so row 2 answers for 26 to 34
    // pixels below the top of the box. Rows are at least 15 apart, so bands never overlap.
    if (!(p.para_box_y + h * c - 5 < y && y < p.para_box_y + h * c + 5)) continue;
    Combo_set2(st, c);
    auto& f17 = st.forms.form17;
    if (f17.visible) {
      for (gui::StringGrid* g : {&f17.StringGrid1, &f17.StringGrid2})
        g->row = std::min(c - 1, std::max(g->row_count() - 1, 0));
      if (f17.StringGrid2.on_click) f17.StringGrid2.on_click();
    }
    return true;
  }
  return false;
}

}  // namespace ui
