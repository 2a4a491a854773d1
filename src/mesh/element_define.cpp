#include "mesh/element_define.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "core/text_helpers.h"
#include "mesh/element_common.h"
#include "mesh/element_order.h"
#include "core/element_kinds.h"
#include "mesh/node_define.h"
#include "mesh/selection_flags.h"
#include "script/messages.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/solver_state.h"
#include "core/node_table.h"
#include "core/parallel.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"

namespace mesh {

namespace {

using script::say;

// The solver code of the ELF magnetic-field solver.
constexpr double kElfSolver = 25.0;

// Labels of the attribute columns 1..3 in the range and current-value reports.
constexpr const char* kLabelEn[] = {"", "Real number　", "Material number ", "Type number "};
constexpr const char* kLabelJa[] = {"", "要素属性番号　", "材料番号　", "要素タイプ番号　"};
// Labels of the exchange reports.
constexpr const char* kSwapLabelEn[] = {"", "Real ", "Material ", "Type "};
constexpr const char* kSwapLabelJa[] = {"", "属性 ", "材料 ", "タイプ "};
// Refusals of an attribute line without a number.
constexpr const char* kNoNumberJa[] = {"", "エラー。　要素属性番号を設定して下さい。",
                                       "エラー。　材料番号を設定して下さい。",
                                       "エラー。　要素タイプ番号を設定して下さい。"};

bool lower_starts(const std::string& s, const char* word) {
  return core::lower_ascii(s).rfind(word, 0) == 0;
}

// The first pair of slots first..last (q < p) that name one node, or {0, 0}.
std::array<int, 2> first_repeat(const std::array<std::int32_t, 11>& pos, int first, int last) {
  for (int p = first + 1; p <= last; ++p)
    for (int q = first; q < p; ++q)
      if (pos[std::size_t(p)] != 0 && pos[std::size_t(q)] == pos[std::size_t(p)]) return {q, p};
  return {0, 0};
}

// Distinct nodes among the four slots from `first`.
int distinct_of_four(const std::array<std::int32_t, 11>& pos, int first) {
  int n = 0;
  for (int p = first; p < first + 4; ++p)
    n += std::find(&pos[std::size_t(first)], &pos[std::size_t(p)], pos[std::size_t(p)]) == &pos[std::size_t(p)];
  return n;
}

// A repeat that leaves the element without a shape: a face (slots 1-4, and 5-8 of a solid) may
// repeat a node as long as three corners remain, so that a triangle may close its loop or start
// anywhere and a wedge may repeat a corner of each face; a bar and the slots of a partial upper
// face repeat nothing. Gives the offending pair, or {0, 0}.
std::array<int, 2> shapeless_repeat(const std::array<std::int32_t, 11>& pos, int k) {
  const bool face = pos[3] != 0 && pos[4] != 0;
  if (!face) return first_repeat(pos, 1, k);
  if (distinct_of_four(pos, 1) < 3) return first_repeat(pos, 1, 4);
  if (k <= 4) return {0, 0};
  if (pos[8] != 0) return distinct_of_four(pos, 5) < 3 ? first_repeat(pos, 5, 8) : std::array<int, 2>{0, 0};
  return first_repeat(pos, 5, k);
}

// Sets column `column` of elements first..last to v.
void set_column(State& st, std::int32_t first, std::int32_t last, std::int32_t column, std::int32_t v) {
  for (std::int32_t e = first; e <= last; ++e) st.model.elem_attr[std::size_t(e)][column] = v;
}

}  // namespace

bool elem_table_has_room(const State& st, std::int64_t more) {
  const std::int64_t after = std::int64_t(st.model.elem_count) + more;
  return after <= std::int64_t(st.app.node_ele_max) - 1 && after < std::int64_t(st.model.elem_conn.rows());
}

std::int32_t elem_append(State& st, const std::int32_t* nodes, std::int32_t k) {
  auto& m = st.model;
  // 1.-3. Next row, node numbers, attributes of new elements.
  const std::int32_t e = ++m.elem_count;
  std::int32_t* c = m.elem_conn[std::size_t(e)];
  for (std::int32_t p = 1; p <= 10; ++p) c[p] = p <= k ? nodes[p] : 0;
  for (int col = 1; col <= 3; ++col) m.elem_attr[std::size_t(e)][col] = st.mesh.elem_pro_current[std::size_t(col)];
  // 4.-5. Kind code and number come later; the new element is not selected.
  return e;
}

void Set_Elem(State& st, std::int32_t i) {
  auto& m = st.model;
  // 1.
  core::node_lookup_refresh(st);
  // 2. Positions 1..8; a number at or above node_num_max makes the line invalid.
  std::array<std::int32_t, 11> pos{};
  std::int32_t k = 0;
  bool invalid = false;
  for (int p = 1; p <= 8; ++p) {
    std::int32_t v = 0;
    if (!read_int_item(st, i, p, v)) return;
    if (v >= st.app.node_num_max) {
      invalid = true;
    } else if (v >= 1) {
      pos[std::size_t(p)] = v;
      k = p;
    }
  }
  // 3.
  if (pos[1] == 0 || pos[2] == 0) invalid = true;
  // 4. Hexahedron by increment: the upper face numbered d above the lower one. It needs the
  // whole lower face, and its numbers must stay numbers.
  if (!invalid && pos[5] >= 1 && pos[6] == 0 && pos[7] == 0 && pos[8] == 0) {
    const std::int64_t d = pos[5];
    if (pos[3] == 0 || pos[4] == 0) invalid = true;
    for (int p = 1; p <= 4 && !invalid; ++p) {
      const std::int64_t v = pos[std::size_t(p)] + d;
      if (v >= st.app.node_num_max) invalid = true;
      pos[std::size_t(p + 4)] = std::int32_t(v);
    }
    k = 8;
  }
  if (invalid) {
    say(st, i, "Error error node numbers are wrong  ", "エラー、要素節点番号が誤りです。");
    return;
  }
  if (const auto [q, p] = shapeless_repeat(pos, k); p != 0) {
    const std::int32_t v = pos[std::size_t(p)];
    say(st, i,
        "Error error node " + txt(v) + " is repeated in the element (positions " + txt(q) + " and " + txt(p) + ")",
        "エラー、要素内で節点番号 " + txt(v) + " が重複しています（" + txt(q) + "番目と" + txt(p) + "番目）");
    return;
  }
  if (!elem_table_has_room(st)) return say_elem_capacity(st, i);
  // 6. Every node must exist; the element is not made otherwise.
  const std::string number = txt(std::int64_t(m.elem_count) + 1);
  bool missing = false;
  for (int p = 1; p <= k; ++p) {
    const std::int32_t v = pos[std::size_t(p)];
    if (v == 0 || defined_node_index(st, v) != 0) continue;
    missing = true;
    say(st, i, "ERROR　 Element number= " + number + " Node Does not Exist",
        "エラー　  要素番号＝" + number + "　節点" + txt(v) + "が存在しません" + txt(p));
  }
  if (missing) {
    say(st, i, "ERROR　 Element number= " + number + " Node Does not Exist",
        "エラー　  要素番号＝" + number + "　節点が存在しません");
    return;
  }
  // 5.
  const std::int32_t e = elem_append(st, pos.data(), k);
  // 7.
  if (!script::lists_plain_message(st, i)) return script::Write_Message(st, i, {});
  std::string list;
  for (int p = 1; p <= k; ++p) list += ", " + txt(pos[std::size_t(p)]);
  const auto& a = m.elem_attr[std::size_t(e)];
  const std::string pr = txt(a[1]), ma = txt(a[2]), ty = txt(a[3]);
  say(st, i,
      "Element  " + list + "  Element number= " + txt(e) + " Real number=" + pr + " Material number=" + ma +
          " Type number=" + ty,
      "要素　" + list + "  要素番号＝" + txt(e) + "   属性番号=" + pr + "   材料番号=" + ma + "   タイプ番号=" + ty);
}

void Set_Elem_Pro(State& st, std::int32_t i, std::int32_t column) {
  auto& m = st.model;
  if (column < 1 || column > 3) return;
  // 1. Exchange and reorder forms.
  if (lower_starts(line_item(st, 3), "rev")) return Set_Elem_Pro_rev(st, i, column);
  if (lower_starts(line_item(st, 1), "re_o") || lower_starts(line_item(st, 1), "reo"))
    return set_elem_order(st, i, column);
  // 2. The ELF words need the ELF solver.
  const std::string word = core::lower_ascii(line_item(st, 0));
  if (word.size() >= 3 && word.compare(word.size() - 3, 3, "elf") == 0) {
    const double code = st.solver.solver_code();
    if (std::abs(std::int32_t(code)) != std::int32_t(kElfSolver)) {
      script::Write_Message(st, i, "エラー。　初期に　スクリプト「計算ソフト,elf,.meg」　設定を行ってください");
      return;
    }
  }
  // 3.
  if (line_item(st, 1).empty()) {
    say(st, i, "Error error wrong sentence", kNoNumberJa[column]);
    return;
  }
  // 4.
  std::int32_t v = 0;
  if (!read_int_item(st, i, 1, v)) return;
  const std::string label_en = kLabelEn[column], label_ja = kLabelJa[column];
  const std::string note = v < 0 ? "　負の設定は、基本的に推奨致しません。" : "";
  const std::string vs = txt(v);
  // 5. The number for new elements.
  if (std::abs(std::int64_t(v)) >= 1 && line_item(st, 2).empty() && line_item(st, 3).empty()) {
    st.mesh.elem_pro_current[std::size_t(column)] = v;
    say(st, i, label_en + " has set " + vs, label_ja + " を " + vs + "　に、設定しました。" + note);
    return;
  }
  // 6. The selected elements.
  if (lower_starts(line_item(st, 2), "sall") || lower_starts(line_item(st, 2), "seal")) {
    std::int32_t count = 0;
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      if (!elem_selected(m, e)) continue;
      m.elem_attr[std::size_t(e)][column] = v;
      ++count;
    }
    const std::string en = count == 0 ? "Skip Processing. " : label_en;
    const std::string ja = count == 0 ? "処理を飛ばします。(選択要素なし)" : label_ja;
    say(st, i, en + vs + "  number of element selected=" + txt(count) + "　number of whole element=" + txt(m.elem_count),
        ja + vs + "  選択要素数＝" + txt(count) + "　全体要素数＝" + txt(m.elem_count) + note);
    return;
  }
  // 7. A range, or the last elements made.
  std::int32_t a = 0, b = 0;
  if (!read_int_item(st, i, 2, a) || !read_int_item(st, i, 3, b)) return;
  const std::string as = txt(a), bs = txt(b);
  // A range reaching past the last element is refused like one starting there.
  if (std::abs(std::int64_t(a)) > m.elem_count || (a >= 1 && b > m.elem_count)) {
    say(st, i, "ERROR " + label_en + vs + "   element number= " + as + " to  " + bs,
        "エラー 要素数を超えています。 " + label_ja + vs + "   要素番号＝" + as + "～" + bs + note);
    return;
  }
  if (a >= 1 && b >= 1) {
    set_column(st, a, b, column, v);
    say(st, i, label_en + vs + "   element number= " + as + " to  " + bs,
        label_ja + vs + "   要素番号＝" + as + "～" + bs + note);
    return;
  }
  if (a <= -1 && b == 0) {
    const std::int32_t first = m.elem_count + a + 1;
    set_column(st, first, m.elem_count, column, v);
    const std::string fs = txt(first), es = txt(m.elem_count);
    say(st, i, label_en + vs + "   element number= " + fs + " to  " + es,
        label_ja + vs + "   要素番号=" + fs + "～" + es + "　(全要素数=" + es + ")" + note + "  最後に作成された " +
            txt(-std::int64_t(a)) + " 個を設定");
    return;
  }
  say(st, i, "ERROR ERROR Wrong Usage!", "エラー　不適切な設定です");
}

