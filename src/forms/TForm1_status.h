// The main window's status bars.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_status`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_status {
  explicit TForm1_status(TForm1& f);
  gui::StatusBar& StatusBar3;
  gui::StatusBar& StatusBar1;
  gui::StatusBar& StatusBar2;
  // Text panel of the main window: its status bar.
  gui::StatusBar& StatusBar4;
};

}  // namespace ui
