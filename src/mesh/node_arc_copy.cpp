/*
 * Copies a row of nodes onto an arc of radius R in the current cylindrical system, fills the rows
 * in between and can put four-cornered elements between them. Set_Node_copy_r reads the line's
 * items into an ArcCopy, lets selection_form or range_form build the source row and its angles,
 * then has target_of and fits test the row before place_rows and make_elements write. With that
 * order a refusal leaves nodes and elements as they were. The row holds source places copied
 * beforehand, so new nodes may take numbers of source nodes. hand_results comes last because it
 * overwrites items of the line.
 */
#include "mesh/node_arc_copy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/sort_helpers.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_ranges.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "script/variable_cmd.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "core/node_table.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

using Point = std::array<double, 4>;  // slots 1..3

constexpr double kDeg = std::numbers::pi / 180.0;

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string lower_item(State& st, int k) { return script::lower_ascii(item(st, k)); }
std::string txt(std::int64_t n) { return std::to_string(n); }
std::string num(double v) { return core::float_to_str(v); }

// The capacity refusals of the arc copy.
void say_node_count_exceeded(State& st, std::int32_t i) {
  script::say(st, i, "Error Error Total number of nodes exceed limitation ",
              "エラー　節点数が" + txt(st.app.node_ele_max) + "を超えています。");
}
void say_node_number_exceeded(State& st, std::int32_t i) {
  script::say(st, i, "ERROR ERROR Exceed limitation node number " + txt(st.app.node_num_max),
              "エラー　節点番号上限 " + txt(st.app.node_num_max) + " を超えました");
}

// Order keywords of the selection form: the order axis (1..3 global x, y, z; 4 node number)
// and the direction.
struct OrderWord {
  const char* word;
  int axis;
  int dir;
};
// axis times dir is the kx handed to gather_selection: -y gives -2, node gives 4. A word without a
// sign means the same as one with a plus.
constexpr OrderWord kOrderWords[] = {
    {"node", 4, 1}, {"+node", 4, 1}, {"-node", 4, -1}, {"x", 1, 1},  {"+x", 1, 1}, {"y", 2, 1},  {"+y", 2, 1},
    {"z", 3, 1},    {"+z", 3, 1},    {"-x", 1, -1},    {"-y", 2, -1}, {"-z", 3, -1},
};

// One node of the source row.
struct Source {
  std::int32_t index = 0;   // node index; 0: a number of the range that no node bears
  std::int32_t base = 0;    // number of its row 1
  Point xyz{};              // its place before anything is written
  double r = 0, th = 0, z = 0;  // in the current cylindrical system
};

struct Polar {
  double r, th, z;
};

// The three values are radius, angle in degrees and height only while the current system is
// cylindrical, which Set_Node_copy_r checks before any row is built.
Polar polar_of(State& st, const Point& p) {
  const core::Point3 w = script::local_point(st, p[1], p[2], p[3]);
  return {w[0], w[1], w[2]};
}

// The angle of a row that straddles +-180 degrees (dami 180), kept continuous in (-360, 0].
double continuous_theta(double th, double dami) {
  if (dami == 0.0) return th;
  // 170 becomes 350, then -10, then -190, which lies 20 degrees from -170 instead of 340.
  double t = th + dami;
  if (t > 180.0) t -= 360.0;
  return t - dami;
}

// Also true across a full turn, so 180 and -180 count as the same angle.
bool near_angle(double a, double b, double tau) {
  return std::fabs(a - b) < tau || std::fabs(a - b + 360.0) < tau || std::fabs(a - b - 360.0) < tau;
}

