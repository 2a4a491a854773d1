/*
 * Keeps the set_member columns in step with the model, where a set is one column and a row is a
 * node or element index. Deletions go through carry_sets, which moves each member to its new row
 * and returns the names of the sets that lost one; the two callers differ in how they find that
 * row. Membership is also written out as digit texts and read back from them. Element connectivity
 * holds node numbers while sets hold row indices, so the node paths translate through
 * node_num_to_idx, which has to match node_num at that moment.
 */
#include "mesh/set_upkeep.h"
#include "mesh/area_volume.h"

#include <algorithm>
#include <cstdlib>

#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/messages.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "core/node_table.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

// Moves the members of every set of `kind` in rows first..last to the row new_row(k) gives (0:
// the entity is gone); returns " name ..." of the sets that lost a member.
template <class NewRow>
std::string carry_sets(State& st, std::int32_t kind, std::int32_t first, std::int32_t last, NewRow new_row) {
  // Works in two passes per set: the first clears each old row and collects its target, the second
  // writes the targets. Writing at once would go wrong when a row moves up: with 3 going to 5, row
  // 5 would be read later as an old member and moved again. Rows outside first..last are not
  // visited and keep their marks.
  auto& m = st.model;
  std::string list;
  std::vector<std::int32_t> kept;
  for (std::int32_t s = 1; s <= m.neset_count; ++s) {
    if (m.neset_kind[std::size_t(s)] != kind) continue;
    kept.clear();
    bool changed = false;
    std::uint8_t* members = m.set_member.column(std::size_t(s));
    for (std::int32_t k = first; k <= last; ++k) {
      std::uint8_t& member = members[k];
      if (member == 0) continue;
      member = 0;
      const std::int32_t to = new_row(k);
      if (to >= 1 && std::size_t(to) < m.set_member.rows())
        kept.push_back(to);
      else
        changed = true;
    }
    for (std::int32_t to : kept) members[to] = 1;
    if (changed) list += " " + m.neset_names[std::size_t(s)];
  }
  return list;
}

}  // namespace

void elem_sakujyo_fromset(State& st, std::int32_t nelemb, const std::vector<std::int32_t>& new_index) {
  // Members in rows below base stay where they are, so the renumbering must leave those indices
  // unchanged.
  const std::int32_t base = std::max(st.mesh.sel_counters[1], 1);
  // The clamp keeps new_index[k] in range; an empty vector gives last = -1 and no row is visited.
  const std::int32_t last = std::min<std::int32_t>(nelemb, std::int32_t(new_index.size()) - 1);
  const std::string list = carry_sets(st, 2, base, last, [&](std::int32_t k) { return new_index[std::size_t(k)]; });
  const std::string report = list.empty() ? (st.english_ui ? " Nochange at Element set" : " 要素セット変化なし")
                                          : (st.english_ui ? " Element set " + list + " has changed" : "要素セット" + list + " 変化あり");
  // Appended to the text already there, whereas node_sakujyo_fromset replaces it.
  st.mesh.sel.buf_atai += "  " + report;
}

namespace {

bool temp_guarded_name(const std::string& name) {
  // Lower-casing first lets "TEMP1" and "wall_Temp" both match.
  const std::string l = lower(name);
  return l.starts_with("temp") || l.ends_with("temp");
}

}  // namespace

void node_sakujyo_fromset(State& st, std::int32_t nodesb, const std::vector<std::int32_t>& new_number, std::int32_t i) {
  auto& m = st.model;
  auto& buf = st.mesh.sel.buf_atai;
  if (m.neset_count <= 0) {
    buf.clear();
    return;
  }
  // The guard code of line i: item 3 unless it begins with "temp" or "disp"; 2 lets a node set
  // lose members, as does a node set named temp at either end.
  std::int32_t g = 0;
  // A negative i means there is no script line: item 3 is not read and a lost member is only
  // reported, not raised as an error.
  if (i >= 0) {
    const std::string& g_item = st.script.script_items[3];
    const std::string head = lower(g_item.substr(0, 4));
    if (!g_item.empty() && head != "temp" && head != "disp") g = script::Buf_to_Int(st, i, g_item);
  }
  // One such name sets g to 2 for the whole call, so it covers losses in every node set, not just
  // its own.
  for (std::int32_t s = 1; s <= m.neset_count; ++s)
    if (m.neset_kind[std::size_t(s)] == 1 && temp_guarded_name(m.neset_names[std::size_t(s)])) g = 2;
  const std::int32_t last = std::min<std::int32_t>(nodesb, std::int32_t(new_number.size()) - 1);
  const std::string list = carry_sets(st, 1, 1, last, [&](std::int32_t k) {
    const std::int32_t n = std::abs(new_number[std::size_t(k)]);
    // Needs the node tables as they stand after the renumbering. With new_number[7] = -120, n is
    // 120; if the table gives row 5 and node_num[5] is 120, the member moves from row 7 to 5. The
    // check against node_num rejects an outdated table entry, and the resulting 0 counts as a lost
    // member.
    const std::int32_t to = n >= 1 && std::size_t(n) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(n)] : 0;
    return to >= 1 && to <= m.node_count && m.node_num[std::size_t(to)] == n ? to : 0;
  });
  buf = list.empty() ? (st.english_ui ? "  Nochange at Elem. set" : "  節点セット変化なし")
                     : (st.english_ui ? " Elem. set " + list + "has changed" : " 節点セット" + list + " 変化あり");
  // The sets have followed the deletion, which stands; a lost member still fails the run.
  if (i >= 0 && !list.empty() && g != 2)
    script::say(st, i, "ERROR ERROR Node Delete of node set is not adomitted",
                "エラー 節点セットで指定された節点を削除しようとしています。　 セット名を　temp（最初か最後4文字）　とする　または　入力③を２として回避可能です " + list);
}

