#include "mesh/node_merge.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gui/widgets.h"
#include "mesh/node_numbers.h"
#include "mesh/set_upkeep.h"
#include "platform/memory_pages.h"
#include "platform/platform.h"
#include "platform/scratch_allocator.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"

namespace mesh {

namespace {

constexpr std::int32_t kCalledByCommand = -123;

// Work arrays of the search, filled once each: huge pages spare most of their page faults.
template <class T>
using Scratch = std::vector<T, platform::ScratchAllocator<T>>;

// The sweep direction: a unit vector tilted 2 degrees from the z axis, so that nodes of a plane
// normal to an axis do not share one key.
constexpr double kSin2 = 0.034899496702500969;
constexpr double kCos2 = 0.99939082701909576;

double merge_key(const double* xyz) { return xyz[1] * kSin2 - xyz[2] * kSin2 * kCos2 + xyz[3] * kCos2 * kCos2; }

// Outcome of the search: who stays and where the others go. Nothing of the model is written
// while it is built, so a stop or a refusal leaves the model as it was.
struct MergePlan {
  std::vector<std::int32_t> order;     // node indices in key order (ties: the later index first), when asked for
  Scratch<std::int32_t> survivor;  // per node index: the index of the node it merges into (itself when kept)
  std::int32_t removed = 0;
  std::int32_t selected = 0;
  bool stopped = false;
};

// Every pair of selected nodes strictly closer than d, as lists of neighbours per node index.
// The nodes are sorted by their cell of a grid whose cell is at least d, so a node's neighbours
// lie in its own and the 26 surrounding cells; for each of the nine columns of cells (x, y
// offsets) a cursor walks the sorted cells forward only, so the search is one sort and one pass.
// A node's neighbours are found together, so they go straight into one list (no table of pairs
// to count and scatter: at a million nodes those tables cost more than the search).
struct Neighbours {
  Scratch<std::pair<std::int32_t, std::int32_t>> span;  // per node index: [first, end) in `list`
  Scratch<std::int32_t> list;
  bool any(std::int32_t k) const { return span[std::size_t(k)].second > span[std::size_t(k)].first; }
};

// The cells of the members sorted, and each member's neighbours strictly closer than d listed.
// C holds a cell coordinate: 32 bits when the grid spans few enough cells (half the memory,
// a faster sort), 64 bits otherwise.
// `point(k)` gives the x, y and z of member k, one after the other.
template <class C, class Point, class CellOf>
void pairs_by_cells(const Point& point, const Scratch<std::int32_t>& members, double d, CellOf cell_of, bool packable,
                    Neighbours& nb) {
  struct Cell {
    C x, y, z;
    std::int32_t node;
  };
  auto before = [](const Cell& a, std::int64_t x, std::int64_t y, std::int64_t z) {
    return a.x != x ? a.x < x : a.y != y ? a.y < y : a.z < z;
  };
  Scratch<Cell> cells;
  cells.reserve(members.size());
  for (std::int32_t k : members) {
    const double* p = point(k);
    cells.push_back({C(cell_of(p[0], 0)), C(cell_of(p[1], 1)), C(cell_of(p[2], 2)), k});
  }
  // Cells counted from 0 below 2^21 on every axis order as one 63-bit number: the same order
  // from one comparison instead of three.
  if (packable) {
    auto packed = [](const Cell& c) {
      return std::uint64_t(c.x) << 42 | std::uint64_t(c.y) << 21 | std::uint64_t(c.z);
    };
    std::sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) { return packed(a) < packed(b); });
  } else {
    std::sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) { return before(a, b.x, b.y, b.z); });
  }

  // Address space only: pages are touched as the list fills.
  nb.list.reserve(members.size() * 4);
  const double d2 = d * d;
  std::size_t cursor[9] = {}, stop[9] = {};
  const std::size_t n = cells.size();
  for (std::size_t r = 0; r < n;) {
    std::size_t end = r + 1;
    while (end < n && cells[end].x == cells[r].x && cells[end].y == cells[r].y && cells[end].z == cells[r].z) ++end;
    const Cell& c = cells[r];
    const std::int64_t cx = c.x, cy = c.y, cz = c.z;
    int col = 0;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy, ++col) {
        std::size_t& q = cursor[col];
        while (q < n && before(cells[q], cx + dx, cy + dy, cz - 1)) ++q;
        std::size_t t = q;
        // Up to the cell (x + dx, y + dy, z + 1): no further neighbour in this column.
        for (; t < n; ++t) {
          const Cell& o = cells[t];
          if (std::int64_t(o.x) != cx + dx ? std::int64_t(o.x) > cx + dx
                                           : std::int64_t(o.y) != cy + dy ? std::int64_t(o.y) > cy + dy
                                                                          : std::int64_t(o.z) > cz + 1)
            break;
        }
        stop[col] = t;
      }
    for (std::size_t u = r; u < end; ++u) {
      const std::int32_t a = cells[u].node;
      const double* pa = point(a);
      const auto first = std::int32_t(nb.list.size());
      for (col = 0; col < 9; ++col)
        for (std::size_t t = cursor[col]; t < stop[col]; ++t) {
          const std::int32_t b = cells[t].node;
          if (a == b) continue;
          const double* pb = point(b);
          const double ex = pa[0] - pb[0], ey = pa[1] - pb[1], ez = pa[2] - pb[2];
          if (ex * ex + ey * ey + ez * ez < d2) nb.list.push_back(b);
        }
      // Latest found first: the order in which the groups have always been gathered.
      std::reverse(nb.list.begin() + first, nb.list.end());
      nb.span[std::size_t(a)] = {first, std::int32_t(nb.list.size())};
    }
    r = end;
  }
}

