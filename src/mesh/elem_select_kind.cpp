// Element selection by kind (bars, triangles, quadrilaterals, solids) and of the left-handed
// solids, which it can also turn right-handed.
#include <algorithm>
#include <array>
#include <string_view>

#include "core/state.h"
#include "mesh/elem_select.h"
#include "mesh/element_checks.h"
#include "mesh/node_define.h"
#include "mesh/selection_model.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/messages.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "core/node_table.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

using Point = std::array<double, 3>;

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }
// A connectivity slot holds a node number; 0 or less means that the slot is empty.
bool filled(std::int32_t slot) { return slot >= 1; }

struct KindModeWord {
  std::string_view word;
  std::int32_t mode;
  std::string_view label;
};
constexpr KindModeWord kKindModes[] = {
    {"n", 0, "　新規選択"}, {"r", 1, "　選択域から選択"}, {"a", 2, "　追加選択"}, {"d", -1, "　除外"}};

// Shape code: 2 bar, 3 triangle, 4 quadrilateral (or eight-node shell), -4 tetrahedron,
// 6 wedge, 8 hexahedron, 10 ten-node element.
std::int32_t shape_code(const State& st, std::int32_t e) {
  // Slots count from 1. Each further group of filled slots replaces the code found so far, so a
  // row with a gap keeps the code of its last complete group.
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  const std::int32_t* a = st.model.elem_attr[std::size_t(e)];
  std::int32_t code = 2;
  if (!filled(c[3]) || !filled(c[4])) return code;
  // A triangle is a four-slot row that repeats its third node, such as 7 8 9 9. The same repeat in
  // an eight-slot row marks a wedge.
  code = c[3] == c[4] ? 3 : 4;
  if (a[1] < 0) code = -4;
  if (!filled(c[5]) || !filled(c[8])) return code;
  code = c[3] == c[4] ? 6 : 8;
  // An eight-slot row with a negative type is a shell and counts as a quadrilateral, while a row
  // with the repeated node stays 6 whatever its type.
  if (a[3] < 0 && code == 8) code = 4;
  if (!filled(c[9]) || !filled(c[10])) return code;
  return 10;
}

// The word must already be lowered. The bar word matches by its beginning and the others as a
// whole. shell8 goes by the sign of the type and ignores the shape code, and an unknown word
// matches nothing.
bool kind_matches(const std::string& word, std::int32_t code, std::int32_t type) {
  if (word.starts_with("bar")) return code == 2;
  if (word == "solid") return (code == -4 || code == 6 || code == 8 || code == 10) && type > 0;
  if (word == "solid6") return code == 6;
  if (word == "solid8") return code == 8;
  if (word == "shell") return code == 3 || code == 4;
  if (word == "shell3") return code == 3;
  if (word == "shell4") return code == 4;
  if (word == "shell6") return code == 6;
  if (word == "shell8") return type < 0;
  return false;
}

// Global coordinates of the node in slot s of element e (found: false when it has no node).
bool corner(const State& st, std::int32_t e, std::int32_t s, Point& p) {
  const std::int32_t k = node_idx(st, st.model.elem_conn[std::size_t(e)][s]);
  if (k == 0) return false;
  const double* x = st.model.node_xyz[std::size_t(k)];
  p = {x[1], x[2], x[3]};
  return true;
}

// (b - a) x (c - a) . (d - a)
double triple(const Point& a, const Point& b, const Point& c, const Point& d) {
  // Six times the signed volume of the tetrahedron, positive when d lies on the side from which a,
  // b, c run counterclockwise. With a at the origin and b, c, d one unit along x, y, z the result
  // is 1.
  const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const Point v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const Point w{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
  return (u[1] * v[2] - u[2] * v[1]) * w[0] + (u[2] * v[0] - u[0] * v[2]) * w[1] + (u[0] * v[1] - u[1] * v[0]) * w[2];
}

}  // namespace

// Gives six times the signed volume from slots 1 to 4, or 0 when a corner has no node, so the < 0
// test of the selection passes over such an element.
double tetra_taiseki(const State& st, std::int32_t e) {
  e = std::abs(e);
  Point p[4];
  for (int s = 0; s < 4; ++s)
    if (!corner(st, e, s + 1, p[s])) return 0.0;
  return triple(p[0], p[1], p[2], p[3]);
}

