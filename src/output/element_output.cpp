/*
 * Output commands for elements freeze the current script selection into a numbered description,
 * and the block writers later ask element_member which elements belong to it. The set-up commands
 * share one path: require a solver, obtain the description number from out_plan_counts[0], extend
 * the range, copy the selection flags into that description's column, then record the success.
 * Because the column is a copy, selecting other elements afterwards does not alter a description
 * already taken. The remaining helpers serve the writers at save time with integer formatting,
 * midside nodes, node-count codes and the progress and stop check.
 */
#include "output/element_output.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/element_kinds.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "output/line_template.h"
#include "output/node_output.h"
#include "output/output_checks.h"
#include "output/plan_commands.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_progress.h"

namespace output {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string num(std::int64_t v) { return std::to_string(v); }

// The description of this command, within the tables; 0 (after the message) when past them.
std::int32_t description(State& st, std::int32_t i) {
  size_description_tables(st);
  const std::int32_t d = st.output_plan.out_plan_counts[0];
  const std::int32_t limit = st.app.node_ele_out;
  // Zero can serve as the refusal value because valid descriptions start at 1; callers return at
  // once on it, before a column is touched.
  if (d >= 1 && d <= limit && std::size_t(d) < st.model.out_group_member.rows()) return d;
  script::say(st, i, "error Error. Exceed limitation  Limitation=" + num(limit),
              "エラー、節点出力 節点出力カード、要素出力カード　は、利用制限回数の上限があります。上限＝" + num(limit));
  return 0;
}

// Copies the script selection of every element into column d; the selected count.
std::int32_t snapshot_elements(State& st, std::int32_t d) {
  auto& m = st.model;
  std::uint8_t* column = m.out_group_member[std::size_t(d)];
  std::int32_t n = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::uint8_t b = m.elem_flag[std::size_t(e)][2];
    column[e] = b;
    if (b != 0) ++n;
  }
  // The element count at snapshot time is kept as the column's valid length, which element_member
  // uses as its upper bound for e.
  st.output_plan.out_desc_rows[std::size_t(d)] = m.elem_count;
  return n;
}

// The success line of the element commands: message, output list item, description row.
void record_success(State& st, std::int32_t i, std::int32_t d, const std::string& en, const std::string& ja) {
  auto& plan = st.output_plan;
  script::say(st, i, en, ja);
  st.forms.form1_choices.Combo_OUT.items.add(num(d) + " " + item(st, 0) + " " + blunk(item(st, 1)));
  plan.out_desc_tab[std::size_t(d)] = {st.script.messages.message_count,
                                       plan.out_entry_type[std::size_t(plan.out_entry_count)][0], i};
}

std::string limit_text(const State& st) { return num(st.app.node_ele_out); }

}  // namespace

// Answers from the snapshot, not from the live selection flags. An element numbered above the
// count stored by snapshot_elements is no member, so elements added after the command stay out of
// its block.
bool element_member(const State& st, std::int32_t d, std::int32_t e) {
  const auto& plan = st.output_plan;
  if (d < 1 || std::size_t(d) >= plan.out_desc_rows.size() || e > plan.out_desc_rows[std::size_t(d)]) return false;
  return st.model.out_group_member[std::size_t(d)][e] != 0;
}

void Set_eout_Quad4(State& st, std::int32_t i) {
  // 1. A solver first.
  if (!solver_defined(st, i)) return;
  const std::int32_t d = description(st, i);
  if (d == 0) return;
  // 2. One family of elements.
  if (!elem_type_check(st, i)) return;
  // 3-4. The range, the snapshot and the kinds among the selected.
  extend_range(st, i);
  const std::int32_t n = snapshot_elements(st, d);
  // Starting values lie outside the expected kinds, so the first selected element replaces both.
  // Kinds 4 and 8 end as smallest 4 and largest 8 and are refused below; a single kind leaves the
  // two equal.
  std::int32_t smallest = 100, largest = 0;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) {
    if (st.model.elem_flag[std::size_t(e)][2] == 0) continue;
    const std::int32_t kind = core::elem_node_count(st.model.elem_conn[std::size_t(e)]);
    smallest = std::min(smallest, kind);
    largest = std::max(largest, kind);
  }
  // 5-6.
  if (n == 0) {
    script::say(st, i, "ERROR ERROR No node Sellcted", "エラー、要素選択されていません");
    return;
  }
  if (smallest != largest) {
    script::say(st, i, "ERROR ERROR Mixing of Different element type is not arrowed", "エラー、要素タイプが異なります");
    return;
  }
  // 7.
  const std::string& form = item(st, 1);
  record_success(st, i, d, "Output Element " + form + " 　　Output Number=" + num(d) + " ( Limit=" + limit_text(st) + ")",
                 form + " 要素を出力します 　　　節点・要素　　出力記述回数=【" + num(d) + "】【上限" + limit_text(st) + "】");
}

