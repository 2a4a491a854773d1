#include "mesh/node_copy.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_copy_common.h"
#include "mesh/node_arc_copy.h"
#include "mesh/node_copy_support.h"
#include "mesh/node_define.h"
#include "mesh/node_ranges.h"
#include "script/command_vars.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/not_available.h"
#include "script/queries.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "core/node_table.h"
#include "core/selection_state.h"

namespace mesh {

using copy::item;
using copy::Rule;
using copy::Triple;

namespace {

constexpr std::int32_t kUndefinedInt = -123456789;

std::string lower(const State& st, int k) { return script::lower_ascii(item(st, k)); }
std::string str(std::int64_t n) { return std::to_string(n); }

// The source range checks shared by the range copies: the step's sign and divisibility.
bool range_ok(State& st, std::int32_t i, std::int32_t nA, std::int32_t nB, std::int32_t step, bool quad_ja_wording) {
  const std::string s = str(step);
  if (step >= 1 && nA > nB) {
    script::say(st, i, "Error Error value of the 3rd input must be smaller than 4th input. because step(5th input) is plus",
                quad_ja_wording ? "エラー　ステップ値が正(" + s + ") のため、３番目の値＜＝４番目の値　でないといけません。"
                                : "エラー　ステップ値が正(" + s + ") のため、入力３番目＜＝入力４番目　でないといけません。");
    return false;
  }
  if (step <= -1 && nA < nB) {
    script::say(st, i, "Error Error value of the 4th input must be smaller than 3rd input. because step(5th input) is minus",
                quad_ja_wording ? "エラー　ステップ値が負(" + s + ") のため、４番目の値＜＝３番目の値　でないといけません。"
                                : "エラー　ステップ値が負(" + s + ") のため、入力４番目＜＝入力３番目　でないといけません。");
    return false;
  }
  if ((std::llabs(std::int64_t(nB) - nA)) % std::llabs(std::int64_t(step)) != 0) {
    script::say(st, i, "Error Error value of the 5th input is wrong.  cannot be divided by step",
                "エラー　５番目の値に問題があります。割り切れません");
    return false;
  }
  return true;
}

void say_no_source(State& st, std::int32_t i, std::int32_t nA, std::int32_t nB, std::int32_t step) {
  script::say(st, i, "Error Error node " + str(nA) + " to " + str(nB) + " step=" + str(step) + " does not exist.",
              "エラー　コピー元、節点" + str(nA) + "～" + str(nB) + "が存在しません。　ステップ=～" + str(step));
}

// The radial form: copies of a chain of nodes offset by dr within its plane, towards the
// system's centre, the copy k of N - 1 at k / (N - 1) of the offset.
void Set_Node_copy_n(State& st, std::int32_t i, std::int32_t N, std::int32_t inc, std::int32_t nA, std::int32_t nB,
                     std::int32_t step, std::int32_t code, double dr) {
  // 1. Sources.
  std::vector<std::int32_t> numbers;
  if (nB >= nA && (step >= 2 || step == 1 || step == -1))
    for (std::int64_t n = nA; n <= nB; n += (step >= 2 ? step : 1)) numbers.push_back(std::int32_t(n));
  // 2. Every source exists, at one axial coordinate of the cylindrical system.
  std::vector<std::int32_t> idx;
  double zmin = 1e300, zmax = -1e300;
  for (std::int32_t n : numbers) {
    const std::int32_t k = copy::existing(st.model, n);
    if (k == 0) {
      script::say(st, i, "ERROR Node " + str(n) + " Does not exist.", "エラー　コピー元節点 " + str(n) + " が、存在しない");
      return;
    }
    idx.push_back(k);
    const double z = copy::working(st, k, true)[3];
    zmin = std::min(zmin, z), zmax = std::max(zmax, z);
  }
  if (!idx.empty() && zmax - zmin > st.mesh.sel.sel_tolerance) {
    script::say(st, i, "ERROR local cylindrical coordinate is not correct.",
                "エラー　円筒系設定に問題があります　コピー元節点群の（Z座標不一致）");
    return;
  }
  // 3. Exactly one global axis is constant: the normal of the chain's plane. A chain needs two
  // distinct successive points on every segment, or it has no direction to offset across.
  auto say_chain = [&] {
    script::say(st, i, "ERROR coordinate eatch nodes are not correct.", "エラー　コピー元節点座標に問題ありです）");
  };
  int normal = 0, constant = 0;
  for (int a = 1; a <= 3; ++a) {
    bool same = true;
    for (std::int32_t k : idx) same = same && st.model.node_xyz[std::size_t(k)][a] == st.model.node_xyz[std::size_t(idx[0])][a];
    if (same) ++constant, normal = a;
  }
  if (idx.size() < 2 || constant != 1) return say_chain();
  const int u = normal == 1 ? 2 : 1, v = normal == 3 ? 2 : 3;
  const std::size_t n_src = idx.size();
  // Unit normals of the segments, all on one side.
  std::vector<std::array<double, 2>> seg(n_src - 1);
  for (std::size_t s = 0; s + 1 < n_src; ++s) {
    const double* a = st.model.node_xyz[std::size_t(idx[s])];
    const double* b = st.model.node_xyz[std::size_t(idx[s + 1])];
    const double du = b[u] - a[u], dv = b[v] - a[v], len = std::hypot(du, dv);
    if (len == 0.0) return say_chain();
    seg[s] = {-dv / len, du / len};
  }
  {
    // The side is the one whose offset of the first source lies nearer the centre.
    const double* a = st.model.node_xyz[std::size_t(idx[0])];
    const auto& O = st.mesh.coord_sys;
    auto dist = [&](double sgn) {
      return std::hypot(a[u] + sgn * dr * seg[0][0] - O[std::size_t(u)], a[v] + sgn * dr * seg[0][1] - O[std::size_t(v)]);
    };
    if (dist(-1.0) < dist(1.0))
      for (auto& w : seg) w = {-w[0], -w[1]};
  }
  // Plan the numbers and the room before writing.
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  {
    copy::Planner plan(st.model, st.app.node_num_max);
    for (std::int32_t n : numbers)
      for (std::int64_t c = 1; c <= std::int64_t(N) - 1; ++c)
        if (copy::say_refused(st, i, plan.add(std::int64_t(n) + c * inc), "Error Node Number Excced limitation " + nmax,
                              "エラー　節点番号上限 " + nmax + " を超えました"))
          return;
    if (!copy::rows_fit(st.model, plan.fresh(), std::int64_t(st.app.node_ele_max) - 1)) {
      script::say(st, i, "Error Number of then Nodes Excced limitation " + cap, "エラー　節点数が上限 " + cap + " を超えました");
      return;
    }
  }
  if (N >= 2 && !elem_room(st, i, elem_copy_count(N, nA, nB, step, code))) return;
  // 4. The offset copies; an inner source takes the mean of its two segments' offsets.
  std::vector<std::array<double, 2>> offset(n_src);
  for (std::size_t s = 0; s < n_src; ++s) {
    const auto& w = s == 0 ? seg[0] : s + 1 == n_src ? seg[s - 1]
                                                     : std::array<double, 2>{(seg[s - 1][0] + seg[s][0]) / 2, (seg[s - 1][1] + seg[s][1]) / 2};
    offset[s] = {dr * w[0], dr * w[1]};
  }
  std::vector<Triple> source(n_src);
  for (std::size_t s = 0; s < n_src; ++s) source[s] = copy::working(st, idx[s], false);
  for (std::size_t s = 0; s < n_src; ++s)
    for (std::int64_t c = 1; c <= std::int64_t(N) - 1; ++c) {
      const double f = double(c) / double(N - 1);
      Triple q = source[s];
      q[std::size_t(u)] += f * offset[s][0];
      q[std::size_t(v)] += f * offset[s][1];
      copy::write_copy(st, std::int32_t(numbers[s] + c * inc), q, idx[s], st.mesh.node_data_mode);
    }
  // 5-6.
  if (N >= 2) elem_set_node_copy(st, i, N, inc, nA, nB, step, code);
  script::say(st, i,
              "Node copy  =" + str(N) + "  Node Number " + str(nA) + " to " + str(nB) + " Step=" + str(step) + "　Add=" + str(inc) +
                  "　 Add at Normal Sence" + core::float_to_str(dr),
              "節点コピー（コピー数=" + str(N) + " 節点増分=" + str(inc) + " 節点番号" + str(nA) + "～" + str(nB) + "　選択区切=" + str(step) + ")");
}

// The planning pass of a range copy: copies c_first..N of every source position that has a node
// (or gets one from an earlier copy of the command), positions marked in `present`.
struct RangePlan {
  copy::Planner::Result result = copy::Planner::Ok;
  std::int64_t first = 0;  // first position with a node, 0 for none
  std::int64_t fresh = 0;  // numbers that get a new node
};

template <class Source, class Number>
RangePlan plan_range(State& st, std::int64_t nsrc, std::int64_t c_first, std::int64_t N, Source source_number,
                     Number copy_number, std::vector<char>& present) {
  RangePlan r;
  copy::Planner plan(st.model, st.app.node_num_max);
  for (std::int64_t j = 1; j <= nsrc; ++j) {
    if (!plan.exists(source_number(j))) continue;
    present[std::size_t(j)] = 1;
    if (r.first == 0) r.first = j;
    for (std::int64_t c = c_first; c <= N; ++c) {
      r.result = plan.add(copy_number(j, c));
      if (r.result != copy::Planner::Ok) return r;
    }
  }
  r.fresh = plan.fresh();
  return r;
}

// Numbers of a range copy: source position j (1..nsrc) is node nA + (j - 1) step; its copy c
// is numbered by the increment from its source or, with automatic numbering, after the highest
// number `base`, one block of nsrc numbers a copy.
struct RangeNumbers {
  bool automatic = false;
  std::int32_t base = 0, nA = 0, step = 1, inc = 0;
  std::int64_t nsrc = 0;

