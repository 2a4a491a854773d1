// Element selection through the nodes of a node-number or coordinate range (all corners
// selected, or solids on the model's surface or cut by a section at the range), and the direct
// coordinate pass that selects nodes and elements lying within the range in one go.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/number_format.h"
#include "core/state.h"
#include "mesh/elem_select_forms.h"
#include "mesh/node_define.h"
#include "mesh/selection_model.h"
#include "mesh/selection_words.h"
#include "script/array_values.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "core/node_table.h"
#include "core/selection_state.h"

namespace mesh {

namespace {

// Returns a reference into the script's item list, so a caller could also write through it; k is
// used as the index unchanged.
std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string dec(std::int64_t v) { return std::to_string(v); }
std::string num(double v) { return core::float_to_str(v); }

// First element index the selection works on. A counter of zero or below falls back to 1, because
// element index 0 holds no element in these loops.
std::int32_t elem_base(const State& st) { return std::max(st.mesh.sel_counters[1], 1); }

// One row ties a command word to its axis and to the way the selection runs, so a new word needs a
// table entry and no further branch.
struct CoordWord {
  std::string_view word;
  // Column of node_xyz to compare, 1 to 3.
  std::int32_t axis;
  // True makes the check use coordinate system 0 in place of the current one.
  bool global;
  // Asks for the direct pass; a face or danm option on the line overrides it.
  bool direct;
  std::string_view label;
};
// Half-width and full-width letters have separate rows because the lookup compares the text
// exactly.
constexpr CoordWord kCoordWords[] = {
    {"x", 1, false, false, "Ｘ座標値で選択 座標値＝"}, {"ｘ", 1, false, false, "Ｘ座標値で選択 座標値＝"},
    {"y", 2, false, false, "Ｙ座標値で選択 座標値＝"}, {"ｙ", 2, false, false, "Ｙ座標値で選択 座標値＝"},
    {"z", 3, false, false, "Ｚ座標値で選択 座標値＝"}, {"ｚ", 3, false, false, "Ｚ座標値で選択 座標値＝"},
    {"xj", 1, true, false, "Ｘ座標値で選択 座標値＝"},  {"yj", 2, true, false, "Ｙ座標値で選択 座標値＝"},
    {"zj", 3, true, false, "Ｚ座標値で選択 座標値＝"},  {"xe", 1, false, true, "Ｘ座標値で要素直接選択 座標値＝"},
    {"ex", 1, false, true, "Ｘ座標値で要素直接選択 座標値＝"}, {"ze", 3, false, true, "Ｚ座標値で要素直接選択 座標値＝"},
    {"ez", 3, false, true, "Ｚ座標値で要素直接選択 座標値＝"},
};

// The result points into the static table, so it stays valid and must not be freed. The word has
// to be lowered beforehand; an unknown word gives nullptr.
const CoordWord* coord_word(const std::string& lowered) {
  for (const auto& w : kCoordWords)
    if (lowered == w.word) return &w;
  return nullptr;
}

// k is written even when the answer is false. The test k > 0 comes first so that a number without
// a node does not index the flags.
bool node_selected_at(const State& st, std::int32_t number, std::int32_t& k) {
  k = node_idx(st, number);
  return k > 0 && st.model.node_flag[std::size_t(k)][2] == 1;
}

// Tests slots 3, 4, 5 and 8 only, so a row with slots 1 to 4 filled and 5 to 8 zero is not a
// solid.
bool is_solid(const std::int32_t* row) { return row[3] >= 1 && row[4] >= 1 && row[5] >= 1 && row[8] >= 1; }

// Entries are slot numbers into a connectivity row, counted from 1, not node numbers.
constexpr std::int32_t kHexFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                          {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};

// The element pass: elements whose corners are all selected, or with the face (1) or section (2)
// option the solids on the surface at the range or cut by it. The face marks live in the filter
// bar's column of the element flags, which the options leave holding them.
void element_pass(State& st, std::int32_t option, std::int32_t axis, std::int32_t mode) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  core::node_lookup_refresh(st);
  const std::int32_t base = elem_base(st);
  auto face_mark = [&m](std::int32_t e) -> std::uint8_t& { return m.elem_flag[std::size_t(e)][1]; };
  // Per node: the smallest and largest coordinate `axis` over the marked solids around it, in
  // place of a scan of every element for each corner.
  std::vector<double> lo, hi;
  if (option != 0) {
    auto& bar = st.forms.form1_progress.ProgressBar1;
    bar.visible = true;
    bar.position = bar.min;
    bar.max = m.elem_count;
    for (std::int32_t e = base; e <= m.elem_count; ++e) {
      const std::int32_t* row = m.elem_conn[std::size_t(e)];
      face_mark(e) = 0;
      if (!is_solid(row)) continue;
      for (const auto& face : kHexFaces) {
        bool all = true;
        for (std::int32_t sl : face) {
          std::int32_t k;
          // An empty slot does not spoil a face, so a face with one zero slot is judged by its
          // other three corners. Once one corner fails, the rest are not looked up.
          all = all && (row[sl] == 0 || node_selected_at(st, row[sl], k));
        }
        if (all) {
          face_mark(e) = 1;
          break;
        }
      }
    }
    // Both arrays start inverted, so the first real coordinate replaces the start value. A node
    // touched by no marked solid keeps hi at -1e20, which the match loop later uses to recognise
    // it.
    lo.assign(std::size_t(m.node_count) + 1, 1e20);
    hi.assign(std::size_t(m.node_count) + 1, -1e20);
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      const std::int32_t* row = m.elem_conn[std::size_t(e)];
      if (face_mark(e) == 0 || !is_solid(row)) continue;
      // First the extent of the whole solid is found, then it is spread to each of its corners.
      // With marked solids from 0 to 10 and from 10 to 20, the nodes they share at 10 end with lo
      // 0 and hi 20.
      double a = 1e20, z = -1e20;
      for (std::int32_t sl = 1; sl <= 8; ++sl)
        if (const std::int32_t k = node_idx(st, row[sl]); k > 0) {
          a = std::min(a, m.node_xyz[std::size_t(k)][axis]);
          z = std::max(z, m.node_xyz[std::size_t(k)][axis]);
        }
      for (std::int32_t sl = 1; sl <= 8; ++sl)
        if (const std::int32_t k = node_idx(st, row[sl]); k > 0) {
          lo[std::size_t(k)] = std::min(lo[std::size_t(k)], a);
          hi[std::size_t(k)] = std::max(hi[std::size_t(k)], z);
        }
    }
  }
  const double tol = s.sel_tolerance;
  // The solids around node k reach beyond both ends of the range.
  auto spans = [&](std::int32_t k) {
    // With range 10 to 10 and tolerance 0.01, a node with lo 0 and hi 20 passes (20 >= 10.01 and 0
    // <= 9.99). At the end of the body, where hi is 10, it fails, and that failure is what marks a
    // surface node.
    return hi[std::size_t(k)] >= s.range_max + tol && lo[std::size_t(k)] <= s.range_min - tol;
  };
  std::int32_t n = 0;
  for (std::int32_t e = base; e <= m.elem_count; ++e) {
    const std::int32_t* row = m.elem_conn[std::size_t(e)];
    const std::int32_t c = elem_corner_count(st, e);
    bool match;
    if (option != 0) {
      if (e % 1000 == 1) st.forms.form1_progress.ProgressBar1.position = e;
      match = false;
      if (c == 8) {
        // The two results start from opposite ends: sect holds from the face mark until a selected
        // corner fails to span the range, while face needs just one selected corner that does not
        // span it.
        bool sect = face_mark(e) != 0, face = false;
        for (std::int32_t sl = 1; sl <= 8; ++sl) {
          std::int32_t k;
          if (!node_selected_at(st, row[sl], k)) continue;
          // Any real extent lies far above -9e19, so this is false only for nodes still at the
          // start value of -1e20.
          const bool around = hi[std::size_t(k)] > -9e19;
          if (option == 2 && !(around && spans(k))) sect = false;
          if (option == 1 && around && !spans(k)) face = true;
        }
        match = option == 2 ? sect : face;
      }
    } else {
      match = true;
      // Empty slots are skipped, and the first unselected corner ends the loop.
      for (std::int32_t sl = 1; sl <= c && match; ++sl) {
        if (row[sl] == 0) continue;
        std::int32_t k;
        match = node_selected_at(st, row[sl], k);
      }
    }
    std::uint8_t& f = m.elem_flag[std::size_t(e)][2];
    // The old flag goes into the combination with the mode, so n counts the elements selected
    // afterwards, not the matches of this pass.
    f = combine_flag(mode, match, f != 0) ? 1 : 0;
    n += f;
  }
  s.elem_sel_count = n;
}

