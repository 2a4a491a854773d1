#include "mesh/node_copy_selected.h"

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
#include "mesh/node_order.h"
#include "mesh/node_ranges.h"
#include "script/command_vars.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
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

std::string lower(const State& st, int k) { return script::lower_ascii(item(st, k)); }
std::string str(std::int64_t n) { return std::to_string(n); }

bool is_one_of(const std::string& w, std::initializer_list<const char*> words) {
  for (const char* x : words)
    if (w == x) return true;
  return false;
}

// The list of selected nodes a copy works on, in sort_index[1..M].
struct Ordering {
  bool ordered = false;  // a list was made (otherwise: all selected nodes in index order)
  bool failed = false;   // refused; the message is written
  bool ring = false;     // the first entry repeats at the end
  bool by_key = false;   // ordered by a coordinate or the node number
  std::int32_t kx = 0;   // signed axis of a coordinate order
  std::int32_t M = 0;
  std::int32_t chain_axis = 0;  // signed axis of a chain from the extreme node ("xn" words)
  std::int32_t chain_first = 0, chain_second = 0;  // start nodes of a chain given by number
};

// The system name of the report, wrapped into the start of a chain from the extreme node.
std::string system_or_chain_axis(const Ordering& o, const std::string& system) {
  if (o.chain_axis == 0) return system;
  return " (" + system + (o.chain_axis < 0 ? "最大 " : "最小 ") + char('X' + std::abs(o.chain_axis) - 1) +
         " 座標の節点が開始点)";
}

// The start nodes of a chain given by number, for the report.
std::string chain_start_nodes(const Ordering& o) {
  if (o.chain_first == 0) return "";
  std::string t = " コピー元の開始節点=" + std::to_string(o.chain_first);
  if (o.chain_second != 0) t += " コピー元２番目の節点=" + std::to_string(o.chain_second);
  return t;
}

enum class Rings { Any, CylindricalOnly, None };

// The chain of nearest neighbours from node `first` (through `second` when not 0).
Ordering& chain_from(State& st, std::int32_t i, Ordering& o, std::int32_t first, std::int32_t second) {
  const bool before = st.script_error;
  o.ordered = true;
  o.M = narabi_node_kyori(st, i, first, second, 0, 2);
  if (!before && st.script_error) o.failed = true;
  return o;
}

// Orders the selected nodes by the word of item 4 (w4, lower-cased, leading "+" removed) and
// item 5. one_copy: the rules of the one-copy form (the "yn360" ring words, and a negative
// start node counting as its magnitude).
Ordering order_selected(State& st, std::int32_t i, const std::string& w4, const std::string& w5, Rings rings,
                        bool one_copy = false) {
  Ordering o;
  const bool neg = w4.starts_with("-");
  const std::string core = neg ? w4.substr(1) : w4;
  const int type = int(std::lround(st.mesh.coord_sys[0]));
  auto axis_of = [](char c) { return c == 'x' ? 1 : c == 'y' ? 2 : 3; };
  std::int32_t a = 0;
  std::int32_t iw = type == 11 ? 11 : 0;
  bool check = true;
  if (is_one_of(core, {"x", "y", "z"})) {
    a = axis_of(core[0]);
    if (w5 == "j") iw = 1;
  } else if (is_one_of(core, {"xj", "yj", "zj"})) {
    a = axis_of(core[0]), iw = 1;
  } else if (is_one_of(core, {"xx", "yy", "zz"})) {
    a = axis_of(core[0]), check = false;
    if (w5 == "j") iw = 1;
  } else if (core == "node") {
    a = 4;
  } else if (rings != Rings::None &&
             (is_one_of(core, {"y360", "360y"}) || (one_copy && is_one_of(core, {"yn360", "360yn"})))) {
    if (rings == Rings::CylindricalOnly && type != 11) {
      script::say(st, i, "ERROR ERROR use only on Circular coordinate", "エラー　円筒系のみ利用可能です");
      o.failed = true;
      return o;
    }
    a = 2, o.ring = true;
  } else if (is_one_of(core, {"xn", "yn", "zn", "xnj", "xjn", "ynj", "yjn", "znj", "zjn"})) {
    // From the selected node with the smallest (largest) coordinate; the "j" forms in the
    // global system.
    a = axis_of(core[0]);
    o.chain_axis = neg ? -a : a;
    const std::int32_t from = define_ntarget(st, i, core.size() == 3 ? 0 : iw, o.chain_axis);
    return chain_from(st, i, o, from, 0);
  } else {
    // Node numbers: a start node makes a chain; 0 (or a number in item 5 alone) the index order.
    const bool n4 = !(w4.empty() || w4 == "1" || w4 == "j"), n5 = !(w5.empty() || w5 == "1" || w5 == "j");
    if (!n4 && !n5) return o;
    const bool before = st.script_error;
    std::int32_t start = n4 ? script::Buf_to_Int(st, i, w4) : 0;
    const std::int32_t second = n4 && n5 ? script::Buf_to_Int(st, i, w5) : 0;
    if (!before && st.script_error) {
      o.failed = true;
      return o;
    }
    if (one_copy) start = std::abs(start);
    if (start >= 1) {
      o.chain_first = start;
      o.chain_second = second;
      return chain_from(st, i, o, start, second);
    }
    o.ordered = true;
    o.M = line_get_all(st, i, 0, 0, false);
    return o;
  }
  o.ordered = true;
  o.by_key = true;
  o.kx = neg ? -a : a;
  const bool before = st.script_error;
  o.M = line_get_all(st, i, iw, o.kx, check);
  if (!before && st.script_error) o.failed = true;
  if (o.ring && o.M >= 1 && std::size_t(o.M) + 1 < st.model.sort_index.size()) {
    st.model.sort_index[std::size_t(o.M + 1)] = st.model.sort_index[1];
    ++o.M;
  }
  return o;
}

