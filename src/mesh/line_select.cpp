/*
 * Two selections that write flag columns of the model. The first tests node coordinates against a
 * straight line and merges the hits into node column 2 under the current selection mode. The
 * second works on topology: it gathers the edges of four-corner elements, keeps those that occur
 * once, and writes their nodes, or just the loop walked from a start node, into column m, then the
 * shells touching them. Both check their input before writing flags, so a refusal leaves the flags
 * as they were. The second borrows the shared node marks and returns them zeroed.
 */
#include "mesh/line_select.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "mesh/selection_model.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"

namespace mesh {

namespace {

std::string dec(std::int64_t v) { return std::to_string(v); }
const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

using Point = std::array<double, 4>;  // [1..3]

std::string point_text(const Point& p) {
  return "(" + core::henkan_xxx_keta_e2(p[1], 6, 2) + "," + core::henkan_xxx_keta_e2(p[2], 6, 2) + "," +
         core::henkan_xxx_keta_e2(p[3], 6, 2) + ")";
}

// Roles of a plane word (projection onto that plane), or nullptr.
const std::array<int, 3>* plane_roles(const std::string& w) {
  // The first two roles are the axes in the plane, the third is its normal. A line word such as
  // "zline" names the normal, so it gives the same roles as "xy".
  static constexpr std::array<int, 3> kXY{1, 2, 3}, kXZ{1, 3, 2}, kYZ{2, 3, 1};
  if (is_one_of(w, {"xy", "yx", "zline"})) return &kXY;
  if (is_one_of(w, {"xz", "zx", "yline"})) return &kXZ;
  if (is_one_of(w, {"yz", "zy", "xline"})) return &kYZ;
  return nullptr;
}

}  // namespace

// Works in three steps: resolve the two end points, assign each axis a role, then test each node
// from the selection base up. Every refusal returns before the flag loop. delt must be above zero,
// since the distance tests are strict.
void sel_nsel_Nline(State& st, std::int32_t i, std::int32_t a, std::int32_t b, double delt) {
  auto& m = st.model;
  const std::int32_t mode = st.mesh.sel.sel_mode;
  const std::int32_t base = st.mesh.sel_counters[0];
  // The line is compared directly with node_xyz, so a local system in force is refused.
  if (std::lround(st.mesh.coord_sys[0]) != 0) {
    script::say(st, i, "エラー　全体系に指定願います", "エラー　全体系に指定願います");
    return;
  }
  core::node_lookup_rebuild(st);
  // Counted with the same base limit as the later total, so the two figures in the message are
  // comparable.
  std::int32_t before = 0;
  for (std::int32_t n = 1; n <= m.node_count; ++n)
    before += m.node_num[std::size_t(n)] >= base && m.node_flag[std::size_t(n)][2] != 0 ? 1 : 0;

  Point p1{}, p2{};
  // Both must be -1; a single -1 falls through to the number check and is refused.
  const bool by_points = a == -1 && b == -1;
  if (by_points) {
    for (int k = 1; k <= 3; ++k) {
      p1[std::size_t(k)] = script::Buf_To_Float(st, i, item(st, 2 + k));
      if (st.script_error) return;
    }
    for (int k = 1; k <= 3; ++k) {
      p2[std::size_t(k)] = script::Buf_To_Float(st, i, item(st, 5 + k));
      if (st.script_error) return;
    }
  } else {
    // The upper limit is exclusive: valid numbers are 1 to top - 1.
    const std::int32_t top = st.app.node_num_max;
    if (a < 1 || a >= top || b < 1 || b >= top) {
      script::say(st, i, "ERROR ERROR Wrong Node Number", "エラー　節点番号が不適切です");
      return;
    }
    const std::int32_t ia = node_idx(st, a), ib = node_idx(st, b);
    if (ia <= 0 || ib <= 0) {
      std::string t = "エラー　節点 ";
      if (ia <= 0) t += dec(a) + " ";
      if (ib <= 0) t += dec(b) + " ";
      t += " が存在しません";
      script::say(st, i, t, t);
      return;
    }
    for (int k = 1; k <= 3; ++k) {
      p1[std::size_t(k)] = m.node_xyz[std::size_t(ia)][k];
      p2[std::size_t(k)] = m.node_xyz[std::size_t(ib)][k];
    }
  }
  Point d{}, lo{}, hi{};
  for (std::size_t k = 1; k <= 3; ++k) {
    d[k] = std::abs(p1[k] - p2[k]);
    lo[k] = std::min(p1[k], p2[k]);
    hi[k] = std::max(p1[k], p2[k]);
  }
  // Picks an axis on which the points agree as the third role. Later tests win: a line along X
  // agrees in Y and Z and ends with {1, 3, 2}.
  std::array<int, 3> role{1, 2, 3};
  if (d[3] < delt && (d[1] > delt || d[2] > delt)) role = {1, 2, 3};
  if (d[2] < delt && (d[1] > delt || d[3] > delt)) role = {1, 3, 2};
  if (d[1] < delt && (d[2] > delt || d[3] > delt)) role = {2, 3, 1};
  if (d[1] < delt && d[2] < delt && d[3] < delt) {
    script::say(st, i, "エラー　２節点の座標 が一致しています", "エラー　２節点の座標 が一致しています");
    return;
  }
  const std::string word = lower(item(st, 2));
  const std::array<int, 3>* plane = plane_roles(word);
  const bool projection = plane != nullptr;
  if (projection) {
    role = *plane;
    // An unbounded range makes the extent test on the normal pass at any depth.
    lo[std::size_t(role[2])] = -1e50;
    hi[std::size_t(role[2])] = 1e50;
  }
  // With two points, items 3 to 8 hold coordinates, which leaves item 10 for the word; with two
  // nodes item 6 can hold it.
  const bool whole = lower(item(st, 6)) == "mugen" || lower(item(st, 10)) == "mugen";
  std::array<bool, 4> constant{};
  // Constant axes are never used as the parameter of line_at, which divides by the difference of
  // the end points on that axis.
  for (int k = 1; k <= 3; ++k) constant[std::size_t(k)] = std::abs(p2[std::size_t(k)] - p1[std::size_t(k)]) < delt;
  // Value on axis j of the line at coordinate t on axis k (k not constant).
  auto line_at = [&](int k, int j, double t) {
    const auto K = std::size_t(k), J = std::size_t(j);
    return p1[J] + (p2[J] - p1[J]) / (p2[K] - p1[K]) * (t - p1[K]);
  };
  auto within = [&](const double* x, int k) {
    const auto K = std::size_t(k);
    return lo[K] - delt <= x[k] && x[k] <= hi[K] + delt;
  };
  // The word "mugen" lifts the extent limits on the first two roles only; the third keeps its
  // range.
  auto on_line = [&](const double* x) {
    if (!whole && (!within(x, role[0]) || !within(x, role[1]))) return false;
    if (!within(x, role[2])) return false;
    // In space each non-constant axis serves in turn as the parameter, so the strictest comparison
    // decides. For (0,0,0) to (10,1,0) with delt 0.01, node (5, 0.505, 0) passes from X (Y should
    // be 0.5) but fails from Y (X should be 5.05). A projection compares just the second role
    // against the first.
    const int axes = projection ? 1 : 3;
    for (int r = 0; r < axes; ++r) {
      const int k = role[std::size_t(r)];
      if (constant[std::size_t(k)]) {
        if (!(std::abs(x[k] - hi[std::size_t(k)]) < delt)) return false;
        continue;
      }
      for (int j = 1; j <= 3; ++j) {
        if (j == k || (projection && j != role[1])) continue;
        if (!(std::abs(x[j] - line_at(k, j, x[k])) < delt)) return false;
      }
    }
    return true;
  };
  std::int32_t after = 0;
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    // Nodes below the base keep their flag and are not counted.
    if (m.node_num[std::size_t(n)] < base) continue;
    std::uint8_t& f = m.node_flag[std::size_t(n)][2];
    const bool hit = on_line(m.node_xyz[std::size_t(n)]);
    // Mode -2 ignores the old flag and selects everything off the line; other modes merge the hit
    // with it.
    f = (mode == -2 ? !hit : combine_flag(mode, hit, f != 0)) ? 1 : 0;
    after += f;
  }

