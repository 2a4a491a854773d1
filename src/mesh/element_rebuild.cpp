/*
 * Rebuilds existing elements with their node slots in a new order and their node numbers shifted
 * by an increment. The command line passes through an option gate, the slot digits, the increment
 * and the choice of source elements, in that order. The new rows are first collected in a buffer
 * while each source is checked, and only then written to the model, over the sources or after the
 * last element. The table of forms sets the digit count that the parsing, the checks and the
 * writing share, and sends some word lengths to the second-order conversion instead.
 */
#include "mesh/element_rebuild.h"

#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text_helpers.h"
#include "mesh/elem_second_order.h"
#include "mesh/element_common.h"
#include "mesh/element_define.h"
#include "core/element_kinds.h"
#include "mesh/node_define.h"
#include "mesh/selection_flags.h"
#include "script/messages.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "core/node_table.h"

namespace mesh {

namespace {

using script::say;

// Item 1 forms: family word, length of item 1, the number of slot digits (0: handed to the
// second-order conversion).
struct RebuildForm {
  const char* family;
  std::size_t length;
  std::int32_t digits;
};

// For a form with digits, length is the 10 letters of the family word plus the digit count, as in
// 10 + 8 = 18. Length alone does not settle the form: 18 means eight digits for solidsolid but the
// second-order conversion for shellshell.
constexpr RebuildForm kForms[] = {
    {"shellshell", 14, 4}, {"shellshell", 16, 0}, {"shellshell", 18, 0}, {"solidsolid", 14, 4},
    {"solidsolid", 18, 8}, {"solidsolid", 20, 10}, {"solidsolid", 21, 0},
};

// Refusals of a source whose slot count is not the digit count.
struct SlotCountError {
  std::int32_t digits;
  const char* en;
  const char* ja;
};

// Needs an entry for each nonzero digit count in kForms; a count without one would be refused with
// no message.
constexpr SlotCountError kSlotCountErrors[] = {
    {4, "ERROR Original element must be  4-node Element Number=", "エラー、コピー元要素が　4節点要素でありません。要素番号＝"},
    {8, "ERROR Original element must be  8-node Element Number=", "エラー、コピー元要素が六面体ソリッド要素でありません。要素番号＝"},
    {10, "ERROR Original element must be 10-node Element Number=", "エラー、コピー元要素が　10節点要素でありません。要素番号＝"},
};

enum class Form { Selection, Last, Range };

}  // namespace

void Set_Elem_Copy_solid_solid(State& st, std::int32_t i) {
  auto& m = st.model;
  // 1. Save-time option.
  const std::string w6 = core::lower_ascii(line_item(st, 6));
  // The words a, auto and add pass this gate at once. Otherwise item 6 must read as an integer: 0
  // goes on, and any other value goes on only while hozon_flag[0] is set.
  if (w6 != "a" && w6 != "auto" && w6 != "add") {
    std::int32_t v6 = 0;
    if (!read_int_item(st, i, 6, v6)) return;
    if (v6 != 0 && !st.script.run.hozon_flag[0]) {
      say(st, i, " Quit copy elements process.   copy elements node all time require inout 0",
          "処理を飛ばします。　 要素コピーは、形状保存時のみ行います。　");
      return;
    }
  }
  // 2. Family and length.
  const std::string word = line_item(st, 1);
  const std::string family = core::lower_ascii(word.substr(0, 10));
  const bool shell = family == "shellshell";
  const std::size_t L = word.size();
  const RebuildForm* form = nullptr;
  for (const auto& f : kForms)
    if (family == f.family && L == f.length) form = &f;
  if (form != nullptr && form->digits == 0) return Set_Elem_Copy_shell_shell_2(st, i);
  const std::int32_t mdig = form != nullptr ? form->digits : 0;
  // 3. Slot digits: decimal digits naming slots 1..m ("0" is slot 10). A bare family word, or a
  // digit that is no slot of the element, is refused with the usage error.
  std::array<std::int32_t, 11> src_slot{};
  bool usable = form != nullptr;
  std::string digit_text = "Nmb=" + txt(mdig) + "　要素順";
  for (std::int32_t p = 1; p <= mdig && usable; ++p) {
    // The digits are the last mdig characters. In solidsolid4321, L is 14, so p = 1 reads offset
    // 14 - 4 + 0 = 10, the "4": new slot 1 takes its node from old slot 4.
    const std::string ch = word.substr(L - std::size_t(mdig) + std::size_t(p - 1), 1);
    usable = core::Intcheck_s1(ch);
    const std::int32_t slot = usable ? (ch[0] == '0' ? 10 : ch[0] - '0') : 0;
    // Slot 10 exists only in the ten-digit form, so a "0" among four or eight digits is refused
    // here.
    usable = usable && slot <= mdig;
    src_slot[std::size_t(p)] = slot;
    digit_text += "-" + txt(slot);
  }
  if (!usable) {
    say(st, i, "ERROR Error urong usage of solidsolid",
        "エラー、一番目の記述が不適切です　" + word + " n2=" + txt(std::int64_t(L)) + " n8=" + (shell ? "4" : "8") +
            " n10=" + (shell ? "0" : "10"));
    return;
  }
  const std::int32_t family_level = shell ? 4 : 8;
  // 4.
  core::node_lookup_refresh(st);
  // 5. Increment; a real increment that is not 0 adds the rebuilt elements.
  const bool error_before = st.script_error;
  const double d_real = script::Buf_To_Float(st, i, line_item(st, 2));
  const std::int32_t d = script::Buf_to_Int(st, i, line_item(st, 2));
  // Only an error raised while reading the increment stops the command; one that was already set
  // does not.
  if (!error_before && st.script_error) return;
  // Item 5 "a" allows adding with an increment of 0, which gives reordered elements on the same
  // nodes.
  const bool add = core::lower_ascii(line_item(st, 5)) == "a" || d_real != 0.0;
  // 6.-9. The sources in the order of their form.
  const std::int32_t E0 = m.elem_count;
  Form which = Form::Range;
  std::int32_t f = 0, l = 0;
  std::vector<std::int32_t> sources;
  if (core::lower_ascii(line_item(st, 3)) == "sall") {
    which = Form::Selection;
    for (std::int32_t e = 1; e <= E0; ++e)
      if (elem_selected(m, e)) sources.push_back(e);
  } else {
    if (!read_int_item(st, i, 3, f) || !read_int_item(st, i, 4, l)) return;
    if (f <= -1) {
      which = Form::Last;
      if (-std::int64_t(f) > E0) return say_source_past_count(st, i, -f);
      // With 10 elements and f = -3 the run goes from 10 to 10 - 3 + 1 = 8, which is three
      // elements.
      sources = index_run(E0, E0 + f + 1);
    } else if (f >= 1 && l >= f) {
      if (l > E0) return say_source_past_count(st, i, l);
      sources = index_run(f, l);
    } else {
      return;  // no range: nothing is rebuilt and nothing is written
    }
  }

  // Every source is checked before the first row changes, so a refusal leaves the model as it was.
  std::vector<std::array<std::int32_t, 11>> rows(sources.size());
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const std::int32_t e = sources[s];
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    // 8.1.
    if (core::elem_rebuild_slots(c) != mdig) {
      for (const auto& err : kSlotCountErrors)
        if (err.digits == mdig) say(st, i, err.en + txt(e), err.ja + txt(e));
      return;
    }
    // 8.2.
    for (std::int32_t p = 1; p <= mdig; ++p) {
      const std::int32_t dp = src_slot[std::size_t(p)];
      // Summed in 64 bits, so a large increment cannot wrap around to the number of some other
      // node.
      const std::int64_t node = std::int64_t(c[dp]) + d;
      if (defined_node_index(st, node) == 0) {
        const std::string ns = txt(node);
        say(st, i, "ERROR ERROR  Node" + ns + " is not defined",
            which == Form::Selection ? "エラー、ソリッド構築に必要な節点番号 " + ns + " が定義されていません" + txt(dp)
                                     : "エラー、節点番号 " + ns + " が定義されていません");
        return;
      }
      rows[s][std::size_t(p)] = std::int32_t(node);
    }
  }
  // Checked before the first write, as each source adds one row; rebuilding in place needs no
  // room.
  if (add && !elem_table_has_room(st, std::int64_t(sources.size()))) return say_elem_capacity(st, i);

