/*
 * Turns menu clicks, parameter-window clicks and the Panel26 button into reads of parameter or
 * design-data files, rebuilds of the model and switches of the parameter window's mode. A read
 * asks keikoku_jikkou_read_para or the file dialog before it changes the panels, hides the batch
 * panels where needed, reads, and then runs the script again with panel_lock held. The main menu
 * commands share read_and_build; the parameter window's own reads share WindowRead. The window
 * mode lives in the ticks of para_nashi, para_tomo and para_nomi, which must be set before
 * panel26_set and para_w_set read them. attach_param_menus connects the handlers.
 */
#include "ui/param_menus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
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
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm14.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "heatx/design_reader.h"
#include "heatx/design_values.h"
#include "heatx/wall_temps.h"
#include "heatx/zones.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/load_refresh.h"
#include "script/parameters.h"
#include "script/run_driver.h"
#include "script/run_reset.h"
#include "script/run_summary.h"
#include "script/script_state.h"
#include "script/script_window_support.h"
#include "ui/design_data_open.h"
#include "ui/param_apply.h"
#include "ui/param_window.h"
#include "ui/script_window/script_window.h"
#include "ui/param_compare.h"
#include "ui/param_file.h"
#include "ui/param_state.h"
#include "ui/param_window.h"
#include "ui/slot_mark.h"
#include "ui/startup_slots.h"
#include "view/zoom.h"

