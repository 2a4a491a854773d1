#include "mesh/set_recall.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_elem_sets.h"
#include "mesh/selection_model.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/set_names.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "core/node_table.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string dec(std::int64_t v) { return std::to_string(v); }

// A recall line read and checked: nothing is changed until every check has passed.
struct Recall {
  bool short_form = true;
  std::int32_t ib = 1;       // 1 nodes, 2 elements
  std::int32_t mode = 0;
  std::int32_t set = 0;
  std::string name;
  std::int32_t shift = 0;
  std::int32_t repeat = 1;
  std::int32_t count = 0;    // > 0 the first members, < 0 the last ones
  std::int32_t member_count = 0;
  std::vector<std::int32_t> members;  // ascending indices; listed only for a shifted recall
};

std::int32_t rows_of(const State& st, std::int32_t ib) { return ib == 1 ? st.model.node_count : st.model.elem_count; }
std::uint8_t& flag(State& st, std::int32_t ib, std::int32_t k) {
  return ib == 1 ? st.model.node_flag[std::size_t(k)][2] : st.model.elem_flag[std::size_t(k)][2];
}

// Members of set r.set in rows 1..the count of its kind.
template <class Visit>
void for_each_row_of_set(const State& st, const Recall& r, Visit visit) {
  const std::uint8_t* column = st.model.set_member.column(std::size_t(r.set));
  const std::int32_t rows = rows_of(st, r.ib);
  for (std::int32_t k = 1; k <= rows; ++k) visit(k, column[std::size_t(k)] != 0);
}

std::int32_t count_members(const State& st, const Recall& r) {
  std::int32_t n = 0;
  for_each_row_of_set(st, r, [&](std::int32_t, bool member) { n += member ? 1 : 0; });
  return n;
}

void list_members(const State& st, Recall& r) {
  r.members.clear();
  r.members.reserve(std::size_t(r.member_count));
  for_each_row_of_set(st, r, [&](std::int32_t k, bool member) {
    if (member) r.members.push_back(k);
  });
}

// Reads and checks the line; false after the error message.
bool read_recall(State& st, std::int32_t i, Recall& r) {
  const int o = r.short_form ? 0 : 1;
  // A quoted name expression is expanded and the plain name written back into its item.
  std::string& name_item = st.script.script_items[std::size_t(2 + o)];
  if (!name_item.empty() && !script::set_buf_to_buf(st, i, name_item, r.name)) return false;
  if (name_item.empty()) r.name.clear();
  name_item = r.name;
  r.set = NEset_to_n(st, r.name);
  if (r.set < 1) {
    script::say(st, i, "Error Please define Name", r.short_form ? "エラー　名称が不適切です  " + r.name : "エラー　名称が不適切です");
    return false;
  }
  const std::int32_t kind = st.model.neset_kind[std::size_t(r.set)];
  if (kind != r.ib) {
    const std::string ja = kind == 2 ? (r.short_form ? "エラー　　要素セットが、設定されている可能性があります"
                                                     : "エラー　　要素セット" + r.name + "が、設定されている可能性があります")
                                     : (r.short_form ? "エラー　　節点セットが、設定されている可能性があります"
                                                     : "エラー　　節点セット " + r.name + " が、設定されている可能性があります");
    script::say(st, i, "Error Please define Correct Name", ja);
    return false;
  }
  for (int k = 3 + o; k <= 4 + o; ++k)
    if (is_one_of(lower(item(st, k)), {"shift", "nshift"})) r.shift = script::Buf_to_Int(st, i, item(st, k + 1));
  if (r.shift != 0 && !r.short_form && r.ib == 2 && r.mode != 0 && r.mode != 2) {
    script::say(st, i, "Error first input item must be n", "エラー　　全体からの選択にてのみ利用可能です 入力１番目　n として下さい");
    return false;
  }
  if (r.shift != 0 && !item(st, 6).empty()) r.repeat = std::max(script::Buf_to_Int(st, i, item(st, 6)), 1);
  auto refuse_repeat = [&] {
    script::say(st, i, "ERROR Please do Nodesel,n,setfrom,shift,  after that Please do elemsel,salln ",
                "エラー　節点選択,n,setfrom,shift, ⇒ 要素選択,salln　にて実施願います");
    return false;
  };
  if (r.repeat >= 2 && r.ib == 2 && !r.short_form) return refuse_repeat();
  // The column of the set's kind is prepared before the count is read: the short form and mode
  // new clear it, remove-from-whole sets it; a later refusal leaves it so.
  if (r.mode == 0 || r.mode == -2)
    for (std::int32_t k = 1; k <= rows_of(st, r.ib); ++k) flag(st, r.ib, k) = r.mode == -2 ? 1 : 0;
  if (r.repeat >= 2 && r.ib == 2) return refuse_repeat();
  const std::int32_t members = r.member_count = count_members(st, r);
  const std::string& c = item(st, 3 + o);
  const std::string lc = lower(c);
  if (c.empty() || is_one_of(lc, {"all", "shift", "nshift"}))
    r.count = members;
  else if (lc.starts_with("all-"))
    r.count = members - script::Buf_to_Int(st, i, c.substr(4));
  else
    r.count = script::Buf_to_Int(st, i, c);
  if (st.script_error) return false;
  if (std::abs(r.count) > members) {
    script::say(st, i, "ERROR　Exceed　sellected nodes or elements " + dec(members) + " .",
                "エラー　指定値が、選択数" + dec(members) + "　を超過です");
    return false;
  }
  return true;
}

