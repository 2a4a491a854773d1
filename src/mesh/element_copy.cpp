#include "mesh/element_copy.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "mesh/element_common.h"
#include "mesh/element_define.h"
#include "core/element_kinds.h"
#include "mesh/node_define.h"
#include "mesh/selection_flags.h"
#include "script/messages.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "core/node_table.h"

namespace mesh {

namespace {

using script::say;

// A value of a range item that ends the command without a message.
constexpr std::int32_t kSilentEnd = -1000000;

// How a form names an undefined node.
enum class NodeErrorForm { Plain, LastCopies, Selection };

// What one line asks for, after its items were read and the count normalised.
struct CopyRequest {
  std::int32_t n_read = 0;  // count as item 1 gave it (1 with shift)
  std::int32_t n = 0;       // count after normalisation
  std::int32_t d = 0;       // node-number increment
  std::int32_t s = 0;       // attribute step
  std::array<bool, 4> marked{};  // attribute columns 1..3 that take the step
  core::SlotOrder order{};        // ecopy_opt of the dispatcher
  core::SlotOrder order_neg{};    // ecopy_opt_neg, for the notes
  std::int32_t digit = 0;
};

// "(e1-e2-e3-e4) (e5-e6-e7-e8" of an order, as the notes write it.
std::string order_text(const core::SlotOrder& o) {
  return "(" + txt(o[1]) + "-" + txt(o[2]) + "-" + txt(o[3]) + "-" + txt(o[4]) + ") (" + txt(o[5]) + "-" +
         txt(o[6]) + "-" + txt(o[7]) + "-" + txt(o[8]);
}

// Items 6 and 7: the attribute word and its step.
bool read_attribute_step(State& st, std::int32_t i, CopyRequest& r) {
  if (!read_int_item(st, i, 7, r.s)) return false;
  const std::string& word = line_item(st, 6);
  if (std::abs(std::int64_t(r.s)) >= 1 && word.size() >= 3) {
    r.marked[1] = core::bufcheck_buf(word, "rea");
    r.marked[2] = core::bufcheck_buf(word, "mat");
    r.marked[3] = core::bufcheck_buf(word, "typ");
  }
  return true;
}

// The option digit and slot order the dispatcher left; digits without an order are refused.
bool take_order(State& st, std::int32_t i, CopyRequest& r) {
  const auto& d = st.script.dispatch;
  r.order = d.ecopy_opt;
  r.order_neg = d.ecopy_opt_neg;
  r.digit = r.order[0];
  if (r.digit >= 0 && r.digit <= core::kCopyDigitMax) return true;
  say(st, i, "ERROR ERROR Option digit " + txt(r.digit) + " of element copy is not defined (use 1 to 5)",
      "エラー、要素コピーのオプション " + txt(r.digit) + " は定義されていません（1～5を指定）");
  return false;
}

// Count normalisation; false when a note ended the command.
bool normalise_count(State& st, std::int32_t i, bool shift, bool selection_form, CopyRequest& r) {
  // 1.
  if (r.n >= 1 && r.d == 0) r.n = 1;
  if (r.n == -2 && r.d == 0) r.n = -1;
  // 2.
  if (!shift && r.digit == 0) {
    if (r.n >= 1 && r.d == 0) {
      say(st, i, "Omit Processing Element copy", "増分値が０のため、要素コピー処理を行いません。");
      return false;
    }
    if (r.n == 1) {
      say(st, i, "Omit Processing Element copy",
          selection_form
              ? "要素コピー数=1　要素コピーを行いません。　節点番号増分のみ実施する場合　１番目に　nshift　を指定"
              : "要素コピー数=1　要素コピーを行いません。　節点番号増分のみ実施する場合　①-nshift　を指定");
      return false;
    }
  }
  return true;
}

// One written row: source e shifted by j increments, through the slot order. Returns 0 when it
// can be written, else the first undefined node number (bad_slot its source slot), or -1 when
// the order draws on a slot beyond the source's slot count.
struct RowCheck {
  std::int64_t bad_node = 0;
  std::int32_t bad_slot = 0;
  bool bad_order = false;
  bool ok() const { return bad_node == 0 && !bad_order; }
};

RowCheck build_row(State& st, std::int32_t e, std::int64_t j, const CopyRequest& r, std::array<std::int32_t, 11>& out,
                   std::int32_t& c) {
  RowCheck check;
  const std::int32_t* src = st.model.elem_conn[std::size_t(e)];
  c = core::elem_copy_slots(src);
  for (std::int32_t k = 1; k <= c; ++k) {
    if (r.order[std::size_t(k)] > c) {
      check.bad_order = true;
      return check;
    }
  }
  std::array<std::int32_t, 11> list{};
  for (std::int32_t k = 1; k <= c; ++k) {
    if (!core::slot_filled(src[k])) continue;
    const std::int64_t v = std::int64_t(src[k]) + j * r.d;
    if (defined_node_index(st, v) == 0) {
      check.bad_node = v;
      check.bad_slot = k;
      return check;
    }
    list[std::size_t(k)] = std::int32_t(v);
  }
  for (std::int32_t k = 1; k <= 10; ++k) out[std::size_t(k)] = k <= c ? list[std::size_t(r.order[std::size_t(k)])] : 0;
  return check;
}

void say_row_fault(State& st, std::int32_t i, const RowCheck& check, std::int32_t e, const CopyRequest& r,
                   NodeErrorForm form) {
  if (check.bad_order) {
    const std::int32_t c = core::elem_copy_slots(st.model.elem_conn[std::size_t(e)]);
    say(st, i,
        "ERROR ERROR Slot order " + order_text(r.order) + ") does not fit element " + txt(e) + " of " + txt(c) + " slots",
        "エラー、節点の並び順 " + order_text(r.order) + ") は要素 " + txt(e) + "（" + txt(c) + "節点）に合いません");
    return;
  }
  const std::string number = txt(check.bad_node);
  std::string ja = "エラー、節点番号 " + number + " が定義されていません";
  if (form == NodeErrorForm::LastCopies) ja += "　増分=" + txt(r.d);
  if (form == NodeErrorForm::Selection) ja += " 【sall】 要素番号=" + txt(e) + "  " + txt(check.bad_slot);
  say(st, i, "ERROR ERROR NODE " + number + " is not defined", ja);
}

// Makes |n| - 1 copies of the sources (all sources for copy 1, then for copy 2, ...), or
// changes them in place when |n| = 1. Every row is checked before the first is written, so a
// refusal leaves the model as it was. clear_tail: an in-place row of at most four slots loses
// its later slots.
bool copy_sources(State& st, std::int32_t i, const std::vector<std::int32_t>& sources, const CopyRequest& r,
                  NodeErrorForm form, bool clear_tail) {
  auto& m = st.model;
  const bool in_place = std::abs(std::int64_t(r.n)) == 1;
  const std::int64_t copies = in_place ? 1 : std::abs(std::int64_t(r.n)) - 1;
  if (!in_place && !elem_table_has_room(st, copies * std::int64_t(sources.size()))) {
    say_elem_capacity(st, i);
    return false;
  }
  std::array<std::int32_t, 11> row{};
  std::int32_t c = 0;
  for (std::int64_t j = 1; j <= copies; ++j) {
    for (const std::int32_t e : sources) {
      const RowCheck check = build_row(st, e, j, r, row, c);
      if (check.ok()) continue;
      say_row_fault(st, i, check, e, r, form);
      return false;
    }
  }
  for (std::int64_t j = 1; j <= copies; ++j) {
    for (const std::int32_t e : sources) {
      build_row(st, e, j, r, row, c);
      if (in_place) {
        std::int32_t* dst = m.elem_conn[std::size_t(e)];
        for (std::int32_t k = 1; k <= c; ++k) dst[k] = row[std::size_t(k)];
        if (clear_tail && c <= 4)
          for (std::int32_t k = c + 1; k <= 10; ++k) dst[k] = 0;
        continue;
      }
      const std::int32_t w = ++m.elem_count;
      std::int32_t* dst = m.elem_conn[std::size_t(w)];
      for (std::int32_t k = 1; k <= 10; ++k) dst[k] = row[std::size_t(k)];
      const std::int32_t* a = m.elem_attr[std::size_t(e)];
      std::int32_t* b = m.elem_attr[std::size_t(w)];
      for (std::size_t col = 1; col <= 3; ++col)
        b[col] = std::int32_t(a[col] + (r.marked[col] ? j * r.s : 0));
      elem_unselect(m, w);
    }
  }
  return true;
}

// The exchanger edition's folded copy of the last elements first..last: each gets one more
// element whose slot holding p takes q + (N - 1) d when another slot of the source holds
// q = p + d (the last such slot), else p - d. False, with the new elements of the command
// dropped (back to e0), when a count below 0 is asked or a node is not defined.
bool fold_last_elements(State& st, std::int32_t i, std::int32_t first, std::int32_t last, std::int32_t e0,
                        const CopyRequest& r) {
  auto& m = st.model;
  if (r.n <= -1) {
    say(st, i, "エラー、要素コピーの、最初の値は、正の数にして下さい。", "エラー、要素コピーの、最初の値は、正の数にして下さい。");
    return false;
  }
  if (!elem_table_has_room(st, std::int64_t(last) - first + 1)) {
    say_elem_capacity(st, i);
    return false;
  }
  const std::int64_t N = r.n, d = r.d;
  for (std::int32_t e = first; e <= last; ++e) {
    const std::int32_t* src = m.elem_conn[std::size_t(e)];
    const std::int32_t c = core::elem_copy_slots(src);
    std::array<std::int32_t, 11> row{};
    for (std::int32_t k = 1; k <= c; ++k) {
      if (!core::slot_filled(src[k])) continue;
      const std::int64_t p = src[k];
      std::int64_t v = p - d;
      for (std::int32_t s = 1; s <= c; ++s)
        if (s != k && core::slot_filled(src[s]) && std::int64_t(src[s]) == p + d) v = std::int64_t(src[s]) + (N - 1) * d;
      if (defined_node_index(st, v) == 0) {
        m.elem_count = e0;
        say(st, i, "ERROR ERROR NODE " + txt(v) + " is not defined", "エラー、節点番号 " + txt(v) + " が定義されていません");
        return false;
      }
      row[std::size_t(k)] = std::int32_t(v);
    }
    const std::int32_t w = ++m.elem_count;
    std::int32_t* dst = m.elem_conn[std::size_t(w)];
    for (std::int32_t k = 1; k <= 10; ++k) dst[k] = row[std::size_t(k)];
    for (std::size_t col = 1; col <= 3; ++col) m.elem_attr[std::size_t(w)][col] = m.elem_attr[std::size_t(e)][col];
    elem_unselect(m, w);
  }
  return true;
}

}  // namespace

void Set_Elem_Copy(State& st, std::int32_t i, bool shift) {
  auto& m = st.model;
  core::node_lookup_refresh(st);
  // Items 1..5 (2..5 with shift).
  std::array<std::int32_t, 6> v{0, 1, 0, 0, 0, 0};
  for (int k = shift ? 2 : 1; k <= 5; ++k) {
    if (!read_int_item(st, i, k, v[std::size_t(k)])) {
      st.forms.form1_busy.Edit11.visible = true;
      return;
    }
    if (v[std::size_t(k)] == kSilentEnd) return;
  }
  CopyRequest r;
  r.n_read = r.n = v[1];
  r.d = v[2];
  const std::int32_t f = v[3], l = v[4], item5 = v[5];
  if (!read_attribute_step(st, i, r) || !take_order(st, i, r)) return;
  if (!normalise_count(st, i, shift, false, r)) return;

  // Order note (Japanese reports).
  std::string note;
  if (r.n < 0) note = "　タイプ=" + txt(r.order_neg[0]) + " " + order_text(r.order_neg) + ") 反転作成";
  if (r.digit != 0) note = "　タイプ=" + txt(r.digit) + " " + note + order_text(r.order) + ") 組替作成";

  // 1.
  if (f == 0) {
    say(st, i, "ERROR ERROR 3rd item is wrong Omit Processing Element copy", "エラー　3番目が０です");
    return;
  }
  if (f >= 1 && l <= 0) {
    say(st, i, "ERROR ERROR  3rd and 4th Item must be gerater than 1 otherwise minus to 3rd item ",
        "エラー、指定が誤りです。3番目4番目は共に１以上の整数　又は　3番目を負に設定願います");
    return;
  }
  const std::int32_t E0 = m.elem_count;
  const std::int64_t an = std::abs(std::int64_t(r.n));
  const std::string ds = txt(r.d), fs = txt(f), ls = txt(l);

  // 2. The last A elements.
  if (f < 0) {
    const std::int64_t A = -std::int64_t(f);
    if (A > m.elem_count) {
      say(st, i, "ERROR ERROR too big figure  exceed number od total elements " + txt(m.elem_count),
          "エラー、コピー元要素数　" + fs + "　が　現在のモデル要素数　" + txt(m.elem_count) + "　を超えてます。");
      return;
    }
    const std::int32_t first = std::int32_t(E0 - A + 1);
    const auto form = an == 1 ? NodeErrorForm::Plain : NodeErrorForm::LastCopies;
    if (!copy_sources(st, i, index_run(first, E0), r, form, true)) return;
    if (st.app.Qz_mode && l == 10 && !fold_last_elements(st, i, first, E0, E0, r)) return;
    const std::string as = txt(A), es = txt(m.elem_count);
    say(st, i,
        "element copy " + txt(r.n_read) + " last " + as + " (" + txt(m.elem_count - A + 1) + " to " + es +
            ")has copyed " + es,
        "要素コピー コピー数=" + txt(r.n_read) + " 最後に作成された" + as + "個 (" + txt(first) + "～" + txt(E0) +
            ")　をコピー元とします。処理後要素数=" + es + note + "　増分値=" + ds);
    return;
  }

  // 3.-5. A range, ascending or (with -1 in item 5 and copies to make) descending; any other
  // downward range does nothing, without a word. The range must lie within the model.
  const bool descending = f > l;
  if (descending && (item5 != -1 || an < 2)) return;
  if (std::max(f, l) > m.elem_count) return say_source_past_count(st, i, std::max(f, l));
  if (an == 0) return;  // a count of 0 makes nothing and reports nothing
  if (!copy_sources(st, i, index_run(f, l), r, NodeErrorForm::Plain, false)) return;
  if (an >= 2 && r.n >= 2) {
    say(st, i,
        "Elements has copied。　originalelement number= " + fs + (descending ? " downto " : " to ") + ls +
            "　node add=" + ds,
        "要素コピーしました。　コピー数＝" + txt(an) + "　　要素番号=" + fs + "～" + ls + "　増分値=" + ds);
  } else if (an >= 2) {
    say(st, i, "Element has been copied revercebly " + fs + " to " + ls, "要素を反転コピーしました。" + fs + "～" + ls + note);
  } else if (r.n == 1) {
    say(st, i, "Element has been copied " + fs + " to " + ls,
        "要素をコピーしました。(節点値シフト)" + fs + "～" + ls + note + "　増分値=" + ds);
  } else {
    say(st, i, "Element has been copyed revercebly " + fs + " to " + ls,
        "要素を反転コピーしました。(-1)" + fs + "～" + ls + note + "　増分値=" + ds);
  }
}

void Set_Elem_Copys(State& st, std::int32_t i, bool shift) {
  auto& m = st.model;
  core::node_lookup_refresh(st);
  if (core::lower_ascii(line_item(st, 3)) == "salln") {
    say(st, i, "ERROR ERROOR Please set Sall", "エラー　要素を選択の上　sallを、指定願います");
    return;
  }
  CopyRequest r;
  r.n_read = r.n = 1;
  if (!shift && !read_int_item(st, i, 1, r.n)) return;
  if (!read_int_item(st, i, 2, r.d)) return;
  if (!read_attribute_step(st, i, r) || !take_order(st, i, r)) return;
  if (!normalise_count(st, i, shift, true, r)) return;

  std::string note_en, note_ja;
  if (r.digit != 0) {
    const std::string o = txt(r.digit) + " " + order_text(r.order);
    note_en += "　Type=" + o + ") Changing order";
    note_ja += "　タイプ=" + o + ") 組替作成";
  }
  if (r.n < 0) {
    const std::string o = txt(r.order_neg[0]) + " " + order_text(r.order_neg);
    note_en += "　Type=" + o + ") Made by reversal";
    note_ja += "　タイプ=" + o + ") 反転作成";
  }

  // A count of 0 meets no source: no report, only the empty-selection test below.
  std::vector<std::int32_t> sources;
  const std::int32_t E0 = m.elem_count;
  if (r.n != 0)
    for (std::int32_t e = 1; e <= E0; ++e)
      if (elem_selected(m, e)) sources.push_back(e);
  if (!copy_sources(st, i, sources, r, NodeErrorForm::Selection, true)) return;

  const std::string count = txt(std::int64_t(sources.size())), ns = txt(r.n), ds = txt(r.d);
  const bool in_place = std::abs(std::int64_t(r.n)) == 1;
  const std::string en = (r.n >= 1 ? "Elements has Copied." : "Elements has Reverse Copied.") +
                         std::string("         Nubmer of copy original=") + count + "  Copy= " + ns + " ADD=" + ds +
                         note_en + (in_place ? "" : "　Number of element=" + txt(m.elem_count));
  const std::string ja = (r.n >= 1 ? "要素コピー" : "要素反転コピー") + std::string("　コピー元要素数＝") + count +
                         "  コピー数= " + ns + "  増分値= " + ds + note_ja +
                         (in_place ? "" : "　処理後の要素数=" + txt(m.elem_count));
  if (r.n != 0) say(st, i, en, ja);

  if (sources.empty()) {
    std::int32_t item5 = 0;
    if (!read_int_item(st, i, 5, item5)) return;
    if (item5 != -1)
      say(st, i, "ERROR No Element sellected. If 3rd input is 1 then skip element copy process.",
          "エラー　選択要素数ゼロ。　要素選択願います。　⑤を-1とすると、選択要素ゼロで、処理を飛ばします。");
  }
}

void Set_Elem_Copy_eshift(State& st, std::int32_t i) {
  auto& m = st.model;
  core::node_lookup_refresh(st);
  // 1.
  std::int32_t d = 0;
  if (!read_int_item(st, i, 2, d)) return;
  if (d == 0) {
    script::Write_Message(st, i, "エラー、2番目の設定値が不適切です。");
    return;
  }
  // 3.-4. Which elements; checked before any number changes.
  const bool selected = core::lower_ascii(line_item(st, 3)) == "sall";
  std::int32_t f = 0, l = 0;
  if (!selected) {
    if (!read_int_item(st, i, 3, f) || !read_int_item(st, i, 4, l)) return;
    if (f == 0 || -std::int64_t(f) > m.elem_count) {
      script::Write_Message(st, i, "エラー、3番目の設定値が不適切です。");
      return;
    }
    if (f >= 1 && (l < f || l > m.elem_count)) {
      script::Write_Message(st, i, "エラー、3番目,4番目の設定値が不適切です。");
      return;
    }
  }
  // The raised numbers must stay 32-bit numbers.
  if (std::int64_t(m.elem_count) + d > std::numeric_limits<std::int32_t>::max()) {
    script::Write_Message(st, i, "エラー、2番目の設定値が不適切です。");
    return;
  }
  // 2. Every number back to its index first.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_attr[std::size_t(e)][4] = e;
  auto raise = [&](std::int32_t e) { m.elem_attr[std::size_t(e)][4] += d; };
  // 5.
  const std::string ds = txt(d);
  if (selected) {
    for (std::int32_t e = 1; e <= m.elem_count; ++e)
      if (elem_selected(m, e)) raise(e);
    say(st, i, "Element number  has added.  " + ds, "要素番号を" + ds + "ＵＰさせました");
  } else if (f < 0) {
    for (std::int32_t e = m.elem_count; e >= m.elem_count + f + 1; --e) raise(e);
    say(st, i, "Element number  has added.  " + ds,
        "最後に生成された要素から順に、　要素番号を" + ds + "ＵＰさせました  変換個数＝" + txt(-std::int64_t(f)));
  } else {
    for (std::int32_t e = f; e <= l; ++e) raise(e);
    say(st, i, "Element number " + txt(f) + " to " + txt(l) + "   has Up " + ds,
        "要素番号" + txt(f) + "～" + txt(l) + " を" + ds + "ＵＰさせました");
  }
}

}  // namespace mesh
