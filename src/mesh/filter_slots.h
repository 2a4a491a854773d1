// Shared pieces of the filter bar's routines: the controls of one slot, the byte tests that
// recognise a kind by its caption, the mode table and the flag combination of the slot runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/widgets.h"

struct State;

namespace mesh {

// The controls of filter slot m (1..6).
struct SlotControls {
  gui::ComboBox* kind;
  gui::ComboBox* mode;
  gui::ComboBox* set;
  gui::Edit* min;
  gui::Edit* max;
  gui::Edit* mid;
  gui::ComboBox* elf_min;
  gui::ComboBox* elf_max;
  gui::Panel* panel;
  gui::BitButton* nsel_b;
  gui::BitButton* nsel_r;
  gui::BitButton* esel_r;
  gui::BitButton* esel_b;
  gui::CheckBox* check;
  gui::Panel* label;
};
SlotControls slot(State& st, std::int32_t m);

// Byte tests on a kind text (Shift-JIS bytes).
inline bool begins(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
inline bool ends(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
inline bool has(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }
// Whether p stands at byte position pos (1-based) of s.
inline bool at(std::string_view s, std::size_t pos, std::string_view p) {
  return pos >= 1 && s.size() >= pos - 1 + p.size() && s.substr(pos - 1, p.size()) == p;
}

// sel_mode from a mode caption by the mode table (each test overriding the earlier); a text
// that names no mode leaves `mode` as it was.
std::int32_t mode_from_text(const std::string& text, std::int32_t mode);

// The flag rule of the filter passes: 0 (and other modes from 0 up) the match; 1 match and
// old; 2 match or old; -1 old and not match; -2 (and below) not match.
bool filter_combine(std::int32_t mode, bool match, bool old);

// Per node index (1..node_count), whether axis kx (1..3) of the node, global or cylindrical,
// lies within the current coordinate range widened by the tolerance.
void node_in_range(State& st, std::int32_t kx, bool cyl, std::vector<std::uint8_t>& in);

}  // namespace mesh
