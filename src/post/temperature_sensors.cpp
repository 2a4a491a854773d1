/*
 * Measures how far chains of nodes stretch between the undeformed and the deformed model. Node
 * numbers are worked out from the title's numbers, turned into table indices, and summed pair by
 * pair as lengths before and after. The menu handler sets the radio buttons before measuring,
 * because they choose the families, and draws last, because the drawing shows the marks left in
 * node_flag.
 */
#include "post/temperature_sensors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/mesh_state.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_view.h"
#include "view/nodes.h"

namespace post {

namespace {

// Node index of a number, 0 when the model has no such node.
std::int32_t index_of(const core::ModelTables& m, std::int64_t number) {
  if (number < 1 || std::uint64_t(number) >= m.node_num_to_idx.size()) return 0;
  const std::int32_t i = m.node_num_to_idx[std::size_t(number)];
  return i >= 1 && i <= m.node_count ? i : 0;
}

}  // namespace

void Ondo_h(State& st) {
  auto& m = st.model;
  auto& f1 = st.forms.form1_view;
  const core::TitleMeta& t = st.output_plan.title;
  // For example, B 10001, title_jondo_code 3, qui_pitch_num 2 and title_field3 10 give c 4, s 10,
  // R 31 and fields 4, hence T 10320, D 320, U 10641 and W 10701. D equals (R + 1) * s, and U lies
  // two such blocks after B.
  const std::int64_t B = t.title_jondo;
  const std::int64_t c = std::int64_t(t.title_jondo_code) + 1;
  const std::int64_t s = 2 * c + 2;
  const std::int64_t fields = std::llround(t.title_field3) - 6;
  const std::int64_t R = std::llround(10.0 + 10.0 * t.qui_pitch_num + 1.0);
  const std::int64_t T = B + s + R * s - 1;
  const std::int64_t D = T - B + 1;
  const std::int64_t U = T + D + 1;
  const std::int64_t W = U + (fields + 1) * s + s;

  // Earlier marks go first, or nodes of a family no longer chosen would stay marked.
  const std::int32_t rows = std::int32_t(std::min<std::size_t>(m.node_flag.rows(), std::size_t(m.node_count) + 1));
  for (std::int32_t n = 1; n < rows; ++n) m.node_flag[std::size_t(n)][1] = 0;
  double before = 0.0, after = 0.0;
  // A pair naming a node the model lacks is left out of both sums.
  const auto pair = [&](std::int64_t a, std::int64_t b) {
    const std::int32_t i = index_of(m, a), j = index_of(m, b);
    if (i == 0 || j == 0 || std::size_t(std::max(i, j)) >= m.node_vec.rows()) return;
    const auto p = m.node_xyz[std::size_t(i)], q = m.node_xyz[std::size_t(j)];
    const auto u = m.node_vec[std::size_t(i)], v = m.node_vec[std::size_t(j)];
    double d0 = 0.0, d1 = 0.0;
    for (int k = 1; k <= 3; ++k) {
      const double e0 = q[k] - p[k];
      const double e1 = (q[k] + v[k]) - (p[k] + u[k]);
      d0 += e0 * e0;
      d1 += e1 * e1;
    }
    before += std::sqrt(d0);
    after += std::sqrt(d1);
    m.node_flag[std::size_t(i)][1] = 1;
    m.node_flag[std::size_t(j)][1] = 1;
  };
  // Button 7 leaves out this family and button 6 the next; with neither checked both are summed.
  if (!f1.RadioButton7.checked())
    for (std::int64_t r = 1; r <= R; ++r) {
      // Consecutive pairs share a node, so they form a chain. With the numbers above, r = 1 pairs
      // 10005 with 10015 and, D further on, 10325 with 10335. A missing inner node drops both
      // pairs that use it.
      const std::int64_t a = (r - 1) * s + B + c;
      pair(a, a + s);
      pair(a + D, a + s + D);
    }
  if (!f1.RadioButton6.checked())
    for (std::int64_t r = 1; r <= fields - 1; ++r) {
      const std::int64_t a = U + s * r + c, b = W + s * r + c;
      pair(a, a + s);
      pair(b, b + s);
    }
  f1.Edit27.set_text(core::float_to_str(before));
  f1.Edit28.set_text(core::float_to_str(after - before));
  // No pair measured: there is no rate to show.
  f1.Edit29.set_text(before > 0.0 ? core::float_to_str((after - before) * 100.0 / before) : "");
}

void osensClick(State& st) {
  if (st.output_plan.title.title_jondo < 10001) return;
  auto& f1 = st.forms;
  f1.form1_view.Panel28.left = f1.form1_solver.a_panel.left;
  f1.form1_view.Panel28.top = f1.form1_solver.a_panel.top + f1.form1_solver.a_panel.height + 2;
  f1.form1_view.Panel28.visible = true;
  f1.form1_view.RadioButton5.set_checked(true);
  f1.form1_view.RadioButton6.set_checked(false);
  f1.form1_view.RadioButton7.set_checked(false);
  Ondo_h(st);
  // The node drawing's own mode too: mode 2 shows the measured nodes marked.
  st.mesh.sel.disp_mode = 2;
  view::Byouga_nmaru(st);
}

}  // namespace post
