// Front and back pairing of the faces of the drawing: two faces of the face list that lie on the
// same corners (the two sides of a face shared by two elements) are recorded as partners, and
// the main window's area/volume choice is offered.
#pragma once

struct State;

namespace mesh {

// Over the face list as the drawing built it (face_list rows 1..face_count, corners as node
// indices, a negative colour key for a face of a solid) and the projected depths of the nodes:
// sorts the faces by depth, writes each face's partner (or 0) into the last field of its row,
// and fills the area/volume choice ("Volume" only when a solid face is drawn).
void men_ura_omo_taiou(State& st);

// The volume offer of a drawing that shows faces of solids (solids_drawn): the face-number panel
// face_p (its visibility records the offer), the solid-direction panel mesh_h for a magnetic-field
// result, and the area/volume choice. In the heat-exchanger edition only a model whose first
// script file names "SUS" keeps the offer.
void offer_volume(State& st, bool solids_drawn);

}  // namespace mesh
