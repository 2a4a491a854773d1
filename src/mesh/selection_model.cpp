/*
 * Selects nodes by number, coordinate, distance or age, and carries element selections over to
 * their nodes. The number and coordinate ranges first collect matches in node_mark, then combine
 * them once with flag column 2 under sel_mode, which leaves the marks at zero for the next pass.
 * Model rows are counted from 1, and sel_counters[0] gives the lowest node number that takes part.
 * Both range passes are split into a check, which may refuse with a message, and an apply that
 * relies on the check having passed. Counts go to last_sel_count or back to the caller.
 */
#include "mesh/selection_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/state.h"
#include "gui/widgets.h"
#include "mesh/node_define.h"
#include "mesh/selection_passes.h"
#include "script/array_values.h"
#include "script/expression.h"
#include "script/if_statements.h"
#include "script/item_checks.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "core/node_table.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

std::int32_t node_base(const State& st) { return st.mesh.sel_counters[0]; }

bool filled(std::int32_t slot) { return slot >= 1; }

void hide_progress(State& st) { st.forms.form1_progress.ProgressBar1.visible = false; }

// A bound written name[index]: the array row (0 when no such array) and the index (0 when the
// text between the brackets is no whole number).
struct ArrayBound {
  std::string name;
  std::int32_t row = 0;
  std::int32_t index = 0;
};

// The last character is dropped without a test, so "X[12]" gives name "X" and index 12. Text
// without a bracket returns an empty name, which the coordinate pass reads as "not an array
// bound".
ArrayBound array_bound(State& st, const std::string& text) {
  ArrayBound b;
  const std::size_t open = text.find('[');
  if (open == std::string::npos || text.size() < open + 2) return b;
  b.name = text.substr(0, open);
  const std::string inner = text.substr(open + 1, text.size() - open - 2);
  if (script::Intcheck(inner)) b.index = std::atoi(inner.c_str());
  b.row = script::jtarget_j(st, b.name, 4);
  return b;
}

// Element (index) of the bound's array, or the undefined value when the array is unknown.
double array_element(State& st, std::int32_t i, const ArrayBound& b, std::int32_t index) {
  // The element is addressed by text rebuilt from name and index, so name "X" with index 5 is read
  // as "X[5]".
  if (b.row <= 0) return kUndefined;
  return script::Hai_to_Float(st, i, b.row, b.name + "[" + std::to_string(index) + "]");
}

// Value v of node k compared by a coordinate pass: global coordinate `kind`, its cylindrical
// component, or the distance from the origin of the current system.
struct NodeValue {
  State& st;
  std::int32_t kind, cs;
  double operator()(std::int32_t k) const {
    const double* p = st.model.node_xyz[std::size_t(k)];
    // In the global system kind itself is the column, 1 to 3. local_point returns a zero-based
    // triple, hence kind - 1 for system 11. Any other system yields the distance, whatever kind
    // is.
    if (cs == 0) return p[kind];
    if (cs == 11) {
      return script::local_point(st, p[1], p[2], p[3])[std::size_t(kind - 1)];
    }
    const auto& o = st.mesh.coord_sys;
    return std::sqrt((p[1] - o[1]) * (p[1] - o[1]) + (p[2] - o[2]) * (p[2] - o[2]) + (p[3] - o[3]) * (p[3] - o[3]));
  }
};

void set_all_node_flags(State& st, std::uint8_t v) {
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) st.model.node_flag[std::size_t(k)][2] = v;
}

// Combines the node marks into column 2 for the nodes from the base (all nodes when
// `all_nodes`) and clears the marks.
void combine_node_marks(State& st, std::int32_t mode, bool all_nodes) {
  auto& m = st.model;
  auto& mark = st.mesh.sel.node_mark;
  const std::int32_t base = node_base(st);
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const auto r = std::size_t(k);
    // Takes the absolute number, so a node with a negative number can pass this test although the
    // coordinate passes compare the signed one. With all_nodes, nodes below the base are combined
    // as well: unmarked, they lose their flag in modes 0 and 1 and keep it in mode 2.
    if (all_nodes || std::abs(m.node_num[r]) >= base) {
      std::uint8_t& f = m.node_flag[r][2];
      f = combine_flag(mode, mark[r] != 0, f != 0) ? 1 : 0;
    }
    // Cleared even for nodes left out above; a mark left behind would count as a match in the next
    // pass, since grow_marks keeps old entries.
    mark[r] = 0;
  }
}