// Gives the plain signed volume. The faces are listed so that their normals point inward in a
// right-handed element, and each triangle of a face forms a tetrahedron with the centre g. The
// unit cube gives twelve triples of 0.5, 6 in all, and so 1.
double Hexa_taiseki(const State& st, std::int32_t e) {
  e = std::abs(e);
  constexpr std::int32_t kFaces[6][4] = {{1, 2, 3, 4}, {8, 7, 6, 5}, {5, 6, 2, 1},
                                         {6, 7, 3, 2}, {7, 8, 4, 3}, {8, 5, 1, 4}};
  Point p[9];
  Point g{0, 0, 0};
  for (int s = 1; s <= 8; ++s) {
    if (!corner(st, e, s, p[s])) return 0.0;
    for (int a = 0; a < 3; ++a) g[std::size_t(a)] += p[s][std::size_t(a)] / 8.0;
  }
  const std::int32_t* row = st.model.elem_conn[std::size_t(e)];
  double v = 0.0;
  for (const auto& f : kFaces) {
    v += triple(p[f[0]], p[f[1]], p[f[2]], g);
    // Where a wedge repeats a node in these two slots, this half of the face has no area and is
    // skipped.
    if (row[f[2]] != row[f[3]]) v += triple(p[f[2]], p[f[3]], p[f[0]], g);
  }
  return v / 6.0;
}

void Set_esel_solid(State& st, std::int32_t i) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  const std::string v1 = lower(item(st, 1));
  const std::string v2 = lower(item(st, 2));
  std::string label;
  for (const auto& w : kKindModes)
    if (v1 == w.word) {
      // A word outside the table leaves the mode already set in force and the caption empty.
      s.sel_mode = w.mode;
      label = w.label;
    }
  const bool orientation = v2 == "solid" && lower(item(st, 3)).starts_with("rev");
  const std::int32_t option = orientation && !item(st, 4).empty() ? script::Buf_to_Int(st, i, item(st, 4)) : 0;
  const std::string refused_left = "エラー　左回転のソリッド要素があります";
  if (orientation && s.sel_mode != 0 && s.sel_mode != 1) {
    const std::string t = "エラー　入力１番目は　n　又は r　に設定願います　　ソリッドの回転確認は、『新規選択』『選択域から選択』 のみ利用可能です";
    script::say(st, i, t, t);
    s.elem_sel_count = 0;
    return;
  }
  // corner() finds nodes through this lookup, so it must be current before the first volume is
  // taken.
  core::node_lookup_refresh(st);
  const std::int32_t base = std::max(st.mesh.sel_counters[1], 1);
  // Hexahedra and wedges are turned; a left-handed tetrahedron is found but stays as it is.
  const bool repair = orientation && (option == -2 || option == -3);
  for (std::int32_t e = 1; e < base && e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][2] = 0;
  std::int32_t n = 0;
  for (std::int32_t e = base; e <= m.elem_count; ++e) {
    const std::int32_t code = shape_code(st, e);
    bool match;
    if (orientation) {
      if (code == 8 || code == 6)
        match = Hexa_taiseki(st, e) < 0;
      else if (code == -4 || code == 10)
        match = tetra_taiseki(st, e) < 0;
      else
        match = false;
      // match was taken before the turn, so a turned element is still flagged and counted. Option
      // -2 exchanges the bottom and top faces, and -3 reverses the turning within both.
      if (match && repair && (code == 8 || code == 6)) solid_kaiten_rev(st, option == -2 ? e : -e);
    } else {
      match = kind_matches(v2, code, m.elem_attr[std::size_t(e)][3]);
    }
    std::uint8_t& f = m.elem_flag[std::size_t(e)][2];
    // Mode -2 is handled here as a new selection.
    const std::int32_t mode = s.sel_mode == -2 ? 0 : s.sel_mode;
    f = combine_flag(mode, match, f != 0) ? 1 : 0;
    n += f;
  }
  const std::string report = item(st, 2).substr(0, 5) + " を要素選択します。選択用素数＝" + std::to_string(n) + label;
  script::say(st, i, report, report);
  if (orientation && (option == -1 || option == -2 || option == -3) && n >= 1) script::say(st, i, refused_left, refused_left);
  s.elem_sel_count = n;
}

}  // namespace mesh
