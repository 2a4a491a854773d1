#include "mesh/node_copy_selected.h"

#include <algorithm>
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
#include "forms/TForm1_progress.h"
#include "core/node_table.h"
#include "core/selection_state.h"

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
// start node counting as its magnitude). distinct_starts: a chain whose second start node is
// its first one is refused.
Ordering order_selected(State& st, std::int32_t i, const std::string& w4, const std::string& w5, Rings rings,
                        bool one_copy = false, bool distinct_starts = false) {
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
    if (distinct_starts && start >= 1 && second == start) {
      const std::string t = "エラー 　入力④と⑤　最初のコピー元節点番号　2番目の節点番号が重複です";
      script::say(st, i, t, t);
      o.failed = true;
      return o;
    }
    if (start >= 1) {
      o.chain_first = start;
      o.chain_second = second;
      return chain_from(st, i, o, start, second);
    }
    if (one_copy) return o;  // the one-copy form needs its first source node; the caller refuses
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

// Item 12 asks for element strips, which need an ordered list.
void say_no_strips_without_order(State& st, std::int32_t i) {
  script::say(st, i, "ERROR not acceptable use of 12th item",
              "エラー　入力⑫は利用できません  ④にてnode,x,y,z　いずれか指定で利用可能になります");
}

void hide_progress(State& st) {
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.position = 1;
  bar.visible = false;
}

// While the sources are the selected nodes in index order, the progress bar follows the node
// index k of the source at every `every`-th index, up to its maximum.
void follow_source_index(State& st, std::int32_t k, std::int32_t every) {
  auto& bar = st.forms.form1_progress.ProgressBar1;
  if (every >= 1 && k % every == 0) bar.position = std::min(k, bar.max);
}

// Clears the selection byte of node index k when the copy appended it.
void unselect_new(State& st, const copy::Written& w) {
  if (w.appended) st.model.node_flag[std::size_t(w.index)][2] = 0;
}

std::string system_name(bool en, int type) {
  return type == 11 ? (en ? " Circle" : " 円筒系") : type == 0 ? (en ? " Global" : " 全体系") : "";
}

// The items of a copy of the selected nodes, read and checked.
struct SelectedCopyItems {
  bool error_before = false;  // the script's error state when the line began
  int type = 0;  // of the working system
  bool cylindrical = false;
  copy::Keys keys;
  std::string w2;          // item 2, lower-cased
  bool auto_word = false;  // automatic numbering
  std::int32_t d = 0;      // number increment from copy to copy
  std::int32_t N = 0;
  std::array<char, 4> word{};  // m, k or i for an axis given by a word, else 0
  Triple v{};                  // values of items 6 to 8
  Rule rule = Rule::Plain;
  Ordering order;
  std::int32_t code = 0;  // item 12: elements between the rows
  double ratio = 1.0;

  bool has(char c) const { return word[1] == c || word[2] == c || word[3] == c; }
  bool kept(int a) const { return word[std::size_t(a)] != 0; }
};

// Reads and checks items 1 to 8. False when the line ends here: after an error message, or
// after another form of the command ran in its place.
bool read_selected_copy(State& st, std::int32_t i, SelectedCopyItems& it) {
  auto& model = st.model;
  const bool error_before = it.error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };
  const int type = it.type = int(std::lround(st.mesh.coord_sys[0]));
  it.cylindrical = st.mesh.coord_sys[0] == kCoordCylindrical;

  // 1. Something must be selected.
  if (num_nsel(st, i) == 0) {
    script::say(st, i, "ERROR ERROR No Nodes Selected", "エラー　(sall) コピー元、節点が存在しません");
    return false;
  }
  st.forms.form1_progress.ProgressBar1.max = model.node_count;
  st.forms.form1_progress.ProgressBar1.visible = true;
  it.keys = copy::read_keys(st);
  const copy::Keys& keys = it.keys;
  const std::string w1 = lower(st, 1);
  it.w2 = lower(st, 2);
  it.auto_word = is_one_of(it.w2, {"auto", "autor", "auton", "autoa"});
  const bool auto_word = it.auto_word;
  if (!auto_word) {
    it.d = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return false;
  }
  // Scaling form.
  const bool scaling =
      is_one_of(w1, {"sunpou", "scale"}) || (!auto_word && it.d == 0 && is_one_of(lower(st, 4), {"sunpou", "scale"}));
  if (scaling) {
    if (keys.by_source || keys.by_copy) {
      script::say(st, i, "Error Error wrong　usage of sunpou or xmot", "エラー　sunpou　利用したとき　xmot　等は使えません");
      return false;
    }
    set_node_copy_scale(st, i, type);
    return false;
  }
  it.N = script::Buf_to_Int(st, i, item(st, 1));
  if (failed()) return false;
  if (it.N == -2) {
    Set_Node_Copy_s2(st, i, it.N);
    return false;
  }
  if (lower(st, 8) == "j" || lower(st, 8) == "jw") {
    Set_Node_copy_r(st, i);
    return false;
  }
  if (it.N <= 0) {
    script::say(st, i, "Error Error quit node generation because first input value is less than 0",
                "エラー１番目の値が２以上でないため、処理しません。");
    return false;
  }
  if (!auto_word && it.d == 0 && it.N == 1) it.N = 2;

  // Items 6 to 8: marker words and first values.
  auto& word = it.word;
  for (int a = 1; a <= 3; ++a) {
    const std::string w = lower(st, a + 5);
    if (w == "m" || w == "k" || w == "i") {
      word[std::size_t(a)] = w[0];
    } else if (!keys.by_source && !keys.by_copy && !item(st, a + 5).empty()) {
      // Expressions of the source or the copy index are evaluated per node and per copy.
      it.v[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, a + 5));
      if (failed()) return false;
    }
  }
  if (keys.by_source || keys.by_copy) {
    if (keys.by_source) st.script.run.kansuu += 1;
    if (keys.sel && keys.mot) {
      script::say(st, i, "error error. Use of both xmot and xsel is not acceptabl", "エラー　混在はできません　どちらかに統一願います");
      return false;
    }
    if (!auto_word && it.d != 0 && !it.has('m') && !it.has('k') && !it.has('i')) {
      script::say(st, i, "error error. Input item 6 to 7 must be m or k", "エラー　入力⑥⑦⑧いずれかは　m か k でなくてはなりません");
      return false;
    }
    if (it.has('i')) {
      script::say(st, i, "error error. Input item 6 to 7 must be m or k　　　Symmetry cannot be acceptabl",
                  "エラー　対称コピーでは利用できません");
      return false;
    }
  }
  if (it.has('m') && it.has('k')) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります");
    return false;
  }
  if (it.cylindrical && it.has('i') && word[1] != 'i') {
    copy::say_cylindrical_mirror(st, i);
    return false;
  }
  if (it.has('i') && (it.has('k') || it.has('m'))) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります　k と m または i の混在利用");
    return false;
  }
  if (type == 12) {
    if (!((word[2] == 'm' && word[3] == 'm' && word[1] != 'm') || (word[2] == 'k' && word[3] == 'k' && word[1] != 'k'))) {
      script::say(st, i, "error error. 7&8th input must be m", "エラー　球座標のコピーは、Ｒのみ可能です　7,8番目は m か ｋ i を指定願います。");
      return false;
    }
    if (word[2] == 'm' && !(it.v[1] > 0)) {
      script::say(st, i, "error error. 6th input must be greater than 0", "エラー　球座標のコピーは、Ｒのみ可能です　6番目コピー先X座標0は設定不可です");
      return false;
    }
  }
  if (it.N == 1) {
    copy::say_one_copy(st, i);
    return false;
  }
  if (type != 0 && type != 11 && type != 12) {
    copy::say_system_type(st, i, type);
    return false;
  }
  it.rule = it.has('m') || keys.all_names ? Rule::M : it.has('k') ? Rule::K : it.has('i') ? Rule::I : Rule::Plain;
  return true;
}

