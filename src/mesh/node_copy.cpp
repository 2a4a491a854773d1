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
#include "forms/TForm1.h"
#include "core/node_table.h"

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
    const std::int32_t k = copy::existing(st, n);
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
    copy::Planner plan(st);
    for (std::int32_t n : numbers)
      for (std::int64_t c = 1; c <= std::int64_t(N) - 1; ++c)
        if (copy::say_refused(st, i, plan.add(std::int64_t(n) + c * inc), "Error Node Number Excced limitation " + nmax,
                              "エラー　節点番号上限 " + nmax + " を超えました"))
          return;
    if (!copy::rows_fit(st, plan.fresh(), std::int64_t(st.app.node_ele_max) - 1)) {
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
  copy::Planner plan(st);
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

}  // namespace

void Set_Node_Copy(State& st, std::int32_t i) {
  auto& model = st.model;
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };

  // A1. Arc copies are another command.
  if (lower(st, 8) == "j" || lower(st, 8) == "jw") return Set_Node_copy_r(st, i);

  // A2. Code, count and source range.
  const std::int32_t code = script::Buf_to_Int(st, i, item(st, 12));
  if (failed()) return;
  copy::CountRange range;
  if (!copy::read_count_range(st, i, range)) return;
  std::int32_t N = range.N;
  const std::int32_t nA = range.nA, nB = range.nB, step = range.step;

  // A3. Silent ends.
  if (st.forms.form1.Edit11.visible) return;
  if (N == kUndefinedInt || nA == kUndefinedInt || nB == kUndefinedInt || step == kUndefinedInt) return;

  // A4. Numbering.
  const bool automatic = lower(st, 2).starts_with("auto");
  const std::int64_t nsrc = std::llabs(std::int64_t(nB) - nA) / std::llabs(std::int64_t(step)) + 1;
  std::int32_t inc = 0;
  if (automatic) {
    inc = std::int32_t(std::min<std::int64_t>(nsrc, INT32_MAX));
  } else {
    inc = script::Buf_to_Int(st, i, item(st, 2));
    if (failed() || inc == kUndefinedInt) return;
  }

  // A5-A7.
  if (inc == 0 && N == 1) N = 2;
  if (nA == nB && step != 1) {
    script::say(st, i, "Error Error 5th input is wrong.  cannot be step", "エラー　５番目の値に問題があります。割り切れません");
    return;
  }
  if (N <= 0) {
    if (N == -2) return Set_Node_Copy_m2(st, i);
    script::say(st, i, "Error Error quit node generation because first input is less than 0",
                "エラー１番目の値が不適です。処理しません。");
    return;
  }

  // A8. Spacing ratio.
  double ratio = 1.0;
  if (N > 2 && !item(st, 9).empty()) {
    ratio = script::Buf_To_Float(st, i, item(st, 9));
    if (failed()) return;
    if (ratio == 0.0) ratio = 1.0;
  }

  // A9. Axis words and expression forms.
  std::array<char, 4> word{};
  for (int a = 1; a <= 3; ++a) {
    const std::string w = lower(st, a + 5);
    if (w == "n" || w == "m" || w == "k" || w == "i") word[std::size_t(a)] = w[0];
  }
  const copy::Keys keys = copy::read_keys(st);
  const bool by_source = keys.by_source, sel = keys.sel, mot = keys.mot, by_copy = keys.by_copy;
  const bool expression = by_source || by_copy;
  const bool all_names = keys.all_names;
  Triple d{};
  auto kept = [&](int a) { return word[std::size_t(a)] == 'm' || word[std::size_t(a)] == 'k' || word[std::size_t(a)] == 'i'; };
  for (int a = 1; a <= 3; ++a) {
    if (word[std::size_t(a)] != 0 || expression || item(st, a + 5).empty()) continue;
    d[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, a + 5));
    if (failed()) return;
  }
  const Triple d_read = d;
  auto has = [&](char c) { return word[1] == c || word[2] == c || word[3] == c; };

  // A10. Radial form.
  const int type = int(std::lround(st.mesh.coord_sys[0]));
  const bool cylindrical = st.mesh.coord_sys[0] == kCoordCylindrical;
  if (has('n')) {
    const bool words_ok = word[2] == 'n' && word[3] == 'n' && word[1] != 'n';
    if (words_ok && type == 11) return Set_Node_copy_n(st, i, N, inc, nA, nB, step, code, d[1]);
    std::string en, ja;
    if (!words_ok) en = "Error illegurar use of n. ", ja = "エラー y,z増分を n とします。";
    if (type != 11) en += "Error Please set cylindrcal coordinate.", ja += "エラー 中心付近に向かう円筒系を指定願います";
    script::say(st, i, en, ja);
    return;
  }

  // A11. Expression forms.
  if (expression) {
    st.script.run.kansuu += 1;
    if (sel && mot) {
      script::say(st, i, "error error. Use of both xmot and xsel is not acceptable", "エラー　混在はできません　どちらかに統一願います");
      return;
    }
    if (has('i')) {
      script::say(st, i, "error error. Input item 6 to 7 must be m or k　　　Symmetry cannot be acceptabl",
                  "エラー 対称コピーでは利用できません");
      return;
    }
    if (by_copy && inc != 0 && !has('m') && !has('k') && !all_names) {
      script::say(st, i, "error error. Input item 6to7 must be m or k", "エラー　入力⑥⑦⑧いずれかは　m か k でなくてはなりません");
      return;
    }
  }
  // A12-A14.
  if (int(has('m')) + int(has('k')) + int(has('i')) >= 2) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります　kとmの混在利用");
    return;
  }
  if (cylindrical && has('i') && word[1] != 'i') return copy::say_cylindrical_mirror(st, i);
  if (type == 12) {
    if (!((word[2] == 'm' && word[3] == 'm' && word[1] != 'm') || (word[2] == 'k' && word[3] == 'k' && word[1] != 'k'))) {
      script::say(st, i, "error error. 7&8th input must be m",
                  "エラー　球座標のコピーは、Ｒのみ可能です　7,8番目は m か ｋ を指定願います。");
      return;
    }
    if (!(d[1] > 0)) {
      script::say(st, i, "error error. value o 6th input must be greater than 0",
                  "エラー　球座標のコピーは、Ｒのみ可能です　6番目コピー先X座標0は設定不可です");
      return;
    }
  }
  const Rule rule = has('m') || all_names ? Rule::M : has('k') ? Rule::K : has('i') ? Rule::I : Rule::Plain;

  // A15-A16.
  core::node_lookup_rebuild(st);
  if (!range_ok(st, i, nA, nB, step, false)) return;

  // A17 (F). Description.
  const bool en = st.english_ui;
  std::string text;
  {
    const std::string s = by_source ? (en ? " from calculation " : " 算術計算") : " ";
    if (rule == Rule::Plain) {
      std::string values;
      for (int a = 1; a <= 3; ++a) values += copy::vtext(d_read[std::size_t(a)]) + ",";
      text = en ? "(X,Y,Z) Add (" + values + ") at Each Copy " : " 座標増分=(" + values + ")";
    } else {
      if (en) text = "Coordinate set to ";
      for (int a = 1; a <= 3; ++a) text += copy::axis_text(en, rule, a, kept(a), d_read[std::size_t(a)], s);
    }
  }

  // A18. One copy is the source itself.
  if (N == 1) return copy::say_one_copy(st, i);
  if (type != 0 && type != 11 && type != 12) return copy::say_system_type(st, i, type);

  // Copy numbers: copy c of source position j.
  const std::int32_t base = automatic ? script::Nodemax(st) : 0;
  const bool final_by_copy = by_copy && (rule == Rule::M);
  const std::int32_t c_first = automatic || final_by_copy ? 1 : 2;
  auto source_number = [&](std::int64_t j) { return std::int64_t(nA) + (j - 1) * step; };
  auto copy_number = [&](std::int64_t j, std::int64_t c) {
    return automatic ? std::int64_t(base) + j + (c - 1) * nsrc : source_number(j) + (c - 1) * std::int64_t(inc);
  };
  const bool spaced = ratio != 1.0 && N >= 3 && rule != Rule::Plain && !by_copy;
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  auto say_rows = [&] {
    script::say(st, i, "Error Number of then Nodes Excced limitation " + cap, "エラー　節点数が上限 " + cap + " を超えました");
  };

  // A19 and the planning pass: every number and the room are checked before anything is written.
  std::vector<char> present(std::size_t(nsrc) + 1);
  const RangePlan plan = plan_range(st, nsrc, c_first, N, source_number, copy_number, present);
  if (copy::say_refused(st, i, plan.result, "Error Node Number Excced limitation " + nmax, "エラー　節点番号上限 " + nmax + " を超えました"))
    return;
  if (plan.first == 0) return say_no_source(st, i, nA, nB, step);
  if (!copy::rows_fit(st, plan.fresh, std::int64_t(st.app.node_ele_max) - 1)) return say_rows();
  const std::int64_t first_j = plan.first;
  // The spaced positions use N - 1 scratch rows of the node table.
  if (spaced && std::int64_t(N) - 1 >= std::int64_t(model.node_xyz.rows())) return say_rows();
  const std::int32_t elem_first = automatic ? base + 1 : nA, elem_step = automatic ? 1 : step;
  if (!elem_room(st, i, masked_elem_count(present, N, code))) return;

  // A20 (B-E). The copies.
  const std::int32_t old_count = model.node_count;
  copy::Placement pl{rule, {false, kept(1), kept(2), kept(3)}, keys, spaced, ratio, type, N,
                     st.mesh.node_data_mode && type != 12, d};
  std::int64_t last_made = 0;
  for (std::int64_t j = 1; j <= nsrc; ++j) {
    const std::int32_t k = copy::existing(st, source_number(j));
    if (k == 0) continue;
    const bool done = copy::copy_rows(
        st, i, pl, k, c_first, [&](std::int64_t c) { return copy_number(j, c); },
        [&](std::int64_t c, const copy::Written&) { last_made = copy_number(j, c); });
    if (!done) return copy::drop_appended(st, old_count);
  }
  d = pl.v;

  // G. Completion: variables, elements, summary.
  text += type == 0 ? (en ? " (Global)" : " (直交系)") : type == 11 ? (en ? " (Cylindrical)" : " (円筒系)") : (en ? " (spherical)" : " (球座標系)");
  const std::int64_t first_value = automatic ? copy_number(first_j, N) : std::int64_t(N - 1) * inc + nA;
  for (int v = 10; v <= 11; ++v) {
    const std::string name = item(st, v);
    if (name.empty()) continue;
    const std::int64_t value = v == 10 ? first_value : last_made;
    copy::define_result(st, i, name, value);
    text += (en ? "  Temporary-" : "  変数-") + str(v - 9) + " " + name + "=" + str(value);
  }
  masked_elements(st, i, present, N, inc, elem_first, elem_step, code);

  const std::int32_t sA = automatic ? base + 1 : nA;
  const std::int64_t sB = automatic ? std::int64_t(base) + nsrc : nB;
  const std::int32_t sStep = automatic ? 1 : step;
  std::string head;
  if (en) {
    head = "Node copy  =" + str(N) + (rule == Rule::M ? "   " : "  ") + "Node Number " + str(sA) + " to " + str(sB) +
           " Step=" + str(sStep) + "　Add=" + str(inc);
    if (rule != Rule::M)
      head += "　 Add at (xyz)=(" + core::float_to_str(d[1]) + ", " + core::float_to_str(d[2]) + ", " + core::float_to_str(d[3]) + ")";
  } else {
    head = "節点コピー（コピー数=" + str(N) + " 節点増分=" + str(inc) + " 節点番号" + str(sA) + "～" + str(sB) + "　選択区切=" +
           str(sStep) + ")";
  }
  script::Write_Message(st, i, head + " " + text);
}

