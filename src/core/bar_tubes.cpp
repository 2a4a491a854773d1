#include "core/bar_tubes.h"

#include <algorithm>
#include <cmath>

#include "core/model_tables.h"

namespace core {

namespace {

struct Turn {
  double c = 1.0, s = 0.0;
};

std::int32_t node_index(const ModelTables& m, std::int32_t number) {
  if (number < 1 || std::size_t(number) >= m.node_num_to_idx.size()) return 0;
  return m.node_num_to_idx[std::size_t(number)];
}

}  // namespace

TubeTemplate Define_Barr_Moto(double largest_range) {
  const double r = largest_range / 10000.0;
  TubeTemplate t{};
  for (int k = 1; k <= 9; ++k) {
    const double angle = (k - 1) * 45.0 * M_PI / 180.0;
    t[std::size_t(k)] = {r * std::cos(angle), r * std::sin(angle), 0.0};
  }
  return t;
}

bool Define_Barr(ModelTables& m, const TubeTemplate& tube, std::int32_t n1, std::int32_t n2,
                 double kakudai_scale, std::int32_t& barr_point_count) {
  const std::int32_t b = barr_point_count;
  const std::int32_t f = m.face_count;
  const std::size_t last_point = std::size_t(m.node_count) + std::size_t(b) + 18;
  if (last_point >= m.node_xyz.rows() || f < 1 || std::size_t(f) + 7 >= m.face_list.rows() ||
      std::size_t(f) + 7 >= m.face_flag.rows())
    return false;
  // 1. The two nodes; a bar with an end that is no node (0, a fluid network's outside) has no tube.
  const std::int32_t ia = node_index(m, n1), ib = node_index(m, n2);
  if (ia < 1 || ib < 1) return false;
  const double* pa = m.node_xyz[std::size_t(ia)];
  const double* pb = m.node_xyz[std::size_t(ib)];
  const double A[3] = {pa[1], pa[2], pa[3]};
  const double B[3] = {pb[1], pb[2], pb[3]};
  // 2. Length in pixels and the share of the half length kept.
  const double len = std::max(std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]) * kakudai_scale, 1e-20);
  const double t = std::max(0.5 - 2.0 / len, 0.3);
  // 3. Ends pulled in; Q1 next to the node with the larger z (next to B on a tie).
  double nearA[3], nearB[3];
  for (int j = 0; j < 3; ++j) {
    const double mid = (A[j] + B[j]) / 2.0;
    nearA[j] = mid + t * (A[j] - B[j]);
    nearB[j] = mid - t * (A[j] - B[j]);
  }
  const bool a_higher = A[2] > B[2];
  const double* Q1 = a_higher ? nearA : nearB;
  const double* Q2 = a_higher ? nearB : nearA;
  // 4. The three rotations that stand the octagon across the bar.
  const double dx = Q1[0] - Q2[0], dy = Q1[1] - Q2[1], dz = Q1[2] - Q2[2];
  const double syz = std::sqrt(dy * dy + dz * dz) + 1e-10;
  const double s = std::sqrt(dx * dx + dy * dy + dz * dz) + 1e-10;
  const double sxy = std::sqrt(dx * dx + dy * dy) + 1e-10;
  Turn r1, r2, r3;
  if (!(std::fabs(dy) < 1e-7 && std::fabs(dz) < 1e-7)) r1 = {dz / syz, dy / syz};
  if (!(std::fabs(dx) < 1e-7)) r2 = {dz / s, dx / s};
  if (std::fabs(dz) < 1e-7 && !(std::fabs(dy) < 1e-7)) r3 = {dy / sxy, dx / sxy};
  // 5-6. Ring points around Q2, then around Q1.
  const std::size_t base = std::size_t(m.node_count) + std::size_t(b);
  for (int k = 1; k <= 9; ++k) {
    const auto& p = tube[std::size_t(k)];
    const double y1 = p[1] * r1.c + p[2] * r1.s, z1 = -p[1] * r1.s + p[2] * r1.c;
    const double x2 = p[0] * r2.c + z1 * r2.s, z2 = -p[0] * r2.s + z1 * r2.c;
    const double x3 = x2 * r3.c + y1 * r3.s, y3 = -x2 * r3.s + y1 * r3.c;
    const double off[3] = {x3, y3, z2};
    double* lo = m.node_xyz[base + std::size_t(k)];
    double* hi = m.node_xyz[base + 9 + std::size_t(k)];
    for (int j = 0; j < 3; ++j) {
      lo[j + 1] = Q2[j] + off[j];
      hi[j + 1] = Q1[j] + off[j];
    }
  }
  barr_point_count = b + 18;
  // 7. Eight faces in place of the bar's row, with its key and mark flag.
  const std::int32_t key = m.face_list[std::size_t(f)][0];
  const std::uint8_t mark = m.face_flag[std::size_t(f)][1];
  const auto first = std::int32_t(base);
  for (std::int32_t i = 1; i <= 8; ++i) {
    std::int32_t* row = m.face_list[std::size_t(f + i - 1)];
    row[0] = key;
    row[1] = first + i;
    row[2] = first + i + 1;
    row[3] = first + i + 10;
    row[4] = first + i + 9;
    m.face_flag[std::size_t(f + i - 1)][1] = mark;
  }
  m.face_count = f + 7;
  return true;
}

}  // namespace core