// Reads the order of the sources (items 4 and 5), the element code (item 12) and the spacing
// ratio (item 9); false after an error message.
bool read_selected_order(State& st, std::int32_t i, SelectedCopyItems& it) {
  auto failed = [&] { return !it.error_before && st.script_error; };
  std::string w4 = lower(st, 4);
  if (w4.starts_with("+")) w4.erase(0, 1);
  core::node_lookup_rebuild(st);
  if (it.type != 12) {
    it.order = order_selected(st, i, w4, lower(st, 5), Rings::Any);
    if (it.order.failed) return false;
  }
  it.code = item(st, 12).empty() ? 0 : script::Buf_to_Int(st, i, item(st, 12));
  if (failed()) return false;
  if (it.code >= 1 && !it.order.ordered && it.type != 12) {
    say_no_strips_without_order(st, i);
    return false;
  }
  if (it.N > 2 && !item(st, 9).empty()) {
    it.ratio = script::Buf_To_Float(st, i, item(st, 9));
    if (failed()) return false;
    if (it.ratio == 0.0) it.ratio = 1.0;
  }
  return true;
}

// The sources of a copy of the selected nodes, in order, and the numbers of their copies:
// copy c (c0..N) of source s is numbered base(s) + (c - 1) d, where the base is the source's
// own number or, with automatic numbering, its position after K.
struct SelectedNumbers {
  std::vector<std::int32_t> sources;    // node indices
  std::vector<std::int64_t> positions;  // the position m of each source
  std::int64_t M = 0;                   // entries of the order, or the node count
  std::int32_t c0 = 2;                  // the first copy written (1: the sources move too)
  std::int32_t d = 0;
  std::int64_t K = 0;                   // automatic numbers follow K
  bool by_position = false;

  std::int64_t base(const State& st, std::size_t s) const {
    return by_position ? K + positions[s] : std::int64_t(st.model.node_num[std::size_t(sources[s])]);
  }
  std::int64_t number(const State& st, std::size_t s, std::int64_t c) const { return base(st, s) + (c - 1) * std::int64_t(d); }
};