namespace ui {

namespace {

// Picks the steps of read_and_build: QZ reads parameters only, QV also reads the design data named
// in the file, and E is the emergency read, which skips the first question and leaves the batch
// panels alone.
enum class ReadKind { QZ, QV, E };

void relayout(State& st) {
  // The handler is tested first because it may not be installed; the layout step is then skipped.
  if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
}

std::string ending(State& st) { return st.script.param_window.para_file_ext[0]; }

// The open dialog of a parameter file; false when cancelled.
bool choose_file(State& st, std::string& file) {
  auto& dlg = st.forms.form1_params.OpenDialog1;
  const std::string e = ending(st);
  dlg.filter = std::string(st.app.Qz_mode ? "QZ-Ovant" : "Tolvanrix") + " Parameter files (*" + e + ")|*" + e;
  // The data folder is offered only when it is set and exists; otherwise the dialog keeps the
  // folder it already had.
  if (!st.app.data_path.empty() && platform::dir_exists(st.plat, st.app.data_path)) dlg.initial_dir = st.app.data_path;
  dlg.filter_index = 1;
  // On cancel the caller's file string is left untouched.
  if (!dlg.execute()) return false;
  file = dlg.file_name;
  return true;
}

// Step 6: the batch panels go while the model is rebuilt and come back as they were.
struct BatchPanels {
  State& st;
  // Taken once at construction, so the object must be built before hide_for_build runs; built
  // later, it would record the hidden state and restore would bring nothing back.
  const bool first, second;
  explicit BatchPanels(State& s)
      : st(s), first(s.forms.form1_params.Batch_Panel.visible), second(s.forms.form1_params.Batch_Panel2.visible) {}
  // Hiding is separate from construction, so the emergency read can build the object without
  // touching a panel. The bevels and CheckBox1 set here are not among the things restore puts
  // back.
  void hide_for_build() const {
    auto& f1 = st.forms;
    f1.form1_params.Batch_Panel.visible = f1.form1_params.Batch_Panel2.visible = false;
    relayout(st);
    f1.form1_menus.migi.bevel_outer = f1.form1_menus.hida.bevel_outer = gui::bvRaised;
    f1.form1_choices.CheckBox1.enabled = true;
  }
  // There is no destructor doing this, so each way out after hide_for_build has to call it.
  void restore() const {
    st.forms.form1_params.Batch_Panel.visible = first;
    st.forms.form1_params.Batch_Panel2.visible = second;
    relayout(st);
  }
};

// Steps 20 and 21: a "12..." script built whole with design data offers the join of a second
// exchanger; without design data the import panel goes.
void offer_join_and_style(State& st) {
  offer_join(st);
  para_style_x(st);
}

// The three read-and-rebuild commands, as their table of steps gives them.
void read_and_build(State& st, ReadKind kind) {
  auto& f1 = st.forms;
  auto& f13 = st.forms.form13;
  auto& rs = st.script.run;
  auto& pw = st.script.param_window;
  // 1.
  if (kind != ReadKind::E && !keikoku_jikkou_read_para(st)) return;
  // 2.
  if (f13.Para_Edit_E.color != gui::clWhite) pw.para_file_ext[0] = f13.Para_Edit_E.text();
  // 3.
  if (kind == ReadKind::QV && pw.para_file_ext[0].size() < 2) {
    // Only the combined read insists on an ending of at least two characters. It stops here before
    // the dialog opens and before any panel is hidden.
    st.plat.dialogs.message("左下の起動パネル(ボタン)クリック　スクリプトを読込んで下さい (5)");
    return;
  }
  // 4.
  if (kind == ReadKind::E) f1.form1_menus.Read_para_4.checked = true;
  // 5.
  std::string file;
  // The file is chosen before the panels are hidden, so a cancel only has to take back the tick
  // that the emergency read set.
  if (!choose_file(st, file)) {
    if (kind == ReadKind::E) f1.form1_menus.Read_para_4.checked = false;
    return;
  }
  // 6.
  const BatchPanels batch(st);
  if (kind != ReadKind::E) batch.hide_for_build();
  auto restore_panels = [&] { batch.restore(); };
  // 7.
  if (st.forms.form2.macrok6.checked && rs.macro_file[1] != rs.macro_file[0]) rs.macro_file[1] = rs.macro_file[0];
  // 9.
  if (kind != ReadKind::E && st.forms.form11.visible) st.forms.form11.hide();
  // 10. The reader keeps the entries and the script in emergency mode.
  if (kind == ReadKind::E) f1.form1_params.hikaku_combo.font.color = core::RColor(0, 128, 0);
  // 11. The combined read sets single runs first; the others after the read (the emergency
  // read keeps continuous runs while the repeat button is pressed).
  if (kind == ReadKind::QV) Renzoku_c(st, 1);
  // The last argument lets the combined read take over the design-data file name from the
  // parameter file; the step that loads the design data below depends on it.
  const bool ok = Read_para_File(st, file, kind == ReadKind::QV);
  // The green colour is what puts the reader in emergency mode, so it goes back to black at once,
  // before the result is tested. A refused file must not leave the mode on for the next read.
  if (kind == ReadKind::E) f1.form1_params.hikaku_combo.font.color = gui::clBlack;
  // The reader has already reported the refusal, so no message is added here; only the panels and
  // the tick are put back.
  if (!ok) {
    if (kind != ReadKind::E) restore_panels();
    f1.form1_menus.Read_para_4.checked = false;
    return;
  }
  // The condition groups as (emergency and button not raised) ? 3 : 1, so a parameter-only read
  // gets 1 whatever the button shows. The combined read is left out because it made its call
  // before the read.
  if (kind != ReadKind::QV) Renzoku_c(st, kind == ReadKind::E && f1.form1_params.renzoku.bevel_outer != gui::bvRaised ? 3 : 1);
  // 13. The design data the file names, and the combustion-zone parameters from them.
  const std::string& design = st.heatx.Qv_data_file;
  if (kind == ReadKind::QV && platform::file_exists(st.plat, design)) {
    heatx::Read_Qv_data(st, design, false);
    // Negating the absolute value gives a negative number whatever sign was read: 5 and -5 both
    // become -5. It has to come after Read_Qv_data, which supplies the values, and before
    // set_nenshou.
    heatx::qv(st, 912) = -std::fabs(heatx::qv(st, 912));
    heatx::qv(st, 916) = -std::fabs(heatx::qv(st, 916));
    heatx::set_nenshou(st, st.param.para_file_version);
  }
  // A combined read whose design-data file does not exist skips the whole build and goes on to the
  // closing steps; the other two kinds build in any case. Inside, kari_mode is 1 for the emergency
  // read, and for the others 0 only while qv_zentai is ticked.
  if (kind != ReadKind::QV || platform::file_exists(st.plat, design)) {
    // 14.
    rs.kari_mode = kind == ReadKind::E ? 1 : f1.form1_panels.qv_zentai.checked ? 0 : 1;
    if (kind == ReadKind::E) script::set_karix(st);
    // 15.
    rs.hozon_flag[0] = false;
    // The panes and the script start are prepared from slot 1, which step 7 may have just replaced
    // by the script of slot 0.
    script::pane_set(st);
    kidou_set(st, rs.macro_file[1]);
    // 16. The parameter-only read builds with the combustion zone's bounds positive.
    if (kind == ReadKind::QZ) {
      // The absolute value removes whatever sign is there, so -5 and 5 both become 5; this is the
      // opposite of what the combined read does to the same two entries.
      heatx::qv(st, 912) = std::fabs(heatx::qv(st, 912));
      heatx::qv(st, 916) = std::fabs(heatx::qv(st, 916));
    }
    // 17.
    st.stop_flag = false;
    f1.form1_para.sansho_para_panel.visible = false;
    // The combined read goes into the run without this reset; the other two kinds make it first.
    if (kind != ReadKind::QV) script::Trace_Shokica(st, true);
    // Held from before the script runs until its result is displayed. Panel26Click returns at once
    // while it is not 0, so the window mode cannot be switched by that button in the middle of a
    // build.
    rs.panel_lock = 1;
    script::Macro_jikkou(st);
    // 18.
    if (kind != ReadKind::E && heatx::Qv_data_on(st)) heatx::Define_kabe_ondo_r(st, heatx::script_value(st, "sk_kyori"));
    // 19.
    st.mesh.sel.disp_mode = 1;
    script::kekka_hyouji(st);
    rs.panel_lock = 0;
    // std::clamp needs its lower bound not above its upper one, so a list of one item, with bounds
    // 1 and 0, must not get there. With 5 items an index of -1 or 0 becomes 1, and 7 becomes 4.
    // Item 0 is thus never left selected in a list of two or more.
    if (f1.form1_para.para_combo.items.count() > 1) {
      f1.form1_para.para_combo.item_index = std::clamp(f1.form1_para.para_combo.item_index, 1, f1.form1_para.para_combo.items.count() - 1);
      Combo_set(st);
    }
    script::show_info_scrip(st);
    st.forms.form2.shori_kekka_P.font.color = core::RColor(255, 0, 0);
  }
  // The emergency read hid no panels, so it has none to restore; it also skips the grid refresh
  // and the offer of a join.
  if (kind != ReadKind::E) {
    restore_panels();
    st.forms.form17.StringGrid1.enabled = st.forms.form17.StringGrid2.enabled = true;
    h_set(st);
    offer_join_and_style(st);  // 20-21
  }
  // 22.
  f1.form1_menus.Read_para_4.checked = false;
}

// The design-data read of the file menu (steps 1, 6, 8, 12, 19 to 21 of the table).
void read_design_and_build(State& st) {
  auto& rs = st.script.run;
  // 1.
  if (!keikoku_jikkou_read_para(st)) return;
  // 6.
  const BatchPanels batch(st);
  batch.hide_for_build();
  auto restore_panels = [&] { batch.restore(); };
  // 8. The design data go to the script of slot 0.
  if (st.forms.form2.macrok6.checked) {
    // With macrok6 ticked the script of slot 0 is taken over without a look at the disk; the file
    // is checked only in the other branch.
    rs.macro_file[1] = rs.macro_file[0];
    Renzoku_c(st, 1);
  } else if (rs.macro_file[1] != rs.macro_file[0]) {
    // Checked before the copy, so a missing script leaves slot 1 as it was. When both slots
    // already name the same script, neither the copy nor Renzoku_c is needed.
    if (!platform::file_exists(st.plat, rs.macro_file[0])) {
      st.plat.dialogs.message("スクリプトを起動してください");
      // The panels are already hidden at this point, so this early way out has to bring them back
      // itself.
      restore_panels();
      return;
    }
    rs.macro_file[1] = rs.macro_file[0];
    Renzoku_c(st, 1);
  }
  // 12.
  rs.macro_file_now = rs.macro_file[1];
  // By now slots 0 and 1 name the same script, either copied above or equal from the start, and
  // macro_file_now has been set to it before the design data are read.
  Read_qv_Ovant(st);
  // 19.
  restore_panels();
  script::show_info_scrip(st);
  st.forms.form2.shori_kekka_P.font.color = core::RColor(255, 0, 0);
  offer_join_and_style(st);  // 20-21
}

// The parameter window's reads: the batch panels and the post-processing panel go while the
// model is rebuilt, and come back as they were.
struct WindowRead {
  State& st;
  const bool first, second;
  explicit WindowRead(State& s)
      : st(s), first(s.forms.form1_params.Batch_Panel.visible), second(s.forms.form1_params.Batch_Panel2.visible) {
    // Unlike BatchPanels, construction itself hides the panels, after the initialisers have
    // recorded them. Build the object only once a file has been chosen, and finish with restore or
    // rebuild.
    st.forms.form1_params.Batch_Panel.visible = st.forms.form1_params.Batch_Panel2.visible = false;
    if (st.forms.form11.visible) st.forms.form11.hide();
    relayout(st);
  }
  void restore() const {
    st.forms.form1_params.Batch_Panel.visible = first;
    st.forms.form1_params.Batch_Panel2.visible = second;
    relayout(st);
  }
  // The provisional rebuild from the values read, and the windows refilled.
  void rebuild(bool design) const {
    auto& rs = st.script.run;
    // Fixed at 1 here, whereas read_and_build lets qv_zentai choose 0.
    rs.kari_mode = 1;
    rs.hozon_flag[0] = false;
    script::pane_set(st);
    kidou_set(st, rs.macro_file[1]);
    // A stop left from an earlier run is cleared before the script starts.
    st.stop_flag = false;
    st.forms.form1_para.sansho_para_panel.visible = false;
    script::Trace_Shokica(st, true);
    rs.panel_lock = 1;
    script::Macro_jikkou(st);
    // Both are needed: the caller read design data on purpose, and the state says that design data
    // are in force.
    if (design && heatx::Qv_data_on(st)) heatx::Define_kabe_ondo_r(st, heatx::script_value(st, "sk_kyori"));
    st.mesh.sel.disp_mode = 1;
    script::kekka_hyouji(st);
    rs.panel_lock = 0;
    // The rebuild restores the panels itself, so a caller calls restore only when it does not
    // rebuild.
    restore();
    st.forms.form17.StringGrid1.enabled = st.forms.form17.StringGrid2.enabled = true;
    h_set(st);
  }
};

// The parameter window's open dialog of a parameter file; false when cancelled.
bool choose_window_file(State& st, bool both_endings, std::string& file) {
  auto& dlg = st.forms.form1_params.OpenDialog1;
  const auto& ext = st.script.param_window.para_file_ext;
  dlg.filter = std::string(st.app.Qz_mode ? "QZ-Ovant" : "Tolvanrix") + " Parameter files (*" + ext[0] + ")|*" + ext[0];
  dlg.filter_index = 1;
  if (both_endings) {
    // Two filter entries are offered only when both endings have at least 8 characters: "_Pam.txt"
    // has exactly 8 and passes, "_a.txt" has 6 and does not. Otherwise the single entry set above
    // stays. Index 1 selects the first ending either way.
    if (ext[0].size() >= 8 && ext[1].size() >= 8)
      dlg.filter = "Parameter-1 (*" + ext[0] + ")|*" + ext[0] + "| Parameter-2 (*" + ext[1] + ")|*" + ext[1];
    // Only the two-ending call chooses a start folder; the other one leaves the shared dialog
    // where its last user put it.
    if (!st.app.data_path.empty() && platform::dir_exists(st.plat, st.app.data_path)) dlg.initial_dir = st.app.data_path;
  }
  if (!dlg.execute()) return false;
  file = dlg.file_name;
  return true;
}

}  // namespace

void read_para_click(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  auto& rs = st.script.run;
  auto& ext = st.script.param_window.para_file_ext;
  // 1.
  if (!keikoku_jikkou_read_para(st)) return;
  // 2.
  if (ext[0].size() <= 2 && st.forms.form13.Para_Edit_E.color != gui::clWhite) {
    ext[0] = st.forms.form13.Para_Edit_E.text();
    // An entry field that gives two characters or fewer ends the command here, before any button
    // or tick is changed.
    if (ext[0].size() <= 2) return;
  }
  // 3, 4.
  if (f1.form1_params.k_set.checked) f17.Para_Read.bevel_outer = gui::bvLowered;
  f1.form1_coords.Read_para_Tolva.checked = true;
  std::string file;
  if (!choose_window_file(st, true, file)) return;
  // 5, 6.
  const WindowRead read(st);
  if (st.forms.form2.macrok6.checked && rs.macro_file[1] != rs.macro_file[0]) rs.macro_file[1] = rs.macro_file[0];
  // 7. An emergency read: the entries and the script stay.
  f1.form1_params.hikaku_combo.font.color = core::RColor(0, 128, 0);
  // The false keeps the design-data file named in the parameter file from being taken over.
  const bool ok = Read_para_File(st, file, false);
  f1.form1_params.hikaku_combo.font.color = gui::clBlack;
  if (ok) {
    // 8.
    Renzoku_c(st, f1.form1_params.renzoku.bevel_outer == gui::bvRaised ? 1 : 3);
    // 9, 10.
    read.rebuild(false);
  } else {
    // No rebuild ran, so the panels hidden by the WindowRead constructor have to be restored here.
    read.restore();
  }
  f17.Para_Read.bevel_outer = gui::bvRaised;
  st.forms.form2.shori_kekka_P.font.color = core::RColor(255, 0, 0);
  f1.form1_coords.Read_para_Tolva.checked = false;
  // 11.
  if (ok) set_hikaku(st, file);
}

// The window's combined read: without the green colour set by read_para_click the reader is not in
// emergency mode, and the design data named in the file are taken as well.
void Panel3Click_17(State& st) {
  if (!keikoku_jikkou_read_para(st)) return;
  std::string file;
  if (!choose_window_file(st, false, file)) return;
  const WindowRead read(st);
  if (!Read_para_File(st, file, true)) return read.restore();
  // A missing design-data file skips only this block; the rebuild below still runs, unlike in
  // read_and_build, where the combined read then builds nothing.
  if (platform::file_exists(st.plat, st.heatx.Qv_data_file)) {
    heatx::Read_Qv_data(st, st.heatx.Qv_data_file, false);
    heatx::set_nenshou(st, st.param.para_file_version);
  }
  read.rebuild(true);
  st.forms.form2.shori_kekka_P.font.color = core::RColor(255, 0, 0);
}

void Panel1Click_17(State& st) {
  if (!keikoku_jikkou_read_para(st)) return;
  // The panels are recorded and restored by hand because WindowRead would also hide form11, which
  // this command leaves as it is.
  const bool first = st.forms.form1_params.Batch_Panel.visible, second = st.forms.form1_params.Batch_Panel2.visible;
  st.forms.form1_params.Batch_Panel.visible = st.forms.form1_params.Batch_Panel2.visible = false;
  relayout(st);
  Read_qv_Ovant(st);
  st.forms.form1_params.Batch_Panel.visible = first;
  st.forms.form1_params.Batch_Panel2.visible = second;
  relayout(st);
}

namespace {

bool para_window_shown(const State& st) { return st.forms.form1_menus.para_tomo.checked || st.forms.form1_menus.para_nomi.checked; }

void mode(State& st, gui::MenuItem& on) {
  auto& f1 = st.forms.form1_menus;
  // Items are compared by address, so exactly one tick remains, provided the argument is one of
  // these three; any other item would clear them all.
  for (gui::MenuItem* m : {&f1.para_nashi, &f1.para_tomo, &f1.para_nomi}) m->checked = m == &on;
}

}  // namespace

void Read_ParaClick(State& st) {
  auto& dlg = st.forms.form1_params.OpenDialog1;
  const std::string e = ending(st);
  dlg.filter = "Tolvanrix Parameter files (*" + e + ")|*" + e;
  dlg.filter_index = 1;
}

void read_para_QZ_NomiClick(State& st) { read_and_build(st, ReadKind::QZ); }
void Read_Para_And_QVClick(State& st) { read_and_build(st, ReadKind::QV); }
void Read_para_4Click(State& st) { read_and_build(st, ReadKind::E); }

void Read_Qvovant_GUIClick(State& st) { read_design_and_build(st); }

void Read_para_TolvaClick(State& st) {
  // Every parameter back to its reset value, then the read and rebuild of the parameter window.
  script::jyousuu_shokika_para(st);
  read_para_click(st);
}

std::uint32_t panel26_face(int r, int g, int b) {
  // Lightens a colour: each channel is raised by 60 and then held to at least 180, so (100, 130,
  // 150) becomes (180, 190, 210).
  return core::RColor(std::max(r + 60, 180), std::max(g + 60, 180), std::max(b + 60, 180));
}

void panel26_set(State& st) {
  auto& f1 = st.forms;
  auto& p = f1.form1_view.Panel26;
  const auto& tbl = st.settings.color_tbl;
  // Entry 0 of the table selects the colour scheme; entries 34 to 36 are the red, green and blue
  // from which the light face is made.
  const std::int32_t scheme = tbl[0];
  const std::uint32_t face = panel26_face(tbl[34], tbl[35], tbl[36]);
  const bool tomo = f1.form1_menus.para_tomo.checked, nomi = f1.form1_menus.para_nomi.checked;
  if (tomo && !nomi) {
    p.bevel_outer = gui::bvLowered;
    p.font.color = core::RColor(0, 0, 200);
    p.color = face;
  } else if (nomi && !tomo) {
    p.bevel_outer = gui::bvLowered;
    // In this mode the button takes the scheme's own colour as its face, so the text colour is
    // chosen per scheme, with white for those not listed.
    switch (scheme) {
      case 1: p.font.color = core::RColor(255, 255, 195); break;
      case 2: p.font.color = core::RColor(255, 195, 105); break;
      case 7: p.font.color = core::RColor(255, 195, 195); break;
      case 8:
      case 9: p.font.color = core::RColor(155, 255, 255); break;
      case 10: p.font.color = core::RColor(255, 125, 255); break;
      default: p.font.color = gui::clWhite; break;
    }
    p.color = core::RColor_P3(scheme);
  } else {
    // Reached when neither or both of the two items are ticked; both count as no mode chosen.
    p.bevel_outer = gui::bvRaised;
    p.font.color = core::RColor_P(scheme);
    p.color = face;
  }
  // 4.
  st.forms.form17.GPanel.color = p.color;
}

void para_w_set(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  // 1.
  f17.StringGrid1.enabled = f17.StringGrid2.enabled = true;
  // 2.
  const bool show = f1.form1_para.para_combo.items.count() >= 1 && st.script.names.script_var_count >= 1 && !f1.form1_busy.b_teisi_2.visible &&
                    para_window_shown(st);
  // Showing needs a parameter in the list, a script variable, b_teisi_2 out of sight and one of
  // the two window modes ticked. If one is missing the window is left as it is, not hidden.
  if (show) f17.show();
  // 3.
  f17.Button1.visible = true;
  f17.Button4.visible = f17.Button8.visible = f17.Button1.visible;
  // 4.
  const int r = f17.StringGrid1.row;
  // The second grid follows the row of the first. Grid rows count from 0 while Combo_set2 is given
  // r + 1, so row 0 passes 1. A row past the end leaves the text of Edit0 unchanged.
  f17.StringGrid2.row = r;
  if (r < f17.StringGrid1.row_count()) f17.Edit0.set_text(f17.StringGrid1.cell(0, r));
  Combo_set2(st, r + 1);
  h_set(st);
  // 5.
  f17.top = std::min(f17.top, st.plat.screen.height - 130);
}

void para_tomoClick(State& st) {
  // The mode comes first because both panel26_set and para_w_set decide from the ticks.
  mode(st, st.forms.form1_menus.para_tomo);
  panel26_set(st);
  para_w_set(st);
  view::kakudai_Idou(st);
  st.slots.setting_changed = true;
}

void para_nomiClick(State& st) {
  mode(st, st.forms.form1_menus.para_nomi);
  panel26_set(st);
  para_w_set(st);
  view::kakudai_Idou(st);
  st.slots.setting_changed = true;
}

void para_nashiClick(State& st) {
  mode(st, st.forms.form1_menus.para_nashi);
  // Hidden directly, since para_w_set can only show the window.
  st.forms.form17.hide();
  panel26_set(st);
  view::kakudai_Idou(st);
}

void k_setClick(State& st) {
  auto& f1 = st.forms;
  if (!st.forms.form17.save.visible) return;
  f1.form1_params.k_set.checked = !f1.form1_params.k_set.checked;
  // Switching k_set on while the window is turned off also moves the mode to para_tomo, because
  // para_w_set shows nothing while para_nashi is the only tick.
  if (f1.form1_params.k_set.checked && f1.form1_menus.para_nashi.checked) {
    mode(st, f1.form1_menus.para_tomo);
    panel26_set(st);
    para_w_set(st);
  }
  form17color(st);
  h_set(st);
}

void Panel26Click(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  // 1.
  if (st.script.run.panel_lock != 0 || !f1.form1_coords.BitBtn_hida.visible) return;
  // 2.
  if (!st.forms.form11.visible || st.forms.form4.e_scale.font.color == core::RColor(255, 0, 0)) {
    // The click changes the mode when form11 is hidden or e_scale is red. With an empty parameter
    // list it ends before any tick is touched.
    if (f1.form1_para.para_combo.items.empty()) return;
    f1.form1_menus.para_nashi.checked = false;
    // A visible window swaps between the two modes: para_tomo on becomes para_nomi on, and back. A
    // hidden one opens in para_nomi whichever mode was ticked before.
    if (f17.visible) {
      f1.form1_menus.para_tomo.checked = !f1.form1_menus.para_tomo.checked;
      f1.form1_menus.para_nomi.checked = !f1.form1_menus.para_tomo.checked;
    } else {
      f1.form1_menus.para_tomo.checked = false;
      f1.form1_menus.para_nomi.checked = true;
    }
    para_w_set(st);
    form17color(st);
    h_set(st);
    view::kakudai_Idou(st);
    // Keeps a corner of the window on the screen: at 1920 by 1080 left is at most 1720 and top at
    // most 880, tighter than the 950 that para_w_set allows.
    f17.left = std::min(f17.left, st.plat.screen.width - 200);
    f17.top = std::min(f17.top, st.plat.screen.height - 200);
    // Shown outright, because para_w_set may have declined to.
    f17.show();
    panel26_set(st);
    return;
  }
  // 3. Over a post-processing display the picture window is for the parameters.
  if (st.forms.form14.visible) f17.hide();
}

// The handlers hold the state by reference, so it must outlive every click that can reach them.
void attach_param_menus(State& st) {
  auto& f1 = st.forms;
  f1.form1_coords.Read_Para.on_click = [&st] { Read_ParaClick(st); };
  f1.form1_panels.read_para_QZ_Nomi.on_click = [&st] { read_para_QZ_NomiClick(st); };
  f1.form1_coords.Read_Para_And_QV.on_click = [&st] { Read_Para_And_QVClick(st); };
  f1.form1_menus.Read_para_4.on_click = [&st] { Read_para_4Click(st); };
  f1.form1_coords.Read_Qvovant_GUI.on_click = [&st] { Read_Qvovant_GUIClick(st); };
  f1.form1_coords.Read_para_Tolva.on_click = [&st] { Read_para_TolvaClick(st); };
  f1.form1_menus.para_tomo.on_click = [&st] { para_tomoClick(st); };
  f1.form1_menus.para_nomi.on_click = [&st] { para_nomiClick(st); };
  f1.form1_menus.para_nashi.on_click = [&st] { para_nashiClick(st); };
  f1.form1_params.k_set.on_click = [&st] { k_setClick(st); };
  f1.form1_view.Panel26.on_click = [&st] { Panel26Click(st); };
  // This handler and the next keep the two items exclusive. The choice is read in step 14 of
  // read_and_build, where qv_zentai gives kari_mode 0 and qv_kari gives 1; the emergency read
  // ignores it.
  f1.form1_panels.qv_kari.on_click = [&st] {
    st.forms.form1_panels.qv_kari.checked = true;
    st.forms.form1_panels.qv_zentai.checked = false;
  };
  f1.form1_panels.qv_zentai.on_click = [&st] {
    st.forms.form1_panels.qv_kari.checked = false;
    st.forms.form1_panels.qv_zentai.checked = true;
  };
}

}  // namespace ui