// The selected nodes in the order of kx (axis x direction; 0 index order) into sort_index
// [1..n], with the same-coordinate test between neighbours. False (reported) when two
// neighbours coincide or the list does not fit the sort arrays.
bool gather_selection(State& st, std::int32_t i, std::int32_t kx, std::vector<std::int32_t>& out) {
  auto& m = st.model;
  // Negated keys reverse the order, so one sort call serves both directions.
  const double sign = kx >= 1 ? 1.0 : -1.0;
  const std::int32_t a = std::abs(kx);
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    if (m.node_flag[std::size_t(k)][2] != 0) ++n;
  // Slot 0 is unused, hence n + 1 slots for n nodes; both arrays are tested before either is
  // written.
  if (std::size_t(n) + 1 > m.sort_index.size() || std::size_t(n) + 1 > m.sort_key.size()) {
    say_node_count_exceeded(st, i);
    return false;
  }
  n = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    if (m.node_flag[std::size_t(k)][2] == 0) continue;
    ++n;
    m.sort_index[std::size_t(n)] = k;
    m.sort_key[std::size_t(n)] =
        sign * (a >= 1 && a <= 3 ? m.node_xyz[std::size_t(k)][a] : double(m.node_num[std::size_t(k)]));
  }
  if (a >= 1 && n >= 2) core::MergeSort_Perfect(st, 1, n);
  // The list is handed over even when the test below fails; the caller learns of that from the
  // return value.
  out.assign(m.sort_index.begin() + 1, m.sort_index.begin() + 1 + n);
  bool ok = true;
  static constexpr const char* kAxis[] = {"", " X ", " Y ", " Z "};
  for (std::int32_t k = 1; k < n; ++k) {
    // Sorted keys make it enough to compare neighbours. The loop goes on after a hit, so further
    // coinciding pairs are reported too.
    if (std::fabs(m.sort_key[std::size_t(k)] - m.sort_key[std::size_t(k) + 1]) >= st.mesh.sel.sel_tolerance) continue;
    const std::string A = txt(m.node_num[std::size_t(m.sort_index[std::size_t(k)])]);
    const std::string B = txt(m.node_num[std::size_t(m.sort_index[std::size_t(k) + 1])]);
    script::say(st, i, "ERROR Node" + A + " and Node" + B + " exists on same coordinate.Global",
                std::string("エラー、同一") + (a >= 1 && a <= 3 ? kAxis[a] : "") + "座標上に  節点 " + A + " 節点 " + B +
                    " が存在します。 KX=" + txt(a) + " 全体系");
    ok = false;
  }
  return ok;
}

// Corner order of an element between rows by orientation code: a, b of one row, a', b' the
// same nodes in the next row.
void quad_corners(int code, std::int32_t a, std::int32_t b, std::int32_t a2, std::int32_t b2, std::int32_t* c) {
  // Codes 1 and 4 run round the element the same way, 2 and 3 the opposite way; within a pair only
  // the starting corner differs. For a, b = 1, 2 and the next row 11, 12, code 1 gives 1 2 12 11
  // and code 3 gives 1 11 12 2.
  switch (code) {
    case 1: c[1] = a, c[2] = b, c[3] = b2, c[4] = a2; break;
    case 2: c[1] = b, c[2] = a, c[3] = a2, c[4] = b2; break;
    case 3: c[1] = a, c[2] = a2, c[3] = b2, c[4] = b; break;
    default: c[1] = a2, c[2] = a, c[3] = b, c[4] = b2; break;
  }
}

// One run of the command. Set_Node_copy_r fills the values read from the items, then one of the
// two forms sets the row, the angles and the numbering; target_of, fits, place_rows and
// make_elements rely on both having happened.
struct ArcCopy {
  ArcCopy(State& s, std::int32_t line) : st(s), i(line) {}
  State& st;
  std::int32_t i;

  // The line's values.
  std::int32_t ngen = 0, kizami = 0, code = 0, increment = 0, first_row = 1, first_element_row = 1;
  // Only the size of R serves as radius; its sign matters in range_form alone. ratio 1 means
  // evenly spaced rows.
  double R = 0, add = 0, ratio = 1;
  bool automatic = false;
  std::vector<Source> row;  // in order; positions l = 1..row.size()
  // TH3 is the middle angle the arc is built around, naka the position in the row that belongs to
  // it (a half when the count is even), A the signed extra opening, sgn the way round for angle
  // steps.
  double TH1 = 0, TH2 = 0, TH3 = 0, naka = 1, A = 0, sgn = 1;
  std::int32_t result1 = 0, result2 = 0;
  std::string head;