// The sources in order: the entries of the list, or the selected nodes by index.
void list_sources(const State& st, const Ordering& order, SelectedNumbers& n) {
  const auto& model = st.model;
  if (order.ordered) {
    for (std::int32_t m = 1; m <= order.M; ++m) n.sources.push_back(model.sort_index[std::size_t(m)]), n.positions.push_back(m);
  } else {
    for (std::int32_t k = 1; k <= model.node_count; ++k)
      if (model.node_flag[std::size_t(k)][2] != 0) n.sources.push_back(k), n.positions.push_back(k);
  }
}

// The numbering of a copy of the selected nodes (items 2 and 12 and the order).
SelectedNumbers number_selected(const State& st, const SelectedCopyItems& it) {
  const auto& model = st.model;
  SelectedNumbers n;
  n.M = it.order.ordered ? it.order.M : model.node_count;
  n.d = it.d;
  if (it.auto_word) {
    n.d = std::int32_t(std::min<std::int64_t>(n.M, INT32_MAX));
    if (it.w2 == "autoa" || (it.w2 == "auto" && st.mesh.side_block_include)) n.c0 = 1;
  } else if (it.keys.by_copy && (it.rule == Rule::M || it.rule == Rule::I)) {
    n.c0 = 1;
  }
  if (it.type == 12) n.c0 = 2;
  n.K = it.auto_word ? std::int64_t(script::Nodemax(st)) - (n.c0 - 1) * std::int64_t(n.d) : 0;
  n.by_position = it.auto_word && it.type != 12;
  list_sources(st, it.order, n);
  return n;
}

// Every number and the room are checked before anything is written; false after an error message.
bool plan_selected_copy(State& st, std::int32_t i, const SelectedCopyItems& it, const SelectedNumbers& num, bool graded,
                        bool elements) {
  const std::int32_t N = it.N;
  const int type = it.type;
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  {
    copy::Planner plan(st.model, st.app.node_num_max);
    for (std::size_t s = 0; s < num.sources.size(); ++s)
      for (std::int64_t c = num.c0; c <= N; ++c) {
        const auto r = plan.add(num.number(st, s, c));
        if (r != copy::Planner::Ok) {
          const std::string ja = "エラー　節点番号上限 " + nmax + " を超えました";
          copy::say_refused(st, i, r, type == 0 ? "ERROR. Exceed limitation node number " + nmax : ja, ja);
          return false;
        }
      }
    if (!copy::rows_fit(st.model, plan.fresh(), std::int64_t(st.app.node_ele_max) - 2) ||
        (graded && std::int64_t(N) - 1 >= std::int64_t(st.model.node_xyz.rows()))) {
      if (type == 11) {
        const std::string t = "エラー　節点数が上限 " + cap + " を超えました";
        script::say(st, i, t, t);
      } else {
        script::say(st, i, "Error Error Total number of nodes exceed limitation ", "エラー　節点数が" + cap + "を超えています。");
      }
      return false;
    }
  }
  return !(elements && !elem_room(st, i, std::int64_t(N - 1) * std::max<std::int64_t>(num.M - 1, 0)));
}

// Writes the copies of every source. The new copies leave the selection; with elements the
// first copy of each source takes its place in the list. The number of the last copy goes to
// last_made. When an expression fails the appended nodes are dropped again.
bool write_selected_copies(State& st, std::int32_t i, const SelectedCopyItems& it, const SelectedNumbers& num, bool graded,
                           bool elements, std::int64_t& last_made) {
  auto& model = st.model;
  const std::int32_t old_count = model.node_count;
  copy::Placement pl{it.rule, {false, it.kept(1), it.kept(2), it.kept(3)}, it.keys, graded, it.ratio, it.type, it.N,
                     st.mesh.node_data_mode && it.type != 12, it.v};
  if (it.keys.by_source || it.keys.by_copy)
    for (int s = 6; s <= 10; ++s) st.mesh.xyz_work[std::size_t(s)] = 0.0;
  const std::int32_t every = std::max(old_count / 3, 2);
  for (std::size_t s = 0; s < num.sources.size(); ++s) {
    const std::int32_t k = num.sources[s];
    if (!it.order.ordered) follow_source_index(st, k, every);
    model.sort_work[s + 1] = model.node_num[std::size_t(k)];
    const bool done = copy::copy_rows(
        st, i, pl, k, num.c0, [&](std::int64_t c) { return num.number(st, s, c); },
        [&](std::int64_t c, const copy::Written& w) {
          unselect_new(st, w);
          if (elements && c == num.c0) model.sort_index[s + 1] = w.index;
          last_made = num.number(st, s, c);
        });
    if (!done) {
      copy::drop_appended(st, old_count);
      return false;
    }
  }
  return true;
}

