// The PrePost button and item commands, the list test of the draw command and the readers of
// the button's input controls in expressions.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// What the PrePost commands keep for one PrePost run.
struct PrePostState {
  bool button_name_set = false;  // a button command ran in this PrePost run
};

// Button number 1..15 of the slot-6 script (a name like "Prepost_7.kzt"), else 0; for i > 0 a
// wrong name is reported.
std::int32_t Define_Post_Name_k_mfile(State& st, std::int32_t i, const std::string& name);

// The button command: caption of the running script's button.
void Define_button_f18(State& st, std::int32_t i);
// The item command: a text box or a choice list of the running script's button.
void Define_item_text_f18(State& st, std::int32_t i);

// The list test of the draw command: false, after its message, when list 2 of the running
// button is shown without list 1 (only in slot-6 mode).
bool item_check(State& st, std::int32_t i);

// The result of a reader that cannot determine its value.
inline constexpr double kItemUndefined = -123456789.0;

// Readers of the running button's controls in expressions: kk 1 or 2 the chosen position of a
// list (from 1, 0 for none), 11 or 12 its number of entries.
std::int32_t e_item_x1(State& st, std::int32_t i, std::int32_t kk);
// The chosen entry of list kk (1 or 2), evaluated.
double e_item_d1(State& st, std::int32_t i, std::int32_t kk);
// The text of text box kk (1 to 3), evaluated.
double e_text_x1(State& st, std::int32_t i, std::int32_t kk);
// The provisional-build state: the stop number (at least 1) in a provisional build, 0 in a full
// build, -1000 while the model is rebuilt for saving.
std::int32_t kari_settei(const State& st);

}  // namespace script