// Drops flags that a pass set or kept below the base, then sums the column. The sum is a count
// because the passes store just 0 or 1 there.
void clear_below_base_and_count(State& st) {
  auto& m = st.model;
  const std::int32_t base = node_base(st);
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    std::uint8_t& f = m.node_flag[std::size_t(k)][2];
    if (m.node_num[std::size_t(k)] < base) f = 0;
    n += f;
  }
  st.mesh.sel.last_sel_count = n;
}

}  // namespace

std::int32_t elem_corner_count(const State& st, std::int32_t e) {
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  if (!filled(c[3]) || !filled(c[4])) return 2;
  if (!filled(c[5]) || !filled(c[8])) return 4;
  return 8;
}

std::int32_t elem_slot_count(const State& st, std::int32_t e) {
  const std::int32_t c = elem_corner_count(st, e);
  const std::int32_t* row = st.model.elem_conn[std::size_t(e)];
  // The width is tested first, so slots 9 and 10 are read only when the rows have them. One filled
  // slot is enough for 10; the caller skips the empty one because node_idx finds no node for it.
  if (c == 8 && st.model.elem_node_slots >= 10 && (filled(row[9]) || filled(row[10]))) return 10;
  return c;
}

std::int32_t node_idx(const State& st, std::int32_t n) { return core::node_idx(st.model, n); }

void grow_marks(State& st) {
  auto& s = st.mesh.sel;
  // One entry more than the count, because index 0 is unused. Rows only grow, and new entries
  // start unmarked.
  const auto n = std::size_t(std::max(st.model.node_count, 0)) + 1;
  const auto e = std::size_t(std::max(st.model.elem_count, 0)) + 1;
  if (s.node_mark.size() < n) s.node_mark.resize(n, 0);
  if (s.elem_mark.size() < e) s.elem_mark.resize(e, 0);
}

void say_failure(State& st, std::int32_t i, const std::string& en, const std::string& ja) {
  script::say(st, i, en, ja);
  st.script_error = true;
  st.stop_flag = true;
}

bool set_nselm_n_check(State& st, std::int32_t i, NumberPassPlan& plan) {
  const auto& r = st.mesh.sel.sel_num_range;
  const std::int32_t mode = st.mesh.sel.sel_mode;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  if (r.rep_count >= 2 && mode != 0 && mode != 2 && mode != -1 && mode != -2) {
    script::say(st, i, "ERROR ERROR 1st Item must be \"n\" oterwise 6th Item must be blunk",
                "エラー、6番目をブランク　または　１番目はn、として下さい" + std::to_string(mode));
    hide_progress(st);
    return false;
  }
  // The bar appears before the last test, so the refusal below has to hide it again; after success
  // it stays up until the apply half ends. Its maximum leaves out the outer repeats, and the apply
  // half therefore wraps its counter.
  if (r.rep_count > 1000) {
    bar.visible = true;
    bar.max = r.rep_count;
  }
  // An empty, zero or negative outer count still means one round.
  plan.outer_count = item(st, 8).empty() ? 1 : std::max(script::Buf_to_Int(st, i, item(st, 8)), 1);
  plan.outer_incr = item(st, 9).empty() ? 0 : script::Buf_to_Int(st, i, item(st, 9));
  if (!script::add_hantei(st, i, r.num_first, r.num_last, r.num_step, r.rep_count, r.rep_incr,
                          plan.outer_count, plan.outer_incr)) {
    hide_progress(st);
    return false;
  }
  return true;
}