// The result variables of items 10 and 11 and the summary.
void report_selected_copy(State& st, std::int32_t i, const SelectedCopyItems& it, const SelectedNumbers& num,
                          std::int64_t last_made) {
  const bool en = st.english_ui;
  const std::int32_t N = it.N, d = num.d;
  const std::int64_t K = num.K;
  const int type = it.type;
  std::string vars;
  std::int64_t first_value = 0, last_value = last_made;
  if (it.order.ordered) {
    first_value = it.auto_word ? K + std::int64_t(N - 1) * d + 1 : num.number(st, 0, N);
  } else if (!num.sources.empty()) {
    std::int64_t lo = num.base(st, 0), hi = lo;
    for (std::size_t s = 1; s < num.sources.size(); ++s) lo = std::min(lo, num.base(st, s)), hi = std::max(hi, num.base(st, s));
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

  std::string W = lower(st, 4) + chain_start_nodes(it.order);
  if (it.auto_word) W += " kaisi=" + str(K) + " nnew_s" + str(K + std::int64_t(N - 1) * d + 1);
  const std::string A = en ? "NodeCopy (copy=" + str(N) + "   node addtion=" + str(d) + " " + W
                           : "節点コピー（コピー数=" + str(N) + " 　節点増分=" + str(d) + " " + W;
  std::string C;
  if (it.rule == Rule::Plain) {
    std::string values;
    for (int a = 1; a <= 3; ++a) values += copy::vtext(it.v[std::size_t(a)]) + ",";
    C = en ? "Coordinate (X,Y,Z) Add (" + values + ") at Each Copy " : " 座標増分=(" + values + ")";
  } else {
    if (en) C = "Coordinate ";
    for (int a = 1; a <= 3; ++a) C += copy::axis_text(en, it.rule, a, it.kept(a), it.v[std::size_t(a)], "  ", true);
  }
  C += type == 0 ? (en ? " (Global)" : " (直交系)") : type == 11 ? (en ? " (cylindrycal)" : " (円筒系)") : (en ? " (spherical)" : " (球座標)");
  C += vars + "  start2=" + str(num.c0);
  script::Write_Message(st, i, A + system_or_chain_axis(it.order, system_name(en, type)) + " " + C);
}

}  // namespace

void Set_Node_Copy_s(State& st, std::int32_t i) {
  struct Finish {
    State& st;
    ~Finish() { hide_progress(st); }
  } finish{st};
  SelectedCopyItems it;
  if (!read_selected_copy(st, i, it) || !read_selected_order(st, i, it)) return;

  const SelectedNumbers num = number_selected(st, it);
  const bool graded = it.N >= 3 && it.ratio != 1.0 && !it.keys.by_copy && (it.type == 12 || it.rule != Rule::Plain);
  const bool elements = it.code >= 1 && it.code <= 4 && it.order.ordered && it.type != 12;
  if (!plan_selected_copy(st, i, it, num, graded, elements)) return;

  std::int64_t last_made = 0;
  if (!write_selected_copies(st, i, it, num, graded, elements, last_made)) return;
  core::node_lookup_rebuild(st);
  // Elements between the rows; a spherical copy has no list to join and says so (a note only
  // in the Japanese dress).
  if (elements) {
    if (num.c0 == 1) elem_set_node_copy_s(st, i, it.N, num.d, it.code, std::int32_t(num.M));
    else elem_set_node_copy_s(st, i, it.N - 1, num.d, it.code, -std::int32_t(num.M));
  } else if (it.type == 12 && it.code >= 1 && it.code <= 4) {
    script::say(st, i, "ERROR not acceptable use of 12th item", "入力⑫は利用できません");
  }
  report_selected_copy(st, i, it, num, last_made);
}

namespace {

// The items of a copy of the selected nodes to fresh numbers (count -2), read and checked.
struct FreshSelectedItems {
  bool error_before = false;  // the script's error state when the line began
  std::int64_t first = 0;     // number of the first copy
  std::int64_t step = 1;      // number increment from copy to copy
  int type = 0;               // of the working system
  std::string w4, w5;         // the ordering words
  bool no_test = false;       // no coincidence test (xx, yy, zz)
  copy::Keys keys;
  std::array<char, 4> word{};  // m or k for an axis given by a word, else 0
  Triple v{};                  // values of items 6 to 8
  bool keep_all = false;       // the copies keep the source coordinates
  bool target = false;         // the values are the coordinates (m) rather than additions
  bool cylindrical = false;
};

// Steps 1 to 9: reads and checks the items; false after an error message or a failed evaluation.
bool read_fresh_selected(State& st, std::int32_t i, FreshSelectedItems& it) {
  const bool error_before = it.error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };

  // 1-2. Selection, first number and step.
  if (num_nsel(st, i) == 0) {
    script::say(st, i, "Error 　Sellected node does not exist", "エラー　(sall) コピー元、節点が存在しません。");
    return false;
  }
  core::node_lookup_rebuild(st);
  if (item(st, 2).empty() || lower(st, 2).starts_with("auto")) {
    it.first = std::int64_t(script::Nodemax(st)) + 1;
  } else {
    it.first = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return false;
  }
  if (!item(st, 9).empty()) {
    it.step = script::Buf_to_Int(st, i, item(st, 9));
    if (failed()) return false;
  }
  const int type = it.type = int(std::lround(st.mesh.coord_sys[0]));

