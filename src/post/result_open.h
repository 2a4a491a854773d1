// The result open dialogs of the main window's result menus: the chosen file is loaded
// through the one result load, then the menus and emergency-stop buttons are restored.
#pragma once

#include <cstdint>

struct State;

namespace post {

// The result menu item Dread.
void DreadClick(State& st);
// The result open dialog; k10 = 70 first chooses OpenFOAM results.
void Dread_click_1(State& st, std::int32_t k10);
// The second result menu item Dread_2 (the other solver of a heat-exchanger chain).
void Dread_2Click(State& st);

// What follows a load or a cancel of these dialogs and of a batch row: the post panel's step
// buttons, the counts, and the design-data menus when design data belong to the result.
void after_result_load(State& st, bool design_data);

}  // namespace post
