// The main window's own save events and the design-time items of the combos that the settings
// file indexes.
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/state.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "ui/colour_dialog.h"
#include "ui/face_colours.h"
#include "ui/param_style.h"
#include "ui/settings_positional.h"
#include "ui/view_control.h"

namespace ui {

namespace {

// Items a combo has on the form, given when no other window code gave them yet.
void items_if_empty(gui::ComboBox& c, std::vector<std::string> items) {
  // A list that other window code already filled stays as it is, so the saved index then counts in
  // that list.
  if (c.items.empty()) c.items.assign(std::move(items));
}
void items_if_empty(gui::RadioGroup& c, std::vector<std::string> items) {
  if (c.items.empty()) c.items.assign(std::move(items));
}

}  // namespace

// Gives the indexed combos their entries, then connects the two save commands. The settings file
// holds positions and not texts, so inserting or reordering an entry changes what a saved number
// means.
void attach_settings_file(State& st) {
  auto& f1 = st.forms;
  items_if_empty(f1.form1_view.men_set_combo, {"1", "2", "3", "4", "5", "6"});
  // The zero step is entry 4 here. The settings line stores it as 4 + 10 = 14 and takes the 10 off
  // again on reading.
  items_if_empty(f1.form1_toprow.data_Edit_combo, {"-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5"});
  items_if_empty(f1.form1_read.Front_Adv_Keikoku, {"225", "250", "275", "300", "325", "350"});
  items_if_empty(f1.form1_panels.Location_Teikei, {"トップ右", "トップ下"});
  items_if_empty(f1.form1_panels.j_onof_p, {"実行後_表示", "実行後_消去"});
  items_if_empty(f1.form1_panels.View_touroku_win, {"非表示", "表示"});
  items_if_empty(f1.form1_toprow.gokan_c, {"0", "1"});
  items_if_empty(f1.form1_panels.design_combo, {"1", "2", "3", "4", "5"});
  items_if_empty(f1.form1_panels.design_color, {"格子", "千鳥", "同色"});
  items_if_empty(f1.form1_panels.ik_idou, {"節点を描画", "要素を描画", "枠を描画"});
  items_if_empty(f1.form1_panels.m_idou, {"節点を描画", "枠を描画"});
  items_if_empty(f1.form1_panels.Combo_elemNode, {"選択パネルのみに表示", "メイン画面にも表示"});
  items_if_empty(f1.form1_filter.solid_check, {"ソリッド進行方向", "ソリッド底面", "ソリッド上面"});
  // The style is saved by comparing this box's text with "Modern", so that spelling has to match
  // the one in the settings table.
  items_if_empty(st.forms.form17.pStyle, {"Classic", "Modern"});
  attach_param_style(st);
  f1.form1_menus.N38.caption = "現在の状態を保存";
  f1.form1_view.zah_set_hozon.caption = "保存";
  // The handlers hold a reference to the state and are kept in forms inside that same state, so it
  // must stay in place while they can fire.
  f1.form1_menus.N38.on_click = [&st] { Wsetfile_F2(st); };
  f1.form1_view.zah_set_hozon.on_click = [&st] { zah_set_hozonClick(st); };
  attach_colour_dialog(st);
  attach_face_buttons(st);
}

}  // namespace ui
