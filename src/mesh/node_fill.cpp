#include "mesh/node_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/node_table.h"
#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_copy_support.h"
#include "mesh/node_define.h"
#include "mesh/node_numbers.h"
#include "mesh/node_ranges.h"
#include "mesh/node_row_fill.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "script/script_state.h"

namespace mesh {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string num(double v) { return core::float_to_str(v); }
std::string num(std::int64_t v) { return std::to_string(v); }

// Index of node number n, 0 for a number outside the valid range or not in use.
std::int32_t index_of(State& st, std::int64_t n) {
  return n >= 1 && n < st.app.node_num_max ? core::node_index_of(st, std::int32_t(n)) : 0;
}

bool in_use(PlannedNumbers& planned, std::int64_t n) { return n >= 1 && n <= INT32_MAX && planned.in_use(std::int32_t(n)); }

// The values of one node fill line that its steps and messages share.
struct FillLine {
  std::int64_t N1 = 0, N2 = 0, nfil = 0, first = 0, step = 0, rep = 1, add = 0;
  double rb = 1.0;
  bool tolerant = false;  // a negative count: repetitions with a missing end are skipped
  int T = 0;              // fill system: 0 global, 11 cylindrical
  std::int32_t element_code = 0;  // 1..4: quadrilaterals between the rows of the repetitions