// The direct pass: nodes in the range and elements lying wholly within it, under the line's mode.
void youso_zahyou_sel(State& st, std::int32_t i, std::int32_t kind, std::int32_t type, double d, bool min_max) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  grow_marks(st);
  s.last_sel_count = 0;
  const std::int32_t base_e = elem_base(st);
  const std::int32_t base_n = st.mesh.sel_counters[0];
  const std::int32_t mode = s.sel_mode;
  // Mode -2 first selects everything from the base numbers up, so the combination at the end works
  // on a full selection.
  if (mode == -2) {
    for (std::int32_t e = base_e; e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][2] = 1;
    for (std::int32_t k = 1; k <= m.node_count; ++k)
      if (m.node_num[std::size_t(k)] >= base_n) m.node_flag[std::size_t(k)][2] = 1;
  }
  core::node_lookup_rebuild(st);
  const double saved_min = s.range_min, saved_max = s.range_max;
  std::string name3, name4;
  std::int32_t row3 = 0, row4 = 0, index3 = 0, index4 = 0, h = 0;
  // A kind above 30 means that the bounds step through array elements: 33 is axis 3, and d is then
  // an index increment, rounded to a whole number.
  if (kind > 30) {
    kind -= 30;
    h = std::int32_t(std::nearbyint(d));
    // Splits a bound such as B[12] into name B and index 12, dropping the last character as the
    // closing bracket. Without a bracket, or with anything but digits inside, the index is 0 and
    // that bound is not stepped.
    auto split = [&](const std::string& text, std::string& name, std::int32_t& row, std::int32_t& index) {
      const std::size_t open = text.find('[');
      name = text.substr(0, open);
      const std::string inner = open == std::string::npos ? "" : text.substr(open + 1, text.size() - open - 2);
      index = !inner.empty() && inner.find_first_not_of("0123456789") == std::string::npos ? std::atoi(inner.c_str()) : 0;
      row = script::jtarget_j(st, name, 4);
    };
    split(item(st, 3), name3, row3, index3);
    split(item(st, 4), name4, row4, index4);
  }
  // The compared value of node index k.
  std::vector<double> value(std::size_t(m.node_count) + 1);
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const double* p = m.node_xyz[std::size_t(k)];
    if (type == 11) {
      value[std::size_t(k)] = script::local_point(st, p[1], p[2], p[3])[std::size_t(kind - 1)];
    } else {
      value[std::size_t(k)] = p[kind];
    }
  }
  auto& nmark = s.node_mark;
  auto& emark = s.elem_mark;
  for (std::int32_t r = 1; r <= s.sel_num_range.rep_count; ++r) {
    double lo = s.range_min, hi = s.range_max;
    // Only the local copies are swapped, so the increments still apply to the bounds as entered.
    // Without min_max, a range from 10 to 0 stays reversed and matches nothing at a small
    // tolerance.
    if (min_max && lo > hi) std::swap(lo, hi);
    const double a = lo - s.sel_tolerance, z = hi + s.sel_tolerance;
    for (std::int32_t k = 1; k <= m.node_count; ++k)
      if (m.node_num[std::size_t(k)] >= base_n && a <= value[std::size_t(k)] && value[std::size_t(k)] <= z) nmark[std::size_t(k)] = 1;
    for (std::int32_t e = base_e; e <= m.elem_count; ++e) {
      const std::int32_t* row = m.elem_conn[std::size_t(e)];
      const std::int32_t c = elem_corner_count(st, e);
      double vmin = 1e300, vmax = -1e300;
      for (std::int32_t sl = 1; sl <= c; ++sl)
        if (const std::int32_t k = node_idx(st, row[sl]); k > 0) {
          vmin = std::min(vmin, value[std::size_t(k)]);
          vmax = std::max(vmax, value[std::size_t(k)]);
        }
      // The element's whole extent must fit: for the range 0 to 10, an element from 2 to 8 is
      // marked and one from 8 to 12 is not.
      if (vmin >= a && vmax <= z) emark[std::size_t(e)] = 1;
    }
    if (r == s.sel_num_range.rep_count) break;  // no bounds past the last repetition
    if (row3 == 0 && row4 == 0) {
      s.range_min += d;
      s.range_max += d;
    } else {
      // The index is counted from the one on the line, not from the previous step: start 5 with
      // increment 2 reads elements 7, 9 and so on. A bound without a usable index keeps its value.
      if (index3 >= 1 && row3 > 0) s.range_min = script::Hai_to_Float(st, i, row3, name3 + "[" + dec(index3 + r * h) + "]");
      if (index4 >= 1 && row4 > 0) s.range_max = script::Hai_to_Float(st, i, row4, name4 + "[" + dec(index4 + r * h) + "]");
    }
  }
  std::int32_t nodes = 0, elems = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    std::uint8_t& f = m.node_flag[std::size_t(k)][2];
    if (std::abs(m.node_num[std::size_t(k)]) >= base_n) f = combine_flag(mode, nmark[std::size_t(k)] != 0, f != 0) ? 1 : 0;
    nodes += f;
    // Clearing each mark after use leaves the shared array ready for the next pass, which relies
    // on finding zeros.
    nmark[std::size_t(k)] = 0;
  }
  for (std::int32_t e = base_e; e <= m.elem_count; ++e) {
    std::uint8_t& f = m.elem_flag[std::size_t(e)][2];
    f = combine_flag(mode, emark[std::size_t(e)] != 0, f != 0) ? 1 : 0;
    elems += f;
    emark[std::size_t(e)] = 0;
  }
  s.last_sel_count = nodes;
  s.elem_sel_count = elems;
  // The entered range is put back because the report prints it after this pass.
  s.range_min = saved_min;
  s.range_max = saved_max;
  // Elements below the base lose their flag here, unlike in element_pass, which leaves them
  // untouched. They are not part of the count above.
  for (std::int32_t e = 1; e < base_e && e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][2] = 0;
}

