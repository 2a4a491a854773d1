// Bar elements drawn as thin eight-sided tubes: the octagon template and the tube built around
// one bar, whose cross-section points follow the nodes in node_xyz and whose eight faces take
// the bar's place in the face list.
#pragma once

#include <array>
#include <cstdint>

namespace core {

struct ModelTables;

// Rows 1..9 (row 0 unused): the corners of a regular octagon in the x-y plane, the ninth
// equal to the first.
using TubeTemplate = std::array<std::array<double, 3>, 10>;

// The template of radius largest_range / 10000 (largest_range: the largest of the x, y and z
// ranges of the nodes).
TubeTemplate Define_Barr_Moto(double largest_range);

// Builds the tube of the bar with node numbers n1 and n2 (both existing nodes): 18 ring points
// appended after node_count + barr_point_count, and the last face row (face_count, the bar's
// own) turned into eight tube faces. kakudai_scale is pixels per model unit; the tube stops two
// pixels short of each end (never shorter than 60 % of the bar). False, with nothing changed,
// when the node table or the face list has no room left for them.
bool Define_Barr(ModelTables& m, const TubeTemplate& tube, std::int32_t n1, std::int32_t n2,
                 double kakudai_scale, std::int32_t& barr_point_count);

}  // namespace core