  std::int64_t a(std::int64_t j) const { return N1 + (j - 1) * add; }
  std::int64_t b(std::int64_t j) const { return N2 + (j - 1) * add; }
  std::int64_t number(std::int64_t j, std::int64_t k) const { return first + (j - 1) * add + (k - 1) * step; }
};

void say_summary(State& st, std::int32_t i, const FillLine& f, const std::string& label) {
  script::say(st, i,
              "Generate nodes by filling  ( Node" + num(f.N1) + "->" + num(f.N2) + "  Number of node " + num(f.nfil) +
                  " 1st Node num.=" + num(f.first) + " addition=" + num(f.step) + " ratio=" + num(f.rb) +
                  "　Iteration=" + num(f.rep) + "　add=" + num(f.add) + ")" + label,
              "補間元節点=" + num(f.N1) + "～" + num(f.N2) + " 補間数=" + num(f.nfil) + " 補間先節点=" + num(f.first) +
                  " 増分=" + num(f.step) + " 間隔比=" + num(f.rb) + " 繰返数=" + num(f.rep) + " 増分=" + num(f.add) + ")" +
                  label);
}

void say_end_missing(State& st, std::int32_t i, std::int64_t j, std::int64_t a, std::int64_t b) {
  script::say(st, i,
              "Error　Node " + num(a) + "or Node " + num(b) + " does not set yet." +
                  (j >= 2 ? " Setting 3rd input to minus value (Number of Fill Node) may become avoiding errors." : ""),
              "エラー　節点 " + num(a) + "又は 節点 " + num(b) + " が　設定されていません。" +
                  (j >= 2 ? "【3番目の補間数を、負で設定すると、解消となります】" : ""));
}

// True (with the message) when the ends of a repetition lie at one place.
bool ends_coincide(State& st, std::int32_t i, std::int32_t ka, std::int32_t kb) {
  const double* A = st.model.node_xyz[std::size_t(ka)];
  const double* B = st.model.node_xyz[std::size_t(kb)];
  if (std::fabs(A[1] - B[1]) + std::fabs(A[2] - B[2]) + std::fabs(A[3] - B[3]) != 0.0) return false;
  script::say(st, i, "ERROR ERROR location of 1st node and 2nd node are same",
              "エラー　最初と最後の節点の座標値が同じです。３番目の補間数を負に設定でエラー回避できます" + num(A[1]) + " " +
                  num(B[1]) + "  " + num(A[2]) + " " + num(B[2]) + "  " + num(A[3]) + " " + num(B[3]));
  return true;
}

// The end angles of a cylindrical fill: B's angle becomes the angle the fill turns to.
void prepare_angles(const State& st, std::array<double, 4>& A, std::array<double, 4>& B) {
  const double tol = st.mesh.sel.sel_tolerance;
  if (st.mesh.hokan_short == 0) {
    // Turn in the direction of increasing angle; equal angles make a full turn unless the ends
    // differ in radius or height, which makes a straight line at that angle.
    const double delta = B[2] - A[2];
    double turned = B[2];
    if (delta < 1e-10) turned += 360.0;
    if (std::fabs(delta) < 1e-5 && (std::fabs(B[3] - A[3]) > tol || std::fabs(B[1] - A[1]) > tol)) turned = A[2];
    B[2] = turned;
  } else if (A[2] - B[2] > 180.0) {
    A[2] -= 360.0;
  } else if (B[2] - A[2] > 180.0) {
    B[2] -= 360.0;
  }
}

// Checks every repetition before anything is placed: ends in use (counting the numbers that
// earlier repetitions will make), ends apart, fill numbers in range, room for the new nodes and,
// with elements, their corners and room. False after its message. present[j] tells which
// repetitions are filled (kept only for elements; a repetition whose ends pass the largest
// node number is never filled, so it stays within that many).
bool plan_fill(State& st, std::int32_t i, const FillLine& f, const std::string& label, std::vector<char>& present) {
  PlannedNumbers planned(st);
  const std::int64_t reach = f.element_code != 0 ? std::min<std::int64_t>(f.rep, std::int64_t(st.app.node_num_max) + 1) : 0;
  present.assign(std::size_t(reach) + 1, 0);
  for (std::int64_t j = 1; j <= f.rep; ++j) {
    const std::int64_t a = f.a(j), b = f.b(j);
    const bool ends = in_use(planned, a) && in_use(planned, b);
    if (!ends && f.tolerant) continue;
    if (j <= reach) present[std::size_t(j)] = 1;
    if (!ends) {
      say_end_missing(st, i, j, a, b);
      return false;
    }
    const std::int32_t ka = index_of(st, a), kb = index_of(st, b);
    if (!f.tolerant && ka > 0 && kb > 0 && ends_coincide(st, i, ka, kb)) return false;
    for (std::int64_t k = 1; k <= f.nfil; ++k) {
      const std::int64_t m = f.number(j, k);
      if (m >= st.app.node_num_max || m < 1) {
        say_summary(st, i, f, label);
        say_fill_number_refused(st, i);
        return false;
      }
      planned.plan(std::int32_t(m));
    }
  }
  if (!node_room_for(st, planned.fresh()) || std::size_t(f.nfil + 1) >= st.model.node_xyz.rows()) {
    say_fill_capacity(st, i);
    return false;
  }
  if (f.element_code == 0) return true;
  // The elements join the rows of neighbouring filled repetitions; every corner must be a node
  // once the fill is done.
  for (std::int64_t j = 1; j < reach; ++j) {
    if (!present[std::size_t(j)] || !present[std::size_t(j + 1)]) continue;
    for (std::int64_t m = 0; m <= f.nfil + 1; ++m)
      for (std::int64_t n : {f.a(j) + m * f.step, f.a(j + 1) + m * f.step}) {
        if (in_use(planned, n)) continue;
        script::say(st, i, "Error Error node " + num(n) + " of the elements between the rows does not exist.",
                    "エラー　行間の要素の節点 " + num(n) + " が、存在しません");
        return false;
      }
  }
  return elem_room(st, i, masked_elem_count(present, std::int32_t(f.nfil + 2), f.element_code));
}

// The items of a fill line beyond FillLine: the numbering of items 4 and 5 and the element code.
struct FillItems {
  bool numbered = false;  // items 4 and 5 give the numbering
  std::int64_t given_first = 0, given_step = 0;
  std::int32_t element_code = 0;
};

// 2.-4. Reads the items; false after an error message or a failed evaluation.
bool read_fill(State& st, std::int32_t i, FillLine& f, FillItems& it) {
  const bool error_before = st.script_error;
  f.rep = item(st, 7).empty() ? 1 : script::Buf_to_Int(st, i, item(st, 7));
  f.add = script::Buf_to_Int(st, i, item(st, 8));
  if (f.add == 0) f.rep = 1;
  if (script::lower_ascii(item(st, 9)) == "j") f.T = script::Roundoff(st.mesh.coord_sys[0]);
  if (f.T == 12) {
    script::say(st, i, "ERROR ERROR Polar coordinate System is not acceptable.",
                "エラー　球座標の対称コピーはサポートされておりません。円筒座標で実施願います。");
    return false;
  }
  f.N1 = script::Buf_to_Int(st, i, item(st, 1));
  f.N2 = script::Buf_to_Int(st, i, item(st, 2));
  const std::string& count_text = item(st, 3);
  if (count_text.empty()) {
    f.nfil = std::llabs(f.N2 - f.N1) - 1;
  } else if (count_text == "-" || count_text == "-0") {
    f.nfil = std::llabs(std::llabs(f.N2) - std::llabs(f.N1)) - 1;
    f.tolerant = true;
  } else {
    const std::int64_t v = script::Buf_to_Int(st, i, count_text);
    f.tolerant = v < 0;
    f.nfil = std::llabs(v);
  }
  f.rb = item(st, 6).empty() ? 1.0 : script::Buf_To_Float(st, i, item(st, 6));
  it.numbered = !item(st, 4).empty() || !item(st, 5).empty();
  it.given_first = script::Buf_to_Int(st, i, item(st, 4));
  it.given_step = script::Buf_to_Int(st, i, item(st, 5));
  it.element_code = script::Buf_to_Int(st, i, item(st, 12));
  if (!error_before && st.script_error) return false;
  if (f.rb == 0.0) {
    script::say(st, i, "ERROR ERROR  Value of the  6th Input  0 is not acceptable",
                "エラー　間隔比率は、０以上の値でないといけません。");
    return false;
  }
  return true;
}

// 5.-8. The numbering of the filled nodes and its refusals. False when the line ends here: with
// nothing to fill, after an error message, or after the row fill of two negative ends ran.
bool number_fill(State& st, std::int32_t i, FillLine& f, const FillItems& it) {
  // 5. Nothing to fill.
  if (f.N1 == f.N2 || f.nfil <= 0 || f.rep <= 0) {
    if (f.rep <= 0)
      script::say(st, i, "Number of Times =" + num(f.rep) + ".  Skip fill process.",
                  " 入力⑦ 繰返数=" + num(f.rep) + "　処理を実施しません");
    else
      script::say(st, i,
                  "Skip processing node fill.　Because 1st node number=" + num(f.N1) + " and 2nd node number" + num(f.N2) +
                      "  Num. of generating node is " + num(f.nfil) + ".",
                  "節点補間　　節点番号　" + num(f.N1) + " ～ " + num(f.N2) + " 補間節点数= " + num(f.nfil) + "（未処理で継続）");
    return false;
  }

  // 6. Numbering: equally spaced numbers strictly between the ends unless items 4 and 5 say.
  if (!it.numbered) {
    if (std::llabs(f.N2 - f.N1) % (f.nfil + 1) != 0) {
      script::say(st, i,
                  "ERROR ERROR " + num(f.N1) + "-->" + num(f.N2) + " number of node filling=" + num(f.nfil) +
                      "  cannot be divided by 5th input.",
                  "エラー　" + num(f.N1) + " ～ " + num(f.N2) + " 補間数 " + num(f.nfil) + "      ５番目の値（補間数）で割り切れません。");
      return false;
    }
    f.step = (f.N2 - f.N1) / (f.nfil + 1);
    f.first = f.N1 + f.step;
  } else {
    f.first = it.given_first;
    f.step = it.given_step;
  }

  // 7. Two negative ends: the row fill; the node at |N1| always takes `first`.
  if (f.N1 <= -1 && f.N2 <= -1) {
    const std::int64_t last = f.first + (f.nfil + 1) * f.step;
    if (last < INT32_MIN || last > INT32_MAX) {
      say_fill_number_refused(st, i);
      return false;
    }
    if (std::llabs(f.N2) > std::llabs(f.N1))
      Set_Node_Fill_Nsou(st, i, std::int32_t(-f.N1), std::int32_t(-f.N2), std::int32_t(f.nfil), std::int32_t(f.first),
                         std::int32_t(f.step), f.rb);
    else
      Set_Node_Fill_Nsou(st, i, std::int32_t(-f.N2), std::int32_t(-f.N1), std::int32_t(f.nfil), std::int32_t(last),
                         std::int32_t(-f.step), 1.0 / f.rb);
    return false;
  }

  // 8. Refusals of the ends and the numbering.
  if (f.N1 <= 0 || f.N2 <= 0 || f.first <= -1) {
    script::say(st, i,
                "ERROR Value of the 1st Input " + num(f.N1) + " Value of the 2nd Input " + num(f.N2) + " 4th Input " +
                    num(f.first) + " must be Greater than 1",
                "エラー １番目の値" + num(f.N1) + " ２番目の値" + num(f.N2) + " ４番目の値 " + num(f.first) +
                    " は、正の整数でないといけません。");
    return false;
  }
  if (f.nfil >= 2 && f.step == 0) {
    script::say(st, i, "ERROR　ERROR　5rd Input 0 is not aceptable", "エラー　５番目の値が０ですと、処理できません。");
    return false;
  }
  if (it.element_code >= 1 && it.element_code <= 4 && f.rep >= 2 && std::llabs(f.add) >= 1) f.element_code = it.element_code;
  return true;
}

// 10. Places the nodes of every repetition (the plan has checked them); `reached` tells whether
// any repetition had both ends. False after an error message.
bool place_fill(State& st, std::int32_t i, const FillLine& f, bool& reached) {
  const auto& axis = st.mesh.hokan_axis;
  for (std::int64_t j = 1; j <= f.rep; ++j) {
    const std::int64_t a = f.a(j), b = f.b(j);
    const std::int32_t ka = index_of(st, a), kb = index_of(st, b);
    if ((ka == 0 || kb == 0) && f.tolerant) continue;
    if (ka == 0 || kb == 0) {
      say_end_missing(st, i, j, a, b);
      return false;
    }
    if (!f.tolerant && ends_coincide(st, i, ka, kb)) return false;
    reached = true;
    std::array<double, 4> A{0, st.model.node_xyz[std::size_t(ka)][1], st.model.node_xyz[std::size_t(ka)][2],
                            st.model.node_xyz[std::size_t(ka)][3]};
    std::array<double, 4> B{0, st.model.node_xyz[std::size_t(kb)][1], st.model.node_xyz[std::size_t(kb)][2],
                            st.model.node_xyz[std::size_t(kb)][3]};
    if (f.T == 11) {
      const core::Point3 pa = script::local_point(st, A[1], A[2], A[3]);
      A = {0, pa[0], pa[1], pa[2]};
      const core::Point3 pb = script::local_point(st, B[1], B[2], B[3]);
      B = {0, pb[0], pb[1], pb[2]};
      prepare_angles(st, A, B);
    }
    const std::int32_t nfil = std::int32_t(f.nfil);
    for (int kx = 1; kx <= 3; ++kx) Fill_Node_Fill_KX(st, kx, nfil, A[std::size_t(kx)], B[std::size_t(kx)], f.rb);
    for (std::int32_t k = 1; k <= nfil; ++k) {
      const double* s = st.model.node_xyz[std::size_t(k)];
      std::array<double, 4> xyz{0, s[4], s[5], s[6]};
      if (f.T == 11) {
        const core::Point3 g = script::Define_xyz(st, s[4], s[5], s[6]);
        xyz = {0, g[0], g[1], g[2]};
      }
      // An existing node keeps the axes the fill does not write; a new node takes the whole
      // place on the fill.
      const std::int32_t m = std::int32_t(f.number(j, k));
      std::array<bool, 4> kept{};
      if (core::node_index_of(st, m) > 0) kept = {false, axis[1] == 0, axis[2] == 0, axis[3] == 0};
      core::node_store(st, m, xyz, kept);
    }
  }
  return true;
}

}  // namespace