// The members taken by the count: the first ones ascending, or the last ones descending.
std::vector<std::int32_t> taken(const Recall& r) {
  const auto n = std::size_t(std::abs(r.count));
  if (r.count >= 0) return {r.members.begin(), r.members.begin() + std::ptrdiff_t(n)};
  return {r.members.rbegin(), r.members.rbegin() + std::ptrdiff_t(n)};
}

// Index of the node whose number is that of node m plus d; 0 when there is none.
std::int32_t shifted_node(const State& st, std::int32_t m, std::int64_t d) {
  const std::int64_t n = std::int64_t(st.model.node_num[std::size_t(m)]) + d;
  if (n < 1 || n > st.app.node_num_max) return 0;
  const std::int32_t k = node_idx(st, std::int32_t(n));
  return k > 0 && st.model.node_num[std::size_t(k)] == n ? k : 0;
}

// Offsets of a shifted recall: the shift alone, or 0, shift, ... (repeat - 1) x shift. An offset
// larger than the largest node number finds no node, so a huge repeat count stops there.
std::vector<std::int64_t> offsets(const State& st, const Recall& r) {
  if (r.repeat < 2) return {r.shift};
  const std::int64_t reach = std::int64_t(std::max(st.app.node_num_max, 1)) / std::max<std::int64_t>(std::llabs(r.shift), 1) + 1;
  std::vector<std::int64_t> v;
  for (std::int64_t q = 0; q < std::min<std::int64_t>(r.repeat, reach); ++q) v.push_back(q * r.shift);
  return v;
}

// The shifted nodes of a node-set recall, in the order they are taken. The count, times the
// repeat, bounds what is taken: a repeated short form takes whole members while the nodes taken
// so far are at most that many (so the last member may pass it); the mode form, and its remove
// and reselect rules with any repeat, test it before every node (so at most one more). The last
// members of the mode form are shifted once.
std::vector<std::int32_t> shift_targets(const State& st, const Recall& r, const std::vector<std::int32_t>& take) {
  const std::int64_t cap = std::int64_t(std::abs(r.count)) * r.repeat;
  std::vector<std::int32_t> targets;
  auto add = [&](std::int32_t m, std::int64_t d) {
    if (const std::int32_t k = shifted_node(st, m, d); k > 0) targets.push_back(k);
  };
  const bool adding = r.mode == 0 || r.mode == 2;
  const std::vector<std::int64_t> all_offsets = offsets(st, r);
  if (r.short_form && r.repeat >= 2) {
    std::vector<std::int32_t> order = r.members;
    if (r.count < 0) std::reverse(order.begin(), order.end());
    for (std::int32_t m : order) {
      if (std::int64_t(targets.size()) > cap) break;
      for (std::int64_t d : all_offsets) add(m, d);
    }
  } else if (r.short_form || r.count < 0 || (adding && r.repeat < 2)) {
    for (std::int32_t m : take) add(m, r.shift);
  } else {
    for (std::int32_t m : r.members)
      for (std::int64_t d : all_offsets) {
        if (std::int64_t(targets.size()) > cap) break;
        add(m, d);
      }
  }
  return targets;
}

