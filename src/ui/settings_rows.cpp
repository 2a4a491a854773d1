/*
 * Ties rows of the settings file to the controls and state behind them: a solver row to its radio
 * button, path box and noted path, a filter slot to five boxes of form4. The line writers and
 * readers in settings_lines.cpp call in with row numbers counted from 1. A filter slot travels as
 * one comma-separated text, joined and cut by a pair of functions here that must agree on the
 * order of the pieces. No state is kept here; everything lives in the State passed in.
 */
#include "ui/settings_rows.h"

#include <algorithm>
#include <array>

#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_view.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "view/zoom.h"

namespace ui {

namespace {

// Indexed in step with drawing_interval_items, so both must keep the same order and length.
constexpr std::int32_t kIntervals[11] = {5, 10, 20, 30, 40, 50, 100, 200, 500, 1000, 2000};

struct SlotBoxes {
  gui::ComboBox* item;
  gui::Edit *min, *max, *mid;
  gui::ComboBox* mode;
};

SlotBoxes slot_boxes(State& st, int q) {
  auto& f = st.forms.form4;
  switch (q) {
    case 1: return {&f.ComboBox_1, &f.Edit_min_1, &f.Edit_max_1, &f.Edit_mid_1, &f.smode_1};
    case 2: return {&f.ComboBox_2, &f.Edit_min_2, &f.Edit_max_2, &f.Edit_mid_2, &f.smode_2};
    case 3: return {&f.ComboBox_3, &f.edit_min_3, &f.edit_max_3, &f.Edit_mid_3, &f.smode_3};
    case 4: return {&f.ComboBox_4, &f.Edit_min_4, &f.Edit_max_4, &f.Edit_mid_4, &f.smode_4};
    case 5: return {&f.ComboBox_5, &f.Edit_min_5, &f.Edit_max_5, &f.edit_mid_5, &f.smode_5};
    default: return {&f.ComboBox_6, &f.edit_min_6, &f.Edit_max_6, &f.edit_mid_6, &f.smode_6};
  }
}

}  // namespace

// Row 3 has a null radio, so callers test it before use; a q outside 1..8 gives the Blue row.
SolverRow solver_row(State& st, int q) {
  auto& f = st.forms;
  switch (q) {
    case 1: return {&f.form1_solver.rsol_nei, &f.form1_solver.e_NEi};
    case 2: return {&f.form1_view.Rsol_Nis, &f.form1_solver.E_Nis};
    case 3: return {nullptr, &f.form1_solver.E_Spooles};
    case 4: return {&f.form1_solver.Rsol_Marc, &f.form1_solver.E_Marc};
    case 5: return {&f.form1_solver.Rsol_ABAQ, &f.form1_solver.E_ABAQ};
    case 6: return {&f.form1_solver.rsol_cal, &f.form1_solver.E_CAL};
    case 7: return {&f.form1_solver.Rsol_Front, &f.form1_solver.E_Front};
    case 8: return {&f.form1_solver.rsol_elf, &f.form1_solver.E_ELF};
    default: return {&f.form1_solver.Rsol_Blue, &f.form1_solver.E_Blue};
  }
}

// Returns a reference, so the reader assigns through it and the writer reads the same string.
std::string& solver_path_text(State& st, int q) {
  // Rows 1, 2 and 5 are the own programs the solver settings keep.
  if (q == 1) return st.solver.solver_path_hint;
  if (q == 2) return st.solver.nisa_path_hint;
  if (q == 5) return st.solver.abaqus_path_hint;
  return st.settings.solver_path_text[std::size_t(std::clamp(q, 0, 9))];
}

// With nothing selected, item_index -1 gives 0, which is raised to 1.
int filter_slot_count(State& st) { return std::clamp(st.forms.form1_filter.combo_sentaku_num.item_index + 1, 1, 6); }

std::string filter_slot_line(State& st, int q) {
  const SlotBoxes b = slot_boxes(st, q);
  return b.item->text() + "," + b.min->text() + "," + b.max->text() + "," + b.mid->text() + "," + b.mode->text();
}

void apply_filter_slot_line(State& st, int q, const std::string& line) {
  // Cut at the first four commas; the fifth piece runs to the end of the line.
  std::array<std::string, 5> piece;
  std::size_t from = 0;
  for (int k = 0; k < 5; ++k) {
    // A start past the end means no piece is left: "A,1,2" gives three pieces, then from is 6
    // against a size of 5.
    if (from > line.size()) break;
    const std::size_t comma = k < 4 ? line.find(',', from) : std::string::npos;
    piece[std::size_t(k)] = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    from = comma == std::string::npos ? line.size() + 1 : comma + 1;
  }
  for (auto& p : piece)
    if (p.empty()) p = " ";
  const SlotBoxes b = slot_boxes(st, q);
  b.item->set_text(piece[0]);
  b.min->set_text(piece[1]);
  b.max->set_text(piece[2]);
  b.mode->set_text(piece[4]);
}

std::int32_t drawing_interval(State& st) {
  // Stays 5 when no item is checked; if several are, the last one wins.
  std::int32_t n = 5;
  for (int k = 0; k < 11; ++k)
    if (st.forms.form1_menus.drawing_interval_items[k]->checked) n = kIntervals[k];
  return n;
}

void kankaku_set(State& st, std::int32_t k) { view::kankaku_set(st, k); }

}  // namespace ui
