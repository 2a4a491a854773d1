#include "mesh/set_buttons.h"

#include <string>

#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/solver_state.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "mesh/node_elem_sets.h"
#include "mesh/selection_model.h"
#include "script/not_available.h"
#include "forms/forms.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_status.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"

namespace mesh {

namespace {

constexpr std::int32_t kElfSolver = 25;

// Name boxes naming a node set or an element set.
const gui::Color kNodeSetBox = core::RColor(200, 200, 255);
const gui::Color kElemSetBox = core::RColor(255, 200, 200);

std::string dec(std::int64_t v) { return std::to_string(v); }

void call(State& st, core::StateHandler h) {
  if (h != nullptr) h(st);
}
void call(State& st, core::LineHandler h, std::int32_t arg) {
  if (h != nullptr) h(st, arg);
}

void status_text(State& st, const std::string& text) {
  auto& bar = st.forms.form1_status.StatusBar3;
  if (bar.panels.size() > 1) bar.panels[1].text = text;
}

gui::ComboBox& slot_box(State& st, std::int32_t m) {
  auto& f4 = st.forms.form4;
  gui::ComboBox* boxes[] = {&f4.Combo_NE_1, &f4.combo_NE_2, &f4.Combo_NE_3, &f4.Combo_NE_4, &f4.Combo_NE_5, &f4.Combo_NE_6};
  return *boxes[m - 1];
}

void raise_set_buttons(State& st) {
  st.forms.form1_sets.NE_set_byouga_but_blue.bevel_outer = gui::bvRaised;
  st.forms.form1_sets.NE_set_byouga_but_Red.bevel_outer = gui::bvRaised;
}

// The set named in `box`, or -1; a box naming no set turns white while Combo_NE is enabled.
std::int32_t named_set(State& st, gui::ComboBox& box) {
  const std::int32_t n = NEset_to_n(st, box.text());
  if (n == -1 && st.forms.form1_sets.Combo_NE.enabled) box.color = gui::clWhite;
  return n;
}

// Column 1 of every node (ib 1) or element (ib 2) row from its membership in set n under `mode`
// (-1 the old flag less the members, -2 everything but the members); returns the flagged rows.
std::int32_t apply_members(State& st, std::int32_t ib, std::int32_t n, std::int32_t mode) {
  auto& m = st.model;
  const std::int32_t rows = ib == 1 ? m.node_count : m.elem_count;
  const std::uint8_t* members = m.set_member.column(std::size_t(n));
  std::int32_t count = 0;
  for (std::int32_t k = 1; k <= rows; ++k) {
    const auto row = std::size_t(k);
    const bool member = members[row] == 1;
    std::uint8_t& flag = ib == 1 ? m.node_flag[row][1] : m.elem_flag[row][1];
    const bool now = mode == kSelRemoveAll ? !member : combine_flag(mode, member, flag != 0);
    flag = now ? 1 : 0;
    count += now ? 1 : 0;
  }
  return count;
}

}  // namespace

void NE_SET_Click(State& st, std::int32_t bbtype) {
  auto& f1 = st.forms.form1_sets;
  auto& sel = st.mesh.sel;
  const auto& h = st.handlers;
  // 1. Both buttons at rest.
  // Their resting faces are the main window's scheme colours.
  f1.NE_set_byouga_but_blue.color = st.forms.form1_para.Btn_ble;
  f1.NE_set_byouga_but_blue.font.color = gui::clBlue;
  f1.NE_set_byouga_but_Red.color = st.forms.form1_para.btn_red;
  f1.NE_set_byouga_but_Red.font.color = gui::clRed;
  raise_set_buttons(st);
  if (bbtype != 1 && bbtype != 2) return;
  // 2.
  const std::int32_t n = named_set(st, f1.Combo_NE);
  if (n == -1) return;
  // 3. The element-surface display is switched off.
  st.mesh.men_no_tbl[7] = -1;
  st.mesh.men_no_tbl[8] = -1;
  // 4. The pressed button.
  gui::Panel& pressed = bbtype == 1 ? f1.NE_set_byouga_but_blue : f1.NE_set_byouga_but_Red;
  pressed.bevel_outer = gui::bvLowered;
  pressed.color = bbtype == 1 ? gui::clBlue : gui::clRed;
  pressed.font.color = gui::clWhite;
  if (st.model.neset_kind[std::size_t(n)] == 1) {
    // 5. Node set.
    sel.junbanx[6] = 1;
    const std::int32_t count = apply_members(st, 1, n, kSelNew);
    sel.disp_mode = bbtype;
    call(st, h.Byouga_nmaru);
    f1.Combo_NE.color = kNodeSetBox;
    status_text(st, "選択節点数 = " + dec(count) + " J=" + dec(n));
    sel.last_sel_count = count;
  } else {
    // 6. Element set; with the ELF solver and the post-processing panel shown, the nodes of
    // the shown elements are flagged too.
    sel.junbanx[6] = 6;
    sel.elem_sel_count = apply_members(st, 2, n, kSelNew);
    std::string note;
    const double solver = st.solver.solver_code();
    if (std::int32_t(solver) == kElfSolver && st.forms.form11.visible)
      note = " 選択点数 = " + dec(setten_sel_seall(st, 0, 1, 0));
    sel.disp_mode = bbtype + 10;
    call(st, h.men_make_mac, 1);
    call(st, h.Byouga_e, 1);
    f1.Combo_NE.color = kElemSetBox;
    status_text(st, "選択要素数 = " + dec(sel.elem_sel_count) + " J=" + dec(n) + note);
  }
  // 7. The list window, the main window's buttons at rest, then the view for an element set
  // while the list window is shown.
  call(st, h.jyouhou_list);
  call(st, h.set_shown);
  if (st.model.neset_kind[std::size_t(n)] != 1 && st.forms.form6.visible) call(st, h.kakudai_Idou_e);
  sel.junbanx[4] = sel.last_sel_count;
  sel.junbanx[5] = sel.elem_sel_count;
  sel.junbanx[0] = 1;
  call(st, h.Label_junban_0);
}

void NE_SET_Click_2(State& st) {
  auto& box = st.forms.form1_sets.Combo_NE;
  const std::int32_t n = named_set(st, box);
  if (n == -1) return;
  box.color = st.model.neset_kind[std::size_t(n)] == 1 ? kNodeSetBox : kElemSetBox;
  raise_set_buttons(st);
  core::call(st, st.settings.slots.all_font_panel_set);
}

void NE_SET_Click_2m(State& st, std::int32_t m) {
  if (m < 1 || m > 6) return;
  gui::ComboBox& box = slot_box(st, m);
  box.font.color = gui::clBlack;
  const std::int32_t n = named_set(st, box);
  if (n != -1) {
    const bool node_set = st.model.neset_kind[std::size_t(n)] == 1;
    box.color = node_set ? kNodeSetBox : kElemSetBox;
    box.font.color = node_set ? gui::clBlue : gui::clRed;
    raise_set_buttons(st);
    core::call(st, st.settings.slots.all_font_panel_set);
    status_text(st, "");
  }
  call(st, st.handlers.but_set, m);
}

namespace {

// The filter set pass of slot m on nodes (ib 1) or elements (ib 2).
std::int32_t filter_set_pass(State& st, std::int32_t m, std::int32_t ib) {
  if (m < 1 || m > 6) return 0;
  gui::ComboBox& box = slot_box(st, m);
  // 1. Only a box that a click coloured for this kind.
  if (box.font.color != (ib == 1 ? gui::clBlue : gui::clRed)) return 0;
  // 2.-3.
  const std::int32_t n = named_set(st, box);
  if (n == -1 || st.model.neset_kind[std::size_t(n)] != ib) return 0;
  // 4.-6.
  auto& sel = st.mesh.sel;
  const std::int32_t count = apply_members(st, ib, n, sel.sel_mode);
  sel.junbanx[6] = 6;
  if (ib == 1) {
    sel.last_sel_count = count;
    status_text(st, "選択節点数 = " + dec(count));
  } else {
    sel.elem_sel_count = count;
    sel.junbanx[5] = count;
    call(st, st.handlers.men_make_mac, 1);
    status_text(st, "選択要素数 = " + dec(count));
  }
  return ib;
}

}  // namespace

std::int32_t ne_set_click_n(State& st, std::int32_t m, std::int32_t) { return filter_set_pass(st, m, 1); }
std::int32_t ne_set_click_e(State& st, std::int32_t m, std::int32_t) { return filter_set_pass(st, m, 2); }

void attach_set_buttons(State& st) {
  auto& f1 = st.forms.form1_sets;
  f1.NE_set_byouga_but_blue.on_click = [&st] { NE_SET_Click(st, 1); };
  f1.NE_set_byouga_but_Red.on_click = [&st] { NE_SET_Click(st, 2); };
  f1.Combo_NE.on_click = [&st] {
    NE_SET_Click_2(st);
    status_text(st, "");
  };
  for (std::int32_t m = 1; m <= 6; ++m) slot_box(st, m).on_click = [&st, m] { NE_SET_Click_2m(st, m); };
}

}  // namespace mesh
