#include "app/main_buttons.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/main_layout.h"
#include "app/main_panels.h"
#include "app/size_settings.h"
#include "core/app_state.h"
#include "core/message_box.h"
#include "core/number_format.h"
#include "core/command_handlers.h"
#include "core/post_state.h"
#include "core/settings_state.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1.h"
#include "forms/TForm11.h"
#include "forms/TForm14.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm8.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "help/help_window.h"
#include "mesh/filter_bar.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "output/standard_tvx.h"
#include "post/frd_reader.h"
#include "script/command_picker.h"
#include "script/item_checks.h"
#include "script/script_state.h"
#include "script/script_window_support.h"
#include "solver/batch_slots.h"
#include "ui/attribute_colour.h"
#include "ui/colour_scheme_apply.h"
#include "ui/face_colours.h"
#include "ui/param_window.h"
#include "ui/prepost_panel.h"
#include "ui/script_window/script_window.h"
#include "ui/startup_panel.h"
#include "ui/startup_slots.h"
#include "ui/view_commands.h"
#include "view/back_buffer.h"
#include "view/image_copy.h"
#include "view/picture_state.h"
#include "view/nodes.h"

namespace app {

namespace {

gui::Edit* value_edit(State& st, int c) {
  auto& f1 = st.forms.form1;
  gui::Edit* const edits[11] = {nullptr,     &f1.Edit1, &f1.Edit2, &f1.Edit3, &f1.Edit4, &f1.Edit5,
                                &f1.Edit6, &f1.Edit7, &f1.Edit8, &f1.Edit9, &f1.Edit10};
  return c >= 1 && c <= 10 ? edits[c] : nullptr;
}

// The filter bar is shown: the constraint button pressed, the view control window docked to its
// left, the view-moving buttons shown, the command lists in the interface language.
void mesh_bar_shown(State& st) {
  auto& f = st.forms;
  view::kousoku_on(st, true);
  auto& f4 = f.form4;
  auto& f7 = f.form7;
  f7.left = std::max(f4.left - f7.width, -8);
  f7.top = f4.top;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.form1.BitBtn_migi, &f.form1.BitBtn_hida, &f.form1.BitBtn_ueue,
                                                              &f.form1.BitBtn_sita, &f.form1.BitBtn_chuo, &f.form1.BitBtn1,
                                                              &f.form1.BitBtn2})
    c->visible = true;
  if (st.english_ui) script::Combo_replace(st);
  help::listbox2_make(st);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The size settings panel and the choices that forward to what applies them.

void Panel35Click(State& st) {
  auto& f1 = st.forms.form1;
  auto& b = f1.Panel35;
  // 1.
  ui::h_set(st);
  Edit20_21_Check(st);
  // 2. Pressed while the settings apply.
  b.color = gui::rgb(0, 0, 55);
  b.font.color = gui::clWhite;
  b.bevel_outer = gui::bvLowered;
  st.gui.process_messages();
  core::WaitTime_2(st, 0.1);
  // 3.
  Panel_56_set(st);
  f1.Dread.visible = f1.y_solve.visible = true;
  ui::color_set(st);
  // 4. The last checked slot-count item; none checked keeps the four slots of the form.
  int n = 4;
  for (int k = 0; k < 6; ++k)
    if (f1.slot_count_items[k]->checked) n = k + 1;
  // 5.
  f1.Edit49.set_text(std::to_string(f1.e_mac_1.height));
  // 6.
  haba_Size_c_kept(st);
  mesh::Panel_set(st, n);
  ui::Macro_panel_size_set(st);
  ui::Bsize_set(st, -1);
  ui::panel_init_temp(st);
  ui::form18_idou(st);
  // 7.
  edit_box_place_length(st);
  ui::Pro_button_low(st, false);
  ui::elf_panel_color_set(st);
  ui::mesh_set_up(st);
  // 8.
  core::WaitTime_2(st, 0.7);
  auto& f18 = st.forms.form18;
  if (f18.visible && f18.post_form_typ >= 3) {
    ui::post_set(st, f18.post_form_typ);
    ui::Bsize_set(st, 0);
  }
  // 9.
  b.bevel_outer = gui::bvRaised;
  b.font.color = gui::clBlack;
  b.color = gui::rgb(205, 220, 255);
}

void e_zokusei_matClick(State& st) {
  const std::int32_t k = ui::define_kpr(st);
  if (k != st.script.run.attr_combo_range0 || k == 1) ui::Pro_button_low(st, false);
}

void solid_checkClick(State& st) {
  st.forms.form1.mesh_but.bevel_outer = gui::bvRaised;
  ui::color_set(st);
}

void gokan_setClick(State& st) {
  auto& f1 = st.forms.form1;
  if (f1.a_panel.visible) {
    f1.a_panel.visible = false;
    core::WaitTime(st, 1.0);
  }
  // The panel's choices leave the arrangement mode in which a click drags them.
  f1.Set_Whole_Style_drag_auto = false;
  button_panel_set(st);
}

void StatusBar1Click(State& st) { ui::s_set(st, st.forms.form1.spanel_1.checked ? 3 : 1); }

// ---------------------------------------------------------------------------------------------
// The parameter entry's boxes.

void EditcClick(State& st, int c) {
  gui::Edit* e = value_edit(st, c);
  if (!e) return;
  auto& grid = st.forms.form17.StringGrid2;
  grid.col = c - 1;
  if (e->color == gui::clWhite) ui::edit_click(st, grid.row, grid.col + 100);
}

void EditkClick(State& st) {
  auto& box = st.forms.form1.Editk;
  if (!script::Floatcheck(box.text())) return;
  st.mesh.sel.sel_tolerance = std::strtod(box.text().c_str(), nullptr);
  box.color = core::RColor(225, 245, 255);
}

void para_text_to_search(State& st, const std::string& text) {
  auto& f2 = st.forms.form2;
  if (f2.visible) f2.kensaku_combo_2.set_text(text.substr(0, 12));
}

void para_jyouhouClick(State& st) {
  auto& bar = st.forms.form1.StatusBar3.panels;
  if (bar.size() > 1) bar[1].text = "** " + st.forms.form1.para_jyouhou.caption + " **";
}

// ---------------------------------------------------------------------------------------------
// The CalculiX copy-wait box and the manual end detection.

void bch_waitClick(State& st) {
  const std::string& t = st.forms.form1.bch_wait.text();
  if (t.rfind("*", 0) != 0) return;
  const std::string drive = st.app.work_folder.substr(0, 2);
  if (platform::file_exists(st.plat, drive + "\\tolvatemp\\ccx_2.8p2_MT\\ccx_2.8_MT.exe")) return;
  core::message_box_unless_command_line(st, "完全　PowerShell のみ利用時は、ccx_2.8p2_MT フォルダーを　" + drive +
                                                "\\Tolvatemp" + "　設置願います　シングルコアになります");
}

void shudouClick(State& st) {
  auto& f1 = st.forms.form1;
  auto& b = f1.shudou;
  const bool on = b.bevel_outer != gui::bvLowered && f1.bch_wait.text().rfind("*", 0) == 0;
  b.bevel_outer = on ? gui::bvLowered : gui::bvRaised;
  b.color = on ? core::RColor(100, 0, 0) : f1.batch_Panel_n.color;
  b.font.color = on ? core::RColor(255, 255, 220) : core::RColor(155, 105, 105);
}

// ---------------------------------------------------------------------------------------------

void ComboBox4Click(State& st) {
  const int k = st.forms.form1.ComboBox4.item_index;
  st.settings.color_tbl[0] = k;
  st.forms.form3.color_ListBox.item_index = k;
  st.slots.setting_changed = true;
  ui::c_set(st);
}

void Panel26MouseMove(State& st) {
  const auto& f = st.forms;
  if (f.form3.visible || !f.form4.visible || !f.form7.visible) return;
  if (f.form1.Panel26.bevel_outer != gui::bvLowered) return;
  const bool post = f.form11.visible && f.form4.e_scale.font.color != gui::rgb(255, 0, 0);
  // Showing a shown window raises it above the others.
  if (post) {
    if (f.form14.visible) st.forms.form14.show();
  } else if (f.form1.para_combo.items.count() > 0 && f.form17.visible) {
    st.forms.form17.show();
  }
}

void Pick_buttonClick(State& st) {
  const std::int32_t k = script::pick_check(st);
  auto& combo = st.forms.form2.script_combo;
  if (k < 0 || k >= combo.items.count()) return;
  combo.item_index = k;
  combo.set_text(combo.items[k]);
  script::script_comboClick(st);
}

void attach_main_buttons(State& st) {
  auto& f1 = st.forms.form1;
  f1.Panel35.on_click = [&st] { Panel35Click(st); };
  f1.combo_sentaku_num.on_click = [&st] { mesh::Panel_set(st, st.forms.form1.combo_sentaku_num.item_index + 1); };
  f1.Panel_UP.on_click = [&st] { mesh::Panel_setmp(st, 1); };
  f1.Panel_DN.on_click = [&st] { mesh::Panel_setmp(st, -1); };
  f1.e_zokusei_mat.on_click = [&st] { e_zokusei_matClick(st); };
  f1.set_min_max_f4.on_click = f1.Combo_elemNode.on_click = [&st] { edit_box_place_length(st); };
  f1.solid_check.on_click = [&st] { solid_checkClick(st); };
  f1.gokan_set.on_click = [&st] { gokan_setClick(st); };
  f1.StatusBar1.on_click = [&st] { StatusBar1Click(st); };
  for (int c = 1; c <= 10; ++c) value_edit(st, c)->on_click = [&st, c] { EditcClick(st, c); };
  f1.Editk.on_click = [&st] { EditkClick(st); };
  f1.para_edit.on_dbl_click = [&st] { para_text_to_search(st, st.forms.form1.para_edit.text()); };
  f1.para_jyouhou.on_click = [&st] { para_jyouhouClick(st); };
  f1.para_jyouhou.on_dbl_click = [&st] { para_text_to_search(st, st.forms.form1.para_jyouhou.caption); };
  f1.bch_wait.on_click = [&st] { bch_waitClick(st); };
  f1.shudou.on_click = [&st] { shudouClick(st); };
  f1.Cal_Mar_Nei_Iter_read.on_click = [&st] { post::read_all_step_cal(st); };
  f1.ComboBox4.on_click = [&st] { ComboBox4Click(st); };
  f1.Panel26.on_mouse_move = [&st](unsigned, int, int) { Panel26MouseMove(st); };
  // The batch slots' tick boxes: the run reads the tick; the heat-exchanger edition may show the
  // thermal-stress panel.
  for (int k = 1; k <= 8; ++k)
    f1.slot_ticks[k]->on_click = [&st] {
      if (st.app.Qz_mode) solver::batch_panel2_visible(st);
    };
  f1.out_tvx_1.on_click = [&st] { output::out_tvx_1Click(st); };
  f1.out_tvx_2.on_click = [&st] { output::out_tvx_2Click(st); };
  auto& f2 = st.forms.form2;
  f2.on_can_resize = [&st](int& w, int& h) { ui::FormCanResize(st, w, h); };
  // The filter bar's showing docks the view control window beside it.
  st.forms.form4.on_show = [&st] { mesh_bar_shown(st); };
  // The image copy window follows the mouse with its rectangle and wipes it on closing: the
  // picture under it comes back as it was (an input-information picture or a contour with its
  // buttons pressed), not drawn anew.
  auto& f8 = st.forms.form8;
  f8.on_mouse_move = [&st](unsigned, int, int) { view::redraw_clip_frame(st); };
  f8.on_close = [&st] {
    st.picture.clip_frame.shown = false;
    st.picture.clip_typed = false;
    st.forms.form1.Qv_panel_B.visible = st.post.Qv_data_on;
    view::show_picture(st);
  };
  f2.Pick_button.on_click = [&st] { Pick_buttonClick(st); };
  // The pick boxes look the words up as they change.
  for (gui::ComboBox* b : {&f2.ComboBo_1, &f2.ComboBo_2}) b->on_change = [&st] { script::pick_check(st); };
  // The frame carries no tabs while the button strip is shown; without the strip its tab
  // index names the help page.
  auto& h = st.forms.help;
  h.TabControl1.on_change = [&st] {
    const auto& help = st.forms.help;
    if (!help.top_bpanel.visible) help::HELP_SET(st, help.TabControl1.tab_index);
  };
}

}  // namespace app