void set_nselm_n_apply(State& st, std::int32_t i, const NumberPassPlan& plan) {
  (void)i;
  auto& m = st.model;
  auto& s = st.mesh.sel;
  const auto& r = s.sel_num_range;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  // Marks and number lookup must match the present model before the windows are walked, as both
  // are indexed by node row or number below.
  grow_marks(st);
  core::node_lookup_refresh(st);
  s.last_sel_count = 0;
  // A step of 0 becomes 1, which keeps the divisions and the remainder below valid; the sign
  // matters only for swapping the ends.
  const std::int64_t step = std::max<std::int64_t>(std::llabs(std::int64_t(r.num_step)), 1);
  // Negative modes keep old flags that did not match, so with every flag set first the result is
  // all nodes but the matches.
  if (s.sel_mode == -2) set_all_node_flags(st, 1);
  const std::int32_t base = node_base(st);
  auto& mark = s.node_mark;

  std::int32_t counter = 0;
  for (std::int32_t k = 1; k <= plan.outer_count; ++k) {
    for (std::int32_t j = 1; j <= r.rep_count; ++j) {
      if (++counter >= bar.max && bar.max > 0) counter = 1;
      st.gui.process_messages_in_loop();
      if (counter % 1000 == 1) bar.position = counter;
      // Computed in 64 bits so that large repeats do not overflow. With increments 100 and 1000, j
      // = 3 and k = 2 shift by 200 + 1000, and a range 1..10 becomes 1201..1210.
      const std::int64_t shift = std::int64_t(j - 1) * r.rep_incr + std::int64_t(k - 1) * plan.outer_incr;
      std::int64_t lo = r.num_first + shift, hi = r.num_last + shift;
      // A descending range is turned round, while first > last with a positive step stays reversed
      // and marks nothing.
      if (r.num_step < 0 && r.num_first > r.num_last) std::swap(lo, hi);
      // A window narrower than the model is looked up number by number; a wide one is matched
      // by one scan of the nodes. Both mark the same nodes.
      std::int64_t from = std::max<std::int64_t>(lo, std::max(base, 1));
      // Raising the start to the base must not leave the step grid. With lo 1, step 10 and base
      // 25, the start 25 is rounded up to 31, the next of 1, 11, 21, 31.
      if (from > lo) from = lo + (from - lo + step - 1) / step * step;
      // Numbers past the end of the lookup table belong to no node, so the walk stops at its last
      // entry.
      const std::int64_t to = std::min<std::int64_t>(hi, std::int64_t(m.node_num_to_idx.size()) - 1);
      if (from > to) continue;
      // Compares the number of lookups with the number of nodes: 1..100 by 10 takes 99 / 10 + 1 =
      // 10 lookups, cheaper than a scan of any model with more than 10 nodes.
      if ((to - from) / step + 1 < m.node_count) {
        for (std::int64_t n = from; n <= to; n += step) {
          const std::int32_t idx = node_idx(st, std::int32_t(n));
          if (idx > 0 && m.node_num[std::size_t(idx)] == n) mark[std::size_t(idx)] = 1;
        }
      } else {
        for (std::int32_t q = 1; q <= m.node_count; ++q) {
          const std::int64_t n = std::abs(m.node_num[std::size_t(q)]);
          // The lower end is tested before the remainder, so n - lo is not negative and the same
          // grid is met as in the lookup branch.
          if (n >= base && n >= lo && n <= hi && (n - lo) % step == 0) mark[std::size_t(q)] = 1;
        }
      }
    }
  }
  // Windows only ever add marks, so a repeated new selection is the union of its windows.
  combine_node_marks(st, s.sel_mode, true);
  // Recounted over the whole model after combining, because flags from before the pass may survive
  // in column 2.
  std::int32_t n = 0;
  for (std::int32_t q = 1; q <= m.node_count; ++q) n += m.node_flag[std::size_t(q)][2];
  s.last_sel_count = n;
  hide_progress(st);
}

bool set_nselm_n(State& st, std::int32_t i) {
  NumberPassPlan plan;
  if (!set_nselm_n_check(st, i, plan)) return false;
  set_nselm_n_apply(st, i, plan);
  return true;
}

bool setten_zahyou_sel_check(State& st, std::int32_t i, std::int32_t kind, std::int32_t cs) {
  if (kind == 11 || kind == 12) {
    if (cs == 0) return true;
    st.mesh.sel.last_sel_count = 0;
    script::say(st, i, "ERRPR ERROR must be Global coordinate",
                "エラー、距離での選択は、直交座標系でのみ利用できます。");
    st.script_error = true;
    st.stop_flag = true;
    return false;
  }
  // Kinds 31 to 33 are axes 1 to 3 with array bounds, so kind 32 is checked as axis 2. NodeValue
  // supplies only the distance in system 12, which leaves axes 2 and 3 nothing to compare.
  const std::int32_t axis = kind > 30 ? kind - 30 : kind;
  if (cs == 12 && (axis == 2 || axis == 3)) {
    st.mesh.sel.last_sel_count = 0;
    say_failure(st, i, "ERRPR ERROR iregal use", "エラー、球座標では利用できません");
    return false;
  }
  return true;
}