  const bool select = mode >= 0;
  std::string en, ja;
  if (by_points) {
    en = std::string(select ? "Select" : "Delete") + " Node between 2 Points " + point_text(p1) + " " + point_text(p2);
    ja = "２点 " + point_text(p1) + " " + point_text(p2) + "　を結ぶ 直線上にある点を" + (select ? "選択" : "削除") + "します  ";
  } else {
    en = std::string(select ? "Select" : "Delete") + " Node between 2 Nodes  " + dec(a) + " to " + dec(b);
    ja = "２節点 " + dec(a) + "　　" + dec(b) + "　を結ぶ 直線上にある点を" + (select ? "選択" : "削除") + "します  ";
  }
  en += " a_mode=" + dec(mode) + "  " + " Number of nodes sellected (before processing)=" + dec(before);
  ja += " a_mode=" + dec(mode) + "  " + " 処理前の選択点数=" + dec(before);
  if (projection) {
    static constexpr const char* kLetter[] = {"", "X", "Y", "Z"};
    en += " do not consider normal sence ";
    ja += " 平面" + word + "に対する法線向(" + kLetter[role[2]] + ")は全て選択 ";
  }
  en += "　処理後選択数=" + dec(after);
  ja += "　処理後選択数=" + dec(after);
  script::say(st, i, en, ja);
}

