/*
 * Repaints the program's windows from the colour table of the current theme and moves theme
 * colours between that table and the stored scheme columns. c_set loads a theme into
 * settings.color_tbl, c_set_rev stores the table back, and both finish through color_set. That
 * runs five passes in a fixed order, because later passes copy colours which earlier ones left on
 * controls, such as KI_panel_1, j_panel2 and ToolBar1. Slots called along the way let other parts
 * paint their own controls. The controls themselves carry state: a lowered bevel means pressed,
 * and a few marker colours (white, yellow, red) decide whether something is repainted.
 */
#include "ui/colour_scheme_apply.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/number_format.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm5.h"
#include "forms/TForm7.h"
#include "forms/TForm8.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "ui/colour_dialog.h"
#include "ui/settings_format.h"

namespace ui {

namespace {

using gui::Color;

// Entry 0 holds the theme number and colour components start at 1, so v is a 1-based component
// index. The index is not checked here.
int entry(const State& st, int v) { return st.settings.color_tbl[std::size_t(v)]; }
Color colour(const State& st, int v) { return core::colour_of(st.settings, v); }
// Scales the three components starting at v one by one and rounds each to the nearest integer,
// ties going to even. With f = 0.4, components 100, 101, 105 become 40, 40, 42.
Color scaled(const State& st, int v, double f) {
  return core::RColor(std::int32_t(std::nearbyint(f * entry(st, v))), std::int32_t(std::nearbyint(f * entry(st, v + 1))),
                      std::int32_t(std::nearbyint(f * entry(st, v + 2))));
}
// Adds d to each component without limiting the sum here: 250 with d = 20 reaches core::RColor as
// 270.
Color plus(const State& st, int v, int d) { return core::RColor(entry(st, v) + d, entry(st, v + 1) + d, entry(st, v + 2) + d); }

// The outer bevel doubles as the pressed state of panels used as buttons, so a bevel must be set
// before color_set runs for the right colour pair to be chosen.
bool lowered(const gui::Control& c) { return c.bevel_outer == gui::bvLowered; }

void paint(gui::Control& c, Color back, Color text) {
  c.color = back;
  c.font.color = text;
}

}  // namespace

// Loads the theme numbered in color_tbl[0] into the table, then repaints. The table must be filled
// before rgb_move and color_set, since both work from it, and the reference colour is taken last
// because it comes from the edits that rgb_move has just set.
void c_set(State& st) {
  auto& s = st.settings;
  auto& f3 = st.forms.form3;
  // 1. The filter bar is always recoloured by the repaint.
  s.filter_draw_kind = -std::fabs(s.filter_draw_kind);
  // 2.
  const int q = s.color_tbl[0];
  // Theme 0, or a negative number, has no column to copy from here; the table is reset by
  // core::shoki_color_rgb_no_all and the caption speaks of all themes.
  if (q <= 0) {
    core::shoki_color_rgb_no_all(s);
    f3.Panel2.caption = st.english_ui ? "All set to Orginal Position" : "全てを導入時に戻す";
  } else {
    // Theme numbers past the last column use the last column, so the row lookup stays inside the
    // table.
    const int column = std::min(q, core::kSchemeColumns - 1);
    // Entries below 13, among them the theme number and the shell colours, are not copied, and
    // later ones are copied only where core::theme_entry accepts them. The others keep their
    // values across a theme change.
    for (int v = 13; v <= core::kColourEntries; ++v)
      if (core::theme_entry(v)) s.color_tbl[std::size_t(v)] = s.color_scheme_rows[std::size_t(v)][std::size_t(column)];
    f3.Panel2.caption = st.english_ui ? std::string(core::theme_name_dialog_en(q)) + " set to Orginal Position"
                                      : std::string(core::theme_name_ja(q)) + "を導入時に戻す";
  }
  // 3-4.
  rgb_move(st);
  color_set(st);
  if (s.change) take_reference_colour(st);
  // 5.
  f3.Panel2.bevel_outer = gui::bvRaised;
  f3.Panel2.font.color = gui::clBlack;
  // Ends the forced repaint by making the kind non-negative again. Leaving the function before
  // this point would leave the sign flipped.
  s.filter_draw_kind = std::fabs(s.filter_draw_kind);
}

// The reverse of c_set: the edited table is written into the column of the current theme, over the
// same entries from 13 up, and then everything is repainted. The sign of filter_draw_kind is not
// touched, so form4 may keep its colour here.
void c_set_rev(State& st) {
  auto& s = st.settings;
  auto& f3 = st.forms.form3;
  f3.Panel2.bevel_outer = gui::bvRaised;
  f3.Panel2.font.color = gui::clBlack;
  // Negative themes fall to column 0 and large ones to the last column. c_set takes its other
  // branch for theme 0, so it does not read column 0 back.
  const int q = std::clamp(s.color_tbl[0], 0, core::kSchemeColumns - 1);
  for (int v = 13; v <= core::kColourEntries; ++v)
    if (core::theme_entry(v)) s.color_scheme_rows[std::size_t(v)][std::size_t(q)] = s.color_tbl[std::size_t(v)];
  rgb_move(st);
  color_set(st);
}

namespace {

// 1 - 3. The back brightness, the frame tints and the help window.
void colour_frames_and_help(State& st, int k) {
  auto& s = st.settings;
  auto& sl = st.settings.slots;
  auto& f1 = st.forms;
  auto& f3 = st.forms.form3;
  auto& help = st.forms.help;
  // 1. Back brightness.
  const auto factor = real_value(f3.Edit5.text());
  // Text that does not give a number falls back to 0.4. The edit is then rewritten with the value
  // in use, but only when its text differs, so an edit that already matches is left alone.
  s.shell_ura_akarusa = factor ? *factor : 0.4;
  const std::string shown = core::float_to_str(s.shell_ura_akarusa);
  if (f3.Edit5.text() != shown) f3.Edit5.set_text(shown);
  // 2. Frame tints.
  help.KI_panel_1.color = core::RColor_P4(k, 1.0);
  help.KI_panel_2.color = core::RColor_P4(k, 8.0);
  f1.form1_toprow.KI_panel_1.color = help.KI_panel_1.color;
  f1.form1_coords.KI_panel_2.color = help.KI_panel_2.color;
  // White on entou_small is the condition for the two j panels to follow the frame tints;
  // otherwise they keep their colours. kyoyou_panel copies j_panel in both cases.
  if (f1.form1_coords.entou_small.color == gui::clWhite) {
    f1.form1_coords.j_Panel_2.color = f1.form1_coords.KI_panel_2.color;
    f1.form1_view.j_panel.color = f1.form1_toprow.KI_panel_1.color;
  }
  f1.form1_view.kyoyou_panel.color = f1.form1_view.j_panel.color;
  // 3. Help window.
  core::call(st, sl.HELP_color_set, -1);
  // Painted after the HELP_color_set slot has run, so these tints win over whatever it gives the
  // same panels.
  help.click_setumei.color = core::RColor_P4(k, 0.6);
  help.Panel3.color = core::RColor_P4(k, 1.0);
  help.Panel5.color = help.click_setumei.color;
  help.Panel6.color = help.Panel3.color;
}

// 4 - 11. Shell backs, the dialog's targets and the window backgrounds; the view window's colour.
Color colour_windows(State& st) {
  // Returns the colour of form7 so that the later passes can give the same background to their
  // panels.
  auto& s = st.settings;
  auto& sl = st.settings.slots;
  auto& fs = st.forms;
  // The same object as fs; the two names only separate the main window's form1_ groups from the
  // other windows.
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  auto& f3 = st.forms.form3;
  // 4. Shell backs.
  for (int i = 0; i < 3; ++i) {
    // Entries 4 to 6 are derived from entries 1 to 3 on every repaint, so a value put there by
    // hand does not last. With a factor of 0.4, a component of 200 gives 80. The clamp comes
    // before the cast because converting a double outside the int32 range is undefined.
    const double v = std::nearbyint(entry(st, 1 + i) * s.shell_ura_akarusa);
    s.color_tbl[std::size_t(4 + i)] = std::int32_t(std::clamp(v, -1e6, 1e6));
  }
  // 5. The dialog's targets.
  for (int first = 1; first <= 43; first += 3) target_panel(st, first).color = colour(st, first);
  core::call(st, sl.post_set, 0);
  core::call(st, sl.panel26_set);
  // 6.
  f1.form1_sets.ToolBar1.color = colour(st, 34);
  f2.ToolBar1.color = f1.form1_sets.ToolBar1.color;
  // 7. The raised and pressed reference colours.
  f1.form1_panels.j_panel2.color = plus(st, 13, 20);
  f1.form1_panels.j_panel4.color = scaled(st, 34, 0.4);
  // 8. Window backgrounds.
  f3.color = colour(st, 13);
  f2.color = colour(st, 16);
  fs.form7.color = colour(st, 13);
  fs.form8.color = colour(st, 13);
  const Color view = fs.form7.color;
  // form4 keeps its colour while face_p is visible and the kind lies within 1.05 of 28, which
  // takes in 27, 28 and 29. c_set makes the kind negative to get past this test.
  if (!(f1.form1_choices.face_p.visible && std::fabs(s.filter_draw_kind - 28) <= 1.05)) fs.form4.color = view;
  // 9.
  f2.shori_kekka_P.color = colour(st, 13);
  f2.top_Migi_panel.color = colour(st, 13);
  f2.Style_MPanel.color = colour(st, 16);
  // 10.
  f1.form1_busy.B_teisi.color = plus(st, 19, 40);
  f1.form1_busy.b_teisi_2.color = f1.form1_busy.B_teisi.color;
  // 11.
  f2.hihyouji.color = f2.top_Migi_panel.color;
  f2.ghyouji.color = f2.top_Migi_panel.color;
  // The two panels act as a pair: the chosen one gets the colour at entry 22 and the other keeps
  // the panel background with a grey caption. The chosen one's caption colour is not set here.
  if (lowered(f2.ghyouji)) {
    f2.ghyouji.color = colour(st, 22);
    f2.hihyouji.font.color = gui::rgb(100, 100, 100);
  } else {
    f2.hihyouji.color = core::RColor(entry(st, 22), entry(st, 23), entry(st, 24) + 4);
    f2.ghyouji.font.color = gui::rgb(100, 100, 100);
  }
  return view;
}

// 12 - 18. Dialogs, lists of buttons, frames and the theme combo.
void colour_dialogs_and_frames(State& st, int k, Color view) {
  auto& sl = st.settings.slots;
  auto& fs = st.forms;
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  auto& f3 = st.forms.form3;
  // 12.
  f3.Panel2.color = f3.Panel5.color = f3.shut.color = view;
  core::call(st, sl.form_set_5, -1);
  fs.form5.Panel4.color = colour(st, 25);
  // 13.
  fs.form11.color = colour(st, 16);
  fs.form18.color = fs.form11.color;
  // 14.
  f2.Button1.color = f2.ken_b1.color = f2.ken_b2.color = colour(st, 19);
  f2.Replace_b.color = colour(st, 28);
  f1.form1_panels.ken_b1.color = f1.form1_panels.ken_b2.color = colour(st, 19);
  // 15.
  f1.form1_panels.Panel50.color = core::RColor(std::min(int(std::nearbyint(0.2 * entry(st, 34) + entry(st, 13))), 215),
                                  std::min(int(std::nearbyint(0.2 * entry(st, 35) + entry(st, 14))), 215),
                                  std::min(int(std::nearbyint(0.2 * entry(st, 36) + entry(st, 15))), 215));
  // 16.
  f1.form1_panels.zah_set_Pa2.color = view;
  f1.form1_view.t_Panel.color = f1.form1_sets.ToolBar1.color;
  // 17. Frames.
  for (gui::Control* c : {(gui::Control*)&f1.form1_choices.face_p, (gui::Control*)&f1.form1_view.mesh_h, (gui::Control*)&f1.form1_sets.NodeElem_setp,
                          (gui::Control*)&f1.form1_choices.men_setp, (gui::Control*)&f1.form1_choices.out_panel, (gui::Control*)&f1.form1_modes.Iro_panel,
                          (gui::Control*)&f1.form1_params.torikomi, (gui::Control*)&f1.form1_params.torikomi_2, (gui::Control*)&f1.form1_params.kpanel,
                          (gui::Control*)&f1.form1_panels.taiseki_1})
    c->color = f1.form1_toprow.KI_panel_1.color;
  for (gui::Control* c : {(gui::Control*)&f1.form1_panels.kpanel2, (gui::Control*)&f1.form1_panels.kr_1, (gui::Control*)&f1.form1_panels.taiseki_2})
    c->color = f1.form1_coords.KI_panel_2.color;
  // kr_1 received its colour in the loop above, so this copy has to come after it.
  for (gui::Control* c : {&f1.form1_panels.kr_2, &f1.form1_panels.kr_3, &f1.form1_panels.kr_4, &f1.form1_panels.kr_5}) c->color = f1.form1_panels.kr_1.color;
  f1.form1_view.Panel70.color = core::RColor_P4(k, 0.6);
  // 18. Theme combo.
  f1.form1_modes.ComboBox4.color = core::RColor(std::max(int(std::nearbyint(2.0 * entry(st, 34))), 190),
                                    std::max(int(std::nearbyint(2.0 * entry(st, 35))), 190),
                                    std::max(int(std::nearbyint(2.0 * entry(st, 36))), 190));
}

// 19 - 24. Pressed and raised pairs, the import group, the batch area and the lists.
void colour_pairs_and_batch(State& st, int k) {
  auto& s = st.settings;
  auto& sl = st.settings.slots;
  auto& fs = st.forms;
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  auto& f3 = st.forms.form3;
  const Color P = core::RColor_P(k), P2 = core::RColor_P2(k), P3 = core::RColor_P3(k);
  // 19.
  core::call(st, sl.kousoku_color);
  core::call(st, sl.nyuryoku_color);
  core::call(st, sl.all_font_panel_set);
  // 20. Pressed and raised pairs.
  auto& ax = fs.form5.Panel5;
  if (lowered(ax)) paint(ax, P3, gui::clWhite);
  else paint(ax, colour(st, 31), gui::clBlack);
  for (gui::Panel* b : {&f1.form1_modes.i_Panel_3, &f1.form1_modes.mesh_but}) {
    if (lowered(*b)) paint(*b, f1.form1_panels.j_panel4.color, gui::clWhite);
    else paint(*b, f1.form1_panels.j_panel2.color, gui::clBlack);
  }
  if (lowered(f1.form1_solver.shudou)) paint(f1.form1_solver.shudou, gui::rgb(100, 0, 0), gui::rgb(255, 255, 220));
  else paint(f1.form1_solver.shudou, f1.form1_solver.batch_Panel_n.color, gui::rgb(155, 105, 105));
  auto& p11 = fs.form11;
  // The solver code is rounded before the comparison. For code 25, Panel1 gets a grey caption when
  // raised, while Panel2 stays black.
  const bool elf = std::nearbyint(st.solver.solver_code()) == 25;
  for (gui::Panel* b : {&p11.Panel1, &p11.Panel2}) {
    if (lowered(*b)) paint(*b, P, gui::clWhite);
    else paint(*b, colour(st, 25), b == &p11.Panel1 && elf ? gui::clGray : gui::clBlack);
  }
  // 21.
  f1.form1_toprow.Panel44.color = core::RColor_P3(s.color_tbl[0]);
  // 22. Import group.
  f1.form1_panels.torikomi_panel.color = f1.form1_coords.KI_panel_2.color;
  // Pink appears only when the box is checked and neither migi nor hida is pressed; in the other
  // cases the box blends into torikomi_panel. The raised buttons copy the result, so the box has
  // to be settled first.
  f1.form1_choices.CheckBox1.color = lowered(f1.form1_menus.migi) || lowered(f1.form1_menus.hida) ? f1.form1_panels.torikomi_panel.color : gui::rgb(255, 205, 205);
  if (!f1.form1_choices.CheckBox1.checked()) f1.form1_choices.CheckBox1.color = f1.form1_panels.torikomi_panel.color;
  for (gui::Panel* b : {&f1.form1_menus.migi, &f1.form1_menus.hida}) b->color = lowered(*b) ? P2 : f1.form1_choices.CheckBox1.color;
  // 23. Batch area.
  f1.form1_params.Batch_Panel.color = colour(st, 25);
  f1.form1_solver.batch_Panel_n.color = colour(st, 37);
  f1.form1_coords.B_shokyo.color = scaled(st, 40, 0.85);
  f1.form1_solver.Panel5.color = f1.form1_panels.Panel4.color = f1.form1_status.StatusBar2.color = f1.form1_solver.batch_Panel_n.color;
  f1.form1_params.Batch_Panel2.color = f1.form1_params.Batch_Panel.color;
  f1.form1_solver.batch_Panel_n2.color = f1.form1_solver.batch_Panel_n.color;
  f1.form1_coords.button7.color = f1.form1_coords.B_shokyo.color;
  // Painted a second time because the raised state copies batch_Panel_n, which has only just
  // received its new colour; the first painting used the previous one.
  if (lowered(f1.form1_solver.shudou)) paint(f1.form1_solver.shudou, gui::rgb(100, 0, 0), gui::rgb(255, 255, 220));
  else paint(f1.form1_solver.shudou, f1.form1_solver.batch_Panel_n.color, gui::rgb(155, 105, 105));
  // 24. Lists.
  f3.color_ListBox.color = colour(st, 7);
  f2.List_file.color = f2.List_Shori_File.color = colour(st, 7);
  // A yellow Edit11 holds back the repaint of the process list, which then keeps the colour it
  // has.
  if (f1.form1_busy.Edit11.color != gui::clYellow) f2.ListBox_Process.color = colour(st, 7);
}

// 25 - 34. Post-processing and PrePost panels, the filter bar and the build buttons.
void colour_panels_and_buttons(State& st, int k, Color view) {
  auto& sl = st.settings.slots;
  auto& fs = st.forms;
  auto& p11 = fs.form11;
  auto& f1 = st.forms;
  auto& f3 = st.forms.form3;
  // 25.
  core::call(st, sl.form17color);
  // 26. Post-processing panel.
  if (!lowered(p11.b_button)) paint(p11.b_button, colour(st, 43), gui::clBlack);
  for (gui::Panel* b : {&p11.Bpanel1, &p11.Bpanel2, &p11.Bpanel3, &p11.BPanel4}) b->color = colour(st, 13);
  // 27. PrePost panel.
  fs.form18.Panel_B.color = fs.form18.spanel.color = colour(st, 13);
  core::call(st, sl.form18color);
  // 28. Filter bar slots.
  auto& f4 = fs.form4;
  for (gui::Panel* p : {&f4.Panel1, &f4.Panel2, &f4.Panel3, &f4.Panel4, &f4.Panel5, &f4.Panel6}) p->color = colour(st, 34);
  // 29.
  if (!f1.form1_panels.list_renzoku.visible) f1.form1_panels.e_panel.color = view;
  core::call(st, sl.Panel_reset_7);
  // 30.
  f1.form1_view.Qv_panel_B.color = f1.form1_toprow.KI_panel_1.color;
  f1.form1_toprow.Qv_PANEL_TOP.color = colour(st, 22);
  // 31. Build buttons.
  if (!lowered(f1.form1_build.Button1) && !lowered(f1.form1_build.Button4)) {
    f1.form1_build.Button8.color = st.app.task_num_max < 1 ? colour(st, 22) : colour(st, 25);
    f1.form1_build.Button4.color = f1.form1_build.Button1.color = f1.form1_build.Button8.color;
    fs.form17.Button8.color = f1.form1_build.Button8.color;
    fs.form17.Button4.color = f1.form1_build.Button4.color;
    fs.form17.Button1.color = f1.form1_build.Button1.color;
  }
  // 32.
  f1.form1_coords.vista_xp2.color = core::RColor(std::min(entry(st, 25) + 30, 255), std::min(entry(st, 26) + 30, 255),
                                    std::min(entry(st, 27) + 30, 255));
  // Weighted mean of four theme colours and white, with weights 1, 2, 1, 2 and 1, which add up to
  // the divisor 7. Components 100, 200, 150 and 50 give (100 + 400 + 150 + 100 + 255) / 7 = 143,
  // as integer division drops the remainder.
  auto mix = [&st](int a) {
    return (entry(st, 19 + a) + 2 * entry(st, 22 + a) + entry(st, 25 + a) + 2 * entry(st, 28 + a) + 255) / 7;
  };
  f3.Thema_panel.color = core::RColor(mix(0), mix(1), mix(2));
  f3.d_panel.color = colour(st, 25);
  fs.form17.Edit14.color = core::RColor_P4(k, 0.6);
  fs.form17.Edit15.color = fs.form17.edit16.color = fs.form17.Edit14.color;
  // 33.
  core::call(st, sl.kcolor_set);
  f1.form1_para.sansho_para_panel.color = view;
  // Red on smooz is kept as a marker. Otherwise it gets a mix of 40 % of the colour at 22 and 60 %
  // of that at 34: 200 and 100 give 140.
  if (f1.form1_coords.smooz.color != gui::clRed)
    f1.form1_coords.smooz.color = core::RColor(int(std::nearbyint(0.4 * entry(st, 22) + 0.6 * entry(st, 34))),
                                  int(std::nearbyint(0.4 * entry(st, 23) + 0.6 * entry(st, 35))),
                                  int(std::nearbyint(0.4 * entry(st, 24) + 0.6 * entry(st, 36))));
  f1.form1_solver.a_panel3.color = view;
  f1.form1_coords.VISTA_XP.color = view;
  for (gui::Panel* p : {&f1.form1_solver.panel39, &f1.form1_solver.panel38, &f1.form1_solver.panel37}) {
    p->color = core::RColord(1.4 * entry(st, 16), 1.4 * entry(st, 17), 1.4 * entry(st, 17));
    p->font.color = core::RColord(0.2 * entry(st, 16), 0.2 * entry(st, 17), 0.2 * entry(st, 17));
  }
  f1.form1_panels.yusen_panel_2.color = gui::rgb(220, 220, 255);
  f1.form1_toprow.yusen_panel.color = f1.form1_modes.ComboBox4.color;
  // The raised state copies B_shokyo, which colour_pairs_and_batch has already painted with 0.85
  // of the colour at entry 40.
  if (lowered(f1.form1_params.batch_inf)) paint(f1.form1_params.batch_inf, scaled(st, 40, 0.2), gui::clWhite);
  else paint(f1.form1_params.batch_inf, f1.form1_coords.B_shokyo.color, gui::clBlack);
  // 34.
  core::call(st, sl.kousoku_color);
  core::call(st, sl.form2color);
  core::call(st, sl.zahyou_marc);
}

}  // namespace

// The tints for k come from the combo's index, while the other colours come from color_tbl, so the
// combo must already show the theme held in color_tbl[0]. The order of the calls matters: frame
// tints first, then window colours, then the controls that copy them.
void color_set(State& st) {
  const int k = st.forms.form1_modes.ComboBox4.item_index;
  colour_frames_and_help(st, k);
  const Color view = colour_windows(st);
  colour_dialogs_and_frames(st, k, view);
  colour_pairs_and_batch(st, k);
  colour_panels_and_buttons(st, k, view);
}

}  // namespace ui
