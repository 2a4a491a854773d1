// The six face colours, the face-page buttons, the attribute and mesh draw buttons and the set
// draw buttons of the main window: how each marks itself pressed or raised.
#pragma once

#include <cstdint>

struct State;

namespace ui {

void men_color_set(State& st);
void color_button_bevel(State& st, std::int32_t j);
void Pro_button_low(State& st, bool lower);
void Mesh_button_low(State& st, bool lower);
void mesh_set_up(State& st);
void men_color_hyouji_j(State& st, std::int32_t j);
void mesh_butClick(State& st);
void face_labelClick(State& st);
// The four "減" items of the selection panel menu: only the clicked one is checked.
void Pset_FMClick(State& st, int k);
// Face colours, fixed button colours and the handlers of these buttons.
void attach_face_buttons(State& st);

}  // namespace ui
