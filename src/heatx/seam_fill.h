// The fills of the seam of a joined exchanger. Gap join: the band of strips bridging the pipe
// distance (extruded to solids under solid seam elements) and the gasket shells on the free
// faces at the body's lowest level. Direct join: the body shells completed up to the middle
// line and the frame patch of the body's lowest plane with its mirror. New nodes take numbers
// above the largest one, new elements follow the last. Each fill returns false, having added
// nothing more, when an addition would reach row ie_max or a number beyond the lookup.
#pragma once

#include <cstdint>

struct State;

namespace heatx {

// Gap band: j1..j2 the current seam numbers, j3..j4 the imported ones, kt1/kt2 the offsets to
// the upper seam rows, migi the side, xt unused, ymin the current model's lowest y (<= 0).
bool Aida_sakusei(State& st, std::int32_t j1, std::int32_t j2, std::int32_t j3, std::int32_t j4, std::int32_t kt1,
                  std::int32_t kt2, bool migi, double xt, double ymin);
// Gasket shells between the seam rows at x = xt1 and xt2 (pakkin_y2 unused).
bool pakkin_to_dou(State& st, double xt1, double xt2, double pakkin_y2);
// Body shells up to the middle line xt when they do not reach it.
bool refine_dou_fr(State& st, double xt);
// Body shells on the solid faces at height y1 between x1 and x2 in the z bands z1..z2, z3..z4.
bool add_dou_fr(State& st, double x1, double x2, double z1, double z2, double z3, double z4, double y1);
// Frame patch of the body's lowest plane at the middle line xk.
bool Dfr_shuusei(State& st, double xk);
// Body nodes at (xx, yy) below zz (zz < 0) or above zz (zz > 1) into column kx of the line
// lists, ordered along z; their count.
std::int32_t Select_Line_z(State& st, double xx, double yy, double zz, int kx);
std::int32_t count_num_Z(State& st, double xx, double yy, double zz);
// Smallest (m < 1) or largest coordinate kx over the corners of the elements of property |m|.
double mat_xyzmax(State& st, std::int32_t m, int kx);
// Mirrors the nodes from index nodm and the shells from index ne about the body's middle z.
bool Set_taishou(State& st, std::int32_t nodm, std::int32_t ne);

}  // namespace heatx
