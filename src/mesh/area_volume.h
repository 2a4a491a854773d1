// Totals of element areas and volumes over a selection, for the script's area and volume values
// and the main window's area/volume panel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace mesh {

// Total area of face number f (in the solver's face numbering) over the solids flagged in
// elem_flag byte m, or of the flagged shells (f must then be 1); areas scaled by s^2. -1 after
// an error of line i (a shell with another face number, shells mixed with solids).
double solid_shell_menseki_all(State& st, std::int32_t i, std::int32_t m, std::int32_t f, double s);

// Total volume of the solids flagged in byte m scaled by s^3 (s > 0), or total area of the
// flagged shells scaled by s^2 (s < 0). -1 after an error of line i (an inverted solid, shells
// mixed with solids, solids with a negative scale, shells with a positive one).
double solid_taiseki_all(State& st, std::int32_t i, std::int32_t m, double s);

// What the elements flagged in byte mm are: 1 shells (with or without bars), 2 solids only,
// 3 solids mixed with shells or bars, 0 bars only or nothing.
std::int32_t shell_only_check(const State& st, std::int32_t mm);

// Value functions taiseki/volume_e and menseki/surface_e of line i: the total volume of the
// script-selected solids, or the total area of the selected shells or of one face of the selected
// solids; `expl` gets the explanation (empty when no area applies).
double volume_or_area(State& st, std::int32_t i, std::string_view k, std::string& expl);

}  // namespace mesh