void Set_Elem_Pro_rev(State& st, std::int32_t i, std::int32_t column) {
  auto& m = st.model;
  // 1.
  std::int32_t a = 0, b = 0;
  if (!read_int_item(st, i, 1, a) || !read_int_item(st, i, 2, b)) return;
  const std::string label_en = kSwapLabelEn[column], label_ja = kSwapLabelJa[column];
  // 2.
  if (a == b || a <= 0 || b <= 0) {
    say(st, i, "Illegal use of Reversible of Material or Property", "設定が不適切です");
    return;
  }
  // 3. Where the two numbers are looked for: every element, or the selected ones.
  const std::string scope = core::lower_ascii(line_item(st, 4));
  const bool all = scope == "all", selected_only = scope == "sall";
  const std::int32_t base = std::max<std::int32_t>(1, st.mesh.sel_counters[1]);
  auto considered = [&](std::int32_t e) { return all || (selected_only && elem_selected(m, e)); };
  bool found_a = false, found_b = false;
  for (std::int32_t e = base; e <= m.elem_count; ++e) {
    if (!considered(e)) continue;
    const std::int32_t v = m.elem_attr[std::size_t(e)][column];
    found_a = found_a || v == a;
    found_b = found_b || v == b;
  }
  // 4.
  for (const auto& [found, n] : {std::pair{found_a, a}, std::pair{found_b, b}}) {
    if (found) continue;
    std::int32_t skip = 0;
    if (!read_int_item(st, i, 5, skip)) return;
    if (skip == 2) {
      say(st, i, "Skip exchange Process.", "処理を飛ばします");
    } else {
      say(st, i,
          "ERROR  " + label_en + txt(n) + " does not exist. Please set 2 at 5th input figue then process skip.",
          "エラー　該当要素" + label_ja + txt(n) +
              " が存在しません　　入力⑤を2 とすると、該当要素が存在しない場合、処理を飛ばします");
    }
    return;
  }
  // 5. Through negative marks, so that neither number is taken for the other.
  for (std::int32_t e = base; e <= m.elem_count; ++e) {
    if (!considered(e)) continue;
    std::int32_t& v = m.elem_attr[std::size_t(e)][column];
    if (v == a) v = -b;
    if (v == b) v = -a;
  }
  std::int32_t n_a = 0, n_b = 0;
  for (std::int32_t e = base; e <= m.elem_count; ++e) {
    std::int32_t& v = m.elem_attr[std::size_t(e)][column];
    if (v == -b) {
      v = b;
      ++n_a;
    } else if (v == -a) {
      v = a;
      ++n_b;
    }
  }
  // 6.
  say(st, i,
      label_en + txt(a) + " Num. of elem.(" + txt(n_a) + ")  and " + label_en + txt(b) + " Num. of elem.(" + txt(n_b) +
          ") has been exchanged",
      label_ja + txt(a) + " 総数(" + txt(n_a) + ") と　" + label_ja + txt(b) + " 総数(" + txt(n_b) + ")　が入替えられました");
}

