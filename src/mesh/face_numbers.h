// Face numbers of solid elements in the convention of the solver chosen in the main window's
// face-label box, and the face-number captions that go with it.
#pragma once

struct State;

namespace mesh {

// Fills the hexahedron, wedge, tetrahedron and pyramid face tables from the face-label box and
// switches the face captions between numbering from 1 and from 0 (Mentat) when that changes.
// An unknown solver leaves the tables as they are.
void face_no_set(State& st);

}  // namespace mesh