// Members are indices below `bound`.
template <class Point>
Neighbours close_pairs(const Point& point, std::size_t bound, const Scratch<std::int32_t>& members, double d) {
  double reach = 0.0;
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (std::int32_t k : members)
    for (int a = 0; a < 3; ++a) {
      const double v = point(k)[a];
      reach = std::max(reach, std::fabs(v));
      lo[a] = std::min(lo[a], v);
      hi[a] = std::max(hi[a], v);
    }
  // Cells stay within the 64-bit range however small d is against the coordinates.
  double size = std::max(d, reach / 1e15);
  if (!(size > 0.0) || !std::isfinite(size)) size = 1.0;
  auto at = [&](double v) {
    const double c = std::floor(v / size);
    return std::isfinite(c) ? std::int64_t(std::clamp(c, -4e18, 4e18)) : std::int64_t(0);
  };
  Neighbours nb;
  nb.span.assign(bound, {0, 0});
  // Counted from the lowest cell of each axis, the cells fit 32 bits when the span allows.
  std::int64_t base[3];
  bool narrow = true, packable = true;
  for (int a = 0; a < 3; ++a) {
    base[a] = members.empty() ? 0 : at(lo[a]);
    narrow = narrow && !members.empty() && at(hi[a]) - base[a] < std::int64_t(INT32_MAX) - 2;
    packable = packable && narrow && at(hi[a]) - base[a] < (std::int64_t(1) << 21);
  }
  if (narrow)
    pairs_by_cells<std::int32_t>(point, members, d, [&](double v, int a) { return at(v) - base[a]; }, packable, nb);
  else
    pairs_by_cells<std::int64_t>(point, members, d, [&](double v, int) { return at(v); }, false, nb);
  return nb;
}

