/*
 * Turns script command lines into drawing settings of parameter items, and the setting of the
 * grid's current item back into a selection and a picture. Set_Combo_zu picks one of three forms,
 * which write the kind and ranges into para_item_zu[r][c] and the text into
 * para_item_zu_text[r][c]. para_hani_byouga reads the same cells digit by digit: the leftmost
 * digit starts a selection, the following ones narrow or extend it. A setting made in cylindrical
 * coordinates has a negative kind and its own copy of the coordinate system, which the drawing
 * puts in place for its duration.
 */
#include "ui/param_draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/coord_convert.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm17.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "mesh/filter_bar.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "ui/face_colours.h"
#include "ui/param_state.h"
#include "view/face_list.h"
#include "view/painting.h"

namespace ui {

namespace {

// Stands for a bound the command line leaves out. para_hani_byouga counts a second or third range
// as present by comparing its lower bound with a number slightly above this one, so changing the
// value means changing those tests too.
constexpr double kUndefined = -123456789.0;

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

int entries(const State& st) {
  return std::min<int>(st.script.names.para_change_num, script::ParamWindowState::kChangeRows);
}

bool same_ci(const std::string& a, const std::string& b) { return core::lower_ascii(a) == core::lower_ascii(b); }

bool cylindrical(const State& st) { return core::coord_type(st.mesh.coord_sys) == 11; }

void say(State& st, std::int32_t i, const std::string& en, const std::string& ja) {
  script::Write_Message(st, i, st.english_ui ? en : ja);
}

// An empty item takes the fallback, any other is evaluated as an expression. The general form
// passes a range's lower bound as fallback for its upper one: items "5" and "" give 5 to 5, a
// single value, while two empty items leave both undefined.
double bound(State& st, std::int32_t i, int k, double fallback) {
  return item(st, k).empty() ? fallback : script::Buf_To_Float(st, i, item(st, k));
}

std::string num(double v) { return core::float_to_str(v); }

// A setting whose parameter is no item of a parameter-change entry: said plainly instead of a
// success.
void say_no_item(State& st, std::int32_t i, const std::string& name) {
  say(st, i, "Setting of vsualizing: nothing matched; " + name + " is no item of a parameter-change entry",
      name + "　図示設定する項目がありません (パラメータ変更の項目ではありません)");
}

// Stores the cylindrical system with a setting made in it; the kind is stored negated.
void keep_cylinder(State& st, std::size_t r, std::size_t c) {
  // Must run once, right after the positive kind is stored: 12 becomes -12, and a second call
  // would turn it back into an ordinary setting. para_hani_byouga recognises the cylindrical case
  // by the sign alone.
  auto& kind = st.script.param_window.para_item_zu[r][c][1];
  kind = -kind;
  for (std::size_t k = 1; k <= 6; ++k) st.param.para_item_zu_cyl[r][c][k] = st.mesh.coord_sys[k];
}

// The axis form: every item of the named parameter.
void axis_form(State& st, std::int32_t i) {
  auto& pw = st.script.param_window;
  const std::string m2 = core::lower_ascii(item(st, 2));
  const int mode = (m2 == "x" || m2 == "1") ? 1 : (m2 == "y" || m2 == "2") ? 2 : 3;
  const double a = script::Buf_To_Float(st, i, item(st, 3));
  const double b = script::Buf_To_Float(st, i, item(st, 4));
  const std::string note = item(st, 5);
  bool matched = false;
  // Unlike the general and set forms, which stop at the first item of that name, this goes on
  // through the whole table, so a parameter used in several entries gets the setting in each.
  for (int r = 1; r <= entries(st); ++r)
    for (int c = 1; c <= 10; ++c) {
      if (!same_ci(st.script.names.para_item_text[std::size_t(r)][std::size_t(c)], item(st, 1))) continue;
      matched = true;
      auto& zu = pw.para_item_zu[std::size_t(r)][std::size_t(c)];
      zu[1] = mode;
      zu[2] = a;
      zu[3] = b;
      zu[4] = zu[5] = 0;
      pw.para_item_zu_text[std::size_t(r)][std::size_t(c)] = note;
      if (cylindrical(st)) keep_cylinder(st, std::size_t(r), std::size_t(c));
    }
  const std::string name = core::lower_ascii(item(st, 1));
  if (!matched) {
    say_no_item(st, i, name);
    return;
  }
  std::string msg = name + "　図示設定しました " + std::to_string(mode) + " " + num(a) + "～" + num(b);
  if (cylindrical(st)) msg += "  円筒系";
  script::Write_Message(st, i, msg);
}

}  // namespace

// Reads the text from its end, so the last word gives the ones digit and the one before it the
// tens. "x-y" gives 2 for y, then 1 x 10 for x, together 12. A character that starts no known word
// adds nothing and takes no digit place.
std::int32_t extraction_code(const std::string& text, bool& xyz) {
  const std::string s = core::lower_ascii(text);
  std::int64_t code = 0, weight = 1;
  xyz = false;
  for (std::size_t at = s.size(); at-- > 0;) {
    const char ch = s[at];
    const std::size_t left = s.size() - at;
    int digit = 0;
    if (ch == 'x') digit = 1;
    if (ch == 'y') digit = 2;
    if (ch == 'z') digit = 3;
    if (ch == 'r') digit = 4;
    if (ch == 'n') digit = 7;
    // The m of "elem" must not count as material; with this test "elem" gives 6 alone, from its
    // "ele".
    if (ch == 'm' && (at == 0 || s[at - 1] != 'e')) digit = 5;
    if (ch == '5') digit = 5;
    // Words of three letters override what the single letter gave. In "real" the r already gives 4
    // and "rea" confirms it; "node1" is tested after "nod" and so replaces 7 by 8.
    if (left >= 3) {
      if (s.compare(at, 3, "rea") == 0) digit = 4;
      if (s.compare(at, 3, "mat") == 0) digit = 5;
      if (s.compare(at, 3, "ele") == 0) digit = 6;
      if (s.compare(at, 3, "nod") == 0) digit = 7;
      if (left >= 5 && s.compare(at, 5, "node1") == 0) digit = 8;
    }
    if (digit == 0) continue;
    if (digit <= 3) xyz = true;
    code += digit * weight;
    weight *= 10;
    if (weight > 1000000000) break;  // more tokens than a code holds
  }
  return std::int32_t(code);
}

// The set words are looked for first, in items 2 and 3, then an axis in item 2; any other line is
// the general form, whose item 2 is the text to show. A general line whose text is just "x" or "1"
// is therefore taken as an axis line.
void Set_Combo_zu(State& st, std::int32_t i) {
  const std::string i2 = core::lower_ascii(item(st, 2)), i3 = core::lower_ascii(item(st, 3));
  if (i2 == "nset" || i2 == "eset" || i3 == "nset" || i3 == "eset") {
    Set_Combo_zu_NESET(st, i);
    return;
  }
  if (i2 == "x" || i2 == "y" || i2 == "z" || i2 == "1" || i2 == "2" || i2 == "3") {
    axis_form(st, i);
    return;
  }
  Set_Combo_zu2(st, i);
}

void Set_Combo_zu_NESET(State& st, std::int32_t i) {
  // A set setting goes, as a general one does, to the first item of the named parameter: kind 9.1
  // for node sets, 9.2 for element sets (no drawing is defined for them; the click shows the
  // two set texts).
  auto& pw = st.script.param_window;
  const std::string word = same_ci(item(st, 2), "nset") || same_ci(item(st, 2), "eset") ? item(st, 2) : item(st, 3);
  // Neither kind is a whole number, so para_hani_byouga answers with its message instead of a
  // drawing.
  const double kind = same_ci(word, "nset") ? 9.1 : 9.2;
  const std::string name = core::lower_ascii(item(st, 1));
  for (int r = 1; r <= entries(st); ++r)
    for (int c = 1; c <= 10; ++c) {
      if (!same_ci(st.script.names.para_item_text[std::size_t(r)][std::size_t(c)], item(st, 1))) continue;
      pw.para_item_zu[std::size_t(r)][std::size_t(c)][1] = kind;
      pw.para_item_zu_text[std::size_t(r)][std::size_t(c)] = item(st, 3) + "---" + item(st, 5);
      script::Write_Message(st, i, name + "　図示設定しました " + num(kind));
      return;
    }
  say_no_item(st, i, name);
}

// Checks the quotation marks and the code and evaluates the bounds before it writes anything, so a
// rejected line leaves the former setting as it was. Then the first item with the parameter's name
// takes the setting.
void Set_Combo_zu2(State& st, std::int32_t i) {
  auto& pw = st.script.param_window;
  // 1.
  bool xyz = false;
  const std::int32_t code = extraction_code(item(st, 3), xyz);
  // 2.
  std::string note = item(st, 2);
  const auto quotes = std::count(note.begin(), note.end(), '"');
  if (quotes == 0) {
    note = "\"" + note + "\"";
  } else if (quotes == 1 || quotes >= 3) {
    say(st, i, "Error Please use double quotation correctly.", "エラー　ダブルクオテーションが不適切です");
    return;
  }
  if (st.handlers.buf_to_buf) note = st.handlers.buf_to_buf(st, i, note);
  if (!note.empty() && note[0] == '"') note = note.size() >= 2 ? note.substr(1, note.size() - 2) : std::string();
  // 3.
  if (code < 1) {
    say(st, i, "Error 3rd input is not correct", "エラー　入力3番目に問題があります");
    return;
  }
  // 4.
  const double lo1 = bound(st, i, 4, kUndefined), hi1 = bound(st, i, 5, lo1);
  const double lo2 = bound(st, i, 6, kUndefined), hi2 = bound(st, i, 7, lo2);
  const double lo3 = bound(st, i, 8, kUndefined), hi3 = bound(st, i, 9, lo3);
  // 5.
  const std::string name = core::lower_ascii(item(st, 1));
  for (int r = 1; r <= entries(st); ++r)
    for (int c = 1; c <= 10; ++c) {
      if (!same_ci(st.script.names.para_item_text[std::size_t(r)][std::size_t(c)], item(st, 1))) continue;
      auto& zu = pw.para_item_zu[std::size_t(r)][std::size_t(c)];
      std::string& text = pw.para_item_zu_text[std::size_t(r)][std::size_t(c)];
      // Stars after the text count how often the setting was replaced; the old kind must be read
      // before it is overwritten below. The first replacement gives " *", the next finds one star
      // at the end and gives " **", the one after finds two and gives " ***", where it stays
      // because just the last two characters are looked at.
      std::string marks;
      if (zu[1] != 0) {
        marks = " *";
        for (std::size_t k = 1; k <= 2 && k <= text.size(); ++k)
          if (text[text.size() - k] == '*') marks += "*";
      }
      text = note + marks;
      zu[1] = code;
      zu[2] = lo1;
      zu[3] = hi1;
      zu[4] = lo2;
      zu[5] = hi2;
      zu[6] = lo3;
      zu[7] = hi3;
      zu[8] = core::lower_ascii(item(st, 10)) == "r" ? 1 : 2;
      const bool cyl = xyz && cylindrical(st);
      if (cyl) keep_cylinder(st, std::size_t(r), std::size_t(c));
      std::string ranges;
      const double los[] = {lo1, lo2, lo3}, his[] = {hi1, hi2, hi3};
      for (int k = 0; k < 3; ++k)
        if (los[k] >= -123456788) ranges += " " + num(los[k]) + "～" + num(his[k]);
      std::string msg = name + (st.english_ui ? "　Setting of vsualizing has finished " : "　図示設定しました ") + std::to_string(code) + ranges;
      if (cyl) msg += st.english_ui ? "  Cylind. coodinate" : "  円筒系";
      if (!st.english_ui) msg += " k=" + std::to_string(code);
      script::Write_Message(st, i, msg);
      return;
    }
  // 6.
  const auto& nm = st.script.names;
  const bool defined = nm.param_names.find(core::lower_ascii(item(st, 1)), nm.param_count) > 0;
  std::string msg = "エラー　パラメータ変更設定が、実施されていません　";
  if (defined)
    msg += st.english_ui ? "Parameter setting has completed" : "パラメータ設定実施済";
  else
    msg += st.english_ui ? "Setting of Parameter has not finished yet." : "パラメータ設定が、実施されていません";
  script::Write_Message(st, i, msg);
}

// ---- range drawing ----

namespace {

void press_button(gui::Panel& b, int r, int g, int bl) {
  b.bevel_outer = gui::bvLowered;
  b.font.color = gui::clWhite;
  b.color = core::RColor(r, g, bl);
}

// The nodes of the selected elements become the node selection.
void nodes_of_selected_elements(State& st) {
  // The old node selection is cleared first, so nodes of elements outside the selection do not
  // stay marked. Connectivity holds node numbers, which node_num_to_idx turns into table indices;
  // zero or negative numbers, numbers beyond the table and numbers without an index are skipped.
  auto& m = st.model;
  for (std::int32_t n = 1; n <= m.node_count; ++n) m.node_flag[std::size_t(n)][1] = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_flag[std::size_t(e)][1] == 0) continue;
    for (int k = 1; k <= 10; ++k) {
      const std::int32_t num = m.elem_conn[std::size_t(e)][k];
      if (num <= 0 || std::size_t(num) >= m.node_num_to_idx.size()) continue;
      const std::int32_t idx = m.node_num_to_idx[std::size_t(num)];
      if (idx >= 1) m.node_flag[std::size_t(idx)][1] = 1;
    }
  }
}

}  // namespace

