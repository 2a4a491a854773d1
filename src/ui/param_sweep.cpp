/*
 * Steps the parameter items through their repeat settings, rebuilds the model for each combination
 * and, on request, saves each result under a derived name. The repeat panel writes count, value
 * and order into para_repeat_set, and check_g5 tests the orders and sets the colours that later
 * gate the sweep. renzoku_hozon tries out the names first, keeps the script's values, then loops
 * over patterns and combinations: set values, rebuild, name, save. Start values come from
 * para_item_kihon, so kihon_set_0 has to fill it beforehand. The kai counters and some font
 * colours are shared state that several functions here read.
 */
#include "ui/param_sweep.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/settings_state.h"
#include "core/mesh_state.h"
#include "core/message_box.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/selection_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "core/wait.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm5.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "heatx/design_values.h"
#include "heatx/wall_temps.h"
#include "output/deck_save.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/expression.h"
#include "script/load_refresh.h"
#include "script/names.h"
#include "script/run_driver.h"
#include "script/run_reset.h"
#include "script/run_summary.h"
#include "script/script_state.h"
#include "ui/para_list.h"
#include "ui/param_apply.h"
#include "ui/param_file.h"
#include "ui/param_state.h"
#include "ui/param_window.h"
#include "ui/prepost_panel.h"
#include "ui/script_window/script_window.h"
#include "ui/text_panel.h"