  void say(const std::string& en, const std::string& ja) { script::say(st, i, en, ja); }

  // With idx 0 the entry is a gap: it keeps its position and number in the row but has no place.
  Source source_of(std::int32_t idx, std::int32_t base) {
    Source s;
    s.index = idx;
    s.base = base;
    if (idx != 0) {
      const double* p = st.model.node_xyz[std::size_t(idx)];
      s.xyz = {0, p[1], p[2], p[3]};
      const Polar q = polar_of(st, s.xyz);
      s.r = q.r, s.th = q.th, s.z = q.z;
    }
    return s;
  }

  // One node within 45 degrees of -180 is enough, for instance at -170: the row may then go on
  // past +180, and its angles have to pass through continuous_theta before they can be compared.
  double dami_of() const {
    for (const Source& s : row)
      if (s.index != 0 && std::fabs(s.th + 180.0) < 45.0) return 180.0;
    return 0.0;
  }

  // Snapping of the middle angle onto an end angle, direction and extra opening angle.
  void settle_angles(int dir) {
    const double tau = 0.1 * st.mesh.sel.sel_tolerance;
    const double n = double(row.size());
    // With the middle angle on an end, naka becomes that end's position, so target_of gives the
    // end node no extra opening.
    if (near_angle(TH3, TH1, tau)) TH3 = TH1, naka = 1;
    if (near_angle(TH3, TH2, tau)) TH3 = TH2, naka = n;
    A = add * dir;
    // target_of adds +A at the first position and -A at the last when naka is in the middle. Here
    // the first node has the smaller angle, so the sign is turned to let a positive add move the
    // ends apart.
    if (TH2 > TH1 && dir == 1 && TH1 > -90.0 && TH1 < 0.0) A = -add;
    if (TH1 > TH2 && dir == -1 && TH1 > 0.0 && TH1 < 90.0) A = add;
    if (A == 0.0) A = 0.0;  // no opening is reported as 0, never -0
    // Takes the shorter way round: from -170 to 170 the difference is 340, above 180, so the angle
    // steps run downwards through -180.
    if (TH2 > TH1) sgn = TH2 - TH1 > 180.0 ? -1 : 1;
    if (TH1 > TH2) sgn = TH1 - TH2 > 180.0 ? 1 : -1;
  }

