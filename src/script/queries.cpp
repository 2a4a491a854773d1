/*
 * Answers questions about the model by scanning the node and element tables from row 1 up to their
 * counts; an index of 0 therefore means that nothing was found. Selection queries filter rows
 * through the selection flag, mostly together with the base number in sel_counters[0], while
 * queries by node number use either the lookup table or a scan. What does not fit in the return
 * value stays in shared state: the work triple xyz_work, ktarget, and the ordered list of the band
 * search. A later query may overwrite that state, so a caller must read it straight away. Most
 * faults become a message at line i plus a fallback result, so a returned number alone does not
 * prove success.
 */
#include "script/queries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/number_format.h"
#include "core/state.h"
#include "core/element_kinds.h"
#include "core/model_queries.h"
#include "script/expression.h"
#include "script/messages.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm11.h"

namespace script {

namespace {

// The run's work triple keeps the last conversion: the nearest-node selections read it.
core::Point3 record_work(State& st, const core::Point3& p) {
  // The point is indexed from 0 but the work array from 1, so x or r goes to element 1. Element 4
  // is left alone, since kth_coordinate keeps a node number there.
  st.mesh.xyz_work[1] = p[0];
  st.mesh.xyz_work[2] = p[1];
  st.mesh.xyz_work[3] = p[2];
  return p;
}

std::string txt(std::int64_t n) { return std::to_string(n); }

// The system type is stored as a double, so it is rounded before it is compared with codes such as
// 11 (cylindrical) and 12 (spherical).
int system_type(const State& st) { return int(std::lround(st.mesh.coord_sys[0])); }

bool selected_node(const State& st, std::int32_t idx) {
  return st.model.node_flag[std::size_t(idx)][2] == 1;
}

// Stricter than selected_node: the base number in sel_counters[0] takes part in the test as well.
// The two can therefore give different node sets for the same selection.
bool counted_node(const State& st, std::int32_t idx) {
  return core::counted_node(st.model, idx, st.mesh.sel_counters[0]);
}

// Returns 0 both for a number outside the table and for one without a row, so callers need a
// single test. Negative numbers must be refused before the cast to an unsigned index.
std::int32_t node_index_of(const State& st, std::int64_t number) {
  const auto& lookup = st.model.node_num_to_idx;
  if (number < 0 || std::uint64_t(number) >= lookup.size()) return 0;
  return lookup[std::size_t(number)];
}

void no_selected_node(State& st, std::int32_t i) { Write_Message(st, i, "エラー　選択節点がありません"); }

void no_node_selected(State& st, std::int32_t i) {
  say(st, i, "ERROR ERROR No nodes are selected.", "エラー節点が選択されていません。");
}

void spherical_refused(State& st, std::int32_t i) {
  Write_Message(st, i, "エラー 球座標では利用できません");
}

// Coordinate `axis` (1..3) of node idx in the current system: global x, y, z, or r, theta, z
// of the cylindrical system.
double node_coordinate(State& st, std::int32_t idx, std::int32_t axis) {
  const double* p = st.model.node_xyz[std::size_t(idx)];
  // Only the cylindrical system needs a conversion, and that conversion also overwrites
  // xyz_work[1..3]. In the other systems the stored global value is returned and the work triple
  // stays as it was.
  if (system_type(st) != 11) return p[axis];
  return local_point(st, p[1], p[2], p[3])[std::size_t(axis - 1)];
}

// The message for the nodes of a pair that have no row: each missing number with its sign.
void report_undefined_nodes(State& st, std::int32_t i, std::int64_t a, bool a_missing,
                            std::int64_t b, bool b_missing) {
  std::string en = "ERROR. ";
  std::string ja = "エラー";
  for (auto [n, missing] : {std::pair{a, a_missing}, std::pair{b, b_missing}}) {
    if (!missing) continue;
    en += " Node " + txt(n) + " is not defined.";
    ja += " 節点 " + txt(n) + " 未設定です";
  }
  say(st, i, en, ja);
}

void rebuild_node_lookup(State& st) {
  auto& lookup = st.model.node_num_to_idx;
  // Rows are written in ascending order, so when two rows share a number the higher row wins. This
  // agrees with Node_To_Zahyou, which scans from the last row down.
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx) {
    const std::int32_t n = st.model.node_num[std::size_t(idx)];
    if (n >= 0 && std::size_t(n) < lookup.size()) lookup[std::size_t(n)] = idx;
  }
}

double weighted_distance(const State& st, std::int32_t a, std::int32_t b,
                         const std::array<double, 4>& w) {
  const double* p = st.model.node_xyz[std::size_t(a)];
  const double* q = st.model.node_xyz[std::size_t(b)];
  double sum = 0.0;
  // The weights select the axes: all 1 gives the straight distance, while a single 1 gives the
  // absolute difference along that axis. Element 0 of w is unused, to match the coordinates
  // counted from 1.
  for (int k = 1; k <= 3; ++k) sum += w[std::size_t(k)] * (p[k] - q[k]) * (p[k] - q[k]);
  return std::sqrt(sum);
}

// Rank of the k-th rule: item 3 of a variable line, unless it names another max/min query.
std::int32_t requested_rank(State& st, std::int32_t i, std::string_view word) {
  const auto& items = st.script.script_items;
  const std::string item0 = lower_ascii(items[0]);
  if (item0 != "temp" && items[0] != "変数") return 1;
  const std::string& item3 = items[3];
  // The empty case must leave first, because comparing from position 1 of an empty string would
  // throw.
  if (item3.empty()) return 1;
  // Characters 1 to 3 are compared, so the axis letter in front is skipped: "xmax" matches "max"
  // and gives rank 1. Other text is evaluated as a number, and a result below 1 counts as 1.
  if (lower_ascii(item3).compare(1, 3, word) == 0) return 1;
  const std::int32_t k = Buf_to_Int(st, i, item3);
  return k < 1 ? 1 : k;
}

// The k-th rule for the largest (largest = true) or the smallest coordinate.
double kth_coordinate(State& st, std::int32_t i, std::int32_t kx, bool largest) {
  if (system_type(st) == 12) {
    spherical_refused(st, i);
    return 0.0;
  }
  if (kx < 1 || kx > 3) return kUndefined;
  const std::int32_t k = requested_rank(st, i, largest ? "max" : "min");
  // The limit of 10 matches the size of the taken array, which receives one entry per pass.
  // Raising one requires raising the other.
  if (k >= 11) {
    Write_Message(st, i, "エラー　順番設定は10以下として下さい");
    return kUndefined;
  }
  // The model's own node numbers serve as marks during the query. Every exit after the first mark
  // has to call restore, or the model would keep negative node numbers.
  auto& num = st.model.node_num;
  std::array<std::int32_t, 10> taken{};
  int taken_count = 0;
  // Taken nodes carry a negative number, which lies below the base, until the query ends.
  auto restore = [&] {
    for (int t = 0; t < taken_count; ++t) num[std::size_t(taken[std::size_t(t)])] *= -1;
  };

  const double start = largest ? -1e10 : 1e10;
  double value = start;
  double previous = start;
  std::int32_t winner = 0;
  // Each pass finds the extreme among the nodes not yet taken. With coordinates 9, 7 and 4 and k =
  // 2, the first pass takes 9 and the second returns 7.
  for (std::int32_t pass = 1; pass <= k; ++pass) {
    value = start;
    winner = 0;
    for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx) {
      if (!counted_node(st, idx)) continue;
      const double v = node_coordinate(st, idx, kx);
      // The strict comparison keeps the first of several equal nodes, so the lowest index wins.
      if (largest ? v > value : v < value) {
        value = v;
        winner = idx;
      }
    }
    // Stored before the winner is marked, so the number still has its normal sign. Each pass that
    // finds a node overwrites it, which leaves the node of the last such pass.
    if (winner) st.mesh.xyz_work[4] = num[std::size_t(winner)];
    // A plain extreme stops before any marking, so equal coordinates are not reported for rank 1.
    if (k < 2) break;
    // Once the earlier winners are out, an equal value means a tie, which leaves the rank
    // ambiguous. Coordinates 5, 5 and 3 with k = 2 end here. The first pass is exempt because
    // previous still holds the start value, which any winner passes.
    if (pass >= 2 && winner && (largest ? value >= previous : value <= previous)) {
      restore();
      std::string head = "エラー　同じ座標に点が存在しています　　xyzmax_s zmax=";
      if (!largest)
        head = system_type(st) == 11 ? "エラー　同じ座標に点が存在しています　xyzmin_s  zmin="
                                     : "エラー　同じ座標に点が存在しています　xyzmin_s　zmin=";
      Write_Message(st, i, head + core::float_to_str(value));
      return kUndefined;
    }
    previous = value;
    if (winner) {
      num[std::size_t(winner)] *= -1;
      taken[std::size_t(taken_count++)] = winner;
    }
  }
  // Must come before the result is read: the last winner is marked too, and its number would
  // otherwise be returned negative.
  restore();
  // Also reached when fewer than k nodes qualify, as with k = 3 and two nodes. A coordinate
  // request then returns the start value, -1e10 for the largest or 1e10 for the smallest.
  if (!winner) {
    no_node_selected(st, i);
    if (lower_ascii(st.script.script_items[4]) == "node") return kUndefined;
    return value;
  }
  if (lower_ascii(st.script.script_items[4]) == "node") return num[std::size_t(winner)];
  return value;
}

}  // namespace

