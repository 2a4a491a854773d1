#include "post/expression_values.h"

#include <algorithm>
#include <string>

#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/node_expression.h"
#include "core/text_helpers.h"
#include "script/expression.h"
#include "script/queries.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm11.h"
#include "forms/TForm6.h"

namespace post {

namespace {

// The panel's item list is full (the result items are there) from this many entries.
constexpr int kFullItemList = 12;
// From this many selected nodes the evaluation shows its progress.
constexpr std::int32_t kProgressFrom = 1000;

}  // namespace

bool Enzan_atai_set(State& st, std::int32_t jj) {
  auto& m = st.model;
  auto& f1 = st.forms;
  auto& f11 = st.forms.form11;
  auto& plan = st.output_plan;
  // 1.-3. Which selection, the expression, the nodes it is evaluated at.
  const std::size_t flag = jj == 11 ? 1 : 2;
  const std::string expression = core::lower_ascii(f11.post_koumoku_combo.text());
  // 4. The count last: the other tests read no table.
  if (!f11.visible || f11.post_koumoku_combo.items.count() < kFullItemList || !core::Enzan_set(expression, f11.visible))
    return false;
  std::int32_t count = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) count += m.node_flag[std::size_t(k)][flag] != 0;
  if (count == 0) return false;
  // 5. Progress of a long evaluation; the panel steps aside meanwhile.
  auto& bar = f1.form1_progress.ProgressBar1;
  const bool progress = count >= kProgressFrom;
  const int left = f11.left, top = f11.top;
  const std::int32_t every = std::max(count / 10, 10);
  if (progress) {
    bar.visible = true;
    bar.position = 1;
    bar.max = count;
    f11.left = left + 5;
    f11.top = top + 5;
  }
  if (f1.form1_status.StatusBar3.panels.size() > 1) f1.form1_status.StatusBar3.panels[1].text.clear();
  // 6. The per-node inputs of the evaluator, then the value.
  const double scale = st.script.settings.dim_scale == 0.0 ? 1.0 : st.script.settings.dim_scale;
  const bool cylindrical = st.mesh.coord_sys[0] == 11.0;
  std::int32_t running = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    if (m.node_flag[std::size_t(k)][flag] == 0) continue;
    ++running;
    if (progress && running % every == 1) bar.position = running;
    const double* p = m.node_xyz[std::size_t(k)];
    const double* v = m.node_vec[std::size_t(k)];
    plan.card_node_no = m.node_num[std::size_t(k)];
    plan.card_node_tmp = v[st.post.t4p];
    core::Point3 at{p[1] / scale, p[2] / scale, p[3] / scale};
    if (cylindrical) at = script::local_point(st, p[1], p[2], p[3]);
    for (int a = 0; a < 3; ++a) {
      plan.xyz_work[std::size_t(1 + a)] = at[std::size_t(a)];
      plan.xyz_work[std::size_t(7 + a)] = v[1 + a];
    }
    m.node_plot_value[std::size_t(k)] = float(script::Buf_To_Float(st, 0, expression));
  }
  // 7.-8.
  auto& status = st.forms.form6.StatusBar1;
  status.panels[0].text = std::to_string(count) + " datas are set to " + expression;
  status.panels[1].text = f11.post_koumoku_combo.text();
  if (progress) {
    bar.max = m.node_count;
    bar.position = 1;
    bar.visible = false;
    f11.left = left;
    f11.top = top;
  }
  return true;
}

}  // namespace post
