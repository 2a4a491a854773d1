/*
 * Runs one element selection line of a script: it works out which elements the line asks for, sets
 * column 2 of their flag rows and reports the result. Set_esel_new takes the mode from item 1 and
 * hands the kind words straight to Set_esel_solid. For other lines read_elem_form picks the form,
 * prepares the flags and checks the items, and the switch then runs that form. The steps share
 * st.mesh.sel (mode, count, number range) and xyz_work (the point of the nearest form), so reading
 * must come before running. Elements below elem_base are kept out of the selection.
 */
#include "mesh/elem_select.h"

#include <algorithm>
#include <string_view>

#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "mesh/elem_select_forms.h"
#include "mesh/line_select.h"
#include "mesh/nearest_select.h"
#include "mesh/node_define.h"
#include "mesh/selection_model.h"
#include "mesh/selection_passes.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm2.h"
#include "forms/TForm18.h"
#include "core/node_table.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string dec(std::int64_t v) { return std::to_string(v); }
std::string num(double v) { return core::float_to_str(v); }

// A mode word of item 1, the number that goes into sel_mode for it, and the label that heads the
// messages.
struct ElemModeWord {
  std::string_view word;
  std::int32_t mode;
  std::string_view label;
};
constexpr ElemModeWord kElemModes[] = {
    {"n", 0, "新規選択"}, {"r", 1, "選択域から選択"}, {"a", 2, "追加選択"}, {"d", -1, "除外"}, {"alld", -2, "全体から除外"},
};

// Expects the word already lower-cased and compares it whole, so "all" is not taken for "alld".
// The pointer leads into the constant table and stays valid; null tells the caller that item 1 is
// no mode word and may itself name a form.
const ElemModeWord* elem_mode_word(const std::string& lowered) {
  for (const auto& w : kElemModes)
    if (lowered == w.word) return &w;
  return nullptr;
}

// Forms that derive the element selection from the selected nodes, by their words.
enum class FromNodes { None, AllCorners, OneCorner, TwoCorners, WholeFace };
// Whole-word comparison on lower-cased text; several spellings lead to one form. read_elem_form
// tries it on item 1 and on item 2, since the word may stand in either place.
FromNodes from_nodes_form(const std::string& w) {
  if (is_one_of(w, {"snall", "salln"})) return FromNodes::AllCorners;
  if (is_one_of(w, {"snall1", "salln1", "sall1n"})) return FromNodes::OneCorner;
  if (is_one_of(w, {"snall2", "salln2", "sall2n"})) return FromNodes::TwoCorners;
  if (is_one_of(w, {"snall4", "salln4", "sall4n"})) return FromNodes::WholeFace;
  return FromNodes::None;
}

// Slots of the hexahedron faces, in the order the face tests use.
constexpr std::int32_t kHexFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                          {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};

// The lowest element index the selection works on. A counter of 0 gives 1, as element rows start
// at 1; a counter of 101 leaves elements 1 to 100 outside every loop that starts here.
std::int32_t elem_base(const State& st) { return std::max(st.mesh.sel_counters[1], 1); }

// Takes a node number, not a row index, as the connectivity holds numbers. A number that leads to
// no row counts as not selected.
bool node_selected(const State& st, std::int32_t number) {
  const std::int32_t k = node_idx(st, number);
  return k > 0 && st.model.node_flag[std::size_t(k)][2] == 1;
}

// Adds up the flag bytes instead of testing them, so it is a count only while column 2 holds
// nothing but 0 and 1; code that writes the flag must keep to these two values.
std::int32_t count_selected_elems(const State& st) {
  std::int32_t n = 0;
  for (std::int32_t e = elem_base(st); e <= st.model.elem_count; ++e) n += st.model.elem_flag[std::size_t(e)][2];
  return n;
}