std::string NEset_to_NE(const State& st) {
  std::string out;
  for (std::int32_t s = 1; s <= st.model.neset_count; ++s)
    if (st.model.neset_post_flag[std::size_t(s)] == 1) out += std::to_string(st.model.neset_kind[std::size_t(s)]);
  return out;
}

std::string E_OK_buf(const State& st, std::int32_t k) {
  std::string out;
  if (k < 1 || std::size_t(k) >= st.model.set_member.rows()) return out;
  // Same order and same mark test as NEset_to_NE, so character j here belongs to the set whose
  // kind is digit j there.
  for (std::int32_t s = 1; s <= st.model.neset_count; ++s)
    if (st.model.neset_post_flag[std::size_t(s)] == 1) out += st.model.set_member[std::size_t(k)][s] == 1 ? '1' : '0';
  return out;
}

void Set_NE_OKS(State& st, std::int32_t k, std::int32_t jb, const std::string& buf,
                const std::vector<std::int32_t>& elem_index) {
  auto& m = st.model;
  for (std::size_t j = 0; j < buf.size(); ++j) {
    // Only '1' acts; a '0' leaves an existing membership in place. With jb = 3, "0101" marks sets
    // 5 and 7.
    if (buf[j] != '1') continue;
    const std::int32_t s = std::int32_t(j) + 1 + jb;
    if (s < 1 || std::size_t(s) >= m.set_member.columns()) continue;  // beyond the set table
    if (m.neset_kind[std::size_t(s)] == 2) {
      const std::int32_t e = k >= 1 && std::size_t(k) < elem_index.size() ? elem_index[std::size_t(k)] : 0;
      if (e >= 1 && e <= m.elem_count) m.set_member[std::size_t(e)][s] = 1;
    } else if (k >= 1 && k <= m.node_count) {
      m.set_member[std::size_t(k)][s] = 1;
    }
  }
}

void Set_NE_OKS2(State& st, std::int32_t k, const std::string& buf, const std::vector<std::int32_t>& elem_index) {
  // Sets count from 1, so entry 0 of neset_kind is no set's kind; it must hold the offset before
  // this call.
  Set_NE_OKS(st, k, st.model.neset_kind[0], buf, elem_index);
}

void node_from_elem(State& st) {
  auto& m = st.model;
  core::node_lookup_rebuild(st);
  std::vector<std::uint8_t> used(std::size_t(m.node_count) + 1, 0);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    std::int32_t n = 2;
    // Slots 3 and 4 must both be filled to count as four nodes, and 5 and 8 as well for eight;
    // otherwise the later slots are ignored.
    if (c[3] >= 1 && c[4] >= 1) n = c[5] >= 1 && c[8] >= 1 ? 8 : 4;
    for (std::int32_t s = 1; s <= n; ++s) {
      const std::int32_t v = c[s];
      if (v < 1 || std::size_t(v) >= m.node_num_to_idx.size()) continue;
      const std::int32_t k = m.node_num_to_idx[std::size_t(v)];
      if (k >= 1 && k <= m.node_count) used[std::size_t(k)] = 1;
    }
  }
  // Every per-node row moves with its node: number, coordinates, flags, result vector, shown
  // value and the memberships of the node sets (element-set columns belong to element rows).
  std::int32_t kept = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const auto from = std::size_t(k);
    if (!used[from]) {
      const std::int32_t v = m.node_num[from];
      if (v >= 1 && std::size_t(v) < m.node_num_to_idx.size()) m.node_num_to_idx[std::size_t(v)] = 0;
      continue;
    }
    // kept never exceeds k, so a copy downwards cannot overwrite a row still to be read. With
    // nodes 1, 3 and 5 of five in use, row 3 moves to 2 and row 5 to 3.
    const auto to = std::size_t(++kept);
    if (to == from) continue;
    m.node_num[to] = m.node_num[from];
    std::copy(m.node_xyz[from], m.node_xyz[from] + core::node_row, m.node_xyz[to]);
    std::copy(m.node_flag[from], m.node_flag[from] + core::entity_flag_row, m.node_flag[to]);
    if (from < m.node_vec.rows()) std::copy(m.node_vec[from], m.node_vec[from] + 5, m.node_vec[to]);
    m.node_plot_value[to] = m.node_plot_value[from];
  }
  // The node-set columns close up the same way; rows past the kept nodes belong to no node set
  // any more.
  for (std::int32_t s = 0; s <= m.neset_count; ++s)
    if (s == 0 || m.neset_kind[std::size_t(s)] == 1)
      m.set_member.close_up(std::size_t(s), std::size_t(m.node_count), [&](std::size_t k) { return used[k] != 0; });
  // The count changes only now because close_up above runs over the old number of rows; the lookup
  // is rebuilt afterwards from the moved rows.
  m.node_count = kept;
  core::node_lookup_rebuild(st);
}

}  // namespace mesh
