// Small models for the view tests, written straight into the tables, and the projection and
// face orientation computed here from the formulas (not with the painter's helpers).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

#include "core/element_kinds.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "script/script_state.h"

namespace view_fixture {

inline void node(State& st, std::int32_t number, double x, double y, double z) {
  core::node_store(st, number, {0.0, x, y, z});
}

// An element on the given node numbers, in the active part, its kind code in slot 0.
inline std::int32_t elem(State& st, std::initializer_list<std::int32_t> slots, std::int32_t property = 1) {
  auto& m = st.model;
  const std::int32_t e = ++m.elem_count;
  std::int32_t* c = m.elem_conn[std::size_t(e)];
  for (int s = 0; s <= 10; ++s) c[s] = 0;
  int s = 1;
  for (std::int32_t n : slots) c[s++] = n;
  c[0] = core::elem_kind_code(c);
  std::int32_t* a = m.elem_attr[std::size_t(e)];
  a[0] = c[0], a[1] = property, a[2] = 1, a[3] = 1, a[4] = e;
  m.elem_draw_flag[std::size_t(e)][2] = 1;
  m.elem_flag[std::size_t(e)][1] = 1;
  return e;
}

// Two unit hexahedra stacked along z: nodes 1..12, elements 1 and 2.
inline void two_hex_cube(State& st) {
  const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int layer = 0; layer < 3; ++layer)
    for (int k = 0; k < 4; ++k) node(st, 1 + k + 4 * layer, xy[k][0], xy[k][1], layer);
  elem(st, {1, 2, 3, 4, 5, 6, 7, 8});
  elem(st, {5, 6, 7, 8, 9, 10, 11, 12});
  core::node_lookup_rebuild(st);
}

struct P3 {
  double x, y, z;
};

// Elements 1..count of a block made a mix of kinds by e % 7: wedges, tetrahedra (property -1),
// pyramids, hexahedral shells and rows not yet classified; the others' property e % 4 + 1.
inline void mix_kinds(core::ModelTables& m, std::int32_t count) {
  for (std::int32_t e = 1; e <= count; ++e) {
    std::int32_t* conn = m.elem_conn[std::size_t(e)];
    std::int32_t* attr = m.elem_attr[std::size_t(e)];
    switch (e % 7) {
      case 1: conn[0] = core::kind_wedge; break;
      case 2: conn[0] = core::kind_four_slot, attr[1] = -1; break;
      case 3: conn[0] = core::kind_pyramid; break;
      case 4: attr[3] = -1; break;
      case 5: conn[0] = 0; break;
      default: break;
    }
    attr[1] = e % 7 == 2 ? -1 : e % 4 + 1;
  }
}

// The projection of a model point: translation and scale, then the three turns about the centre c.
inline P3 project(const State& st, double x, double y, double z, const P3& c, double a, double b, double cang) {
  const auto& v = st.view;
  const double s = st.script.settings.kakudai_scale;
  const double px = v.view_para[4] + (v.idou_x - x) * s, py = v.view_para[5] + (v.idou_y - y) * s, pz = z * s;
  const double k = std::numbers::pi / 180;
  const double X = px - c.x, Y = py - c.y, Z = pz - c.z;
  const double y1 = Y * std::cos(a * k) + Z * std::sin(a * k), z1 = -Y * std::sin(a * k) + Z * std::cos(a * k);
  const double x2 = X * std::cos(b * k) - z1 * std::sin(b * k), d = X * std::sin(b * k) + z1 * std::cos(b * k);
  return {x2 * std::cos(cang * k) - y1 * std::sin(cang * k) + c.x, x2 * std::sin(cang * k) + y1 * std::cos(cang * k) + c.y, d};
}

// Every step of a drawing as asked on one thread, or the fast paths put together on five.
inline core::ReadTuning drawing_tuning(bool plain) {
  core::ReadTuning t;
  t.threads = plain ? core::ReadTuning::Threads::serial : core::ReadTuning::Threads::parallel;
  t.parallel_parts = 5;
  t.plain_drawing = plain;
  return t;
}

// A result's deformed view: the post panel shown with its displacement button lowered, a factor
// of 3.5 and small displacements of every node.
inline void deformed_view(State& st) {
  st.forms.form11.visible = true;
  st.forms.form11.Panel1.bevel_outer = gui::bvLowered;
  st.post.heni_bai = 3.5;
  for (std::int32_t i = 1; i <= st.model.node_count; ++i)
    for (int j = 1; j <= 3; ++j) st.model.node_vec[std::size_t(i)][j] = 0.05 * std::sin(i * 0.7 + j);
}

// Screen orientation of corners (1, 2, 4) of a face given as screen points.
inline double orientation(const P3& p1, const P3& p2, const P3& p4) {
  return (p2.x - p1.x) * (p4.y - p1.y) - (p2.y - p1.y) * (p4.x - p1.x);
}

}  // namespace view_fixture