void Set_Node_Copy_m2(State& st, std::int32_t i) {
  auto& model = st.model;
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };
  const bool en = st.english_ui;

  // 1. Start number and source range.
  std::int64_t start = 0;
  if (item(st, 2).empty()) {
    start = std::int64_t(script::Nodemax(st)) + 1;
  } else {
    start = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return;
  }
  const std::int32_t nA = script::Buf_to_Int(st, i, item(st, 3));
  if (failed()) return;
  const std::int32_t nB = item(st, 4).empty() ? nA : script::Buf_to_Int(st, i, item(st, 4));
  if (failed()) return;
  std::int32_t step = item(st, 5).empty() ? 1 : script::Buf_to_Int(st, i, item(st, 5));
  if (failed()) return;
  if (step == 0) step = 1;

  // 2. No copy index here.
  const std::int32_t kw = spell_check_i(item(st, 6) + item(st, 7) + item(st, 8));
  if (kw < 0) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります kais は利用できません");
    return;
  }
  // 3. Words and values; source-variable names count 0.
  const std::int32_t akw = std::abs(kw);
  const bool by_source = akw > 1000;
  std::array<char, 4> word{};
  Triple d{};
  for (int a = 1; a <= 3; ++a) {
    const std::string w = lower(st, a + 5);
    if (w == "m" || w == "k") {
      word[std::size_t(a)] = w[0];
    } else if (!w.empty() && !by_source) {
      d[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, a + 5));
      if (failed()) return;
    }
  }
  auto count_of = [&](char c) { return int(word[1] == c) + int(word[2] == c) + int(word[3] == c); };
  // 4-5.
  if (by_source) {
    st.script.run.kansuu += 1;
    if (akw / 1000 == 3) {
      script::say(st, i, "error error. Use of both xmot and xsel is not acceptable", "エラー　混在はできません　どちらかに統一願います");
      return;
    }
  }
  const bool in_place = (count_of('m') == 0 && count_of('k') == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0) ||
                        count_of('m') == 3 || count_of('k') == 3;
  if (count_of('m') > 0 && count_of('k') > 0) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります k・m 混在利用されています");
    return;
  }
  // 6. Description and weights.
  const Rule rule = count_of('m') > 0 ? Rule::M : count_of('k') > 0 ? Rule::K : Rule::Plain;
  const double w = rule == Rule::M ? 0.0 : 1.0;
  std::string text;
  if (in_place) {
    text = en ? " set to original (X,Y,Z) " : "   X-Y-Z 座標は元の値  ";
  } else if (rule == Rule::Plain) {
    std::string values;
    for (int a = 1; a <= 3; ++a) values += copy::vtext(d[std::size_t(a)]) + ",";
    text = " 座標増分=(" + values + ")";
  } else {
    for (int a = 1; a <= 3; ++a) text += copy::axis_text(false, rule, a, word[std::size_t(a)] != 0, d[std::size_t(a)], "  ");
  }
  // 7-8.
  std::int32_t inc = 1;
  if (!item(st, 9).empty()) {
    inc = script::Buf_to_Int(st, i, item(st, 9));
    if (failed()) return;
  }
  if (std::llabs(std::int64_t(nB) - nA) % std::llabs(std::int64_t(step)) != 0) {
    script::say(st, i, "Error Error 5th input is wrong.  cannot be step", "エラー　５番目の値に問題があります。割り切れません");
    return;
  }
  // 9-10.
  core::node_lookup_rebuild(st);
  if (step >= 1 && nA > nB) return void(range_ok(st, i, nA, nB, step, false));
  if (step <= -1 && nA < nB) return void(range_ok(st, i, nA, nB, step, false));

  // 11. Type of the working system.
  const int type = in_place ? 0 : int(std::lround(st.mesh.coord_sys[0]));
  if (type != 0 && type != 11) {
    script::say(st, i, "ERROR ERROR should  be use on golobal coordinate", "エラー　直交全体座標系　または　円筒系　のみ利用可能です");
    return;
  }
  const bool cylindrical = type == 11;

  // Every copy is computed from the coordinates at the start, so all of them, their numbers,
  // the room and the coincidence test are settled before anything is written.
  struct Planned {
    std::int32_t number, source;
    Triple xyz;
  };
  std::vector<Planned> copies;
  const std::int64_t nsrc = std::llabs(std::int64_t(nB) - nA) / std::llabs(std::int64_t(step)) + 1;
  const std::string nmax = str(st.app.node_num_max);
  const std::string en_big = "Error Error Exceed Limitation " + nmax, ja_big = "エラー　節点番号上限 " + nmax + " を超えました";
  {
    copy::Planner plan(st);
    for (std::int64_t pos = 1; pos <= nsrc; ++pos) {
      const std::int32_t k = copy::existing(st, std::int64_t(nA) + (pos - 1) * step);
      if (k == 0) continue;
      const std::int64_t num = start + std::int64_t(copies.size()) * inc;
      if (copy::say_refused(st, i, plan.add(num), en_big, ja_big)) return;
      Triple p = copy::working(st, k, cylindrical);
      for (int a = 1; a <= 3; ++a)
        if (word[std::size_t(a)] == 0 && !in_place) p[std::size_t(a)] = w * p[std::size_t(a)] + d[std::size_t(a)];
      const Triple q = copy::to_global(st, p, cylindrical);
      if (!copies.empty()) {
        const double dist = copy::distance(q, copies.back().xyz);
        if (dist < st.mesh.sel.sel_tolerance) {
          const std::string a = str(num), b = str(copies.back().number);
          script::say(st, i, "ERROR ERROR 2 Nodes Exist on same place" + a + " 節点" + b,
                      "エラー　コピー元節点で、座標重複節点があります　節点:" + a + " 節点:" + b +
                          "　節点マージ等で重複を省くか、入力8番目に10を入力願います" + core::float_to_str(dist));
          return;
        }
      }
      copies.push_back({std::int32_t(num), k, q});
    }
    if (!copy::rows_fit(st, plan.fresh(), std::int64_t(st.app.node_ele_max) - 2)) {
      script::say(st, i, "Error Error Total number of nodes exceed limitation ",
                  "エラー　節点数が" + str(st.app.node_ele_max) + "を超えています。");
      return;
    }
  }
  for (const Planned& c : copies) copy::write_copy(st, c.number, c.xyz, c.source, st.mesh.node_data_mode);

  // 12-14. Variables and summary.
  const std::int64_t last = start + (std::int64_t(copies.size()) - 1) * inc;
  for (int v = 10; v <= 11; ++v) {
    const std::string name = item(st, v);
    if (name.empty()) continue;
    const std::int64_t value = v == 10 ? start : last;
    copy::define_result(st, i, name, value);
    text += (en ? "  Temporary " : "  変数 ") + name + "=" + str(value);
  }
  (void)model;
  const std::string head =
      en ? "Node copy     Node Number " + str(nA) + " to " + str(nB) + " Step=" + str(step) + "　　StartNumber = " + str(start) +
               "　Add=" + str(inc)
         : "節点コピー    節点番号" + str(nA) + "～" + str(nB) + "　節点区切" + str(step) + "　最初の節点番号=" + str(start) +
               " 節点番号増分=" + str(inc);
  script::Write_Message(st, i, head + " " + text);
}

