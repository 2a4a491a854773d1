/*
 * Edits the colour table through a dialog: the selected target panel names three consecutive table
 * entries, which the bars, edits and brightness bar change, while entry 0 holds the theme chosen
 * in the dialog's list or the main window's combo. The selection is stored in the panels' bevel
 * widths alone. Two flags keep the controls from answering each other: dialog_updating silences
 * the edits during program writes, and change tells whether a new colour becomes the reference for
 * the brightness bar. attach_colour_dialog fills and connects the controls first; color_pClick
 * then prepares the other windows and opens the dialog, and closing it restores the bank recorded
 * at opening.
 */
#include "ui/colour_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm14.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm5.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/item_checks.h"
#include "script/script_state.h"
#include "ui/colour_scheme_apply.h"
#include "ui/settings_format.h"
#include "ui/settings_positional.h"
#include "ui/face_colours.h"
#include "ui/startup_slots.h"
#include "ui/view_control.h"

namespace ui {

namespace {

// Each number is the table index of a target's first component; the next two entries hold the
// others, so target 4 owns entries 4, 5 and 6. Entry 0 is left out because it holds the theme.
constexpr int kFirsts[15] = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43};

gui::ScrollBar& bar(State& st, int c) {
  auto& f3 = st.forms.form3;
  return c == 0 ? f3.RGBBar1 : c == 1 ? f3.RGBBar2 : f3.RGBBar3;
}
gui::Edit& edit(State& st, int c) {
  auto& f3 = st.forms.form3;
  return c == 0 ? f3.Edit1 : c == 1 ? f3.Edit2 : f3.Edit3;
}

// Writes an edit's text while the dialog's own guard keeps its change handler quiet.
void write_edit(State& st, gui::Edit& e, const std::string& text) {
  // The earlier value is put back, not false, so a call made while the guard is already up does
  // not lower it for the caller.
  auto& busy = st.settings.dialog_updating;
  const bool was = busy;
  busy = true;
  e.set_text(text);
  busy = was;
}

// ScroLL_1..3: the bar position, 0..255, into the selected target's component.
void scroll_into_target(State& st, int c) {
  // Component 2 of target 10 goes to entry 12, for example.
  st.settings.color_tbl[std::size_t(selected_target(st) + c)] = std::clamp(bar(st, c).position, 0, 255);
}

// Redraws the model only while the dialog is open, elements exist and the target is one of four;
// the other targets change no picture here. The handler is tested because it can be unset.
void byouga_ex(State& st) {
  if (!st.forms.form3.visible || st.model.elem_count < 1) return;
  const int t = selected_target(st);
  if ((t == 1 || t == 4 || t == 10 || t == 31) && st.handlers.Byouga_e) st.handlers.Byouga_e(st, 1);
}

// Resetting all panels first keeps a single panel at bevel width 2, which is how selected_target
// finds it.
void select_target(State& st, int first, gui::Color caption) {
  panel_reset(st);
  gui::Panel& p = target_panel(st, first);
  p.bevel_width = 2;
  p.bevel_outer = gui::bvLowered;
  p.font.color = caption;
}

// Fixed groups of the dialog (creation). The bars, edits and brightness sit in the RGB group
// `Panel3`, the shading controls in `aka`; positions inside a group are relative to it.
constexpr int kRow = 24;  // height of a target row and of the design and X-axis rows
// kDialogW becomes the client width, from which target_layout derives its columns.
constexpr int kThemeW = 140, kThemeH = 336, kRgbW = 200, kRgbH = 150, kDialogW = 580;

void create_layout(ui::TForm3& f3, bool english) {
  f3.Thema_panel.set_bounds(3, 3, kThemeW, kThemeH);
  f3.RGB.set_bounds(4, 2, kThemeW - 8, 18);
  f3.color_ListBox.set_bounds(2, 22, kThemeW - 4, kThemeH - 24);
  // The left edge of the middle groups: 3 + 140 + 4 = 147, four pixels right of the theme panel.
  const int gl = 3 + kThemeW + 4;
  f3.Panel3.set_bounds(gl, f3.Thema_panel.top, kRgbW, kRgbH);
  // English captions are longer: the groups narrow so that their labels fit beside the bars.
  const int bar_left = english ? 68 : 48, bar_w = english ? 92 : kRgbW - 48 - 6;
  gui::Edit* edits[3] = {&f3.Edit1, &f3.Edit2, &f3.Edit3};
  gui::ScrollBar* bars[3] = {&f3.RGBBar1, &f3.RGBBar2, &f3.RGBBar3};
  // The rows are 28 apart, giving edit tops 6, 34 and 62; the bars sit 2 lower because they are 4
  // pixels less high.
  for (int i = 0; i < 3; ++i) {
    edits[i]->set_bounds(4, 6 + 28 * i, 40, 22);
    bars[i]->set_bounds(bar_left, 8 + 28 * i, bar_w, 18);
  }
  f3.aka2.set_bounds(4, 96, bar_left - 6, 18);
  f3.akarusa_bar.set_bounds(bar_left, 96, bar_w, 18);
  const int aka_h = 150;
  // Placed from the bottom up so that the group ends level with the theme panel: 3 + 336 - 150
  // gives a top of 189.
  f3.aka.set_bounds(gl, f3.Thema_panel.top + f3.Thema_panel.height - aka_h, kRgbW, aka_h);
  f3.Label1.set_bounds(4, 6, english ? 52 : 80, 18);
  f3.con_bar.set_bounds(english ? 58 : 86, 6, english ? 88 : kRgbW - 86 - 6, 18);
  f3.shade_xyz.set_bounds(4, 32, 70, 22);
  f3.Label5.set_bounds(80, 34, kRgbW - 84, 18);
  f3.Edit4.set_bounds(4, 62, 80, 22);
  f3.shell_uColor_combo.set_bounds(88, 62, kRgbW - 92, 22);
  f3.Label6.set_bounds(4, 92, kRgbW - 8, 18);
  f3.Edit5.set_bounds(4, 114, 60, 22);
  f3.client_w = kDialogW;
  f3.client_h = f3.Thema_panel.top + f3.Thema_panel.height + 2;
}

// The targets right of the RGB group, in two columns and then the five buttons in one row;
// below them the design and X-axis rows; close and reset level with the theme panel's bottom.
void target_layout(ui::TForm3& f3) {
  // Needs the sizes create_layout has set. With a client width of 580, L is 147 + 200 + 6 = 353.
  const int L = f3.Panel3.left + f3.Panel3.width + 6;
  // Rounded down to an even number so that two halves fill the width exactly: 580 - 353 - 10 = 217
  // gives 216, and half is 108.
  const int W = 2 * ((f3.client_w - L - 10) / 2);
  const int half = W / 2;
  int y = f3.Thema_panel.top;
  gui::Panel* rows[5][2] = {{&f3.p_omo, &f3.p_sol}, {&f3.p_pa2, &f3.p_ura}, {&f3.p_bat, &f3.p_ve0},
                            {&f3.p_ve6, &f3.p_pa1}, {&f3.P_tei, &f3.p_box}};
  for (int r = 0; r < 5; ++r) {
    if (r == 2) y += 7;
    rows[r][0]->set_bounds(L, y, half, kRow);
    rows[r][1]->set_bounds(L + half, y, half, kRow);
    y += kRow;
  }
  y += 7;
  gui::Panel* buttons[5] = {&f3.p_ve1, &f3.p_ve2, &f3.p_ve3, &f3.p_ve4, &f3.p_ve5};
  const int bw = static_cast<int>(std::lround(W / 5.0));
  // The last button takes what rounding leaves over: 216 / 5 rounds to 43, so four buttons are 43
  // wide and the fifth 44, and the row ends flush with the columns above.
  for (int b = 0; b < 5; ++b) buttons[b]->set_bounds(L + b * bw, y, b == 4 ? L + W - (L + 4 * bw) : bw, kRow);
  y += kRow + 4;
  // The design caption takes its own row, its two choices the row under it.
  f3.Design_panel.set_bounds(L, y, W, kRow);
  y += kRow + 2;
  f3.design_combo.set_bounds(L, y, half, kRow);
  f3.design_color.set_bounds(L + half, y, W - half, kRow);
  y += kRow + 2;
  f3.Xjiku_panel.set_bounds(L, y, half, kRow);
  f3.xjiku_combo.set_bounds(L + half, y, half, kRow);
  const int bottom = f3.Thema_panel.top + f3.Thema_panel.height;
  const int bh = 28, cw = 70;
  f3.shut.set_bounds(f3.client_w - 6 - cw, bottom - bh, cw, bh);
  f3.Panel2.set_bounds(f3.shut.left - 4 - 2 * cw, bottom - bh, 2 * cw, bh);
  f3.Panel5.set_bounds(f3.Panel2.left - 4 - cw, bottom - bh, cw, bh);
}

// The start-up panel is redrawn for the new design with its pressed slot kept (the panel's
// caption " " keeps it through the reset).
void design_changed(State& st) {
  auto& sl = st.settings.slots;
  auto& panel = st.forms.form1_toprow.Macro_Panel;
  panel.caption = " ";
  core::call(st, sl.Emac_reset);
  core::call(st, sl.Macro_panel_size_set);
  panel.caption.clear();
  core::call(st, sl.kcolor_set);
}

// An index outside the list is stored but leaves the shown text as it was. The change handler
// stays attached here, unlike in show_theme_item.
void pick(gui::ComboBox& c, int i) {
  c.item_index = i;
  if (i >= 0 && i < c.items.count()) c.set_text(c.items[std::size_t(i)]);
}

}  // namespace

