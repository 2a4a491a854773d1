// The deformed-shape controls of the post-processing panel: the two shape buttons and the
// displacement magnification.
#pragma once

struct State;

namespace post {

// Button looks and magnification only: deformed (true) or undeformed (false).
void Henkei_nb(State& st, bool hen);
// The same, then the picture is to be projected again with the new factor.
void Henkei(State& st, bool hen);
// The shape buttons and the magnification arrows.
void Panel1Click(State& st);
void Panel2Click(State& st);
void h_upClick(State& st);
void h_downClick(State& st);
// Displacement factor the view's projection applies per axis: the magnification while the
// panel is shown with the deformed shape pressed, else 0.
double deformed_view_factor(const State& st);

}  // namespace post
