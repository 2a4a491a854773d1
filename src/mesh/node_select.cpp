/*
 * Runs one node selection line and leaves the result in flag column 2 of the node table. Set_nsel
 * lower-cases items 1 and 2, answers the words that need no form, and otherwise takes item 1 as a
 * mode and item 2 as a form: number range, coordinate range, line or nearest point. The range and
 * nearest forms run prepare_nodes first, then read their remaining items and hand the flag work to
 * passes that share st.mesh.sel. The mode kept there outlives the line, so a later line without a
 * mode word can still depend on it.
 */
#include "mesh/node_select.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "mesh/line_select.h"
#include "mesh/nearest_select.h"
#include "mesh/selection_model.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/messages.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "script/script_state.h"
#include "script/value_functions.h"
#include "forms/forms.h"
#include "forms/TForm2.h"
#include "forms/TForm18.h"

namespace mesh {

namespace {

// Gives a reference into the script's item table, not a copy. The index is used as it comes, so
// callers pass fixed item numbers; the highest one asked for here is 9.
std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string num(double v) { return core::float_to_str(v); }
std::string dec(std::int64_t v) { return std::to_string(v); }

// Mode words of item 1 and the caption of the Japanese messages.
struct NodeModeWord {
  std::string_view word;
  std::int32_t mode;
  std::string_view caption;
};
// Words are compared after lower-casing, so entries must be in lower case. Several words may share
// a mode (d and rej are both -1); the caption lookup by mode in Set_nsel takes the first match, so
// words of one mode should carry the same caption.
constexpr NodeModeWord kNodeModes[] = {
    {"n", 0, "全体から選択"},          {"ｎ", 0, "全体から選択"},
    {"r", 1, "選択節点から選択"},      {"ｒ", 1, "選択節点から選択"},
    {"a", 2, "追加選択"},              {"ａ", 2, "追加選択"},
    {"d", -1, "選択節点を除外"},       {"rej", -1, "選択節点を除外"},
    {"alld", -2, "選択節点を全体から除外"}, {"rev", -3, "非選択節点を　選択節点とする"},
};

// Matches the whole word and returns a pointer into the constant table, which stays valid; null
// means that item 1 is not a mode word.
const NodeModeWord* node_mode_word(const std::string& lowered) {
  for (const auto& w : kNodeModes)
    if (lowered == w.word) return &w;
  return nullptr;
}

// Axis words of the coordinate form: coordinate number and whether it is global.
struct AxisWord {
  std::string_view word;
  std::int32_t axis;
  bool global;
};
constexpr AxisWord kAxisWords[] = {
    {"x", 1, false}, {"ｘ", 1, false}, {"y", 2, false}, {"ｙ", 2, false}, {"z", 3, false},
    {"ｚ", 3, false}, {"xj", 1, true},  {"yj", 2, true},  {"zj", 3, true},
};

// Null tells Set_nsel that item 2 is not a coordinate form. The result is dereferenced only after
// the number, line and nearest forms have been ruled out.
const AxisWord* axis_word(const std::string& lowered) {
  for (const auto& w : kAxisWords)
    if (lowered == w.word) return &w;
  return nullptr;
}

bool is_line_word(const std::string& w) {
  return is_one_of(w, {"line", "xyz", "xy", "yx", "xz", "zx", "yz", "zy"});
}

// Flags of forms 13 to 15 before their pass: mode 0 clears every node, mode -2 selects the
// nodes from the base.
void prepare_nodes(State& st) {
  auto& m = st.model;
  const std::int32_t mode = st.mesh.sel.sel_mode;
  const std::int32_t base = st.mesh.sel_counters[0];
  // The other modes start from the selection as it stands, so their flags must not be touched
  // here. With base 100 and nodes 50, 100 and 150, mode -2 leaves the flags 0, 1, 1 and mode 0
  // leaves 0, 0, 0.
  if (mode != 0 && mode != -2) return;
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    m.node_flag[std::size_t(k)][2] = mode == -2 && m.node_num[std::size_t(k)] >= base ? 1 : 0;
}

void say_second_item_error(State& st, std::int32_t i) {
  script::say(st, i, "Error Error Sentence is wrong. n,x,y,z must be set at second input",
              "エラー、項目　２番目の指定が誤りです。n,x,y,z,near,seall　　いずれかを指定ください。");
}

// Number range (form 14).
void number_range(State& st, std::int32_t i, std::string_view caption) {
  auto& s = st.mesh.sel;
  auto& r = s.sel_num_range;
  prepare_nodes(st);
  r.num_first = script::Buf_to_Int(st, i, item(st, 3));
  // An empty item 4 makes the range a single number: "n,n,10" runs from 10 to 10.
  r.num_last = item(st, 4).empty() ? r.num_first : script::Buf_to_Int(st, i, item(st, 4));
  if (st.script_error) return;
  const std::string& step = item(st, 5);
  if (step.empty()) {
    r.num_step = 1;
  } else if (step == "*") {
    // "*" takes the whole span as the step, so only the two ends are hit: 10 to 50 gives step 40.
    // A step of -1 on a rising range is turned into the same 40 below, while on a falling range it
    // stays -1.
    r.num_step = r.num_last - r.num_first;
  } else {
    r.num_step = script::Buf_to_Int(st, i, step);
    if (r.num_step == -1 && r.num_last > r.num_first) r.num_step = r.num_last - r.num_first;
  }
  if (st.script_error) return;
  // Also catches "*" on a single number, where last minus first is 0; the pass then still gets a
  // non-zero step.
  if (r.num_step == 0) r.num_step = 1;
  // A missing, zero or negative repeat count becomes 1, so the range is taken at least once.
  r.rep_count = item(st, 6).empty() ? 1 : std::max(script::Buf_to_Int(st, i, item(st, 6)), 1);
  if (st.script_error) return;
  r.rep_incr = item(st, 7).empty() ? 0 : script::Buf_to_Int(st, i, item(st, 7));

  // The limits below concern repeated ranges only. With one pass the increment has no effect, so
  // an increment of 0 is acceptable there.
  if (r.rep_count >= 2) {
    const std::string tail_en = " number from" + dec(r.num_first) + " to " + dec(r.num_last);
    const std::string counts_en = "ERROR ERROR　Number of Operation =" + dec(r.rep_count) + " Step=" + dec(r.rep_incr);
    const std::string counts_ja = "繰返数=" + dec(r.rep_count) + " 増分値=" + dec(r.rep_incr);
    const std::string range_ja = " 番号=" + dec(r.num_first) + "～" + dec(r.num_last);
    // Without an increment every repeat would cover the same numbers again, so the line is
    // refused.
    if (r.rep_incr == 0) {
      script::say(st, i, counts_en, "エラー　(整数の限界突破) 繰返数　又は　増分値が誤りです　" + counts_ja);
      return;
    }
    // Computed in 64 bits because the product can exceed a 32-bit integer. Last number 100, 20
    // repeats and increment 60000000 end at 100 + 19 * 60000000 = 1140000100, which is refused;
    // with fewer than 20 repeats this test does not apply.
    if (std::int64_t(r.num_last) + std::int64_t(r.rep_count - 1) * r.rep_incr >= 1000000000 && r.rep_count >= 20) {
      script::say(st, i, counts_en + tail_en, "エラー　(整数の限界突破) 繰返数 又は 増分値が誤りです　" + counts_ja + range_ja);
      return;
    }
    if (r.rep_count >= 10001) {
      script::say(st, i, counts_en + tail_en, "エラー　(節点選択許容限界突破) 繰返数が多過ぎです　" + counts_ja + range_ja);
      return;
    }
  }
  NumberPassPlan plan;
  // The check fills the plan that the apply step works from, so the two must stay in this order
  // and share the same plan.
  if (!set_nselm_n_check(st, i, plan)) return;
  set_nselm_n_apply(st, i, plan);

  std::string en = "Select nodes by node number from" + dec(r.num_first) + " to " + dec(r.num_last) +
                   "　Step=" + dec(r.num_step) + " Number of nodes selected=" + dec(s.last_sel_count);
  std::string ja = std::string(caption) + "  節点番号で節点選択　番号=" + dec(r.num_first) + "～" + dec(r.num_last) +
                   "　中間増分=" + dec(r.num_step) + "　(繰返数,増分)=(" + dec(r.rep_count) + "," + dec(r.rep_incr) +
                   ")  選択節点数" + dec(s.last_sel_count);
  // A negative step left at this point gets the note that the bounds are accepted in either order.
  if (r.num_step < 0) {
    en += min_max_suffix(st, r.num_first, r.num_last);
    ja += min_max_suffix(st, r.num_first, r.num_last);
  }
  script::say(st, i, en, ja);
  // The step lives in the shared selection state, so it goes back to 1, but only after the message
  // has printed the value that was used.
  r.num_step = 1;
}

// Coordinate range (form 15).
void coordinate_range(State& st, std::int32_t i, std::string_view caption, const AxisWord& axis) {
  auto& s = st.mesh.sel;
  auto& r = s.sel_num_range;
  prepare_nodes(st);
  r.rep_count = item(st, 6).empty() ? 1 : std::max(script::Buf_to_Int(st, i, item(st, 6)), 1);
  // Here the repeat increment is a distance along the axis and is read as a real number, unlike
  // the integer increment of the number form.
  const double d = item(st, 7).empty() ? 0.0 : script::Buf_To_Float(st, i, item(st, 7));
  s.range_min = script::Buf_To_Float(st, i, item(st, 3));
  s.range_max = item(st, 4).empty() ? s.range_min : script::Buf_To_Float(st, i, item(st, 4));
  // Kinds 1 to 3 are x, y and z. A non-zero increment together with array bounds moves them to 31
  // to 33, so a repeated z range becomes 33.
  std::int32_t kind = axis.axis;
  if (d != 0 && uses_array_bounds(st)) kind += 30;
  // The words xj, yj and zj force system 0, the global one; plain x, y and z follow the coordinate
  // system currently set.
  const std::int32_t cs = axis.global ? 0 : script::Roundoff(st.mesh.coord_sys[0]);
  // Item 5 equal to -1 asks for the bounds to be accepted in either order, which also adds the
  // note to the message.
  const bool min_max = !item(st, 5).empty() && script::Buf_To_Float(st, i, item(st, 5)) == -1;
  // One test covers all the reads above, and it must come before the check and the pass use their
  // values.
  if (st.script_error) return;
  if (!setten_zahyou_sel_check(st, i, kind, cs)) return;
  setten_zahyou_sel_apply(st, i, kind, cs, d, min_max);

  // Axis 1, 2 or 3 becomes X, Y or Z by counting on from 'X'.
  const std::string letter(1, char('X' + axis.axis - 1));
  std::string en = "sellct node by " + letter + " coordinate from" + num(s.range_min) + " to " + num(s.range_max) +
                   "　tolerance=" + num(s.sel_tolerance) + " Number of nodes selected=" + dec(s.last_sel_count);
  std::string ja = std::string(caption) + " " + letter + "座標値で節点選択　座標値=" + num(s.range_min) + "～" +
                   num(s.range_max) + "　判定距離=" + num(s.sel_tolerance) + "　(繰返数,増分)=(" + dec(r.rep_count) + "," +
                   num(d) + ")　選択節点数＝" + dec(s.last_sel_count) + " a_mode=" + dec(s.sel_mode) + " k2=" + dec(kind);
  const std::string system = cs == 0 ? " 全体系" : cs == 11 ? " 円筒系" : cs == 12 ? " 球系" : "";
  en += system;
  ja += system;
  if (min_max) {
    en += min_max_suffix(st, s.range_min, s.range_max);
    ja += min_max_suffix(st, s.range_min, s.range_max);
  }
  script::say(st, i, en, ja);
}

// Nearest form: the point, how many nodes and the action from the line.
void nearest_nodes(State& st, std::int32_t i, std::string_view caption) {
  auto& s = st.mesh.sel;
  auto& w = st.mesh.xyz_work;
  prepare_nodes(st);
  // One node is asked for when item 6 is empty, and action 0 is used when item 7 is empty.
  const std::int32_t kmax = item(st, 6).empty() ? 1 : script::Buf_to_Int(st, i, item(st, 6));
  if (st.script_error) return;
  const std::int32_t idou = item(st, 7).empty() ? 0 : script::Buf_to_Int(st, i, item(st, 7));
  if (st.script_error || !read_near_point(st, i, lower(item(st, 2)))) return;
  setten_sel_Near_Nsel(st, i, s.sel_mode, kmax, idou, w[1], w[2], w[3]);
  // The point's unread components read 0 afterwards, also after a refusal (which has said why).
  for (int k = 1; k <= 3; ++k)
    if (w[std::size_t(k)] == kUndefinedCoord) w[std::size_t(k)] = 0;
  // Tested only after the loop above, because the unread components have to be reset on a refused
  // line too.
  if (st.script_error) return;
  const std::string xyz = num(w[1]) + "," + num(w[2]) + "," + num(w[3]);
  script::say(st, i, "Select the nodes nearest to " + xyz + "  Number of nodes selected=" + dec(s.last_sel_count) + s.buf_atai,
              std::string(caption) + "  一番近い節点を、選択します。　座標値＝" + xyz + "　選択節点数＝" +
                  dec(s.last_sel_count) + s.buf_atai);
}

}  // namespace

// Only ever enables: with macrok6 unchecked the buttons keep whatever state they have.
void enable_prepost_buttons(State& st) {
  if (!st.forms.form2.macrok6.checked) return;
  st.forms.form18.nsel_b_1.enabled = true;
  st.forms.form18.nsel_r_1.enabled = true;
}

// The English note ignores the bounds. The Japanese one compares them exactly as given, so 5 and 3
// report ③>④ and 3 and 3 report ③=④.
std::string min_max_suffix(const State& st, double first, double second) {
  if (st.english_ui) return " sellect by min max";
  const char* now = first > second ? "　**現在③>④である" : first == second ? "　**現在③=④である" : "　**現在③<④である";
  return std::string("　③>④　でも選択とする　") + now;
}

// The tests run from special words to general forms, and their order matters: pairs such as
// "d,seall", "alld,seall" and "n,rev" begin with a mode word and would otherwise reach the form
// test, which does not know their second item.
void Set_nsel(State& st, std::int32_t i) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  const std::int32_t base = st.mesh.sel_counters[0];
  enable_prepost_buttons(st);
  const std::string v1 = lower(item(st, 1));
  const std::string v2 = lower(item(st, 2));
  const std::string whole = dec(m.node_count);