gui::Panel& target_panel(State& st, int first) {
  auto& f3 = st.forms.form3;
  switch (first) {
    case 1: return f3.p_omo;
    case 4: return f3.p_ura;
    case 7: return f3.p_box;
    case 10: return f3.p_sol;
    case 16: return f3.p_pa2;
    case 19: return f3.p_ve1;
    case 22: return f3.p_ve2;
    case 25: return f3.p_ve3;
    case 28: return f3.p_ve4;
    case 31: return f3.p_ve5;
    case 34: return f3.p_ve0;
    case 37: return f3.p_bat;
    case 40: return f3.p_ve6;
    case 43: return f3.P_tei;
    // Target 13 has no case of its own and arrives here, as does any number that is no target.
    default: return f3.p_pa1;
  }
}

// Reads the selection back from the bevel widths. With no panel marked it answers 13, so callers
// can always use the result as a table index.
int selected_target(State& st) {
  for (int first : kFirsts)
    if (target_panel(st, first).bevel_width >= 2) return first;
  return 13;
}

// Shows the selected target's table entries in the bars and edits. The guard keeps rgb_edit_change
// from writing half-updated values back while the edits are being filled.
void rgb_move(State& st) {
  auto& busy = st.settings.dialog_updating;
  const bool was = busy;
  busy = true;
  const int first = selected_target(st);
  for (int c = 0; c < 3; ++c) bar(st, c).position = std::clamp(st.settings.color_tbl[std::size_t(first + c)], 0, 255);
  // The edits copy the bars, so they show the clamped value even when the table entry lies outside
  // 0 to 255.
  for (int c = 0; c < 3; ++c) edit(st, c).set_text(std::to_string(bar(st, c).position));
  byouga_ex(st);
  busy = was;
  // While change is false the brightness reference stays as it was.
  if (st.settings.change) take_reference_colour(st);
}

