// Nearest node and element selections: the nodes nearest to a point into the node selection
// (optionally moved onto it) and the elements whose corner centre is nearest to a point.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// A coordinate given as this value counts as not given.
constexpr double kUndefinedCoord = -123456789.0;

// The kmax nodes nearest to (xx, yy, zz) (kmax -1: the nearest and every node in its plane on
// the compared axis) combined into the node selection by code am; idou 1 moves them onto the
// point. Every refusal comes before any flag or coordinate changes.
void setten_sel_Near_Nsel(State& st, std::int32_t i, std::int32_t am, std::int32_t kmax, std::int32_t idou,
                          double xx, double yy, double zz);

// The jun_ban-th node nearest to (x, y, z) for mode amb (101..104 every node, 111..114 the
// script-selected ones; units digit 1..3 along that axis, 4 in space; 118 the selected nodes by
// angle from 0 to 120 degrees; plus 1000..4000 for the side of the point along the axis);
// -123456789 in a coordinate leaves that axis out. Three axes are compared in space, one axis in
// the current system. Returns its number, or with idou 1000 its coordinate along the first axis;
// idou 1 moves it onto the point, 10, -10 and -1 every node on its plane across the axis
// (counted in sel_counters[2]), 7 the nearest onto the line through the second nearest and
// itself. 0 after a refusal.
double setten_sel_near(State& st, std::int32_t i, std::int32_t amb, std::int32_t idou, std::int32_t jun_ban,
                       double x, double y, double z);

// The element whose corner centre is nearest to the point (and the kosu nearest when kosu >= 2)
// combined into the element selection by code am; returns the nearest element's index, 0 when
// none.
std::int32_t elem_sel_near(State& st, std::int32_t i, std::int32_t am, std::int32_t kosu, double xx, double yy,
                           double zz);

// The point of a nearest form of line i into xyz_work[1..3]: items 3 to 5 when item 2 ends in
// "near", else only item 3, 4 or 5 for "nearx", "neary", "nearz" and the other two undefined.
// False when an item does not evaluate.
bool read_near_point(State& st, std::int32_t i, const std::string& item2);

// Index of the element that elem_sel_near would take for code am, 0 when none (no message).
std::int32_t elem_near_found(State& st, std::int32_t am, double xx, double yy, double zz);

}  // namespace mesh