  bool selection_form() {
    // 1. Order keyword.
    const std::string w4 = lower_item(st, 4);
    int axis = 0, dir = 1;
    bool keyword = false;
    for (const OrderWord& o : kOrderWords)
      if (w4 == o.word) axis = o.axis, dir = o.dir, keyword = true;

    // 2. Angle extent over the selection.
    auto& m = st.model;
    // This first list is in index order and serves the angle extent alone; it is cleared and
    // rebuilt in the keyword's order below.
    for (std::int32_t k = 1; k <= m.node_count; ++k)
      if (m.node_flag[std::size_t(k)][2] != 0) row.push_back(source_of(k, 0));
    const double dami = dami_of();
    bool first = true;
    for (const Source& s : row) {
      const double t = continuous_theta(s.th, dami);
      TH1 = first ? t : std::min(TH1, t);
      TH2 = first ? t : std::max(TH2, t);
      first = false;
    }

    // 3. The row in the keyword's order.
    std::vector<std::int32_t> order;
    const bool gathered = gather_selection(st, i, axis * dir, order);
    const std::int32_t n = std::int32_t(order.size());

    // 4. Numbering.
    const std::int32_t top = script::Nodemax(st);
    // With highest number 100, 5 nodes and 3 rows, the rows get 101 to 105, 106 to 110 and 111 to
    // 115; result1 is 100 + 2 * 5 + 1 = 111, the first number of the last row. The sum is formed
    // in 64 bits and capped so that it cannot wrap.
    if (automatic) {
      increment = n;
      result1 = std::int32_t(std::min<std::int64_t>(std::int64_t(top) + std::int64_t(ngen - 1) * n + 1, INT32_MAX));
    }
    row.clear();
    for (std::int32_t l = 1; l <= n; ++l) {
      const std::int32_t idx = order[std::size_t(l - 1)];
      row.push_back(source_of(idx, automatic ? top + l : m.node_num[std::size_t(idx)]));
    }

    // 5.
    if (!gathered) return false;
    if (!keyword) {
      say("ERROR ERROR sellected Nodes numbers are not good for constructing elements",
          "エラー　選択点の、節点番号並びが不規則で、要素を作成できません　　入力④を設定するか、他の方法で作成願います");
      return false;
    }

    // 6. Middle angle.
    if (!item(st, 5).empty()) {
      TH3 = script::Buf_To_Float(st, i, item(st, 5));
      if (st.script_error) return false;
    } else {
      // From -130 to 130 the extent is 260, so TH2 becomes -230 and the middle -180; without this
      // it would be 0, on the far side of the row.
      if (TH2 - TH1 > 240.0) TH2 -= 360.0;
      TH3 = (TH1 + TH2) / 2.0;
    }

    // 7.-10.
    naka = (n + 1) / 2.0;
    // The extent has done its work. From here TH1 and TH2 are the plain angles of the first and
    // last node in order, from which settle_angles takes the direction.
    if (n >= 1) TH1 = row.front().th, TH2 = row.back().th;
    settle_angles(dir);
    head = "選択点の幅そのまま、円弧コピー　　コピー先のＲ=" + num(std::fabs(R)) + " TH1=" + num(TH1) + " TH2=" + num(TH2) +
           " TH3=" + num(TH3) + " naka=" + num(naka);
    if (!automatic && n >= 1)
      result1 = std::int32_t(std::clamp<std::int64_t>(std::int64_t(row.front().base) + std::int64_t(ngen - 1) * increment,
                                                      INT32_MIN, INT32_MAX));
    // Row 1 is written too: under automatic numbers as a copy, otherwise onto the nodes' own
    // numbers at their own places.
    first_row = 1;
    return true;
  }