// The reference comes from the edits, not the table, so they must be up to date before the call; a
// text that is no number counts as 0. Position 50 is the brightness factor 1, which leaves the new
// reference unchanged.
void take_reference_colour(State& st) {
  for (int c = 0; c < 3; ++c) st.settings.brgb[std::size_t(c)] = int_value(edit(st, c).text()).value_or(0);
  st.forms.form3.akarusa_bar.position = 50;
}

// Also clears the selection: until a panel is marked again, selected_target answers 13.
void panel_reset(State& st) {
  for (int first : kFirsts) {
    gui::Panel& p = target_panel(st, first);
    p.bevel_width = 1;
    p.bevel_outer = gui::bvRaised;
    p.font.color = gui::clBlack;
  }
}

void con_set(State& st) {
  auto& f3 = st.forms.form3;
  const std::string& t = f3.shade_xyz.text();
  const bool axis = t == "X" || t == "Y" || t == "Z";
  // The label's visibility doubles as the "no shading" state, which con_barScroll reads.
  f3.Label5.visible = !axis;
  f3.aka.color = axis ? gui::clBtnFace : gui::clWhite;
}

// Moves the selection to an element colour before c_set_rev runs. With neither flag set, target 22
// gives way to 1, while target 10 is kept only if face_p is visible.
void Sell_set(State& st) {
  const auto& s = st.settings;
  const int t = selected_target(st);
  const bool face_shown = st.forms.form1_choices.face_p.visible;
  if (s.shell_only && t != 1) select_target(st, 1, gui::clRed);
  else if (s.solid_only && t != 10) select_target(st, 10, gui::clRed);
  else if ((t != 1 && t != 10) || (!face_shown && t != 1)) select_target(st, 1, gui::clRed);
  c_set_rev(st);
}

