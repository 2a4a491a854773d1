// The main window's parameter combo and compare panel, the script window's menu item and the output
// buttons' normal faces.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_para`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_para {
  explicit TForm1_para(TForm1& f);
  // Normal face colours of Out_BT_Red and out_BT_Blue, set with the colour scheme.
  gui::Color& btn_red;
  gui::Color& Btn_ble;
  gui::MenuItem& macro_h;
  gui::MenuItem& Version_information_Start;
  gui::ComboBox& para_combo;
  gui::Panel& sansho_para_panel;  // comparison with a reference parameter file
};

}  // namespace ui