// An index outside the connectivity table gives 2, the smallest node count, instead of reading
// past the rows.
std::int32_t define_nm(const State& st, std::int32_t ii) {
  if (ii < 1 || std::size_t(ii) >= st.model.elem_conn.rows()) return 2;
  return core::elem_node_count(st.model.elem_conn[std::size_t(ii)]);
}

std::int32_t Nodemax(const State& st) {
  std::int32_t best = 0;
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx)
    best = std::max(best, st.model.node_num[std::size_t(idx)]);
  return best;
}

// Numbers below the base are skipped only when the base is at least 1000. With nodes 5 and 1200, a
// base of 1000 gives 1200 and a base of 0 gives 5. If no node qualifies, the result is
// node_num_max + 10000, which is above the allowed range.
std::int32_t Nodemin(const State& st) {
  const std::int32_t base = st.mesh.sel_counters[0];
  std::int32_t best = st.app.node_num_max + 10000;
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx) {
    const std::int32_t n = st.model.node_num[std::size_t(idx)];
    if (base >= 1000 && n < base) continue;
    best = std::min(best, n);
  }
  return best;
}

// Considers only nodes whose flag byte 4 is 0, and returns 0 when there are none.
std::int32_t Nodemax_v(const State& st) {
  std::int32_t best = 0;
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx)
    if (st.model.node_flag[std::size_t(idx)][4] == 0)
      best = std::max(best, st.model.node_num[std::size_t(idx)]);
  return best;
}