// Scales the reference colour, not the current one, so moving the bar back restores the colour
// without accumulated rounding. The factor runs from 0.6 at position 0 to 1.4 at 100.
void a_change(State& st) {
  auto& s = st.settings;
  const double a = 1 + 0.008 * (st.forms.form3.akarusa_bar.position - 50);
  for (int c = 0; c < 3; ++c) {
    // A reference component of 200 becomes 240 at position 75 (factor 1.2); at 100 it would be 280
    // and is held at 255.
    const double v = std::nearbyint(a * s.brgb[std::size_t(c)]);
    bar(st, c).position = int(std::clamp(v, 0.0, 255.0));
    scroll_into_target(st, c);
  }
  c_set_rev(st);
}

// Index 1 makes the X axis red and Z blue; any other index, including none, gives the reverse, and
// Y stays green. This dialog's combo is the source, and both dialogs are painted from it.
void jiku_color(State& st) {
  auto& fs = st.forms;
  auto& f3 = fs.form3;
  auto& f5 = fs.form5;
  const bool red = f3.xjiku_combo.item_index == 1;
  auto& axis = st.settings.axis_color;
  if (red) axis = {gui::rgb(255, 0, 0), gui::rgb(0, 128, 0), gui::rgb(0, 0, 255)};
  else axis = {gui::rgb(0, 0, 255), gui::rgb(0, 128, 0), gui::rgb(255, 0, 0)};
  f3.Xjiku_panel.color = red ? gui::rgb(100, 0, 0) : gui::rgb(0, 0, 100);
  f3.Xjiku_panel.font.color = red ? gui::rgb(255, 155, 100) : gui::rgb(0, 255, 255);
  f3.xjiku_combo.color = red ? gui::rgb(255, 255, 100) : gui::rgb(0, 255, 255);
  pick(f5.xjiku_combo, red ? 1 : 0);
  f5.Blue_panel.visible = !red;
  f5.Red_panel.visible = red;
  // Both combos write their text in the X axis colour just chosen.
  f3.xjiku_combo.font.color = f5.xjiku_combo.font.color = axis[0];
  f5.Xjiku_panel.color = f3.Xjiku_panel.color;
  f5.Xjiku_panel.font.color = f3.Xjiku_panel.font.color;
  f5.xjiku_combo.color = f3.xjiku_combo.color;
}

void show_theme_item(State& st, int theme) {
  auto& combo = st.forms.form1_modes.ComboBox4;
  combo.item_index = theme;
  // An index outside the list is stored, but the old text stays.
  if (theme < 0 || theme >= combo.items.count()) return;
  // The index set by the program shows its item as the text, firing nothing.
  auto change = std::move(combo.on_change);
  combo.set_text(combo.items[std::size_t(theme)]);
  combo.on_change = std::move(change);
}

void color_ListBoxClick(State& st) {
  auto& f3 = st.forms.form3;
  // With nothing picked the index is -1, which the clamp turns into theme 0; the corrected index
  // is written back to the list below.
  const int theme = std::clamp(f3.color_ListBox.item_index, 0, core::kThemes - 1);
  st.settings.color_tbl[0] = theme;
  show_theme_item(st, theme);
  f3.color_ListBox.item_index = theme;
  c_set(st);
}

// The counterpart of color_ListBoxClick for the main window's combo: here the dialog's list is the
// one brought into step, and the change is recorded in setting_changed.
void ComboBox4Click(State& st) {
  auto& f1 = st.forms.form1_modes;
  const int theme = std::clamp(f1.ComboBox4.item_index, 0, core::kThemes - 1);
  st.settings.color_tbl[0] = theme;
  st.forms.form3.color_ListBox.item_index = theme;
  st.slots.setting_changed = true;
  c_set(st);
}