void Set_Node_copy_h(State& st, std::int32_t i) {
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };
  const bool en = st.english_ui;

  // 1. Global and cylindrical systems only.
  const int type = int(std::lround(st.mesh.coord_sys[0]));
  if (type == 12) {
    script::say(st, i, "ERROR ERROR should  be use on golobal coordinate", "エラー　直交全体座標系　または　円筒系　のみ利用可能です");
    return;
  }
  const bool cylindrical = st.mesh.coord_sys[0] == kCoordCylindrical;

  // 2. The array axis and the array.
  const std::int32_t ax = hairetu_check_A(st, i);
  if (ax < 1) return;
  const std::int32_t arr = hairetu_check_k(st, i, ax + 5);
  if (arr < 1) return;
  const double sign = item(st, ax + 5)[0] == '-' ? -1.0 : 1.0;
  const auto& names = st.script.names;
  const std::string name = names.script_array_names[arr];
  const auto& A = names.script_array_values[std::size_t(arr)];
  const std::int64_t size = names.script_array_dims[std::size_t(arr)][0];

  // 3-6. Count, range, code and numbering.
  copy::CountRange range;
  if (!copy::read_count_range(st, i, range)) return;
  std::int32_t N = range.N;
  const std::int32_t nA = range.nA, nB = range.nB, step = range.step;
  const std::int32_t code = script::Buf_to_Int(st, i, item(st, 12));
  if (failed()) return;
  const std::int64_t nsrc = std::llabs(std::int64_t(nB) - nA) / std::llabs(std::int64_t(step)) + 1;
  const bool automatic = lower(st, 2).starts_with("auto");
  std::int32_t inc = 0;
  if (automatic) {
    inc = std::int32_t(std::min<std::int64_t>(nsrc, INT32_MAX));
  } else {
    inc = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return;
  }
  if (inc == 0) N = 1;
  if (N == kUndefinedInt || inc == kUndefinedInt || nA == kUndefinedInt || nB == kUndefinedInt || step == kUndefinedInt) return;

  // 7. Form, direction and start index.
  const std::string other = lower(st, ax == 1 ? 7 : 6);
  const bool set_form = other == "m" || other == "mm";
  const std::int64_t dir = other == "mm" ? -1 : 1;
  std::int64_t start = other == "mm" ? N : 1;
  if (!item(st, 9).empty()) {
    start = script::Buf_to_Int(st, i, item(st, 9));
    if (failed()) return;
  }
  const std::string ja_head = "  節点コピー（コピー数=" + str(N) + " 節点番号" + str(nA) + "～" + str(nB) + "　節点区切" + str(step) +
                              " 節点増分=" + str(inc) + "）";
  // 8. The walk stays at 1 or above.
  auto say_index = [&] { script::say(st, i, "ERROR ERROR use of ARRAY Number ", "エラー　配列の利用が不適切です"); };
  if (N >= 1 && start + (std::int64_t(N) - 1) * dir < 1) return say_index();
  if (start < 1) return say_index();
  // 9. Monotony over the first N values (never past the stored values).
  auto value = [&](std::int64_t k) { return k >= 1 && std::size_t(k) < A.size() ? A[std::size_t(k)] : 0.0; };
  const double tol = st.mesh.sel.sel_tolerance;
  for (std::int64_t j = 1; j <= std::int64_t(N) - 1 && j + 1 <= size; ++j) {
    const bool rising = value(2) > value(1), falling = value(2) < value(1);
    if (rising && value(j + 1) - value(j) < tol) {
      script::say(st, i, "ERROR ERROR ARRAY " + name + " must be　greater",
                  "エラー　配列　" + name + "　に格納された値は、次第に大きくなる必要があります k=" + str(j) + ja_head);
      return;
    }
    if (falling && value(j) - value(j + 1) < tol) {
      script::say(st, i, "ERROR ERROR ARRAY " + name + " must be　greater",
                  "エラー　配列　" + name + "　に格納された値は、次第に小さくなる必要があります k=" + str(j) + ja_head);
      return;
    }
  }
  // 10-13.
  if (st.forms.form1.Edit11.visible) return;
  if (nA == nB && step != 1) {
    script::say(st, i, "Error Error 5th input is wrong.  cannot be step", "エラー　５番目の値に問題があります。割り切れません");
    return;
  }
  if (N <= 0) {
    if (N == -2) return Set_Node_Copy_m2(st, i);
    script::say(st, i, "Error Error quit node generation because first input " + str(N) + " is less than 1",
                "エラー１番目 " + str(N) + " の値が不適です。処理しません。");
    return;
  }
  if (size < N) {
    script::say(st, i, "ERROR ERROR ARRAY " + name + " must be greater than  " + str(N),
                "エラー　配列　" + name + "　は、配列数が不足しています　コピー数=" + str(N));
    return;
  }
  // Every index the copies read must lie within the array.
  const std::int64_t walk = N == 1 ? nsrc : N;
  const std::int64_t last_index = start + (walk - 1) * dir;
  if (start > size || last_index < 1 || last_index > size) return say_index();

  // 14-16.
  core::node_lookup_rebuild(st);
  if (!range_ok(st, i, nA, nB, step, true)) return;

  const std::int32_t base = automatic ? script::Nodemax(st) : 0;
  const std::int64_t c_first = set_form ? 1 : 2;
  auto source_number = [&](std::int64_t l) { return std::int64_t(nA) + (l - 1) * step; };
  auto copy_number = [&](std::int64_t l, std::int64_t j) {
    return automatic ? std::int64_t(base) + l + (j - 1) * nsrc : source_number(l) + (j - 1) * std::int64_t(inc);
  };
  auto index_of = [&](std::int64_t l, std::int64_t j) { return start + ((N == 1 ? l : j) - 1) * dir; };
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  std::vector<char> present(std::size_t(nsrc) + 1);
  const RangePlan plan = plan_range(st, nsrc, c_first, N, source_number, copy_number, present);
  const std::string too_large = "エラー　節点番号上限 " + nmax + " を超えました";
  if (copy::say_refused(st, i, plan.result, too_large, too_large)) return;
  if (plan.first == 0) return say_no_source(st, i, nA, nB, step);
  if (!copy::rows_fit(st, plan.fresh, std::int64_t(st.app.node_ele_max) - 1)) {
    const std::string t = "エラー　節点番号数が上限 " + cap + " を超えました";
    script::say(st, i, t, t);
    return;
  }
  const std::int64_t first_l = plan.first;
  const std::int32_t elem_first = automatic ? base + 1 : nA, elem_step = automatic ? 1 : step;
  if (N > 1 && !elem_room(st, i, masked_elem_count(present, N, code))) return;

  // 17. The copies.
  const double w = set_form ? 0.0 : 1.0, A0 = set_form ? 0.0 : value(start);
  std::int64_t last_made = 0;
  for (std::int64_t l = 1; l <= nsrc; ++l) {
    const std::int32_t k = copy::existing(st, source_number(l));
    if (k == 0) continue;
    for (std::int64_t j = c_first; j <= N; ++j) {
      Triple q = copy::working(st, k, cylindrical);
      q[std::size_t(ax)] = w * q[std::size_t(ax)] + (value(index_of(l, j)) - A0) * sign;
      const std::int64_t num = copy_number(l, j);
      copy::write_copy(st, std::int32_t(num), copy::to_global(st, q, cylindrical), k, false);
      last_made = num;
    }
  }

  // 19-22. Description, variables, elements and summary.
  const std::string X = en ? std::string(1, char('X' + ax - 1)) : ax == 1 ? "Ｘ" : ax == 2 ? "Ｙ" : "Ｚ";
  std::string text = en ? " " + X + (set_form ? "coordinate has set to array start=" : "coordinate has add by array start=")
                        : " " + X + (set_form ? "座標を配列値に置換えました 配列開始番号=" : "座標に配列値を追加しました 配列開始番号=");
  text += str(start);
  const std::int64_t first_value = automatic ? copy_number(first_l, N) : std::int64_t(N - 1) * inc + nA;
  for (int v = 10; v <= 11; ++v) {
    const std::string vname = item(st, v);
    if (vname.empty()) continue;
    const std::int64_t val = v == 10 ? first_value : last_made;
    copy::define_result(st, i, vname, val, false);
    text += (en ? " Temporary " : " 変数 ") + vname + "=" + str(val);
  }
  if (N > 1) masked_elements(st, i, present, N, inc, elem_first, elem_step, code);
  std::string head;
  if (en)
    head = "Node copy  =" + str(N) + (set_form ? "   " : "  ") + "Node Number " + str(nA) + " to " + str(nB) + " Step=" + str(step) +
           "　Add=" + str(inc) + (set_form ? "  coordinate=" : ")");
  else
    head = "節点コピー（コピー数=" + str(N) + " 節点番号" + str(nA) + "～" + str(nB) + "　節点区切" + str(step) + " 節点増分=" + str(inc) +
           " 符号=" + str(std::lround(sign)) + "）";
  script::Write_Message(st, i, head + text);
}

}  // namespace mesh
