/*
 * Guards an import on both sides of its reader: it stops a read that nears the table sizes, sorts
 * the elements that were read, and copies the model out and back in. Node, element and member rows
 * count from 1 in the model and from 0 in the packed vectors, hence the shifts by one. A
 * ModelSnapshot has to be built before the reader touches the model. elem_reorder belongs after
 * the elements and their sets are read, since it moves the set marks along with the rows.
 */
#include "import/import_session.h"

#include <algorithm>
#include <numeric>

#include "core/app_state.h"
#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/state.h"

namespace importer {

// Makes the same three tests as Exceed_limitation, so a bound changed in one has to change in the
// other. With node_ele_max at 1000 the counts trip at 599.
bool at_limitation(const State& st) {
  const auto& m = st.model;
  const std::int32_t n = m.node_count;
  // Returning here also keeps the label test from indexing rows n and n - 1 of an empty model.
  if (n < 10) return false;
  const std::int64_t C = st.app.node_ele_max;
  return std::max(m.node_num[n], m.node_num[n - 1]) >= std::int64_t(st.app.node_num_max) - 1 || n >= C - 401 ||
         m.elem_count >= C - 401;
}

bool Exceed_limitation(State& st) {
  auto& m = st.model;
  const std::int32_t n = m.node_count;
  if (n < 10) return false;
  const std::int64_t C = st.app.node_ele_max;
  const std::int64_t N = st.app.node_num_max;
  const std::int64_t label = std::max(m.node_num[n], m.node_num[n - 1]);
  // Both texts stay null until a test holds, so en serves as the result too, and a call shows one
  // message at the most.
  const char* en = nullptr;
  const char* ja = nullptr;
  // The later test wins when several hold.
  if (label >= N - 1) {
    en = "Node Number        Exceed Limitation.";
    ja = "節点番号が　上限オーバーです";
  }
  if (n >= C - 401) {
    en = "Number of Nodes    Exceed Limitation.";
    ja = "節点数が　  上限オーバーです";
  }
  if (m.elem_count >= C - 401) {
    en = "Number of Elements Exceed Limitation.";
    ja = "要素数が  　上限オーバーです";
  }
  if (!en) return false;
  core::message_box_unless_command_line(st, en, ja);
  st.script_error = true;
  return true;
}

// Sorts a list of old row numbers, then moves connectivity, attributes and set marks through that
// one list so that they stay in step. Numbers 30, 10, 20 in rows 1 to 3 give the order 2, 3, 1:
// new row 1 takes old row 2.
void elem_reorder(State& st) {
  auto& m = st.model;
  const std::int32_t n = m.elem_count;
  bool ordered = true;
  // Equal neighbours count as unsorted; the stable sort then leaves duplicates in reading order.
  // With no element or one, the loop does not run and nothing moves.
  for (std::int32_t i = 1; i < n && ordered; ++i)
    if (m.elem_attr[i][4] >= m.elem_attr[i + 1][4]) ordered = false;
  if (ordered) return;

  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::int32_t a, std::int32_t b) { return m.elem_attr[a][4] < m.elem_attr[b][4]; });

  // Node slots 1..10 and attribute columns 1..4 move; the kind codes in column 0 are recomputed
  // from the slots by the completion.
  std::vector<std::int32_t> conn(static_cast<std::size_t>(n) * 10), attr(static_cast<std::size_t>(n) * 4);
  // The rows are gathered in buffers first, because writing straight into the table would
  // overwrite rows still to be read.
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t old = order[static_cast<std::size_t>(i)];
    std::copy_n(m.elem_conn[old] + 1, 10, conn.data() + std::size_t(i) * 10);
    std::copy_n(m.elem_attr[old] + 1, 4, attr.data() + std::size_t(i) * 4);
  }
  for (std::int32_t i = 0; i < n; ++i) {
    std::copy_n(conn.data() + std::size_t(i) * 10, 10, m.elem_conn[i + 1] + 1);
    std::copy_n(attr.data() + std::size_t(i) * 4, 4, m.elem_attr[i + 1] + 1);
  }

  // Element sets follow their elements.
  const std::int32_t sets = m.neset_count;
  if (sets > 0 && !m.set_member.empty()) {
    std::vector<std::uint8_t> col(static_cast<std::size_t>(n));
    for (std::int32_t s = 1; s <= sets && std::size_t(s) < m.set_member.columns(); ++s) {
      // Columns of any kind but 2 keep their row order, as their marks are not taken for element
      // rows.
      if (m.neset_kind[s] != 2) continue;
      std::uint8_t* members = m.set_member.column(std::size_t(s));
      // order holds rows counted from 1, so it indexes the column directly; row 0 is neither read
      // nor written.
      for (std::int32_t i = 0; i < n; ++i) col[std::size_t(i)] = members[order[std::size_t(i)]];
      std::copy(col.begin(), col.end(), members + 1);
    }
  }
}