void setten_zahyou_sel_apply(State& st, std::int32_t i, std::int32_t kind, std::int32_t cs,
                             double incr, bool min_max) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  grow_marks(st);
  s.last_sel_count = 0;
  const std::int32_t mode = s.sel_mode;
  if (mode == -2) set_all_node_flags(st, 1);
  // The repetitions move range_min and range_max in place; the saved values are put back at the
  // end so the caller finds its range unchanged.
  const double saved_min = s.range_min, saved_max = s.range_max;
  const std::int32_t base = node_base(st);

  if (kind == 11 || kind == 12) {
    if (mode == 0) set_all_node_flags(st, 0);
    const auto& w = st.mesh.xyz_work;
    double best = 1e30;
    std::int32_t found = 0;
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      if (m.node_num[std::size_t(k)] < base) continue;
      if (kind == 12 && m.node_flag[std::size_t(k)][2] == 0) continue;
      const double* p = m.node_xyz[std::size_t(k)];
      const double d = (p[1] - w[1]) * (p[1] - w[1]) + (p[2] - w[2]) * (p[2] - w[2]) + (p[3] - w[3]) * (p[3] - w[3]);
      // Squared distances order the nodes as true ones would, without a root. The strict
      // comparison lets the lowest row win a tie.
      if (d < best) {
        best = d;
        found = k;
      }
    }
    if (found > 0) {
      std::uint8_t& f = m.node_flag[std::size_t(found)][2];
      // One node is changed directly, without marks: mode -1 clears its flag and mode 1 leaves it
      // as it was.
      if (mode == -1) f = 0;
      else if (mode != 1) f = 1;
      // Hands the number of the found node back to the caller; when none is found the old value
      // stays.
      st.mesh.xyz_work[4] = m.node_num[std::size_t(found)];
    }
    clear_below_base_and_count(st);
    return;
  }

  ArrayBound b3, b4;
  std::int32_t index_step = 0;
  if (kind > 30) {
    // Brought down to 1..3 before NodeValue copies it and before it serves as a coordinate column.
    // For array bounds incr is a step of the index, not of the value, and is rounded to a whole
    // number.
    kind -= 30;
    index_step = std::int32_t(std::nearbyint(incr));
    b3 = array_bound(st, item(st, 3));
    b4 = array_bound(st, item(st, 4));
  }
  const double tol = s.sel_tolerance;
  const NodeValue value{st, kind, cs};
  auto& mark = s.node_mark;
  for (std::int32_t r = 1; r <= s.sel_num_range.rep_count; ++r) {
    // Local copies, so swapping the ends does not disturb how the stored range moves. Without
    // min_max a range reversed by more than twice the tolerance matches nothing.
    double lo = s.range_min, hi = s.range_max;
    if (min_max && lo > hi) std::swap(lo, hi);
    const double a = lo - tol, z = hi + tol;
    if (cs == 0) {
      for (std::int32_t k = 1; k <= m.node_count; ++k) {
        if (m.node_num[std::size_t(k)] < base) continue;
        const double v = m.node_xyz[std::size_t(k)][kind];
        if (a <= v && v <= z) mark[std::size_t(k)] = 1;
      }
    } else if (cs == 11 || cs == 12) {
      for (std::int32_t k = 1; k <= m.node_count; ++k) {
        if (m.node_num[std::size_t(k)] < base) continue;
        const double v = value(k);
        bool hit = a <= v && v <= z;
        // Only the angle of system 11 gets a second try. 170..190 less 360 is -190..-170 and holds
        // -175; -190..-170 plus 360 is 170..190 and holds 175.
        if (!hit && cs == 11 && kind == 2) {
          // The angle wraps: a node on the axis has every angle, and -175 lies in 170..190.
          hit = st.mesh.xyz_work[1] <= tol || (a - 360 <= v && v <= z - 360) || (a + 360 <= v && v <= z + 360);
        }
        if (hit) mark[std::size_t(k)] = 1;
      }
    }
    // The range moves for the next repetition (not after the last, whose bounds would be read
    // past the end of the arrays for nothing).
    if (r < s.sel_num_range.rep_count) {
      if (b3.name.empty() && b4.name.empty()) {
        s.range_min += incr;
        s.range_max += incr;
      } else {
        // The first repetition uses the range as it came in. From X[3] with index step 2, r = 1
        // loads X[5] and r = 2 loads X[7]; a bound whose index is below 1 keeps its value.
        if (b3.index >= 1) s.range_min = array_element(st, i, b3, b3.index + r * index_step);
        if (b4.index >= 1) s.range_max = array_element(st, i, b4, b4.index + r * index_step);
      }
    }
  }
  // Combined once after the last repetition, so the windows form a union in every mode. Combining
  // per window would make mode 1 demand a node that lies in all of them.
  combine_node_marks(st, mode, false);
  s.range_min = saved_min;
  s.range_max = saved_max;
  clear_below_base_and_count(st);
}