void target_click(State& st, int first) {
  // Targets 19 to 31 are the five buttons, so the matching bank is shown with them: 19 gives 1, 22
  // gives 2 and 31 gives 5.
  if (first >= 19 && first <= 31) core::call(st, st.settings.slots.touroku_panel_reset, (first - 19) / 3 + 1);
  select_target(st, first, gui::clRed);
  rgb_move(st);
}

// Carries a typed component to the bar and from there to the table. A text that is no whole number
// leaves the bar alone, so the old value is stored again.
void rgb_edit_change(State& st, int c) {
  if (st.settings.dialog_updating) return;
  gui::Edit& e = edit(st, c);
  if (e.text().empty()) {
    // The bar goes to 0 but the edit stays empty, so the user can clear it and type a new number.
    bar(st, c).position = 0;
  } else if (auto v = whole_value(e.text())) {
    const int x = std::clamp(*v, 0, 255);
    // Writes the clamped number back, so 300 turns into 255; write_edit prevents this from running
    // the handler again.
    write_edit(st, e, std::to_string(x));
    bar(st, c).position = x;
  } else if (script::Intcheck(e.text())) {  // a whole number beyond 32 bits
    // Too large for whole_value, so only the sign matters: 99999999999 gives 255 and its negative
    // gives 0.
    const int x = e.text()[0] == '-' ? 0 : 255;
    write_edit(st, e, std::to_string(x));
    bar(st, c).position = x;
  }
  scroll_into_target(st, c);
  color_set(st);
  byouga_ex(st);
}

// The table is written first, then the edit follows the bar. The guard stops the new text from
// running rgb_edit_change, which would store and redraw a second time.
void rgb_bar_scroll(State& st, int c) {
  auto& s = st.settings;
  const bool was = s.dialog_updating;
  s.dialog_updating = true;
  scroll_into_target(st, c);
  c_set_rev(st);
  edit(st, c).set_text(std::to_string(bar(st, c).position));
  // Has to follow the edit's update, because the reference is read from the edits.
  if (s.change) take_reference_colour(st);
  s.dialog_updating = was;
}

void akarusa_barScroll(State& st) {
  // a_change moves the colour bars. If their handler took a new reference meanwhile, it would set
  // the brightness bar back to 50 under the user's hand and scale the next step from an already
  // scaled colour.
  st.settings.change = false;
  a_change(st);
  st.settings.change = true;
}

void con_barScroll(State& st) {
  // Contrast has no effect without a shading axis, and the visible label marks that state.
  if (st.forms.form3.Label5.visible) return;
  Sell_set(st);
}

void shade_xyzClick(State& st) {
  con_set(st);
  Sell_set(st);
}

// Themes from 1 up only get their own defaults reloaded. Theme 0 also resets the shading axis to
// Z, the contrast to 50 and the default component values.
void Panel2Click(State& st) {
  auto& s = st.settings;
  auto& f3 = st.forms.form3;
  const int q = s.color_tbl[0];
  if (q >= 1) {
    core::shoki_color(s, q);
    c_set(st);
  } else {
    core::shoki_color(s, 0);
    pick(f3.shade_xyz, 2);
    f3.con_bar.position = 50;
    con_set(st);
    Sell_set(st);
    core::shoki_color_rgb(s);
    // Runs after shoki_color_rgb so the bars show the restored entries, and after Sell_set because
    // that can change which target is selected.
    rgb_move(st);
    color_set(st);
  }
  f3.Panel2.bevel_outer = gui::bvLowered;
  f3.Panel2.font.color = gui::clRed;
}

void Panel5Click(State& st) {
  if (st.app.start_panel_mode >= 0) return;
  // The button goes down only when the save reports success.
  if (Wsetfile_F2(st)) st.forms.form3.Panel5.bevel_outer = gui::bvLowered;
}

void shutClick(State& st) {
  auto& f3 = st.forms.form3;
  f3.shut.bevel_outer = gui::bvLowered;
  f3.shut.color = gui::clBlack;
  f3.shut.font.color = gui::clWhite;
  core::call(st, st.settings.slots.Close_color, 3);
  // Leaves the pressed look on view for a moment; without a display there is nobody to see it, so
  // the wait is skipped.
  if (st.plat.env.has_display) core::WaitTime_2(st, 0.9);
  f3.close();
}

