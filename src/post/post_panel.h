// The post-processing panel: its initial state, layout per result kind, the contour button and
// the guards that the step panel and the contour request use.
#pragma once

#include <cstdint>

struct State;

namespace post {

// Initial texts and lists of the panel's controls (at creation).
void FormCreate(State& st);
// Showing and closing the panel.
void FormShow(State& st);
void FormClose(State& st);
// Attaches the panel's handlers to its controls.
void attach_post_panel(State& st);

// Lays the panel out for result kind i.
void Pset(State& st, std::int32_t i);
// Step guard: true when no step panel is shown or its set button is pressed.
bool iter_ok_start(State& st);
// The step guard with its message.
bool iter_ok(State& st);
// The shell-body guard of the exchanger edition: false when the middle surface is chosen for a
// chosen shell-body element and the user declines to draw it.
bool real34_Fine(State& st);
// Contour button pressed (true) or raised (false).
void bunpu_on(State& st, bool b_on);
// The item combo at the panel's top edge with the surface and node/element combos below it.
void stack_item_combos(State& st);
// The same, with the item combo enabled: a result whose items are to be chosen (a heat result's
// layout disables it).
void offer_item_combo(State& st);
// Shows or hides the surface and node/element combos for the current item.
void men_del(State& st);
// The contour button and the item combo's change.
void b_buttonClick(State& st);
void post_koumoku_comboChange(State& st);

}  // namespace post
