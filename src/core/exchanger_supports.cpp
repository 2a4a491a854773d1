/*
 * Measures parts of the mesh picked by property number and finds nodes at or near wanted points.
 * Extents come from element slots 1 to 4, which slot_node turns from node numbers into row indices
 * of the coordinate table; the node searches run over the whole node table and write node numbers,
 * not indices, into xyz_work. define_case_kado and sus_kantai_check both fill that array from slot
 * 1, so the results of one must be used before the other runs.
 */
#include "core/exchanger_supports.h"

#include <algorithm>
#include <cmath>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"

namespace core {

namespace {

double xyz_of(const State& st, std::int32_t v, std::int32_t kx) { return st.model.node_xyz[std::size_t(v)][std::size_t(kx)]; }

std::int32_t attr(const State& st, std::int32_t e, std::int32_t c) { return st.model.elem_attr[std::size_t(e)][std::size_t(c)]; }

}  // namespace

std::int32_t slot_node(State& st, std::int32_t e, std::int32_t s) {
  if (e < 1 || e > st.model.elem_count) return 0;
  const std::int32_t num = st.model.elem_conn[std::size_t(e)][std::size_t(s)];
  if (num < 1 || std::size_t(num) >= st.model.node_num_to_idx.size()) return 0;
  const std::int32_t v = st.model.node_num_to_idx[std::size_t(num)];
  return v >= 1 && v <= st.model.node_count ? v : 0;
}

namespace {

// Leaves lo = 100000 and hi = -100000 when no node is found, so lo > hi marks an empty result. The
// lookup is rebuilt first because slot_node depends on it.
void case_extent(State& st, std::int32_t kx, std::int32_t p, double& lo, double& hi) {
  core::node_lookup_rebuild(st);
  const std::int32_t q = p == 3 ? 4 : p == 4 ? 3 : p;
  // The sign is dropped and the axis held to 1..3: -2 reads y, 0 becomes 1 and 7 becomes 3.
  const std::int32_t c = std::clamp(std::abs(kx), 1, 3);
  lo = 100000, hi = -100000;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) {
    const std::int32_t pr = attr(st, e, 1);
    if (pr != p && pr != q) continue;
    for (std::int32_t s = 1; s <= 4; ++s) {
      const std::int32_t v = slot_node(st, e, s);
      if (v == 0) continue;
      lo = std::min(lo, xyz_of(st, v, c));
      hi = std::max(hi, xyz_of(st, v, c));
    }
  }
}

}  // namespace

double case_kenti_ymin(State& st, std::int32_t kx, std::int32_t p) {
  double lo = 0, hi = 0;
  case_extent(st, kx, p, lo, hi);
  return lo;
}

double case_kenti_ymax(State& st, std::int32_t kx, std::int32_t p) {
  double lo = 0, hi = 0;
  case_extent(st, kx, p, lo, hi);
  return hi;
}

bool real_kenti(const State& st, std::int32_t p1, std::int32_t p2) {
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e)
    if (attr(st, e, 1) >= p1 && attr(st, e, 1) <= p2) return true;
  return false;
}

// The nodes searched are those within 0.1 of the lowest y of property 100. A corner slot takes the
// last matching node in table order, and keeps its earlier value when none matches.
void define_case_kado(State& st) {
  double lo[4], hi[4];
  for (int k = 1; k <= 3; ++k) case_extent(st, k, 100, lo[k], hi[k]);
  const double mid_x = (lo[1] + hi[1]) / 2, mid_z = (lo[3] + hi[3]) / 2;
  double d5 = 1e11, d6 = 1e11, d7 = 1e11;
  auto& w = st.mesh.xyz_work;
  const auto& m = st.model;
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    const double x = xyz_of(st, i, 1), y = xyz_of(st, i, 2), z = xyz_of(st, i, 3);
    if (std::fabs(y - lo[2]) >= 0.1) continue;
    const double num = m.node_num[std::size_t(i)];
    if (std::fabs(x - lo[1]) < 0.1 && std::fabs(z - lo[3]) < 0.1) w[1] = num;
    if (std::fabs(x - hi[1]) < 0.1 && std::fabs(z - lo[3]) < 0.1) w[2] = num;
    if (std::fabs(x - lo[1]) < 0.1 && std::fabs(z - hi[3]) < 0.1) w[3] = num;
    if (std::fabs(x - hi[1]) < 0.1 && std::fabs(z - hi[3]) < 0.1) w[4] = num;
    if (std::fabs(z - mid_z) < 2) {
      if (std::fabs(x - lo[1]) < 0.1) w[5] = num;
      if (std::fabs(x - hi[1]) < 0.1) w[6] = num;
      if (std::fabs(x - mid_x) < 3) w[7] = num;
    }
    const double dz = (z - mid_z) * (z - mid_z);
    if (dz + (x - lo[1]) * (x - lo[1]) < d5) d5 = dz + (x - lo[1]) * (x - lo[1]), w[5] = num;
    if (dz + (x - hi[1]) * (x - hi[1]) < d6) d6 = dz + (x - hi[1]) * (x - hi[1]), w[6] = num;
    if (dz + (x - mid_x) * (x - mid_x) < d7) d7 = dz + (x - mid_x) * (x - mid_x), w[7] = num;
  }
}

bool sus_kantai_check(State& st) {
  double ymax = 0, zmax = 0;
  double xmin[5] = {0, 0, 0, 100, 100}, xmax[5] = {0, 0, 0, -100, -100};
  const auto& m = st.model;
  for (std::int32_t p = 3; p <= 4; ++p)
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      // Ends the pass at the first element of property 10 or above, so elements of properties 3
      // and 4 count only when they stand ahead of it.
      if (attr(st, e, 1) >= 10) break;
      if (attr(st, e, 1) != p) continue;
      for (std::int32_t s = 1; s <= 4; ++s) {
        const std::int32_t v = slot_node(st, e, s);
        if (v == 0) continue;
        const double x = xyz_of(st, v, 1), y = xyz_of(st, v, 2), z = xyz_of(st, v, 3);
        ymax = std::max(ymax, y);
        zmax = std::max(zmax, z);
        // Only nodes with y between -7 and 25 set the widths, while ymax and zmax take every node
        // found.
        if (y > -7 && y < 25) xmin[p] = std::min(xmin[p], x), xmax[p] = std::max(xmax[p], x);
      }
    }
  const double w3 = xmax[3] - xmin[3], w4 = xmax[4] - xmin[4];
  const double mid3 = (xmin[3] + xmax[3]) / 2;
  const double targets[9][2] = {{0, 0},           {xmin[4], 0},    {xmax[4], 0},    {xmin[4], zmax},    {xmax[4], zmax},
                                {mid3, 0},        {mid3, zmax},    {xmin[4], zmax / 2}, {xmax[4], zmax / 2}};
  for (int k = 1; k <= 8; ++k) {
    // This is a squared distance in x and z, so a node must lie within about 31.6 of the target;
    // otherwise the slot keeps what it held.
    double best = 1000;
    for (std::int32_t i = 1; i <= m.node_count; ++i) {
      if (std::fabs(xyz_of(st, i, 2) - ymax) >= 0.00001) continue;
      const double dx = xyz_of(st, i, 1) - targets[k][0], dz = xyz_of(st, i, 3) - targets[k][1];
      if (dx * dx + dz * dz < best) best = dx * dx + dz * dz, st.mesh.xyz_work[std::size_t(k)] = m.node_num[std::size_t(i)];
    }
  }
  // Widths of 60 and 40 give 20 and true; 45 and 40 give 5 and false.
  return w3 - w4 > 10;
}

}  // namespace core
