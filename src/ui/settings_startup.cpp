// The reading of the settings at start-up: screen-dependent defaults, then the generation before
// the newest and the newest over them, or the first-run values; a second instance reads its own
// file on top.
#include <algorithm>
#include <string>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "mesh/filter_bar.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "ui/colour_dialog.h"
#include "ui/colour_scheme_apply.h"
#include "ui/settings_positional.h"
#include "ui/window_dock.h"
#include "ui/sample_scripts.h"
#include "ui/settings_rows.h"
#include "ui/startup_slots.h"

namespace ui {

namespace {

// Stores the theme in all the places that show it, but recolours no window;
// second_instance_without_file has to run c_set after it for the new theme to be seen.
void show_theme(State& st, int theme) {
  auto& f1 = st.forms.form1_modes;
  st.settings.color_tbl[0] = theme;
  f1.ComboBox4.item_index = theme;
  // The text changes only for an index that has an item. Any other theme number is still stored in
  // the state and in both controls, and the old text stays.
  if (theme >= 0 && theme < f1.ComboBox4.items.count()) f1.ComboBox4.set_text(f1.ComboBox4.items[std::size_t(theme)]);
  st.forms.form3.color_ListBox.item_index = theme;
}

void panel_widths(State& st) {
  const int W = st.plat.screen.width;
  std::array<std::int32_t, 4> w;
  // The last two bands differ only in the fourth width. A screen 1280 wide gets 90, 105, 90, 35;
  // one of exactly 1600 still belongs to the third band and gets 36, while 1601 gets 40.
  if (W < 1100) w = {85, 100, 85, 33};
  else if (W < 1300) w = {90, 105, 90, 35};
  else if (W <= 1600) w = {95, 105, 95, 36};
  else w = {95, 105, 95, 40};
  // Macro_panel_size_set takes entry 0 as the width of a normal slot button and entry 1 as that of
  // a pressed one, so this must be filled before the slot panel is laid out.
  st.settings.panel_width_set = w;
  auto& f1 = st.forms.form1_panels;
  f1.Edit24.set_text(std::to_string(w[0]));
  f1.Edit26.set_text(std::to_string(w[1]));
  f1.Edit37.set_text(std::to_string(w[2]));
  f1.Edit_koum.set_text(std::to_string(w[3]));
}

// Works on the positions and the theme already in the state, so it has to come after the main
// series is read. The offsets are relative: running it twice would shift the windows twice.
void second_instance_without_file(State& st) {
  auto& fs = st.forms;
  auto& f1 = fs;
  f1.form1_window.top += 60;
  f1.form1_window.left += 120;
  f1.form1_window.width -= 150;
  for (gui::Form* w : {(gui::Form*)&fs.form4, (gui::Form*)&fs.form7}) {
    w->top += 50;
    w->left += 40;
  }
  int theme = st.settings.color_tbl[0];
  const int last = std::max(f1.form1_modes.ComboBox4.items.count() - 1, 0);
  // Themes up to 9 move five on, held to the last item; higher ones move five back. With 15 items,
  // 4 becomes 9, 9 becomes 14 and 12 becomes 7.
  theme = theme <= 9 ? std::min(theme + 5, last) : std::max(theme - 5, 1);
  show_theme(st, theme);
  c_set(st);
  // The clamp means that Panel_set gets 3 or 4 here, even when the combo has no selection (-1).
  mesh::Panel_set(st, std::clamp(f1.form1_filter.combo_sentaku_num.item_index, 3, 4));
}

void first_run(State& st) {
  auto& fs = st.forms;
  auto& f1 = fs;
  const int W = st.plat.screen.width, H = st.plat.screen.height;
  f1.form1_view.Cal_Mar_Nei_Iter_read.item_index = 1;
  if (f1.form1_view.Cal_Mar_Nei_Iter_read.items.count() > 1) f1.form1_view.Cal_Mar_Nei_Iter_read.set_text(f1.form1_view.Cal_Mar_Nei_Iter_read.items[1]);
  kankaku_set(st, 2000);
  core::call(st, st.settings.slots.Bsize_set, -1);
  // A screen 1400 wide gives 4, one of 1500 gives 5, and anything under 1300 gives 3.
  mesh::Panel_set(st, W >= 1500 ? 5 : W >= 1300 ? 4 : 3);
  f1.form1_menus.para_tomo.checked = true;
  f1.form1_menus.para_nomi.checked = false;
  f1.form1_menus.para_nashi.checked = false;
  // form17 is placed from the main window's position as it is before the two limits below. Moved
  // after them, it would follow the limited position instead.
  fs.form17.top = f1.form1_window.top + f1.form1_window.height - 200;
  fs.form17.left = f1.form1_window.left - 50;
  f1.form1_window.top = std::min(f1.form1_window.top, H / 2);
  f1.form1_window.left = std::min(f1.form1_window.left, W / 2);
  fs.form4.top = H <= 900 ? 50 : 70;
  fs.form7.top = fs.form4.top;
  c_set(st);
  fs.form7.left = 5;
  // form4 begins at the right edge of form7: with form7 at 5 and 400 wide it lands at 405.
  // form7.left must therefore be set first.
  fs.form4.left = fs.form7.left + fs.form7.width;
  // The post panel stays docked under the view window, which has only now found its place.
  fs.form11.left = fs.form7.left;
  fs.form11.top = fs.form7.top + fs.form7.height;
  // The main window starts below the strip where the view window and the filter bar will show.
  keep_main_below_tools(st, true);
  const int wanted = st.app.Qz_mode ? 4 : kStartupSlots;
  for (int v = 1; v <= wanted; ++v)
    core::call(st, st.app.Qz_mode ? st.settings.slots.define_QZ_kidou : st.settings.slots.define_Tvx_kidou, v);
  // startup_ok is cleared only when default scripts exist and kidou_check still returns less than
  // 24 (less than 3 in Qz mode) after the slots were defined above.
  if (has_default_scripts(st) && kidou_check(st) < (st.app.Qz_mode ? 3 : 24)) st.app.startup_ok = 0;
  st.script.settings.kaiten_x = 10;
  st.script.settings.kaiten_y = 160;
}

}  // namespace

// Sets every default first and reads the files afterwards, so that what a file holds replaces the
// default. The closing steps then run on the final values, whichever branch supplied them.
void Readfile_F2(State& st) {
  auto& fs = st.forms;
  auto& f1 = fs;
  auto& set = st.settings;
  const auto mode = st.app.start_panel_mode;
  // 1.
  core::call(st, set.slots.zahyou_set, -2);
  core::call(st, set.slots.haba_takasa, 1);
  fs.form13.edit26.set_text((st.english_ui ? " Init.=" : " 設定=") + std::to_string(mode));
  fs.form13.Edit32.set_text(" **** ");
  // 2.
  f1.form1_panels.Location_Teikei.set_item_index(st.plat.screen.width < 1300 ? 1 : 0);
  f1.form1_read.Rireki_group.set_item_index(1);
  // 3. Which saves each mode allows.
  if (mode >= 1) {
    f1.form1_view.zah_set_hozon.font.color = gui::rgb(150, 150, 150);
    fs.form3.Panel5.font.color = gui::rgb(150, 150, 150);
    fs.form3.Panel5.visible = false;
    // Panel5 has just been hidden, and Panel2 is stretched to the left edge of shut. The lower
    // limit of 0 prevents a negative width when shut lies left of Panel2.
    fs.form3.Panel2.width = std::max(fs.form3.shut.left - fs.form3.Panel2.left, 0);
    fs.form13.edit26.font.color = gui::clBlack;
    f1.form1_menus.N38.enabled = false;
  } else {
    fs.form13.edit26.font.color = gui::clRed;
  }
  // 4.
  for (int q = 2; q <= 4; ++q) solver_path_text(st, q).clear();
  solver_path_text(st, 1) = st.english_ui ? "Double Click and Read Nastran.EXE --> Set" : "ダブルクリックでNASTRAN.EXE読込で設定可";
  // 5.
  fs.form11.left = fs.form7.left;
  fs.form11.top = fs.form7.top + fs.form7.height;
  // 6.
  core::shoki_color_rgb(set);
  core::shoki_color(set, 0);
  show_theme(st, 4);
  fs.form3.p_pa1.bevel_width = 3;
  fs.form3.p_pa1.bevel_outer = gui::bvLowered;
  fs.form3.p_pa1.font.color = gui::clRed;
  // 7.
  f1.form1_panels.View_touroku_win.set_item_index(1);
  f1.form1_read.Front_Adv_Keikoku.item_index = 0;
  // The standard-file submenu stays open: disabled, it would keep the model-only writer out of
  // reach for good; only the writer with results waits for a shown result.
  f1.form1_menus.out_tvx_2.enabled = false;
  // 8.
  const std::string& base = st.app.setting_file_stem[0];
  // The newest name must be asked for first. With 998 to 1000 on disk this call renumbers the
  // series and returns _2.ini; the next call then finds 2 as the newest and returns _1.ini. In the
  // other order the earlier generation would come out as _2.ini.
  const std::string newest = Define_Setf2(st, base, 0);
  const std::string before = Define_Setf2(st, base, -1);
  // 9.
  panel_widths(st);
  // 10-12.
  if (!base.empty() && (platform::file_exists(st.plat, newest) || platform::dir_exists(st.plat, newest))) {
    Readfile_F2x(st, before, 2);
    Readfile_F2x(st, newest, 3);
    // The value -2 marks the second instance; Wsetfile_F2 uses the same test to choose the file
    // stem it saves under.
    if (st.app.task_num_max == -2) {
      const std::string own = Define_Setf2(st, st.app.setting_file_stem[1], 0);
      if (platform::file_exists(st.plat, own)) {
        Readfile_F2x(st, own, -3);
        if (!st.app.Qz_mode && kidou_check(st) <= 24)
          for (int v = 1; v <= kStartupSlots; ++v) core::call(st, set.slots.define_Tvx_kidou, v);
      } else {
        second_instance_without_file(st);
      }
    }
  } else {
    first_run(st);
  }
  // 13.
  if (st.app.Qz_mode) core::call(st, set.slots.define_QZ_kidou, -1);
  // Runs after the reading because the layout depends on the panel widths and on the registered
  // slot files. The slot is filled by attach_startup_panel, which has to run before this function.
  core::call(st, set.slots.Macro_panel_size_set);
  Tvx_pane_text_set(st);
  // A zero left by either branch is replaced here, so the steps below do not meet it.
  if (set.sui_atu_value == 0) set.sui_atu_value = 4;
  core::call(st, set.slots.Kpanel_Set);
  core::call(st, set.slots.zahyou_marc);
  if (st.handlers.solve_color_set) st.handlers.solve_color_set(st);
  con_set(st);
}

}  // namespace ui