// Whether element e matches a form that derives elements from the selected nodes.
bool from_nodes_match(const State& st, std::int32_t e, FromNodes form) {
  const std::int32_t* row = st.model.elem_conn[std::size_t(e)];
  const std::int32_t c = elem_corner_count(st, e);
  auto sel = [&](std::int32_t slot) { return node_selected(st, row[slot]); };
  switch (form) {
    case FromNodes::AllCorners:
    case FromNodes::OneCorner: {
      bool all = true, any = false;
      for (std::int32_t s = 1; s <= c; ++s) {
        // An empty slot neither spoils the all test nor satisfies the any test: slots 11, 12, 13,
        // 0 match AllCorners as soon as nodes 11 to 13 are selected.
        if (row[s] == 0) continue;
        const bool v = sel(s);
        all = all && v;
        any = any || v;
      }
      return form == FromNodes::AllCorners ? all : any;
    }
    case FromNodes::TwoCorners: {
      // A two-corner element does not match this form even with both of its nodes selected.
      if (c == 2) return false;
      std::int32_t n = 0;
      for (std::int32_t s = 1; s <= c; ++s) n += sel(s) ? 1 : 0;
      return n >= 2;
    }
    case FromNodes::WholeFace:
      // Four corners are taken as a single face, so all four must be selected. Only elements of
      // four or eight corners can match this form.
      if (c == 4) return sel(1) && sel(2) && sel(3) && sel(4);
      if (c != 8) return false;
      // One complete face is enough. With just the nodes of slots 5 to 8 selected, the first face
      // fails at slot 1 and the second matches. An empty slot counts as selected, so a face with a
      // repeated or missing corner left at 0 is judged by its remaining nodes.
      for (const auto& face : kHexFaces) {
        bool all = true;
        for (std::int32_t s : face) all = all && (row[s] == 0 || sel(s));
        if (all) return true;
      }
      return false;
    case FromNodes::None:
      break;
  }
  return false;
}

// Reads the node selection and writes only element flags and their count, so the selected nodes
// remain available to the lines that follow.
void from_nodes(State& st, std::int32_t i, FromNodes form) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  // The match looks up every corner by node number, so the lookup has to be current before the
  // loop starts.
  core::node_lookup_refresh(st);
  for (std::int32_t e = elem_base(st); e <= m.elem_count; ++e) {
    std::uint8_t& f = m.elem_flag[std::size_t(e)][2];
    f = 0;
    f = combine_flag(s.sel_mode, from_nodes_match(st, e, form), false) ? 1 : 0;
  }
  s.elem_sel_count = count_selected_elems(st);
  const std::string n = dec(s.elem_sel_count);
  const std::string head_en = "Slelect elements from sellected nodes.  ";
  const std::string head_ja = "選択節点から要素選択します。";
  switch (form) {
    case FromNodes::AllCorners:
      script::say(st, i, head_en + "If All Node sellected then sellect  Num. of Selllected elements=" + n, head_ja + "選択要素数＝" + n);
      break;
    case FromNodes::OneCorner:
      script::say(st, i, head_en + "If 1 Node sellected then sellect 1 element",
                  head_ja + "　面を構成する1点が選択されていれば、要素選択とします。選択要素数＝" + n);
      break;
    case FromNodes::TwoCorners:
      script::say(st, i, head_en + "If 2 Nodes sellected then sellect 1 element  Num. of Selllected elements=" + n,
                  head_ja + "　2点以上が選択されていれば、要素選択とします。選択要素数＝" + n);
      break;
    case FromNodes::WholeFace:
      script::say(st, i, head_en + "If All Node sellected then sellect 1 element",
                  head_ja + "　ある１面を構成する点すべて選択されていれば、要素選択とします。選択要素数＝" + n);
      break;
    case FromNodes::None:
      break;
  }
}

// Form 6 with a use-count range: elements with a corner whose use count lies in the range, and
// the nodes whose own count does.
void shared_nodes(State& st, std::int32_t i) {
  // The range was left in sel_num_range by read_elem_form. A single use count arrives as two equal
  // ends: 4 in item 3 with item 4 empty gives the range 4 to 4.
  auto& s = st.mesh.sel;
  auto& r = s.sel_num_range;
  core::node_lookup_rebuild(st);
  define_max_min_e(st, 10);
  s.draw_range_lo = r.num_first;
  s.draw_range_hi = r.num_last;
  // The element pass gives the selection count that is kept in the state; the node pass after it
  // gives a count used only in the message.
  s.elem_sel_count = sellect_em(st, 2);
  const std::int32_t k = sellect_nm(st, 2);
  const std::string text = "選択要素数=" + dec(s.elem_sel_count) + "  選択節点数=" + dec(k);
  script::say(st, i, text, text);
}

// The forms of an element selection line.
enum class ElemForm {
  // The two error forms are ordinary results of the reading: the flags are prepared for them as
  // well, and the switch in Set_esel_new writes their messages.
  Invert, All, Made, Existed, Shared, BoundaryTrace, FromNodesForm, Range, NodeRange, Nearest, FirstItemError, SecondItemError
};