// Counterpart of Nodemax_v with the same flag test; without a matching node it returns
// node_num_max + 10000, not 0.
std::int32_t Nodemin_v(const State& st) {
  std::int32_t best = st.app.node_num_max + 10000;
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx)
    if (st.model.node_flag[std::size_t(idx)][4] == 0)
      best = std::min(best, st.model.node_num[std::size_t(idx)]);
  return best;
}

std::int32_t Nodemax_s(State& st, std::int32_t i) {
  std::int32_t best = std::int32_t(kUndefined);
  bool any = false;
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx) {
    if (!counted_node(st, idx)) continue;
    any = true;
    best = std::max(best, st.model.node_num[std::size_t(idx)]);
  }
  if (!any) no_selected_node(st, i);
  return best;
}

std::int32_t Nodemin_s(State& st, std::int32_t i) {
  // Starting above the allowed range makes an empty selection recognisable at the end, where the
  // value is turned into kUndefined.
  std::int32_t best = st.app.node_num_max + 10000;
  bool any = false;
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx) {
    if (!counted_node(st, idx)) continue;
    any = true;
    best = std::min(best, st.model.node_num[std::size_t(idx)]);
  }
  if (!any) no_selected_node(st, i);
  // The largest allowed node number is a valid answer too.
  return best <= st.app.node_num_max ? best : std::int32_t(kUndefined);
}

// Nodes 12 and 40 give 28, and a single node gives 0. Without a counted node the message is
// written and the result is 0 - 123456788 = -123456788, so it cannot be mistaken for a real span.
std::int32_t Nodemaxmin_s(State& st, std::int32_t i) {
  std::int32_t largest = std::int32_t(kUndefined);
  std::int32_t smallest = 123456788;
  bool any = false;
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx) {
    if (!counted_node(st, idx)) continue;
    any = true;
    const std::int32_t n = st.model.node_num[std::size_t(idx)];
    largest = std::max(largest, n);
    smallest = std::min(smallest, n);
  }
  if (!any) {
    no_selected_node(st, i);
    largest = 0;
  }
  return largest - smallest;
}