  // 8.3.-8.5. Written in place, or after the last element when adding.
  const std::int32_t clear_from = which == Form::Range ? mdig + 1 : family_level + 1;
  std::int32_t w = E0;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const std::int32_t e = sources[s];
    std::int32_t* dst;
    if (add) {
      ++w;
      elem_unselect(m, w);
      dst = m.elem_conn[std::size_t(w)];
      // A new row holds nothing from an earlier model.
      for (std::int32_t k = 1; k <= 10; ++k) dst[k] = 0;
      for (std::size_t col = 1; col <= 3; ++col) m.elem_attr[std::size_t(w)][col] = m.elem_attr[std::size_t(e)][col];
    } else {
      dst = m.elem_conn[std::size_t(e)];
    }
    // Copied from the buffer because source and target can be the same row: with digits 2143,
    // writing slot 1 directly would destroy the node that slot 2 still needs.
    for (std::int32_t p = 1; p <= mdig; ++p) dst[p] = rows[s][std::size_t(p)];
    // The ten-digit form has already filled all the slots, so nothing is left to clear.
    if (mdig <= 8)
      for (std::int32_t k = clear_from; k <= 10; ++k) dst[k] = 0;
  }
  // 10.
  if (add) m.elem_count = w;

  const std::string kind_en = shell ? "shell element has change to shell element. " : "solid element has change to solid element. ";
  const std::string kind_ja = shell ? "シェル要素を、シェル要素に" : "ソリッド要素を、ソリッド要素に";
  const std::string add_en = add ? "  Excanget to Solid Elements and add to Original model" : "";
  const std::string add_ja = add ? "　変換した要素を元のモデルに追加" : "";
  const std::string count = txt(std::int64_t(sources.size()));
  switch (which) {
    case Form::Selection:
      say(st, i, kind_en + add_en + digit_text,
          kind_ja + "に変換しました。　" + add_ja + "　変換要素総数=" + count + digit_text);
      break;
    case Form::Last:
      say(st, i, "Last " + txt(f) + " element. " + kind_en + add_en + digit_text,
          "最後に生成された要素から順に、　" + kind_ja + "変換しました。変換個数＝" + txt(f) + add_ja + digit_text);
      break;
    case Form::Range:
      say(st, i, "Eelement number " + txt(f) + " to " + txt(l) + " " + kind_en + digit_text,
          "要素番号" + txt(f) + "～" + txt(l) + "  " + kind_ja + "に変換しました" + add_ja + "　総数=" + count + digit_text);
      break;
  }
}

}  // namespace mesh