  std::int64_t source(std::int64_t j) const { return std::int64_t(nA) + (j - 1) * step; }
  std::int64_t copy(std::int64_t j, std::int64_t c) const {
    return automatic ? std::int64_t(base) + j + (c - 1) * nsrc : source(j) + (c - 1) * std::int64_t(inc);
  }
};

// The items of a range copy, read and checked.
struct RangeCopyItems {
  std::int32_t code = 0, N = 0, nA = 0, nB = 0, step = 1, inc = 0;
  bool automatic = false;
  std::int64_t nsrc = 0;
  double ratio = 1.0;
  std::array<char, 4> word{};  // the word (n, m, k or i) of an axis, 0 for a value
  copy::Keys keys;
  Triple d{};                  // values of items 6 to 8
  int type = 0;                // of the working system
  Rule rule = Rule::Plain;

  bool has(char c) const { return word[1] == c || word[2] == c || word[3] == c; }
  bool kept(int a) const {
    const char w = word[std::size_t(a)];
    return w == 'm' || w == 'k' || w == 'i';
  }
};

// Reads and checks the items of a range copy. False when the line ends here: after an error
// message, at a silent end, or after another form of the command ran in its place.
bool read_range_copy(State& st, std::int32_t i, RangeCopyItems& it) {
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };

