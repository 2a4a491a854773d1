#include "ui/output_list.h"

#include <array>
#include <string>

#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "mesh/face_numbers.h"
#include "mesh/filter_bar.h"
#include "platform/files.h"
#include "script/script_state.h"
#include "solver/run_history.h"
#include "ui/face_colours.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_read.h"
#include "forms/TForm2.h"
#include "script/script_window_text.h"

namespace ui {

namespace {

constexpr std::int32_t kHeatConditions = 121;

// Kinds of description: element outputs flag elements, node outputs (and the heat-transfer
// conditions, which snapshot nodes) flag nodes; kinds 10 and 11 flag nothing.
bool element_kind(std::int32_t kind) { return kind >= 12 && kind != kHeatConditions; }
bool node_kind(std::int32_t kind) { return kind < 10 || kind == kHeatConditions; }

// The description row of the chosen item, or null when none is chosen or the row is gone.
const std::array<std::int32_t, 3>* chosen_row(const State& st, std::int32_t& d) {
  const auto& plan = st.output_plan;
  d = st.forms.form1_choices.Combo_OUT.item_index + 1;
  if (d < 1 || d > plan.out_plan_counts[0] || std::size_t(d) >= plan.out_desc_tab.size()) return nullptr;
  return &plan.out_desc_tab[std::size_t(d)];
}

// Membership byte of description d for entity index k; rows the snapshot did not see are none.
std::uint8_t member(const State& st, std::int32_t d, std::int32_t k) {
  const auto& rows = st.output_plan.out_desc_rows;
  if (std::size_t(d) >= rows.size() || k > rows[std::size_t(d)]) return 0;
  return st.model.out_group_member[std::size_t(d)][k];
}

// Byte 1 of the node flags and the element flags from description d: members, all (fill 1) or
// none (fill 0).
void flag_nodes(State& st, std::int32_t d, int fill) {
  auto& m = st.model;
  for (std::int32_t k = 1; k <= m.node_count; ++k) m.node_flag[std::size_t(k)][1] = fill < 0 ? member(st, d, k) : std::uint8_t(fill);
}
void flag_elements(State& st, std::int32_t d, int fill) {
  auto& m = st.model;
  for (std::int32_t k = 1; k <= m.elem_count; ++k) m.elem_flag[std::size_t(k)][1] = fill < 0 ? member(st, d, k) : std::uint8_t(fill);
}

void draw_description(State& st, gui::Panel& pressed, gui::Color colour) {
  auto& f1 = st.forms.form1_modes;
  auto& sel = st.mesh.sel;
  auto& rs = st.script.settings;
  const auto& h = st.handlers;
  // 1. The face pages released, drawn or not.
  color_button_bevel(st, -1);
  std::int32_t d = 0;
  const auto* row = chosen_row(st, d);
  if (row == nullptr) return;
  // 2.
  sel.sel_mode = 0;
  const std::int32_t kind = (*row)[1];
  if (element_kind(kind)) {
    flag_nodes(st, d, 1);
    flag_elements(st, d, -1);
    sel.disp_mode = 11;
  }
  if (node_kind(kind)) {
    flag_nodes(st, d, -1);
    flag_elements(st, d, 0);
    sel.disp_mode = 1;
  }
  // 3.
  if (sel.disp_mode > 9) sel.disp_mode = 12;
  else if (sel.disp_mode <= 2) sel.disp_mode = 2;
  if (sel.disp_mode == 12 && h.men_make_px2f) h.men_make_px2f(st);
  // 4.
  rs.men_disp_mode = -1;
  rs.men_disp_group = -1;
  f1.mesh_but.bevel_outer = gui::bvRaised;
  color_button_bevel(st, -1);
  mesh::face_no_set(st);
  rireki_up(st);
  Pro_button_low(st, false);
  mesh_set_up(st);
  // 5.
  pressed.bevel_outer = gui::bvLowered;
  pressed.color = colour;
  pressed.font.color = gui::clWhite;
  mesh::Label_junban_0(st);
  if (h.byouga_x) h.byouga_x(st);
}

}  // namespace

void Combo_OUTClick(State& st) {
  auto& f1 = st.forms.form1_choices;
  auto& f2 = st.forms.form2;
  std::int32_t d = 0;
  const auto* row = chosen_row(st, d);
  if (row == nullptr) return;
  // The recording line and its message, while the script window shows; blue meanwhile, so that
  // the message it selects does not choose an item here in turn.
  if (f2.visible) {
    f1.Combo_OUT.font.color = gui::clBlue;
    const std::int32_t message = (*row)[0];
    if (message >= 0 && message < f2.ListBox_Process.items.count()) {
      f2.ListBox_Process.item_index = message;
      script::list_click_i(st, message);
    }
    f1.Combo_OUT.font.color = gui::clBlack;
  }
  // The combo's colour from the kind word at the item's third or fourth byte; the later wins.
  const std::string text = d <= f1.Combo_OUT.items.count() ? f1.Combo_OUT.items[std::size_t(d - 1)] : std::string();
  for (std::size_t at : {std::size_t(2), std::size_t(3)}) {
    if (text.size() < at + 2) continue;
    const std::string word = text.substr(at, 2);
    if (word == "節") f1.Combo_OUT.color = gui::rgb(200, 200, 255);
    if (word == "要") f1.Combo_OUT.color = gui::rgb(255, 200, 200);
  }
  const std::int32_t kind = (*row)[1];
  if (element_kind(kind)) {
    flag_nodes(st, d, 0);
    flag_elements(st, d, -1);
    st.mesh.sel.disp_mode = 11;
  }
  if (node_kind(kind)) {
    flag_nodes(st, d, -1);
    flag_elements(st, d, 0);
    st.mesh.sel.disp_mode = 1;
  }
}

void Out_BT_RedClick(State& st) { draw_description(st, st.forms.form1_menus.Out_BT_Red, gui::clRed); }

void out_BT_BlueClick(State& st) { draw_description(st, st.forms.form1_menus.out_BT_Blue, gui::clBlue); }

void rireki_up(State& st) {
  auto& f1 = st.forms;
  f1.form1_menus.Out_BT_Red.bevel_outer = gui::bvRaised;
  f1.form1_menus.out_BT_Blue.bevel_outer = gui::bvRaised;
  f1.form1_menus.Out_BT_Red.color = f1.form1_para.btn_red;
  f1.form1_menus.Out_BT_Red.font.color = gui::clRed;
  f1.form1_menus.out_BT_Blue.color = f1.form1_para.Btn_ble;
  f1.form1_menus.out_BT_Blue.font.color = gui::clBlue;
}

void output_list_captions(State& st) {
  auto& f1 = st.forms;
  const bool en = st.english_ui;
  if (f1.form1_choices.Combo_OUT.items.empty() && f1.form1_choices.Combo_OUT.text().empty()) f1.form1_choices.Combo_OUT.set_text("節点出力カード");
  f1.form1_menus.Out_BT_Red.caption = f1.form1_menus.out_BT_Blue.caption = en ? "Draw" : "描画";
  f1.form1_read.rireki_set.caption = en ? "Write process" : "履歴表示設定";
  f1.form1_read.rireki_set_no.caption = en ? "does not Write Down process" : "履歴表示しない";
  f1.form1_read.rireki_set_yes.caption = en ? "Write down process" : "履歴表示をする";
  f1.form1_read.Rireki_group.caption = en ? "Process" : "計算履歴";
  if (en) f1.form1_read.Rireki_group.items.assign({"Write", "No Write"});
  else f1.form1_read.Rireki_group.items.assign({"保存する", "保存しない"});
}

void attach_output_list(State& st) {
  auto& f1 = st.forms;
  output_list_captions(st);
  rireki_up(st);
  f1.form1_choices.Combo_OUT.on_click = [&st] { Combo_OUTClick(st); };
  f1.form1_choices.Combo_OUT.on_change = [&st] { rireki_up(st); };
  f1.form1_menus.Out_BT_Red.on_click = [&st] { Out_BT_RedClick(st); };
  f1.form1_menus.out_BT_Blue.on_click = [&st] { out_BT_BlueClick(st); };
  solver::attach_run_history(st);
}

}  // namespace ui