// Unlike the Quad4 and Marc commands, this one makes no element type check, so kinds may be mixed:
// Save_Elem_ANSYS chooses the node count for each element separately.
void Set_eout_ansys(State& st, std::int32_t i) {
  if (!solver_defined(st, i)) return;
  const std::int32_t d = description(st, i);
  if (d == 0) return;
  extend_range(st, i);
  if (snapshot_elements(st, d) == 0) {
    script::say(st, i, "ERROR ERROR No node Sellcted", "エラー、要素選択されていません");
    return;
  }
  const std::string& form = item(st, 1);
  record_success(st, i, d, "Output Element " + form + " 　　Output Number=" + num(d) + " ( Limit=" + limit_text(st) + ")",
                 form + " 要素を出力します 　　　節点・要素　　出力記述回数=【" + num(d) + "】【上限" + limit_text(st) + "】");
}

// knum and kType only shape the message here; Save_elem_Marc receives the unit and layout as its
// own arguments when the block is written.
void Set_eout_Marc(State& st, std::int32_t i, std::int32_t knum, std::int32_t kType) {
  if (!solver_defined(st, i)) return;
  const std::int32_t d = description(st, i);
  if (d == 0) return;
  if (!elem_type_check(st, i)) return;
  extend_range(st, i);
  snapshot_elements(st, d);
  const std::string& form = item(st, 1);
  const std::string layout = kType == op::marc_fixed ? "    固定フォーマット" : "    コンマ区切り　フリーフォーマット";
  record_success(st, i, d,
                 "Output Element " + form + " 　UnitNumber=" + num(knum) + "　　Output Number=" + num(d) + " ( Limit=" +
                     limit_text(st) + ")",
                 form + " 要素を出力します 　ユニットナンバー" + num(knum) + layout + "　　節点・要素　　出力記述回数=【" + num(d) +
                     "】【上限" + limit_text(st) + "】");
}

// Drops the final c or C and the blanks before it: "12.5 c" becomes "12.5", and "c" alone becomes
// empty. Text without that ending is returned unchanged after the message.
std::string c_jyokyo(State& st, const std::string& buf) {
  if (buf.empty() || (buf.back() != 'c' && buf.back() != 'C')) {
    script::say(st, 0, "Error last character must be c.", "最後は　Cで終わる必要があります.");
    return buf;
  }
  std::size_t end = buf.size() - 1;
  while (end > 0 && buf[end - 1] == ' ') --end;
  return buf.substr(0, end);
}

}  // namespace output

#include <charconv>
#include <cmath>

#include "core/number_format.h"

namespace output {

void append_int(std::string& line, std::int32_t v, std::int32_t keta_int) {
  if (keta_int != 0) {
    line += core::Num_keta(v, keta_int);
    return;
  }
  // Sixteen bytes hold the longest 32-bit value, "-2147483648" with 11 characters, so to_chars
  // cannot run out of room.
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  line.append(buf, r.ptr);
}

std::int32_t midside_node(const State& st, std::int32_t e, std::int32_t k) {
  const auto& m = st.model;
  if (e < 1 || std::size_t(e) >= m.result_table.rows() || k < 1 || k >= core::result_row) return 0;
  const double v = m.result_table[std::size_t(e)][k];
  // The table holds doubles, so the value is rounded rather than cut off. The bound keeps it
  // inside the 32-bit range before the cast, and a NaN fails the comparison too; both give 0,
  // which the writers treat as a missing node.
  return std::fabs(v) < 2.0e9 ? std::int32_t(std::lround(v)) : 0;
}

// A stored code of 2 or more wins; otherwise the code is worked out from the connectivity.
std::int32_t node_count_code(const State& st, std::int32_t e) {
  const std::int32_t code = st.model.elem_attr[std::size_t(e)][0];
  return code >= 2 ? code : core::elem_kind_code(st.model.elem_conn[std::size_t(e)]);
}

bool progress_stop(State& st, std::int32_t e) {
  st.forms.form1_progress.ProgressBar1.position = e;
  // Pending events must be handled before stop_flag is read, or a press of the stop button would
  // go unseen until the next progress point. Handlers may run here, which is why write_chunks
  // calls its progress function only while no worker is formatting.
  st.gui.process_messages();
  return st.stop_flag;
}

}  // namespace output