  // 3-5. The ordering word: item 4, or item 5 when item 4 is empty.
  std::string& w4 = it.w4 = lower(st, 4);
  std::string& w5 = it.w5 = lower(st, 5);
  if (w4.starts_with("+")) w4.erase(0, 1);
  if (w4.empty() && !w5.empty()) {
    w4 = w5.starts_with("+") ? w5.substr(1) : w5;
    w5.clear();
  }
  const std::string core = w4.starts_with("-") ? w4.substr(1) : w4;
  const bool ring_word = is_one_of(core, {"y360", "360y", "yn360", "360yn"});
  if (ring_word && type != 11) {
    script::say(st, i, "ERROR ERROR use only on Circular coordinate", "エラー　円筒系のみ利用可能です");
    return false;
  }
  const bool word_order = is_one_of(core, {"x", "y", "z", "xj", "yj", "zj", "xx", "yy", "zz", "node", "xn", "yn", "zn", "xnj",
                                           "xjn", "ynj", "yjn", "znj", "zjn"}) ||
                          ring_word;
  if (!word_order && (w4.empty() || w4 == "1" || w4 == "j")) {
    const std::string t = "エラー　コピーする座標順　±x,y,z　節点番号順　±node　のいずれか、又は　最初のコピー元節点番号を入力して下さい";
    script::say(st, i, t, t);
    return false;
  }
  if (!word_order && !w5.empty() && w5 != "j" && w4 == w5) {
    const std::string t = "エラー 　入力④と⑤　最初のコピー元節点番号　2番目の節点番号が重複です";
    script::say(st, i, t, t);
    return false;
  }
  it.no_test = is_one_of(core, {"xx", "yy", "zz"});
  // 6-9. Keywords and markers.
  it.keys = copy::read_keys(st);
  const copy::Keys& keys = it.keys;
  if (keys.by_copy) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります kais は利用できません");
    return false;
  }
  auto& word = it.word;
  auto& v = it.v;
  for (int a = 1; a <= 3; ++a) {
    const std::string w = lower(st, a + 5);
    if (w == "m" || w == "k") {
      word[std::size_t(a)] = w[0];
    } else if (!keys.by_source && !item(st, a + 5).empty()) {
      v[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, a + 5));
      if (failed()) return false;
    }
  }
  if (keys.by_source) {
    st.script.run.kansuu += 1;
    if (keys.sel && keys.mot) {
      script::say(st, i, "error error. 7&8th input must be m", "エラー　混在できません　どちらかに統一願います");
      return false;
    }
  }
  auto count_of = [&](char c) { return int(word[1] == c) + int(word[2] == c) + int(word[3] == c); };
  if (count_of('m') > 0 && count_of('k') > 0) {
    script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong", "エラー　Z増分Y増分Z増分　設定にミスがあります k・m 混在利用されています");
    return false;
  }
  it.keep_all = (!keys.by_source && count_of('m') == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) || count_of('m') == 3 ||
                count_of('k') == 3;
  it.target = count_of('m') > 0;
  const int sys = it.keep_all ? 0 : type;
  if (sys != 0 && sys != 11) {
    script::say(st, i, "ERROR ERROR should  be use on golobal coordinate", "エラー　直交全体座標系　または　円筒系　のみ利用可能です");
    return false;
  }
  it.cylindrical = sys == 11;
  return true;
}

// One planned copy: its number, the index of its source and its global coordinates.
struct PlannedCopy {
  std::int32_t number, source;
  Triple xyz;
};