void FormShow_3(State& st) {
  auto& fs = st.forms;
  auto& f3 = fs.form3;
  auto& s = st.settings;
  // The bank the view window shows (its bank button carries the highlight colour) comes back
  // when the dialog closes, whichever bank a button target showed meanwhile.
  s.dialog_bank = shown_bank(st);
  f3.Panel2.bevel_outer = f3.Panel5.bevel_outer = gui::bvRaised;
  f3.Panel2.font.color = gui::clBlack;
  // Repeated at each showing, from the group sizes and client width set at creation.
  target_layout(f3);
  f3.Design_panel.color = gui::rgb(0, 0, 40);
  rgb_move(st);
  color_set(st);
  s.change = false;
  // Follows rgb_move, which fills the edits this reads.
  take_reference_colour(st);
  con_set(st);
  jiku_color(st);
}

void FormClose_3(State& st) {
  auto& fs = st.forms;
  // The post panel shown greyed was only a sample of its colours: it goes again. A panel that was
  // open (a result on view) stays for the user.
  const bool sample = !fs.form11.enabled;
  // Enabled again only after sample has read the flag, since the disabled state is the sole sign
  // that color_pClick opened the panel as a sample.
  fs.form11.enabled = true;
  if (sample && !fs.form14.visible) fs.form11.hide();
  // Gives back the bank recorded in FormShow_3, because clicking a button target may have switched
  // it.
  core::call(st, st.settings.slots.touroku_panel_reset, st.settings.dialog_bank);
  fs.form3.Panel5.bevel_outer = gui::bvRaised;
}

namespace {

// The dialog's combo shows the main window's choice; nothing is applied by the showing.
void show_index_of(gui::ComboBox& mine, const gui::ComboBox& main) {
  auto change = std::move(mine.on_change);
  mine.item_index = main.item_index;
  // An index this combo does not have leaves its text as it was.
  if (main.item_index >= 0 && main.item_index < mine.items.count()) mine.set_text(mine.items[std::size_t(main.item_index)]);
  mine.on_change = std::move(change);
}

}  // namespace

void color_pClick(State& st) {
  auto& fs = st.forms;
  auto& f3 = fs.form3;
  auto& m = st.model;
  // 1. The dialog shows the main window's start-panel design.
  fs.form1_toprow.Macro_Panel.visible = true;
  show_index_of(f3.design_combo, fs.form1_panels.design_combo);
  show_index_of(f3.design_color, fs.form1_panels.design_color);
  f3.Design_panel.font.color = f3.design_combo.color = fs.form1_panels.Design_panel.font.color;
  // 2. Every element is drawn in its solid and shell colours, without a highlighted group.
  auto& range = st.mesh.sel.sel_num_range;
  // Elements are numbered from 1, so the range and the flag loop below both run from 1 to
  // elem_count.
  range.num_first = 1;
  range.num_last = m.elem_count;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][1] = 1;
  st.script.settings.men_disp_mode = -1;
  st.script.settings.men_disp_group = -1;
  // 3. The filter bar, the view window and (a disabled sample of its colours) the post panel.
  if (!fs.form4.visible) fs.form4.show();  // an open filter bar keeps its choices
  if (!fs.form7.visible) fs.form7.show();  // a shown view window keeps its bank
  if (!fs.form11.visible) {
    // Disabled before it is shown; FormClose_3 takes this state as the sign that it may hide the
    // panel again.
    fs.form11.enabled = false;
    fs.form11.show();
  }
  // 4. The marked elements redrawn at the current view.
  st.mesh.sel.disp_mode = 11;
  kaiten_Idou(st);
  // 5. The dialog beside the picture.
  f3.shut.bevel_outer = gui::bvRaised;
  f3.shut.color = fs.form7.color;
  f3.shut.font.color = gui::clBlack;
  f3.color = f3.p_pa1.color;
  f3.top = fs.form1_window.top + 100;
  // Puts the dialog's right edge 200 pixels inside the main window's: with a window at 0 that is
  // 1280 wide and a dialog 580 wide, left is 500.
  f3.left = fs.form1_window.left + fs.form1_window.width - 200 - f3.width;
  // A dialog already open is only moved: its showing (the bank to give back, the reference
  // colour of the brightness bar) stays the one of its opening.
  if (!f3.visible) f3.show();
  // 6.
  fs.form1_menus.color_p.checked = true;
  st.slots.setting_changed = true;
  Pro_button_low(st, false);
}

