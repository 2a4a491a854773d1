/*
 * Lays out, fills and drives the parameter window: a grid row per parameter entry, up to ten item
 * values across, and beside them the basic values and repeat settings. attach_param_window runs
 * FormCreate_17 once and wires the events; clicks and tab changes then reach h_set, which refills
 * the grids from State and ends in size_set for the geometry and form17color for the colours. Grid
 * rows and columns count from 0, while entries, items, patterns and the tables in State count from
 * 1, so most calls shift by one. The value boxes exist twice, here and on the main window, and are
 * kept in step by copying their text.
 */
#include "ui/param_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "core/wait.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/dispatch.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "ui/text_panel.h"
#include "ui/param_apply.h"
#include "ui/param_draw.h"
#include "ui/design_data_open.h"
#include "ui/param_menus.h"
#include "ui/param_state.h"
#include "ui/param_sweep.h"
#include "ui/script_window/script_window.h"
#include "ui/startup_slots.h"
#include "view/zoom.h"

namespace ui {

namespace {

// Items per entry, the same ten as the value boxes Edit1 to Edit10. Loops run 1..kItems because
// slot 0 of the item tables is not used for an item here.
constexpr int kItems = 10;

// The stored number of entries is capped at the table size, so loops over 1..entries stay inside
// the per-entry arrays even when more entries were counted.
int entries(const State& st) {
  return std::min<int>(st.script.names.para_change_num, script::ParamWindowState::kChangeRows);
}

// Only s is lowered, so head must be given in lower case or it can never match. The length test
// comes first, which makes a text shorter than head a plain mismatch.
bool starts_ci(const std::string& s, const std::string& head) {
  return s.size() >= head.size() && core::lower_ascii(s.substr(0, head.size())) == head;
}

bool ends_ci(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && core::lower_ascii(s.substr(s.size() - tail.size())) == tail;
}

// r indexes the combo's items directly, without the shift by one, so entry 1 is item 1 and item 0
// belongs to no entry. An r outside the list yields an empty key instead of an invalid access.
std::string key_text(State& st, int r) {
  const auto& items = st.forms.form1_para.para_combo.items;
  return r >= 0 && r < items.count() ? items[std::size_t(r)] : std::string();
}

// Rows whose key matches show program and script versions instead of item values. The comparison
// ignores ASCII case, so "Version 2" and "MyVERSION" both qualify.
bool version_row(const std::string& key) {
  return starts_ci(key, "sversi") || starts_ci(key, "versi") || ends_ci(key, "version");
}

// Slot 0 is Edit0, the box that shows the entry's key; slots 1..10 are the value boxes, so an item
// number can be used as the index unchanged. The pointers refer to controls owned by the form.
std::array<gui::Edit*, 11> window_edits(State& st) {
  auto& f = st.forms.form17;
  return {&f.Edit0, &f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5, &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9, &f.Edit10};
}

// Same numbering as window_edits, but slot 0 is null because the main window has no counterpart to
// Edit0. Loops over both arrays must therefore start at 1.
std::array<gui::Edit*, 11> main_edits(State& st) {
  auto& f = st.forms.form1_coords;
  return {nullptr, &f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5, &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9, &f.Edit10};
}

std::array<gui::StringGrid*, 7> grids(State& st) {
  auto& f = st.forms.form17;
  return {&f.StringGrid1, &f.StringGridc, &f.StringGrid2, &f.StringGridk, &f.StringGrid3, &f.StringGrid4, &f.StringGrid5};
}

int right(const gui::Control& c) { return c.left + c.width; }
int bottom(const gui::Control& c) { return c.top + c.height; }
int right_edge(const gui::Control& c) { return c.left + c.width; }

// The main window's marks of sweep pattern k (1..5): its number on the progress strip, its
// repeat mark and its bar.
gui::Panel& pattern_mark(State& st, int k) {
  // k is not checked here: anything outside 1..5 would read past the array, so callers clamp or
  // count within that range.
  auto& f1 = st.forms.form1_panels;
  gui::Panel* marks[] = {&f1.ptt_1, &f1.ptt_2, &f1.ptt_3, &f1.ptt_4, &f1.ptt_5};
  return *marks[k - 1];
}
gui::Panel& repeat_mark(State& st, int k) {
  auto& f1 = st.forms.form1_panels;
  gui::Panel* marks[] = {&f1.kr_1, &f1.kr_2, &f1.kr_3, &f1.kr_4, &f1.kr_5};
  return *marks[k - 1];
}
gui::ProgressBar* pattern_bar(State& st, int k) {
  auto& f1 = st.forms.form1_progress;
  gui::ProgressBar* bars[] = {&f1.ptBar1, &f1.ptBar2, &f1.ptBar3, &f1.ptBar4, &f1.ptBar5};
  return bars[k - 1];
}

// An empty text, a sign, a blank or a decimal point makes this false, which is what lets callers
// tell a real 0 from the 0 that atoi returns for text it cannot read.
bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A box holding "40" gives 40; "", "-5" or "40px" gives the fallback.
int setting(const gui::Edit& e, int fallback) { return all_digits(e.text()) ? std::atoi(e.text().c_str()) : fallback; }

// Adds by and holds the result within lo..255. With by 15 and lo 0, a component of 250 becomes
// 255; with by 5 and lo 30, a component of 10 becomes 30.
std::uint32_t raise(std::int32_t v, int by, int lo) { return std::uint32_t(std::clamp(v + by, lo, 255)); }

// first is the index of the red component; green and blue are the two entries after it. Each is
// raised on its own, so a clamped component shifts the hue slightly.
std::uint32_t table_colour(State& st, int first, int by, int lo) {
  const auto& t = st.settings.color_tbl;
  return core::RColor(int(raise(t[std::size_t(first)], by, lo)), int(raise(t[std::size_t(first + 1)], by, lo)),
                      int(raise(t[std::size_t(first + 2)], by, lo)));
}

// c is the zero-based grid column. The name grid is left out, so an entry without values can still
// show its key.
void clear_row(State& st, int row, int c) {
  auto& f = st.forms.form17;
  for (gui::StringGrid* g : {&f.StringGridk, &f.StringGrid2, &f.StringGrid3, &f.StringGrid4, &f.StringGrid5}) g->set_cell(c, row, "");
}

// The edition's read buttons follow the save button left to right without gaps, the outer two
// at its height.
void follow_save(ui::TForm17& f) {
  // Each position is taken from the right edge of the control placed just before, so these lines
  // must stay in this order and run after the widths are final.
  f.save.left = f.Edit0.left;
  f.Panel1.left = right(f.save);
  f.Para_Read.left = right(f.Panel1);
  f.Panel3.left = right(f.Para_Read);
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.Panel1, &f.Panel3}) {
    c->top = f.save.top;
    c->height = f.save.height;
  }
}

}  // namespace

// kx lists the groups of an entry as decimal digits: 135 puts it in groups 1, 3 and 5, so j4 = 3
// is found and j4 = 2 is not. Group numbers thus have to be single digits. j4 = 0 stands for the
// tab that shows everything.
bool cjyousuu_on(int j4, int kx) {
  if (j4 == 0) return true;
  return std::to_string(kx).find(std::to_string(j4)) != std::string::npos;
}

// Fixed means that entry r keeps row r - 1 whatever the tab hides. It applies when slot 0 of
// para_koumoku_num, the number of groups, is at most 1, or when the switch that kirikae flips
// reads 固定; rfind from position 0 is a prefix test.
bool fixed_layout(State& st) {
  return st.script.param_window.para_koumoku_num[0] <= 1 || st.forms.form17.Label3.caption.rfind("固", 0) == 0;
}

