/*
 * Carries out the main window's view commands: most handlers change a value in the shared State,
 * such as an angle, a step, a display mode or the range of cylindrical systems, and then have the
 * picture drawn again. The rotation, move and zoom steps run through the same functions, told
 * apart by an index k; the number stored in State is what the arrows start from, and the combo
 * text only shows it. The move step has a second home in the start-up slot table, which has to be
 * written before the combos are refreshed. attach_view_commands fills the combos, connects the
 * handlers and puts two refresh functions into the slots of State, so it has to run before the
 * commands can react.
 */
#include "ui/view_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/coord_convert.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "mesh/filter_bar.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/item_checks.h"
#include "script/messages.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "ui/startup_slots.h"
#include "ui/view_control.h"
#include "view/axes.h"
#include "view/nodes.h"
#include "view/painting.h"

namespace ui {

namespace {

// Applied where a step is taken from the combo's text: picking 512.0 in the move list stores 256,
// and the combo then shows 256.
constexpr double kMaxStep = 256;

// The order rotation, move, zoom has to agree in step_combo, step_of and set_step. Any k other
// than 1 or 2 means the zoom step.
gui::ComboBox& step_combo(State& st, int k) {
  auto& f1 = st.forms;
  return k == 1 ? f1.form1_filter.ComboBox8 : k == 2 ? f1.form1_params.idou_combo : f1.form1_filter.kakudai_combo;
}

double step_of(const State& st, int k) {
  return k == 1 ? st.settings.kaiten_step : k == 2 ? st.view.idou_step : st.view.kakudai_step;
}

void set_step(State& st, int k, double v) {
  if (k == 1) {
    st.settings.kaiten_step = v;
  } else if (k == 2) {
    st.view.idou_step = v;
  } else {
    st.view.kakudai_step = v;
  }
}

// Element 0 of the first table row holds the number of the slot in use, as a floating value, hence
// the rounding. The move steps of the slots follow from element 1, so callers check the number
// before they index with it.
int startup_slot(const State& st) { return int(std::lround(st.slots.kidou_step_tbl[0][0])); }

// The move step is remembered for the start-up slot in use.
void remember_move_step(State& st) {
  // A slot number below 1 is refused because element 0 is the slot number itself and would be
  // overwritten by a step.
  const int s = startup_slot(st);
  if (s >= 1 && s < int(st.slots.kidou_step_tbl[0].size())) st.slots.kidou_step_tbl[0][std::size_t(s)] = st.view.idou_step;
}

// Keeps only the last digit of the display mode, without its sign, so 13 and -3 both become 3.
// This takes back the ten that elem_hClick adds, and the mode must be set before the nodes are
// drawn.
void show_nodes(State& st, bool numbers) {
  auto& b = st.forms.form4.v_bangou;
  b.bevel_outer = numbers ? gui::bvLowered : gui::bvRaised;
  core::call(st, st.settings.slots.zahyou_marc);
  auto& mode = st.mesh.sel.disp_mode;
  mode = std::abs(mode) % 10;
  view::Byouga_nmaru(st);
}

// The limit of nine characters keeps atoi in range: 999999999 still fits a 32-bit int, while
// longer numbers might not. Longer text and text that is no integer give the fallback.
int int_or(const std::string& t, int fallback) {
  return core::Intcheck_s1(t) && t.size() <= 9 ? std::atoi(t.c_str()) : fallback;
}

}  // namespace

void step_comboClick(State& st, int k) {
  const std::string t = step_combo(st, k).text();
  if (!script::Floatcheck(t)) return;
  const double v = std::strtod(t.c_str(), nullptr);
  // strtod can read "nan", and std::min would hand a NaN on as the step, so it is dropped here.
  if (std::isnan(v)) return;
  set_step(st, k, std::min(v, kMaxStep));
  // Has to come before Kpanel_Set, which reloads the move step from the slot table while the
  // combo's font is black and would otherwise put the old step back.
  if (k == 2) remember_move_step(st);
  Kpanel_Set(st);
}

// With a black font in the move combo and a valid start-up slot, the slot's value replaces the
// current move step before the texts are written. With another font colour the current step is
// kept and shown.
void Kpanel_Set(State& st) {
  auto& f1 = st.forms.form1_params;
  const int s = startup_slot(st);
  if (f1.idou_combo.font.color == gui::clBlack && s >= 1 && s < int(st.slots.kidou_step_tbl[0].size()))
    set_step(st, 2, st.slots.kidou_step_tbl[0][std::size_t(s)]);
  for (int k = 1; k <= 3; ++k) step_combo(st, k).set_text(core::float_to_str(step_of(st, k)));
}

// The numbers are compared exactly, which works because a picked step comes from the same item
// text through strtod. The const_cast only serves to reuse step_combo; nothing is written through
// it.
int get_index(const State& st, int k) {
  const auto& c = step_combo(const_cast<State&>(st), k);
  int found = 0;
  for (int i = 0; i < c.items.count(); ++i)
    if (script::Floatcheck(c.items[std::size_t(i)]) && std::strtod(c.items[std::size_t(i)].c_str(), nullptr) == step_of(st, k))
      found = i;
  return found;
}

namespace {
void step_to(State& st, int k, int i) {
  auto& c = step_combo(st, k);
  // Has to stay ahead of the indexing: for an empty list upper arrives here with index -1.
  if (c.items.count() == 0) return;
  const std::string t = c.items[std::size_t(i)];
  c.set_text(t);
  set_step(st, k, std::strtod(t.c_str(), nullptr));
  c.item_index = i;
  remember_move_step(st);
  auto& sb = st.forms.form1_status.StatusBar1;
  // The move step also appears in the third panel of the status bar, when the bar has that many
  // panels.
  if (k == 2 && sb.panels.size() > 2) sb.panels[2].text = c.text();
}
}  // namespace

// The arrows stop at the ends of the list instead of wrapping. A move step of 4 is found at index
// 15, so upper goes to index 16, which is 8.0; at the last item it stays there.
void upper(State& st, int k) { step_to(st, k, std::min(get_index(st, k) + 1, step_combo(st, k).items.count() - 1)); }
void lower(State& st, int k) { step_to(st, k, std::max(get_index(st, k) - 1, 0)); }

// Sets the angles only; shift and scale stay as they are. The rows equal rows 4, 3 and 0 of the
// first table in standard_view, so the button marked below (Panel13, Panel12 or Panel09) is the
// one that gives the same angles there.
void menu_standard_view(State& st, int k) {
  static constexpr double kAngles[3][3] = {{0, 0, 0}, {0, -90, 0}, {-90, 0, 0}};
  if (k < 0 || k > 2) return;
  auto& rs = st.script.settings;
  rs.kaiten_x = kAngles[k][0], rs.kaiten_y = kAngles[k][1], rs.kaiten_z = kAngles[k][2];
  kaiten_Idou(st);
  auto& f7 = st.forms.form7;
  gui::Panel& b = k == 0 ? f7.Panel13 : k == 1 ? f7.Panel12 : f7.Panel09;
  b.color = core::RColor_P(st.forms.form1_modes.ComboBox4.item_index);
  b.font.color = gui::clWhite;
  b.bevel_outer = gui::bvLowered;
  f7.Panel15.color = gui::clBtnFace;
}

void AutoSize1Click(State& st) {
  Auto_Size(st);
  view::byouga_x(st);
}

// Centre and scale are both settled before byouga_x, so the picture is drawn once with the final
// values.
void AutoFocus1Click(State& st) {
  Auto_Focus(st);
  Auto_Size(st);
  view::byouga_x(st);
}

void BitBtn_chuoClick(State& st) {
  auto& f1 = st.forms;
  if (f1.form1_busy.b_teisi_2.visible || f1.form1_busy.Teisi.visible || st.model.node_count == 0) return;
  // Button1 is visible while the window is idle. The lock is set and released only in that case,
  // so a lock that was already there when the button was pressed is left alone.
  const bool lock = f1.form1_build.Button1.visible;
  if (lock) script::pal_visi(st, 3);
  Auto_Focus(st);
  Auto_Size(st);
  auto& apply = st.forms.form7.Panel16;
  // The view no longer comes from the typed boxes, so the apply button loses the pressed look that
  // Panel16Click gave it.
  apply.bevel_outer = gui::bvRaised;
  apply.color = st.forms.form3.d_panel.color;  // the colour dialog's panel colour
  st.view.men_sort_req = 0;
  view::byouga_x(st);
  if (lock) script::pal_visi(st, 1);
}

void node_hClick(State& st) { show_nodes(st, false); }
void node_h2Click(State& st) { show_nodes(st, true); }

// Keeps the last digit of the mode and adds ten, so -3 and 13 both become 13. A mode of ten or
// more also makes the fitting functions use the displayed nodes instead of the flagged ones.
void elem_hClick(State& st) {
  auto& mode = st.mesh.sel.disp_mode;
  mode = std::abs(mode) % 10 + 10;
  view::Byouga_e(st, 1);
}

namespace {
// The menu under "拡大縮小移動時" mirrors ik_idou; a position beyond its items checks none.
void ik_idou_mirror(State& st) {
  auto& f1 = st.forms;
  gui::MenuItem* items[3] = {&f1.form1_menus.nbyouga, &f1.form1_menus.tbyouga, &f1.form1_menus.fbyouga};
  for (int i = 0; i < 3; ++i) items[i]->checked = i == f1.form1_panels.ik_idou.item_index;
}
}  // namespace

// The ticks have to be set first, since kaiten_Idou reads tbyouga to decide whether the faces are
// built anew.
void ik_idouClick(State& st) {
  ik_idou_mirror(st);
  kaiten_Idou(st);
}

// Sets ticks only and draws nothing. An index other than 0 or 1 clears both.
void m_idouClick(State& st) {
  auto& f1 = st.forms;
  f1.form1_menus.nbyougam.checked = f1.form1_panels.m_idou.item_index == 0;
  f1.form1_menus.fbyougam.checked = f1.form1_panels.m_idou.item_index == 1;
}

void idou_byouga_set(State& st) {
  ik_idou_mirror(st);
  m_idouClick(st);
}

// An odd `which` steps up and an even one down; 0 and 1 move the last system shown, 2 and 3 the
// first. In the counter array, element 1 is the number of systems, 2 the first shown and 3 the
// last shown.
void cyl_arrow(State& st, int which) {
  auto& f1 = st.forms.form1_coords;
  auto& c = st.mesh.cyl_sys_count;
  const bool last = which <= 1;
  gui::ComboBox& box = last ? f1.Entou_Large : f1.entou_small;
  std::int32_t& v = c[last ? 3 : 2];
  // Text that is no usable number is replaced by the stored one, so the step starts from there.
  if (!core::Intcheck_s1(box.text()) || box.text().size() > 9) box.set_text(std::to_string(v));
  const int step = which % 2 == 0 ? -1 : 1;
  // With 5 systems, stepping up from 5 stays at 5. The lower limit is applied last, so even a
  // count of 0 gives 1.
  v = std::max(std::min(int_or(box.text(), v) + step, c[1]), 1);
  box.set_text(std::to_string(v));
  // Keeps first <= last by taking the other end along: with the range 3 to 3, lowering the last to
  // 2 also brings the first to 2. The next line does the same upwards.
  if (which == 0) c[2] = std::min(c[2], c[3]);
  if (which == 3) c[3] = std::max(c[3], c[2]);
  view::j_onof(st);
}

namespace {
// A range combo picked: its number (when it is one) for one end, the other end's number or the
// count of systems for the other, ordered so that first <= last.
void range_pick(State& st, bool first_picked) {
  auto& f1 = st.forms.form1_coords;
  auto& c = st.mesh.cyl_sys_count;
  const std::size_t mine = first_picked ? 2 : 3, other = first_picked ? 3 : 2;
  c[mine] = int_or((first_picked ? f1.entou_small : f1.Entou_Large).text(), c[mine]);
  const std::int32_t o = int_or((first_picked ? f1.Entou_Large : f1.entou_small).text(), c[1]);
  // Picking 4 as the first system while the other box says 2 moves the last one to 4, so the end
  // just picked wins.
  c[other] = first_picked ? std::max(o, c[mine]) : std::min(o, c[mine]);
  view::j_onof(st);
}
}  // namespace

void entou_smallClick(State& st) { range_pick(st, true); }
void Entou_LargeClick(State& st) { range_pick(st, false); }

void Combo_menClick(State& st) {
  auto& f1 = st.forms.form1_choices;
  const std::string& t = f1.Combo_men.text();
  // The length test comes first because size() - 5 would wrap round for a shorter text.
  if (t.size() > 4 && t.compare(t.size() - 5, 5, "_GRAV") == 0 && f1.combo_me.items.count() > 1) {
    f1.combo_me.item_index = 1;
    f1.combo_me.set_text(f1.combo_me.items[1]);
  }
}

// Mode 1 shows the bar and the other two hide it here. When the visibility already fits the mode,
// only the ticks change and the layout is left as it is.
void s_set(State& st, int j) {
  auto& f1 = st.forms;
  gui::MenuItem* items[3] = {&f1.form1_menus.spanel_1, &f1.form1_menus.spanel_2, &f1.form1_menus.spanel_3};
  if (j < 1 || j > 3) return;
  for (gui::MenuItem* m : items) m->checked = false;
  items[j - 1]->checked = true;
  auto& sb3 = f1.form1_status.StatusBar3;
  if (j == 1 && !sb3.visible) {
    // The panel ends 10 pixels above the two status bars: with a client height of 700, bars of 20
    // each and a panel of 100, its top is 550. KI_panel_1 is lined up with its lower edge below,
    // so this top has to be set first.
    f1.form1_toprow.Macro_Panel.top = f1.form1_window.client_h - sb3.height - f1.form1_toprow.Macro_Panel.height - f1.form1_status.StatusBar1.height - 10;
    f1.form1_view.j_panel.top = f1.form1_view.kyoyou_panel.top - f1.form1_toprow.Macro_Panel.height - 1;
    f1.form1_toprow.KI_panel_1.top = f1.form1_toprow.Macro_Panel.top + f1.form1_toprow.Macro_Panel.height - f1.form1_toprow.KI_panel_1.height;
    sb3.visible = true;
  } else if (j != 1 && sb3.visible) {
    sb3.visible = false;
  } else {
    return;
  }
  // Reached only after the bar was shown or hidden; the hook may be unset, hence the test.
  if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
}

// The scan goes from the highest item down, so if more than one is ticked the largest count is
// returned.
std::int32_t panel_set_num(const State& st) {
  const auto& items = st.forms.form1_filter.slot_count_items;
  for (int k = 5; k >= 0; --k)
    if (items[k]->checked) return k + 1;
  return 0;
}

void Macro_hClick(State& st) {
  auto& f2 = st.forms.form2;
  const bool was_hidden = !f2.visible;
  const auto& screen = st.plat.screen;
  // Leaves at least 200 pixels between the window's top left corner and the right and lower screen
  // edges: on a screen 1920 wide, left is at most 1720.
  f2.top = std::min(f2.top, screen.height - 200);
  f2.left = std::min(f2.left, screen.width - 200);
  // A window already open is brought back only: its showing (the quit choice, the layout) stays
  // as the user left it. Showing the text is no save of it: its unsaved-typing mark stays, so that
  // a build, a load or the close still asks about the typing.
  if (!f2.visible) f2.show();
  st.forms.form1_para.macro_h.checked = true;
  if (st.app.Qz_mode) {
    f2.shuryou.caption = "QZ_Ovant 終了   ";
    f2.caption = "QZ-Ovant  スクリプト";
  }
  std::int32_t line = 1;
  // Unreadable text gives 0, which fails the range test below, so the caret stays where it is.
  if (!was_hidden) line = int_or(f2.Edit_Num.text(), 0);
  // An emptied text is filled from slot 1 again; a line the user typed there is kept.
  if (f2.macro1.checked && f2.macrok1.checked && f2.memo_macro.lines.count() <= 1 && !st.script.run.macro_changed)
    script::Kirikae_macro(st, 1);
  if (line >= 1 && line <= f2.memo_macro.lines.count() - 1) {
    script::memo_macro_selset_form2(st);
    script::memo_macro_focus(st, line);
  }
  core::call(st, st.settings.slots.edit_click_17, 0);
}

void Editt_click(State& st) {
  auto& f1 = st.forms.form1_busy;
  auto& f2 = st.forms.form2;
  auto& msg = st.script.messages;
  const std::int32_t n = msg.message_count;
  // The message counter serves as an index, so both its bounds are tested first. An entry below 1
  // means that the message has no script line.
  const bool linked = n >= 0 && std::size_t(n) < msg.List_to_Memo.size() && msg.List_to_Memo[std::size_t(n)] >= 1;
  const auto follow = [&] {
    if (!f2.visible) f2.show();  // an open script window keeps its quit choice and layout
    auto& list = f2.ListBox_Process;
    // The list entry is selected before list_click is called; an index outside the list leaves the
    // selection as it was.
    if (msg.error_msg_index >= 0 && msg.error_msg_index < list.items.count()) list.item_index = msg.error_msg_index;
    script::list_click(st);
    script::memo_macro_focus(st, msg.last_msg_pos[0]);
  };
  // Two signs lead to the script line, a non-zero elem_check_ng or a yellow message line, and both
  // need a linked message.
  if (st.view.elem_check_ng != 0 && linked) follow();
  else if (f1.Edit11.color == gui::clYellow && linked) follow();
}

void Edit11Click(State& st) {
  if (!st.forms.form1_busy.Edit11.read_only) Editt_click(st);
}

void data_Edit_comboClick(State& st) { core::call(st, st.settings.slots.h_set_17, 0); }

void attach_view_commands(State& st) {
  auto& f1 = st.forms;
  f1.form1_filter.ComboBox8.items.assign({"0.1", "0.2", "0.5", "0.75", "1.0", "1.5", "2.0", "3.0", "4.0", "5.0", "6.0", "9.0", "10.0",
                             "12.0", "15.0", "20.0", "40.0", "45.0"});
  f1.form1_params.idou_combo.items.assign({"0.000001", "0.000005", "0.00001", "0.00005", "0.0001", "0.0005", "0.001", "0.005", "0.01",
                              "0.05", "0.1", "0.25", "0.5", "1.0", "2.0", "4.0", "8.0", "16.0", "32.0", "64.0", "128.0",
                              "256.0", "512.0"});
  f1.form1_filter.kakudai_combo.items.assign({"1.02", "1.04", "1.08", "1.16", "1.32", "1.64"});
  f1.form1_filter.ComboBox8.set_text("1.0");
  f1.form1_params.idou_combo.set_text("4.0");
  f1.form1_filter.kakudai_combo.set_text("1.08");
  // k is captured by value because the loop variable is gone when a click arrives; st is captured
  // by reference and has to outlive the widgets.
  for (int k = 1; k <= 3; ++k) step_combo(st, k).on_click = [&st, k] { step_comboClick(st, k); };
  // Typing does not last in the zoom combo: each key release writes the stored step back, so the
  // step changes only through a click or the arrows.
  f1.form1_filter.kakudai_combo.on_key_up = [&st](int&, unsigned) {
    st.forms.form1_filter.kakudai_combo.set_text(core::float_to_str(st.view.kakudai_step));
  };
  f1.form1_filter.BitBtn13.on_click = [&st] { upper(st, 3); };
  f1.form1_filter.BitBtn14.on_click = [&st] { lower(st, 3); };
  f1.form1_filter.BitBtn15.on_click = [&st] { upper(st, 2); };
  f1.form1_filter.BitBtn16.on_click = [&st] { lower(st, 2); };
  f1.form1_filter.BitBtn22.on_click = [&st] { upper(st, 1); };
  f1.form1_filter.BitBtn21.on_click = [&st] { lower(st, 1); };
  // The right arrow of a row steps its combo to the next item, the left one to the previous.
  for (gui::BitButton* b : {&f1.form1_filter.BitBtn13, &f1.form1_filter.BitBtn15, &f1.form1_filter.BitBtn22}) b->glyph = "right";
  for (gui::BitButton* b : {&f1.form1_filter.BitBtn14, &f1.form1_filter.BitBtn16, &f1.form1_filter.BitBtn21}) b->glyph = "left";
  f1.form1_menus.shoumen_v.on_click = [&st] { menu_standard_view(st, 0); };
  f1.form1_menus.sokumen_v.on_click = [&st] { menu_standard_view(st, 1); };
  f1.form1_menus.jyoumen_v.on_click = [&st] { menu_standard_view(st, 2); };
  f1.form1_coords.BitBtn_chuo.on_click = [&st] { BitBtn_chuoClick(st); };
  f1.form1_menus.node_h.on_click = [&st] { node_hClick(st); };
  f1.form1_menus.node_h2.on_click = [&st] { node_h2Click(st); };
  f1.form1_menus.elem_h.on_click = [&st] { elem_hClick(st); };
  f1.form1_panels.ik_idou.items.assign({"節点を描画", "要素を描画", "枠を描画"});
  f1.form1_panels.ik_idou.on_click = [&st] { ik_idouClick(st); };
  f1.form1_panels.m_idou.items.assign({"節点を描画", "枠を描画"});
  f1.form1_panels.m_idou.on_click = [&st] { m_idouClick(st); };
  f1.form1_filter.zahyou_1_ue.on_click = [&st] { cyl_arrow(st, 0); };
  f1.form1_filter.zahyou_1_ue2.on_click = [&st] { cyl_arrow(st, 1); };
  f1.form1_filter.zahyou_2_st.on_click = [&st] { cyl_arrow(st, 2); };
  f1.form1_filter.zahyou_2_st2.on_click = [&st] { cyl_arrow(st, 3); };
  f1.form1_coords.entou_small.on_click = [&st] { entou_smallClick(st); };
  f1.form1_coords.Entou_Large.on_click = [&st] { Entou_LargeClick(st); };
  f1.form1_choices.Combo_men.on_click = [&st] { Combo_menClick(st); };
  f1.form1_menus.AutoSize1.on_click = [&st] { AutoSize1Click(st); };
  f1.form1_menus.AutoFocus1.on_click = [&st] { AutoFocus1Click(st); };
  f1.form1_menus.spanel_1.on_click = [&st] { s_set(st, 1); };
  f1.form1_menus.spanel_2.on_click = [&st] { s_set(st, 2); };
  f1.form1_menus.spanel_3.on_click = [&st] { s_set(st, 3); };
  for (int k = 0; k < 6; ++k) f1.form1_filter.slot_count_items[k]->on_click = [&st, k] { mesh::Panel_set(st, k + 1); };
  f1.form1_para.macro_h.on_click = [&st] { Macro_hClick(st); };
  f1.form1_busy.Edit11.on_click = [&st] { Edit11Click(st); };
  f1.form1_toprow.data_Edit_combo.on_click = [&st] { data_Edit_comboClick(st); };
  // These let code that holds only State refresh the combos and ticks; the slots' integer argument
  // is not used here.
  st.settings.slots.Kpanel_Set = [](State& s, std::int32_t) { Kpanel_Set(s); };
  st.settings.slots.idou_byouga_set = [](State& s, std::int32_t) { idou_byouga_set(s); };
}

}  // namespace ui