// Goes by the selection flag alone, without the base number, so it can count nodes that Nodemax_s
// and Nodemin_s pass over.
std::int32_t Nsel_s(const State& st) {
  std::int32_t count = 0;
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx)
    if (selected_node(st, idx)) ++count;
  return count;
}

std::int32_t Elem_sel(const State& st) {
  std::int32_t count = 0;
  for (std::int32_t idx = 1; idx <= st.model.elem_count; ++idx)
    if (st.model.elem_flag[std::size_t(idx)][2] == 1) ++count;
  return count;
}

namespace {

// The selected element with the highest (last) or lowest index: its element number when the
// numbers are usable, else the index itself; 0 without a selected element.
std::int32_t selected_element_extreme(const State& st, bool last) {
  std::int32_t found = 0;
  for (std::int32_t idx = 1; idx <= st.model.elem_count; ++idx) {
    if (st.model.elem_flag[std::size_t(idx)][2] != 1) continue;
    found = idx;
    // The lowest index is the first match, so the scan can stop; for the highest it must run on to
    // the last row.
    if (!last) break;
  }
  if (!found) return 0;
  const bool numbers_usable =
      st.forms.form11.visible || st.mesh.elem_num_min[1] >= st.model.elem_count;
  // Column 4 holds the element number. Macro_jikkou fills it with the element's own index at the
  // end of a build, and after that both answers agree.
  return numbers_usable ? st.model.elem_attr[std::size_t(found)][4] : found;
}

}  // namespace

std::int32_t Elemmax_s(const State& st) { return selected_element_extreme(st, true); }
std::int32_t Elemmin_s(const State& st) { return selected_element_extreme(st, false); }

double xyzmax_min_s(State& st, std::int32_t i, std::int32_t kx) {
  if (system_type(st) == 12) {
    spherical_refused(st, i);
    return 0.0;
  }
  const std::int32_t axis = std::abs(kx);
  if (axis < 1 || axis > 3) return 0.0;
  const core::CoordExtent e = core::coordinate_extent(st.model, st.mesh.sel_counters[0], st.mesh.coord_sys, axis);
  if (!e.last) no_node_selected(st, i);
  // The work triple keeps the last node's conversion, as a pass of conversions leaves it.
  if (e.last && system_type(st) == 11) node_coordinate(st, e.last, axis);
  // The sign of kx selects the result: with coordinates from 4 to 10, kx = 1 gives the extent 6
  // and kx = -1 the midpoint 7.
  return kx >= 1 ? e.largest - e.smallest : (e.largest + e.smallest) * 0.5;
}

double xyzmax_s(State& st, std::int32_t i, std::int32_t kx) { return kth_coordinate(st, i, kx, true); }
double xyzmin_s(State& st, std::int32_t i, std::int32_t kx) { return kth_coordinate(st, i, kx, false); }

double bkyori_get(double x1, double y1, double z1, double x2, double y2, double z2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}