// What an element selection line asks for, read and checked before any flag changes.
struct ElemRequest {
  ElemForm form = ElemForm::All;
  // Each field from here on serves one form: near_count the nearest form, derive the forms from
  // nodes, range_plan the attribute range, node_plan the node range. The run looks only at the
  // field of the form that was read.
  std::int32_t near_count = 1;
  FromNodes derive = FromNodes::None;
  RangePlan range_plan;
  NodeRangePlan node_plan;
};

// The preparation that every form but the kind form makes before it reads its items: mode -2
// selects every element from the base, the elements below the base are deselected, and the mode
// is saved for the node forms to restore.
void prepare_elems(State& st, ElemLine& line) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  const std::int32_t base = elem_base(st);
  // Mode -2 excludes from the whole, so the whole has to be selected before a form combines its
  // matches with the old flags.
  if (s.sel_mode == -2)
    for (std::int32_t e = base; e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][2] = 1;
  s.buf_atai.clear();
  // The second bound matters when the base lies past the table: with base 101 and 60 elements,
  // rows 1 to 60 are cleared and nothing beyond them is touched.
  for (std::int32_t e = 1; e < base && e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][2] = 0;
  // Must follow any change of sel_mode by the form word; read_elem_form therefore sets the mode
  // first and prepares afterwards.
  line.saved_mode = s.sel_mode;
}

// Which form the line is (v1, v2: items 1 and 2 lower-cased; mw: the mode word of item 1), the
// preparation of the flags once the form (and a mode its word sets) is known, then the refusals
// of the form's own items; false when the line ends here. A line of no form is reported by the
// run.
bool read_elem_form(State& st, std::int32_t i, const std::string& v1, const std::string& v2, const ElemModeWord* mw,
                    ElemRequest& rq, ElemLine& line) {
  auto& s = st.mesh.sel;
  // The order of these tests decides lines that fit more than one form. Words that stand without a
  // mode come first, and only after them is a missing mode word an error, so "all" or "ball" in
  // item 1 is accepted.
  if (v1 == "rev" || (v1 == "n" && v2 == "rev")) {
    rq.form = ElemForm::Invert;
  } else if (v1 == "all" || v1 == "eall") {
    rq.form = ElemForm::All;
  } else if (v1 == "vall" || v1 == "mall" || v2 == "vall" || v2 == "mall") {
    // Here item 1 names the form and leaves no place for a mode. Without the reset, the mode of an
    // earlier line, still held in the state, would be applied.
    if (v1 == "vall" || v1 == "mall") s.sel_mode = 0;
    rq.form = ElemForm::Made;
  } else if (v1 == "ball") {
    rq.form = ElemForm::Existed;
  } else if (v2.starts_with("kyouyu") || item(st, 2).starts_with("共有")) {
    // This form prepares the flags itself because it returns from inside the branch; the forms
    // that fall through are prepared at the end of the function. Each path must prepare once.
    prepare_elems(st, line);
    auto& r = s.sel_num_range;
    // The ending tells the two forms apart: "kyouyu2" walks a boundary from the node in item 3,
    // while "kyouyu" reads items 3 and 4 as a range of use counts.
    if (item(st, 2).ends_with("2")) {
      // Kept in a local until the error flag has been looked at, so an unreadable item 3 does not
      // replace the stored start number.
      const std::int32_t start = script::Buf_to_Int(st, i, item(st, 3));
      if (st.script_error) return false;
      r.num_first = start;
      rq.form = ElemForm::BoundaryTrace;
    } else {
      r.num_first = script::Buf_to_Int(st, i, item(st, 3));
      r.num_last = item(st, 4).empty() ? r.num_first : script::Buf_to_Int(st, i, item(st, 4));
      if (st.script_error) return false;
      rq.form = ElemForm::Shared;
    }
    return true;
  } else if (from_nodes_form(v1) != FromNodes::None || from_nodes_form(v2) != FromNodes::None) {
    rq.derive = from_nodes_form(v1);
    // A form word in item 1 means a new selection, mode 0; a form word in item 2 leaves the mode
    // as item 1 set it.
    if (rq.derive != FromNodes::None) s.sel_mode = 0;
    else rq.derive = from_nodes_form(v2);
    rq.form = ElemForm::FromNodesForm;
  } else if (mw == nullptr) {
    rq.form = ElemForm::FirstItemError;
  } else {
    prepare_elems(st, line);
    if (v2.starts_with("near") || v2.starts_with("snear")) {
      rq.near_count = item(st, 6).empty() ? 1 : script::Buf_to_Int(st, i, item(st, 6));
      if (st.script_error || !read_near_point(st, i, v2)) return false;
      const auto& w = st.mesh.xyz_work;
      // A trial search before the form is accepted, so that select_nearest runs only when there is
      // an element to find.
      if (elem_near_found(st, s.sel_mode, w[1], w[2], w[3]) == 0) {
        elem_sel_near(st, i, s.sel_mode, rq.near_count, w[1], w[2], w[3]);  // reports that none was found
        return false;
      }
      // The assignment inside the next condition is intended: it keeps the attribute kind for
      // elem_range_check and elem_range_run, and a negative kind means that item 2 is no attribute
      // word and the tests go on.
      rq.form = ElemForm::Nearest;
    } else if ((rq.range_plan.kind = attribute_kind(item(st, 2))) >= 0) {
      if (!elem_range_check(st, i, rq.range_plan)) return false;
      rq.form = ElemForm::Range;
    } else if (v2 == "n" || v2 == "node" || is_elem_coord_word(v2)) {
      if (!elem_node_range_check(st, i, rq.node_plan)) return false;
      rq.form = ElemForm::NodeRange;
    } else {
      rq.form = ElemForm::SecondItemError;
    }
    return true;
  }
  prepare_elems(st, line);
  return true;
}

