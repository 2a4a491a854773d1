// The main window's read submenu, the output items, the run history items and the script menu
// items.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_read`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_read {
  explicit TForm1_read(TForm1& f);
  // Items of the read submenu, one per model format.
  gui::MenuItem& Read_VTKG;
  gui::MenuItem& Read_Foam;
  gui::MenuItem& Read_star;
  gui::MenuItem& Read_univ;
  gui::MenuItem& Read_Nisa;
  gui::MenuItem& Read_nas;
  gui::MenuItem& Read_Marc;
  gui::MenuItem& Read_ABAQ;
  gui::MenuItem& Read_Msh;
  gui::MenuItem& Read_Adv;
  gui::MenuItem& readELF_MEG;
  gui::MenuItem& read_atlas;
  gui::ComboBox& Front_Adv_Keikoku;  // 1: ask before a .msh read
  gui::MenuItem& Output;
  gui::MenuItem& Output_2;  // save the output file under a new name
  gui::MenuItem& hyouji_k;
  gui::MenuItem& Version_info;
  gui::MenuItem& menu_komma;
  gui::MenuItem& scrip_sets;
  gui::ComboBox& bch_wait;  // batch-run copy setting
  gui::MenuItem& kidou_0;
  gui::MenuItem& mac_num;
  gui::MenuItem& scrip_set;
  gui::MenuItem& rireki_set;
  gui::MenuItem& rireki_set_no;  // run history not kept
  gui::MenuItem& rireki_set_yes;  // run history kept
  gui::RadioGroup& Rireki_group;  // the same choice on Set_Whole_Style
};

}  // namespace ui
