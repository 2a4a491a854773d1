/*
 * Arranges selected nodes into a 1-based sequence of node indices in model.sort_index, either
 * round an arc by angle or as a chain of nearest neighbours. The arc functions read
 * mesh.line_node_list; search_Node_thmin runs order_arc from several candidate starts until one is
 * accepted, and the two share report slots behind the sequence and in mesh.xyz_work. The chain
 * takes its nodes from the flag bytes through a k-d tree. Beside these stand a distance measure
 * for elements and the filling of new nodes along an existing run.
 */
#include "mesh/node_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "script/messages.h"
#include "script/queries.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

std::string txt(std::int64_t n) { return std::to_string(n); }
std::string num(double v) { return core::float_to_str(v); }

// An angle difference brought into [0, 360).
double forward_step(double d) {
  // The shift of two turns makes differences down to -720 non-negative before whole turns come
  // off: -30 becomes 690 and then 330, while 450 becomes 1170 and then 90.
  d += 720.0;
  while (d >= 360.0) d -= 360.0;
  return d;
}

double theta_of(State& st, std::int32_t idx) {
  const double* p = st.model.node_xyz[std::size_t(idx)];
  return script::local_point(st, p[1], p[2], p[3])[1];
}

double squared_distance(const State& st, std::int32_t a, std::int32_t b) {
  const double* p = st.model.node_xyz[std::size_t(a)];
  const double* q = st.model.node_xyz[std::size_t(b)];
  return (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]) + (p[3] - q[3]) * (p[3] - q[3]);
}

// A message held back while the start-node search tries cuts that may still succeed.
struct Note {
  std::string en, ja;
};

void tell(State& st, std::int32_t i, std::vector<Note>* held, const std::string& en, const std::string& ja) {
  if (held == nullptr) {
    script::say(st, i, en, ja);
    return;
  }
  for (const Note& n : *held)
    if (n.en == en && n.ja == ja) return;
  held->push_back({en, ja});
}

// The start node of position k must exist and be selected by the script; false (reported)
// otherwise.
bool start_node_usable(State& st, std::int32_t i, std::int32_t number, int k, std::int32_t& idx) {
  idx = core::node_index_of(st, number);
  if (idx == 0) {
    script::say(st, i, "ERROR NO existtence of node " + txt(number),
                "エラー　節点" + txt(number) + "が存在しません  k=" + txt(k));
    return false;
  }
  if (st.model.node_flag[std::size_t(idx)][2] == 0) {
    script::say(st, i, "ERROR NO NODE has sellected", "エラー　節点" + txt(number) + "が選択されていません k=" + txt(k));
    return false;
  }
  return true;
}

std::int32_t arc_list_count(const State& st) {
  const auto& list = st.mesh.line_node_list;
  return std::clamp(list[MeshState::kLineListCountRow][1], 0, MeshState::kLineListCountRow - 1);
}

