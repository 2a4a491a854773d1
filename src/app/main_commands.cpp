/*
 * Runs the main window's commands: the information window, opening and trial-running a script, the
 * demonstration loop, the node information window, the script settings panel and a few output
 * items. Handlers take the shared State and work directly on its forms, so a command leaves its
 * result in control properties and run fields, not in a return value. attach_main_commands ties
 * the handlers to the controls and fills the settings slots through which other code reaches
 * window routines; a click does nothing here until it has run. Long-running commands talk through
 * stop_flag: opening a script or leaving during the demonstration sets it, and the demonstration
 * loop polls it.
 */
#include "app/main_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/help_wiring.h"
#include "app/main_layout.h"
#include "app/main_panels.h"
#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/message_box.h"
#include "core/heatx_tables.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/path_helpers.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "forms/TForm1.h"
#include "forms/TForm13.h"
#include "forms/TForm14.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "mesh/entity_list.h"
#include "mesh/face_numbers.h"
#include "mesh/filter_bar.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "post/deformed_shape.h"
#include "post/post_panel.h"
#include "post/step_select.h"
#include "post/value_dispatch.h"
#include "script/param_window.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "solver/solver_panel.h"
#include "ui/area_panel.h"
#include "ui/attribute_colour.h"
#include "ui/colour_dialog.h"
#include "ui/face_colours.h"
#include "ui/output_list.h"
#include "ui/param_file.h"
#include "ui/param_menus.h"
#include "ui/param_window.h"
#include "ui/prepost_panel.h"
#include "ui/save_commands.h"
#include "ui/script_window/script_window.h"
#include "ui/startup_slots.h"
#include "ui/surface_sets.h"
#include "ui/text_panel.h"
#include "view/nodes.h"