  // A1. Arc copies are another command.
  if (lower(st, 8) == "j" || lower(st, 8) == "jw") {
    Set_Node_copy_r(st, i);
    return false;
  }

  // A2. Code, count and source range.
  it.code = script::Buf_to_Int(st, i, item(st, 12));
  if (failed()) return false;
  copy::CountRange range;
  if (!copy::read_count_range(st, i, range)) return false;
  it.N = range.N, it.nA = range.nA, it.nB = range.nB, it.step = range.step;
  const std::int32_t nA = it.nA, nB = it.nB, step = it.step;

  // A3. Silent ends.
  if (st.forms.form1_busy.Edit11.visible) return false;
  if (it.N == kUndefinedInt || nA == kUndefinedInt || nB == kUndefinedInt || step == kUndefinedInt) return false;

  // A4. Numbering.
  it.automatic = lower(st, 2).starts_with("auto");
  it.nsrc = std::llabs(std::int64_t(nB) - nA) / std::llabs(std::int64_t(step)) + 1;
  if (it.automatic) {
    it.inc = std::int32_t(std::min<std::int64_t>(it.nsrc, INT32_MAX));
  } else {
    it.inc = script::Buf_to_Int(st, i, item(st, 2));
    if (failed() || it.inc == kUndefinedInt) return false;
  }

  // A5-A7.
  if (it.inc == 0 && it.N == 1) it.N = 2;
  if (nA == nB && step != 1 && !st.app.Qz_mode) {
    script::say(st, i, "Error Error 5th input is wrong.  cannot be step", "エラー　５番目の値に問題があります。割り切れません");
    return false;
  }
  if (it.N <= 0) {
    if (it.N == -2) {
      Set_Node_Copy_m2(st, i);
      return false;
    }
    script::say(st, i, "Error Error quit node generation because first input is less than 0",
                "エラー１番目の値が不適です。処理しません。");
    return false;
  }

  // A8. Spacing ratio.
  if (it.N > 2 && !item(st, 9).empty()) {
    it.ratio = script::Buf_To_Float(st, i, item(st, 9));
    if (failed()) return false;
    if (it.ratio == 0.0) it.ratio = 1.0;
  }

  // A9. Axis words and expression forms.
  auto& word = it.word;
  for (int a = 1; a <= 3; ++a) {
    const std::string w = lower(st, a + 5);
    if (w == "n" || w == "m" || w == "k" || w == "i") word[std::size_t(a)] = w[0];
  }
  it.keys = copy::read_keys(st);
  const copy::Keys& keys = it.keys;
  const bool expression = keys.by_source || keys.by_copy;
  for (int a = 1; a <= 3; ++a) {
    if (word[std::size_t(a)] != 0 || expression || item(st, a + 5).empty()) continue;
    it.d[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, a + 5));
    if (failed()) return false;
  }

  // A10. Radial form.
  it.type = int(std::lround(st.mesh.coord_sys[0]));
  const bool cylindrical = st.mesh.coord_sys[0] == kCoordCylindrical;
  if (it.has('n')) {
    const bool words_ok = word[2] == 'n' && word[3] == 'n' && word[1] != 'n';
    if (words_ok && it.type == 11) {
      Set_Node_copy_n(st, i, it.N, it.inc, nA, nB, step, it.code, it.d[1]);
      return false;
    }
    std::string en, ja;
    if (!words_ok) en = "Error illegurar use of n. ", ja = "エラー y,z増分を n とします。";
    if (it.type != 11) en += "Error Please set cylindrcal coordinate.", ja += "エラー 中心付近に向かう円筒系を指定願います";
    script::say(st, i, en, ja);
    return false;
  }

  // A11. Expression forms.
  if (expression) {
    st.script.run.kansuu += 1;
    if (keys.sel && keys.mot) {
      script::say(st, i, "error error. Use of both xmot and xsel is not acceptable", "エラー　混在はできません　どちらかに統一願います");
      return false;
    }
    if (it.has('i')) {
      script::say(st, i, "error error. Input item 6 to 7 must be m or k　　　Symmetry cannot be acceptabl",
                  "エラー 対称コピーでは利用できません");
      return false;
    }
    if (keys.by_copy && it.inc != 0 && !it.has('m') && !it.has('k') && !keys.all_names) {
      script::say(st, i, "error error. Input item 6to7 must be m or k", "エラー　入力⑥⑦⑧いずれかは　m か k でなくてはなりません");
      return false;
    }
  }
  // A12-A14.
  if (int(it.has('m')) + int(it.has('k')) + int(it.has('i')) >= 2) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります　kとmの混在利用");
    return false;
  }
  if (cylindrical && it.has('i') && word[1] != 'i') {
    copy::say_cylindrical_mirror(st, i);
    return false;
  }
  if (it.type == 12) {
    if (!((word[2] == 'm' && word[3] == 'm' && word[1] != 'm') || (word[2] == 'k' && word[3] == 'k' && word[1] != 'k'))) {
      script::say(st, i, "error error. 7&8th input must be m",
                  "エラー　球座標のコピーは、Ｒのみ可能です　7,8番目は m か ｋ を指定願います。");
      return false;
    }
    if (!(it.d[1] > 0)) {
      script::say(st, i, "error error. value o 6th input must be greater than 0",
                  "エラー　球座標のコピーは、Ｒのみ可能です　6番目コピー先X座標0は設定不可です");
      return false;
    }
  }
  it.rule = it.has('m') || keys.all_names ? Rule::M : it.has('k') ? Rule::K : it.has('i') ? Rule::I : Rule::Plain;
  return true;
}