// Runs in a fixed order: collect candidates from the old element flags, find the boundary, mark
// nodes using the old node flags, and only then overwrite both columns.
std::int32_t sellect_elem_line(State& st, std::int32_t m) {
  auto& model = st.model;
  const bool all = st.mesh.sel.sel_mode == 0;
  // Candidate shells and their edges (smaller number, larger number).
  std::vector<std::int32_t> shells;
  std::vector<std::pair<std::int32_t, std::int32_t>> edges;
  for (std::int32_t e = 1; e <= model.elem_count; ++e) {
    if (!all && model.elem_flag[std::size_t(e)][m] == 0) continue;
    if (elem_corner_count(st, e) != 4) continue;
    const std::int32_t* c = model.elem_conn[std::size_t(e)];
    // A triangle repeats its third corner as the fourth. Corners 1 2 3 3 give edges 1-2, 2-3 and
    // 1-3; taking four would add a false edge 3-3.
    const int n = c[3] == c[4] ? 3 : 4;
    shells.push_back(e);
    for (int k = 1; k <= n; ++k) {
      const std::int32_t u = c[k], v = c[k % n + 1];
      edges.emplace_back(std::min(u, v), std::max(u, v));
    }
  }
  // An edge that occurs once is on the boundary; sorted copies find the repeats in n log n,
  // the table keeps its order for the walk.
  std::vector<std::pair<std::int32_t, std::int32_t>> sorted = edges;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::pair<std::int32_t, std::int32_t>> boundary;
  for (const auto& ed : edges) {
    const auto r = std::equal_range(sorted.begin(), sorted.end(), ed);
    // Quads 1 2 5 4 and 2 3 6 5 both yield edge 2-5, so it drops out and six edges remain. An edge
    // shared by three or more shells drops out too.
    if (r.second - r.first == 1) boundary.push_back(ed);
  }
  auto clear_all = [&] {
    for (std::int32_t n = 1; n <= model.node_count; ++n) model.node_flag[std::size_t(n)][m] = 0;
    for (std::int32_t e = 1; e <= model.elem_count; ++e) model.elem_flag[std::size_t(e)][m] = 0;
  };
  // Happens with no candidates or with a closed surface, where every edge is shared; both columns
  // end up empty.
  if (boundary.empty()) {
    clear_all();
    return 0;
  }
  grow_marks(st);
  auto& mark = st.mesh.sel.node_mark;
  std::fill(mark.begin(), mark.begin() + model.node_count + 1, 0);
  // Reads the live column: the old selection during the walk, the new boundary nodes once they are
  // written below.
  auto flagged = [&](std::int32_t number) {
    const std::int32_t k = node_idx(st, number);
    return k > 0 && model.node_flag[std::size_t(k)][m] != 0;
  };
  auto set_mark = [&](std::int32_t number) {
    if (const std::int32_t k = node_idx(st, number); k > 0) mark[std::size_t(k)] = 1;
  };
  const std::int32_t start = st.mesh.sel.sel_num_range.num_first;
  if (start < 1) {
    for (const auto& ed : boundary) set_mark(ed.first), set_mark(ed.second);
  } else {
    // Walkable edges (both ends flagged) by node number, in table order, so that a sweep jumps
    // from one walked edge to the next edge of the current node instead of scanning the table.
    std::vector<std::pair<std::int32_t, std::int32_t>> incident;  // (node number, edge position)
    for (std::size_t k = 0; k < boundary.size(); ++k) {
      const auto& ed = boundary[k];
      if (!flagged(ed.first) || !flagged(ed.second)) continue;
      incident.emplace_back(ed.first, std::int32_t(k));
      if (ed.second != ed.first) incident.emplace_back(ed.second, std::int32_t(k));
    }
    std::sort(incident.begin(), incident.end());
    // Returns the node's first edge placed after the given table position, or -1; passing -1
    // starts from the top.
    auto next_edge = [&](std::int32_t node, std::int32_t after) {
      const auto it = std::upper_bound(incident.begin(), incident.end(), std::pair{node, after});
      return it != incident.end() && it->first == node ? it->second : -1;
    };
    // A sweep undoes itself when run backwards, so the walk comes back to its start within as
    // many sweeps as there are nodes on its way; the bound only guards against a walk that
    // never does, which then changes nothing.
    const std::size_t max_sweeps = 2 * boundary.size() + 2;
    std::int32_t current = start;
    bool closed = false;
    for (std::size_t sweep = 0; sweep < max_sweeps && !closed; ++sweep) {
      // Positions only rise within a sweep. For one quad 1 2 3 4 started at 2, the sweeps go
      // 2-1-4, then 4-3, then 3-2, which closes the loop. A start node without walkable edges
      // closes at once with nothing marked, giving an empty column and 0.
      for (std::int32_t k = next_edge(current, -1); k >= 0; k = next_edge(current, k)) {
        const auto& ed = boundary[std::size_t(k)];
        set_mark(ed.first);
        set_mark(ed.second);
        current = ed.first == current ? ed.second : ed.first;
      }
      closed = current == start;
    }
    if (!closed) {
      // The marks are zeroed here as well because the buffer is shared; the flags have not been
      // touched yet.
      std::fill(mark.begin(), mark.begin() + model.node_count + 1, 0);
      return -1;
    }
  }
  std::int32_t result = 0;
  for (std::int32_t n = 1; n <= model.node_count; ++n) {
    model.node_flag[std::size_t(n)][m] = mark[std::size_t(n)];
    result += mark[std::size_t(n)];
  }
  std::fill(mark.begin(), mark.begin() + model.node_count + 1, 0);
  for (std::int32_t e = 1; e <= model.elem_count; ++e) model.elem_flag[std::size_t(e)][m] = 0;
  // Uses the saved list, since the element flags that chose the candidates have just been cleared.
  // One corner on the boundary is enough: in a 3 by 3 patch of quads with the whole boundary
  // taken, only the middle one stays unset.
  for (const std::int32_t e : shells) {
    const std::int32_t* c = model.elem_conn[std::size_t(e)];
    bool touch = false;
    for (int k = 1; k <= 4 && !touch; ++k) touch = flagged(c[k]);
    model.elem_flag[std::size_t(e)][m] = touch ? 1 : 0;
  }
  return result;
}

}  // namespace mesh