// The tab index doubles as the group number, which works because koumoku_set adds the tabs in
// group order after the one for all. Under a group tab, version entries are hidden even if their
// digits match.
bool entry_shown(State& st, int r) {
  const int tab = st.forms.form17.koumoku.tab_index;
  if (tab == 0) return true;
  if (!cjyousuu_on(tab, st.script.param_window.para_koumoku_num[std::size_t(r)])) return false;
  const std::string key = key_text(st, r);
  return !(starts_ci(key, "versi") || ends_ci(key, "version"));
}

// Rebuilds the window's contents from State, so it can be called after any change of values, tab,
// pattern or repeat mode. Values are written before names because a version row overwrites some
// value cells, and the column count must be known before size_set turns it into widths.
void h_set(State& st) {
  auto& f = st.forms.form17;
  auto& f1 = st.forms;
  const auto& nm = st.script.names;
  const auto& pw = st.script.param_window;
  const auto& ps = st.param;
  const bool repeat = f1.form1_params.k_set.checked;
  // 1.
  f.caption = st.english_ui ? "Parametor" : "パラメータウインドウ";
  // 2.
  const std::uint32_t accent = core::RColor_P(f1.form1_modes.ComboBox4.item_index);
  // 3.
  f.GPanel.top = bottom(f.Button1) + 2;
  // One row takes its default height plus one pixel for the grid line.
  const int pitch = f.StringGrid1.default_row_height + 1;
  // 4. Every grid starts empty, so that no row keeps an earlier fill's text.
  const int n = entries(st);
  // The name grid and StringGridc are single-column; the others keep their column count until step
  // 10 knows how many items are in use.
  for (gui::StringGrid* g : grids(st)) g->set_size(g == &f.StringGrid1 || g == &f.StringGridc ? 1 : g->col_count(), 0);
  for (gui::StringGrid* g : grids(st)) g->set_size(g->col_count(), std::max(n, 1));
  // 5.
  const int base = (n + 1) * pitch + 15;
  // Room for n rows and one spare, plus 15. With a pitch of 18, three entries give 4 * 18 + 15 =
  // 87, while no entries give 33, raised to 40.
  int height = std::max(base, 40);
  if (pw.para_koumoku_num[0] >= 2 && st.app.vista) {
    double W = 0;
    // Estimates the length of the tab captions at 12.7 pixels per unit of text length for font
    // size 9, scaled to the actual size below. Captions totalling 20 units need 254 pixels, and
    // the grids grow to that height if their rows need less.
    for (int k = 0; k < f.koumoku.tabs.count(); ++k) W += 12.7 * double(f.koumoku.tabs[std::size_t(k)].size());
    height = std::max(base, int(std::lround(double(f.koumoku.font.size) / 9.0 * W)));
  }
  for (gui::StringGrid* g : grids(st)) {
    g->height = height;
    g->top = f.StringGrid1.top;
  }
  // 6.
  f.Edit12.visible = repeat;
  // This edge depends on the grid height just set, and the panel height, the tab control and the
  // window's client height are then derived from one another in turn; moving one of these steps up
  // would use a stale size.
  f.Edit12.top = bottom(f.StringGrid1);
  f.GPanel.height = 2 * f.StringGrid1.top + f.StringGrid1.height + (repeat ? f.Edit12.height : 0);
  // The derived-name boxes need both repeat mode and a visible save button; Repeat_setClick
  // likewise does nothing while save is hidden.
  f.edit16.visible = repeat && f.save.visible;
  f.Edit17.visible = f.edit16.visible;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.Edit13, &f.Edit14, &f.Edit15, &f.ComboBox3, &f.ComboBox4, &f.BitBtn2, &f.BitBtn3}) {
    c->visible = repeat;
    c->top = f.Edit12.top;
  }
  // The sweep count belongs to the naming row: outside repeat mode it would stand under the grids.
  f.hozon_suu.visible = repeat;
  f.hozon_suu.top = f.Edit12.top;
  f.koumoku.height = f.GPanel.top + f.GPanel.height - f.koumoku.top + 2;
  // The client area ends under the tab control; the frame keeps its size.
  const int frame_h = std::max(0, f.height - f.client_h);
  f.client_h = f.koumoku.top + f.koumoku.height + 1;
  f.height = f.client_h + frame_h;
  f.Panel4.top = bottom(f.StringGrid1) - f.Panel4.height - 3;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.Repeat_set, &f.Panel6, &f.Panel7}) c->top = f.Panel4.top;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.edit16, &f.Edit17, &f.Edit11}) c->top = f.Repeat_set.top;
  // 7. The chosen pattern lit on the main window's progress panel.
  const int p = std::clamp(f.ComboBox2.item_index + 1, 1, 5);
  for (int k = 1; k <= 5; ++k) {
    gui::Panel& mark = pattern_mark(st, k);
    const bool chosen = k == p;
    mark.font.color = chosen ? gui::clWhite : core::RColor(128, 128, 128);
    mark.color = chosen ? gui::Color(accent) : f1.form1_panels.kpanel2.color;
  }
  // 8.
  f.GPanel.color = core::RColor(55, 0, 0);
  // The least number of columns; the loop raises it to the highest item actually shown. If item 8
  // has a name, the value grids end up with 8 columns in either mode.
  int columns = st.app.Qz_mode ? 7 : 5;
  // Reset on each fill, because the loop widens the column for a mode letter and size_set later
  // reads this width. Without it, one such entry would leave the column wide for good.
  f.StringGrid3.default_col_width = 14;
  // 9. Values.
  const bool fixed = fixed_layout(st);
  int row = 0;
  for (int r = 1; r <= n; ++r) {
    const bool shown = entry_shown(st, r);
    if (!fixed && !shown) continue;
    // If only entries 1 and 3 are shown, the fixed layout uses rows 0 and 2 and leaves row 1
    // blank, while the packed layout uses rows 0 and 1. row advances only for entries that passed
    // the test above.
    const int at = fixed ? r - 1 : row++;
    const std::string key = key_text(st, r);
    for (int c = 1; c <= kItems; ++c) {
      const std::string& name = nm.para_item_text[std::size_t(r)][std::size_t(c)];
      // A hidden entry gets this far only in the fixed layout, where its row has to be blanked
      // rather than left out. Keys of a single blank or ★ show no values even if their items have
      // names.
      if (name.empty() || !shown || key == " " || key == "★") {
        clear_row(st, at, c - 1);
        continue;
      }
      columns = std::max(columns, c);
      f.StringGrid2.set_cell(c - 1, at, core::float_to_str(pw.para_item_value[std::size_t(r)][std::size_t(c)]));
      f.StringGridk.set_cell(c - 1, at, core::float_to_str(ps.para_item_kihon[std::size_t(r)][std::size_t(c)]));
      const double count = repeat_cell(st, r, c, kRepeatCount, p);
      // A stored count of 0 means that the item is not varied in pattern p, so its three repeat
      // cells stay empty instead of showing zeros.
      if (count == 0) {
        for (gui::StringGrid* g : {&f.StringGrid3, &f.StringGrid4, &f.StringGrid5}) g->set_cell(c - 1, at, "");
      } else {
        std::string t = std::to_string(repeat_count(count));
        const int m = repeat_mode(count);
        if (m != 0) {
          // The letter tells how the increment is read: a count of 5 shows as "5" for a step, "5M"
          // for a final value and "5K" for a total increase. The extra letter needs the wider
          // column.
          t += m == 1 ? "M" : "K";
          f.StringGrid3.default_col_width = 20;
        }
        f.StringGrid3.set_cell(c - 1, at, t);
        f.StringGrid4.set_cell(c - 1, at, core::float_to_str(repeat_cell(st, r, c, kRepeatValue, p)));
        f.StringGrid5.set_cell(c - 1, at, core::float_to_str(repeat_cell(st, r, c, kRepeatOrder, p)));
      }
      // A substitution for this item name, compared without regard to ASCII case, replaces the
      // value written above, and the ** marks it as substituted. The loop does not stop at a
      // match, so the last one wins.
      for (std::int32_t t = 1; t <= pw.tikan_count; ++t)
        if (core::lower_ascii(pw.tikan_name[std::size_t(t)]) == core::lower_ascii(name))
          f.StringGrid2.set_cell(c - 1, at, "**" + core::float_to_str(pw.tikan_value[std::size_t(t)]));
    }
  }
  // 10.
  for (gui::StringGrid* g : {&f.StringGridk, &f.StringGrid2, &f.StringGrid3, &f.StringGrid4, &f.StringGrid5})
    g->set_size(columns, g->row_count());
  // 11. Names.
  row = 0;
  // Must place entries by the same rule as the value loop, or names and values drift apart. In the
  // fixed layout a hidden entry is skipped, which leaves its name cell empty.
  for (int r = 1; r <= n; ++r) {
    if (!entry_shown(st, r)) continue;
    const int at = fixed ? r - 1 : row++;
    const std::string key = key_text(st, r);
    f.StringGrid1.set_cell(0, at, key);
    // Two label and value pairs, in columns 0 and 1 and in columns 3 and 4, overwrite what the
    // value loop put there. panel_set recognises the labels by their leading "*s" in any case, so
    // a changed label text has to be matched there.
    if (version_row(key)) {
      f.StringGrid2.set_cell(0, at, "*Soft");
      f.StringGrid2.set_cell(1, at, core::henkan_xxx_keta_e2(st.app.prog_version, 7, 0));
      f.StringGrid2.set_cell(3, at, "*Script");
      f.StringGrid2.set_cell(4, at, core::henkan_xxx_keta_e2(st.script.dispatch.script_version, 7, 0));
    }
  }
  // 12.
  f.Button1.visible = f1.form1_build.Button1.visible;
  f.Button4.visible = f1.form1_build.Button4.visible;
  f.Button8.visible = f1.form1_build.Button8.visible;
  f.uwagaki.top = f.save.top = f.Button1.top;
  // 13.
  if (st.app.Qz_mode) {
    for (gui::Control* c : std::initializer_list<gui::Control*>{&f.Para_Read, &f.Panel1, &f.Panel3}) c->visible = f1.form1_build.Button1.visible;
    f.Button1.left = f.GPanel.left + f.GPanel.width - f.Button1.width;
    follow_save(f);
  } else {
    f.save.left = f.Edit0.left - 1;
    f.Para_Read.visible = f1.form1_coords.Read_Para.visible;
  }
  // 14.
  size_set(st);
  form17color(st);
}

