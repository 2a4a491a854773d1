// Constraint codes: the directions a node-card template constrains, read from its text, and the
// directions a constraint code names. Shared by the card recording and the constraint marks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

// The constraint code a card-template line writes, 0 when none. The rules follow the solver
// (|solver_code|): NISA (up to 5) ",ux," / ",uy," / ",uz," in an "n_num" line; Abaqus (30),
// only while the latest keyword line was a boundary (abaqus_bound_flag = 1), a quote followed by
// ",j,k" in an "n_num" line; NEi Nastran (10..15) the same with j up to 321 and k from 0 in a
// line beginning with a quote and "spc". Blanks are ignored; the last match wins.
std::int32_t define_ux_buf(const std::string& buf, double solver_code, std::int32_t abaqus_bound_flag);

// ux_dir_flag: entry d - 1 is 1 when direction d (1..6) is among the lowest six decimal digits
// of the code.
std::array<std::uint8_t, 6> define_ux(std::int32_t nux);

}  // namespace core
