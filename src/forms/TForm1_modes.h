// The main window's display-mode controls of the top row: the mode combo, the mesh button and the
// attribute-colouring panels.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_modes`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_modes {
  explicit TForm1_modes(TForm1& f);
  gui::Panel& elf_panel;
  gui::Panel& Iro_panel;
  gui::Panel& i_Panel;
  gui::Panel& i_Panel_3;  // "描画" of the attribute colouring
  gui::ComboBox& ComboBox4;
  gui::Panel& mesh_but;  // the mesh display button
};

}  // namespace ui