// Works out widths first and positions after them, mostly as chains in which each control starts
// where its neighbour ends. It takes the column counts from the grids, so h_set calls it once they
// are set. Repeat mode adds the basic-value and repeat grids at the right and uses other width
// settings.
void size_set(State& st) {
  auto& f = st.forms.form17;
  auto& f1 = st.forms;
  const bool repeat = f1.form1_params.k_set.checked;
  // 1. The main window's size settings are held to their limits first.
  core::call(st, st.settings.slots.panel_size_check);
  // 2.
  const gui::MenuItem* sizes[] = {&f1.form1_menus.fsize_9, &f1.form1_menus.fsize_10, &f1.form1_menus.fsize_11, &f1.form1_menus.fsize_12, &f1.form1_menus.fsize_13, &f1.form1_menus.fsize_14};
  const int lefts[] = {24, 26, 27, 28, 28, 29};
  for (int k = 0; k < 6; ++k)
    if (sizes[k]->checked) f.GPanel.left = lefts[k];
  // 3. Widths from the main window's size settings, when they hold digits.
  const int N = setting(repeat ? f1.form1_panels.Edit41 : f1.form1_panels.Edit40, 290);
  const int V = setting(repeat ? f1.form1_panels.Edit38 : f1.form1_panels.Edit39, 40);
  // Extra width of a value box over its grid column. atoi yields 0 for a text that does not begin
  // with a number, so an unreadable setting adds nothing; repeat mode adds 10 more.
  const int d = std::atoi(f1.form1_toprow.data_Edit_combo.text().c_str()) + (repeat ? 10 : 0);
  f.Edit1.width = V + d;
  // 4.
  f.StringGrid1.default_col_width = N;
  f.StringGrid1.width = N + 5;
  f.Edit0.width = f.StringGrid1.width;
  f.StringGrid2.default_col_width = V;
  f.StringGridk.default_col_width = f.StringGrid4.default_col_width = V - 2;
  f.StringGrid5.default_col_width = 14;
  f.StringGridc.default_col_width = 10;
  f.Panel6.width = std::min(f.Panel6.width, 152);
  // 5.
  const auto edits = window_edits(st);
  const int C = f.StringGrid2.col_count();
  for (int k = 2; k <= 10; ++k) edits[std::size_t(k)]->width = f.Edit1.width;
  for (int k = 4; k <= 10; ++k) edits[std::size_t(k)]->top = f.Edit1.top;
  // There is one box per value column, so boxes beyond the last column are hidden. Nothing here
  // shows the others again; their visibility is decided elsewhere.
  for (int k = C + 1; k <= 10; ++k) edits[std::size_t(k)]->visible = false;
  // Width of the whole row of boxes, used below to align the row by its right end. Five boxes of
  // 50 make 250.
  const int E = C * f.Edit1.width;
  // 6.
  for (gui::StringGrid* g : grids(st)) g->width = (g->default_col_width + 1) * g->col_count() + 4;
  // The grids stand edge to edge from left to right, so the order of these lines matters.
  // StringGridc is the exception: it lies over the right end of the name grid.
  f.StringGrid2.left = right(f.StringGrid1);
  f.StringGridk.left = right(f.StringGrid2);
  f.StringGrid3.left = right(f.StringGridk);
  f.StringGrid4.left = right(f.StringGrid3);
  f.StringGrid5.left = right(f.StringGrid4);
  f.StringGridc.left = right(f.StringGrid1) - f.StringGridc.width;
  f.Panel8.top = f.Panel9.top = 1;
  // 7.
  const int S = f.StringGrid2.width + f.StringGrid1.width;
  // The English reader's caption needs 125 pixels.
  f.Para_Read.width = std::max(st.english_ui ? 125 : 73, int(std::lround((S - 500) * 0.2 + 73)));
  // Same growth with a floor of 52, reached when the sum falls to 470 or less.
  f.uwagaki.width = std::max(52, int(std::lround((S - 500) * 0.2 + 58)));
  f.Button8.width = f1.form1_build.Button8.width;
  f.Button1.width = f1.form1_build.Button1.width;
  f.Button4.width = f1.form1_build.Button4.width;
  const int B = f.Button1.width + f.Button4.width + f.Button8.width + f.cancel_1.width;
  f.uwagaki.left = right(f.save);
  // 8.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.StringGridk, &f.StringGrid3, &f.StringGrid4, &f.StringGrid5, &f.Panel8})
    c->visible = repeat;
  // Panel9 and Panel7 are placed from the right edge and the rest follows to their left. The value
  // boxes end 4 pixels before Panel8 when the space is short, but start no further right than the
  // end of the value grid.
  if (repeat) {
    f.GPanel.width = right(f.StringGrid5) + f.StringGrid1.left;
    f.Panel7.left = right(f.StringGrid5) - f.Panel7.width - 2;
    f.Panel4.left = f.Panel7.left - 6 - f.Panel4.width;
    f.Panel6.left = f.Panel4.left - 6 - f.Panel6.width;
    f.Panel9.left = f.GPanel.left + f.GPanel.width - f.Panel9.width - 1;
    f.Panel8.left = f.Panel9.left - 3 - f.Panel8.width;
    f.Edit1.left = std::min(f.Panel8.left - E - 4, f.StringGrid1.width + f.StringGrid2.width);
  } else {
    f.GPanel.width = right(f.StringGrid2) + 5;
    // The boxes are aligned by their right end with the grid panel, so a change in the number of
    // columns moves the first box and not the last.
    f.Edit1.left = right(f.GPanel) - E;
    f.Panel4.left = f.StringGrid2.left + 4;
    f.Panel7.left = right(f.StringGrid2) - f.Panel7.width - 2;
    f.Panel6.left = f.StringGridc.left - 2 - f.Panel6.width;
  }
  // 9.
  if (!st.app.Qz_mode) {
    const int pr = repeat ? f.Edit1.left + E + 1 : right(f.GPanel);
    f.Para_Read.left = pr - f.Para_Read.width;
    // Centres the build group of width B between the rewrite button and the reader, then steps
    // back by Button1's width because Button1 is the rightmost. With a gap from 200 to 600, B =
    // 200 and a Button1 of 80, the group covers 300 to 500 and Button1 starts at 420.
    f.Button1.left = (f.Para_Read.left + f.uwagaki.left + f.uwagaki.width + B) / 2 - f.Button1.width;
  } else {
    f.Button1.left = repeat ? f.Panel8.left - f.Button1.width - 12 : right(f.GPanel) - f.Button1.width;
    // In this mode the value boxes end at Button1's right edge, which replaces the position chosen
    // in step 8; it has to follow the line that places Button1.
    if (repeat) f.Edit1.left = right(f.Button1) - E;
    follow_save(f);
  }
  f.Button4.left = f.Button1.left - f.Button4.width;
  f.Button8.left = f.Button4.left - f.Button8.width;
  // 10.
  const int frame_w = std::max(0, f.width - f.client_w);
  f.client_w = right(f.GPanel) + 2;
  f.width = f.client_w + frame_w;
  for (gui::Panel* c : {&f.cancel_1, &f.cancel_2}) {
    c->width = 30;
    c->top = f.Button1.top;
    c->height = f.Button1.height;
  }
  f.cancel_1.left = f.Button8.left - 15 - f.cancel_1.width;
  f.cancel_2.left = f.cancel_1.left - f.cancel_2.width;
  // The undo pair keeps clear of the save buttons: in a narrow window the centred build buttons
  // would reach them, and the group moves right by what it lacks.
  if (const int clash = right(f.uwagaki) + 4 - f.cancel_2.left; clash > 0)
    for (gui::Control* c : std::initializer_list<gui::Control*>{&f.cancel_2, &f.cancel_1, &f.Button8, &f.Button4, &f.Button1})
      c->left += clash;
  // 11.
  f.ComboBox3.left = right(f.StringGrid5) - 2 * f.ComboBox3.width;
  f.ComboBox4.left = right(f.StringGrid5) - f.ComboBox3.width;
  f.Edit15.left = f.StringGridk.left - f.Edit15.width;
  f.hozon_suu.left = f.ComboBox3.left - f.hozon_suu.width;
  f.Edit13.left = f.StringGridk.left;
  f.Edit13.width = std::max(0, f.hozon_suu.left - f.Edit13.left);
  f.Teisi.left = f.StringGrid1.width - 40;
  f.kinkyuu_panel_3.left = f.client_w - 6 - f.kinkyuu_panel_3.width;
  // Has to run upwards, since each box is placed from the one before it; Edit1's position is final
  // by now.
  for (int k = 2; k <= 10; ++k) edits[std::size_t(k)]->left = right(*edits[std::size_t(k - 1)]);
  // The key box fills the space up to the first value box. max keeps the width from going negative
  // when the boxes reach far to the left.
  f.Edit0.width = std::max(0, f.Edit1.left - f.Edit0.left);
  // 12.
  f.Edit17.width = int(std::lround((f.client_w - f.Edit14.left) * 0.25));
  f.edit16.left = right(f.Repeat_set);
  f.Edit17.left = right(f.edit16) + 5;
  f.Edit11.left = right(f.Edit17) + 6;
  f.Edit11.width = std::max(0, std::min(f.Panel6.left, f.StringGrid4.left) - 6 - f.Edit11.left);
  f.BitBtn2.left = f.StringGrid1.left + 6;
  f.BitBtn3.left = right(f.BitBtn2) + 6;
  f.Edit14.left = right(f.BitBtn3) + 6;
  f.Edit12.left = right(f.Edit14);
  f.Edit12.width = std::max(0, f.Edit15.left - f.Edit12.left);
  f.Panel5.width = f.client_w + 4;
  f.koumoku.width = f.client_w - f.koumoku.left - 2;
  // 13.
  grid_pick(st, 2);
  f.renzoku.left = right(f.Button1) + 10;
  f.renzoku.top = f.Button1.top + (f.Button1.height - f.renzoku.height) / 2;
  // 14. The push panels elsewhere follow the build button's bevel; the PrePost panel's grey
  // buttons (no companion script) keep theirs at 0, as that is how their state is read back.
  const int bevel = f1.form1_build.Button1.bevel_width;
  for (gui::Panel* b : {&f.Button1, &f.Button4, &f.Button8}) b->bevel_width = bevel;
  for (std::size_t k = 1; k <= 15; ++k)
    if (f1.form18.prepost_button[k]->bevel_width != 0) f1.form18.prepost_button[k]->bevel_width = bevel;
  auto& f7 = f1.form7;
  for (gui::Panel* b : {&f7.Panel16, &f7.Panel09, &f7.Panel10, &f7.Panel11, &f7.Panel12, &f7.Panel13, &f7.Panel14, &f7.sp1, &f7.sp2, &f7.sp3,
                        &f7.sp4, &f7.sp5, &f7.Panel15, &f7.Panel1, &f7.Panel2, &f7.Panel3, &f7.Panel4, &f7.Panel5, &f7.Panel6})
    b->bevel_width = bevel;
  f1.form4.v_bangou.bevel_width = f1.form4.v_zahyou.bevel_width = bevel;
}

