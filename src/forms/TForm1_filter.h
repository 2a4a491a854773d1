// The main window's filter bar support: the cylindrical-system button, the slot-count menu and
// combo, the slot widths, the input aid and the view controls locked with the bar.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_filter`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_filter {
  explicit TForm1_filter(TForm1& f);
  // Filter bar support: the cylindrical-system button, the slot-count menu and combo, the two
  // slot widths, the input aid's boxes and buttons and its position combo, and the view
  // controls that the bar's locking disables with it.
  gui::Panel& ent_hyouji;
  gui::MenuItem& Pane_0;  // the submenu of the slot-count items
  gui::MenuItem& Pane_1;
  gui::MenuItem& Pane_2;
  gui::MenuItem& Pane_3;
  gui::MenuItem& Pane_4;
  gui::MenuItem& Pane_5;
  gui::MenuItem& pane_6;
  gui::ComboBox& combo_sentaku_num;
  gui::Edit& Edit20;  // normal slot width
  gui::Edit& Edit21;  // wide slot width
  gui::Edit& Edit_min_D;
  gui::Edit& edit_max_d;
  gui::Edit& Edit_mid_d;
  gui::Panel& f4_edit_set;
  gui::Panel& Panel55;
  gui::Panel& Panel75;
  gui::Panel& Panel77;
  gui::ComboBox& set_min_max_f4;
  gui::ComboBox& kakudai_combo;
  gui::ComboBox& ComboBox8;
  gui::BitButton& BitBtn13;
  gui::BitButton& BitBtn14;
  gui::BitButton& BitBtn15;
  gui::BitButton& BitBtn16;
  gui::BitButton& BitBtn21;
  gui::BitButton& BitBtn22;
  gui::Panel& zahyou_1_ue;
  gui::Panel& zahyou_1_ue2;
  gui::Panel& zahyou_2_st;
  gui::Panel& zahyou_2_st2;
  gui::ComboBox& solid_check;
  gui::MenuItem* const (&slot_count_items)[6];
};

}  // namespace ui