// Orders the list nodes by angle into sort_index and returns whether the result looks like one
// open arc. kk1 equal to kk2 means a single start node; with both 0 nothing is ordered and the
// result is false. rev runs against the sense of theta.
bool order_arc(State& st, std::int32_t i, std::int32_t kk1, std::int32_t kk2, bool rev, std::vector<Note>* held) {
  auto& model = st.model;
  auto& si = model.sort_index;
  const auto& list = st.mesh.line_node_list;
  const std::int32_t N = arc_list_count(st);
  if (std::size_t(N) + 5 > si.size()) {
    script::say(st, i, "ERROR ERROR too many arc nodes " + txt(N), "エラー　円弧の節点が多過ぎます " + txt(N));
    return false;
  }

  // 1.
  const bool both = kk1 != kk2;
  if (!both) kk2 = 0;
  bool ok = true;

  std::vector<double> th(std::size_t(N) + 1);
  std::vector<char> taken(std::size_t(N) + 1, 0);
  for (std::int32_t p = 1; p <= N; ++p) {
    const std::int32_t idx = list[std::size_t(p)][1];
    th[std::size_t(p)] = (idx >= 1 && idx <= model.node_count) ? theta_of(st, idx) : 0.0;
    if (idx < 1 || idx > model.node_count) taken[std::size_t(p)] = 1;  // not a node: never ordered
  }

  // 2. Start nodes.
  std::int32_t count = 0, current = 0;
  double th_current = 0.0, th_start = 0.0;
  for (int k = 1; k <= 2; ++k) {
    const std::int32_t number = k == 1 ? kk1 : kk2;
    if (number <= 0) continue;
    std::int32_t idx = 0;
    // An unusable start ends the call with true although no full order exists; the refusal is
    // already reported, and search_Node_thmin takes true as the end of its tries.
    if (!start_node_usable(st, i, number, k, idx)) return true;
    si[std::size_t(++count)] = idx;
    // The same node may stand in the list more than once; each of its entries is taken here, or
    // the start would come up again with a step of 0.
    for (std::int32_t p = 1; p <= N; ++p)
      if (list[std::size_t(p)][1] == idx) taken[std::size_t(p)] = 1;
    current = idx;
    th_current = theta_of(st, idx);
    if (k == 1) th_start = th_current;
  }
  if (count == 0) return false;
  const std::int32_t s = count;

  // 3. The list node nearest to the last start node.
  std::int32_t nearest = 0;
  double best = 0.0;
  // The nearest node by distance is a cross-check on the angle order below: the node that follows
  // the start nodes must be this one, or the order is refused.
  for (std::int32_t p = 1; p <= N; ++p) {
    if (taken[std::size_t(p)]) continue;
    const double d = squared_distance(st, current, list[std::size_t(p)][1]);
    if (nearest == 0 || d < best) nearest = list[std::size_t(p)][1], best = d;
  }

  // 4. Each time the smallest angular step from the current node.
  const double tol2 = st.mesh.sel.sel_tolerance * st.mesh.sel.sel_tolerance;
  const double judge = st.mesh.bunc[7];
  std::int32_t gap = 0, same_a = 0, same_b = 0;
  double largest = 0.0;
  for (std::int32_t left = N - s; left > 0; --left) {
    std::int32_t pick = 0;
    double step = 0.0;
    for (std::int32_t p = 1; p <= N; ++p) {
      if (taken[std::size_t(p)]) continue;
      // From 10 degrees with 30 and 350 left, the steps are 20 and 340, so 30 comes next; with rev
      // they are 340 and 20, so 350 does.
      const double d = forward_step(rev ? th_current - th[std::size_t(p)] : th[std::size_t(p)] - th_current);
      if (pick == 0 || d < step) pick = p, step = d;
    }
    if (pick == 0) break;
    // count is still the position of the current node here, so the gap lies between entries gap
    // and gap+1 of the sequence. A later wide step replaces an earlier one.
    if (step > judge) gap = count;
    if (std::fabs(th[std::size_t(pick)] - th_current) <= tol2) {
      same_a = model.node_num[std::size_t(current)];
      same_b = model.node_num[std::size_t(list[std::size_t(pick)][1])];
    }
    si[std::size_t(++count)] = list[std::size_t(pick)][1];
    taken[std::size_t(pick)] = 1;
    current = list[std::size_t(pick)][1];
    th_current = th[std::size_t(pick)];
    largest = std::max(largest, step);
  }

  // 5.-6. Judgement.
  const double span = forward_step(rev ? th_start - th_current : th_current - th_start);
  const bool follows_nearest = count <= s || si[std::size_t(s) + 1] == nearest;
  if (span >= 300.0 || largest >= span || !follows_nearest || gap > 0) ok = false;

  // 7. Report slots of a broken arc.
  if (gap > 0 && follows_nearest) {
    // search_Node_thmin builds its final message from these slots. Unlike the sequence before
    // them, entries N+1 to N+4 hold node numbers, not indices: the first node, the last, and those
    // before and after the gap. Without a gap they keep their old values.
    st.mesh.xyz_work[5] = largest;
    st.mesh.xyz_work[4] = span;
    si[std::size_t(N) + 1] = model.node_num[std::size_t(si[1])];
    si[std::size_t(N) + 2] = model.node_num[std::size_t(si[std::size_t(count)])];
    si[std::size_t(N) + 3] = model.node_num[std::size_t(si[std::size_t(gap)])];
    si[std::size_t(N) + 4] = gap < count ? model.node_num[std::size_t(si[std::size_t(gap) + 1])] : 0;
  }

  // 8.-9.
  if (same_a != 0 || same_b != 0)
    tell(st, i, held, "ERROR ERROR Try  Node " + txt(same_a) + "," + txt(same_b) + " Located on same Place.",
         "エラー　同一θ座標に、節点（ " + txt(same_a) + "," + txt(same_b) + " ) が存在。  円弧を形成できません。");
  if (rev && !follows_nearest)
    tell(st, i, held, "ERROR ERROR cannot order propery from node " + txt(kk1),
         "エラー　円弧状点群において、" + txt(kk1) + " から、座標系のθ方向逆向きの、円形成が困難です。(Rev.)");

  // 10. Two start nodes: the other sense.
  if (!rev && both && !ok) return order_arc(st, i, kk1, kk2, true, held);
  return ok;
}

