#include "mesh/node_elem_sets.h"

#include <algorithm>

#include "core/state.h"
#include "mesh/element_checks.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "script/set_names.h"
#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm18.h"

namespace mesh {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string dec(std::int64_t v) { return std::to_string(v); }

// The all form: in a post-processing run the active part takes the script selection.
void all_form(State& st, std::int32_t i) {
  auto& m = st.model;
  const std::string tail_en = "Sellected elements regards as all elements. but this process is acceptable only at Prepost Auto Process.";
  const std::string tail_ja = "All の場合　選択要素を全要素とみなします。 本処理はプリポスト定型処理で利用可。";
  if (st.forms.form2.tan_r6.bevel_outer == 1) {
    for (std::int32_t k = 1; k <= m.node_count; ++k) m.elem_draw_flag[std::size_t(k)][1] = m.node_flag[std::size_t(k)][2];
    for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_draw_flag[std::size_t(e)][2] = m.elem_flag[std::size_t(e)][2];
    script::say(st, i, tail_en, tail_ja);
  } else {
    script::say(st, i, "ERROR " + tail_en, "エラー　" + tail_ja + "モデル作成では利用できません");
  }
  auto& f18 = st.forms.form18;
  f18.label10.top = 100;
  f18.Checkbox10.top = f18.label10.top - f18.Checkbox10.height - 1;
}

// Writes column n of the set table from the script selection of nodes (ib 1, numbers from the
// node base) or elements (ib 2, indices from the element base) and clears the column's rows
// past the model; returns the member count. A set that is not temporary raises set_max.
std::int32_t store_members(State& st, std::int32_t ib, std::int32_t n, bool temporary) {
  auto& m = st.model;
  const std::int32_t rows_in_use = ib == 1 ? m.node_count : m.elem_count;
  const std::int32_t base = ib == 1 ? st.mesh.sel_counters[0] : st.mesh.sel_counters[1];
  // Rows already right are not written: the column of a set that stays empty stays unwritten.
  std::uint8_t* column = m.set_member.column(std::size_t(n));
  std::int32_t count = 0, highest = 0;
  for (std::int32_t k = 1; k <= rows_in_use; ++k) {
    const auto row = std::size_t(k);
    const std::uint8_t v = ib == 1 ? (m.node_num[row] >= base ? m.node_flag[row][2] : 0)
                                   : (k >= base ? m.elem_flag[row][2] : 0);
    std::uint8_t& member = column[row];
    if (member != v) member = v;
    if (v == 0) continue;
    ++count;
    highest = k;
  }
  if (!temporary) st.mesh.sel.set_max[ib] = std::max(st.mesh.sel.set_max[ib], highest);
  m.set_member.clear(std::size_t(n), std::size_t(rows_in_use) + 1, std::size_t(std::max(st.app.node_ele_max, 1)) - 1);
  return count;
}

// The main window's tool panels laid out again: the set panel may have appeared.
void lay_out_panels(State& st) {
  if (st.handlers.Panel_56_set != nullptr) st.handlers.Panel_56_set(st);
}

}  // namespace

std::int32_t NEset_to_n(const State& st, const std::string& buf) {
  const std::string t = lower(buf);
  if (t.empty()) return -1;
  const auto& m = st.model;
  for (std::int32_t s = 1; s <= m.neset_count; ++s) {
    const std::string n = lower(m.neset_names[std::size_t(s)]);
    if (n.empty() || n.size() > t.size()) continue;
    for (std::size_t j = t.find(n); j != std::string::npos; j = t.find(n, j + 1)) {
      if (n.size() == t.size()) return s;
      const bool left = j == 0 || t[j - 1] == ' ' || t[j - 1] == ',' || t[j - 1] == '=';
      const std::size_t end = j + n.size();
      const bool right = end == t.size() || t[end] == ' ' || t[end] == ',';
      if (left && right) return s;
    }
  }
  return -1;
}

bool is_temporary_set_name(const std::string& name) {
  const std::int32_t len = std::int32_t(name.size());
  if (len < 4) return false;
  for (std::int32_t p : {std::max(1, len - 5), std::max(1, len - 4), len - 3})
    if (lower(name.substr(std::size_t(p - 1), 4)) == "temp") return true;
  return false;
}