std::int32_t count_flagged(State& st, std::int32_t ib) {
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= rows_of(st, ib); ++k) n += flag(st, ib, k);
  return n;
}

// Applies the recall under r.mode (the short form passes mode new); returns the reported number.
std::int32_t apply(State& st, Recall& r) {
  const std::int32_t ib = r.ib;
  const bool adding = r.mode == 0 || r.mode == 2;
  // The shift applies to nodes, and to elements only when adding the first members.
  const bool shifted = r.shift != 0 && (ib == 1 ? (r.count >= 1 || adding) : (adding && r.count >= 1));
  if (!shifted) {
    // One pass: a row is taken when it is one of the first count members (count >= 0) or of the
    // last -count members, and its flag combines with that under the mode.
    const std::int32_t first_taken = r.count >= 0 ? 0 : r.member_count + r.count;
    const std::int32_t end_taken = r.count >= 0 ? r.count : r.member_count;
    std::int32_t seen = 0, taken_rows = 0;
    for_each_row_of_set(st, r, [&](std::int32_t k, bool member) {
      const bool in = member && seen >= first_taken && seen < end_taken;
      seen += member ? 1 : 0;
      taken_rows += in ? 1 : 0;
      std::uint8_t& f = flag(st, ib, k);
      switch (r.mode) {
        case 0: f = in; break;
        case 2: f = f || in; break;
        case 1: f = f && in; break;
        case -2: f = !in; break;
        default: f = f && !in; break;
      }
    });
    return adding ? taken_rows : count_flagged(st, ib);
  }
  // A count of 0 takes no member: every shifted rule leaves the column as it was prepared.
  if (r.count == 0) return 0;
  list_members(st, r);
  if (r.mode == 0)
    for (std::int32_t k = 1; k <= rows_of(st, ib); ++k) flag(st, ib, k) = 0;
  if (r.mode == -2)
    for (std::int32_t k = 1; k <= rows_of(st, ib); ++k) flag(st, ib, k) = 1;
  const std::vector<std::int32_t> take = taken(r);
  if (ib == 2) {
    core::node_lookup_refresh(st);
    for (std::int32_t e : r.members) esel_shift(st, e, r.shift);
    return count_flagged(st, ib);
  }
  core::node_lookup_refresh(st);
  const std::vector<std::int32_t> targets = shift_targets(st, r, take);
  if (adding) {
    for (std::int32_t k : targets) flag(st, ib, k) = 1;
    return std::int32_t(targets.size());
  }
  std::vector<std::uint8_t> in(std::size_t(st.model.node_count) + 1, 0);
  for (std::int32_t k : targets) in[std::size_t(k)] = 1;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) {
    std::uint8_t& f = flag(st, ib, k);
    f = r.mode == 1 ? (f && in[std::size_t(k)]) : (f && !in[std::size_t(k)]);
  }
  return std::int32_t(targets.size());
}

