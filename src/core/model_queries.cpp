/*
 * Answers coordinate questions by plain scans over the model tables, which it leaves unchanged.
 * The extent scan filters rows with the selection test and reads each coordinate through the given
 * system, while the two nearest-node searches look at every row in use, selected or not.
 */
#include "core/model_queries.h"

#include <algorithm>
#include <cmath>

#include "core/element_kinds.h"
#include "core/model_tables.h"

namespace core {

bool counted_node(const ModelTables& m, std::int32_t idx, std::int32_t base) {
  return m.node_flag[std::size_t(idx)][2] == 1 && m.node_num[std::size_t(idx)] >= base;
}

double node_coordinate(const ModelTables& m, std::int32_t idx, const coord_sys_rec& cs, int axis) {
  const double* p = m.node_xyz[std::size_t(idx)];
  // Only type 11 is converted; any other system yields the global coordinate. Node rows count
  // their axes from 1 and the converted point from 0, hence the axis - 1 below.
  if (coord_type(cs) != 11) return p[axis];
  return global_to_local(cs, p[1], p[2], p[3])[std::size_t(axis - 1)];
}

CoordExtent coordinate_extent(const ModelTables& m, std::int32_t base, const coord_sys_rec& cs, int axis) {
  // With no counted row the extremes keep their start values, largest below smallest, so a caller
  // should test last before using them.
  CoordExtent e;
  for (std::int32_t idx = 1; idx <= m.node_count; ++idx) {
    if (!counted_node(m, idx, base)) continue;
    e.last = idx;
    const double v = node_coordinate(m, idx, cs, axis);
    e.largest = std::max(e.largest, v);
    e.smallest = std::min(e.smallest, v);
  }
  return e;
}

double element_centre(const ModelTables& m, std::int32_t elem, int axis) {
  if (axis < 1 || axis > 3 || elem < 1 || std::size_t(elem) >= m.elem_conn.rows()) return 0.0;
  const std::int32_t* conn = m.elem_conn[std::size_t(elem)];
  const std::int32_t nm = elem_node_count(conn);
  const auto& lookup = m.node_num_to_idx;
  double sum = 0.0;
  const SlotList corners = corner_slots(nm);
  for (std::int32_t k = 0; k < corners.count; ++k) {
    const std::int32_t n = conn[corners.slots[std::size_t(k)]];
    if (n < 0 || std::size_t(n) >= lookup.size()) continue;
    // This reads the lookup directly, so unlike node_idx it does not compare the row with
    // node_count.
    if (const std::int32_t idx = lookup[std::size_t(n)]) sum += m.node_xyz[std::size_t(idx)][axis];
  }
  return sum / nm;
}

std::int32_t nearest_node(const ModelTables& m, double x, double y, double z) {
  double best = 100000.0;
  std::int32_t found = kNoNodeFound;
  for (std::int32_t idx = 1; idx <= m.node_count; ++idx) {
    const double* p = m.node_xyz[std::size_t(idx)];
    const double d = (p[1] - x) * (p[1] - x) + (p[2] - y) * (p[2] - y) + (p[3] - z) * (p[3] - z);
    if (d < best) {
      best = d;
      found = idx;
    }
  }
  return found;
}

std::int32_t nearest_node_cylindrical(const ModelTables& m, const coord_sys_rec& cs, double r, double theta,
                                      double z) {
  double best = 100000.0;
  std::int32_t found = kNoNodeFound;
  for (std::int32_t idx = 1; idx <= m.node_count; ++idx) {
    const double* p = m.node_xyz[std::size_t(idx)];
    const Point3 c = global_to_local(cs, p[1], p[2], p[3]);
    // The radius difference is not part of the distance below, so this cut alone keeps other
    // cylinders out. For r = 10 a node at radius 10.9 competes on arc length and height only, one
    // at 11.2 not at all.
    if (std::fabs(c[0] - r) > 1.0) continue;
    const double d = ((c[1] - theta) * r) * ((c[1] - theta) * r) + (c[2] - z) * (c[2] - z);
    if (d < best) {
      best = d;
      found = idx;
    }
  }
  return found;
}

}  // namespace core
