/*
 * Turns clicks on the zoom, pan, drawing-option and interval controls into changes of the view
 * state. The zoom and pan handlers first change the scale or offset in State, then go through
 * kakudai_Idou, which projects again and draws by byouga_x. The menu items and their combo boxes
 * show the same choice, so each handler updates both sides. attach_view_controls connects all this
 * and also fills the settings slots through which other code reaches the face lists, redraws and
 * axis display.
 */
#include "view/zoom.h"

#include <cstdlib>
#include <string>

#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm18.h"
#include "forms/TForm3.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "script/script_state.h"
#include "view/arrows.h"
#include "view/axes.h"
#include "view/face_list.h"
#include "view/image_copy.h"
#include "view/painting.h"
#include "view/projection.h"

namespace view {

namespace {

// Entry j belongs to drawing_interval_items[j], so the order and the count of eleven must match
// the menu.
constexpr std::int32_t kIntervals[11] = {5, 10, 20, 30, 40, 50, 100, 200, 500, 1000, 2000};

// Writes every item, so at most one stays ticked: 100 ticks item 6, while 7 matches nothing and
// clears them all.
void tick_interval(State& st, std::int32_t k) {
  auto& f1 = st.forms.form1_menus;
  for (int j = 0; j < 11; ++j) f1.drawing_interval_items[j]->checked = kIntervals[j] == k;
}

// The reset of kaiten_x_prev makes the next projection count as a view change, as after a fit. The
// offsets add up from click to click.
void move(State& st, double dx, double dy) {
  auto& v = st.view;
  v.kaiten_x_prev = -10000000;
  v.idou_x += dx;
  v.idou_y += dy;
  kakudai_Idou(st);
}

// Steps 2 to 4 of the redraw after a view change: the view window's registration button shows
// released, the view is projected and the face order follows the information menu item.
void reproject(State& st) {
  auto& p15 = st.forms.form7.Panel15;
  p15.bevel_outer = gui::bvRaised;
  p15.color = st.forms.form3.d_panel.color;
  // The held contour's redraw that follows projects the nodes itself, at this view.
  const auto& rs = st.script.settings;
  if (redraws_held_contour(st)) Kaiten_but_nodes(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  // The condition is asked again after the first projection, so if its answer turns false during
  // Kaiten_but_nodes, the full projection still runs.
  if (!redraws_held_contour(st)) project_current(st);
  st.view.men_sort_req = st.forms.form1_params.jyouhou_h.checked ? 1 : 0;
}

// The combo mirrors the ticked item: its item index is the item's place in the menu.
void pick_item(gui::ComboBox& combo, int k) {
  // An index past the combo's entries is still stored, but the text then stays as it was and no
  // entry is read out of range.
  combo.item_index = k;
  if (k < combo.items.count()) combo.set_text(combo.items[k]);
}

// Items are compared by address, so `on` must be one of the three menu items themselves. The array
// order gives the combo index: nbyouga 0, tbyouga 1, fbyouga 2.
void tick_drawing(State& st, gui::MenuItem& on) {
  auto& f1 = st.forms.form1_menus;
  gui::MenuItem* const items[] = {&f1.nbyouga, &f1.tbyouga, &f1.fbyouga};
  for (int k = 0; k < 3; ++k) {
    items[k]->checked = items[k] == &on;
    if (items[k] == &on) pick_item(st.forms.form1_panels.ik_idou, k);
  }
}

}  // namespace

// The inverse of BitBtn2Click: with a step of 1.25, a scale of 8 becomes 6.4 here and 8 again
// there.
void BitBtn1Click(State& st) {
  st.script.settings.kakudai_scale /= st.view.kakudai_step;
  kakudai_Idou(st);
}
void BitBtn2Click(State& st) {
  st.script.settings.kakudai_scale *= st.view.kakudai_step;
  kakudai_Idou(st);
}
void BitBtn_hidaClick(State& st) { move(st, -st.view.idou_step, 0); }
void BitBtn_migiClick(State& st) { move(st, st.view.idou_step, 0); }
void BitBtn_ueueClick(State& st) { move(st, 0, -st.view.idou_step); }
void BitBtn_sitaClick(State& st) { move(st, 0, st.view.idou_step); }

void kakudai_Idou(State& st) {
  const auto& f1 = st.forms.form1_busy;
  // Only the projection and drawing are skipped; a scale, offset or tick the caller has already
  // changed stays in State for a later projection.
  if (f1.Teisi.visible || f1.b_teisi_2.visible || st.model.node_count == 0) return;
  reproject(st);
  byouga_x(st);
}

// The caller must make sure of the conditions that kakudai_Idou checks.
void kakudai_Idou_e(State& st) {
  reproject(st);
  Byouga_e(st, 1);
}

void ipanel_3_up(State& st) {
  auto& f = st.forms;
  if (f.form1_menus.tbyouga.checked) return;
  auto& m = f.form1_modes;
  m.i_Panel_3.bevel_outer = gui::bvRaised;
  m.elf_panel.color = gui::rgb(70, 70, 70);
  // Copies the colour just given to elf_panel, so the line above has to come first.
  m.i_Panel.color = m.elf_panel.color;
  m.i_Panel_3.color = f.form1_panels.j_panel2.color;
  m.i_Panel_3.font.color = gui::clBlack;
}

void kankaku_set(State& st, std::int32_t k) {
  tick_interval(st, k);
  // Should setting the text fire on_change, kankaku_set_c ticks the same item again and writes no
  // text, so the two do not loop.
  st.forms.form1_panels.Combo_kankaku.set_text(std::to_string(k));
}

void kankaku_set_c(State& st) {
  const std::string& t = st.forms.form1_panels.Combo_kankaku.text();
  // Nine digits at most keep the value within 32 bits (999999999 fits). Typing 100 passes through
  // 1, which ticks nothing, and 10, which ticks its own item for a moment.
  if (!core::Intcheck_s(t) || t.size() > 9) return;
  tick_interval(st, t.empty() ? 0 : std::atoi(t.c_str()));
}

void nbyougaClick(State& st) {
  tick_drawing(st, st.forms.form1_menus.nbyouga);
  kakudai_Idou(st);
}
void tbyougaClick(State& st) {
  tick_drawing(st, st.forms.form1_menus.tbyouga);
  // The object is drawn from now on: its face list is built for the view as the view window
  // builds it.
  if (st.handlers.kaiten_Idou != nullptr)
    st.handlers.kaiten_Idou(st);
  else
    kakudai_Idou(st);
}
void fbyougaClick(State& st) {
  tick_drawing(st, st.forms.form1_menus.fbyouga);
  kakudai_Idou(st);
}
// Ticks one of a pair, with combo index 0 here and 1 in fbyougamClick. Neither redraws.
void nbyougamClick(State& st) {
  st.forms.form1_menus.nbyougam.checked = true;
  st.forms.form1_menus.fbyougam.checked = false;
  pick_item(st.forms.form1_panels.m_idou, 0);
}
void fbyougamClick(State& st) {
  st.forms.form1_menus.fbyougam.checked = true;
  st.forms.form1_menus.nbyougam.checked = false;
  pick_item(st.forms.form1_panels.m_idou, 1);
}

void teikei_setpClick(State& st) {
  const auto& f18 = st.forms.form18;
  if (!f18.visible || f18.post_form_typ < 3) return;
  const auto& sl = st.settings.slots;
  core::call(st, sl.post_set, f18.post_form_typ);
  // Runs after post_set, so it meets the state that the re-applied layout leaves.
  core::call(st, sl.Bsize_set, 0);
}

// The click and change handlers keep a reference to st, so State must stay at its address as long
// as a control can fire. The slots capture nothing and receive the State with each call.
void attach_view_controls(State& st) {
  auto& f1 = st.forms;
  f1.form1_toprow.BitBtn1.on_click = [&st] { BitBtn1Click(st); };
  f1.form1_toprow.BitBtn2.on_click = [&st] { BitBtn2Click(st); };
  f1.form1_coords.BitBtn_hida.on_click = [&st] { BitBtn_hidaClick(st); };
  f1.form1_solver.BitBtn_migi.on_click = [&st] { BitBtn_migiClick(st); };
  f1.form1_coords.BitBtn_ueue.on_click = [&st] { BitBtn_ueueClick(st); };
  f1.form1_coords.BitBtn_sita.on_click = [&st] { BitBtn_sitaClick(st); };
  f1.form1_menus.nbyouga.on_click = [&st] { nbyougaClick(st); };
  f1.form1_menus.tbyouga.on_click = [&st] { tbyougaClick(st); };
  f1.form1_menus.fbyouga.on_click = [&st] { fbyougaClick(st); };
  f1.form1_menus.nbyougam.on_click = [&st] { nbyougamClick(st); };
  f1.form1_menus.fbyougam.on_click = [&st] { fbyougamClick(st); };
  f1.form1_panels.teikei_setp.on_click = [&st] { teikei_setpClick(st); };
  f1.form1_menus.nbyouga.caption = "節点を描画";
  f1.form1_menus.tbyouga.caption = "対象を描画";
  f1.form1_menus.fbyouga.caption = "枠を描画";
  // Ticked directly, because tbyougaClick would start a redraw during setup.
  f1.form1_menus.tbyouga.checked = true;
  f1.form1_menus.nbyougam.checked = true;
  auto& combo = f1.form1_panels.Combo_kankaku;
  // Nine of the eleven intervals; 30 and 40 are reached from the menu or by typing.
  combo.items.assign({"5", "10", "20", "50", "100", "200", "500", "1000", "2000"});
  combo.on_change = [&st] { kankaku_set_c(st); };
  for (int j = 0; j < 11; ++j) {
    gui::MenuItem* item = f1.form1_menus.drawing_interval_items[j];
    // Captured by value, since the handler runs long after the loop has ended.
    const std::int32_t k = kIntervals[j];
    item->on_click = [&st, k] { kankaku_set(st, k); };
  }
  // Comes after the entries and handlers are in place, and starts the interval at 100 in both menu
  // and combo.
  kankaku_set(st, 100);
  attach_image_copy(st);
  // The face lists and redraws that the main window's face buttons call.
  auto& sl = st.settings.slots;
  // These five ignore the slot's integer, while zahyou_set and Byouga_e below pass it on.
  sl.Men_make_px3 = [](State& s, std::int32_t) { Men_make_px3(s); };
  sl.men_make_px2f = [](State& s, std::int32_t) { men_make_px2f(s); };
  sl.Men_make_px2t = [](State& s, std::int32_t) { Men_make_px2t(s); };
  sl.byouga_x = [](State& s, std::int32_t) { byouga_x(s); };
  sl.byouga_men_vec = [](State& s, std::int32_t) { byouga_men_vec(s); };
  // The axis display: the settings reading, the three menu items and the two system panels.
  sl.zahyou_set = [](State& s, std::int32_t j) { zahyou_set(s, j); };
  f1.form1_menus.h_zahyou_1.on_click = [&st] { zahyou_set(st, 1); };
  f1.form1_menus.h_zahyou_2.on_click = [&st] { zahyou_set(st, 2); };
  f1.form1_menus.h_zahyou_3.on_click = [&st] { zahyou_set(st, 3); };
  // The two panels repeat menu choices: zent_hyouji acts as h_zahyou_2 and ent_hyouji as
  // h_zahyou_3.
  f1.form1_panels.zent_hyouji.on_click = [&st] { zahyou_set(st, 2); };
  f1.form1_filter.ent_hyouji.on_click = [&st] { zahyou_set(st, 3); };
  sl.Byouga_e = [](State& s, std::int32_t yaji) { Byouga_e(s, yaji); };
}

}  // namespace view
