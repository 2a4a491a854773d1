/*
 * Turns first-order solids into second-order ones by creating a node at the midpoint of each edge
 * and then merging duplicates. solid_of classifies an element from its connectivity, edges_of
 * supplies the edge list of that kind, and niji_sakusei walks the elements twice, first to check
 * and count, then to write. The order of an edge list is also the storage order of the new nodes.
 * The merge is done by the Set_Node_Merge handler, prepared through script items 1 and 2 and the
 * node selection flags.
 */
#include "mesh/second_order.h"

#include <array>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "script/queries.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_toprow.h"
#include "core/node_table.h"

namespace mesh {

namespace {

using Edge = std::pair<int, int>;  // corner slots

// Edges in the order in which their mid-side nodes are numbered and stored.
constexpr Edge kTetraEdges[] = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}};
// A wedge keeps its corners in slots 1 to 3 and 5 to 7; slot 4 repeats slot 3 and is left out,
// which gives 9 edges.
constexpr Edge kWedgeEdges[] = {{1, 2}, {2, 3}, {3, 1}, {1, 5}, {2, 6}, {3, 7}, {5, 6}, {6, 7}, {7, 5}};
constexpr Edge kHexaEdges[] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 6},
                               {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 5}};

// The values index the counters in niji_sakusei, so they must stay within 0 to 3.
enum Solid { None = 0, Tetra = 1, Wedge = 2, Hexa = 3 };

// The solid kind of element e from its filled slots and the sign of its property number.
Solid solid_of(const State& st, std::int32_t e) {
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  auto filled = [&](int s) { return c[s] > 0; };
  int kind = 2;
  if (filled(3) && filled(4)) kind = 4;
  if (kind == 4 && filled(5) && filled(8)) kind = 8;
  // Eight filled slots with equal nodes in 3 and 4 are a collapsed hexahedron: 1,2,3,3,5,6,7,7 is
  // a wedge.
  if (kind == 8 && c[3] == c[4]) kind = 6;
  // Comes last so that it overrides the kinds above: an element with slots 9 and 10 filled gets
  // None and is not converted.
  if (filled(3) && filled(4) && st.model.elem_node_slots > 9 && filled(9) && filled(10)) kind = 10;
  // Four nodes alone do not tell a solid from a flat element; a negative property number marks the
  // tetrahedron.
  if (kind == 4) return st.model.elem_attr[std::size_t(e)][1] < 0 ? Tetra : None;
  if (kind == 6) return Wedge;
  if (kind == 8) return Hexa;
  return None;
}

// The span points into the constant tables. None gives an empty one, so loops over it simply do
// nothing.
std::span<const Edge> edges_of(Solid s) {
  switch (s) {
    case Tetra: return kTetraEdges;
    case Wedge: return kWedgeEdges;
    case Hexa: return kHexaEdges;
    default: return {};
  }
}

}  // namespace