// The nodes of one flag byte in a k-d tree that counts the nodes not yet taken below each
// branch, so that the nearest node not yet taken is found by descending into the branches that
// can hold it, skipping emptied ones, instead of scanning every node. Gives exactly what a scan
// over the nodes in index order gives: the smallest squared distance, the lowest index among
// equals (a branch is left out only when it lies strictly farther than the best found).
class NearestTree {
 public:
  // Nodes taken before the tree is built are left out of it, and later changes to `taken` have no
  // effect, so take() must be told of each node placed. leaf_of_ stays -1 for nodes outside the
  // tree, which take() ignores.
  NearestTree(const State& st, std::size_t byte, const std::vector<char>& taken) : st_(st) {
    const auto& m = st.model;
    for (std::int32_t k = 1; k <= m.node_count; ++k)
      if (m.node_flag[std::size_t(k)][byte] != 0 && !taken[std::size_t(k)]) items_.push_back(k);
    taken_.assign(std::size_t(m.node_count) + 1, 0);
    leaf_of_.assign(std::size_t(m.node_count) + 1, -1);
    if (!items_.empty()) build(0, std::int32_t(items_.size()), -1);
  }

  void take(std::int32_t k) {
    if (taken_[std::size_t(k)] || leaf_of_[std::size_t(k)] < 0) return;
    taken_[std::size_t(k)] = 1;
    // Each branch up to the root loses one, so visit() can pass by a subtree that has reached 0.
    // The boxes are not shrunk; box_distance stays a valid lower bound.
    for (std::int32_t b = leaf_of_[std::size_t(k)]; b >= 0; b = branches_[std::size_t(b)].parent)
      --branches_[std::size_t(b)].alive;
  }

  // The nearest node not yet taken to node `from`; 0 when none is left.
  std::int32_t nearest(std::int32_t from) const {
    Search s{st_.model.node_xyz[std::size_t(from)]};
    if (!branches_.empty()) visit(0, s);
    return s.best;
  }

 private:
  static constexpr std::int32_t kLeaf = 8;

  struct Branch {
    std::int32_t lo, hi;  // entries of items_
    std::int32_t left = -1, right = -1, parent = -1;
    std::int32_t alive = 0;
    double box[6]{};  // min x, y, z, max x, y, z
  };
  struct Search {
    const double* p;
    std::int32_t best = 0;
    // Also the reach of the search: a node whose squared distance is 1e19 or more is not found,
    // and best stays 0.
    double best_d = 1e19;
  };

  double coord(std::int32_t k, int a) const { return st_.model.node_xyz[std::size_t(k)][a + 1]; }