void para_hani_byouga(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  auto& pw = st.script.param_window;
  auto& sel = st.mesh.sel;
  // The grid counts rows and columns from 0, the setting tables from 1. A row or column of -1
  // becomes 0 and is turned away by the range test below.
  const std::size_t r = std::size_t(f17.StringGrid2.row + 1), c = std::size_t(f17.StringGrid2.col + 1);
  auto finish = [&] {
    f1.form1_view.kyoyou_panel.color = f1.form1_view.j_panel.color;
    f1.form1_status.StatusBar3.panels[1].text = "** " + f1.form1_params.para_jyouhou.caption + " **";
  };
  if (r < 1 || r > std::size_t(entries(st)) || c < 1 || c > 10) {
    finish();
    return;
  }
  const auto& zu = pw.para_item_zu[r][c];
  // 1. The digits of the code; kinds that are not whole numbers and the digits 0 and 9 name
  // nothing to draw.
  const double kind = std::fabs(zu[1]);
  const std::string digits = kind >= 1 ? std::to_string(std::llround(kind)) : std::string("0");
  const bool drawable = kind >= 1 && std::fabs(kind - std::nearbyint(kind)) < 1e-9 &&
                        digits.find_first_of("09") == std::string::npos;
  if (!drawable) {
    if (kind != 0)
      f1.form1_status.StatusBar3.panels[0].text = st.english_ui ? " No drawing is defined for this setting (" + num(zu[1]) + ")"
                                                   : " この図示設定は描画できません (" + num(zu[1]) + ")";
    finish();
    return;
  }
  // 2.
  f1.form1_modes.i_Panel_3.bevel_outer = gui::bvRaised;
  f1.form1_modes.i_Panel_3.color = f1.form1_panels.j_panel2.color;
  f1.form1_modes.i_Panel_3.font.color = gui::clBlack;
  // Taken before step 4 overwrites the system in use, and put back in step 13 after the drawing.
  const core::coord_sys_rec saved = st.mesh.coord_sys;
  // The range is drawn in the ordinary colours: no face page, no face group, the mesh and input
  // buttons up.
  st.script.settings.men_disp_mode = -1;
  color_button_bevel(st, -1);
  st.script.settings.men_disp_group = -1;
  f1.form1_modes.mesh_but.bevel_outer = gui::bvRaised;
  f1.form1_params.nyuryoku_but.bevel_outer = gui::bvRaised;
  st.view.men_sort_req = 1;
  // 3.
  int n = 1;
  if (zu[4] > -123456788) {
    n = 2;
    if (zu[6] > -123453788) n = 3;
  }
  // The digits are used from the left, one for each range. When there are more ranges than digits
  // the last digit is repeated: code 1 with two ranges becomes "11", that is x in the first range
  // plus x in the second.
  std::string d = digits;
  while (int(d.size()) < n) d += d.back();
  // 4.
  std::string text;
  const bool cyl = zu[1] <= -0.99;
  if (cyl) {
    st.mesh.coord_sys[0] = 11;
    for (std::size_t k = 1; k <= 6; ++k) st.mesh.coord_sys[k] = st.param.para_item_zu_cyl[r][c][k];
    f1.form1_view.j_panel.color = core::coord_type(saved) == 11 ? gui::clBlue : gui::clRed;
    text = "　円筒系";
  } else {
    st.mesh.coord_sys[0] = 0;
    f1.form1_view.j_panel.color = f1.form1_toprow.KI_panel_1.color;
  }
  // 5.-8.
  static const char* kLabels[] = {"", "X-", "Y-", "Z-", "REA-", "MAT-", "ELEM-", "NODE-", "NODX-"};
  std::string label;
  bool point = false;
  int previous = 0;
  for (int j = 1; j <= n; ++j) {
    const int digit = d[std::size_t(j - 1)] - '0';
    const double a = zu[std::size_t(2 * j)], b = zu[std::size_t(2 * j + 1)];
    // Mode 0 starts a new selection, 1 narrows it and 2 adds to it. Code 12 takes x, then narrows
    // by y; "11" takes x in one range, then adds x in the other, since narrowing one axis by two
    // separate ranges would leave nothing.
    const int mode = j == 1 ? 0 : (digit == previous ? 2 : 1);
    if (j >= 2) label += mode == 1 ? "(抽出)" : "(追加)";
    label += kLabels[digit];
    sel.sel_mode = mode;
    if (digit <= 3) {
      sel.range_min = a;
      sel.range_max = b;
      text += " " + num(a) + "～" + num(b);
      // Equal bounds on a coordinate mean a plane: no elements are derived from the nodes, and
      // step 9 draws faces. The flag stays set for the ranges that follow.
      if (a == b) point = true;
      mesh::setten_sel(st, digit);
      sel.sel_mode = 0;
      if (!point) mesh::elem_sellec_n2(st, 0);
      sel.junbanx[6] = digit + 6;
    } else if (digit >= 7) {
      sel.sel_num_range.num_first = std::int32_t(std::lround(a));
      sel.sel_num_range.num_last = std::int32_t(std::lround(b));
      sel.sel_num_range.num_step = 1;
      text += " " + std::to_string(std::lround(a)) + "～" + std::to_string(std::lround(b));
      mesh::setten_sel(st, 0);
      sel.sel_mode = 0;
      if (!point) mesh::elem_sellec_n2(st, digit == 7 ? 0 : 1);
      sel.junbanx[6] = 1;
    } else {
      sel.sel_num_range.attr_first = std::int32_t(std::lround(a));
      sel.sel_num_range.attr_last = std::int32_t(std::lround(b));
      sel.sel_num_range.num_step = 1;
      text += " " + std::to_string(std::lround(a)) + "～" + std::to_string(std::lround(b));
      mesh::elem_sel_p(st, digit == 4 ? 1 : digit == 5 ? 2 : 4);
      // These kinds select elements directly, so the node flags are brought into step before a
      // following range works on nodes.
      nodes_of_selected_elements(st);
      sel.junbanx[6] = digit;
    }
    if (point) sel.junbanx[6] = digit + 26;
    previous = digit;
  }
  // 9.
  if (!point) {
    view::men_make_mac(st, 1);
  } else {
    view::Men_make_px3(st);
    text += " 面";
  }
  // 10.-11.
  if (!label.empty()) label.pop_back();
  if (f1.form1_status.StatusBar3.panels[0].width >= 100) f1.form1_status.StatusBar3.panels[0].text = " " + label + " " + text;
  // 12.
  view::Byouga_e(st, 1);
  // 13.
  if (cyl || core::coord_type(saved) != 0) st.mesh.coord_sys = saved;
  // 14.-15.
  finish();
}

namespace {

// A draw button: nothing for an item without setting; else the drawing with the selection in
// the button's colour, and the button pressed.
void draw_button(State& st, int disp_mode, gui::Panel& button, int r, int g, int b) {
  // The white edit field serves as the sign for an item without a setting. The display mode is set
  // before para_hani_byouga because that call already draws.
  if (st.forms.form1_params.para_edit.color == gui::clWhite) return;
  st.mesh.sel.disp_mode = disp_mode;
  para_hani_byouga(st);
  press_button(button, r, g, b);
}

}  // namespace

void Para_redClick(State& st) { draw_button(st, 12, st.forms.form1_panels.Para_red, 195, 0, 0); }

void para_blueClick(State& st) { draw_button(st, 11, st.forms.form1_panels.para_blue, 0, 0, 195); }

}  // namespace ui