// The forms over the whole table: inverted, all, made by the current script, made before it.
void select_whole(State& st, std::int32_t i, ElemForm form) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  const std::int32_t base = elem_base(st);
  switch (form) {
    case ElemForm::Invert: {
      for (std::int32_t e = base; e <= m.elem_count; ++e) {
        std::uint8_t& f = m.elem_flag[std::size_t(e)][2];
        // Any value other than 1 becomes 1, so the result is again strictly 0 or 1, as the count
        // below requires.
        f = f == 1 ? 0 : 1;
      }
      s.elem_sel_count = count_selected_elems(st);
      script::say(st, i, "Select whole elements　Number of elements=" + dec(s.elem_sel_count),
                  "全ての要素を選反転択します。　選択要素数＝" + dec(s.elem_sel_count));
      break;
    }
    case ElemForm::All: {
      for (std::int32_t e = base; e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][2] = 1;
      // Worked out from the bounds, since every element from the base on was just selected: 250
      // elements with base 101 give 150. The lower limit of 0 covers a base past the end of the
      // table, where the loop did nothing.
      s.elem_sel_count = std::max(m.elem_count - base + 1, 0);
      script::say(st, i, "Select whole elements　Number of elements=" + dec(s.elem_sel_count),
                  "全ての要素を選択します。　選択要素数＝" + dec(s.elem_sel_count));
      break;
    }
    case ElemForm::Made: {
      for (std::int32_t e = base; e <= m.elem_count; ++e) {
        std::uint8_t* f = m.elem_flag[std::size_t(e)];
        // Column 4 is 0 for elements made by the current script. The old flag goes in too, so the
        // mode can add to, narrow or reduce what was selected; in mode -2 prepare_elems has
        // already set it to 1.
        f[2] = combine_flag(s.sel_mode, f[4] == 0, f[2] != 0) ? 1 : 0;
      }
      s.elem_sel_count = count_selected_elems(st);
      const std::string& file = st.script.run.macro_file_now;
      script::say(st, i,
                  "Select whole elements made by script" + core::Aname(file) + "　Number of elements selected=" + dec(s.elem_sel_count),
                  "現在のスクリプトファイル  " + core::Aname_A(file) + "  で作成された全ての要素を選択します。　要素数＝" +
                      dec(s.elem_sel_count));
      break;
    }
    case ElemForm::Existed: {
      for (std::int32_t e = base; e <= m.elem_count; ++e) {
        std::uint8_t* f = m.elem_flag[std::size_t(e)];
        // Copies the mark of earlier elements straight into the selection; the mode plays no part
        // in this form.
        f[2] = f[4];
      }
      s.elem_sel_count = count_selected_elems(st);
      script::say(st, i,
                  "Select whole elements made before the current script file.  Number of elements=" + dec(s.elem_sel_count),
                  "現在のスクリプトファイル 　読込実行以前に作成された全ての要素を選択します。  要素数＝" + dec(s.elem_sel_count));
      break;
    }
    default:
      break;
  }
}

