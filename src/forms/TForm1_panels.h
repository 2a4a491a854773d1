// The main window's settings values and colour-scheme panels, the script text panel, the run
// reset's panels and the start-up slots.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_panels`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_panels {
  explicit TForm1_panels(TForm1& f);
  // Values the positional settings file keeps and the panels the colour scheme paints: the
  // size settings boxes, drawing choices, save items, theme frames, face and draw buttons.
  gui::Edit& Edit24;
  gui::Edit& Edit26;
  gui::Edit& Edit37;
  gui::Edit& Edit_koum;
  gui::Edit& Edit40;
  gui::Edit& Edit39;
  gui::Edit& Edit41;
  gui::Edit& Edit38;
  gui::RadioGroup& Location_Teikei;
  gui::Edit& Edit42;
  gui::MenuItem& qv_zentai;
  gui::MenuItem& qv_kari;
  gui::Edit& Edit45;
  gui::Panel& teikei_setp;
  gui::RadioGroup& j_onof_p;
  gui::ComboBox& design_combo;
  gui::Edit& edit_hika;
  gui::Panel& zent_hyouji;
  gui::ComboBox& ik_idou;
  gui::ComboBox& m_idou;
  gui::ComboBox& Combo_elemNode;
  gui::ComboBox& design_color;
  gui::RadioGroup& View_touroku_win;
  gui::Panel& j_panel2;
  gui::Panel& j_panel4;
  gui::Panel& ken_b1;
  gui::Panel& ken_b2;
  gui::Panel& Panel50;
  gui::Panel& zah_set_Pa2;
  gui::Panel& taiseki_1;
  gui::Panel& kr_1;
  gui::Panel& kr_2;
  gui::Panel& kr_3;
  gui::Panel& kr_4;
  gui::Panel& kr_5;
  gui::Panel& taiseki_2;
  gui::Panel& torikomi_panel;
  gui::Panel& Panel4;
  gui::ListBox& list_renzoku;
  gui::Panel& e_panel;
  // The script text panel's own controls (its editor Memo_macro_2 and StatusBar4 stand below).
  gui::BitButton& read_mac_2;
  gui::BitButton& BitBtn3;
  gui::BitButton& BitBtn8;
  gui::ComboBox& kensaku_combo;
  gui::Edit& Edit17;
  gui::Edit& Edit18;
  gui::Edit& Edit19;
  gui::Panel& Panel24;
  gui::Panel& vssz;
  gui::MenuItem& N36;  // output menu spacer; its caption length is the stage code
  // The file the script text panel shows; the panel's place after the last drag (its size during
  // a resize drag) and the drag state (both 0: none; sum below 0: a move; 10 or more: a resize).
  std::string& macro_file_2;
  std::int32_t& e_panel_left;
  std::int32_t& e_panel_top;
  std::int32_t& e_panel_drag_x;
  std::int32_t& e_panel_drag_y;
  gui::Panel& yusen_panel_2;
  gui::Panel& me_all;
  gui::Panel& surface_blue;
  gui::Panel& surface_red;
  gui::Panel& para_blue;
  gui::Panel& Para_red;
  gui::Panel& keisan_voL;
  gui::Panel& omosa_panel;
  gui::MenuItem& Pset_FM0;
  gui::MenuItem& Pset_FM1;
  gui::MenuItem& Pset_FM2;
  gui::MenuItem& Pset_FM3;
  gui::Panel& Design_panel;
  // Labels and choices of the size settings panel.
  gui::Panel& Panel27;
  gui::Panel& Panel30;
  gui::Panel& Panel31;
  gui::Panel& Panel34;
  gui::Panel& Panel41;
  gui::Panel& Panel42;
  gui::Panel& Panel43;
  gui::Panel& Panel60;
  gui::Panel& Panel62;
  gui::Panel& Panel71;
  gui::Panel& Panel81;
  gui::Panel& Panel82;
  gui::Panel& Panel83;
  gui::Panel& data_read_panel;
  // The width edits of the size settings panel and their label panels.
  gui::Panel& Panel87;
  gui::Panel& Panel63;
  gui::Panel& Panel64;
  gui::Panel& Panel65;
  gui::Panel& Panel66;
  gui::Panel& Panel67;
  gui::Panel& Panel68;
  gui::Panel& Panel_koumoku;
  gui::Panel& panel_hikaku;
  gui::Panel& hojyo_set_panel;
  gui::ComboBox& Combo_kankaku;
  gui::ComboBox& mp_on_of;
  gui::Panel& Panel35;
  gui::MenuItem& Exit1;
  // The start-up slots by number 1..30: their buttons and their register and unregister items.
  gui::Panel* const (&slot_buttons)[31];
  gui::MenuItem* const (&slot_register_items)[31];
  gui::MenuItem* const (&slot_unregister_items)[31];
  // Busy-state companions: the view step buttons, the batch button panel, the sweep progress
  // panel (blue caption while a sweep runs) and the QZ-Ovant parameter-only read item.
  gui::Panel& Panel_UP;
  gui::Panel& Panel_DN;
  gui::Panel& kpanel2;
  gui::MenuItem& read_para_QZ_Nomi;
  // The size settings panel's frames and choices, and its arrangement mode.
  gui::RadioGroup& RadioGroup4;
  gui::Panel& Panel45;
  gui::Panel& Panel21;
  gui::Panel& Panel29;
  gui::Panel& Panel69;
  gui::Panel& Panel54;
  bool& Set_Whole_Style_drag_auto;
};

}  // namespace ui
