// The controls behind the row-like parts of the settings file: the nine solver rows, the six
// filter slots and the drawing interval, shared by its writer and its reader.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace gui {
class RadioButton;
class Edit;
class ComboBox;
}  // namespace gui

namespace ui {

struct SolverRow {
  gui::RadioButton* radio;  // none for row 3
  gui::Edit* path;
};
// Solver row q (1..9).
SolverRow solver_row(State& st, int q);
// The path noted for the "Other" choice of row q (1..9).
std::string& solver_path_text(State& st, int q);

// Filter slots shown: the item index of combo_sentaku_num plus 1, held to 1..6.
int filter_slot_count(State& st);
// The five texts of filter slot q joined by commas.
std::string filter_slot_line(State& st, int q);
// Applies a filter-slot line: pieces 1, 2, 3 and 5 (an empty or missing piece is one blank).
void apply_filter_slot_line(State& st, int q, const std::string& line);

// The drawing interval: the largest ticked interval item, 5 when none is ticked.
std::int32_t drawing_interval(State& st);
// Ticks the interval item of k and unticks the others (none when k is no interval); the
// interval combo shows k.
void kankaku_set(State& st, std::int32_t k);

}  // namespace ui