void niji_sakusei(State& st, std::int32_t i, bool show) {
  auto& f1 = st.forms;
  auto& m = st.model;
  // 1.
  if (show) f1.form1_toprow.Panel44.visible = true;
  if (!f1.form1_toprow.Panel44.visible) return;
  // 2.-3.
  if (!f1.form1_read.Output_2.enabled) {
    script::say(st, i, "Error Please set solver.", "エラー　ソルバーの設定を行って下さい。");
    return;
  }
  // The yellow panel font doubles as the record that a conversion has already run.
  if (f1.form1_toprow.Panel44.font.color == gui::clYellow) {
    script::say(st, i, "Error this process can only use at once.", "エラー　２次要素変換命令は、一度しか利用できません");
    return;
  }
  const auto merge = st.handlers.Set_Node_Merge;
  if (merge == nullptr) {
    script::say(st, i, "Error: node merge is not available in this build; the second-order conversion needs it",
                "エラー　節点マージがこの版では利用できないため、２次要素変換を行えません");
    return;
  }

  // What the conversion needs, checked before anything is written: every corner node, a side
  // table row for every element, numbers below node_num_max and rows within the capacity.
  std::int64_t added = 0;
  // Counts one new node per edge and element, shared edges included, so the limits below are
  // tested against the number before merging. Two hexahedra with a common face count 24.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const Solid s = solid_of(st, e);
    for (const Edge& edge : edges_of(s)) {
      for (int slot : {edge.first, edge.second}) {
        const std::int32_t n = std::abs(m.elem_conn[std::size_t(e)][slot]);
        if (core::node_index_of(st, n) == 0) {
          script::say(st, i, "Error Error Node " + std::to_string(n) + " of element " + std::to_string(e) + " does not exist.",
                      "エラー　要素" + std::to_string(e) + " の節点 " + std::to_string(n) + " が、存在しません");
          return;
        }
      }
      ++added;
    }
  }
  // Rows are indexed by element number from 1 and row 0 is not used, so the table serves one
  // element fewer than it has rows.
  if (m.elem_count >= std::int64_t(m.result_table.rows())) {
    script::say(st, i,
                "Error Error the mid-side node table holds " + std::to_string(std::int64_t(m.result_table.rows()) - 1) +
                    " elements, the model has " + std::to_string(m.elem_count),
                "エラー　中間節点の表は " + std::to_string(std::int64_t(m.result_table.rows()) - 1) + " 要素分です。要素数=" +
                    std::to_string(m.elem_count));
    return;
  }
  const std::int32_t top = script::Nodemax(st);
  if (std::int64_t(top) + added >= st.app.node_num_max) return say_node_number_refused(st, i);
  if (added > std::int64_t(st.app.node_ele_max) - 100 - m.node_count) return say_node_table_full(st, i);

  // 4.-5. A mid-side node on every edge, one per element even where elements share the edge.
  const std::int32_t N0 = m.node_count;
  // Numbers continue above the highest one in use, so no new node can take the number of an
  // existing node.
  std::int32_t next = top;
  std::array<std::int32_t, 4> converted{};
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    double* side = m.result_table[std::size_t(e)];
    // Cleared for each element, converted or not, so no old mid-side number stays in the row.
    for (int k = 1; k <= 12; ++k) side[k] = 0.0;
    const Solid s = solid_of(st, e);
    if (s == None) continue;
    ++converted[s];
    std::int32_t* conn = m.elem_conn[std::size_t(e)];
    int slot = 0;
    for (const Edge& edge : edges_of(s)) {
      const std::int32_t a = core::node_index_of(st, std::abs(conn[edge.first]));
      const std::int32_t b = core::node_index_of(st, std::abs(conn[edge.second]));
      std::array<double, 4> mid{};
      for (int k = 1; k <= 3; ++k) mid[std::size_t(k)] = (m.node_xyz[std::size_t(a)][k] + m.node_xyz[std::size_t(b)][k]) / 2.0;
      ++next;
      core::node_store(st, next, mid);
      ++slot;
      // Six edges fill element slots 5 to 10. The corners being read are slots 1 to 4, so writing
      // here does not disturb the remaining edges.
      if (s == Tetra)
        conn[4 + slot] = next;
      else
        side[slot] = next;
    }
  }
  // 6.
  if (converted[Tetra] + converted[Wedge] + converted[Hexa] == 0) {
    // Nothing was converted: the panel is hidden and its font is not turned yellow, so the
    // once-only mark is not set.
    f1.form1_toprow.Panel44.visible = false;
    return;
  }

  // 7. The new nodes alone are selected for the merge.
  auto& items = st.script.script_items;
  // A merge distance given on the line is kept; 0.00001 is used only when item 1 is empty.
  if (items[1].empty()) items[1] = core::float_to_str(0.00001);
  items[2] = "0";
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    std::uint8_t* flag = m.node_flag[std::size_t(k)];
    if (k > N0) flag[1] = flag[3] = flag[4] = 0;
    // Any earlier node selection is replaced, which keeps the original nodes out of the merge
    // selection. This relies on the new nodes lying behind the first N0 rows.
    flag[2] = k > N0 ? 1 : 0;
  }
  const double distance = script::Buf_To_Float(st, i, items[1]);
  // 8.-9.
  merge(st, i);
  // Set only once nodes have been added and the merge handler has returned; earlier refusals leave
  // the command usable.
  f1.form1_toprow.Panel44.font.color = gui::clYellow;

  // 10.
  if (i >= 10) {
    std::string text;
    if (converted[Tetra] > 0) text += "四面体要素";
    if (converted[Wedge] > 0) text += "三角柱要素";
    if (converted[Hexa] > 0) text += "六面体要素";
    script::Write_Message(st, i, text + "　を、２次要素に変換しました。節点マージ値=" + core::float_to_str(distance));
  }
}

}  // namespace mesh