// The boundary walk from the node of item 3 (kyouyu2).
void boundary_trace(State& st, std::int32_t i) {
  auto& s = st.mesh.sel;
  core::node_lookup_rebuild(st);
  // A negative result stands for a walk that did not close and is reported as an error; otherwise
  // it is the number of nodes selected along the boundary.
  const std::int32_t k = sellect_elem_line(st, 2);
  if (k < 0) {
    const std::string n = dec(s.sel_num_range.num_first);
    script::say(st, i, "ERROR The boundary walk from node " + n + " does not return to it",
                "エラー　節点 " + n + " から辿った境界線が始点に戻りません");
    return;
  }
  const std::string t = "選択節点数=" + dec(k) + "  Nmax[1]= " + dec(s.sel_num_range.num_first);
  script::say(st, i, t, t);
}

// The elements nearest to the point read into xyz_work.
void select_nearest(State& st, std::int32_t i, std::int32_t near_count, const ElemLine& line) {
  const auto& w = st.mesh.xyz_work;
  // The search takes the mode and does the selecting itself; the index it returns serves only for
  // the message.
  const std::int32_t r = elem_sel_near(st, i, st.mesh.sel.sel_mode, near_count, w[1], w[2], w[3]);
  const std::string xyz = num(w[1]) + "," + num(w[2]) + "," + num(w[3]);
  script::say(st, i,
              line.mode_label + "  Select the elements nearest to " + xyz + "  Nearest element=" + dec(r) +
                  "  Number of elements=" + dec(near_count),
              line.mode_label + "  一番近い要素を、選択します。　座標値＝" + xyz + "　選択要素＝" + dec(r) + "　選択要素数＝" +
                  dec(near_count));
}

}  // namespace

void Set_esel_new(State& st, std::int32_t i) {
  auto& s = st.mesh.sel;
  if (st.forms.form2.macrok6.checked) {
    st.forms.form18.esel_b_1.enabled = true;
    st.forms.form18.esel_r_1.enabled = true;
  }
  // Cleared before anything is read, so a line whose first item is wrong ends with a count of 0
  // and not with that of the line before.
  s.elem_sel_count = 0;
  ElemLine line;
  const std::string v1 = lower(item(st, 1));
  const std::string v2 = lower(item(st, 2));
  const ElemModeWord* mw = elem_mode_word(v1);
  if (mw != nullptr) {
    // Stored in the state because the selection passes read it there. Without a mode word the
    // earlier value stays, unless the form word resets it to 0.
    s.sel_mode = mw->mode;
    line.mode_label = mw->label;
  }
  // Declared ahead of the first return, so its destructor also runs for the kind form and for
  // lines refused while reading.
  struct BarGuard {  // the progress bar ends every line at its minimum, hidden
    State& st;
    ~BarGuard() {
      auto& bar = st.forms.form1_progress.ProgressBar1;
      bar.position = bar.min;
      bar.visible = false;
    }
  } bar_guard{st};

  // Form 1: kind words.
  if (v2.starts_with("solid") || v2.starts_with("shell") || v2.starts_with("bar")) {
    if (mw != nullptr)
      Set_esel_solid(st, i);
    else
      script::say(st, i, "エラー　1番目の項目が誤ってます", "エラー　1番目の項目が誤ってます");
    return;
  }

  ElemRequest rq;
  // False ends the line without running a form; what prepare_elems has already done to the flags
  // stays.
  if (!read_elem_form(st, i, v1, v2, mw, rq, line)) return;

  switch (rq.form) {
    case ElemForm::Invert:
    case ElemForm::All:
    case ElemForm::Made:
    case ElemForm::Existed:
      select_whole(st, i, rq.form);
      break;
    case ElemForm::Shared:
      shared_nodes(st, i);
      break;
    case ElemForm::BoundaryTrace:
      boundary_trace(st, i);
      break;
    case ElemForm::Nearest:
      select_nearest(st, i, rq.near_count, line);
      break;
    case ElemForm::FromNodesForm:
      from_nodes(st, i, rq.derive);
      break;
    case ElemForm::Range:
      elem_range_run(st, i, rq.range_plan, line);
      break;
    case ElemForm::NodeRange:
      elem_node_range_run(st, i, rq.node_plan, line);
      break;
    case ElemForm::FirstItemError:
      script::say(st, i, "ERROR 2nd item must be  n,r,a,all,salln(snall),salln1.",
                  "エラー、項目　２番目の指定が誤りです。n,r,a,all,salln(snall),salln1,salln4　のいずれかを指定ください。");
      break;
    case ElemForm::SecondItemError:
      // The element pass of the node forms still runs on the current node selection.
      script::say(st, i, "エラー、恐らく、３番目項目入力に問題があります。  ", "エラー、恐らく、３番目項目入力に問題があります。  ");
      elem_pass_of_selected_nodes(st, i, line);
      break;
  }
}

}  // namespace mesh
