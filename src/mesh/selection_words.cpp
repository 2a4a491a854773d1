/*
 * Recognises command words and array-element bounds in the script items, completing a missing
 * second bound in place.
 */
#include "mesh/selection_words.h"

#include "core/state.h"
#include "core/text_helpers.h"
#include "script/item_checks.h"
#include "script/script_state.h"

namespace mesh {

namespace {

bool is_array_bound(const std::string& text) {
  if (text.empty() || text.back() != ']') return false;
  const std::size_t open = text.rfind('[');
  if (open == std::string::npos) return false;
  // The text ends in "]", so the subtraction cannot wrap: "X[12]" gives 5 - 1 - 2 = 2, and "X[]"
  // gives 0 and is refused.
  const std::size_t len = text.size() - open - 2;
  return len >= 1 && len <= 3 && script::Intcheck(text.substr(open + 1, len));
}

}  // namespace

std::string lower(std::string_view s) { return core::lower_ascii(std::string(s)); }

bool is_one_of(std::string_view s, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (s == w) return true;
  return false;
}

bool uses_array_bounds(State& st) {
  auto& items = st.script.script_items;
  bool b3 = is_array_bound(items[3]);
  bool b4 = is_array_bound(items[4]);
  // Writes to the script line itself, so later readers of item 4 see the copied bound.
  if (b3 != b4 && items[4].empty()) {
    items[4] = items[3];
    b3 = b4 = true;
  }
  return b3 && b4;
}

}  // namespace mesh
