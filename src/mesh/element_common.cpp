/*
 * Looks up nodes, lists element indices and words two refusals that only report, so callers must
 * stop themselves.
 */
#include "mesh/element_common.h"

#include <cstdlib>

#include "mesh/node_define.h"
#include "script/messages.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"

namespace mesh {

// The range test precedes narrowing, so 4294967301 gives 0 instead of wrapping to node 5.
std::int32_t defined_node_index(State& st, std::int64_t n) {
  if (n < 1 || n > st.app.node_num_max) return 0;
  return core::node_index_of(st, std::int32_t(n));
}

// Testing for last after the push makes 5, 3 give 5, 4, 3 and equal ends give one entry.
std::vector<std::int32_t> index_run(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> v;
  const std::int32_t step = first <= last ? 1 : -1;
  v.reserve(std::size_t(std::abs(std::int64_t(last) - first) + 1));
  for (std::int32_t e = first;; e += step) {
    v.push_back(e);
    if (e == last) break;
  }
  return v;
}

void say_elem_capacity(State& st, std::int32_t i) {
  script::say(st, i, "ERROR Number of element exceed " + txt(st.app.node_ele_max),
              "エラー、要素数が" + txt(st.app.node_ele_max) + "を超えてます。");
}

// Only the Japanese text names e; the English one gives just the element count.
void say_source_past_count(State& st, std::int32_t i, std::int32_t e) {
  script::say(st, i, "ERROR ERROR too big figure  exceed number od total elements " + txt(st.model.elem_count),
              "エラー、コピー元要素番号　" + txt(e) + "　が　現在のモデル要素数　" + txt(st.model.elem_count) +
                  "　を超えてます。");
}

}  // namespace mesh
