/*
 * Rebuilds the face list from the drawn elements, tests the faces of marked elements for bad
 * corner angles, short edges and concave or crossed outlines, and keeps the mark on those that
 * fail. Marks are first copied into the byte the run works on and counted; one pass then appends
 * each drawn element's faces, tests them with check_face and sets the face flags. Bars get a tube
 * instead of a test. The counts end in one line, shown in an edit field or sent as a script
 * message, and the panel hidden for large models is restored.
 */
#include "mesh/shape_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

#include "core/bar_tubes.h"
#include "core/element_kinds.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_view.h"
#include "forms/forms.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "core/face_rows.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

// The failures of one face.
struct FaceVerdict {
  // Angle and length failures have their own counts in the report; a shape failure shows only in
  // the total.
  bool angle = false, length = false, shape = false;
};

// f is a face_list row: the key in slot 0, then four node rows. s_max is a sine, not an angle.
FaceVerdict check_face(const core::ModelTables& m, const std::int32_t* f, double s_max, double nagasa) {
  const double* P[5];
  for (int k = 1; k <= 4; ++k) P[k] = m.node_xyz[std::size_t(f[k])];
  auto dist = [&P](int a, int b) {
    const double dx = P[a][1] - P[b][1], dy = P[a][2] - P[b][2], dz = P[a][3] - P[b][3];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  const double L12 = dist(1, 2), L23 = dist(2, 3), L34 = dist(3, 4), L41 = dist(4, 1), L13 = dist(1, 3), L24 = dist(2, 4);
  // One sum per axis of the squared steps around the outline; it is exactly 0 only when all four
  // corners share that coordinate.
  double S[3];
  for (int a = 1; a <= 3; ++a) {
    auto sq = [&P, a](int p, int q) { return (P[p][a] - P[q][a]) * (P[p][a] - P[q][a]); };
    S[a - 1] = sq(1, 2) + sq(2, 3) + sq(3, 4) + sq(4, 1);
  }
  // Twice the area of the triangle of sides a, b, c and the sine of the angle between a and b.
  auto two_area = [](double a, double b, double c) {
    const double s = (a + b + c) / 2;
    // Heron's product can round to just below 0 for a flat triangle; the floor keeps the square
    // root from giving NaN.
    const double q = std::max(s * (s - a) * (s - b) * (s - c), 0.0);
    return 2 * std::sqrt(q);
  };
  double min_sin, min_len, W = 0;
  // Corners 3 and 4 coincide in a triangle, because its last node is repeated to fill the row.
  if (L34 == 0) {
    const double L31 = L13;
    const double A2 = two_area(L12, L23, L31), A3 = two_area(L23, L31, L12), A1 = two_area(L31, L12, L23);
    // Twice the area over the product of two sides is the sine of their angle. The 1e-20 turns 0/0
    // at a zero-length edge into a sine of 0.
    min_sin = std::min({A2 / (L12 * L23 + 1e-20), A3 / (L23 * L31 + 1e-20), A1 / (L31 * L12 + 1e-20)});
    min_len = std::min({L12, L23, L31});
  } else {
    const double A2 = two_area(L12, L23, L13), A3 = two_area(L23, L34, L24), A4 = two_area(L34, L41, L13),
                 A1 = two_area(L41, L12, L24);
    min_sin = std::min({A2 / (L12 * L23 + 1e-20), A3 / (L23 * L34 + 1e-20), A4 / (L34 * L41 + 1e-20), A1 / (L41 * L12 + 1e-20)});
    // Compares the areas from splitting along either diagonal, which agree for a flat convex
    // outline. For (0,0), (4,0), (1,1), (0,4) the doubled areas are 4 + 4 against 8 + 16, so W is
    // -16.
    W = (A2 + A4) - (A3 + A1);
    min_len = std::min({L12, L23, L34, L41});
  }
  FaceVerdict v;
  // A sine is small near both 0 and 180 degrees, so one limit covers both: with 10 degrees allowed
  // s_max is about 0.174, and a 172 degree corner (0.139) fails.
  v.angle = min_sin < s_max;
  v.length = min_len < nagasa;
  // A warped quadrilateral also has unequal splits, hence the condition that it lies in a
  // coordinate plane.
  v.shape = std::fabs(W) > 0.001 * min_len && (S[0] == 0 || S[1] == 0 || S[2] == 0);
  return v;
}

// The largest of the x, y and z ranges of the nodes (the bar tubes' radius is a ten-thousandth
// of it), each range from the same start values as the model's box.
double largest_node_range(const core::ModelTables& m) {
  double lo[3] = {1000000.0, 1000000.0, 1000000.0}, hi[3] = {-1000000.0, -1000000.0, -1000000.0};
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    for (int k = 0; k < 3; ++k) {
      const double c = m.node_xyz[std::size_t(i)][k + 1];
      lo[k] = std::min(lo[k], c), hi[k] = std::max(hi[k], c);
    }
  // With no nodes the differences are negative, and the 0.0 makes the result 0.
  return std::max({0.0, hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
}

}  // namespace

void elem_check_from_eok(State& st, std::int32_t i, std::int32_t mm, double k_max, double nagasa) {
  auto& m = st.model;
  auto& v = st.view;
  auto& f1 = st.forms;
  // A model of a single element is checked too (only an empty model has nothing to check).
  if (m.elem_count < 1) return;
  // With mm = 3 byte 3 is copied into byte 1 and byte 2 stays untouched; with 2 or -2 byte 2 is
  // both source and result.
  const int column = std::abs(mm) == 2 ? 2 : 1;
  const int source = std::clamp(std::abs(mm), 1, 4);
  std::int32_t chosen = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    std::uint8_t* fl = m.elem_flag[std::size_t(e)];
    fl[column] = fl[source];
    if (fl[column]) ++chosen;
  }
  const bool panel26 = f1.form1_view.Panel26.visible;
  auto finish = [&] {
    v.face_count_raw = m.face_count;
    f1.form1_progress.ProgressBar1.position = 1;
    f1.form1_progress.ProgressBar1.visible = false;
    f1.form1_para.para_combo.visible = f1.form1_build.Button4.visible;
  };
  // Leaves before face_count is reset, so the existing face list survives.
  if (chosen == 0) {
    script::say(st, i, "No element Sellected", "選択要素　（要素調査対象）   がありません");
    return finish();
  }
  f1.form1_progress.ProgressBar1.position = 1;
  f1.form1_progress.ProgressBar1.max = m.elem_count;
  if (m.elem_count >= 100000) {
    f1.form1_view.Panel26.visible = false;
    f1.form1_progress.ProgressBar1.visible = true;
  }
  m.face_count = 0;
  st.mesh.sel.elem_sel_count = 0;
  v.barr_point_count = 0;
  std::int32_t n_angle = 0, n_length = 0, n_fail = 0;
  const double s_max = std::sin(k_max * std::numbers::pi / 180.0);
  const std::int32_t cap = core::face_capacity(st);
  // Node number to row, ignoring the sign; 0 when the number is outside the lookup table.
  auto idx = [&m](std::int32_t number) {
    const std::int64_t n = std::abs(std::int64_t(number));
    return n >= 1 && std::size_t(n) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(n)] : 0;
  };
  std::optional<core::TubeTemplate> tube;  // made at the first bar
  static constexpr std::int32_t kTetraCheck[4][4] = {{1, 2, 4, 4}, {2, 3, 4, 4}, {3, 1, 4, 4}, {2, 1, 3, 3}};
  const std::int32_t step = std::max<std::int32_t>(m.elem_count / 5, 1);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_count >= 100000 && e % step == 0) f1.form1_progress.ProgressBar1.position = e;
    // Elements not drawn get no faces and no test; they keep their marks and still count as
    // chosen.
    if (!m.elem_draw_flag[std::size_t(e)][2]) continue;
    // Stops while a few rows are still free. Elements from here on keep their marks untested and
    // are missing from the failure counts.
    if (m.face_count >= cap - 8) {
      v.face_list_cut = true;
      break;
    }
    const std::int32_t* conn = m.elem_conn[std::size_t(e)];
    const std::int32_t* attr = m.elem_attr[std::size_t(e)];
    const std::int32_t kind = conn[0];
    const std::int32_t first = m.face_count + 1;
    // Appends one face. Unused or empty slots repeat the previous node, so a three-node element
    // with rows 11, 12, 13 is stored as 11, 12, 13, 13.
    auto add = [&](std::int32_t key, const std::int32_t* slots, int count) {
      std::int32_t* f = m.face_list[std::size_t(++m.face_count)];
      f[0] = key;
      std::int32_t last = 0;
      for (int c = 0; c < 4; ++c) {
        if (c < count && conn[slots[c]] >= 1) last = idx(conn[slots[c]]);
        f[1 + c] = last;
      }
    };
    static constexpr std::int32_t kFirst[4] = {1, 2, 3, 4};
    const std::int32_t num = std::abs(attr[4]);
    if (kind == core::kind_bar) {
      // Drawn as its tube among the faces, not tested: its marks stay, and its faces are not
      // among the failed ones.
      if (!tube) tube = core::Define_Barr_Moto(largest_node_range(m));
      add(num, kFirst, 2);
      // On a false result corners 3 and 4 of the last face repeat corner 2, which reduces it to a
      // line.
      if (!core::Define_Barr(m, *tube, std::abs(conn[1]), std::abs(conn[2]), st.script.settings.kakudai_scale,
                             v.barr_point_count))
        m.face_list[std::size_t(m.face_count)][3] = m.face_list[std::size_t(m.face_count)][4] =
            m.face_list[std::size_t(m.face_count)][2];
      for (std::int32_t f = first; f <= m.face_count; ++f) m.face_flag[std::size_t(f)][1] = 0;
      continue;
    }
    // The key's sign separates solids from flat elements: these four faces carry the negated
    // element row, wedge and hexahedron faces the negated attribute 4, the rest the positive one.
    if (kind == core::kind_four_slot && attr[1] <= 0) {
      for (const auto& s : kTetraCheck) add(-e, s, 4);
    } else if (kind == core::kind_wedge) {
      for (const auto& s : core::kWedgeFaces) add(-num, s, 4);
    } else if (kind == core::kind_hexahedron && attr[3] >= 0) {
      for (const auto& s : core::kHexFaces) add(-num, s, 4);
    } else {
      add(num, kFirst, std::clamp(kind, 0, 4));
    }
    bool failed = false, angle = false, length = false;
    if (m.elem_flag[std::size_t(e)][column] == 1) {
      for (std::int32_t f = first; f <= m.face_count; ++f) {
        const FaceVerdict fv = check_face(m, m.face_list[std::size_t(f)], s_max, nagasa);
        angle |= fv.angle, length |= fv.length;
        failed |= fv.angle || fv.length || fv.shape;
      }
    }
    // One bad face marks all faces of its element.
    for (std::int32_t f = first; f <= m.face_count; ++f) m.face_flag[std::size_t(f)][1] = failed ? 1 : 0;
    if (failed) {
      // Counts are per element and may overlap: one with both a thin corner and a short edge adds
      // 1 to each of the three.
      ++n_fail;
      if (angle) ++n_angle;
      if (length) ++n_length;
    } else {
      m.elem_flag[std::size_t(e)][column] = 0;
    }
  }
  st.mesh.sel.elem_sel_count = n_fail;
  std::string en_prefix, ja_prefix;
  // Only a script line with a positive mm turns failures into an error; -2 just reports them.
  if (i >= 1 && mm >= 1 && n_fail > 0) {
    v.elem_check_ng = 1;
    en_prefix = "ERROR  ", ja_prefix = "エラー  ";
  }
  const std::string N = std::to_string(chosen), a = std::to_string(n_angle), l = std::to_string(n_length),
                    t = std::to_string(n_fail), km = core::float_to_str(k_max), ng = core::float_to_str(nagasa);
  const std::string en = en_prefix + " Sellected Elements=" + N + " Illegal Angle=" + a + " Illegal Length=" + l +
                         "  Illegal=" + t + "   【 許容角度=" + km + "　許容辺長さ=" + ng + " 】";
  const std::string ja = ja_prefix + " 選択要素【調査対象】=" + N + " 角度不適格=" + a + "　長さ不適格=" + l +
                         "　不適格合計=" + t + "   【 許容角度=" + km + "　許容辺長さ=" + ng + " 】";
  if (i == 0) {
    f1.form1_busy.Edit11.set_text(st.english_ui ? en : ja);
    f1.form1_busy.Edit11.visible = true;
    f1.form1_busy.Edit11.color = core::RColor(170, 255, 170);
  } else {
    script::say(st, i, en, ja);
    if (v.elem_check_ng) f1.form1_busy.Edit11.color = core::RColor(150, 255, 150);
  }
  f1.form1_view.Panel26.visible = panel26;
  finish();
}

}  // namespace mesh
