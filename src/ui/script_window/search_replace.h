// Search and replace in the script text: one search step down or up from the current line, the
// search buttons with their history and restart, the replace button's offer, and replace-all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;
namespace gui {
class ComboBox;
}

namespace ui {

// Upper limit of the script text that a replace may produce (bytes, with line breaks).
constexpr std::size_t kReplaceMaxBytes = 100u * 1024 * 1024;

// Puts s at the top of a search history of twelve items (the oldest dropped) unless one of
// them holds it already; the combo's text becomes s. True when s was added.
bool push_search_history(gui::ComboBox& combo, const std::string& s);
// The refusal of a search text that came with characters CP932 cannot hold.
std::string lost_search_text_message(const State& st);

void Search_DOWN(State& st);
void Search_UP(State& st);
void ken_b2Click(State& st);
void ken_b1Click(State& st);
void tikan_visible(State& st);
void Replace_bClick(State& st);
void Replace_ALL(State& st);

// Replaces every s by r in lines (from column c0 on in each line, lines shorter than two
// characters skipped, the search going on after the inserted text). Returns the number of
// replacements and the last changed line (-1 for none); false in `fits` when the text would grow
// past max_bytes, and then lines are left as they were.
struct ReplaceCount {
  std::int64_t n = 0;
  std::int32_t last_line = -1;
  bool fits = true;
};
ReplaceCount replace_all_lines(std::vector<std::string>& lines, const std::string& s, const std::string& r, std::int32_t c0,
                               std::size_t max_bytes = kReplaceMaxBytes);

}  // namespace ui