// A17 (F). The description of the coordinates in the report.
std::string describe_range_copy(const RangeCopyItems& it, bool en) {
  const std::string s = it.keys.by_source ? (en ? " from calculation " : " 算術計算") : " ";
  std::string text;
  if (it.rule == Rule::Plain) {
    std::string values;
    for (int a = 1; a <= 3; ++a) values += copy::vtext(it.d[std::size_t(a)]) + ",";
    text = en ? "(X,Y,Z) Add (" + values + ") at Each Copy " : " 座標増分=(" + values + ")";
  } else {
    if (en) text = "Coordinate set to ";
    for (int a = 1; a <= 3; ++a) text += copy::axis_text(en, it.rule, a, it.kept(a), it.d[std::size_t(a)], s);
  }
  return text;
}

// A19, the planning pass: every number and the room are checked before anything is written.
// Marks the source positions that have a node in `present`; false after an error message.
bool plan_range_copy(State& st, std::int32_t i, const RangeCopyItems& it, const RangeNumbers& num, std::int32_t c_first,
                     bool spaced, std::vector<char>& present, RangePlan& plan) {
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  auto say_rows = [&] {
    script::say(st, i, "Error Number of then Nodes Excced limitation " + cap, "エラー　節点数が上限 " + cap + " を超えました");
    return false;
  };
  plan = plan_range(
      st, it.nsrc, c_first, it.N, [&](std::int64_t j) { return num.source(j); },
      [&](std::int64_t j, std::int64_t c) { return num.copy(j, c); }, present);
  if (copy::say_refused(st, i, plan.result, "Error Node Number Excced limitation " + nmax, "エラー　節点番号上限 " + nmax + " を超えました"))
    return false;
  if (plan.first == 0) {
    say_no_source(st, i, it.nA, it.nB, it.step);
    return false;
  }
  if (!copy::rows_fit(st.model, plan.fresh, std::int64_t(st.app.node_ele_max) - 1)) return say_rows();
  // The spaced positions use N - 1 scratch rows of the node table.
  if (spaced && std::int64_t(it.N) - 1 >= std::int64_t(st.model.node_xyz.rows())) return say_rows();
  return elem_room(st, i, masked_elem_count(present, it.N, it.code));
}

// A20 (B-E). Writes the copies of every source that has a node; the number of the last one
// made goes to last_made. When an expression fails the appended nodes are dropped again.
bool write_range_copies(State& st, std::int32_t i, copy::Placement& pl, const RangeNumbers& num, std::int32_t c_first,
                        std::int64_t& last_made) {
  const std::int32_t old_count = st.model.node_count;
  for (std::int64_t j = 1; j <= num.nsrc; ++j) {
    const std::int32_t k = copy::existing(st.model, num.source(j));
    if (k == 0) continue;
    const bool done = copy::copy_rows(
        st, i, pl, k, c_first, [&](std::int64_t c) { return num.copy(j, c); },
        [&](std::int64_t c, const copy::Written&) { last_made = num.copy(j, c); });
    if (!done) {
      copy::drop_appended(st, old_count);
      return false;
    }
  }
  return true;
}

// G. Completion: the result variables, the elements between the copies and the summary; `d`
// holds the values of items 6 to 8 as the copies last evaluated them.
void report_range_copy(State& st, std::int32_t i, const RangeCopyItems& it, const RangeNumbers& num, std::int64_t first_j,
                       std::int64_t last_made, const Triple& d, const std::vector<char>& present, std::string text) {
  const bool en = st.english_ui;
  const std::int32_t N = it.N, inc = it.inc, type = it.type;
  text += type == 0 ? (en ? " (Global)" : " (直交系)") : type == 11 ? (en ? " (Cylindrical)" : " (円筒系)") : (en ? " (spherical)" : " (球座標系)");
  const std::int64_t first_value = it.automatic ? num.copy(first_j, N) : std::int64_t(N - 1) * inc + it.nA;
  for (int v = 10; v <= 11; ++v) {
    const std::string name = item(st, v);
    if (name.empty()) continue;
    const std::int64_t value = v == 10 ? first_value : last_made;
    copy::define_result(st, i, name, value);
    text += (en ? "  Temporary-" : "  変数-") + str(v - 9) + " " + name + "=" + str(value);
  }
  // Automatic numbers run one by one from the first new number.
  const std::int32_t sA = it.automatic ? num.base + 1 : it.nA;
  const std::int32_t sStep = it.automatic ? 1 : it.step;
  masked_elements(st, i, present, N, inc, sA, sStep, it.code);

  const std::int64_t sB = it.automatic ? std::int64_t(num.base) + it.nsrc : it.nB;
  std::string head;
  if (en) {
    head = "Node copy  =" + str(N) + (it.rule == Rule::M ? "   " : "  ") + "Node Number " + str(sA) + " to " + str(sB) +
           " Step=" + str(sStep) + "　Add=" + str(inc);
    if (it.rule != Rule::M)
      head += "　 Add at (xyz)=(" + core::float_to_str(d[1]) + ", " + core::float_to_str(d[2]) + ", " + core::float_to_str(d[3]) + ")";
  } else {
    head = "節点コピー（コピー数=" + str(N) + " 節点増分=" + str(inc) + " 節点番号" + str(sA) + "～" + str(sB) + "　選択区切=" +
           str(sStep) + ")";
  }
  script::Write_Message(st, i, head + " " + text);
}

}  // namespace