// The new nodes, computed from the coordinates at the start and checked before anything is
// written; false after an error message. Values given by expressions of the source are
// evaluated again for every source, and it.v keeps the last ones. Two new nodes at one place
// set `keep`: the new nodes up to the second of them are made all the same.
bool plan_fresh_selected(State& st, std::int32_t i, FreshSelectedItems& it, std::int32_t M, std::vector<PlannedCopy>& made,
                         bool& keep) {
  auto failed = [&] { return !it.error_before && st.script_error; };
  const copy::Keys& keys = it.keys;
  auto& v = it.v;
  made.reserve(std::size_t(M));
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  if (keys.by_source)
    for (int s = 4; s <= 9; ++s) st.mesh.xyz_work[std::size_t(s)] = 0.0;
  const std::string en_big = "Error Error Exceed Limitation " + nmax, ja_big = "エラー　節点番号上限 " + nmax + " を超えました";
  copy::Planner plan(st.model, st.app.node_num_max);
  for (std::int32_t m = 1; m <= M; ++m) {
    const std::int32_t k = st.model.sort_index[std::size_t(m)];
    const std::int64_t num = it.first + std::int64_t(m - 1) * it.step;
    if (copy::say_refused(st, i, plan.add(num), en_big, ja_big)) return false;
    if (keys.by_source) {
      if (keys.sel) script::Set_hensuu_zah1(st, i, k);
      else script::Set_hensuu_zah2(st, i, k);
      for (int a = 1; a <= 3; ++a) {
        if (it.word[std::size_t(a)] != 0) continue;
        v[std::size_t(a)] = item(st, a + 5).empty() ? 0.0 : script::Buf_To_Float(st, i, item(st, a + 5));
        if (failed()) return false;
      }
    }
    Triple p = copy::working(st, k, it.cylindrical);
    if (!it.keep_all)
      for (int a = 1; a <= 3; ++a)
        if (it.word[std::size_t(a)] == 0) p[std::size_t(a)] = it.target ? v[std::size_t(a)] : p[std::size_t(a)] + v[std::size_t(a)];
    const Triple q = copy::to_global(st, p, it.cylindrical);
    if (!it.no_test && !made.empty()) {
      if (copy::distance(q, made.back().xyz) < st.mesh.sel.sel_tolerance) {
        const std::string a = str(made.back().number), b = str(num);
        script::say(st, i, "ERROR ERROR 2 Nodes Exist on same place" + a + " 節点" + b,
                    "エラー　コピー元節点で、座標重複節点があります　節点=" + a + " 節点=" + b +
                        "　節点マージ等で重複を省くか、入力5番目を xx,yy,zz とします");
        made.push_back({std::int32_t(num), k, q});
        keep = copy::rows_fit(st.model, plan.fresh(), std::int64_t(st.app.node_ele_max) - 2);
        return false;
      }
    }
    made.push_back({std::int32_t(num), k, q});
  }
  if (!copy::rows_fit(st.model, plan.fresh(), std::int64_t(st.app.node_ele_max) - 2)) {
    script::say(st, i, "Error Error Total number of nodes exceed limitation ", "エラー　節点数が" + cap + "を超えています。");
    return false;
  }
  return true;
}