  bool range_form() {
    // 1. The range.
    const std::int32_t j = script::Buf_to_Int(st, i, item(st, 3));
    // An empty last number means the single node j.
    const std::int32_t mm = item(st, 4).empty() ? j : script::Buf_to_Int(st, i, item(st, 4));
    std::int32_t step = item(st, 5).empty() ? 1 : script::Buf_to_Int(st, i, item(st, 5));
    if (step == 0) step = 1;
    // The step runs from the first number towards the last.
    step = (mm >= j ? 1 : -1) * std::abs(step);
    // 10 to 21 by 5 gives 11 / 5 + 1 = 3 numbers: 10, 15 and 20. The difference is taken in 64
    // bits because two 32-bit numbers can lie further apart than 32 bits hold.
    const std::int64_t count = std::llabs(std::int64_t(mm) - j) / std::llabs(std::int64_t(step)) + 1;
    if (count >= st.app.node_num_max) {  // more numbers than a node can bear
      say_node_number_exceeded(st, i);
      return false;
    }

    // 2. Numbering.
    const std::int32_t top = script::Nodemax(st);
    std::string th3_text;
    if (automatic) {
      increment = std::int32_t(count);
      result1 = std::int32_t(std::min<std::int64_t>(std::int64_t(top) + std::int64_t(ngen - 1) * count + 1, INT32_MAX));
      first_row = 1;
      // Item 5 is the step in this form, so a middle angle can only follow the word auto directly:
      // auto90 gives 90.
      if (item(st, 2).size() >= 5) th3_text = item(st, 2).substr(4);
    } else {
      result1 = std::int32_t(std::clamp<std::int64_t>(std::int64_t(j) + std::int64_t(ngen - 1) * increment, INT32_MIN,
                                                      INT32_MAX));
      // Row 1 is the source itself and already stands, so writing starts at row 2.
      first_row = 2;
    }
    // 3.
    if (st.script_error || st.forms.form1_busy.Edit11.visible) return false;

    for (std::int64_t k = 1; k <= count; ++k) {
      const std::int64_t number = std::int64_t(j) + (k - 1) * step;
      // Numbers outside 1 to node_num_max are not looked up; they become gaps like the numbers
      // that no node bears.
      const std::int32_t idx = number >= 1 && number <= st.app.node_num_max ? core::node_index_of(st, std::int32_t(number)) : 0;
      const std::int64_t base = automatic ? std::int64_t(top) + k : number;
      row.push_back(source_of(idx, std::int32_t(std::clamp<std::int64_t>(base, INT32_MIN, INT32_MAX))));
    }
    // The pointers into row stay valid because nothing is added to it from here on.
    const Source* front = nullptr;
    const Source* back = nullptr;
    for (const Source& s : row)
      if (s.index != 0) {
        if (front == nullptr) front = &s;
        back = &s;
      }
    if (front == nullptr) {
      say("Error Error Node " + txt(j) + " does not exist. If 5th is blunk then skip",
          "エラー　節点 " + txt(j) + " が　存在しません　　入力⑤がブランクの時　節点が存在しない場合の処理を飛ばします");
      return false;
    }

    // 4.-5. Middle angle.
    const double dami = dami_of();
    TH1 = continuous_theta(front->th, dami);
    TH2 = continuous_theta(back->th, dami);
    if (!th3_text.empty()) {
      TH3 = script::Buf_To_Float(st, i, th3_text);
      if (st.script_error) return false;
    } else {
      if (TH2 - TH1 > 240.0) TH2 -= 360.0;
      // A range may run either way round, so whichever end has the larger angle is brought down by
      // a turn.
      if (TH1 - TH2 > 240.0) TH1 -= 360.0;
      TH3 = (TH1 + TH2) / 2.0;
    }

    // 6.-8.
    naka = (double(count) + 1) / 2.0;
    TH1 = front->th, TH2 = back->th;
    settle_angles(1);
    head = "節点" + txt(j) + "～" + txt(mm) + "を、幅そのままで、円弧コピー　　コピー先のＲ=" + num(std::fabs(R)) + " TH1=" +
           num(TH1) + " TH2=" + num(TH2) + " TH3=" + num(TH3) + " naka=" + num(naka) + " dami=" + num(sgn) +
           " kizami=" + txt(kizami);

    // Elements: a radius not above 0 starts them one row further, between rows that exist.
    first_element_row = (R <= 0 && !automatic) ? 2 : 1;
    return true;
  }

  // The arc point of the node at position l; false (reported) when it has none.
  bool target_of(const Source& s, std::int32_t l, Point& out, double& phi) {
    const double n = double(row.size());
    const double aR = std::fabs(R);
    if (std::abs(kizami) > 1) {
      // With kizami 12 and 5 nodes the step is 30 degrees and naka 3, so the angles from TH3 are
      // -60, -30, 0, 30 and 60 for sgn 1. The source angles play no part apart from the middle.
      phi = (l - naka) * 360.0 / kizami * sgn;
    } else {
      // w is the node's distance sideways from the TH3 direction, which the copy keeps. A node at
      // r 20, 30 degrees off, has w 10; on R 40 that is asin(0.25), about 14.5 degrees.
      const double w = s.r * std::sin((s.th - TH3) * kDeg);
      // The slack lets a width equal to the radius pass despite rounding; the clamp below then
      // keeps asin within its domain.
      if (std::fabs(w) > aR * (1.0 + 1e-12)) {
        say("ERROR ERROR Width of the nodes " + num(std::fabs(w)) + " exceeds R=" + num(aR) + "  Node " +
                txt(st.model.node_num[std::size_t(s.index)]),
            "エラー　選択点の幅 " + num(std::fabs(w)) + " が半径Ｒ=" + num(aR) + " を超えています  節点" +
                txt(st.model.node_num[std::size_t(s.index)]));
        return false;
      }
      phi = std::asin(std::clamp(w / aR, -1.0, 1.0)) / kDeg;
      // For 5 nodes with naka 3 and A 10 this adds 10, 5, 0, -5 and -10 degrees along the row.
      if (n > 1) phi += A * 2.0 * (naka - l) / (n - 1);  // a single node gets no opening
    }
    const core::Point3 g = script::Define_xyz(st, aR, TH3 + phi, s.z);
    out = {0, g[0], g[1], g[2]};
    return true;
  }