  if (v1.starts_with("nkyor") || v1.starts_with("ndis")) {
    // The chain-length search selects the node it finds itself.
    script::set_nsel_nkyori(st, i);
    return;
  }
  // Both numbers are read before either is stored, so a bad element base leaves the node base
  // unchanged as well.
  if (v1.starts_with("kijyu") || v1.starts_with("kijun")) {
    const std::int32_t nb = script::Buf_to_Int(st, i, item(st, 2));
    const std::int32_t eb = script::Buf_to_Int(st, i, item(st, 3));
    if (st.script_error) return;
    st.mesh.sel_counters[0] = nb;
    st.mesh.sel_counters[1] = eb;
    script::say(st, i, "Node Select Base=" + dec(nb) + " Element Select Base" + dec(eb),
                "節点選択基準=" + dec(nb) + " 要素選択基準=" + dec(eb));
    return;
  }
  // A mode word in item 1 sets the mode whatever form the line is; it stays after the line.
  if (const NodeModeWord* w = node_mode_word(v1)) s.sel_mode = w->mode;
  if (v1 == "d" && v2 == "seall") {
    const std::int32_t n = setten_sel_seall(st, i, 2, -1);
    script::say(st, i,
                "Nodes  whitch belonging to selected elements are unsellctfrom former sellected points.  Number of whole nodes=" +
                    whole + "  Number of nodes selllected=" + dec(n),
                "選択要素に属する全ての節点を、（前）選択節点から除外します　 選択節点数=" + dec(n));
    return;
  }
  if (v1 == "all") {
    std::int32_t n = 0;
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      std::uint8_t& f = m.node_flag[std::size_t(k)][2];
      // Nodes numbered below the base are switched off, not skipped, so an earlier selection of
      // them does not survive.
      f = m.node_num[std::size_t(k)] >= base ? 1 : 0;
      n += f;
    }
    s.last_sel_count = n;
    script::say(st, i, "Select all nodes. number of nodes selected=" + whole, "全ての節点を選択します。節点数＝" + whole);
    return;
  }
  if (v1 == "seall") {
    const std::int32_t n = setten_sel_seall(st, i, 2, 0);
    script::say(st, i,
                "Nodes  whitch belonging to selected elements are sellcted.  Number of whole nodes=" + whole +
                    "  Number of nodes selllected=" + dec(n),
                "選択要素に属する、全ての節点を選択します。全体=" + whole + " 選択=" + dec(n));
    return;
  }
  if (v1 == "seall_rev" || v1 == "seallrev" || (v1 == "alld" && v2 == "seall")) {
    const std::int32_t n = setten_sel_seall(st, i, 2, -2);
    script::say(st, i,
                "Nodes  whitch does　not belonging to selected elements are sellcted.  Number of whole nodes=" + whole +
                    "  Number of nodes selllected=" + dec(n),
                "選択要素に属さない節点を、全て選択します。全体=" + whole + " 選択=" + dec(n));
    return;
  }
  const NodeModeWord* mw = node_mode_word(v1);
  if (v1 == "mall" || v1 == "vall" || v2 == "mall" || v2 == "vall") {
    // "mall" or "vall" standing alone in item 1 means a fresh selection. In item 2 it works under
    // the mode word in item 1, or under the kept mode when item 1 holds no such word.
    if (v1 == "mall" || v1 == "vall") s.sel_mode = 0;
    else if (mw != nullptr) s.sel_mode = mw->mode;
    set_nselm_v(st, i);
    // Counts the whole selection after the pass, so in the adding mode the figure includes nodes
    // that were selected before the line.
    const std::int32_t n = count_selected_nodes(st);
    // The caption of the mode in force: the line's mode word, 0 for "mall" and "vall", or the
    // mode the line kept.
    std::string caption;
    for (const auto& w : kNodeModes)
      if (caption.empty() && w.mode == s.sel_mode) caption = w.caption;
    script::say(st, i, "Sellct all nodes generated by script " + core::Aname(st.script.run.macro_file_now),
                "現在のスクリプトファイルで作成された節点を " + caption + " スクリプト作成節点数= " + dec(n));
    return;
  }
  if (v1 == "ball") {
    std::int32_t n = 0;
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      std::uint8_t* f = m.node_flag[std::size_t(k)];
      // Needs flag column 4 to be exactly 1 as well as a number at or above the base; every other
      // node is deselected.
      f[2] = m.node_num[std::size_t(k)] >= base && f[4] == 1 ? 1 : 0;
      n += f[2];
    }
    const std::string ja = "現在のスクリプトファイル以前作成された、全ての節点を選択します。 選択節点数= " + dec(n);
    script::say(st, i, "Select all nodes made before the current script file.  Number of nodes selected= " + dec(n), ja);
    return;
  }
  // Must be settled before any call to prepare_nodes: "n" has set mode 0, which would clear the
  // very flags that are to be inverted.
  if (v1 == "rev" || (v1 == "n" && v2 == "rev")) {
    if (v1 == "rev") s.sel_mode = -3;
    std::int32_t n = 0;
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      std::uint8_t& f = m.node_flag[std::size_t(k)][2];
      // Nodes below the base end up deselected whatever they were. With base 100, unselected nodes
      // 50 and 150 become 0 and 1, and a selected node 150 becomes 0.
      f = f == 0 && m.node_num[std::size_t(k)] >= base ? 1 : 0;
      n += f;
    }
    script::say(st, i, "Select nodes whitch are not selected now.  number of whole nodes=" + whole + " number of selected nodes=" + dec(n),
                "選択されていない節点を、選択します。全体=" + whole + " 選択節点数=" + dec(n));
    return;
  }
  if (mw == nullptr) {
    script::say(st, i, "Error error.  n,r,a,d,all,mall,seall,rev　shoud be set at begginng of line.  " + item(st, 1),
                "エラー、項目　１番目の指定が誤りです。n,r,a,d,all,mall,seall,rev　のいずれかを指定ください。現在の入力＝" + item(st, 1));
    return;
  }

  // A mode word: the second item chooses the form; an unknown one is refused after the
  // preparation that the number, coordinate and nearest forms share.
  s.sel_mode = mw->mode;
  const AxisWord* axis = axis_word(v2);
  const bool number = v2 == "n" || v2 == "ｎ" || v2 == "node";
  const bool two_nodes = v2 == "nline" || v2 == "zline";
  const bool two_points = is_line_word(v2);
  const bool nearest = v2.starts_with("near") || v2.starts_with("snear");
  if (!number && axis == nullptr && !two_nodes && !two_points && !nearest) {
    prepare_nodes(st);
    say_second_item_error(st, i);
    return;
  }
  if (two_nodes || two_points) {
    // The pair -1, -1 is what sel_nsel_Nline receives for the two-point words; only nline and
    // zline read node numbers from items 3 and 4.
    std::int32_t a = -1, b = -1;
    if (two_nodes) {
      a = script::Buf_to_Int(st, i, item(st, 3));
      if (st.script_error) return;
      b = script::Buf_to_Int(st, i, item(st, 4));
      if (st.script_error) return;
    }
    // The tolerance sits behind the end data: item 5 after two node numbers, item 9 for the
    // two-point words. Empty or the exact text "1" means the tolerance in force, whereas "1.0" is
    // read as a distance of 1.
    const std::string& t = item(st, two_nodes ? 5 : 9);
    const double delt = t.empty() || t == "1" ? s.sel_tolerance : script::Buf_To_Float(st, i, t);
    if (st.script_error) return;
    sel_nsel_Nline(st, i, a, b, delt);
    return;
  }
  if (nearest) {
    nearest_nodes(st, i, mw->caption);
    return;
  }
  if (number)
    number_range(st, i, mw->caption);
  else
    coordinate_range(st, i, mw->caption, *axis);
}

}  // namespace mesh
