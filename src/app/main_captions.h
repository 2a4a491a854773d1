// The main window's two dresses: the texts the form carries, the Japanese texts set over the
// English placeholders of a few controls, and the English captions, item texts, fonts and sizes.
#pragma once

struct State;
namespace gui {
class Control;
}

namespace app {

// The texts the main window's form carries (its Japanese dress and a few English placeholders).
void main_form_texts(State& st);
// Sets the language dress of the main window once at its creation, by english_ui.
void Eng_set(State& st);
// One caption, text or item text of a control, as the tables name it: item -1 is the caption of
// a panel, label, menu item or radio group and the text of an edit or combo box; item k the k-th
// entry of a combo's, list's or radio group's items (the list grows to hold it).
void set_dress_text(gui::Control& c, int item, const char* text);

}  // namespace app