// Sets the repeat panel to suit the selected value cell: usable only for a real value, and tinted
// by the chosen pattern.
void panel_set(State& st) {
  auto& f = st.forms.form17;
  const int c = f.StringGrid2.col, r = f.StringGrid2.row;
  // 1.
  const std::string cell = f.StringGrid2.cell(c, r);
  // The left neighbour is read because a version number looks like any value and only the label
  // beside it gives it away. In a version row, column 4 is rejected because column 3 holds
  // "*Script". Column 0 has no neighbour and uses an empty text.
  const std::string left = c >= 1 ? f.StringGrid2.cell(c - 1, r) : std::string();
  auto label = [](const std::string& s) { return starts_ci(s, "soft") || starts_ci(s, "scri") || starts_ci(s, "*s"); };
  const bool enabled = !cell.empty() && !label(cell) && !label(left);
  // 2.
  f.Label1.font.color = enabled ? gui::clBlack : core::RColor(128, 128, 128);
  f.Panel8.enabled = enabled;
  f.ComboBox1.font.color = f.Panel10.font.color = f.Label1.font.color;
  // 3.
  static const std::array<std::array<int, 3>, 5> kPanel{{{220, 220, 220}, {250, 230, 200}, {200, 230, 250}, {200, 250, 200}, {250, 220, 250}}};
  static const std::array<std::array<int, 3>, 5> kCombo{{{240, 240, 240}, {255, 250, 230}, {220, 250, 254}, {220, 255, 220}, {253, 240, 255}}};
  // The clamp keeps an unset or too large combo index inside the two five-row colour tables.
  const std::size_t p = std::size_t(std::clamp(f.ComboBox2.item_index, 0, 4));
  f.Panel8.color = f.Panel9.color = f.Panel10.color = core::RColor(kPanel[p][0], kPanel[p][1], kPanel[p][2]);
  f.ComboBox2.color = f.hozon_suu_pt.color = core::RColor(kCombo[p][0], kCombo[p][1], kCombo[p][2]);
  // 4.
  edit11_set(st);
  // 5.
  if (r + 1 >= 1 && r + 1 <= entries(st) && !entry_shown(st, r + 1))
    for (int k = 1; k <= 10; ++k) window_edits(st)[std::size_t(k)]->visible = false;
}