// Fills the lists before picking from them, since pick takes the text from the items, and connects
// the handlers last so that the starting values do not set off colour changes.
void attach_colour_dialog(State& st) {
  auto& fs = st.forms;
  auto& f3 = fs.form3;
  auto& f1 = fs;
  const bool en = st.english_ui;
  st.settings.change = true;
  f3.caption = "カラー設定";
  f3.p_ura.enabled = false;
  // Texts and items.
  struct Caption {
    gui::Control* c;
    const char *ja, *en;
  };
  const Caption captions[] = {
      {&f3.p_omo, "シェル要素", "Shell_Surface"},      {&f3.p_ura, "シェル要素の裏", "Shell_Hide"},
      {&f3.p_box, "テキストボックス", "Text_Box"},     {&f3.p_sol, "ソリッド要素", "solid"},
      {&f3.p_pa1, "選択描画パネル", "Select_Panel"},   {&f3.p_pa2, "ポスト処理パネル", "Post_Panel"},
      {&f3.p_ve1, "ボタン1", "View1"},                 {&f3.p_ve2, "ボタン2", "View2"},
      {&f3.p_ve3, "ボタン3", "View3"},                 {&f3.p_ve4, "ボタン4", "View4"},
      {&f3.p_ve5, "ボタン5", "View5"},                 {&f3.p_ve0, "選択ボタンパネル", "Select_Panel"},
      {&f3.p_bat, "バッチ計算パネル", "Batch_Panel"},  {&f3.p_ve6, " 起動パネル", "View0"},
      {&f3.P_tei, "定型処理ボタン", "定型処理ボタン"},          {&f3.RGB, "テーマ　　　　", "Thema"},
      {&f3.aka2, "明るさ", "Brightness"},              {&f3.Label1, "コントラスト", "Contrust"},
      {&f3.Label5, "シェーディングなし", "NO shading"}, {&f3.Label6, "シェル裏明るさ　0.3～0.6", "Brightness of shell behind"},
      {&f3.Panel2, "導入時に戻す", "導入時に戻す"},           {&f3.Panel5, "設定保存", "設定保存"},
      {&f3.shut, "閉じる", "Exit"},                    {&f3.Design_panel, "起動パネルデザイン  配色", "Start Panel Color"},
      {&f3.Xjiku_panel, "X軸  配色", "X軸  配色"}};
  for (const Caption& c : captions) c.c->caption = en ? c.en : c.ja;
  f3.color_ListBox.items.clear();
  f1.form1_modes.ComboBox4.items.clear();
  // Both lists get the themes in the same order, so one index serves the dialog, the main window's
  // combo and table entry 0.
  for (int k = 0; k < core::kThemes; ++k) {
    f3.color_ListBox.items.add(en ? core::theme_name_dialog_en(k) : core::theme_name_ja(k));
    f1.form1_modes.ComboBox4.items.add(en ? core::theme_name_combo_en(k) : core::theme_name_ja(k));
  }
  f3.shade_xyz.items.assign({"X", "Y", "Z", en ? "No shading" : "なし"});
  pick(f3.shade_xyz, 2);
  con_set(st);  // "no shading" shows only while the axis is なし
  f3.shell_uColor_combo.items.assign(en ? std::vector<std::string>{"Same color", "Different color"}
                                        : std::vector<std::string>{"同色", "別の色"});
  pick(f3.shell_uColor_combo, 1);
  f3.Edit4.set_text(en ? "Shell bottom" : "シェル裏");
  f3.Edit4.read_only = true;
  f3.design_combo.items.assign({"1", "2", "3", "4", "5"});
  f3.design_color.items.assign(en ? std::vector<std::string>{"Latticed", "Staggered", "Plane"}
                                  : std::vector<std::string>{"格子", "千鳥", "同色"});
  f3.xjiku_combo.items.assign({"青", "赤"});
  pick(f3.xjiku_combo, 0);
  if (fs.form5.xjiku_combo.items.empty()) fs.form5.xjiku_combo.items.assign({"青", "赤"});
  // The limits match the range of a colour component, so a bar position can be stored without
  // scaling.
  for (gui::ScrollBar* b : {&f3.RGBBar1, &f3.RGBBar2, &f3.RGBBar3}) b->max = 255;
  f3.akarusa_bar.max = f3.con_bar.max = 100;
  f3.akarusa_bar.position = f3.con_bar.position = 50;
  for (gui::Edit* e : {&f3.Edit1, &f3.Edit2, &f3.Edit3}) e->font.color = gui::clWhite;
  f3.Edit1.color = gui::clRed;
  f3.Edit2.color = gui::clGreen;
  f3.Edit3.color = gui::clBlue;
  f3.d_panel.visible = false;
  create_layout(f3, en);
  write_edit(st, f3.Edit1, "0");
  write_edit(st, f3.Edit2, "0");
  write_edit(st, f3.Edit3, "0");
  f3.Edit5.set_text("0.4");
  // Handlers.
  f3.color_ListBox.on_click = [&st] { color_ListBoxClick(st); };
  // The target number is captured by value, because the loop variable is gone when the click
  // comes.
  for (int first : kFirsts) target_panel(st, first).on_click = [&st, first] { target_click(st, first); };
  for (int c = 0; c < 3; ++c) {
    edit(st, c).on_change = [&st, c] { rgb_edit_change(st, c); };
    bar(st, c).on_change = [&st, c] { rgb_bar_scroll(st, c); };
  }
  f3.akarusa_bar.on_change = [&st] { akarusa_barScroll(st); };
  f3.con_bar.on_change = [&st] { con_barScroll(st); };
  f3.shade_xyz.on_click = [&st] { shade_xyzClick(st); };
  f3.shade_xyz.on_change = [&st] {
    // The guard lets the program change the text without starting a recolouring.
    if (!st.settings.dialog_updating) shade_xyzClick(st);
  };
  f3.Panel2.on_click = [&st] { Panel2Click(st); };
  f3.Panel5.on_click = [&st] { Panel5Click(st); };
  f3.shut.on_click = [&st] { shutClick(st); };
  f3.xjiku_combo.on_change = [&st] {
    auto& f5 = st.forms.form5;
    // The axis dialog's Set button is raised to show that the new colour has not been applied
    // there yet.
    f5.Panel5.bevel_outer = gui::bvRaised;
    f5.Panel5.color = st.forms.form3.p_ve5.color;
    f5.Panel5.font.color = gui::clBlack;
    jiku_color(st);
  };
  f3.design_combo.on_change = [&st] {
    // Designs count from 1 and the combo from 0, so the first item asks for design 1.
    core::call(st, st.settings.slots.set_design, st.forms.form3.design_combo.item_index + 1);
    design_changed(st);
  };
  f3.design_color.on_change = [&st] {
    auto& f1m = st.forms.form1_panels;
    // The colour arrangement is put into the main window's combo first, because set_design is
    // passed only the design number.
    pick(f1m.design_color, st.forms.form3.design_color.item_index);
    core::call(st, st.settings.slots.set_design, f1m.design_combo.item_index + 1);
    design_changed(st);
  };
  f3.Design_panel.on_click = [&st] {
    auto& d = st.forms.form3.design_combo;
    // Each click steps to the next design and wraps around: with five items, index 0 gives design
    // 2 and index 4 gives design 1. With nothing picked (-1) it also starts at 1.
    const int design = d.item_index >= d.items.count() - 1 ? 1 : d.item_index + 2;
    core::call(st, st.settings.slots.set_design, design);
    auto& f1m = st.forms.form1_panels;
    st.forms.form3.Design_panel.font.color = f1m.Design_panel.font.color;
    d.color = f1m.Design_panel.font.color;
    // The dialog's combo takes its index from the main window's combo after set_design has run,
    // rather than from the number requested.
    pick(d, f1m.design_combo.item_index);
    design_changed(st);
  };
  f3.on_show = [&st] { FormShow_3(st); };
  f3.on_close = [&st] { FormClose_3(st); };
  f1.form1_modes.ComboBox4.on_change = [&st] { ComboBox4Click(st); };
  f1.form1_menus.color_p.on_click = [&st] { color_pClick(st); };
}

}  // namespace ui