  std::int32_t build(std::int32_t lo, std::int32_t hi, std::int32_t parent) {
    const std::int32_t id = std::int32_t(branches_.size());
    branches_.push_back({lo, hi});
    // The branch is filled in a local copy and stored at the end, because the recursive calls grow
    // branches_ and may move its elements, leaving a reference dangling. The entry pushed first
    // reserves the id and puts the root at 0, where nearest() starts.
    Branch b{lo, hi};
    b.parent = parent;
    b.alive = hi - lo;
    for (int a = 0; a < 3; ++a) b.box[a] = b.box[a + 3] = coord(items_[std::size_t(lo)], a);
    for (std::int32_t e = lo; e < hi; ++e)
      for (int a = 0; a < 3; ++a) {
        b.box[a] = std::min(b.box[a], coord(items_[std::size_t(e)], a));
        b.box[a + 3] = std::max(b.box[a + 3], coord(items_[std::size_t(e)], a));
      }
    if (hi - lo <= kLeaf) {
      for (std::int32_t e = lo; e < hi; ++e) leaf_of_[std::size_t(items_[std::size_t(e)])] = id;
    } else {
      int axis = 0;
      for (int a = 1; a < 3; ++a)
        if (b.box[a + 3] - b.box[a] > b.box[axis + 3] - b.box[axis]) axis = a;
      // Halving by count keeps both sides non-empty even when coordinates are equal: 20 entries
      // become 10 and 10, then four leaves of 5.
      const std::int32_t mid = lo + (hi - lo) / 2;
      std::nth_element(items_.begin() + lo, items_.begin() + mid, items_.begin() + hi,
                       [&](std::int32_t x, std::int32_t y) { return coord(x, axis) < coord(y, axis); });
      b.left = build(lo, mid, id);
      b.right = build(mid, hi, id);
    }
    branches_[std::size_t(id)] = b;
    return id;
  }

  double box_distance(const Branch& b, const double* p) const {
    double d = 0.0;
    for (int a = 0; a < 3; ++a) {
      const double v = p[a + 1];
      const double g = v < b.box[a] ? b.box[a] - v : v > b.box[a + 3] ? v - b.box[a + 3] : 0.0;
      d += g * g;
    }
    return d;
  }

  void visit(std::int32_t id, Search& s) const {
    const Branch& b = branches_[std::size_t(id)];
    if (b.alive == 0 || box_distance(b, s.p) > s.best_d) return;
    if (b.left < 0) {
      for (std::int32_t e = b.lo; e < b.hi; ++e) {
        const std::int32_t k = items_[std::size_t(e)];
        if (taken_[std::size_t(k)]) continue;
        double d = 0.0;
        for (int a = 0; a < 3; ++a) d += (coord(k, a) - s.p[a + 1]) * (coord(k, a) - s.p[a + 1]);
        // Leaves are not met in index order, so equal distances need the explicit comparison of k
        // to let the lowest index win.
        if (d < s.best_d || (d == s.best_d && k < s.best)) s.best = k, s.best_d = d;
      }
      return;
    }
    const bool left_first =
        box_distance(branches_[std::size_t(b.left)], s.p) <= box_distance(branches_[std::size_t(b.right)], s.p);
    visit(left_first ? b.left : b.right, s);
    visit(left_first ? b.right : b.left, s);
  }

  const State& st_;
  std::vector<std::int32_t> items_;
  std::vector<Branch> branches_;
  std::vector<std::int32_t> leaf_of_;
  std::vector<char> taken_;
};

// Number of the first list node with the smallest angle, the angle given by `angle`.
template <class Angle>
std::int32_t smallest_angle_node(State& st, Angle angle) {
  const auto& list = st.mesh.line_node_list;
  const std::int32_t N = arc_list_count(st);
  std::int32_t found = 0;
  double best = 0.0;
  for (std::int32_t p = 1; p <= N; ++p) {
    const std::int32_t idx = list[std::size_t(p)][1];
    if (idx < 1 || idx > st.model.node_count) continue;
    const double a = angle(idx);
    if (found == 0 || a < best) found = idx, best = a;
  }
  return found == 0 ? 0 : st.model.node_num[std::size_t(found)];
}

}  // namespace