// Groups the selected nodes: in key order, each selected node not yet in a group gathers the
// later selected nodes not yet in a group that lie strictly closer than d; a group keeps its
// lowest node number. The same groups as a sweep along the keys; only nodes with a close
// neighbour are visited.
MergePlan plan_merge(State& st, double d, bool need_order, ProgressShown& bar) {
  const auto& m = st.model;
  const std::int32_t n = m.node_count;
  MergePlan plan;
  plan.survivor.resize(std::size_t(n) + 1);
  std::int32_t selected = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    plan.survivor[std::size_t(k)] = k;
    if (m.node_flag[std::size_t(k)][2] == 1) ++selected;
  }
  Scratch<std::int32_t> members;
  members.reserve(std::size_t(selected));
  for (std::int32_t k = 1; k <= n; ++k)
    if (m.node_flag[std::size_t(k)][2] == 1) members.push_back(k);
  plan.selected = selected;
  // Key order; equal keys take the later index first. The keys are computed where they are
  // compared (only the leaders and their neighbours are), a table of them only for the full order.
  auto key = [&](std::int32_t k) { return merge_key(m.node_xyz[std::size_t(k)]); };
  auto earlier = [&](std::int32_t a, std::int32_t b) {
    const double ka = key(a), kb = key(b);
    return ka != kb ? ka < kb : a > b;
  };
  if (need_order) {
    std::vector<double> keys(std::size_t(n) + 1);
    for (std::int32_t k = 1; k <= n; ++k) keys[std::size_t(k)] = key(k);
    plan.order.resize(std::size_t(n));
    for (std::int32_t k = 1; k <= n; ++k) plan.order[std::size_t(k - 1)] = k;
    std::sort(plan.order.begin(), plan.order.end(), [&](std::int32_t a, std::int32_t b) {
      return keys[std::size_t(a)] != keys[std::size_t(b)] ? keys[std::size_t(a)] < keys[std::size_t(b)] : a > b;
    });
  }
  if (members.empty()) return plan;

  const Neighbours nb =
      close_pairs([&](std::int32_t k) { return m.node_xyz[std::size_t(k)] + 1; }, std::size_t(n) + 1, members, d);
  // The nodes with a close neighbour, in key order (each key computed once for the sort).
  Scratch<std::pair<double, std::int32_t>> keyed;
  keyed.reserve(members.size());
  for (std::int32_t k : members)
    if (nb.any(k)) keyed.push_back({key(k), k});
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  Scratch<std::uint8_t> grouped(std::size_t(n) + 1, 0);
  std::vector<std::int32_t> group;
  std::int32_t visited = 0;
  const std::int32_t every = std::max(n / 4, 2);
  for (const auto& [kj, j] : keyed) {
    if (grouped[std::size_t(j)]) continue;
    if ((visited + 1) % every == 0) bar.at(visited + 1);
    if (visited++ % 4096 == 0) {
      st.gui.process_messages_in_loop();
      if (st.stop_flag) {
        plan.stopped = true;
        return plan;
      }
    }
    group.clear();
    for (std::int32_t u = nb.span[std::size_t(j)].first; u < nb.span[std::size_t(j)].second; ++u) {
      const std::int32_t c = nb.list[std::size_t(u)];
      if (grouped[std::size_t(c)] || !earlier(j, c) || key(c) - kj > d) continue;
      group.push_back(c);
    }
    if (group.empty()) continue;
    group.push_back(j);
    std::int32_t keep = j;
    for (std::int32_t c : group) {
      grouped[std::size_t(c)] = 1;
      if (m.node_num[std::size_t(c)] < m.node_num[std::size_t(keep)]) keep = c;
    }
    for (std::int32_t c : group) plan.survivor[std::size_t(c)] = keep;
    plan.removed += std::int32_t(group.size()) - 1;
  }
  return plan;
}

// Rows 1..src.size()-1 of a table of width w take the old rows src[r] (r <= src[r] <= last).
template <class T>
void gather_rows(T* base, std::size_t w, const std::vector<std::int32_t>& src, std::int32_t last) {
  // Rows that keep their order only move down: copied in place, front to back. Each row is
  // written once and read before it is written, so the pages untouched when the pass starts
  // hold zeros all along: a row of zeros moved onto a row of zeros is passed over, and the
  // pages of a table no command has written (results, plot values) are not mapped in.
  if (std::is_sorted(src.begin() + 1, src.end())) {
    std::vector<std::uint8_t> marks;
    const std::size_t row_bytes = w * sizeof(T);
    const bool known = platform::written_pages(base, (std::size_t(last) + 1) * row_bytes, marks);
    const std::size_t ps = platform::page_size();
    const std::uintptr_t page0 = reinterpret_cast<std::uintptr_t>(base) / ps * ps;
    auto untouched = [&](std::size_t r) {
      if (!known) return false;
      const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(base + r * w);
      for (std::size_t k = (a - page0) / ps; k <= (a + row_bytes - 1 - page0) / ps; ++k)
        if (k >= marks.size() || marks[k]) return false;
      return true;
    };
    // Element by element: rows are a few values wide, a library call per row costs more.
    for (std::size_t r = 1; r < src.size(); ++r)
      if (std::size_t(src[r]) != r && !(untouched(std::size_t(src[r])) && untouched(r)))
        for (std::size_t j = 0; j < w; ++j) base[r * w + j] = base[std::size_t(src[r]) * w + j];
    return;
  }
  std::vector<T> old(base, base + (std::size_t(last) + 1) * w);
  for (std::size_t r = 1; r < src.size(); ++r)
    std::copy_n(old.data() + std::size_t(src[r]) * w, w, base + r * w);
}