namespace ui {

namespace {

// Entries, items, patterns and orders are numbered from 1, so tables indexed by them carry an
// unused slot 0, while grids and combo boxes count from 0.
constexpr int kItems = 10;
constexpr int kPatterns = 5;
// The most values one repeat setting may step through; larger counts are refused by the panel.
constexpr int kMaxCount = 1000;
// The longest data-set name a Windows path allows.
constexpr std::size_t kMaxPath = 259;

// The declared number of entries is cut to the rows the window tables hold, which keeps the loops
// over 1..entries inside them.
int entries(const State& st) {
  return std::min<int>(st.script.names.para_change_num, script::ParamWindowState::kChangeRows);
}

// The tolerance absorbs the rounding left when a count is subtracted from a stored value such as
// 12.1, yet still tells 0.1 from 0.2.
bool near(double a, double b) { return std::fabs(a - b) <= 0.001; }

// Only spaces and tabs are removed; a text made of nothing else gives an empty string.
std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// An item takes part in pattern p only with a count of at least 2 and an order of at least 1, so a
// cleared setting of zeros drops out of the sweep.
bool variable(State& st, int r, int c, int p) {
  return repeat_count(repeat_cell(st, r, c, kRepeatCount, p)) >= 2 && std::lround(repeat_cell(st, r, c, kRepeatOrder, p)) >= 1;
}

// Turns a 0-based combo index into a pattern number; a box with no selection (-1) gives pattern 1,
// and an index past the end gives 5.
int clamp_pattern(int index) { return std::clamp(index + 1, 1, kPatterns); }

// A number typed into the repeat panel: ok false when the text does not evaluate.
double panel_number(State& st, const std::string& text, bool& ok) {
  // Blank text is accepted as 0, so callers that need a real value must test the number as well as
  // ok.
  ok = true;
  if (trim(text).empty()) return 0;
  // Both flags are kept and put back because evaluating the text may change them, and a typing
  // error in the panel must not pass for a script error or a stop request.
  const bool error_before = st.script_error, stop_before = st.stop_flag;
  st.script_error = false;
  const double v = script::Buf_To_Float(st, -1, text);
  if (st.script_error || !std::isfinite(v) || v == -123456789.0) ok = false;
  st.script_error = error_before;
  st.stop_flag = stop_before;
  return v;
}

// The tolerance grows with the size of the number, so a quotient such as 0.3 / 0.1, which floating
// point puts just below 3, still counts as whole.
bool whole(double d) { return std::fabs(d - std::nearbyint(d)) < 1e-9 * std::max(1.0, std::fabs(d)); }

// The cell of StringGrid2 selected: entry r (1..) and item c (1..).
void selected_cell(State& st, int& r, int& c) {
  // StringGrid2 stands for all five grids here, since grid_pick moves them to the same cell. The
  // result can lie outside the tables, so callers check it against entries and kItems.
  const auto& g = st.forms.form17.StringGrid2;
  r = g.row + 1;
  c = g.col + 1;
}

// The range is tested before the name table is indexed, so a row below the last entry in use
// simply gives false.
bool integer_parameter(State& st, int r, int c) {
  if (r < 1 || r > entries(st) || c < 1 || c > kItems) return false;
  return script::is_integer_name(st.script.names.para_item_text[std::size_t(r)][std::size_t(c)]);
}

void box(State& st, const std::string& text) { st.plat.dialogs.message(text); }

// The main window's progress bars of patterns 1..5.
std::array<gui::ProgressBar*, 6> progress_bars(State& st) {
  // The null in slot 0 lets a pattern number index the array directly; loops over it must start at
  // 1.
  auto& f1 = st.forms.form1_progress;
  return {nullptr, &f1.ptBar1, &f1.ptBar2, &f1.ptBar3, &f1.ptBar4, &f1.ptBar5};
}

// One processing order of a pattern: the item, its count and its first and last value.
struct Order {
  // A slot that no item fills keeps n at 0, which the stepping treats as a single step and
  // sweep_value answers with s.
  int r = 0, c = 0, n = 0;
  double s = 0, e = 0;
};

// The orders 1..K of pattern p (K 0: nothing varies).
std::vector<Order> pattern_orders(State& st, int p) {
  // The slots are indexed by processing order, not by position in the grid. If two items share an
  // order, the one found later replaces the earlier; check_g5 is what reports such a setting as
  // invalid.
  std::vector<Order> o(6);
  int K = 0;
  const auto& ps = st.param;
  for (int r = 1; r <= entries(st); ++r)
    for (int c = 1; c <= kItems; ++c) {
      if (!variable(st, r, c, p)) continue;
      // Orders above 5 are folded into 5 to keep the index inside the six slots.
      const int k = std::min<int>(std::lround(repeat_cell(st, r, c, kRepeatOrder, p)), 5);
      const double stored = repeat_cell(st, r, c, kRepeatCount, p);
      Order& ord = o[std::size_t(k)];
      ord.r = r;
      ord.c = c;
      ord.n = repeat_count(stored);
      // The start is the basic value and not the current one, which a previous combination may
      // have changed.
      ord.s = ps.para_item_kihon[std::size_t(r)][std::size_t(c)];
      double d = 0;
      repeat_step(ord.n, repeat_mode(stored), ord.s, repeat_cell(st, r, c, kRepeatValue, p), d, ord.e);
      K = std::max(K, k);
    }
  // The size becomes K + 1 with slot 0 unused, so callers get K back as size minus one, and 0
  // means there is nothing to run.
  o.resize(std::size_t(K + 1));
  return o;
}

// Steps a[1..K] of the next combination, order K fastest; false after the last.
bool next_combination(const std::vector<Order>& o, std::vector<int>& a) {
  // Works like an odometer: the last order that still has steps left moves on, and those after it
  // return to 1. Counts 2 and 3 give (1,1), (1,2), (1,3), (2,1), (2,2), (2,3), then false. With
  // slot 0 alone the loop is skipped and the answer is false at once.
  for (std::size_t k = o.size() - 1; k >= 1; --k) {
    if (a[k] < o[k].n) {
      ++a[k];
      return true;
    }
    a[k] = 1;
  }
  return false;
}

// Slots above the last order stay 0; derived_suffix reads only the first K of them.
std::array<double, 6> values_of(const std::vector<Order>& o, const std::vector<int>& a) {
  std::array<double, 6> c{};
  for (std::size_t k = 1; k < o.size(); ++k) c[k] = sweep_value(o[k].n, a[k], o[k].s, o[k].e);
  return c;
}

// Pattern 2 at steps 1 and 3 reads "2:(1,3)"; the numbers are steps, not parameter values.
std::string combination_text(int p, const std::vector<int>& a) {
  std::string t = std::to_string(p) + ":(";
  for (std::size_t k = 1; k < a.size(); ++k) t += (k > 1 ? "," : "") + std::to_string(a[k]);
  return t + ")";
}

// Characters no file name may hold.
bool bad_name_char(unsigned char ch) {
  // The parameter is unsigned so that the bytes of Japanese text, 0x80 and above, do not turn
  // negative and fall under the control character test.
  return ch < 0x20 || ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' || ch == '"' || ch == '<' ||
         ch == '>' || ch == '|';
}

// Every name the sweep will write, checked before the first rebuild: two combinations that
// would write one data set, a name too long for a path, or a character no file name holds.
bool names_usable(State& st, int first, int last) {
  // This is a dry run that must walk patterns and combinations in the same order as renzoku_hozon,
  // and skip the same empty patterns, or seq would no longer match the number kai[6] gives the
  // real data set.
  const int choice = st.forms.form17.Edit17.item_index;
  std::map<std::string, std::string> seen;  // suffix -> combination
  int seq = 0;
  const std::string& kihon = st.forms.form17.kihon_name;
  const std::string& tail = st.output_plan.out_name_tail[1];
  // The basic name already ends with the first output's tail, which is cut off so that the suffix
  // goes in front of it: with tail "_a", "case_a" and suffix "_3" become "case_3_a". A name
  // shorter than the tail leaves an empty base.
  const std::string base = kihon.size() >= tail.size() ? kihon.substr(0, kihon.size() - tail.size()) : std::string();
  for (int p = first; p <= last; ++p) {
    const std::vector<Order> o = pattern_orders(st, p);
    const int K = int(o.size()) - 1;
    if (K == 0) continue;
    std::vector<int> a(o.size(), 1);
    do {
      ++seq;
      const std::string suffix = derived_suffix(choice, K, values_of(o, a), seq);
      const std::string name = base + suffix + tail + st.solver.data_ext;
      const std::string here = combination_text(p, a);
      const std::string file_part = core::Aname_A(name);
      bool bad = name.size() > kMaxPath;
      // Characters are tested on what Aname_A returns, because the full name contains the
      // backslash that joined folder and file.
      for (unsigned char ch : core::Aname_A(base + suffix)) bad = bad || bad_name_char(ch);
      if (bad || file_part.empty()) {
        core::message_box(st, "ERROR The derived data name " + name + " (combination " + here + ") cannot be a file name; nothing is rebuilt",
                          "エラー　派生データ名 " + name + " (組合せ " + here + ") はファイル名にできません。処理しません");
        return false;
      }
      // Base, tail and extension are the same for all combinations, so comparing suffixes is
      // enough; lower case is used because Windows treats names differing only in case as one
      // file. With dots removed, the values 1.5 and 15 both give "_15" and collide here. A failed
      // emplace leaves the earlier entry, whose combination the message then names.
      const auto [it, fresh] = seen.emplace(core::lower_ascii(suffix), here);
      if (!fresh) {
        core::message_box(st,
                          "ERROR The combinations " + it->second + " and " + here + " give the same data name " + name +
                              "; choose another derived data name. Nothing is rebuilt",
                          "エラー　組合せ " + it->second + " と " + here + " の派生データ名が同じ " + name +
                              " になります。派生データ名の設定を変えてください。処理しません");
        return false;
      }
    } while (next_combination(o, a));
  }
  return true;
}

// The written data set's names into the list of the main window.
void list_saved(State& st) {
  auto& f1 = st.forms;
  if (!f1.form1_params.k_set.checked || !f1.form1_panels.list_renzoku.visible) return;
  // At most the first two output files of a data set are listed, the same limit renzoku_hozon uses
  // for its record of written files.
  for (int i = 1; i <= st.output_plan.out_file_range[0] && i <= 2; ++i) f1.form1_panels.list_renzoku.items.add(st.app.save_file_name[std::size_t(i)]);
}

// The end of every started sweep, also after a stop or a failed save.
void sweep_end(State& st, const std::string& kept_name) {
  auto& nm = st.script.names;
  auto& f1 = st.forms.form1_panels;
  auto& f17 = st.forms.form17;
  // Puts back the script values renzoku_hozon copied before its first rebuild. This comes ahead of
  // the calls below so that they work with the user's values and not those of the last
  // combination.
  for (std::int32_t k = 1; k <= nm.param_count; ++k) nm.param_values[std::size_t(k)] = nm.para_value_kihon[std::size_t(k)];
  f17.kai[1] = 0;
  // Black is the cleared busy mark, so this has to come before pal_visi below.
  f1.kpanel2.font.color = gui::clBlack;
  Combo_set(st);
  Combo_to_jyousuu(st);
  h_set(st);
  Para_outm(st, false);
  script::show_info_scrip(st);
  f17.Edit12.set_text(kept_name);
  f17.Edit12.font.color = gui::clBlack;
  script::statusbar3_end_set(st);
  // An order count of 0 gives an empty suffix, which returns the save names to those of the basic
  // data set.
  define_dname_12(st, 0, {});
  // The sweep's runs left the window busy (their free switches wait for the mark): with the mark
  // cleared it is free again, its menus, its Close item and no stop button; the view window and
  // the filter bar, which each run locked at its start, take their ready look as after a run
  // outside a sweep.
  script::pal_visi(st, 1);
  if (st.handlers.Form7_True) st.handlers.Form7_True(st, 1);
  if (st.handlers.Form4_True) st.handlers.Form4_True(st, 1);
}

}  // namespace

// Returns a reference into the table, so callers also store through it. Nothing is checked: r must
// be 1..100, c 1..10, and q and p 1..5.
double& repeat_cell(State& st, int r, int c, int q, int p) {
  return st.param.para_repeat_set[std::size_t(r)][std::size_t(c)][std::size_t(q)][std::size_t(p)];
}

// The mode is added to the count as 0.1 or 0.2, and rounding takes it off again: 12.2 gives 12.
int repeat_count(double stored) { return int(std::lround(stored)); }

// The fraction holds the mode: 12.1 gives 1 (value is the final value), 12.2 gives 2 (value is the
// total increment), and anything else gives 0 (value is the increment of one step).
int repeat_mode(double stored) {
  const double m = stored - double(repeat_count(stored));
  return near(m, 0.1) ? 1 : near(m, 0.2) ? 2 : 0;
}

// Derives the step d and the last value e from basic value b and entered value v. For n = 5, b =
// 10 and v = 20, mode 1 gives d = 2.5 and e = 20, mode 2 gives d = 5 and e = 30, and mode 0 gives
// d = 20 and e = 90. A count below 2 divides by 1 instead of 0.
void repeat_step(int n, int m, double b, double v, double& d, double& e) {
  const double span = n > 1 ? double(n - 1) : 1.0;
  if (m == 1) {
    d = (v - b) / span;
    e = v;
  } else if (m == 2) {
    d = v / span;
    e = b + v;
  } else {
    d = v;
    e = b + d * double(n - 1);
  }
}

// Weights the two ends instead of adding up steps, so rounding does not build up and the last step
// gives e itself. For n = 5, s = 10 and e = 20, step 2 is 3/4 * 10 + 1/4 * 20 = 12.5.
double sweep_value(int n, int a, double s, double e) {
  if (n < 2) return s;
  const double span = double(n - 1);
  return double(n - a) / span * s + double(a - 1) / span * e;
}

// Returns whether each examined pattern has processing orders 1..K without gap or repeat, and
// updates the window to match. ptx 1..5 examines that pattern, 0 the range chosen in ComboBox3 and
// ComboBox4, and -1 all five. With 0 and -1 the count label shows the pattern selected in
// ComboBox2.
bool check_g5(State& st, int ptx) {
  auto& f17 = st.forms.form17;
  auto& f1 = st.forms.form1_params;
  const bool en = st.english_ui;
  // 1.
  int shown = ptx;
  if (ptx == 0 || ptx == -1) {
    f17.hozon_suu_pt.font.color = gui::clBlack;
    shown = clamp_pattern(f17.ComboBox2.item_index);
  }
  int first = 1, last = kPatterns;
  if (ptx == 0) {
    first = clamp_pattern(f17.ComboBox3.item_index);
    last = clamp_pattern(f17.ComboBox4.item_index);
  } else if (ptx >= 1 && ptx <= kPatterns) {
    first = last = ptx;
  }
  // 2.-4.
  bool all_valid = true;
  // Items within a pattern are nested, so their counts multiply; patterns run one after another,
  // so their products add.
  double total = 0, shown_product = 1;
  for (int p = first; p <= last; ++p) {
    double product = 1;
    int cells = 0, lo = 99, hi = 0;
    std::array<bool, 7> used{};
    for (int r = 1; r <= entries(st); ++r)
      for (int c = 1; c <= kItems; ++c) {
        if (!variable(st, r, c, p)) continue;
        product *= repeat_count(repeat_cell(st, r, c, kRepeatCount, p));
        // The count stops at 6, which is enough to know that the limit of five is exceeded; orders
        // are folded in the same way to stay inside used.
        cells = std::min(cells + 1, 6);
        const int o = int(std::lround(repeat_cell(st, r, c, kRepeatOrder, p)));
        lo = std::min(lo, o);
        hi = std::max(hi, o);
        used[std::size_t(std::min(o, 6))] = true;
      }
    if (product >= 2) total += product;
    // A pattern in which nothing varies is valid, as the sweep skips it.
    bool valid = cells == 0;
    // The count, lowest and highest order alone are not enough: orders 1, 3, 3 have three cells,
    // lowest 1 and highest 3, and only the search for the unused 2 rejects them.
    if (cells >= 1 && cells <= 5 && hi == cells && lo == 1) {
      valid = true;
      for (int k = 1; k <= hi; ++k) valid = valid && used[std::size_t(k)];
    }
    all_valid = all_valid && valid;
    if (p == shown) shown_product = cells == 0 ? 1 : product;
  }
  if (ptx >= 1 && ptx <= kPatterns) {
    // Pattern ptx alone: its own count for the label.
  }
  // 3.
  f17.hozon_suu_pt.caption = (en ? "Save Num.=" : "保存数=") + core::float_to_str(shown_product);
  // 5.
  f17.save.caption = en ? "Save Rename" : "名前つけ保存";
  // 6.
  if (ptx == 0) {
    f17.StringGridk.color = gui::clWhite;
    f17.hozon_suu.caption = "総保存数 0";
    // The save button changes its caption only when the sweep is switched on and there are at
    // least two data sets to make.
    if (f1.k_set.checked && total >= 2) {
      f17.StringGridk.color = core::RColor(255, 255, 215);
      f17.hozon_suu.visible = true;
      f17.save.caption = en ? "Save Basic Data" : "基本デ-タ保存";
      f17.hozon_suu.caption = (en ? "Save Num.=" : "総保存数=") + core::float_to_str(std::nearbyint(total));
    }
  }
  // 7.
  f17.Edit10Z.color = core::RColor(155, 0, 0);
  // This font colour is state as well as display: renzoku_hozon refuses to start unless it is
  // black.
  f17.Edit10Z.font.color = gui::clWhite;
  f17.Panel8.color = core::RColor(255, 100, 100);
  // With nothing to repeat the fields also take their normal look, whatever the orders say.
  if (all_valid || total == 0) {
    f17.Edit10Z.color = f17.StringGrid5.color;
    f17.Edit10Z.font.color = gui::clBlack;
    f17.Panel8.color = f17.Panel9.color;
  }
  // 8.
  if ((ptx == 0 || ptx == -1) && total >= 1) f17.hozon_suu_pt.font.color = gui::clBlue;
  return all_valid;
}

// Returns how many combinations the sweep will run and prepares the main window for them. Counts 3
// and 4 in one pattern and 5 in another give 12 + 5 = 17; if nothing varies the result is 0.
int count_kosuu(State& st, int ptx) {
  auto& f17 = st.forms.form17;
  auto& f1 = st.forms;
  int first = 1, last = kPatterns;
  if (ptx == 0) {
    first = clamp_pattern(f17.ComboBox3.item_index);
    last = clamp_pattern(f17.ComboBox4.item_index);
  }
  // Only the bars of the patterns that will run stay shown.
  const auto bars = progress_bars(st);
  // All bars are hidden first, so one left from an earlier selection of patterns does not remain.
  for (int p = 1; p <= kPatterns; ++p) bars[std::size_t(p)]->visible = false;
  double total = 0;
  for (int p = first; p <= last; ++p) {
    double product = 1;
    bool varies = false;
    for (int r = 1; r <= entries(st); ++r)
      for (int c = 1; c <= kItems; ++c)
        if (variable(st, r, c, p)) {
          product *= repeat_count(repeat_cell(st, r, c, kRepeatCount, p));
          varies = true;
        }
    if (varies) bars[std::size_t(p)]->visible = true;
    if (product >= 2) total += product;
  }
  const int n = int(std::lround(total));
  if (n >= 2) {
    f1.form1_params.kpanel.visible = true;
    f1.form1_panels.taiseki_1.visible = false;
    if (st.handlers.Panel_56_set) st.handlers.Panel_56_set(st);
  }
  return n;
}

// Returns the highest processing order the other cells of pattern ptt use, and the caller proposes
// the next one: orders 1 and 2 elsewhere give 2, hence 3. The result is 0 when no other cell has
// an order, when there are more than four, or when they do not span 1 to their number. Here i is
// the 0-based column and j the 0-based row.
int define_g5(State& st, int i, int j, int ptt) {
  int k = 0, lo = 99, hi = 0;
  for (int r = 1; r <= entries(st); ++r)
    for (int c = 1; c <= kItems; ++c) {
      // The edited cell is left out, so entering it again does not push its own proposal up.
      if (c == i + 1 && r == j + 1) continue;
      const int o = int(std::lround(repeat_cell(st, r, c, kRepeatOrder, ptt)));
      if (o < 1) continue;
      ++k;
      lo = std::min(lo, o);
      hi = std::max(hi, o);
    }
  return k >= 1 && k <= 4 && lo == 1 && hi == k ? k : 0;
}

// Finds the script parameter named in entry j, item k, ignoring case. The result is 0 for a cell
// outside the tables, an empty name or no match; if a name occurs twice, the later index wins.
int jk_to_i(State& st, int j, int k) {
  const auto& nm = st.script.names;
  if (j < 1 || j > entries(st) || k < 1 || k > kItems) return 0;
  const std::string want = core::lower_ascii(nm.para_item_text[std::size_t(j)][std::size_t(k)]);
  if (want.empty()) return 0;
  int found = 0;
  for (std::int32_t p = 1; p <= nm.param_count; ++p)
    if (core::lower_ascii(nm.param_names[p]) == want) found = p;
  return found;
}

// When float_to_str gives "1.5" and "20" and the sequence number is 7, choice 1 makes "_15_20",
// choice 2 "_15_20_7" and other choices "_7". An order count of 0 leaves the basic name without
// suffix.
std::string derived_suffix(int choice, int jm, const std::array<double, 6>& c, int seq) {
  if (jm == 0) return {};
  const std::string sequence = "_" + std::to_string(seq);
  std::string values;
  for (int k = 1; k <= jm && k <= 5; ++k) {
    std::string t = core::float_to_str(c[std::size_t(k)]);
    t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
    values += "_" + t;
  }
  if (choice == 1) return values;
  if (choice == 2) return values + sequence;
  return sequence;
}

void define_dname_12(State& st, int jm, const std::array<double, 6>& c) {
  auto& f17 = st.forms.form17;
  auto& plan = st.output_plan;
  // The sequence runs on across the patterns of a sweep (kai[6]), so that no later pattern
  // writes over the data sets of an earlier one.
  const std::string suffix = derived_suffix(f17.Edit17.item_index, jm, c, f17.kai[6]);
  const std::string& tail = plan.out_name_tail[1];
  const std::string& kihon = f17.kihon_name;
  const std::string base = kihon.size() >= tail.size() ? kihon.substr(0, kihon.size() - tail.size()) : std::string();
  // Each output file gets its own tail after the shared base and suffix; the second limit keeps
  // the index inside save_file_name.
  for (int i = 1; i <= plan.out_file_range[0] && i < int(st.app.save_file_name.size()); ++i) {
    st.app.save_file_name[std::size_t(i)] = base + suffix + plan.out_name_tail[std::size_t(i)] + st.solver.data_ext;
    // A blue font marks the run that only checks, where names are listed as soon as they are
    // formed. In a saving run the font is red, and list_saved adds them after the save has
    // succeeded.
    if (jm >= 1 && st.forms.form1_panels.e_panel.font.color == gui::clBlue && st.forms.form1_params.k_set.checked)
      st.forms.form1_panels.list_renzoku.items.add(st.app.save_file_name[std::size_t(i)]);
  }
}

// Takes the current window values as the basic values, from which pattern_orders starts each item,
// and shows them in StringGridk.
void kihon_set_0(State& st) {
  auto& ps = st.param;
  auto& pw = st.script.param_window;
  auto& f17 = st.forms.form17;
  const auto& nm = st.script.names;
  // All rows are copied, not just those in use, because renzoku_hozon later copies the same full
  // range back.
  for (int r = 1; r <= script::ParamWindowState::kChangeRows; ++r) ps.para_item_kihon[std::size_t(r)] = pw.para_item_value[std::size_t(r)];
  const auto& combo = st.forms.form1_para.para_combo.items;
  for (int r = 1; r <= entries(st); ++r) {
    const std::string key = r < combo.count() ? combo[std::size_t(r)] : std::string();
    for (int c = 1; c <= kItems; ++c) {
      // Cells without a parameter name, and whole rows whose combo entry is a blank or the star,
      // are shown empty; the stored basic value is kept all the same.
      const bool empty = nm.para_item_text[std::size_t(r)][std::size_t(c)].empty() || key == " " || key == "★";
      f17.StringGridk.set_cell(c - 1, r - 1, empty ? std::string() : core::float_to_str(ps.para_item_kihon[std::size_t(r)][std::size_t(c)]));
    }
  }
  // 3.
  for (int p = 1; p <= 5; ++p) progress_bars(st)[std::size_t(p)]->position = progress_bars(st)[std::size_t(p)]->min;
  // 4. The axis-mark dialog shows the mark length and angle of the build, its set button waiting.
  auto& f5 = st.forms.form5;
  f5.Edit1.set_text(core::float_to_str(st.view.kidou_step_tbl[1]));
  f5.Edit5.set_text(core::float_to_str(st.view.kidou_step_tbl[5]));
  f5.Panel5.bevel_outer = gui::bvRaised;
  f5.Panel5.color = st.forms.form3.p_ve5.color;
  f5.Panel5.font.color = gui::clBlack;
}

namespace sweep {

// One rebuild with the values now in param_values. renzoku_hozon calls it for each combination
// after writing those values, and reads stop_flag as soon as it returns.
void Set_Click(State& st) {
  auto& f1 = st.forms;
  // 1.
  script::statusbar3_top_set(st);
  // Clears an error left by an earlier run, so that it is not taken for one of this rebuild.
  st.script_error = false;
  f1.form1_para.para_combo.visible = false;
  for (gui::Edit* e : {&f1.form1_coords.Edit1, &f1.form1_coords.Edit2, &f1.form1_coords.Edit3, &f1.form1_coords.Edit4, &f1.form1_coords.Edit5, &f1.form1_coords.Edit6, &f1.form1_coords.Edit7}) e->visible = false;
  // The statements of the rebuilt script keep the values the sweep set.
  auto& nm = st.script.names;
  for (std::int32_t p = 1; p <= nm.param_count; ++p) nm.param_origin[std::size_t(p)].line = 0;
  // 2.
  Renzoku_c(st, 1);
  script::Trace_Shokica(st, true);
  script::Macro_jikkou(st);
  // 3.
  if (heatx::Qv_data_on(st)) heatx::Define_kabe_ondo_r(st, heatx::script_value(st, "sk_kyori"));
  // 4.
  Combo_set(st);
  st.mesh.sel.disp_mode = 1;
  script::kekka_hyouji(st);
  // 5.
  st.forms.form2.visible = f1.form1_para.macro_h.checked;
  f1.form1_menus.hida.visible = f1.form1_menus.migi.visible = f1.form1_choices.CheckBox1.visible = true;
  panel_init_temp(st);
  const auto& s = st.settings;
  st.forms.form2.tan_rp.color = st.forms.form2.ren_RP.color = core::colour_of(s, 19);
  st.forms.form2.tan_r6.color = core::colour_of(s, 13);
  script::statusbar3_end_set(st);
  // A stop pressed while the script ran is seen now.
  st.gui.process_messages();
}

}  // namespace sweep

// Runs the whole sweep. With hozon true each combination is saved; with false the models are
// rebuilt and the names listed, but nothing is saved. The settings and names are checked before
// the user is asked, so a refusal leaves the parameter values untouched.
void renzoku_hozon(State& st, bool hozon) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  auto& nm = st.script.names;
  auto& pw = st.script.param_window;
  auto& ps = st.param;
  // Shared by the declined question and the normal end, so both leave the same colours and an
  // enabled Button5.
  auto finish = [&] {
    f1.form1_panels.e_panel.font.color = gui::clBlack;
    f17.Edit12.font.color = gui::clBlack;
    f1.form1_params.Button5.enabled = true;
  };
  // Refusals.
  const int N = count_kosuu(st, 0);
  if (f17.Edit17.item_index < 0 || f17.Edit17.item_index > 2) {
    f17.Edit17.color = core::RColor(255, 100, 100);
    box(st, "派生データ名（パラメータウィンドウ　左下）の設定を行ってください");
    f17.Edit17.color = gui::clWhite;
    return;
  }
  // Any colour but black means that check_g5 last found an invalid set of processing orders.
  if (f17.Edit10Z.font.color != gui::clBlack) {
    f17.Panel8.color = core::RColor(255, 100, 100);
    box(st, "処理順（パラメータウィンドウ　右上）の設定を行ってください");
    return;
  }
  const int first = clamp_pattern(f17.ComboBox3.item_index);
  const int last = clamp_pattern(f17.ComboBox4.item_index);
  // This has to be set before names_usable, which builds its trial names from it, as
  // define_dname_12 does later for the real ones.
  f17.kihon_name = f17.Edit13.text() + "\\" + f17.Edit12.text();
  if (!names_usable(st, first, last)) return;
  // The total of data sets: every output file of each combination.
  auto show_total = [&] {
    f1.form1_panels.Edit44.set_text("総保存数= " + std::to_string(st.output_plan.out_file_range[0]) + " × " + std::to_string(N));
  };
  // Start: 1.-2.
  show_total();
  // No is passed as the default answer, so the saving run goes ahead only on an explicit Yes.
  if (hozon && st.plat.dialogs.ask("連続保存処理を行います　よいですか？  総保存数=" + std::to_string(N), "", platform::Buttons::YesNo,
                                   platform::Answer::No) != platform::Answer::Yes) {
    finish();
    return;
  }
  // 3.
  script::Button_shoukyo(st);
  f1.form1_panels.list_renzoku.color = hozon ? core::RColor(255, 255, 235) : core::RColor(235, 255, 255);
  f1.form1_panels.e_panel.color = hozon ? core::RColor(185, 135, 135) : core::RColor(135, 135, 185);
  // define_dname_12 reads this colour to decide whether it lists the names itself, so red and blue
  // must not be swapped.
  f1.form1_panels.e_panel.font.color = hozon ? gui::clRed : gui::clBlue;
  f1.form1_status.StatusBar4.panels[0].text.clear();
  // 4.
  const std::string kept_name = f17.Edit12.text();
  // 5.
  st.stop_flag = false;
  // 6.
  f1.form1_panels.kpanel2.font.color = gui::clBlue;
  f17.Edit12.font.color = gui::clBlue;
  // The copy serves twice: each pattern starts from it, and sweep_end restores it. It must be
  // taken before the first combination writes to param_values.
  for (std::int32_t k = 1; k <= nm.param_count; ++k) nm.para_value_kihon[std::size_t(k)] = nm.param_values[std::size_t(k)];
  f1.form1_panels.list_renzoku.items.clear();
  f1.form1_panels.e_panel.visible = true;
  f1.form1_panels.e_panel.top = std::max(f1.form1_panels.e_panel.top, 45);
  List_renzoku_show(st, true);
  // Reset once for the whole sweep, unlike kai[0], which starts again with each pattern.
  f17.kai[6] = 0;
  std::vector<std::string> written;
  bool stopped = false;
  for (int p = first; p <= last && !stopped; ++p) {
    // 1.-2.
    f17.kai[0] = 0;
    const std::vector<Order> o = pattern_orders(st, p);
    const int K = int(o.size()) - 1;
    for (int k = 1; k <= 5; ++k) f17.kai[std::size_t(k)] = k <= K ? o[std::size_t(k)].n : 0;
    if (K == 0) continue;
    // 3.
    for (int r = 1; r <= script::ParamWindowState::kChangeRows; ++r) pw.para_item_value[std::size_t(r)] = ps.para_item_kihon[std::size_t(r)];
    for (std::int32_t k = 1; k <= nm.param_count; ++k) {
      nm.param_values[std::size_t(k)] = nm.para_value_kihon[std::size_t(k)];
      nm.param_origin[std::size_t(k)].line = 0;
    }
    // 4.-5.
    std::vector<int> a(o.size(), 1);
    do {
      const std::array<double, 6> c = values_of(o, a);
      for (int k = 1; k <= K; ++k) {
        const Order& ord = o[std::size_t(k)];
        // The value goes both into the window's table and, where the item names a script
        // parameter, into the script's own values, which the rebuild uses.
        pw.para_item_value[std::size_t(ord.r)][std::size_t(ord.c)] = c[std::size_t(k)];
        if (const int q = jk_to_i(st, ord.r, ord.c); q > 0) nm.param_values[std::size_t(q)] = c[std::size_t(k)];
      }
      // Counted before the names are formed, so the first data set has number 1, as in
      // names_usable.
      ++f17.kai[0];
      ++f17.kai[6];
      f1.form1_panels.Edit17.set_text(std::to_string(f17.kai[0]));
      // 2. The pattern's bar counts its combinations. (The sweep's panel stays blue to the end:
      // the busy state reads it, and a window freed before the last build could start a second
      // operation.)
      gui::ProgressBar& bar = *progress_bars(st)[std::size_t(p)];
      long long product = 1;
      // Five orders of up to 1000 steps could reach 10^15. Cutting the product at INT_MAX after
      // each factor keeps the next multiplication within long long and the bar's maximum within
      // int.
      for (int k = 1; k <= K; ++k) product = std::min<long long>(product * std::max(1, o[std::size_t(k)].n), INT_MAX);
      bar.max = int(product);
      bar.position = int(std::min<long long>(product, f17.kai[0]));
      bar.visible = true;
      f1.form1_status.StatusBar4.panels[0].text = std::to_string(f17.kai[0]) + " つめ処理中・・・";
      sweep::Set_Click(st);
      show_total();
      define_dname_12(st, K, c);
      // Tested between rebuild and save, so a combination during which the user pressed stop is
      // not written.
      if (st.stop_flag) {
        stopped = true;
        break;
      }
      if (hozon) {
        const output::SaveResult r = output::hozon(st);
        // The parameter files are written only if the data set itself was saved; a failure of
        // either ends the sweep.
        const bool params = r.ok && write_parameter_files(st);
        if (!r.ok || !params) {
          // A save that fails stops the sweep; the user learns which data sets exist.
          std::string done;
          for (const std::string& w : written) done += "\r\n" + w;
          // The save's own message appears only when the save failed; if just the parameter files
          // failed, the summary below stands alone.
          if (!r.ok) core::message_box(st, r.en, r.ja);
          core::message_box(st, "ERROR The sweep stopped: a data set could not be saved. Written before:" + (done.empty() ? std::string(" none") : done),
                            "エラー　保存できないデータがあり、連続処理を中止しました。保存済みデータ:" + (done.empty() ? std::string(" なし") : done));
          stopped = true;
          break;
        }
        list_saved(st);
        for (int i = 1; i <= st.output_plan.out_file_range[0] && i <= 2; ++i) written.push_back(st.app.save_file_name[std::size_t(i)]);
      }
    } while (next_combination(o, a));
    if (!stopped) core::WaitTime_2(st, -0.2);
  }
  if (!stopped) {
    if (hozon) {
      f1.form1_panels.read_mac_2.visible = true;
      f1.form1_panels.read_mac_2.enabled = true;
      f1.form1_status.StatusBar4.panels[0].text = "リストダブルクリック　または　読込ボタンクリックで　データ読込";
    } else {
      f1.form1_status.StatusBar4.panels[0].text = "事前チェック終了";
    }
  }
  // Both break paths lead here too, so the original values and names come back after a stop or an
  // error.
  sweep_end(st, kept_name);
  finish();
}

