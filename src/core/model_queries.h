// Questions about the model tables that need no run state: coordinate extremes of the selected
// nodes, element centres and searches for the node nearest a point.
#pragma once

#include <cstdint>

#include "core/coord_convert.h"

namespace core {

struct ModelTables;

// A node row taking part in the selection extremes: selected by the script and numbered at or
// above the node selection base.
bool counted_node(const ModelTables& m, std::int32_t idx, std::int32_t base);

// Coordinate `axis` (1..3) of node row idx in system cs: global x, y, z, or r, theta, z when cs
// is cylindrical.
double node_coordinate(const ModelTables& m, std::int32_t idx, const coord_sys_rec& cs, int axis);

struct CoordExtent {
  double largest = -1e20;
  double smallest = 1e20;
  std::int32_t last = 0;  // the last counted row, 0 when no row counts
};

// Largest and smallest coordinate `axis` in system cs over the counted node rows.
CoordExtent coordinate_extent(const ModelTables& m, std::int32_t base, const coord_sys_rec& cs, int axis);

// Mean of coordinate `axis` (1..3) over the corner nodes of element row elem; a corner whose
// node has no row adds nothing but still counts. 0 for an axis or row out of range.
double element_centre(const ModelTables& m, std::int32_t elem, int axis);

constexpr std::int32_t kNoNodeFound = -1000000;

// Row of the node nearest (x, y, z) whose squared distance is below 100000 (the first row of
// equal ones), kNoNodeFound when none.
std::int32_t nearest_node(const ModelTables& m, double x, double y, double z);

// Row of the node nearest (r, theta, z) of the cylindrical system cs among those whose radius
// is within 1 of r, measured as squared arc length at radius r plus squared height difference
// (below 100000); kNoNodeFound when none.
std::int32_t nearest_node_cylindrical(const ModelTables& m, const coord_sys_rec& cs, double r, double theta,
                                      double z);

}  // namespace core
