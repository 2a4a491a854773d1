#include "ui/startup_slots.h"

#include "ui/startup_panel.h"
#include "ui/prepost_panel.h"
#include "ui/slot_mark.h"
#include "ui/param_apply.h"
#include "ui/param_compare.h"
#include "ui/param_state.h"
#include "ui/param_sweep.h"
#include "ui/param_window.h"
#include "ui/view_commands.h"
#include "ui/script_window/script_window.h"

#include "forms/THELP.h"
#include "ui/settings_positional.h"

#include <algorithm>
#include <string>

#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/quiet_check.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "gui/widgets.h"
#include "heatx/join_store.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/messages.h"
#include "script/queries.h"
#include "script/busy_state.h"
#include "script/run_driver.h"
#include "script/run_summary.h"
#include "ui/command_line.h"
#include "ui/priority_monitor.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm2.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm16.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"

namespace ui {

namespace {

static_assert(sizeof(TForm1::slot_buttons) / sizeof(gui::Panel*) == kStartupSlots + 1,
              "the main window declares a button for every start-up slot");

gui::MenuItem& register_item(State& st, int n) { return *st.forms.form1.slot_register_items[std::clamp(n, 1, kStartupSlots)]; }

gui::MenuItem& unregister_item(State& st, int n) {
  return *st.forms.form1.slot_unregister_items[std::clamp(n, 1, kStartupSlots)];
}

// The script window forgets its registered scripts.
void unregister_script_window_slots(State& st) {
  Sakujyo_macro_all(st);
  for (std::string& s : st.script.run.macro_file) s.clear();
}

// Runs with the panel in its full layout and a painted button: yellow while a dialog about the
// slot is open; the compact layout follows the slots afterwards.
template <class F>
void with_yellow_button(State& st, int n, F&& body) {
  Macro_panel_size_set_full(st);
  gui::Panel& b = slot_button(st, n);
  const gui::Color keep = b.color;
  b.color = gui::rgb(255, 255, 0);
  body();
  b.color = keep;
  Macro_panel_size_set(st);
}

}  // namespace

gui::Panel& slot_button(State& st, int n) {
  return *st.forms.form1.slot_buttons[std::clamp(n, 1, kStartupSlots)];
}

bool slot_registered(const State& st, int n) {
  if (n < 1 || n > kStartupSlots) return false;
  const std::string& f = st.slots.kidou_file[n];
  return !f.empty() && platform::file_exists(st.plat, f);
}

int pressed_slot(State& st) {
  for (int n = kStartupSlots; n >= 1; --n)
    if (slot_button(st, n).bevel_outer == gui::bvLowered) return n;
  return 1;
}

void Tvx_pane_text_set(State& st) {
  for (int k = 1; k <= kStartupSlots; ++k) {
    const bool registered = slot_registered(st, k);
    unregister_item(st, k).enabled = registered;
    slot_button(st, k).caption = registered ? core::Aname(st.slots.kidou_file[k]) : std::string();
  }
}

void gokan_ren_set(State& st, const std::string& buf) {
  auto& c = st.forms.form1.gokan_c;
  auto select = [&c](int i) {
    c.item_index = i;
    c.set_text(std::to_string(i));
  };
  if (core::Aname(buf).compare(0, 6, "連鋳ノ") == 0) {
    select(0);
    return;
  }
  select(1);
  if (c.color == gui::clWhite || st.app.Qz_mode) select(0);
}

void kidou_touroku(State& st, int j) {
  if (j < 1 || j > kStartupSlots) return;
  auto& f = st.forms.form1;
  with_yellow_button(st, j, [&] {
    f.OpenDialog1.default_ext = "kzt";
    f.OpenDialog1.filter = "Kzt|*.kzt";
    if (!f.OpenDialog1.execute()) return;
    const std::string path = f.OpenDialog1.file_name;
    if (j >= 2) {
      st.slots.kidou_file[j] = path;
      st.slots.setting_changed = true;
      return;
    }
    // Slot 1 takes effect at the next start: the settings are saved and the program ends.
    if (st.app.start_panel_mode < 1) return;
    const std::string name = core::Aname(path);
    const auto answer = st.plat.dialogs.ask(st.english_ui ? "Set the script " + name + " OK ? "
                                                          : "起動スクリプト " + name + " を登録します。よろしいですか",
                                            "", platform::Buttons::YesNo, platform::Answer::No);
    if (answer != platform::Answer::Yes) return;
    st.forms.help.hide();
    const std::string before = st.slots.kidou_file[1];
    st.slots.kidou_file[1] = path;
    st.plat.dialogs.message(st.english_ui ? "Finish Tolvanrix  Now " : "アプリケーションを、一旦、終了致します。");
    const auto ok = st.app.startup_ok;
    st.app.startup_ok = 0;
    st.slots.setting_changed = true;
    // A save that could not be written keeps the program running with the old registration, so
    // that nothing is lost (the failure has been said).
    if (!Wsetfile_F2(st)) {
      st.slots.kidou_file[1] = before;
      st.app.startup_ok = ok;
      return;
    }
    f.close();
  });
  Tvx_pane_text_set(st);
  // The main window follows the panel's new size.
  if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
}

void k_sakujyo(State& st, int k) {
  if (k < 1 || k > kStartupSlots) return;
  with_yellow_button(st, k, [&] {
    const std::string name = core::Aname(st.slots.kidou_file[k]);
    const auto answer = st.plat.dialogs.ask(
        st.english_ui ? "Remove script " + name + " OK? " : "起動スクリプト " + name + " を登録解除します。よろしいですか", "",
        platform::Buttons::YesNo, platform::Answer::No);
    if (answer != platform::Answer::Yes) return;
    st.slots.kidou_file[k].clear();
    if (st.english_ui) {
      st.slots.kidou_sub_file[k][1].clear();
      st.slots.kidou_sub_file[k][2].clear();
    }
    Tvx_pane_text_set(st);
    st.slots.setting_changed = true;
  });
}

namespace {

// ---- The steps of the slot run, each where its controls are; kidou_jikkou_j lists their order.

// 1. The node-number lookup forgets the old model.
void forget_node_numbers(State& st) {
  const std::int32_t top = std::min<std::int32_t>(script::Nodemax(st), std::int32_t(st.model.node_num_to_idx.size()) - 1);
  for (std::int32_t n = 1; n <= top; ++n) st.model.node_num_to_idx[std::size_t(n)] = 0;
}

// 2-4. The post caption goes; the PrePost panel and the compatibility combo are made ready.
void reset_caption_and_prepost(State& st) {
  if (st.forms.form11.visible) {
    const std::string& v = st.app.version_label;
    const std::string product = st.app.Qz_mode ? "QZ-Ovant" : "Tolvanrix";
    st.forms.form1_window.caption = st.english_ui ? "Tolvanrix " + v : product + "    プリ処理" + v;
  }
  panel_init_comp(st);
  post_set(st, -1);
  st.forms.form1.gokan_c.color = gui::rgb(255, 255, 195);
}

// 5-8. Script, parameter and information windows back to their idle look.
void reset_windows(State& st) {
  auto& fs = st.forms;
  auto& info = fs.form13;
  fs.form2.quit_1kt.color = gui::clWhite;
  reset_history(st, true);
  fs.form1.jyouhou_h.checked = false;
  fs.form6.hide();
  info.Edit_Save.set_text("");
  info.client_h = info.Panel1.top + info.Panel1.height + 1;
  info.Label6.color = gui::rgb(255, 255, 0);
}

// 9-14. The data file, the area combo, the parameter boxes, the quit counts, the slot number.
void reset_run_controls(State& st, int j) {
  auto& f1 = st.forms.form1;
  auto& f2 = st.forms.form2;
  st.post.data_file.clear();
  f1.taiseki_panel.item_index = 0;
  f1.p_param.enabled = false;
  f1.para_combo.visible = false;
  for (gui::Edit* e : {&f1.Edit1, &f1.Edit2, &f1.Edit3, &f1.Edit4, &f1.Edit5, &f1.Edit6, &f1.Edit7, &f1.Edit8,
                       &f1.Edit9, &f1.Edit10})
    e->visible = false;
  f2.Sakusei_Start.caption = "*";
  for (auto [combo, item] : {std::pair{&f2.quit_1kt, 0}, std::pair{&f2.quit_2kt, 1}}) {
    combo->item_index = item;
    combo->set_text(std::to_string(item));
  }
  st.forms.form13.Script_Num.set_text(std::to_string(j));
}

// 17. Menus and panels of an idle main window.
void enable_idle_menus(State& st) {
  auto& f1 = st.forms.form1;
  for (gui::MenuItem* m : {&f1.settei, &f1.hyouji_k, &f1.hyouji, &f1.Output, &f1.File1, &f1.Version_info, &f1.RfOvant,
                           &f1.Read_Para})
    m->enabled = true;
  f1.B_shokyo.visible = true;
  f1.button7.visible = true;
  f1.B_Start.visible = true;
  f1.smooz.visible = false;
}

// 19-22. Move step, design data and join controls, parameter boxes, batch panels.
void reset_design_and_batch_panels(State& st) {
  auto& fs = st.forms;
  auto& f1 = fs.form1;
  fs.form2.Edit_Tikan.font.color = gui::clBlack;
  f1.idou_combo.font.color = gui::clBlack;
  Kpanel_Set(st);
  st.post.Qv_data_on = false;
  f1.CheckBox1.enabled = true;
  core::untick_quietly(f1.CheckBox1);
  f1.qv_time.font.color = gui::clBlack;
  f1.fname_torikomi.caption.clear();
  fs.form13.Para_Edit_E.color = gui::clWhite;
  fs.form17.Edit11.visible = false;
  fs.form17.Edit12.color = gui::clWhite;
  fs.form17.Edit13.color = gui::clWhite;
  fs.form17.StringGridk.color = gui::clWhite;
  f1.kpanel.visible = false;
  f1.Batch_Panel2.visible = false;
  f1.batch_inf.visible = st.app.Qz_mode && f1.batch_inf.visible;
  f1.batch_inf.bevel_outer = gui::bvRaised;
  f1.batch_inf.color = f1.B_shokyo.color;
  f1.k_set.checked = false;
}

// 23-24. The PrePost item combos and the sweep settings are emptied.
void clear_prepost_items_and_sweep(State& st) {
  auto& f18 = st.forms.form18;
  for (int k = 1; k <= 15; ++k) {
    f18.choice_item_1[k]->items.clear();
    f18.choice_item_1[k]->set_text("");
  }
  auto& repeat = st.param.para_repeat_set;
  for (int r = 1; r <= 100; ++r)
    for (int c = 1; c <= 7; ++c)
      for (int kind = 3; kind <= 5; ++kind)
        for (int p = 1; p <= 5; ++p) repeat[std::size_t(r)][std::size_t(c)][std::size_t(kind)][std::size_t(p)] = 0;
  if (st.script.names.para_change_num < 1) return;
  auto& f17 = st.forms.form17;
  for (gui::StringGrid* g : {&f17.StringGrid3, &f17.StringGrid4, &f17.StringGrid5})
    for (int c = 0; c <= 6 && c < g->col_count(); ++c)
      for (int r = 0; r <= 99 && r < g->row_count(); ++r) g->set_cell(c, r, "");
}

// Whether step 28 will find a script to run: the slot's file, or a found priority script.
bool script_will_be_found(const State& st, int j) {
  if (!st.forms.form1.yusen_panel.visible) return slot_registered(st, j);
  return priority_script_found(st) && platform::file_exists(st.plat, st.forms.form16.Edit31.text());
}

// 28. The script of the run: the slot's, or a found priority script (copied and shown first).
std::string script_of_run(State& st, int j) {
  std::string script = st.slots.kidou_file[j];
  if (!st.forms.form1.yusen_panel.visible) return script;
  script.clear();
  if (priority_script_found(st)) {
    script = st.forms.form16.Edit31.text();
    if (platform::file_exists(st.plat, script)) {
      if (!yusen_hozon(st, script)) script.clear();
      core::WaitTime(st, -1.0);
    }
  }
  return script;
}

// 30. The script's name on the status bar.
void show_script_name(State& st, const std::string& script) {
  auto& f1 = st.forms.form1;
  const std::string prefix = f1.width > 880 ? (st.english_ui ? "Script   " : "起動スクリプト ") : " ";
  f1.StatusBar1.panels[2].text = prefix + core::Aname(script);
}

// 31. The script window keeps only the slot's continuous-run script; a companion script there is
// shown unless show is false (a start that runs nothing over unsaved typing).
void restore_continuous_script(State& st, int j, bool show) {
  auto& fs = st.forms;
  auto& run = st.script.run;
  unregister_script_window_slots(st);
  const std::string& sub = st.slots.kidou_sub_file[j][1];
  if (sub.empty() || !platform::file_exists(st.plat, sub)) {
    run.macro_file[2].clear();
    return;
  }
  fs.form2.macro2.checked = true;
  run.macro_file[2] = sub;
  if (core::lower_ascii(core::Aname(sub)).rfind("prepost", 0) == 0) {
    if (show) script::Kirikae_macro(st, 2);
    fs.form1.renzoku.visible = true;
    fs.form17.renzoku.visible = true;
  }
}

// 32. The heat-exchanger edition's water-pressure setting falls back when CalculiX cannot
// serve it.
void check_water_pressure(State& st) {
  if (!st.app.Qz_mode) return;
  auto& set = st.settings;
  const auto& f1 = st.forms.form1;
  if (set.sui_atu_value == 8.2 &&
      (core::lower_ascii(f1.C_Spooles.text()).rfind("no", 0) == 0 || f1.E_Spooles.text().size() <= 10))
    set.sui_atu_value = 8.1;
  if (set.settings_reals[4] != set.sui_atu_value) set.settings_reals[4] = set.sui_atu_value;
}

// 33-39. The script runs with the slot's scale values, its button pressed.
void run_slot_script(State& st, int j, const std::string& script) {
  auto& f1 = st.forms.form1;
  auto& run = st.script.run;
  StartupSlots& slots = st.slots;
  for (int r = 1; r <= 5; ++r) slots.kidou_step_tbl[r][0] = slots.kidou_step_tbl[r][j];
  panel_init_comp(st);
  kidou_set_j(st, j);
  Macro_panel_size_set(st);
  st.stop_flag = false;
  run.hozon_flag[0] = false;
  run.macro_file[1] = script;
  run.macro_file_now = script;
  run.macro_slot = 1;
  script::statusbar3_top_set(st);
  // A slot run from the panel is a provisional build; the command line builds fully.
  const bool full = f1.yusen_panel.visible || f1.Script_Demo.checked || st.app.command_line();
  run.kari_mode = full ? 0 : 1;
  run.macro_changed = false;
  script::Macro_jikkou_0(st);
}

// 40-42. After the run: parameter combos and grids, the basic values, the PrePost buttons.
void after_slot_script(State& st, const std::string& script) {
  auto& f1 = st.forms.form1;
  auto& f17 = st.forms.form17;
  script::show_info_scrip(st);
  Combo_set(st);
  f17.StringGrid1.enabled = true;
  f17.StringGrid2.enabled = true;
  h_set(st);
  f1.Output_1.enabled = false;
  f1.RfOvant.caption = "QV-Ovantデータ読込";
  if (priority_script_found(st)) priority_after_run(st);
  kihon_set_0(st);
  set_post_button_form18_all(st, script);
}

// The priority panel in the middle of the main window.
void centre_priority_panel(State& st) {
  auto& f1 = st.forms.form1;
  auto& p = f1.yusen_panel;
  const auto& e33 = st.forms.form16.Edit33;
  p.width = e33.left + e33.width + f1.yusen_panel_2.left;
  p.left = st.forms.form1_window.client_w / 2 - p.width / 2;
  p.top = st.forms.form1_window.client_h / 2 - p.height / 2 - 30;
}

}  // namespace

void kidou_jikkou_j(State& st, int j) {
  auto& info = st.forms.form13;
  if (j < 1 || j > kStartupSlots) return;
  // A calculation job may still run while the stop button shows.
  if (st.forms.form1.Teisi.visible) {
    st.plat.dialogs.message(st.english_ui ? "Please Push Stop Button. Before Processing Script."
                                          : "計算ジョブ実行中の可能性があります　停止ボタンを押して下さい");
    info.Label6.color = gui::clWhite;
    return;
  }
  // A start-up run until its end: the parameter-change test answers 1 to its start-up forms.
  st.script.values.startup_run_flag = true;
  // Resets, on every run.
  forget_node_numbers(st);                   // 1
  reset_caption_and_prepost(st);             // 2-4
  reset_windows(st);                         // 5-8
  reset_run_controls(st, j);                 // 9-14 (12: the build button's mark)
  set_kidou_caption(st, j);                  // 15
  sansho_clear(st);                          // 16
  enable_idle_menus(st);                     // 17
  st.slots.kidou_step_tbl[0][0] = j;         // 18
  reset_design_and_batch_panels(st);         // 19-22
  clear_prepost_items_and_sweep(st);         // 23-24
  // 25. A start that will find no script keeps the script window's unsaved typing: the mode is
  // set without showing slot 1's file in its place.
  Renzoku_c(st, 1, !st.script.run.macro_changed || script_will_be_found(st, j));
  st.forms.form1.migi.bevel_outer = st.forms.form1.hida.bevel_outer = gui::bvRaised;
  heatx::migi_hida_color(st);                // 26
  // The script of the run.
  st.forms.form1.RfOvant.caption = "QV-Ovantデータ読込";  // 27
  const std::string script = script_of_run(st, j);       // 28
  gokan_ren_set(st, script);                 // 29
  const bool exists = !script.empty() && platform::file_exists(st.plat, script);
  if (exists) show_script_name(st, script);  // 30
  restore_continuous_script(st, j, exists || !st.script.run.macro_changed);  // 31
  check_water_pressure(st);                  // 32
  // The run, when the script exists.
  if (exists) {
    run_slot_script(st, j, script);          // 33-39
    after_slot_script(st, script);           // 40-42
  }
  // The close of every run that passed the guard.
  script::statusbar3_end_set(st);            // 43
  Macro_panel_size_set(st);
  info.Label6.color = gui::clWhite;          // 44
  st.script.values.startup_run_flag = false;
}

namespace {

// Steps 1.3 to 4 of the run after start: the pressed slot's run, then the save of a priority or
// command-line run.
void run_pressed_slot(State& st) {
  auto& f1 = st.forms.form1;
  const int slot = pressed_slot(st);
  if (st.app.startup_ok != 1 || !slot_registered(st, slot)) return;
  // A priority script in hand is consumed (deleted) by its run; one that vanished before the run
  // or could not be copied ran nothing, and no model is saved for it.
  const std::string priority = priority_script_found(st) ? st.forms.form16.Edit31.text() : std::string();
  const bool in_hand = !priority.empty() && platform::file_exists(st.plat, priority);
  kidou_jikkou_j(st, slot);
  const bool priority_ran = in_hand && !platform::file_exists(st.plat, priority);
  // 2. The main window laid out, the parameter combos set.
  if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
  Combo_set(st);
  // 3. A priority run saves the model it built.
  if (!st.stop_flag && f1.yusen_panel.visible && priority_ran) {
    centre_priority_panel(st);
    f1.Edit32.visible = st.forms.form16.Edit33.visible = true;
    save_priority_model(st);
  }
  // 4. A command-line run saves its data and closes.
  if (!st.stop_flag && !st.app.args[1].empty()) {
    centre_priority_panel(st);
    f1.Edit32.visible = st.forms.form16.Edit33.visible = true;
    save_for_command_line(st);
    if (!st.gui.terminated && f1.close()) st.gui.terminate();
  }
}

}  // namespace

void kidou_jikkou(State& st) {
  auto& f1 = st.forms.form1;
  if (!f1.B_teisi.visible) {
    centre_priority_panel(st);  // 1.1
    run_pressed_slot(st);       // 1.2-4
  }
  // 5. The heat-exchanger edition shows its thermal-stress information.
  if (st.app.Qz_mode && !st.gui.terminated) {
    f1.batch_inf.visible = true;
    f1.batch_inf.caption = "熱応力情報";
  }
}

void attach_startup_slots(State& st) {
  for (int n = 1; n <= kStartupSlots; ++n) {
    slot_button(st, n).on_click = [&st, n] {
      // The slot's script is read over the script window's text: unsaved typing is asked about
      // first (a start refused, or one that finds no script, keeps it anyway).
      if (!st.forms.form1.Teisi.visible && script_will_be_found(st, n) && !script::run_may_discard_typing(st)) return;
      kidou_jikkou_j(st, n);
    };
    register_item(st, n).on_click = [&st, n] { kidou_touroku(st, n); };
    unregister_item(st, n).on_click = [&st, n] { k_sakujyo(st, n); };
  }
  Tvx_pane_text_set(st);
}

}  // namespace ui
