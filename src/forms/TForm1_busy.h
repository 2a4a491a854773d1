// The main window's stop buttons, the running banner and the line box of a run.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_busy`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_busy {
  explicit TForm1_busy(TForm1& f);
  gui::Panel& Teisi;
  gui::Edit& Edit11;
  gui::Panel& B_teisi;
  gui::Panel& b_teisi_2;  // running banner
};

}  // namespace ui
