// Selection speed on 1,000,000 nodes and 640,000 hexahedra (an 80 x 80 x 100 block, the other
// nodes beside it), built straight into the tables at a capacity just above it: a coordinate-range
// node selection, an element selection by property range, storing and recalling a named node set
// and a named element set, the node use counts and nearest-node queries, each run as script lines
// through the dispatcher. Prints the best of five in milliseconds with its goal.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/capacity.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "mesh/nearest_select.h"
#include "mesh/selection_passes.h"
#include "script/dispatch.h"
#include "script/messages.h"
#include "script/tokenizer.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "forms/forms.h"
#include "forms/TForm2.h"
#include "block_model.h"
#include "bench_support.h"

namespace {

using bench_model::build_model;
using bench_model::kNodes;
using bench_model::now_ms;

// Best of `runs` runs of one script line, in milliseconds; the last message goes to `msg`.
double time_line(State& st, const std::string& line, std::string& msg, int runs = 5) {
  double best = 1e9;
  for (int r = 0; r < runs; ++r) {
    script::reset_messages(st);
    st.script_error = false;
    const double t0 = now_ms();
    script::Define_buf2x(st, 1, line);
    script::Baai_wake_eng(st, 1);
    const double t1 = now_ms();
    best = std::min(best, t1 - t0);
  }
  const auto& items = st.forms.form2.ListBox_Process.items.items();
  msg = items.empty() ? std::string() : items.back();
  return best;
}

}  // namespace

int main() {
  // Room beyond the model, as the commands require.
  auto st = bench::allocated_state(true, kNodes + 100000);
  if (!st) return 1;
  build_model(*st);
  std::printf("model: %d nodes, %d hexahedra\n", st->model.node_count, st->model.elem_count);
  std::string msg;
  const double node_ms = time_line(*st, "nodesel,n,x,10,30", msg);
  std::printf("coordinate-range node selection  %7.2f ms (goal < 30 ms)  %s\n", node_ms, msg.c_str());
  const double elem_ms = time_line(*st, "elemsel,n,rea,20,60", msg);
  std::printf("element selection by property    %7.2f ms (goal < 30 ms)  %s\n", elem_ms, msg.c_str());
  // A named set of the 171,801 nodes just selected, stored and recalled.
  time_line(*st, "nodesel,n,x,10,30", msg);
  double set_ms = 1e9, store_ms = 0, recall_ms = 0;
  for (int r = 0; r < 5; ++r) {
    std::string m1, m2;
    const double a = time_line(*st, "nodesel,set_to,bench_set", m1, 1);
    const double b = time_line(*st, "nodesel,set_from,bench_set", m2, 1);
    if (a + b < set_ms) set_ms = a + b, store_ms = a, recall_ms = b;
    msg = m2;
  }
  std::printf("named-set store and recall       %7.2f ms (goal < 50 ms; store %.2f, recall %.2f)  %s\n", set_ms,
              store_ms, recall_ms, msg.c_str());
  // The same for an element set of the 256,000 hexahedra of layers 20..60, kind-checked as solids.
  time_line(*st, "elemsel,n,rea,20,60", msg);
  double eset_ms = 1e9, estore_ms = 0, erecall_ms = 0;
  for (int r = 0; r < 5; ++r) {
    std::string m1, m2;
    const double a = time_line(*st, "elemsel,set_to,bench_eset,,,sol", m1, 1);
    const double b = time_line(*st, "elemsel,set_from,bench_eset", m2, 1);
    if (a + b < eset_ms) eset_ms = a + b, estore_ms = a, erecall_ms = b;
    msg = m2;
  }
  std::printf("element-set store and recall     %7.2f ms (goal < 50 ms; store %.2f, recall %.2f)  %s\n", eset_ms,
              estore_ms, erecall_ms, msg.c_str());
  double use_ms = 1e9;
  for (int r = 0; r < 5; ++r) {
    const double t0 = now_ms();
    mesh::check_mesh_1(*st);
    use_ms = std::min(use_ms, now_ms() - t0);
  }
  std::printf("node use counts                  %7.2f ms (goal < 100 ms)  counts %d..%d\n", use_ms,
              st->mesh.sel.attr_combo_range[1], st->mesh.sel.attr_combo_range[2]);
  // Nearest-node queries: the search of the value function near (the number of the node nearest
  // to a point), 10,000 points spread over the block.
  constexpr int kQueries = 10000;
  double near_ms = 1e9;
  double checksum = 0;
  for (int r = 0; r < 3; ++r) {
    checksum = 0;
    const double q0 = now_ms();
    for (int q = 0; q < kQueries; ++q)
      checksum += mesh::setten_sel_near(*st, 1, 0, 0, 1, 0.37 * (q % 80), 0.53 * (q % 80), 0.29 * (q % 100));
    near_ms = std::min(near_ms, now_ms() - q0);
  }
  std::printf("10,000 nearest-node queries      %7.0f ms (goal < 1000 ms)  number sum %.0f\n", near_ms, checksum);
  // The same points as selections (nodesel near): each new selection also clears the flags of
  // every node, so it costs a pass over the model besides the search.
  const double s0 = now_ms();
  std::int32_t last = 0;
  for (int q = 0; q < kQueries; ++q) {
    mesh::setten_sel_Near_Nsel(*st, 1, 0, 1, 0, 0.37 * (q % 80), 0.53 * (q % 80), 0.29 * (q % 100));
    last = st->mesh.sel.last_sel_count;
  }
  std::printf("10,000 nearest-node selections   %7.0f ms (no goal: a model-wide flag pass each)  selected %d\n",
              now_ms() - s0, last);
  // Times over their goals are printed, never a failure.
  return 0;
}