double skyori_get(State& st, std::int32_t i, std::int32_t n1, std::int32_t n2, std::int32_t n3,
                  std::int32_t ii) {
  std::array<double, 4> w{0.0, 1.0, 1.0, 1.0};
  // Any ii outside 1..3 keeps all three axes and so gives the full distance.
  if (ii >= 1 && ii <= 3) {
    w = {0.0, 0.0, 0.0, 0.0};
    w[std::size_t(ii)] = 1.0;
  }
  if (n1 == 0 || n2 == 0) {
    say(st, i, "Error.　Node number 0 is not acceptable", "エラー　節点指定が誤りです");
    return kUndefined;
  }
  // The sign of a node number only selects the path form, so the lookup uses absolute values. They
  // are 64 bits wide because the most negative 32-bit number has no 32-bit absolute value.
  const std::int64_t a1 = std::llabs(n1);
  const std::int64_t a2 = std::llabs(n2);
  if (std::max(a1, a2) > Nodemax(st)) {
    say(st, i,
        "Error  Node " + txt(n1) + " or " + txt(n2) + " exceed limitation of Max node Number",
        "エラー　節点番号が大き過ぎます");
    return kUndefined;
  }
  std::int32_t k1 = node_index_of(st, a1);
  std::int32_t k2 = node_index_of(st, a2);
  if (!k1 || !k2) {
    // The lookup may lag behind the node table, so a miss triggers one rebuild and a second try
    // before the node is reported as undefined.
    rebuild_node_lookup(st);
    k1 = node_index_of(st, a1);
    k2 = node_index_of(st, a2);
    if (!k1 || !k2) {
      report_undefined_nodes(st, i, n1, !k1, n2, !k2);
      return kUndefined;
    }
  }
  // The straight distance needs both numbers positive and no step. A negative number without a
  // step falls through to the path with step 1: -10 and 13 give 10, 11, 12, 13.
  if (n3 == 0 && n1 >= 1 && n2 >= 1) return weighted_distance(st, k1, k2, w);

  // Path along the number sequence.
  const std::int64_t step = n3 == 0 ? 1 : n3;
  const std::int64_t lo = std::min(a1, a2);
  const std::int64_t hi = std::max(a1, a2);
  // The step must divide the range exactly, or the path would miss its end node. From 10 to 16, a
  // step of 2 gives three segments, while a step of 4 is refused.
  if ((hi - lo) % step != 0) {
    say(st, i, "Error.  Step number " + txt(step) + " is not correct.",
        "エラー　ステップ数 " + txt(step) + " が不適切です");
    return kUndefined;
  }
  const std::int64_t segments = (hi - lo) / std::llabs(step);
  // A negative step walks the same range from its upper end: 16, 14, 12, 10 for step -2. The order
  // of n1 and n2 does not matter.
  std::int64_t from = step > 0 ? lo : hi;
  double sum = 0.0;
  for (std::int64_t s = 0; s < segments; ++s) {
    const std::int64_t to = from + step;
    const std::int32_t ka = node_index_of(st, from);
    const std::int32_t kb = node_index_of(st, to);
    if (!ka || !kb) {
      report_undefined_nodes(st, i, from, !ka, to, !kb);
      // A gap in the sequence ends the walk with the length summed so far, not with kUndefined;
      // only the message tells the caller that the path is incomplete.
      return sum;
    }
    sum += weighted_distance(st, ka, kb, w);
    from = to;
  }
  return sum;
}

bool Node_To_Zahyou(State& st, std::int32_t i, std::int32_t n) {
  auto& xyz = st.mesh.xyz_work;
  // Cleared first, so a failed search leaves zeros and not the coordinates of an earlier node.
  // ktarget is not cleared and keeps its former index on failure, so test the return value before
  // using it.
  xyz[1] = xyz[2] = xyz[3] = 0.0;
  if (st.model.node_count < 1) {
    say(st, i, "Error No node definition yet.", "エラー　節点が、１つも定義されていません。");
    return false;
  }
  for (std::int32_t idx = st.model.node_count; idx >= 1; --idx) {
    if (st.model.node_num[std::size_t(idx)] != n) continue;
    const double* p = st.model.node_xyz[std::size_t(idx)];
    xyz[1] = p[1];
    xyz[2] = p[2];
    xyz[3] = p[3];
    st.script.queries.ktarget = idx;
    return true;
  }
  say(st, i, "ERROR ERROR Node" + txt(n) + "is node defined yet.",
      "エラー　節点番号 " + txt(n) + "が定義されていません。");
  return false;
}

bool Node_To_Zahyou_2(State& st, std::int32_t i, std::int32_t n) { return Node_To_Zahyou(st, i, n); }

double Elem_xyz(const State& st, std::int32_t ii, std::int32_t kx) {
  return core::element_centre(st.model, ii, kx);
}

core::Point3 Define_xyz(State& st, double r, double the, double z) {
  return record_work(st, core::cylindrical_to_global(st.mesh.coord_sys, r, the, z));
}

core::Point3 local_point(State& st, double x, double y, double z) {
  return record_work(st, core::global_to_local(st.mesh.coord_sys, x, y, z));
}

bool Define_r_the(State& st, double x, double y, double z) {
  local_point(st, x, y, z);
  return true;
}

core::Point3 Define_xyz_kyuu(State& st, double x, double y, double z, double r) {
  return record_work(st, core::onto_sphere(st.mesh.coord_sys, x, y, z, r));
}

std::int32_t node_search(const State& st, double x, double y, double z) {
  return core::nearest_node(st.model, x, y, z);
}

std::int32_t node_search_th1(State& st, double r, double th, double z) {
  const std::int32_t found = core::nearest_node_cylindrical(st.model, st.mesh.coord_sys, r, th, z);
  // The work triple keeps the last node's conversion, as a pass of conversions leaves it.
  if (const std::int32_t last = st.model.node_count; last >= 1) {
    const double* p = st.model.node_xyz[std::size_t(last)];
    Define_r_the(st, p[1], p[2], p[3]);
  }
  return found;
}

