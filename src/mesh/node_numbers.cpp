/*
 * Lets generating commands learn what they need before they write. PlannedNumbers puts -1 marks
 * into the shared node_num_to_idx table, so planned and existing numbers answer alike, and
 * node_room_for tests the resulting count. The marks last as long as the object does. Selection
 * queries, refusal messages and a scoped progress bar complete the set.
 */
#include "mesh/node_numbers.h"

#include <algorithm>

#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "script/messages.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace mesh {

PlannedNumbers::PlannedNumbers(State& st) : PlannedNumbers(st.model, core::node_table(st), st.app.node_num_max) {}

PlannedNumbers::~PlannedNumbers() {
  auto& idx = m_.node_num_to_idx;
  // A slot that no longer holds -1 has been given a real index since it was marked; clearing it
  // would lose that index.
  for (std::int32_t n : marked_)
    if (idx[std::size_t(n)] == -1) idx[std::size_t(n)] = 0;
}

bool PlannedNumbers::in_use(std::int32_t n) {
  if (n < 1 || n >= node_num_max_) return false;
  return m_.node_num_to_idx[std::size_t(n)] == -1 || nodes_.index_of(n) > 0;
}

void PlannedNumbers::plan(std::int32_t n) {
  // Planning a number twice adds one mark, because the first makes in_use true, so fresh() counts
  // distinct numbers.
  if (in_use(n)) return;
  m_.node_num_to_idx[std::size_t(n)] = -1;
  marked_.push_back(n);
}

bool node_room_for(const core::ModelTables& m, std::int32_t node_ele_max, std::int64_t fresh) {
  // With node_ele_max 1000 and 900 nodes, 98 more pass this test (998 < 999) and 99 are refused.
  return std::int64_t(m.node_count) + fresh < std::int64_t(node_ele_max) - 1 &&
         std::size_t(std::int64_t(m.node_count) + fresh) < m.node_xyz.rows();
}

bool node_room_for(const State& st, std::int64_t fresh) { return node_room_for(st.model, st.app.node_ele_max, fresh); }

void say_fill_number_refused(State& st, std::int32_t i) {
  const std::string nmax = std::to_string(st.app.node_num_max);
  script::say(st, i, "ERROR ERROR  NODE NUMBER LESS THAN 0 or Greater than " + nmax + " is not acceptable",
              "エラー　節点番号上限 " + nmax + " を超えました  または　節点番号がゼロ以下です");
}

void say_fill_capacity(State& st, std::int32_t i) {
  const std::string cap = std::to_string(st.app.node_ele_max);
  script::say(st, i, "ERROR ERROR Number of node execeed" + cap, "エラー　節点数が" + cap + "を超えています。");
}

bool node_selected(const State& st, std::int32_t k) { return st.model.node_flag[std::size_t(k)][2] != 0; }

std::int32_t num_nsel(const State& st) {
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k)
    if (node_selected(st, k)) ++n;
  return n;
}

ProgressShown::ProgressShown(State& st, std::int64_t max) : st_(st) {
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.min = 0;
  // At least 1, so that an empty model still gives the bar a range.
  bar.max = int(std::clamp<std::int64_t>(max, 1, INT32_MAX));
  bar.position = 0;
  bar.visible = true;
}

ProgressShown::~ProgressShown() {
  auto& bar = st_.forms.form1_progress.ProgressBar1;
  bar.position = 1;
  bar.visible = false;
}

void ProgressShown::at(std::int64_t position) {
  auto& bar = st_.forms.form1_progress.ProgressBar1;
  bar.position = int(std::clamp<std::int64_t>(position, 0, bar.max));
}

}  // namespace mesh
