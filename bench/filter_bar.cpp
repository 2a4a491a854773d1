// Filter bar and list window speed on 1,000,000 nodes and 640,000 hexahedra (the benchmark
// block): a coordinate slot run on the nodes, a coordinate slot run on the elements, and the
// list window filled with its limit of rows from a selection of every node. Each is started as
// the user starts it (a slot button's click, the list refresh); prints the best of five in
// milliseconds with its goal.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/capacity.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "mesh/entity_list.h"
#include "mesh/filter_bar.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"
#include "block_model.h"
#include "bench_support.h"

namespace {

using bench_model::build_model;
using bench_model::kNodes;
using bench_model::now_ms;

double best_of(int runs, const std::function<void()>& f) {
  double best = 1e9;
  for (int r = 0; r < runs; ++r) {
    const double t0 = now_ms();
    f();
    best = std::min(best, now_ms() - t0);
  }
  return best;
}

}  // namespace

int main() {
  auto st = bench::allocated_state(false, kNodes + 100000);
  if (!st) return 1;
  build_model(*st);
  mesh::FormCreate_4(*st);
  mesh::FormCreate_6(*st);
  auto& f4 = st->forms.form4;
  for (auto* p : f4.slot_panel) p->visible = true;
  st->forms.form1_busy.B_teisi.visible = false;  // no run in progress
  std::printf("model: %d nodes, %d hexahedra\n", st->model.node_count, st->model.elem_count);

  f4.ComboBox_2.set_text("座標で選択　X");
  f4.Edit_min_2.set_text("10");
  f4.Edit_max_2.set_text("30");
  f4.smode_2.set_text("全体");
  const double node_ms = best_of(5, [&] { f4.nsel_b_2.click(); });
  const std::int32_t nodes_found = st->mesh.sel.last_sel_count;
  std::printf("node slot run (X 10..30)          %7.2f ms (goal < 50 ms)  %d nodes\n", node_ms, nodes_found);
  const double elem_ms = best_of(5, [&] { f4.esel_b_2.click(); });
  std::printf("element slot run (X 10..30)       %7.2f ms (goal < 50 ms)  %d elements\n", elem_ms,
              st->mesh.sel.elem_sel_count);

  for (std::int32_t i = 1; i <= st->model.node_count; ++i) st->model.node_flag[std::size_t(i)][1] = 1;
  for (std::int32_t e = 1; e <= st->model.elem_count; ++e) st->model.elem_flag[std::size_t(e)][1] = 0;
  st->forms.form6.visible = true;
  st->forms.form6.Combo_nxyz.set_text("-X (Ｒ)");
  const double list_ms = best_of(5, [&] { mesh::jyouhou_list(*st); });
  std::printf("list window fill (1,000,000 nodes) %7.2f ms (goal < 200 ms)  %zu rows, %s selected\n", list_ms,
              st->forms.form6.ListBox_NXYZ.items.size(), st->forms.form6.Edit_n.text().c_str());
  // A run that found nothing fails; a time over its goal is printed, never a failure.
  const bool found = nodes_found > 0 && st->mesh.sel.elem_sel_count > 0 && !st->forms.form6.ListBox_NXYZ.items.empty();
  return found ? 0 : 1;
}