// ---- the repeat panel ----

void grid_pick(State& st, int k) {
  // k tells which of the five grids was clicked. The others follow to the same cell, because
  // selected_cell and edit11_set read the position from StringGrid2 alone.
  auto& f17 = st.forms.form17;
  auto& f1 = st.forms.form1_coords;
  gui::StringGrid* grids[] = {nullptr, &f17.StringGridk, &f17.StringGrid2, &f17.StringGrid3, &f17.StringGrid4, &f17.StringGrid5};
  if (k < 1 || k > 5) return;
  // 1.
  const int col = grids[k]->col, row = grids[k]->row;
  for (int g = 1; g <= 5; ++g) {
    grids[g]->col = col;
    grids[g]->row = row;
  }
  // 2.
  gui::Edit* mine[] = {&f17.Edit1, &f17.Edit2, &f17.Edit3, &f17.Edit4, &f17.Edit5, &f17.Edit6, &f17.Edit7, &f17.Edit8, &f17.Edit9, &f17.Edit10};
  gui::Edit* main_edits[] = {&f1.Edit1, &f1.Edit2, &f1.Edit3, &f1.Edit4, &f1.Edit5, &f1.Edit6, &f1.Edit7, &f1.Edit8, &f1.Edit9, &f1.Edit10};
  if (col >= 0 && col <= 9)
    for (int c = 0; c < 10; ++c) mine[c]->color = c == col ? st.forms.form3.p_box.color : gui::clWhite;
  for (int c = 0; c < 10; ++c) main_edits[c]->color = mine[c]->color;
  // 3.
  const std::string count = f17.StringGrid3.cell(col, row);
  f17.Edit9Z.set_text(f17.StringGrid4.cell(col, row));
  f17.Edit10Z.set_text(f17.StringGrid5.cell(col, row));
  f17.ComboBox1.item_index = 0;
  f17.ComboBox1.set_text("増分");
  std::string n = count;
  // The last letter of the count text gives the mode: "5M" selects the final value and leaves "5"
  // for the count field, "5K" selects the total increment, and a plain "5" keeps the increment set
  // above.
  if (!n.empty() && (n.back() == 'M' || n.back() == 'K')) {
    const bool final_value = n.back() == 'M';
    f17.ComboBox1.item_index = final_value ? 1 : 2;
    f17.ComboBox1.set_text(final_value ? "終了値" : "総増分");
    n.pop_back();
  }
  f17.Edit8Z.set_text(n);
  // 4.
  panel_set(st);
}

