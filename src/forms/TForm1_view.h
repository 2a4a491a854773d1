// The main window's view controls: registration panel, set buttons, drawing after zoom, build
// buttons, face captions, filter bar.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_view`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_view {
  explicit TForm1_view(TForm1& f);
  gui::Panel& Panel26;
  // Picture copy and save: the menu item, the save dialog and the deformed-shape switch of the fit.
  gui::MenuItem& gcopy;
  gui::SaveDialog& SavePictureDialog1;
  gui::MenuItem& Displacement_OF;  // "変位未考慮"
  // The view registration panel: six buttons, save and end.
  gui::Panel& t_Panel;
  gui::Panel& tr1;
  gui::Panel& tr2;
  gui::Panel& tr3;
  gui::Panel& tr4;
  gui::Panel& tr5;
  gui::Panel& tr6;
  gui::Panel& zah_set_hozon;
  gui::Panel& zah_set_end;
  gui::ComboBox& Cal_Mar_Nei_Iter_read;  // result step mode
  gui::MenuItem& ReadWhole;  // read every step at once
  gui::MenuItem& ReadOneByeOne;  // read one step at a time
  gui::RadioButton& Rsol_Nis;  // NISA is the chosen solver
  gui::Panel& Capa_set_panel;
  gui::Panel& capa_set_panel_2;
  gui::Panel& capa_set_panel_3;
  gui::Panel& capa_set_panel_4;
  gui::RadioButton& NER1;
  gui::RadioButton& NER2;
  gui::RadioButton& NER3;
  gui::Edit& ENE1;
  gui::Edit& ENE2;
  gui::Edit& ENE3;
  gui::Edit& ENU1;
  gui::Edit& ENU2;
  gui::Edit& ENU3;
  gui::Edit& END1;
  gui::Edit& END2;
  gui::Edit& END3;
  gui::Edit& SET_E1;
  gui::Edit& set_e2;
  gui::Edit& set_e3;
  gui::Edit& Out_E1;
  gui::Edit& Out_E2;
  gui::Edit& Out_E3;
  gui::ComboBox& men_set_combo;
  gui::Button& Capa_Start;
  gui::Edit& Editk;
  gui::Panel& Panel70;
  gui::Edit& editb;
  gui::Panel& kyoyou_panel;
  gui::Panel& j_panel;
  gui::MenuItem& hyouji;
  // Drawing after zoom and move: nodes, the current display, the frame; during mouse moves:
  // nodes or the frame.
  // Run and stop indicators.
  gui::Panel& Edit_box;  // input aid
  gui::Panel& nryk_hyojyo;
  gui::Panel& kinkyuu_panel_R1;
  gui::Panel& kinkyuu_panel_ST;
  gui::Panel& kinkyuu_panel_L1;
  // Face-number captions: six face panels and the face combo.
  gui::Panel& me1;
  gui::Panel& me2;
  gui::Panel& me3;
  gui::Panel& me4;
  gui::Panel& me5;
  gui::Panel& me6;
  gui::ComboBox& men_panel;
  gui::Panel& mesh_h;
  gui::Panel& Panel28;  // length panel
  gui::Label& Label22;
  gui::Edit& Edit27;  // length
  gui::Edit& Edit28;  // elongation
  gui::Edit& Edit29;  // elongation in per cent
  gui::RadioButton& RadioButton5;
  gui::RadioButton& RadioButton6;
  gui::RadioButton& RadioButton7;
  gui::Button& Button11;
  gui::BitButton& BitBtn10;
  gui::BitButton& BitBtn12;
  gui::Panel& Panel52;
  gui::Panel& qv_panel;
  gui::Panel& Qv_panel_B;
};

}  // namespace ui