// Splits text at a "---" that still has text after it, the last one if there are several:
// "a---b---c" gives "a---b" and "c". A "---" at the very end does not count, so "a---" comes back
// whole. As a side effect the first part becomes para_Panel's caption, or the caption is cleared
// when there is no split.
std::string henkan_set_ne(State& st, int kx, const std::string& text) {
  std::size_t found = std::string::npos;
  for (std::size_t at = 0; at + 3 < text.size(); ++at)
    if (text.compare(at, 3, "---") == 0) found = at;
  auto& panel = st.forms.form1_params.para_Panel;
  if (found == std::string::npos) {
    panel.caption.clear();
    return text;
  }
  const std::string first = text.substr(0, found), second = text.substr(found + 3);
  panel.caption = first;
  return kx == 1 ? first : kx == 2 ? second : "---";
}

// Shows the name and description of one item in the main window's para_Panel. row and column count
// from 0; adding 100 to the column asks for the value to appear in the status bar as well, so 102
// means column 2, item 3. The panel is laid out left to right or right to left depending on
// whether the item has drawing buttons.
void edit_click(State& st, int row, int column) {
  auto& f1 = st.forms;
  const auto& pw = st.script.param_window;
  // 1.
  if (column >= 100) {
    column -= 100;
    const auto edits = main_edits(st);
    std::string t = " ";
    if (column >= 0 && column <= 9 && edits[std::size_t(column + 1)]->visible) t += edits[std::size_t(column + 1)]->text();
    f1.form1_status.StatusBar3.panels[0].text = t;
  }
  // 2.
  f1.form1_params.para_Panel.visible = false;
  // These bounds protect the table accesses below, which use row + 1 and column + 1.
  if (st.forms.form11.visible || column < 0 || column > 9 || row < 0 || row > 99) return;
  const std::size_t r = std::size_t(row + 1), c = std::size_t(column + 1);
  const std::string& name = st.script.names.para_item_text[r][c];
  if (name.empty()) return;
  // 3.
  const bool drawing = pw.para_item_zu[r][c][1] != 0;
  f1.form1_params.para_edit.set_text(name);
  f1.form1_params.para_edit.color = drawing ? core::RColor(255, 220, 220) : gui::clWhite;
  // 4.
  f1.form1_params.para_jyouhou.caption = henkan_set_ne(st, 2, pw.para_item_zu_text[r][c]);
  f1.form1_params.para_Panel.color = f1.form1_view.mesh_h.color;
  f1.form1_params.para_Panel.visible = true;
  f1.form1_params.para_edit.top = f1.form1_filter.solid_check.top;
  f1.form1_panels.Para_red.top = f1.form1_panels.para_blue.top = f1.form1_params.para_edit.top;
  f1.form1_panels.para_blue.height = f1.form1_menus.Out_BT_Red.height + 1;
  f1.form1_panels.Para_red.height = f1.form1_panels.para_blue.height;
  // 6.
  auto& f2 = st.forms.form2;
  if (f2.visible && f2.script_combo.text().size() >= 4 && f2.script_combo.text().compare(f2.script_combo.text().size() - 4, 4, "図示") == 0)
    f2.Edit1.set_text(name);
  // 7.
  auto& panel = f1.form1_params.para_Panel;
  f1.form1_params.para_edit.left = 3;
  f1.form1_params.para_edit.visible = true;
  f1.form1_params.para_jyouhou.left = 3;
  f1.form1_params.para_jyouhou.color = gui::clWhite;
  panel.left = f1.form1_toprow.Macro_Panel.left;
  panel.top = f1.form1_view.mesh_h.top;
  f1.form1_panels.Para_red.width = 28;
  f1.form1_panels.para_blue.width = 28;
  f1.form1_params.para_edit.height = f1.form1_panels.para_blue.height;
  f1.form1_panels.Para_red.bevel_outer = f1.form1_panels.para_blue.bevel_outer = gui::bvRaised;
  f1.form1_panels.para_blue.color = f1.form1_para.Btn_ble;
  f1.form1_panels.para_blue.font.color = gui::clBlue;
  f1.form1_panels.Para_red.color = f1.form1_para.btn_red;
  f1.form1_panels.Para_red.font.color = gui::clRed;
  panel.width = all_digits(f1.form1_read.Front_Adv_Keikoku.text()) ? std::atoi(f1.form1_read.Front_Adv_Keikoku.text().c_str()) : 250;
  if (f1.form1_params.para_jyouhou.caption.empty()) {
    f1.form1_params.para_jyouhou.visible = false;
    panel.height = f1.form1_sets.NodeElem_setp.height;
  } else {
    f1.form1_params.para_jyouhou.visible = true;
    f1.form1_params.para_jyouhou.top = bottom(f1.form1_params.para_edit) + 1;
    f1.form1_params.para_jyouhou.height = 20;
    panel.height = bottom(f1.form1_params.para_jyouhou) + 2;
  }
  // 5.
  const int room = (f1.form1_sets.NodeElem_setp.visible ? f1.form1_sets.NodeElem_setp.left : f1.form1_choices.face_p.left) - 8 - (right(panel) + 8);
  if (room < panel.width) f1.form1_view.mesh_h.visible = false;
  // 8.
  if (!drawing) {
    // Without drawing buttons the panel has only the name and description to offer, and it stays
    // up only while macro_h is checked.
    if (!f1.form1_para.macro_h.checked) panel.visible = false;
    f1.form1_panels.Para_red.visible = f1.form1_panels.para_blue.visible = false;
    f1.form1_params.para_edit.width = panel.width - 3 - f1.form1_params.para_edit.left;
    f1.form1_params.para_jyouhou.width = f1.form1_params.para_edit.width;
    return;
  }
  // 9.
  f1.form1_panels.Para_red.visible = f1.form1_panels.para_blue.visible = true;
  // Placed from the right: blue, then red, and the name box takes what remains.
  f1.form1_panels.para_blue.left = panel.width - 3 - f1.form1_panels.para_blue.width;
  f1.form1_panels.Para_red.left = f1.form1_panels.para_blue.left - 1 - f1.form1_panels.Para_red.width;
  f1.form1_params.para_edit.width = f1.form1_panels.Para_red.left - 2 - f1.form1_params.para_edit.left;
  f1.form1_params.para_jyouhou.width = right(f1.form1_panels.para_blue) - f1.form1_params.para_jyouhou.left;
  // With macro_h off the name box gives way, and the description takes over its place, size and
  // colour on a panel of one line.
  if (!f1.form1_para.macro_h.checked) {
    f1.form1_params.para_edit.visible = false;
    f1.form1_params.para_jyouhou.top = f1.form1_params.para_edit.top;
    f1.form1_params.para_jyouhou.width = f1.form1_params.para_edit.width;
    f1.form1_params.para_jyouhou.height = f1.form1_params.para_edit.height;
    f1.form1_params.para_jyouhou.color = f1.form1_params.para_edit.color;
    panel.height = f1.form1_sets.NodeElem_setp.height;
  }
  // Both copies of the box take the item's colour. The click handlers call edit_click only for a
  // white box, so a pink one does not open the panel again by a click until its colour is set
  // back.
  window_edits(st)[c]->color = f1.form1_params.para_edit.color;
  main_edits(st)[c]->color = f1.form1_params.para_edit.color;
}