bool setten_zahyou_sel(State& st, std::int32_t i, std::int32_t kind, std::int32_t cs, double incr,
                       bool min_max) {
  if (!setten_zahyou_sel_check(st, i, kind, cs)) return false;
  setten_zahyou_sel_apply(st, i, kind, cs, incr, min_max);
  return true;
}

void set_nselm_v(State& st, std::int32_t i) {
  (void)i;
  auto& m = st.model;
  const std::int32_t mode = st.mesh.sel.sel_mode;
  if (mode == -2) set_all_node_flags(st, 1);
  const std::int32_t base = node_base(st);
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    std::uint8_t* f = m.node_flag[std::size_t(k)];
    if (m.node_num[std::size_t(k)] < base) continue;
    // The match depends on the node's own row alone, so the flag can be combined in place without
    // marks.
    f[2] = combine_flag(mode, f[4] == 0, f[2] != 0) ? 1 : 0;
  }
}

std::int32_t setten_sel_seall(State& st, std::int32_t i, std::int32_t mm, std::int32_t mode) {
  (void)i;
  auto& m = st.model;
  core::node_lookup_rebuild(st);
  // The sign of mm is ignored and the column kept within 1..4: -2 means column 2, and 0 means
  // column 1.
  const auto c = std::size_t(std::clamp(std::abs(mm), 1, 4));
  const std::int32_t base = node_base(st);
  if (mode == 0 || mode == -2) {
    for (std::int32_t k = 1; k <= m.node_count; ++k)
      if (m.node_num[std::size_t(k)] >= base) m.node_flag[std::size_t(k)][c] = mode == 0 ? 0 : 1;
  }
  // Modes 1 and 2 both simply add here. In a negative mode a node shared with an unflagged element
  // is cleared too, since one flagged element is enough.
  const std::uint8_t v = mode >= 0 ? 1 : 0;
  std::int32_t elems = 0;
  for (std::int32_t e = std::max(st.mesh.sel_counters[1], 1); e <= m.elem_count; ++e) {
    if (m.elem_flag[std::size_t(e)][c] == 0) continue;
    ++elems;
    const std::int32_t* row = m.elem_conn[std::size_t(e)];
    const std::int32_t n = elem_slot_count(st, e);
    for (std::int32_t s = 1; s <= n; ++s) {
      if (const std::int32_t k = node_idx(st, row[s]); k > 0) m.node_flag[std::size_t(k)][c] = v;
    }
  }
  std::int32_t nodes = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    std::uint8_t& f = m.node_flag[std::size_t(k)][c];
    // Elements may reach nodes below the base, so those are cleared before the count is reported
    // and returned.
    if (m.node_num[std::size_t(k)] < base) f = 0;
    nodes += f;
  }
  node_elem_sel_info(st, nodes, elems);
  return nodes;
}

void OK_init(State& st) {
  auto& m = st.model;
  // Column 4 goes with the rest, so set_nselm_v then matches every node from the base until that
  // column is set again.
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    for (int c = 1; c <= 4; ++c) m.node_flag[std::size_t(k)][c] = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    for (int c = 1; c <= 4; ++c) m.elem_flag[std::size_t(e)][c] = 0;
}

std::int32_t count_selected_nodes(const State& st) {
  const auto& m = st.model;
  const std::int32_t base = node_base(st);
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    if (m.node_num[std::size_t(k)] >= base && m.node_flag[std::size_t(k)][2] == 1) ++n;
  return n;
}

}  // namespace mesh