// Checks the panel's entries and stores them as the repeat setting of the selected cell. Each
// refusal comes before the table is written, so the old setting stays in force.
void panel_to_grid(State& st) {
  auto& f17 = st.forms.form17;
  auto& f1 = st.forms.form1_panels;
  int r = 0, c = 0;
  selected_cell(st, r, c);
  if (r < 1 || r > entries(st) || c < 1 || c > kItems) return;
  const int p = clamp_pattern(f17.ComboBox2.item_index);
  // 1.
  const int proposed = define_g5(st, c - 1, r - 1, p) + 1;
  // 2.
  for (gui::Panel* k : {&f1.kr_1, &f1.kr_2, &f1.kr_3, &f1.kr_4, &f1.kr_5}) {
    k->font.color = core::RColor(128, 128, 128);
    k->color = f1.kpanel2.color;
  }
  // The blue font tells Panel10Click that the entry was refused; it turns black again once an
  // entry passes the checks.
  auto refuse = [&](const std::string& text) {
    box(st, text);
    f17.Edit9Z.font.color = gui::clBlue;
  };
  // 3. Counts and numbers that do not evaluate are refused before anything is stored.
  bool ok_n = true, ok_b = true, ok_v = true, ok_o = true;
  const double n_value = panel_number(st, f17.Edit8Z.text(), ok_n);
  // A count of 0 or 1 is allowed and means that the setting is to be removed.
  if (!ok_n || !whole(n_value) || n_value < 0) {
    refuse("エラー　繰返数　" + f17.Edit8Z.text() + "　は 0 以上の整数でなければなりません");
    return;
  }
  const int n = int(std::lround(n_value));
  if (n > kMaxCount) {
    refuse("エラー　繰返数　" + f17.Edit8Z.text() + "　が多すぎます　上限 " + std::to_string(kMaxCount));
    return;
  }
  if (n >= 2 && (trim(f17.Edit10Z.text()).empty() || trim(f17.Edit10Z.text()) == "0"))
    f17.Edit10Z.set_text(std::to_string(proposed));
  // 4.
  const double b = panel_number(st, f17.StringGridk.cell(c - 1, r - 1), ok_b);
  const double v = panel_number(st, f17.Edit9Z.text(), ok_v);
  const double o_value = panel_number(st, f17.Edit10Z.text(), ok_o);
  // Below two repeats the other fields are not needed, so faulty text in them does not stop the
  // user from clearing a setting.
  if (n >= 2 && (!ok_v || !ok_o || !ok_b)) {
    refuse("エラー　増分　又は　処理順　が数値になりません");
    return;
  }
  const int o = int(std::lround(o_value));
  double& cnt = repeat_cell(st, r, c, kRepeatCount, p);
  double& val = repeat_cell(st, r, c, kRepeatValue, p);
  double& ord = repeat_cell(st, r, c, kRepeatOrder, p);
  // cnt, val and ord refer to the table itself, so the old values are copied for the way back if
  // the order check fails.
  const double saved[3] = {cnt, val, ord};
  const int m = std::clamp(f17.ComboBox1.item_index, 0, 2);
  // 5.
  if (n >= 2) {
    double d = 0, e = 0;
    repeat_step(n, m, b, v, d, e);
    // A zero step would rebuild the same model n times, for instance when the final value equals
    // the basic value.
    if (d == 0) {
      refuse("増分値ゼロ　不適切です");
      return;
    }
    // The step is tested, not the entered value: from 10 to a final value of 20 in 5 values the
    // step is 2.5, which is refused for an integer parameter.
    if (integer_parameter(st, r, c) && !whole(d)) {
      refuse("増分値は、整数でなければなりません (可変パラメータが整数のため)");
      return;
    }
  }
  // 6.
  if (o >= 6) {
    refuse("繰り返し変更設定できる、可変パラメータは 上限 5 までです");
    return;
  }
  // 7.
  f17.Edit9Z.font.color = gui::clBlack;
  if (n <= 1) {
    cnt = val = ord = 0;
  } else {
    // Count and mode share one number: 5 repeats with a total increment are stored as 5.2, which
    // repeat_count and repeat_mode take apart.
    cnt = n + m / 10.0;
    val = v;
    ord = o;
    // check_g5 reads the table, so the new setting must already be in it; if the orders no longer
    // fit together, the old setting is put back.
    if (!check_g5(st, p)) {
      cnt = saved[0];
      val = saved[1];
      ord = saved[2];
      box(st, "処理順　が不適切です");
    }
  }
  // 8.
  edit11_set(st);
  // The check above looked at pattern p alone. This one covers the chosen range, so that the total
  // and the colours the sweep depends on are right again.
  check_g5(st, 0);
}