ModelSnapshot::ModelSnapshot(const State& st) {
  const auto& m = st.model;
  // Clamped at zero, since a negative count would turn into a huge size in the resizes below.
  node_count_ = std::max(m.node_count, 0);
  elem_count_ = std::max(m.elem_count, 0);
  neset_count_ = std::max(m.neset_count, 0);
  if (m.node_num.empty()) return;  // tables not allocated: nothing to keep
  node_num_.assign(m.node_num.begin() + 1, m.node_num.begin() + 1 + node_count_);
  node_xyz_.resize(std::size_t(node_count_) * 3);
  for (std::int32_t i = 1; i <= node_count_; ++i) std::copy_n(m.node_xyz[i] + 1, 3, node_xyz_.data() + std::size_t(i - 1) * 3);
  elem_conn_.resize(std::size_t(elem_count_) * core::elem_row);
  elem_attr_.resize(std::size_t(elem_count_) * core::elem_attr_row);
  for (std::int32_t i = 1; i <= elem_count_; ++i) {
    std::copy_n(m.elem_conn[i], core::elem_row, elem_conn_.data() + std::size_t(i - 1) * core::elem_row);
    std::copy_n(m.elem_attr[i], core::elem_attr_row, elem_attr_.data() + std::size_t(i - 1) * core::elem_attr_row);
  }
  // Two more than the count: entry 0 and the one after the last set, cut at the size of the table.
  const std::size_t sets = std::size_t(neset_count_) + 2;
  neset_names_.assign(m.neset_names.begin(), m.neset_names.begin() + std::min(sets, m.neset_names.size()));
  neset_kind_.assign(m.neset_kind.begin(), m.neset_kind.begin() + std::min(sets, m.neset_kind.size()));
  // The surface sets are counted apart from the node and element sets.
  const std::int32_t facesets = std::max(m.faceset_count, 0);
  const std::size_t surface_rows = std::size_t(facesets) + 2;
  faceset_names_.assign(m.faceset_names.begin(), m.faceset_names.begin() + std::min(surface_rows, m.faceset_names.size()));
  faceset_nface_.assign(m.faceset_nface.begin(), m.faceset_nface.begin() + std::min(surface_rows, m.faceset_nface.size()));
  // A column is indexed by node rows or by element rows, so each one kept is as long as the larger
  // count: 8 nodes and 5 elements take 8 bytes a set.
  const std::int32_t rows = std::max(node_count_, elem_count_);
  const std::size_t cols = std::min<std::size_t>(std::size_t(neset_count_) + 1, m.set_member.columns());
  const std::size_t kept = std::min<std::size_t>(std::size_t(rows), m.set_member.rows() ? m.set_member.rows() - 1 : 0);
  set_member_.resize(std::size_t(rows) * cols);
  for (std::size_t s = 0; s < cols; ++s)
    std::copy_n(m.set_member.column(s) + 1, kept, set_member_.data() + s * std::size_t(rows));
  // The faces of the surface sets lie in one list, so its used length is the sum of their counts:
  // sets of 4 and 6 faces give 10, and 13 entries with the extra three.
  std::size_t faces = 0;
  for (std::int32_t s = 1; s <= facesets && std::size_t(s) < m.faceset_nface.size(); ++s)
    faces += std::size_t(std::max(m.faceset_nface[s], 0));
  // Entry 0, the faces and the two end marks after the last.
  faces = std::min(faces + 3, m.faceset_faces.size());
  faceset_faces_.assign(m.faceset_faces.begin(), m.faceset_faces.begin() + faces);
}

// Overwrites the rows the snapshot holds and leaves those above them as they are. The tables have
// to be at least as large as when the copy was taken, since the copies of nodes, elements, names
// and faces are not bounded here.
void ModelSnapshot::restore(State& st) const {
  auto& m = st.model;
  m.node_count = node_count_;
  m.elem_count = elem_count_;
  m.neset_count = neset_count_;
  // Raised rather than set back, so the counter keeps moving forward across a restore.
  ++m.node_generation;
  if (m.node_num.empty()) return;
  std::copy(node_num_.begin(), node_num_.end(), m.node_num.begin() + 1);
  for (std::int32_t i = 1; i <= node_count_; ++i) std::copy_n(node_xyz_.data() + std::size_t(i - 1) * 3, 3, m.node_xyz[i] + 1);
  for (std::int32_t i = 1; i <= elem_count_; ++i) {
    std::copy_n(elem_conn_.data() + std::size_t(i - 1) * core::elem_row, core::elem_row, m.elem_conn[i]);
    std::copy_n(elem_attr_.data() + std::size_t(i - 1) * core::elem_attr_row, core::elem_attr_row, m.elem_attr[i]);
  }
  std::copy(neset_names_.begin(), neset_names_.end(), m.neset_names.begin());
  std::copy(faceset_names_.begin(), faceset_names_.end(), m.faceset_names.begin());
  std::copy(neset_kind_.begin(), neset_kind_.end(), m.neset_kind.begin());
  std::copy(faceset_nface_.begin(), faceset_nface_.end(), m.faceset_nface.begin());
  // Has to work out the same row length as the constructor, because set s starts at s * rows in
  // the packed vector.
  const std::int32_t rows = std::max(node_count_, elem_count_);
  const std::size_t cols = std::min<std::size_t>(std::size_t(neset_count_) + 1, m.set_member.columns());
  const std::size_t kept = std::min<std::size_t>(std::size_t(rows), m.set_member.rows() ? m.set_member.rows() - 1 : 0);
  for (std::size_t s = 0; s < cols; ++s)
    std::copy_n(set_member_.data() + s * std::size_t(rows), kept, m.set_member.column(s) + 1);
  std::copy(faceset_faces_.begin(), faceset_faces_.end(), m.faceset_faces.begin());
}

}  // namespace importer
