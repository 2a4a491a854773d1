// The start-up slot panel: the 30 slot buttons laid out compact or full, their colours in the
// scheme's pattern, the five designs and the captions of the slot menus.
#pragma once

#include <cstdint>

struct State;

namespace ui {

// Gaps, margins and bevel width of design 1..5.
struct SlotDesign {
  int X, Y, Z, T, E;
};
SlotDesign slot_design(int design);
// The design in force: design_combo's position plus one (1..5).
int current_design(const State& st);

void Macro_panel_size_set(State& st);
void Macro_panel_size_set_full(State& st);
void set_kidou_caption(State& st, std::int32_t k);
void kcolor_set(State& st);
std::int32_t set_design(State& st, std::int32_t i);
void Design_panelClick(State& st);
void design_comboClick(State& st);
void design_colorClick(State& st);

// Slides the slot panel away (k = 3) or in (k = 4) in 50 steps of 4 ms, keeping its bottom edge.
void kidou_apear(State& st, std::int32_t k);
// Places the panel toggle button above the slot panel (or the batch panel); k = -1 also sizes it.
void macro_panel_hyouji(State& st, std::int32_t k);
// The placement alone: the toggle button 12 pixels above the batch panel when it shows, else above
// the slot panel, and the emergency panel 35 above the button.
void macro_panel_place(State& st);
void BitBtn_KHYOUJI_1Click(State& st);
// Opens the size and drawing settings panel; place_settings_panel is the main window's routine
// that places and shows it.
void kidou_macClick(State& st, void (*place_settings_panel)(State&));
// Enables and colours the size boxes of the settings panel by the colour scheme.
void Size_panel_set(State& st);
// The emergency buttons: the stop (or the freeing of a window left busy), then the panel toggle
// button placed again when the slot panel is hidden.
void kinkyuu_panel_R1Click(State& st);

void attach_startup_panel(State& st);

}  // namespace ui
