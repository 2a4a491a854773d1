// The kinds of line of the positional settings file in file order, each with its writer and its
// reader side by side. A line of numbered fields writes and reads through its field rows
// (settings_fields.cpp); the others are lists (colours, views, slots, rows) or texts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/number_parse.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm11.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "mesh/filter_bar.h"
#include "script/script_state.h"
#include "ui/colour_dialog.h"
#include "ui/colour_scheme_apply.h"
#include "ui/sample_scripts.h"
#include "ui/settings_fields.h"
#include "ui/settings_format.h"
#include "ui/settings_rows.h"
#include "ui/startup_slots.h"
#include "view/picture_state.h"
#include "solver/solver_paths.h"

namespace ui {

namespace {

// A text of one line: line breaks inside a value would shift every line after it.
std::string one_line(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

// A line of numbered fields: written from its rows, read through them once `fits` accepts it.
template <Line L>
std::string write_fields(State& st, int) {
  return settings_field_line(st, L);
}
template <Line L>
bool read_fields(SettingsReading& r, const std::string& l, int) {
  apply_settings_fields(r, L, l);
  return true;
}

// --- the general line: the counts of the colour lines, the version and the general settings.
bool read_general(SettingsReading& r, const std::string& l, int) {
  const auto commas = std::count(l.begin(), l.end(), ',');
  if (l.size() < 50 || l.size() > 249 || commas < 35 || commas > 40) return false;
  r.general_fields = std::size_t(commas);
  apply_settings_fields(r, Line::general, l);
  return true;
}
void after_general(SettingsReading& r) {
  // The start-up panel buttons and the parameter window are laid out again for the new widths.
  if (r.version < kGeneralFieldsSince || r.general_fields < 14) return;
  core::call(r.st, r.st.settings.slots.Bsize_set, -1);
  core::call(r.st, r.st.settings.slots.panel_init_temp);
  core::call(r.st, r.st.settings.slots.size_set_17);
}

// --- colours: three columns an entry; a field without a whole number repeats the one before.
std::int32_t colour_field(std::string_view f, std::int32_t previous) {
  if (auto v = whole_value(f)) return std::clamp(*v, 1, 255);
  return previous;
}
std::string write_colours(State& st, int) {
  const auto& s = st.settings;
  std::string line;
  for (int k = 1; k <= core::kColourEntries; ++k) line += three_col(s.color_tbl[std::size_t(k)]);
  return line + std::to_string(s.color_tbl[0]);
}
bool read_colours(SettingsReading& r, const std::string& l, int) {
  State& st = r.st;
  auto& s = st.settings;
  if (l.size() < std::size_t(3 * r.colours + 1)) return false;
  std::int32_t previous = 255;
  for (int k = 1; k <= r.colours; ++k) {
    previous = colour_field(cols(l, std::size_t(3 * k - 2), 3), previous);
    s.color_tbl[std::size_t(k)] = previous;
  }
  if (auto v = int_value(std::string_view(l).substr(std::size_t(3 * r.colours)))) {
    const int theme = std::clamp(*v, 0, core::kThemes - 1);
    s.color_tbl[0] = theme;
    show_theme_item(st, theme);
    st.forms.form3.color_ListBox.item_index = theme;
  }
  return true;
}

// --- stored schemes: entries 13 on of each scheme; a line of another length is passed over.
constexpr int kFirstSchemeEntry = 13;
std::string write_scheme(State& st, int q) {
  std::string line;
  for (int v = kFirstSchemeEntry; v <= core::kColourEntries; ++v)
    line += three_col(st.settings.color_scheme_rows[std::size_t(v)][std::size_t(q)]);
  return line;
}
bool read_scheme(SettingsReading& r, const std::string& l, int q) {
  const int entries = r.colours - kFirstSchemeEntry + 1;
  if (entries <= 0 || l.size() != std::size_t(3 * entries)) return true;
  std::int32_t previous = 255;
  for (int j = 0; j < entries; ++j) {
    previous = colour_field(cols(l, std::size_t(3 * j + 1), 3), previous);
    r.st.settings.color_scheme_rows[std::size_t(kFirstSchemeEntry + j)][std::size_t(q)] = previous;
  }
  return true;
}
void after_schemes(SettingsReading& r) { c_set(r.st); }

// --- places.
bool read_places(SettingsReading& r, const std::string& l, int) {
  if (l.size() < 60) return false;
  apply_settings_fields(r, Line::places, l);
  return true;
}
void after_places(SettingsReading& r) {
  auto& fs = r.st.forms;
  // The post-processing panel sits under the view window; the script window is laid out again.
  fs.form11.left = fs.form7.left;
  fs.form11.top = fs.form7.top + fs.form7.height;
  core::call(r.st, r.st.settings.slots.F2_Resize, -1);
  core::call(r.st, r.st.settings.slots.F2_Resize, 1);
}

// --- mark sizes: only the length is read back.
bool read_marks(SettingsReading&, const std::string& l, int) { return l.size() == settings_field_width(Line::marks); }

// --- flags: a line too short to hold them is passed over; the drawing choices decide again.
bool read_flags(SettingsReading& r, const std::string& l, int) {
  if (l.size() >= 6) apply_settings_fields(r, Line::flags, l);
  auto& m = r.st.forms.form1_menus;
  m.nbyouga.checked = m.tbyouga.checked = m.fbyouga.checked = false;
  return true;
}
void after_choices(SettingsReading& r) { core::call(r.st, r.st.settings.slots.idou_byouga_set); }

// --- folders and the last result file, read back unchanged.
std::string write_last_result(State& st, int) {
  std::string last = one_line(st.post.last_result_file);
  if (st.settings.Dname_last.size() >= 4) last += "-_-" + one_line(st.settings.Dname_last);
  return last;
}
bool read_last_result(SettingsReading& r, const std::string& l, int) {
  const auto sep = l.find("-_-");
  r.st.post.last_result_file = l.substr(0, sep);
  if (sep != std::string::npos) r.st.settings.Dname_last = l.substr(sep + 3);
  return true;
}

// --- the search history: its count, then entries 0..count.
bool read_history_count(SettingsReading& r, const std::string& l, int) {
  r.history = std::clamp(whole_value(l).value_or(0), 0, 12);
  return true;
}
std::string write_history(State& st, int k) {
  const auto& history = st.forms.form2.kensaku_combo_2.items;
  const std::size_t i = std::size_t(k - 1);
  return i < history.size() ? one_line(history[i]) : "";
}
bool read_history(SettingsReading& r, const std::string& l, int k) {
  auto& history = r.st.forms.form2.kensaku_combo_2.items;
  while (history.count() < k) history.add("");
  history.set(std::size_t(k - 1), l.empty() ? " " : l);
  return true;
}

// --- counts of the view and start-slot lines, two characters and a comma each.
std::string write_view_counts(State&, int) { return int_to_buf(kViewLines, 2) + "," + int_to_buf(kSlotLines, 2) + ","; }
bool read_view_counts(SettingsReading& r, const std::string& l, int) {
  r.views = std::clamp(whole_value(cols(l, 1, 2)).value_or(0), 0, kViewLines);
  r.slots = std::clamp(whole_value(cols(l, 4, 2)).value_or(0), 0, kSlotLines);
  return true;
}

// --- views: six values zero-padded to 8, the slot's five mark sizes and its move step as
// ten-column reals, each followed by a comma.
constexpr int kViewValues = 6, kViewValueWidth = 8, kViewMarks = 5, kRealWidth = 10;
constexpr std::size_t kViewMarksFrom = kViewValues * (kViewValueWidth + 1) + 1;
constexpr std::size_t kViewStepFrom = kViewMarksFrom + kViewMarks * (kRealWidth + 1);
constexpr std::size_t kViewLength = kViewStepFrom + kRealWidth;
std::string write_view(State& st, int t) {
  const auto& row = st.picture.view_table[std::size_t(t)];
  std::string line;
  for (int j = 1; j <= kViewValues; ++j) line += int_to_buf(std::clamp(row[std::size_t(j)], -9999999, 9999999), kViewValueWidth) + ",";
  for (int j = 1; j <= kViewMarks; ++j) line += real10(st.slots.kidou_step_tbl[std::size_t(j)][std::size_t(t)]) + ",";
  return line + real10(st.slots.kidou_step_tbl[0][std::size_t(t)]) + ",";
}
bool read_view(SettingsReading& r, const std::string& l, int t) {
  State& st = r.st;
  for (int j = 1; j <= kViewValues; ++j)
    if (auto v = whole_value(cols(l, std::size_t((kViewValueWidth + 1) * (j - 1) + 1), kViewValueWidth)))
      st.picture.view_table[std::size_t(t)][std::size_t(j)] = std::clamp(*v, -9999999, 9999999);
  // The slot's own values only from the own file and a line that holds them.
  if (!r.own || l.size() < kViewLength) return true;
  for (int j = 1; j <= kViewMarks; ++j)
    if (auto v = real_value(cols(l, kViewMarksFrom + std::size_t((kRealWidth + 1) * (j - 1)), kRealWidth)); v && *v > 0)
      st.slots.kidou_step_tbl[std::size_t(j)][std::size_t(t)] = *v;
  if (auto v = real_value(cols(l, kViewStepFrom, kRealWidth))) st.slots.kidou_step_tbl[0][std::size_t(t)] = *v;
  return true;
}

// --- start slots: the script, a comma, the move step and a comma.
bool ends_kzt(const std::string& name) {
  return name.size() >= 3 && core::lower_ascii(name.substr(name.size() - 3)) == "kzt";
}
std::string write_slot(State& st, int v) {
  return one_line(st.slots.kidou_file[std::size_t(v)]) + "," + real10(st.slots.kidou_step_tbl[0][std::size_t(v)]) + ",";
}
bool read_slot(SettingsReading& r, const std::string& l, int v) {
  State& st = r.st;
  std::string name = l;
  double step = 0;
  const std::size_t n = l.size();
  const std::size_t tail = kRealWidth + 2;
  if (r.version > 1.37685 && n >= tail && l[n - tail] == ',' && l[n - 1] == ',') {
    name = l.substr(0, n - tail);
    double x = 0;
    if (core::parse_field(std::string_view(l).substr(n - tail + 1, kRealWidth), x) && std::isfinite(x)) step = x;
  }
  if (!r.own || !ends_kzt(name)) return true;
  st.slots.kidou_file[std::size_t(v)] = name;
  if (step != 0) st.slots.kidou_step_tbl[0][std::size_t(v)] = step;
  return true;
}

// --- display steps (own file only) and label places: lines of their exact length.
bool read_steps(SettingsReading& r, const std::string& l, int) {
  if (l.size() != settings_field_width(Line::steps)) return false;
  if (r.own) apply_settings_fields(r, Line::steps, l);
  return true;
}
bool read_labels(SettingsReading& r, const std::string& l, int) {
  if (l.size() != settings_field_width(Line::labels)) return false;
  apply_settings_fields(r, Line::labels, l);
  return true;
}
void after_labels(SettingsReading& r) {
  // The crop's size follows its corners.
  auto& c = r.st.picture.clip_rect;
  c[4] = c[2] - c[0];
  c[5] = c[3] - c[1];
}

// --- the counts of the filter slots and solver rows.
bool read_row_counts(SettingsReading& r, const std::string& l, int) {
  if (l.size() < 8) return false;
  r.filter_slots = r.solver_rows = 0;
  apply_settings_fields(r, Line::row_counts, l);
  r.filter_slots = std::clamp(r.filter_slots, 0, 6);
  r.solver_rows = std::clamp(r.solver_rows, 0, kSolverRows);
  r.st.solver.solver_choice[0] = r.solver_rows;
  return true;
}
bool read_filter_slot(SettingsReading& r, const std::string& l, int q) {
  apply_filter_slot_line(r.st, q, l);
  return true;
}

// --- solver rows, two lines each: the check, the choice and the path box; the noted path.
std::string write_solver_line(State& st, int k) {
  const int q = (k + 1) / 2;
  if (k % 2 == 0) return one_line(solver_path_text(st, q));
  const SolverRow& row = solver_row(st, q);
  const bool checked = row.radio && row.radio->checked();
  return (checked ? "1" : "0") + int_to_buf(st.solver.solver_choice[std::size_t(q)], 2) + one_line(row.path->text());
}
bool read_solver_line(SettingsReading& r, const std::string& l, int k) {
  if (k % 2 == 1) {
    r.pending = l;
    return true;
  }
  State& st = r.st;
  const int q = k / 2;
  const std::string& first = r.pending;
  const SolverRow row = solver_row(st, q);
  if (!first.empty() && first[0] == '1' && row.radio) {
    // The checked row is the chosen solver, which the panel's buttons show (row 3, the second
    // CalculiX program, has no button of its own).
    using core::SolverRadio;
    static constexpr SolverRadio kRowSolver[10] = {SolverRadio::nis,  SolverRadio::nei,   SolverRadio::nis,
                                                   SolverRadio::nis,  SolverRadio::marc,  SolverRadio::abaq,
                                                   SolverRadio::cal,  SolverRadio::front, SolverRadio::elf,
                                                   SolverRadio::blue};
    st.solver.radio = kRowSolver[std::size_t(std::clamp(q, 0, 9))];
    row.radio->set_checked(true);
  }
  if (auto v = int_value(cols(first, 2, 2))) st.solver.solver_choice[std::size_t(q)] = *v;
  if (first.size() >= 5) {
    // Every path box is restored, the Marc row's too.
    row.path->set_text(first.substr(3));
    if (st.solver.solver_choice[std::size_t(q)] == 90) solver_path_text(st, q) = first.substr(3);
  }
  if (l.size() >= 4) solver_path_text(st, q) = l;
  return true;
}
void after_solver_rows(SettingsReading& r) {
  solver::solve_set_b(r.st);
  if (r.st.handlers.solve_color_set) r.st.handlers.solve_color_set(r.st);
  if (r.filter_slots >= 1) mesh::Panel_set(r.st, r.filter_slots);
}

// --- heat-exchanger reals: a line of another length is passed over.
bool read_heat(SettingsReading& r, const std::string& l, int) {
  if (l.size() != settings_field_width(Line::heat)) return true;
  apply_settings_fields(r, Line::heat, l);
  r.st.output_plan.title.stress_ldcase_value = 0;
  return true;
}

// --- the panel line: stops without its first two commas.
bool read_panel(SettingsReading& r, const std::string& l, int) {
  if (l.size() < 4 || l[1] != ',' || l[3] != ',') return false;
  apply_settings_fields(r, Line::panel, l);
  return true;
}

// --- continuous-run scripts: the two scripts of a slot, each followed by "_$$_".
std::string write_runs(State& st, int v) {
  const auto& sub = st.slots.kidou_sub_file[std::size_t(v)];
  return one_line(sub[1]) + "_$$_" + one_line(sub[2]) + "_$$_";
}
bool read_runs(SettingsReading& r, const std::string& l, int v) {
  set_sub_file(r.st, v, l);
  return true;
}

int one(State&) { return 1; }
template <int N>
int fixed(State&) {
  return N;
}

// The file, line kind by line kind.
const SettingsLine kLines[] = {
    {Line::general, "counts, version and general settings", nullptr, nullptr, write_fields<Line::general>, read_general, after_general},
    {Line::colours, "the current colour table and scheme index", nullptr, nullptr, write_colours, read_colours, nullptr},
    {Line::schemes, "the stored colour schemes, entries 13 on", fixed<kSchemeLines>, [](const SettingsReading& r) { return r.schemes; },
     write_scheme, read_scheme, after_schemes},
    {Line::places, "window places and sizes", nullptr, nullptr, write_fields<Line::places>, read_places, after_places},
    {Line::marks, "mark sizes of the axis dialog", nullptr, nullptr, write_fields<Line::marks>, read_marks, nullptr},
    {Line::flags, "flags", nullptr, nullptr, write_fields<Line::flags>, read_flags, nullptr},
    {Line::choices, "drawing choices", nullptr, nullptr, write_fields<Line::choices>, read_fields<Line::choices>, after_choices},
    {Line::script_folder, "folder of the current script (macro_path)", nullptr, nullptr,
     [](State& st, int) { return one_line(st.script.run.macro_path); },
     [](SettingsReading& r, const std::string& l, int) { return r.st.script.run.macro_path = l, true; }, nullptr},
    {Line::picture_folder, "folder of the last saved picture", nullptr, nullptr,
     [](State& st, int) { return one_line(st.picture.image_save_folder); },
     [](SettingsReading& r, const std::string& l, int) { return r.st.picture.image_save_folder = l, true; }, nullptr},
    {Line::data_folder, "folder of the last data file", nullptr, nullptr, [](State& st, int) { return one_line(st.app.data_path); },
     [](SettingsReading& r, const std::string& l, int) { return r.st.app.data_path = l, true; }, nullptr},
    {Line::last_result, "last result file -_- last model folder", nullptr, nullptr, write_last_result, read_last_result, nullptr},
    {Line::history_count, "count of the search history", nullptr, nullptr, [](State&, int) { return std::to_string(kHistoryCount); },
     read_history_count, nullptr},
    {Line::history, "search history entries", fixed<kHistoryCount + 1>, [](const SettingsReading& r) { return r.history + 1; }, write_history,
     read_history, nullptr},
    {Line::view_counts, "counts of the view and start-slot lines", nullptr, nullptr, write_view_counts, read_view_counts, nullptr},
    {Line::views, "registered views, each slot's mark sizes and move step", fixed<kViewLines>,
     [](const SettingsReading& r) { return r.views; }, write_view, read_view, nullptr},
    {Line::start_slots, "start-up slot scripts and move steps", fixed<kSlotLines>, [](const SettingsReading& r) { return r.slots; },
     write_slot, read_slot, nullptr},
    {Line::steps, "display steps and view angles", nullptr, nullptr, write_fields<Line::steps>, read_steps, nullptr},
    {Line::labels, "label places, drawing interval, clip rectangle", nullptr, nullptr, write_fields<Line::labels>, read_labels, after_labels},
    {Line::row_counts, "counts of the filter slots and solver rows", nullptr, nullptr, write_fields<Line::row_counts>, read_row_counts,
     nullptr},
    {Line::filter_slots, "filter slots", filter_slot_count, [](const SettingsReading& r) { return r.filter_slots; },
     [](State& st, int q) { return filter_slot_line(st, q); }, read_filter_slot, nullptr},
    {Line::solver_rows, "solver rows, two lines each", fixed<2 * kSolverRows>, [](const SettingsReading& r) { return 2 * r.solver_rows; },
     write_solver_line, read_solver_line, after_solver_rows},
    {Line::heat, "heat-exchanger reals", nullptr, nullptr, write_fields<Line::heat>, read_heat, nullptr},
    {Line::panel, "solid and attribute choices, parameter window", nullptr, nullptr, write_fields<Line::panel>, read_panel, nullptr},
    {Line::continuous_runs, "continuous-run scripts of the start-up slots", fixed<kSlotLines>,
     [](const SettingsReading& r) { return r.own && r.version >= 1.38986 ? kSlotLines : 0; }, write_runs, read_runs, nullptr, true},
};

}  // namespace

std::span<const SettingsLine> settings_line_kinds() { return kLines; }

std::vector<Line> settings_layout(State& st) {
  std::vector<Line> out;
  for (const SettingsLine& kind : kLines) out.insert(out.end(), std::size_t(kind.written ? kind.written(st) : one(st)), kind.line);
  return out;
}

}  // namespace ui
