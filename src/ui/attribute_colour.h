// Attribute colouring of the main picture (property, material or type number, node sharing,
// mesh boundary) and the colouring of the coordinate-display panels.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace ui {

// The attribute key of a text of the attribute combo: 1 property, 2 material, 3 type, 10 node
// sharing, 11 or 12 mesh boundary; 0 when the text names none.
std::int32_t attribute_key(const std::string& text, bool english);
// The key of the combo's text (at least 1), keeping the filter bar's value list in step.
std::int32_t define_kpr(State& st);
// The text the combo stands at: the item picked, or the text typed when it is none of the items.
std::string attribute_text(const State& st);
// Draws the model coloured by the chosen attribute.
void ipanel_push(State& st);
// The draw button: refuses the node kinds while the filter bar shows element surfaces.
void i_Panel_3Click(State& st);
void elf_panel_color_set(State& st);
// Colours the coordinate panels and buttons for the checked axis item (exactly one is left checked).
void zahyou_marc(State& st);

void attach_attribute_colour(State& st);

}  // namespace ui
