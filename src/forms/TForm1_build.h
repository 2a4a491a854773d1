// The main window's build buttons.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_build`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_build {
  explicit TForm1_build(TForm1& f);
  // Build buttons.
  gui::Panel& Button1;
  gui::Panel& Button4;
  gui::Panel& Button8;
  // The exchanger join panel.
  gui::Panel& naka;
  gui::ComboBox& ComboBox10;
  gui::Edit& Edit43;
  gui::Panel& label27;
  gui::Label& Label5;
  gui::StringGrid& StringGrid2;
  gui::Panel& fname_t;
  gui::Panel& fname_torikomi;
  gui::Panel& Fname_FT;
  gui::Panel& fin_FT2;
};

}  // namespace ui
