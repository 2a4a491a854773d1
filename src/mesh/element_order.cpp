/*
 * Changes the order of element rows and the numbers of nodes while everything that refers to them
 * follows. The element commands build a map from old to new row; apply_element_order moves the
 * rows by it and carry_sets takes element sets and surface sets along. change_elem_set moves no
 * rows: it compares element numbers recorded earlier with the present ones and corrects only the
 * sets. Node compression rewrites connectivity, node numbers and lookup in that order. The list
 * reorder keeps its state between script lines in line_node_list and elem_num_min[1].
 */
#include "mesh/element_order.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/output_plan.h"
#include "core/parallel.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "gui/widgets.h"
#include "mesh/element_common.h"
#include "mesh/element_delete.h"
#include "mesh/node_copy_common.h"
#include "mesh/set_upkeep.h"
#include "script/messages.h"
#include "script/queries.h"

namespace mesh {

namespace {

using script::say;

// Searching backwards from position 0 tests that one position only, so a long item is not scanned.
bool starts(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// Labels of the element order report by key (index 5: the selection).
std::string order_label(State& st, std::int32_t k, std::int32_t v) {
  // The default serves the selection, where v plays no part.
  switch (k) {
    case 1: return st.english_ui ? "Real contunt  " + txt(v) : "属性番号 " + txt(v);
    case 2: return st.english_ui ? "Material number  " + txt(v) : "材料番号 " + txt(v);
    case 3: return st.english_ui ? "Type number  " + txt(v) : "タイプ番号 " + txt(v);
    default: return st.english_ui ? "Sellected Ellements " : "選択要素 ";
  }
}

// Texts of the reorder by list, by key 1..3.
constexpr const char* kOrderEn[] = {"", "Reorder Using Following ReaL Order(", "Reorder Using Following Material Order(",
                                    "Reorder Using Following Type Order("};
// Entry 0 is a filler so that keys 1 to 3 index directly. The open bracket at the end is closed by
// value_list.
constexpr const char* kOrderJa[] = {"", "属性で並替　順番(", "材料で並替　順番(", "要素タイプで並替　 順番("};
constexpr const char* kMissingEn[] = {"", " No Exist of ReaL(", " No Exist of MateriaL(", " No Exist of Type("};
constexpr const char* kMissingJa[] = {"", " 該当属性が存在しません(", " 該当材料が存在しません(", " 該当要素タイプが存在しません("};

// Values each followed by ",", then ")".
std::string value_list(const std::vector<std::int32_t>& values) {
  // Values 3 and 7 give "3,7,)"; an empty list gives just ")".
  std::string s;
  for (std::int32_t v : values) s += txt(v) + ",";
  return s + ")";
}

// Longest reorder value list (rows of the line node list).
constexpr std::int32_t kReorderListMax = MeshState::kLineListCountRow - 1;

// The element sets and surface sets follow elements moved to row new_index[e] (e = 1..n).
void carry_sets(State& st, std::int32_t n, const std::vector<std::int32_t>& new_index) {
  // A new_index of 0 stands for an element that has no row any more. The selection note and the
  // selection base are saved around the upkeep call, so a reorder leaves both as they were.
  auto& m = st.model;
  // Element sets: every member follows, below the selection base too.
  const std::string note = st.mesh.sel.buf_atai;
  const std::int32_t base = st.mesh.sel_counters[1];
  st.mesh.sel_counters[1] = 1;
  elem_sakujyo_fromset(st, n, new_index);
  st.mesh.sel_counters[1] = base;
  st.mesh.sel.buf_atai = note;
  // Surface sets: element index + face number / 100, the face code kept.
  if (st.output_plan.out_plan_counts[12] > 0) {
    auto& faces = m.faceset_faces;
    // The list ends at the first 0.0 entry.
    for (std::size_t j = 1; j < faces.size() && faces[j] != 0.0; ++j) {
      const double f = faces[j];
      // The face part is small enough that rounding yields the element: 12.03 splits into 12 and
      // 0.03, and with new row 7 it becomes 7.03. Entries whose element is outside 1..n stay
      // unchanged.
      const double e = std::round(f);
      if (e < 1 || e > n) continue;
      faces[j] = double(new_index[std::size_t(e)]) + (f - e);
    }
  }
}

}  // namespace

// new_index must hold each of 1..n exactly once; a repeated target would lose a row and a 0 would
// write to row 0. The rows are copied out in full first, because a target row may belong to an
// element that has not been moved yet.
void apply_element_order(State& st, const std::vector<std::int32_t>& new_index) {
  auto& m = st.model;
  const std::int32_t n = m.elem_count;
  std::vector<std::int32_t> conn(std::size_t(n) * core::elem_row), attr(std::size_t(n) * core::elem_attr_row);
  std::vector<std::uint8_t> flag(std::size_t(n) * core::entity_flag_row);
  for (std::int32_t e = 1; e <= n; ++e) {
    // The buffers count from 0, the model rows from 1.
    const auto r = std::size_t(e - 1);
    std::copy_n(m.elem_conn[std::size_t(e)], core::elem_row, conn.begin() + std::ptrdiff_t(r * core::elem_row));
    std::copy_n(m.elem_attr[std::size_t(e)], core::elem_attr_row, attr.begin() + std::ptrdiff_t(r * core::elem_attr_row));
    std::copy_n(m.elem_flag[std::size_t(e)], core::entity_flag_row, flag.begin() + std::ptrdiff_t(r * core::entity_flag_row));
  }
  for (std::int32_t e = 1; e <= n; ++e) {
    const auto r = std::size_t(e - 1), to = std::size_t(new_index[std::size_t(e)]);
    std::copy_n(conn.begin() + std::ptrdiff_t(r * core::elem_row), core::elem_row, m.elem_conn[to]);
    std::copy_n(attr.begin() + std::ptrdiff_t(r * core::elem_attr_row), core::elem_attr_row, m.elem_attr[to]);
    std::copy_n(flag.begin() + std::ptrdiff_t(r * core::entity_flag_row), core::entity_flag_row, m.elem_flag[to]);
  }
  carry_sets(st, n, new_index);
}

// Used in two calls around a change of the element numbers: b = -1 records them by row, b = 1
// compares and lets the sets follow. Other values of b do nothing. The element rows themselves
// must already be in their new state at the second call.
void change_elem_set(State& st, std::int32_t, std::int32_t b) {
  auto& m = st.model;
  const std::int32_t n = m.elem_count;
  bool element_sets = false;
  for (std::int32_t k = 1; k <= m.neset_count; ++k) element_sets = element_sets || m.neset_kind[std::size_t(k)] == 2;
  // With neither an element set nor a surface set there is nothing to carry, so neither call does
  // any work.
  if (!element_sets && st.output_plan.out_plan_counts[12] <= 0) return;
  auto& recorded = st.mesh.elem_numbers_before;
  if (b == -1) {
    // Sized count + 1; the second call uses that size to notice that the number of elements has
    // changed.
    recorded.assign(std::size_t(n) + 1, 0);
    // Rows apart on several threads: a result load records a million numbers here.
    core::parallel_ranges(std::size_t(std::max(n, 0)), 65536, [&](std::size_t from, std::size_t to) {
      // The range is half open and counts from 0, so from + 1 to `to` are the matching model rows,
      // and no two threads write the same entry.
      for (std::size_t e = from + 1; e <= to; ++e) recorded[e] = m.elem_attr[e][4];
    });
    return;
  }
  if (b != 1) return;
  // Takes the record and leaves it empty, so it serves once. A further call with 1 and no new
  // recording fails the size test below.
  const std::vector<std::int32_t> before = std::exchange(recorded, {});
  // 1. Both numberings must span the same numbers. The same number at every index (a result
  // file that lists the deck's elements in its order) leaves the sets as they are.
  if (n < 1 || before.size() != std::size_t(n) + 1) return;
  bool same = true;
  for (std::int32_t e = 1; e <= n && same; ++e) same = before[std::size_t(e)] == m.elem_attr[std::size_t(e)][4];
  if (same) return;
  // Only the smallest and largest numbers are compared, a cheap test that the two numberings
  // belong together. Numbers missing in between are dealt with in the lookup further down.
  const auto span = [n](auto number) {
    std::int32_t lo = number(1), hi = lo;
    for (std::int32_t e = 2; e <= n; ++e) lo = std::min(lo, number(e)), hi = std::max(hi, number(e));
    return std::pair{lo, hi};
  };
  const auto was = span([&](std::int32_t e) { return before[std::size_t(e)]; });
  const auto now = span([&](std::int32_t e) { return m.elem_attr[std::size_t(e)][4]; });
  if (was != now) return;
  // 2. Number to current index (sorted pairs: numbers may be far apart); an old index goes
  // where its recorded number is now.
  std::vector<std::pair<std::int32_t, std::int32_t>> index_of(static_cast<std::size_t>(n));
  // If the rows held numbers 1, 2, 3 and now hold 3, 1, 2, the sorted pairs are (1,2), (2,3),
  // (3,1) and new_index becomes 2, 3, 1.
  for (std::int32_t e = 1; e <= n; ++e) index_of[std::size_t(e - 1)] = {m.elem_attr[std::size_t(e)][4], e};
  std::sort(index_of.begin(), index_of.end());
  std::vector<std::int32_t> new_index(std::size_t(n) + 1, 0);
  for (std::int32_t e = 1; e <= n; ++e) {
    const std::int32_t number = before[std::size_t(e)];
    // Row indices start at 1, so index 0 in the search pair lands on the first pair with this
    // number; of equal numbers the lowest row is taken.
    const auto it = std::lower_bound(index_of.begin(), index_of.end(), std::pair{number, std::int32_t(0)});
    if (it != index_of.end() && it->first == number) new_index[std::size_t(e)] = it->second;
  }
  // 3.-4. Sets and surface faces follow (a number no element holds now leaves its members out).
  carry_sets(st, n, new_index);
  st.gui.process_messages();
}

// Reads the command (item 1 the key, item 2 the value, item 3 the direction), checks it and leaves
// the work to Set_elem_orderx. Key 5 is the selection, for which the value is not used in choosing
// elements.
void Set_elem_order(State& st, std::int32_t i) {
  // 1.
  std::int32_t v = 0, d = 0;
  if (!read_int_item(st, i, 2, v) || !read_int_item(st, i, 3, d)) return;
  const std::string& word = line_item(st, 1);
  const std::string l = core::lower_ascii(word);
  std::int32_t k = 0;
  if (starts(l, "rea")) k = 1;
  if (starts(l, "mat")) k = 2;
  if (starts(l, "typ")) k = 3;
  if (starts(l, "sall")) k = 5;
  // The Japanese words are matched against the item as typed, the Latin ones against its lowered
  // copy.
  if (starts(word, "属性")) k = 1;
  if (starts(word, "材料")) k = 2;
  if (starts(word, "タイプ")) k = 3;
  // 2.
  if (k == 0) {
    say(st, i, "Error Etror First isure must be real mat type sall.",
        "エラー、１番目の項目が誤りです。 real mat type sall 　のいずれかを入力願います");
    return;
  }
  // Direction 1 puts the group first and -1 puts it last; widening keeps abs defined for the
  // smallest 32-bit value.
  if (std::abs(std::int64_t(d)) != 1) {
    say(st, i, "Error Etror 2nd isure must be　-1　or　1.", "エラー、２番目の項目が誤りです。1 か -1 を指定願います。");
    return;
  }
  Set_elem_orderx(st, i, k, v, d);
}

// Splits all elements into chosen and other ones and keeps the order within both groups. It works
// on the whole table, not from the selection base. For materials 5, 7, 5, 7 with v = 7 and d = 1,
// new_index is 3, 1, 4, 2: the two elements of material 7 come first.
void Set_elem_orderx(State& st, std::int32_t i, std::int32_t k, std::int32_t v, std::int32_t d) {
  auto& m = st.model;
  const std::int32_t n = m.elem_count;
  // Attributes are compared with their sign here. A key other than 1, 2, 3 or 5 chooses nothing,
  // which leaves the order unchanged.
  auto chosen = [&](std::int32_t e) {
    if (k >= 1 && k <= 3) return m.elem_attr[std::size_t(e)][k] == v;
    return k == 5 && m.elem_flag[std::size_t(e)][2] == 1;
  };
  // 1.-3. The group that goes first keeps its order, then the other group in its order.
  std::vector<std::int32_t> new_index(std::size_t(n) + 1, 0);
  std::int32_t w = 0;
  for (int pass = 0; pass < 2; ++pass) {
    // True in the pass that numbers the chosen elements: the first pass for d = 1, otherwise the
    // second. Each element matches exactly one pass, so the map is complete.
    const bool first_group = (pass == 0) == (d == 1);
    for (std::int32_t e = 1; e <= n; ++e)
      if (chosen(e) == first_group) new_index[std::size_t(e)] = ++w;
  }
  apply_element_order(st, new_index);
  // 4.
  const std::string label = order_label(st, k, v);
  if (d == 1)
    say(st, i, "Elements has reordered under the rule that " + label + "　is top", label + "　が要素順番のトップに来るように並び替えました");
  else
    say(st, i, "Elements has reordered under the rule that " + label + "　is buttom", label + "　が要素順番の最後に来るように並び替えました");
}

// Reorders by a list of attribute values, which may be spread over several script lines. min1
// holds the state between them: 1 means no list is pending, and a negative number is minus the
// count of values already in line_node_list. Rows below the selection base keep their place.
void set_elem_order(State& st, std::int32_t i, std::int32_t k) {
  auto& m = st.model;
  if (k < 1 || k > 3) return;
  auto& min1 = st.mesh.elem_num_min[1];
  // 1.
  if (min1 >= m.elem_count) {
    say(st, i, "ERROR Cannot use. Reorder is Acceptable only on Pre Processing ", "エラー　利用できません。　プリプロセッシングでのみ利用可能です");
    return;
  }
  const std::int32_t base = std::max(st.mesh.sel_counters[1], 1);
  auto& list = st.mesh.line_node_list;
  std::int32_t count = 0;
  bool unfinished = false;
  // 2.
  if (core::lower_ascii(line_item(st, 2)) == "auto") {
    // The set removes duplicates and sorts, so "auto" orders by rising absolute value. Elements
    // with an empty first slot add no value.
    std::set<std::int32_t> values;
    for (std::int32_t e = base; e <= m.elem_count; ++e)
      if (m.elem_conn[std::size_t(e)][1] > 0) values.insert(std::abs(m.elem_attr[std::size_t(e)][k]));
    for (std::int32_t v : values) {
      // Values beyond the list's limit are left out; their elements then come behind the listed
      // ones with the rest.
      if (count >= kReorderListMax) break;
      list[std::size_t(++count)][1] = v;
    }
  } else {
    // Continues a pending list: with min1 = -4 the next value goes to row 5.
    count = min1 == 1 ? 0 : std::abs(min1);
    for (int item = 2; item <= 12; ++item) {
      // An item beginning with "conti" ends this line and keeps the list open for the next; items
      // after it are not read.
      const std::string& text = line_item(st, item);
      if (core::lower_ascii(text.substr(0, 5)) == "conti") {
        unfinished = true;
        break;
      }
      if (text.empty()) continue;
      if (count >= kReorderListMax) {
        say(st, i, "ERROR Too many values to reorder  Max.=" + txt(kReorderListMax),
            "エラー　並替の値が多すぎます　Max.=" + txt(kReorderListMax));
        // Going over the limit drops the pending list, so the next command starts from an empty
        // one.
        min1 = 1;
        return;
      }
      std::int32_t v = 0;
      if (!read_int_item(st, i, item, v)) return;
      list[std::size_t(++count)][1] = v;
      // Stored after every value, so the count is already in place when the line ends with a
      // continuation.
      min1 = -count;
    }
  }
  std::vector<std::int32_t> values;
  for (std::int32_t r = 1; r <= count; ++r) values.push_back(list[std::size_t(r)][1]);
  const std::string order_text = (st.english_ui ? kOrderEn[k] : kOrderJa[k]) + value_list(values);
  // 3.
  if (unfinished) {
    // Returns before a row is touched and with min1 still negative if values were given, which is
    // what lets the next line go on.
    say(st, i, " Process has not completly Finished." + order_text, " 処理未完了。次に続きます。" + order_text);
    return;
  }
  // 4.-5. Each listed value takes its elements in order, then the rest follow.
  const std::int32_t n = m.elem_count;
  std::vector<std::int32_t> new_index(std::size_t(n) + 1, 0);
  for (std::int32_t e = 1; e < base && e <= n; ++e) new_index[std::size_t(e)] = e;
  // Keeps an element from getting a second row when a value occurs twice in the list.
  std::vector<std::uint8_t> taken(std::size_t(n) + 1, 0);
  // The first element placed gets row base, directly behind the rows that stay.
  std::int32_t w = base - 1;
  std::vector<std::int32_t> missing, done;
  // Elements of each absolute value, in order, so that one pass serves every listed value.
  std::vector<std::pair<std::int32_t, std::int32_t>> by_value;
  // Absolute values put an element with property -3 together with those of property 3; ten-node
  // elements carry a negative one. Sorting by value, then by row, keeps the present order within a
  // value. For values 4, 2, 4, 3 and the list 4, 3, new_index becomes 1, 4, 2, 3.
  for (std::int32_t e = base; e <= n; ++e) by_value.emplace_back(std::abs(m.elem_attr[std::size_t(e)][k]), e);
  std::sort(by_value.begin(), by_value.end());
  for (std::int32_t v : values) {
    bool found = false;
    auto it = std::lower_bound(by_value.begin(), by_value.end(), std::make_pair(v, std::int32_t(0)));
    for (; it != by_value.end() && it->first == v; ++it) {
      if (taken[std::size_t(it->second)]) continue;
      taken[std::size_t(it->second)] = 1;
      new_index[std::size_t(it->second)] = ++w;
      found = true;
    }
    (found ? done : missing).push_back(v);
  }
  // Gives the elements of unlisted values the remaining rows, which makes the map the full
  // permutation apply_element_order needs.
  for (std::int32_t e = base; e <= n; ++e)
    if (!taken[std::size_t(e)]) new_index[std::size_t(e)] = ++w;
  apply_element_order(st, new_index);
  // 6.
  min1 = 1;
  // 7.
  const std::string missing_en = missing.empty() ? "" : kMissingEn[k] + value_list(missing);
  const std::string missing_ja = missing.empty() ? "" : kMissingJa[k] + value_list(missing);
  say(st, i, order_text + missing_en + " Reorder of Following Elements Completed(" + value_list(done),
      order_text + missing_ja + " 実施済(" + value_list(done));
}

// Gives the selected nodes consecutive numbers from a start value and lets the element
// connectivity follow. Node rows do not move; only numbers change. All checks come before the
// first write. Item 3 names the order, and items 5 and 6 may name variables for the first and last
// new number.
void Set_Ncompress(State& st, std::int32_t i) {
  auto& m = st.model;
  // 1.
  const std::string order = core::lower_ascii(line_item(st, 3));
  constexpr const char* kOrderWords[] = {"node", "-node", "x", "y", "z", "-x", "-y", "-z"};
  // An unknown or empty order word is no error: the nodes are then numbered in row order.
  const bool ordered = std::find(std::begin(kOrderWords), std::end(kOrderWords), order) != std::end(kOrderWords);
  // Negating the key turns the rising sort into a falling one.
  const double g = ordered && order[0] == '-' ? -1.0 : 1.0;
  // 2.
  const std::int32_t outputs = st.output_plan.out_plan_counts[0];
  if (outputs > 0) {
    say(st, i, "ERROR ERROR Node Compresion must be done before output Nodes or Elements",
        "エラー 節点番号圧縮は、節点・要素　出力処理前に実施してください 　出力数=" + txt(outputs));
    return;
  }
  // 3.
  core::node_lookup_rebuild(st);
  // Holds node rows, not node numbers.
  std::vector<std::int32_t> selected;
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    if (m.node_flag[std::size_t(k)][2] != 0) selected.push_back(k);
  const auto count = std::int64_t(selected.size());
  const std::int32_t max_before = script::Nodemax(st);
  // 4.
  const std::string first = core::lower_ascii(line_item(st, 1));
  // The command word is optional, so the start number is item 2 behind "comp" or "ncomp" and item
  // 1 otherwise.
  const int at = starts(first, "comp") || starts(first, "ncomp") ? 2 : 1;
  const std::string& start_item = line_item(st, at);
  std::int64_t s = 0;
  // Without a start number the new ones begin just above the highest number before the change,
  // clear of those in use.
  if (start_item.empty() || start_item == "0") {
    s = std::int64_t(max_before) + 1;
  } else {
    std::int32_t v = 0;
    if (!read_int_item(st, i, at, v)) return;
    s = v;
  }
  if (s <= 0) {
    say(st, i, "ERROR wrong Start Node Number", "エラー　①圧縮後の節点開始番号にミスがあります　　k=" + txt(at));
    return;
  }
  // With no node selected last is s - 1, an empty range, so the conflict search finds nothing and
  // the message about the missing selection follows. 64 bits keep the sum from overflowing.
  const std::int64_t last = s + count - 1;
  // 5.
  std::string conflicts;
  std::int32_t conflict_count = 0;
  // Only unselected nodes can conflict; selected ones give up their old numbers, so the new range
  // may overlap these. The message lists the first ten conflicts at most.
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    if (m.node_flag[std::size_t(k)][2] != 0) continue;
    const std::int32_t v = m.node_num[std::size_t(k)];
    if (v < s || v > last) continue;
    if (++conflict_count <= 10) conflicts += "," + txt(v);
  }
  if (conflict_count > 0) {
    say(st, i,
        "ERROR   Compressd Node numbers are from " + txt(s) + " to " + txt(last) + " but already used at unsellected area " + conflicts,
        "エラー　圧縮により　選択域に割り当てられる節点番号は、" + txt(s) + "～" + txt(last) +
            "ですが、非選択域の節点番号で既に利用されています。" + conflicts);
    return;
  }
  // 6.
  if (count == 0) {
    say(st, i, "ERROR.   No node sellected", "エラー　選択節点が未指定です　　圧縮を行う節点の、選択指定を行って下さい。");
    return;
  }
  // The new numbers must stay inside the number table.
  if (last >= st.app.node_num_max || std::size_t(last) >= m.node_num_to_idx.size()) {
    say(st, i, "ERROR   Compressed Node numbers up to " + txt(last) + " exceed the limit " + txt(st.app.node_num_max - 1),
        "エラー　圧縮後の節点番号 " + txt(last) + " が上限 " + txt(st.app.node_num_max - 1) + " を超えます");
    return;
  }
  // 8. Order of the new numbers: equal keys take the later node first.
  if (ordered) {
    // Columns 1 to 3 of a coordinate row are x, y and z; 0 stands for sorting by node number.
    const int axis = order == "x" || order == "-x" ? 1 : order == "y" || order == "-y" ? 2 : order == "z" || order == "-z" ? 3 : 0;
    auto key = [&](std::int32_t k) {
      return g * (axis == 0 ? double(m.node_num[std::size_t(k)]) : m.node_xyz[std::size_t(k)][axis]);
    };
    std::vector<std::pair<double, std::int32_t>> keyed;
    keyed.reserve(selected.size());
    for (std::int32_t k : selected) keyed.emplace_back(key(k), k);
    // The row as second criterion fixes the order of equal keys, which std::sort alone would not.
    // For "-z" and heights 0, 5, 5 in rows 1, 2, 3 the order is 3, 2, 1.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    for (std::size_t q = 0; q < keyed.size(); ++q) selected[q] = keyed[q].second;
  }
  // 9. New number of every selected node, by node index.
  std::vector<std::int32_t> new_number(std::size_t(m.node_count) + 1, 0);
  // With start 100 and selected rows 4, 7, 9 the new numbers are 100, 101, 102. An entry of 0
  // means the node keeps its number.
  for (std::size_t q = 0; q < selected.size(); ++q) new_number[std::size_t(selected[q])] = std::int32_t(s + std::int64_t(q));
  // 7., 10. Every filled slot of every element follows its node, looked up by the old numbers.
  auto& idx = m.node_num_to_idx;
  // Must run before the node numbers and the lookup change, because the slots still hold old
  // numbers. Each slot is translated once, so overlapping old and new ranges do not mix.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t slots = filled_slot_count(st, e);
    for (std::int32_t p = 1; p <= slots; ++p) {
      const std::int64_t v = std::abs(std::int64_t(c[p]));
      if (v < 1 || std::size_t(v) >= idx.size()) continue;
      const std::int32_t k = idx[std::size_t(v)];
      if (k < 1 || k > m.node_count || new_number[std::size_t(k)] == 0) continue;
      // The sign of a slot is kept: -20 becomes -101 when node 20 gets number 101.
      c[p] = c[p] < 0 ? -new_number[std::size_t(k)] : new_number[std::size_t(k)];
    }
  }
  // 11.
  for (std::int32_t k : selected) {
    // Cleared only where the entry points to this very row; an entry that belongs to another node
    // stays.
    const std::int32_t v = m.node_num[std::size_t(k)];
    if (v >= 1 && std::size_t(v) < idx.size() && idx[std::size_t(v)] == k) idx[std::size_t(v)] = 0;
  }
  for (std::int32_t k : selected) {
    m.node_num[std::size_t(k)] = new_number[std::size_t(k)];
    // The limit check above guarantees that the new number lies inside the table.
    idx[std::size_t(new_number[std::size_t(k)])] = k;
  }
  core::node_lookup_rebuild(st);
  // 12.
  std::string notes_en, notes_ja;
  // Item 5 names the variable that receives the first new number, item 6 the one for the last; an
  // empty item defines none.
  const std::int64_t results[] = {s, last};
  for (int r = 0; r < 2; ++r) {
    const std::string name = line_item(st, 5 + r);
    if (name.empty()) continue;
    copy::define_result(st, i, name, results[r], false);
    notes_en += " Temporary-" + txt(r + 1) + " " + name + "=" + txt(results[r]);
    notes_ja += " 変数-" + txt(r + 1) + " " + name + "=" + txt(results[r]);
  }
  // 13. The face list is sorted again before the next drawing.
  st.view.men_sort_req = 1;
  // 14.
  std::string order_note;
  if (order == "node") order_note = "番号増分：節点番号順に実施";
  else if (order == "-node") order_note = "番号増分：元の節点番号が、大きい順に実施";
  else if (ordered) order_note = "番号増分：" + order + " 座標値順  に実施";
  say(st, i, "Nodes has compressed Max(Before Compressing)=" + txt(max_before) + " Max(After Compression)=" + txt(last) + notes_en,
      "選択域節点番号を圧縮しました。圧縮前の最大値=" + txt(max_before) + "　圧縮後の最大値" + txt(last) + "です。　" + order_note +
          notes_ja);
}

// Passes the line on only when item 1 begins with "comp" or "ncomp"; other words have no effect
// here.
void set_node_num(State& st, std::int32_t i) {
  const std::string first = core::lower_ascii(line_item(st, 1));
  if (starts(first, "comp") || starts(first, "ncomp")) Set_Ncompress(st, i);
}

}  // namespace mesh
