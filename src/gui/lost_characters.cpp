#include "gui/lost_characters.h"

#include <map>

#include "gui/widgets.h"

namespace gui {

namespace {

struct Note {
  std::string name, text;
};

// Keyed by address; the name guards against a later control at the same address.
std::map<const Control*, Note>& notes() {
  static std::map<const Control*, Note> m;
  return m;
}

}  // namespace

void note_lost_characters(const Control& c, const std::string& text) { notes()[&c] = {c.name(), text}; }

void clear_lost_characters(const Control& c) { notes().erase(&c); }

bool has_lost_characters(const Control& c, const std::string& current_text) {
  const auto it = notes().find(&c);
  return it != notes().end() && it->second.name == c.name() && it->second.text == current_text;
}

}  // namespace gui