bool define_elem_0_row(std::int32_t* c, std::int32_t* a) {
  // 1.-2.
  const std::int32_t code = core::elem_kind_code(c);
  if (code == core::kind_ten_node) a[1] = -std::abs(a[1]);
  a[0] = code;
  c[0] = code;
  // 3. Elements drawn as one four-node face; column 0 keeps the true code.
  if ((a[3] < 0 && (code == core::kind_hexahedron || code == core::kind_wedge)) || (a[1] < 0 && code == core::kind_ten_node) ||
      (a[1] >= 0 && code == core::kind_seven_slot))
    c[0] = core::kind_four_slot;
  // 4. Whether the row is one that turns the face-number combo blue; the caller colours it.
  return code == core::kind_wedge || code == core::kind_ten_node || a[1] < 0;
}

void mark_face_kinds(State& st, bool marked) {
  if (marked) st.forms.form1_choices.face_label.font.color = gui::clBlue;
}

void define_elem_0(State& st) {
  auto& m = st.model;
  // Each row alone: rows apart on several threads.
  std::atomic<bool> marked{false};
  core::parallel_ranges(std::size_t(std::max(m.elem_count, 0)), 65536, [&m, &marked](std::size_t from, std::size_t to) {
    bool any = false;
    for (std::size_t e = from + 1; e <= to; ++e) any |= define_elem_0_row(m.elem_conn[e], m.elem_attr[e]);
    if (any) marked = true;
  });
  // 4.
  mark_face_kinds(st, marked);
}

bool konzai(const State& st) {
  std::int32_t lo = 100, hi = 0;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) {
    const std::int32_t n = core::elem_node_count(st.model.elem_conn[std::size_t(e)]);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  return lo != hi;
}

}  // namespace mesh
