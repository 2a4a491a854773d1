// The numbered fields of the settings file's two many-valued lines, one row each: line 1 (fields
// separated by commas) and line 18 (fields of four columns). A row names what the field holds,
// how its value is written (bounds, the fallback for a box without a number) and how the reader
// applies it, so that the writer and the reader cannot disagree about a field's place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct State;
namespace gui {
class ComboBox;
}

namespace ui {

struct SettingsField {
  int line;           // 1 or 18
  int field;          // counted from 1 on its line
  const char* holds;  // the value or control
  // The value written: value(st), or the fallback when it gives nothing (a box without a
  // number), held to lo..hi. A field written as text has `text` instead.
  std::int32_t lo, hi, fallback;
  std::optional<std::int32_t> (*value)(State& st);
  std::string (*text)(State& st);
  // The reader's use of the field's text; present: the line reaches the field. Nullptr: the
  // field is written for the file's form and not read back.
  void (*apply)(State& st, std::string_view text, bool present);
};

// The reader's choices in a combo: entry i (its text too when it exists), the last entry's
// index, and entry i only when the combo has it.
void pick(gui::ComboBox& c, int i);
int last_index(const gui::ComboBox& c);
void pick_if_entry(gui::ComboBox& c, int i);

// The rows of line 1 or 18, by field.
std::span<const SettingsField> settings_fields(int line);

// The text of line 1 (each field followed by a comma) or line 18 (four columns a field).
std::string settings_field_line(State& st, int line);
// Applies fields 4.. of line 1; f[k] is field k (f[0] unused).
void apply_line1_fields(State& st, const std::vector<std::string>& f);
// Applies the fields of line 18.
void apply_places_fields(State& st, std::string_view l);

}  // namespace ui