  // Formed in 64 bits so that fits can refuse a number too large for 32 bits; place_rows and
  // make_elements narrow it only after that test.
  std::int64_t number_of(const Source& s, std::int32_t c) const {
    return std::int64_t(s.base) + std::int64_t(c - 1) * increment;
  }

  // Numbers and rows against the capacity before anything is written.
  bool fits() {
    auto& m = st.model;
    std::vector<std::int32_t> fresh;
    for (const Source& s : row) {
      if (s.index == 0) continue;
      for (std::int32_t c = first_row; c <= ngen; ++c) {
        const std::int64_t number = number_of(s, c);
        if (number >= st.app.node_num_max) {
          say_node_number_exceeded(st, i);
          return false;
        }
        if (number < 1) {
          say_node_number_refused(st, i);
          return false;
        }
        // Existing numbers are overwritten and take no new room, so only unknown ones are
        // gathered.
        if (core::node_index_of(st, std::int32_t(number)) == 0) fresh.push_back(std::int32_t(number));
      }
    }
    // Rows may share numbers. Nodes 1 to 3 with increment 1 and 3 rows give 2, 3, 4 and 3, 4, 5;
    // if 4 and 5 are new, the list 4, 4, 5 counts as 2 nodes.
    std::sort(fresh.begin(), fresh.end());
    const std::int64_t added = std::unique(fresh.begin(), fresh.end()) - fresh.begin();
    if (added > std::int64_t(st.app.node_ele_max) - 100 - m.node_count) {
      say_node_count_exceeded(st, i);
      return false;
    }
    if (ratio != 1.0 && std::size_t(ngen) >= m.node_xyz.rows()) {  // graded rows use work rows 1..ngen-1
      say_node_count_exceeded(st, i);
      return false;
    }
    // Mirrors the loops of make_elements: segments times the rows from first_element_row to ngen -
    // 1. A change to those loops has to be made here too.
    if (code >= 1 && code <= 4 && std::int64_t(element_segments()) * std::max(0, ngen - first_element_row) >
                                      std::int64_t(st.app.node_ele_max) - 100 - m.elem_count) {
      say("Error Error Total number of elements exceed limitation ",
          "エラー　要素数が" + txt(st.app.node_ele_max) + "を超えています。");
      return false;
    }
    return true;
  }

  // Neighbouring positions whose source nodes both exist: each gives one element a row.
  std::int32_t element_segments() const {
    std::int32_t segments = 0;
    for (std::size_t k = 0; k + 1 < row.size(); ++k)
      if (row[k].index != 0 && row[k + 1].index != 0) ++segments;
    return segments;
  }