// Puts the angle of a point into xyz_work[2], shifted so that the break in the angle lies at kijun
// degrees. For angles from -180 to 180, kijun -90 turns -120 into 240 and leaves 100, while kijun
// -270 leaves -120 and turns 100 into -260. A kijun without a case, such as 180, leaves the angle
// as converted.
bool Define_r_the_180(State& st, double x, double y, double z, std::int32_t kijun) {
  // The conversion of the cylindrical system, whatever the current type.
  auto& cs = st.mesh.coord_sys;
  const double type = cs[0];
  cs[0] = kCoordCylindrical;
  const core::Point3 c = script::local_point(st, x, y, z);
  cs[0] = type;
  double th = c[0] == 0.0 ? 90.0 : c[1];
  switch (kijun) {
    case -90: if (th <= -90.0) th += 360.0; break;
    case 0: if (th <= 0.0) th += 360.0; break;
    case 90: if (th <= 90.0) th += 360.0; break;
    case -270: if (th >= 90.0 && th <= 180.0) th -= 360.0; break;
    case -360: if (th >= 0.0 && th <= 180.0) th -= 360.0; break;
    default: break;
  }
  st.mesh.xyz_work[2] = th;
  return true;
}

bool narabi_node_theat(State& st, std::int32_t i, std::int32_t kk1, std::int32_t kk2, bool rev) {
  return order_arc(st, i, kk1, kk2, rev, nullptr);
}

std::int32_t search_Node_thmin(State& st, std::int32_t i) {
  auto& si = st.model.sort_index;
  const std::int32_t N = arc_list_count(st);
  if (std::size_t(N) + 5 > si.size()) {
    order_arc(st, i, 0, 0, false, nullptr);  // reports the list that does not fit
    return 0;
  }
  // Entries left from an earlier call could otherwise end up in the final message, since order_arc
  // fills these slots just when it finds a gap.
  for (std::int32_t k = 1; k <= 4; ++k) si[std::size_t(N + k)] = 0;
  // What a try reports is held back until it is known whether the try succeeded: the findings
  // of failed tries are listed only when no later try succeeds.
  std::vector<Note> failed;
  auto try_start = [&](std::int32_t number) {
    if (number == 0) return false;
    std::vector<Note> held;
    const bool ok = order_arc(st, i, number, number, false, &held);
    for (const Note& n : held) ok ? script::say(st, i, n.en, n.ja) : tell(st, i, &failed, n.en, n.ja);
    return ok;
  };

  // 1. Cuts of the angle.
  for (std::int32_t kijun : {180, -90, 0, 90, -270, -360}) {
    // The smallest angle is the start of the arc only if the cut does not run through it. Nodes at
    // 150, 170, -170 and -150 degrees begin with -170 under cut 180, and the order from there
    // spans 340 and is refused. Cut -90 reads them as 150, 170, 190 and 210, so 150 is tried, with
    // span 60 and steps of 20. The cut affects the choice of start alone; order_arc measures with
    // theta_of.
    const std::int32_t start = smallest_angle_node(st, [&](std::int32_t idx) {
      const double* p = st.model.node_xyz[std::size_t(idx)];
      Define_r_the_180(st, p[1], p[2], p[3], kijun);
      return st.mesh.xyz_work[2];
    });
    if (try_start(start)) return start;
  }

  // 2. Turned systems.
  si[std::size_t(N) + 1] = 0;
  auto& cs = st.mesh.coord_sys;
  const double angle = cs[6];
  // With 45 added on each turn, the tries run at offsets -75, -30, 15 and so on up to 285 from the
  // saved angle. coord_sys is shared, so the saved value must go back on both ways out.
  cs[6] -= 120.0;
  for (int turn = 1; turn <= 9; ++turn) {
    cs[6] += 45.0;
    const std::int32_t start = smallest_angle_node(st, [&](std::int32_t idx) { return theta_of(st, idx); });
    if (try_start(start)) {
      cs[6] = angle;
      return start;
    }
  }
  cs[6] = angle;

  // 3. Every try failed: what they found, then why no start was found.
  for (const Note& n : failed) script::say(st, i, n.en, n.ja);
  const std::string A = txt(si[std::size_t(N) + 3]), B = txt(si[std::size_t(N) + 4]);
  const std::string J = txt(st.mesh.bunc[7]);
  const std::string w4 = num(st.mesh.xyz_work[4]), w5 = num(st.mesh.xyz_work[5]);
  if (si[std::size_t(N) + 1] >= 1)
    script::say(st, i,
                "ERROR.  Angle between node" + A + " and " + B + " is " + w5 + " degree. too large. 　Rcover_ij item 7th　Now=" + J,
                "エラー 二点 " + A + "～" + B + " が作る角 " + w5 + " が大き過ぎます。　(Rカバー分割数 入力⑦)　現判定角設定=" + J +
                    " 判定角UPで解消かも知れません");
  else
    script::say(st, i,
                "ERROR loation of points are not suitable.  Angle between " + A + " to " + B + " is " + w5 +
                    " degtree.　rcover_ij item 7th　Now=" + J,
                "エラー　選択(円弧)点群不適切。　開始～終了点を検知不可。 円弧開始～終了=" + A + "～" + B +
                    " Rカバー⑥で円弧端を設定で解消かも知れません。 点群扇角=" + w4 + "  二点が作る最大角=" + w5 +
                    "　(Rカバー分割数　入力⑦)　現判定角度設定=" + J);
  return 0;
}