void hide_progress(State& st) {
  auto& bar = st.forms.form1.ProgressBar1;
  bar.position = 1;
  bar.visible = false;
}

// Clears the selection byte of node index k when the copy appended it.
void unselect_new(State& st, const copy::Written& w) {
  if (w.appended) st.model.node_flag[std::size_t(w.index)][2] = 0;
}

std::string system_name(bool en, int type) {
  return type == 11 ? (en ? " Circle" : " 円筒系") : type == 0 ? (en ? " Global" : " 全体系") : "";
}

}  // namespace

void Set_Node_Copy_s(State& st, std::int32_t i) {
  auto& model = st.model;
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };
  const bool en = st.english_ui;
  const int type = int(std::lround(st.mesh.coord_sys[0]));
  const bool cylindrical = st.mesh.coord_sys[0] == kCoordCylindrical;
  struct Finish {
    State& st;
    ~Finish() { hide_progress(st); }
  } finish{st};

  // 1. Something must be selected.
  if (num_nsel(st, i) == 0) {
    script::say(st, i, "ERROR ERROR No Nodes Selected", "エラー　(sall) コピー元、節点が存在しません");
    return;
  }
  st.forms.form1.ProgressBar1.max = model.node_count;
  st.forms.form1.ProgressBar1.visible = true;
  const copy::Keys keys = copy::read_keys(st);
  const std::string w1 = lower(st, 1), w2 = lower(st, 2);
  const bool auto_word = is_one_of(w2, {"auto", "autor", "auton", "autoa"});
  std::int32_t d = 0;
  if (!auto_word) {
    d = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return;
  }
  // Scaling form.
  const bool scaling = is_one_of(w1, {"sunpou", "scale"}) || (!auto_word && d == 0 && is_one_of(lower(st, 4), {"sunpou", "scale"}));
  if (scaling) {
    if (keys.by_source || keys.by_copy) {
      script::say(st, i, "Error Error wrong　usage of sunpou or xmot", "エラー　sunpou　利用したとき　xmot　等は使えません");
      return;
    }
    set_node_copy_scale(st, i, type);
    return;
  }
  std::int32_t N = script::Buf_to_Int(st, i, item(st, 1));
  if (failed()) return;
  if (N == -2) return Set_Node_Copy_s2(st, i, N);
  if (lower(st, 8) == "j" || lower(st, 8) == "jw") return Set_Node_copy_r(st, i);
  if (N <= 0) {
    script::say(st, i, "Error Error quit node generation because first input value is less than 0",
                "エラー１番目の値が２以上でないため、処理しません。");
    return;
  }
  if (!auto_word && d == 0 && N == 1) N = 2;

  // Items 6 to 8: marker words and first values.
  std::array<char, 4> word{};
  Triple v{};
  for (int a = 1; a <= 3; ++a) {
    const std::string w = lower(st, a + 5);
    if (w == "m" || w == "k" || w == "i") {
      word[std::size_t(a)] = w[0];
    } else if (!keys.by_source && !keys.by_copy && !item(st, a + 5).empty()) {
      // Expressions of the source or the copy index are evaluated per node and per copy.
      v[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, a + 5));
      if (failed()) return;
    }
  }
  const Triple v_read = v;
  auto has = [&](char c) { return word[1] == c || word[2] == c || word[3] == c; };
  auto kept = [&](int a) { return word[std::size_t(a)] != 0; };
  if (keys.by_source || keys.by_copy) {
    if (keys.by_source) st.script.run.kansuu += 1;
    if (keys.sel && keys.mot) {
      script::say(st, i, "error error. Use of both xmot and xsel is not acceptabl", "エラー　混在はできません　どちらかに統一願います");
      return;
    }
    if (!auto_word && d != 0 && !has('m') && !has('k') && !has('i')) {
      script::say(st, i, "error error. Input item 6 to 7 must be m or k", "エラー　入力⑥⑦⑧いずれかは　m か k でなくてはなりません");
      return;
    }
    if (has('i')) {
      script::say(st, i, "error error. Input item 6 to 7 must be m or k　　　Symmetry cannot be acceptabl",
                  "エラー　対称コピーでは利用できません");
      return;
    }
  }
  if (has('m') && has('k')) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります");
    return;
  }
  if (cylindrical && has('i') && word[1] != 'i') return copy::say_cylindrical_mirror(st, i);
  if (has('i') && (has('k') || has('m'))) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります　k と m または i の混在利用");
    return;
  }
  if (type == 12) {
    if (!((word[2] == 'm' && word[3] == 'm' && word[1] != 'm') || (word[2] == 'k' && word[3] == 'k' && word[1] != 'k'))) {
      script::say(st, i, "error error. 7&8th input must be m", "エラー　球座標のコピーは、Ｒのみ可能です　7,8番目は m か ｋ i を指定願います。");
      return;
    }
    if (word[2] == 'm' && !(v[1] > 0)) {
      script::say(st, i, "error error. 6th input must be greater than 0", "エラー　球座標のコピーは、Ｒのみ可能です　6番目コピー先X座標0は設定不可です");
      return;
    }
  }
  if (N == 1) return copy::say_one_copy(st, i);
  if (type != 0 && type != 11 && type != 12) return copy::say_system_type(st, i, type);
  const Rule rule = has('m') || keys.all_names ? Rule::M : has('k') ? Rule::K : has('i') ? Rule::I : Rule::Plain;

  // Ordering.
  std::string w4 = lower(st, 4);
  if (w4.starts_with("+")) w4.erase(0, 1);
  core::node_lookup_rebuild(st);
  Ordering order;
  if (type != 12) {
    order = order_selected(st, i, w4, lower(st, 5), Rings::Any);
    if (order.failed) return;
  }
  const std::int32_t code = item(st, 12).empty() ? 0 : script::Buf_to_Int(st, i, item(st, 12));
  if (failed()) return;
  if (code >= 1 && !order.ordered && type != 12) {
    script::say(st, i, "ERROR not acceptable use of 12th item", "エラー　入力⑫は利用できません  ④にてnode,x,y,z　いずれか指定で利用可能になります");
    return;
  }

  // Numbering.
  const std::int64_t M = order.ordered ? order.M : model.node_count;
  std::int32_t c0 = 2;
  if (auto_word) {
    d = std::int32_t(std::min<std::int64_t>(M, INT32_MAX));
    if (w2 == "autoa" || (w2 == "auto" && st.mesh.side_block_include)) c0 = 1;
  } else if (keys.by_copy && (rule == Rule::M || rule == Rule::I)) {
    c0 = 1;
  }
  if (type == 12) c0 = 2;
  const std::int64_t K = auto_word ? std::int64_t(script::Nodemax(st)) - (c0 - 1) * std::int64_t(d) : 0;
  // Sources in order: list entries, or the selected nodes by index.
  std::vector<std::int32_t> sources;
  std::vector<std::int64_t> positions;  // m of each source
  if (order.ordered) {
    for (std::int32_t m = 1; m <= order.M; ++m) sources.push_back(model.sort_index[std::size_t(m)]), positions.push_back(m);
  } else {
    for (std::int32_t k = 1; k <= model.node_count; ++k)
      if (model.node_flag[std::size_t(k)][2] != 0) sources.push_back(k), positions.push_back(k);
  }
  auto base_of = [&](std::size_t s) {
    return auto_word && type != 12 ? K + positions[s] : std::int64_t(model.node_num[std::size_t(sources[s])]);
  };
  auto number_of = [&](std::size_t s, std::int64_t c) { return base_of(s) + (c - 1) * std::int64_t(d); };

  // Every number and the room are checked before anything is written.
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  double ratio = 1.0;
  if (N > 2 && !item(st, 9).empty()) {
    ratio = script::Buf_To_Float(st, i, item(st, 9));
    if (failed()) return;
    if (ratio == 0.0) ratio = 1.0;
  }
  const bool graded = N >= 3 && ratio != 1.0 && !keys.by_copy && (type == 12 || rule != Rule::Plain);
  {
    copy::Planner plan(st);
    for (std::size_t s = 0; s < sources.size(); ++s)
      for (std::int64_t c = c0; c <= N; ++c) {
        const auto r = plan.add(number_of(s, c));
        if (r != copy::Planner::Ok) {
          const std::string ja = "エラー　節点番号上限 " + nmax + " を超えました";
          copy::say_refused(st, i, r, type == 0 ? "ERROR. Exceed limitation node number " + nmax : ja, ja);
          return;
        }
      }
    if (!copy::rows_fit(st, plan.fresh(), std::int64_t(st.app.node_ele_max) - 2) ||
        (graded && std::int64_t(N) - 1 >= std::int64_t(model.node_xyz.rows()))) {
      if (type == 11) {
        const std::string t = "エラー　節点数が上限 " + cap + " を超えました";
        script::say(st, i, t, t);
      } else {
        script::say(st, i, "Error Error Total number of nodes exceed limitation ", "エラー　節点数が" + cap + "を超えています。");
      }
      return;
    }
  }
  const bool elements = code >= 1 && code <= 4 && order.ordered && type != 12;
  if (elements && !elem_room(st, i, std::int64_t(N - 1) * std::max<std::int64_t>(M - 1, 0))) return;

  // The copies.
  const std::int32_t old_count = model.node_count;
  copy::Placement pl{rule, {false, kept(1), kept(2), kept(3)}, keys, graded, ratio, type, N,
                     st.mesh.node_data_mode && type != 12, v};
  if (keys.by_source || keys.by_copy)
    for (int s = 6; s <= 10; ++s) st.mesh.xyz_work[std::size_t(s)] = 0.0;
  std::int64_t last_made = 0;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const std::int32_t k = sources[s];
    model.sort_work[s + 1] = model.node_num[std::size_t(k)];
    const bool done = copy::copy_rows(
        st, i, pl, k, c0, [&](std::int64_t c) { return number_of(s, c); },
        [&](std::int64_t c, const copy::Written& w) {
          unselect_new(st, w);
          if (elements && c == c0) model.sort_index[s + 1] = w.index;
          last_made = number_of(s, c);
        });
    if (!done) return copy::drop_appended(st, old_count);
  }
  core::node_lookup_rebuild(st);

  // Elements between the rows.
  if (elements) {
    if (c0 == 1) elem_set_node_copy_s(st, i, N, d, code, std::int32_t(M));
    else elem_set_node_copy_s(st, i, N - 1, d, code, -std::int32_t(M));
  }

  // Variables of items 10 and 11.
  std::string vars;
  std::int64_t first_value = 0, last_value = last_made;
  if (order.ordered) {
    first_value = auto_word ? K + std::int64_t(N - 1) * d + 1 : number_of(0, N);
  } else if (!sources.empty()) {
    std::int64_t lo = base_of(0), hi = lo;
    for (std::size_t s = 1; s < sources.size(); ++s) lo = std::min(lo, base_of(s)), hi = std::max(hi, base_of(s));
    first_value = lo + std::int64_t(N - 1) * d;
    last_value = hi + std::int64_t(N - 1) * d;
  }
  for (int vi = 10; vi <= 11; ++vi) {
    const std::string name = item(st, vi);
    if (name.empty()) continue;
    const std::int64_t val = vi == 10 ? first_value : last_value;
    copy::define_result(st, i, name, val);
    vars += (en ? "  Temporary " : "  変数 ") + name + "=" + str(val);
  }

  // Report.
  std::string W = lower(st, 4) + chain_start_nodes(order);
  if (auto_word) W += " kaisi=" + str(K) + " nnew_s" + str(K + std::int64_t(N - 1) * d + 1);
  const std::string A = en ? "NodeCopy (copy=" + str(N) + "   node addtion=" + str(d) + " " + W
                           : "節点コピー（コピー数=" + str(N) + " 　節点増分=" + str(d) + " " + W;
  std::string C;
  if (rule == Rule::Plain) {
    std::string values;
    for (int a = 1; a <= 3; ++a) values += copy::vtext(v_read[std::size_t(a)]) + ",";
    C = en ? "Coordinate (X,Y,Z) Add (" + values + ") at Each Copy " : " 座標増分=(" + values + ")";
  } else {
    if (en) C = "Coordinate ";
    for (int a = 1; a <= 3; ++a) C += copy::axis_text(en, rule, a, kept(a), v_read[std::size_t(a)], "  ", true);
  }
  C += type == 0 ? (en ? " (Global)" : " (直交系)") : type == 11 ? (en ? " (cylindrycal)" : " (円筒系)") : (en ? " (spherical)" : " (球座標)");
  C += vars + "  start2=" + str(c0);
  script::Write_Message(st, i, A + system_or_chain_axis(order, system_name(en, type)) + " " + C);
}