// Colours depend on State alone and nothing is moved, so the toggles can call this by itself after
// changing a flag.
void form17color(State& st) {
  auto& f = st.forms.form17;
  auto& f1 = st.forms;
  for (gui::Panel* p : {&f.Panel1, &f.Para_Read, &f.Panel3}) {
    p->color = core::RColor(50, 30, 50);
    p->font.color = core::RColor(255, 255, 105);
  }
  for (gui::Panel* p : {&f.save, &f.uwagaki}) {
    p->color = gui::clBlack;
    p->font.color = gui::clWhite;
  }
  f.Panel7.color = st.forms.form3.p_ve2.color;
  f.Panel7.font.color = gui::clBlack;
  f.Panel5.color = table_colour(st, 34, 15, 0);
  f.color = table_colour(st, 13, 5, 30);
  // A switch that is on gets its own background and light text; one that is off blends into
  // form4's colour. The bevel stays raised in both states, so colour alone shows the state.
  auto toggle = [&](gui::Panel& p, bool on, std::uint32_t on_colour) {
    p.font.color = on ? core::RColor(255, 255, 155) : core::RColor(70, 80, 80);
    p.color = on ? on_colour : st.forms.form4.color;
    p.bevel_outer = gui::bvRaised;
  };
  toggle(f.Panel4, f.stay_on_top, core::RColor(0, 0, 100));
  toggle(f.Panel6, f1.form1_menus.para_tomo.checked, core::RColor(0, 0, 100));
  toggle(f.Repeat_set, f1.form1_params.k_set.checked, core::RColor(80, 0, 0));
  f.GPanel.color = f1.form1_view.Panel26.color;
  // The second running instance shows itself by the filter bar's colour.
  if (st.app.task_num_max == -2) f.color = st.forms.form4.color;
}

// The text in pStyle is more than a label: pStyleClick reads it to decide which style comes next,
// so it has to be set together with the look.
void modern_set(State& st, bool modern) {
  auto& f = st.forms.form17;
  const char* name = modern ? "Modern" : "Classic";
  f.pStyle.set_text(name);
  f.pStyle.item_index = f.pStyle.items.index_of(name);
  f.StringGrid1.font.color = modern ? core::RColor(70, 70, 155) : core::RColor(155, 70, 70);
  f.StringGrid1.color = modern ? core::RColor(195, 195, 255) : core::RColor(255, 195, 195);
  f.StringGrid1.tag = modern ? 1 : 0;  // the drawing style the other grids share
  for (gui::StringGrid* g : {&f.StringGrid2, &f.StringGrid3, &f.StringGrid4, &f.StringGrid5, &f.StringGridk, &f.StringGridc})
    g->tag = f.StringGrid1.tag;
}

// Changes the captions only when both match one of the two known pairs. fixed_layout reads Label3,
// so the new layout shows at the next h_set; nothing is redrawn here.
void kirikae(State& st) {
  auto& f = st.forms.form17;
  if (f.Label3.caption == "固" && f.Label4.caption == "定") {
    f.Label3.caption = "可";
    f.Label4.caption = "変";
  } else if (f.Label3.caption == "可" && f.Label4.caption == "変") {
    f.Label3.caption = "固";
    f.Label4.caption = "定";
  }
}

// Copies from the main window to this one and leaves Edit0 hidden. A pair is copied only if both
// boxes are visible, so a box that is out of use on either side keeps its text.
void Form1_edit_to_form17(State& st) {
  auto& f = st.forms.form17;
  f.Edit0.visible = false;
  const auto mine = window_edits(st);
  const auto main = main_edits(st);
  for (std::size_t k = 1; k <= 10; ++k)
    if (mine[k]->visible && main[k]->visible) mine[k]->set_text(main[k]->text());
}

// The opposite direction under the same visibility rule; unlike Form1_edit_to_form17 it shows
// Edit0 again at the end.
void edit_edit_17(State& st) {
  auto& f = st.forms.form17;
  f.Edit0.visible = false;
  const auto mine = window_edits(st);
  const auto main = main_edits(st);
  for (std::size_t k = 1; k <= 10; ++k)
    if (mine[k]->visible && main[k]->visible) main[k]->set_text(mine[k]->text());
  f.Edit0.visible = true;
}

void Teisi17Click(State& st) {
  // Any run or sweep stops, whatever the size of the model.
  teisiClick(st);
  st.view.men_sort_req = 1;
}

void Repeat_setClick(State& st) {
  auto& f = st.forms.form17;
  auto& f1 = st.forms.form1_params;
  // Repeat mode is tied to saving, so the switch does nothing while the save button is hidden.
  if (!f.save.visible) return;
  if (f1.k_set.checked) {
    f1.k_set.checked = false;
    f.Edit11.visible = false;
    f1.kpanel.visible = false;
  } else {
    f1.k_set.checked = true;
  }
  // k_set is already changed at this point, which matters because form17color and h_set both read
  // it for the button's colour and the layout.
  check_g5(st, 0);
  form17color(st);
  h_set(st);
}

void Panel4Click_17(State& st) {
  st.forms.form17.stay_on_top = !st.forms.form17.stay_on_top;
  form17color(st);
  st.slots.setting_changed = true;
}

void Panel6Click(State& st) {
  auto& f1 = st.forms.form1_menus;
  const bool tomo = f1.para_tomo.checked;
  // The two menu marks are kept opposite: after a click exactly one of para_tomo and para_nomi is
  // checked. They are set before panel26_set and form17color, the latter of which reads para_tomo.
  f1.para_tomo.checked = !tomo;
  f1.para_nomi.checked = tomo;
  panel26_set(st);
  form17color(st);
  // The view takes the room the window's mode leaves it.
  view::kakudai_Idou(st);
  st.slots.setting_changed = true;
}

void pStyleClick(State& st) { modern_set(st, st.forms.form17.pStyle.text() != "Modern"); }

// ---- undo and redo ----

void reset_history(State& st, bool disable_buttons) {
  auto& rec = st.param.para_rireki;
  // Row 200 is the header of the history: [1] holds the number of records and [2] the current
  // position. Clearing the two empties the history; the old records stay in the table but can no
  // longer be reached.
  rec[200][1] = rec[200][2] = 0;
  if (disable_buttons) st.forms.form17.cancel_1.enabled = st.forms.form17.cancel_2.enabled = false;
}

// Steps back for jpm -1 and forward for jpm 1. A record holds the new value in [0], the item in
// [1], the entry in [2] and the old value in [3]. With 3 records at position 3, an undo applies
// record 3's old value and moves to 2; a redo then moves to 3 first and applies the same record's
// new value.
void cancel_mp(State& st, int jpm) {
  auto& f = st.forms.form17;
  auto& f1 = st.forms.form1_para;
  auto& rec = st.param.para_rireki;
  const int count = int(std::lround(rec[200][1]));
  // Before any change there is nothing to step to.
  if (count < 1) return;
  // 1.
  if (jpm == 1) {
    if (rec[200][2] >= count) return;  // nothing left to redo
    // Redo moves on before the record is read and undo moves back only after it, so both
    // directions use the record of the change they cross.
    rec[200][2] += 1;
    f.cancel_2.bevel_outer = gui::bvLowered;
  } else {
    if (rec[200][2] < 1) return;  // nothing left to undo
    f.cancel_1.bevel_outer = gui::bvLowered;
  }
  // 2.
  core::WaitTime_2(st, -0.5);
  // 3.
  int h = int(std::lround(std::min(rec[200][2], 199.0)));
  // Records lie in rows 1 to 199, and the index is held within that range and the count, so the
  // header row 200 is never taken for a record.
  h = std::max(std::min(h, count), 1);
  const auto& record = rec[std::size_t(h)];
  const int row = int(std::lround(record[2])), item = int(std::lround(record[1]));
  // 4.-5. An undo puts back the value before the change, a redo the value it introduced.
  if (row >= 1 && row <= entries(st) && item >= 1 && item <= 10) {
    Combo_set2(st, row);
    f1.para_combo.item_index = row;
    // A hidden box changes no value; a shown one passes its text on to the main window's box
    // as typing into it would.
    gui::Edit* box = window_edits(st)[std::size_t(item)];
    // Combo_set2 has already selected the entry, so the box written here is the one for the
    // recorded item.
    const double value = jpm == 1 ? record[0] : record[3];
    if (box->visible) box->set_text(core::float_to_str(value));
    // 6.
    Combo_to_jyousuu(st);
  }
  // 7.
  st.view.kaiten_x_prev = -10000000.0;
  if (st.handlers.Kaiten) st.handlers.Kaiten(st);
  if (st.handlers.byouga_x) st.handlers.byouga_x(st);
  // Refills the grids once the value is in place, so that they show the result of the step.
  h_set(st);
  // 8.
  if (jpm == -1) rec[200][2] -= 1;
  // 9.
  f.cancel_1.visible = !(jpm == -1 && rec[200][2] < 1) && f.cancel_1.enabled;
  f.cancel_2.visible = !(jpm == 1 && rec[200][2] >= count);
  if (jpm == -1) f.cancel_2.visible = f.cancel_2.enabled = true;
  if (jpm == 1) f.cancel_1.visible = f.cancel_1.enabled = true;
  f.cancel_1.bevel_outer = f.cancel_2.bevel_outer = gui::bvRaised;
}