namespace app {

namespace {

// Reads the control's position at the moment of the call, so controls stacked with it must be
// placed from the top down.
int bottom(const gui::Control& c) { return c.top + c.height; }

// The version in fixed-point notation with `decimals` places, after rounding to 7 significant digits.
std::string version_text(double v, int decimals) {
  // Rounding happens twice: 2.34567849 first becomes 2.345678, then 2.34568 with 5 decimals. The
  // first pass drops digits that are only noise of the stored number.
  char sig[32];
  std::snprintf(sig, sizeof sig, "%.7g", v);
  char out[48];
  std::snprintf(out, sizeof out, "%.*f", decimals, std::strtod(sig, nullptr));
  return out;
}

// Any answer other than Yes counts as a refusal.
bool yes(State& st, const std::string& text) {
  return st.plat.dialogs.ask(text, "", platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The information window.

void V_info_show(State& st) {
  // Colours, shows and lays out the information window, then fills it in the chosen language. Most
  // positions derive from ones set a few lines earlier, so the order of the layout lines matters.
  // Callers that want a different height or hidden panels must change them after this returns,
  // because the height is set again here.
  auto& f = st.forms;
  auto& f1 = f.form1;
  auto& w = f.form13;
  const auto& a = st.app;
  const bool en = st.english_ui;
  // 1.
  if (f1.scrip_sets.checked) {
    // Edit6's background chosen here is copied to edit26 in step 11.
    w.Edit6.font.color = gui::rgb(0, 0, 125);
    w.Edit6.color = gui::rgb(210, 210, 255);
  }
  // 2.
  w.edit_ver.font.color = gui::rgb(150, 255, 100);
  w.sver_inf.font.color = gui::rgb(150, 255, 100);
  w.Panel3.bevel_outer = gui::bvRaised;
  w.Panel3.font.color = gui::clBlack;
  // 3.
  const int task = a.task_num_max == -2 ? 2 : 1;
  // 4.
  w.color = f.form7.color;
  w.show();
  // The slot may be empty, hence the test; attach_main_commands does not fill this one.
  if (st.settings.slots.haba_takasa) st.settings.slots.haba_takasa(st, 1);
  // 5.
  w.edit_task.set_text("Task=" + std::to_string(task));
  w.Edit25.font = w.Edit12.font;
  w.Edit25.height = w.Edit12.height;
  w.PC64_32.height = w.Vista_XP.height;
  w.PC64_32.top = w.Vista_XP.top;
  w.PC64_32.font = w.Vista_XP.font;
  for (gui::Edit* e : {&w.Edit15, &w.Edit16, &w.Edit17}) {
    e->font = w.Edit14.font;
    e->height = w.Edit14.height;
  }
  // Panel1 is placed before Edit_Save, whose top is taken from Panel1's lower edge.
  w.Panel1.top = bottom(w.Script_Path_E);
  w.Model_info_NE.top = w.Model_info_LINE.top;
  w.Model_info_NE.height = w.Model_info_LINE.height;
  w.Edit_Save.top = bottom(w.Panel1);
  w.edit_kaku.top = w.Edit_Save.top;
  if (en) {
    // 6.
    w.Label2.caption = "Tolvanrix for Parametric Finite Element Meshing";
    // The English dress blanks these three boxes and hides the model line; the rows below are then
    // packed 22 pixels apart.
    for (gui::Edit* e : {&w.QV_V2, &w.QV_V3, &w.Edit2}) e->set_text("");
    w.Model_info_LINE.visible = false;
    // Each line here uses the one before. With fname_out_1 at top 100, fname_out_2 goes to 122,
    // Data_path to 144 and Panel4 becomes 168 high. With Panel4 at top 10, Panel16 goes to 178,
    // and if that is 30 high, Panel1 gets a height of 212 so that it encloses Panel16 with 4
    // pixels to spare.
    w.fname_out_2.top = w.fname_out_1.top + 22;
    w.Edit15.top = w.Edit17.top = w.panel7.top = w.fname_out_2.top;
    w.Data_path.top = w.fname_out_2.top + 22;
    w.Panel4.height = w.Data_path.top + 24;
    w.Panel16.top = bottom(w.Panel4);
    w.Panel1.height = bottom(w.Panel16) + 4;
    w.edit4.set_text(" Ver.=" + version_text(a.prog_version, 5));
    w.Edit6.set_text(" Node Element Limitation=" + std::to_string(a.node_ele_max) +
                     "  Node Number Limitation=" + std::to_string(a.node_num_max));
  } else {
    // 7.
    w.Label2.caption = a.Qz_mode ? "  熱交換器　熱応力解析　＆ 可視化ソフト QZ_Ovant"
                                 : "カスタマイズ指向　モデリング ＆ 可視化ソフト Tolvanrix";
    w.edit4.set_text(" バージョン=" + version_text(a.prog_version, 6));
    // men_max may be negative and is shown without its sign, so -500 reads 500. The widening to 64
    // bits comes before the abs because the smallest 32-bit integer has no positive 32-bit
    // counterpart.
    w.Edit6.set_text("節点・要素=" + std::to_string(a.node_ele_max) + " 節点番号=" + std::to_string(a.node_num_max) +
                     " 表面=" + std::to_string(std::abs(std::int64_t(a.men_max))) + " デ-タ=" +
                     std::to_string(a.node_ele_dat) + " セット=" + std::to_string(a.node_ele_set) +
                     " 出力数=" + std::to_string(a.node_ele_out));
    // Edit2 is shown only in Qz_mode, and QV_V2 gives up its width for it: with QV_V3 at 300 and
    // Edit2 at 80, QV_V2 becomes 220. Otherwise QV_V2 is as wide as QV_V3.
    if (!a.Qz_mode) {
      w.QV_V2.color = w.QV_V3.color = gui::rgb(210, 250, 210);
      w.QV_V2.font.color = gui::rgb(50, 0, 50);
      w.Edit2.visible = false;
      w.QV_V2.width = w.QV_V3.width;
    } else {
      w.Edit2.visible = true;
      w.QV_V2.width = w.QV_V3.width - w.Edit2.width;
    }
  }
  // 8.
  w.client_h = w.Edit_Save.text().empty() ? bottom(w.Panel1) + 1 : bottom(w.Edit_Save);
  // 9.
  auto& bar = f1.StatusBar1.panels;
  // The status bar repeats the version text, so this has to follow the language branch that writes
  // edit4. A bar without panels is left alone.
  if (!bar.empty()) bar[0].text = w.edit4.text();
  // 10.
  const bool second = task == 2;
  // Task 2, chosen only when task_num_max is -2, gets its own set of panel colours; any other
  // value gets the first set.
  w.Panel2.color = second ? gui::rgb(10, 20, 40) : gui::rgb(40, 20, 10);
  w.Panel4.color = gui::rgb(0, 0, 0);
  w.Panel1.color = w.Panel16.color = second ? gui::rgb(50, 0, 0) : gui::rgb(10, 0, 40);
  w.Panel9.color = second ? gui::rgb(0, 40, 0) : gui::rgb(50, 0, 0);
  w.Panel3.color = second ? gui::rgb(255, 210, 205) : gui::rgb(190, 210, 255);
  for (gui::Panel* p : {&w.Panel11, &w.Vista_XP, &w.Panel13}) p->color = second ? gui::rgb(30, 10, 10) : gui::rgb(0, 30, 30);
  // 11.
  w.Data_path.color = gui::rgb(255, 255, 155);
  w.Total_Time.color = gui::rgb(255, 210, 210);
  w.Edit8.color = gui::rgb(210, 210, 255);
  w.fname_out_1.color = w.fname_out_2.color = gui::rgb(200, 255, 255);
  for (gui::Edit* e : {&w.Edit14, &w.Edit15, &w.Edit16}) e->color = gui::rgb(200, 255, 255);
  // While Edit15 is hidden, Edit17 takes the colour of Data_path instead, which must therefore be
  // set first.
  w.Edit17.color = w.Edit15.visible ? gui::rgb(200, 255, 255) : w.Data_path.color;
  w.edit26.color = w.Edit6.color;
  w.Model_info_LINE.color = w.Model_info_NE.color;
  for (gui::Label* l : {&w.Label1, &w.Label5}) l->font.color = gui::clWhite;
  w.stress_name.font.color = gui::clWhite;
  // 12.
  w.left = std::min(w.left, st.plat.screen.width - 200);
  // On a screen 1080 high, a top of 900 becomes 780, which leaves at least 300 pixels below the
  // window's top edge; left is held 200 pixels from the right in the same way. Smaller values,
  // negative ones included, stay as they are.
  w.top = std::min(w.top, st.plat.screen.height - 300);
}

void V_infoClick(State& st) {
  V_info_show(st);
  // The file name is appended directly, so work_folder has to end with its own separator.
  st.forms.form13.Edit24.set_text(st.app.work_folder + "START_A\\START_1.kzt");
}

// The short form of the information window. Panel4 and the height are changed after V_infoClick
// because V_info_show computes its own height and would overwrite the 234.
void Version_information_StartClick(State& st) {
  V_infoClick(st);
  st.forms.form13.Panel4.visible = false;
  st.forms.form13.client_h = 234;
}

// ---------------------------------------------------------------------------------------------
// Opening a script, quitting and the demonstration.

void ReadClick(State& st) {
  // Lets the user choose a script, makes it the current one in slot 1 and starts a trial run, or
  // only saves it when its name marks a backup. Every way out goes through finish, which unchecks
  // the menu item and, while startup_ok is still 0, also closes the main window.
  auto& f = st.forms;
  auto& f1 = f.form1;
  auto& f2 = f.form2;
  auto& rs = st.script.run;
  // finish captures this by reference and so sees its value at the moment of leaving: a backup
  // script was already saved in step 5 and is not saved a second time.
  bool backup = false;
  const auto finish = [&] {
    // 6. A start that did not complete ends with the opened script saved or not at all.
    if (f1.Read.checked && st.app.startup_ok == 0) {
      if (!backup) ui::save_rewrite(st);
      f.form1_window.close();
    }
    f1.Read.checked = false;
  };
  // 1. Not while a run is in progress or the display menu is locked.
  if (f1.Teisi.visible || !f1.hyouji.enabled) return finish();
  // 2.
  st.stop_flag = true;
  auto& dlg = f1.OpenDialog1;
  dlg.filter = "Tolva DATA files (*.kzt)|*.Kzt";
  dlg.filter_index = 1;
  // A macro_path that no longer exists is not handed over, and the dialog keeps the folder it had.
  if (platform::dir_exists(st.plat, rs.macro_path)) dlg.initial_dir = rs.macro_path;
  // Checked before the dialog opens, because finish looks at this mark: from here on, even a
  // cancel closes the main window when startup_ok is 0.
  f1.Read.checked = true;
  f2.close();
  if (!dlg.execute()) return finish();
  const std::string file = dlg.file_name;
  const std::string name = core::Aname(file);
  const std::string low = core::lower_ascii(name);
  // The opened script replaces the script text: unsaved typing is asked about first, as the
  // script window's own load asks, and No leaves everything as a cancel does.
  if (low != "prepos" && rs.macro_changed && !ui::discard_edits_for(st, file)) return finish();
  // 3.
  st.post.Qv_data_on = false;
  f.form14.close();
  f1.Panel26.visible = false;
  ui::gokan_ren_set(st, name);
  // Only slots 2 to 7 are emptied here. Slot 1 keeps its old entry until the name has passed step
  // 4, so a refused file does not replace it. The array needs at least 8 entries.
  for (std::size_t k = 2; k <= 7; ++k) rs.macro_file[k].clear();
  // 4.
  if (low == "prepos") {
    core::message_box(st, "Input File prepost is not acceptable", "Prepost ファイルは 仮実行の、対象外です");
    return finish();
  }
  // 5.
  ui::Renzoku_c(st, 1);
  // The path is recorded in three places, here, in read_script_name and in macro_file_now, and
  // macro_slot is set to 1 to match. Keep them in step when changing this.
  rs.macro_file[1] = file;
  st.heatx.Qv_data_file.clear();
  f2.read_script_name = file;
  rs.macro_file_now = file;
  rs.macro_changed = false;
  // The save commands of the script window share one permission, macro_save_ok.
  f2.Save2.enabled = f2.Save1.enabled = f2.SaveBtn.enabled = f2.macro_save_ok;
  ui::Edit_max_set(st);
  f2.macrok1.enabled = true;
  f2.macrok1.checked = true;
  f2.macro1.checked = true;
  rs.macro_slot = 1;
  rs.macro_path = core::define_macro_path(file);
  // The flag raised in step 2 has to be lowered before the run starts. Returns before this line
  // leave it raised.
  st.stop_flag = false;
  if (f1.StatusBar1.panels.size() > 2) f1.StatusBar1.panels[2].text = "スクリプト " + name;
  rs.kari_mode = 1;
  // A test for a prefix in the lower-cased name: \"Backup_3\" passes, \"mybackup\" does not.
  backup = low.rfind("backup", 0) == 0;
  if (backup)
    ui::save_rewrite(st);
  else
    Kari_jikkou(st);
  // Reached after the save or the trial run; if startup_ok is still 0 then, the main window
  // closes.
  finish();
}

// During the demonstration the first use only ends the demonstration; the window closes on the
// next one. The loop notices stop_flag before it starts its next slot.
void Exit1Click(State& st) {
  auto& demo = st.forms.form1.Script_Demo;
  if (demo.checked) {
    st.stop_flag = true;
    demo.checked = false;
    return;
  }
  st.forms.form1_window.close();
}

// Runs the scripts of the start-up slots in turn, over and over, until a stop, the end of the
// program or a round in which no slot had a file. The stop control is widened from 45 to 65 for
// this time, and both exits hide it and restore the 45.
void script_demo_all(State& st) {
  auto& teisi = st.forms.form1.Teisi;
  st.stop_flag = false;
  teisi.width = 65;
  for (;;) {
    bool ran = false;
    for (int i = 1; i <= ui::kStartupSlots; ++i) {
      // Tested before every slot, also before empty ones, so a stop takes effect between two
      // scripts and the remaining slots of the round are skipped.
      if (st.stop_flag || st.gui.terminated) {
        teisi.visible = false;
        teisi.width = 45;
        return;
      }
      // Slots count from 1, and one whose file does not exist is passed over without a message or
      // a wait.
      if (!platform::file_exists(st.plat, st.slots.kidou_file[std::size_t(i)])) continue;
      ran = true;
      ui::kidou_jikkou_j(st, i);
      if (teisi.left == 1) teisi.visible = true;
      core::WaitTime_2(st, 2.0);
    }
    // Without a registered slot the loop would only spin: it ends as a stop does, and says why
    // nothing ran.
    if (!ran) {
      teisi.visible = false;
      teisi.width = 45;
      core::message_box(st, "NOTE  Script_Demo: no start-up slot holds a script file.",
                        "注意　Script_Demo：スクリプトファイルのある起動スロットがありません。");
      return;
    }
  }
}

// The check mark stays on for as long as the loop runs, and Exit1Click relies on it to tell a
// running demonstration from an idle window. The call returns only when the demonstration has
// ended.
void Script_DemoClick(State& st) {
  auto& demo = st.forms.form1.Script_Demo;
  demo.checked = true;
  script_demo_all(st);
  demo.checked = false;
}

// ---------------------------------------------------------------------------------------------
// Menu commands of the display and settings menus.

namespace {

// White or black, whichever stands out more from the colour `ground`.
gui::Color readable_on(gui::Color ground) {
  // Red sits in the lowest byte, then green, then blue. The weights add up to 1000, so the limit
  // of 128000 stands for a brightness of 128 out of 255. rgb(0, 65, 100) gives 49555 and gets
  // white; rgb(200, 255, 200) gives 232285 and gets black.
  const int r = ground & 0xFF, g = ground >> 8 & 0xFF, b = ground >> 16 & 0xFF;
  return 299 * r + 587 * g + 114 * b < 128000 ? gui::clWhite : gui::clBlack;
}

}  // namespace

// Shows and fills the node information window. It does nothing without nodes or while ComboBox_1
// of form4 is disabled.
void jyouhou_hClick(State& st) {
  auto& f = st.forms;
  auto& w = f.form6;
  if (st.model.node_count < 1 || !f.form4.ComboBox_1.enabled) return;
  // 1.
  for (gui::Panel* p : {&w.panel_keikokun, &w.Panel13, &w.pnode}) p->color = gui::rgb(200, 230, 255);
  w.Panel26.color = gui::rgb(200, 255, 200);
  w.Panel10.color = gui::rgb(255, 205, 205);
  w.teisi.color = gui::rgb(255, 200, 200);
  w.show();
  // 2.
  auto& f1 = f.form1;
  // With either surface button held down, the window is filled through push_surface instead of the
  // list, and the filter bar's colour is not copied here.
  if (f1.surface_blue.bevel_outer == gui::bvLowered || f1.surface_red.bevel_outer == gui::bvLowered) {
    ui::push_surface(st, 100);
  } else {
    mesh::jyouhou_list(st);
    w.color = f.form4.color;
  }
  // 3.
  mesh::Form6_reset(st);
  f1.jyouhou_h.checked = true;
  // 4.
  const int k = f1.ComboBox4.item_index;
  w.label2.color = w.label1.color = core::RColor_P(k);
  w.Panel11.color = core::RColor_P2(k);
  w.Panel5.color = gui::rgb(0, 65, 100);
  w.Panel6.color = w.Panel7.color = w.Panel5.color;
  w.label2.font.color = w.label1.font.color = gui::clWhite;
  // The labels stand on the window's colour, which follows the filter bar's (light in some
  // schemes): white on a dark window, black on a light one, so that they stay readable.
  const gui::Color on_window = readable_on(w.color);
  // label1 and label2 are left out because they have backgrounds of their own from the scheme and
  // were set to white above. The choice depends on w.color, so it must come after step 2.
  for (gui::Label* l : {&w.Label4, &w.Label7, &w.Label8, &w.Label9, &w.Label10, &w.Label11, &w.Label12, &w.Label13, &w.Label14,
                        &w.Label15, &w.Label16})
    l->font.color = on_window;
  // 5.
  const std::string& pk = w.pk.caption;
  // The Japanese word must match exactly, the English one in any mix of cases, such as \"RESULT\".
  if (pk == "解" || core::lower_ascii(pk) == "result") w.post_koumoku_combo.set_text(pk);
  mesh::num_max_set(st);
}

// Opens the script settings panel after a confirmation. It stops early while a script is being
// edited or when the panel is already open.
void scrip_setsClick(State& st) {
  auto& f1 = st.forms.form1;
  // 1.
  if (f1.macro_h2.checked) {
    core::message_box(st, "スクリプト編集中なので、設定できません。編集を終えて下さい。",
                      "スクリプト編集中なので、設定できません。編集を終えて下さい。");
    return;
  }
  // 2.
  if (f1.e_panel.visible) return;
  // 3.
  f1.BitBtn8.visible = false;
  if (!yes(st, st.english_ui ? "Set Initializing OK ?" : "初期設定を行います、よいですか？。　")) return;
  // 4.
  ui::List_renzoku_show(st, false);
  // 5.
  auto& p = f1.e_panel;
  // The button keeps 8 pixels from the right edge and the memo ends one pixel past the button.
  // With a panel width of 600, a button width of 80 and the memo at left 8, the button goes to 512
  // and the memo becomes 585 wide. The button must be placed first.
  f1.Button5.left = p.width - f1.Button5.width - 8;
  f1.Memo_macro_2.width = f1.Button5.left + f1.Button5.width - f1.Memo_macro_2.left + 1;
  f1.Memo_macro_2.height = p.height - f1.StatusBar4.height - 32;
  p.top = f1.Capa_set_panel.visible ? bottom(f1.Capa_set_panel) + 4 : bottom(f1.mesh_h) + 10;
  auto& win = st.forms.form1_window;
  // The window only grows: a panel at top 100 with height 400 asks for 560, and a window already
  // 700 high stays at 700.
  win.client_h = std::max(win.client_h, p.top + p.height + 60);
  p.visible = true;
  // 6.
  const int size = st.forms.form2.memo_macro.font.size;
  f1.Memo_macro_2.font.size = size - 1;
  ui::Read_s_set(st);
  f1.Memo_macro_2.font.size = size;
  // 7.
  f1.BitBtn3.enabled = true;
  f1.BitBtn8.visible = false;
}

namespace {
// Keeps the two menu items exclusive, reduces disp_mode to its last digit and then redraws; the
// view call comes last so that it meets the new settings.
void four_node_choice(State& st, bool shells) {
  auto& f1 = st.forms.form1;
  f1.Shell_4.checked = shells;
  f1.solid_4.checked = !shells;
  // The remainder keeps the sign: -11 becomes -1, 12 becomes 2.
  st.mesh.sel.disp_mode %= 10;
  view::Byouga_nmaru(st);
}
}  // namespace

void Shell_4Click(State& st) { four_node_choice(st, true); }
void solid_4Click(State& st) { four_node_choice(st, false); }

// Opens a_panel and sets up the solver panel beside it. auto_mode is switched on before
// solve_panel_set and off after the placement, so a return added between the two calls would leave
// it on.
void s_setClick(State& st) {
  auto& f1 = st.forms.form1;
  if (f1.Set_Whole_Style.visible) {
    f1.Set_Whole_Style.visible = false;
    core::WaitTime(st, 1.0);
  }
  f1.a_panel.visible = true;
  // The button gives way when the panel comes within 10 pixels of it: with the panel's lower edge
  // at 300, a button at top 305 is hidden and one at 310 stays.
  if (f1.BitBtn_KHYOUJI_1.top < bottom(f1.a_panel) + 10) f1.BitBtn_KHYOUJI_1.visible = false;
  solver::auto_mode(st, true);
  solve_panel_set(st);
  // Visibility is read again after solve_panel_set. With Macro_Panel at left 4 and a panel 300
  // wide, the result is 310; with the panel hidden it is 120.
  f1.Set_Whole_Style.left = f1.a_panel.visible ? f1.Macro_Panel.left + f1.a_panel.width + 6 : 120;
  solver::auto_mode(st, false);
  f1.VTK_PANEL.visible = false;
}

// ---------------------------------------------------------------------------------------------
// Output and file menu items.

void out_kinkyuuClick(State& st) {
  // Writes the parameters under a temporary name in the work folder, after asking. It needs
  // Read_Para visible and enabled and an ending of at least 4 characters.
  auto& f1 = st.forms.form1;
  const std::string& ending = st.script.param_window.para_file_ext[0];
  // 1.
  if (!f1.Read_Para.visible || !f1.Read_Para.enabled || ending.size() < 4) return;
  // 2.
  const std::string name = st.app.work_folder + "temp" + st.solver.data_ext;
  // Swaps the last four characters for the parameter ending, so data_ext is expected to be a dot
  // and three letters: temp.abc with the ending .xyz gives temp.xyz. This name serves only the
  // question; save_file_name receives the unswapped one.
  const std::string target = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + ending;
  // 3.
  if (!yes(st, st.english_ui ? "Write Parameter to the " + target + "　OK？" : target + " に書込みます　良いですか？")) return;
  // 4.
  st.app.save_file_name[1] = name;
  // A file that cannot be written is reported by the writer, with its name.
  ui::Write_combo_jyousuu(st, 1);
}

void Read_TvxClick(State& st) {
  auto& dlg = st.forms.form1.OpenDialog1;
  dlg.filter = "Tolvanrix Input files (*.tvx)|*.Tvx";
  dlg.filter_index = 1;
  dlg.execute();
}

void p_paramClick(State& st) {
  auto& pic = st.forms.form14;
  // A hidden window is left hidden; this command does not open it.
  if (!pic.visible) return;
  // Showing a shown window raises it above the others.
  pic.hide();
  pic.show();
}

// ---------------------------------------------------------------------------------------------

void attach_main_commands(State& st) {
  // Connects everything once the forms exist. The click handlers hold st by reference, so the
  // State must outlive the controls they are attached to.
  auto& f = st.forms;
  auto& f1 = f.form1;
  f1.V_info.on_click = [&st] { V_infoClick(st); };
  f1.Version_information_Start.on_click = [&st] { Version_information_StartClick(st); };
  // Calls V_info_show directly, so unlike the main window's V_info it does not rewrite Edit24.
  f.form2.Versioninfo.on_click = [&st] { V_info_show(st); };
  f1.Read.on_click = [&st] { ReadClick(st); };
  f1.Exit1.on_click = [&st] { Exit1Click(st); };
  f1.Script_Demo.on_click = [&st] { Script_DemoClick(st); };
  f1.jyouhou_h.on_click = [&st] { jyouhou_hClick(st); };
  f1.scrip_sets.on_click = [&st] { scrip_setsClick(st); };
  f1.Shell_4.on_click = [&st] { Shell_4Click(st); };
  f1.solid_4.on_click = [&st] { solid_4Click(st); };
  f1.s_set.on_click = [&st] { s_setClick(st); };
  f1.out_kinkyuu.on_click = [&st] { out_kinkyuuClick(st); };
  f1.Read_Tvx.on_click = [&st] { Read_TvxClick(st); };
  f1.p_param.on_click = [&st] { p_paramClick(st); };
  ui::attach_surface_sets(st);
  f1.Shell_4.caption = "4節点=シェル";
  f1.solid_4.caption = "4節点=ソリッド";
  f1.gokan_set.caption = " 起動時 互換レベル 設定";
  // A text that is already there is kept; the three captions above are overwritten regardless.
  if (f1.SHELL_SOLID.caption.empty()) f1.SHELL_SOLID.caption = "4節点要素のソリッド化";
  // The starting choice is shells. The marks are set directly, without four_node_choice, so
  // disp_mode is not touched and nothing is redrawn at this point.
  f1.Shell_4.checked = true;
  f1.solid_4.checked = false;

  // The routines of other windows that the settings reading and the colour repaint call.
  auto& sl = st.settings.slots;
  // Slots share one signature, a State and a 32-bit integer. Routines that need no number ignore
  // it, and those that take a yes or no treat any value other than 0 as yes. The lambdas capture
  // nothing and work on the State passed at the call.
  sl.size_set_17 = [](State& s, std::int32_t) { ui::size_set(s); };
  sl.panel26_set = [](State& s, std::int32_t) { ui::panel26_set(s); };
  sl.form17color = [](State& s, std::int32_t) { ui::form17color(s); };
  sl.h_set_17 = [](State& s, std::int32_t) { ui::h_set(s); };
  // The parameter window's current cell; the argument is added to the column (100 starts the
  // value edit of a main-window box).
  sl.edit_click_17 = [](State& s, std::int32_t add) {
    // The cell is read at the time of the call. With the current column 2, an argument of 0 edits
    // column 2 and an argument of 100 passes 102; the row is unchanged.
    const auto& g = s.forms.form17.StringGrid2;
    ui::edit_click(s, g.row, g.col + add);
  };
  sl.all_font_panel_set = [](State& s, std::int32_t) { ui::all_font_panel_set(s); };
  sl.face_no_set = [](State& s, std::int32_t) { mesh::face_no_set(s); };
  sl.rireki_up = [](State& s, std::int32_t) { ui::rireki_up(s); };
  sl.push_surface = [](State& s, std::int32_t btyp) { ui::push_surface(s, btyp); };
  sl.mesh_set_up = [](State& s, std::int32_t) { ui::mesh_set_up(s); };
  sl.color_button_bevel = [](State& s, std::int32_t j) { ui::color_button_bevel(s, j); };
  sl.taiseki_on = [](State& s, std::int32_t on) { ui::taiseki_on(s, on != 0); };
  sl.bunpu_on = [](State& s, std::int32_t on) { post::bunpu_on(s, on != 0); };
  sl.Iterb_reset = [](State& s, std::int32_t) { post::Iterb_reset(s); };
  sl.Henkei_nb = [](State& s, std::int32_t hen) { post::Henkei_nb(s, hen != 0); };
  sl.n_atai_set = [](State& s, std::int32_t jj) { post::n_atai_set(s, jj); };
  sl.Pro_button_low = [](State& s, std::int32_t lower) { ui::Pro_button_low(s, lower != 0); };
  sl.ipanel_push = [](State& s, std::int32_t) { ui::ipanel_push(s); };
  sl.edit_box_place_length = [](State& s, std::int32_t) { edit_box_place_length(s); };
  sl.button_ena = [](State& s, std::int32_t on) { ui::button_ena(s, on != 0); };
  sl.mouse_set_idou = [](State& s, std::int32_t) { ui::mouse_set_idou(s); };
  sl.F2_Resize = [](State& s, std::int32_t nup) { script::F2_Resize(s, nup); };
  sl.form2color = [](State& s, std::int32_t) { ui::form2color(s); };
  // Gives window k (the colour dialog 3, the parameter window 17, else the script window) the
  // closing colour of the scheme.
  sl.Close_color = [](State& s, std::int32_t k) {
    // Any k other than 3 and 17 colours the script window, so there is no value that leaves all
    // three alone.
    const gui::Color c = ui::Close_color(s);
    if (k == 3)
      s.forms.form3.color = c;
    else if (k == 17)
      s.forms.form17.color = c;
    else
      s.forms.form2.color = c;
  };
}

}  // namespace app