void node_search_th(State& st, double r, double th1, double th2, double z1, double z2) {
  QueryState& q = st.script.queries;
  // Theta orders a band at one height; z orders a band at one angle (and any other band).
  const bool by_theta = std::fabs(z1 - z2) < 0.1;
  std::int32_t count = 0;
  // The list holds at most 199 nodes, because element 0 of ibuf is the count; further matches are
  // ignored.
  for (std::int32_t idx = 1; idx <= st.model.node_count && count < QueryState::kListRows - 1; ++idx) {
    const double* p = st.model.node_xyz[std::size_t(idx)];
    const core::Point3 c = local_point(st, p[1], p[2], p[3]);
    // The radius and both band limits have a tolerance of 0.1. The limits are expected in
    // ascending order, z1 up to z2 and th1 up to th2.
    if (!(std::fabs(c[0] - r) < 0.1)) continue;
    if (!(c[2] > z1 - 0.1 && c[2] < z2 + 0.1)) continue;
    if (!(c[1] > th1 - 0.1 && c[1] < th2 + 0.1)) continue;
    ++count;
    q.ibuf[std::size_t(count)] = idx;
    q.atai[std::size_t(count)] = by_theta ? c[1] : c[2];
  }
  q.ibuf[0] = count;
  // Ascending keys; equal keys keep their order.
  for (std::int32_t a = 2; a <= count; ++a)
    for (std::int32_t b = a; b > 1 && q.atai[std::size_t(b - 1)] > q.atai[std::size_t(b)]; --b) {
      std::swap(q.atai[std::size_t(b - 1)], q.atai[std::size_t(b)]);
      std::swap(q.ibuf[std::size_t(b - 1)], q.ibuf[std::size_t(b)]);
    }
}

namespace {

// Moves the node rows after idx down by one (coordinates, number, flag bytes 1 and 2).
void remove_node_row(State& st, std::int32_t idx, bool update_lookup) {
  auto& m = st.model;
  // Rows must be copied in ascending order, because each one is overwritten only after it has been
  // moved down. The count is reduced after the loop, which still needs the last row.
  for (std::int32_t r = idx; r < m.node_count; ++r) {
    const auto from = std::size_t(r + 1), to = std::size_t(r);
    for (int k = 1; k <= 3; ++k) m.node_xyz[to][k] = m.node_xyz[from][k];
    m.node_num[to] = m.node_num[from];
    m.node_flag[to][1] = m.node_flag[from][1];
    m.node_flag[to][2] = m.node_flag[from][2];
    if (update_lookup) {
      const std::int32_t n = m.node_num[to];
      if (n >= 0 && std::size_t(n) < m.node_num_to_idx.size()) m.node_num_to_idx[std::size_t(n)] = r;
    }
  }
  --m.node_count;
}

}  // namespace

void Node_Seiri_1(State& st, std::int32_t n) {
  // Finds the row by scanning and removes only the first match, so it does not depend on the
  // lookup, which it leaves unchanged. The return is needed because the rows have shifted under
  // the loop.
  for (std::int32_t idx = 1; idx <= st.model.node_count; ++idx)
    if (st.model.node_num[std::size_t(idx)] == n) {
      remove_node_row(st, idx, false);
      return;
    }
}

void Node_Seiri_2(State& st, std::int32_t n) {
  // Relies on the lookup being current, and does nothing when the number has no row in range.
  const std::int32_t idx = node_index_of(st, n);
  if (idx < 1 || idx > st.model.node_count) return;
  remove_node_row(st, idx, true);
  // Cleared after the shift, which rewrites the entries of the moved rows. With numbers 10, 20, 30
  // in rows 1 to 3, removing 20 puts 30 in row 2, points its entry there and sets the entry of 20
  // to 0.
  st.model.node_num_to_idx[std::size_t(n)] = 0;
}

// These three pass the coordinate through unchanged; unlike Define_xyz and local_point they ignore
// the current system and leave the work triple alone.
double Zahyou_Henkan_x(double x) { return x; }
double Zahyou_Henkan_y(double y) { return y; }
double Zahyou_Henkan_z(double z) { return z; }

void Del_elem(State&, std::int32_t, double, double, double, double, double, double) {}

}  // namespace script