// ---- item groups ----

void set_koumoku(State& st, int i) {
  const bool en = st.english_ui;
  auto& names = st.param.Koumoku;
  std::string msg = en ? "Define Items as folows  " : "項目を設定しました　　";
  for (int k = 1; k <= 7; ++k) {
    // An empty item leaves the group's former name untouched, so a script can rename some groups
    // only.
    std::string t = st.script.script_items[std::size_t(k)];
    if (t.empty()) continue;
    // One surrounding pair of quotes is dropped. The size test keeps a lone quote from counting as
    // both ends. A text of just two quotes stores an empty name, for which koumoku_set falls back
    // to a numbered one.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    names[std::size_t(k)] = t;
  }
  for (int k = 1; k <= 7; ++k)
    msg += en ? " Item(" + std::to_string(k) + ")= " + names[std::size_t(k)] : "  項目" + std::to_string(k) + "= " + names[std::size_t(k)];
  // The names are kept, but the group tabs need a newer system.
  if (!st.app.vista) msg += en ? " Items cannot used at XP" : " 項目設定は、Vista以降でのみ利用可能です";
  script::Write_Message(st, i, msg);
}

void koumoku_set(State& st) {
  auto& tabs = st.forms.form17.koumoku;
  const bool en = st.english_ui;
  // The tabs are rebuilt from scratch, with the one for all entries first so that tab k is group
  // k. For three groups with the second unnamed, English shows ALL, the first name, Item-2 and the
  // third name.
  tabs.tabs.clear();
  tabs.tabs.add(en ? "ALL" : "全て");
  const int top = int(std::nearbyint(st.script.param_window.para_koumoku_num[0]));
  if (top > 1 && st.app.vista)
    for (int k = 1; k <= top && k <= 7; ++k) {
      const std::string& name = st.param.Koumoku[std::size_t(k)];
      tabs.tabs.add(!name.empty() ? name : (en ? "Item-" : "項目-") + std::to_string(k));
    }
  // Back to the tab for all entries, since the former index could point to another group or past
  // the end.
  tabs.tab_index = 0;
}

void koumokuChange(State& st) {
  auto& f = st.forms.form17;
  // The grids are refilled for the new tab before the selected row is used to choose the entry and
  // load the cell.
  h_set(st);
  Combo_set2(st, f.StringGrid1.row + 1);
  grid_pick(st, 2);
}

// ---- creation and events ----

void FormCreate_17(State& st) {
  auto& f = st.forms.form17;
  auto& f1 = st.forms.form1_panels;
  const bool en = st.english_ui;
  // The design's captions by language (the others are the window's table's).
  f.Teisi.caption = en ? "Stop" : "停止";
  // The build buttons read as the main window's in English; the save pair and the reader have
  // words of their own.
  const auto& main_build = st.forms.form1_build;
  f.Button1.caption = en ? main_build.Button1.caption : "形状作成";
  f.Button4.caption = en ? main_build.Button4.caption : "仮作成";
  f.Button8.caption = en ? main_build.Button8.caption : "値設定";
  f.save.caption = en ? "Save" : "名前つけ保存";
  f.uwagaki.caption = en ? "Rewrite" : "上書保存";
  f.Para_Read.caption = en ? "Read_Parameter" : "パラメータ読込";
  f.cancel_1.caption = en ? "Undo" : "戻す";
  f.Repeat_set.caption = en ? "Set Repeat" : "繰返設定";
  f.Panel6.caption = en ? "Draw to the Main Win." : "メイン画面にパラメータ表示";
  f.Panel7.caption = en ? "Delete" : "消去";
  f.Panel4.caption = en ? "Always Top" : "常にトップ";
  // The order is that of the increment modes 0, 1 and 2 (step, final value, total increase), so
  // entries must not be rearranged.
  f.ComboBox1.items.assign({"増分", "終了値", "総増分"});
  f.ComboBox1.item_index = 0;
  f.ComboBox1.set_text("増分");
  for (gui::ComboBox* c : {&f.ComboBox2, &f.ComboBox3, &f.ComboBox4}) {
    c->items.assign({"1", "2", "3", "4", "5"});
    c->item_index = 0;
    c->set_text("1");
  }
  f.edit16.set_text("派生デ-タ名");
  f.Edit14.set_text("基本デ-タ名");
  f.Edit15.set_text("パス");
  // 1.
  for (int k = 1; k <= 5; ++k) f.kai[std::size_t(k)] = 0;
  f.Edit12.visible = f.Edit13.visible = false;
  for (gui::Edit* e : {&f.Edit14, &f.Edit15, &f.edit16}) e->font.color = gui::clWhite;
  f.GPanel.left = 25;
  f.Panel4.visible = false;
  f.Edit0.left = 3;
  // 2. The progress panel: the pattern marks along the strip, the repeat marks at its right
  // end, the bars between them.
  f1.kpanel2.top = 2;
  f1.kpanel2.left = 2;
  for (int k = 1; k <= 5; ++k) {
    gui::Panel& mark = pattern_mark(st, k);
    // The marks start at 2, 20, 38, 56 and 74, so the last one ends at 92.
    mark.left = 2 + 18 * (k - 1);
    mark.width = 18;
  }
  const int repeat_left = right_edge(pattern_mark(st, 5)), repeat_right = right_edge(f1.kpanel2) - 4;
  for (int k = 1; k <= 5; ++k) {
    gui::Panel& r = repeat_mark(st, k);
    // The five repeat marks share one place from 92 to 4 pixels before the strip's end, and the
    // five bars share the 90 pixels from 2 up to it. Their visibility therefore has to tell the
    // patterns apart.
    r.left = repeat_left;
    r.width = std::max(repeat_right - repeat_left, 0);
    gui::ProgressBar& bar = *pattern_bar(st, k);
    bar.left = pattern_mark(st, 1).left;
    bar.width = std::max(repeat_mark(st, 1).left - bar.left, 0);
  }
  // 3.
  modern_set(st, false);
  // 4. The English window is sized for its longer words and the main window's buttons.
  if (en) {
    const auto& m1 = st.forms.form1_build.Button1;
    for (gui::Panel* b : {&f.Button1, &f.Button4, &f.Button8}) {
      // Picks the main window's button of the same role, so that a caption taken over from there
      // also gets a button of the same size.
      const gui::Panel& m = b == &f.Button1 ? m1 : b == &f.Button4 ? main_build.Button4 : main_build.Button8;
      b->height = m.height;
      b->width = m.width;
    }
    for (gui::Panel* p : {&f.save, &f.uwagaki, &f.Para_Read, &f.Panel4, &f.Panel6, &f.Panel7, &f.Repeat_set}) p->height = m1.height;
    f.Para_Read.width = 125;
    const int size = st.forms.form1_coords.Edit1.font.size;
    for (gui::Edit* e : {&f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5, &f.Edit6, &f.Edit7, &f.Edit0}) e->font.size = size;
    f.Button1.top = bottom(f.Edit1) + 1;
    f.uwagaki.width = 100;
    f.save.width = 70;
    f.Panel6.width = 180;
    f.Panel4.width = 100;
    f.Panel7.width = 60;
    f.StringGrid1.width = f.StringGridk.width = 300;
    f.StringGrid2.width = 295;
    f.StringGrid2.left = right(f.StringGrid1);
    f.GPanel.width = right(f.StringGrid2) + 5;
    const int frame_w = std::max(0, f.width - f.client_w);
    f.client_w = right(f.GPanel) + 2;
    f.width = f.client_w + frame_w;
    f.Edit0.width = 320;
  }
  // 5.
  f.Repeat_set.left = 8;
  // Comes after step 4 because the English layout moves Button1 down, and the row has to follow
  // it.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.Teisi, &f.Button4, &f.Button8, &f.save, &f.uwagaki, &f.Para_Read}) c->top = f.Button1.top;
  f.kinkyuu_panel_3.top = f.Edit1.top + 2;
  // 6.
  if (st.app.Qz_mode) {
    f.Button1.left = right(f.StringGrid2) - f.Button1.width;
  } else {
    f.Para_Read.left = right(f.StringGrid2) - f.Para_Read.width;
    f.Button1.left = f.Para_Read.left - f.Button1.width;
  }
  f.save.left = f.StringGrid1.left;
  f.uwagaki.left = right(f.save);
  // 7.
  f.StringGrid3.color = f.Edit8Z.color = core::RColor(255, 220, 255);
  f.StringGrid4.color = f.Edit9Z.color = f.ComboBox1.color = core::RColor(235, 240, 255);
  f.StringGrid5.color = f.Edit10Z.color = core::RColor(235, 255, 220);
}

