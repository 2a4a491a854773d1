// The main window's progress bar.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_progress`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_progress {
  explicit TForm1_progress(TForm1& f);
  gui::ProgressBar& ProgressBar1;
  // The parameter sweep's progress bars, one a pattern.
  gui::ProgressBar& ptBar1;
  gui::ProgressBar& ptBar2;
  gui::ProgressBar& ptBar3;
  gui::ProgressBar& ptBar4;
  gui::ProgressBar& ptBar5;
};

}  // namespace ui
