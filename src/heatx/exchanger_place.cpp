/*
 * Places the design-data panels relative to their neighbours and decides from the mesh whether the
 * join panel is offered. Both functions read the current state at each call, so they have to run
 * again after a panel moves or the model changes.
 */
#include "heatx/exchanger_place.h"

#include <algorithm>
#include <cstdlib>

#include "core/model_tables.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"

namespace heatx {

void qv_panel_top_set(State& st) {
  auto& f = st.forms;
  // 1.
  const int t = std::min(f.form1_view.j_panel.top, f.form1_toprow.KI_panel_1.top);
  // 2.
  f.form1_view.Qv_panel_B.top = t - f.form1_view.Qv_panel_B.height - 1;
  f.form1_view.Qv_panel_B.left = f.form1_view.j_panel.left + f.form1_view.j_panel.width - f.form1_view.Qv_panel_B.width;
  // 3.
  const int base = f.form1_params.Batch_Panel.visible ? f.form1_params.Batch_Panel.top : f.form1_toprow.Macro_Panel.top;
  f.form1_view.qv_panel.top = base - f.form1_view.qv_panel.height - 1;
}

bool case_check(State& st) {
  const auto& m = st.model;
  // 1.
  double lowest = 100;
  bool found = false;
  // 2.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_attr[std::size_t(e)][1] != 100) continue;
    found = true;
    for (int s = 1; s <= 4; ++s) {
      const std::int32_t num = m.elem_conn[std::size_t(e)][std::size_t(s)];
      if (num < 1 || std::size_t(num) >= m.node_num_to_idx.size()) continue;
      const std::int32_t v = m.node_num_to_idx[std::size_t(num)];
      if (v >= 1 && v <= m.node_count) lowest = std::min(lowest, m.node_xyz[std::size_t(v)][2]);
    }
  }
  // 3.-4.
  auto& f1 = st.forms.form1_params;
  if (found && lowest < 60) {
    f1.torikomi.visible = true;
    f1.torikomi.enabled = true;
  }
  // A failed test hides nothing: torikomi keeps its earlier state and torikomi_2 copies that.
  f1.torikomi_2.visible = f1.torikomi.visible;
  return true;
}

}  // namespace heatx