void report(State& st, std::int32_t i, const Recall& r, std::int32_t n) {
  std::string note_en, note_ja;
  if (r.shift != 0) {
    note_en = " Sellect nodes Add " + dec(r.shift) + " at node number of nodeset " + r.name;
    note_ja = " 節点セット" + r.name + (r.short_form ? "　節点に " : " 節点に ") + dec(r.shift) + " 加算した節点を選択　繰返数=" +
              dec(r.repeat);
  }
  if (r.ib == 1) {
    script::say(st, i, "Node Set has set from " + r.name + "  Number of Nodes sellected =" + dec(n) + note_en,
                "節点を選択しました　　節点セット  " + r.name + "より選択  選択数=" + dec(n) + note_ja);
  } else if (r.short_form) {
    script::say(st, i, "Element Set has set from " + r.name + "  Number of elements sellected =" + dec(n),
                "要素を選択しました　　要素セット " + r.name + "より選択  選択数=" + dec(n) + "  シフト値= " + dec(r.shift));
  } else {
    script::say(st, i, "Element Set has set from " + r.name + "  Number of elements sellected =" + dec(n) + note_en,
                "要素を選択しました　　要素セット " + r.name + "より選択  選択数=" + dec(n) + "  シフト値=" + dec(r.shift) + note_ja);
  }
}

// Slot count of an element for the shifted match: 0, 2, 4, 8, or 6 for a wedge.
std::int32_t shift_slots(const std::int32_t* row) {
  if (row[1] < 1 || row[2] < 1) return 0;
  if (row[3] < 1 || row[4] < 1) return 2;
  if (row[5] < 1 || row[8] < 1) return 4;
  return row[3] == row[4] ? 6 : 8;
}

}  // namespace

void esel_shift(State& st, std::int32_t e, std::int32_t shift) {
  auto& m = st.model;
  const std::int32_t* row = m.elem_conn[std::size_t(e)];
  const std::int32_t q = shift_slots(row);
  if (q < 2) return;
  std::int64_t t[9] = {};
  for (std::int32_t k = 1; k <= q; ++k) t[k] = std::int64_t(row[k]) + shift;
  for (std::int32_t c = 1; c <= m.elem_count; ++c) {
    if (m.elem_flag[std::size_t(c)][2] != 0) continue;
    const std::int32_t* x = m.elem_conn[std::size_t(c)];
    if (shift_slots(x) != q) continue;
    bool same = true;
    for (std::int32_t k = 1; k <= q && same; ++k) same = x[k] == t[k];
    bool reversed = false;
    if (!same && (q == 4 || q == 8)) {
      reversed = x[1] == t[4] && x[2] == t[3] && x[3] == t[2] && x[4] == t[1];
      if (q == 8) reversed = reversed && x[5] == t[8] && x[6] == t[7] && x[7] == t[6] && x[8] == t[5];
    }
    if (same || reversed) {
      m.elem_flag[std::size_t(c)][2] = 1;
      return;
    }
  }
}

void Set_NEset_from(State& st, std::int32_t i, std::int32_t ib) {
  Recall r;
  r.ib = ib;
  if (!read_recall(st, i, r)) return;
  auto& range = st.mesh.sel.sel_num_range;
  range.rep_count = r.repeat;
  range.rep_incr = r.shift;
  report(st, i, r, apply(st, r));
}

void Set_NEset_from_2(State& st, std::int32_t i, std::int32_t ib) {
  struct Word {
    const char* word;
    std::int32_t mode;
  };
  static constexpr Word kModes[] = {{"n", 0}, {"ｎ", 0}, {"a", 2}, {"ａ", 2}, {"r", 1}, {"ｒ", 1}, {"rej", -1}, {"d", -1}, {"alld", -2}};
  const std::string w = lower(item(st, 1));
  const Word* found = nullptr;
  for (const auto& m : kModes)
    if (w == m.word) found = &m;
  if (found == nullptr) {
    script::say(st, i, "Error 1st Item must be ｎ or a", "エラー　一番目は　n または　a　を指定願います");
    return;
  }
  Recall r;
  r.short_form = false;
  r.ib = ib;
  r.mode = found->mode;
  if (!read_recall(st, i, r)) return;
  st.mesh.sel.sel_mode = r.mode;
  st.mesh.sel.sel_num_range.rep_count = r.repeat;
  report(st, i, r, apply(st, r));
}

}  // namespace mesh