void Set_Node_Fill(State& st, std::int32_t i) {
  // The axis choice lasts for one fill, whatever its outcome.
  struct AxesBack {
    State& st;
    ~AxesBack() { st.mesh.hokan_axis = {0, 1, 1, 1}; }
  } axes_back{st};

  // 1. Pairs of selected nodes.
  if (script::lower_ascii(item(st, 1)) == "sall") return set_node_fill_sall(st, i);

  FillLine f;
  FillItems it;
  if (!read_fill(st, i, f, it) || !number_fill(st, i, f, it)) return;

  // 9.-10. Every repetition checked before the first node is placed, then placed.
  const std::string label = f.T == 11 ? " Cylindrical" : " Global";
  core::node_lookup_refresh(st);
  std::vector<char> present;
  if (!plan_fill(st, i, f, label, present)) return;
  bool reached = false;
  if (!place_fill(st, i, f, reached)) return;

  // 11. Quadrilaterals between the rows of neighbouring repetitions.
  if (f.element_code != 0)
    masked_elements(st, i, present, std::int32_t(f.nfil + 2), std::int32_t(f.step), std::int32_t(f.N1),
                    std::int32_t(f.add), f.element_code);

  // 12. Summary.
  say_summary(st, i, f, reached ? label : "");
}

void set_node_fill_sall(State& st, std::int32_t i) {
  // 1.-2. Offset, count and step.
  const std::string& pair_text = item(st, 2);
  const std::string head = script::lower_ascii(pair_text.substr(0, 5));
  if (head != "sall+" && head != "sall-") {
    script::Write_Message(st, i, "エラー　入力２番目が不適切です");
    return;
  }
  const bool error_before = st.script_error;
  std::int64_t N = script::Buf_to_Int(st, i, pair_text.substr(5));
  std::int64_t nfil = script::Buf_to_Int(st, i, item(st, 3));
  if (!error_before && st.script_error) return;
  if (nfil == 0) nfil = std::llabs(N) - 1;
  if (head == "sall-") N = -N;
  if (N == 0 || nfil < 0) {
    script::say(st, i, "ERROR ERROR  An offset of " + num(N) + " with " + num(nfil) + " nodes between gives no fill.",
                "エラー　入力２番目の増分 " + num(N) + " と補間数 " + num(nfil) + " では補間できません");
    return;
  }
  const std::int64_t step = N / (nfil + 1);

  // 3. The offset must split evenly.
  core::node_lookup_refresh(st);
  if (N % (nfil + 1) != 0) {
    script::Write_Message(st, i, "エラー　入力２番目が　補間数+1で、割切れません");
    return;
  }

  // 4. Pairs, visited over the nodes that exist at the start; checked for room first.
  const std::int32_t count0 = st.model.node_count;
  auto partner_of = [&](std::int32_t k, PlannedNumbers* planned) -> std::int32_t {
    const std::int64_t m = st.model.node_num[std::size_t(k)];
    const std::int64_t p = m + N;
    if (m < 1 || p < 1 || p >= st.app.node_num_max) return 0;
    if (planned) return planned->in_use(std::int32_t(p)) ? std::int32_t(p) : 0;
    return core::node_index_of(st, std::int32_t(p)) > 0 ? std::int32_t(p) : 0;
  };
  {
    PlannedNumbers planned(st);
    for (std::int32_t k = 1; k <= count0; ++k) {
      if (!node_selected(st, k) || partner_of(k, &planned) == 0) continue;
      const std::int64_t m = st.model.node_num[std::size_t(k)];
      for (std::int64_t q = 1; q <= nfil; ++q) planned.plan(std::int32_t(m + q * step));
    }
    if (!node_room_for(st, planned.fresh())) return say_fill_capacity(st, i);
  }
  std::int64_t selected = 0, processed = 0;
  for (std::int32_t k = 1; k <= count0; ++k) {
    if (!node_selected(st, k)) continue;
    ++selected;
    const std::int32_t partner = partner_of(k, nullptr);
    if (partner == 0) continue;
    ++processed;
    const std::int64_t m = st.model.node_num[std::size_t(k)];
    const double* p = st.model.node_xyz[std::size_t(k)];
    const double* q = st.model.node_xyz[std::size_t(core::node_index_of(st, partner))];
    const std::array<double, 3> P{p[1], p[2], p[3]}, Q{q[1], q[2], q[3]};
    for (std::int64_t c = 1; c <= nfil; ++c) {
      const double t = double(c) / double(nfil + 1);
      core::node_store(st, std::int32_t(m + c * step),
                 {0, (1 - t) * P[0] + t * Q[0], (1 - t) * P[1] + t * Q[1], (1 - t) * P[2] + t * Q[2]});
    }
  }

  // 5. Report.
  const std::string fresh = num(std::int64_t(st.model.node_count - count0));
  script::say(st, i,
              "Generate nodes by filling.  Num. of sellected nodes=" + num(selected) + "　Num. of generated Nodes =" + fresh +
                  "　Add=" + num(step) + "  Global",
              "選択点の補間処理を行いました　選択点数=" + num(selected) + " 処理点数=" + num(processed) + "　新規作成点数=" +
                  fresh + "　増分=" + num(step) + "  全体系");
}