void FormClose_17(State& st) {
  auto& f1 = st.forms.form1_menus;
  auto& f17 = st.forms.form17;
  // Leaves para_nashi as the one display mode checked. The marks have to be set before panel26_set
  // and the view update, which arrange the main window for the window's absence.
  f1.para_nashi.checked = true;
  f1.para_tomo.checked = false;
  f1.para_nomi.checked = false;
  panel26_set(st);
  f17.color = Close_color(st);
  f17.Panel5.color = f17.color;
  view::kakudai_Idou(st);
  core::WaitTime(st, 0.15);
}

// Called once to connect the window. The handlers hold a reference to st, so State has to outlive
// the form.
void attach_param_window(State& st) {
  auto& f = st.forms.form17;
  FormCreate_17(st);
  f.on_close = [&st] { FormClose_17(st); };
  f.Teisi.on_click = [&st] { Teisi17Click(st); };
  f.kinkyuu_panel_3.on_click = [&st] { kinkyuu_panel_4Click(st); };
  f.Repeat_set.on_click = [&st] { Repeat_setClick(st); };
  f.Panel4.on_click = [&st] { Panel4Click_17(st); };
  f.Panel6.on_click = [&st] { Panel6Click(st); };
  // Closing the window, as its close box does, puts the main window's display mode back.
  f.Panel7.on_click = [&st] { st.forms.form17.close(); };
  f.Para_Read.on_click = [&st] { read_para_click(st); };
  f.Panel3.on_click = [&st] { Panel3Click_17(st); };
  f.Panel1.on_click = [&st] { Panel1Click_17(st); };
  f.pStyle.on_click = [&st] { pStyleClick(st); };
  f.renzoku.on_click = [&st] { renzokuClick(st); };
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.Panel2, &f.Label3, &f.Label4}) c->on_click = [&st] { kirikae(st); };
  f.cancel_1.on_click = [&st] { cancel_mp(st, -1); };
  f.cancel_2.on_click = [&st] { cancel_mp(st, 1); };
  f.BitBtn2.on_click = [&st] { renzoku_hozon(st, false); };
  f.BitBtn3.on_click = [&st] { renzoku_hozon(st, true); };
  f.Panel10.on_click = [&st] { Panel10Click(st); };
  // The pattern chosen here decides which repeat settings h_set shows. The settings are then
  // checked twice, for the patterns of the run and for the chosen one, which need not be part of
  // the run.
  f.ComboBox2.on_click = [&st] {
    h_set(st);
    check_g5(st, 0);
    check_g5(st, std::clamp(st.forms.form17.ComboBox2.item_index + 1, 1, 5));
  };
  f.ComboBox3.on_click = f.ComboBox4.on_click = [&st] { check_g5(st, 0); };
  f.koumoku.on_change = [&st] { koumokuChange(st); };
  // The value boxes mirror into the main window's; a click opens the value edit.
  const auto mine = window_edits(st);
  const auto main = main_edits(st);
  for (std::size_t k = 1; k <= 10; ++k) {
    mine[k]->on_change = [&st, k] {
      const auto m = window_edits(st);
      const auto w = main_edits(st);
      // Boxes 1 to 5 are copied when the main window's box is visible, 6 to 10 when this window's
      // own box is. Comparing the texts first avoids writing an unchanged one.
      const bool copy = k <= 5 ? w[k]->visible : m[k]->visible;
      if (copy && w[k]->text() != m[k]->text()) w[k]->set_text(m[k]->text());
    };
    mine[k]->on_click = [&st, k] {
      auto& g = st.forms.form17.StringGrid2;
      g.col = int(k) - 1;
      if (window_edits(st)[k]->color == gui::clWhite) edit_click(st, g.row, int(k) - 1 + 100);
    };
    // A click on a main window box acts on this window's grid: the column comes from the box and
    // the row from the grid's present selection.
    main[k]->on_click = [&st, k] {
      auto& g = st.forms.form17.StringGrid2;
      g.col = int(k) - 1;
      if (main_edits(st)[k]->color == gui::clWhite) edit_click(st, g.row, int(k) - 1 + 100);
    };
  }
  // Grid clicks.
  auto key_of = [&st](int row) {
    auto& g = st.forms.form17.StringGrid1;
    return row >= 0 && row < g.row_count() ? g.cell(0, row) : std::string();
  };
  // The selected row is passed on to the neighbouring grids, so that name and value stay on one
  // line, before the entry is chosen with row + 1.
  f.StringGrid1.on_click = [&st, key_of] {
    auto& w = st.forms.form17;
    const int row = std::min(w.StringGrid1.row, w.StringGrid2.row_count());
    w.StringGridc.row = w.StringGrid2.row = row;
    w.Edit0.set_text(key_of(row));
    Combo_set2(st, row + 1);
  };
  f.StringGrid2.on_click = [&st, key_of] {
    auto& w = st.forms.form17;
    const int row = w.StringGrid2.row;
    w.StringGridc.row = w.StringGrid1.row = row;
    Combo_set2(st, row + 1);
    w.Edit0.set_text(key_of(row));
    grid_pick(st, 2);
    // Comes last, once the entry is selected and the cell loaded; the added 100 also sends the
    // value to the status bar.
    edit_click(st, row, w.StringGrid2.col + 100);
  };
  f.StringGridc.on_click = [&st, key_of] {
    auto& w = st.forms.form17;
    const int row = w.StringGridc.row;
    w.StringGrid1.row = row;
    Combo_set2(st, row + 1);
    w.Edit0.set_text(key_of(row));
    grid_pick(st, 2);
  };
  f.StringGridk.on_click = [&st] { grid_pick(st, 1); };
  // The numbers 3, 4 and 5 are those of RepeatQuantity, so a click on a repeat grid names the
  // quantity it shows; 1 and 2 stand for the basic and the current values.
  f.StringGrid3.on_click = [&st] { grid_pick(st, 3); };
  f.StringGrid4.on_click = [&st] { grid_pick(st, 4); };
  f.StringGrid5.on_click = [&st] { grid_pick(st, 5); };
  st.forms.form1_panels.Para_red.on_click = [&st] { Para_redClick(st); };
  st.forms.form1_panels.para_blue.on_click = [&st] { para_blueClick(st); };
}

}  // namespace ui
