// The positional settings file as tables. One table of lines (settings_lines.cpp) gives the kinds
// of line in file order, how many of each are written and read, and each kind's writer and reader
// side by side; one table of fields (settings_fields.cpp) gives, for every line made of numbered
// fields, what each field holds, how wide it is, its write bounds and fallback and how the reader
// applies it. The writer and the reader walk the same rows, so a field or line inserted in its
// row moves every later one on both sides at once: a line's number follows from the kinds before
// it, a field's columns and a line's length from the widths of its fields.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_state.h"

struct State;
namespace gui {
class ComboBox;
}

namespace ui {

// The kinds of line, in file order; some repeat (the schemes, the views, the start slots, ...).
enum class Line : std::uint8_t {
  general,          // counts, version and general settings, comma-ended fields
  colours,          // the current colour table
  schemes,          // the stored colour schemes
  places,           // window places and sizes, four columns each
  marks,            // mark sizes (checked for length only)
  flags,            // single-character flags
  choices,          // four drawing choices
  script_folder,    // folder of the current script
  picture_folder,   // folder of the last saved picture
  data_folder,      // folder of the last data file
  last_result,      // the last result file and the last model folder
  history_count,    // the count of the search history
  history,          // the search history, an entry a line
  view_counts,      // counts of the view lines and start-slot lines
  views,            // registered views with each slot's mark sizes and move step
  start_slots,      // each start-up slot's script and move step
  steps,            // display steps, view angles, two post-panel boxes
  labels,           // picture label places, drawing interval, clip rectangle
  row_counts,       // counts of the filter slots and the solver rows
  filter_slots,     // a filter slot a line
  solver_rows,      // two lines a solver row
  heat,             // heat-exchanger reals
  panel,            // solid and attribute choices, parameter window
  continuous_runs,  // each start-up slot's continuous-run scripts
};

// The counts a written file carries.
constexpr int kSchemeLines = 15;   // stored colour schemes
constexpr int kViewLines = 30;     // registered views
constexpr int kSlotLines = 30;     // start-up slots
constexpr int kSolverRows = 9;     // solver rows
constexpr int kHistoryCount = 10;  // the search history's count: entries 0..10
// The general line's fields from 4 on, and the layout calls after it, exist from this version on.
constexpr double kGeneralFieldsSince = 1.33373;

// What the reader knows of the file while it reads: the counts and version the file carries, so
// that later lines are read as the file was written.
struct SettingsReading {
  State& st;
  bool own = true;  // the own file: not the second instance's
  double version = 0;
  int colours = core::kColourEntries, schemes = kSchemeLines, views = kViewLines, slots = kSlotLines;
  int history = 0, filter_slots = 0, solver_rows = 0;
  std::size_t general_fields = 0;  // fields the general line held
  std::string pending{};           // the first line of a solver row until its second comes
};

// How an integer field is written.
enum class Digits : std::uint8_t {
  plain,  // as many digits as it needs
  col3,   // right-aligned in three columns
  col4,   // four columns, zero-padded
  pad,    // zero-padded to the field's width
};

struct SettingsField {
  Line line;
  int field;          // counted from 1 on its line
  const char* holds;  // the value or control
  // Characters of the value (0: the text up to the separator) and the text written after it. A
  // field is present when the line holds it up to the separator that closes it (its own, or the
  // next field's that has one).
  int width;
  const char* sep;
  Digits digits;
  // The value written: value(st), or the fallback when it gives nothing (a box without a
  // number), held to lo..hi. A field written as text has `text` instead.
  std::int32_t lo, hi, fallback;
  std::optional<std::int32_t> (*value)(State& st);
  std::string (*text)(State& st);
  // The reader's use of the field's text; nullptr: the field is written for the file's form and
  // not read back.
  void (*apply)(State& st, SettingsReading& r, std::string_view text, bool present);
  // Read only from files of this version on.
  double since = 0;
};

// The reader's choices in a combo: entry i (its text too when it exists), the last entry's
// index, and entry i only when the combo has it.
void pick(gui::ComboBox& c, int i);
int last_index(const gui::ComboBox& c);
void pick_if_entry(gui::ComboBox& c, int i);

// The field rows of a line, by field (empty for a line that is no row of fields).
std::span<const SettingsField> settings_fields(Line line);
// The text of a line of fields, as the writer puts it.
std::string settings_field_line(State& st, Line line);
// The length of a line of fields of fixed width, separators included.
std::size_t settings_field_width(Line line);
// Applies the fields of a line in field order.
void apply_settings_fields(SettingsReading& r, Line line, std::string_view l);

struct SettingsLine {
  Line line;
  const char* holds;
  // Lines of this kind written and read; nullptr: one.
  int (*written)(State& st);
  int (*read_count)(const SettingsReading& r);
  // Line k (from 1) of the kind as written; the reader's use of it, false where the file stops.
  std::string (*write)(State& st, int k);
  bool (*read)(SettingsReading& r, const std::string& l, int k);
  // Once every line of the kind is read.
  void (*after)(SettingsReading& r);
  // Read after the file has been judged; a missing line then ends the reading quietly.
  bool after_judgement = false;
};

// The kinds of line in file order.
std::span<const SettingsLine> settings_line_kinds();
// The kind of each line of a file written from the current state, in order.
std::vector<Line> settings_layout(State& st);

}  // namespace ui