// Variables and report; `rearranged` selected nodes took a new number and place.
void report_fresh_selected(State& st, std::int32_t i, const FreshSelectedItems& it, const Ordering& order,
                           std::int64_t rearranged) {
  const bool en = st.english_ui;
  const std::int64_t first = it.first, step = it.step;
  const std::int64_t last = first + std::int64_t(order.M - 1) * step;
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
  std::string B = system_or_chain_axis(order, system_name(en, it.type == 11 ? 11 : 0));
  if (order.by_key && std::abs(order.kx) <= 3)
    B += std::string(order.kx < 0 ? "-" : "") + char('X' + std::abs(order.kx) - 1) + "座標順";
  if (order.by_key) B += "**";
  B += chain_start_nodes(order);
  const auto& word = it.word;
  const auto& v = it.v;
  std::string C;
  if (it.keep_all) {
    C = en ? " set to original (X,Y,Z) " : "   X-Y-Z 座標は元の値  ";
  } else if (word[1] || word[2] || word[3]) {
    for (int a = 1; a <= 3; ++a)
      C += copy::axis_text(false, it.target ? Rule::M : Rule::K, a, word[std::size_t(a)] != 0, v[std::size_t(a)], "  ");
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

}  // namespace

void Set_Node_Copy_s2(State& st, std::int32_t i, std::int32_t N) {
  (void)N;
  struct Finish {
    State& st;
    ~Finish() { hide_progress(st); }
  } finish{st};
  FreshSelectedItems it;
  if (!read_fresh_selected(st, i, it)) return;

  // 10. The list.
  const Ordering order = order_selected(st, i, it.w4, it.w5, Rings::CylindricalOnly, true);
  if (order.failed) return;
  if (!order.ordered) {
    const std::string t = "エラー　コピーする座標順　±x,y,z　節点番号順　±node　のいずれか、又は　最初のコピー元節点番号を入力して下さい";
    script::say(st, i, t, t);
    return;
  }

  std::vector<PlannedCopy> made;
  bool keep = false;
  const bool planned = plan_fresh_selected(st, i, it, order.M, made, keep);
  if (!planned && !keep) return;
  // Selected nodes that bear a planned number are moved, not made.
  std::int64_t rearranged = 0;
  for (const PlannedCopy& c : made) {
    const std::int32_t before = copy::existing(st.model, c.number);
    if (before != 0 && st.model.node_flag[std::size_t(before)][2] != 0) ++rearranged;
    unselect_new(st, copy::write_copy(st, c.number, c.xyz, c.source, st.mesh.node_data_mode));
  }
  if (planned) report_fresh_selected(st, i, it, order, rearranged);
}

namespace {

// The items of a copy of the selected nodes whose coordinate of one axis comes from a script
// array, read and checked.
struct SelectedArrayItems {
  bool error_before = false;  // the script's error state when the line began
  std::int32_t N = 0;
  bool auto_word = false;                  // automatic numbering
  std::int32_t d = 0;                      // number increment from copy to copy
  std::int32_t ax = 0;                     // axis 1..3 that the array sets
  std::string name;                        // of the array
  const std::vector<double>* A = nullptr;  // its values
  double sign = 1.0;                       // of the array's name in its item
  bool absolute = false;                   // the array sets the coordinate rather than adding to it
  bool skip_first = false;                 // the sources stay; copies begin at the second value
  std::int64_t dir = 1;                    // the walk through the array: 1 up, -1 down
  std::int64_t j0 = 1;                     // the array index of the first copy

  double value(std::int64_t k) const { return (*A)[std::size_t(k)]; }
};

// Steps 1 to 6: reads and checks the items; false after an error message or a failed evaluation.
bool read_selected_array(State& st, std::int32_t i, SelectedArrayItems& it) {
  const bool error_before = it.error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };

  // 1-2.
  if (num_nsel(st, i) == 0) {
    script::say(st, i, "ERROR ERROR No Nodes Selected", "エラー　(sall) コピー元、節点が存在しません");
    return false;
  }
  if (std::lround(st.mesh.coord_sys[0]) != 0) {
    script::say(st, i, "ERROR ERROR should  be use on golobal coordinate", "エラー　直交全体座標系のみ利用可能です");
    return false;
  }
  it.N = script::Buf_to_Int(st, i, item(st, 1));
  if (failed() || it.N == -2) return false;
  if (it.N <= 0) {
    script::say(st, i, "Eror Error quit node generation because value of the first input is less than 0",
                "エラー１番目の値 " + str(it.N) + " が２以上でないため、処理できません。");
    return false;
  }
  it.auto_word = lower(st, 2).starts_with("auto");
  if (!it.auto_word) {
    it.d = script::Buf_to_Int(st, i, item(st, 2));
    if (failed()) return false;
    if (it.d == 0 && it.N == 1) it.N = 2;
  }
  const std::int32_t N = it.N;
  // 3. The array.
  it.ax = hairetu_check_A(st, i);
  if (it.ax < 1) return false;
  const std::int32_t arr = hairetu_check_k(st, i, it.ax + 5);
  if (arr < 1) return false;
  const auto& names = st.script.names;
  it.name = names.script_array_names[arr];
  it.A = &names.script_array_values[std::size_t(arr)];
  const std::int64_t size = names.script_array_dims[std::size_t(arr)][0];
  it.sign = item(st, it.ax + 5)[0] == '-' ? -1.0 : 1.0;
  if (size < N) {
    script::say(st, i, "ERROR ERROR ARRAY " + it.name + " must be greater than  " + str(N),
                "エラー　配列　" + it.name + "　は、配列数が不足しています　コピー数=" + str(N));
    return false;
  }
  // 4-6. Words, walk and monotony.
  bool backwards = false;
  for (int a = 6; a <= 8; ++a) {
    const std::string w = lower(st, a);
    it.absolute = it.absolute || w == "m" || w == "mm";
    it.skip_first = it.skip_first || w == "k" || w == "kk";
    backwards = backwards || w == "mm" || w == "kk";
  }
  it.dir = backwards ? -1 : 1;
  it.j0 = backwards ? N : 1;
  if (!item(st, 9).empty()) {
    it.j0 = script::Buf_to_Int(st, i, item(st, 9));
    if (failed()) return false;
  }
  const std::int64_t j_last = it.j0 + (std::int64_t(N) - 1) * it.dir;
  // The walk must stay within the array's values.
  if (std::min(it.j0, j_last) < 1 || std::max(it.j0, j_last) > size) {
    script::say(st, i, "ERROR ERROR use of ARRAY Number ", "エラー　配列の利用が不適切です");
    return false;
  }
  const double tol = st.mesh.sel.sel_tolerance;
  const std::string ja_tail = "節点コピー（コピー数=" + str(N) + "  節点増分=" + str(it.d) + "）";
  for (std::int64_t c = 1; c <= std::int64_t(N) - 1; ++c) {
    if (it.value(2) > it.value(1) && it.value(c + 1) - it.value(c) < tol) {
      script::say(st, i, "ERROR ERROR ARRAY " + it.name + " must be　greater",
                  "エラー　配列　" + it.name + "　に格納された値は、次第に大きくなる必要があります　k=" + str(c) + ja_tail);
      return false;
    }
    if (it.value(1) > it.value(2) && it.value(c) - it.value(c + 1) < tol) {
      script::say(st, i, "ERROR ERROR ARRAY " + it.name + " must be　greater",
                  "エラー　配列　" + it.name + "　に格納された値は、次第に小さくなる必要があります  k=" + str(c) + ja_tail);
      return false;
    }
  }
  return true;
}

// Every number and the room are checked before anything is written; false after an error message.
bool plan_selected_array(State& st, std::int32_t i, std::int32_t N, const SelectedNumbers& num, bool elements) {
  const std::string nmax = str(st.app.node_num_max), cap = str(st.app.node_ele_max);
  {
    copy::Planner plan(st.model, st.app.node_num_max);
    for (std::size_t s = 0; s < num.sources.size(); ++s)
      for (std::int64_t c = num.c0; c <= N; ++c) {
        const auto r = plan.add(num.number(st, s, c));
        if (r != copy::Planner::Ok) {
          const std::string t =
              "エラー　節点番号上限 " + nmax + " を超えました　増分値=" + str(num.d) + "生成節点の番号=" + str(num.number(st, s, c));
          copy::say_refused(st, i, r, t, t);
          return false;
        }
      }
    if (!copy::rows_fit(st.model, plan.fresh(), std::int64_t(st.app.node_ele_max) - 1)) {
      const std::string t = "エラー　節点番号数が上限 " + cap + " を超えました";
      script::say(st, i, t, t);
      return false;
    }
  }
  return !(elements && !elem_room(st, i, std::int64_t(N - 1) * std::max<std::int64_t>(num.M - 1, 0)));
}

// 9-10. Writes the copies; the new ones leave the selection, and with elements the first copy
// of each source takes its place in the list. Returns the number of the last copy.
std::int64_t write_selected_array(State& st, const SelectedArrayItems& it, const SelectedNumbers& num, bool elements,
                                  bool ordered) {
  auto& model = st.model;
  const double f = it.absolute ? 0.0 : 1.0, B = it.absolute ? 0.0 : it.value(it.j0);
  const auto ax = std::size_t(it.ax);
  std::int64_t last_made = 0;
  const std::int32_t every = std::max(model.node_count / 6, 2);
  for (std::size_t s = 0; s < num.sources.size(); ++s) {
    const std::int32_t k = num.sources[s];
    if (!ordered) follow_source_index(st, k, every);
    model.sort_work[s + 1] = model.node_num[std::size_t(k)];
    for (std::int64_t c = num.c0; c <= it.N; ++c) {
      Triple q = copy::working(st, k, false);
      q[ax] = f * q[ax] + it.sign * (it.value(it.j0 + (c - 1) * it.dir) - B);
      const std::int64_t number = num.number(st, s, c);
      const copy::Written w = copy::write_copy(st, std::int32_t(number), q, k, false);
      unselect_new(st, w);
      if (elements && c == num.c0) model.sort_index[s + 1] = w.index;
      last_made = number;
    }
  }
  return last_made;
}

// 12. Variables and report.
void report_selected_array(State& st, std::int32_t i, const SelectedArrayItems& it, const SelectedNumbers& num,
                           std::int64_t last_made) {
  const bool en = st.english_ui;
  const std::int32_t N = it.N, d = num.d, ax = it.ax;
  std::string vars;
  const std::int64_t first_value =
      it.auto_word ? num.K + std::int64_t(N - 1) * d + 1 : (num.sources.empty() ? 0 : num.number(st, 0, N));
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
                                    "  符号=" + str(std::lround(it.sign)) + "対象=" + str(ax);
  const std::string note = en ? " " + X + (it.absolute ? "coordinate has set to array start=" : "coordinate has add by array start=")
                              : " " + X + (it.absolute ? "座標を配列値に置換えました 配列開始番号=" : "座標に配列値を追加しました 配列開始番号=");
  script::Write_Message(st, i, head + note + str(it.j0) + vars);
}

}  // namespace

