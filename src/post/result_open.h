// The result open dialog of the main window's result-read menu: a chosen CalculiX result file
// is loaded; the readers of the other solvers are not part of this build yet.
#pragma once

struct State;

namespace post {

// The result-read menu: asks for a result file and loads it.
void Dread_click(State& st);

}  // namespace post
