// The refresh of the main window that ends a load: the selection reset, everything selected
// and displayed, the model line of the information window and the emergency buttons hidden.
#pragma once

struct State;

namespace script {

void kekka_hyouji(State& st);

// Whether the face-number build of a run's end (or of a result load) is running: the attribute
// colouring that follows it builds the faces again from the same elements, so that the build may
// leave its hidden-face reduction owed for that one to take over.
bool run_end_face_build(const State& st);

}  // namespace script