void Set_Node_Copy(State& st, std::int32_t i) {
  RangeCopyItems it;
  if (!read_range_copy(st, i, it)) return;

  // A15-A16.
  core::node_lookup_rebuild(st);
  if (!range_ok(st, i, it.nA, it.nB, it.step, false)) return;
  const std::string text = describe_range_copy(it, st.english_ui);

  // A18. One copy is the source itself.
  if (it.N == 1) return copy::say_one_copy(st, i);
  if (it.type != 0 && it.type != 11 && it.type != 12) return copy::say_system_type(st, i, it.type);

  const RangeNumbers num{it.automatic, it.automatic ? script::Nodemax(st) : 0, it.nA, it.step, it.inc, it.nsrc};
  const bool final_by_copy = it.keys.by_copy && (it.rule == Rule::M);
  const std::int32_t c_first = it.automatic || final_by_copy ? 1 : 2;
  const bool spaced = it.ratio != 1.0 && it.N >= 3 && it.rule != Rule::Plain && !it.keys.by_copy;
  std::vector<char> present(std::size_t(it.nsrc) + 1);
  RangePlan plan;
  if (!plan_range_copy(st, i, it, num, c_first, spaced, present, plan)) return;

  copy::Placement pl{it.rule, {false, it.kept(1), it.kept(2), it.kept(3)}, it.keys, spaced, it.ratio, it.type, it.N,
                     st.mesh.node_data_mode && it.type != 12, it.d};
  std::int64_t last_made = 0;
  if (!write_range_copies(st, i, pl, num, c_first, last_made)) return;
  report_range_copy(st, i, it, num, plan.first, last_made, pl.v, present, text);
}

namespace {

// The items of a copy to fresh numbers (count -2), read and checked.
struct FreshCopyItems {
  std::int64_t start = 0;  // number of the first copy
  std::int32_t nA = 0, nB = 0, step = 1, inc = 1;
  std::array<char, 4> word{};  // m or k for an axis given by a word, else 0
  Triple d{};                  // values of items 6 to 8
  bool in_place = false;       // the copies keep the source coordinates
  Rule rule = Rule::Plain;
};

// Steps 1 to 8: reads and checks the items; false after an error message or a failed evaluation.
bool read_fresh_copy(State& st, std::int32_t i, FreshCopyItems& it) {
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };

  // 1. Start number and source range.
  if (item(st, 2).empty()) {
    it.start = std::int64_t(script::Nodemax(st)) + 1;
  } else {
    it.start = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return false;
  }
  it.nA = script::Buf_to_Int(st, i, item(st, 3));
  if (failed()) return false;
  it.nB = item(st, 4).empty() ? it.nA : script::Buf_to_Int(st, i, item(st, 4));
  if (failed()) return false;
  it.step = item(st, 5).empty() ? 1 : script::Buf_to_Int(st, i, item(st, 5));
  if (failed()) return false;
  if (it.step == 0) it.step = 1;

  // 2. No copy index here.
  const std::int32_t kw = spell_check_i(item(st, 6) + item(st, 7) + item(st, 8));
  if (kw < 0) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります kais は利用できません");
    return false;
  }
  // 3. Words and values; source-variable names count 0.
  const std::int32_t akw = std::abs(kw);
  const bool by_source = akw > 1000;
  auto& word = it.word;
  auto& d = it.d;
  for (int a = 1; a <= 3; ++a) {
    const std::string w = lower(st, a + 5);
    if (w == "m" || w == "k") {
      word[std::size_t(a)] = w[0];
    } else if (!w.empty() && !by_source) {
      d[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, a + 5));
      if (failed()) return false;
    }
  }
  auto count_of = [&](char c) { return int(word[1] == c) + int(word[2] == c) + int(word[3] == c); };
  // 4-5.
  if (by_source) {
    st.script.run.kansuu += 1;
    if (akw / 1000 == 3) {
      script::say(st, i, "error error. Use of both xmot and xsel is not acceptable", "エラー　混在はできません　どちらかに統一願います");
      return false;
    }
  }
  it.in_place = (count_of('m') == 0 && count_of('k') == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0) || count_of('m') == 3 ||
                count_of('k') == 3;
  if (count_of('m') > 0 && count_of('k') > 0) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります k・m 混在利用されています");
    return false;
  }
  it.rule = count_of('m') > 0 ? Rule::M : count_of('k') > 0 ? Rule::K : Rule::Plain;
  // 7-8.
  if (!item(st, 9).empty()) {
    it.inc = script::Buf_to_Int(st, i, item(st, 9));
    if (failed()) return false;
  }
  if (std::llabs(std::int64_t(it.nB) - it.nA) % std::llabs(std::int64_t(it.step)) != 0) {
    script::say(st, i, "Error Error 5th input is wrong.  cannot be step", "エラー　５番目の値に問題があります。割り切れません");
    return false;
  }
  return true;
}

// 6. The description of the coordinates in the report.
std::string describe_fresh_copy(const FreshCopyItems& it, bool en) {
  std::string text;
  if (it.in_place) {
    text = en ? " set to original (X,Y,Z) " : "   X-Y-Z 座標は元の値  ";
  } else if (it.rule == Rule::Plain) {
    std::string values;
    for (int a = 1; a <= 3; ++a) values += copy::vtext(it.d[std::size_t(a)]) + ",";
    text = " 座標増分=(" + values + ")";
  } else {
    for (int a = 1; a <= 3; ++a)
      text += copy::axis_text(false, it.rule, a, it.word[std::size_t(a)] != 0, it.d[std::size_t(a)], "  ");
  }
  return text;
}

// One planned copy: its number, the index of its source and its global coordinates.
struct PlannedCopy {
  std::int32_t number, source;
  Triple xyz;
};

