#include "app/main_window.h"
#include "app/help_wiring.h"
#include "ui/text_panel.h"

#include "app/main_buttons.h"
#include "app/main_captions.h"
#include "app/main_commands.h"
#include "app/main_layout.h"
#include "app/main_menus.h"
#include "app/main_panels.h"
#include "ui/area_panel.h"
#include "ui/attribute_colour.h"
#include "ui/join_panel.h"
#include "ui/menu_choices.h"
#include "ui/axis_dialog.h"
#include "ui/info_picture.h"
#include "ui/main_mouse.h"
#include "ui/view_commands.h"
#include "ui/view_control.h"
#include "ui/slot_mark.h"
#include "ui/startup_panel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/capacity.h"
#include "app/info_window.h"
#include "app/settings_file.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "mesh/entity_list.h"
#include "mesh/filter_bar.h"
#include "mesh/set_buttons.h"
#include "platform/platform.h"
#include "view/zoom.h"
#include "solver/batch_slots.h"
#include "solver/solver_checks.h"
#include "solver/solver_panel.h"
#include "app/work_folders.h"
#include "post/batch_result.h"
#include "post/post_panel.h"
#include "post/result_load.h"
#include "post/result_open.h"
#include "post/temperature_sensors.h"
#include "script/busy_state.h"
#include "ui/design_data_open.h"
#include "ui/param_apply.h"
#include "ui/param_window.h"
#include "ui/prepost_panel.h"
#include "ui/priority_monitor.h"
#include "ui/startup_panel.h"
#include "ui/param_compare.h"
#include "ui/param_menus.h"
#include "ui/output_list.h"
#include "ui/script_window/script_window.h"
#include "ui/save_commands.h"
#include "ui/startup_slots.h"
#include "core/app_state.h"
#include "core/settings_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "script/script_state.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm11.h"
#include "ui/read_menu.h"
#include "ui/settings_positional.h"
#include "ui/window_dock.h"