void Set_Node_copy_sh(State& st, std::int32_t i) {
  SelectedArrayItems it;
  if (!read_selected_array(st, i, it)) return;

  // 7. Ordering.
  std::string w4 = lower(st, 4);
  if (w4.starts_with("+")) w4.erase(0, 1);
  core::node_lookup_rebuild(st);
  const Ordering order = order_selected(st, i, w4, lower(st, 5), Rings::None, false, true);
  if (order.failed) return;
  std::int32_t code = 0;
  if (!item(st, 12).empty()) {
    code = script::Buf_to_Int(st, i, item(st, 12));
    if (!it.error_before && st.script_error) return;
  }
  // The element strips join successive entries of a list; without one there is none to join.
  if (code >= 1 && !order.ordered) {
    say_no_strips_without_order(st, i);
    return;
  }

  // 8. Numbering and the sources.
  SelectedNumbers num;
  num.M = order.ordered ? order.M : st.model.node_count;
  num.K = it.auto_word ? script::Nodemax(st) : 0;
  num.d = it.auto_word ? std::int32_t(std::min<std::int64_t>(num.M, INT32_MAX)) : it.d;
  num.c0 = it.skip_first ? 2 : 1;
  num.by_position = it.auto_word;
  list_sources(st, order, num);
  const bool elements = code >= 1 && code <= 4 && order.ordered;
  if (!plan_selected_array(st, i, it.N, num, elements)) return;

  const std::int64_t last_made = write_selected_array(st, it, num, elements, order.ordered);
  core::node_lookup_rebuild(st);
  // 11. Elements: from the first row written (the source row joined first when it is kept).
  if (elements) {
    if (num.c0 == 1) elem_set_node_copy_s(st, i, it.N, num.d, code, std::int32_t(num.M));
    else elem_set_node_copy_s(st, i, it.N - 1, num.d, code, -std::int32_t(num.M));
  }
  report_selected_array(st, i, it, num, last_made);
}

}  // namespace mesh