// Builds a chain by adding the unplaced node nearest to the last one, and returns its length. The
// sign of kk2 chooses its role: 57 makes node 57 a start node, -57 ends the chain once node 57 has
// been added, leaving the rest out. Neighbours within the tolerance are reported but stay in the
// chain.
std::int32_t narabi_node_kyori(State& st, std::int32_t i, std::int32_t kk1, std::int32_t kk2, std::int32_t kk3,
                               std::int32_t m) {
  auto& model = st.model;
  auto& si = model.sort_index;
  const std::int32_t n = model.node_count;
  const std::size_t byte = std::size_t(std::clamp(m, 1, 4));

  // 1. Start nodes.
  std::int32_t count = 0;
  for (std::int32_t k = 1; k <= n; ++k)
    if (model.node_flag[std::size_t(k)][byte] != 0) ++count;
  std::vector<char> taken(std::size_t(n) + 1, 0);
  std::int32_t p = 0, current = 0;
  const std::int32_t starts[3] = {std::abs(kk1), kk2, kk3};
  for (int k = 1; k <= 3; ++k) {
    const std::int32_t number = starts[k - 1];
    if (number <= 0) continue;
    std::int32_t idx = 0;
    if (!start_node_usable(st, i, number, k, idx)) return std::max(p, 1);
    if (std::size_t(p) + 2 >= si.size()) break;
    si[std::size_t(++p)] = idx;
    taken[std::size_t(idx)] = 1;
    current = idx;
  }
  if (p == 0) return 0;

  // 2. Each time the nearest node not yet taken.
  const std::int32_t end_node = kk2 < 0 ? -kk2 : 0;
  NearestTree tree(st, byte, taken);
  // Each round needs room for the new entry and for the closing copy behind it, hence + 2: with
  // 100 entries the chain stops at 98 and entry 99 takes the copy.
  for (std::int32_t left = count - p; left > 0 && std::size_t(p) + 2 < si.size(); --left) {
    const std::int32_t pick = tree.nearest(current);
    if (pick == 0) break;
    si[std::size_t(++p)] = pick;
    tree.take(pick);
    current = pick;
    if (end_node != 0 && model.node_num[std::size_t(pick)] == end_node) break;
  }

  // 3.-4. The chain closed for the check; a chain of one node has no pair to test.
  si[std::size_t(p) + 1] = si[1];
  const double tol2 = st.mesh.sel.sel_tolerance * st.mesh.sel.sel_tolerance;
  for (std::int32_t k = 1; k <= p && p >= 2; ++k) {
    const std::int32_t a = si[std::size_t(k)], b = si[std::size_t(k) + 1];
    if (squared_distance(st, a, b) > tol2) continue;
    const std::string A = txt(model.node_num[std::size_t(a)]), B = txt(model.node_num[std::size_t(b)]);
    script::say(st, i, "ERROR ERROR Try  doing node merge before sellecting Nodes ",
                "エラー　選択節点に対し、節点マージを行って下さい (2)  同一節点（ " + A + " , " + B + " )");
  }
  return p;
}