namespace app {

namespace {

bool all_digits_or_minus(const std::string& s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

}  // namespace

void FormCreate(State& st) {
  core::AppState& a = st.app;
  auto& f = st.forms;
  main_form_texts(st);
  // 1.
  a.bit64 = bit64_check(st);
  st.stop_flag = false;
  f.form1_sets.Combo_NE.enabled = false;
  f.form1_sets.NodeElem_setp.visible = false;
  st.model.node_count = -1;
  // 2.
  f.form1_sets.d_cal.enabled = true;
  st.model.layer_cur = 0;
  st.model.layer_end = 1;
  a.startup_ok = 1;
  a.version_label = "  15J";
  a.prog_version = 1.43063;
  // 6. Capacity of the build.
  set_default_capacity(st);
  f.form1_sets.d_cal.items.assign({"01-Core", "02-Core", "04-Core", "06-Core", "08-Core", "10-Core", "12-Core"});
  f.form1_sets.d_cal.item_index = a.bit64 ? 1 : 0;
  f.form1_sets.d_cal.set_text(f.form1_sets.d_cal.items[std::size_t(f.form1_sets.d_cal.item_index)]);
  // 7-8. Japanese until the settings file says otherwise.
  st.english_ui = false;
  f.form1_read.menu_komma.caption = "'";
  tolva_init(st);
  // 9. The face capacity is kept negative.
  f.form1_sets.osens.visible = false;
  f.form1_sets.Dread_2.visible = false;
  a.men_max = 4 * a.node_ele_max;
  f.form1_sets.yusen.visible = false;
  f.form1_sets.yusen.enabled = false;
  f.form1_sets.Edit49.set_text("15");
  if (std::abs(a.men_max) > a.node_ele_max) a.men_max = -std::abs(a.men_max);
  // 10. Another instance running?
  if (std::abs(a.task_num_max) == 1) start_macro_1(st);
  if (std::abs(a.task_num_max) == 2) start_macro_2(st);
  // 11. The picture shows nodes, and the thermal-stress deck values start at a water pressure of
  // 20 and an initial temperature of 0 (a positional settings file gives its own).
  f.form1_sets.SHELL_SOLID.visible = false;
  st.mesh.sel.disp_mode = 1;
  st.output_plan.title.stress_pressure = 20.0;
  st.output_plan.title.stress_ldcase_value = 0;
  // 12. Names of the positional settings files.
  init_file_set(st);
  st.stop_flag = false;
  st.model.elem_count = 0;
  // 13. Tool bar by language.
  if (st.english_ui) {
    f.form1_sets.ToolBar1.height = 25;
    f.form1_toprow.BitBtn1.height = f.form1_toprow.BitBtn2.height = 21;
    f.form1_para.Version_information_Start.caption = "Version information";
  } else {
    f.form1_sets.ToolBar1.height = 24;
    f.form1_toprow.BitBtn1.height = f.form1_toprow.BitBtn2.height = 20;
  }
  // 14. The panels of the first two tool rows: the allocation's progress caption level with the
  // coordinate boxes and as high as the build buttons, the mode panels on one line under them.
  auto& v = f.form1_view;
  for (gui::Panel* p : {&f.form1_solver.batch_Panel_n, &f.form1_solver.batch_Panel_n2}) {
    p->left = 4;
    p->top = 3;
  }
  v.Panel26.left = 1;
  v.Panel26.top = f.form1_coords.Edit1.top;
  v.Panel26.height = f.form1_build.Button4.height;
  f.form1_modes.i_Panel.top = 29;
  for (gui::Panel* p : {&f.form1_modes.elf_panel, &f.form1_modes.Iro_panel, &f.form1_choices.face_p, &v.kyoyou_panel})
    p->top = f.form1_modes.i_Panel.top;
  for (gui::Panel* p : {&v.mesh_h, &f.form1_sets.NodeElem_setp, &f.form1_choices.men_setp}) p->top = f.form1_choices.face_p.top;
  // 15-17. No parameter window mode chosen, no post parameter item before a result, the batch
  // labels named and the thermal-stress choices off until a heat run is set up.
  for (gui::MenuItem* m : {&f.form1_menus.para_nashi, &f.form1_menus.para_tomo, &f.form1_menus.para_nomi}) m->checked = false;
  f.form1_coords.p_param.enabled = false;
  f.form1_solver.batch_label_2.caption = "バッチ編集ファイル";
  f.form1_solver.Batch_label_Y2.caption = "バッチファイル";
  for (gui::RadioButton* r : {&f.form1_solver.radio_Stress, &f.form1_solver.Radio_netu_nomi, &f.form1_solver.save_ondo_radio,
                              &f.form1_solver.Delete_ondo_radio})
    r->enabled = false;
  // 16. Japanese captions of the top menus (English ones come with the main window's layout).
  f.form1_panels.Exit1.caption = "　Tolvanrix 終了";
  f.form1_menus.File1.caption = "データ入力　";
  f.form1_read.Output.caption = "データ出力　";
  f.form1_view.hyouji.caption = "View/View登録　 ";
  f.form1_menus.settei.caption = "設定/スクリプト登録　";
  f.form1_read.hyouji_k.caption = "表示項目 ";
  f.form1_read.Version_info.caption = "HELP/例題　";
  Eng_set(st);
  // 19. The view scale before the first fit.
  st.script.settings.kakudai_scale = 10.0;
  // 21.
  f.form1_menus.read_nisa_nas.visible = true;
  // 22. Keep the window on the screen.
  f.form1_window.top = std::min(st.plat.screen.height / 2, f.form1_window.top);
  f.form1_window.left = std::min(st.plat.screen.width / 2, f.form1_window.left);
  // 24.
  f.form1_params.qv_vn.color = gui::rgb(255, 200, 200);
}

void caption_set(State& st) {
  core::AppState& a = st.app;
  auto& fs = st.forms;
  const std::string& v = a.version_label;
  const std::string task2 = a.task_num_max == -2 ? "  Task-2" : "";
  if (st.english_ui) {
    fs.form1_window.caption = "Tolvanrix " + v;
    fs.form2.caption = "Tolvanrix  Script ";
    fs.form4.caption = "Node and Elements Select " + v + task2;
    // The second task keeps its Task-2 title, by which a third start finds both tasks.
    if (fs.form7.caption.find("Task-2") == std::string::npos) set_view_caption(st, "Set View");
    fs.form11.caption = "Post Panel";
    fs.form3.caption = "Color Panel";
  } else {
    // The heat-exchanger edition carries its own product name in the Japanese titles.
    const std::string product = a.Qz_mode ? "QZ-Ovant" : "Tolvanrix";
    fs.form1_window.caption = product + "    プリ処理" + v;
    fs.form1_panels.Exit1.caption = "  " + product + " 終了";
    fs.form2.caption = product + "  スクリプト";
    fs.form4.caption = "要素・節点選択　表示" + task2;
  }
}

void Edit49Change(State& st) {
  auto& f = st.forms;
  // 1. Only while the design settings are open and their Set button is up.
  if (!f.form1_toprow.Macro_Panel.visible || !f.form1_sets.Set_Whole_Style.visible || f.form1_panels.Panel35.bevel_outer != gui::bvRaised) return;
  // 2. Two digits beginning with 1 or 2, or a minus sign and two more digits or minus signs.
  const std::string& t = f.form1_sets.Edit49.text();
  int v = 0;
  if (t.size() == 2 && (t[0] == '1' || t[0] == '2') && t[1] >= '0' && t[1] <= '9') {
    v = std::atoi(t.c_str());
  } else if (t.size() == 3 && t[0] == '-' && all_digits_or_minus(t)) {
    if (t[1] < '0' || t[1] > '9' || t[2] < '0' || t[2] > '9') return;
    v = std::atoi(t.c_str());
  } else {
    return;
  }
  // 3. Heights 13..21 apply.
  if (std::abs(v) < 13 || std::abs(v) > 21) return;
  st.app.Etaka = v;
  // The start-script panel drawn again at the new button height.
  auto& panel = f.form1_toprow.Macro_Panel;
  panel.caption = " ";
  ui::Emac_reset(st);
  ui::Macro_panel_size_set(st);
  panel.caption.clear();
}

void attach_main_window(State& st) {
  auto& f = st.forms;
  attach_capacity_panel(st);
  ui::attach_startup_slots(st);
  ui::attach_settings_file(st);
  st.settings.slots.haba_takasa = [](State& s, std::int32_t yokox) { app::haba_takasa(s, yokox != 0); };
  st.settings.slots.vista_check = [](State& s, std::int32_t) { app::vista_check(s); };
  ui::attach_save_commands(st);
  ui::attach_param_apply(st);
  ui::attach_param_window(st);
  ui::attach_param_compare(st);
  ui::attach_param_menus(st);
  ui::attach_join_panel(st);
  ui::attach_output_list(st);
  ui::attach_prepost_panel(st);
  ui::attach_priority_monitor(st);
  ui::attach_startup_panel(st);
  ui::attach_script_window(st);
  mesh::attach_set_buttons(st);
  solver::attach_batch_panel(st);
  solver::attach_solver_checks(st);
  solver::attach_solver_panel(st, &ui::Wsetfile_F2);
  mesh::FormCreate_4(st);
  mesh::FormCreate_6(st);
  view::attach_view_controls(st);
  ui::attach_view_commands(st);
  ui::attach_view_control(st);
  ui::attach_attribute_colour(st);
  ui::attach_axis_dialog(st);
  ui::attach_info_picture(st);
  f.form1_sets.Edit49.on_change = [&st] { Edit49Change(st); };
  f.form1_menus.Dread.on_click = [&st] { post::DreadClick(st); };
  f.form1_coords.QvOvant1.on_click = [&st] { ui::Read_qv_Ovant(st); };
  f.form1_sets.Dread_2.on_click = [&st] { post::Dread_2Click(st); };
  f.form1_view.ReadWhole.on_click = [&st] { post::ReadWholeClick(st); };
  f.form1_view.ReadOneByeOne.on_click = [&st] { post::ReadOneByeOneClick(st); };
  f.form1_busy.Teisi.on_click = [&st] { script::TeisiClick(st); };
  f.form1_sets.osens.on_click = [&st] { post::osensClick(st); };
  for (gui::Panel* p : {&f.form1_view.kinkyuu_panel_R1, &f.form1_view.kinkyuu_panel_L1, &f.form1_view.kinkyuu_panel_ST})
    p->on_click = [&st] { ui::kinkyuu_panel_R1Click(st); };
  post::attach_post_panel(st);
  // A double click on a slot row's size or time box loads the row's result.
  for (int k = 1; k <= 8; ++k) {
    const auto load = [&st, k](int j) {
      if (post::Dread_k(st, k, j)) solver::touroku_font_color_set(st, j == 4 ? k + 200 : k + 300);
    };
    f.form1_solver.slot_size_boxes[k]->on_dbl_click = [load] { load(2); };
    f.form1_solver.slot_time_boxes[k]->on_dbl_click = [load] { load(2); };
    f.form1_solver.slot_stage2_size_boxes[k]->on_dbl_click = [load] { load(4); };
    f.form1_solver.slot_stage2_time_boxes[k]->on_dbl_click = [load] { load(4); };
  }
  ui::attach_import_menu(st);
  ui::attach_text_panel(st);
  ui::attach_menu_choices(st);
  f.form1_window.on_close_query = [&st](bool& can_close) { FormClose(st, can_close); };
  f.form1_window.on_close = [&st] { st.gui.terminate(); };
  attach_main_layout(st);
  main_menu_tree(st);
  script_menu_tree(st);
  ui::attach_area_panel(st);
  attach_main_panels(st);
  attach_help_window(st);
  attach_main_commands(st);
  attach_main_buttons(st);
  ui::attach_main_mouse(st, [&st] { edit_box_place_length(st); });
  ui::attach_window_dock(st);
}

}  // namespace app