  // Writes the rows of one source node, with the places in between on the straight line from
  // source to target. Call it only after fits has passed, since number and room are not tested
  // again.
  void place_rows(const Source& s, const Point& target) {
    auto& m = st.model;
    // The graded places go into slots 4 to 6 of the node table's first rows, apart from the
    // coordinates in slots 1 to 3. They are refilled for each source node and read back below at
    // row c - 1.
    if (ratio != 1.0)
      for (int a = 1; a <= 3; ++a)
        Fill_Node_Fill_KX(st, a, ngen - 2, s.xyz[std::size_t(a)], target[std::size_t(a)], ratio);
    for (std::int32_t c = first_row; c <= ngen; ++c) {
      Point p{};
      // ngen is at least 2 by the test in Set_Node_copy_r, so the divisor is not 0. With 5 rows g
      // is 0, 0.25, 0.5, 0.75 and 1.
      const double g = double(c - 1) / double(ngen - 1);
      for (int a = 1; a <= 3; ++a) {
        if (c == 1)
          p[std::size_t(a)] = s.xyz[std::size_t(a)];
        else if (ratio != 1.0)
          p[std::size_t(a)] = m.node_xyz[std::size_t(c - 1)][a + 3];
        else
          p[std::size_t(a)] = (1.0 - g) * s.xyz[std::size_t(a)] + g * target[std::size_t(a)];
      }
      const std::int32_t number = std::int32_t(number_of(s, c));
      const core::NodeStoreResult r = core::node_store(st, number, p);
      // Only newly made nodes are taken out of the selection; a node that existed keeps its flag.
      if (r.index != 0 && !r.existed) m.node_flag[std::size_t(r.index)][2] = 0;
      // Overwritten at each step, so it ends as the last row's number for the last source node
      // that exists.
      result2 = number;
    }
  }

  void make_elements() {
    auto& m = st.model;
    for (std::int32_t q = first_element_row; q <= ngen - 1; ++q) {
      for (std::size_t k = 0; k + 1 < row.size(); ++k) {
        if (row[k].index == 0 || row[k + 1].index == 0) continue;
        // These are node numbers, not indices, so adding the increment leads straight to the same
        // node in the next row.
        const std::int32_t a = std::int32_t(number_of(row[k], q)), b = std::int32_t(number_of(row[k + 1], q));
        const std::int32_t e = ++m.elem_count;
        std::int32_t* conn = m.elem_conn[std::size_t(e)];
        // The kind code is the classification's: left 0 here, a later shell-to-solid copy in place
        // is not mistaken for a shell.
        std::fill(conn, conn + m.elem_conn.width, 0);
        quad_corners(code, a, b, a + increment, b + increment, conn);
        std::int32_t* attr = m.elem_attr[std::size_t(e)];
        attr[0] = 0;
        for (int k2 = 1; k2 <= 3; ++k2) attr[k2] = st.mesh.elem_pro_current[std::size_t(k2)];
      }
    }
  }

  // Hands result 1 (item 10) and result 2 (item 11) to the script variables named there.
  std::string hand_results() {
    std::string text;
    for (int k = 1; k <= 2; ++k) {
      const std::string name = item(st, k == 1 ? 10 : 11);
      if (name.empty()) continue;
      const std::int32_t value = k == 1 ? result1 : result2;
      // Items 1 and 2 of the line are lost here, so the row count and the numbering must already
      // have been taken from them.
      item(st, 1) = name;
      item(st, 2) = txt(value);
      set_node_string(st, i, value, 5, name);
      script::Set_hensuu(st, -i);
      text += st.english_ui ? "  Temporary-" + txt(k) + " " + name + "=" + txt(value)
                            : "  変数-" + txt(k) + " " + name + "=" + txt(value);
    }
    return text;
  }
};

}  // namespace