void Set_NEset_to(State& st, std::int32_t i, std::int32_t ib) {
  auto& m = st.model;
  auto& f1 = st.forms.form1_sets;
  std::string& name_item = st.script.script_items[2];
  const std::string word = lower(name_item);
  if (word == "all") {
    all_form(st, i);
    return;
  }
  if (name_item.empty()) {
    script::say(st, i, "Error Please define Name", "エラー　名称を指定して下さい");
    lay_out_panels(st);
    return;
  }
  // Element sets: the selected elements must be of the kind item 5 asks for.
  if (ib == 2) {
    const std::string& kind_item = item(st, 5);
    const std::string head = lower(kind_item.substr(0, 3));
    std::int32_t w = head == "bar" ? 1 : head == "she" ? 2 : head == "sol" ? 3 : 0;
    if (w == 0) {
      const bool error_before = st.script_error;
      w = script::Buf_to_Int(st, i, kind_item);
      if (!error_before && st.script_error) return;
    }
    if (w == 100 && !st.forms.form2.visible) w = -100;
    if (shell_solid_check(st, i, w) == 0) {
      lay_out_panels(st);
      return;
    }
  }
  std::string name;
  if (!script::set_buf_to_buf(st, i, name_item, name)) return;
  name_item = name;
  // A quoted empty name ("") names no set either.
  if (name.empty()) {
    script::say(st, i, "Error Please define Name", "エラー　名称を指定して下さい");
    lay_out_panels(st);
    return;
  }
  // Item 3 is read before anything is stored, so that a bad expression stores nothing.
  const std::string& mark = item(st, 3);
  const bool error_before = st.script_error;
  const bool post = !mark.empty() && lower(mark) != "sall" && script::Buf_to_Int(st, i, mark) == 1;
  if (!error_before && st.script_error) return;

  std::int32_t n = NEset_to_n(st, name);
  const bool reset = n != -1;
  if (n == -1) {
    if (m.neset_count >= st.app.node_ele_set) {
      script::say(st, i, "ERROR Exceed limitation of " + dec(st.app.node_ele_set),
                  "エラー、要素・節点セット　は、利用制限回数の上限があります。上限=" + dec(st.app.node_ele_set));
      lay_out_panels(st);
      return;
    }
    f1.Combo_NE.items.add(name);
    n = ++m.neset_count;
    auto& f4 = st.forms.form4;
    for (gui::ComboBox* box : {&f4.Combo_NE_1, &f4.combo_NE_2, &f4.Combo_NE_3, &f4.Combo_NE_4, &f4.Combo_NE_5, &f4.Combo_NE_6})
      box->items.set_text(f1.Combo_NE.items.text());
  }
  m.neset_names[std::size_t(n)] = name;
  m.neset_kind[std::size_t(n)] = ib;
  m.neset_post_flag[std::size_t(n)] = post ? 1 : 0;
  const std::string post_note = post ? "ポストで参照可能に設定 J=" + dec(n) : "";
  const bool temporary = is_temporary_set_name(name);
  f1.NodeElem_setp.visible = f1.Combo_NE.enabled;
  f1.Combo_NE.set_text(st.english_ui ? "Node_Elem_Set" : "節点・要素セット");

  // Membership: the selected nodes (from the node base) or elements (from the element base);
  // the rest of the column is cleared.
  const std::int32_t count = store_members(st, ib, n, temporary);

  const std::string r_en = reset ? "  Reset" : "", r_ja = reset ? "  【 再設定 】" : "";
  const std::string t = temporary ? "  Temporary" : "";
  if (ib == 1) {
    script::say(st, i, "Node Set has set to " + name + r_en + t,
                "節点セットを設定しました　セット名=" + name + "　セット数=" + dec(n) + r_ja + t + "  選択節点数=" + dec(count) +
                    "  " + post_note);
  } else {
    script::say(st, i, "Element Set has set to " + name + r_en + t,
                "要素セットを設定しました　セット名 = " + name + "　セット数=" + dec(n) + r_ja + t + "  選択要素数=" + dec(count) +
                    "  " + post_note);
  }
  if (count == 0 && ib == 1) script::say(st, i, "Error No Nodes sellected ", "エラー　選択節点がありません");
  if (count == 0 && ib == 2) script::say(st, i, "Error No Elements sellected ", "エラー　選択要素がありません");
  lay_out_panels(st);
}

}  // namespace mesh
