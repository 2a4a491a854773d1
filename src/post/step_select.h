// The step panel of the post-processing panel: makes the step chosen in the step list current,
// by copying its rows into the first row block or by having the reader read it again.
#pragma once

#include <cstdint>

struct State;

namespace post {

// The set button: makes the step chosen in Iter current. A text that is no whole number is
// refused with a message.
void Panel5Click(State& st);
// The step list was opened.
void IterClick(State& st);
// Releases the set button while a step panel is shown (the picture no longer shows a step).
void Iterb_reset(State& st);
// Set button pressed (true) or released (false).
void Iterb_on(State& st, bool b_on);

// Make step j current for one solver. A CalculiX step chosen on the step panel (chosen) is
// neither read again nor copied in the exchanger edition, which keeps the step it has.
void data_set_Iter_CalculiX(State& st, std::int32_t j, bool chosen = false);
void data_set_Iter_Nisa(State& st, std::int32_t j);
void data_set_Iter_vtk(State& st, std::int32_t j);

}  // namespace post