void Set_Node_copy_r(State& st, std::int32_t i) {
  ArcCopy c{st, i};
  // 1. Angle steps or extra opening angle.
  const std::string w7 = lower_item(st, 7), w8 = lower_item(st, 8);
  // j in item 7 leaves both values at 0, which copies the row with its width and no extra opening.
  if (w7 != "j") {
    if (w8 == "jw")
      c.kizami = script::Buf_to_Int(st, i, item(st, 7));
    else
      c.add = script::Buf_To_Float(st, i, item(st, 7));
  }
  // 2.
  if (st.script_error || st.forms.form1_busy.Edit11.visible) return;
  // 3.
  if (std::lround(st.mesh.coord_sys[0]) != 11) {
    c.say("ERROR ERROR please set to  cylind coordinate.  ", "エラー　円筒系に設定されていません");
    return;
  }
  // 4.
  c.ngen = script::Buf_to_Int(st, i, item(st, 1));
  c.R = script::Buf_To_Float(st, i, item(st, 6));
  if (st.script_error) return;
  if (std::fabs(c.R) < st.mesh.sel.sel_tolerance) {
    c.say("ERROR ERROR R is not deined. ", "エラー　半径Ｒを設定願います");
    return;
  }
  // A copy needs the source row and the arc row: with one row the spacing has no steps.
  if (c.ngen < 2) {
    c.say("ERROR ERROR number of rows (item 1) must be 2 or more  Now=" + txt(c.ngen),
          "エラー　コピー数（入力①）は２以上を設定して下さい　現在=" + txt(c.ngen));
    return;
  }
  // More rows than the node table has rows cannot be made.
  if (c.ngen > st.app.node_ele_max) {
    say_node_count_exceeded(st, i);
    return;
  }
  // range_form and fits look nodes up by number, so the lookup is brought up to date before either
  // runs.
  core::node_lookup_rebuild(st);
  // 5.
  if (c.ngen > 2 && !item(st, 9).empty()) c.ratio = script::Buf_To_Float(st, i, item(st, 9));
  if (c.ratio == 0.0) c.ratio = 1.0;
  if (!item(st, 12).empty()) c.code = script::Buf_to_Int(st, i, item(st, 12));

  c.automatic = lower_item(st, 2).starts_with("auto");
  if (!c.automatic) c.increment = script::Buf_to_Int(st, i, item(st, 2));
  if (st.script_error) return;

  const bool selection = lower_item(st, 3) == "sall";
  if (!(selection ? c.selection_form() : c.range_form())) return;

  // Angle steps that pass a full turn would put two nodes of the row on one place.
  const std::int64_t n = std::int64_t(c.row.size());
  // With 12 steps, 12 nodes still fit; a 13th would stand 360 degrees from the first.
  if (std::abs(c.kizami) > 1 && n > std::abs(c.kizami)) {
    c.say("ERROR ERROR " + txt(n) + " nodes do not fit " + txt(std::abs(c.kizami)) + " angle steps of a full turn",
          "エラー　" + txt(n) + "点は、一周の分割数 " + txt(std::abs(c.kizami)) + " に収まりません（入力⑦）");
    return;
  }

  // Every arc point and the capacity before anything is written.
  std::vector<Point> targets(c.row.size());
  double first_phi = 0.0;
  bool first_found = false;
  for (std::size_t l = 0; l < c.row.size(); ++l) {
    if (c.row[l].index == 0) continue;
    double phi = 0.0;
    if (!c.target_of(c.row[l], std::int32_t(l + 1), targets[l], phi)) return;
    // Only position 1 counts, so the summary leaves out kakud when that number is a gap.
    if (!first_found && l == 0) first_phi = phi, first_found = true;
  }
  if (!c.fits()) return;
  if (!selection && first_found) c.head += " kakud=" + num(c.TH3 + first_phi);

  // The rows, then the elements between them.
  for (std::size_t l = 0; l < c.row.size(); ++l)
    if (c.row[l].index != 0) c.place_rows(c.row[l], targets[l]);
  if (c.code >= 1 && c.code <= 4) c.make_elements();

  // Results and summary.
  std::string vars;
  // n is 0 only for an empty selection: then no node is written and no variable is set, but the
  // summary still appears.
  if (c.element_segments() > 0 || n > 0) vars = c.hand_results();
  script::Write_Message(st, i, c.head + " 追加開き角度=" + num(c.A) + " " + vars);
}

}  // namespace mesh