// Squared distance from the mean of the element's node coordinates to (a, b, c), over the axes kz1
// to kz2 clipped to 1..3. For a mean of (1, 2, 5) and the point (0, 0, 1), axes 1 to 2 give 1 + 4
// = 5 and axes 1 to 3 give 21.
double kyori_e(State& st, std::int32_t ii, std::int32_t kz1, std::int32_t kz2, double a, double b, double c) {
  const std::int32_t nm = script::define_nm(st, ii);
  static constexpr std::int32_t kWedge[] = {1, 2, 3, 5, 6, 7};
  std::vector<std::int32_t> slots;
  // Six-node elements are read from connectivity slots 1-3 and 5-7, passing over slot 4; other
  // counts use slots 1 to nm.
  if (nm == 6)
    slots.assign(std::begin(kWedge), std::end(kWedge));
  else
    for (std::int32_t s = 1; s <= nm; ++s) slots.push_back(s);
  const double point[4] = {0.0, a, b, c};
  kz1 = std::max(kz1, 1);
  kz2 = std::min(kz2, 3);
  double result = 0.0;
  for (std::int32_t k = kz1; k <= kz2; ++k) {
    double sum = 0.0;
    for (std::int32_t s : slots) {
      const std::int32_t idx = core::node_index_of(st, std::abs(st.model.elem_conn[std::size_t(ii)][s]));
      if (idx != 0) sum += st.model.node_xyz[std::size_t(idx)][k];
    }
    const double d = sum / nm - point[k];
    result += d * d;
  }
  return result;
}