void Set_Node_Copy_s2(State& st, std::int32_t i, std::int32_t N) {
  (void)N;
  auto& model = st.model;
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };
  const bool en = st.english_ui;
  struct Finish {
    State& st;
    ~Finish() { hide_progress(st); }
  } finish{st};

  // 1-2. Selection, first number and step.
  if (num_nsel(st, i) == 0) {
    script::say(st, i, "Error 　Sellected node does not exist", "エラー　(sall) コピー元、節点が存在しません。");
    return;
  }
  core::node_lookup_rebuild(st);
  std::int64_t first = 0;
  if (item(st, 2).empty() || lower(st, 2).starts_with("auto")) {
    first = std::int64_t(script::Nodemax(st)) + 1;
  } else {
    first = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return;
  }
  std::int64_t step = 1;
  if (!item(st, 9).empty()) {
    step = script::Buf_to_Int(st, i, item(st, 9));
    if (failed()) return;
  }
  const int type = int(std::lround(st.mesh.coord_sys[0]));

  // 3-5. The ordering word: item 4, or item 5 when item 4 is empty.
  std::string w4 = lower(st, 4), w5 = lower(st, 5);
  if (w4.starts_with("+")) w4.erase(0, 1);
  if (w4.empty() && !w5.empty()) {
    w4 = w5.starts_with("+") ? w5.substr(1) : w5;
    w5.clear();
  }
  const std::string core = w4.starts_with("-") ? w4.substr(1) : w4;
  const bool ring_word = is_one_of(core, {"y360", "360y", "yn360", "360yn"});
  if (ring_word && type != 11) {
    script::say(st, i, "ERROR ERROR use only on Circular coordinate", "エラー　円筒系のみ利用可能です");
    return;
  }
  const bool word_order = is_one_of(core, {"x", "y", "z", "xj", "yj", "zj", "xx", "yy", "zz", "node", "xn", "yn", "zn", "xnj",
                                           "xjn", "ynj", "yjn", "znj", "zjn"}) ||
                          ring_word;
  if (!word_order && (w4.empty() || w4 == "1" || w4 == "j")) {
    const std::string t = "エラー　コピーする座標順　±x,y,z　節点番号順　±node　のいずれか、又は　最初のコピー元節点番号を入力して下さい";
    script::say(st, i, t, t);
    return;
  }
  if (!word_order && !w5.empty() && w5 != "j" && w4 == w5) {
    const std::string t = "エラー 　入力④と⑤　最初のコピー元節点番号　2番目の節点番号が重複です";
    script::say(st, i, t, t);
    return;
  }
  // 6-9. Keywords and markers.
  const copy::Keys keys = copy::read_keys(st);
  if (keys.by_copy) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります kais は利用できません");
    return;
  }
  std::array<char, 4> word{};
  Triple v{};
  for (int a = 1; a <= 3; ++a) {
    const std::string w = lower(st, a + 5);
    if (w == "m" || w == "k") {
      word[std::size_t(a)] = w[0];
    } else if (!keys.by_source && !item(st, a + 5).empty()) {
      v[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, a + 5));
      if (failed()) return;
    }
  }
  if (keys.by_source) {
    st.script.run.kansuu += 1;
    if (keys.sel && keys.mot) {
      script::say(st, i, "error error. 7&8th input must be m", "エラー　混在できません　どちらかに統一願います");
      return;
    }
  }
  auto count_of = [&](char c) { return int(word[1] == c) + int(word[2] == c) + int(word[3] == c); };
  if (count_of('m') > 0 && count_of('k') > 0) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります k・m 混在利用されています");
    return;
  }
  const bool keep_all = (!keys.by_source && count_of('m') == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) ||
                        count_of('m') == 3 || count_of('k') == 3;
  const bool target = count_of('m') > 0;
  const int sys = keep_all ? 0 : type;
  if (sys != 0 && sys != 11) {
    script::say(st, i, "ERROR ERROR should  be use on golobal coordinate", "エラー　直交全体座標系　または　円筒系　のみ利用可能です");
    return;
  }
  const bool cylindrical = sys == 11;

  // 10. The list.
  const bool no_test = is_one_of(core, {"xx", "yy", "zz"});
  const Ordering order = order_selected(st, i, w4, w5, Rings::CylindricalOnly, true);
  if (order.failed) return;
  if (!order.ordered) {
    const std::string t = "エラー　コピーする座標順　±x,y,z　節点番号順　±node　のいずれか、又は　最初のコピー元節点番号を入力して下さい";
    script::say(st, i, t, t);
    return;
  }
  const std::int32_t M = order.M;

  // New nodes, computed from the coordinates at the start and checked before anything is written.
  struct Planned {
    std::int32_t number, source;
    Triple xyz;
  };
  std::vector<Planned> made;
  made.reserve(std::size_t(M));
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  if (keys.by_source)
    for (int s = 4; s <= 9; ++s) st.mesh.xyz_work[std::size_t(s)] = 0.0;
  const std::string en_big = "Error Error Exceed Limitation " + nmax, ja_big = "エラー　節点番号上限 " + nmax + " を超えました";
  {
    copy::Planner plan(st);
    for (std::int32_t m = 1; m <= M; ++m) {
      const std::int32_t k = model.sort_index[std::size_t(m)];
      const std::int64_t num = first + std::int64_t(m - 1) * step;
      if (copy::say_refused(st, i, plan.add(num), en_big, ja_big)) return;
      if (keys.by_source) {
        if (keys.sel) script::Set_hensuu_zah1(st, i, k);
        else script::Set_hensuu_zah2(st, i, k);
        for (int a = 1; a <= 3; ++a) {
          if (word[std::size_t(a)] != 0) continue;
          v[std::size_t(a)] = item(st, a + 5).empty() ? 0.0 : script::Buf_To_Float(st, i, item(st, a + 5));
          if (failed()) return;
        }
      }
      Triple p = copy::working(st, k, cylindrical);
      if (!keep_all)
        for (int a = 1; a <= 3; ++a)
          if (word[std::size_t(a)] == 0) p[std::size_t(a)] = target ? v[std::size_t(a)] : p[std::size_t(a)] + v[std::size_t(a)];
      const Triple q = copy::to_global(st, p, cylindrical);
      if (!no_test && !made.empty()) {
        if (copy::distance(q, made.back().xyz) < st.mesh.sel.sel_tolerance) {
          const std::string a = str(made.back().number), b = str(num);
          script::say(st, i, "ERROR ERROR 2 Nodes Exist on same place" + a + " 節点" + b,
                      "エラー　コピー元節点で、座標重複節点があります　節点=" + a + " 節点=" + b +
                          "　節点マージ等で重複を省くか、入力5番目を xx,yy,zz とします");
          return;
        }
      }
      made.push_back({std::int32_t(num), k, q});
    }
    if (!copy::rows_fit(st, plan.fresh(), std::int64_t(st.app.node_ele_max) - 2)) {
      script::say(st, i, "Error Error Total number of nodes exceed limitation ", "エラー　節点数が" + cap + "を超えています。");
      return;
    }
  }
  std::int64_t rearranged = 0;
  for (const Planned& c : made) {
    const std::int32_t before = copy::existing(st, c.number);
    if (before != 0 && model.node_flag[std::size_t(before)][2] != 0) ++rearranged;
    unselect_new(st, copy::write_copy(st, c.number, c.xyz, c.source, st.mesh.node_data_mode));
  }

  // Variables and report.
  const std::int64_t last = first + std::int64_t(M - 1) * step;
  std::string vars;
  for (int vi = 10; vi <= 11; ++vi) {
    const std::string name = item(st, vi);
    if (name.empty()) continue;
    const std::int64_t val = vi == 10 ? first : last;
    copy::define_result(st, i, name, val);
    vars += (en ? "  Temporary " : "  変数 ") + name + "=" + str(val);
  }
  std::string A = en ? "copy Sellected nodes  Node Number from " + str(first) + " to " + str(last) + " Node Add=" + str(step)
                     : "節点コピー(選択節点より)  作成節点番号" + str(first) + "～" + str(last) + "　節点増分=" + str(step);
  if (order.ring) A += en ? "　First Node has copied duplicatedly for Making Circle " : "　 円生成のため　最初の点から重複点を作成";
  std::string B = system_or_chain_axis(order, system_name(en, type == 11 ? 11 : 0));
  if (order.by_key && std::abs(order.kx) <= 3)
    B += std::string(order.kx < 0 ? "-" : "") + char('X' + std::abs(order.kx) - 1) + "座標順";
  if (order.by_key) B += "**";
  B += chain_start_nodes(order);
  std::string C;
  if (keep_all) {
    C = en ? " set to original (X,Y,Z) " : "   X-Y-Z 座標は元の値  ";
  } else if (word[1] || word[2] || word[3]) {
    for (int a = 1; a <= 3; ++a)
      C += copy::axis_text(false, target ? Rule::M : Rule::K, a, word[std::size_t(a)] != 0, v[std::size_t(a)], "  ");
  } else {
    std::string values;
    for (int a = 1; a <= 3; ++a) values += copy::vtext(v[std::size_t(a)]) + ",";
    C = " 座標増分=(" + values + ")";
  }
  C += vars;
  if (rearranged > 0)
    C += en ? "  sellected " + str(rearranged) + " nodes has arranged." : "  選択点と生成点が重複。 選択点" + str(rearranged) + " 点の番号と座標変更";
  script::Write_Message(st, i, A + B + " " + C);
}

