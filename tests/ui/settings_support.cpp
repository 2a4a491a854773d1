/*
 * Builds the State that the settings tests start from, fills it with known values and renders it
 * as settings-file text. A test calls make_state first, because it creates the drive root, the
 * start-up scripts and the core-count list that set_known_values relies on. Files are written
 * through write_file, which turns a Windows path into a real one with linux_path. The helpers keep
 * nothing between calls: what they set lives in the State or on its drive. The tests hard-code
 * line numbers, counts and some values that follow from the ones set here, so both sides change
 * together.
 */
#include "settings_support.h"

#include <filesystem>
#include <fstream>

#include "core/app_state.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/view_state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm5.h"
#include "forms/TForm6.h"
#include "forms/TForm7.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "ui/colour_scheme_apply.h"
#include "ui/sample_scripts.h"
#include "ui/settings_positional.h"
#include "ui/startup_slots.h"
#include "view/picture_state.h"

namespace settings_test {

namespace {

// Sets the index and, when it lies within the list, the matching text, so that both agree. With an
// empty list or an index out of range, only the index changes and the old text stays.
void pick(gui::ComboBox& c, int i) {
  c.item_index = i;
  if (i >= 0 && i < c.items.count()) c.set_text(c.items[std::size_t(i)]);
}

}  // namespace

std::string linux_path(const State& st, const std::string& win) {
  // A path that has no mapping becomes /nonexistent, so callers get a plain string and no empty
  // optional to handle.
  return platform::windows_to_linux_path(st.plat, win).value_or("/nonexistent");
}

void write_file(const State& st, const std::string& win, const std::string& bytes) {
  const std::string p = linux_path(st, win);
  // An output stream does not create folders, so the parents must exist before the file is opened.
  std::filesystem::create_directories(std::filesystem::path(p).parent_path());
  // Binary mode keeps CR LF as passed in. The temporary stream closes at the end of this
  // statement, so the file is complete on return.
  std::ofstream(p, std::ios::binary) << bytes;
}

std::unique_ptr<State> make_state(const std::string& name, int scripts, bool english) {
  auto st = make_work_folder_state(name, english);
  std::filesystem::create_directories(st->plat.env.root + "/C/TOLVATEMP/TOLVANRIX");
  st->app.setting_file_stem = {kBase, "C:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_2T_64.ini"};
  st->plat.screen = {1920, 1080};
  ui::attach_settings_file(*st);
  // An installation with its samples, whose routine fills nothing here: the count of the
  // scripts registered below decides.
  install_samples(*st);
  st->settings.slots.define_Tvx_kidou = [](State&, std::int32_t) {};
  // Items the main window's creation gives the core-count box.
  st->forms.form1_sets.d_cal.items.assign({"01-Core", "02-Core", "03-Core", "04-Core"});
  // Every slot gets a path, but only the first `scripts` files are written: with scripts = 5,
  // slots 6 to 30 name files this loop does not create.
  for (int v = 1; v <= 30; ++v) {
    const std::string win = "C:\\scripts\\slot" + std::to_string(v) + ".kzt";
    if (v <= scripts) write_file(*st, win, "node,1,0,0,0\r\n");
    st->slots.kidou_file[std::size_t(v)] = win;
  }
  return st;
}

void install_samples(State& st) {
  st.plat.env.exe_path = st.plat.env.root + "/install/program/tolvanrix";
  const std::string above = ui::program_folder(st);
  // Starting at size() - 2 skips the trailing backslash, so the search finds the one before it:
  // "C:\a\b\" gives "C:\a\". Starting at the end would return the same folder.
  const std::string parent = above.substr(0, above.rfind('\\', above.size() - 2) + 1);
  for (bool english : {false, true})
    for (int i = 1; i <= 30; ++i) write_file(st, parent + ui::sample_relative_path(english, i, 1), "");
}

void set_known_values(State& st) {
  auto& fs = st.forms;
  // A second name for the same st.forms object, not a copy.
  auto& f1 = fs;
  auto& s = st.settings;
  // Line 1.
  f1.form1_filter.Edit20.set_text("160");
  f1.form1_filter.Edit21.set_text("200");
  s.panel_width_set = {80, 120, 75, 50};
  // The fallback test needs this 7 to differ from a fresh state's value; the same holds for the
  // legend box x of 10 below.
  st.view.kousoku_mark_size = 7;
  st.view.kousoku_mark_angle = 20;
  fs.form3.con_bar.position = 63;
  pick(fs.form3.shade_xyz, 0);
  pick(fs.form5.xjiku_combo, 1);
  f1.form1_panels.Edit40.set_text("310");
  f1.form1_panels.Edit39.set_text("44");
  f1.form1_panels.Edit41.set_text("280");
  f1.form1_panels.Edit38.set_text("33");
  f1.form1_panels.Location_Teikei.set_item_index(1);
  f1.form1_panels.Edit42.set_text("148");
  f1.form1_panels.qv_zentai.checked = true;
  fs.form2.style_y.checked = true;
  s.ihaba = {12, 34};
  fs.form2.keikoku_Radio.set_item_index(1);
  pick(f1.form1_toprow.gokan_c, 1);
  fs.help.left = 321;
  fs.help.top = 123;
  pick(f1.form1_filter.set_min_max_f4, 2);
  f1.form1_window.width = 1200;
  f1.form1_panels.Edit45.set_text("499");
  pick(f1.form1_view.men_set_combo, 3);
  f1.form1_coords.power_shell.enabled = false;
  st.solver.solver_choice[3] = 2;
  pick(f1.form1_toprow.data_Edit_combo, 7);
  // Colours: theme 8, a stored scheme and distinctive targets.
  for (int k = 1; k <= 45; ++k) s.color_tbl[std::size_t(k)] = 10 + 5 * k;
  // Entry 0 is the theme number. The loop further down copies the table into scheme column 8, so
  // that index must follow this number.
  s.color_tbl[0] = 8;
  for (int q = 1; q <= 15; ++q)
    for (int v = 13; v <= 45; ++v) s.color_scheme_rows[std::size_t(v)][std::size_t(q)] = (q * 7 + v * 3) % 255 + 1;
  // The theme's column holds what the table shows, as every recording leaves it.
  for (int v = 13; v <= 45; ++v) s.color_scheme_rows[std::size_t(v)][8] = s.color_tbl[std::size_t(v)];
  // Line 18.
  f1.form1_window.left = 150;
  f1.form1_window.top = 120;
  f1.form1_window.height = 800;
  fs.form2.set_bounds(40, 50, 700, 600);
  fs.form7.set_bounds(12, 20, 300, 90);
  s.jhaba = 25;
  fs.form13.left = 400;
  fs.form13.top = 300;
  fs.form6.left = 500;
  fs.form6.top = 200;
  // Index 3 is the last of the four items make_state assigns, so the text becomes "04-Core".
  pick(f1.form1_sets.d_cal, 3);
  pick(f1.form1_panels.design_combo, 2);
  st.app.Etaka = 17;
  pick(fs.form3.shell_uColor_combo, 0);
  pick(f1.form1_read.bch_wait, 2);
  pick(f1.form1_view.Cal_Mar_Nei_Iter_read, 1);
  f1.form1_panels.edit_hika.set_text("36");
  // Lines 19-37.
  fs.form5.Radio_yaji_sen.set_checked(true);
  fs.form2.memo_macro.font.size = 11;
  f1.form1_para.macro_h.checked = true;
  pick(f1.form1_panels.ik_idou, 2);
  pick(f1.form1_panels.m_idou, 1);
  pick(f1.form1_panels.Combo_elemNode, 1);
  pick(f1.form1_panels.design_color, 2);
  st.script.run.macro_path = "C:\\work\\スクリプト";
  st.picture.image_save_folder = "D:\\pictures";
  st.app.data_path = "D:\\models";
  st.post.last_result_file = "D:\\models\\beam.frd";
  s.Dname_last = "D:\\results";
  fs.form2.kensaku_combo_2.items.assign({"node", "要素", " ", "loop", "if", "end", "goto", "draw", "set", "out", "quit"});
  // Views and slots.
  for (int t = 1; t <= 30; ++t) {
    // Odd j is positive and even j negative: t = 2 gives 2001, -2002, 2003 and so on, so each cell
    // is unique.
    for (int j = 1; j <= 6; ++j) st.picture.view_table[std::size_t(t)][std::size_t(j)] = (t * 1000 + j) * (j % 2 ? 1 : -1);
    // Slots start at 1, which leaves [0][0], the current slot's number, untouched.
    for (int j = 0; j <= 5; ++j) st.slots.kidou_step_tbl[std::size_t(j)][std::size_t(t)] = 0.25 * (t + j);
  }
  // Line 99, 100.
  fs.form11.CheckBox1.set_checked(true);
  s.kaiten_step = 7.5;
  st.view.kakudai_step = 1.25;
  st.post.heni_bai = 30;
  st.script.settings.kaiten_x = 10;
  st.script.settings.kaiten_y = -160.5;
  st.script.settings.kaiten_z = 45;
  auto& p = st.picture;
  p.legend_box_x = 10;
  p.legend_box_y = 20;
  p.maxmin_box_x = 300;
  p.maxmin_box_y = 40;
  p.label_box_x = 5;
  p.label_box_y = 600;
  f1.form1_menus.K200.checked = true;
  // The last two follow from the first four: 1000 - 1 = 999 and 700 - 2 = 698.
  p.clip_rect = {1, 2, 1000, 700, 999, 698};
  // Filter slots and solver rows.
  pick(f1.form1_filter.combo_sentaku_num, 2);
  fs.form4.ComboBox_1.set_text("X");
  fs.form4.Edit_min_1.set_text("-10");
  fs.form4.Edit_max_1.set_text("10");
  fs.form4.Edit_mid_1.set_text("1");  // the middle box is not read back; the bar's layout gives it 1
  fs.form4.smode_1.set_text("new");
  fs.form4.ComboBox_3.set_text("要素番号");
  f1.form1_solver.rsol_cal.set_checked(true);
  // Rewrites entry 3 with the 2 set earlier, so this loop decides. With the next line the row
  // reads 1, 2, 2, 4, 5, 90, 7, 8, 9.
  for (int q = 1; q <= 9; ++q) st.solver.solver_choice[std::size_t(q)] = q == 3 ? 2 : q;
  st.solver.solver_choice[6] = 90;
  f1.form1_solver.E_CAL.set_text("C:\\CalculiX\\ccx.exe");
  f1.form1_solver.E_Marc.set_text("C:\\MSC\\marc.bat");
  st.settings.solver_path_text[6] = "C:\\CalculiX\\ccx.exe";
  st.solver.nisa_path_hint = "C:\\NISA\\nisa.exe";
  // Heat and panel lines.
  st.output_plan.title.stress_pressure = 1.5;
  s.settings_real_2 = 20;
  s.sui_atu_value = 8;
  pick(f1.form1_filter.solid_check, 1);
  pick(f1.form1_choices.e_zokusei_mat, 1);
  pick(f1.form1_read.Front_Adv_Keikoku, 3);
  fs.form17.keep_on_top = true;
  f1.form1_menus.para_nomi.checked = true;
  fs.form17.left = 640;
  fs.form17.top = 480;
  for (int v = 1; v <= 30; ++v) {
    // Together with the next line this covers all four combinations: v = 1 has only the first
    // sub-script, 3 has none, 4 has both and 12 only the second.
    st.slots.kidou_sub_file[std::size_t(v)][1] = v % 3 == 0 ? "" : "C:\\scripts\\sub" + std::to_string(v) + "a.kzt";
    st.slots.kidou_sub_file[std::size_t(v)][2] = v % 4 == 0 ? "C:\\scripts\\sub" + std::to_string(v) + "b.kzt" : "";
  }
  // The repaint derives the shell backs, as after every change.
  ui::color_set(st);
}

std::string settings_text(State& st) {
  std::string text;
  // The last line gets its CR LF too, as in the join helper of the table tests.
  for (const std::string& l : ui::settings_lines(st)) text += l + "\r\n";
  return text;
}

}  // namespace settings_test