// Places up to nfil points along the path through nodes nm1 to nm2, plus copies of both ends,
// walking from the higher number to the lower. The points are computed before the first is stored,
// so a target number inside the run cannot alter the path. A run of one node stores nothing.
void Set_Node_Fill_Nsour(State& st, std::int32_t i, std::int32_t nm1, std::int32_t nm2, std::int32_t nfil,
                         std::int32_t nstart, std::int32_t zoub, double rm) {
  auto& model = st.model;
  if (nm1 < nm2) std::swap(nm1, nm2);
  nfil = std::max(nfil, 0);

  // The run must exist (its coordinates are in work slots 4..6).
  std::vector<std::int32_t> run;  // node indices from nm1 down to nm2
  for (std::int64_t n = nm1; n >= nm2; --n) {
    const std::int32_t idx = core::node_index_of(st, std::int32_t(n));
    if (idx == 0) {
      script::say(st, i, "Error. Node " + txt(n) + " does not exist.", "エラー　節点 " + txt(n) + " が、存在しません");
      return;
    }
    run.push_back(idx);
  }

  // 1. Spacing.
  std::int32_t h, e, hq;
  if (rm < 0) {
    h = nfil % 2 == 1 ? (nfil + 1) / 2 : nfil / 2;
    e = nfil % 2 == 1 ? 2 : 1;
    hq = h;
  } else {
    h = nfil + 1;
    e = 0;
    hq = nfil;
  }
  // For positive rm each step is q times the one before, and the first is rm times the last: nfil
  // 2 and rm 4 give q = 0.5 and weights 1, 0.5, 0.25, in sum 1.75, so a length of 7 gives delta 4
  // and points at 4 and 6. With rm -4 the weights are 1, 0.25, 1. rm 0 or nfil 0 means even steps.
  const double q = hq == 0 || rm == 0.0 ? 1.0 : 1.0 / std::pow(std::fabs(rm), 1.0 / hq);
  double weights = 0.0, w = 1.0;
  for (std::int32_t k = 1; k <= nfil + 1; ++k) {
    weights += w;
    if (k <= h) w *= q;
    else if (k >= h + e) w /= q;
  }
  auto work = [&](std::int32_t idx, int a) { return model.node_xyz[std::size_t(idx)][a + 3]; };
  auto length = [&](std::int32_t A, std::int32_t B) {
    double s = 0.0;
    for (int a = 1; a <= 3; ++a) s += (work(B, a) - work(A, a)) * (work(B, a) - work(A, a));
    return std::sqrt(s);
  };
  double L = 0.0;
  for (std::size_t k = 1; k < run.size(); ++k) L += length(run[k - 1], run[k]);
  const double delta = L / weights;

  // 2.-4. Walk the run: the copy of its first node, the interior points, the copy of its last.
  using Point = std::array<double, 4>;
  std::vector<Point> placed;
  auto point_at = [&](std::int32_t A, std::int32_t B, double t) {
    Point p{};
    for (int a = 1; a <= 3; ++a) p[std::size_t(a)] = work(A, a) + (work(B, a) - work(A, a)) * t;
    return p;
  };
  std::int32_t interior = 0;
  double target = delta, step = delta, walked = 0.0;
  if (run.size() >= 2) {
    placed.push_back(point_at(run[0], run[0], 0.0));
    // Must follow the same rule as the weights loop and run after each push_back, because it takes
    // the step number from placed.size(); otherwise the steps no longer add up to the path length.
    auto advance = [&] {
      const std::int32_t c = std::int32_t(placed.size());
      if (c <= h) step *= q;
      else if (c >= h + e) step /= q;
    };
    advance();
    for (std::size_t k = 1; k < run.size(); ++k) {
      const double seg = length(run[k - 1], run[k]);
      while (interior < nfil && target <= walked + seg) {
        placed.push_back(point_at(run[k - 1], run[k], seg > 0.0 ? (target - walked) / seg : 0.0));
        ++interior;
        target += step;
        advance();
      }
      walked += seg;
    }
    placed.push_back(point_at(run.back(), run.back(), 0.0));
  }

  // Numbers and room, before anything is written.
  std::int64_t fresh = 0;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const std::int64_t number = std::int64_t(nstart) + std::int64_t(k) * zoub;
    if (number < 1 || number >= st.app.node_num_max) return say_node_number_refused(st, i);
    // With zoub 0 every point goes to nstart, so at most one new node is counted.
    if (core::node_index_of(st, std::int32_t(number)) == 0 && (zoub != 0 || k == 0)) ++fresh;
  }
  if (fresh > std::int64_t(st.app.node_ele_max) - 100 - model.node_count) return say_node_table_full(st, i);

  std::int64_t last = nstart;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    last = std::int64_t(nstart) + std::int64_t(k) * zoub;
    core::node_store(st, std::int32_t(last), placed[k]);
  }

  // 5.
  script::Write_Message(st, i,
                        " (4)節点群" + txt(nm1) + "～" + txt(nm2) + "の座標に沿って補間。　補間数" + txt(nfil) +
                            "　最初の節点番号=" + txt(nstart) + " 増分=" + txt(zoub) + "　最終節点番号=" + txt(last) +
                            " 実際の補間数=" + txt(interior) + " リトライ数=0 r=" + num(q) + " Delt=" + num(step) +
                            " Deltm=" + num(delta));
}

}  // namespace mesh