// Writes the plan into the model: the kept nodes in their final order with every per-node row,
// the elements' slots and mid-side node tables through the survivors, the node sets carried
// over (memberships of a merged-away node pass to the node it merged into).
void apply_merge(State& st, const MergePlan& plan, bool results_travel) {
  auto& m = st.model;
  const std::int32_t n0 = m.node_count;
  // Final order: by node number, or the key order while results are shown (they were read
  // against that order).
  std::vector<std::int32_t> src(1, 0);
  src.reserve(std::size_t(n0 - plan.removed) + 1);
  if (results_travel) {
    for (std::int32_t k : plan.order)
      if (plan.survivor[std::size_t(k)] == k) src.push_back(k);
  } else {
    for (std::int32_t k = 1; k <= n0; ++k)
      if (plan.survivor[std::size_t(k)] == k) src.push_back(k);
    auto by_number = [&](std::int32_t a, std::int32_t b) { return m.node_num[std::size_t(a)] < m.node_num[std::size_t(b)]; };
    if (!std::is_sorted(src.begin() + 1, src.end(), by_number)) std::sort(src.begin() + 1, src.end(), by_number);
  }

  // Merged-away numbers lead to the number that replaces them.
  std::vector<std::int32_t> new_number(std::size_t(n0) + 1);
  // Indexed by number up to the largest one in use: no slot holds a larger replaced number.
  std::int32_t top = 0;
  for (std::int32_t k = 1; k <= n0; ++k) top = std::max(top, m.node_num[std::size_t(k)]);
  std::vector<std::int32_t> replaced(std::min<std::size_t>(std::size_t(top) + 1, m.node_num_to_idx.size()), 0), gone;
  for (std::int32_t k = 1; k <= n0; ++k) {
    const std::int32_t to = m.node_num[std::size_t(plan.survivor[std::size_t(k)])];
    new_number[std::size_t(k)] = to;
    const std::int32_t from = m.node_num[std::size_t(k)];
    if (to != from && from >= 1 && std::size_t(from) < replaced.size()) {
      replaced[std::size_t(from)] = to;
      gone.push_back(from);
    }
  }

  gather_rows(m.node_num.data(), 1, src, n0);
  gather_rows(m.node_xyz[0], core::node_row, src, n0);
  gather_rows(m.node_flag[0], core::entity_flag_row, src, n0);
  if (m.node_plot_value.size() > std::size_t(n0)) gather_rows(m.node_plot_value.data(), 1, src, n0);
  if (m.node_vec.rows() > std::size_t(n0)) gather_rows(m.node_vec[0], 5, src, n0);
  if (results_travel && m.result_cube.rows() > std::size_t(n0))
    for (std::size_t s = 0; s < core::result_cube_slots; ++s)
      for (std::size_t l = 0; l < m.result_cube.layers; ++l) gather_rows(m.result_cube.column(s, l), 1, src, n0);
  const std::int32_t kept = std::int32_t(src.size()) - 1;
  for (std::int32_t k = kept + 1; k <= n0; ++k) std::fill_n(m.node_flag[std::size_t(k)], core::entity_flag_row, 0);
  m.node_count = kept;
  core::node_lookup_rebuild(st);
  // Numbers merged away no longer lead anywhere.
  for (std::int32_t v : gone) m.node_num_to_idx[std::size_t(v)] = 0;

  if (plan.removed > 0) renumber_merged(st, 0, replaced.data(), replaced.size());
  node_sakujyo_fromset(st, n0, new_number);
}

std::string shortest(double d) { return core::float_to_str(d); }

}  // namespace

