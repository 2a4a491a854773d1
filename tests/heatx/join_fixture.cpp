/*
 * Sets up small models straight in the state's tables and reads them back for comparison. A test
 * gets a state from join_state, fills it through build_body or by hand with add_node and add_elem,
 * and then keeps and captures it, so the current and the imported model start out as the same
 * rows. Rows count from 1, and the counts in the model say how many are live. Snapshots copy the
 * live rows, so they stay valid while the model is joined or restored.
 */
#include "join_fixture.h"

#include <cmath>
#include <limits>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/forms.h"
#include "heatx/design_values.h"
#include "heatx/join_state.h"
#include "heatx/join_store.h"
#include "support/test_state.h"

namespace join_test {

std::unique_ptr<State> join_state(std::int32_t ie, int capacity) {
  auto st = make_test_state(capacity, false);
  st->join.ie_max = ie;
  st->app.Qz_mode = 1;
  heatx::set_Qv_data_on(*st, true);
  // Length and fin count are read at capture and compared again at a separate placement, so a test
  // provokes a mismatch by changing them after the capture.
  heatx::qv(*st, 288) = 100;
  heatx::qv(*st, 289) = 10;
  st->output_plan.title.title_node_k = 100000;
  st->forms.form1_build.ComboBox10.set_text("一体");
  st->forms.form1_build.Edit43.set_text("30");
  return st;
}

// The count rises before the row is written, so the first node lands in row 1. The number lookup
// is updated here too, which lets a test find the node at once. Nothing checks the capacity: the
// caller must leave room.
void add_node(State& st, std::int32_t number, double x, double y, double z, double value) {
  auto& m = st.model;
  const std::int32_t k = ++m.node_count;
  m.node_num[std::size_t(k)] = number;
  m.node_xyz[std::size_t(k)][1] = x;
  m.node_xyz[std::size_t(k)][2] = y;
  m.node_xyz[std::size_t(k)][3] = z;
  m.node_vec[std::size_t(k)][4] = value;
  m.node_num_to_idx[std::size_t(number)] = k;
}

void add_elem(State& st, const std::vector<std::int32_t>& corners, std::int32_t prop, std::int32_t mat) {
  auto& m = st.model;
  const std::int32_t e = ++m.elem_count;
  // Slots past the given corners are zeroed, so a bar {n, n + 1} holds zeros in 3 to 10. Slot 0 is
  // left alone.
  for (int s = 1; s <= 10; ++s) m.elem_conn[std::size_t(e)][s] = s <= int(corners.size()) ? corners[std::size_t(s - 1)] : 0;
  m.elem_attr[std::size_t(e)][1] = prop;
  m.elem_attr[std::size_t(e)][2] = mat;
  m.elem_attr[std::size_t(e)][3] = 1;
  m.elem_attr[std::size_t(e)][4] = e;
}

void build_body(State& st, bool bars) {
  // Columns lie 300 numbers apart: column 4, row 4 gives 300 * 4 + 4 + 1 = 1205, the wall's
  // largest number.
  const auto num = [](int c, int r) { return 300 * c + r + 1; };
  for (int c = 0; c <= 4; ++c)
    for (int r = 0; r < 5; ++r) add_node(st, num(c, r), 10.0 * c, kRowY[r], 0, 20 + c);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) add_elem(st, {num(c, r), num(c + 1, r), num(c + 1, r + 1), num(c, r + 1)}, 3, 3);
  if (!bars) return;
  // Two groups of six bars with two nodes each add 24 nodes, numbered 5001 to 5024, and 12
  // elements. With the wall that makes 49 nodes and 28 elements.
  std::int32_t n = 5001;
  for (double x : {-20.0, 60.0})
    for (int b = 0; b < 6; ++b) {
      add_node(st, n, x, 40 + b, 0);
      add_node(st, n + 1, x + 1, 40 + b, 0);
      add_elem(st, {n, n + 1}, kBarProps[b]);
      n += 2;
    }
}

void keep_and_capture(State& st, bool bars) {
  build_body(st, bars);
  heatx::elem_node_keep(st);
  st.forms.form1_choices.CheckBox1.set_checked(true);
  heatx::Buffa_torikomi(st);
}

Snapshot snap(const State& st) {
  Snapshot s;
  const auto& m = st.model;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    s.num.push_back(m.node_num[std::size_t(k)]);
    const double* p = m.node_xyz[std::size_t(k)];
    s.node.push_back({p[1], p[2], p[3], m.node_vec[std::size_t(k)][4]});
  }
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    std::array<std::int32_t, 15> row{};
    for (int c = 1; c <= 10; ++c) row[std::size_t(c)] = m.elem_conn[std::size_t(e)][c];
    for (int c = 1; c <= 4; ++c) row[std::size_t(10 + c)] = m.elem_attr[std::size_t(e)][c];
    s.elem.push_back(row);
    // Element values sit in the same table as the node values, in columns 0 and 1 of the element's
    // row; column 4 belongs to the node of that row.
    s.evec.push_back({m.node_vec[std::size_t(e)][0], m.node_vec[std::size_t(e)][1]});
  }
  return s;
}

std::string first_difference(const Snapshot& a, const Snapshot& b) {
  if (a.num.size() != b.num.size()) return "nodes " + std::to_string(a.num.size()) + " / " + std::to_string(b.num.size());
  if (a.elem.size() != b.elem.size()) return "elements " + std::to_string(a.elem.size()) + " / " + std::to_string(b.elem.size());
  // Equal sizes were established above, so one index serves both snapshots. The comparison is
  // exact, while the text shows six decimals: two different values can print alike.
  for (std::size_t k = 0; k < a.num.size(); ++k) {
    if (a.num[k] != b.num[k]) return "node row " + std::to_string(k + 1) + " number";
    for (std::size_t c = 0; c < 4; ++c)
      if (a.node[k][c] != b.node[k][c])
        return "node row " + std::to_string(k + 1) + " field " + std::to_string(c) + ": " + std::to_string(a.node[k][c]) + " / " +
               std::to_string(b.node[k][c]);
  }
  for (std::size_t e = 0; e < a.elem.size(); ++e) {
    for (std::size_t c = 0; c < 15; ++c)
      if (a.elem[e][c] != b.elem[e][c])
        return "element " + std::to_string(e + 1) + " field " + std::to_string(c) + ": " + std::to_string(a.elem[e][c]) + " / " +
               std::to_string(b.elem[e][c]);
    for (std::size_t c = 0; c < 2; ++c)
      if (a.evec[e][c] != b.evec[e][c]) return "element " + std::to_string(e + 1) + " value " + std::to_string(c);
  }
  return "none";
}

std::vector<std::int32_t> properties(const State& st) {
  std::vector<std::int32_t> out;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) out.push_back(st.model.elem_attr[std::size_t(e)][1]);
  return out;
}

// Scans the live rows instead of using the lookup, so a stale lookup entry cannot bring back a
// merged node. NaN fails any near or equal check, so a missing node cannot pass unnoticed.
double x_of(const State& st, std::int32_t n) {
  const auto& m = st.model;
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    if (m.node_num[std::size_t(k)] == n) return m.node_xyz[std::size_t(k)][1];
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace join_test