// Every copy is computed from the coordinates at the start, so all of them, their numbers, the
// room and the coincidence test are settled before anything is written. False after an error
// message; `copies` then holds the copies made before the error (and the copy that lies on its
// predecessor), which stay in the model.
bool plan_fresh_copy(State& st, std::int32_t i, const FreshCopyItems& it, bool cylindrical, std::vector<PlannedCopy>& copies) {
  const std::int64_t nsrc = std::llabs(std::int64_t(it.nB) - it.nA) / std::llabs(std::int64_t(it.step)) + 1;
  const std::string nmax = str(st.app.node_num_max);
  const std::string en_big = "Error Error Exceed Limitation " + nmax, ja_big = "エラー　節点番号上限 " + nmax + " を超えました";
  const double w = it.rule == Rule::M ? 0.0 : 1.0;  // weight of the source coordinate
  copy::Planner plan(st.model, st.app.node_num_max);
  for (std::int64_t pos = 1; pos <= nsrc; ++pos) {
    const std::int32_t k = copy::existing(st.model, std::int64_t(it.nA) + (pos - 1) * it.step);
    if (k == 0) continue;
    const std::int64_t num = it.start + std::int64_t(copies.size()) * it.inc;
    if (copy::say_refused(st, i, plan.add(num), en_big, ja_big)) return false;
    if (!copy::rows_fit(st.model, plan.fresh(), std::int64_t(st.app.node_ele_max) - 2)) {
      script::say(st, i, "Error Error Total number of nodes exceed limitation ",
                  "エラー　節点数が" + str(st.app.node_ele_max) + "を超えています。");
      return false;
    }
    Triple p = copy::working(st, k, cylindrical);
    for (int a = 1; a <= 3; ++a)
      if (it.word[std::size_t(a)] == 0 && !it.in_place) p[std::size_t(a)] = w * p[std::size_t(a)] + it.d[std::size_t(a)];
    const Triple q = copy::to_global(st, p, cylindrical);
    if (!copies.empty()) {
      const double dist = copy::distance(q, copies.back().xyz);
      if (dist < st.mesh.sel.sel_tolerance) {
        const std::string a = str(num), b = str(copies.back().number);
        script::say(st, i, "ERROR ERROR 2 Nodes Exist on same place" + a + " 節点" + b,
                    "エラー　コピー元節点で、座標重複節点があります　節点:" + a + " 節点:" + b +
                        "　節点マージ等で重複を省くか、入力8番目に10を入力願います" + core::float_to_str(dist));
        copies.push_back({std::int32_t(num), k, q});
        return false;
      }
    }
    copies.push_back({std::int32_t(num), k, q});
  }
  return true;
}

// 12-14. The result variables and the summary.
void report_fresh_copy(State& st, std::int32_t i, const FreshCopyItems& it, std::size_t made) {
  const bool en = st.english_ui;
  std::string text = describe_fresh_copy(it, en);
  const std::int64_t last = it.start + (std::int64_t(made) - 1) * it.inc;
  for (int v = 10; v <= 11; ++v) {
    const std::string name = item(st, v);
    if (name.empty()) continue;
    const std::int64_t value = v == 10 ? it.start : last;
    copy::define_result(st, i, name, value);
    text += (en ? "  Temporary " : "  変数 ") + name + "=" + str(value);
  }
  const std::string head =
      en ? "Node copy     Node Number " + str(it.nA) + " to " + str(it.nB) + " Step=" + str(it.step) + "　　StartNumber = " +
               str(it.start) + "　Add=" + str(it.inc)
         : "節点コピー    節点番号" + str(it.nA) + "～" + str(it.nB) + "　節点区切" + str(it.step) + "　最初の節点番号=" +
               str(it.start) + " 節点番号増分=" + str(it.inc);
  script::Write_Message(st, i, head + " " + text);
}

}  // namespace

void Set_Node_Copy_m2(State& st, std::int32_t i) {
  FreshCopyItems it;
  if (!read_fresh_copy(st, i, it)) return;

  // 9-10.
  core::node_lookup_rebuild(st);
  if (it.step >= 1 && it.nA > it.nB) return void(range_ok(st, i, it.nA, it.nB, it.step, false));
  if (it.step <= -1 && it.nA < it.nB) return void(range_ok(st, i, it.nA, it.nB, it.step, false));

  // 11. Type of the working system.
  const int type = it.in_place ? 0 : int(std::lround(st.mesh.coord_sys[0]));
  if (type != 0 && type != 11) {
    script::say(st, i, "ERROR ERROR should  be use on golobal coordinate", "エラー　直交全体座標系　または　円筒系　のみ利用可能です");
    return;
  }

  std::vector<PlannedCopy> copies;
  // After an error in the copying the copies made before it stay, without a report.
  const bool planned = plan_fresh_copy(st, i, it, type == 11, copies);
  for (const PlannedCopy& c : copies) copy::write_copy(st, c.number, c.xyz, c.source, st.mesh.node_data_mode);
  if (planned) report_fresh_copy(st, i, it, copies.size());
}

namespace {

// The items of a copy whose coordinate of one axis comes from a script array, read and checked.
struct ArrayCopyItems {
  bool cylindrical = false;
  std::int32_t ax = 0;                     // axis 1..3 that the array sets
  double sign = 1.0;                       // of the array's name in its item
  std::string name;                        // of the array
  const std::vector<double>* A = nullptr;  // its values
  std::int64_t size = 0;                   // its first dimension
  std::int32_t N = 0, nA = 0, nB = 0, step = 1, code = 0, inc = 0;
  std::int64_t nsrc = 0;
  bool automatic = false;
  bool set_form = false;  // the array sets the coordinate rather than adding to it
  std::int64_t dir = 1;   // the walk through the array: 1 up, -1 down
  std::int64_t start = 1; // the array index of the first copy