void renumber_merged(State& st, std::int32_t base, const std::int32_t* replaced, std::size_t count) {
  auto& m = st.model;
  const std::int64_t end = std::int64_t(base) + std::int64_t(count);
  auto renumber = [&](std::int32_t v) {
    return v >= 1 && v >= base && v < end && replaced[v - base] > 0 ? replaced[v - base] : v;
  };
  // Every filled slot of every element, whatever its kind.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    std::int32_t* c = m.elem_conn[std::size_t(e)];
    for (std::int32_t s = 1; s < core::elem_row; ++s) c[s] = renumber(c[s]);
  }
  // The mid-side node table of the second-order conversion.
  const std::int32_t table_rows = std::int32_t(m.result_table.rows()) - 1;
  if (!st.forms.form1_toprow.Panel44.visible || table_rows < 1) return;
  const std::int32_t rows = std::min<std::int32_t>(m.elem_count, table_rows);
  // Rows only on pages never written hold zeros: no node number to renumber there, and reading
  // them would only map them in.
  platform::for_written_rows(m.result_table[0], core::result_row, 1, rows, [&](std::int64_t r0, std::int64_t r1) {
    for (std::int64_t e = r0; e <= r1; ++e)
      for (int s = 1; s <= 12; ++s) {
        double& v = m.result_table[std::size_t(e)][s];
        if (!(v >= 0.5)) continue;  // rounds below 1: no node number (most slots are empty)
        const double r = std::round(v);
        if (r >= 1 && r < double(end)) v = double(renumber(std::int32_t(r)));
      }
  });
}

void order_nodes_by_number(State& st) {
  const auto& m = st.model;
  const std::int32_t n = std::max(m.node_count, 0);
  bool ordered = true;
  for (std::int32_t k = 2; k <= n && ordered; ++k) ordered = m.node_num[std::size_t(k - 1)] <= m.node_num[std::size_t(k)];
  if (!ordered) {
    MergePlan plan;
    plan.survivor.resize(std::size_t(n) + 1);
    for (std::int32_t k = 0; k <= n; ++k) plan.survivor[std::size_t(k)] = k;
    apply_merge(st, plan, false);
    return;
  }
  // What a merge that removes nothing does to rows already in order.
  core::node_lookup_rebuild(st);
  std::vector<std::int32_t> same;
  if (m.neset_count > 0) {
    same.resize(std::size_t(n) + 1);
    for (std::int32_t k = 1; k <= n; ++k) same[std::size_t(k)] = m.node_num[std::size_t(k)];
  }
  node_sakujyo_fromset(st, n, same);
}

bool points_apart(const double* xyz, std::size_t stride, std::int32_t count, double d) {
  Scratch<std::int32_t> members(std::size_t(std::max(count, 0)));
  for (std::int32_t k = 0; k < count; ++k) members[std::size_t(k)] = k;
  const Neighbours nb = close_pairs([&](std::int32_t k) { return xyz + stride * std::size_t(k); },
                                    std::size_t(std::max(count, 0)), members, d);
  return nb.list.empty();
}

std::string merge_report(const State& st, std::int32_t removed, double d, std::int32_t selected, std::int32_t nodes) {
  const std::string ds = shortest(d);
  const std::string total = std::to_string(nodes);
  if (removed >= 1)
    return st.english_ui ? "Number of Nodes deleted(merge)=" + std::to_string(removed) + " distance=" + ds
                         : "節点削除しました　削除点数=" + std::to_string(removed) + " 判定距離=" + ds + "  マージ後選択点数=" +
                               std::to_string(selected - removed) + " 総節点数=" + total;
  return st.english_ui ? "No Nodes Deleted!.　Number of Nodes deleted(merge)=0 distance=" + ds
                       : "削除節点はありません　削除点数=0 判定距離=" + ds + " 総節点数=" + total;
}

bool merge_distance_usable(double d) { return d > 0.0 && std::isfinite(d); }

std::string merge_distance_refusal(const State& st, double d) {
  return st.english_ui ? "ERROR ERROR Merge distance must be greater than 0. distance=" + shortest(d)
                       : "エラー　節点マージの判定距離は０より大きい値としてください　判定距離=" + shortest(d);
}

