// Drawing settings of parameter items: the script command that attaches an annotation and an
// extraction rule (coordinate, attribute or number ranges) to a parameter of a change entry,
// and the draw buttons of the main window that select and show the part of the model it names.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace ui {

// The extraction code of an item text ("x-y" 12, "elem-real" 64, "material" 54); 0 when it
// names nothing. xyz: an "x", "y" or "z" token occurred.
std::int32_t extraction_code(const std::string& item, bool& xyz);
// The command line i (axis, general or set form).
void Set_Combo_zu(State& st, std::int32_t i);
void Set_Combo_zu2(State& st, std::int32_t i);
void Set_Combo_zu_NESET(State& st, std::int32_t i);
// The draw buttons and the drawing of the current item's setting.
void Para_redClick(State& st);
void para_blueClick(State& st);
void para_hani_byouga(State& st);

}  // namespace ui
