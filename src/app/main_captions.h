// The main window's two dresses: the texts the form carries, the Japanese texts set over the
// English placeholders of a few controls, and the English captions, item texts, fonts and sizes.
#pragma once

#include <span>

struct State;
namespace gui {
class Control;
}

namespace app {

// A text of a control in one row: the control, the item (-1: its caption or text, k: the k-th
// entry of its list), the form's own text (set at creation in both dresses), the Japanese
// dress's and the English dress's (nullptr: that dress keeps the form's text).
struct DressText {
  const char* control;
  int item;
  const char *form, *ja, *en;
};
// The rows of the main window's dresses.
std::span<const DressText> dress_texts();

// The texts the main window's form carries (its Japanese dress and a few English placeholders).
void main_form_texts(State& st);
// Sets the language dress of the main window once at its creation, by english_ui.
void Eng_set(State& st);
// One caption, text or item text of a control, as the tables name it: item -1 is the caption of
// a panel, label, menu item or radio group and the text of an edit or combo box; item k the k-th
// entry of a combo's, list's or radio group's items (the list grows to hold it).
void set_dress_text(gui::Control& c, int item, const char* text);

}  // namespace app