std::int32_t node_merge(State& st, std::int32_t i) {
  auto& m = st.model;
  auto& items = st.script.script_items;
  auto& f1 = st.forms.form1_params;
  const std::int32_t n0 = m.node_count;
  const bool batch_shown = f1.Batch_Panel2.visible;
  std::string report;
  bool merged = false;

  // The identity carry of the node sets, for every end where nothing was removed.
  auto unchanged_sets = [&] {
    std::vector<std::int32_t> same(std::size_t(n0) + 1);
    for (std::int32_t k = 1; k <= n0; ++k) same[std::size_t(k)] = m.node_num[std::size_t(k)];
    node_sakujyo_fromset(st, n0, same);
  };

  [&] {
    if (n0 <= 0) {
      report = st.english_ui ? "No Nodes Deleted!.　Number of Nodes deleted(merge)=0 distance=" + shortest(st.mesh.sel.sel_tolerance)
                             : "削除節点はありません　削除点数=0 判定距離=" + shortest(st.mesh.sel.sel_tolerance) + " 総節点数=0";
      return;
    }
    if (i != kCalledByCommand) {
      core::node_lookup_rebuild(st);
      const std::int32_t entries = st.output_plan.out_plan_counts[0];
      if (entries > 0) {
        report = st.english_ui ? "ERROR ERROR Node Merge must be done befor output Nodes irElements"
                               : "エラー 重複節点削除処理は、節点・要素　出力処理前に実施してください 　出力数=" + std::to_string(entries);
        return;
      }
      const std::int32_t mode = items[2].empty() ? 0 : script::Buf_to_Int(st, i, items[2]);
      if (st.script_error) return;
      if (mode != 0 && !st.script.run.hozon_flag[0]) {
        report = st.english_ui
                     ? "Omit Merge-Node process. Process may active while saving input files.   Merge node all time require inout 2"
                     : " 節点マージ（重複節点削除）は、形状保存時のみ行います。";
        return;
      }
    }
    const double given = items[1].empty() ? st.mesh.sel.sel_tolerance : script::Buf_To_Float(st, i, items[1]);
    if (st.script_error) return;
    if (!merge_distance_usable(given)) {
      report = merge_distance_refusal(st, given);
      return;
    }
    const double d = given;
    const bool results_travel = st.forms.form11.visible && i <= 0 && i != kCalledByCommand;
    if (i > 0) f1.Batch_Panel2.visible = false;

    // The progress bar over the nodes while they are searched, then over the elements while
    // they are rewritten; hidden again on every way out.
    ProgressShown bar(st, m.node_count);
    const MergePlan plan = plan_merge(st, d, results_travel, bar);
    if (plan.stopped) return;
    if (plan.selected == 0) {
      report = st.english_ui ? "ERROR ERROR  Nodes are not selected" : "エラー、節点が選択されていません。";
      return;
    }
    ProgressShown rewrite(st, m.elem_count);
    apply_merge(st, plan, results_travel);
    merged = true;
    report = merge_report(st, plan.removed, d, plan.selected, m.node_count);
  }();

  // Common end: the set update may not refuse the removal of members.
  items[3] = "2";
  if (!merged) {
    core::node_lookup_rebuild(st);
    unchanged_sets();
  }
  if (!report.empty()) script::Write_Message(st, i, report + st.mesh.sel.buf_atai);
  core::node_lookup_rebuild(st);
  f1.Batch_Panel2.visible = batch_shown;
  return n0 - m.node_count;
}

void Set_Node_Merge(State& st, std::int32_t i) {
  const std::uint32_t t0 = st.plat.clock->now_ms();
  node_merge(st, i);
  st.forms.form13.merge_ms += std::int64_t(st.plat.clock->now_ms() - t0);
}

namespace {

// Attribute column chosen by item 3: property (1), material (2) or type (3); by its leading
// Japanese word, or by the English "rea", "mat" or "typ" anywhere in it (any case).
std::int32_t merge_column(const std::string& item) {
  struct Word {
    const char* text;
    std::int32_t column;
  };
  static constexpr Word kJapanese[] = {{"要素属性", 1}, {"属性", 1}, {"要素材料", 2}, {"材料", 2}, {"要素タイプ", 3}, {"タイプ", 3}};
  static constexpr Word kEnglish[] = {{"rea", 1}, {"mat", 2}, {"typ", 3}};
  for (const Word& w : kJapanese)
    if (item.starts_with(w.text)) return w.column;
  const std::string l = core::lower_ascii(item);
  for (const Word& w : kEnglish)
    if (l.find(w.text) != std::string::npos) return w.column;
  return 1;
}

std::int32_t four_or_eight(const std::int32_t* c) { return c[8] > 0 ? 8 : 4; }

// Whether each of slots first..first+3 of e occurs among the first `count` slots of f.
bool slots_within(const std::int32_t* e, int first, const std::int32_t* f, std::int32_t count) {
  for (int s = first; s < first + 4; ++s)
    if (std::find(f + 1, f + 1 + count, e[s]) == f + 1 + count) return false;
  return true;
}

// Moves the kept elements down over the removed ones, each with its whole row, attributes,
// flags and element-set memberships; the rows left behind are emptied.
void compact_elements(State& st, const std::vector<std::uint8_t>& remove) {
  auto& m = st.model;
  const std::int32_t n = m.elem_count;
  std::int32_t kept = 0;
  for (std::int32_t e = 1; e <= n; ++e) {
    if (remove[std::size_t(e)]) continue;
    const auto from = std::size_t(e), to = std::size_t(++kept);
    if (to == from) continue;
    std::copy_n(m.elem_conn[from], core::elem_row, m.elem_conn[to]);
    std::copy_n(m.elem_attr[from], core::elem_attr_row, m.elem_attr[to]);
    std::copy_n(m.elem_flag[from], core::entity_flag_row, m.elem_flag[to]);
  }
  for (std::int32_t e = kept + 1; e <= n; ++e) {
    const auto r = std::size_t(e);
    std::fill_n(m.elem_conn[r], core::elem_row, 0);
    std::fill_n(m.elem_attr[r] + 1, core::elem_attr_row - 1, 1);
    std::fill_n(m.elem_flag[r], core::entity_flag_row, 0);
  }
  // Each element set's column closes up the same way.
  for (std::int32_t s = 1; s <= m.neset_count; ++s)
    if (m.neset_kind[std::size_t(s)] == 2)
      m.set_member.close_up(std::size_t(s), std::size_t(n), [&](std::size_t e) { return remove[e] == 0; });
  m.elem_count = kept;
}

}  // namespace