void Set_Hokan_Z(State& st, std::int32_t i) {
  const std::int32_t n = script::Buf_to_Int(st, i, item(st, 1));
  if (n < 1 || n > 3) script::Write_Message(st, i, "エラー。項目１番目の値は、１～３で指定して下さい。");
  static constexpr const char* kAxisText[4] = {"", "Ｘ，", "Ｙ，", "Ｚ，"};
  auto& axis = st.mesh.hokan_axis;
  axis = {0, 0, 0, 0};
  if (n >= 1 && n <= 3) axis[std::size_t(n)] = 1;
  script::Write_Message(st, i,
                        std::string("座標系") + kAxisText[n >= 1 && n <= 3 ? n : 0] +
                            "を補間します。　補間を一度実行すると取り消されます。");
}

void Define_short(State& st, std::int32_t i) {
  const std::uint8_t before = st.mesh.hokan_short;
  const std::string previous = before == 1 ? "最短補間（以前の設定）" : "右ねじ回転方向（以前の設定）";
  const bool shorter = script::Buf_to_Int(st, i, item(st, 1)) == 1;
  st.mesh.hokan_short = shorter ? 1 : 0;
  const std::string mode = shorter ? "円筒座標における節点補間を、最短で実施します"
                                   : "円筒座標における節点補間を、（右ねじ）回転方向に、実施します";
  const bool changed = st.mesh.hokan_short != before;
  script::say(st, i, mode + previous + (changed ? "　Changed" : "　No Change"),
              mode + previous + (changed ? "　変化あり" : "　変化なし"));
}

}  // namespace mesh
