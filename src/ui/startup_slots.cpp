#include "ui/startup_slots.h"

#include "ui/startup_panel.h"
#include "ui/prepost_panel.h"
#include "ui/script_window/script_window.h"

#include "forms/THELP.h"
#include "ui/settings_positional.h"

#include <algorithm>
#include <string>

#include "core/path_helpers.h"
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
#include "ui/param_apply.h"
#include "ui/param_window.h"
#include "ui/command_line.h"
#include "ui/priority_monitor.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm2.h"
#include "forms/TForm6.h"
#include "forms/TForm13.h"
#include "forms/TForm16.h"
#include "forms/TForm17.h"

namespace ui {

namespace {

static_assert(sizeof(TForm1::slot_buttons) / sizeof(gui::Panel*) == kStartupSlots + 1,
              "the main window declares a button for every start-up slot");

gui::MenuItem& register_item(State& st, int n) { return *st.forms.form1.slot_register_items[std::clamp(n, 1, kStartupSlots)]; }

gui::MenuItem& unregister_item(State& st, int n) {
  return *st.forms.form1.slot_unregister_items[std::clamp(n, 1, kStartupSlots)];
}

// Presses the button of the slot that runs and raises the others.
void press_slot_button(State& st, int j) {
  for (int n = 1; n <= kStartupSlots; ++n) {
    gui::Panel& b = slot_button(st, n);
    b.bevel_outer = n == j ? gui::bvLowered : gui::bvRaised;
    if (n == j) b.bevel_width = 1;
  }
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
  if (c.color == gui::clWhite) select(0);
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

void kidou_jikkou_j(State& st, int j) {
  auto& fs = st.forms;
  auto& f1 = fs.form1;
  auto& f2 = fs.form2;
  auto& info = fs.form13;
  auto& run = st.script.run;
  StartupSlots& slots = st.slots;
  if (j < 1 || j > kStartupSlots) return;
  // A calculation job may still run while the stop button shows.
  if (f1.Teisi.visible) {
    st.plat.dialogs.message(st.english_ui ? "Please Push Stop Button. Before Processing Script."
                                          : "計算ジョブ実行中の可能性があります　停止ボタンを押して下さい");
    info.Label6.color = gui::clWhite;
    return;
  }
  // 1. The node-number lookup forgets the old model.
  const std::int32_t top = std::min<std::int32_t>(script::Nodemax(st), std::int32_t(st.model.node_num_to_idx.size()) - 1);
  for (std::int32_t n = 1; n <= top; ++n) st.model.node_num_to_idx[std::size_t(n)] = 0;
  // 5-8. Script window and information window back to their idle look.
  f2.quit_1kt.color = gui::clWhite;
  f1.jyouhou_h.checked = false;
  fs.form6.hide();
  info.Edit_Save.set_text("");
  info.client_h = info.Panel1.top + info.Panel1.height + 1;
  info.Label6.color = gui::rgb(255, 255, 0);
  // A start-up run until its end: the parameter-change test answers 1 to its start-up forms.
  st.script.values.startup_run_flag = true;
  // 10-13.
  f1.taiseki_panel.item_index = 0;
  f1.p_param.enabled = false;
  f1.para_combo.visible = false;
  for (gui::Edit* e : {&f1.Edit1, &f1.Edit2, &f1.Edit3, &f1.Edit4, &f1.Edit5, &f1.Edit6, &f1.Edit7, &f1.Edit8,
                       &f1.Edit9, &f1.Edit10})
    e->visible = false;
  f2.Sakusei_Start.caption = "*";
  f2.quit_1kt.set_text("0");
  f2.quit_2kt.set_text("1");
  // 14.
  info.Script_Num.set_text(std::to_string(j));
  // 17. Menus and panels of an idle main window.
  for (gui::MenuItem* m : {&f1.settei, &f1.hyouji_k, &f1.hyouji, &f1.Output, &f1.File1, &f1.Version_info, &f1.RfOvant,
                           &f1.Read_Para})
    m->enabled = true;
  f1.B_shokyo.visible = true;
  f1.button7.visible = true;
  f1.B_Start.visible = true;
  f1.smooz.visible = false;
  // 18. Slot j is the current start-up slot.
  slots.kidou_step_tbl[0][0] = j;
  // 19-22.
  f2.Edit_Tikan.font.color = gui::clBlack;
  f1.idou_combo.font.color = gui::clBlack;
  info.Para_Edit_E.color = gui::clWhite;
  fs.form17.Edit11.visible = false;
  fs.form17.Edit12.color = gui::clWhite;
  fs.form17.Edit13.color = gui::clWhite;
  fs.form17.StringGridk.color = gui::clWhite;
  f1.kpanel.visible = false;
  f1.Batch_Panel2.visible = false;
  f1.batch_inf.visible = false;
  f1.k_set.checked = false;
  // 25. Single mode.
  Renzoku_c(st, 1);
  // 26. The join panel's placement buttons released.
  f1.migi.bevel_outer = f1.hida.bevel_outer = gui::bvRaised;
  heatx::migi_hida_color(st);
  // 27-29. The script of the slot.
  f1.RfOvant.caption = "QV-Ovantデータ読込";
  // 28. A priority run takes the found script in place of the slot's own, copies it and waits.
  std::string script = slots.kidou_file[j];
  if (f1.yusen_panel.visible) {
    const auto& f16 = st.forms.form16;
    script.clear();
    if (priority_script_found(st)) {
      script = f16.Edit31.text();
      if (platform::file_exists(st.plat, script)) {
        if (!yusen_hozon(st, script)) script.clear();
        core::WaitTime(st, -1.0);
      }
    }
  }
  gokan_ren_set(st, script);
  const bool exists = !script.empty() && platform::file_exists(st.plat, script);
  // 30.
  if (exists) {
    const std::string prefix = f1.width > 880 ? (st.english_ui ? "Script   " : "起動スクリプト ") : " ";
    f1.StatusBar1.panels[2].text = prefix + core::Aname(script);
  }
  // 31. The continuous-run script of the slot.
  unregister_script_window_slots(st);
  const std::string& sub = slots.kidou_sub_file[j][1];
  if (!sub.empty() && platform::file_exists(st.plat, sub)) {
    f2.macro2.checked = true;
    run.macro_file[2] = sub;
    if (core::lower_ascii(core::Aname(sub)).rfind("prepost", 0) == 0) {
      script::Kirikae_macro(st, 2);
      f1.renzoku.visible = true;
      fs.form17.renzoku.visible = true;
    }
  } else {
    run.macro_file[2].clear();
  }

  if (exists) {
    // 33. The slot's scale values come into use.
    for (int r = 1; r <= 5; ++r) slots.kidou_step_tbl[r][0] = slots.kidou_step_tbl[r][j];
    // 34.
    panel_init_comp(st);
    press_slot_button(st, j);
    Macro_panel_size_set(st);
    // 35.
    st.stop_flag = false;
    run.hozon_flag[0] = false;
    run.macro_file[1] = script;
    run.macro_file_now = script;
    run.macro_slot = 1;
    // 36.
    script::statusbar3_top_set(st);
    // 37. A slot run from the panel is a provisional build; the command line builds fully.
    const bool full = f1.yusen_panel.visible || f1.Script_Demo.checked || st.app.command_line();
    run.kari_mode = full ? 0 : 1;
    run.macro_changed = false;
    // 39.
    script::Macro_jikkou_0(st);
    // 40. The run summary, the parameter entries and the parameter window's grids.
    script::show_info_scrip(st);
    Combo_set(st);
    st.forms.form17.StringGrid1.enabled = st.forms.form17.StringGrid2.enabled = true;
    h_set(st);
    f1.Output_1.enabled = false;
    f1.RfOvant.caption = "QV-Ovantデータ読込";
    // 41.
    if (priority_script_found(st)) priority_after_run(st);
    // 42.
    set_post_button_form18_all(st, script);
  }
  // 43.
  script::statusbar3_end_set(st);
  Macro_panel_size_set(st);
  // 44.
  info.Label6.color = gui::clWhite;
  st.script.values.startup_run_flag = false;
}

void kidou_jikkou(State& st) {
  auto& f1 = st.forms.form1;
  if (f1.B_teisi.visible) return;
  const int slot = pressed_slot(st);
  if (st.app.startup_ok != 1 || !slot_registered(st, slot)) return;
  // A priority script in hand is consumed (deleted) by its run; one that vanished before the run
  // or could not be copied ran nothing, and no model is saved for it.
  const std::string priority = priority_script_found(st) ? st.forms.form16.Edit31.text() : std::string();
  const bool in_hand = !priority.empty() && platform::file_exists(st.plat, priority);
  kidou_jikkou_j(st, slot);
  const bool priority_ran = in_hand && !platform::file_exists(st.plat, priority);
  // 3. A priority run saves the model it built.
  if (!st.stop_flag && f1.yusen_panel.visible && priority_ran) {
    f1.Edit32.visible = st.forms.form16.Edit33.visible = true;
    save_priority_model(st);
  }
  // 4. A command-line run saves its data and closes.
  if (!st.stop_flag && !st.app.args[1].empty()) {
    save_for_command_line(st);
    if (!st.gui.terminated && f1.close()) st.gui.terminate();
  }
}

void attach_startup_slots(State& st) {
  for (int n = 1; n <= kStartupSlots; ++n) {
    slot_button(st, n).on_click = [&st, n] { kidou_jikkou_j(st, n); };
    register_item(st, n).on_click = [&st, n] { kidou_touroku(st, n); };
    unregister_item(st, n).on_click = [&st, n] { k_sakujyo(st, n); };
  }
  Tvx_pane_text_set(st);
}

}  // namespace ui