// Prints the stored element count, so it has to run after the pass that sets it.
void report(State& st, std::int32_t i, const ElemLine& line, const std::string& label_en, const std::string& label_ja) {
  const auto& s = st.mesh.sel;
  script::say(st, i,
              line.mode_label + "  " + label_en + "　で選択　number of element sellcted=" + dec(s.elem_sel_count) + "  " +
                  "number of whole elements=" + dec(st.model.elem_count),
              line.mode_label + "  " + label_ja + "　で選択　選択要素数=" + dec(s.elem_sel_count) + "  全体要素数=" +
                  dec(st.model.elem_count));
}

}  // namespace

bool is_elem_coord_word(const std::string& lowered) { return coord_word(lowered) != nullptr; }

// Turns items 2 to 7 into the plan and the shared range state, which elem_node_range_run then
// reads; call it first and go on only when it returns true. Item 2 must be n, node or a word
// accepted by is_elem_coord_word, because the table entry is used without a null test.
bool elem_node_range_check(State& st, std::int32_t i, NodeRangePlan& plan) {
  auto& s = st.mesh.sel;
  auto& r = s.sel_num_range;
  const std::string v2 = lower(item(st, 2));
  plan.number = v2 == "n" || v2 == "node";
  if (plan.number) {
    r.num_first = script::Buf_to_Int(st, i, item(st, 3));
    r.num_last = item(st, 4).empty() ? r.num_first : script::Buf_to_Int(st, i, item(st, 4));
    const std::string& step = item(st, 5);
    if (step.empty())
      r.num_step = 1;
    else if (step == "*")
      r.num_step = r.num_last - r.num_first;
    else
      r.num_step = std::max(script::Buf_to_Int(st, i, step), 1);
    if (r.num_step == 0) r.num_step = 1;
    r.rep_count = item(st, 6).empty() ? 1 : std::max(script::Buf_to_Int(st, i, item(st, 6)), 1);
    r.rep_incr = item(st, 7).empty() ? 0 : script::Buf_to_Int(st, i, item(st, 7));
    if (st.script_error) return false;
    if (r.rep_count >= 2) {
      const std::string en = "ERROR ERROR　Number of Operation =" + dec(r.rep_count) + " Step=" + dec(r.rep_incr);
      const std::string ja = "エラー　繰返数　又は　増分値が誤りです　繰返数=" + dec(r.rep_count) + " 増分値=" + dec(r.rep_incr);
      if (r.rep_incr == 0) {
        script::say(st, i, en, ja);
        return false;
      }
      // The sum is taken in 64 bits so that a large count times the increment cannot overflow.
      // Both conditions must hold: last number 499999990 with 21 repetitions of 1 reaches
      // 500000010 and is refused, while 19 repetitions pass whatever the number.
      if (std::int64_t(r.num_last) + std::int64_t(r.rep_count - 1) * r.rep_incr >= 500000000 && r.rep_count >= 20) {
        script::say(st, i, en + " number from" + dec(r.num_first) + " to " + dec(r.num_last),
                    ja + " 番号=" + dec(r.num_first) + "～" + dec(r.num_last));
        return false;
      }
    }
    // The node pass runs as a new selection.
    const std::int32_t saved = s.sel_mode;
    s.sel_mode = 0;
    NumberPassPlan pass;
    const bool ok = set_nselm_n_check(st, i, pass);
    // Restored before ok is looked at, so a refused line also leaves the mode as it was.
    s.sel_mode = saved;
    plan.outer_count = pass.outer_count;
    plan.outer_incr = pass.outer_incr;
    return ok;
  }

  const CoordWord* w = coord_word(v2);
  // Only the first four characters count, so faces is taken as face.
  const std::string opt = lower(item(st, 5).substr(0, 4));
  plan.option = opt == "face" ? 1 : opt == "danm" ? 2 : 0;
  plan.axis = w->axis;
  plan.direct = w->direct && plan.option == 0;
  plan.label_ja = w->label;
  r.rep_count = item(st, 6).empty() ? 1 : std::max(script::Buf_to_Int(st, i, item(st, 6)), 1);
  plan.incr = item(st, 7).empty() ? 0.0 : script::Buf_To_Float(st, i, item(st, 7));
  s.range_min = script::Buf_To_Float(st, i, item(st, 3));
  s.range_max = item(st, 4).empty() ? s.range_min : script::Buf_To_Float(st, i, item(st, 4));
  plan.kind = plan.axis;
  // The extra 30 tells the coordinate passes to step array indices rather than add the increment
  // to the bounds.
  if (plan.incr != 0 && uses_array_bounds(st)) plan.kind += 30;
  plan.cs = w->global ? 0 : script::Roundoff(st.mesh.coord_sys[0]);
  // The option test comes first so that face or danm is not read as a number; otherwise a value of
  // -1 in item 5 allows reversed bounds.
  plan.min_max = plan.option == 0 && !item(st, 5).empty() && script::Buf_To_Float(st, i, item(st, 5)) == -1;
  if (st.script_error) return false;
  if (plan.direct) {
    // A spherical system is refused, and the line still ends with its report.
    if (plan.cs == 12) {
      say_failure(st, i, "ERRPR ERROR iregal use", "エラー、球座標　では利用できません");
      plan.refused = true;
    }
    return true;
  }
  return setten_zahyou_sel_check(st, i, plan.kind, plan.cs);
}