void Panel10Click(State& st) {
  panel_to_grid(st);
  // A black font is the sign that the entry passed the checks of panel_to_grid.
  if (st.forms.form17.Edit9Z.font.color == gui::clBlack) h_set(st);
}

// Shows count, start, step and final value of the selected cell, worked out from the grid texts
// and not from the stored table, so the grids must be up to date.
void edit11_set(State& st) {
  auto& f17 = st.forms.form17;
  const auto& g = f17.StringGrid2;
  const int col = g.col, row = g.row;
  // 1.
  std::string count = f17.StringGrid3.cell(col, row);
  // The mode letter has to go before the count is evaluated as a number; the mode itself is taken
  // from ComboBox1 below.
  if (!count.empty() && (count.back() == 'm' || count.back() == 'M' || count.back() == 'k' || count.back() == 'K')) count.pop_back();
  bool ok = true;
  const int n = int(std::lround(panel_number(st, count, ok)));
  const double b = panel_number(st, f17.StringGridk.cell(col, row), ok);
  const double v = panel_number(st, f17.StringGrid4.cell(col, row), ok);
  // 2.
  f17.Edit11.color = gui::clWhite;
  // An empty count cell evaluates to 0 and so hides the line as well.
  if (n < 2) {
    f17.Edit11.visible = false;
    return;
  }
  // 3.
  double d = 0, e = 0;
  repeat_step(n, std::clamp(f17.ComboBox1.item_index, 0, 2), b, v, d, e);
  std::string step = core::float_to_str(d);
  // A step longer than six characters, such as that of 1 / 3, is shortened for display only.
  if (step.size() > 6) step = core::henkan_xxx_keta_e2(d, 7, 0);
  if (st.forms.form1_params.k_set.checked) f17.Edit11.visible = true;
  // 4.
  f17.Edit11.set_text("回数=" + std::to_string(n) + " 初期値=" + core::float_to_str(b) + " 増分=" + step + " 最終値=" + core::float_to_str(e));
  // 5.
  if (integer_parameter(st, row + 1, col + 1) && !whole(d)) f17.Edit11.color = core::RColor(255, 150, 150);
  // Zero counts as whole, so this colour does not compete with the one that marks a fractional
  // step of an integer parameter.
  if (d == 0) f17.Edit11.color = core::RColor(150, 150, 255);
}

}  // namespace ui