  // Entry k of the array, 0 past its stored values.
  double value(std::int64_t k) const { return k >= 1 && std::size_t(k) < A->size() ? (*A)[std::size_t(k)] : 0.0; }
};

// Steps 1 to 13: reads and checks the items. False when the line ends here: after an error
// message, at a silent end, or after another form of the command ran in its place.
bool read_array_copy(State& st, std::int32_t i, ArrayCopyItems& it) {
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };

  // 1. Global and cylindrical systems only.
  const int type = int(std::lround(st.mesh.coord_sys[0]));
  if (type == 12) {
    script::say(st, i, "ERROR ERROR should  be use on golobal coordinate", "エラー　直交全体座標系　または　円筒系　のみ利用可能です");
    return false;
  }
  it.cylindrical = st.mesh.coord_sys[0] == kCoordCylindrical;

  // 2. The array axis and the array.
  it.ax = hairetu_check_A(st, i);
  if (it.ax < 1) return false;
  // A range copy walks an array up or down by m, mm and k only; kk is the selected-node form's.
  if (lower(st, it.ax == 1 ? 7 : 6) == "kk") {
    say_array_direction(st, i);
    return false;
  }
  const std::int32_t arr = hairetu_check_k(st, i, it.ax + 5);
  if (arr < 1) return false;
  it.sign = item(st, it.ax + 5)[0] == '-' ? -1.0 : 1.0;
  const auto& names = st.script.names;
  it.name = names.script_array_names[arr];
  it.A = &names.script_array_values[std::size_t(arr)];
  it.size = names.script_array_dims[std::size_t(arr)][0];

  // 3-6. Count, range, code and numbering.
  copy::CountRange range;
  if (!copy::read_count_range(st, i, range)) return false;
  it.N = range.N, it.nA = range.nA, it.nB = range.nB, it.step = range.step;
  const std::int32_t nA = it.nA, nB = it.nB, step = it.step;
  it.code = script::Buf_to_Int(st, i, item(st, 12));
  if (failed()) return false;
  it.nsrc = std::llabs(std::int64_t(nB) - nA) / std::llabs(std::int64_t(step)) + 1;
  it.automatic = lower(st, 2).starts_with("auto");
  if (it.automatic) {
    it.inc = std::int32_t(std::min<std::int64_t>(it.nsrc, INT32_MAX));
  } else {
    it.inc = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return false;
  }
  if (it.inc == 0) it.N = 1;
  const std::int32_t N = it.N;
  if (N == kUndefinedInt || it.inc == kUndefinedInt || nA == kUndefinedInt || nB == kUndefinedInt || step == kUndefinedInt)
    return false;

  // 7. Form, direction and start index.
  const std::string other = lower(st, it.ax == 1 ? 7 : 6);
  it.set_form = other == "m" || other == "mm";
  it.dir = other == "mm" ? -1 : 1;
  it.start = other == "mm" ? N : 1;
  if (!item(st, 9).empty()) {
    it.start = script::Buf_to_Int(st, i, item(st, 9));
    if (failed()) return false;
  }
  const std::string ja_head = "  節点コピー（コピー数=" + str(N) + " 節点番号" + str(nA) + "～" + str(nB) + "　節点区切" + str(step) +
                              " 節点増分=" + str(it.inc) + "）";
  // 8. The walk stays at 1 or above.
  auto say_index = [&] {
    script::say(st, i, "ERROR ERROR use of ARRAY Number ", "エラー　配列の利用が不適切です");
    return false;
  };
  if (N >= 1 && it.start + (std::int64_t(N) - 1) * it.dir < 1) return say_index();
  if (it.start < 1) return say_index();
  // 9. Monotony over the first N values (never past the stored values).
  const double tol = st.mesh.sel.sel_tolerance;
  for (std::int64_t j = 1; j <= std::int64_t(N) - 1 && j + 1 <= it.size; ++j) {
    const bool rising = it.value(2) > it.value(1), falling = it.value(2) < it.value(1);
    if (rising && it.value(j + 1) - it.value(j) < tol) {
      script::say(st, i, "ERROR ERROR ARRAY " + it.name + " must be　greater",
                  "エラー　配列　" + it.name + "　に格納された値は、次第に大きくなる必要があります k=" + str(j) + ja_head);
      return false;
    }
    if (falling && it.value(j) - it.value(j + 1) < tol) {
      script::say(st, i, "ERROR ERROR ARRAY " + it.name + " must be　greater",
                  "エラー　配列　" + it.name + "　に格納された値は、次第に小さくなる必要があります k=" + str(j) + ja_head);
      return false;
    }
  }
  // 10-13.
  if (st.forms.form1_busy.Edit11.visible) return false;
  if (nA == nB && step != 1) {
    script::say(st, i, "Error Error 5th input is wrong.  cannot be step", "エラー　５番目の値に問題があります。割り切れません");
    return false;
  }
  if (N <= 0) {
    if (N == -2) {
      Set_Node_Copy_m2(st, i);
      return false;
    }
    script::say(st, i, "Error Error quit node generation because first input " + str(N) + " is less than 1",
                "エラー１番目 " + str(N) + " の値が不適です。処理しません。");
    return false;
  }
  if (it.size < N) {
    script::say(st, i, "ERROR ERROR ARRAY " + it.name + " must be greater than  " + str(N),
                "エラー　配列　" + it.name + "　は、配列数が不足しています　コピー数=" + str(N));
    return false;
  }
  // Every index the copies read must lie within the array.
  const std::int64_t walk = N == 1 ? it.nsrc : N;
  const std::int64_t last_index = it.start + (walk - 1) * it.dir;
  if (it.start > it.size || last_index < 1 || last_index > it.size) return say_index();
  return true;
}