void Set_Elem_Shell_Merge(State& st, std::int32_t i) {
  auto& m = st.model;
  auto& items = st.script.script_items;
  // 1.
  std::int32_t mode = items[1].empty() ? 0 : script::Buf_to_Int(st, i, items[1]);
  if (st.script_error) return;
  if (st.script.run.hozon_flag[0]) mode = 0;
  if (mode != 0) {
    if (!st.english_ui) script::Write_Message(st, i, "要素マージ（重なり要素の処理）は、形状保存時のみ行います。");
    return;
  }
  // 2.
  const std::int32_t column = merge_column(items[3]);
  const std::int32_t v = items[2].empty() ? 0 : script::Buf_to_Int(st, i, items[2]);
  std::vector<std::int32_t> list;
  for (int k = 4; k <= 7; ++k)
    if (!items[std::size_t(k)].empty()) list.push_back(script::Buf_to_Int(st, i, items[std::size_t(k)]));
  if (st.script_error) return;

  // 3. Key: the negated z sum of slots 1-4; coordinate sums for the pre-filter.
  core::node_lookup_rebuild(st);
  const std::int32_t n = m.elem_count;
  struct Sums {
    double x = 0, y = 0, z = 0;
  };
  std::vector<Sums> sums(std::size_t(n) + 1);
  for (std::int32_t e = 1; e <= n; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    Sums& s = sums[std::size_t(e)];
    for (int k = 1; k <= 4; ++k) {
      const std::int32_t idx = c[k] >= 1 && std::size_t(c[k]) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(c[k])] : 0;
      if (idx < 1) continue;
      s.x += m.node_xyz[std::size_t(idx)][1], s.y += m.node_xyz[std::size_t(idx)][2], s.z += m.node_xyz[std::size_t(idx)][3];
    }
  }
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  for (std::int32_t e = 1; e <= n; ++e) order[std::size_t(e - 1)] = e;
  std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    const double ka = -sums[std::size_t(a)].z, kb = -sums[std::size_t(b)].z;
    return ka != kb ? ka < kb : a > b;
  });
  std::vector<std::int32_t> pos(std::size_t(n) + 1);
  for (std::int32_t p = 0; p < n; ++p) pos[std::size_t(order[std::size_t(p)])] = p;

  // Selected elements by the node numbers of their slots: an overlapping partner holds e's
  // slot 1 (or, for an eight-slot e, its slot 5), so only those are compared.
  std::vector<std::int32_t> first(m.node_num_to_idx.size() + 1, 0), users;
  auto selected = [&](std::int32_t e) { return m.elem_flag[std::size_t(e)][2] == 1; };
  auto node_ok = [&](std::int32_t v) { return v >= 1 && std::size_t(v) < m.node_num_to_idx.size(); };
  for (std::int32_t f = 1; f <= n; ++f) {
    if (!selected(f)) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(f)];
    for (std::int32_t s = 1; s <= four_or_eight(c); ++s)
      if (node_ok(c[s])) ++first[std::size_t(c[s]) + 1];
  }
  for (std::size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
  users.resize(std::size_t(first.back()));
  {
    std::vector<std::int32_t> fill(first.begin(), first.end() - 1);
    for (std::int32_t f = 1; f <= n; ++f) {
      if (!selected(f)) continue;
      const std::int32_t* c = m.elem_conn[std::size_t(f)];
      for (std::int32_t s = 1; s <= four_or_eight(c); ++s)
        if (node_ok(c[s])) users[std::size_t(fill[std::size_t(c[s])]++)] = f;
    }
  }

  // 4.-5. Marks are kept aside until the search has run to its end. The progress bar follows
  // the search and is hidden again on every way out.
  auto listed = [&](std::int32_t value) { return std::find(list.begin(), list.end(), value) != list.end(); };
  std::vector<std::uint8_t> mark(std::size_t(n) + 1, 1);
  ProgressShown bar(st, n);
  const std::int32_t every = std::max(n / 4, 2);
  for (std::int32_t p = 0; p < n; ++p) {
    if ((p + 1) % every == 1) bar.at(p + 1);
    if (p % 4096 == 4095) {
      st.gui.process_messages_in_loop();
      if (st.stop_flag) return;
    }
    const std::int32_t e = order[std::size_t(p)];
    if (!selected(e)) continue;
    const std::int32_t* ce = m.elem_conn[std::size_t(e)];
    const std::int32_t count_e = four_or_eight(ce);
    const Sums& se = sums[std::size_t(e)];
    auto examine = [&](std::int32_t via) {
      if (!node_ok(via)) return;
      for (std::int32_t u = first[std::size_t(via)]; u < first[std::size_t(via) + 1]; ++u) {
        const std::int32_t f = users[std::size_t(u)];
        if (pos[std::size_t(f)] <= p) continue;
        const Sums& sf = sums[std::size_t(f)];
        if (std::fabs(se.x - sf.x) + std::fabs(se.y - sf.y) + std::fabs(se.z - sf.z) > 10.0) continue;
        const std::int32_t* cf = m.elem_conn[std::size_t(f)];
        const std::int32_t count_f = four_or_eight(cf);
        const bool overlap = slots_within(ce, 1, cf, count_f) || (count_e == 8 && slots_within(ce, 5, cf, count_f));
        if (!overlap) continue;
        const bool in_e = listed(m.elem_attr[std::size_t(e)][1]), in_f = listed(m.elem_attr[std::size_t(f)][1]);
        if (in_e && !in_f) mark[std::size_t(e)] = 0;
        if (in_f && !in_e) mark[std::size_t(f)] = 0;
      }
    };
    examine(ce[1]);
    if (count_e == 8 && ce[5] != ce[1]) examine(ce[5]);
  }

  // 6.-7.
  for (std::int32_t e = 1; e <= n; ++e) m.elem_flag[std::size_t(e)][3] = mark[std::size_t(e)];
  std::vector<std::uint8_t> remove(std::size_t(n) + 1, 0);
  std::int32_t c = 0;
  std::string text;
  if (v >= 1) {
    for (std::int32_t e = 1; e <= n; ++e)
      if (mark[std::size_t(e)] == 0) m.elem_attr[std::size_t(e)][column] = v, ++c;
    static constexpr const char* kWhat[] = {"", "重なり要素の属性番号を。", "重なり要素の材料番号を。", "重なり要素のタイプ番号を。"};
    text = c > 0 ? std::string(kWhat[column]) + std::to_string(v) + "　に設定しました。重なり数＝" + std::to_string(c)
                 : "重なり要素はありませんでした";
  } else if (v == -1) {
    for (std::int32_t e = 1; e <= n; ++e)
      if (mark[std::size_t(e)] == 1 && listed(m.elem_attr[std::size_t(e)][column])) remove[std::size_t(e)] = 1, ++c;
    text = c > 0 ? "重なりのない要素を削除しました。削除数＝" + std::to_string(c) : "削除要素（重なりのない要素）はありませんでした";
  } else {
    for (std::int32_t e = 1; e <= n; ++e)
      if (mark[std::size_t(e)] == 0) remove[std::size_t(e)] = 1, ++c;
    text = c > 0 ? "重なり要素を削除しました。削除数＝" + std::to_string(c) : "重なり要素はありませんでした";
  }
  if (c > 0 && v < 1) compact_elements(st, remove);
  script::Write_Message(st, i, text);
}

}  // namespace mesh
