/*
 * Turns a nearest-point keyword of a script line into a number, reading the point and its options
 * from the line's items. The keyword picks a base code from kForms, a side word from kRanges may
 * add to it, and the sum goes to setten_sel_near, which does the search and the move; option e
 * goes to elem_sel_near instead. Failures show as st.script_error, kUndefined or a message, so the
 * returned number alone does not tell success. The explanation is finished only after the search,
 * since its text depends on what was moved.
 */
#include "mesh/nearest_value.h"

#include <cmath>
#include <string>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/state.h"
#include "mesh/nearest_select.h"
#include "mesh/node_ranges.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/script_state.h"

namespace mesh {

namespace {

// k is the item number that the messages use, so items 3 to 5 hold x, y and z.
std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

struct NearForm {
  std::string_view word;
  std::int32_t code;
  const char* head;  // explanation head before the point
};

// The units digit of a code is the axis, 1 to 3, or 4 for space. Words are compared whole, so the
// order of the entries does not matter.
constexpr NearForm kForms[] = {
    {"snearx", 111, "選択域でX座標("}, {"sneary", 112, "選択域でy座標("}, {"snearz", 113, "選択域でz座標("},
    {"snear", 114, "選択域で 座標("},   {"nearx", 101, "全体で X座標("},   {"neary", 102, "全体で y座標("},
    {"nearz", 103, "全体で z座標("},    {"near", 104, "全体で  座標("},
};

struct RangeWord {
  std::string_view word;
  std::int32_t offset;
  const char* note;
};

constexpr RangeWord kRanges[] = {
    {"p", 1000, "(座標値(を含む)よりも大きい範囲から選択)"},
    {"m", 2000, "(座標値(を含む)よりも小さい範囲から選択)"},
    {"pp", 3000, "(座標値(を除く)よりも大きい範囲から選択)"},
    {"mm", 4000, "(座標値(を除く)よりも小さい範囲から選択)"},
};

std::string e8(double v) { return core::henkan_xxx_keta_e2(v, 8, 2); }

}  // namespace

double near_value(State& st, std::int32_t i, std::string_view k, std::string& expl) {
  auto& vf = st.script.values;
  const NearForm* form = nullptr;
  for (const auto& f : kForms)
    if (k == f.word) form = &f;
  // Another word with the prefix is no value function: the caller evaluates it.
  if (form == nullptr) return kUndefined;
  const char last = k.back();
  const int unit = form->code % 10;

  // 1. The coordinate the form measures along must be given.
  static constexpr const char* kMissing[3][2] = {
      {"ERROR Please set 3rd Item (coordinate x)", "エラー　X座標　（入力3番目）設定して下さい"},
      {"ERROR Please set 4th Item (coordinate y)", "エラー　Y座標　（入力4番目）設定して下さい"},
      {"ERROR Please set 5th Item (coordinate z)", "エラー　Z座標　（入力5番目）設定して下さい"}};
  // The space forms (unit 4) skip this test. An empty item ends the call with 1.0 and atai_flag
  // set, before any search.
  if (unit <= 3 && item(st, 2 + unit).empty()) {
    script::say(st, i, kMissing[unit - 1][0], kMissing[unit - 1][1]);
    vf.atai_flag = true;
    return 1.0;
  }
  const std::string option = script::lower_ascii(item(st, 6));
  double p[3];
  for (int a = 0; a < 3; ++a) {
    p[a] = script::Buf_To_Float(st, i, item(st, 3 + a));
    if (st.script_error) return kUndefined;
  }

  // 2. The element form.
  if (option == "e") {
    vf.atai_flag = true;
    // Items 7 and 8 are not read on this path, so the code carries no side offset and the order is
    // that of the nearest.
    const std::int32_t e = elem_sel_near(st, i, form->code, 1, p[0], p[1], p[2]);
    if (e == 0) return 0.0;
    // An element with 0 in slot 4 answers with its index instead.
    const std::int32_t number = st.model.elem_attr[std::size_t(e)][4];
    return double(number != 0 ? number : e);
  }

  // 3, 4. Coordinate request or move code; the order.
  const int request = option == "x" ? 1 : option == "y" ? 2 : option == "z" ? 3 : 0;
  std::int32_t move = 0;
  // Item 6 is evaluated as a number only when it is no coordinate letter; with x, y or z move
  // stays 0.
  if (request == 0) {
    move = script::Buf_to_Int(st, i, item(st, 6));
    if (st.script_error) return kUndefined;
  }
  std::int32_t order = script::Buf_to_Int(st, i, item(st, 7));
  if (st.script_error) return kUndefined;
  // 0 counts as the nearest, the same as 1.
  if (order == 0) order = 1;
  if (order < 0) {
    script::say(st, i, "ERROR The order (7th item) must be 1 or more", "エラー　順番（入力7番目）は1以上として下さい");
    return kUndefined;
  }

  // 5. Moving along the line of the next nodes needs a selection and one axis.
  if (move == 7) {
    const char* refusal = nullptr;
    if (k[0] != 's') refusal = "エラー　移動は　選択点 のみ可能です";
    // Tested second, so the axis text replaces the selection text when both apply.
    if (unit == 4) refusal = "エラー　移動は　x,y,z  いずれかのみ可能です";
    if (refusal != nullptr) {
      script::say(st, i, refusal, refusal);
      return kUndefined;
    }
  }

  // 6. Side of the point along the axis.
  std::int32_t code = form->code;
  // The space forms end in r and therefore never take a side.
  if (last == 'x' || last == 'y' || last == 'z') {
    const std::string word = script::lower_ascii(item(st, 8));
    for (const auto& r : kRanges)
      if (word == r.word) {
        // snearx with pp gives 111 + 3000 = 3111; the units digit still names the axis.
        code += r.offset;
        expl += r.note;
      }
  }

  // 7. The search.
  static constexpr const char* kRequestText[3] = {"Ｘ座標値とする　", "Ｙ座標値とする　", "Ｚ座標値とする　"};
  double value = 0;
  if (request != 0) {
    value = setten_sel_near(st, i, code, 1000, order, p[0], p[1], p[2]);
    expl += kRequestText[request - 1];
  } else {
    value = setten_sel_near(st, i, code, move, order, p[0], p[1], p[2]);
  }
  if (st.script_error) return value;

  // 8. What was moved, and the name of the node found.
  const std::string name = item(st, 1);
  if (move == 1 || move == 7 || move == 10 || move == -1) {
    // Assigned, not appended: a side note gathered in step 6 is dropped once something was moved.
    expl = unit == 1 ? "X座標を移動" : unit == 2 ? "Y座標を移動" : unit == 3 ? "Z座標を移動" : "X～Z座標を移動";
    if (move == 10 || move == -1)
      expl += " 合計" + std::to_string(st.mesh.sel_counters[2]) + "点を移動　（許容値で判定）";
    else
      expl += "（ 近い点一点）";
    // The node number comes back as a double and is rounded to an integer before the name is set.
    if (request == 0) set_node_string(st, i, std::int32_t(std::lround(value)), 2, name);
  } else {
    if (request == 0) set_node_string(st, i, std::int32_t(std::lround(value)), 3, name);
    expl += "　座標移動なし";
  }

  // 9. The head names the point.
  std::string point = unit == 1 ? e8(p[0]) : unit == 2 ? e8(p[1]) : unit == 3 ? e8(p[2])
                                                                    : e8(p[0]) + "," + e8(p[1]) + "," + e8(p[2]);
  const char* tail = unit == 4 && k[0] == 's' ? ")　に一番近い節点を " : ")　に一番近い節点の ";
  expl = std::string(form->head) + point + tail + expl + "　順番=" + std::to_string(order);
  return value;
}

}  // namespace mesh
