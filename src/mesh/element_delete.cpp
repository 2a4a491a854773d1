/*
 * Removes elements and nodes by marking their rows, closing the gaps in place and handing what the
 * rows held before to the set upkeep. Both commands finish their checks before a row moves, so a
 * refusal leaves the tables' rows as they were. Element deletion and the element half of node
 * deletion meet in compact_elements; node rows are closed up after it, because the elements that
 * use a node are found through the old number lookup. Rows count from 1, sel_counters[1] is the
 * first element row a selection covers, and buf_atai carries text of the set upkeep into the
 * closing message.
 */
#include "mesh/element_delete.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "mesh/element_common.h"
#include "mesh/set_upkeep.h"
#include "script/messages.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm4.h"

namespace mesh {

namespace {

using script::say;

// Only the item is lowered, so w1 and w2 must be given in lower case.
bool is_word(const std::string& item, const char* w1, const char* w2) {
  const std::string l = core::lower_ascii(item);
  return l == w1 || l == w2;
}

// An item that names the node-data switch instead of giving a number.
bool data_word(const std::string& item) {
  // Four letters decide, so "Temperature" counts as "temp"; an empty item gives an empty head and
  // is no data word.
  const std::string head = core::lower_ascii(item.substr(0, 4));
  return head == "temp" || head == "disp" || head == "data";
}

// Item k as an integer, 0 when it is empty or a node-data word.
std::int32_t int_unless_word(State& st, std::int32_t i, int k) {
  // A failed conversion shows in st.script_error, not in the result. Callers compare the flag
  // before and after the call, so that an error set earlier does not end the command.
  const std::string& item = line_item(st, k);
  if (item.empty() || data_word(item)) return 0;
  return script::Buf_to_Int(st, i, item);
}

// The progress bar goes back to rest however the node deletion ends.
struct ProgressRest {
  // Works through its destructor, so each early return of the node deletion resets the bar as
  // well. It holds a reference, so the state has to outlive it.
  State& st;
  ~ProgressRest() {
    st.forms.form1_progress.ProgressBar1.position = 1;
    st.forms.form1_progress.ProgressBar1.visible = false;
  }
};

// Moves the elements of rows first..elem_count that are not removed down in order, each with
// its whole row (nodes, kind, attributes, number, flags), carries the element sets over and
// empties the rows freed at the top. Returns the number removed.
std::int32_t compact_elements(State& st, std::int32_t first, const std::vector<std::uint8_t>& removed) {
  // w is the last row filled and cannot pass e, so copying upwards overwrites only rows already
  // moved or removed. With five rows, first = 2 and row 3 removed, new_index becomes 1, 2, 0, 3,
  // 4, the count drops to 4 and 1 is returned. An entry left at 0 means the element is gone.
  auto& m = st.model;
  const std::int32_t n = m.elem_count;
  std::vector<std::int32_t> new_index(std::size_t(n) + 1, 0);
  // Rows below first stay where they are; without their own index here the set upkeep would see
  // them as removed.
  for (std::int32_t e = 1; e < first && e <= n; ++e) new_index[std::size_t(e)] = e;
  std::int32_t w = first - 1, gone = 0;
  for (std::int32_t e = first; e <= n; ++e) {
    const auto from = std::size_t(e);
    if (removed[from]) {
      ++gone;
      continue;
    }
    const auto to = std::size_t(++w);
    new_index[from] = w;
    // No gap has opened yet. The copy must be skipped, since std::copy_n does not allow a
    // destination that starts inside its source range.
    if (to == from) continue;
    std::copy_n(m.elem_conn[from], core::elem_row, m.elem_conn[to]);
    std::copy_n(m.elem_attr[from], core::elem_attr_row, m.elem_attr[to]);
    std::copy_n(m.elem_flag[from], core::entity_flag_row, m.elem_flag[to]);
  }
  // Freed rows get node slots and flags 0 but attributes 1. The loop runs to the old count, which
  // is lowered only at the end.
  for (std::int32_t e = w + 1; e <= n; ++e) {
    const auto r = std::size_t(e);
    std::fill_n(m.elem_conn[r], core::elem_row, 0);
    std::fill_n(m.elem_attr[r], core::elem_attr_row, 1);
    std::fill_n(m.elem_flag[r], core::entity_flag_row, 0);
  }
  // Every membership follows its element, below the selection base too.
  st.mesh.sel.buf_atai.clear();
  // The base is 1 just for this call and is put back at once, so the caller's selection range
  // survives. The upkeep gets the old count, matching the size of new_index.
  const std::int32_t base = st.mesh.sel_counters[1];
  st.mesh.sel_counters[1] = 1;
  elem_sakujyo_fromset(st, n, new_index);
  st.mesh.sel_counters[1] = base;
  m.elem_count = w;
  return gone;
}

}  // namespace

// Scans downwards, so a 0 between filled slots does not end the count: 11, 12, 13, 0, 15 gives 5.
// Loops up to this result must therefore be ready to meet an empty slot. The clamp keeps the scan
// within slots 1 to 10 whatever elem_node_slots holds.
std::int32_t filled_slot_count(const State& st, std::int32_t e) {
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  const std::int32_t last = std::clamp(st.model.elem_node_slots, 2, 10);
  for (std::int32_t s = last; s >= 1; --s)
    if (c[s] != 0) return s;
  return 0;
}

std::int32_t set_elem_del_eokf(State& st, std::int32_t flag_col) {
  auto& m = st.model;
  // A base of 0 or less would bring in row 0, which holds no element.
  const std::int32_t base = std::max(st.mesh.sel_counters[1], 1);
  std::vector<std::uint8_t> removed(std::size_t(m.elem_count) + 1, 0);
  for (std::int32_t e = base; e <= m.elem_count; ++e) removed[std::size_t(e)] = m.elem_flag[std::size_t(e)][flag_col] != 0;
  // Rows below the base stay, without selection or before-file marks.
  for (std::int32_t e = 1; e < base && e <= m.elem_count; ++e) {
    m.elem_flag[std::size_t(e)][2] = 0;
    m.elem_flag[std::size_t(e)][4] = 0;
  }
  return compact_elements(st, base, removed);
}

// Checks in this order: something is selected, nothing has been output, the element sets are not
// touched unless asked for, and item 1 is the right word. Only then does set_elem_del_eokf work on
// flag column 2, the selection.
void set_elem_del(State& st, std::int32_t i) {
  auto& m = st.model;
  // 1.
  const std::int32_t base = std::max(st.mesh.sel_counters[1], 1);
  std::int32_t count = 0, smallest = 0, largest = 0;
  for (std::int32_t e = base; e <= m.elem_count; ++e) {
    if (m.elem_flag[std::size_t(e)][2] != 1) continue;
    // The rows are visited in rising order, so the first hit is the smallest index and the latest
    // hit the largest.
    if (count++ == 0) smallest = e;
    largest = e;
  }
  // 2.
  if (count == 0) {
    // Item 2 = 1 or Qz_mode only changes the message from an error to a skip notice; nothing is
    // deleted either way.
    std::int32_t skip = 0;
    if (!read_int_item(st, i, 2, skip)) return;
    if (skip == 1 || st.app.Qz_mode)
      say(st, i, "Skip Delete Elements because Number of sellected element=0", "要素削除処理は、行いません 　選択要素数=0");
    else
      say(st, i,
          "Error Cannot Delete Elements because Number of sellected element=0   quit delete process require 2'nd input setto 1",
          "エラー　選択要素数=0　要素削除処理が　実行できません 　　　　入力 2番目=1　にて　 選択要素数0の時 処理を飛ばします");
    return;
  }
  // 3.
  const std::int32_t outputs = st.output_plan.out_plan_counts[0];
  // Deletion shifts the later elements to lower rows, so it is refused once the output plan counts
  // an output.
  if (outputs > 0) {
    say(st, i, "ERROR ERROR Elemment Delete must be done befor output Nodes irElements",
        "エラー 要素削除処理は、節点・要素　出力処理前に実施してください 　出力数=" + txt(outputs));
    return;
  }
  // 4. Elements that an element set may hold are deleted only on request.
  std::string reach_text;
  if (m.neset_count > 0) {
    // reach is the highest element used by a set. With reach 40 and smallest 41 no set member is
    // deleted or moved, and item 3 is not read; with reach 50 item 3 must be nonzero to go on.
    const std::int32_t reach = st.mesh.sel.set_max[2];
    const std::string range = txt(smallest) + "  消去する要素の最大要素番号" + txt(largest);
    if (reach < smallest) {
      reach_text = "　　要素セットで使用された最大要素番号=" + txt(reach) + "  消去する要素の最小要素番号" + range;
    } else {
      std::int32_t force = 0;
      if (!read_int_item(st, i, 3, force)) return;
      if (force == 0) {
        say(st, i,
            "ERROR ERROR Elements held by element sets would be deleted (3rd input 1 deletes them)   Max. element in sets=" +
                txt(reach) + "  first deleted=" + txt(smallest) + "  last deleted=" + txt(largest) +
                " deleted=" + txt(count),
            "エラー 要素セットで使用された要素の削除（入力③が1でエラー回避）　要素セットで使用された最大要素番号=" + txt(reach) +
                "  消去要素の最小要素番号" + txt(smallest) + "  消去要素の最大要素番号" + txt(largest) +
                " 削除要素数=" + txt(count));
        return;
      }
    }
  }
  // 5.
  if (core::lower_ascii(line_item(st, 1)) != "sall") {
    say(st, i, "ERROR ERROR 1st Input must be sall", "エラー、１番目の項目が誤りです。「sall」と入力が必要です。");
    return;
  }
  // 6.-7.
  const std::int32_t removed = set_elem_del_eokf(st, 2);
  // Built after the deletion, so elem_count is the new count and buf_atai holds what the set
  // upkeep left there.
  say(st, i,
      "Selected elements has deleted. " + txt(removed) + " of element has deleted     Number of element=" + txt(m.elem_count),
      "選択要素を削除しました。　削除要素数＝" + txt(removed) + reach_text + st.mesh.sel.buf_atai + "  処理後の要素数=" +
          txt(m.elem_count));
}

// Marks the nodes in `gone`, looks for elements that use them, then compacts elements, nodes and
// sets in that order. Item 1 is a selection word or the first number, item 2 the last number, item
// 3 the step, and item 4 = 2 lets the using elements go too.
void Set_Node_Del(State& st, std::int32_t i) {
  auto& m = st.model;
  ProgressRest rest{st};
  // 1.
  core::node_lookup_rebuild(st);
  // A reference to the live table, not a copy: step 5 must read it before step 7 rewrites the
  // entries.
  const auto& lookup = m.node_num_to_idx;
  // 2. A data word switches node-data mode on, whatever comes of the command.
  if (!st.mesh.node_data_mode && (data_word(line_item(st, 3)) || data_word(line_item(st, 4)))) {
    st.mesh.node_data_mode = true;
    st.forms.form4.e_scale.font.color = gui::clRed;
  }
  // 3. Mark the nodes that go.
  const std::int32_t old_count = m.node_count;
  std::vector<std::uint8_t> gone(std::size_t(old_count) + 1, 0);
  if (is_word(line_item(st, 1), "sall", "snall")) {
    std::int32_t selected = 0;
    for (std::int32_t k = 1; k <= old_count; ++k)
      if (m.node_flag[std::size_t(k)][2] != 0) gone[std::size_t(k)] = 1, ++selected;
    if (selected == 0) {
      const bool before = st.script_error;
      const std::int32_t skip = int_unless_word(st, i, 2);
      if (!before && st.script_error) return;
      if (skip == 1 || st.app.Qz_mode)
        say(st, i, "Skip Delete Nodes because Number of sellected Node=0", "節点削除処理は、行いません 　選択節点数=0");
      else
        say(st, i, "ERROR Number of sellected Node=0   2'nd setto 1 then quit Delete process",
            "エラー　選択節点数=0 節点削除処理を実施できません   入力 2番目=1 にて 選択節点数 0 の時 処理を飛ばします");
      return;
    }
  } else {
    std::int32_t a = 0, b = 0;
    if (!read_int_item(st, i, 1, a) || !read_int_item(st, i, 2, b)) return;
    const bool before = st.script_error;
    // Widened before abs, because the smallest 32-bit value has no positive counterpart. A
    // negative step counts as positive; 0, an empty item or a data word becomes 1.
    std::int64_t s = std::abs(std::int64_t(int_unless_word(st, i, 3)));
    if (!before && st.script_error) return;
    if (s == 0) s = 1;
    if (a < 0 || b < 0 || b < a) {
      say(st, i, "Skip delete Nodes " + txt(a) + " to " + txt(b), txt(a) + "～" + txt(b) + "　の節点除去で　指定の関係で、実行しません");
      return;
    }
    // Walks the nodes rather than the numbers, so a wide range costs no more. From 10 to 20 with
    // step 5 marks 10, 15 and 20; number 12 leaves remainder 2 and stays.
    for (std::int32_t k = 1; k <= old_count; ++k) {
      const std::int64_t v = m.node_num[std::size_t(k)];
      if (v >= a && v <= b && (v - a) % s == 0) gone[std::size_t(k)] = 1;
    }
  }
  // 4.
  const std::int32_t outputs = st.output_plan.out_plan_counts[0];
  if (outputs > 0) {
    say(st, i, "ERROR ERROR Node Delete must be done before output Nodes",
        "エラー 節点削除処理は、節点・要素　出力処理前に実施してください 　出力数=" + txt(outputs));
    return;
  }
  // 5. Every filled slot counts: an element never keeps a node that is gone.
  std::vector<std::uint8_t> removed(std::size_t(m.elem_count) + 1, 0);
  std::int32_t using_elements = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t n = filled_slot_count(st, e);
    for (std::int32_t s = 1; s <= n; ++s) {
      // A slot may hold a negated node number, so the magnitude is looked up. Empty slots and
      // numbers beyond the table are passed over.
      const std::int64_t v = std::abs(std::int64_t(c[s]));
      if (v < 1 || std::size_t(v) >= lookup.size()) continue;
      const std::int32_t k = lookup[std::size_t(v)];
      if (k >= 1 && k <= old_count && gone[std::size_t(k)]) {
        removed[std::size_t(e)] = 1;
        ++using_elements;
        // One hit is enough; leaving here counts each element once.
        break;
      }
    }
  }
  if (using_elements > 0) {
    const bool before = st.script_error;
    const std::int32_t with_elements = int_unless_word(st, i, 4);
    if (!before && st.script_error) return;
    if (with_elements != 2) {
      say(st, i,
          "ERROR ERROR " + txt(using_elements) +
              " elements use the nodes to be deleted. Delete them first, or set 4th input 2 to delete them with the nodes",
          "エラー　削除対象の節点を用いた要素があります　要素を消して下さい　または　入力④を2とすると、削除される節点を使った要素を削除します");
      return;
    }
  }
  // 6.
  const std::int32_t elements_removed = compact_elements(st, 1, removed);
  // 7. Every node row moves with its node; no node stays selected.
  std::vector<std::int32_t> old_number(std::size_t(old_count) + 1, 0);
  // The same table as `lookup`, now for writing. The old numbers are saved by old row because the
  // set upkeep needs them after the rows have been overwritten.
  auto& idx = m.node_num_to_idx;
  for (std::int32_t q = 1; q <= old_count; ++q) {
    const std::int32_t v = m.node_num[std::size_t(q)];
    old_number[std::size_t(q)] = v;
    if (v >= 1 && std::size_t(v) < idx.size()) idx[std::size_t(v)] = 0;
  }
  std::int32_t w = 0;
  for (std::int32_t q = 1; q <= old_count; ++q) {
    const auto from = std::size_t(q);
    if (gone[from]) continue;
    const auto to = std::size_t(++w);
    if (to != from) {
      m.node_num[to] = m.node_num[from];
      std::copy_n(m.node_xyz[from], core::node_row, m.node_xyz[to]);
      std::copy_n(m.node_flag[from], core::entity_flag_row, m.node_flag[to]);
      // node_vec can have fewer rows than the node table. The target row lies below the source
      // row, so testing the source covers both.
      if (from < m.node_vec.rows()) std::copy_n(m.node_vec[from], 5, m.node_vec[to]);
      m.node_plot_value[to] = m.node_plot_value[from];
    }
    m.node_flag[to][2] = 0;
    const std::int32_t v = m.node_num[to];
    // All old entries were cleared above, so a deleted number stays at 0. Numbers 10, 20, 30
    // without 20 give 10 to row 1 and 30 to row 2.
    if (v >= 1 && std::size_t(v) < idx.size()) idx[std::size_t(v)] = w;
  }
  for (std::int32_t q = w + 1; q <= old_count; ++q) {
    m.node_num[std::size_t(q)] = 0;
    std::fill_n(m.node_flag[std::size_t(q)], core::entity_flag_row, 0);
  }
  m.node_count = w;
  core::node_lookup_rebuild(st);
  // 8.
  node_sakujyo_fromset(st, old_count, old_number, i);
  // 9.
  const std::int32_t nodes_removed = old_count - w;
  say(st, i, "Node has been deleted. Number of nodes Deleted=" + txt(nodes_removed),
      "節点を削除しました。　削除節点数＝" + txt(nodes_removed) + "   伴って削除される要素数=" + txt(elements_removed) +
          st.mesh.sel.buf_atai);
}

}  // namespace mesh
