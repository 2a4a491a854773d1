// The cover commands: the division settings of covers (bunc), the R-cover of a selected arc and
// the angle cover of an outline with a corner, and the quadrilateral reversal that covers and
// surface elements apply to the rows they make.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// rcover_ij / 円筒カバー分割数 / Rカバー分割数: stores the division counts, core ratio and angle, arc
// division count and judging angle of later covers (line i).
void Set_ec_bunkatu(State& st, std::int32_t i);

// rcover / Rカバー: fills the arc of selected nodes with a cover of quadrilateral shells (line i).
void Set_R_Cover(State& st, std::int32_t i);

// 角カバー: fills an outline with a corner with a flat cover (line i).
void set_kaku_cover(State& st, std::int32_t i);

// Reverses the turning sense of element nele (slots 1..4 a b c d become b a d c) when kk is 4;
// any other kk leaves the row as it is.
void elem_Rev(State& st, std::int32_t nele, std::int32_t kk);

}  // namespace mesh