// The planning pass: every number and the room are checked before anything is written. Marks
// the source positions that have a node in `present`; false after an error message.
bool plan_array_copy(State& st, std::int32_t i, const ArrayCopyItems& it, const RangeNumbers& num, std::int64_t c_first,
                     std::vector<char>& present, RangePlan& plan) {
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  plan = plan_range(
      st, it.nsrc, c_first, it.N, [&](std::int64_t l) { return num.source(l); },
      [&](std::int64_t l, std::int64_t j) { return num.copy(l, j); }, present);
  const std::string too_large = "エラー　節点番号上限 " + nmax + " を超えました";
  if (copy::say_refused(st, i, plan.result, too_large, too_large)) return false;
  if (plan.first == 0) {
    say_no_source(st, i, it.nA, it.nB, it.step);
    return false;
  }
  if (!copy::rows_fit(st.model, plan.fresh, std::int64_t(st.app.node_ele_max) - 1)) {
    const std::string t = "エラー　節点番号数が上限 " + cap + " を超えました";
    script::say(st, i, t, t);
    return false;
  }
  return !(it.N > 1 && !elem_room(st, i, masked_elem_count(present, it.N, it.code)));
}

// 17. Writes copies c_first..N of every source that has a node; returns the number of the last.
std::int64_t write_array_copies(State& st, const ArrayCopyItems& it, const RangeNumbers& num, std::int64_t c_first) {
  const double w = it.set_form ? 0.0 : 1.0, A0 = it.set_form ? 0.0 : it.value(it.start);
  // The array index of copy j of source position l: a single copy walks along the sources.
  auto index_of = [&](std::int64_t l, std::int64_t j) { return it.start + ((it.N == 1 ? l : j) - 1) * it.dir; };
  const auto ax = std::size_t(it.ax);
  std::int64_t last_made = 0;
  for (std::int64_t l = 1; l <= it.nsrc; ++l) {
    const std::int32_t k = copy::existing(st.model, num.source(l));
    if (k == 0) continue;
    for (std::int64_t j = c_first; j <= it.N; ++j) {
      Triple q = copy::working(st, k, it.cylindrical);
      q[ax] = w * q[ax] + (it.value(index_of(l, j)) - A0) * it.sign;
      const std::int64_t number = num.copy(l, j);
      copy::write_copy(st, std::int32_t(number), copy::to_global(st, q, it.cylindrical), k, false);
      last_made = number;
    }
  }
  return last_made;
}

// 19-22. Description, variables, elements and summary.
void report_array_copy(State& st, std::int32_t i, const ArrayCopyItems& it, const RangeNumbers& num, std::int64_t first_l,
                       std::int64_t last_made, const std::vector<char>& present) {
  const bool en = st.english_ui, set_form = it.set_form;
  const std::int32_t N = it.N, nA = it.nA, nB = it.nB, step = it.step, inc = it.inc, ax = it.ax;
  const std::string X = en ? std::string(1, char('X' + ax - 1)) : ax == 1 ? "Ｘ" : ax == 2 ? "Ｙ" : "Ｚ";
  std::string text = en ? " " + X + (set_form ? "coordinate has set to array start=" : "coordinate has add by array start=")
                        : " " + X + (set_form ? "座標を配列値に置換えました 配列開始番号=" : "座標に配列値を追加しました 配列開始番号=");
  text += str(it.start);
  const std::int64_t first_value = it.automatic ? num.copy(first_l, N) : std::int64_t(N - 1) * inc + nA;
  for (int v = 10; v <= 11; ++v) {
    const std::string vname = item(st, v);
    if (vname.empty()) continue;
    const std::int64_t val = v == 10 ? first_value : last_made;
    copy::define_result(st, i, vname, val, false);
    text += (en ? " Temporary " : " 変数 ") + vname + "=" + str(val);
  }
  // Automatic numbers run one by one from the first new number; the summary names those rows.
  const std::int32_t elem_first = it.automatic ? num.base + 1 : nA, elem_step = it.automatic ? 1 : step;
  const std::int64_t elem_last = it.automatic ? std::int64_t(num.base) + it.nsrc : nB;
  if (N > 1) masked_elements(st, i, present, N, inc, elem_first, elem_step, it.code);
  std::string head;
  if (en)
    head = "Node copy  =" + str(N) + (set_form ? "   " : "  ") + "Node Number " + str(elem_first) + " to " + str(elem_last) +
           " Step=" + str(elem_step) + "　Add=" + str(inc) + (set_form ? "  coordinate=" : ")");
  else
    head = "節点コピー（コピー数=" + str(N) + " 節点番号" + str(elem_first) + "～" + str(elem_last) + "　節点区切" + str(elem_step) +
           " 節点増分=" + str(inc) + " 符号=" + str(std::lround(it.sign)) + "）";
  script::Write_Message(st, i, head + text);
}

}  // namespace

void Set_Node_copy_h(State& st, std::int32_t i) {
  ArrayCopyItems it;
  if (!read_array_copy(st, i, it)) return;

  // 14-16.
  core::node_lookup_rebuild(st);
  if (!range_ok(st, i, it.nA, it.nB, it.step, true)) return;
  const RangeNumbers num{it.automatic, it.automatic ? script::Nodemax(st) : 0, it.nA, it.step, it.inc, it.nsrc};
  const std::int64_t c_first = it.set_form ? 1 : 2;
  std::vector<char> present(std::size_t(it.nsrc) + 1);
  RangePlan plan;
  if (!plan_array_copy(st, i, it, num, c_first, present, plan)) return;

  const std::int64_t last_made = write_array_copies(st, it, num, c_first);
  report_array_copy(st, i, it, num, plan.first, last_made, present);
}

}  // namespace mesh
