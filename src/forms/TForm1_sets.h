// The main window's set controls: the set combo and its panel, the set panel's draw buttons and the
// controls declared with them.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_sets`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_sets {
  explicit TForm1_sets(TForm1& f);
  gui::ComboBox& Combo_NE;
  gui::Panel& NodeElem_setp;
  // Set buttons of the set panel ("描画"): show the set named in Combo_NE.
  gui::Panel& NE_set_byouga_but_blue;
  gui::Panel& NE_set_byouga_but_Red;
  gui::ComboBox& d_cal;
  gui::MenuItem& osens;
  gui::MenuItem& Dread_2;
  gui::MenuItem& yusen;
  gui::Edit& Edit49;
  gui::MenuItem& SHELL_SOLID;
  gui::Panel& ToolBar1;
  gui::Panel& Set_Whole_Style;
};

}  // namespace ui