// Expects the plan of a successful check on the same line, with the range state unchanged since.
void elem_node_range_run(State& st, std::int32_t i, const NodeRangePlan& plan, const ElemLine& line) {
  auto& s = st.mesh.sel;
  const auto& r = s.sel_num_range;
  if (plan.number) {
    // The nodes are selected afresh under mode 0; the line's own mode applies only to the
    // elements. It is restored before the element pass and the report, which prints it.
    s.sel_mode = 0;
    set_nselm_n_apply(st, i, NumberPassPlan{plan.outer_count, plan.outer_incr});
    s.sel_mode = line.saved_mode;
    element_pass(st, 0, 1, line.saved_mode);
    report(st, i, line,
           "select elements by node number " + dec(r.num_first) + " to " + dec(r.num_last) + " Step=" + dec(r.num_step),
           "節点番号で選択 番号=" + dec(r.num_first) + "～" + dec(r.num_last) + " ステップ=" + dec(r.num_step) +
               "  a_mode=" + dec(s.sel_mode) + "  繰返数=" + dec(r.rep_count) + " 増分=" + dec(r.rep_incr));
    return;
  }
  if (plan.refused) {
    s.last_sel_count = 0;
  } else if (plan.direct) {
    // This pass reads sel_mode itself, so the mode is not switched to 0 here as in the two-step
    // branches.
    youso_zahyou_sel(st, i, plan.kind, plan.cs, plan.incr, plan.min_max);
  } else {
    s.sel_mode = 0;
    setten_zahyou_sel_apply(st, i, plan.kind, plan.cs, plan.incr, plan.min_max);
    s.sel_mode = line.saved_mode;
    element_pass(st, plan.option, plan.axis, line.saved_mode);
  }
  report(st, i, line, plan.label_ja + num(s.range_min) + "to " + num(s.range_max),
         plan.label_ja + num(s.range_min) + "～" + num(s.range_max) + "  a_mode=" + dec(s.sel_mode));
}

// Uses the node selection as it stands. The axis of 1 matters only with face or danm, since the
// plain corner test does not read it.
void elem_pass_of_selected_nodes(State& st, std::int32_t i, const ElemLine& line) {
  const std::string opt = lower(item(st, 5).substr(0, 4));
  element_pass(st, opt == "face" ? 1 : opt == "danm" ? 2 : 0, 1, line.saved_mode);
  report(st, i, line, "", "");
}

}  // namespace mesh
