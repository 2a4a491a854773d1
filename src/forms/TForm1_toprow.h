// The main window's top-row panels and boxes: the script and priority panels, the picture buttons,
// the wait boxes and the information panels.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_toprow`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_toprow {
  explicit TForm1_toprow(TForm1& f);
  gui::Panel& Panel44;  // "2次要素", shown by 15/20-node output
  gui::Panel& Panel40;  // "拘束点表示"
  gui::Panel& Qv_PANEL_TOP;  // QV-Ovant information panel
  gui::ComboBox& gokan_c;  // compatibility level "0", "1", "2"
  gui::BitButton& BitBtn1;
  gui::BitButton& BitBtn2;
  gui::Edit& Edit32;
  gui::Edit& Edit22;
  gui::ComboBox& data_Edit_combo;
  gui::Panel& Macro_Panel;
  gui::Panel& KI_panel_1;
  gui::Panel& yusen_panel;
  gui::Edit& Edit34;
  gui::Edit& Edit35;  // wait countdown, initially "START"
};

}  // namespace ui