void Set_Node_copy_sh(State& st, std::int32_t i) {
  auto& model = st.model;
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };
  const bool en = st.english_ui;

  // 1-2.
  if (num_nsel(st, i) == 0) {
    script::say(st, i, "ERROR ERROR No Nodes Selected", "エラー　(sall) コピー元、節点が存在しません");
    return;
  }
  if (std::lround(st.mesh.coord_sys[0]) != 0) {
    script::say(st, i, "ERROR ERROR should  be use on golobal coordinate", "エラー　直交全体座標系のみ利用可能です");
    return;
  }
  std::int32_t N = script::Buf_to_Int(st, i, item(st, 1));
  if (failed() || N == -2) return;
  if (N <= 0) {
    script::say(st, i, "Eror Error quit node generation because value of the first input is less than 0",
                "エラー１番目の値 " + str(N) + " が２以上でないため、処理できません。");
    return;
  }
  const bool auto_word = lower(st, 2).starts_with("auto");
  std::int32_t d = 0;
  if (!auto_word) {
    d = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return;
    if (d == 0 && N == 1) N = 2;
  }
  // 3. The array.
  const std::int32_t ax = hairetu_check_A(st, i);
  if (ax < 1) return;
  const std::int32_t arr = hairetu_check_k(st, i, ax + 5);
  if (arr < 1) return;
  const auto& names = st.script.names;
  const std::string name = names.script_array_names[arr];
  const auto& A = names.script_array_values[std::size_t(arr)];
  const std::int64_t size = names.script_array_dims[std::size_t(arr)][0];
  const double sign = item(st, ax + 5)[0] == '-' ? -1.0 : 1.0;
  if (size < N) {
    script::say(st, i, "ERROR ERROR ARRAY " + name + " must be greater than  " + str(N),
                "エラー　配列　" + name + "　は、配列数が不足しています　コピー数=" + str(N));
    return;
  }
  // 4-6. Words, walk and monotony.
  bool absolute = false, skip_first = false, backwards = false;
  for (int a = 6; a <= 8; ++a) {
    const std::string w = lower(st, a);
    absolute = absolute || w == "m" || w == "mm";
    skip_first = skip_first || w == "k" || w == "kk";
    backwards = backwards || w == "mm" || w == "kk";
  }
  const std::int64_t dir = backwards ? -1 : 1;
  std::int64_t j0 = backwards ? N : 1;
  if (!item(st, 9).empty()) {
    j0 = script::Buf_to_Int(st, i, item(st, 9));
    if (failed()) return;
  }
  const std::int64_t j_last = j0 + (std::int64_t(N) - 1) * dir;
  // The walk must stay within the array's values.
  if (std::min(j0, j_last) < 1 || std::max(j0, j_last) > size) {
    script::say(st, i, "ERROR ERROR use of ARRAY Number ", "エラー　配列の利用が不適切です");
    return;
  }
  auto value = [&](std::int64_t k) { return A[std::size_t(k)]; };
  const double tol = st.mesh.sel.sel_tolerance;
  const std::string ja_tail = "節点コピー（コピー数=" + str(N) + "  節点増分=" + str(d) + "）";
  for (std::int64_t c = 1; c <= std::int64_t(N) - 1; ++c) {
    if (value(2) > value(1) && value(c + 1) - value(c) < tol) {
      script::say(st, i, "ERROR ERROR ARRAY " + name + " must be　greater",
                  "エラー　配列　" + name + "　に格納された値は、次第に大きくなる必要があります　k=" + str(c) + ja_tail);
      return;
    }
    if (value(1) > value(2) && value(c) - value(c + 1) < tol) {
      script::say(st, i, "ERROR ERROR ARRAY " + name + " must be　greater",
                  "エラー　配列　" + name + "　に格納された値は、次第に小さくなる必要があります  k=" + str(c) + ja_tail);
      return;
    }
  }
  // 7. Ordering.
  std::string w4 = lower(st, 4);
  if (w4.starts_with("+")) w4.erase(0, 1);
  core::node_lookup_rebuild(st);
  const Ordering order = order_selected(st, i, w4, lower(st, 5), Rings::None);
  if (order.failed) return;
  std::int32_t code = 0;
  if (order.ordered && !item(st, 12).empty()) {
    code = script::Buf_to_Int(st, i, item(st, 12));
    if (failed()) return;
  }

  // 8. Numbering and the sources.
  const std::int64_t M = order.ordered ? order.M : model.node_count;
  const std::int64_t K = auto_word ? script::Nodemax(st) : 0;
  if (auto_word) d = std::int32_t(std::min<std::int64_t>(M, INT32_MAX));
  std::vector<std::int32_t> sources;
  std::vector<std::int64_t> positions;
  if (order.ordered) {
    for (std::int32_t m = 1; m <= order.M; ++m) sources.push_back(model.sort_index[std::size_t(m)]), positions.push_back(m);
  } else {
    for (std::int32_t k = 1; k <= model.node_count; ++k)
      if (model.node_flag[std::size_t(k)][2] != 0) sources.push_back(k), positions.push_back(k);
  }
  auto number_of = [&](std::size_t s, std::int64_t c) {
    const std::int64_t b = auto_word ? K + positions[s] : std::int64_t(model.node_num[std::size_t(sources[s])]);
    return b + (c - 1) * std::int64_t(d);
  };
  const std::int64_t c_first = skip_first ? 2 : 1;
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  {
    copy::Planner plan(st);
    for (std::size_t s = 0; s < sources.size(); ++s)
      for (std::int64_t c = c_first; c <= N; ++c) {
        const auto r = plan.add(number_of(s, c));
        if (r != copy::Planner::Ok) {
          const std::string t = "エラー　節点番号上限 " + nmax + " を超えました　増分値=" + str(d) + "生成節点の番号=" + str(number_of(s, c));
          copy::say_refused(st, i, r, t, t);
          return;
        }
      }
    if (!copy::rows_fit(st, plan.fresh(), std::int64_t(st.app.node_ele_max) - 1)) {
      const std::string t = "エラー　節点番号数が上限 " + cap + " を超えました";
      script::say(st, i, t, t);
      return;
    }
  }
  const bool elements = code >= 1 && code <= 4 && order.ordered;
  if (elements && !elem_room(st, i, std::int64_t(N - 1) * std::max<std::int64_t>(M - 1, 0))) return;

  // 9-10. The copies.
  const double f = absolute ? 0.0 : 1.0, B = absolute ? 0.0 : value(j0);
  std::int64_t last_made = 0;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const std::int32_t k = sources[s];
    model.sort_work[s + 1] = model.node_num[std::size_t(k)];
    for (std::int64_t c = c_first; c <= N; ++c) {
      Triple q = copy::working(st, k, false);
      q[std::size_t(ax)] = f * q[std::size_t(ax)] + sign * (value(j0 + (c - 1) * dir) - B);
      const std::int64_t num = number_of(s, c);
      const copy::Written w = copy::write_copy(st, std::int32_t(num), q, k, false);
      unselect_new(st, w);
      if (elements && c == c_first) model.sort_index[s + 1] = w.index;
      last_made = num;
    }
  }
  core::node_lookup_rebuild(st);

  // 11. Elements: from the first row written (the source row joined first when it is kept).
  if (elements) {
    if (c_first == 1) elem_set_node_copy_s(st, i, N, d, code, std::int32_t(M));
    else elem_set_node_copy_s(st, i, N - 1, d, code, -std::int32_t(M));
  }

  // 12. Variables and report.
  std::string vars;
  const std::int64_t first_value = auto_word ? K + std::int64_t(N - 1) * d + 1 : (sources.empty() ? 0 : number_of(0, N));
  for (int vi = 10; vi <= 11; ++vi) {
    const std::string vname = item(st, vi);
    if (vname.empty()) continue;
    const std::int64_t val = vi == 10 ? first_value : last_made;
    copy::define_result(st, i, vname, val, false);
    vars += (en ? "  Temporary " : "  変数 ") + vname + "=" + str(val);
  }
  const std::string X = en ? std::string(1, char('X' + ax - 1)) : ax == 1 ? "Ｘ" : ax == 2 ? "Ｙ" : "Ｚ";
  const std::string head = en ? "Node copy  =" + str(N) + "  　Add=" + str(d) + ")"
                              : "節点コピー（配列利用　選択点から） コピー数=" + str(N) + "  節点増分=" + str(d) +
                                    "  符号=" + str(std::lround(sign)) + "対象=" + str(ax);
  const std::string note = en ? " " + X + (absolute ? "coordinate has set to array start=" : "coordinate has add by array start=")
                              : " " + X + (absolute ? "座標を配列値に置換えました 配列開始番号=" : "座標に配列値を追加しました 配列開始番号=");
  script::Write_Message(st, i, head + note + str(j0) + vars);
}

}  // namespace mesh
